/*
 * Holds the one table of host suites and wraps the calls made through it. The basic suite must be
 * stored in the table first; AcquireHostSuites then fills the pointers that are still null. The
 * wrappers check their pointer on each call, and a missing suite gives a neutral value or an error
 * status, except in AllocateHostBlock, which throws.
 */
#include "host/hostsuites.h"

namespace ZOVEKQtManager {

// Read once, when the preference suite is first acquired; stays false if that read fails.
bool HostScrollButtonPreference = false;

// Built on first use, so it is ready even for callers that run during static initialisation.
HostSuites &hostSuites()
{
    static HostSuites suites;
    return suites;
}

// Without a basic suite this returns NoError and leaves *suite untouched. Set the pointer to null
// beforehand and test it afterwards, not just the status.
hostsdk::Status AcquireHostSuite(const char *name, std::int32_t version, const void **suite)
{
    SPBasicSuite *basic = hostSuites().basic;
    if (!basic || !basic->AcquireSuite)
        return hostsdk::NoError;
    return basic->AcquireSuite(name, version, suite);
}

namespace {

// True only on the call that fills the pointer; false both when it was already set and when the
// host gave nothing.
template<typename Suite>
bool acquire(const Suite *&pointer, const char *name, std::int32_t version)
{
    if (!pointer) {
        const void *table = nullptr;
        AcquireHostSuite(name, version, &table);
        pointer = static_cast<const Suite *>(table);
        return pointer != nullptr;
    }
    return false;
}

} // namespace

void AcquireHostSuites()
{
    HostSuites &suites = hostSuites();
    if (!suites.basic)
        return;
    if (acquire(suites.preference, hostsdk::PreferenceSuiteName, hostsdk::PreferenceSuiteVersion)) {
        std::int32_t value = 0;
        if (ReadBooleanPreference("uiScrollButtonPosition", &value) == hostsdk::NoError)
            HostScrollButtonPreference = value != 0;
    }
    acquire(suites.context, hostsdk::ContextSuiteName, hostsdk::ContextSuiteVersion);
    acquire(suites.user, hostsdk::UserSuiteName, AIUserSuiteVersion);
    acquire(suites.blocks, hostsdk::BlocksSuiteName, hostsdk::BlocksSuiteVersion);
    // The panel and theme suites are requested only once blocks is held. Pointers still null are
    // tried again on the next call.
    if (!suites.blocks)
        return;
    acquire(suites.panel, hostsdk::PanelSuiteName, hostsdk::PanelSuiteVersion);
    acquire(suites.uiTheme, hostsdk::UIThemeSuiteName, hostsdk::UIThemeSuiteVersion);
}

hostsdk::Status ReadBooleanPreference(const char *key, std::int32_t *value)
{
    const hostsdk::PreferenceSuite *suite = hostSuites().preference;
    if (!suite)
        return -1;
    return suite->GetBooleanPreference(nullptr, key, value);
}

// The result stays 1.0 without the suite, or when the host leaves the value unwritten.
double ReadRealPreference(const char *key)
{
    double value = 1.0;
    if (const hostsdk::PreferenceSuite *suite = hostSuites().preference)
        suite->GetRealPreference(nullptr, key, &value);
    return value;
}

void *GetHostAppWindow()
{
    hostsdk::WindowRef window = nullptr;
    if (const hostsdk::ContextSuite *suite = hostSuites().context)
        suite->GetPlatformAppWindow(&window);
    return window;
}

double GetHostUIScale()
{
    const hostsdk::UserSuite *suite = hostSuites().user;
    return suite ? suite->GetUIScale() : 1.0;
}

double GetHostUIScaleRatio()
{
    const hostsdk::UserSuite *suite = hostSuites().user;
    return suite ? suite->GetUIScaleRatio() : 1.0;
}

// Never returns after a failure: a missing suite and a refused allocation both throw.
void *AllocateHostBlock(std::size_t size)
{
    const hostsdk::BlocksSuite *suite = hostSuites().blocks;
    void *block = nullptr;
    if (!suite
        || suite->AllocateBlock(size, "ai::SPAlloc::AllocateBlock", &block) != hostsdk::NoError)
        throw ai::Error(hostsdk::OutOfMemoryError);
    return block;
}

void FreeHostBlock(void *block)
{
    if (const hostsdk::BlocksSuite *suite = hostSuites().blocks)
        suite->FreeBlock(block);
}

hostsdk::Status SetHostPanelIcons(
    hostsdk::PanelRef panel, const hostsdk::IdList *first, const hostsdk::IdList *second)
{
    const hostsdk::PanelSuite *suite = hostSuites().panel;
    return suite ? suite->SetIcons(panel, first, second) : -1;
}

// Writes *color only on success, so a caller's preset colour survives a false result.
bool GetHostThemeColor(std::int32_t index, hostsdk::ThemeColor *color)
{
    const hostsdk::UIThemeSuite *suite = hostSuites().uiTheme;
    if (!suite)
        return false;
    hostsdk::ThemeColor value {1.0, 0.0, 0.0, 0.0};
    if (suite->GetUIThemeColor(nullptr, index, &value) != hostsdk::NoError)
        return false;
    *color = value;
    return true;
}

} // namespace ZOVEKQtManager
