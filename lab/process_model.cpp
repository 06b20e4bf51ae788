#include "lab/process_model.h"

#include <cmath>

#include "blocks/signal.h"
#include "core/memory.h"

namespace kt::lab {

uint64_t delaySamples(double deadTime, int cycleMs) { return uint64_t(std::llround(deadTime * 1000.0 / cycleMs)); }

namespace {

size_t delayCycles(double deadTime, int cycleMs) { return size_t(delaySamples(deadTime, cycleMs)); }

// A repeatable noise source per model, so a run with noise is the same run in the window
// and in kt350sim: xorshift, four uniform draws summed to a bell shape of unit variance.
double noiseSample(uint32_t& s) {
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        sum += double(s) / 4294967296.0;
    }
    return (sum - 2.0) * std::sqrt(3.0);
}

}  // namespace

void setNoise(ProcessModel& m, double sigma) {
    if (m.noise == 0.0 && sigma > 0.0) m.state = memory.structure.inputChannels[m.record].x1;
    m.noise = sigma;
}

const char* checkModel(const ProcessModel& m) {
    if (m.record < 0 || m.record >= kInputChannels) return "record outside layer 1's records";
    if (m.layer < 1 || m.layer > 10 || m.package < 0 || m.package > 7 || m.channel < 1 || m.channel > 15)
        return "no such block output";
    if (!std::isfinite(m.gain) || std::fabs(m.gain) > kMaxGain) return "the gain is out of range";
    if (!(m.lag >= 0.0) || m.lag > kMaxLag) return "the lag must not be negative";
    if (!(m.deadTime >= 0.0) || m.deadTime > kMaxDeadTime) return "the dead time must be 0 to 3600 s";
    if (!std::isfinite(m.bias) || std::fabs(m.bias) > kMaxGain) return "the bias is out of range";
    if (!(m.noise >= 0.0) || m.noise > kMaxNoise) return "the noise must be 0 to 0.5";
    if (!std::isfinite(m.disturbance) || std::fabs(m.disturbance) > kMaxDisturbance)
        return "the disturbance must be -1 to 1";
    return "";
}

void ModelSet::install(ProcessModel m, int cycleMs) {
    m.delayLine.assign(delayCycles(m.deadTime, cycleMs), getSignal(m.package, m.layer, m.channel));
    m.delayHead = 0;
    m.state = memory.structure.inputChannels[m.record].x1;
    m.noiseSeed = 0x9E3779B9u ^ uint32_t(m.record + 1) * 2654435761u;
    if (m.noiseSeed == 0) m.noiseSeed = 1;
    for (ProcessModel& existing : models_) {
        if (existing.record == m.record) {
            existing = std::move(m);
            return;
        }
    }
    models_.push_back(std::move(m));
}

bool ModelSet::remove(int record) {
    for (auto it = models_.begin(); it != models_.end(); ++it) {
        if (it->record == record) {
            models_.erase(it);
            return true;
        }
    }
    return false;
}

uint64_t ModelSet::delaySamples(int cycleMs, int leftOutRecord) const {
    uint64_t total = 0;
    for (const ProcessModel& m : models_)
        if (m.record != leftOutRecord) total += lab::delaySamples(m.deadTime, cycleMs);
    return total;
}

ProcessModel* ModelSet::find(int record) {
    for (ProcessModel& m : models_)
        if (m.record == record) return &m;
    return nullptr;
}

void ModelSet::step(int cycleMs) {
    const double dt = cycleMs * 0.001;
    for (ProcessModel& p : models_) {
        float delayed = getSignal(p.package, p.layer, p.channel);
        if (!p.delayLine.empty()) {
            // the line holds the last N outputs; the oldest leaves as the newest enters
            const float oldest = p.delayLine[p.delayHead];
            p.delayLine[p.delayHead] = delayed;
            p.delayHead = (p.delayHead + 1) % p.delayLine.size();
            delayed = oldest;
        }
        float& x1 = memory.structure.inputChannels[p.record].x1;
        // Without noise the input itself is the process value, so a value typed into the
        // input (or a script's x1) moves the process, as on a plant without a model state.
        const double now = p.noise > 0.0 ? p.state : double(x1);
        const double target = p.bias + p.gain * delayed + (p.disturbanceOn ? p.disturbance : 0.0);
        double next = p.lag > 0.0 ? now + (target - now) * (1.0 - std::exp(-dt / p.lag)) : target;
        if (!(next >= 0.0)) next = 0.0;
        if (next > 1.0) next = 1.0;
        p.state = next;
        if (p.noise > 0.0) {
            next += p.noise * noiseSample(p.noiseSeed);
            if (next < 0.0) next = 0.0;
            if (next > 1.0) next = 1.0;
        }
        x1 = float(next);
    }
}

void ModelSet::cycleLengthChanged(int cycleMs) {
    for (ProcessModel& p : models_) {
        const float due = p.delayLine.empty() ? getSignal(p.package, p.layer, p.channel) : p.delayLine[p.delayHead];
        p.delayLine.assign(delayCycles(p.deadTime, cycleMs), due);
        p.delayHead = 0;
    }
}

}  // namespace kt::lab
