// The two places a built-in icon's PNG file comes from: the host module that contains it and the
// library's icon bundle. Each delivers a malloc'ed copy of the file and its size, or 0 and leaves
// data untouched.
#pragma once

#include <cstdint>

namespace ZOVEKQtManager {

struct BuiltinIconEntry;

// Only from a host module that is already loaded; BundleOnly entries go to LoadBundleIcon.
std::uint64_t LoadHostIconResource(const BuiltinIconEntry &entry, int flags, char *&data);
// Only while the icon bundle is registered with Qt.
std::uint64_t LoadBundleIcon(const BuiltinIconEntry &entry, int flags, char *&data);

} // namespace ZOVEKQtManager
