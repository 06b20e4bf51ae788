#include "resources/waves.h"

#include <cmath>

namespace kt {

namespace {

constexpr int kSampleRate = 22050;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);                  // PCM
    put16(out, 1);                  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);    // bytes per second
    put16(out, 2);                  // block align
    put16(out, 16);                 // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, uint16_t(s));
    return out;
}

// The click of a membrane key: a short burst of 2.5 kHz that dies away in about 20 ms.
std::vector<int16_t> keyClick() {
    const int n = kSampleRate * 25 / 1000;
    std::vector<int16_t> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double envelope = std::exp(-t / 0.005);
        s[size_t(i)] = int16_t(12000.0 * envelope * std::sin(2.0 * M_PI * 2500.0 * t));
    }
    return s;
}

// The alarm buzzer: two short beeps of 2 kHz, soft edges so they do not crackle.
std::vector<int16_t> alarmTone() {
    const int beep = kSampleRate * 150 / 1000;
    const int gap = kSampleRate * 80 / 1000;
    const int ramp = kSampleRate * 5 / 1000;
    std::vector<int16_t> s;
    s.reserve(size_t(2 * beep + gap));
    for (int b = 0; b < 2; ++b) {
        for (int i = 0; i < beep; ++i) {
            const double t = double(i) / kSampleRate;
            double envelope = 1.0;
            if (i < ramp) envelope = double(i) / ramp;
            if (beep - i < ramp) envelope = double(beep - i) / ramp;
            s.push_back(int16_t(9000.0 * envelope * std::sin(2.0 * M_PI * 2000.0 * t)));
        }
        if (b == 0) s.insert(s.end(), size_t(gap), int16_t(0));
    }
    return s;
}

}  // namespace

std::vector<uint8_t> waveResource(int id) {
    switch (id) {
    case kWaveKeyClick: return wavFile(keyClick());
    case kWaveAlarm: return wavFile(alarmTone());
    default: return {};
    }
}

}  // namespace kt
