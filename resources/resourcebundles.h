// The two resource collections compiled into the library: the icon bundle, visible to Qt only
// while the Qt application exists, and the translations bundle, visible from load to unload.
#pragma once

namespace ZOVEKQtManager {

constexpr const char *kIconBundleFolder = ":/HostIcons/";
constexpr const char *kTranslationsFolder = ":/Strings/translations/qmfiles/";

void RegisterIconBundle();
void UnregisterIconBundle();
void RegisterTranslationsBundle();
void UnregisterTranslationsBundle();

} // namespace ZOVEKQtManager
