// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktop's accessibility switch, followed while the game runs.
//
// A screen reader switched on turns on the desktop's accessibility status
// (org.a11y.Status, on the accessibility bus launcher's object). Qt 6.4
// reads that status only as the program starts, so a reader started later
// never found the game. This watches the status for changes: when it turns
// on, the game joins the accessibility bus as Qt would have at start-up,
// within moments; when it turns off, Qt's accessibility stops. Every call on
// the bus is asynchronous: nothing here waits for the launcher.

#include <QObject>
#include <QVariantMap>

class QDBusMessage;

namespace Spoken {

class ReaderSwitch : public QObject {
    Q_OBJECT

public:
    explicit ReaderSwitch(QObject* parent = nullptr);

private slots:
    void statusChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void statusRead(const QDBusMessage& reply);
    void busFound(const QString& address);
};

} // namespace Spoken
