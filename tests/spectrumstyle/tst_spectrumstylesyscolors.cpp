// The system highlight colours that QSpectrumStyle reads when it is made, from the desktop's
// colour settings (the simulated desktop's, or the real ones changed with SetSysColors).
#include "colorscheme/uicolorscheme.h"
#include "platform/syscolors.h"
#include "spectrumstyle/qspectrumstyle.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

class TestSpectrumStyleSysColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void windowsDefaults();
    void readUntilTheSchemeIsReady();
};

void TestSpectrumStyleSysColors::cleanup()
{
    testing::resetSysColors();
}

void TestSpectrumStyleSysColors::windowsDefaults()
{
    // Windows 10's default colours. Wine's own default scheme has another highlight (wine 8:
    // RGB(48, 150, 250), where Windows 10 has RGB(0, 120, 215)); there only the change is checked.
    const platform::COLORREF highlight = platform::GetSysColor(platform::COLOR_HIGHLIGHT);
    if (testing::SimulatedDesktop) {
        QCOMPARE(highlight, platform::RGB(0, 120, 215));
        QCOMPARE(
            platform::GetSysColor(platform::COLOR_HIGHLIGHTTEXT), platform::RGB(255, 255, 255));
    }
    // Indices Windows does not know.
    QCOMPARE(platform::GetSysColor(31), 0u);
    QCOMPARE(platform::GetSysColor(-1), 0u);
    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(1, 2, 3));
    QCOMPARE(platform::GetSysColor(platform::COLOR_HIGHLIGHT), 0x030201u);
    testing::resetSysColors();
    QCOMPARE(platform::GetSysColor(platform::COLOR_HIGHLIGHT), highlight);
}

void TestSpectrumStyleSysColors::readUntilTheSchemeIsReady()
{
    // Before the scheme exists even a plug-in instance reads the colours.
    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(10, 20, 30));
    testing::setSysColor(platform::COLOR_HIGHLIGHTTEXT, platform::RGB(200, 100, 50));
    QVERIFY(!S::SchemeReady);
    std::unique_ptr<QSpectrumStyle> early(CreateStyleInstance());
    QCOMPARE(S::SystemHighlightColor, QColor(10, 20, 30));
    QCOMPARE(S::SystemHighlightedTextColor, QColor(200, 100, 50));

    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(40, 50, 60));
    std::unique_ptr<QSpectrumStyle> primary(GetPrimaryStyle());
    QVERIFY(S::SchemeReady);
    QCOMPARE(S::SystemHighlightColor, QColor(40, 50, 60));
    QCOMPARE(S::DefaultPalette.color(QPalette::Active, QPalette::Highlight), QColor(40, 50, 60));
    QCOMPARE(
        S::DefaultPalette.color(QPalette::Active, QPalette::HighlightedText), QColor(200, 100, 50));

    // Later plug-in instances share the scheme and read nothing.
    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(1, 2, 3));
    std::unique_ptr<QSpectrumStyle> later(CreateStyleInstance());
    QCOMPARE(S::SystemHighlightColor, QColor(40, 50, 60));
    testing::resetSysColors();

    primary.reset();
    QVERIFY(!S::PrimaryStyle);
}

QTEST_MAIN(TestSpectrumStyleSysColors)
#include "tst_spectrumstylesyscolors.moc"
