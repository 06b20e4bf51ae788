// Playback of the program's wave resources (key click, alarm), asynchronous: a sound never
// holds up the scan cycle.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QTemporaryDir>

class QSoundEffect;

namespace kt {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playWave(int waveId) = 0;
};

// Plays through the desktop's audio output. The generated waves are written once to a
// private temporary folder, where the sound effects load them from.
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

// Remembers what would have been played.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void playWave(int waveId) override { played.push_back(waveId); }
    std::vector<int> played;
};

}  // namespace kt
