/*
 * Calls the entry points of a QStyle with drawn, often extreme arguments and reports painter state
 * that a painting call does not put back. Every decision is drawn from a Choices object, fed by a
 * seeded generator or by input bytes, so the order of the draws defines what an input means.
 * StyleFuzzer::run hands the draws to runOn, which picks a widget from the Pool, builds a style
 * option, sets up a painter, makes one call and compares PainterState before and after. A reported
 * change is replayed on a plain QCommonStyle and dropped if that style makes it too. The Pool's
 * widgets and image serve all runs, so runOn undoes its property and enabled changes. A
 * QApplication must exist before a StyleFuzzer is made.
 */
#include "stylefuzzer.h"

#include "ZOVEKQtManager.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QVariant>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDial>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace ZOVEKQtManager::fuzz {

namespace {

// The image every painting call paints into.
constexpr int ImageSize = 96;
// Sizes of "normal" rectangles and icons.
constexpr int NormalExtent = 80;
// Inputs kept out because Qt's own Fusion style cannot survive them either:
// - FrameLineWidthLimit: line widths of frames, tab-widget frames, group boxes and tool bars near
//   INT_MAX make QCommonStyle and Fusion loop over every line or overflow their arithmetic; they
//   stay within ±FrameLineWidthLimit here.
constexpr int FrameLineWidthLimit = 1 << 16;
// - QtEnumBitRange: Qt's own enums without a fixed type (QFrame::Shape, QTabBar::Shape, and
//   QStyle's element enums) get values inside the range of their bits only; a value beyond it is
//   not a value of the type (clang's UBSan flags it in any style that reads it).
// - NullOptionEntries: QCommonStyle, and so Fusion, dereferences the option of drawPrimitive,
//   drawControl, subElementRect, sizeFromContents, styleHint (the grid line colour, ...) and of
//   the complex-control calls; only the
//   other entry points get null, and a complex-control call is made with a complex option only.
// - WidgetSubElements: QCommonStyle asks the widget of the tab bar's scroll buttons for its
//   layout direction; those get a widget.
// - RectCornerLimit: a rectangle whose width or height does not fit in int cannot even be
//   measured (QRect::width overflows in every style); corners stay within ±RectCornerLimit, so
//   that huge rectangles (2^30 wide) still leave room for a style's few pixels of arithmetic.
//   Sizes (contents and icon sizes, a menu item's tab width) keep to the same limit, as every
//   style adds its margins to them; only the contents of tool buttons and menu items and a menu
//   item's icon width, whose sizes the host look saturates, take any int.
constexpr int RectCornerLimit = 1 << 29;
// - TextLengthLimit: texts stay below this length, as Fusion lays out every character of a text.
constexpr int TextLengthLimit = 200;

// Property names that runOn sets on a widget with values from wrongValue, whose type is drawn
// without regard to the name. runOn keeps the bare pointers until it clears the properties again,
// which works because these are string literals.
const char *const StylingProperties[]
    = {"_zovek_dvagui_style", "_zovek_onnonmodaldlg", "_zovek_isdefault", "_zovek_ismodalbutton",
        "_zovek_hasframeasseparator", "_zovek_buttonstylehint", "_zovek_multibuttonstylehint",
        "_zovek_isdropdownmenu", "_zovek_texttabulation", "_zovek_hiliteactiveicon",
        "_zovek_activeinputicon", "_zovek_inactiveinputicon", "_zovek_textinputwidget",
        "_zovek_bypassundoredowidget", "icon", "pixmap"};

// Each shift-and-multiply step can be undone, so two different inputs cannot give the same result.
// The arithmetic is unsigned and wraps by definition.
std::uint64_t mix(std::uint64_t value)
{
    // splitmix64: a seed and an index give unrelated generator states.
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

} // namespace

// The seed is mixed before the index is joined to it. With a plain xor, seed 1 with index 2 and
// seed 2 with index 1 would both start from 3 and repeat each other's calls.
Choices::Choices(std::uint64_t seed, std::uint64_t index) : generator(mix(mix(seed) ^ index)) { }

// The bytes are borrowed, not copied: the buffer must outlive this object and each copy of it. A
// copy has its own position, which lets run replay the same draws.
Choices::Choices(const std::uint8_t *data, std::size_t size)
    : bytes(data), remaining(size), fromBytes(true)
{ }

// The source of all draws. Bytes are joined with the first one highest, and a short rest is not
// padded at the end: the last three bytes 01 02 03 give 0x00010203, and each later call gives 0.
std::uint32_t Choices::raw()
{
    if (!fromBytes)
        return std::uint32_t(generator());
    // Input bytes run out into zeros: the shortest inputs make the plainest calls.
    std::uint32_t value = 0;
    for (int i = 0; i < 4 && remaining; ++i, --remaining)
        value = (value << 8) | *bytes++;
    return value;
}

// Gives 0 to bound - 1; bound must not be 0, as it is the divisor. A spent byte input gives 0,
// which selects the first case of a switch and the first entry of a table.
std::uint32_t Choices::below(std::uint32_t bound)
{
    return raw() % bound;
}

// Both ends are included. The span high - low + 1 must be positive and fit in int. For between(-3,
// 4) the span is 8, so a raw value of 13 leaves 5 and gives 2; a spent byte input gives low.
int Choices::between(int low, int high)
{
    return low + int(below(std::uint32_t(high - low + 1)));
}

// Cases 0 to 8 give special values or a raw word, while 9, 10 and 11 share the default, so a
// quarter of the draws are small numbers. A spent byte input gives 0.
int Choices::anyInt()
{
    switch (below(12)) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return -1;
    case 3:
        return INT_MIN;
    case 4:
        return INT_MAX;
    case 5:
        return INT_MIN + int(below(4));
    case 6:
        return INT_MAX - int(below(4));
    case 7:
        // 2^30 fits in int, but twice that does not, so these values reach arithmetic that adds or
        // doubles before it checks.
        return coin() ? 1 << 30 : -(1 << 30);
    case 8:
        return int(raw());
    default:
        return between(-100, 100);
    }
}

// Five of the eight cases are NaN, the infinities or huge values; the other three give -10.00 to
// 10.00 in steps of 0.01. A spent byte input gives NaN, as that is case 0.
double Choices::anyDouble()
{
    switch (below(8)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return -std::numeric_limits<double>::infinity();
    case 3:
        return 1e300;
    case 4:
        return -1e300;
    default:
        return between(-1000, 1000) / 100.0;
    }
}

