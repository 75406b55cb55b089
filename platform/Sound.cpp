#include "platform/Sound.h"

#include "assets/AssetCatalogue.h"

#include <QSoundEffect>

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

bool SoundPlayer::play(const QString& name)
{
    QSoundEffect* sound = effect(name);
    if (!sound || busy())
        return false;
    sound->play();
    return true;
}

QSoundEffect* SoundPlayer::effect(const QString& name)
{
    const QString key = name.toLower();
    auto it = effects_.find(key);
    if (it != effects_.end())
        return *it;
    QSoundEffect* sound = nullptr;
    if (const auto url = Assets::sound(name)) {
        // Loaded once and kept, so that a click starts without decoding.
        sound = new QSoundEffect(this);
        sound->setSource(*url);
    }
    effects_.insert(key, sound);
    return sound;
}

bool SoundPlayer::busy() const
{
    for (const QSoundEffect* sound : effects_) {
        if (sound && sound->isPlaying())
            return true;
    }
    return false;
}
