// The host-look widget style.
#pragma once

#include "colorscheme/uicolorscheme.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QVector>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QItemDelegate>

#include <memory>

QT_FORWARD_DECLARE_CLASS(QEvent)
QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QPen)
QT_FORWARD_DECLARE_CLASS(QStyleOptionMenuItem)
QT_FORWARD_DECLARE_CLASS(QStyleOptionSlider)
QT_FORWARD_DECLARE_CLASS(QTimerEvent)
QT_FORWARD_DECLARE_CLASS(QWidget)

// moc does not see the namespace, so the meta-object class name is the bare "QSpectrumStyle" that
// style selection tests with QObject::inherits; the moc output is compiled in qspectrumstyle.cpp.
#ifndef Q_MOC_RUN
namespace ZOVEKQtManager {
#endif

class QSpectrumStyle : public QCommonStyle
{
    Q_OBJECT

public:
    // The item delegate of combo-box popups (combopopupdelegate.h).
    class ComboPopupDelegate;

    explicit QSpectrumStyle(bool primary);
    ~QSpectrumStyle() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    // The palette and application forms stay QCommonStyle's.
    using QCommonStyle::polish;
    using QCommonStyle::unpolish;

    QPalette standardPalette() const override;

    QRect subElementRect(
        SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
        const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override;
    QPixmap generatedIconPixmap(
        QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
        Qt::Orientation orientation, const QStyleOption *option,
        const QWidget *widget) const override;

    bool isPrimary() const { return primary; }

    // Animation state of busy progress bars, for the busy-bar painting and for tests.
    bool isAnimating(const QWidget *bar) const;
    // Milliseconds on the animation clock when bar's animation started; -1 when not animated.
    int animationStartTime(const QWidget *bar) const;
    // Current reading of the animation clock in milliseconds; -1 while idle.
    qint64 animationClockReading() const;
    int animatedProgressBarCount() const { return animatedProgressBars.size(); }
    int progressAnimationTimerId() const { return animationTimerId; }

    // Painting routines of the toolkit that QStyle does not reach on its own: an arrow glyph
    // (also of a scroll bar), a button's bevel, and the icon pixmap of the best size for the
    // request (the combo popup delegate uses it too).
    void drawArrow(const QRectF &rect, Qt::ArrowType direction, const QStyleOption *option,
        QPainter *painter, bool scrollBarArrow) const;
    void drawButtonBevel(const QRect &rect, const QStyleOption *option, QPainter *painter,
        const QWidget *widget, bool accentOnFocus) const;
    QPixmap pickIconPixmap(const QIcon &icon, const QSize &requested, QSize *logicalSize,
        const QWidget *widget, bool enabled, bool on) const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend void ReloadPaintResources();

    // Painting toolkit, primitives and item text.
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    // Edges of a button segment that touch a neighbouring segment; joined edges get square
    // corners.
    enum JoinedEdge { JoinedLeft = 1, JoinedRight = 2, JoinedTop = 4, JoinedBottom = 8 };

    // Switches the painter's anti-aliasing to the wanted value for its lifetime: on unless the
    // debug option to paint without anti-aliasing is set, or off when asked for.
    class AntialiasGuard
    {
    public:
        explicit AntialiasGuard(QPainter *painter);
        AntialiasGuard(QPainter *painter, bool antialias);
        ~AntialiasGuard();
        AntialiasGuard(const AntialiasGuard &) = delete;
        AntialiasGuard &operator=(const AntialiasGuard &) = delete;

    private:
        QPainter *painter;
        bool previous = false;
        bool restore = false;
    };

    // The pen of all host-look lines: solid, square caps, miter joins.
    static QPen solidPen(const QColor &color, qreal width);
    // Disabled, Hover or Normal from State_Enabled and State_MouseOver, the order most sets use.
    static ControlState hoverState(const QStyleOption *option);

    // Fills the ellipse in rect with the colour, no line; leaves that pen and brush set.
    static void fillEllipse(const QRectF &rect, const QColor &color, QPainter *painter);
    // The fill a style sheet gives a push button, or an invalid colour.
    static QColor styleSheetButtonFill(const QStyleOption *option, const QWidget *widget);
    // Moves a spin box's field off its buttons where a style sheet laid it over them.
    static void keepSpinFieldBesideButtons(QObject *object);
    void fillFieldBackground(
        const QRect &rect, const QStyleOption *option, QPainter *painter, bool inset) const;
    void drawFieldFrame(const QRect &rect, const QStyleOption *option, QPainter *painter,
        const QWidget *widget, bool backgroundBand) const;
    void drawPlainFrame(const QRect &rect, const QStyleOption *option, QPainter *painter) const;
    void drawGroupFrame(const QRect &rect, const QStyleOption *option, QPainter *painter,
        bool backgroundBand) const;
    void fillBasePanel(
        const QRect &rect, const QStyleOption *option, QPainter *painter, bool inset) const;
    void drawFlatToolPanel(const QRect &rect, const QStyleOption *option, QPainter *painter,
        bool mixWithBackground) const;
    void drawToolPanel(
        const QRect &rect, const QStyleOption *option, QPainter *painter, int joinedEdges) const;
    // Loads the style's icons and the busy-bar texture of the colour scheme; they belong to the
    // scheme, not to an instance.
    static void ensurePaintResources();

    // Primitive elements, in the order of QStyle::PrimitiveElement.
    void drawFramePrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawFrameGroupBoxPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawFrameLineEditPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawFrameMenuPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawFrameTabWidgetPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPanelButtonToolPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPanelLineEditPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPanelBarPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorArrowPrimitive(
        Qt::ArrowType direction, const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorButtonDropDownPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawIndicatorBranchPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawIndicatorTabClosePrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorCheckBoxPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorHeaderArrowPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorMenuCheckMarkPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawIndicatorRadioButtonPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorToolBarSeparatorPrimitive(
        const QStyleOption *option, QPainter *painter) const;
    void drawPanelTipLabelPrimitive(const QStyleOption *option, QPainter *painter) const;
    void drawIndicatorItemViewItemDropPrimitive(
        const QStyleOption *option, QPainter *painter) const;
    // The separator bar of QFrame::HLine and QFrame::VLine frames.
    void drawSeparatorBar(const QStyleOption *option, QPainter *painter, bool horizontal) const;
    // Colour of check boxes and radio buttons.
    static QColor indicatorColor(const QStyleOption *option);

    // Tabulated item text: columns at the given stops, x in the rectangle's coordinate system.
    void drawTabulatedText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        const QString &text, QPalette::ColorRole textRole, const QVector<int> &stops) const;

    void StartProgressAnimation(QWidget *bar);
    void StopProgressAnimation(QWidget *widget);
    void progressBarEvent(QObject *watched, QEvent *event);
    void inputFieldFocusEvent(QObject *watched, QEvent *event);
    void updateDescendantFocusLook(QWidget *descendant, const QPalette &fieldPalette, bool focusIn);

    // polish, step by step; true from polishTextFieldMenu ends polishing.
    bool polishTextFieldMenu(QWidget *widget);
    void polishPalette(QWidget *widget);
    void polishPushButton(QWidget *widget);
    void polishButtonFocusPolicy(QWidget *widget);
    void polishComboPopup(QWidget *widget);
    // Sets up the popup of a combo box this style serves as QComboBox is about to size it: a
    // popup that QComboBox made after the box was polished still has Qt's own delegate.
    void preparePopupForSizing(const QWidget *widget) const;

    QSize pushButtonSizeFromContents(
        const QStyleOption *option, const QSize &size, const QWidget *widget) const;
    QSize toolButtonSizeFromContents(
        const QStyleOption *option, const QSize &contentsSize, const QWidget *widget) const;
    QSize menuItemSizeFromContents(const QStyleOption *option, const QSize &contentsSize,
        const QSize &size, const QWidget *widget) const;
    QSize menuBarItemSizeFromContents(
        const QStyleOption *option, const QSize &contentsSize, const QSize &size) const;
    QSize headerSectionSizeFromContents(
        const QStyleOption *option, const QSize &size, const QWidget *widget) const;
    QRect headerLabelRect(const QStyleOption *option, const QWidget *widget) const;
    QRect headerArrowRect(const QStyleOption *option, const QWidget *widget) const;
    QRect lineEditContentsRect(const QStyleOption *option, const QWidget *widget) const;
    QRect shapedFrameContentsRect(const QStyleOption *option) const;
    int sliderMetric(PixelMetric metric, const QStyleOption *option) const;

    // Every animated busy bar, with the clock reading in milliseconds when it started. The key is
    // only compared, never dereferenced: a destroyed bar leaves through its destroyed signal.
    QHash<QWidget *, int> animatedProgressBars;
    std::unique_ptr<QElapsedTimer> animationClock;
    int animationTimerId = 0;
    QHash<QWidget *, QMetaObject::Connection> barDestroyedConnections;
    bool primary;

    // Controls, complex controls and sub-control geometry.
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
        SubControl subControl, const QWidget *widget) const override;

private:
    // drawControl, in the order of QStyle::ControlElement.
    void drawPushButtonBevelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPushButtonLabelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawTabBarTabShapeControl(const QStyleOption *option, QPainter *painter) const;
    void drawTabBarTabLabelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawProgressBarGrooveControl(const QStyleOption *option, QPainter *painter) const;
    void drawProgressBarContentsControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawProgressBarLabelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawMenuItemControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawMenuSectionTitle(
        const QStyleOptionMenuItem *item, QPainter *painter, const QWidget *widget) const;
    void drawMenuTearoffControl(const QStyleOption *option, QPainter *painter) const;
    void drawMenuBarItemControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawToolButtonLabelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawHeaderSectionControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawHeaderLabelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawSizeGripControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawScrollBarLineControl(
        ControlElement element, const QStyleOption *option, QPainter *painter) const;
    void drawScrollBarSliderControl(const QStyleOption *option, QPainter *painter) const;
    void drawComboBoxLabelControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawShapedFrameControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

