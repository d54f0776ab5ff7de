// A paint device that records what QPainter hands to its engine, with the pen, brush and
// anti-aliasing of each call, so tests can compare the exact geometry of a painted element.
#pragma once

#include <QtGui/QFont>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <memory>
#include <vector>

// Stores paint calls as data in place of drawing them. A painter opened on the device talks to the
// engine that the device owns; the engine copies pen, brush and anti-aliasing out of state changes
// and, for a draw call, appends one entry per primitive with those values and its geometry.
// Entries pile up in paint order for the life of the device, across several painters too.
// Coordinates are kept as passed in: no transform or clip is read from the state, so a translated
// painter still yields untranslated numbers.
struct PaintOperation
{
    enum Kind { Path, Polygon, Polyline, Rect, Line, Ellipse, Pixmap, Text };
    Kind kind;
    QPainterPath path; // every kind, as a path
    QRectF rect; // Rect, Ellipse, Pixmap: the target rectangle
    QPolygonF polygon; // Polygon, Polyline, Line
    QPen pen;
    QBrush brush;
    bool antialias;
    QString text = {}; // Text: one run of glyphs, at its baseline origin
    QPointF origin = {};
    QFont font = {};
};

class RecordingEngine : public QPaintEngine
{
public:
    // Claiming AllFeatures keeps QPainter from emulating what an engine lacks, so a rectangle
    // arrives as a rectangle and a brush as it was set.
    RecordingEngine() : QPaintEngine(AllFeatures) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Copies just the parts flagged as dirty. The others keep their stored value, which the next
    // recorded call still needs.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            pen = state.pen();
        if (state.state() & DirtyBrush)
            brush = state.brush();
        if (state.state() & DirtyHints)
            antialias = state.renderHints() & QPainter::Antialiasing;
    }

    void drawPath(const QPainterPath &path) override { record(PaintOperation::Path, path); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        QPainterPath path;
        path.addPolygon(polygon);
        record(mode == PolylineMode ? PaintOperation::Polyline : PaintOperation::Polygon, path)
            .polygon
            = polygon;
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            record(PaintOperation::Rect, path).rect = rects[i];
        }
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            record(PaintOperation::Line, path).polygon = QPolygonF()
                << lines[i].p1() << lines[i].p2();
        }
    }
    void drawEllipse(const QRectF &rect) override
    {
        QPainterPath path;
        path.addEllipse(rect);
        record(PaintOperation::Ellipse, path).rect = rect;
    }
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
    {
        QPainterPath path;
        path.addRect(rect);
        record(PaintOperation::Pixmap, path).rect = rect;
    }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        // Text goes in with an empty path: no glyph outline is computed, so tests compare the
        // string, the origin and the font.
        PaintOperation &operation = record(PaintOperation::Text, QPainterPath());
        operation.text = item.text();
        operation.origin = origin;
        operation.font = item.font();
    }

    std::vector<PaintOperation> operations;

private:
    // Returns the new entry so that the caller can fill in the fields special to its kind. The
    // next push_back may move the vector's storage, so the reference has to be used at once.
    PaintOperation &record(PaintOperation::Kind kind, const QPainterPath &path)
    {
        // Aggregate initialisation goes by position, so this list must follow the field order of
        // PaintOperation; text, origin and font fall back to their defaults.
        operations.push_back({kind, path, QRectF(), QPolygonF(), pen, brush, antialias});
        return operations.back();
    }

    QPen pen;
    QBrush brush;
    bool antialias = false;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(int ratio = 1, QSize size = QSize(200, 200)) : ratio(ratio), size(size)
    { }
    ~RecordingDevice() override = default;

    QPaintEngine *paintEngine() const override { return engine.get(); }
    const std::vector<PaintOperation> &operations() const { return engine->operations; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
        case PdmHeightMM:
            return 50;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return ratio;
        case PdmDevicePixelRatioScaled:
            // The ratio as a fixed-point number, for fractional scaling: 2 is reported as 2 *
            // 65536 = 131072. It has to agree with the plain ratio above.
            return int(ratio * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int ratio;
    QSize size;
    // Owned here and handed out raw by paintEngine(), so a painter has to end before its device is
    // destroyed.
    std::unique_ptr<RecordingEngine> engine = std::make_unique<RecordingEngine>();
};
