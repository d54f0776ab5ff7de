// Names of the widget and application properties and the class names that the colour scheme
// reads or writes.
#pragma once

namespace ZOVEKQtManager {

// On the application object: the scheme's DarkMode, for plug-ins; written at every refresh.
constexpr const char *kDarkModeProperty = "_zovek_dvagui_darkmode";
// On a framed widget: its border is drawn in the separator colours.
constexpr const char *kHasFrameAsSeparatorProperty = "_zovek_hasframeasseparator";
// Class name of the plug-ins' non-modal dialogs.
constexpr const char *kNonModalDialogClass = "ZOVEK_NonModalDialog";

} // namespace ZOVEKQtManager
