// The scheme's colours from a brightness or the host's theme colours, without a Qt application.
#include "ZOVEKQtManager.h"
#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "host/hostsuites.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

namespace {

// Copies a fixed-size colour set into a list. Sets with a different Count thus end up as one type,
// which the functions in schemeColours need to share a single signature.
template<std::size_t Count>
QVector<QColor> toVector(const StateColors<Count> &set)
{
    return QVector<QColor>(set.begin(), set.end());
}

// Every grey of the scheme by name, as a list of colours (a single colour is a list of one).
QVector<QColor> schemeColours(const QString &name)
{
    // Built once, at the first call, so it holds functions and not colours: a lookup reads the
    // scheme's static members as they are at that moment. Stored colours would stay those of the
    // first data row while later rows set up other brightnesses.
    static const QHash<QString, std::function<QVector<QColor>()>> colours {
        {"BackgroundColor", [] { return QVector<QColor> {S::BackgroundColor}; }},
        {"TextColor", [] { return QVector<QColor> {S::TextColor}; }},
        {"InputBaseColor", [] { return QVector<QColor> {S::InputBaseColor}; }},
        {"InputTextColor", [] { return QVector<QColor> {S::InputTextColor}; }},
        {"FocusedInputBaseColor", [] { return QVector<QColor> {S::FocusedInputBaseColor}; }},
        {"FocusedInputTextColor", [] { return QVector<QColor> {S::FocusedInputTextColor}; }},
        {"MenuHighlightColor", [] { return QVector<QColor> {S::MenuHighlightColor}; }},
        {"FocusedButtonTextColor", [] { return QVector<QColor> {S::FocusedButtonTextColor}; }},
        {"ButtonFillColors", [] { return toVector(S::ButtonFillColors); }},
        {"ButtonBorderColors", [] { return toVector(S::ButtonBorderColors); }},
        {"ToolButtonFillColors", [] { return toVector(S::ToolButtonFillColors); }},
        {"FlatButtonFillColors", [] { return toVector(S::FlatButtonFillColors); }},
        {"FrameBorderColors", [] { return toVector(S::FrameBorderColors); }},
        {"SeparatorColors", [] { return toVector(S::SeparatorColors); }},
        {"FieldFillColors", [] { return toVector(S::FieldFillColors); }},
        {"IndicatorColors", [] { return toVector(S::IndicatorColors); }},
        {"TextStateColors", [] { return toVector(S::TextStateColors); }},
        {"SliderGrooveColors", [] { return toVector(S::SliderGrooveColors); }},
        {"ScrollBarHandleColors", [] { return toVector(S::ScrollBarHandleColors); }},
        {"ArrowColors", [] { return toVector(S::ArrowColors); }},
    };
    // A name without an entry yields an empty std::function, and calling that throws
    // std::bad_function_call. A colour added to the rows of anchorLevels_data therefore needs an
    // entry above under the same spelling.
    return colours.value(name)();
}

// The alpha belongs in the text because QColor's comparison includes it: two greys with equal
// channels can still differ, and the failure message has to show that.
QString rgbText(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// Restores a host suite pointer that a test took away.
template<typename Suite>
class SuiteRemoval
{
public:
    // The parameter hides the member, but both refer to the same pointer, so the null reaches the
    // caller's slot. The initialisers run before the body, so saved already holds the old pointer.
    explicit SuiteRemoval(const Suite *&slot) : slot(slot), saved(slot) { slot = nullptr; }
    // Runs also when a failed QCOMPARE or QVERIFY returns from the test early, so later tests find
    // the suite again.
    ~SuiteRemoval() { slot = saved; }

private:
    const Suite *&slot;
    const Suite *saved;
};

// Makes an opaque theme colour from channels of 0 to 255. ThemeColor takes the alpha first and the
// channels as fractions: 50 goes in as 50 / 255 and hostThemeColours expects it back as 50.
hostsdk::ThemeColor themeColor(int red, int green, int blue)
{
    return hostsdk::ThemeColor {1.0, red / 255.0, green / 255.0, blue / 255.0};
}

} // namespace

Q_DECLARE_METATYPE(QVector<QColor>)

class TestSchemeColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs initTestCase first and then the other slots in the order declared here.
    void initTestCase();
    void anchorLevels_data();
    void anchorLevels();
    void accents_data();
    void accents();
    void brightnessClamping_data();
    void brightnessClamping();
    void tintedBackground_data();
    void tintedBackground();
    void mixColorsClampsAndIsOpaque();
    void hostThemeColours();
    void brightnessPreferenceFallback();

private:
    // One fake serves the whole run, and what a test sets in it stays for the next one. A test
    // therefore sets the fake's values it depends on itself.
    testing::FakeHost fake;
};

