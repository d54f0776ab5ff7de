// The QStyle contract of the host look, as Qt's widgets rely on it: every element, sub-control,
// size and metric answers any option without crashing; calls made inside the style reach a proxy
// style on top; mnemonics are interpreted, never shown as "&"; sub-controls lie inside their
// control; and the widgets a plug-in uses in ordinary dialogs (menus, menu bars, tool buttons,
// combo boxes, buttons) render and behave right with the host look as the application style.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/combopopupdelegate.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "tests/controlpainting/paintprobe.h"
#include "tests/primitivepainting/paintrecorder.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <vector>

using namespace ZOVEKQtManager;
using namespace PaintProbe;
using S = UIColorScheme;

namespace {

// The application style of this test: the host look under a proxy that records what reaches
// it, as QAppStyle and Qt's own test styles sit on top of a style.
class RecordingProxy : public QProxyStyle
{
public:
    // Holds a record for all three kinds of call. Primitive and Control entries fill element and
    // leave flags 0 and text empty; ItemText entries fill flags and text and leave element 0.
    struct Call
    {
        enum Kind { Primitive, Control, ItemText } kind;
        int element;
        int flags;
        QString text;
    };

    // QProxyStyle takes ownership of the base and registers itself as the base's proxy. That is
    // how a call the base makes through proxy() comes back to the overrides below.
    explicit RecordingProxy(QStyle *base) : QProxyStyle(base) { }

