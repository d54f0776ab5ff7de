// Where the style writes the pixels of its shapes and glyphs straight into the painted image, and
// where it declines: whatever the painter's clip, transform, device or pixel format, the
// pixels are those of the shapes' own paths. Among the clips are those the painter cannot tell
// apart from a region of whole pixels (a path clipped onto a rectangle) and those the style sets
// itself as whole pixels with a path clipped on top. Glyph images hold at every sub-pixel phase,
// at whole device pixel ratios and between them.
#include "ZOVEKQtManager.h"
#include "spectrumstyle/pixelwriter.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "spectrumstyle/roundedshapes.h"
#include "testing/fakehost.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPicture>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include <functional>

using namespace ZOVEKQtManager;

namespace {

enum Setup {
    RectThenPathClip,
    WholePixelClipThenPath,
    WholePixelClipRegion,
    Rotated,
    Picture,
    SystemClip,
    Rgb16Image
};

const QSize ImageSize(80, 60);
const QRect ElementRect(6, 5, 60, 44);

// Frames, button bodies and arrows of every kind of piece: a line, a fill and a line, a glyph.
void drawElements(QPainter *painter)
{
    QStyle *style = GetPrimaryStyle();
    QStyleOptionFrame frame;
    frame.rect = ElementRect;
    frame.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    frame.lineWidth = 1;
    style->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, painter);
    QStyleOptionButton button;
    button.rect = ElementRect.adjusted(4, 4, -30, -20);
    button.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter);
    QStyleOption arrow;
    arrow.rect = QRect(ElementRect.right() - 14, ElementRect.top() + 6, 11, 11);
    arrow.state = QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
    arrow.rect = QRect(ElementRect.right() - 14, ElementRect.bottom() - 8, 5, 5);
    style->drawPrimitive(QStyle::PE_IndicatorArrowUp, &arrow, painter);
}

QPainterPath slantedEllipse()
{
    QPainterPath path;
    path.addEllipse(QRectF(1.3, 0.6, 70.4, 52.7));
    return path;
}

// A widget that paints the elements, for painting under a system clip.
class ElementWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawElements(&painter);
    }
};

QImage background(QImage::Format format)
{
    QImage image(ImageSize, format);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, ImageSize.width(), ImageSize.height());
    gradient.setColorAt(0, QColor(240, 30, 90));
    gradient.setColorAt(1, QColor(10, 180, 220));
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage paint(Setup setup)
{
    QImage image = background(
        setup == Rgb16Image ? QImage::Format_RGB16 : QImage::Format_ARGB32_Premultiplied);
    if (setup == SystemClip) {
        ElementWidget widget;
        widget.resize(ImageSize);
        QRegion region(QRect(QPoint(0, 0), ImageSize));
        region -= QRect(0, 20, 80, 3);
        region -= QRect(8, 0, 3, 60);
        widget.render(&image, QPoint(), region, QWidget::RenderFlags());
        return image;
    }
    if (setup == Picture) {
        QPicture picture;
        {
            QPainter recorder(&picture);
            recorder.setRenderHint(QPainter::Antialiasing, true);
            drawElements(&recorder);
        }
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture);
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    switch (setup) {
    case RectThenPathClip:
        painter.setClipRect(QRect(3, 2, 70, 50));
        painter.setClipPath(slantedEllipse(), Qt::IntersectClip);
        drawElements(&painter);
        break;
    case WholePixelClipThenPath: {
        const WholePixelClip clip(&painter, QRect(3, 2, 70, 50), Qt::ReplaceClip);
        painter.setClipPath(slantedEllipse(), Qt::IntersectClip);
        drawElements(&painter);
        break;
    }
    case WholePixelClipRegion: {
        QRegion region(QRect(0, 0, 80, 60));
        region -= QRect(9, 0, 3, 60);
        region -= QRect(0, 30, 80, 2);
        const WholePixelClip clip(&painter, region, Qt::ReplaceClip);
        drawElements(&painter);
        break;
    }
    case Rotated:
        painter.translate(70, 2);
        painter.rotate(90);
        drawElements(&painter);
        break;
    default:
        drawElements(&painter);
        break;
    }
    return image;
}

