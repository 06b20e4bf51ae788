#include "core/display_format.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kt {

namespace {

// round(|v| x 1000) as the instrument computes it (add 0.5, truncate), saturated at `limit`.
// NaN reads as 0, so no text ever comes from an undefined conversion.
int64_t thousandths(float v, int64_t limit) {
    const double a = std::fabs(double(v)) * 1000.0 + 0.5;
    if (!(a >= 0.0)) return 0;
    if (a >= double(limit)) return limit;
    return int64_t(a);
}

void writeText(bool negative, int64_t n, char* out, size_t size) {
    if (size == 0) return;
    std::snprintf(out, size, "%s%" PRId64 ".%03" PRId64, negative ? "-" : "", n / 1000, n % 1000);
}

}  // namespace

int valueUnitsPos(float v) {
    if (v > 999.9f) return 3;
    if (v > 99.99f) return 2;
    if (v > 9.999f) return 1;
    if (v < -99.9f) return 3;
    if (v < -9.99f) return 1;
    return 0;
}

int formatValue(float v, char* out, size_t size) {
    const bool negative = v < 0.0f;
    writeText(negative, thousandths(v, negative ? 999999 : 9999999), out, size);
    return valueUnitsPos(v);
}

void formatPlain(float v, char* out, size_t size) {
    // The upper row has no limit of its own; the bound only keeps the arithmetic defined.
    writeText(v < 0.0f, thousandths(v, INT64_C(999999999999999)), out, size);
}

}  // namespace kt