    // Records before forwarding, so an outer call stands ahead of the nested calls it causes. The
    // two overrides below keep the same order.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        calls.push_back({Call::Primitive, int(element), 0, QString()});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        calls.push_back({Call::Control, int(element), 0, QString()});
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text, QPalette::ColorRole textRole) const override
    {
        calls.push_back({Call::ItemText, 0, flags, text});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
    // Answers the focus hint itself while a test has set buttonFocusPolicy and passes on
    // everything else. A button reads this hint in its constructor, so the field has to be set
    // before the button is created, as focusPolicy() does.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override
    {
        // The focus policy buttons take from the application's style when they are made.
        if (hint == SH_Button_FocusPolicy && buttonFocusPolicy != Qt::NoFocus)
            return buttonFocusPolicy;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Searches all calls recorded since the last cleanup(). The kind is compared as well as the
    // number because the enums overlap: 0 is both PE_Frame and CE_PushButton.
    bool sawPrimitive(PrimitiveElement element) const
    {
        return std::any_of(calls.begin(), calls.end(), [element](const Call &call) {
            return call.kind == Call::Primitive && call.element == element;
        });
    }

    // Mutable because the draw functions that append to it are const in QStyle. It grows until
    // cleanup() empties it.
    mutable std::vector<Call> calls;
    Qt::FocusPolicy buttonFocusPolicy = Qt::NoFocus; // NoFocus: the base style's answer
};

// A style option of each kind, default-constructed or initialised from a widget with text,
// icon and every sub-control, so that each element meets the option kinds it reads and the ones
// it does not.
// Style options have no virtual destructor: a shared pointer deletes each as what it is.
template<class T>
std::shared_ptr<QStyleOption> makeOption(const QWidget *widget, const QRect &rect)
{
    // The options keep their defaults when there is no widget: the given rect is ignored and the
    // rectangle stays empty, so the style also meets options nobody filled in.
    auto option = std::make_shared<T>();
    if (!widget)
        return option;
    option->initFrom(widget);
    option->rect = rect;
    // The flags are added to what initFrom() read from the widget. The test's widgets are not
    // shown, so hover and focus would otherwise be missing and those paths would not run.
    option->state |= QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_HasFocus;
    return option;
}

QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Builds one option of each kind in the list and, given a widget, fills in the fields of the kinds
// it recognises. Without a widget the pool is returned as constructed.
// everyElementTakesAnyOption() pairs each of these with every element, whether or not the kinds
// match.
std::vector<std::shared_ptr<QStyleOption>> optionPool(const QWidget *widget, const QRect &rect)
{
    std::vector<std::shared_ptr<QStyleOption>> pool;
    pool.push_back(makeOption<QStyleOption>(widget, rect));
    pool.push_back(makeOption<QStyleOptionFocusRect>(widget, rect));
    pool.push_back(makeOption<QStyleOptionFrame>(widget, rect));
    pool.push_back(makeOption<QStyleOptionTabWidgetFrame>(widget, rect));
    pool.push_back(makeOption<QStyleOptionTabBarBase>(widget, rect));
    pool.push_back(makeOption<QStyleOptionHeader>(widget, rect));
    pool.push_back(makeOption<QStyleOptionButton>(widget, rect));
    pool.push_back(makeOption<QStyleOptionTab>(widget, rect));
    pool.push_back(makeOption<QStyleOptionToolBar>(widget, rect));
    pool.push_back(makeOption<QStyleOptionProgressBar>(widget, rect));
    pool.push_back(makeOption<QStyleOptionMenuItem>(widget, rect));
    pool.push_back(makeOption<QStyleOptionDockWidget>(widget, rect));
    pool.push_back(makeOption<QStyleOptionViewItem>(widget, rect));
    pool.push_back(makeOption<QStyleOptionToolBox>(widget, rect));
    pool.push_back(makeOption<QStyleOptionRubberBand>(widget, rect));
    pool.push_back(makeOption<QStyleOptionComplex>(widget, rect));
    pool.push_back(makeOption<QStyleOptionSlider>(widget, rect));
    pool.push_back(makeOption<QStyleOptionSpinBox>(widget, rect));
    pool.push_back(makeOption<QStyleOptionToolButton>(widget, rect));
    pool.push_back(makeOption<QStyleOptionComboBox>(widget, rect));
    pool.push_back(makeOption<QStyleOptionTitleBar>(widget, rect));
    pool.push_back(makeOption<QStyleOptionGroupBox>(widget, rect));
    pool.push_back(makeOption<QStyleOptionSizeGrip>(widget, rect));
    if (!widget)
        return pool;
    // One string covers three cases of label text: "&T" is a mnemonic, "&&" an escaped ampersand,
    // and the tab separates a shortcut as menu items do.
    const QString text = QStringLiteral("&Text && more\tCtrl+T");
    // Each option goes to the first branch whose cast succeeds. qstyleoption_cast compares the
    // option's type and version, so a kind that no branch names keeps what initFrom() gave it.
    for (const auto &option : pool) {
        if (auto *button = qstyleoption_cast<QStyleOptionButton *>(option.get())) {
            button->text = text;
            button->icon = redIcon();
            button->iconSize = QSize(16, 16);
            button->features = QStyleOptionButton::HasMenu;
        } else if (auto *item = qstyleoption_cast<QStyleOptionMenuItem *>(option.get())) {
            item->text = text;
            item->icon = redIcon();
            item->maxIconWidth = 16;
            item->tabWidth = 40;
            item->checked = true;
            item->menuItemType = QStyleOptionMenuItem::SubMenu;
        } else if (auto *tool = qstyleoption_cast<QStyleOptionToolButton *>(option.get())) {
            // The tool button is handled ahead of the general complex branch because it is a
            // complex option too. In the other order the cast to QStyleOptionComplex would take it
            // first and its text, arrow and menu features would stay unset.
            tool->text = text;
            tool->iconSize = QSize(16, 16);
            tool->features = QStyleOptionToolButton::Arrow | QStyleOptionToolButton::MenuButtonPopup
                | QStyleOptionToolButton::HasMenu;
            tool->arrowType = Qt::LeftArrow;
            tool->subControls = QStyle::SC_All;
        } else if (auto *complex = qstyleoption_cast<QStyleOptionComplex *>(option.get())) {
            // The cast to QStyleOptionComplex accepts every complex kind, so sliders, title bars,
            // group boxes and combo boxes all get SC_All here and their own fields from the nested
            // casts.
            complex->subControls = QStyle::SC_All;
            if (auto *slider = qstyleoption_cast<QStyleOptionSlider *>(complex)) {
                // A range of 0 to 100 with the position at 40 puts the handle between the ends, so
                // the parts on both sides of it have a length.
                slider->maximum = 100;
                slider->sliderPosition = 40;
                slider->pageStep = 10;
                slider->tickPosition = QSlider::TicksBothSides;
                slider->tickInterval = 10;
            }
            if (auto *title = qstyleoption_cast<QStyleOptionTitleBar *>(complex)) {
                title->text = text;
                title->titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint
                    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            }
            if (auto *group = qstyleoption_cast<QStyleOptionGroupBox *>(complex))
                group->text = text;
            if (auto *combo = qstyleoption_cast<QStyleOptionComboBox *>(complex))
                combo->currentText = text;
        } else if (auto *tab = qstyleoption_cast<QStyleOptionTab *>(option.get())) {
            tab->text = text;
            tab->position = QStyleOptionTab::Middle;
        } else if (auto *header = qstyleoption_cast<QStyleOptionHeader *>(option.get())) {
            header->text = text;
            header->sortIndicator = QStyleOptionHeader::SortUp;
        } else if (auto *bar = qstyleoption_cast<QStyleOptionProgressBar *>(option.get())) {
            bar->maximum = 100;
            bar->progress = 30;
            bar->text = text;
        }
    }
    return pool;
}

template<class Enum>
std::vector<int> enumValues()
{
    // Reads the values from Qt's meta-object data, so the enum must be registered with it. A value
    // that has two names appears twice. Negative values are dropped: SC_All is 0xffffffff, which
    // is -1 as an int, so callers ask for single parts and not for the whole mask.
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    std::vector<int> values;
    // The custom bases are no elements.
    for (int i = 0; i < meta.keyCount(); ++i)
        if (meta.value(i) >= 0 && !QByteArray(meta.key(i)).endsWith("CustomBase"))
            values.push_back(meta.value(i));
    return values;
}

// Every text run that QPainter hands to the paint engine while the widget paints itself.
QStringList renderedTexts(QWidget *widget)
{
    // Polishing first gives the widget its final font and palette before it paints. The caller
    // must have given the widget its size, since a label can only appear as far as there is room
    // for it.
    widget->ensurePolished();
    // The size is raised to at least 1 by 1, so an empty widget still gives the recorder a usable
    // area.
    RecordingDevice device(1, widget->size().expandedTo(QSize(1, 1)));
    // DrawChildren includes the text of child widgets and leaves out the window background. The
    // empty region stands for the whole widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QStringList texts;
    for (const PaintOperation &operation : device.operations())
        if (operation.kind == PaintOperation::Text)
            texts << operation.text;
    return texts;
}

// The shared starting point for tool-button tests: enabled, raised, icon only, without icon, arrow
// or menu features. Each test then adds or replaces the fields it is about.
QStyleOptionToolButton toolButtonOption(const QRect &rect)
{
    QStyleOptionToolButton tool;
    tool.rect = rect;
    tool.state = QStyle::State_Enabled | QStyle::State_Raised;
    tool.subControls = QStyle::SC_ToolButton;
    tool.toolButtonStyle = Qt::ToolButtonIconOnly;
    tool.iconSize = QSize(16, 16);
    return tool;
}

// The pixels that differ between two images of one size.
QRect changedArea(const QImage &a, const QImage &b)
{
    // Starts null, and uniting a null rectangle with another gives the other, so the result is
    // null exactly when no pixel differs. Otherwise it is the bounding box of the differences and
    // may contain equal pixels. The second image must be at least as large as the first.
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The height of the popup the combo box shows, opened and closed again.
int popupHeight(QComboBox &combo, bool *scrollBarShown = nullptr)
{
    // Showing the popup for the first time also polishes the view and its container, which is why
    // firstPopupAsTallAsLater() compares a first call with a second one.
    combo.showPopup();
    // The view sits inside a container widget that is the actual popup window. Its height includes
    // whatever frame and margins surround the rows.
    QWidget *container = combo.view()->parentWidget();
    const int height = container->height();
    // Has to be read while the popup is open: isVisible() is false for a child of a hidden window,
    // so after hidePopup() the answer would be false in any case.
    if (scrollBarShown)
        *scrollBarShown = combo.view()->verticalScrollBar()->isVisible();
    combo.hidePopup();
    return height;
}

} // namespace

// Qt Test calls each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows. All tests draw through the one shared style, and cleanup() resets its
// record between rows so that no row sees the calls of another.
class TestStyleContract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // Whatever the option: nothing crashes.
    void everyElementTakesAnyOption();
    void subControlsLieInsideTheirControl_data();
    void subControlsLieInsideTheirControl();
    void innerCallsReachTheProxy_data();
    void innerCallsReachTheProxy();
    void mnemonicsAreNeverShown_data();
    void mnemonicsAreNeverShown();
    void sizeHintsHaveRoom();

    // Polish keeps what the program set.
    void programDelegateSurvives_data();
    void programDelegateSurvives();
    void styleSheetedWidgetSurvivesPolish();
    void firstPopupAsTallAsLater_data();
    void firstPopupAsTallAsLater();
    void focusPolicy_data();
    void focusPolicy();

    // Menus and menu bars.
    void tearOffStrip();
    void menuShortcutColumn();
    void menuSectionTitle();
    void menuBarItems();
    void menuBarHighlight_data();
    void menuBarHighlight();

    // Buttons.
    void toolButtonArrow_data();
    void toolButtonArrow();
    void tabBarScrollButtonsShowArrows();
    void pushButtonMenuArrow();
    void splitButtonMenuPart_data();
    void splitButtonMenuPart();

private:
    // Set once in initTestCase() and owned by the application, so the tests must not delete it or
    // replace the application style. They draw through it and read its recorded calls.
    RecordingProxy *style = nullptr;
};

void TestStyleContract::initTestCase()
{
    // The order matters: resources and colour scheme are set up before the style is made. Many
    // tests take their expected colours from the scheme's static members, so these must be filled
    // by then.
    RegisterIconBundle();
    QtManager::SetupUIColorScheme(0.5);
    // A failure in initTestCase() makes Qt Test skip all test functions, so no test compares
    // pixels against an unfilled colour scheme.
    QVERIFY(S::SchemeReady);
    // The application owns its style and, through the proxy, the host look.
    style = new RecordingProxy(new QSpectrumStyle(false));
    QApplication::setStyle(style);
    // Makes sure the application uses this very object and not a wrapper around it, because the
    // tests read the record through this pointer.
    QCOMPARE(QApplication::style(), style);
}

// Runs after each test function and after each data row. Without it sawPrimitive() could be
// answered by an earlier row, and a focus policy left behind would change the buttons made by
// later tests.
void TestStyleContract::cleanup()
{
    style->calls.clear();
    style->buttonFocusPolicy = Qt::NoFocus;
}

// Has no checks of its own: it passes by reaching the end. Six widget choices meet 23 options
// each, which gives 138 pairs, and every pair goes through all elements, sizes, metrics and hints.
// Most pairs do not fit together, so a style that casts an option or widget without testing the
// result would fail here.
void TestStyleContract::everyElementTakesAnyOption()
{
    QDialog dialog;
    auto *button = new QPushButton(QStringLiteral("&Button"), &dialog);
    auto *combo = new QComboBox(&dialog);
    combo->addItem(QStringLiteral("Item"));
    auto *menu = new QMenu(&dialog);
    auto *tabs = new QTabBar(&dialog);
    // The null entry comes with default-constructed options, as when a style is called without any
    // widget. The others are of different classes, so code that looks at the widget's type meets
    // both matching and foreign ones.
    const std::vector<const QWidget *> widgets = {nullptr, &dialog, button, combo, menu, tabs};
    const QRect rect(0, 0, 80, 40);
    // The pixels are left uninitialised because nothing reads them. The image is declared before
    // the painter, so the painter is destroyed first, as Qt requires.
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);

