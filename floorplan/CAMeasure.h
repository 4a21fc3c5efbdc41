#pragma once
#include <cstdint>

// A length with its unit: 0 inch, 1 foot, 2 yard, 3 mile, 4 millimetre,
// 5 centimetre, 6 metre, 7 kilometre, 8 point (1/72 inch). Conversions are
// computed in 32-bit floats.
struct CAMeasure {
    enum Unit : std::uint16_t { Inch, Foot, Yard, Mile, Millimetre, Centimetre, Metre, Kilometre, Point };

    float value = 0;
    std::uint16_t unit = Inch;

    // The same length in `toUnit`.
    float ConvertTo(std::uint16_t toUnit) const;
    CAMeasure In(std::uint16_t toUnit) const { return {ConvertTo(toUnit), toUnit}; }
    // Inches in one `unit` (1 for an unknown code).
    static float InchesPer(std::uint16_t unit);
};
