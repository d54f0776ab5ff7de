// The sizes, hints and element rectangles that QSpectrumStyle reports, asked through QStyle.
#include "host/hostsuites.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace ZOVEKQtManager;

// The two dialog classes agreed with plug-ins, as a plug-in declares them.
class ZOVEK_MessageDialog : public QDialog
{
    Q_OBJECT
};

// Q_OBJECT gives the class its own meta-object, so a button's window reports this name and not
// QDialog. In pushButtonSize a button inside it is held to a minimum of 75x23, against 92x26 in an
// ordinary dialog.
class ZOVEK_NonModalDialog : public QDialog
{
    Q_OBJECT
};

namespace {

// NoSlider stands for a call without a style option. The test table stores these values as int,
// and sliderMetrics casts them back.
enum SliderKind { NoSlider, Horizontal, Vertical };

// Makes the option for the slider metrics. The extent is the size across the groove; the length
// along it stays 200, so a metric that took the wrong side would return a value far from the
// expected one. The caller owns the option and must keep it while the style reads it.
std::unique_ptr<QStyleOptionSlider> sliderOption(SliderKind kind, int extent)
{
    if (kind == NoSlider)
        return nullptr;
    auto slider = std::make_unique<QStyleOptionSlider>();
    slider->orientation = kind == Horizontal ? Qt::Horizontal : Qt::Vertical;
    // Extent 10 gives a 10x200 rectangle for a vertical slider and 200x10 for a horizontal one.
    slider->rect = kind == Horizontal ? QRect(0, 0, 200, extent) : QRect(0, 0, extent, 200);
    return slider;
}

// Header option with a fixed rectangle: left 10, top 20, and, as QRect counts inclusively, right
// 10 + 60 - 1 = 69 and bottom 20 + 20 - 1 = 39. The expected coordinates in
// adjustHeaderSectionRect and headerLabelAndArrow are worked out from these numbers, so changing
// the rectangle means recalculating them.
QStyleOptionHeader headerOption(QStyleOptionHeader::SectionPosition position, bool horizontal,
    Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QStyleOptionHeader header;
    header.position = position;
    // The direction is held twice, in the state flag and in the orientation field. Both are set to
    // agree, so the result does not depend on which one the style reads.
    header.state = horizontal ? QStyle::State_Horizontal : QStyle::State_None;
    header.direction = direction;
    // The origin is away from zero, so an element rectangle computed without adding left and top
    // does not match.
    header.rect = QRect(10, 20, 60, 20);
    header.orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
    return header;
}

} // namespace

// QtTest runs the private slots as tests, in order of declaration; a slot ending in _data fills
// the table whose rows are then fed one by one to the slot of the same name. The tests share one
// style object and mostly pass a null option or widget on purpose, to pin down what the style
// answers when it has nothing to look at.
class TestSpectrumStyleMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectName();

    void pixelMetric_data();
    void pixelMetric();
    void sliderMetrics_data();
    void sliderMetrics();
    void scrollBarExtent();
    void unlistedMetricsAreCommonStyles();

    void styleHint_data();
    void styleHint();
    void tabBarAlignment();
    void menuBarKeyboardAndMouse_data();
    void menuBarKeyboardAndMouse();
    void scrollButtonPreference();

    void pushButtonSize_data();
    void pushButtonSize();
    void toolButtonSize_data();
    void toolButtonSize();
    void fieldHeights();
    void menuItemSize();
    void sizeGripSize();
    void headerSectionSize();

    void adjustHeaderSectionRect_data();
    void adjustHeaderSectionRect();
    void headerLabelAndArrow();
    void simpleSubElements();
    void lineEditContentsParity();
    void shapedFrameContents_data();
    void shapedFrameContents();

    void layoutSpacing_data();
    void layoutSpacing();

private:
    // Lives as long as the test object, so the widgets made inside the tests are gone before it.
    // That matters in menuBarKeyboardAndMouse, since QWidget::setStyle does not take ownership.
    QSpectrumStyle style {false};
    // The yardstick for values that QSpectrumStyle passes through. The size tests use the base
    // implementation on the style object itself instead, for the reason given in pushButtonSize.
    QCommonStyle common;
};

// The meta-object must carry the bare class name, without the namespace. inherits() compares names
// as strings, so code that looks for "QSpectrumStyle" finds it and the qualified name has to fail.
void TestSpectrumStyleMetrics::metaObjectName()
{
    QCOMPARE(style.metaObject()->className(), "QSpectrumStyle");
    QVERIFY(style.inherits("QSpectrumStyle"));
    QVERIFY(style.inherits("QCommonStyle"));
    QVERIFY(!style.inherits("ZOVEKQtManager::QSpectrumStyle"));
    QStyle *asStyle = &style;
    // qobject_cast goes by the meta-object and not by the name string, so it has to work with the
    // bare name as well, and must still refuse a plain QCommonStyle.
    QCOMPARE(qobject_cast<QSpectrumStyle *>(asStyle), &style);
    QVERIFY(!qobject_cast<QSpectrumStyle *>(&common));
}

