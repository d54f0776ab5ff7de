// The model of a small rounded shape (frames, button bodies, tool panels: lines and fills on
// whole pixels with corners of a radius of a pixel or two) from which it is drawn in pieces: its
// four corners and fills of its straight parts. The shape is drawn once at model size into an
// image; the straight parts are read from it, and the corners are images of it, so that the
// pieces give the bytes the shape's own anti-aliased path gives on Qt's raster engine. Where the
// model shows that a piece cannot be exact, the profile says so and the shape is drawn as its
// path.
//
// A corner is the corner of the model-sized shape, one layer per paint operation (the fill, then
// the line). A premultiplied colour blended with coverage c gives color * c + d * (1 - alpha * c),
// and a premultiplied image of color * c (the operation drawn alone onto a transparent image)
// drawn over d at a whole-pixel position gives the same bytes, so such a layer is rendered once and
// drawn as an image. That holds where an operation blends each pixel once: fills and lines wider
// than a device pixel. A thinner line blends some corner pixels more than once (lineblendsolver.h):
// it is one image per blend.
#pragma once

#include "spectrumstyle/lineblendsolver.h"
#include "spectrumstyle/pixelwriter.h"

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <array>
#include <functional>

QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QRect)

namespace ZOVEKQtManager {

constexpr int ShapeCornerSize = 5; // logical pixels of a corner, beyond arcs and lines
constexpr int ShapeModelSize = 2 * ShapeCornerSize + 1;

// The paint operations of a shape, in the order they are drawn.
enum ShapeLayer { FillLayer = 0x1, LineLayer = 0x2, AllLayers = FillLayer | LineLayer };

// Draws the given layers of the shape for rect with its own pen, brush and path.
using ShapeDrawer = std::function<void(QPainter *, const QRect &, int layers)>;

// The outlines of the shapes.
enum ShapeOutline { RoundedRectOutline, ToolPanelOutline, PillOutline };

// Everything the geometry of a shape depends on but its rectangle.
struct ShapeKind
{
    int outline = RoundedRectOutline;
    int layers = 0; // the ShapeLayer values the shape draws
    int joinedEdges = 0; // of a tool panel
    qreal lineWidth = 0; // of its line layer, in logical pixels
    // A rounded rectangle's inset in the shape's rectangle, and its radii.
    qreal inset = 0;
    qreal xRadius = 0;
    qreal yRadius = 0;
    // Logical pixels from each edge that the shape's curves reach. A shape whose curves reach
    // further (a pill's ends) has no model: its pieces are read where it is drawn, and along a side
    // whose curves meet in the middle the two corners part there.
    qreal reach = ShapeCornerSize;
    // Of a shape cut out of a longer one (the filled part of a progress bar): how far the longer
    // one reaches beyond the rectangle on each side.
    QMargins cutFrom;
};

struct RoundedShape
{
    ShapeKind kind;
    // The colours it draws its layers in, invalid for a layer it does not draw.
    QColor fillColor;
    QColor lineColor;
    ShapeDrawer draw;
};

// The colours across the straight parts, premultiplied, per logical pixel from the outside in:
// the top, bottom, left and right bands of ShapeCornerSize pixels, and the inside. Transparent
// means untouched. Every one blends over any pixel like a fill of its colour; opaqueBands tells
// that all are opaque or clear. With them the images of the corners of the layers drawn as images
// (the line's one per blend), in the order of ModelCornerOrigin, at device resolution.
struct ShapeProfile
{
    bool usable = false;
    bool opaqueBands = true;
    QRgb top[ShapeCornerSize] = {};
    QRgb bottom[ShapeCornerSize] = {};
    QRgb left[ShapeCornerSize] = {};
    QRgb right[ShapeCornerSize] = {};
    QRgb inside = 0;
    int imageLayers = 0; // the layers whose corners are images
    std::array<BlendImage, 4> fillCorners;
    QVector<std::array<BlendImage, 4>> lineCorners;
};

// The logical top left of the four corners in the model (top left, top right, bottom left,
// bottom right), and in a shape, in the same order.
inline QPoint ModelCornerOrigin(int corner)
{
    constexpr int far = ShapeModelSize - ShapeCornerSize;
    return QPoint(corner & 1 ? far : 0, corner & 2 ? far : 0);
}

// The blends of a thin line's corners come from a table made beforehand for the kinds the style
// draws (thinlineblends.inc): solving them draws the shape over every byte value, which the first
// paint of a session would otherwise wait for. A kind not in the table is solved when first drawn.
// For the table's test and its making:
struct SolvedThinLineBlends
{
    ShapeKind kind;
    int ratio;
    // In the order of ModelCornerOrigin, row by row; none when some pixel needs more than
    // MaxLineBlends.
    QVector<PixelBlends> blends;
};

// On by default; off, every kind is solved. Either way the blends kept so far are forgotten.
void SetKnownThinLineBlendsEnabled(bool enabled);

// The blends this process solved, in the order it solved them.
const QVector<SolvedThinLineBlends> &ThinLineBlendsSolvedAtRunTime();

// The table's blends of the kind at the ratio; false when the table does not hold the kind.
bool FindKnownThinLineBlends(const ShapeKind &kind, int ratio, QVector<PixelBlends> *blends);

// The profile of the shape at the whole device pixel ratio, kept among the style's caches. Its
// images are made only while an application exists.
const ShapeProfile &FindShapeProfile(const RoundedShape &shape, int ratio);

// Between whole device pixel ratios a logical pixel is not a whole number of device pixels: the
// pieces are read per device pixel. A fill's are read from a model drawn at the same scale with its
// edges at the same positions within a device pixel as the shape's (the phases of its device
// rectangle), and shared by every shape of its kind and colour at those phases.
//
// A stroke's outline is made in the painter's coordinates, and between whole ratios the pixels of
// its curves can depend on those coordinates, not only on the phases: a last bit of a curve point
// decides a coverage. A line's pieces are therefore read from the shape drawn at its own rectangle
// (FindPlacedShapeProfile), as are a shape's under any other scale along the axes (a tab's shape
// stretched onto whole device pixels) and those whose curves reach beyond the model's corners; a
// widget repaints its frames at the same rectangles. Whole device pixels further on leave every
// pixel as it was: the raster engine works in fixed-point device coordinates. Each layer keeps its
// own bands, so that an edge pixel both layers cover partly takes the fill's blend, then the
// line's, as the path gives it. A layer is one blend per pixel: a line wider than a device pixel;
// thinner lines and anything not shown to be straight are declined.
constexpr int FractionalShapeMinSize = 12; // logical pixels; a smaller shape may have no straight
                                           // device pixel between its corners

// The colours of a straight device row or column from each layer, premultiplied.
struct FractionalBandPixel
{
    QRgb fill = 0;
    QRgb line = 0;
};

struct FractionalShapeProfile
{
    bool usable = false;
    // The device rectangle's size, of a placed profile's own shape.
    int width = 0;
    int height = 0;
    // Device pixels of the corners from the device rectangle's left, right, top and bottom.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // Per device pixel from the outside in, as many as the corner is wide or high.
    QVector<FractionalBandPixel> topBand;
    QVector<FractionalBandPixel> bottomBand;
    QVector<FractionalBandPixel> leftBand;
    QVector<FractionalBandPixel> rightBand;
    FractionalBandPixel inside;
    // The corners of each layer the shape draws, in the order of ModelCornerOrigin.
    std::array<BlendImage, 4> fillCorners;
    std::array<BlendImage, 4> lineCorners;
};

// The edges of a shape's device rectangle within their device pixels, in quarters of a pixel:
// left, top, right, bottom.
using FractionalPhases = std::array<int, 4>;

// The profile of a fill at the scale (whole quarters between 1 and 2) and phases, kept among the
// style's caches; unusable for lines and without an application.
const FractionalShapeProfile &FindFractionalShapeProfile(
    const RoundedShape &shape, qreal scale, const FractionalPhases &phases);

// The profile of the shape drawn at rect under the transform (a scale along each axis and a
// translation, of the painter's coordinates onto the device), read from the shape drawn there;
// kept among the style's caches; unusable without an application.
const FractionalShapeProfile &FindPlacedShapeProfile(
    const RoundedShape &shape, const QTransform &transform, const QRect &rect);

} // namespace ZOVEKQtManager
