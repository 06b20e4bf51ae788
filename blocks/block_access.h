// Bounded access to registers and records by numbers that come from parameters. Those numbers
// can hold anything the operator or the link wrote, so an RSB outside 0..533 reads as 0 and
// is never written.
#pragma once

#include "core/memory.h"

namespace kt::blocks {

inline int rsbAt(int n) { return (n >= 0 && n < kRsbCount) ? memory.rsb[n] : 0; }

inline void setRsbAt(int n, int value) {
    if (n >= 0 && n < kRsbCount) memory.rsb[n] = static_cast<int8_t>(value);
}

// The RSB numbers a user can point a block at (12..533).
constexpr bool isUserRsb(int n) { return n >= 12 && n < kRsbCount; }

// Clamp to 0..1; a NaN becomes 0 so no undefined number travels down the structure.
inline float clamp01(float v) {
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

}  // namespace kt::blocks