    for (const QWidget *widget : widgets) {
        const auto pool = optionPool(widget, rect);
        for (const auto &option : pool) {
            for (int element : enumValues<QStyle::PrimitiveElement>())
                style->drawPrimitive(
                    QStyle::PrimitiveElement(element), option.get(), &painter, widget);
            for (int element : enumValues<QStyle::ControlElement>())
                style->drawControl(QStyle::ControlElement(element), option.get(), &painter, widget);
            for (int element : enumValues<QStyle::SubElement>()) {
                // The base style reads a tab bar's direction from the widget it asks for these;
                // QTabBar always passes itself.
                const bool needsTabBar = element == QStyle::SE_TabBarScrollLeftButton
                    || element == QStyle::SE_TabBarScrollRightButton;
                if (widget || !needsTabBar)
                    style->subElementRect(QStyle::SubElement(element), option.get(), widget);
            }
            for (int type : enumValues<QStyle::ContentsType>()) {
                // Asks once with empty contents and once with an ordinary size, since code that
                // adds margins or applies minimum sizes may branch on empty contents.
                style->sizeFromContents(
                    QStyle::ContentsType(type), option.get(), QSize(0, 0), widget);
                style->sizeFromContents(
                    QStyle::ContentsType(type), option.get(), QSize(50, 20), widget);
            }
            for (int metric : enumValues<QStyle::PixelMetric>())
                style->pixelMetric(QStyle::PixelMetric(metric), option.get(), widget);
            for (int hint : enumValues<QStyle::StyleHint>())
                style->styleHint(QStyle::StyleHint(hint), option.get(), widget);
            // Gives null for a plain option. The complex calls below take a QStyleOptionComplex,
            // so plain kinds go on to the next option at this point.
            const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option.get());
            if (!complex)
                continue;
            for (int control : enumValues<QStyle::ComplexControl>()) {
                style->drawComplexControl(
                    QStyle::ComplexControl(control), complex, &painter, widget);
                // The base style lays out no parts of dials (it only warns).
                if (control == QStyle::CC_Dial)
                    continue;
                // Asks for every part of every control, also those that belong to another one. The
                // values are shared between controls: 1 is the up button for a spin box and the
                // add-line arrow for a scroll bar.
                for (int part : enumValues<QStyle::SubControl>())
                    style->subControlRect(
                        QStyle::ComplexControl(control), complex, QStyle::SubControl(part), widget);
                // The point (10, 10) lies inside the 80 by 40 rectangle of the filled options and
                // outside the empty rectangle of the default ones, so both outcomes are tried.
                style->hitTestComplexControl(
                    QStyle::ComplexControl(control), complex, QPoint(10, 10), widget);
            }
        }
        // Qt permits a null option for metrics and hints, and widgets often ask that way. These
        // calls do not depend on the pool, so they run once per widget.
        for (int metric : enumValues<QStyle::PixelMetric>())
            style->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
        for (int hint : enumValues<QStyle::StyleHint>())
            style->styleHint(QStyle::StyleHint(hint), nullptr, widget);
    }
}

void TestStyleContract::subControlsLieInsideTheirControl_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("rightToLeft");

    // The rectangles start at (10, 5) and not at the origin. A style that lays parts out from (0,
    // 0) and forgets the control's offset would look right at the origin, but here its parts stick
    // out to the left or top.
    const struct
    {
        const char *name;
        QStyle::ComplexControl control;
        QRect rect;
    } controls[] = {{"spin box", QStyle::CC_SpinBox, QRect(10, 5, 90, 22)},
        {"combo box", QStyle::CC_ComboBox, QRect(10, 5, 120, 22)},
        {"horizontal scroll bar", QStyle::CC_ScrollBar, QRect(10, 5, 200, 13)},
        {"vertical scroll bar", QStyle::CC_ScrollBar, QRect(10, 5, 13, 200)},
        {"horizontal slider", QStyle::CC_Slider, QRect(10, 5, 200, 24)},
        {"vertical slider", QStyle::CC_Slider, QRect(10, 5, 24, 200)},
        {"tool button", QStyle::CC_ToolButton, QRect(10, 5, 50, 30)},
        {"title bar", QStyle::CC_TitleBar, QRect(10, 5, 300, 24)},
        {"group box", QStyle::CC_GroupBox, QRect(10, 5, 300, 120)}};
    for (const auto &c : controls) {
        // Each control gives two rows, one per direction, so the nine entries make 18 rows.
        // Mirroring inside a control with an offset is another place where a part can end up
        // outside.
        QTest::newRow(c.name) << int(c.control) << c.rect << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, right to left").arg(c.name)))
            << int(c.control) << c.rect << true;
    }
}