namespace {

// A value of a QStyle enum: mostly a real enumerator, else one out of range.
int enumValue(Choices &choices, const char *enumName)
{
    // The enumerators are looked up by name in QStyle's meta-object, so the name has to match an
    // enum that QStyle registers there. The list then follows the Qt version in use with no table
    // to maintain here.
    const QMetaObject &meta = QStyle::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumName));
    // Four of five draws end here with a declared enumerator. The fifth goes on to build a value
    // that need not be declared.
    if (choices.below(5) != 0 && metaEnum.keyCount() > 0)
        return metaEnum.value(int(choices.below(std::uint32_t(metaEnum.keyCount()))));
    // QtEnumBitRange: values outside the range of the enum's bits are no values of the type.
    std::uint32_t largest = 0;
    // Stays 0 for an enum without a key of that ending; case 2 below then gives 0 to 4.
    int customBase = 0;
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        // Compared as unsigned, so an enumerator with its top bit set counts as large, not as
        // negative. Otherwise the mask below would be too narrow for it.
        largest = std::max(largest, std::uint32_t(metaEnum.value(i)));
        if (QByteArray(metaEnum.key(i)).endsWith("CustomBase"))
            customBase = metaEnum.value(i);
    }
    std::uint32_t bits = 0;
    // Grows a mask of ones until it covers the largest enumerator: a largest value of 5 goes
    // through 1 and 3 to 7. It ends at 0xffffffff at the latest, as no 32-bit value is larger than
    // that.
    while (bits < largest)
        bits = (bits << 1) | 1;
    std::uint32_t value = 0;
    switch (choices.below(4)) {
    case 0:
        // One to 40 past the enumerator declared last, which is where a table sized by the
        // declared values would end.
        value = std::uint32_t(metaEnum.value(metaEnum.keyCount() - 1)) + choices.below(40) + 1;
        break;
    case 1:
        value = std::uint32_t(-choices.between(1, 40));
        break;
    case 2:
        value = std::uint32_t(customBase) + choices.below(5); // the style's own elements
        break;
    default:
        value = choices.raw();
        break;
    }
    // The mask brings each case back into the enum's bits, so a result can also land on a declared
    // value. Under a mask of 7, 9 becomes 1 and -1 becomes 7.
    return int(value & bits);
}

// Takes the number of bits, not a bound: 3 gives 0 to 7. It must stay below 32, the width of the
// shifted value. Callers choose the smallest count that holds the enum's declared values.
int bitRange(Choices &choices, int bits)
{
    return int(choices.below(1u << bits));
}

// NullOptionEntries: the entry points (numbered as in StyleFuzzer::run) that accept no option.
bool takesNullOption(int entry)
{
    // Entry 8 is styleHint, which needs an option although its neighbours do not. The numbers must
    // move together with the cases of the switch in runOn. Entries 2, 4 and 5 are below 7 too, but
    // runOn handles them before it asks here.
    return entry >= 7 && entry != 8;
}

// WidgetSubElements.
bool needsWidget(QStyle::SubElement element)
{
    return element == QStyle::SE_TabBarScrollLeftButton
        || element == QStyle::SE_TabBarScrollRightButton;
}

// RectCornerLimit.
int corner(Choices &choices)
{
    // Clamping, not redrawing, sends the extremes of anyInt to the limits themselves. The widest
    // result runs from -2^29 to 2^29, a width of 2^30 + 1, which still fits in int.
    return std::clamp(choices.anyInt(), -RectCornerLimit, RectCornerLimit);
}

// Three of the eight cases give an ordinary rectangle with sides of 1 to 80 that may start a
// little outside the image. The others give a null, empty, negative, huge or arbitrary one; a
// spent byte input gives the null one.
QRect anyRect(Choices &choices)
{
    switch (choices.below(8)) {
    case 0:
        return QRect();
    case 1:
        return QRect(choices.between(-5, 5), choices.between(-5, 5), 0, choices.between(0, 20));
    case 2: // negative extent
        return QRect(choices.between(0, 60), choices.between(0, 60), -choices.between(1, 60),
            -choices.between(1, 60));
    case 3: // huge
        // The constructor with two points includes both corners, so from 0 to RectCornerLimit the
        // width is 2^29 + 1. Giving the corners directly keeps the limit on the corners
        // themselves.
        return QRect(QPoint(-choices.between(0, 2), -choices.between(0, 2)),
            QPoint(
                RectCornerLimit - choices.between(0, 2), RectCornerLimit - choices.between(0, 2)));
    case 4:
        // The corners are drawn independently, so the right one may lie left of the left one, and
        // the rectangle then has a negative width.
        return QRect(
            QPoint(corner(choices), corner(choices)), QPoint(corner(choices), corner(choices)));
    default:
        return QRect(choices.between(-10, 40), choices.between(-10, 40),
            choices.between(1, NormalExtent), choices.between(1, NormalExtent));
    }
}

// QSize() is invalid, with -1 for both sides. Case 2 has a negative width and a height of either
// sign, so code that checks one side only is reached as well.
QSize anySize(Choices &choices)
{
    switch (choices.below(5)) {
    case 0:
        return QSize();
    case 1:
        return QSize(corner(choices), corner(choices));
    case 2:
        return QSize(-choices.between(1, 50), choices.between(-50, 50));
    default:
        return QSize(choices.between(0, 48), choices.between(0, 48));
    }
}

QString anyText(Choices &choices)
{
    // Besides plain words these hold single and doubled ampersands, tabs and line breaks, which
    // styles treat as mnemonics, shortcut columns and separate lines.
    static const char *const texts[] = {"", "OK", "&Save", "Cut\tCtrl+X", "a&&b\tF", "&", "\t",
        "Some longer text that does not fit", "\n\nLines\n", "W", "\xe2\x80\xaertl"};
    QString text = QString::fromUtf8(texts[choices.below(sizeof texts / sizeof *texts)]);
    // Repeats the text two to five times, as 200 / 40 is 5. The longest entry has 34 characters
    // and so reaches 170, below TextLengthLimit; an entry of 40 characters or more would break
    // that limit.
    if (choices.below(6) == 0)
        text = text.repeated(choices.between(2, TextLengthLimit / 40));
    return text;
}

QIcon anyIcon(Choices &choices)
{
    // Half of the icons are null, so both sides of an isNull check are reached. The other half
    // have at least one pixel each way, as a pixmap with a zero side would be null again.
    if (choices.coin())
        return QIcon();
    QPixmap pixmap(choices.between(1, 32), choices.between(1, 32));
    pixmap.fill(choices.coin() ? Qt::red : Qt::transparent);
    return QIcon(pixmap);
}

// Half of the widths are realistic or slightly negative; the rest span the whole range that
// FrameLineWidthLimit allows.
int lineWidth(Choices &choices)
{
    return choices.coin() ? choices.between(-3, 4)
                          : choices.between(-FrameLineWidthLimit, FrameLineWidthLimit);
}

