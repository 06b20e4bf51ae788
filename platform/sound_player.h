// Playback of the program's wave resources (key click, alarm) through the desktop's audio
// output.
#pragma once

#include <map>
#include <memory>

#include <QTemporaryDir>

#include "platform/sound.h"

class QSoundEffect;

namespace kt {

// The generated waves are written once to a private temporary folder, where the sound
// effects load them from.
class SoundEffectPlayer final : public SoundPlayer {
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;
    void playWave(int waveId) override;

private:
    QSoundEffect* effectFor(int waveId);

    QTemporaryDir folder_;
    std::map<int, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace kt