void TestStyleContract::subControlsLieInsideTheirControl()
{
    QFETCH(int, control);
    QFETCH(QRect, rect);
    QFETCH(bool, rightToLeft);

    const auto cc = QStyle::ComplexControl(control);
    // The switch builds the option type that belongs to the control. The shared pointer remembers
    // the real type when it is converted to the base, so the right destructor runs although style
    // options have no virtual one.
    std::shared_ptr<QStyleOptionComplex> option;
    switch (cc) {
    case QStyle::CC_SpinBox: {
        auto spin = std::make_shared<QStyleOptionSpinBox>();
        spin->frame = true;
        spin->stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option = std::move(spin);
        break;
    }
    case QStyle::CC_ComboBox: {
        auto combo = std::make_shared<QStyleOptionComboBox>();
        combo->frame = true;
        option = std::move(combo);
        break;
    }
    case QStyle::CC_ScrollBar:
    case QStyle::CC_Slider:
    case QStyle::CC_Dial: {
        auto slider = std::make_shared<QStyleOptionSlider>();
        // The longer side decides: 200 by 13 is horizontal and 13 by 200 vertical. The rows need
        // no orientation column for that reason.
        slider->orientation = rect.width() > rect.height() ? Qt::Horizontal : Qt::Vertical;
        slider->maximum = 100;
        slider->pageStep = 10;
        slider->tickPosition = QSlider::TicksBothSides;
        option = std::move(slider);
        break;
    }
    case QStyle::CC_ToolButton: {
        auto tool = std::make_shared<QStyleOptionToolButton>(toolButtonOption(rect));
        tool->features = QStyleOptionToolButton::MenuButtonPopup;
        option = std::move(tool);
        break;
    }
    case QStyle::CC_TitleBar: {
        auto title = std::make_shared<QStyleOptionTitleBar>();
        title->text = QStringLiteral("Window");
        // The flags tell the style which title bar buttons to lay out. Setting many of them fills
        // the bar, which gives more rectangles to check against its edges.
        title->titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint
            | Qt::WindowShadeButtonHint;
        option = std::move(title);
        break;
    }
    default: {
        auto group = std::make_shared<QStyleOptionGroupBox>();
        group->text = QStringLiteral("Group");
        group->subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option = std::move(group);
        break;
    }
    }
    // The common fields are written after the switch, so they replace what a helper put there. For
    // the tool button this drops State_Raised, which toolButtonOption() sets.
    option->rect = rect;
    option->state = QStyle::State_Enabled;
    option->direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    // A slider option states its orientation twice, in its own field and as a state flag, and a
    // style may read either. The flag has to be added after the state was assigned above, or it
    // would be overwritten.
    if (auto *slider = qstyleoption_cast<QStyleOptionSlider *>(option.get()))
        if (slider->orientation == Qt::Horizontal)
            slider->state |= QStyle::State_Horizontal;

    for (int part : enumValues<QStyle::SubControl>()) {
        // Parts that belong to other controls are asked for too. An invalid rectangle, with no
        // width or no height, stands for "no such part" and is skipped below.
        const QRect r = style->subControlRect(cc, option.get(), QStyle::SubControl(part), nullptr);
        if (!r.isValid())
            continue;
        // contains() includes the edges, so a part may fill the whole control. The message gives
        // the part in hexadecimal, the notation Qt uses for these bit values, followed by its
        // position and size.
        QVERIFY2(rect.contains(r),
            qPrintable(QStringLiteral("sub-control %1: %2,%3 %4x%5")
                           .arg(part, 0, 16)
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())));
    }
}

void TestStyleContract::innerCallsReachTheProxy_data()
{
    // The number selects the case in the test's switch, so the two have to be kept in step. The
    // last row, 4, goes to the default branch.
    QTest::addColumn<int>("what");
    QTest::addColumn<int>("primitive");

    // What is drawn, and the primitive that must come back through the proxy on top.
    QTest::newRow("arrow-only tool button") << 0 << int(QStyle::PE_IndicatorArrowLeft);
    QTest::newRow("split tool button") << 1 << int(QStyle::PE_IndicatorButtonDropDown);
    QTest::newRow("push button with a menu") << 2 << int(QStyle::PE_IndicatorArrowDown);
    QTest::newRow("spin box") << 3 << int(QStyle::PE_IndicatorSpinUp);
    QTest::newRow("checked menu item") << 4 << int(QStyle::PE_IndicatorMenuCheckMark);
}

void TestStyleContract::innerCallsReachTheProxy()
{
    QFETCH(int, what);
    QFETCH(int, primitive);

    // Only a surface to draw on: the result is read from the proxy's record and not from the
    // pixels.
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    switch (what) {
    case 0:
    case 1: {
        QStyleOptionToolButton tool = toolButtonOption(QRect(0, 0, 40, 30));
        if (what == 0) {
            tool.features = QStyleOptionToolButton::Arrow;
            tool.arrowType = Qt::LeftArrow;
        } else {
            // Added to SC_ToolButton, so the button is drawn as two parts with the menu part
            // active. The MenuButtonPopup feature below marks the same thing in the option's
            // features.
            tool.subControls |= QStyle::SC_ToolButtonMenu;
            tool.features = QStyleOptionToolButton::MenuButtonPopup;
        }
        style->drawComplexControl(QStyle::CC_ToolButton, &tool, &painter, nullptr);
        break;
    }
    case 2: {
        QStyleOptionButton button;
        button.rect = QRect(0, 0, 120, 26);
        button.state = QStyle::State_Enabled;
        button.text = QStringLiteral("Options");
        button.features = QStyleOptionButton::HasMenu;
        style->drawControl(QStyle::CE_PushButton, &button, &painter, nullptr);
        break;
    }
    case 3: {
        QStyleOptionSpinBox spin;
        spin.rect = QRect(0, 0, 80, 22);
        spin.state = QStyle::State_Enabled;
        spin.subControls = QStyle::SC_All;
        spin.stepEnabled = QAbstractSpinBox::StepUpEnabled;
        style->drawComplexControl(QStyle::CC_SpinBox, &spin, &painter, nullptr);
        break;
    }
    default: {
        QStyleOptionMenuItem item;
        item.rect = QRect(0, 0, 120, 22);
        item.state = QStyle::State_Enabled;
        item.text = QStringLiteral("Checked");
        item.checked = true;
        // The checked field alone does not make an item checkable, because checkType starts as
        // NotCheckable. NonExclusive asks for a check mark and not for a radio mark.
        item.checkType = QStyleOptionMenuItem::NonExclusive;
        style->drawControl(QStyle::CE_MenuItem, &item, &painter, nullptr);
        break;
    }
    }
    // The calls above enter the proxy as a control or a complex control, so a recorded primitive
    // comes from inside the style. A style that calls its own drawPrimitive() instead of proxy()'s
    // would paint the same pixels and leave no record.
    QVERIFY(style->sawPrimitive(QStyle::PrimitiveElement(primitive)));
}

void TestStyleContract::mnemonicsAreNeverShown_data()
{
    // The first column selects how the label is put on screen, the second is the text a user
    // should read there.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");

    QTest::newRow("push button") << "QPushButton"
                                 << "Open";
    QTest::newRow("push button with a menu") << "menu button"
                                             << "Open";
    QTest::newRow("check box") << "QCheckBox"
                               << "Open";
    QTest::newRow("radio button") << "QRadioButton"
                                  << "Open";
    QTest::newRow("tool button") << "QToolButton"
                                 << "Open";
    QTest::newRow("tool button beside an icon") << "icon tool button"
                                                << "Open";
    QTest::newRow("group box") << "QGroupBox"
                               << "Open";
    QTest::newRow("tab bar") << "QTabBar"
                             << "Open";
    QTest::newRow("menu bar") << "QMenuBar"
                              << "Open";
    QTest::newRow("menu item") << "QMenu"
                               << "Open";
    QTest::newRow("doubled ampersand in a menu") << "QMenu &&"
                                                 << "Disabled & greyed";
    QTest::newRow("menu section") << "QMenu section"
                                  << "Open";
}

