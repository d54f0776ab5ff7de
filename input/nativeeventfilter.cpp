#include "input/nativeeventfilter.h"

namespace ZOVEKQtManager {

namespace {
PluginNativeEventFilter TheNativeEventFilter;
}

PluginNativeEventFilter &NativeEventFilter()
{
    return TheNativeEventFilter;
}

bool PluginNativeEventFilter::nativeEventFilter(const QByteArray &, void *, long *)
{
    // Key routing to the host and WM_PRINT answers are not built yet: every message passes on.
    return false;
}

} // namespace ZOVEKQtManager
