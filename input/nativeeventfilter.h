// The native event filter installed on the Qt application: sees every native message of the
// host's user-interface thread.
#pragma once

#include <QtCore/QAbstractNativeEventFilter>

namespace ZOVEKQtManager {

class PluginNativeEventFilter : public QAbstractNativeEventFilter
{
public:
    ~PluginNativeEventFilter() override;
    // Answers WM_PRINT of Qt windows; every other message passes on to Qt. An exception on the
    // way is reported (see protocol/plugincall.h) and the message passes on.
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    bool filterMessage(const QByteArray &eventType, void *message, long *result);
};

// The one filter object; it lives as long as the library.
PluginNativeEventFilter &NativeEventFilter();

} // namespace ZOVEKQtManager
