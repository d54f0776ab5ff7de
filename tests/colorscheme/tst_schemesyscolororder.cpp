// A scheme set up before any style is made still has the system highlight colours: plug-in style
// instances made afterwards share the scheme and read nothing themselves.
#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "platform/syscolors.h"
#include "testing/desktopsetup.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <memory>

using namespace ZOVEKQtManager;
using S = UIColorScheme;

class TestSchemeSysColorOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { testing::resetSysColors(); }
    void setupBeforeTheFirstStyle();
};

void TestSchemeSysColorOrder::setupBeforeTheFirstStyle()
{
    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(10, 20, 30));
    testing::setSysColor(platform::COLOR_HIGHLIGHTTEXT, platform::RGB(200, 100, 50));
    QVERIFY(!S::SchemeReady);
    QtManager::SetupUIColorScheme(1.0);
    std::unique_ptr<QStyle> style(QtManager::CreateDVAStyleInstance(nullptr));
    QCOMPARE(S::SystemHighlightColor, QColor(10, 20, 30));
    QCOMPARE(S::SystemHighlightedTextColor, QColor(200, 100, 50));
    QCOMPARE(
        style->standardPalette().color(QPalette::Active, QPalette::Highlight), QColor(10, 20, 30));

    // Read once: later refreshes keep what was read, as plug-in instances do.
    testing::setSysColor(platform::COLOR_HIGHLIGHT, platform::RGB(1, 2, 3));
    QtManager::SetupUIColorScheme(0.0);
    QCOMPARE(S::SystemHighlightColor, QColor(10, 20, 30));
}

QTEST_MAIN(TestSchemeSysColorOrder)
#include "tst_schemesyscolororder.moc"
