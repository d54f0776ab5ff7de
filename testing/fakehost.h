// A fake host for tests, the gallery and the benchmarks: provides the basic suite and the six
// suites the library uses, with settable answers, and records every acquisition and call.
#pragma once

#include "hostsdk/hostsdk.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZOVEKQtManager::testing {

class FakeHost
{
public:
    // The new host answers every suite call until it is destroyed; one at a time.
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;

    static FakeHost *current();
    SPBasicSuite *basicSuite();

    struct Acquisition
    {
        std::string name;
        std::int32_t version;
    };

    struct PanelIconCall
    {
        hostsdk::PanelRef panel;
        std::vector<std::uint32_t> first;
        std::vector<std::uint32_t> second;
    };

    // Configuration
    std::set<std::string> missingSuites; // acquisition leaves these null
    std::set<std::string> throwingSuites; // acquisition throws ai::Error(OutOfMemoryError)
    double brightness = 1.0; // "uiBrightness"
    bool brightnessAvailable = true; // status 0 for "uiBrightness"
    bool scrollButtonPreferenceAvailable = true;
    std::int32_t scrollButtonPreference = 0; // "uiScrollButtonPosition"
    double uiScale = 1.0;
    double uiScaleRatio = 1.0;
    void *appWindow = nullptr;
    bool allocationFails = false;
    std::map<std::int32_t, hostsdk::ThemeColor> themeColors; // index without entry fails

    // Records
    std::vector<Acquisition> acquisitions;
    std::vector<std::string> calls; // function names in call order
    std::vector<PanelIconCall> panelIconCalls;
    int liveBlocks = 0; // allocated and not yet freed

    int callCount(const std::string &function) const;

private:
    SPBasicSuite basic;
};

} // namespace ZOVEKQtManager::testing
