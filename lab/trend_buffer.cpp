#include "lab/trend_buffer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/memory.h"
#include "core/params.h"
#include "lab/signal_address.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "resources/text_format.h"

namespace kt::lab {

namespace {

std::string label(int stringId, int loop) {
    const MessageArg n = int64_t(loop);
    return formatText(programStrings().text(stringId), std::span<const MessageArg>(&n, 1));
}

}  // namespace

std::vector<TraceSpec> loopTraces(int loop) {
    std::vector<TraceSpec> out;
    if (loop < 0 || loop >= kControlLoops) return out;
    const ControlLoop& c = memory.structure.controlLoops[loop];
    const int n = loop + 1;
    const double span = double(c.pvMax) - double(c.pvMin);
    ParamAddress pv;
    if (blockOutputParam(c.pvPackage, c.pvLayer, c.pvChannel, pv))
        out.push_back({pv.layer, pv.record, pv.param, span, double(c.pvMin), label(kStrLabTracePv, n)});
    out.push_back({7, loop, 20, 1.0, 0.0, label(kStrLabTraceSp, n)});
    out.push_back({7, loop, 66, 100.0, 0.0, label(kStrLabTraceOut, n)});
    return out;
}

TrendBuffer::TrendBuffer(int capacity)
    : capacity_(capacity > 0 ? capacity : 1), times_(size_t(capacity_)), values_(size_t(capacity_) * kMaxTraces) {}

bool TrendBuffer::setTraces(std::vector<TraceSpec> traces) {
    if (traces.size() > size_t(kMaxTraces)) return false;
    for (const TraceSpec& t : traces)
        if (t.layer < 0 || t.layer > 15 || t.record < 0 || t.record >= recordCount(t.layer) ||
            t.param < firstParam(t.layer) || t.param > lastParam(t.layer))
            return false;
    traces_ = std::move(traces);
    head_ = size_ = 0;
    return true;
}

void TrendBuffer::restart() {
    head_ = size_ = 0;
    elapsed_ = 0.0;
}

void TrendBuffer::record(int cycleMs) {
    elapsed_ += cycleMs * 0.001;
    float v[kMaxTraces];
    const int n = int(traces_.size());
    for (int i = 0; i < n; ++i) v[i] = readParam(traces_[size_t(i)].layer, traces_[size_t(i)].record, traces_[size_t(i)].param);
    append(elapsed_, v, n);
}

void TrendBuffer::append(double time, const float* values, int count) {
    int slot;
    if (size_ < capacity_) {
        slot = index(size_);
        ++size_;
    } else {
        slot = head_;
        head_ = (head_ + 1) % capacity_;
    }
    times_[size_t(slot)] = time;
    float* row = &values_[size_t(slot) * kMaxTraces];
    for (int i = 0; i < kMaxTraces; ++i) row[i] = i < count ? values[i] : 0.0f;
}

int TrendBuffer::lowerBound(double t) const {
    int lo = 0, hi = size_;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (timeAt(mid) < t) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

std::string csvRow(double time, const float* values, int count) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", time);
    std::string line = buf;
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, ",%.6g", double(values[i]));
        line += buf;
    }
    line += '\n';
    return line;
}

std::string TrendBuffer::csv(double from, double to) const {
    std::string out;
    const int n = int(traces_.size());
    for (int i = lowerBound(from); i < size_ && timeAt(i) <= to; ++i)
        out += csvRow(timeAt(i), &values_[size_t(index(i)) * kMaxTraces], n);
    return out;
}

bool TrendBuffer::writeCsv(const std::string& path, double from, double to, std::string* error) const {
    const std::string text = csv(from, to);
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = std::strerror(errno ? errno : EIO);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace kt::lab