void TestStyleContract::mnemonicsAreNeverShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);

    const QString text
        = kind.endsWith("&&") ? QStringLiteral("Disabled && greyed") : QStringLiteral("&Open");
    QWidget window;
    QWidget *widget = nullptr;
    // On the stack and without a parent, because QPushButton::setMenu() does not take ownership.
    // It is declared after the window and so destroyed before it, and the button then drops its
    // reference.
    QMenu menu;
    if (kind == "QPushButton") {
        widget = new QPushButton(text, &window);
    } else if (kind == "menu button") {
        auto *button = new QPushButton(text, &window);
        button->setMenu(&menu);
        widget = button;
    } else if (kind == "QCheckBox") {
        widget = new QCheckBox(text, &window);
    } else if (kind == "QRadioButton") {
        widget = new QRadioButton(text, &window);
    } else if (kind.endsWith("QToolButton")) {
        auto *button = new QToolButton(&window);
        button->setText(text);
        if (kind.startsWith("icon")) {
            button->setIcon(redIcon());
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        widget = button;
    } else if (kind == "QGroupBox") {
        widget = new QGroupBox(text, &window);
    } else if (kind == "QTabBar") {
        auto *tabs = new QTabBar(&window);
        tabs->addTab(text);
        widget = tabs;
    } else if (kind == "QMenuBar") {
        auto *bar = new QMenuBar(&window);
        bar->addMenu(text);
        widget = bar;
    } else if (kind == "QMenu section") {
        menu.addSection(text);
        menu.addAction(QStringLiteral("Item"));
        widget = &menu;
    } else {
        // The item with the doubled ampersand is disabled, so its row also covers the text drawing
        // of greyed items.
        menu.addAction(text)->setEnabled(!kind.endsWith("&&"));
        widget = &menu;
    }
    // Nothing is shown and no layout runs, so the size has to be set by hand. At least 150 by 30
    // leaves room for the whole label, which keeps it from being cut short.
    widget->resize(widget->sizeHint().expandedTo(QSize(150, 30)));

    const QStringList texts = renderedTexts(widget);
    // With no text at all the loop below would have nothing to look at, so a widget that drew none
    // is reported here with a message of its own.
    QVERIFY2(!texts.isEmpty(), "no text drawn");
    // Where the expected text itself contains "&" the ban on the character does not apply, and
    // that row rests on the final check: "Disabled && greyed" must come out as "Disabled &
    // greyed".
    for (const QString &run : texts)
        QVERIFY2(shown.contains("&") || !run.contains(QLatin1Char('&')), qPrintable(run));
    // The visible text is all there, "&&" as one "&".
    QVERIFY2(texts.join(QString()).contains(shown), qPrintable(texts.join(QLatin1Char('|'))));
}

void TestStyleContract::sizeHintsHaveRoom()
{
    QWidget window;
    auto *text = new QToolButton(&window);
    text->setText(QStringLiteral("Bold"));
    auto *arrow = new QToolButton(&window);
    arrow->setArrowType(Qt::DownArrow);
    // The text is measured with the button's own font, so the minimum follows the font of the
    // machine. The hint must leave at least 6 pixels beyond the text in width and 4 beyond the
    // line height.
    const int textWidth = text->fontMetrics().horizontalAdvance(QStringLiteral("Bold"));
    QVERIFY(text->sizeHint().width() >= textWidth + 6);
    QVERIFY(text->sizeHint().height() >= text->fontMetrics().height() + 4);
    // An arrow-only button is as large as an icon-only one.
    QVERIFY(arrow->sizeHint().width() >= arrow->iconSize().width());
    QVERIFY(arrow->sizeHint().height() >= arrow->iconSize().height());

    QStyleOptionMenuItem item;
    item.initFrom(&window);
    item.text = QStringLiteral("File");
    // Measures the bare label and hands it to the style, which has to add the padding.
    // menuBarItems() checks the same 12 and 4 pixels again in a bar that is laid out.
    const QSize contents = item.fontMetrics.size(Qt::TextShowMnemonic, item.text);
    const QSize size = style->sizeFromContents(QStyle::CT_MenuBarItem, &item, contents, nullptr);
    QVERIFY(size.width() >= contents.width() + 12);
    QVERIFY(size.height() >= contents.height() + 4);
}

void TestStyleContract::programDelegateSurvives_data()
{
    QTest::addColumn<bool>("onStack");
    QTest::addColumn<bool>("throughComboBox");
    QTest::newRow("heap, set on the combo box") << false << true;
    QTest::newRow("heap, set on the view") << false << false;
    QTest::newRow("stack, set on the view") << true << false;
}

// Checks that a delegate chosen by the program is neither replaced nor deleted when the style
// polishes the popup. The opposite case, the combo box's own delegate giving way to the style's,
// is in styleSheetedWidgetSurvivesPolish().
void TestStyleContract::programDelegateSurvives()
{
    QFETCH(bool, onStack);
    QFETCH(bool, throughComboBox);

    // Declared before the combo box, so that it outlives it.
    QItemDelegate stackDelegate;
    QComboBox combo;
    combo.addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    // A QPointer turns null when its object is destroyed, so a deleted delegate shows up as a
    // failed check and not as access through a dangling pointer.
    QPointer<QAbstractItemDelegate> delegate = &stackDelegate;
    if (!onStack)
        delegate = new QItemDelegate(&combo);
    if (throughComboBox)
        combo.setItemDelegate(delegate);
    else
        combo.view()->setItemDelegate(delegate);
    combo.show();
    // The second round opens a popup that has been polished already, so a replacement that happens
    // on reopening is noticed as well.
    for (int round = 0; round < 2; ++round) {
        combo.showPopup();
        // Carries out pending deleteLater() calls at once. No event loop returns between these
        // steps, so without this a delegate already scheduled for deletion would still look alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(delegate);
        QCOMPARE(combo.view()->itemDelegate(), delegate.data());
        QCOMPARE(combo.itemDelegate(), delegate.data());
        combo.hidePopup();
    }
    // Editing and a style sheet repolish the popup, and the delegate still stays.
    combo.setEditable(true);
    combo.setStyleSheet(QStringLiteral("QComboBox { border: 1px solid gray; }"));
    combo.ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(delegate);
    QCOMPARE(combo.view()->itemDelegate(), delegate.data());
}

void TestStyleContract::styleSheetedWidgetSurvivesPolish()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("MMMM"), &window);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #ff0000; }"));
    button->resize(120, 30);
    // Polishes the window and then its children, so the button's style sheet is resolved before
    // its palette is read.
    window.ensurePolished();
    QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::red));
    // The caption is painted in the style sheet's colour.
    const QImage image = button->grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = sameColor(pixel(image, x, y), Qt::red, 40);
    QVERIFY(red);

    // The combo box's own delegate is still replaced under a style sheet.
    QComboBox combo;
    combo.setStyleSheet(QStringLiteral("QComboBox { border: 1px solid gray; }"));
    combo.addItem(QStringLiteral("One"));
    combo.show();
    combo.showPopup();
    // The cast gives null for any other class, so this holds only if the style put its own
    // delegate on the view.
    QVERIFY(dynamic_cast<QSpectrumStyle::ComboPopupDelegate *>(combo.view()->itemDelegate()));
    combo.hidePopup();
}

