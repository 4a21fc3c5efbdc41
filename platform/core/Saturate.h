#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace bq {

// A double to int32 as a C cast truncates it, but NaN gives 0 and values
// beyond the range give its ends: a damaged file or degenerate geometry must
// never reach the undefined conversion.
inline std::int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// The same, rounding to the nearest (halves away from zero).
inline std::int32_t RoundToInt32(double v) { return TruncToInt32(std::isnan(v) ? 0.0 : std::round(v)); }

}  // namespace bq
