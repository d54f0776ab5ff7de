#include "resources/themebroadcast.h"

#include "host/hostsuites.h"
#include "protocol/plugincall.h"
#include "resources/iconregistries.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstring>

namespace ZOVEKQtManager {

namespace {

// A host id list in a host block, returned to the host when it goes out of scope.
class HostIdList
{
public:
    // Throws ai::Error when the host cannot allocate the block.
    explicit HostIdList(const std::vector<std::uint32_t> &ids)
    {
        const std::size_t bytes = ids.size() * sizeof(std::uint32_t);
        list.ids = static_cast<std::uint32_t *>(AllocateHostBlock(bytes));
        list.count = ids.size();
        if (bytes)
            std::memcpy(list.ids, ids.data(), bytes);
    }
    ~HostIdList()
    {
        if (list.ids)
            FreeHostBlock(list.ids);
    }
    HostIdList(const HostIdList &) = delete;
    HostIdList &operator=(const HostIdList &) = delete;

    const hostsdk::IdList *get() const { return &list; }

private:
    hostsdk::IdList list {0, nullptr};
};

void callDynamicIcons()
{
    // By key, looked up again before each call: a callback may unregister a later key. The lock
    // is held over each call, so that once another thread's unregistration returns, its callback
    // neither runs nor is called again.
    std::vector<void *> keys;
    {
        const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
        for (const auto &entry : DynamicIconRegistry())
            keys.push_back(entry.first);
    }
    for (void *key : keys) {
        const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
        auto found = DynamicIconRegistry().find(key);
        if (found != DynamicIconRegistry().end() && found->second) {
            // A throwing callback must not cost the widgets and panels their part of the flip.
            const SharedResources::DynamicIconCallback callback = found->second;
            CallPluginCode("dynamic icon callback", [&] { callback(key); });
        }
    }
}

void sendThemeChangeEvent()
{
    // The widgets that exist now; one deleted by an earlier handler is skipped.
    QVector<QPointer<QWidget>> widgets;
    const QWidgetList all = QApplication::allWidgets();
    widgets.reserve(all.size());
    for (QWidget *widget : all)
        widgets.append(widget);
    QEvent event(static_cast<QEvent::Type>(ThemeChangeEventType));
    for (const QPointer<QWidget> &widget : widgets) {
        if (widget) {
            // The widgets' event handlers are plug-in code; one that throws is skipped.
            CallPluginCode("theme change event handler",
                [&] { QCoreApplication::sendEvent(widget.data(), &event); });
        }
    }
}

void setPanelIcons(_opaque_AIPanel *panel, const PanelIcons &icons)
{
    const HostIdList first(icons.first);
    const HostIdList second(icons.second);
    SetHostPanelIcons(panel, first.get(), second.get());
}

void updatePanelIcons()
{
    if (!hostSuites().panel)
        return;
    const PanelIconMap panels = [] {
        const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
        return PanelIconRegistry();
    }();
    for (const auto &entry : panels) {
        if (entry.first && !entry.second.first.empty() && !entry.second.second.empty())
            setPanelIcons(entry.first, entry.second);
    }
}

} // namespace

void BroadcastThemeChange()
{
    callDynamicIcons();
    sendThemeChangeEvent();
    updatePanelIcons();
}

} // namespace ZOVEKQtManager