void TestSchemeColors::initTestCase()
{
    // Holds only before the first setup in this process, since the scheme lives in static members.
    QVERIFY(!S::SchemeReady);
    QVERIFY(!S::BackgroundColor.isValid());
    QtManager::SetSPBasicSuite(fake.basicSuite());
    AcquireHostSuites();
    // Without this pointer hostThemeColours would have no source of theme colours, and
    // brightnessPreferenceFallback would have nothing to take away.
    QVERIFY(hostSuites().uiTheme);
}

// Crosses the four brightness levels with the list of colours, one data row per pair, named for
// example "light/TextColor".
void TestSchemeColors::anchorLevels_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QVector<int>>("expected");

    struct Level
    {
        const char *name;
        double brightness;
    };
    // Brightness 0.502 gives the level 128, the lightest grey of the light band's lower end.
    const Level levels[]
        = {{"light", 1.0}, {"mediumLight", 0.502}, {"mediumDark", 0.5}, {"dark", 0.0}};
    struct Row
    {
        // The index of perLevel is the index into levels: 0 light, 1 mediumLight, 2 mediumDark, 3
        // dark. The inner list has one grey value per state, in the order of the colour set, so a
        // new level needs a new column in each row.
        const char *colour;
        QVector<int> perLevel[4];
    };
    // The focused input shows the difference between the bands. At brightness 0.0 the base goes
    // from 38 to 252 on focus and the text from 205 to 42, so the field turns from dark to light;
    // at 1.0 the focused pair equals the normal one, 255 and 72.
    const Row rows[] = {
        {"BackgroundColor", {{240}, {184}, {83}, {50}}},
        {"TextColor", {{41}, {0}, {255}, {204}}},
        {"InputBaseColor", {{255}, {227}, {69}, {38}}},
        {"InputTextColor", {{72}, {35}, {255}, {205}}},
        {"FocusedInputBaseColor", {{255}, {227}, {255}, {252}}},
        {"FocusedInputTextColor", {{72}, {35}, {75}, {42}}},
        {"MenuHighlightColor", {{220}, {168}, {95}, {62}}},
        {"FocusedButtonTextColor", {{255}, {255}, {255}, {255}}},
        {"ButtonFillColors",
            {{240, 251, 230, 189, 189}, {184, 196, 176, 150, 150}, {83, 95, 89, 48, 48},
                {50, 62, 57, 31, 31}}},
        {"ButtonBorderColors",
            {{189, 189, 189, 189}, {143, 143, 143, 150}, {116, 116, 116, 48}, {82, 82, 82, 31}}},
        {"ToolButtonFillColors",
            {{240, 251, 230, 189, 202}, {184, 196, 176, 150, 159}, {83, 95, 89, 48, 56},
                {50, 62, 57, 31, 35}}},
        {"FlatButtonFillColors",
            {{240, 251, 230, 215, 215}, {184, 196, 176, 167, 167}, {83, 95, 89, 65, 65},
                {50, 62, 57, 40, 40}}},
        {"FrameBorderColors", {{220, 220, 230}, {168, 168, 176}, {95, 95, 89}, {62, 62, 57}}},
        {"SeparatorColors", {{220, 220, 220}, {168, 168, 168}, {75, 75, 75}, {42, 42, 42}}},
        {"FieldFillColors", {{251, 255, 230}, {196, 206, 176}, {75, 89, 89}, {42, 57, 57}}},
        {"IndicatorColors", {{109, 72}, {74, 35}, {199, 255}, {153, 205}}},
        {"TextStateColors", {{41, 41, 200}, {0, 0, 147}, {255, 255, 117}, {204, 204, 81}}},
        {"SliderGrooveColors", {{189, 189, 215}, {143, 143, 164}, {116, 116, 99}, {82, 82, 66}}},
        {"ScrollBarHandleColors", {{220, 189, 230}, {168, 143, 176}, {95, 116, 89}, {62, 82, 57}}},
        {"ArrowColors", {{150, 109, 195}, {110, 74, 147}, {150, 199, 116}, {112, 153, 81}}},
    };
    for (int level = 0; level < 4; ++level) {
        for (const Row &row : rows) {
            QTest::addRow("%s/%s", levels[level].name, row.colour)
                << levels[level].brightness << QString::fromLatin1(row.colour)
                << row.perLevel[level];
        }
    }
}

