// A process model that closes a loop around the emulated controller: the raw input X1 of an
// input record follows bias + gain x (a block's output, delayed by the dead time) through a
// first-order lag, clamped to 0..1. On top of the process: measurement noise on what the
// input sees, and a step disturbance that acts on the process like a load change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kt::lab {

// Limits that keep a model bounded whatever a script or a file asks for.
constexpr double kMaxDeadTime = 3600.0;   // seconds; the delay line holds one entry per cycle
constexpr double kMaxLag = 1.0e6;         // seconds
constexpr double kMaxGain = 1.0e6;
constexpr double kMaxNoise = 0.5;         // standard deviation, a fraction of the input span
constexpr double kMaxDisturbance = 1.0;   // a fraction of the input span
// All models' delay lines together hold at most this many samples (64 MB): one model with the
// longest dead time at the shortest cycle fits four times over, and every input record's model
// with an hour's dead time still fits at the default cycle of 40 ms.
constexpr uint64_t kMaxDelaySamples = 16'000'000;

// The samples a dead time takes at a cycle of cycleMs milliseconds.
uint64_t delaySamples(double deadTime, int cycleMs);

struct ProcessModel {
    int record = 0;                          // input channel record whose X1 the model drives
    int package = 0, layer = 0, channel = 0; // the block output that drives the process
    double gain = 1.0;
    double lag = 0.0;        // seconds
    double deadTime = 0.0;   // seconds
    double bias = 0.0;
    double noise = 0.0;      // standard deviation of the measurement noise
    double disturbance = 0.0;  // size of the step a user triggers
    bool disturbanceOn = false;

    // Running state.
    std::vector<float> delayLine;   // the last outputs, one per cycle of dead time
    size_t delayHead = 0;
    double state = 0.0;             // the process value without the measurement noise
    uint32_t noiseSeed = 1;
};

// Sets the noise of a running model; switched on, the process goes on from the input's value.
void setNoise(ProcessModel& m, double sigma);

// Checks the addresses and numbers of a model; returns an empty string when it is sound,
// otherwise what is wrong (in the runner's English words).
const char* checkModel(const ProcessModel& m);

// All models of one emulated controller, at most one per input record.
class ModelSet {
public:
    // Installs a model (replacing the one on the same record) with its delay line filled with
    // the block's present output and its state taken from the input.
    void install(ProcessModel model, int cycleMs);
    bool remove(int record);
    void clear() { models_.clear(); }

    // After each scan cycle of cycleMs milliseconds.
    void step(int cycleMs);
    // The cycle length changed: each delay line is rebuilt for the new length, holding the
    // output that is due to arrive next.
    void cycleLengthChanged(int cycleMs);

    // The samples all delay lines hold at a cycle of cycleMs, leaving out the model of one
    // input record (one that is being replaced).
    uint64_t delaySamples(int cycleMs, int leftOutRecord = -1) const;

    ProcessModel* find(int record);
    const std::vector<ProcessModel>& models() const { return models_; }
    std::vector<ProcessModel>& models() { return models_; }
    bool empty() const { return models_.empty(); }

private:
    std::vector<ProcessModel> models_;
};

}  // namespace kt::lab
