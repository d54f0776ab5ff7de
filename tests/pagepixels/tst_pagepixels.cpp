// A whole page of host-look widgets (frames, fields, buttons, group boxes, indicators, an item
// view) at the four brightness levels and at device pixel ratios 1, 1.25, 1.5, 1.75 and 2: drawn
// with the rounded shapes made of corners and fills and the glyphs drawn from images, it is pixel
// for pixel the page drawn with the shapes' own paths, and at ratios 1 and 2 on the offscreen
// platform the images in tests/pagepixels/data, rendered before the shapes were made of pieces.
// The page shows no text, so that fonts do not enter the comparison. ZOVEK_WRITE_REFERENCE=1
// writes the images instead. A second page of the controls the first leaves out (tabs, tool
// buttons, bars, a titled group box) is compared with its paths as well. The shapes alone are the
// same with pieces and with paths over backgrounds of every colour, in opaque and translucent
// colours of their own, and under a clip that cuts a corner or a region of several rectangles that
// cuts across the straight parts, at every ratio, and leave the painter's transform and clip as
// they were. The thin lines of this page and of the controls it leaves out are in the table of
// blends made beforehand (spectrumstyle/thinlineblends.inc), which holds what the solver finds for
// them; ZOVEK_WRITE_LINE_BLENDS=1 writes the table instead.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "spectrumstyle/roundedshapes.h"
#include "spectrumstyle/shapeprofiles.h"
#include "spectrumstyle/stylecaches.h"
#include "testing/fakehost.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QFile>
#include <algorithm>
#include <tuple>

#include <functional>
#include <memory>
#include <random>

using namespace ZOVEKQtManager;

namespace {

const char ReferenceFolder[] = ZOVEK_SOURCE_DIR "/tests/pagepixels/data/";
const QSize PageSize(360, 250);
// The device pixel ratios of the comparisons: the whole ones and the scales between them that
// Windows users run.
const double Ratios[] = {1, 1.25, 1.5, 1.75, 2};

// The share of a run: CTest runs the program once per ratio, side by side, with
// ZOVEK_PAGE_PIXELS_RATIO naming it; without it the program runs every ratio. Checks of no ratio
// run in ratio 1's share.
bool ratioInRun(double ratio)
{
    const QByteArray share = qgetenv("ZOVEK_PAGE_PIXELS_RATIO");
    return share.isEmpty() || share.toDouble() == ratio;
}

// The image size that holds a logical size at the ratio.
QSize deviceSize(const QSize &size, double ratio)
{
    return QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
}

// A spin box at its minimum shows its special value: a space draws no glyph.
QSpinBox *blankSpinBox()
{
    auto *spin = new QSpinBox;
    spin->setSpecialValueText(QStringLiteral(" "));
    return spin;
}

std::unique_ptr<QDialog> buildPage()
{
    auto dialog = std::make_unique<QDialog>();
    auto *grid = new QGridLayout(dialog.get());
    int row = 0;

    auto *focused = new QLineEdit;
    auto *disabledEdit = new QLineEdit;
    disabledEdit->setEnabled(false);
    auto *readOnly = new QLineEdit;
    readOnly->setReadOnly(true);
    grid->addWidget(new QLineEdit, row, 0);
    grid->addWidget(focused, row, 1);
    grid->addWidget(disabledEdit, row, 2);
    grid->addWidget(readOnly, row++, 3);

    auto *editableCombo = new QComboBox;
    editableCombo->setEditable(true);
    auto *disabledSpin = blankSpinBox();
    disabledSpin->setEnabled(false);
    grid->addWidget(new QComboBox, row, 0);
    grid->addWidget(editableCombo, row, 1);
    grid->addWidget(blankSpinBox(), row, 2);
    grid->addWidget(disabledSpin, row++, 3);

    auto *defaultButton = new QPushButton;
    defaultButton->setDefault(true);
    auto *checkedButton = new QPushButton;
    checkedButton->setCheckable(true);
    checkedButton->setChecked(true);
    auto *disabledButton = new QPushButton;
    disabledButton->setEnabled(false);
    grid->addWidget(new QPushButton, row, 0);
    grid->addWidget(defaultButton, row, 1);
    grid->addWidget(checkedButton, row, 2);
    grid->addWidget(disabledButton, row++, 3);

    auto *checked = new QCheckBox;
    checked->setChecked(true);
    auto *partly = new QCheckBox;
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    auto *radio = new QRadioButton;
    radio->setChecked(true);
    grid->addWidget(checked, row, 0);
    grid->addWidget(partly, row, 1);
    grid->addWidget(radio, row, 2);
    grid->addWidget(new QRadioButton, row++, 3);

    auto *group = new QGroupBox;
    (new QVBoxLayout(group))->addWidget(new QLineEdit);
    auto *disabledGroup = new QGroupBox;
    disabledGroup->setEnabled(false);
    (new QVBoxLayout(disabledGroup))->addWidget(new QCheckBox);
    auto *panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto *box = new QFrame;
    box->setFrameShape(QFrame::Box);
    grid->addWidget(group, row, 0);
    grid->addWidget(disabledGroup, row, 1);
    grid->addWidget(panel, row, 2);
    grid->addWidget(box, row++, 3);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, row++, 0, 1, 4);
    grid->addWidget(new QListWidget, row, 0, 1, 2);
    grid->addWidget(new QPlainTextEdit, row++, 2, 1, 2);