// Mixes full, empty, arbitrary and single-value sets. The twelve random bits may name parts of
// several controls at once, as QStyle gives the same bits different meanings for different complex
// controls.
QStyle::SubControls anySubControls(Choices &choices)
{
    switch (choices.below(4)) {
    case 0:
        return QStyle::SC_All;
    case 1:
        return QStyle::SC_None;
    case 2:
        return QStyle::SubControls(int(choices.below(1u << 12)));
    default:
        return QStyle::SubControls(enumValue(choices, "SubControl"));
    }
}

// Sets the fields that all option classes share, after a maker has filled its own. It leaves
// option.type alone, because isComplex and the cast in runOn depend on it.
void fillCommon(Choices &choices, QStyleOption &option, const std::vector<QWidget *> &widgets)
{
    option.rect = anyRect(choices);
    switch (choices.below(4)) {
    case 0:
        option.state = QStyle::State(int(choices.below(1u << 27)));
        break;
    case 1:
        option.state = QStyle::State(int(choices.anyInt()));
        break;
    default:
        // An enabled control with one or two more flags; both shifts may hit the same bit, and
        // that bit may be State_Enabled itself.
        option.state = QStyle::State_Enabled
            | QStyle::State(int(1u << choices.below(27)) | int(1u << choices.below(27)));
        break;
    }
    // Covers left-to-right, right-to-left and LayoutDirectionAuto; the last is not a resolved
    // direction.
    option.direction = Qt::LayoutDirection(choices.below(3));
    if (choices.below(4) == 0)
        option.palette.setColor(QPalette::Window, QColor(int(choices.below(0x1000000))));
    // qstyleoption_cast rejects an option whose version is below that of the class asked for.
    // Version 0 therefore fails each cast to a versioned subclass, and the style has to go on
    // without the details.
    if (choices.below(8) == 0)
        option.version = choices.coin() ? 0 : choices.anyInt();
    // The option only borrows the widget, which the pool keeps alive. It is drawn apart from the
    // widget passed to the call, so the two often differ.
    if (choices.below(4) == 0 && !widgets.empty())
        option.styleObject = widgets[choices.below(std::uint32_t(widgets.size()))];
}

using OptionMaker = std::function<std::shared_ptr<QStyleOption>(Choices &)>;

// Gives the option as its constructor leaves it, behind the same signature as the makers that
// draw. It uses no draws.
template<typename Option>
std::shared_ptr<QStyleOption> plain(Choices &)
{
    return std::make_shared<Option>();
}

// Like the makers below, draws its fields in a fixed order. Adding, removing or moving a draw
// changes what the rest of a byte input or generator sequence means, so stored inputs would then
// lead to different calls.
std::shared_ptr<QStyleOption> button(Choices &c)
{
    auto o = std::make_shared<QStyleOptionButton>();
    o->features = QStyleOptionButton::ButtonFeatures(int(c.below(1u << 6)));
    o->text = anyText(c);
    o->icon = anyIcon(c);
    o->iconSize = anySize(c);
    return o;
}

// The two sub-control sets are drawn apart, so the active set may name parts that subControls does
// not contain.
std::shared_ptr<QStyleOption> comboBox(Choices &c)
{
    auto o = std::make_shared<QStyleOptionComboBox>();
    o->editable = c.coin();
    o->frame = c.coin();
    o->currentText = anyText(c);
    o->currentIcon = anyIcon(c);
    o->iconSize = anySize(c);
    o->popupRect = anyRect(c);
    o->subControls = anySubControls(c);
    o->activeSubControls = anySubControls(c);
    return o;
}

// No field is fitted to another. The minimum may be 10 with a maximum of -10, the position may lie
// outside both, and a range from INT_MIN to INT_MAX has a length that does not fit in int.
std::shared_ptr<QStyleOption> slider(Choices &c)
{
    auto o = std::make_shared<QStyleOptionSlider>();
    o->orientation = c.coin() ? Qt::Horizontal : Qt::Vertical;
    o->minimum = c.coin() ? c.between(-10, 10) : c.anyInt();
    o->maximum = c.coin() ? c.between(-10, 100) : c.anyInt();
    o->sliderPosition = c.coin() ? c.between(-20, 120) : c.anyInt();
    // Half of the time position and value agree, as in a slider at rest; otherwise they differ, as
    // they can during a drag without tracking.
    o->sliderValue = c.coin() ? o->sliderPosition : c.anyInt();
    o->singleStep = c.anyInt();
    o->pageStep = c.coin() ? c.between(0, 50) : c.anyInt();
    // Zero is in both ranges, so a style that steps or divides by the interval meets it often.
    o->tickInterval = c.coin() ? c.between(0, 20) : c.anyInt();
    o->tickPosition = QSlider::TickPosition(c.below(4));
    o->upsideDown = c.coin();
    // May be NaN or infinite, which matters wherever a style converts it to int or loops by it.
    o->notchTarget = c.anyDouble();
    o->dialWrapping = c.coin();
    o->subControls = anySubControls(c);
    o->activeSubControls = anySubControls(c);
    return o;
}

// The two bits of stepEnabled give each mix of up and down, including neither.
std::shared_ptr<QStyleOption> spinBox(Choices &c)
{
    auto o = std::make_shared<QStyleOptionSpinBox>();
    o->buttonSymbols = QAbstractSpinBox::ButtonSymbols(c.below(3));
    o->stepEnabled = QAbstractSpinBox::StepEnabled(int(c.below(4)));
    o->frame = c.coin();
    o->subControls = anySubControls(c);
    o->activeSubControls = anySubControls(c);
    return o;
}

// The position takes any int while the option's rectangle keeps to RectCornerLimit, so it usually
// has nothing to do with where the button is drawn.
std::shared_ptr<QStyleOption> toolButton(Choices &c)
{
    auto o = std::make_shared<QStyleOptionToolButton>();
    o->features = QStyleOptionToolButton::ToolButtonFeatures(int(c.below(1u << 5)));
    o->icon = anyIcon(c);
    o->iconSize = anySize(c);
    o->text = anyText(c);
    o->arrowType = Qt::ArrowType(c.below(5));
    o->toolButtonStyle = Qt::ToolButtonStyle(c.below(5));
    o->pos = QPoint(c.anyInt(), c.anyInt());
    o->subControls = anySubControls(c);
    o->activeSubControls = anySubControls(c);
    return o;
}

// Both line widths go through lineWidth to stay within FrameLineWidthLimit; a plain anyInt here
// would bring back the endless loops named at that constant.
std::shared_ptr<QStyleOption> frame(Choices &c)
{
    auto o = std::make_shared<QStyleOptionFrame>();
    o->lineWidth = lineWidth(c);
    o->midLineWidth = lineWidth(c);
    o->features = QStyleOptionFrame::FrameFeatures(int(c.below(4)));
    o->frameShape = QFrame::Shape(bitRange(c, 3)); // QtEnumBitRange
    return o;
}

