/*
 * Maps colours channel by channel, either through the integer ramps of the light or dark band or
 * by a linear blend; the source alpha is dropped.
 */
#include "colorscheme/colorramp.h"

#include <algorithm>

namespace ZOVEKQtManager {

QColor applyGreyRamp(const BandRamp &ramp, const QColor &color, bool darkBand)
{
    const ColorRamp &r = ramp.forBand(darkBand);
    return QColor(r.apply(color.red()), r.apply(color.green()), r.apply(color.blue()));
}

QColor applyChannelRamps(const ChannelRamps &ramps, const QColor &color, bool darkBand)
{
    return QColor(ramps.red.forBand(darkBand).apply(color.red()),
        ramps.green.forBand(darkBand).apply(color.green()),
        ramps.blue.forBand(darkBand).apply(color.blue()));
}

QColor mixColors(const QColor &a, const QColor &b, double t)
{
    // The clamp matters when t lies outside 0..1: from 0.2 to 0.8 at t = 2 gives 1.4, cut to 1.0.
    const auto mix
        = [t](qreal from, qreal to) { return std::clamp(from * (1.0 - t) + to * t, 0.0, 1.0); };
    return QColor::fromRgbF(
        mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()), 1.0);
}

} // namespace ZOVEKQtManager
