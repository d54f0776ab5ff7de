// Tab rows on a tab-widget pane at the device pixel ratios of Windows' usual scales: the joins
// between segments stay closed and the segments line up, as at 100 %. Painted through the public
// QStyle interface into images with a device pixel ratio.
#include "ZOVEKQtManager.h"
#include "paintprobe.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

#include <cmath>
#include <memory>

using namespace ZOVEKQtManager;

namespace {

// Logical layout of a row of three tabs on a pane, for tabs on the top edge: along the row, then
// across it.
constexpr int TabLength = 41;
constexpr int TabCount = 3;
constexpr int BarThickness = 21;
// The row may start off the image's edge, so that its segments fall on other device pixel phases.
constexpr int MaxRowStart = 3;
constexpr int CanvasLength = MaxRowStart + TabLength * TabCount + 12;
constexpr int CanvasDepth = 70;

// A rectangle of the top-edge layout placed for the shape's edge.
QRect place(const QRect &north, Qt::Edge edge)
{
    switch (edge) {
    case Qt::BottomEdge:
        return QRect(
            north.x(), CanvasDepth - north.y() - north.height(), north.width(), north.height());
    case Qt::LeftEdge:
        return QRect(north.y(), north.x(), north.height(), north.width());
    case Qt::RightEdge:
        return QRect(
            CanvasDepth - north.y() - north.height(), north.x(), north.height(), north.width());
    default:
        return north;
    }
}

// The image turned back into the top-edge layout, pixel for pixel.
QImage toNorth(const QImage &image, Qt::Edge edge)
{
    if (edge == Qt::TopEdge)
        return image;
    if (edge == Qt::BottomEdge)
        return image.mirrored(false, true);
    QImage turned(image.height(), image.width(), image.format());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int across = edge == Qt::LeftEdge ? x : image.width() - 1 - x;
            turned.setPixel(y, across, image.pixel(x, y));
        }
    return turned;
}

} // namespace

class TestTabScales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void joinsStayClosed_data();
    void joinsStayClosed();

private:
    static QImage paintRow(const QStyle *style, QTabBar::Shape shape, Qt::Edge edge, int start,
        qreal ratio, bool withPane);

    std::unique_ptr<QSpectrumStyle> style;
};

void TestTabScales::initTestCase()
{
    QtManager::SetupUIColorScheme(0.5);
    style = std::make_unique<QSpectrumStyle>(false);
}

QImage TestTabScales::paintRow(
    const QStyle *style, QTabBar::Shape shape, Qt::Edge edge, int start, qreal ratio, bool withPane)
{
    const QSize logical = place(QRect(0, 0, CanvasLength, CanvasDepth), edge).size();
    QImage image(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (withPane) {
        QStyleOptionTabWidgetFrame pane;
        pane.state = QStyle::State_Enabled;
        pane.shape = shape;
        const int overlap = style->pixelMetric(QStyle::PM_TabBarBaseOverlap, &pane, nullptr);
        pane.rect = place(
            QRect(0, BarThickness - overlap, CanvasLength, CanvasDepth - BarThickness + overlap),
            edge);
        const QSize bar(TabLength * TabCount, BarThickness);
        pane.tabBarSize = edge == Qt::LeftEdge || edge == Qt::RightEdge ? bar.transposed() : bar;
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &pane, &painter);
    }
    for (int i = 0; i < TabCount; ++i) {
        QStyleOptionTab tab;
        tab.state = QStyle::State_Enabled | (i == 1 ? QStyle::State_Selected : QStyle::State_None);
        tab.shape = shape;
        tab.position = i == 0
            ? QStyleOptionTab::Beginning
            : (i == TabCount - 1 ? QStyleOptionTab::End : QStyleOptionTab::Middle);
        tab.rect = place(QRect(start + i * TabLength, 0, TabLength, BarThickness), edge);
        style->drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, nullptr);
    }
    painter.end();
    return toNorth(image, edge);
}

void TestTabScales::joinsStayClosed_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("edge");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("start");
    const struct
    {
        const char *name;
        QTabBar::Shape shape;
        Qt::Edge edge;
    } shapes[] = {
        {"north", QTabBar::RoundedNorth, Qt::TopEdge},
        {"south", QTabBar::RoundedSouth, Qt::BottomEdge},
        {"west", QTabBar::RoundedWest, Qt::LeftEdge},
        {"east", QTabBar::RoundedEast, Qt::RightEdge},
    };
    // 100 %, 125 %, 150 %, the ratios of a 100-dpi screen at 150 % and 175 %, 175 %, 200 %.
    const qreal ratios[] = {1.0, 1.25, 1.5, 1.5625, 1.75, 1.8229, 2.0};
    for (bool host : {true, false})
        for (const auto &s : shapes)
            for (qreal ratio : ratios) {
                // Fusion's separate tabs seam between whole ratios themselves: it shows the probe
                // at the ratios where both looks are clean.
                if (!host && ratio != std::floor(ratio))
                    continue;
                for (int start : {0, MaxRowStart})
                    QTest::addRow(
                        "%s: %s at %g from %d", host ? "host" : "fusion", s.name, ratio, start)
                        << int(s.shape) << int(s.edge) << ratio << host << start;
            }
}

// Painted at a ratio between whole numbers, a row joins as it does at 100 %: segments whose outer
// edges line up there line up on the device, and where the row is covered with the pane hidden
// behind it, it is so on every device pixel.
void TestTabScales::joinsStayClosed()
{
    QFETCH(int, shape);
    QFETCH(int, edge);
    QFETCH(qreal, ratio);
    QFETCH(bool, host);
    QFETCH(int, start);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStyle *used = host ? static_cast<const QStyle *>(style.get()) : fusion.get();
    const auto row = [&](qreal r, bool withPane) {
        return paintRow(used, QTabBar::Shape(shape), Qt::Edge(edge), start, r, withPane);
    };
    const QImage plain = row(1.0, false);
    const QImage plainOnPane = row(1.0, true);
    const QImage tabs = row(ratio, false);
    const QImage onPane = row(ratio, true);

    // The first and last device rows painted at the middle of a segment.
    const auto edgesAt = [start](const QImage &image, int segment) {
        const qreal along = start + segment * TabLength + TabLength / 2 + 0.5;
        const int x = int(std::floor(along * image.devicePixelRatio()));
        QPair<int, int> edges(-1, -1);
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 127) {
                if (edges.first < 0)
                    edges.first = y;
                edges.second = y;
            }
        }
        return edges;
    };
    for (int i = 0; i + 1 < TabCount; ++i) {
        if (edgesAt(plain, i) == edgesAt(plain, i + 1))
            QCOMPARE(edgesAt(tabs, i + 1), edgesAt(tabs, i));
    }

    // A logical pixel well inside the covered row: it and its neighbours are opaque, and the pane
    // does not show through them.
    const auto inside = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (!plain.rect().contains(p) || qAlpha(plain.pixel(p)) != 255
                    || plain.pixel(p) != plainOnPane.pixel(p))
                    return false;
            }
        return true;
    };
    for (int y = 0; y < tabs.height(); ++y) {
        for (int x = 0; x < tabs.width(); ++x) {
            if (!inside(int(x / ratio), int(y / ratio)))
                continue;
            if (qAlpha(tabs.pixel(x, y)) != 255 || tabs.pixel(x, y) != onPane.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("seam at device pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestTabScales)
#include "tst_tabscales.moc"