// Metrics that have a fixed value when there is neither option nor widget. The -1 of the two
// layout spacings is not a distance: it tells Qt's layouts to ask layoutSpacing() for each pair of
// neighbouring controls, which the last test checks.
void TestSpectrumStyleMetrics::pixelMetric_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("expected");
    const struct
    {
        const char *name;
        QStyle::PixelMetric metric;
        int expected;
    } rows[] = {
        {"ButtonDefaultIndicator", QStyle::PM_ButtonDefaultIndicator, 0},
        {"ButtonShiftHorizontal", QStyle::PM_ButtonShiftHorizontal, 0},
        {"MenuScrollerHeight", QStyle::PM_MenuScrollerHeight, 0},
        {"MenuHMargin", QStyle::PM_MenuHMargin, 0},
        {"MenuVMargin", QStyle::PM_MenuVMargin, 0},
        // Tall enough to grab and tear the menu off.
        {"MenuTearoffHeight", QStyle::PM_MenuTearoffHeight, 10},
        {"TabBarTabShiftHorizontal", QStyle::PM_TabBarTabShiftHorizontal, 0},
        {"TabBarTabShiftVertical", QStyle::PM_TabBarTabShiftVertical, 0},
        {"MenuButtonIndicator", QStyle::PM_MenuButtonIndicator, 12},
        {"ButtonShiftVertical without option", QStyle::PM_ButtonShiftVertical, 0},
        {"DefaultFrameWidth", QStyle::PM_DefaultFrameWidth, 2},
        {"SpinBoxFrameWidth", QStyle::PM_SpinBoxFrameWidth, 2},
        {"ComboBoxFrameWidth", QStyle::PM_ComboBoxFrameWidth, 2},
        {"ScrollBarSliderMin", QStyle::PM_ScrollBarSliderMin, 13},
        {"SliderThickness", QStyle::PM_SliderThickness, 16},
        {"ProgressBarChunkWidth", QStyle::PM_ProgressBarChunkWidth, 1},
        {"MenuPanelWidth", QStyle::PM_MenuPanelWidth, 1},
        {"HeaderMargin", QStyle::PM_HeaderMargin, 1},
        {"IndicatorWidth", QStyle::PM_IndicatorWidth, 14},
        {"IndicatorHeight", QStyle::PM_IndicatorHeight, 14},
        {"ExclusiveIndicatorWidth", QStyle::PM_ExclusiveIndicatorWidth, 14},
        {"ExclusiveIndicatorHeight", QStyle::PM_ExclusiveIndicatorHeight, 14},
        {"HeaderMarkSize", QStyle::PM_HeaderMarkSize, 14},
        {"HeaderGripMargin", QStyle::PM_HeaderGripMargin, 4},
        {"RadioButtonLabelSpacing", QStyle::PM_RadioButtonLabelSpacing, 4},
        {"DefaultTopLevelMargin", QStyle::PixelMetric(59), 15},
        {"SizeGripSize", QStyle::PM_SizeGripSize, 15},
        {"DefaultChildMargin", QStyle::PixelMetric(60), 9},
        {"DefaultLayoutSpacing", QStyle::PixelMetric(61), 5},
        {"CheckBoxLabelSpacing", QStyle::PM_CheckBoxLabelSpacing, 5},
        {"LayoutHorizontalSpacing", QStyle::PM_LayoutHorizontalSpacing, -1},
        {"LayoutVerticalSpacing", QStyle::PM_LayoutVerticalSpacing, -1},
    };
    // The enum goes into the table as int, a type QtTest can store without a metatype declaration;
    // pixelMetric casts it back.
    for (const auto &row : rows)
        QTest::newRow(row.name) << int(row.metric) << row.expected;
}

// Both pointers are null, so a metric that used the option or the widget without checking it would
// crash here.
void TestSpectrumStyleMetrics::pixelMetric()
{
    QFETCH(int, metric);
    QFETCH(int, expected);
    QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, nullptr), expected);
}

// With an option, the length is the extent capped at 12 and the tick mark offset is (extent - 4) /
// 2 in whole numbers, without a cap. The rows lie below, at and above the cap.
void TestSpectrumStyleMetrics::sliderMetrics_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("tickmarkOffset");
    // Without an option the values are constants. The rule for an extent of 0 would give length 0
    // and offset (0 - 4) / 2 = -2, not 12 and 5.
    QTest::newRow("no option") << int(NoSlider) << 0 << 12 << 5;
    QTest::newRow("vertical 10 wide") << int(Vertical) << 10 << 10 << 3;
    // The length stops at 12 while the offset goes on growing: (31 - 4) / 2 = 13, rounded down
    // from 13.5.
    QTest::newRow("vertical 31 wide") << int(Vertical) << 31 << 12 << 13;
    QTest::newRow("horizontal 12 high") << int(Horizontal) << 12 << 12 << 4;
    // Below the cap the handle shrinks with the slider: length 7, offset (7 - 4) / 2 = 1.
    QTest::newRow("horizontal 7 high") << int(Horizontal) << 7 << 7 << 1;
    // (1 - 4) / 2 truncates toward zero.
    QTest::newRow("horizontal 1 high") << int(Horizontal) << 1 << 1 << -1;
}

void TestSpectrumStyleMetrics::sliderMetrics()
{
    QFETCH(int, kind);
    QFETCH(int, extent);
    QFETCH(int, length);
    QFETCH(int, tickmarkOffset);
    // Holds the option for the three calls below; get() gives null for NoSlider, which is how the
    // row without an option reaches the style.
    const auto option = sliderOption(SliderKind(kind), extent);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength, option.get(), nullptr), length);
    // Control thickness and length follow the same rule, so one column serves for both.
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderControlThickness, option.get(), nullptr), length);
    QCOMPARE(
        style.pixelMetric(QStyle::PM_SliderTickmarkOffset, option.get(), nullptr), tickmarkOffset);
}

