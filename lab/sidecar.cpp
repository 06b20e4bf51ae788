#include "lab/sidecar.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "core/memory.h"
#include "core/params.h"
#include "lab/trend_buffer.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "resources/strings.h"

namespace kt::lab {

namespace {

constexpr int kMaxTrendEntries = kMaxTraces;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        const size_t from = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
        out.push_back(line.substr(from, i - from));
    }
    return out;
}

bool number(const std::string& w, double& v) {
    if (w.empty() || w.size() > 32) return false;
    for (char c : w)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    v = std::strtod(w.c_str(), &end);
    return end && *end == '\0' && errno != ERANGE && std::isfinite(v);
}

bool integer(const std::string& w, int& v) {
    double d;
    if (!number(w, d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
    v = int(d);
    return true;
}

std::string g(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

std::string sidecarPath(const std::string& projectPath) {
    const size_t slash = projectPath.find_last_of('/');
    const size_t dot = projectPath.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        return projectPath.substr(0, dot) + ".ktm";
    return projectPath + ".ktm";
}

SidecarResult parseSidecar(const std::string& text, LabSettings& out) {
    LabSettings s;
    if (text.size() > kMaxSidecarBytes) return {SidecarError::TooLarge, 0};
    bool header = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        ++lineNo;
        if (eol - pos > kMaxSidecarLine) return {SidecarError::LineTooLong, lineNo};
        const std::vector<std::string> w = words(text.substr(pos, eol - pos));
        pos = eol + 1;
        if (w.empty()) continue;
        auto fail = [lineNo](SidecarError e) { return SidecarResult{e, lineNo}; };
        if (!header) {
            if (w[0] != "kt350-models" || w.size() != 2) return fail(SidecarError::NoHeader);
            if (w[1] != "1") return fail(SidecarError::WrongVersion);
            header = true;
            continue;
        }
        if (w[0] == "plant") {
            if (w.size() != 8 && w.size() != 9) return fail(SidecarError::BadNumber);
            ProcessModel m;
            double d[4] = {0, 0, 0, 0};
            if (!integer(w[1], m.record) || !integer(w[2], m.package) || !integer(w[3], m.layer) ||
                !integer(w[4], m.channel))
                return fail(SidecarError::BadNumber);
            for (size_t k = 5; k < w.size(); ++k)
                if (!number(w[k], d[k - 5])) return fail(SidecarError::BadNumber);
            m.gain = d[0];
            m.lag = d[1];
            m.deadTime = d[2];
            m.bias = d[3];
            if (*checkModel(m)) return fail(SidecarError::OutOfRange);
            bool replaced = false;
            for (ProcessModel& e : s.models)
                if (e.record == m.record) { e = m; replaced = true; }
            if (!replaced) {
                if (s.models.size() >= size_t(kInputChannels)) return fail(SidecarError::TooMany);
                s.models.push_back(m);
            }
        } else if (w[0] == "noise" || w[0] == "disturbance") {
            int r;
            double v;
            if (w.size() != 3 || !integer(w[1], r) || !number(w[2], v)) return fail(SidecarError::BadNumber);
            ProcessModel* m = nullptr;
            for (ProcessModel& e : s.models)
                if (e.record == r) m = &e;
            if (!m) return fail(SidecarError::NoSuchModel);
            (w[0] == "noise" ? m->noise : m->disturbance) = v;
            if (*checkModel(*m)) return fail(SidecarError::OutOfRange);
        } else if (w[0] == "trend") {
            if (s.trends.size() >= size_t(kMaxTrendEntries)) return fail(SidecarError::TooMany);
            TrendEntry t;
            if (w.size() == 3 && w[1] == "loop") {
                if (!integer(w[2], t.loopNumber)) return fail(SidecarError::BadNumber);
                if (t.loopNumber < 1 || t.loopNumber > kControlLoops) return fail(SidecarError::OutOfRange);
                t.loop = true;
            } else if (w.size() == 4) {
                if (!integer(w[1], t.layer) || !integer(w[2], t.record) || !integer(w[3], t.param))
                    return fail(SidecarError::BadNumber);
                if (t.layer < 0 || t.layer > 15 || t.record < 0 || t.record >= recordCount(t.layer) ||
                    t.param < firstParam(t.layer) || t.param > lastParam(t.layer))
                    return fail(SidecarError::OutOfRange);
            } else {
                return fail(SidecarError::BadNumber);
            }
            s.trends.push_back(t);
        } else {
            return fail(SidecarError::UnknownCommand);
        }
    }
    if (!header) return {SidecarError::NoHeader, lineNo > 0 ? lineNo : 1};
    out = std::move(s);
    return {};
}

SidecarResult readSidecar(const std::string& path, LabSettings& out, bool* present) {
    if (present) *present = false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT) return {};
        return {SidecarError::Unreadable, 0};
    }
    if (present) *present = true;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        if (text.size() > kMaxSidecarBytes) {
            std::fclose(f);
            return {SidecarError::TooLarge, 0};
        }
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return {SidecarError::Unreadable, 0};
    return parseSidecar(text, out);
}

std::string formatSidecar(const LabSettings& s) {
    std::string out = "# Zurediroz process models and trends of the project beside this file\nkt350-models 1\n";
    for (const ProcessModel& m : s.models) {
        out += "plant " + std::to_string(m.record) + " " + std::to_string(m.package) + " " + std::to_string(m.layer) +
               " " + std::to_string(m.channel) + " " + g(m.gain) + " " + g(m.lag) + " " + g(m.deadTime) + " " +
               g(m.bias) + "\n";
        if (m.noise != 0.0) out += "noise " + std::to_string(m.record) + " " + g(m.noise) + "\n";
        if (m.disturbance != 0.0) out += "disturbance " + std::to_string(m.record) + " " + g(m.disturbance) + "\n";
    }
    for (const TrendEntry& t : s.trends) {
        if (t.loop) out += "trend loop " + std::to_string(t.loopNumber) + "\n";
        else out += "trend " + std::to_string(t.layer) + " " + std::to_string(t.record) + " " + std::to_string(t.param) + "\n";
    }
    return out;
}

bool writeSidecar(const std::string& path, const LabSettings& settings) {
    const std::string text = formatSidecar(settings);
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

Message sidecarMessage(const std::string& path, const SidecarResult& r) {
    int reason = kStrLabReasonUnreadable;
    switch (r.error) {
    case SidecarError::None:
    case SidecarError::Unreadable: reason = kStrLabReasonUnreadable; break;
    case SidecarError::TooLarge: reason = kStrLabReasonTooLarge; break;
    case SidecarError::LineTooLong: reason = kStrLabReasonLineTooLong; break;
    case SidecarError::NoHeader: reason = kStrLabReasonNoHeader; break;
    case SidecarError::WrongVersion: reason = kStrLabReasonWrongVersion; break;
    case SidecarError::UnknownCommand: reason = kStrLabReasonUnknownCommand; break;
    case SidecarError::BadNumber: reason = kStrLabReasonBadNumber; break;
    case SidecarError::OutOfRange: reason = kStrLabReasonOutOfRange; break;
    case SidecarError::NoSuchModel: reason = kStrLabReasonNoSuchModel; break;
    case SidecarError::TooMany: reason = kStrLabReasonTooMany; break;
    case SidecarError::DelayTooLong: reason = kStrLabReasonDelayTooLong; break;
    }
    return makeMessage(kStrLabModelsFileBad, MessageIcon::Exclamation, path, r.line,
                       std::string(programStrings().text(reason)));
}

}  // namespace kt::lab
