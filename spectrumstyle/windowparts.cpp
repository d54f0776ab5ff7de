// Window parts and the controls that QCommonStyle would paint in fixed colours: title bars of
// MDI windows and their buttons, the title-bar icons of dock widgets, dials, slider and dial
// marks, and splitter handles.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "spectrumstyle/styleoption.h"

#include <QtCore/QtMath>
#include <QtGui/QIconEngine>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// Marks and disabled handles blend a quarter of the indicator colour into the background.
constexpr double DisabledMarkMix = 0.25;

// Title bars: the glyphs of their buttons and the room the caption keeps from the left.
constexpr int TitleBarGlyphSize = 10;
constexpr int TitleBarCaptionInset = 2;

// Dials: notches of 3 pixels just outside the face, a pointer dot near its rim.
constexpr qreal DialNotchLength = 3.0;
constexpr qreal DialNotchGap = 1.5;
constexpr qreal DialMinPointerRadius = 2.0;
constexpr qreal DialPointerRadiusFactor = 0.18;
constexpr qreal DialPointerRimGap = 2.0;
constexpr int DialMaxNotchRange = 1000; // as QDial: no more notches than for a range of 1000
// Angles in degrees, counter-clockwise from three o'clock: a dial that does not wrap turns
// through 300 degrees from the lower left to the lower right, one that wraps starts at the bottom.
constexpr qreal DialStartAngle = 240.0;
constexpr qreal DialSweep = 300.0;
constexpr qreal WrappingDialStartAngle = 270.0;
constexpr qreal WrappingDialSweep = 360.0;

// Splitter grips: three dots of 2 x 2 pixels, 2 pixels apart, across the middle of the handle.
constexpr int SplitterGripDots = 3;
constexpr int SplitterGripDotSize = 2;
constexpr int SplitterGripDotSpacing = 2;

// The background this style last gave an MDI area, so that a later level replaces it while a
// background of the program's own stays. Internal: not one of the plug-ins' properties.
constexpr char SchemeMdiBackgroundProperty[] = "zovekSchemeMdiBackground";
// As dark as the scheme palettes' Dark role.
constexpr int MdiBackgroundDarkFactor = 120;

// The base style's one-colour glyphs: drawn in fixed dark greys, they take the scheme's text
// colours instead.
bool isSchemeGlyph(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
    case QStyle::SP_MediaPlay:
    case QStyle::SP_MediaStop:
    case QStyle::SP_MediaPause:
    case QStyle::SP_MediaSkipForward:
    case QStyle::SP_MediaSkipBackward:
    case QStyle::SP_MediaSeekForward:
    case QStyle::SP_MediaSeekBackward:
    case QStyle::SP_MediaVolume:
    case QStyle::SP_MediaVolumeMuted:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
    case QStyle::SP_DockWidgetCloseButton:
        return true;
    default:
        return false;
    }
}

