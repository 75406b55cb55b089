// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/Desktop.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <memory>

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

// The targets whose opener still runs. A held key or a quick run of clicks
// asks again and again: the player gets one browser tab, not dozens.
QSet<QString>& targetsBeingOpened()
{
    static QSet<QString> targets;
    return targets;
}

} // namespace

void openOnDesktop(const QString& target, DesktopAnswer answer)
{
    if (!answer)
        answer = [](int) {};
    const QUrl url(target, QUrl::StrictMode);
    if (!isWebPageOrMail(url))
        return answerLater(answer, DesktopOpenResult::NotAnAddress);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return answerLater(answer, DesktopOpenResult::NoOpener);
    const QString address = url.toString(QUrl::FullyEncoded);
    if (targetsBeingOpened().contains(address))
        return;
    targetsBeingOpened().insert(address);

    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({address});
    process->setStandardOutputFile(QProcess::nullDevice());
    const auto done = [process, address] {
        targetsBeingOpened().remove(address);
        process->deleteLater();
    };
    auto budget = std::make_shared<OutputBudget>("xdg-open");
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, budget] {
        const QByteArray kept = budget->take(process->readAllStandardError());
        std::fwrite(kept.constData(), 1, size_t(kept.size()), stderr);
    });
    QObject::connect(process, &QProcess::finished, process,
                     [done, answer](int status, QProcess::ExitStatus how) {
                         done();
                         answer(codeOfExit(status, how));
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [done, answer](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         done();
                         answer(DesktopOpenResult::NoOpener);
                     });
    // An opener may wait for the browser it started; when the game ends
    // first, the opener is stopped (the browser stays) and answers nobody.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    });
    process->start();
}

QByteArray OutputBudget::take(const QByteArray& chunk)
{
    if (dropping_ || chunk.isEmpty())
        return {};
    // Up to the end of the last line that is still allowed, within the bytes left.
    qsizetype end = 0;
    for (int line = 0; line < linesLeft_ && end < chunk.size(); ++line) {
        const qsizetype newline = chunk.indexOf('\n', end);
        end = newline < 0 ? chunk.size() : newline + 1;
    }
    end = qMin(end, bytesLeft_);
    QByteArray kept = chunk.left(end);
    linesLeft_ -= int(kept.count('\n'));
    bytesLeft_ -= end;
    if (end < chunk.size()) {
        if (!kept.isEmpty() && !kept.endsWith('\n'))
            kept += '\n';
        kept += name_ + ": the rest of its output is dropped\n";
        dropping_ = true;
    }
    return kept;
}