// The scroll bar's width depends on where it sits: 11 inside a scroll area, 13 on its own or when
// no widget is given. The option is null, so the style can tell only from the widget.
void TestSpectrumStyleMetrics::scrollBarExtent()
{
    QScrollArea area;
    QScrollBar standalone;
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area.verticalScrollBar()), 11);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &standalone), 13);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, nullptr), 13);

    // A flat button moves its label down when pressed; other buttons do not.
    QStyleOptionButton button;
    // A fresh QStyleOptionButton has no features set, so it counts as an ordinary button until
    // Flat is added below.
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonShiftVertical, &button, nullptr), 0);
    button.features = QStyleOptionButton::Flat;
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonShiftVertical, &button, nullptr), 1);
    // A plain QStyleOption fails the cast to a button option, so the result is the same 0 as
    // without an option.
    QStyleOption plain;
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonShiftVertical, &plain, nullptr), 0);
}

// For metrics and hints that QSpectrumStyle does not define itself, the expected value is asked
// from a separate QCommonStyle and not written down, so it follows the Qt library in use.
void TestSpectrumStyleMetrics::unlistedMetricsAreCommonStyles()
{
    for (QStyle::PixelMetric metric : {QStyle::PM_SmallIconSize, QStyle::PM_ToolBarIconSize,
             QStyle::PM_ButtonMargin, QStyle::PM_TitleBarHeight}) {
        QCOMPARE(style.pixelMetric(metric, nullptr, nullptr),
            common.pixelMetric(metric, nullptr, nullptr));
    }
    for (QStyle::StyleHint hint : {QStyle::SH_ToolTipLabel_Opacity, QStyle::SH_Widget_Animate,
             QStyle::SH_ScrollBar_Transient}) {
        QCOMPARE(style.styleHint(hint, nullptr, nullptr, nullptr),
            common.styleHint(hint, nullptr, nullptr, nullptr));
    }
}

// Hints whose type is not a truth value, such as alignments, frame styles and repeat times, are
// compared as plain int, which is what styleHint returns.
void TestSpectrumStyleMetrics::styleHint_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("expected");
    const struct
    {
        const char *name;
        QStyle::StyleHint hint;
        int expected;
    } rows[] = {
        {"EtchDisabledText", QStyle::SH_EtchDisabledText, 0},
        {"DitherDisabledText", QStyle::SH_DitherDisabledText, 0},
        {"Menu_AllowActiveAndDisabled", QStyle::SH_Menu_AllowActiveAndDisabled, 0},
        {"ComboBox_Popup", QStyle::SH_ComboBox_Popup, 0},
        {"Menu_Scrollable", QStyle::SH_Menu_Scrollable, 0},
        {"SpinControls_DisableOnBounds", QStyle::SH_SpinControls_DisableOnBounds, 1},
        {"DialogButtonBox_ButtonsHaveIcons", QStyle::SH_DialogButtonBox_ButtonsHaveIcons, 0},
        {"Menu_SelectionWrap", QStyle::SH_Menu_SelectionWrap, 0},
        {"DialogButtonLayout", QStyle::SH_DialogButtonLayout, 0},
        {"TabBar_Alignment without widget", QStyle::SH_TabBar_Alignment, 132},
        {"Header_ArrowAlignment", QStyle::SH_Header_ArrowAlignment, 2},
        {"ComboBox_ListMouseTracking", QStyle::SH_ComboBox_ListMouseTracking, 1},
        {"Menu_MouseTracking", QStyle::SH_Menu_MouseTracking, 1},
        {"Menu_SloppySubMenus", QStyle::SH_Menu_SloppySubMenus, 1},
        {"TabBar_PreferNoArrows", QStyle::SH_TabBar_PreferNoArrows, 1},
        {"SpinBox_AnimateButton", QStyle::SH_SpinBox_AnimateButton, 1},
        {"ItemView_ShowDecorationSelected", QStyle::SH_ItemView_ShowDecorationSelected, 1},
        {"Slider_AbsoluteSetButtons", QStyle::SH_Slider_AbsoluteSetButtons, 1},
        {"MenuBar_MouseTracking", QStyle::SH_MenuBar_MouseTracking, 1},
        {"MenuBar_AltKeyNavigation", QStyle::SH_MenuBar_AltKeyNavigation, 1},
        {"SpinBox_KeyPressAutoRepeatRate", QStyle::SH_SpinBox_KeyPressAutoRepeatRate, 50},
        {"SpinBox_ClickAutoRepeatRate", QStyle::SH_SpinBox_ClickAutoRepeatRate, 50},
        {"ComboBox_PopupFrameStyle", QStyle::SH_ComboBox_PopupFrameStyle, 18},
        {"SpinBox_ClickAutoRepeatThreshold", QStyle::SH_SpinBox_ClickAutoRepeatThreshold, 300},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << int(row.hint) << row.expected;
}

void TestSpectrumStyleMetrics::styleHint()
{
    QFETCH(int, hint);
    QFETCH(int, expected);
    // A return structure of the base type is passed, where the other hint tests pass null. The
    // number returned must not depend on it, and the style may not treat it as one of the larger
    // derived structures.
    QStyleHintReturn returnData;
    QCOMPARE(style.styleHint(QStyle::StyleHint(hint), nullptr, nullptr, &returnData), expected);
}

// The same steps run under both styles. Qt's Windows style serves as the control: if its row fails
// too, the cause lies in the test or the window system and not in QSpectrumStyle.
void TestSpectrumStyleMetrics::menuBarKeyboardAndMouse_data()
{
    QTest::addColumn<bool>("host");
    QTest::newRow("host") << true;
    // Qt's Windows style: the menu bar the host's users know.
    QTest::newRow("windows") << false;
}

