// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken/ReaderSwitch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

// Qt's bridge to the accessibility bus has no public switch: it is reached
// through Qt's private headers, as Qt 6.4 to 6.8 build it.
#include <QtCore/private/qobject_p_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>

namespace {

class ReaderSwitch : public QObject {
    Q_OBJECT

public:
    explicit ReaderSwitch(QObject* parent);

private slots:
    void statusChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void statusRead(const QDBusMessage& reply);
    void busFound(const QString& address);
};

const QString launcher = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString status = QStringLiteral("org.a11y.Status");

QSpiAccessibleBridge* bridge()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? dynamic_cast<QSpiAccessibleBridge*>(integration->accessibility()) : nullptr;
}

// The bridge's own connection keeper, which joins the accessibility bus at
// start-up when the status is on: the one object whose signal reaches the
// bridge's enabledChanged and that can connect to the bus.
QObject* busKeeperOf(QSpiAccessibleBridge* bridge)
{
    const auto* connections = QObjectPrivate::get(bridge)->connections.loadRelaxed();
    for (auto* connection = connections ? connections->senders : nullptr; connection;
         connection = connection->next) {
        QObject* sender = connection->sender;
        if (sender && sender->metaObject()->indexOfMethod("connectA11yBus(QString)") >= 0)
            return sender;
    }
    return nullptr;
}

ReaderSwitch::ReaderSwitch(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bridge())
        return;
    // From any sender: naming the launcher's service would have Qt look up
    // its owner, with a call that waits.
    bus.connect(QString(), launcherPath, properties, QStringLiteral("PropertiesChanged"), this,
                SLOT(statusChanged(QString, QVariantMap, QStringList)));
}

void ReaderSwitch::statusChanged(const QString& interface, const QVariantMap&, const QStringList&)
{
    if (interface != status)
        return;
    // Either of the two switches turns accessibility on: read both.
    QDBusMessage read =
        QDBusMessage::createMethodCall(launcher, launcherPath, properties, QStringLiteral("GetAll"));
    read << status;
    QDBusConnection::sessionBus().callWithCallback(read, this, SLOT(statusRead(QDBusMessage)));
}

void ReaderSwitch::statusRead(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    const auto values = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    const bool on = values.value(QStringLiteral("IsEnabled")).toBool()
        || values.value(QStringLiteral("ScreenReaderEnabled")).toBool();
    QSpiAccessibleBridge* spi = bridge();
    if (!spi || on == spi->isActive())
        return;
    if (!on || spi->dBusConnection().isConnected()) {
        spi->enabledChanged(on);
        return;
    }
    QDBusMessage ask =
        QDBusMessage::createMethodCall(launcher, launcherPath, launcher, QStringLiteral("GetAddress"));
    QDBusConnection::sessionBus().callWithCallback(ask, this, SLOT(busFound(QString)));
}

void ReaderSwitch::busFound(const QString& address)
{
    QSpiAccessibleBridge* spi = bridge();
    QObject* keeper = spi ? busKeeperOf(spi) : nullptr;
    if (!keeper || address.isEmpty())
        return;
    QMetaObject::invokeMethod(keeper, "connectA11yBus", Qt::DirectConnection, Q_ARG(QString, address));
    if (spi->dBusConnection().isConnected())
        spi->enabledChanged(true);
}

} // namespace

namespace Spoken {

void followReaderSwitch(QObject* owner) { new ReaderSwitch(owner); }

} // namespace Spoken

#include "ReaderSwitch.moc"
