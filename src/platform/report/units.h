#pragma once

#include <QtGlobal>

namespace tamsel {

// Report positions and sizes are whole numbers of report units, ten thousand to the inch, so a template
// lays out the same on every printer and screen.
inline constexpr int kUnitsPerInch = 10000;
inline constexpr double kUnitsPerMm = 393.7;
inline constexpr int kUnitsPerGridPixel = 104;
inline constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

inline int mmToUnits(double mm) {
    return qRound(mm * kUnitsPerMm);
}
inline double unitsToMm(int units) {
    return units / kUnitsPerMm;
}
inline constexpr int gridPixelsToUnits(int pixels) {
    return pixels * kUnitsPerGridPixel;
}

}  // namespace tamsel
