// The UI scale factor for plug-in pixel sizes: the host's UI scale combined with the DPI of the
// widget's monitor, on top of the device pixel ratio that Qt already applies.
#pragma once

namespace ZOVEKQtManager {

// State for tests and diagnostics: whether "GetDpiForWindow" was found by the first
// GetUIScaleFactor.
bool HasDpiForWindowLookup();

} // namespace ZOVEKQtManager