// An open menu follows the mouse to the next title; Alt moves the focus to the menu bar and
// Escape gives it back.
void TestSpectrumStyleMetrics::menuBarKeyboardAndMouse()
{
    QFETCH(bool, host);
    // The factory hands over ownership and returns null for an unknown style. The pointer is
    // declared before the window, so the window is destroyed first and does not outlive the style
    // it uses.
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(windows);
    QStyle *used = host ? static_cast<QStyle *>(&style) : windows.get();

    QWidget window;
    window.setStyle(used);
    auto *layout = new QVBoxLayout(&window);
    auto *menuBar = new QMenuBar;
    // A style set on a widget does not pass to its children, so the menu bar needs its own call;
    // without it the application's style would answer the menu bar's hints.
    menuBar->setStyle(used);
    menuBar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open"));
    menuBar->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("Copy"));
    // The layout makes the menu bar a child of the window, as addWidget does with the line edit,
    // so neither needs deleting.
    layout->setMenuBar(menuBar);
    auto *edit = new QLineEdit;
    layout->addWidget(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus exists only in the active window, and activation arrives through the event loop.
    // Without this wait the focus checks below could run too early.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    // A press and release of Alt with no other key between them is what switches the menu bar to
    // keyboard use. The click goes to the line edit because it has the focus at that moment.
    QTest::keyClick(edit, Qt::Key_Alt, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), menuBar);
    // Escape is sent to the menu bar, which now holds the focus; it must return it to the widget
    // that had it before.
    QTest::keyClick(menuBar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // Mouse tracking delivers move events while no button is held. The menu bar turns it on or off
    // by the style's hint when its style changes.
    QVERIFY(menuBar->hasMouseTracking());
}

// The option is null, so document mode has to be read from the widget itself, be it a tab widget
// or a bare tab bar. A widget of another kind gets the ordinary alignment.
void TestSpectrumStyleMetrics::tabBarAlignment()
{
    QTabWidget tabWidget;
    QTabBar tabBar;
    QWidget plain;
    QCOMPARE(style.styleHint(QStyle::SH_TabBar_Alignment, nullptr, &tabWidget, nullptr), 132);
    QCOMPARE(style.styleHint(QStyle::SH_TabBar_Alignment, nullptr, &tabBar, nullptr), 132);
    QCOMPARE(style.styleHint(QStyle::SH_TabBar_Alignment, nullptr, &plain, nullptr), 132);
    tabWidget.setDocumentMode(true);
    tabBar.setDocumentMode(true);
    QCOMPARE(style.styleHint(QStyle::SH_TabBar_Alignment, nullptr, &tabWidget, nullptr), 1);
    QCOMPARE(style.styleHint(QStyle::SH_TabBar_Alignment, nullptr, &tabBar, nullptr), 1);
}

// The hint must follow the global variable at the time of the call: both values are tried on the
// same style object, so one remembered at construction would fail. The old value is put back
// because the variable is shared by the whole process.
void TestSpectrumStyleMetrics::scrollButtonPreference()
{
    const bool saved = HostScrollButtonPreference;
    HostScrollButtonPreference = false;
    QCOMPARE(style.styleHint(QStyle::SH_CustomBase, nullptr, nullptr, nullptr), 0);
    HostScrollButtonPreference = true;
    QCOMPARE(style.styleHint(QStyle::SH_CustomBase, nullptr, nullptr, nullptr), 1);
    HostScrollButtonPreference = saved;
}

// Each row gives what the style adds to the base size and the minimum it then applies. The small
// contents leave the decision to the minimum, the large ones to the sum: 200 wide plus 12 is
// already past 92.
void TestSpectrumStyleMetrics::pushButtonSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QSize>("contents");
    QTest::addColumn<QSize>("delta");
    QTest::addColumn<QSize>("minimum");
    const QSize small(20, 10);
    const QSize large(200, 40);
    QTest::newRow("ordinary dialog, small") << "OK"
                                            << "dialog" << small << QSize(12, 0) << QSize(92, 26);
    QTest::newRow("ordinary dialog, large") << "OK"
                                            << "dialog" << large << QSize(12, 0) << QSize(92, 26);
    QTest::newRow("non-modal, small") << "OK"
                                      << "nonmodal" << small << QSize(8, -4) << QSize(75, 23);
    QTest::newRow("non-modal, large") << "OK"
                                      << "nonmodal" << large << QSize(8, -4) << QSize(75, 23);
    // Message and progress dialogs share one rule: wider by 12, lower by 4, at least 82x22.
    QTest::newRow("message dialog") << "OK"
                                    << "message" << large << QSize(12, -4) << QSize(82, 22);
    QTest::newRow("message dialog, small") << "OK"
                                           << "message" << small << QSize(12, -4) << QSize(82, 22);
    QTest::newRow("progress dialog") << "Cancel"
                                     << "progress" << large << QSize(12, -4) << QSize(82, 22);
    // A button without text gets no extra width and no minimum width, so an icon button stays
    // narrow; only the height of 26 is enforced.
    QTest::newRow("no text") << ""
                             << "dialog" << small << QSize(0, 0) << QSize(0, 26);
    QTest::newRow("no text, large") << ""
                                    << "dialog" << large << QSize(0, 0) << QSize(0, 26);
    // In a message dialog an empty text takes away just the extra 12 of width; the lower height
    // and the full minimum of 82x22 still apply.
    QTest::newRow("no text, message dialog") << ""
                                             << "message" << small << QSize(0, -4) << QSize(82, 22);
    // An empty parent name leads to a null widget, for which the style must fall back to the rule
    // of the ordinary dialog.
    QTest::newRow("no widget") << "OK"
                               << "" << small << QSize(12, 0) << QSize(92, 26);
}

