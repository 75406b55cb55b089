#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

int openOnDesktop(const QString& target)
{
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Only web pages and mail: a link can never start a program or open a file.
    if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                            || scheme == QLatin1String("mailto")))
        return DesktopOpenResult::NotAnAddress;
    return QDesktopServices::openUrl(url) ? DesktopOpenResult::Opened : DesktopOpenResult::NoHandler;
}