// The silhouette of a pixmap in one colour, its alpha kept.
QPixmap tintedPixmap(const QPixmap &pixmap, const QColor &color)
{
    if (pixmap.isNull())
        return pixmap;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

// A glyph in the scheme's text colours, read at every paint, so that a dock widget's buttons or
// a tool bar's extension button follow a change of brightness without being given new icons.
class SchemeGlyphEngine : public QIconEngine
{
public:
    explicit SchemeGlyphEngine(const QIcon &glyph) : glyph(glyph) { }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return tintedPixmap(glyph.pixmap(size, QIcon::Normal, state), colorFor(mode));
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State state) override
    {
        return glyph.actualSize(size, QIcon::Normal, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) const override
    {
        return glyph.availableSizes(QIcon::Normal, state);
    }
    QIconEngine *clone() const override { return new SchemeGlyphEngine(glyph); }

private:
    static QColor colorFor(QIcon::Mode mode)
    {
        switch (mode) {
        case QIcon::Disabled:
            return S::TextStateColors[Disabled];
        case QIcon::Active:
            return S::TextStateColors[Hover];
        default:
            return S::TextStateColors[Normal];
        }
    }

    QIcon glyph;
};

struct TitleBarButton
{
    QStyle::SubControl subControl;
    QStyle::StandardPixmap icon;
};

// The buttons a title bar shows for its window's flags and state; the layout gives every button
// a place, and some share one (minimise, restore and shade).
bool offersButton(const QStyleOptionTitleBar &titleBar, QStyle::SubControl button)
{
    const Qt::WindowFlags flags = titleBar.titleBarFlags;
    const bool minimized = titleBar.titleBarState & Qt::WindowMinimized;
    const bool maximized = titleBar.titleBarState & Qt::WindowMaximized;
    switch (button) {
    case QStyle::SC_TitleBarCloseButton:
        return flags & Qt::WindowSystemMenuHint;
    case QStyle::SC_TitleBarMaxButton:
        return (flags & Qt::WindowMaximizeButtonHint) && !maximized;
    case QStyle::SC_TitleBarMinButton:
        return (flags & Qt::WindowMinimizeButtonHint) && !minimized;
    case QStyle::SC_TitleBarNormalButton:
        return ((flags & Qt::WindowMinimizeButtonHint) && minimized)
            || ((flags & Qt::WindowMaximizeButtonHint) && maximized);
    case QStyle::SC_TitleBarShadeButton:
        return (flags & Qt::WindowShadeButtonHint) && !minimized;
    case QStyle::SC_TitleBarUnshadeButton:
        return (flags & Qt::WindowShadeButtonHint) && minimized;
    case QStyle::SC_TitleBarContextHelpButton:
        return flags & Qt::WindowContextHelpButtonHint;
    default:
        return false;
    }
}

// The angle of a dial position, in degrees.
qreal dialAngle(const QStyleOptionSlider &dial, qreal fraction)
{
    if (!dial.upsideDown)
        fraction = 1.0 - fraction;
    return dial.dialWrapping ? WrappingDialStartAngle - WrappingDialSweep * fraction
                             : DialStartAngle - DialSweep * fraction;
}

QPointF pointOnCircle(const QPointF &centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

// The painter's reachable area in its own coordinates: its clip, bounded by the device.
QRectF paintableArea(QPainter *painter)
{
    QRectF area(-1e9, -1e9, 2e9, 2e9);
    const QPaintEngine *engine = painter->paintEngine();
    if (const QPaintDevice *device = engine ? engine->paintDevice() : nullptr) {
        bool invertible = false;
        const QTransform inverse = painter->deviceTransform().inverted(&invertible);
        if (invertible)
            area = inverse.mapRect(QRectF(0, 0, device->width(), device->height()));
    }
    if (painter->hasClipping())
        area &= painter->clipBoundingRect();
    return area;
}

} // namespace

QIcon QSpectrumStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const QIcon icon = QCommonStyle::standardIcon(standardIcon, option, widget);
    // The base style's glyphs are dark whatever the background.
    if (!isSchemeGlyph(standardIcon) || icon.isNull())
        return icon;
    return QIcon(new SchemeGlyphEngine(icon));
}

void QSpectrumStyle::followSchemeBackground(QObject *object)
{
    auto *area = qobject_cast<QMdiArea *>(object);
    if (!area)
        return;
    // Qt gives an MDI area the dark grey of the palette it was made with; the area around its
    // windows takes the scheme's darker panel instead.
    const QBrush current = area->background();
    const QVariant given = area->property(SchemeMdiBackgroundProperty);
    const bool qtDefault = current == QApplication::palette(area).brush(QPalette::Dark)
        || current == area->palette().brush(QPalette::Dark);
    if (!qtDefault && !(given.canConvert<QBrush>() && given.value<QBrush>() == current))
        return;
    const QBrush scheme(S::BackgroundColor.darker(MdiBackgroundDarkFactor));
    area->setProperty(SchemeMdiBackgroundProperty, QVariant::fromValue(scheme));
    if (current != scheme)
        area->setBackground(scheme);
}

QPixmap QSpectrumStyle::standardPixmap(
    StandardPixmap standardPixmap, const QStyleOption *option, const QWidget *widget) const
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QPixmap pixmap = QCommonStyle::standardPixmap(standardPixmap, option, widget);
    QT_WARNING_POP
    if (!isSchemeGlyph(standardPixmap))
        return pixmap;
    const bool enabled = !option || (option->state & State_Enabled);
    return tintedPixmap(pixmap, S::TextStateColors[enabled ? Normal : Disabled]);
}

QColor QSpectrumStyle::markColor(const QStyleOption *option)
{
    // The indicator colour keeps a contrast of at least 3:1 to the background at every level.
    if (!(option->state & State_Enabled))
        return mixColors(S::BackgroundColor, S::IndicatorColors[Normal], DisabledMarkMix);
    return S::IndicatorColors[Normal];
}