// Glyphs of every kind (line and filled arrows, the ellipses of a radio mark, a check mark, the
// handle of a thin scroll bar) at sub-pixel steps of an eighth of a logical pixel in both
// directions, on an image of the device pixel ratio. Each phase comes back at other whole device
// pixels further on, where an image kept from the first is drawn again.
QImage paintGlyphPhases(double ratio)
{
    constexpr int steps = 8;
    constexpr int cell = 24;
    constexpr int kinds = 5;
    const QSize size(steps * cell, steps * kinds * cell);
    QImage image(qCeil(size.width() * ratio), qCeil(size.height() * ratio),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(90, 140, 30));
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QStyle *style = GetPrimaryStyle();
    for (int kind = 0; kind < kinds; ++kind) {
        for (int row = 0; row < steps; ++row) {
            for (int column = 0; column < steps; ++column) {
                painter.save();
                painter.translate(column * cell + column / qreal(steps),
                    (kind * steps + row) * cell + row / qreal(steps));
                const QRect rect(2, 3, 11, 11);
                if (kind == 0 || kind == 1) {
                    QStyleOption arrow;
                    arrow.rect = kind == 0 ? rect : QRect(2, 3, 5, 5);
                    arrow.state = QStyle::State_Enabled;
                    style->drawPrimitive(
                        kind == 0 ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowUp,
                        &arrow, &painter);
                } else if (kind == 2 || kind == 3) {
                    QStyleOptionButton button;
                    button.rect = QRect(2, 3, kind == 2 ? 13 : 14, kind == 2 ? 13 : 14);
                    button.state = QStyle::State_Enabled | QStyle::State_On;
                    style->drawPrimitive(
                        kind == 2 ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                        &button, &painter);
                } else {
                    QStyleOptionSlider bar;
                    bar.rect = QRect(1, 2, cell - 2, 11);
                    bar.orientation = Qt::Horizontal;
                    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
                    bar.maximum = 100;
                    bar.pageStep = 60;
                    bar.sliderPosition = bar.sliderValue = 30;
                    bar.subControls = QStyle::SC_ScrollBarSlider;
                    style->drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter);
                }
                painter.restore();
            }
        }
    }
    return image;
}

// Where two images first differ, or nothing when they are the same.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    return QString();
}

} // namespace

class TestDirectPixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(fake.basicSuite());
        QtManager::IncreaseDialogCount();
        QVERIFY(qApp);
    }

    void cleanupTestCase() { QtManager::DecreaseDialogCount(); }

    void sameAsPaths_data()
    {
        QTest::addColumn<int>("setup");
        QTest::newRow("rectangle then path clip") << int(RectThenPathClip);
        QTest::newRow("whole-pixel clip then path clip") << int(WholePixelClipThenPath);
        QTest::newRow("whole-pixel clip region") << int(WholePixelClipRegion);
        QTest::newRow("rotated") << int(Rotated);
        QTest::newRow("picture") << int(Picture);
        QTest::newRow("system clip of a widget") << int(SystemClip);
        QTest::newRow("16-bit image") << int(Rgb16Image);
    }

    void sameAsPaths()
    {
        QFETCH(int, setup);
        const QImage pieces = paint(Setup(setup));
        SetRoundedShapePiecesEnabled(false);
        const QImage paths = paint(Setup(setup));
        SetRoundedShapePiecesEnabled(true);
        QCOMPARE(pieces.size(), paths.size());
        for (int y = 0; y < pieces.height(); ++y) {
            for (int x = 0; x < pieces.width(); ++x) {
                if (pieces.pixel(x, y) != paths.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(pieces.pixel(x, y), 8, 16)
                                         .arg(paths.pixel(x, y), 8, 16)));
            }
        }
    }

    void glyphsAtEveryPhase_data()
    {
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25})
            QTest::addRow("@%gx", ratio) << ratio;
    }

    // Glyph images at every sub-pixel phase and ratio are the glyphs' own paths.
    void glyphsAtEveryPhase()
    {
        QFETCH(double, ratio);
        const QImage images = paintGlyphPhases(ratio);
        SetRoundedShapePiecesEnabled(false);
        const QImage paths = paintGlyphPhases(ratio);
        SetRoundedShapePiecesEnabled(true);
        const QString difference = firstDifference(images, paths);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Painting leaves the clip the style set for its scope as it was before.
    void wholePixelClipRestores()
    {
        QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setClipRect(QRect(1, 1, 30, 30));
        {
            const WholePixelClip clip(&painter, QRect(5, 5, 10, 10), Qt::IntersectClip);
            QCOMPARE(painter.clipRegion(), QRegion(QRect(5, 5, 10, 10)));
            QVERIFY(WholePixelClip::deviceRegion(&painter) == nullptr);
        }
        QCOMPARE(painter.clipRegion(), QRegion(QRect(1, 1, 30, 30)));
        painter.setClipping(false);
        {
            const WholePixelClip clip(&painter, QRect(5, 5, 10, 10), Qt::IntersectClip);
            QVERIFY(WholePixelClip::deviceRegion(&painter) != nullptr);
            painter.setClipRect(QRect(6, 6, 2, 2), Qt::IntersectClip);
            QVERIFY(WholePixelClip::deviceRegion(&painter) == nullptr);
        }
    }

    void wholePixelClipBetweenRatios_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPointF>("translation");
        for (double ratio : {1.25, 1.5, 1.75}) {
            QTest::addRow("@%gx", ratio) << ratio << QPointF(2, 3);
            QTest::addRow("@%gx, fractional translation", ratio) << ratio << QPointF(1.3, 2.7);
        }
    }

    // Between whole ratios the style's clip covers whole device pixels, the nearest to its edges,
    // and leaves the painter's transform as it was.
    void wholePixelClipBetweenRatios()
    {
        QFETCH(double, ratio);
        QFETCH(QPointF, translation);
        QImage image(qCeil(ImageSize.width() * ratio), qCeil(ImageSize.height() * ratio),
            QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.translate(translation);
        const QTransform transform = painter.deviceTransform();
        QRegion region(QRect(3, 2, 41, 23));
        region -= QRect(9, 2, 7, 5);
        QRect filled;
        {
            const WholePixelClip clip(&painter, region, Qt::ReplaceClip);
            QCOMPARE(painter.deviceTransform(), transform);
            QVERIFY(painter.worldMatrixEnabled());
            const DeviceRects *device = WholePixelClip::deviceRegion(&painter);
            QVERIFY(device != nullptr);
            for (const QRect &rect : *device)
                filled |= rect;
            painter.fillRect(QRect(0, 0, 80, 60), Qt::red);
        }
        painter.end();
        QRect painted;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                QVERIFY2(
                    alpha == 0 || alpha == 255, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                if (alpha)
                    painted |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(painted, filled);
        // A world transform out of use stays out of use, and as it was.
        QPainter other(&image);
        other.translate(7, 5);
        other.setWorldMatrixEnabled(false);
        const QTransform otherTransform = other.deviceTransform();
        {
            const WholePixelClip clip(&other, region, Qt::ReplaceClip);
            QVERIFY(!other.worldMatrixEnabled());
            QCOMPARE(other.worldTransform(), QTransform::fromTranslate(7, 5));
            QCOMPARE(other.deviceTransform(), otherTransform);
            QVERIFY(WholePixelClip::deviceRegion(&other) != nullptr);
        }
    }

private:
    testing::FakeHost fake;
};

QTEST_APPLESS_MAIN(TestDirectPixels)
#include "tst_directpixels.moc"
