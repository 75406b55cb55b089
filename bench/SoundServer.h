#pragma once
// A PulseAudio server with nothing but a null sink, private to one run of
// the benchmark: its socket and runtime files live in a folder of its own,
// so it needs neither a sound card nor a session bus, and runs as root too.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Empty once the server answers; otherwise why not.
    QString start();
    qint64 pid() const { return server_.processId(); }
    // Points a client's environment at the server.
    void reachFrom(QProcessEnvironment& env) const;

private:
    QTemporaryDir folder_;
    QProcess server_;
};
