#include "platform/sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include "resources/waves.h"

namespace kt {

SoundEffectPlayer::SoundEffectPlayer() = default;
SoundEffectPlayer::~SoundEffectPlayer() = default;

QSoundEffect* SoundEffectPlayer::effectFor(int waveId) {
    if (auto it = effects_.find(waveId); it != effects_.end()) return it->second.get();
    if (!folder_.isValid()) return nullptr;
    const std::vector<uint8_t> bytes = waveResource(waveId);
    if (bytes.empty()) return nullptr;
    const QString path = folder_.filePath(QStringLiteral("wave%1.wav").arg(waveId));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return nullptr;
    file.close();
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    QSoundEffect* raw = effect.get();
    effects_.emplace(waveId, std::move(effect));
    return raw;
}

void SoundEffectPlayer::playWave(int waveId) {
    // A machine without audio output simply stays silent.
    if (QSoundEffect* effect = effectFor(waveId)) effect->play();
}

}  // namespace kt
