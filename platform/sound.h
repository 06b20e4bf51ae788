// The program's sound output as the windows see it: play one of the wave resources by id,
// asynchronously, so that a sound never holds up the scan cycle. The desktop's player is in
// sound_player.h (its own library, kt_platform_sound); a program without sound links neither.
#pragma once

#include <vector>

namespace kt {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playWave(int waveId) = 0;
};

// Remembers what would have been played.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void playWave(int waveId) override { played.push_back(waveId); }
    std::vector<int> played;
};

}  // namespace kt