void TestStyleContract::firstPopupAsTallAsLater_data()
{
    QTest::addColumn<int>("items");
    // Both counts are below the 10 rows a QComboBox shows by default, so the popup has no reason
    // to scroll.
    QTest::newRow("4 items") << 4;
    QTest::newRow("5 items") << 5;
}

void TestStyleContract::firstPopupAsTallAsLater()
{
    QFETCH(int, items);

    QComboBox combo;
    for (int i = 0; i < items; ++i)
        combo.addItem(QStringLiteral("Item %1").arg(i));
    combo.show();
    // Starts true, so the check below passes only if popupHeight() really found the scroll bar
    // hidden.
    bool scrollBar = true;
    // This must be the first popup of a fresh combo box: the height chosen while the delegate is
    // being installed is compared with the height once everything is in place.
    const int first = popupHeight(combo, &scrollBar);
    const int second = popupHeight(combo);
    QCOMPARE(first, second);
    QVERIFY(!scrollBar);
    // Every row is visible in the popup delegate's height.
    const int rowHeight = combo.view()->sizeHintForRow(0);
    QVERIFY(dynamic_cast<QSpectrumStyle::ComboPopupDelegate *>(combo.view()->itemDelegate()));
    QVERIFY(first >= items * rowHeight);
}

void TestStyleContract::focusPolicy_data()
{
    // classDefault is what the proxy reports as focus hint while the button is created, set is
    // what the program then chooses, and expected is the policy after polishing.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("classDefault");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");

    // Minus one stands for "the program set nothing". Zero cannot serve, because it is
    // Qt::NoFocus, a choice the program may make.
    const int none = -1;
    QTest::newRow("push button, class default")
        << "QPushButton" << int(Qt::TabFocus) << none << int(Qt::StrongFocus);
    QTest::newRow("check box, class default")
        << "QCheckBox" << int(Qt::TabFocus) << none << int(Qt::StrongFocus);
    // The final TabFocus is the same value that the first row sees turned into StrongFocus. The
    // difference is that here it departs from the class default, which marks it as the program's
    // choice and keeps it.
    QTest::newRow("push button, Tab focus set")
        << "QPushButton" << int(Qt::StrongFocus) << int(Qt::TabFocus) << int(Qt::TabFocus);
    QTest::newRow("push button, no focus set")
        << "QPushButton" << int(Qt::StrongFocus) << int(Qt::NoFocus) << int(Qt::NoFocus);
    QTest::newRow("radio button, click focus set")
        << "QRadioButton" << int(Qt::StrongFocus) << int(Qt::ClickFocus) << int(Qt::ClickFocus);
    // This row and the next name private button classes of Qt. The hint offers them StrongFocus,
    // and they are still expected to end without focus.
    QTest::newRow("tab close button")
        << "CloseButton" << int(Qt::StrongFocus) << none << int(Qt::NoFocus);
    QTest::newRow("dock title button")
        << "QDockWidgetTitleButton" << int(Qt::StrongFocus) << none << int(Qt::NoFocus);
}

void TestStyleContract::focusPolicy()
{
    QFETCH(QString, kind);
    QFETCH(int, classDefault);
    QFETCH(int, set);
    QFETCH(int, expected);

    // Has to come before any button is made, since the constructor takes the policy from this
    // hint.
    style->buttonFocusPolicy = Qt::FocusPolicy(classDefault);
    QDialog dialog;
    QAbstractButton *button = nullptr;
    if (kind == "QPushButton") {
        button = new QPushButton(QStringLiteral("OK"), &dialog);
    } else if (kind == "QCheckBox") {
        button = new QCheckBox(&dialog);
    } else if (kind == "QRadioButton") {
        button = new QRadioButton(&dialog);
    } else if (kind == "CloseButton") {
        auto *tabs = new QTabBar(&dialog);
        tabs->setTabsClosable(true);
        tabs->addTab(QStringLiteral("Tab"));
        button = tabs->findChild<QAbstractButton *>();
    } else {
        auto *dock = new QDockWidget(QStringLiteral("Dock"), &dialog);
        button = dock->findChild<QAbstractButton *>();
    }
    QVERIFY(button);
    // Confirms that the button under test is of the class the row names, which matters where it
    // was looked up among a widget's children. Both sides are C strings, and QCOMPARE compares
    // their text.
    QCOMPARE(button->metaObject()->className(), qPrintable(kind));
    // The program's choice is made before polishing, the point at which the style decides. The
    // test is >= 0 so that NoFocus, which is 0, counts as a choice.
    if (set >= 0)
        button->setFocusPolicy(Qt::FocusPolicy(set));
    dialog.ensurePolished();
    QCOMPARE(int(button->focusPolicy()), expected);
}

void TestStyleContract::tearOffStrip()
{
    QWidget window;
    QMenu menu(&window);
    menu.setTearOffEnabled(true);
    menu.addAction(QStringLiteral("First"));
    menu.addAction(QStringLiteral("Second"));
    // The strip height comes from the style's metric, and the layout check, the click position and
    // the drawn sample below all use it.
    const int height = style->pixelMetric(QStyle::PM_MenuTearoffHeight, nullptr, &menu);
    QVERIFY(height >= 6);
    menu.popup(QPoint(20, 20));
    // The click goes to a real popup window, so it has to be on screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The first action lies below the strip.
    QVERIFY(menu.actionGeometry(menu.actions().first()).top() >= height);
    // Aims just past the middle of the strip. With the smallest accepted height of 6 the click is
    // at y 4, still above the first action, which starts at 6 or lower down.
    QTest::mouseClick(
        &menu, Qt::LeftButton, Qt::NoModifier, QPoint(menu.width() / 2, height / 2 + 1));
    // Retries while events are processed, since the torn-off menu is a window of its own and may
    // appear a little later. It is hidden again below so that it does not stay open during later
    // tests.
    QTRY_VERIFY(menu.isTearOffMenuVisible());
    menu.hideTearOffMenu();

    // The strip: the menu's base with a dashed line in the separator colour across its middle.
    QStyleOptionMenuItem strip;
    strip.rect = QRect(0, 0, 100, height);
    strip.state = QStyle::State_Enabled;
    strip.menuItemType = QStyleOptionMenuItem::TearOff;
    strip.palette = S::MenuPalette;
    const QImage image = paint(strip.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_MenuTearoff, &strip, painter, &menu);
    });
    // Row 1 lies above the dashed line, so it shows the plain background of the strip.
    QVERIFY(sameColor(pixel(image, 50, 1), S::MenuPalette.color(QPalette::Base)));
    int dashes = 0;
    for (int x = 0; x < 100; ++x)
        dashes += sameColor(pixel(image, x, height / 2), S::SeparatorColors[Normal], 2);
    QVERIFY(dashes > 20);
    QVERIFY(dashes < 80);
}

