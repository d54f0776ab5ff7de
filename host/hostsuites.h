// The host suites: acquired once, at the first creation of the Qt application after the basic
// suite is set, and never released. Every operation falls back to its default without its suite.
#pragma once

#include "hostsdk/hostsdk.h"

#include <cstddef>
#include <cstdint>

namespace ZOVEKQtManager {

// Version of the "AI User Suite" this build requests (fixed per host major version).
extern const std::int32_t AIUserSuiteVersion;

struct HostSuites
{
    SPBasicSuite *basic = nullptr;
    const hostsdk::PreferenceSuite *preference = nullptr;
    const hostsdk::ContextSuite *context = nullptr;
    const hostsdk::UserSuite *user = nullptr;
    const hostsdk::BlocksSuite *blocks = nullptr;
    const hostsdk::PanelSuite *panel = nullptr;
    const hostsdk::UIThemeSuite *uiTheme = nullptr;
};

HostSuites &hostSuites();

// The host's "uiScrollButtonPosition" preference, read when the preference suite is acquired.
extern bool HostScrollButtonPreference;

// Requests, in their fixed order, the suites not acquired yet.
void AcquireHostSuites();
// Basic-suite function 0; the status is ignored by the callers, a non-null table means available.
hostsdk::Status AcquireHostSuite(const char *name, std::int32_t version, const void **suite);

hostsdk::Status ReadBooleanPreference(const char *key, std::int32_t *value);
// The brightness preference ("uiBrightness"); 1.0 without the suite.
double ReadRealPreference(const char *key);
// The host's main window, or null.
void *GetHostAppWindow();
double GetHostUIScale();
double GetHostUIScaleRatio();
// A host block of size bytes; throws ai::Error when the host cannot allocate it.
void *AllocateHostBlock(std::size_t size);
void FreeHostBlock(void *block);
hostsdk::Status SetHostPanelIcons(
    hostsdk::PanelRef panel, const hostsdk::IdList *first, const hostsdk::IdList *second);
// Theme colour index of the UI theme suite; false (and color untouched) without it or on failure.
bool GetHostThemeColor(std::int32_t index, hostsdk::ThemeColor *color);

} // namespace ZOVEKQtManager
