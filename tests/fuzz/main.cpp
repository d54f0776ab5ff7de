// The style fuzzer's command line: random calls from a seed, each replayable alone.
//   zovek_stylefuzz [--seed S] [--calls N] [--first I]   calls I .. I+N-1 of seed S
//   zovek_stylefuzz --seed S --replay I                  call I of seed S alone
//   --strict-pen-brush                                   pens and brushes left set fail too
//   -o FILE,txt                                          the report goes to FILE
// Without arguments it makes the bounded run of the test suite (ZOVEK_FUZZ_CALLS calls, or 20000)
// from the seed ZOVEK_FUZZ_SEED, or from a seed of the clock. A failing call prints its seed and
// index and the command that replays it; the exit status counts the failures (at most 100).
#include "ZOVEKQtManager.h"
#include "stylefuzzer.h"
#include "testing/fakehost.h"

#include <QtCore/QDateTime>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif
#include <QtWidgets/QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace ZOVEKQtManager;

namespace {

constexpr std::uint64_t DefaultCalls = 20000;
constexpr int MostFailuresReported = 100;
constexpr std::uint64_t ProgressEvery = 1000000;

// The call being made, for a crash to name it.
volatile std::uint64_t CurrentSeed = 0;
volatile std::uint64_t CurrentIndex = 0;

void nameCrashedCall()
{
    std::fprintf(stderr,
        "style fuzzer: crashed in seed %llu index %llu\n  replay: zovek_stylefuzz --seed %llu "
        "--replay %llu\n",
        static_cast<unsigned long long>(CurrentSeed), static_cast<unsigned long long>(CurrentIndex),
        static_cast<unsigned long long>(CurrentSeed),
        static_cast<unsigned long long>(CurrentIndex));
}

void onFatalSignal(int signal)
{
    nameCrashedCall();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::uint64_t number(const char *text)
{
    return std::strtoull(text, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    // The suite's run has a fixed seed (ZOVEK_FUZZ_SEED), so that it gives the same verdict on
    // every run of the same code; without one the seed comes from the clock.
    const char *seedFromEnvironment = std::getenv("ZOVEK_FUZZ_SEED");
    std::uint64_t seed = seedFromEnvironment ? number(seedFromEnvironment)
                                             : std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    std::uint64_t first = 0;
    const char *fromEnvironment = std::getenv("ZOVEK_FUZZ_CALLS");
    std::uint64_t calls = fromEnvironment ? number(fromEnvironment) : DefaultCalls;
    bool strict = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--strict-pen-brush")) {
            strict = true;
            continue;
        }
        if (i + 1 == argc) {
            std::fprintf(stderr, "%s needs a value\n", argv[i]);
            return 2;
        }
        if (!std::strcmp(argv[i], "-o")) {
            // As a Qt Test program takes it ("file,format"): the report goes to that file, as
            // the suite's runner under wine asks.
            std::string file = argv[i + 1];
            file = file.substr(0, file.rfind(','));
            if (!std::freopen(file.c_str(), "w", stdout))
                return 2;
        } else if (!std::strcmp(argv[i], "--seed")) {
            seed = number(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--calls")) {
            calls = number(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--first")) {
            first = number(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--replay")) {
            first = number(argv[i + 1]);
            calls = 1;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
        ++i;
    }

    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, onFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nameCrashedCall);
#endif
    testing::FakeHost host;
    QtManager::SetSPBasicSuite(host.basicSuite());
    QtManager::IncreaseDialogCount();
    int failures = 0;
    {
        fuzz::StyleFuzzer fuzzer;
        fuzzer.strictPenAndBrush = strict;
        std::printf("style fuzzer: seed %llu, calls %llu from %llu\n",
            static_cast<unsigned long long>(seed), static_cast<unsigned long long>(calls),
            static_cast<unsigned long long>(first));
        std::fflush(stdout);
        for (std::uint64_t index = first; index < first + calls; ++index) {
            CurrentSeed = seed;
            CurrentIndex = index;
            fuzz::Choices choices(seed, index);
            QByteArray what;
            const QString failure = fuzzer.run(choices, &what);
            if (!failure.isEmpty()) {
                ++failures;
                std::printf("FAIL seed %llu index %llu: %s: %s\n  replay: zovek_stylefuzz --seed "
                            "%llu --replay %llu\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(index),
                    what.constData(), qPrintable(failure), static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(index));
            }
            if ((index + 1 - first) % ProgressEvery == 0) {
                std::printf("%llu calls, %d failures\n",
                    static_cast<unsigned long long>(index + 1 - first), failures);
                std::fflush(stdout);
            }
        }
        std::printf("style fuzzer: %llu calls made, %d failures (%llu painter changes as "
                    "QCommonStyle makes them, %llu pens or brushes left set)\n",
            static_cast<unsigned long long>(calls), failures,
            static_cast<unsigned long long>(fuzzer.inheritedChanges),
            static_cast<unsigned long long>(fuzzer.penOrBrushLeft));
    }
    QtManager::DecreaseDialogCount();
    return failures < MostFailuresReported ? failures : MostFailuresReported;
}