void TestStyleContract::menuShortcutColumn()
{
    QMenu menu;
    // The shortcuts arrive in two ways, behind a tab in the text here and in "Quit", and as a
    // QAction shortcut for "Save everything". Both kinds must end up in the same column.
    menu.addAction(QStringLiteral("&Open\tCtrl+O"));
    QAction *save = menu.addAction(QStringLiteral("Save everything"));
    save->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    menu.addAction(QStringLiteral("Quit\tCtrl+Shift+Q"));
    menu.resize(menu.sizeHint());
    menu.ensurePolished();
    RecordingDevice device(1, menu.size());
    menu.render(&device);

    // Maps each drawn text to the x position where it starts. The lookups rely on label and
    // shortcut being drawn as separate runs.
    QHash<QString, qreal> origins;
    for (const PaintOperation &run : device.operations())
        if (run.kind == PaintOperation::Text)
            origins[run.text] = run.origin.x();
    // Qt writes an action's shortcut in the notation of the platform, so the expected text is made
    // the same way. The other two are plain text and stay as written.
    const QString saveKeys = QKeySequence(Qt::CTRL + Qt::Key_S).toString(QKeySequence::NativeText);
    // Presence is checked first because value() returns 0 for a missing key, and the comparisons
    // below would then work with a position that was not drawn.
    for (const QString &keys : {QStringLiteral("Ctrl+O"), saveKeys, QStringLiteral("Ctrl+Shift+Q")})
        QVERIFY2(origins.contains(keys), qPrintable(QStringList(origins.keys()).join('|')));
    // The shortcuts line up in one column, right of the widest label and inside the menu.
    const qreal column = origins.value(QStringLiteral("Ctrl+O"));
    QVERIFY(qAbs(origins.value(saveKeys) - column) <= 1);
    QVERIFY(qAbs(origins.value(QStringLiteral("Ctrl+Shift+Q")) - column) <= 1);
    const QFontMetrics metrics = menu.fontMetrics();
    // "Save everything" is the widest of the three labels, so a column that starts at least 6
    // pixels after its end is clear of the others too.
    const qreal labelEnd = origins.value(QStringLiteral("Save everything"))
        + metrics.horizontalAdvance(QStringLiteral("Save everything"));
    QVERIFY(column >= labelEnd + 6);
    // The longest shortcut has to end inside the menu; the shorter ones start at the same column
    // and then fit as well.
    QVERIFY(column + metrics.horizontalAdvance(QStringLiteral("Ctrl+Shift+Q")) <= menu.width());
}

void TestStyleContract::menuSectionTitle()
{
    QMenu menu;
    menu.addAction(QStringLiteral("Before"));
    QAction *section = menu.addSection(QStringLiteral("Colours"));
    menu.addAction(QStringLiteral("After"));
    menu.resize(menu.sizeHint());
    const QStringList texts = renderedTexts(&menu);
    QVERIFY2(texts.contains(QStringLiteral("Colours")), qPrintable(texts.join('|')));
    // A plain separator can be thinner than a line of text, so the row must be at least as high as
    // the font for the title to fit.
    QVERIFY(menu.actionGeometry(section).height() >= menu.fontMetrics().height());
    // QMenu asks this hint to decide between a titled section and a plain separator line.
    QVERIFY(style->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &menu));
}

void TestStyleContract::menuBarItems()
{
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    const QStringList names
        = {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View")};
    for (const QString &name : names)
        bar->addMenu(name);
    window.resize(400, 200);
    // Showing the window makes the main window lay out its menu bar, so the item rectangles are
    // taken at the real width of 400.
    window.show();
    const QFontMetrics metrics = bar->fontMetrics();
    QRect previous;
    for (int i = 0; i < names.size(); ++i) {
        const QRect item = bar->actionGeometry(bar->actions().at(i));
        QVERIFY(item.width() >= metrics.horizontalAdvance(names.at(i)) + 12);
        QVERIFY(item.height() >= metrics.height() + 4);
        // The first item has no predecessor, and the null rectangle lets it pass. right() is the
        // last column that belongs to an item, so a strictly larger left edge means that two items
        // share no pixel.
        QVERIFY(previous.isNull() || item.left() > previous.right());
        previous = item;
    }
}

void TestStyleContract::menuBarHighlight_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("highlighted");
    const int enabled = QStyle::State_Enabled;
    QTest::newRow("plain") << enabled << false;
    QTest::newRow("hovered") << (enabled | QStyle::State_Selected) << true;
    QTest::newRow("open") << (enabled | QStyle::State_Selected | QStyle::State_Sunken) << true;
    // State_Enabled is missing on purpose. Being under the mouse is not enough for a highlight if
    // the item cannot be opened.
    QTest::newRow("disabled and hovered") << int(QStyle::State_Selected) << false;
}

void TestStyleContract::menuBarHighlight()
{
    QFETCH(int, state);
    QFETCH(bool, highlighted);

    QMenuBar bar;
    QStyleOptionMenuItem item;
    item.initFrom(&bar);
    item.rect = QRect(0, 0, 60, 24);
    item.state = QStyle::State(state);
    item.text = QStringLiteral("&File");
    // Green stands out from the scheme's colours, so a plain item that shows it has filled itself
    // from the option's palette.
    item.palette.setColor(QPalette::Window, Qt::green);
    const QImage image = paint(item.rect.size(), [&](QPainter *painter) {
        style->drawControl(QStyle::CE_MenuBarItem, &item, painter, &bar);
    });
    // The pixel (1, 1) is in the corner of the 60 by 24 item, away from the centred caption, so it
    // shows the background alone.
    QVERIFY(sameColor(pixel(image, 1, 1), highlighted ? S::MenuHighlightColor : QColor(Qt::green)));
}

void TestStyleContract::toolButtonArrow_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("up") << int(Qt::UpArrow);
    QTest::newRow("down") << int(Qt::DownArrow);
    QTest::newRow("left") << int(Qt::LeftArrow);
    QTest::newRow("right") << int(Qt::RightArrow);
}

void TestStyleContract::toolButtonArrow()
{
    QFETCH(int, direction);

    const auto arrowType = Qt::ArrowType(direction);
    QStyleOptionToolButton tool = toolButtonOption(QRect(0, 0, 30, 30));
    // Replaces the raised state that the helper sets. The image is compared as a whole with a lone
    // arrow, so no button panel may be drawn behind it.
    tool.state = QStyle::State_Enabled;
    tool.features = QStyleOptionToolButton::Arrow;
    tool.arrowType = arrowType;
    const QImage image = paint(QSize(30, 30), [&](QPainter *painter) {
        style->drawComplexControl(QStyle::CC_ToolButton, &tool, painter, nullptr);
    });
    // The host's arrow primitive, 7 long and 5 deep, centred in the label (the button without
    // its 2-pixel frame).
    const bool vertical = arrowType == Qt::UpArrow || arrowType == Qt::DownArrow;
    const QStyle::PrimitiveElement element = arrowType == Qt::UpArrow ? QStyle::PE_IndicatorArrowUp
        : arrowType == Qt::DownArrow ? QStyle::PE_IndicatorArrowDown
        : arrowType == Qt::LeftArrow ? QStyle::PE_IndicatorArrowLeft
                                     : QStyle::PE_IndicatorArrowRight;
    QStyleOption glyph;
    glyph.state = QStyle::State_Enabled;
    // Worked through for the 26 by 26 label at (2, 2): the 7 by 5 glyph of an up or down arrow
    // starts at x 2 + 13 - 3 = 12 and y 2 + 13 - 2 = 13. For left and right the two are swapped
    // and it starts at (13, 12).
    glyph.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
        vertical ? QSize(7, 5) : QSize(5, 7), QRect(2, 2, 26, 26));
    const QImage expected = paint(QSize(30, 30),
        [&](QPainter *painter) { style->drawPrimitive(element, &glyph, painter, nullptr); });
    // Two blank images would be equal too, so the button has to show something before the
    // comparison counts.
    QVERIFY(!isEmpty(image));
    QCOMPARE(image, expected);
    QVERIFY(style->sawPrimitive(element));
}