// The bar, the selected tab and the corner widgets are drawn separately, so the selected tab may
// lie outside the bar and the corner widgets may be larger than the frame.
std::shared_ptr<QStyleOption> tabWidgetFrame(Choices &c)
{
    auto o = std::make_shared<QStyleOptionTabWidgetFrame>();
    o->lineWidth = lineWidth(c);
    o->midLineWidth = lineWidth(c);
    o->shape = QTabBar::Shape(bitRange(c, 3));
    o->tabBarSize = anySize(c);
    o->rightCornerWidgetSize = anySize(c);
    o->leftCornerWidgetSize = anySize(c);
    o->tabBarRect = anyRect(c);
    o->selectedTabRect = anyRect(c);
    return o;
}

std::shared_ptr<QStyleOption> tabBarBase(Choices &c)
{
    auto o = std::make_shared<QStyleOptionTabBarBase>();
    o->shape = QTabBar::Shape(bitRange(c, 3));
    o->tabBarRect = anyRect(c);
    o->selectedTabRect = anyRect(c);
    o->documentMode = c.coin();
    return o;
}

// The two-bit positions can take each value from 0 to 3, whether or not the enum declares it. The
// row is any int, though real tab bars keep it small.
std::shared_ptr<QStyleOption> tab(Choices &c)
{
    auto o = std::make_shared<QStyleOptionTab>();
    o->shape = QTabBar::Shape(bitRange(c, 3));
    o->text = anyText(c);
    o->icon = anyIcon(c);
    o->row = c.anyInt();
    o->position = QStyleOptionTab::TabPosition(bitRange(c, 2));
    o->selectedPosition = QStyleOptionTab::SelectedPosition(bitRange(c, 2));
    o->cornerWidgets = QStyleOptionTab::CornerWidgets(int(c.below(4)));
    o->iconSize = anySize(c);
    o->documentMode = c.coin();
    o->leftButtonSize = anySize(c);
    o->rightButtonSize = anySize(c);
    o->features = QStyleOptionTab::TabFeatures(int(c.below(2)));
    return o;
}

// The nine alignment bits reach up to Qt::AlignBaseline and come in any mix, so left and right can
// be set together. The sort indicator can become 3, which is inside its bits but not declared.
std::shared_ptr<QStyleOption> header(Choices &c)
{
    auto o = std::make_shared<QStyleOptionHeader>();
    o->section = c.anyInt();
    o->text = anyText(c);
    o->textAlignment = Qt::Alignment(int(c.below(1u << 9)));
    o->icon = anyIcon(c);
    o->iconAlignment = Qt::Alignment(int(c.below(1u << 9)));
    o->position = QStyleOptionHeader::SectionPosition(bitRange(c, 2));
    o->selectedPosition = QStyleOptionHeader::SelectedPosition(bitRange(c, 2));
    o->sortIndicator = QStyleOptionHeader::SortIndicator(bitRange(c, 2));
    o->orientation = c.coin() ? Qt::Horizontal : Qt::Vertical;
    return o;
}

// With minimum and maximum both 0 a progress bar shows a busy indicator, and the first choice for
// each makes that case common. The progress may lie outside the range at either end.
std::shared_ptr<QStyleOption> progressBar(Choices &c)
{
    auto o = std::make_shared<QStyleOptionProgressBar>();
    o->minimum = c.coin() ? 0 : c.anyInt();
    o->maximum = c.coin() ? c.between(0, 100) : c.anyInt();
    o->progress = c.coin() ? c.between(-10, 110) : c.anyInt();
    o->text = anyText(c);
    o->textAlignment = Qt::Alignment(int(c.below(1u << 9)));
    o->textVisible = c.coin();
    o->orientation = c.coin() ? Qt::Horizontal : Qt::Vertical;
    o->invertedAppearance = c.coin();
    o->bottomToTop = c.coin();
    return o;
}

// Three bits cover the eight menu item types exactly. An item may be checkable while
// menuHasCheckableItems says that the menu has none. The tab width goes through corner, but the
// icon width does not, for the reason given at RectCornerLimit.
std::shared_ptr<QStyleOption> menuItem(Choices &c)
{
    auto o = std::make_shared<QStyleOptionMenuItem>();
    o->menuItemType = QStyleOptionMenuItem::MenuItemType(bitRange(c, 3));
    o->checkType = QStyleOptionMenuItem::CheckType(bitRange(c, 2));
    o->checked = c.coin();
    o->menuHasCheckableItems = c.coin();
    o->menuRect = anyRect(c);
    o->text = anyText(c);
    o->icon = anyIcon(c);
    o->maxIconWidth = c.coin() ? c.between(0, 40) : c.anyInt();
    o->tabWidth = c.coin() ? c.between(0, 40) : corner(c);
    return o;
}

std::shared_ptr<QStyleOption> dockWidget(Choices &c)
{
    auto o = std::make_shared<QStyleOptionDockWidget>();
    o->title = anyText(c);
    o->closable = c.coin();
    o->movable = c.coin();
    o->floatable = c.coin();
    o->verticalTitleBar = c.coin();
    return o;
}

// The check state, icon and text are filled whether or not the features say that they are present,
// so the flags and the contents may disagree.
std::shared_ptr<QStyleOption> viewItem(Choices &c)
{
    auto o = std::make_shared<QStyleOptionViewItem>();
    o->displayAlignment = Qt::Alignment(int(c.below(1u << 9)));
    o->decorationAlignment = Qt::Alignment(int(c.below(1u << 9)));
    o->textElideMode = Qt::TextElideMode(c.below(4));
    o->decorationPosition = QStyleOptionViewItem::Position(bitRange(c, 2));
    o->decorationSize = anySize(c);
    o->showDecorationSelected = c.coin();
    o->features = QStyleOptionViewItem::ViewItemFeatures(int(c.below(1u << 6)));
    o->checkState = Qt::CheckState(c.below(3));
    o->icon = anyIcon(c);
    o->text = anyText(c);
    // The remainder folds the undeclared 5, 6 and 7 onto 0, 1 and 2, so only the five declared
    // positions are left.
    o->viewItemPosition = QStyleOptionViewItem::ViewItemPosition(bitRange(c, 3) % 5);
    if (c.coin())
        o->backgroundBrush = QBrush(QColor(int(c.below(0x1000000))));
    return o;
}

// A group box is a complex control but takes its frame features from QStyleOptionFrame, and its
// line widths need the same limit as those of a frame.
std::shared_ptr<QStyleOption> groupBox(Choices &c)
{
    auto o = std::make_shared<QStyleOptionGroupBox>();
    o->features = QStyleOptionFrame::FrameFeatures(int(c.below(4)));
    o->text = anyText(c);
    o->textAlignment = Qt::Alignment(int(c.below(1u << 9)));
    o->textColor = QColor(int(c.below(0x1000000)));
    o->lineWidth = lineWidth(c);
    o->midLineWidth = lineWidth(c);
    o->subControls = anySubControls(c);
    o->activeSubControls = anySubControls(c);
    return o;
}

