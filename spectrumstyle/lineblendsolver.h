// The blends of a thin line's pixels. Lines of a device pixel or less are drawn by Qt's line
// stroker, which blends some pixels twice or three times where its segments meet. A pixel's
// blends have coverages that depend neither on what is under it nor on the colour, so the line
// drawn once over each of the 256 byte values tells them: the solver finds the coverages that
// yield all 256 results in every channel, and declines a pixel that needs more than MaxLineBlends.
#pragma once

#include <QtGui/QRgb>

namespace ZOVEKQtManager {

constexpr int MaxLineBlends = 3;
constexpr int ByteValues = 256;

// What a pixel of the line becomes over each byte value in all four channels.
struct BlendResults
{
    QRgb byValue[ByteValues];
};

// The coverages of a pixel's blends, in order.
struct PixelBlends
{
    int count = 0;
    unsigned char coverages[MaxLineBlends] = {};
};

class LineBlendSolver
{
public:
    // For a line of the premultiplied colour.
    explicit LineBlendSolver(QRgb color);

    // Whether the blends yield the results over every byte value in every channel.
    bool matches(const BlendResults &results, const PixelBlends &blends) const;

    // The pixel's blends, none when it is untouched; false when more than MaxLineBlends blends
    // would be needed.
    bool solve(const BlendResults &results, PixelBlends *blends) const;

private:
    QRgb blendAll(const PixelBlends &blends, QRgb device) const;
    int alphaAfter(int coverage, int alpha) const;
    bool solveFrom(const BlendResults &results, PixelBlends *blends, int index, int before) const;

    // The premultiplied colour times each coverage, as the rasterizer blends it.
    QRgb covered[ByteValues];
};

} // namespace ZOVEKQtManager
