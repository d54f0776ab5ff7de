// The ramps from which the scheme's colours follow the background, and the derivation steps of a
// refresh that compute them.
#pragma once

#include "colorscheme/colorramp.h"

namespace ZOVEKQtManager {

// Brightness (0..255) to the scheme's two inputs; the dark band is below BrightnessDarkBelow.
constexpr int BrightnessDarkBelow = 128;
extern const BandRamp BackgroundFromBrightness;
extern const BandRamp TextFromBrightness;

// Single colours from BackgroundColor, in the band of DarkMode (the first half of a refresh).
void DeriveSingleColors();
// State colour sets, progress colours and SchemeReady (the second half).
void DeriveSchemeColors();

} // namespace ZOVEKQtManager
