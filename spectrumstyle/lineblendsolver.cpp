// The search for a thin line's blends of one pixel.
#include "spectrumstyle/lineblendsolver.h"

#include "spectrumstyle/pixelwriter.h"

namespace ZOVEKQtManager {

LineBlendSolver::LineBlendSolver(QRgb color)
{
    for (int coverage = 0; coverage < ByteValues; ++coverage)
        covered[coverage] = ByteMul(color, coverage);
}

bool LineBlendSolver::matches(const BlendResults &results, const PixelBlends &blends) const
{
    // 255 first, then the others spread out: a wrong candidate differs within a few.
    for (int step = 0; step < ByteValues; ++step) {
        const int value = (255 + step * 167) & 0xff;
        if (blendAll(blends, QRgb(value) * 0x01010101u) != results.byValue[value])
            return false;
    }
    return true;
}

bool LineBlendSolver::solve(const BlendResults &results, PixelBlends *blends) const
{
    *blends = PixelBlends();
    if (matches(results, *blends))
        return true;
    for (blends->count = 1; blends->count <= MaxLineBlends; ++blends->count) {
        if (solveFrom(results, blends, 0, 0))
            return true;
    }
    return false;
}

QRgb LineBlendSolver::blendAll(const PixelBlends &blends, QRgb device) const
{
    for (int blend = 0; blend < blends.count; ++blend)
        device = BlendOver(covered[blends.coverages[blend]], device);
    return device;
}

int LineBlendSolver::alphaAfter(int coverage, int alpha) const
{
    return qAlpha(BlendOver(covered[coverage], QRgb(alpha) << 24));
}

// Tries every coverage for the blend at index after the alpha the earlier ones leave over
// transparent; the last only among those that leave the alpha the line leaves.
bool LineBlendSolver::solveFrom(
    const BlendResults &results, PixelBlends *blends, int index, int before) const
{
    // Always true (index < count <= MaxLineBlends); said here for the compiler's bounds check.
    if (index < 0 || index >= MaxLineBlends)
        return false;
    if (index + 1 < blends->count) {
        for (int coverage = 1; coverage < ByteValues; ++coverage) {
            blends->coverages[index] = static_cast<unsigned char>(coverage);
            if (solveFrom(results, blends, index + 1, alphaAfter(coverage, before)))
                return true;
        }
        return false;
    }
    // The alpha a blend leaves grows with its coverage: the coverages that leave the line's are a
    // run.
    const int alpha = qAlpha(results.byValue[0]);
    int low = 1;
    int high = ByteValues;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (alphaAfter(middle, before) < alpha)
            low = middle + 1;
        else
            high = middle;
    }
    for (int coverage = low; coverage < ByteValues && alphaAfter(coverage, before) == alpha;
         ++coverage) {
        blends->coverages[index] = static_cast<unsigned char>(coverage);
        if (matches(results, *blends))
            return true;
    }
    return false;
}

} // namespace ZOVEKQtManager
