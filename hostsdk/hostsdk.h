// The few pieces of the host SDK that the library uses, declared by position: every suite is a
// table of functions numbered from 0; functions return a 32-bit status, 0 for success. Positions
// that the library does not call are padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

struct _opaque_AIPanel;

namespace hostsdk {

using Status = std::int32_t;
constexpr Status NoError = 0;
// "!MEM": a host block could not be allocated.
constexpr Status OutOfMemoryError = 0x214D454D;

using WindowRef = void *;
using PanelRef = _opaque_AIPanel *;
using Unused = void (*)();

} // namespace hostsdk

// Basic suite, as the host hands it to a plug-in. Function 0 acquires a suite by name and version
// and stores its table's address.
struct SPBasicSuite
{
    hostsdk::Status (*AcquireSuite)(const char *name, std::int32_t version, const void **suite);
};

namespace hostsdk {

constexpr const char *PreferenceSuiteName = "AI Preference Suite";
constexpr std::int32_t PreferenceSuiteVersion = 7;
constexpr const char *ContextSuiteName = "AI Context Suite";
constexpr std::int32_t ContextSuiteVersion = 10;
constexpr const char *UserSuiteName = "AI User Suite";
constexpr const char *BlocksSuiteName = "SP Blocks Suite";
constexpr std::int32_t BlocksSuiteVersion = 2;
constexpr const char *PanelSuiteName = "AI Panel Suite";
constexpr std::int32_t PanelSuiteVersion = 4;
constexpr const char *UIThemeSuiteName = "AI User Interface Theme Suite";
constexpr std::int32_t UIThemeSuiteVersion = 2;

struct PreferenceSuite
{
    Status (*GetBooleanPreference)(const char *prefix, const char *key, std::int32_t *value); // 0
    Unused unused1[3];
    Status (*GetRealPreference)(const char *prefix, const char *key, double *value); // 4
};

struct ContextSuite
{
    Status (*GetPlatformAppWindow)(WindowRef *window); // 0
};

struct UserSuite
{
    Unused unused0[57];
    double (*GetUIScale)(); // 57
    Unused unused58;
    double (*GetUIScaleRatio)(); // 59
};

struct BlocksSuite
{
    Status (*AllocateBlock)(std::size_t size, const char *debugInfo, void **block); // 0
    Status (*FreeBlock)(void *block); // 1
};

// A host id list: the element count, then the ids in a block of the blocks suite.
struct IdList
{
    std::uint64_t count;
    std::uint32_t *ids;
};

struct PanelSuite
{
    Unused unused0[10];
    Status (*SetIcons)(PanelRef panel, const IdList *first, const IdList *second); // 10
};

// A theme colour, each channel 0.0 to 1.0.
struct ThemeColor
{
    double alpha;
    double red;
    double green;
    double blue;
};

struct UIThemeSuite
{
    Status (*GetUIThemeColor)(void *reserved, std::int32_t index, ThemeColor *color); // 0
};

} // namespace hostsdk

namespace ai {

// The host SDK's exception, raised when a host memory block cannot be allocated.
class Error : public std::exception
{
public:
    explicit Error(hostsdk::Status code) : code(code) { }
    const char *what() const noexcept override { return "AI Exception"; }

    hostsdk::Status code;
};

} // namespace ai