    // drawComplexControl, in the order of QStyle::ComplexControl.
    void drawSpinBoxComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawComboBoxComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawScrollBarComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawSliderComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawToolButtonComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawGroupBoxComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;

    // subControlRect, in the order of QStyle::ComplexControl.
    QRect spinBoxSubControlRect(
        const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const;
    QRect comboBoxSubControlRect(
        const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const;
    QRect scrollBarSubControlRect(
        const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const;
    QRect sliderSubControlRect(
        const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const;

    // Window parts, dials, marks, splitters and focus frames.
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap standardPixmap, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

private:
    // An MDI area's empty background in the scheme's colours, unless the program chose its own.
    static void followSchemeBackground(QObject *object);
    // Tick marks of sliders and notches of dials.
    static QColor markColor(const QStyleOption *option);
    void drawTitleBarComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawDialComplexControl(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    // The tick marks of a slider, in the mark colour, as long below as above.
    void drawSliderTickmarks(
        const QStyleOptionSlider *slider, QPainter *painter, const QWidget *widget) const;
    void drawSplitterControl(const QStyleOption *option, QPainter *painter) const;
    void drawToolBarControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawDockWidgetTitleControl(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawFrameFocusRectPrimitive(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
};

#ifndef Q_MOC_RUN
// The one shared style, constructed without parent on first use.
QSpectrumStyle *GetPrimaryStyle();
// The primary style when there is one, else null; makes none.
QSpectrumStyle *ExistingPrimaryStyle();
// Reloads the painting resources after a scheme change; makes no style.
void ReloadPaintResources();
// A new plug-in (non-primary) instance.
QSpectrumStyle *CreateStyleInstance();
// Whether style was the QSpectrumStyle that began polishing a widget most recently and widget
// was that widget; ClearPolishWitness forgets it. Handing a style over tells by it whether
// QWidget::setStyle has polished the widget already.
bool WasLastPolishedBy(const QWidget *widget, const QStyle *style);
void ClearPolishWitness();
// The border rule of header sections: neighbouring sections overlap their shared border, and
// sections in an item view also overlap the view's frame.
QRect AdjustHeaderSectionRect(const QStyleOption *option, const QWidget *widget, const QRect &rect);

} // namespace ZOVEKQtManager
#endif
