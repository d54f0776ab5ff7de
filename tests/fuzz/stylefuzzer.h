// Random calls of every QStyle entry point of the host-look style, made through the public
// interface: elements in and out of range, option objects of matching and mismatching classes and
// versions, random states and rectangles, null and real widgets of many kinds with the styling
// properties set to values of the wrong type, all painting into an image. Each painting call must
// hand the painter back in the state it got it in: render hints, clip, transform, opacity,
// composition mode, font, brush origin and background (pen and brush only when asked, as a
// painting call leaves those it sets on the painter by design).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <random>

QT_BEGIN_NAMESPACE
class QStyle;
QT_END_NAMESPACE

namespace ZOVEKQtManager::fuzz {

// Where a call takes its choices from: a generator seeded from (seed, index), so that each call
// can be replayed alone, or the bytes of a fuzzing engine's input.
class Choices
{
public:
    Choices(std::uint64_t seed, std::uint64_t index);
    Choices(const std::uint8_t *data, std::size_t size);

    // A number in [0, bound), bound > 0.
    std::uint32_t below(std::uint32_t bound);
    bool coin() { return below(2) == 1; }
    // An int that often sits at an edge: 0, ±1, small, INT_MIN, INT_MAX, 2^30 and the like.
    int anyInt();
    // A small int in [low, high].
    int between(int low, int high);
    double anyDouble();
    // Any 32 bits.
    std::uint32_t raw();

private:
    std::mt19937_64 generator;
    const std::uint8_t *bytes = nullptr;
    std::size_t remaining = 0;
    bool fromBytes = false;
};

// The style, its widgets and the image it paints into; made once, used for every call.
class StyleFuzzer
{
public:
    StyleFuzzer();
    ~StyleFuzzer();
    StyleFuzzer(const StyleFuzzer &) = delete;
    StyleFuzzer &operator=(const StyleFuzzer &) = delete;

    // Makes one call; an empty string if it went well, else what went wrong. what names the call.
    // A painting call that changes the painter just as QCommonStyle's does with the same input
    // (painting the style inherits) is counted in inheritedChanges, not as a failure.
    QString run(Choices &choices, QByteArray *what);

    std::uint64_t inheritedChanges = 0;
    // Painting calls may leave the pen and brush they set on the painter (the style's documented
    // behaviour); counted here, or failures when strictPenAndBrush is set.
    bool strictPenAndBrush = false;
    std::uint64_t penOrBrushLeft = 0;

private:
    QString runOn(QStyle *style, Choices &choices, QByteArray *what);

    struct Pool;
    std::unique_ptr<Pool> pool;
};

} // namespace ZOVEKQtManager::fuzz