void QSpectrumStyle::drawSliderTickmarks(
    const QStyleOptionSlider *slider, QPainter *painter, const QWidget *widget) const
{
    const bool above = slider->tickPosition & QSlider::TicksAbove;
    const bool below = slider->tickPosition & QSlider::TicksBelow;
    if (!(above || below) || slider->maximum < slider->minimum)
        return;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const QRect &r = slider->rect;
    const qint64 along
        = horizontal ? qint64(r.right()) - r.left() + 1 : qint64(r.bottom()) - r.top() + 1;
    const int handleLength = proxy()->pixelMetric(PM_SliderLength, slider, widget);
    // The marks run from the edge to 2 pixels short of the tick-mark offset, on either side.
    const int markLength = proxy()->pixelMetric(PM_SliderTickmarkOffset, slider, widget) - 1;
    if (markLength <= 0 || along < handleLength)
        return;
    const int span = int(along - handleLength);

    // Values are walked in 64 bits: a range near 2^31 and a step of 1 must neither overflow nor
    // be walked value by value.
    const qint64 range = qint64(slider->maximum) - slider->minimum;
    qint64 interval = slider->tickInterval;
    if (interval <= 0) {
        // As Qt's sliders: the single step, or the page step where single steps lie closer than
        // 3 pixels.
        interval = slider->singleStep;
        if (range > 0 && double(interval) * span / double(range) < 3.0)
            interval = slider->pageStep;
    }
    interval = std::max<qint64>(interval, 1);
    const qint64 marks = range / interval + 1;

    // One mark per pixel at most, and only on the pixels the painter can reach: where marks lie
    // closer than a pixel, every pixel has one.
    const int start = (horizontal ? r.left() : r.top()) + handleLength / 2;
    const QRectF visible = paintableArea(painter);
    const qreal from = (horizontal ? visible.left() : visible.top()) - start;
    const qreal to = (horizontal ? visible.right() : visible.bottom()) - start;
    const int first = int(std::clamp<qreal>(std::floor(from), 0, span));
    const int last = int(std::clamp<qreal>(std::ceil(to), 0, span));
    if (to < 0 || from > span)
        return;
    QVector<int> positions;
    if (marks > qint64(span) + 1) {
        for (int pos = first; pos <= last; ++pos)
            positions.append(pos);
    } else {
        // Values rounded to pixels as QStyle::sliderPositionFromValue does, in 64 bits: Qt's own
        // function divides by zero for some ranges near the int limits.
        const auto add = [&](qint64 offset) {
            const qint64 p = slider->upsideDown ? range - offset : offset;
            int pos = 0;
            if (range > 0 && span > 0)
                pos = range > INT_MAX / 4096 ? int(double(p) * span / double(range))
                                             : int((2 * p * span + range) / (2 * range));
            if (pos >= first && pos <= last && (positions.isEmpty() || positions.last() != pos))
                positions.append(pos);
        };
        // The marks that can land in the reachable pixels, with a pixel to spare on each side.
        const double perPixel = span > 0 ? double(range) / span : 0.0;
        double low = (first - 2) * perPixel;
        double high = (last + 2) * perPixel;
        if (slider->upsideDown)
            std::tie(low, high) = std::make_pair(range - high, range - low);
        const qint64 firstMark = std::max<qint64>(0, qint64(std::floor(low / double(interval))));
        const qint64 lastMark
            = std::min<qint64>(marks - 1, qint64(std::ceil(high / double(interval))));
        for (qint64 k = firstMark; k <= lastMark; ++k)
            add(k * interval);
        add(range);
    }

    QVector<QRect> rects;
    rects.reserve(positions.size() * 2);
    for (const int pos : positions) {
        const int at = start + pos;
        if (horizontal) {
            if (above)
                rects.append(QRect(at, r.top(), 1, markLength));
            if (below)
                rects.append(QRect(at, r.bottom() - markLength + 1, 1, markLength));
        } else {
            if (above)
                rects.append(QRect(r.left(), at, markLength, 1));
            if (below)
                rects.append(QRect(r.right() - markLength + 1, at, markLength, 1));
        }
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(markColor(slider));
    painter->drawRects(rects);
}

void QSpectrumStyle::drawTitleBarComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *titleBar = optionCast<QStyleOptionTitleBar>(option);
    if (!titleBar || !painter)
        return;
    const bool enabled = titleBar->state & State_Enabled;
    if (titleBar->subControls & SC_TitleBarLabel) {
        // The active window's title bar has the checked fill of a selected tab.
        const bool active = titleBar->state & State_Active;
        painter->fillRect(
            titleBar->rect, S::ToolButtonFillColors[active && enabled ? Checked : Normal]);
        QRect caption
            = boundedRect(proxy()->subControlRect(CC_TitleBar, titleBar, SC_TitleBarLabel, widget));
        caption.setLeft(caption.left() + TitleBarCaptionInset);
        QPalette palette = titleBar->palette;
        palette.setColor(QPalette::WindowText, S::TextStateColors[enabled ? Normal : Disabled]);
        proxy()->drawItemText(painter, caption,
            int(QStyle::visualAlignment(titleBar->direction, Qt::AlignLeft | Qt::AlignVCenter))
                | Qt::TextSingleLine,
            palette, enabled, titleBar->text, QPalette::WindowText);
    }

    // Tool windows and dock widgets close with the smaller cross.
    const bool toolWindow = (titleBar->titleBarFlags & Qt::WindowType_Mask) == Qt::Tool
        || qobject_cast<const QDockWidget *>(widget);
    const TitleBarButton buttons[] = {
        {SC_TitleBarCloseButton, toolWindow ? SP_DockWidgetCloseButton : SP_TitleBarCloseButton},
        {SC_TitleBarMaxButton, SP_TitleBarMaxButton},
        {SC_TitleBarNormalButton, SP_TitleBarNormalButton},
        {SC_TitleBarMinButton, SP_TitleBarMinButton},
        {SC_TitleBarShadeButton, SP_TitleBarShadeButton},
        {SC_TitleBarUnshadeButton, SP_TitleBarUnshadeButton},
        {SC_TitleBarContextHelpButton, SP_TitleBarContextHelpButton},
    };
    QStyleOptionTitleBar button = *titleBar;
    for (const TitleBarButton &part : buttons) {
        if (!(titleBar->subControls & part.subControl) || !offersButton(*titleBar, part.subControl))
            continue;
        const QRect rect = proxy()->subControlRect(CC_TitleBar, titleBar, part.subControl, widget);
        if (!rect.isValid())
            continue;
        const bool activePart = titleBar->activeSubControls & part.subControl;
        button.rect = rect;
        button.state = titleBar->state & State_Enabled;
        if (activePart)
            button.state |= titleBar->state & (State_MouseOver | State_Sunken);
        // Buttons raise only under the pointer or while pressed, as the host's do.
        if (button.state & (State_MouseOver | State_Sunken))
            drawToolPanel(rect, &button, painter, 0);
        const QIcon icon = proxy()->standardIcon(part.icon, &button, widget);
        const QPixmap glyph = pickIconPixmap(
            icon, QSize(TitleBarGlyphSize, TitleBarGlyphSize), nullptr, widget, enabled, false);
        proxy()->drawItemPixmap(painter, rect, Qt::AlignCenter, glyph);
    }

    if ((titleBar->subControls & SC_TitleBarSysMenu)
        && (titleBar->titleBarFlags & Qt::WindowSystemMenuHint)) {
        const QRect rect
            = proxy()->subControlRect(CC_TitleBar, titleBar, SC_TitleBarSysMenu, widget);
        const QIcon icon = titleBar->icon.isNull()
            ? proxy()->standardIcon(SP_TitleBarMenuButton, titleBar, widget)
            : titleBar->icon;
        const int extent = proxy()->pixelMetric(PM_SmallIconSize, titleBar, widget);
        if (rect.isValid())
            proxy()->drawItemPixmap(painter, rect, Qt::AlignCenter,
                pickIconPixmap(icon, QSize(extent, extent), nullptr, widget, enabled, false));
    }
}

