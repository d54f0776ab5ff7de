// The system highlight colours that QSpectrumStyle reads when it is made, from the simulated
// desktop's colour settings.
#include "colorscheme/uicolorscheme.h"
#include "platform/sim/syscolorcontrol.h"
#include "platform/syscolors.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

class TestSpectrumStyleSysColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsDefaults();
    void readUntilTheSchemeIsReady();
};

void TestSpectrumStyleSysColors::windowsDefaults()
{
    QCOMPARE(platform::GetSysColor(platform::COLOR_HIGHLIGHT), platform::RGB(0, 120, 215));
    QCOMPARE(platform::GetSysColor(platform::COLOR_HIGHLIGHTTEXT), platform::RGB(255, 255, 255));
    QCOMPARE(platform::GetSysColor(31), 0u);
    QCOMPARE(platform::GetSysColor(-1), 0u);
    platform::sim::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(1, 2, 3));
    QCOMPARE(platform::GetSysColor(platform::COLOR_HIGHLIGHT), 0x030201u);
    platform::sim::resetSysColors();
    QCOMPARE(platform::GetSysColor(platform::COLOR_HIGHLIGHT), platform::RGB(0, 120, 215));
}

void TestSpectrumStyleSysColors::readUntilTheSchemeIsReady()
{
    // Before the scheme exists even a plug-in instance reads the colours.
    platform::sim::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(10, 20, 30));
    platform::sim::setSysColor(platform::COLOR_HIGHLIGHTTEXT, platform::RGB(200, 100, 50));
    QVERIFY(!S::SchemeReady);
    std::unique_ptr<QSpectrumStyle> early(CreateStyleInstance());
    QCOMPARE(S::SystemHighlightColor, QColor(10, 20, 30));
    QCOMPARE(S::SystemHighlightedTextColor, QColor(200, 100, 50));

    platform::sim::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(40, 50, 60));
    std::unique_ptr<QSpectrumStyle> primary(GetPrimaryStyle());
    QVERIFY(S::SchemeReady);
    QCOMPARE(S::SystemHighlightColor, QColor(40, 50, 60));
    QCOMPARE(S::DefaultPalette.color(QPalette::Active, QPalette::Highlight), QColor(40, 50, 60));
    QCOMPARE(
        S::DefaultPalette.color(QPalette::Active, QPalette::HighlightedText), QColor(200, 100, 50));

    // Later plug-in instances share the scheme and read nothing.
    platform::sim::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(1, 2, 3));
    std::unique_ptr<QSpectrumStyle> later(CreateStyleInstance());
    QCOMPARE(S::SystemHighlightColor, QColor(40, 50, 60));
    platform::sim::resetSysColors();

    primary.reset();
    QVERIFY(!S::PrimaryStyle);
}

QTEST_MAIN(TestSpectrumStyleSysColors)
#include "tst_spectrumstylesyscolors.moc"
