#pragma once
// Plays the game's embedded sounds by name, without ever waiting: a sound
// that is missing plays nothing, and while one of the game's sounds is still
// playing a new one is dropped rather than queued.

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

class SoundPlayer : public QObject {
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    // Returns whether the sound was started.
    bool play(const QString& name);

private:
    QSoundEffect* effect(const QString& name);
    bool busy() const;

    QHash<QString, QSoundEffect*> effects_; // by lower-case name; null when missing
};
