// The UI scale factor for plug-in pixel sizes: the host's UI scale combined with the DPI of the
// widget's monitor, on top of the device pixel ratio that Qt already applies.
#pragma once

namespace ZOVEKQtManager {

// State for tests and diagnostics: the scale kept since the first GetUIScaleFactor (0.0 before),
// and whether "GetDpiForWindow" was found then.
double CachedUIScaleFactor();
bool HasDpiForWindowLookup();

} // namespace ZOVEKQtManager