void TestSpectrumStyleMetrics::pushButtonSize()
{
    QFETCH(QString, text);
    QFETCH(QString, parent);
    QFETCH(QSize, contents);
    QFETCH(QSize, delta);
    QFETCH(QSize, minimum);

    std::unique_ptr<QWidget> dialog;
    if (parent == "dialog")
        dialog = std::make_unique<QDialog>();
    else if (parent == "nonmodal")
        dialog = std::make_unique<ZOVEK_NonModalDialog>();
    else if (parent == "message")
        dialog = std::make_unique<ZOVEK_MessageDialog>();
    else if (parent == "progress")
        dialog = std::make_unique<QProgressDialog>();
    // The dialog owns the button, and deleting the dialog at the end of the row deletes both.
    QPushButton *button = dialog ? new QPushButton(text, dialog.get()) : nullptr;

    QStyleOptionButton option;
    option.text = text;
    option.rect = QRect(QPoint(0, 0), contents);
    // The qualified call skips QSpectrumStyle's override but runs on the same object, so the
    // metrics the base code asks for still come from QSpectrumStyle. The separate QCommonStyle
    // could give another base size, because its metrics may differ.
    const QSize base
        = style.QCommonStyle::sizeFromContents(QStyle::CT_PushButton, &option, contents, button);
    // Width and height are raised separately. A base of 30x20 in a message dialog would become
    // 42x16 and then 82x22.
    const QSize expected = (base + delta).expandedTo(minimum);
    QCOMPARE(style.sizeFromContents(QStyle::CT_PushButton, &option, contents, button), expected);
}

// The contents are 16x20 throughout. Most rows add 6 in both directions, giving 22x26; the flat
// one adds 4, giving 20x24.
void TestSpectrumStyleMetrics::toolButtonSize_data()
{
    // The column holds a QVariant, so that a row can also stand for a button that lacks the
    // property.
    QTest::addColumn<QVariant>("hint");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("standalone") << QVariant() << QSize(22, 26);
    QTest::newRow("multi-button segment") << QVariant(1) << QSize(22, 26);
    QTest::newRow("flat") << QVariant(2) << QSize(20, 24);
    QTest::newRow("standard with moved arrow") << QVariant(5) << QSize(22, 26);
}

void TestSpectrumStyleMetrics::toolButtonSize()
{
    QFETCH(QVariant, hint);
    QFETCH(QSize, expected);
    QToolButton button;
    // Setting an invalid QVariant leaves the dynamic property absent, which is the standalone row.
    button.setProperty("_zovek_buttonstylehint", hint);
    QStyleOptionToolButton option;
    QCOMPARE(
        style.sizeFromContents(QStyle::CT_ToolButton, &option, QSize(16, 20), &button), expected);
    // The rule needs no option.
    QCOMPARE(
        style.sizeFromContents(QStyle::CT_ToolButton, nullptr, QSize(16, 20), &button), expected);
}

// Combo boxes, line edits and spin boxes share a minimum height: 22 with a frame, 18 without. The
// contents are only 8 high, so the minimum decides.
void TestSpectrumStyleMetrics::fieldHeights()
{
    const QSize contents(30, 8);
    QStyleOptionComboBox combo;
    combo.frame = true;
    QCOMPARE(style.sizeFromContents(QStyle::CT_ComboBox, &combo, contents, nullptr).height(), 22);
    combo.frame = false;
    QCOMPARE(style.sizeFromContents(QStyle::CT_ComboBox, &combo, contents, nullptr).height(), 18);
    combo.frame = true;
    const QSize tall(30, 40);
    // With contents 40 high the base size is past the minimum and must come through unchanged, in
    // width too.
    QCOMPARE(style.sizeFromContents(QStyle::CT_ComboBox, &combo, tall, nullptr),
        style.QCommonStyle::sizeFromContents(QStyle::CT_ComboBox, &combo, tall, nullptr));

    QStyleOptionFrame frame;
    frame.lineWidth = 1;
    QCOMPARE(style.sizeFromContents(QStyle::CT_LineEdit, &frame, contents, nullptr).height(), 22);
    // A line edit has no frame flag; a line width of 0 means that it is frameless.
    frame.lineWidth = 0;
    QCOMPARE(style.sizeFromContents(QStyle::CT_LineEdit, &frame, contents, nullptr).height(), 18);
    // An old option version does not count.
    frame.version = 2;
    // The option cast refuses a version lower than the structure's own, so the style sees no line
    // edit option and leaves the base size alone.
    QCOMPARE(style.sizeFromContents(QStyle::CT_LineEdit, &frame, contents, nullptr),
        style.QCommonStyle::sizeFromContents(QStyle::CT_LineEdit, &frame, contents, nullptr));

    QStyleOptionSpinBox spin;
    spin.frame = true;
    QCOMPARE(style.sizeFromContents(QStyle::CT_SpinBox, &spin, contents, nullptr).height(), 22);
    spin.frame = false;
    QCOMPARE(style.sizeFromContents(QStyle::CT_SpinBox, &spin, contents, nullptr).height(), 18);
    // Without a matching option the base size stays.
    QStyleOption plain;
    QCOMPARE(style.sizeFromContents(QStyle::CT_SpinBox, &plain, contents, nullptr),
        style.QCommonStyle::sizeFromContents(QStyle::CT_SpinBox, &plain, contents, nullptr));
}