void QSpectrumStyle::drawDialComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *) const
{
    const auto *dial = optionCast<QStyleOptionSlider>(option);
    if (!dial || !painter)
        return;
    const QRectF bounds(dial->rect);
    const qreal side = std::min(bounds.width(), bounds.height());
    const bool notches = (dial->subControls & SC_DialTickmarks) && dial->tickInterval > 0;
    const qreal margin = notches ? DialNotchLength + DialNotchGap : 0.5;
    const QPointF centre = bounds.center();
    // The outline's leftmost point lies on a pixel centre, so that it is drawn sharp there.
    const qreal edge = std::floor(centre.x() - (side / 2.0 - margin)) + 0.5;
    const qreal radius = centre.x() - edge;
    if (radius <= DialMinPointerRadius)
        return;
    const bool enabled = dial->state & State_Enabled;
    const bool focused = enabled && (dial->state & State_HasFocus);

    AntialiasGuard guard(painter);
    painter->save();
    if (notches) {
        const qint64 range
            = std::min<qint64>(qint64(dial->maximum) - dial->minimum, DialMaxNotchRange);
        const qreal inner = radius + DialNotchGap;
        // At most one notch per device pixel of the arc they stand on.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const qreal sweep = dial->dialWrapping ? WrappingDialSweep : DialSweep;
        const qint64 arcPixels = qint64(qDegreesToRadians(sweep) * inner * ratio);
        const qint64 count
            = std::min((range + dial->tickInterval - 1) / dial->tickInterval, arcPixels);
        painter->setPen(solidPen(markColor(dial), 1.0));
        for (qint64 i = 0; count > 0 && i <= count; ++i) {
            const qreal angle = dialAngle(*dial, qreal(i) / count);
            painter->drawLine(pointOnCircle(centre, inner, angle),
                pointOnCircle(centre, inner + DialNotchLength, angle));
        }
    }

    // The face: a field with an outline that keeps its contrast to the background; keyboard
    // focus shows as the accent outline the focused controls use.
    painter->setBrush(S::FieldFillColors[hoverState(dial)]);
    painter->setPen(solidPen(focused ? S::AccentColor : markColor(dial), 1.0));
    painter->drawEllipse(centre, radius, radius);

    const qreal range = qreal(dial->maximum) - dial->minimum;
    const qreal fraction = range > 0 ? (qreal(dial->sliderPosition) - dial->minimum) / range : 0.5;
    const qreal pointer = std::max(DialMinPointerRadius, DialPointerRadiusFactor * radius);
    const QPointF at = pointOnCircle(
        centre, std::max(0.0, radius - pointer - DialPointerRimGap), dialAngle(*dial, fraction));
    // The pointer follows the slider handle's colours.
    QColor fill = S::IndicatorColors[Normal];
    if (!enabled)
        fill = markColor(dial);
    else if (focused)
        fill = S::AccentColor;
    else if (dial->state & State_MouseOver)
        fill = S::IndicatorColors[Hover];
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(at, pointer, pointer);
    painter->restore();
}