std::shared_ptr<QStyleOption> sizeGrip(Choices &c)
{
    auto o = std::make_shared<QStyleOptionSizeGrip>();
    o->corner = Qt::Corner(c.below(4));
    return o;
}

// The window flags use all 32 bits, so window types and title bar hints come in mixes that no real
// window would have. The state is any int, not only a set of Qt::WindowState flags.
std::shared_ptr<QStyleOption> titleBar(Choices &c)
{
    auto o = std::make_shared<QStyleOptionTitleBar>();
    o->text = anyText(c);
    o->icon = anyIcon(c);
    o->titleBarState = c.anyInt();
    o->titleBarFlags = Qt::WindowFlags(int(c.raw()));
    o->subControls = anySubControls(c);
    o->activeSubControls = anySubControls(c);
    return o;
}

// Four bits give 0 to 15 for the area: 0 is no area at all, and 3 is the left and the right one
// together, although a tool bar lies in a single area.
std::shared_ptr<QStyleOption> toolBar(Choices &c)
{
    auto o = std::make_shared<QStyleOptionToolBar>();
    o->positionOfLine = QStyleOptionToolBar::ToolBarPosition(bitRange(c, 2));
    o->positionWithinLine = QStyleOptionToolBar::ToolBarPosition(bitRange(c, 2));
    o->toolBarArea = Qt::ToolBarArea(int(c.below(16)));
    o->features = QStyleOptionToolBar::ToolBarFeatures(int(c.below(2)));
    o->lineWidth = lineWidth(c);
    o->midLineWidth = lineWidth(c);
    return o;
}

std::shared_ptr<QStyleOption> toolBox(Choices &c)
{
    auto o = std::make_shared<QStyleOptionToolBox>();
    o->text = anyText(c);
    o->icon = anyIcon(c);
    o->position = QStyleOptionToolBox::TabPosition(bitRange(c, 2));
    o->selectedPosition = QStyleOptionToolBox::SelectedPosition(bitRange(c, 2));
    return o;
}

std::shared_ptr<QStyleOption> rubberBand(Choices &c)
{
    auto o = std::make_shared<QStyleOptionRubberBand>();
    o->shape = QRubberBand::Shape(c.below(2));
    o->opaque = c.coin();
    return o;
}

std::shared_ptr<QStyleOption> focusRect(Choices &c)
{
    auto o = std::make_shared<QStyleOptionFocusRect>();
    o->backgroundColor = QColor(int(c.below(0x1000000)));
    return o;
}

std::shared_ptr<QStyleOption> graphicsItem(Choices &c)
{
    auto o = std::make_shared<QStyleOptionGraphicsItem>();
    o->exposedRect = QRectF(anyRect(c));
    return o;
}

// The table is built at the first call and then shared. Its position and length take part in the
// draw, so adding or moving a maker changes which option an existing input builds. A spent byte
// input picks the plain QStyleOption.
const std::vector<OptionMaker> &optionMakers()
{
    static const std::vector<OptionMaker> makers = {plain<QStyleOption>, plain<QStyleOptionComplex>,
        button, comboBox, slider, spinBox, toolButton, frame, tabWidgetFrame, tabBarBase, tab,
        header, progressBar, menuItem, dockWidget, viewItem, groupBox, sizeGrip, titleBar, toolBar,
        toolBox, rubberBand, focusRect, graphicsItem};
    return makers;
}

// Held through shared_ptr: QStyleOption has no virtual destructor, and the deleter of
// make_shared remembers the class made.
// Complex controls want complex options; the others take any class.
bool isComplex(const QStyleOption &option)
{
    // Qt numbers the complex option types from SO_Complex upwards and the simple ones below it.
    // The type field stands in for a dynamic_cast, which is not possible as QStyleOption has no
    // virtual functions.
    return option.type >= QStyleOption::SO_Complex;
}

// Each class listed derives from QStyleOptionComplex, so the result passes isComplex and runOn can
// make its call. A maker for a simple option here would only lead to skipped calls.
std::shared_ptr<QStyleOption> complexOption(Choices &choices)
{
    static const std::vector<OptionMaker> makers
        = {plain<QStyleOptionComplex>, comboBox, slider, spinBox, toolButton, groupBox, titleBar};
    return makers[choices.below(std::uint32_t(makers.size()))](choices);
}

QVariant wrongValue(Choices &choices)
{
    switch (choices.below(9)) {
    case 0:
        return QVariant();
    case 1:
        return QVariant(choices.coin());
    case 2:
        return QVariant(choices.anyInt());
    case 3:
        return QVariant(choices.anyDouble());
    case 4:
        return QVariant(anyText(choices));
    case 5:
        return QVariant(QColor(int(choices.below(0x1000000))));
    case 6:
        // The length is given because the data holds a zero byte, at which a constructor without a
        // length would stop.
        return QVariant(QByteArray("\xff\x00garbage", 9));
    case 7:
        return QVariant::fromValue(anyIcon(choices));
    default:
        return QVariant(QStringList {anyText(choices), anyText(choices)});
    }
}

// The painter state that a painting call must leave as it found it.
struct PainterState
{
    QPainter::RenderHints hints;
    QBrush brush;
    QPen pen;
    bool clipping;
    QRectF clip;
    QTransform transform;
    qreal opacity;
    QPainter::CompositionMode composition;
    QFont font;
    QPointF brushOrigin;
    Qt::BGMode backgroundMode;
    QBrush background;

    // Must be built while the painter is active. clipBoundingRect is in logical coordinates, so
    // with a clip set, a transform left behind can show up as a changed clip as well. A clip 40
    // pixels wide reads as 20 under a scale of 2.
    explicit PainterState(const QPainter &painter)
        : hints(painter.renderHints()),
          brush(painter.brush()),
          pen(painter.pen()),
          clipping(painter.hasClipping()),
          clip(painter.clipBoundingRect()),
          transform(painter.worldTransform()),
          opacity(painter.opacity()),
          composition(painter.compositionMode()),
          font(painter.font()),
          brushOrigin(painter.brushOrigin()),
          backgroundMode(painter.backgroundMode()),
          background(painter.background())
    { }

    // What differs from other, or empty. Pens and brushes that a painting call sets stay on the
    // painter by design (as in QCommonStyle); penAndBrush says whether they count.
    QString differences(const PainterState &other, bool penAndBrush) const
    {
        // StyleFuzzer::run splits the joined names at comma and space and cuts the prefix at colon
        // and space. No name added here may contain either separator.
        QStringList changed;
        if (hints != other.hints)
            changed << "render hints";
        if (penAndBrush && brush != other.brush)
            changed << "brush";
        if (penAndBrush && pen != other.pen)
            changed << "pen";
        if (clipping != other.clipping || clip != other.clip)
            changed << "clip";
        if (transform != other.transform)
            changed << "transform";
        if (opacity != other.opacity)
            changed << "opacity";
        if (composition != other.composition)
            changed << "composition mode";
        if (font != other.font)
            changed << "font";
        if (brushOrigin != other.brushOrigin)
            changed << "brush origin";
        if (backgroundMode != other.backgroundMode || background != other.background)
            changed << "background";
        return changed.join(", ");
    }
};

