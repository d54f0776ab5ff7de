// The two resource collections compiled into the library: the icon bundle, visible to Qt only
// while the Qt application exists, and the translations bundle, visible from load to unload.
#pragma once

namespace ZOVEKQtManager {

constexpr const char *IconBundleFolder = ":/HostIcons/";
constexpr const char *TranslationsFolder = ":/Strings/translations/qmfiles/";

void RegisterIconBundle();
void UnregisterIconBundle();
void RegisterTranslationsBundle();
void UnregisterTranslationsBundle();

} // namespace ZOVEKQtManager
