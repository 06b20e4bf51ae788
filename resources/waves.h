// The program's two wave resources, generated rather than stored: 305 the key click,
// 306 the alarm tone. Each is a complete RIFF/WAVE file (16-bit mono PCM).
#pragma once

#include <cstdint>
#include <vector>

namespace kt {

constexpr int kWaveKeyClick = 305;
constexpr int kWaveAlarm = 306;

// The bytes of a wave resource, or an empty vector for an id the program does not have.
std::vector<uint8_t> waveResource(int id);

}  // namespace kt
