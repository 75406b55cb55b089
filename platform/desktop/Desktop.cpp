// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/Desktop.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// QUrl lower-cases the scheme while parsing, so HTTP: passes as well as http:.
bool isWebPageOrMail(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto"));
}

int codeOfExit(int status, QProcess::ExitStatus how)
{
    // After a crash the status means nothing, so it is not looked at.
    if (how != QProcess::NormalExit)
        return DesktopOpenResult::OpenerFailed;
    if (status == 0)
        return DesktopOpenResult::Opened;
    // The opener's own codes pass through, so 3 stays 3; a status above 32, such as 127, becomes
    // 4, since it would otherwise read as success.
    return status <= DesktopOpenResult::LastFailure ? status : DesktopOpenResult::OpenerFailed;
}

// Even an answer known at once comes later, as every answer does.
void answerLater(const DesktopAnswer& answer, int code)
{
    QMetaObject::invokeMethod(
        qApp, [answer, code] { answer(code); }, Qt::QueuedConnection);
}

} // namespace

void openOnDesktop(const QString& target, DesktopAnswer answer)
{
    if (!answer)
        answer = [](int) {};
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url(target, QUrl::StrictMode);
    if (!isWebPageOrMail(url))
        return answerLater(answer, DesktopOpenResult::NotAnAddress);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return answerLater(answer, DesktopOpenResult::NoOpener);

    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With the process as context, the connection ends when the process object does.
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer](int status, QProcess::ExitStatus how) {
                         // Deleted later, because the process is still emitting this signal.
                         process->deleteLater();
                         answer(codeOfExit(status, how));
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         // A crash is also reported through finished, which gives the answer; only
                         // a failed start never gets that far. So each run answers once.
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         answer(DesktopOpenResult::NoOpener);
                     });
    // An opener may wait for the browser it started; when the game ends
    // first, the opener is stopped (the browser stays) and answers nobody.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process] {
        // Disconnected before the kill, or the finished signal would still call the answer while
        // the program is shutting down.
        process->disconnect();
        process->kill();
        // Gives the killed opener up to a second to end, so that its process object is not
        // destroyed while it runs.
        process->waitForFinished(1000);
    });
    process->start();
}
