// The sub-element rectangles the host look answers itself, for speed, where QCommonStyle would
// answer: for every option the same rectangle as QCommonStyle, asking a proxy style on top for the
// same metrics, with and without a widget.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "resources/resourcebundles.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyleOption>

#include <memory>
#include <vector>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

// Style options have no virtual destructor: a shared pointer deletes each as what it is.
using OptionPointer = std::shared_ptr<QStyleOption>;
// The option travels through the test table as a QVariant, which needs a registered type. The
// macro has to stand outside any namespace and ahead of the first addColumn or QFETCH that uses
// OptionPointer.
Q_DECLARE_METATYPE(OptionPointer)

namespace {

// The proxy on top of the host look: records the metrics asked of it and, when skewed, answers
// each with another value than the host look, so that an answer that reads a metric past the
// proxy, or not at all, differs from QCommonStyle's.
class MetricProxy : public QProxyStyle
{
public:
    // One recorded question. Options and widgets are compared by address, so the same metric asked
    // with a copy of the option counts as a different call.
    struct Call
    {
        int metric;
        const QStyleOption *option;
        const QWidget *widget;
        bool operator==(const Call &other) const
        {
            return metric == other.metric && option == other.option && widget == other.widget;
        }
    };

    // QProxyStyle takes ownership of the base and makes itself the base's proxy, so metrics the
    // base asks through proxy() arrive here.
    explicit MetricProxy(QStyle *base) : QProxyStyle(base) { }

    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Logged before the base is asked, so a metric that the base works out from others through
        // proxy() stands ahead of them in the list.
        calls.push_back({int(metric), option, widget});
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // The shift depends on the metric, so that mixing up two metrics can show as well: for
        // numbers of 0 or more it is 3 to 6. Metric 5 with a value of 10 gives 10 + 3 + 1 = 14.
        return skewed ? value + 3 + int(metric) % 4 : value;
    }

    // Mutable because pixelMetric is const. The list grows until someone clears it, so each query
    // to be judged needs a clear first.
    mutable std::vector<Call> calls;
    bool skewed = false;
};

// The values count from 0 because addViewItemRows casts row % 3 to this type. ItemWidgetOnly means
// that the option names a widget while the query itself passes none.
enum WidgetKind { NoWidget, OwnWidget, ItemWidgetOnly };

// Pixmaps need a GUI application, so this may be called only once the test runs, not from a static
// initialiser.
QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Lists the metric numbers in the order asked, such as "5 7". Options and widgets are left out, so
// two lists that differ only in those print alike in a failure message.
QString describe(const std::vector<MetricProxy::Call> &calls)
{
    QStringList metrics;
    for (const auto &call : calls)
        metrics << QString::number(call.metric);
    return metrics.join(QLatin1Char(' '));
}

// Returns string literals, which stay valid for the %s of addRow without anyone owning them.
const char *directionName(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? "right to left" : "left to right";
}

} // namespace

// Compares two answers of one style object: QCommonStyle's implementation, reached by a qualified
// call, and the host look's own override. Both read their metrics through the same proxy, whose
// call list tells how each answer came about.
class TestSubElementRects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void answersAsTheBaseStyle_data();
    void answersAsTheBaseStyle();
    // The progress text's room is measured once per font and text: fonts made and freed again
    // (their memory used anew) and texts that change must never meet a width kept for another.
    void progressTextRoomFollowsFontAndText();

private:
    void addButtonRows();
    void addProgressBarRows();
    void addViewItemRows();
    // Leaves the metrics asked for this answer in proxy->calls. The caller must copy them before
    // the next query.
    QRect baseAnswer(QStyle::SubElement element, const QStyleOption *option, const QWidget *widget);

    // Owned by the proxy, so it must not be deleted on its own.
    QSpectrumStyle *host = nullptr;
    MetricProxy *proxy = nullptr;
    // The widgets are never shown. They serve only as the widget argument of a query or as the
    // widget an item option names.
    std::unique_ptr<QPushButton> pushButton;
    std::unique_ptr<QCheckBox> checkBox;
    std::unique_ptr<QRadioButton> radioButton;
    std::unique_ptr<QProgressBar> progressBar;
    std::unique_ptr<QListWidget> list;
};

