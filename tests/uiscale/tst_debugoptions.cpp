// The debug options: outlines of child widgets drawn before each widget paints, painting without
// anti-aliasing, native windows for all widgets; each switched on and off for every widget.
#include "ZOVEKQtManager.h"
#include "protocol/debugoptions.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// Recognised by its meta-object class name, as OpenGL widgets are.
class QGLWidget : public QWidget
{
    Q_OBJECT
};

using namespace ZOVEKQtManager;

namespace {

// Used for both the widget and the image, so a widget coordinate is also the pixel coordinate in
// the rendered image.
constexpr int WidgetSize = 100;
const QRect ChildGeometry(10, 10, 30, 30);
const QRect HiddenChildGeometry(50, 50, 20, 20);
// Just outside the left edge of each child: where its outline's 1-pixel line lies.
const QPoint OutlinePixel(9, 25);
// The hidden child starts at x = 50 and covers y = 50 to 69, so its outline would pass through
// (49, 60).
const QPoint HiddenOutlinePixel(49, 60);

// A top-level widget with one child to be outlined and one hidden child that must not be. The
// caller owns the top-level widget, which must outlive the fixture; the children belong to it and
// are deleted with it.
struct Fixture
{
    explicit Fixture(QWidget *top) : parent(top)
    {
        parent->resize(WidgetSize, WidgetSize);
        // Makes the widget fill itself with its palette's Window colour, the colour the tests
        // expect wherever no outline lies.
        parent->setAutoFillBackground(true);
        child = new QWidget(parent);
        child->setGeometry(ChildGeometry);
        hidden = new QWidget(parent);
        hidden->setGeometry(HiddenChildGeometry);
        hidden->hide();
    }

    // Paints into a fresh image each time, so an outline from an earlier call cannot show up in a
    // later one.
    QImage render() const
    {
        QImage image(WidgetSize, WidgetSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        parent->render(&image);
        return image;
    }

    QWidget *parent;
    QWidget *child;
    QWidget *hidden;
};

} // namespace

class TestDebugOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The options hold for the whole process. Switching all of them off after each test keeps a
    // failed one from affecting the next, and requires that switching off an option that is not on
    // does no harm.
    void cleanup();
    void bordersOutlineVisibleChildren_data();
    void bordersOutlineVisibleChildren();
    void bordersHelperIsMadeOnceAndRemovedFromAllWidgets();
    void openGLWidgetsAreNotPaintedOn();
    void noAntialiasingFlag();
    void nativeWindowsForAllWidgets();
    void otherOptionValuesAreIgnored();
};

void TestDebugOptions::cleanup()
{
    QtManager::DisableDebugOption(QtManager::DebugOptionDrawBorders);
    QtManager::DisableDebugOption(QtManager::DebugOptionNoAntialiasing);
    QtManager::DisableDebugOption(QtManager::DebugOptionNativeWindows);
}

// The outline colour depends on two things: the look picks red or green, and the background's
// brightness picks the dark shade on light or the bright shade on dark.
void TestDebugOptions::bordersOutlineVisibleChildren_data()
{
    QTest::addColumn<bool>("aware");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("outline");
    QTest::newRow("native look, light") << false << QColor(240, 240, 240) << QColor(Qt::darkRed);
    QTest::newRow("native look, dark") << false << QColor(50, 50, 50) << QColor(Qt::red);
    QTest::newRow("host look, light") << true << QColor(200, 200, 200) << QColor(Qt::darkGreen);
    QTest::newRow("host look, dark") << true << QColor(83, 83, 83) << QColor(Qt::green);
    // Gray (127 * 11 + 128 * 16 + 128 * 5) / 32 = 127: dark, just.
    QTest::newRow("gray just below the limit") << false << QColor(127, 128, 128) << QColor(Qt::red);
}

void TestDebugOptions::bordersOutlineVisibleChildren()
{
    QFETCH(bool, aware);
    QFETCH(QColor, background);
    QFETCH(QColor, outline);
    QWidget top;
    Fixture fixture(&top);
    QtManager::MakeDVAStyleAware(&top, aware);
    QPalette palette = top.palette();
    // Set after the look is chosen, so the row's colour is the one in force when the widget
    // paints.
    palette.setColor(QPalette::Window, background);
    top.setPalette(palette);

    // Rendered once with the option off, to show that the outline seen next comes from the option.
    QCOMPARE(fixture.render().pixelColor(OutlinePixel), background);
    QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
    const QImage image = fixture.render();
    QCOMPARE(image.pixelColor(OutlinePixel), outline);
    // The child covers y = 10 to 39. This pixel is at y = 25 + 22 = 47, past the end of the
    // outline, so the line must not run on down the widget.
    QCOMPARE(image.pixelColor(OutlinePixel + QPoint(0, 22)), background); // below the child
    QCOMPARE(image.pixelColor(HiddenOutlinePixel), background);
}