// Starts the painter away from its defaults, so that a style which resets a setting instead of
// restoring it is noticed. If the opacity starts at 0.5 and the style sets it back to 1, the
// comparison shows it.
void setUpPainter(Choices &choices, QPainter &painter)
{
    painter.setRenderHints(QPainter::RenderHints(int(choices.below(16))));
    switch (choices.below(3)) {
    case 0:
        painter.setBrush(Qt::NoBrush);
        break;
    case 1:
        painter.setBrush(QColor(int(choices.below(0x1000000))));
        break;
    default:
        painter.setBrush(QBrush(Qt::blue, Qt::Dense4Pattern));
        break;
    }
    // The width runs from 0 to 3, and 0 is Qt's cosmetic pen, one pixel wide under any transform.
    painter.setPen(choices.coin() ? QPen(Qt::NoPen)
                                  : QPen(QColor(int(choices.below(0x1000000))), choices.below(4)));
    // Set before the transform, so these numbers are image pixels. The width or height may be 0,
    // which gives an empty clip that is still switched on.
    if (choices.coin())
        painter.setClipRect(choices.between(0, 40), choices.between(0, 40),
            choices.between(0, ImageSize), choices.between(0, ImageSize));
    switch (choices.below(4)) {
    case 0:
        painter.translate(choices.between(-20, 20), choices.between(-20, 20));
        break;
    case 1:
        painter.scale(2, 2);
        break;
    case 2:
        painter.rotate(90);
        break;
    default:
        break;
    }
    if (choices.coin())
        painter.setOpacity(0.5);
    if (choices.below(4) == 0)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
}

} // namespace

// What all runs share. It has no destructor: ~StyleFuzzer deletes the windows and styles, and the
// remaining widgets go with their parents.
struct StyleFuzzer::Pool
{
    QStyle *style = nullptr;
    QStyle *reference = nullptr; // a plain QCommonStyle
    QWidget *holder = nullptr; // parent of the widgets that are not windows themselves
    std::vector<QWidget *> widgets; // widgets made here; holder and windows are deleted last
    std::vector<QWidget *> windows;
    QImage image {ImageSize, ImageSize, QImage::Format_ARGB32_Premultiplied};

    // Only records the widget and leaves its ownership alone. It returns the widget's own type so
    // that the caller can go on setting it up.
    template<typename Widget>
    Widget *add(Widget *widget)
    {
        widgets.push_back(widget);
        return widget;
    }

    void makeWidgets()
    {
        // The holder goes into windows but not into widgets: it is deleted with the windows, but
        // runOn cannot pick it for a call.
        holder = new QWidget;
        windows.push_back(holder);
        add(new QPushButton("Push", holder));
        auto *defaultButton = add(new QPushButton("Default", holder));
        defaultButton->setDefault(true);
        add(new QCheckBox("Check", holder));
        add(new QRadioButton("Radio", holder));
        add(new QComboBox(holder));
        auto *editable = add(new QComboBox(holder));
        editable->setEditable(true);
        add(new QLineEdit(holder));
        add(new QSpinBox(holder));
        add(new QDoubleSpinBox(holder));
        add(new QDateTimeEdit(holder));
        add(new QSlider(Qt::Horizontal, holder));
        add(new QSlider(Qt::Vertical, holder));
        add(new QScrollBar(Qt::Horizontal, holder));
        add(new QDial(holder));
        add(new QProgressBar(holder));
        add(new QTabBar(holder));
        add(new QTabWidget(holder));
        auto *toolButton = add(new QToolButton(holder));
        toolButton->setPopupMode(QToolButton::MenuButtonPopup);
        add(new QGroupBox("Group", holder));
        add(new QFrame(holder));
        add(new QLabel("Label", holder));
        add(new QListWidget(holder));
        add(new QTreeWidget(holder));
        add(new QTableWidget(3, 3, holder));
        add(new QTextEdit(holder));
        add(new QPlainTextEdit(holder));
        add(new QToolBox(holder));
        add(new QSizeGrip(holder));
        add(new QCommandLinkButton("Link", holder));
        auto *scrollArea = add(new QScrollArea(holder));
        // The scroll area already owns its scroll bar. Recording it lets calls get a scroll bar
        // that is part of another widget.
        add(scrollArea->verticalScrollBar());
        add(new QHeaderView(Qt::Horizontal, holder));
        add(new QCalendarWidget(holder));
        // Windows of their own.
        auto *menu = add(new QMenu);
        menu->addAction("Item");
        windows.push_back(menu);
        auto *dialog = add(new QDialog);
        windows.push_back(dialog);
        auto *mainWindow = add(new QMainWindow);
        windows.push_back(mainWindow);
        add(mainWindow->menuBar());
        add(mainWindow->addToolBar("Tools"));
        auto *dock = add(new QDockWidget("Dock", mainWindow));
        mainWindow->addDockWidget(Qt::LeftDockWidgetArea, dock);
        // Comes last, because a widget added after this loop would miss the call.
        for (QWidget *widget : widgets)
            QtManager::MakeDVAStyleAware(widget, true);
    }
};

// The widgets are made last, when both styles exist. They are made once and reused, as building
// this set for each run would dominate the run time.
StyleFuzzer::StyleFuzzer() : pool(std::make_unique<Pool>())
{
    pool->style = QtManager::CreateDVAStyleInstance(nullptr);
    pool->reference = new QCommonStyle;
    pool->makeWidgets();
}

StyleFuzzer::~StyleFuzzer()
{
    // Deletes the windows newest first, the holder last, and their children with them. The styles
    // follow, so no pool widget is left when they go.
    for (auto it = pool->windows.rbegin(); it != pool->windows.rend(); ++it)
        delete *it;
    delete pool->style;
    delete pool->reference;
}

