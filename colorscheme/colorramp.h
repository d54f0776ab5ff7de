// Integer colour ramps, through which every derived scheme colour follows the background, and the
// colour blend that the scheme and the painters share.
#pragma once

#include <QtGui/QColor>

#include <cstdint>

namespace ZOVEKQtManager {

// A straight line through (x0, y0) and (x0 + dx, y0 + dy) mapping a channel value to a channel
// value; the result is clamped to 0..255.
struct ColorRamp
{
    std::uint8_t x0;
    std::int8_t dx;
    std::uint8_t y0;
    std::int8_t dy;

    // The ramp through the two anchor points (input → output).
    static constexpr ColorRamp through(int fromInput, int fromOutput, int toInput, int toOutput)
    {
        return ColorRamp {static_cast<std::uint8_t>(fromInput),
            static_cast<std::int8_t>(toInput - fromInput), static_cast<std::uint8_t>(fromOutput),
            static_cast<std::int8_t>(toOutput - fromOutput)};
    }

    constexpr int apply(int value) const
    {
        // 32-bit arithmetic; the division truncates toward zero.
        const std::int32_t result
            = std::int32_t(y0) - std::int32_t(dy) * (std::int32_t(x0) - value) / std::int32_t(dx);
        return result < 0 ? 0 : (result > 255 ? 255 : result);
    }
};

// One ramp for light backgrounds and one for dark backgrounds.
struct BandRamp
{
    ColorRamp light;
    ColorRamp dark;

    constexpr const ColorRamp &forBand(bool darkBand) const { return darkBand ? dark : light; }
};

// One band ramp per channel.
struct ChannelRamps
{
    BandRamp red;
    BandRamp green;
    BandRamp blue;
};

// The same ramp applied to the red, green and blue channel of color; opaque.
QColor applyGreyRamp(const BandRamp &ramp, const QColor &color, bool darkBand);
// One ramp per channel of color; opaque.
QColor applyChannelRamps(const ChannelRamps &ramps, const QColor &color, bool darkBand);

// a·(1 − t) + b·t per channel on 0.0..1.0 values, clamped; the result is opaque.
QColor mixColors(const QColor &a, const QColor &b, double t);

} // namespace ZOVEKQtManager