void TestDebugOptions::bordersHelperIsMadeOnceAndRemovedFromAllWidgets()
{
    QWidget top;
    Fixture fixture(&top);
    // The helper exists only while the option is on; this also depends on cleanup having switched
    // it off after the previous test.
    QVERIFY(!DrawBordersHelperInstance());
    QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
    DrawBordersHelper *helper = DrawBordersHelperInstance();
    QVERIFY(helper);
    // Enabling twice must neither replace the helper nor count: the single disable below has to
    // remove it.
    QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
    QCOMPARE(DrawBordersHelperInstance(), helper);

    // Widgets added later are outlined inside too.
    auto *late = new QWidget(fixture.child);
    late->setGeometry(5, 5, 10, 10);
    auto *lateGrandChild = new QWidget(late);
    lateGrandChild->setGeometry(2, 2, 4, 4);
    // The late widget sits at (5, 5) in the child, which is at (10, 10), so its left edge is at x
    // = 15 and its outline at x = 14. y = 20 lies within its height of 15 to 24.
    const QColor outline = fixture.render().pixelColor(10 + 4, 10 + 10);
    QCOMPARE(outline, QColor(Qt::darkRed));

    QtManager::DisableDebugOption(QtManager::DebugOptionDrawBorders);
    QVERIFY(!DrawBordersHelperInstance());
    const QImage image = fixture.render();
    QCOMPARE(image.pixelColor(OutlinePixel), top.palette().color(QPalette::Window));
    // Checks the nested level too: the child must have stopped drawing outlines as well, not just
    // the top-level widget.
    QCOMPARE(image.pixelColor(10 + 4, 10 + 10), fixture.child->palette().color(QPalette::Window));
}

// The class above is an ordinary widget apart from its name, so only the name can keep the outline
// from being drawn.
void TestDebugOptions::openGLWidgetsAreNotPaintedOn()
{
    QGLWidget top;
    Fixture fixture(&top);
    QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
    QCOMPARE(fixture.render().pixelColor(OutlinePixel), top.palette().color(QPalette::Window));
}

void TestDebugOptions::noAntialiasingFlag()
{
    QVERIFY(!DebugNoAntialias);
    QtManager::EnableDebugOption(QtManager::DebugOptionNoAntialiasing);
    QVERIFY(DebugNoAntialias);
    // A flag, not a counter: after two enables one disable is enough to clear it.
    QtManager::EnableDebugOption(QtManager::DebugOptionNoAntialiasing);
    QVERIFY(DebugNoAntialias);
    QtManager::DisableDebugOption(QtManager::DebugOptionNoAntialiasing);
    QVERIFY(!DebugNoAntialias);
}

// The widgets exist before the option is switched, so this covers the change to existing widgets
// as well as the application attribute.
void TestDebugOptions::nativeWindowsForAllWidgets()
{
    QWidget top;
    Fixture fixture(&top);
    QtManager::EnableDebugOption(QtManager::DebugOptionNativeWindows);
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_NativeWindows));
    QVERIFY(top.testAttribute(Qt::WA_NativeWindow));
    QVERIFY(fixture.child->testAttribute(Qt::WA_NativeWindow));
    QtManager::DisableDebugOption(QtManager::DebugOptionNativeWindows);
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_NativeWindows));
    // Clearing the application attribute alone would not be enough; the attribute set on each
    // widget has to be taken back too.
    QVERIFY(!top.testAttribute(Qt::WA_NativeWindow));
    QVERIFY(!fixture.child->testAttribute(Qt::WA_NativeWindow));
}

void TestDebugOptions::otherOptionValuesAreIgnored()
{
    // A value that is none of the three options must cause none of their effects, and disabling it
    // must be accepted as quietly.
    const auto unknown = static_cast<QtManager::EDebugOption>(3);
    QtManager::EnableDebugOption(unknown);
    QVERIFY(!DrawBordersHelperInstance());
    QVERIFY(!DebugNoAntialias);
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_NativeWindows));
    QtManager::DisableDebugOption(unknown);
}

// Creates the application before the tests run, since each of them but the flag test and the last
// one builds widgets directly.
QTEST_MAIN(TestDebugOptions)
#include "tst_debugoptions.moc"