// Qt Test runs this before it builds any data rows, so the rows can already point at the list
// widget made here.
void TestSubElementRects::initTestCase()
{
    RegisterIconBundle();
    QtManager::SetupUIColorScheme(0.5);
    QVERIFY(S::SchemeReady);
    host = new QSpectrumStyle(false);
    proxy = new MetricProxy(host);
    // The whole test rests on this link: without it the host look would ask itself for metrics and
    // the proxy would record nothing.
    QCOMPARE(host->proxy(), proxy);
    pushButton = std::make_unique<QPushButton>(QStringLiteral("Button"));
    checkBox = std::make_unique<QCheckBox>(QStringLiteral("Check"));
    radioButton = std::make_unique<QRadioButton>(QStringLiteral("Radio"));
    progressBar = std::make_unique<QProgressBar>();
    list = std::make_unique<QListWidget>();
}

// Resetting an empty pointer and deleting a null one do nothing, so this also holds when the setup
// stopped early.
void TestSubElementRects::cleanupTestCase()
{
    pushButton.reset();
    checkBox.reset();
    radioButton.reset();
    progressBar.reset();
    list.reset();
    delete proxy; // and the host look with it
}

// QCommonStyle's own answer, asked of the host look past its override. QCommonStyle keeps the
// layout of the last item view item, and its check of the option leaves out whether the
// decoration shows as selected; another item first makes it lay out afresh.
QRect TestSubElementRects::baseAnswer(
    QStyle::SubElement element, const QStyleOption *option, const QWidget *widget)
{
    // No row uses a 1 by 1 rectangle, so this item cannot be taken for the one asked about next.
    QStyleOptionViewItem other;
    other.rect = QRect(0, 0, 1, 1);
    host->QCommonStyle::subElementRect(QStyle::SE_ItemViewItemText, &other, nullptr);
    // Drops the metrics asked for the throwaway item; they would otherwise count as part of the
    // expected calls.
    proxy->calls.clear();
    // The qualified name switches off virtual dispatch for this call, so the host look's override
    // is not entered here. Metrics asked through proxy() still reach the MetricProxy.
    return host->QCommonStyle::subElementRect(element, option, widget);
}

// Makes 100 rows: 5 elements in 2 directions, each with 3 rectangles times 3 contents and one
// plain option.
void TestSubElementRects::addButtonRows()
{
    const struct
    {
        const char *name;
        QStyle::SubElement element;
    } elements[] = {{"push button contents", QStyle::SE_PushButtonContents},
        {"check box indicator", QStyle::SE_CheckBoxIndicator},
        {"check box contents", QStyle::SE_CheckBoxContents},
        {"radio button indicator", QStyle::SE_RadioButtonIndicator},
        {"radio button contents", QStyle::SE_RadioButtonContents}};
    // Wide, smaller than an indicator, and off the origin with an odd height.
    const QRect rects[] = {QRect(0, 0, 120, 24), QRect(7, 5, 9, 7), QRect(-3, 11, 200, 31)};
    const struct
    {
        const char *name;
        bool text;
        bool icon;
        QStyleOptionButton::ButtonFeatures features;
    } contents[] = {{"text", true, false, QStyleOptionButton::None},
        {"icon and text, auto-default", true, true, QStyleOptionButton::AutoDefaultButton},
        {"bare, default and flat", false, false,
            QStyleOptionButton::DefaultButton | QStyleOptionButton::Flat}};

    // Alternates the widget. A direction has nine counted rows, an odd number, so the same case
    // comes without a widget left to right (row 0) and with one right to left (row 9).
    int row = 0;
    for (const auto &e : elements) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            for (const QRect &rect : rects) {
                for (const auto &c : contents) {
                    auto button = std::make_shared<QStyleOptionButton>();
                    button->rect = rect;
                    button->direction = direction;
                    button->state = QStyle::State_Enabled | QStyle::State_On;
                    if (c.text)
                        button->text = QStringLiteral("&Label");
                    if (c.icon) {
                        button->icon = redIcon();
                        button->iconSize = QSize(16, 16);
                    }
                    button->features = c.features;
                    // The name spells out the whole case, such as "check box contents, right to
                    // left, 7,5 9x7, text", so a failing row can be found and run alone.
                    QTest::addRow("%s, %s, %d,%d %dx%d, %s", e.name, directionName(direction),
                        rect.x(), rect.y(), rect.width(), rect.height(), c.name)
                        << int(e.element) << OptionPointer(button)
                        << int(row++ % 2 ? OwnWidget : NoWidget);
                }
            }
            // Not a button's option: the indicators and contents still lie out in its rectangle.
            auto plain = std::make_shared<QStyleOption>();
            // The rectangle off the origin, so that an answer which forgets the option's corner or
            // direction shows up.
            plain->rect = rects[2];
            plain->direction = direction;
            QTest::addRow("%s, %s, plain option", e.name, directionName(direction))
                << int(e.element) << OptionPointer(plain) << int(NoWidget);
        }
    }
}