void TestSchemeColors::anchorLevels()
{
    QFETCH(double, brightness);
    QFETCH(QString, colour);
    QFETCH(QVector<int>, expected);

    QtManager::SetupUIColorScheme(brightness);
    const QVector<QColor> actual = schemeColours(colour);
    // Must come before the loop, which indexes expected by the states of actual.
    QCOMPARE(actual.size(), expected.size());
    for (int state = 0; state < actual.size(); ++state) {
        // This grey has alpha 255, so the comparison also demands an opaque colour.
        const QColor grey(expected[state], expected[state], expected[state]);
        QVERIFY2(actual[state] == grey,
            qPrintable(QStringLiteral("state %1: %2, expected %3")
                           .arg(state)
                           .arg(rgbText(actual[state]), rgbText(grey))));
    }
    QVERIFY(S::SchemeReady);
}

void TestSchemeColors::accents_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QColor>("itemSelection");
    QTest::addColumn<bool>("dark");

    // The two dark rows share one accent, while the two light rows have slightly different ones.
    // The item selection differs in all four.
    QTest::newRow("light") << 1.0 << QColor(20, 117, 228) << QColor(185, 209, 237) << false;
    QTest::newRow("mediumLight") << 0.502 << QColor(18, 110, 219) << QColor(142, 164, 191) << false;
    QTest::newRow("mediumDark") << 0.5 << QColor(69, 160, 245) << QColor(80, 102, 124) << true;
    QTest::newRow("dark") << 0.0 << QColor(69, 160, 245) << QColor(49, 73, 96) << true;
}

void TestSchemeColors::accents()
{
    QFETCH(double, brightness);
    QFETCH(QColor, accent);
    QFETCH(QColor, itemSelection);
    QFETCH(bool, dark);

    QtManager::SetupUIColorScheme(brightness);
    QCOMPARE(S::DarkMode, dark);
    QCOMPARE(S::AccentColor, accent);
    QCOMPARE(S::ItemSelectionColor, itemSelection);
    QCOMPARE(S::ProgressColor, accent);
    // darker(130) divides the HSV value by 1.3: the light accent's value of 228 falls to about
    // 175.
    QCOMPARE(S::ProgressBusyBrush.color(), accent.darker(130));
}

