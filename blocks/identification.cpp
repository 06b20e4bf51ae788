// Identification of a first-order-plus-dead-time model (gain K, time constant T, dead time L)
// from a recorded step response, and the tuning rules that turn the model into settings.
#include <cmath>

#include "blocks/tuning.h"
#include "core/memory.h"

namespace kt {

namespace {

struct Model {
    float K = 0.0f;
    float T = 0.0f;
    float L = 0.0f;
};

struct Settings {
    float kp = 0.0f;
    float ti = 0.0f;
    float td = 0.0f;
};

enum class Form { P, PI, PID };

// Outcome of a tuning rule: settings, or the rule has no proportional-only form.
enum class RuleResult { Ok, Failed, NoPForm };

constexpr float kLn2 = 0.69314718f;

// Two-point method: the times at which the response reaches 50 % and 63.2 % of its change
// give L and T. Around those points a straight line through the samples smooths the noise of
// single samples.
bool twoPointMethod(const TuneRecord& r, int n, float sigma, Model& m) {
    const float y0 = r.samples[0];
    const float yN = r.samples[n - 1];
    const float change = sigma * (yN - y0);
    int i50 = -1;
    for (int i = 0; i <= n - 2; ++i)
        if (sigma * (r.samples[i] - y0) >= 0.5f * change) {
            i50 = i;
            break;
        }
    if (i50 == 0) return false;
    int i63 = -1;
    if (i50 > 0)
        for (int i = i50; i <= n - 2; ++i)
            if (sigma * (r.samples[i] - y0) >= 0.632f * change) {
                i63 = i;
                break;
            }
    const int v50 = i50 < 0 ? 0 : i50;
    const int v63 = i63 < 0 ? 0 : i63;
    const int a = int(double(v50) - double(v63 - v50) / 2.0);
    int count = int(2.0 * double(v63 - v50));
    if (count < 2) count = 2;

    float t50 = i50 < 0 ? 0.0f : r.sampleTimes[i50];
    float t63 = i63 < 0 ? 0.0f : r.sampleTimes[i63];
    if (a > 0 && a + count < n - 1) {
        float intercept, slope;
        fitLine(r.samples + a, r.sampleTimes + a, count, intercept, slope);
        if (slope != 0.0f) {
            t50 = (y0 + 0.5f * (yN - y0) - intercept) / slope;
            t63 = (y0 + 0.632f * (yN - y0) - intercept) / slope;
        }
    }
    if (!(t50 > 0.0f && t63 > 0.0f && t50 < t63)) return false;
    const float L = (t50 - kLn2 * t63) / (1.0f - kLn2);
    if (!(L > 0.0f)) return false;
    m.L = L;
    m.T = t63 - L;
    return true;
}

// Time at which the tangent through (sampleTimes[c], samples[c]) meets `level`. Followed back
// (to the start value) or forward (to the final value) sample interval by sample interval, the
// crossing must fall on a sample index from 0 up to, but not reaching, n: not before the first
// sample and less than one further interval beyond the last. A straight line meets a level
// once, so the crossing's time is found directly and only its position is checked.
bool tangentTime(const TuneRecord& r, int n, int c, float slope, float level, float& t) {
    t = r.sampleTimes[c] + (level - r.samples[c]) / slope;
    if (!(t >= r.sampleTimes[0])) return false;
    const float lastInterval = r.sampleTimes[n - 1] - r.sampleTimes[n - 2];
    return t < r.sampleTimes[n - 1] + lastInterval;
}

// Tangent method: the steepest part of the response, found by fitting lines to windows of w
// samples, gives a tangent whose crossings of the start and final values give L and L + T.
bool tangentMethod(const TuneRecord& r, int n, float sigma, Model& m) {
    int w = int(50.0 / std::ldexp(1.0, r.decimation < 1 ? 0 : (r.decimation > 60 ? 59 : r.decimation - 1)));
    if (w < 4) w = 4;
    float best = 0.0f;
    float bestSlope = 0.0f;
    int bestStart = -1;
    for (int j = 0; j <= n - w - 2; ++j) {
        float intercept, slope;
        fitLine(r.samples + j, r.sampleTimes + j, w, intercept, slope);
        const float steepness = sigma * slope;
        if (steepness > best) {
            best = steepness;
            bestSlope = slope;
            bestStart = j;
        }
    }
    if (bestStart < 0) return false;
    const int c = bestStart + w / 2;
    float ta, tb;
    if (!tangentTime(r, n, c, bestSlope, r.samples[0], ta) || !tangentTime(r, n, c, bestSlope, r.samples[n - 1], tb))
        return false;
    m.L = ta;
    m.T = tb - ta;
    return true;
}

RuleResult applyRule(int rule, Form form, const Model& m, Settings& out) {
    const float K = m.K, T = m.T, L = m.L;
    const float r = L / T;
    const float kl = K * L;
    switch (rule) {
    case 1:   // reaction curve
        if (form == Form::PID) out = {1.2f * T / kl, 2.0f * L, 0.5f * L};
        else if (form == Form::PI) out = {0.9f * T / kl, 3.3f * L, 0.0f};
        else out = {T / kl, 0.0f, 0.0f};
        return RuleResult::Ok;
    case 2: {
        const float kr = K * r;
        if (kr == 0.0f) return RuleResult::Failed;
        if (form == Form::PID)
            out = {(4.0f / 3.0f + r / 4.0f) / kr, L * (32.0f + 6.0f * r) / (13.0f + 8.0f * r), 4.0f * L / (11.0f + 2.0f * r)};
        else if (form == Form::PI)
            out = {(0.9f + r / 12.0f) / kr, L * (30.0f + 3.0f * r) / (9.0f + 20.0f * r), 0.0f};
        else out = {(1.0f + r / 3.0f) / kr, 0.0f, 0.0f};
        return RuleResult::Ok;
    }
    case 3:
        if (form == Form::PID) out = {0.95f * T / kl, 2.4f * L, 0.4f * L};
        else if (form == Form::PI) out = {0.6f * T / kl, 0.8f * L + 0.5f * T, 0.0f};
        else out = {0.9f * T / kl, 0.0f, 0.0f};
        return RuleResult::Ok;
    case 4:
        if (form == Form::PID) out = {1.2f * T / kl, 2.0f * L, 0.4f * L};
        else if (form == Form::PI) out = {0.7f * T / kl, 0.3f * T + L, 0.0f};
        else out = {0.7f * T / kl, 0.0f, 0.0f};
        return RuleResult::Ok;
    case 5:
        if (form == Form::PID) out = {1.4f * T / kl, 1.3f * L, 0.5f * L};
        else if (form == Form::PI) out = {T / kl, 0.3f * T + L, 0.0f};
        else return RuleResult::NoPForm;
        return RuleResult::Ok;
    case 6:   // ITAE, load disturbance
        if (form == Form::PID)
            out = {1.357f * std::pow(r, -0.947f) / K, T / (0.842f * std::pow(r, -0.738f)), 0.381f * T * std::pow(r, 0.995f)};
        else if (form == Form::PI)
            out = {0.859f * std::pow(r, -0.977f) / K, T / (0.674f * std::pow(r, -0.680f)), 0.0f};
        else return RuleResult::NoPForm;
        return RuleResult::Ok;
    default:
        return RuleResult::Failed;
    }
}

bool failIdentification(TuneRecord& r) {
    r.tuneState = 4;
    return false;
}

}  // namespace

void fitLine(const float* y, const float* t, int count, float& a, float& b) {
    // sums in double: the sample times grow to hundreds of seconds and the denominator is a
    // difference of two large, nearly equal numbers
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (int i = 0; i < count; ++i) {
        st += t[i];
        sy += y[i];
        stt += double(t[i]) * t[i];
        sty += double(t[i]) * y[i];
    }
    const double d = count * stt - st * st;
    if (count < 1 || d == 0.0) {
        // all points at one time: no slope can be told, the line is their mean level
        a = count > 0 ? float(sy / count) : 0.0f;
        b = 0.0f;
        return;
    }
    b = float((count * sty - st * sy) / d);
    a = float((sy * stt - sty * st) / d);
}

bool identifyAndTune(int c) {
    const ControlLoop& loop = memory.structure.controlLoops[c];
    TuneRecord& r = memory.tuneRecords[c];
    // only a finished record, or one whose computation failed, may be (re)computed
    if (r.tuneState != 13 && r.tuneState != 4) return false;
    const int n = r.sampleCount;
    if (n < 1 || n > kTuneSamples) return failIdentification(r);

    const float y0 = r.samples[0];
    const float yN = r.samples[n - 1];
    const float sigma = yN < y0 ? -1.0f : 1.0f;

    Model m;
    bool identified = false;
    if (loop.tuneCriterion == 1) identified = twoPointMethod(r, n, sigma, m);
    else if (loop.tuneCriterion == 0 && n >= 2) identified = tangentMethod(r, n, sigma, m);
    if (!identified) return failIdentification(r);

    m.K = sigma * (yN - y0) * 100.0f / std::fabs(r.stepSize);
    if (m.K * m.L == 0.0f) return failIdentification(r);

    const Form form = loop.ti == 0.0f ? Form::P : (loop.td != 0.0f ? Form::PID : Form::PI);
    Settings s;
    switch (applyRule(loop.tuneExperiment, form, m, s)) {
    case RuleResult::NoPForm: r.tuneState = 6; return false;
    case RuleResult::Failed: return failIdentification(r);
    case RuleResult::Ok: break;
    }
    // a degenerate record (no step, no time constant) must not hand infinite settings on
    if (!std::isfinite(s.kp) || !std::isfinite(s.ti) || !std::isfinite(s.td) || !std::isfinite(m.K) ||
        !std::isfinite(m.T) || !(m.T > 0.0f))
        return failIdentification(r);

    r.resultKp = s.kp;
    r.resultTi = s.ti;
    r.resultTd = s.td;
    r.modelK = m.K;
    r.modelT = m.T;
    r.modelL = m.L;
    r.tuneState = 13;
    return true;
}

}  // namespace kt
