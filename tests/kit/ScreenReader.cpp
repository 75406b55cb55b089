// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenReader.h"

#include "Files.h"

#include "XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace {

// speech-dispatcher with nothing but the dummy output module, which plays a
// recorded message for every utterance. No sound device here: its sound
// goes to ALSA's null device, set in the private home.
const char* const speechSettings = "AddModule \"dummy\" \"sd_dummy\" \"\"\n"
                                   "DefaultModule dummy\n"
                                   "AudioOutputMethod \"alsa\"\n";
// Orca writes its debug log in blocks, so the last things it said could sit
// in its buffer for as long as nothing else happens: Python, started for
// Orca, opens that one file a line at a time.
const char* const lineByLineLog = "import builtins, os\n"
                                  "_open = builtins.open\n"
                                  "def _open_log(file, mode='r', buffering=-1, *rest, **named):\n"
                                  "    if file == os.environ.get('TABULIX_READER_LOG') and 'w' in mode:\n"
                                  "        buffering = 1\n"
                                  "    return _open(file, mode, buffering, *rest, **named)\n"
                                  "builtins.open = _open_log\n";
const char* const alsaSettings = "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";

} // namespace

ScreenReader::ScreenReader(const XSession& session, Start start) : env_(session.env())
{
    const QString root = home_.path();
    for (const char* folder : {"home", "config", "data", "cache", "runtime", "speech", "bin"})
        QDir(root).mkpath(QLatin1String(folder));
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env_.insert("HOME", root + "/home");
    env_.insert("XDG_CONFIG_HOME", root + "/config");
    env_.insert("XDG_DATA_HOME", root + "/data");
    env_.insert("XDG_CACHE_HOME", root + "/cache");
    env_.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env_.insert("GSETTINGS_BACKEND", "memory"); // no dconf service of the machine's
    env_.insert("SPEECHD_ADDRESS", "unix_socket:" + root + "/speech/socket");
    env_.insert("LANG", "C.UTF-8");
    for (const char* inherited : {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_ACCESSIBILITY",
                                  "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "NO_AT_BRIDGE"})
        env_.remove(QLatin1String(inherited));
    debugLog_ = root + "/orca.log";
    if (!writeFile(root + "/home/.asoundrc", alsaSettings)
        || !writeFile(root + "/speech/speechd.conf", speechSettings)
        || !writeFile(root + "/bin/pgrep", "#!/bin/sh\nexit 1\n")
        || !writeFile(root + "/bin/sitecustomize.py", lineByLineLog)
        || !QFile::setPermissions(root + "/bin/pgrep", QFileDevice::ReadOwner | QFileDevice::ExeOwner)) {
        log_ = "could not write the settings";
        return;
    }
    if (!waitForBus())
        return;
    // With a reader, the launcher starts the accessibility bus at once and
    // puts its address on the X screen, where Qt finds it at start-up.
    // Without one it waits until someone asks for the bus: the reader, later.
    launch("/usr/libexec/at-spi-bus-launcher",
           start == Start::WithReader ? QStringList{"--launch-immediately", "--a11y=1"}
                                      : QStringList{"--a11y=0"});
    launch("speech-dispatcher",
           {"--run-single", "--timeout", "0", "--communication-method", "unix_socket", "--socket-path",
            root + "/speech/socket", "--config-dir", root + "/speech", "--log-dir", root + "/speech"});
    ready_ = start == Start::ReaderLater || startReader();
}

ScreenReader::~ScreenReader()
{
    // The last started ends first: Orca before the buses it talks over.
    while (!processes_.empty()) {
        QProcess& process = *processes_.back();
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
        }
        processes_.pop_back();
    }
}

QProcess* ScreenReader::launch(const QString& program, const QStringList& arguments)
{
    auto& process = processes_.emplace_back(std::make_unique<QProcess>());
    process->setProcessEnvironment(env_);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its desktop with it.
    process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start(program, arguments);
    if (!process->waitForStarted(10000))
        log_ += program + " did not start\n";
    return process.get();
}

bool ScreenReader::waitForBus()
{
    QProcess* bus = launch("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!bus->waitForReadyRead(10000)) {
        log_ += "the session bus gave no address: " + bus->readAll() + '\n';
        return false;
    }
    const QString address = QString::fromLatin1(bus->readLine()).trimmed();
    env_.insert("DBUS_SESSION_BUS_ADDRESS", address);
    return !address.isEmpty();
}

bool ScreenReader::startReader()
{
    // Orca will not start while another runs for the same user, which it
    // asks pgrep; this one is private to its own desktop, so its pgrep finds
    // none (the machine's own Orca, another test's).
    QProcessEnvironment desktop = env_;
    env_.insert("PATH", home_.path() + "/bin:" + env_.value("PATH"));
    env_.insert("PYTHONPATH", home_.path() + "/bin");
    env_.insert("TABULIX_READER_LOG", debugLog_);
    QProcess* orca = launch("orca", {"--debug-file=" + debugLog_});
    env_ = desktop;
    // Orca greets the player once it listens to the desktop.
    if (waitUntilSaid([](const QString& said) { return said.startsWith("Screen reader on"); }, 0, 60000)
        < 0) {
        log_ += "Orca never said it was on: " + QString::fromLocal8Bit(orca->readAll()) + '\n';
        return false;
    }
    return true;
}

QStringList ScreenReader::spoken() const
{
    QFile file(debugLog_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(readUpTo_))
        return said_;
    // Only what Orca wrote since the last look; a line cut in the middle of
    // a character waits for the rest of it.
    QByteArray fresh = file.readAll();
    const qsizetype lastLine = fresh.lastIndexOf('\n');
    fresh.truncate(lastLine + 1);
    readUpTo_ += fresh.size();
    unread_ += QString::fromUtf8(fresh);
    // "SPEECH OUTPUT: 'what was said'" and the voice; an utterance may run
    // over several lines. Orca 43 (Debian 12) puts the voice right after the
    // quote, or a list of voices for what the flat review reads, and a blank
    // before the voice only for the echo of a key or a typed character. Orca
    // 48 (Debian 13) puts a blank before every voice: there what it says
    // comes of a request logged before it ("SPEECH: Speak ..."), while an
    // echo comes after a key's event or a voice looked up for it, with no
    // request between.
    static const QString marker = QStringLiteral("SPEECH OUTPUT: '");
    static const QLatin1String blankThenVoice("' {");
    qsizetype from = 0;
    qsizetype start = unread_.indexOf(marker);
    while (true) {
        noteRequests(unread_.mid(from, (start < 0 ? unread_.size() : start) - from), from > 0);
        if (start < 0)
            break;
        const qsizetype text = start + marker.size();
        qsizetype end = -1;
        for (const char* voice : {"'{", "'[", "' voice="}) {
            const qsizetype at = unread_.indexOf(QLatin1String(voice), text);
            if (at >= 0 && (end < 0 || at < end))
                end = at;
        }
        const qsizetype blank = unread_.indexOf(blankThenVoice, text);
        if (end < 0 && blank < 0)
            break; // the rest of it is still to come
        if (end >= 0 && (blank < 0 || end < blank)) {
            said_ << unread_.mid(text, end - text);
            from = end;
        } else {
            if (requested_)
                said_ << unread_.mid(text, blank - text);
            from = blank + 1;
        }
        start = unread_.indexOf(marker, from);
    }
    unread_.remove(0, start < 0 ? unread_.size() : start);
    return said_;
}

void ScreenReader::noteRequests(const QString& lines, bool afterUtterance) const
{
    static const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+ - "));
    QStringList all = lines.split(QLatin1Char('\n'));
    if (afterUtterance)
        all.removeFirst(); // the rest of the utterance's own line: its voice
    for (QString line : std::as_const(all)) {
        line.remove(stamped);
        if (line.isEmpty() || line.front().isSpace())
            continue; // a message's continuation
        if (line.startsWith(QLatin1String("SPEECH: Speak")))
            requested_ = true;
        else if (line.startsWith(QLatin1String("SPEECH GENERATOR"))
                 || line.startsWith(QLatin1String("KEYBOARD EVENT")))
            requested_ = false;
    }
}

int ScreenReader::waitUntilSaid(const std::function<bool(const QString&)>& heard, int from,
                                int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    do {
        const QStringList said = spoken();
        for (int i = from; i < said.size(); ++i) {
            if (heard(said.at(i)))
                return i;
        }
        QThread::msleep(50);
    } while (waited.elapsed() < timeoutMs);
    return -1;
}