// Makes 194 rows: for both elements, 2 directions times 6 bars times 8 alignments, and one plain
// option.
void TestSubElementRects::addProgressBarRows()
{
    const struct
    {
        const char *name;
        QStyle::SubElement element;
    } elements[] = {{"progress groove", QStyle::SE_ProgressBarGroove},
        {"progress label", QStyle::SE_ProgressBarLabel}};
    const struct
    {
        const char *name;
        Qt::Alignment alignment;
    } alignments[] = {{"left", Qt::AlignLeft}, {"right", Qt::AlignRight},
        {"absolute left", Qt::AlignLeft | Qt::AlignAbsolute}, {"justified", Qt::AlignJustify},
        {"h-centred", Qt::AlignHCenter}, {"v-centred", Qt::AlignLeft | Qt::AlignVCenter},
        {"centred", Qt::AlignCenter}, {"none", Qt::Alignment()}};
    // Size and letter spacing both widen the text, so a width measured with another font would
    // give a different rectangle.
    QFont large;
    large.setPointSize(22);
    large.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const struct
    {
        const char *name;
        Qt::Orientation orientation;
        bool textVisible;
        QString text;
        QRect rect;
        bool largeFont;
    } bars[] = {{"60%", Qt::Horizontal, true, QStringLiteral("60%"), QRect(0, 0, 200, 20), false},
        {"long text, large font", Qt::Horizontal, true, QStringLiteral("Copying 1000 files"),
            QRect(4, 9, 300, 31), true},
        {"no text", Qt::Horizontal, true, QString(), QRect(0, 0, 200, 20), false},
        {"narrower than its text", Qt::Horizontal, true, QStringLiteral("60%"),
            QRect(10, 4, 24, 14), true},
        {"text hidden", Qt::Horizontal, false, QStringLiteral("60%"), QRect(0, 0, 200, 20), false},
        {"vertical", Qt::Vertical, true, QStringLiteral("60%"), QRect(3, 0, 20, 150), false}};

    // With eight alignments, an even number, each alignment keeps its widget kind throughout:
    // "left" comes without a widget, "right" with one. Adding or removing an alignment shifts this
    // pairing.
    int row = 0;
    for (const auto &e : elements) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            for (const auto &b : bars) {
                for (const auto &a : alignments) {
                    auto bar = std::make_shared<QStyleOptionProgressBar>();
                    bar->rect = b.rect;
                    bar->direction = direction;
                    bar->state = QStyle::State_Enabled | QStyle::State_Horizontal;
                    bar->orientation = b.orientation;
                    bar->textVisible = b.textVisible;
                    bar->text = b.text;
                    bar->textAlignment = a.alignment;
                    bar->maximum = 100;
                    bar->progress = 60;
                    // Without the large font the option keeps the metrics it was built with, those
                    // of the default font.
                    if (b.largeFont)
                        bar->fontMetrics = QFontMetrics(large);
                    QTest::addRow(
                        "%s, %s, %s, %s aligned", e.name, directionName(direction), b.name, a.name)
                        << int(e.element) << OptionPointer(bar)
                        << int(row++ % 2 ? OwnWidget : NoWidget);
                }
            }
        }
        // Carries a rectangle but no progress data, so there is no text or alignment to go by. One
        // row for each element is enough, as the direction stays at its default.
        auto plain = std::make_shared<QStyleOption>();
        plain->rect = QRect(0, 0, 200, 20);
        QTest::addRow("%s, plain option", e.name)
            << int(e.element) << OptionPointer(plain) << int(NoWidget);
    }
}