// The width is the contents plus 36 plus the widest icon of the menu, 50 + 36 + 20 = 106. The
// height ignores the contents' 10 and comes from the font, plus 6.
void TestSpectrumStyleMetrics::menuItemSize()
{
    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.maxIconWidth = 20;
    const int fontHeight = item.fontMetrics.height();
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(50, 10), nullptr),
        QSize(50 + 36 + 20, fontHeight + 6));

    // A submenu item needs 12 more: 118.
    item.menuItemType = QStyleOptionMenuItem::SubMenu;
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(50, 10), nullptr).width(),
        50 + 36 + 20 + 12);

    item.menuItemType = QStyleOptionMenuItem::Normal;
    QPixmap iconPixmap(16, 16);
    iconPixmap.fill(Qt::red);
    item.icon = QIcon(iconPixmap);
    // The icon adds to the height by the style's small icon size and not by the pixmap's own 16
    // pixels; the taller of text and icon wins.
    const int iconHeight = style.pixelMetric(QStyle::PM_SmallIconSize, &item, nullptr) + 6;
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(50, 10), nullptr).height(),
        qMax(fontHeight + 6, iconHeight));

    // A separator ignores the contents, here far larger than the result.
    item.menuItemType = QStyleOptionMenuItem::Separator;
    QCOMPARE(
        style.sizeFromContents(QStyle::CT_MenuItem, &item, QSize(300, 40), nullptr), QSize(5, 5));
}

// The grip has a fixed size: the contents are narrower than 15 and taller than 15, and neither
// side has an effect. No option is needed.
void TestSpectrumStyleMetrics::sizeGripSize()
{
    QCOMPARE(
        style.sizeFromContents(QStyle::CT_SizeGrip, nullptr, QSize(3, 40), nullptr), QSize(15, 15));
}

// Builds up the additions one at a time. The base size is asked again after each change of the
// option, since the text and the sort mark may alter it as well.
void TestSpectrumStyleMetrics::headerSectionSize()
{
    const QSize contents(40, 16);
    QStyleOptionHeader header = headerOption(QStyleOptionHeader::Middle, true);
    const QSize base = style.QCommonStyle::sizeFromContents(
        QStyle::CT_HeaderSection, &header, contents, nullptr);
    // Outside an item view a middle section grows one pixel to the left.
    QCOMPARE(style.sizeFromContents(QStyle::CT_HeaderSection, &header, contents, nullptr),
        QSize(base.width() + 1, base.height() - 1));

    header.text = QStringLiteral("Name");
    const QSize textBase = style.QCommonStyle::sizeFromContents(
        QStyle::CT_HeaderSection, &header, contents, nullptr);
    // The text adds 4 to the width, on top of the 1 for the overlap with the section before.
    QCOMPARE(style.sizeFromContents(QStyle::CT_HeaderSection, &header, contents, nullptr),
        QSize(textBase.width() + 4 + 1, textBase.height() - 1));

    header.sortIndicator = QStyleOptionHeader::SortDown;
    const QSize sortBase = style.QCommonStyle::sizeFromContents(
        QStyle::CT_HeaderSection, &header, contents, nullptr);
    // Text, sort mark and overlap add up: 4 + 17 + 1 = 22.
    QCOMPARE(style.sizeFromContents(QStyle::CT_HeaderSection, &header, contents, nullptr),
        QSize(sortBase.width() + 4 + 17 + 1, sortBase.height() - 1));

    // In an item view: the last section overlaps the frame on both ends and on top.
    QTableView view;
    // The option starts afresh, without text or sort mark, so the 17 expected below can only come
    // from the header widget, which is told to show its indicator.
    header = headerOption(QStyleOptionHeader::End, true);
    QHeaderView *viewHeader = view.horizontalHeader();
    viewHeader->setSortIndicatorShown(true);
    const QSize viewBase = style.QCommonStyle::sizeFromContents(
        QStyle::CT_HeaderSection, &header, contents, viewHeader);
    // The overlap is 1 on the left and 1 on the right, so 2 in width. In height the usual loss of
    // 1 and the overlap on top cancel out.
    QCOMPARE(style.sizeFromContents(QStyle::CT_HeaderSection, &header, contents, viewHeader),
        QSize(viewBase.width() + 17 + 2, viewBase.height() - 1 + 1));
}

