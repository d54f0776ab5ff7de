/*
 * Plays the host's side of its suite interface for tests. Code under test asks the basic suite for
 * a suite by name and gets a table of plain functions that answer from a FakeHost's fields. These
 * functions have no object parameter, so they reach the fake through one pointer that the
 * constructor sets; a FakeHost must therefore exist whenever one of them runs. Each table function
 * logs its name before it decides on an answer, so refused calls are counted too, while suite
 * requests go into a separate list.
 */
#include "testing/fakehost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ZOVEKQtManager::testing {

namespace {

// Four characters packed into one number, the first in the highest byte: 0x53214644.
constexpr hostsdk::Status SuiteNotFound = 'S' << 24 | '!' << 16 | 'F' << 8 | 'D';
constexpr hostsdk::Status NoSuchValue = -1;

// Not owned. The FakeHost made last, or null once that one is gone; an earlier one is not put
// back.
FakeHost *Current = nullptr;

FakeHost &host()
{
    return *Current;
}

hostsdk::Status getBooleanPreference(const char *, const char *key, std::int32_t *value)
{
    host().calls.push_back("GetBooleanPreference");
    // The null check comes first because strcmp needs a real string. On any refusal the caller's
    // value is left untouched.
    if (key && std::strcmp(key, "uiScrollButtonPosition") == 0
        && host().scrollButtonPreferenceAvailable) {
        *value = host().scrollButtonPreference;
        return hostsdk::NoError;
    }
    return NoSuchValue;
}

hostsdk::Status getRealPreference(const char *, const char *key, double *value)
{
    host().calls.push_back("GetRealPreference");
    if (key && std::strcmp(key, "uiBrightness") == 0 && host().brightnessAvailable) {
        *value = host().brightness;
        return hostsdk::NoError;
    }
    return NoSuchValue;
}

hostsdk::Status getPlatformAppWindow(hostsdk::WindowRef *window)
{
    host().calls.push_back("GetPlatformAppWindow");
    *window = host().appWindow;
    return hostsdk::NoError;
}

double getUIScale()
{
    host().calls.push_back("GetUIScale");
    return host().uiScale;
}

double getUIScaleRatio()
{
    host().calls.push_back("GetUIScaleRatio");
    return host().uiScaleRatio;
}

// A request for zero bytes still allocates one, because malloc(0) may return null. A simulated
// failure is logged but leaves liveBlocks alone.
hostsdk::Status allocateBlock(std::size_t size, const char *, void **block)
{
    host().calls.push_back("AllocateBlock");
    if (host().allocationFails)
        return hostsdk::OutOfMemoryError;
    *block = std::malloc(std::max<std::size_t>(size, 1));
    ++host().liveBlocks;
    return hostsdk::NoError;
}

hostsdk::Status freeBlock(void *block)
{
    host().calls.push_back("FreeBlock");
    std::free(block);
    --host().liveBlocks;
    return hostsdk::NoError;
}

// Copies the ids, so the logged call stays valid after the caller's list is gone; a null list or
// null ids are logged as empty.
std::vector<std::uint32_t> idsOf(const hostsdk::IdList *list)
{
    if (!list || !list->ids)
        return {};
    return std::vector<std::uint32_t>(list->ids, list->ids + list->count);
}

hostsdk::Status setIcons(
    hostsdk::PanelRef panel, const hostsdk::IdList *first, const hostsdk::IdList *second)
{
    host().calls.push_back("SetIcons");
    host().panelIconCalls.push_back({panel, idsOf(first), idsOf(second)});
    return hostsdk::NoError;
}

hostsdk::Status getUIThemeColor(void *, std::int32_t index, hostsdk::ThemeColor *color)
{
    host().calls.push_back("GetUIThemeColor");
    // Looked up with find, since operator[] would add a colour for the missing index.
    auto found = host().themeColors.find(index);
    if (found == host().themeColors.end())
        return NoSuchValue;
    *color = found->second;
    return hostsdk::NoError;
}

// In these tables {} keeps the place of an entry the fake does not provide, so that the functions
// after it land in their own members.
hostsdk::PreferenceSuite PreferenceTable = {getBooleanPreference, {}, getRealPreference};
hostsdk::ContextSuite ContextTable = {getPlatformAppWindow};
hostsdk::UserSuite UserTable = {{}, getUIScale, {}, getUIScaleRatio};
hostsdk::BlocksSuite BlocksTable = {allocateBlock, freeBlock};
hostsdk::PanelSuite PanelTable = {{}, setIcons};
hostsdk::UIThemeSuite UIThemeTable = {getUIThemeColor};

const void *tableFor(const std::string &name)
{
    if (name == hostsdk::PreferenceSuiteName)
        return &PreferenceTable;
    if (name == hostsdk::ContextSuiteName)
        return &ContextTable;
    if (name == hostsdk::UserSuiteName)
        return &UserTable;
    if (name == hostsdk::BlocksSuiteName)
        return &BlocksTable;
    if (name == hostsdk::PanelSuiteName)
        return &PanelTable;
    if (name == hostsdk::UIThemeSuiteName)
        return &UIThemeTable;
    return nullptr;
}

hostsdk::Status acquireSuite(const char *name, std::int32_t version, const void **suite)
{
    FakeHost &fake = host();
    const std::string suiteName = name ? name : "";
    // Recorded before the outcome is known, so failed requests are listed as well. The version is
    // noted but does not affect the answer.
    fake.acquisitions.push_back({suiteName, version});
    // Checked before missingSuites: a suite named in both throws.
    if (fake.throwingSuites.count(suiteName))
        throw ai::Error(hostsdk::OutOfMemoryError);
    const void *table = fake.missingSuites.count(suiteName) ? nullptr : tableFor(suiteName);
    if (!table)
        return SuiteNotFound;
    *suite = table;
    return hostsdk::NoError;
}

} // namespace

FakeHost::FakeHost()
{
    basic.AcquireSuite = acquireSuite;
    Current = this;
}

FakeHost::~FakeHost()
{
    // A newer fake may have taken over: with A made, then B, destroying A leaves B current.
    if (Current == this)
        Current = nullptr;
}

FakeHost *FakeHost::current()
{
    return Current;
}

SPBasicSuite *FakeHost::basicSuite()
{
    return &basic;
}

int FakeHost::callCount(const std::string &function) const
{
    // Counts exact matches with the logged names, such as "AllocateBlock".
    return int(std::count(calls.begin(), calls.end(), function));
}

} // namespace ZOVEKQtManager::testing