    QtManager::MakeDVAStyleAware(dialog.get(), true);
    dialog->setFixedSize(PageSize);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    focused->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return dialog;
}

// The controls the page leaves out (tabs, tool buttons, bars), in their states, for the thin lines
// they draw.
std::unique_ptr<QDialog> buildControlsPage()
{
    auto dialog = std::make_unique<QDialog>();
    auto *grid = new QGridLayout(dialog.get());
    int column = 0;
    const auto add = [&](QWidget *widget, bool enabled) {
        widget->setEnabled(enabled);
        grid->addWidget(widget, column % 4, column / 4);
        ++column;
    };
    for (bool enabled : {true, false}) {
        auto *tabs = new QTabBar;
        for (const char *text : {"a", "b", "c"})
            tabs->addTab(QString::fromLatin1(text));
        add(tabs, enabled);
        auto *tool = new QToolButton;
        tool->setText(QStringLiteral("t"));
        add(tool, enabled);
        auto *checkedTool = new QToolButton;
        checkedTool->setCheckable(true);
        checkedTool->setChecked(true);
        add(checkedTool, enabled);
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setValue(30);
        add(slider, enabled);
        auto *progress = new QProgressBar;
        progress->setValue(60);
        add(progress, enabled);
        auto *scroll = new QScrollBar(Qt::Horizontal);
        scroll->setValue(20);
        add(scroll, enabled);
        add(new QScrollBar(Qt::Vertical), enabled);
        auto *group = new QGroupBox(QStringLiteral("g"));
        group->setCheckable(true);
        add(group, enabled);
    }
    QtManager::MakeDVAStyleAware(dialog.get(), true);
    dialog->setFixedSize(PageSize);
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
}

bool kindBefore(const SolvedThinLineBlends &a, const SolvedThinLineBlends &b)
{
    const ShapeKind &k = a.kind;
    const ShapeKind &l = b.kind;
    return std::tie(k.outline, k.layers, k.joinedEdges, k.lineWidth, k.inset, k.xRadius, k.yRadius,
               a.ratio)
        < std::tie(l.outline, l.layers, l.joinedEdges, l.lineWidth, l.inset, l.xRadius, l.yRadius,
            b.ratio);
}