// Makes 288 rows: 3 elements, 4 positions, 2 selection modes, 2 directions and 6 feature sets. The
// remaining fields are drawn from the row number instead of being multiplied in, which would swell
// the table.
void TestSubElementRects::addViewItemRows()
{
    const struct
    {
        const char *name;
        QStyle::SubElement element;
    } elements[] = {{"item check", QStyle::SE_ItemViewItemCheckIndicator},
        {"item decoration", QStyle::SE_ItemViewItemDecoration},
        {"item text", QStyle::SE_ItemViewItemText}};
    const struct
    {
        const char *name;
        QStyleOptionViewItem::Position position;
    } positions[] = {{"decoration left", QStyleOptionViewItem::Left},
        {"decoration right", QStyleOptionViewItem::Right},
        {"decoration above", QStyleOptionViewItem::Top},
        {"decoration below", QStyleOptionViewItem::Bottom}};
    using F = QStyleOptionViewItem;
    const struct
    {
        const char *name;
        QStyleOptionViewItem::ViewItemFeatures features;
    } featureSets[] = {{"nothing", F::None}, {"text", F::HasDisplay}, {"icon", F::HasDecoration},
        {"text and icon", F::HasDisplay | F::HasDecoration},
        {"text and check", F::HasDisplay | F::HasCheckIndicator},
        {"everything, wrapped",
            F::HasDisplay | F::HasDecoration | F::HasCheckIndicator | F::WrapText}};
    // Varied with the row: the rectangle, the decoration's size and alignment, the text.
    const QRect rects[] = {QRect(0, 0, 150, 22), QRect(5, 30, 60, 70), QRect(-2, 3, 41, 9)};
    // The last size has no width but a height, an edge case for the space kept beside the text.
    const QSize decorationSizes[] = {QSize(16, 16), QSize(40, 24), QSize(0, 16)};
    const Qt::Alignment decorationAlignments[]
        = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom};
    const QString texts[]
        = {QStringLiteral("Item 1"), QString(), QStringLiteral("A longer item that wraps")};

    int row = 0;
    for (const auto &e : elements) {
        for (const auto &p : positions) {
            for (const bool selectedDecoration : {true, false}) {
                for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                    for (const auto &f : featureSets) {
                        auto item = std::make_shared<QStyleOptionViewItem>();
                        // The divisors differ so that the fields change at different paces. Row 7
                        // takes rectangle 1, decoration size (7 / 3) % 3 = 2, alignment (7 / 9) %
                        // 3 = 0, text (7 / 2) % 3 = 0 and widget kind 1.
                        const int variant = row % 3;
                        item->rect = rects[variant];
                        item->direction = direction;
                        item->state = QStyle::State_Enabled;
                        item->decorationPosition = p.position;
                        item->showDecorationSelected = selectedDecoration;
                        item->features = f.features;
                        item->decorationSize = decorationSizes[(row / 3) % 3];
                        item->decorationAlignment = decorationAlignments[(row / 9) % 3];
                        item->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                        // Set whatever the features say, so an item without HasDisplay may still
                        // carry text and the layout has to go by the flag.
                        item->text = texts[(row / 2) % 3];
                        if (f.features & F::HasDecoration)
                            item->icon = redIcon();
                        // The layout asks for its metrics with the item's widget, which may
                        // differ from the widget asked with.
                        const auto kind = WidgetKind(row++ % 3);
                        // The option does not own the widget; the list lives until
                        // cleanupTestCase, after the last row has run.
                        if (kind != NoWidget)
                            item->widget = list.get();
                        // The number in the name is the row after its increment, so row 7 is
                        // called 8.
                        QTest::addRow("%s, %s, %s, %s, %s, %d", e.name, p.name,
                            selectedDecoration ? "decoration selected" : "text alone selected",
                            directionName(direction), f.name, row)
                            << int(e.element) << OptionPointer(item) << int(kind);
                    }
                }
            }
        }
    }
}

void TestSubElementRects::answersAsTheBaseStyle_data()
{
    // Each row must stream its values in this order and with these exact types, which is why the
    // enums are cast to int.
    QTest::addColumn<int>("element");
    QTest::addColumn<OptionPointer>("option");
    QTest::addColumn<int>("widgetKind");

    addButtonRows();
    addProgressBarRows();
    addViewItemRows();
}