void TestSchemeColors::brightnessClamping_data()
{
    QTest::addColumn<double>("brightness");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("text");
    QTest::addColumn<bool>("dark");

    // Out-of-range input takes the nearest end: -3 gives the same colours as 0.0, and 7 the same
    // as 1.0. NaN is nearest to nothing and has to land on the dark end.
    QTest::newRow("-3") << -3.0 << 50 << 204 << true;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 50 << 204 << true;
    QTest::newRow("0.0") << 0.0 << 50 << 204 << true;
    // The level is the brightness times 255 without its fraction: 0.5 gives 127.5, so 127, and
    // 0.502 gives 128.01, so 128. The band changes between these two, which makes the background
    // jump from 83 to 184 and the text from 255 to 0.
    QTest::newRow("0.5 (127, dark band)") << 0.5 << 83 << 255 << true;
    QTest::newRow("0.502 (128, light band)") << 0.502 << 184 << 0 << false;
    QTest::newRow("0.75 (191)") << 0.75 << 212 << 21 << false;
    QTest::newRow("0.25 (63)") << 0.25 << 67 << 230 << true;
    QTest::newRow("1.0") << 1.0 << 240 << 41 << false;
    QTest::newRow("7") << 7.0 << 240 << 41 << false;
}

void TestSchemeColors::brightnessClamping()
{
    QFETCH(double, brightness);
    QFETCH(int, background);
    QFETCH(int, text);
    QFETCH(bool, dark);

    QtManager::SetupUIColorScheme(brightness);
    QCOMPARE(S::BackgroundColor, QColor(background, background, background));
    QCOMPARE(S::TextColor, QColor(text, text, text));
    QCOMPARE(S::DarkMode, dark);
}

// qGray weighs the channels as (11 r + 16 g + 5 b) / 32: (2200 + 640 + 200) / 32 is 95 for the
// red. Its input base fits the line through the dark anchors, 50 to 38 and 83 to 69: channel 200
// gives 38 + 150 * 31 / 33, so 178, and channel 40 gives 38 - 9, so 29.
void TestSchemeColors::tintedBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("inputBase");
    QTest::addColumn<QColor>("inputText");
    QTest::addColumn<QColor>("focusedInputBase");
    QTest::addColumn<QColor>("accent");

    // qGray 95: dark, though the red channel alone is light; each channel has its own ramp
    // result, clamped at 255.
    QTest::newRow("red (200, 40, 40)")
        << QColor(200, 40, 40) << true << QColor(178, 29, 29) << QColor(255, 190, 190)
        << QColor(255, 252, 252) << QColor(69, 160, 245);
    // qGray 230: light; the blue channel drives the text ramp below 0, and the quotient
    // -9.9 of the red channel truncates to -9.
    QTest::newRow("yellow (255, 255, 100)")
        << QColor(255, 255, 100) << false << QColor(255, 255, 185) << QColor(81, 81, 0)
        << QColor(255, 255, 185) << QColor(20, 118, 206);
}

void TestSchemeColors::tintedBackground()
{
    QFETCH(QColor, background);
    QFETCH(bool, dark);
    QFETCH(QColor, inputBase);
    QFETCH(QColor, inputText);
    QFETCH(QColor, focusedInputBase);
    QFETCH(QColor, accent);

    // A brightness yields only grey backgrounds, so the two inputs are written directly and the
    // refresh derives the rest from them. Setting the text as well keeps the colour of an earlier
    // test out.
    S::BackgroundColor = background;
    S::TextColor = QColor(Qt::white);
    RefreshColorScheme();
    QCOMPARE(S::DarkMode, dark);
    QCOMPARE(S::InputBaseColor, inputBase);
    QCOMPARE(S::InputTextColor, inputText);
    QCOMPARE(S::FocusedInputBaseColor, focusedInputBase);
    QCOMPARE(S::AccentColor, accent);
    // The tint reaches the normal button fill unchanged, with no ramp in between.
    QCOMPARE(S::ButtonFillColors[Normal], background);
}

void TestSchemeColors::mixColorsClampsAndIsOpaque()
{
    const QColor halfTransparent(200, 100, 0, 128);
    // Half of each colour: (200 + 0) / 2, (100 + 100) / 2 and (0 + 200) / 2 are all 100. The
    // expected colour has alpha 255, so the 128 of the first input must not survive.
    QCOMPARE(mixColors(halfTransparent, QColor(0, 100, 200), 0.5), QColor(100, 100, 100));
    // The factor is the share of the second colour: below 0 it counts as 0 and leaves the first,
    // above 1 it counts as 1 and leaves the second.
    QCOMPARE(mixColors(QColor(Qt::white), QColor(Qt::black), -1.0), QColor(Qt::white));
    QCOMPARE(mixColors(QColor(Qt::white), QColor(Qt::black), 2.0), QColor(Qt::black));
}

