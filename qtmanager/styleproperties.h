// Names of the widget properties that style selection reads and writes.
#pragma once

namespace ZOVEKQtManager {

// bool on any widget: true puts the widget and its subtree into the host look, false keeps them
// native; other types count as absent.
inline constexpr char kDvaGuiStyleProperty[] = "_zovek_dvagui_style";

} // namespace ZOVEKQtManager
