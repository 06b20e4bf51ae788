// The trend record: one row per scan cycle (the controller's time and the value of each
// traced parameter), kept in a ring so the last stretch of history is always at hand without
// the memory growing. Rows leave as CSV with the columns of kt350sim's log.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kt::lab {

constexpr int kMaxTraces = 8;
// 30000 cycles of 40 ms: 20 minutes of history at every cycle.
constexpr int kTrendRows = 30000;

// One traced parameter, addressed as readParam addresses it, and how it is drawn: shown
// value = raw x scale + offset (a loop's PV fraction in the loop's units, an output in %).
struct TraceSpec {
    int layer = 0, record = 0, param = 0;
    double scale = 1.0, offset = 0.0;
    std::string label;
};

// The three traces of a control loop (0-based): PV (from the loop's PV source when that is
// a block output), set point, output. A loop whose PV source names no record gives two.
std::vector<TraceSpec> loopTraces(int loop);

class TrendBuffer {
public:
    explicit TrendBuffer(int capacity = kTrendRows);

    // The traced parameters, at most kMaxTraces; a change of the set starts the record anew.
    bool setTraces(std::vector<TraceSpec> traces);
    const std::vector<TraceSpec>& traces() const { return traces_; }

    // The record begins again at controller time 0 (a project has been opened).
    void restart();
    // After a cycle of cycleMs milliseconds: the time moves on and each parameter is read.
    void record(int cycleMs);
    // A row of given values, for tests and for the reader of a record.
    void append(double time, const float* values, int count);

    int size() const { return size_; }
    int capacity() const { return capacity_; }
    double elapsed() const { return elapsed_; }
    // Row i, 0 = oldest kept.
    double timeAt(int i) const { return times_[index(i)]; }
    float valueAt(int i, int trace) const { return values_[size_t(index(i)) * kMaxTraces + size_t(trace)]; }

    // First row whose time is at least t (size() when none).
    int lowerBound(double t) const;

    // The rows with from <= time <= to as kt350sim's log writes them: "%.3f" time, then
    // ",%.6g" per parameter, one line each.
    std::string csv(double from, double to) const;
    // Writes that CSV to a file through a temporary file renamed over it; false on failure.
    bool writeCsv(const std::string& path, double from, double to, std::string* error) const;

private:
    int index(int i) const { return (head_ + i) % capacity_; }

    int capacity_;
    std::vector<double> times_;
    std::vector<float> values_;
    int head_ = 0;
    int size_ = 0;
    double elapsed_ = 0.0;
    std::vector<TraceSpec> traces_;
};

// One CSV row as the log writes it.
std::string csvRow(double time, const float* values, int count);

}  // namespace kt::lab