void TestSchemeColors::hostThemeColours()
{
    // Key 0 is the background and key 1 the text. The text of 230 tells this path from a
    // brightness, which would pair the background 50 with the text 204.
    fake.themeColors = {{0, themeColor(50, 50, 50)}, {1, themeColor(230, 230, 230)}};
    QtManager::UpdateUIColorScheme();
    QCOMPARE(S::BackgroundColor, QColor(50, 50, 50));
    QCOMPARE(S::TextColor, QColor(230, 230, 230));
    QVERIFY(S::DarkMode);
    QCOMPARE(S::InputBaseColor, QColor(38, 38, 38));
    QCOMPARE(S::TextStateColors[Normal], QColor(230, 230, 230));

    // A failed query keeps that input as it was; the other one follows the host.
    fake.themeColors = {{0, themeColor(240, 240, 240)}};
    QtManager::UpdateUIColorScheme();
    QCOMPARE(S::BackgroundColor, QColor(240, 240, 240));
    QCOMPARE(S::TextColor, QColor(230, 230, 230));
    QVERIFY(!S::DarkMode);

    fake.themeColors.clear();
    QtManager::UpdateUIColorScheme();
    // Background 240 with text 230 shows that the scheme did not fall back to a brightness, where
    // 240 goes with 41.
    QCOMPARE(S::BackgroundColor, QColor(240, 240, 240));
    QCOMPARE(S::TextColor, QColor(230, 230, 230));

    // Theme colours carry their alpha into the inputs.
    fake.themeColors = {{0, hostsdk::ThemeColor {0.5, 0.0, 0.0, 0.0}}};
    QtManager::UpdateUIColorScheme();
    // 0.5 of 255 is 127.5 and comes out as 128. The colours derived from such a background stay
    // opaque.
    QCOMPARE(S::BackgroundColor.alpha(), 128);
    QCOMPARE(S::InputBaseColor.alpha(), 255);
}

void TestSchemeColors::brightnessPreferenceFallback()
{
    // Lasts to the end of the test. The theme colour set next is there to be ignored: with the
    // preference unreadable, the background becomes 240 and not 50.
    SuiteRemoval<hostsdk::UIThemeSuite> noTheme(hostSuites().uiTheme);
    fake.themeColors = {{0, themeColor(50, 50, 50)}};

    fake.brightness = 0.0;
    QtManager::UpdateUIColorScheme();
    QCOMPARE(S::BackgroundColor, QColor(50, 50, 50));
    QCOMPARE(S::TextColor, QColor(204, 204, 204));

    // An unreadable preference leaves the brightness at 1.0.
    fake.brightnessAvailable = false;
    QtManager::UpdateUIColorScheme();
    QCOMPARE(S::BackgroundColor, QColor(240, 240, 240));
    fake.brightnessAvailable = true;

    // Makes the scheme dark first, as it already has the 240 expected below. Otherwise an update
    // that did nothing would pass.
    QtManager::SetupUIColorScheme(0.0);
    {
        // The inner scope gives the preference suite back at its closing brace, while the theme
        // suite is still away.
        SuiteRemoval<hostsdk::PreferenceSuite> noPreferences(hostSuites().preference);
        QtManager::UpdateUIColorScheme();
        QCOMPARE(S::BackgroundColor, QColor(240, 240, 240));
        QCOMPARE(S::TextColor, QColor(41, 41, 41));
    }
}

// Creates no application object. The moc file is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_APPLESS_MAIN(TestSchemeColors)
#include "tst_schemecolors.moc"