// A section other than the first grows one pixel towards the one before it, so that neighbours
// share a border line. In an item view the outer edges also grow by one, over the view's frame.
// adjusted() adds its numbers to left, top, right and bottom, so growing means a negative number
// for the first two.
void TestSpectrumStyleMetrics::adjustHeaderSectionRect_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("inItemView");
    QTest::addColumn<QRect>("expected");
    using H = QStyleOptionHeader;
    const QRect r(10, 20, 60, 20); // left 10, top 20, right 69, bottom 39
    QTest::newRow("first, horizontal") << int(H::Beginning) << true << false << false << r;
    QTest::newRow("middle, horizontal")
        << int(H::Middle) << true << false << false << r.adjusted(-1, 0, 0, 0);
    // The last section has no extra growth at its far end when there is no view frame to cover;
    // the left edge moves from 10 to 9.
    QTest::newRow("end, horizontal")
        << int(H::End) << true << false << false << r.adjusted(-1, 0, 0, 0);
    QTest::newRow("only one, horizontal") << int(H::OnlyOneSection) << true << false << false << r;
    // Right to left, the previous section lies on the right, so the right edge moves from 69 to 70
    // and the left stays.
    QTest::newRow("middle, right to left")
        << int(H::Middle) << true << true << false << r.adjusted(0, 0, 1, 0);
    QTest::newRow("middle, vertical")
        << int(H::Middle) << false << false << false << r.adjusted(0, -1, 0, 0);
    QTest::newRow("first, in view")
        << int(H::Beginning) << true << false << true << r.adjusted(-1, -1, 0, 0);
    // Left for the previous section, top and right for the frame: the result runs from (9, 19) to
    // (70, 39), 62x21.
    QTest::newRow("end, in view") << int(H::End) << true << false << true
                                  << r.adjusted(-1, -1, 1, 0);
    // A single section touches the frame at both ends, so the reading direction makes no
    // difference.
    QTest::newRow("only one, in view, right to left")
        << int(H::OnlyOneSection) << true << true << true << r.adjusted(-1, -1, 1, 0);
    QTest::newRow("middle, in view, right to left")
        << int(H::Middle) << true << true << true << r.adjusted(0, -1, 1, 0);
    // In a vertical header the axes swap: top for the previous section, bottom and left for the
    // frame.
    QTest::newRow("end, in view, vertical")
        << int(H::End) << false << false << true << r.adjusted(-1, -1, 0, 1);
}

void TestSpectrumStyleMetrics::adjustHeaderSectionRect()
{
    QFETCH(int, position);
    QFETCH(bool, horizontal);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, inItemView);
    QFETCH(QRect, expected);
    const QStyleOptionHeader header = headerOption(QStyleOptionHeader::SectionPosition(position),
        horizontal, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QTableView view;
    QHeaderView standalone(horizontal ? Qt::Horizontal : Qt::Vertical);
    // Even the vertical row in a view uses the horizontal header. The direction is taken from the
    // option; the widget only tells whether the header belongs to an item view.
    QHeaderView *widget = inItemView ? view.horizontalHeader() : &standalone;
    QCOMPARE(AdjustHeaderSectionRect(&header, widget, header.rect), expected);

    // Other options leave the rectangle alone.
    QStyleOption plain;
    QCOMPARE(AdjustHeaderSectionRect(&plain, widget, header.rect), header.rect);
}

void TestSpectrumStyleMetrics::headerLabelAndArrow()
{
    QStyleOptionHeader header = headerOption(QStyleOptionHeader::Beginning, true);
    header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // First section outside an item view: the rectangle stays (10, 20)-(69, 39); margin 1.
    QCOMPARE(style.subElementRect(QStyle::SE_HeaderLabel, &header, nullptr),
        QRect(QPoint(15, 21), QPoint(66, 38)));
    // The wider gap moves with the alignment. Aligned left, the label keeps 5 from the left and 3
    // from the right; aligned right, it keeps 3 and 5, which gives 10 + 3 = 13 and 69 - 5 = 64.
    header.textAlignment = Qt::AlignRight;
    QCOMPARE(style.subElementRect(QStyle::SE_HeaderLabel, &header, nullptr),
        QRect(QPoint(13, 21), QPoint(64, 38)));
    header.sortIndicator = QStyleOptionHeader::SortUp;
    // The sort arrow takes 17 more from the right: 64 - 17 = 47.
    QCOMPARE(style.subElementRect(QStyle::SE_HeaderLabel, &header, nullptr),
        QRect(QPoint(13, 21), QPoint(47, 38)));

    // The arrow: x from 69 - 1 - 16 to 69 - 1 - 4, y from 20 + (39 - 20 - 4) / 2 for 4 pixels.
    QCOMPARE(style.subElementRect(QStyle::SE_HeaderArrow, &header, nullptr),
        QRect(QPoint(52, 27), QPoint(64, 31)));

    // Right to left: a middle section grows to the right and everything is mirrored.
    header = headerOption(QStyleOptionHeader::Middle, true, Qt::RightToLeft);
    header.textAlignment = Qt::AlignLeft;
    const QRect adjusted(QPoint(10, 20), QPoint(70, 39));
    const QRect logicalLabel(QPoint(adjusted.left() + 5, 21), QPoint(adjusted.right() - 3, 38));
    // The label is laid out left to right in the grown rectangle, then mirrored within the
    // option's original one. The logical 15 to 67 becomes 10 + 69 - 67 = 12 to 10 + 69 - 15 = 64.
    QCOMPARE(style.subElementRect(QStyle::SE_HeaderLabel, &header, nullptr),
        QStyle::visualRect(Qt::RightToLeft, header.rect, logicalLabel));
    const QRect logicalArrow(QPoint(70 - 17, 27), QPoint(70 - 5, 31));
    // The arrow is mirrored in the same way: 53 to 65 becomes 14 to 26.
    QCOMPARE(style.subElementRect(QStyle::SE_HeaderArrow, &header, nullptr),
        QStyle::visualRect(Qt::RightToLeft, header.rect, logicalArrow));

    QStyleOption plain;
    // Without a header option there is no label, and the result is the null rectangle, not the
    // option's own.
    QVERIFY(style.subElementRect(QStyle::SE_HeaderLabel, &plain, nullptr).isNull());
}

