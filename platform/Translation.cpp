/*
 * Installs Qt's own Brazilian Portuguese texts from the embedded resources.
 */
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Platform {

bool speakPortuguese(QCoreApplication& application)
{
    // Qt does not take ownership of an installed translator, so the application is its parent.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qtbase_pt_BR.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Platform