void QSpectrumStyle::drawToolBarControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The panel alone: the base class adds a raised bevel around it.
    if (optionCast<QStyleOptionToolBar>(option) && painter)
        proxy()->drawPrimitive(PE_PanelToolBar, option, painter, widget);
}

void QSpectrumStyle::drawDockWidgetTitleControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *dock = optionCast<QStyleOptionDockWidget>(option);
    if (!dock || !painter)
        return;
    // The base class draws the frame of a movable title; it would lay the caption over the whole
    // title, under the buttons. The caption gets the room left of them (right of them, mirrored).
    QStyleOptionDockWidget frame = *dock;
    frame.title.clear();
    QCommonStyle::drawControl(CE_DockWidgetTitle, &frame, painter, widget);
    if (dock->title.isEmpty())
        return;
    QRect text = boundedRect(proxy()->subElementRect(SE_DockWidgetTitleBarText, dock, widget));
    painter->save();
    if (dock->verticalTitleBar) {
        // Laid out across and drawn turned by a quarter, reading upwards.
        const QRect &rect = dock->rect;
        const QRect turned = rect.transposed();
        text = QRect(turned.left() + rect.bottom() - text.bottom(),
            turned.top() + text.left() - rect.left(), text.height(), text.width());
        painter->translate(turned.left(), turned.top() + turned.width());
        painter->rotate(-90);
        painter->translate(-turned.left(), -turned.top());
    }
    // The base class's indent from the ends of the title.
    const int indent = painter->fontMetrics().descent() + 1;
    text.adjust(indent, 0, -indent, 0);
    proxy()->drawItemText(painter, text,
        int(QStyle::visualAlignment(dock->direction, Qt::AlignLeft | Qt::AlignVCenter))
            | Qt::TextSingleLine,
        dock->palette, dock->state & State_Enabled, dock->title, QPalette::WindowText);
    painter->restore();
}

void QSpectrumStyle::drawSplitterControl(const QStyleOption *option, QPainter *painter) const
{
    if (!option || !painter)
        return;
    // A horizontal splitter has upright handles, whose dots are stacked from top to bottom.
    const bool upright = option->state & State_Horizontal;
    const QRect &r = option->rect;
    const int gripLength
        = SplitterGripDots * SplitterGripDotSize + (SplitterGripDots - 1) * SplitterGripDotSpacing;
    const int step = SplitterGripDotSize + SplitterGripDotSpacing;
    QColor color = S::ArrowColors[hoverState(option)];
    if ((option->state & State_Sunken) && (option->state & State_Enabled))
        color = S::ArrowColors[Hover];
    for (int i = 0; i < SplitterGripDots; ++i) {
        const QPoint topLeft = upright ? QPoint(r.left() + (r.width() - SplitterGripDotSize) / 2,
                                   r.top() + (r.height() - gripLength) / 2 + i * step)
                                       : QPoint(r.left() + (r.width() - gripLength) / 2 + i * step,
                                           r.top() + (r.height() - SplitterGripDotSize) / 2);
        painter->fillRect(QRect(topLeft, QSize(SplitterGripDotSize, SplitterGripDotSize)), color);
    }
}

} // namespace ZOVEKQtManager