void TestSpectrumStyleMetrics::simpleSubElements()
{
    QStyleOptionButton button;
    button.rect = QRect(3, 4, 80, 24);
    QCOMPARE(style.subElementRect(QStyle::SE_PushButtonFocusRect, &button, nullptr), button.rect);
    QStyleOptionComboBox combo;
    combo.rect = QRect(1, 2, 90, 22);
    QCOMPARE(style.subElementRect(QStyle::SE_ComboBoxFocusRect, &combo, nullptr), combo.rect);

    QStyleOptionViewItem item;
    item.rect = QRect(0, 0, 100, 20);
    // The current item's focus frame runs around its whole cell.
    QCOMPARE(style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, nullptr), item.rect);

    QStyleOptionProgressBar bar;
    bar.rect = QRect(0, 0, 120, 14);
    // The groove is asked from the style and not assumed, so the check is only that the contents
    // lie one pixel inside it.
    const QRect groove = style.subElementRect(QStyle::SE_ProgressBarGroove, &bar, nullptr);
    QCOMPARE(style.subElementRect(QStyle::SE_ProgressBarContents, &bar, nullptr),
        groove.adjusted(1, 1, -1, -1));
}

// An odd leftover height cannot be split evenly above and below the text. A contents rectangle of
// odd height therefore loses its bottom row when the font height is even: 21 becomes 20, and a 14
// pixel font then has 3 above and 3 below.
void TestSpectrumStyleMetrics::lineEditContentsParity()
{
    QStyleOptionFrame frame;
    frame.lineWidth = 1;
    const int fontHeight = frame.fontMetrics.height();
    // Heights of the base rectangle: odd and even, against the font height's parity.
    for (int height : {21, 22}) {
        // A line width of 1 takes one row at the top and one at the bottom, so two are added here;
        // the check on the base height confirms this.
        frame.rect = QRect(0, 0, 100, height + 2);
        const QRect base
            = style.QCommonStyle::subElementRect(QStyle::SE_LineEditContents, &frame, nullptr);
        QCOMPARE(base.height(), height);
        const QRect contents = style.subElementRect(QStyle::SE_LineEditContents, &frame, nullptr);
        // The font height is the same in both passes, so one run covers two of the four
        // combinations. With an odd font height nothing is shortened.
        const bool shorten = height % 2 == 1 && fontHeight % 2 == 0;
        QCOMPARE(contents, shorten ? base.adjusted(0, 0, 0, -1) : base);
    }
}

// The inset comes from the shape and, for lines, from the state: a plain line takes 1, a raised or
// sunken one 2. The line width is left at its default.
void TestSpectrumStyleMetrics::shapedFrameContents_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("inset");
    QTest::newRow("no frame") << int(QFrame::NoFrame) << 0 << 0;
    QTest::newRow("box") << int(QFrame::Box) << 0 << 2;
    QTest::newRow("win panel") << int(QFrame::WinPanel) << 0 << 2;
    QTest::newRow("styled panel") << int(QFrame::StyledPanel) << int(QStyle::State_Sunken) << 2;
    QTest::newRow("panel") << int(QFrame::Panel) << int(QStyle::State_Raised) << 1;
    QTest::newRow("line, plain") << int(QFrame::HLine) << 0 << 1;
    QTest::newRow("line, raised") << int(QFrame::HLine) << int(QStyle::State_Raised) << 2;
    QTest::newRow("line, sunken") << int(QFrame::VLine) << int(QStyle::State_Sunken) << 2;
}

void TestSpectrumStyleMetrics::shapedFrameContents()
{
    QFETCH(int, shape);
    QFETCH(int, state);
    QFETCH(int, inset);
    QStyleOptionFrame frame;
    frame.rect = QRect(5, 5, 50, 40);
    frame.frameShape = QFrame::Shape(shape);
    frame.state = QStyle::State(state);
    // An inset of 2 turns the rectangle at (5, 5), sized 50x40, into one at (7, 7), sized 46x36.
    QCOMPARE(style.subElementRect(QStyle::SE_ShapedFrameContents, &frame, nullptr),
        frame.rect.adjusted(inset, inset, -inset, -inset));
    QStyleOption plain;
    plain.rect = frame.rect;
    // With an option of another type the rectangle comes back whole, unlike the header label,
    // which comes back null.
    QCOMPARE(style.subElementRect(QStyle::SE_ShapedFrameContents, &plain, nullptr), plain.rect);
}

// The larger distance wins: 15 if either control is a button box, even beside a frame; otherwise
// 10 if either is a frame, group box or tab widget; otherwise 5.
void TestSpectrumStyleMetrics::layoutSpacing_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("expected");
    using P = QSizePolicy;
    QTest::newRow("button box and label") << int(P::ButtonBox) << int(P::Label) << 15;
    QTest::newRow("frame and button box") << int(P::Frame) << int(P::ButtonBox) << 15;
    QTest::newRow("frame and label") << int(P::Frame) << int(P::Label) << 10;
    QTest::newRow("label and group box") << int(P::Label) << int(P::GroupBox) << 10;
    QTest::newRow("tab widget and line edit") << int(P::TabWidget) << int(P::LineEdit) << 10;
    QTest::newRow("two labels") << int(P::Label) << int(P::Label) << 5;
    QTest::newRow("push button and check box") << int(P::PushButton) << int(P::CheckBox) << 5;
}

void TestSpectrumStyleMetrics::layoutSpacing()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, expected);
    // The distance must be the same side by side and one above the other.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QCOMPARE(style.layoutSpacing(QSizePolicy::ControlType(first),
                     QSizePolicy::ControlType(second), orientation, nullptr, nullptr),
            expected);
    }
}

// Creates the QApplication before the test object. The style, the widgets and the font metrics
// inside the style options need it.
QTEST_MAIN(TestSpectrumStyleMetrics)
#include "tst_spectrumstylemetrics.moc"