void TestStyleContract::tabBarScrollButtonsShowArrows()
{
    QWidget window;
    auto *tabs = new QTabBar(&window);
    tabs->setUsesScrollButtons(true);
    // Twelve tabs need far more than the 200 pixels set below, which makes the bar show its scroll
    // buttons.
    for (int i = 0; i < 12; ++i)
        tabs->addTab(QStringLiteral("Document %1").arg(i));
    tabs->resize(200, tabs->sizeHint().height());
    window.resize(200, 60);
    window.show();
    const QList<QToolButton *> buttons = tabs->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 2);
    for (QToolButton *button : buttons) {
        QVERIFY(button->isVisible());
        QVERIFY(button->arrowType() != Qt::NoArrow);
        // The bar disables a scroll button when there is nothing further in its direction, as at
        // the first tab. The count below looks for the normal text colour, so both buttons are
        // enabled before they are painted.
        button->setEnabled(true);
        const QImage image = button->grab().toImage();
        // Counts the pixels close to the normal text colour. At least 3 are needed to tell an
        // arrow from an empty button, and the exact shape is checked in toolButtonArrow().
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += sameColor(pixel(image, x, y), S::TextStateColors[Normal], 12);
        QVERIFY2(ink >= 3, qPrintable(QString::number(ink)));
    }
}

void TestStyleContract::pushButtonMenuArrow()
{
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 120, 26);
    button.state = QStyle::State_Enabled;
    button.text = QStringLiteral("Options");
    // Captures the option by reference, so the same function draws the plain button first and the
    // one with a menu after the feature is set.
    const auto drawButton = [&](QPainter *painter) {
        style->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);
    };
    const QImage plain = paint(QSize(120, 26), drawButton);
    button.features = QStyleOptionButton::HasMenu;
    const QImage withMenu = paint(QSize(120, 26), drawButton);
    // The host's down arrow in the 12-pixel column the caption leaves free at the right of the
    // label.
    QRect label = style->subElementRect(QStyle::SE_PushButtonContents, &button, nullptr);
    // right() is the last column inside the rectangle, so going back 11 leaves 12 columns: a label
    // that ends at 115 gives 104 to 115.
    label.setLeft(label.right() - 11);
    // The expected picture is the plain button with the arrow primitive laid over it, centred in
    // that column, so the test does not need to know the arrow's pixels.
    const QImage expected = paint(QSize(120, 26), [&](QPainter *painter) {
        painter->drawImage(0, 0, plain);
        QStyleOption glyph;
        glyph.state = QStyle::State_Enabled;
        glyph.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(7, 5), label);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &glyph, painter, nullptr);
    });
    // Covers x 100 to 119 over the full height. Comparing only this part leaves the place of the
    // caption out of the result, which may differ when a menu arrow takes some of the width.
    const QRect column(100, 0, 20, 26);
    // A null area would mean that the menu feature changed nothing here, so this shows that an
    // arrow was really added before its place is compared.
    QVERIFY(!changedArea(plain.copy(column), withMenu.copy(column)).isNull());
    QCOMPARE(withMenu.copy(column), expected.copy(column));
}

void TestStyleContract::splitButtonMenuPart_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("sharedLine"); // from the menu part's inner edge, outwards
    QTest::addColumn<int>("top"); // the first row of the panel

    // A stand-alone panel lies 1 pixel inside the button; a segment of a multi-button fills it.
    QTest::newRow("stand-alone") << 0 << false << 2 << 1;
    QTest::newRow("stand-alone, right to left") << 0 << true << 2 << 1;
    QTest::newRow("multi-button segment") << int(ButtonStyleMultiButton) << false << 1 << 0;
}

void TestStyleContract::splitButtonMenuPart()
{
    QFETCH(int, buttonStyle);
    QFETCH(bool, rightToLeft);
    QFETCH(int, sharedLine);
    QFETCH(int, top);

    QToolButton widget;
    // The style can read this property from the widget to tell a segment from a stand-alone
    // button. That is why the widget is passed to both the layout and the drawing call below.
    widget.setProperty(ButtonStyleHintProperty, buttonStyle);
    QStyleOptionToolButton tool = toolButtonOption(QRect(0, 0, 40, 30));
    tool.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    tool.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    tool.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QRect menuArea
        = style->subControlRect(QStyle::CC_ToolButton, &tool, QStyle::SC_ToolButtonMenu, &widget);
    QCOMPARE(menuArea.width(), style->pixelMetric(QStyle::PM_MenuButtonIndicator));
    const QImage image = paint(QSize(40, 30), [&](QPainter *painter) {
        style->drawComplexControl(QStyle::CC_ToolButton, &tool, painter, &widget);
    });
    // The menu part is a host-look segment: the tool-button fill, the button border along its
    // top and bottom, and one line shared with the button part.
    const int inner = rightToLeft ? menuArea.right() - 1 : menuArea.left() + 1;
    const int outwards = rightToLeft ? 1 : -1;
    QVERIFY(sameColor(pixel(image, inner, 6), S::ToolButtonFillColors[Normal]));
    // The button has rows 0 to 29, so the border rows lie at top and 29 - top: 1 and 28 for a
    // stand-alone button, 0 and 29 for a segment.
    QVERIFY(sameColor(pixel(image, inner, top), S::ButtonBorderColors[Normal], 2));
    QVERIFY(sameColor(pixel(image, inner, 29 - top), S::ButtonBorderColors[Normal], 2));
    const int edge = rightToLeft ? menuArea.right() : menuArea.left();
    // For example, with a menu part that starts at x 28 and sharedLine 2, the border line is
    // expected at x 26. With sharedLine 1 it is at x 27, directly beside the menu part.
    QVERIFY(sameColor(
        pixel(image, edge + outwards * sharedLine, 15), S::ButtonBorderColors[Normal], 2));
    // The columns between the menu part and the shared line must show the fill, which rules out a
    // second line there. In the example that is x 27; with sharedLine 1 there is no such column
    // and the loop does nothing.
    for (int x = 1; x < sharedLine; ++x)
        QVERIFY(sameColor(pixel(image, edge + outwards * x, 15), S::ToolButtonFillColors[Normal]));
}

// Creates a QApplication, which the widgets and pixmaps here need, and then runs the test slots
// with initTestCase() first.
QTEST_MAIN(TestStyleContract)
#include "tst_stylecontract.moc"