// The table of thinlineblends.inc for the blends.
QByteArray thinLineBlendTable(QVector<SolvedThinLineBlends> kinds)
{
    std::sort(kinds.begin(), kinds.end(), kindBefore);
    QByteArray bytes;
    QByteArray entries;
    int first = 0;
    for (const SolvedThinLineBlends &kind : qAsConst(kinds)) {
        const ShapeKind &k = kind.kind;
        entries += QStringLiteral("    {%1, %2, %3, %4, %5, %6, %7, %8, %9, %10},\n")
                       .arg(k.outline)
                       .arg(k.layers)
                       .arg(k.joinedEdges)
                       .arg(k.lineWidth, 0, 'g', 17)
                       .arg(k.inset, 0, 'g', 17)
                       .arg(k.xRadius, 0, 'g', 17)
                       .arg(k.yRadius, 0, 'g', 17)
                       .arg(kind.ratio)
                       .arg(first)
                       .arg(kind.blends.size())
                       .toLatin1();
        for (const PixelBlends &pixel : kind.blends) {
            QByteArray line = "    " + QByteArray::number(pixel.count) + ",";
            for (unsigned char coverage : pixel.coverages)
                line += " " + QByteArray::number(coverage) + ",";
            bytes += line + "\n";
            first += 1 + MaxLineBlends;
        }
    }
    if (bytes.isEmpty())
        bytes = "    0,\n";
    return "// Made by tst_pagepixels with ZOVEK_WRITE_LINE_BLENDS=1, which checks it against the "
           "solver.\n"
           "// Per pixel: its count of blends, then MaxLineBlends coverages.\n"
           "constexpr unsigned char KnownThinLineBlendBytes[] = {\n"
        + bytes + "};\nconstexpr KnownThinLineBlends KnownThinLineBlendKinds[] = {\n" + entries
        + "};\n";
}

QImage render(QWidget *page, double ratio)
{
    QImage image(deviceSize(page->size(), ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    page->render(&image);
    return image.convertToFormat(QImage::Format_ARGB32);
}

enum Background { Noise, TranslucentNoise, Gradient };
enum Clip { NoClip, CornerClipRect, CornerClipPath, StripedClipRegion };

// Random bytes: opaque, or premultiplied with random alpha.
void fillNoise(QImage *image, bool translucent)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < image->height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            const int alpha = translucent ? byte(random) : 255;
            const auto channel = [&] { return byte(random) * alpha / 255; };
            const int red = channel();
            const int green = channel();
            line[x] = qRgba(red, green, channel(), alpha);
        }
    }
}

// An element drawn by the style into a rectangle.
using ElementPainter = std::function<void(QStyle *, QPainter *, const QRect &)>;

// The element drawn over the background by a painter with a translation and the clip; false in
// stateKept when the painter's transform or clip differ afterwards.
QImage renderOver(Background background, QImage::Format format, double ratio, Clip clip,
    const QPointF &offset, const QRect &rect, const ElementPainter &draw, bool *stateKept)
{
    const QSize size = rect.size() + QSize(8, 8);
    QImage image(deviceSize(size, ratio), format);
    if (background == Gradient) {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, image.width(), image.height() / 3.0);
        gradient.setColorAt(0, QColor(250, 12, 90));
        gradient.setColorAt(0.5, QColor(20, 200, 240));
        gradient.setColorAt(1, QColor(5, 5, 5));
        painter.fillRect(image.rect(), gradient);
    } else {
        fillNoise(&image, background == TranslucentNoise);
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(offset);
    // Through the top left corner of the shape, at a slant for the path.
    if (clip == CornerClipRect) {
        painter.setClipRect(QRect(rect.left() + 2, rect.top() + 1, rect.width(), rect.height()));
    } else if (clip == CornerClipPath) {
        QPainterPath path;
        path.addEllipse(
            QRectF(rect.left() + 1.3, rect.top() + 0.7, 2.0 * rect.width(), 2.0 * rect.height()));
        painter.setClipPath(path);
    } else if (clip == StripedClipRegion) {
        // Gaps down through the left corners and the top and bottom bands, across the sides and
        // the inside, and a hole at the bottom right corner's inner edge.
        QRegion region(rect.adjusted(-1, -1, 1, 1));
        region -= QRect(rect.left() + 3, rect.top() - 1, 3, rect.height() + 2);
        region -= QRect(rect.left() - 1, rect.center().y() - 1, rect.width() + 2, 2);
        region -= QRect(rect.right() - 5, rect.bottom() - 6, 3, 4);
        painter.setClipRegion(region);
    }
    const QTransform transform = painter.worldTransform();
    const QRectF clipBounds = painter.clipBoundingRect();
    draw(GetPrimaryStyle(), &painter, rect);
    *stateKept = painter.worldTransform() == transform && painter.worldMatrixEnabled()
        && painter.hasClipping() == (clip != NoClip) && painter.clipBoundingRect() == clipBounds;
    return image;
}

} // namespace

class TestPagePixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(fake.basicSuite());
        QtManager::IncreaseDialogCount();
        QVERIFY(qApp);
        // The focused field's cursor stays on instead of blinking with the clock.
        QApplication::setCursorFlashTime(0);
    }

    void cleanupTestCase()
    {
        QtManager::DecreaseDialogCount();
        if (qEnvironmentVariableIsSet("ZOVEK_WRITE_LINE_BLENDS")) {
            QFile file(QStringLiteral(ZOVEK_SOURCE_DIR "/spectrumstyle/thinlineblends.inc"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(thinLineBlendTable(writtenBlends));
        }
    }

    void shapesOverBackgrounds_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("clip");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QPoint>("shift");
        QStringList elements = {QStringLiteral("field"), QStringLiteral("focused field"),
            QStringLiteral("group box"), QStringLiteral("button"), QStringLiteral("default button"),
            QStringLiteral("focused button"), QStringLiteral("tool panel"), QStringLiteral("radio"),
            QStringLiteral("checked radio"), QStringLiteral("slider handle"),
            QStringLiteral("check box"), QStringLiteral("checked check box"),
            QStringLiteral("partly checked check box"), QStringLiteral("scroll bar"),
            QStringLiteral("horizontal scroll bar"), QStringLiteral("thin scroll bar"),
            QStringLiteral("wide scroll bar"), QStringLiteral("translucent button"),
            QStringLiteral("translucent field"), QStringLiteral("translucent scroll bar"),
            QStringLiteral("translucent wide scroll bar")};
        for (const char *size : {"small ", ""}) {
            for (const char *kind : {"", "scroll-bar "}) {
                for (const char *direction : {"up", "down", "left", "right"})
                    elements << QStringLiteral("%1%2%3 arrow").arg(size, kind, direction);
            }
        }
        const struct
        {
            const char *name;
            Background background;
            QImage::Format format;
        } backgrounds[] = {{"noise", Noise, QImage::Format_ARGB32_Premultiplied},
            {"translucent noise", TranslucentNoise, QImage::Format_ARGB32_Premultiplied},
            {"gradient", Gradient, QImage::Format_ARGB32_Premultiplied},
            {"noise, RGB32", Noise, QImage::Format_RGB32},
            {"translucent noise, ARGB32", TranslucentNoise, QImage::Format_ARGB32},
            {"translucent noise, RGBA8888", TranslucentNoise, QImage::Format_RGBA8888}};
        const struct
        {
            const char *name;
            Clip clip;
        } clips[] = {{"", NoClip}, {", clip rect", CornerClipRect}, {", clip path", CornerClipPath},
            {", clip region", StripedClipRegion}};
        const struct
        {
            const char *name;
            QPointF offset;
            QPoint shift; // of the rectangle, taken back by the painter's translation
        } offsets[] = {{"", QPointF(1, 2), QPoint()},
            {", fractional", QPointF(1.25, 2.5), QPoint()},
            // Between whole ratios, whole logical offsets put the edges at other positions within
            // a device pixel.
            {", shifted", QPointF(2, 3), QPoint()}, {", shifted further", QPointF(4, 1), QPoint()},
            // The same device pixels from other coordinates of the painter, where a stroke's
            // curves between whole ratios can take other pixels.
            {", elsewhere in the painter's coordinates", QPointF(1, 2), QPoint(244, 200)}};
        for (const QString &element : elements) {
            for (const auto &background : backgrounds) {
                for (const auto &clip : clips) {
                    for (const auto &offset : offsets) {
                        // Where a stroke's pixels depend on the painter's coordinates has nothing
                        // to do with the background or a clip: one of each is enough.
                        if (!offset.shift.isNull()
                            && (&background != backgrounds || clip.clip != NoClip))
                            continue;
                        for (double ratio : Ratios) {
                            if (!ratioInRun(ratio))
                                continue;
                            QTest::addRow("%s on %s%s%s@%gx", qPrintable(element), background.name,
                                clip.name, offset.name, ratio)
                                << element << int(background.background) << int(background.format)
                                << ratio << int(clip.clip) << offset.offset << offset.shift;
                        }
                    }
                }
            }
        }
    }

    void shapesOverBackgrounds()
    {
        QFETCH(QString, element);
        QFETCH(int, background);
        QFETCH(int, format);
        QFETCH(double, ratio);
        QFETCH(int, clip);
        QFETCH(QPointF, offset);
        QFETCH(QPoint, shift);
        QtManager::SetupUIColorScheme(0.5);
        if (element.startsWith(QLatin1String("translucent"))) {
            // The states the elements below are drawn in; the next row's set-up puts them back.
            UIColorScheme::ButtonFillColors[Hover] = QColor(40, 160, 220, 150);
            UIColorScheme::FrameBorderColors[Normal] = QColor(230, 90, 20, 100);
            UIColorScheme::ScrollBarHandleColors[Normal] = QColor(20, 200, 120, 170);
        }
        QPushButton defaultButton;
        defaultButton.setProperty(IsDefaultProperty, true);
        const bool small = element.startsWith(QLatin1String("small"));
        const bool scrollBar = element.contains(QLatin1String("scroll-bar"));
        const bool vertical = element.contains(QLatin1String(" up "))
            || element.contains(QLatin1String(" down ")) || element.startsWith(QLatin1String("up "))
            || element.startsWith(QLatin1String("down "));
        const bool forward
            = element.contains(QLatin1String("down ")) || element.contains(QLatin1String("right "));
        const ElementPainter draw = [&](QStyle *style, QPainter *painter, const QRect &rect) {
            if (element.endsWith(QLatin1String("arrow")) && scrollBar) {
                QStyleOptionSlider option;
                option.rect = rect;
                option.orientation = vertical ? Qt::Vertical : Qt::Horizontal;
                option.state = QStyle::State_Enabled;
                if (!vertical)
                    option.state |= QStyle::State_Horizontal;
                style->drawControl(
                    forward ? QStyle::CE_ScrollBarAddLine : QStyle::CE_ScrollBarSubLine, &option,
                    painter);
            } else if (element.endsWith(QLatin1String("arrow"))) {
                QStyleOption option;
                option.rect = rect;
                option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
                const QStyle::PrimitiveElement arrow = vertical
                    ? (forward ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp)
                    : (forward ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft);
                style->drawPrimitive(arrow, &option, painter);
            } else if (element.endsWith(QLatin1String("radio"))) {
                QStyleOptionButton option;
                option.rect = rect;
                option.state = QStyle::State_Enabled;
                if (element.startsWith(QLatin1String("checked")))
                    option.state |= QStyle::State_On;
                style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, painter);
            } else if (element == QLatin1String("slider handle")) {
                QStyleOptionSlider option;
                option.rect = rect;
                option.orientation = Qt::Horizontal;
                option.minimum = 0;
                option.maximum = 100;
                option.sliderPosition = option.sliderValue = 37;
                option.subControls = QStyle::SC_SliderHandle;
                option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
                style->drawComplexControl(QStyle::CC_Slider, &option, painter);
            } else if (element.endsWith(QLatin1String("field"))) {
                QStyleOptionFrame option;
                option.rect = rect;
                option.lineWidth = 1;
                option.state = QStyle::State_Enabled;
                if (element.startsWith(QLatin1String("focused")))
                    option.state |= QStyle::State_HasFocus;
                style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, painter);
            } else if (element.endsWith(QLatin1String("check box"))) {
                QStyleOptionButton option;
                option.rect = rect;
                option.state = QStyle::State_Enabled;
                if (element.startsWith(QLatin1String("checked")))
                    option.state |= QStyle::State_On;
                else if (element.startsWith(QLatin1String("partly")))
                    option.state |= QStyle::State_NoChange;
                else
                    option.state |= QStyle::State_Off;
                style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
            } else if (element.endsWith(QLatin1String("scroll bar"))) {
                // A free-standing bar: framed, with the handle between the arrow buttons.
                QStyleOptionSlider option;
                option.rect = rect;
                option.orientation = rect.width() > rect.height() ? Qt::Horizontal : Qt::Vertical;
                option.state = QStyle::State_Enabled;
                if (option.orientation == Qt::Horizontal)
                    option.state |= QStyle::State_Horizontal;
                option.minimum = 0;
                option.maximum = 100;
                option.pageStep = 30;
                option.sliderPosition = option.sliderValue = 40;
                option.subControls = QStyle::SC_All;
                style->drawComplexControl(QStyle::CC_ScrollBar, &option, painter);
            } else if (element == QLatin1String("group box")) {
                QStyleOptionFrame option;
                option.rect = rect;
                option.state = QStyle::State_Enabled;
                style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, painter);
            } else {
                QStyleOptionButton option;
                option.rect = rect;
                option.state = QStyle::State_Enabled;
                if (element.startsWith(QLatin1String("focused")))
                    option.state |= QStyle::State_HasFocus;
                if (element == QLatin1String("tool panel"))
                    option.features = QStyleOptionButton::CommandLinkButton;
                option.state |= QStyle::State_MouseOver;
                const bool isDefault = element.startsWith(QLatin1String("default"));
                style->drawControl(QStyle::CE_PushButtonBevel, &option, painter,
                    isDefault ? &defaultButton : nullptr);
            }
        };
        // A scroll bar's handle is 4 pixels thinner than the bar: 9 pixels for the metric's 13,
        // thinner than the pieces' model (an image of itself), 11 for 15 (in pieces).
        QRect rect(3, 4, 41, 23);
        if (element.endsWith(QLatin1String("arrow")))
            rect.setSize(small ? QSize(5, 5) : scrollBar ? QSize(15, 15) : QSize(11, 11));
        else if (element.endsWith(QLatin1String("radio")))
            rect.setSize(QSize(13, 13));
        else if (element.endsWith(QLatin1String("check box")))
            rect.setSize(QSize(14, 14));
        else if (element.endsWith(QLatin1String("thin scroll bar")))
            rect.setSize(QSize(60, 11));
        else if (element.endsWith(QLatin1String("horizontal scroll bar")))
            rect.setSize(QSize(60, 13));
        else if (element.endsWith(QLatin1String("wide scroll bar")))
            rect.setSize(QSize(15, 60));
        else if (element.endsWith(QLatin1String("scroll bar")))
            rect.setSize(QSize(13, 60));
        bool stateKept = false;
        const auto over = [&] {
            return renderOver(Background(background), QImage::Format(format), ratio, Clip(clip),
                offset - shift, rect.translated(shift), draw, &stateKept);
        };
        // Images the style keeps from the element at another sub-pixel position, or at the same
        // device pixels from other coordinates, must not be taken for this one.
        bool elsewhereKept = false;
        renderOver(Background(background), QImage::Format(format), ratio, Clip(clip),
            offset + QPointF(0.5, 0.25), rect, draw, &elsewhereKept);
        if (!shift.isNull()) {
            renderOver(Background(background), QImage::Format(format), ratio, Clip(clip), offset,
                rect, draw, &elsewhereKept);
        }
        const QImage pieces = over();
        QVERIFY(stateKept);
        SetRoundedShapePiecesEnabled(false);
        const QImage paths = over();
        SetRoundedShapePiecesEnabled(true);
        const QString difference = firstDifference(pieces, paths);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void page_data()
    {
        QTest::addColumn<double>("brightness");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("controls");
        const struct
        {
            const char *name;
            double brightness;
        } levels[] = {{"light", 1.0}, {"medium-light", 0.502}, {"medium-dark", 0.5}, {"dark", 0.0}};
        for (const auto &level : levels) {
            for (double ratio : Ratios) {
                if (!ratioInRun(ratio))
                    continue;
                QTest::addRow("%s@%gx", level.name, ratio) << level.brightness << ratio << false;
                QTest::addRow("controls, %s@%gx", level.name, ratio)
                    << level.brightness << ratio << true;
            }
        }
    }

    void page()
    {
        QFETCH(double, brightness);
        QFETCH(double, ratio);
        QFETCH(bool, controls);
        QtManager::SetupUIColorScheme(brightness);
        const std::unique_ptr<QDialog> page = controls ? buildControlsPage() : buildPage();
        const QImage actual = render(page.get(), ratio);
        SetRoundedShapePiecesEnabled(false);
        const QImage paths = render(page.get(), ratio);
        SetRoundedShapePiecesEnabled(true);
        const QString fromPaths = firstDifference(actual, paths);
        QVERIFY2(fromPaths.isEmpty(), qPrintable(QStringLiteral("from the paths: ") + fromPaths));
        // Images of another platform's rendering would differ in anti-aliased pixels; the images
        // kept are of the main page at the whole ratios.
        if (QGuiApplication::platformName() != QLatin1String("offscreen") || ratio != qRound(ratio)
            || controls)
            return;
        const QString file = QString::fromUtf8(ReferenceFolder)
            + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
        if (qEnvironmentVariableIsSet("ZOVEK_WRITE_REFERENCE")) {
            QVERIFY(paths.save(file));
            QSKIP("reference written");
        }
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!expected.isNull(), qPrintable(file));
        const QString fromFile = firstDifference(actual, expected);
        QVERIFY2(fromFile.isEmpty(), qPrintable(file + QStringLiteral(": ") + fromFile));
    }

    // The thin lines of the pages come from the table, and the table holds what the solver finds
    // for them.
    void thinLineBlends()
    {
        if (!ratioInRun(1))
            QSKIP("checked in ratio 1's share of the run");
        const auto paintPages = [] {
            DropStyleCaches();
            for (double brightness : {1.0, 0.0}) {
                QtManager::SetupUIColorScheme(brightness);
                for (int ratio : {1, 2}) {
                    render(buildPage().get(), ratio);
                    render(buildControlsPage().get(), ratio);
                }
            }
        };
        const bool writing = qEnvironmentVariableIsSet("ZOVEK_WRITE_LINE_BLENDS");
        const auto &solved = ThinLineBlendsSolvedAtRunTime();
        int before = solved.size();
        SetKnownThinLineBlendsEnabled(true);
        paintPages();
        for (int kind = before; kind < solved.size() && !writing; ++kind) {
            const ShapeKind &k = solved[kind].kind;
            QFAIL(
                qPrintable(QStringLiteral("solved at run time: outline %1 layers %2 joined %3 "
                                          "line %4 inset %5 radii %6 %7 (ZOVEK_WRITE_LINE_BLENDS=1 "
                                          "remakes the table)")
                               .arg(k.outline)
                               .arg(k.layers)
                               .arg(k.joinedEdges)
                               .arg(k.lineWidth)
                               .arg(k.inset)
                               .arg(k.xRadius)
                               .arg(k.yRadius)));
        }
        before = solved.size();
        SetKnownThinLineBlendsEnabled(false);
        paintPages();
        SetKnownThinLineBlendsEnabled(true);
        DropStyleCaches();
        const QVector<SolvedThinLineBlends> fresh = solved.mid(before);
        writtenBlends += fresh;
        if (writing)
            QSKIP("blends kept for the table");
        QVERIFY(!fresh.isEmpty());
        for (const SolvedThinLineBlends &kind : fresh) {
            QVector<PixelBlends> known;
            QVERIFY(FindKnownThinLineBlends(kind.kind, kind.ratio, &known));
            QCOMPARE(known.size(), kind.blends.size());
            for (int pixel = 0; pixel < known.size(); ++pixel) {
                const PixelBlends &a = known[pixel];
                const PixelBlends &b = kind.blends[pixel];
                QCOMPARE(a.count, b.count);
                for (int blend = 0; blend < a.count; ++blend)
                    QCOMPARE(a.coverages[blend], b.coverages[blend]);
            }
        }
    }

private:
    // Where the images first differ, or nothing when they are the same.
    static QString firstDifference(const QImage &actual, const QImage &expected)
    {
        if (actual.size() != expected.size())
            return QStringLiteral("sizes differ");
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    return QStringLiteral("first difference at (%1, %2): %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(actual.pixel(x, y), 8, 16)
                        .arg(expected.pixel(x, y), 8, 16);
                }
            }
        }
        return QString();
    }

    testing::FakeHost fake;
    // The blends solved with the table off, for ZOVEK_WRITE_LINE_BLENDS.
    QVector<SolvedThinLineBlends> writtenBlends;
};

QTEST_APPLESS_MAIN(TestPagePixels)
#include "tst_pagepixels.moc"