void TestSubElementRects::answersAsTheBaseStyle()
{
    QFETCH(int, element);
    QFETCH(OptionPointer, option);
    QFETCH(int, widgetKind);

    const auto subElement = QStyle::SubElement(element);
    // Stays null for NoWidget and for ItemWidgetOnly alike; in the second case only the option
    // knows a widget.
    const QWidget *widget = nullptr;
    if (widgetKind == OwnWidget) {
        switch (subElement) {
        case QStyle::SE_PushButtonContents:
            widget = pushButton.get();
            break;
        case QStyle::SE_CheckBoxIndicator:
        case QStyle::SE_CheckBoxContents:
            widget = checkBox.get();
            break;
        case QStyle::SE_RadioButtonIndicator:
        case QStyle::SE_RadioButtonContents:
            widget = radioButton.get();
            break;
        case QStyle::SE_ProgressBarGroove:
        case QStyle::SE_ProgressBarLabel:
            widget = progressBar.get();
            break;
        // Only the three item view elements of the table get here.
        default:
            widget = list.get();
            break;
        }
    }
    const bool viewItem = subElement == QStyle::SE_ItemViewItemCheckIndicator
        || subElement == QStyle::SE_ItemViewItemDecoration
        || subElement == QStyle::SE_ItemViewItemText;

    // The plain pass compares the rectangles with real metrics. The skewed pass repeats it with
    // shifted ones, where a metric that was hard-coded or read past the proxy no longer fits by
    // luck.
    for (const bool skewed : {false, true}) {
        proxy->skewed = skewed;
        const QRect expected = baseAnswer(subElement, option.get(), widget);
        // A copy, because both answers write to the same list and it is cleared for the second.
        const std::vector<MetricProxy::Call> expectedCalls = proxy->calls;
        proxy->calls.clear();
        const QRect actual = host->subElementRect(subElement, option.get(), widget);
        // Reset before the checks, since a failing QCOMPARE returns from the function at once and
        // would leave the skew on for later tests.
        proxy->skewed = false;
        QCOMPARE(actual, expected);
        // Item rows only require that each metric asked is among the expected calls; order,
        // repeats and omissions are let through.
        if (viewItem) {
            // QCommonStyle measures the item's text first, asking for metrics of its own for that;
            // every metric of the layout is asked for as it asks.
            for (const auto &call : proxy->calls)
                QVERIFY2(std::find(expectedCalls.begin(), expectedCalls.end(), call)
                        != expectedCalls.end(),
                    qPrintable(QStringLiteral("metric %1 (asked %2; QCommonStyle asks %3)")
                                   .arg(call.metric)
                                   .arg(describe(proxy->calls), describe(expectedCalls))));
        } else {
            // Here the lists must match in full: same metrics, order, number, option and widget.
            // Asking one metric twice fails even if the rectangle is right.
            QVERIFY2(proxy->calls == expectedCalls,
                qPrintable(QStringLiteral("asked %1; QCommonStyle asks %2")
                               .arg(describe(proxy->calls), describe(expectedCalls))));
        }
    }
}

void TestSubElementRects::progressTextRoomFollowsFontAndText()
{
    const QString texts[] = {QStringLiteral("5%"), QStringLiteral("100%"),
        QStringLiteral("Copying files"), QStringLiteral("1000000%")};
    // Sizes run from 6 to 22 points and start again after 17 rounds. Rounds 17 and 34 both use
    // plain 6 point and share "Copying files", so a font also comes back after others were
    // measured in between.
    for (int round = 0; round < 48; ++round) {
        QFont font;
        font.setPointSize(6 + round % 17);
        font.setBold(round % 5 == 0);
        // Spacing changes the text's width while family and size stay the same. Round 15 is 21
        // point, bold, with a spacing of 3.
        if (round % 3 == 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, round % 4);
        QStyleOptionProgressBar bar;
        bar.rect = QRect(0, 0, 400, 24);
        bar.textVisible = true;
        // A centred text lies over the groove, so its width would not matter; aligned left, it
        // takes room from the groove.
        bar.textAlignment = Qt::AlignLeft;
        bar.fontMetrics = QFontMetrics(font);
        // The text changes while the font stays, as a bar's value does.
        for (int step = 0; step < 2; ++step) {
            // Round 3 measures "1000000%" and then, as 4 % 4 = 0, "5%": a long text followed by a
            // short one in the same font.
            bar.text = texts[(round + step) % 4];
            for (const QStyle::SubElement element :
                {QStyle::SE_ProgressBarGroove, QStyle::SE_ProgressBarLabel}) {
                // Asked afresh for each element and text, with no widget. Only the rectangles are
                // compared here, not the metrics asked.
                const QRect expected = baseAnswer(element, &bar, nullptr);
                QCOMPARE(host->subElementRect(element, &bar, nullptr), expected);
            }
        }
    }
}

// Creates the QApplication that the widgets, fonts and pixmaps of this test need.
QTEST_MAIN(TestSubElementRects)
#include "tst_subelementrects.moc"