// Returns an empty string if nothing is to be reported. If what is given, it receives a
// description of the call in either case.
QString StyleFuzzer::run(Choices &choices, QByteArray *what)
{
    // Must be copied before the first runOn, which uses up draws. Without it the reference call
    // would get different arguments and the comparison would mean nothing.
    const Choices again = choices;
    const QString failure = runOn(pool->style, choices, what);
    if (failure.isEmpty())
        return failure;
    // Painting that the style leaves to QCommonStyle, its base, changes the painter where
    // QCommonStyle does: the same call on a QCommonStyle tells those apart.
    Choices same = again;
    // Passes no description target, so what keeps describing the call on the style under test.
    const QString reference = runOn(pool->reference, same, nullptr);
    // Turns "painter state changed: clip, font" into the list clip, font. Splitting an empty text
    // gives one empty string, which is removed so that no change means an empty list.
    const auto changes = [](const QString &text) {
        QStringList list = text.section(": ", 1).split(", ");
        list.removeAll(QString());
        return list;
    };
    const QStringList ours = changes(failure);
    const QStringList inherited = changes(reference);
    const bool allInherited = std::all_of(ours.begin(), ours.end(),
        [&](const QString &change) { return inherited.contains(change); });
    // all_of is true for an empty list, so without the first test a failure that names no changes
    // would be dropped. If only part is inherited, the whole text is reported: clip and font
    // against a reference with clip alone still names both.
    if (!ours.isEmpty() && allInherited) {
        ++inheritedChanges;
        return QString();
    }
    return failure;
}

