/*
 * Converts lengths between units by way of inches; an unknown unit code counts as an inch.
 */
#include "floorplan/CAMeasure.h"

float CAMeasure::InchesPer(std::uint16_t u) {
    switch (u) {
        case Inch: return 1.0f;
        case Foot: return 12.0f;
        case Yard: return 36.0f;
        case Mile: return 12.0f * 5280.0f;
        case Millimetre: return 1.0f / 25.4f;
        case Centimetre: return 10.0f / 25.4f;
        case Metre: return 1000.0f / 25.4f;
        case Kilometre: return 1000000.0f / 25.4f;
        case Point: return 1.0f / 72.0f;
        default: return 1.0f;
    }
}

float CAMeasure::ConvertTo(std::uint16_t toUnit) const {
    // The same unit returns the value untouched, with no rounding.
    if (toUnit == unit) return value;
    // 3 feet to yards: 3 * 12 / 36 = 1.
    return value * InchesPer(unit) / InchesPer(toUnit);
}