// Draws in a fixed order: widget, properties, entry point, option, painter, then the arguments of
// the call itself. There is no return before the end, as the shared widget has to be put back
// first.
QString StyleFuzzer::runOn(QStyle *style, Choices &choices, QByteArray *what)
{
    // A quarter of the calls get a null widget, which QStyle allows for most of its functions. A
    // spent byte input leads here too.
    QWidget *widget = choices.below(4) == 0
        ? nullptr
        : pool->widgets[choices.below(std::uint32_t(pool->widgets.size()))];
    std::vector<const char *> setProperties;
    if (widget) {
        // Sets up to three properties. The same name may come up twice; the later value then wins,
        // and clearing it twice does no harm.
        for (int i = int(choices.below(4)); i > 0; --i) {
            const char *name = StylingProperties[choices.below(
                sizeof StylingProperties / sizeof *StylingProperties)];
            widget->setProperty(name, wrongValue(choices));
            setProperties.push_back(name);
        }
        if (choices.below(8) == 0)
            widget->setEnabled(false);
    }

    // The bound is the number of cases in the switch below, with 20 going to its default. A new
    // entry point needs a higher bound, its own case and a look at takesNullOption.
    const int entry = int(choices.below(21));
    std::shared_ptr<QStyleOption> option;
    // Half of these get an option that is surely complex. The other half take any class, and if it
    // turns out to be a simple one, complex stays null and no call is made.
    if (entry == 2 || entry == 4 || entry == 5) // complex controls
        option = choices.coin()
            ? complexOption(choices)
            : optionMakers()[choices.below(std::uint32_t(optionMakers().size()))](choices);
    else if (!takesNullOption(entry) || choices.below(8) != 0)
        option = optionMakers()[choices.below(std::uint32_t(optionMakers().size()))](choices);
    if (option)
        fillCommon(choices, *option, pool->widgets);
    const QStyleOption *opt = option.get();
    // A complex control call with a plain option would be the caller's fault (the style casts
    // it unchecked, as every QStyle may); those get no option at all.
    const QStyleOptionComplex *complex
        = opt && isComplex(*opt) ? static_cast<const QStyleOptionComplex *>(opt) : nullptr;

    // Captures by reference, so the text shows the option and widget as they are when it is
    // called, including a version that fillCommon has replaced.
    const auto describe = [&](const QString &called) -> QByteArray {
        return called.toUtf8()
            + (option ? QByteArray(" option type ") + QByteArray::number(option->type) + " version "
                        + QByteArray::number(option->version)
                      : QByteArray(" no option"))
            + (widget ? QByteArray(" widget ") + widget->metaObject()->className()
                      : QByteArray(" null widget"));
    };
    // For a call that does not come back: each call is named before it is made.
    static const bool verbose = qEnvironmentVariableIsSet("ZOVEK_FUZZ_VERBOSE");
    // The environment variable is read once per process, and only its presence counts, not its
    // value.
    const auto announce = [&](const QString &called) {
        if (verbose)
            std::fprintf(stderr, "%s\n", describe(called).constData());
    };

    QImage &image = pool->image;
    // Clears what an earlier run painted, so that a result does not depend on the runs before it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    setUpPainter(choices, painter);
    // Taken after setUpPainter, so the drawn starting state is the baseline and not counted as a
    // change.
    const PainterState before(painter);
    // Set only by cases that hand the painter to the style. For the others the comparison is
    // skipped, and the run serves to show crashes and sanitizer reports, as the returned values
    // are not checked.
    bool paints = false;
    QString element;

    switch (entry) {
    case 0: {
        const int e = enumValue(choices, "PrimitiveElement");
        element = QString("drawPrimitive(%1)").arg(e);
        announce(element);
        style->drawPrimitive(QStyle::PrimitiveElement(e), opt, &painter, widget);
        paints = true;
        break;
    }
    case 1: {
        const int e = enumValue(choices, "ControlElement");
        element = QString("drawControl(%1)").arg(e);
        announce(element);
        style->drawControl(QStyle::ControlElement(e), opt, &painter, widget);
        paints = true;
        break;
    }
    case 2: {
        const int e = enumValue(choices, "ComplexControl");
        element = QString("drawComplexControl(%1)").arg(e);
        announce(element);
        if (complex) {
            style->drawComplexControl(QStyle::ComplexControl(e), complex, &painter, widget);
            paints = true;
        }
        break;
    }
    case 3: {
        const int e = enumValue(choices, "SubElement");
        element = QString("subElementRect(%1)").arg(e);
        announce(element);
        // The test is made on the final value, so it also catches an undeclared draw that the mask
        // has brought onto one of these two elements.
        if (widget || !needsWidget(QStyle::SubElement(e)))
            style->subElementRect(QStyle::SubElement(e), opt, widget);
        break;
    }
    case 4: {
        const int e = enumValue(choices, "ComplexControl");
        // Drawn apart from the control, so the sub-control may be one that this control does not
        // have.
        const int sc = enumValue(choices, "SubControl");
        element = QString("subControlRect(%1, %2)").arg(e).arg(sc);
        announce(element);
        if (complex)
            style->subControlRect(
                QStyle::ComplexControl(e), complex, QStyle::SubControl(sc), widget);
        break;
    }
    case 5: {
        const int e = enumValue(choices, "ComplexControl");
        // Each coordinate is either near the image or any int, so hits, near misses and far points
        // all occur.
        const QPoint point(choices.coin() ? choices.between(-5, 90) : choices.anyInt(),
            choices.coin() ? choices.between(-5, 90) : choices.anyInt());
        element = QString("hitTestComplexControl(%1)").arg(e);
        announce(element);
        if (complex)
            style->hitTestComplexControl(QStyle::ComplexControl(e), complex, point, widget);
        break;
    }
    case 6: {
        const int e = enumValue(choices, "ContentsType");
        element = QString("sizeFromContents(%1)").arg(e);
        announce(element);
        // RectCornerLimit, except for the contents the host look saturates.
        const bool saturates = e == QStyle::CT_ToolButton || e == QStyle::CT_MenuItem;
        // The coin is drawn only for the two saturating types, because of the short circuit.
        // Swapping the operands would shift the draws that follow for all other types.
        const QSize contents = saturates && choices.coin()
            ? QSize(choices.anyInt(), choices.anyInt())
            : anySize(choices);
        style->sizeFromContents(QStyle::ContentsType(e), opt, contents, widget);
        break;
    }
    case 7: {
        const int e = enumValue(choices, "PixelMetric");
        element = QString("pixelMetric(%1)").arg(e);
        announce(element);
        style->pixelMetric(QStyle::PixelMetric(e), opt, widget);
        break;
    }
    case 8: {
        const int e = enumValue(choices, "StyleHint");
        element = QString("styleHint(%1)").arg(e);
        announce(element);
        QStyleHintReturnMask mask;
        QStyleHintReturnVariant variant;
        QStyleHintReturn *returned = nullptr;
        // Offers a mask, a variant or nothing, whatever the hint expects, so the style has to
        // check the kind of return object before it fills it. Both objects live until the call is
        // over.
        switch (choices.below(3)) {
        case 0:
            returned = &mask;
            break;
        case 1:
            returned = &variant;
            break;
        default:
            break;
        }
        style->styleHint(QStyle::StyleHint(e), opt, widget, returned);
        break;
    }
    case 9: {
        const int e = enumValue(choices, "StandardPixmap");
        element = QString("standardPixmap(%1)").arg(e);
        announce(element);
        style->standardPixmap(QStyle::StandardPixmap(e), opt, widget);
        break;
    }
    case 10: {
        const int e = enumValue(choices, "StandardPixmap");
        element = QString("standardIcon(%1)").arg(e);
        announce(element);
        style->standardIcon(QStyle::StandardPixmap(e), opt, widget);
        break;
    }
    case 11: {
        const int mode = int(choices.below(4));
        element = QString("generatedIconPixmap(%1)").arg(mode);
        announce(element);
        QPixmap pixmap;
        // Otherwise the pixmap stays null, and the style has to generate an icon from nothing.
        if (choices.coin()) {
            pixmap = QPixmap(choices.between(1, 40), choices.between(1, 40));
            pixmap.fill(QColor(int(choices.below(0x1000000))));
        }
        style->generatedIconPixmap(QIcon::Mode(mode), pixmap, opt);
        break;
    }
    case 12: {
        // Control types are single bits, and the shift sets one of the fifteen, so each side is
        // one type and not a combination.
        const auto first = QSizePolicy::ControlType(1u << choices.below(15));
        const auto second = QSizePolicy::ControlType(1u << choices.below(15));
        element = QString("layoutSpacing(%1, %2)").arg(int(first)).arg(int(second));
        announce(element);
        style->layoutSpacing(
            first, second, choices.coin() ? Qt::Horizontal : Qt::Vertical, opt, widget);
        break;
    }
    case 13:
        element = "polish/unpolish(widget)";
        announce(element);
        if (widget) {
            style->polish(widget);
            // Follows polish at once, as the widget goes back to the pool and later runs use it
            // again.
            style->unpolish(widget);
        }
        break;
    case 14: {
        element = "polish(palette)";
        announce(element);
        QPalette palette;
        if (choices.coin())
            palette.setColor(QPalette::Window, QColor(int(choices.below(0x1000000))));
        style->polish(palette);
        break;
    }
    case 15:
        element = "standardPalette";
        announce(element);
        style->standardPalette();
        break;
    case 16: {
        element = "itemTextRect";
        announce(element);
        // The painter only lends its font metrics here and is not drawn on, so paints stays false.
        // The flags are a full raw word, with alignment and text flags in any mix.
        style->itemTextRect(painter.fontMetrics(), anyRect(choices), int(choices.raw()),
            choices.coin(), anyText(choices));
        break;
    }
    case 17: {
        element = "itemPixmapRect";
        announce(element);
        // A side of 0 gives a null pixmap, so this covers both null and real ones without a
        // separate coin.
        QPixmap pixmap(choices.between(0, 20), choices.between(0, 20));
        style->itemPixmapRect(anyRect(choices), int(choices.raw()), pixmap);
        break;
    }
    case 18: {
        element = "drawItemText";
        announce(element);
        QPalette palette;
        // The role may also be NColorRoles or one more, neither of which names a palette entry.
        style->drawItemText(&painter, anyRect(choices), int(choices.raw()), palette, choices.coin(),
            anyText(choices), QPalette::ColorRole(choices.below(QPalette::NColorRoles + 2)));
        paints = true;
        break;
    }
    case 19: {
        element = "drawItemPixmap";
        announce(element);
        QPixmap pixmap;
        if (choices.coin()) {
            pixmap = QPixmap(choices.between(1, 40), choices.between(1, 40));
            pixmap.fill(Qt::green);
        }
        style->drawItemPixmap(&painter, anyRect(choices), int(choices.raw()), pixmap);
        paints = true;
        break;
    }
    default: {
        element = "combined paint of a widget";
        announce(element);
        // Renders the widget through its own style into a separate image, not through the style
        // argument. The shared painter is untouched, so paints stays false and this entry cannot
        // report a failure.
        if (widget && choices.coin()) {
            QImage target(ImageSize, ImageSize, QImage::Format_ARGB32_Premultiplied);
            widget->resize(choices.between(1, ImageSize), choices.between(1, ImageSize));
            widget->render(&target);
        }
        break;
    }
    }

    // Done before the clean-up, and also when the call was skipped for lack of a fitting option or
    // widget.
    if (what)
        *what = describe(element);
    QString failure;
    if (paints) {
        // Must be read before painter.end(), as an ended painter no longer has the state to
        // compare.
        const PainterState after(painter);
        // With strictPenAndBrush off, a pen or brush left behind is not a failure. The second
        // comparison below then counts it, provided nothing else changed; with it on, that branch
        // finds nothing more.
        const QString changed = after.differences(before, strictPenAndBrush);
        if (!changed.isEmpty())
            failure = "painter state changed: " + changed;
        else if (!after.differences(before, true).isEmpty())
            ++penOrBrushLeft;
    }
    // Ends painting while the image is still this run's own; the next run fills and paints the
    // same image again.
    painter.end();
    if (widget) {
        // Setting an invalid QVariant removes a dynamic property, so the next run that picks this
        // widget does not inherit the values.
        for (const char *name : setProperties)
            widget->setProperty(name, QVariant());
        // Done whether or not this run disabled the widget, as the pool's widgets all start out
        // enabled.
        widget->setEnabled(true);
    }
    return failure;
}

} // namespace ZOVEKQtManager::fuzz
