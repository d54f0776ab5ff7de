// The parts of spin boxes, combo boxes, scroll bars and sliders, and where hit tests land, asked
// through the public QStyle interface.
#include "host/hostsuites.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>

#include <climits>

using namespace ZOVEKQtManager;

namespace {

// Inclusive corners, as the layout rules are written.
QRect corners(int left, int top, int right, int bottom)
{
    // The QRect built from two points includes both, so the width is right - left + 1: corners(1,
    // 1, 17, 9) is 17 wide and 9 high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The length is fixed at 200 pixels and extent is the thickness. The expected rectangles of the
// scroll bar and slider tests are worked out for that length. Sliders use the same option class,
// so their tests call this function too.
QStyleOptionSlider scrollBarOption(
    Qt::Orientation orientation, int extent, int minimum, int maximum, int pageStep, int position)
{
    QStyleOptionSlider bar;
    bar.orientation = orientation;
    bar.state = orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None;
    bar.rect = orientation == Qt::Horizontal ? QRect(0, 0, 200, extent) : QRect(0, 0, extent, 200);
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.pageStep = pageStep;
    bar.sliderPosition = position;
    bar.sliderValue = position;
    return bar;
}

// Restores the host's scroll-button preference that a test changed.
struct ButtonPreference
{
    // The old value is saved in the initialiser list, which runs before the body overwrites the
    // global.
    explicit ButtonPreference(bool together) : saved(HostScrollButtonPreference)
    {
        HostScrollButtonPreference = together;
    }
    // Runs on every way out of the scope, including the early return of a failed QCOMPARE, so a
    // failing row does not pass its preference on to the next one.
    ~ButtonPreference() { HostScrollButtonPreference = saved; }
    bool saved;
};

} // namespace

// Every test fills an option, asks the style for the rectangle of a part, or for the part under a
// point, and compares the answer with numbers worked out by hand; nothing is painted. The style is
// queried through a const QStyle reference, so the calls use the public base interface and reach
// the style by virtual dispatch.
class TestSubControlGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spinBox_data();
    void spinBox();
    void comboBox_data();
    void comboBox();
    void scrollBar_data();
    void scrollBar();
    void scrollAreaBar();
    void slider_data();
    void slider();
    void hitTests();
    void badOptions();
    void otherControlsStayCommon();

private:
    // Created together with the test object, which QTEST_MAIN constructs after the application
    // object, so the style never comes into being without one.
    QSpectrumStyle style {false};
};

// The box is 60 pixels wide. With a frame the buttons cover columns 1 to 17 and the edit field
// starts at 18; without one they cover 0 to 15 and it starts at 16. In both cases the field keeps
// one more row free at the top and at the bottom.
void TestSubControlGeometry::spinBox_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("noButtons");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("up");
    QTest::addColumn<QRect>("down");
    QTest::addColumn<QRect>("edit");

    // Frame width 2: the inner rectangle is (2, 2) to (57, h - 3); the buttons reach one pixel
    // into the frame.
    QTest::newRow("frame, even height") << 20 << true << false << false << corners(1, 1, 17, 9)
                                        << corners(1, 10, 17, 18) << corners(18, 3, 57, 16);
    // Inner height 17: both buttons own the middle row 10.
    QTest::newRow("frame, odd height") << 21 << true << false << false << corners(1, 1, 17, 10)
                                       << corners(1, 10, 17, 19) << corners(18, 3, 57, 17);
    // Without a frame the buttons split the full height: rows 0 to 9 and 10 to 19. At the odd
    // height of 19 in the next row, both own the middle row 9.
    QTest::newRow("no frame") << 20 << false << false << false << corners(0, 0, 15, 9)
                              << corners(0, 10, 15, 19) << corners(16, 1, 59, 18);
    QTest::newRow("no frame, odd height") << 19 << false << false << false << corners(0, 0, 15, 9)
                                          << corners(0, 9, 15, 18) << corners(16, 1, 59, 17);
    QTest::newRow("no buttons") << 20 << true << true << false << QRect() << QRect()
                                << corners(2, 3, 57, 16);
    // Without buttons the field spans columns 2 to 57. Mirroring maps these onto themselves, so
    // the direction makes no difference.
    QTest::newRow("no buttons, right to left")
        << 20 << true << true << true << QRect() << QRect() << corners(2, 3, 57, 16);
    // Column x becomes 59 - x: the buttons' 1 to 17 turns into 42 to 58, and the field's 18 to 57
    // into 2 to 41. The rows stay as they were.
    QTest::newRow("right to left") << 20 << true << false << true << corners(42, 1, 58, 9)
                                   << corners(42, 10, 58, 18) << corners(2, 3, 41, 16);
}

void TestSubControlGeometry::spinBox()
{
    QFETCH(int, height);
    QFETCH(bool, frame);
    QFETCH(bool, noButtons);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, up);
    QFETCH(QRect, down);
    QFETCH(QRect, edit);

    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 60, height);
    spin.frame = frame;
    spin.buttonSymbols = noButtons ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows;
    spin.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QStyle &s = style;
    QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp), up);
    QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown), down);
    QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField), edit);
    // The frame part is the option's whole rectangle in every row, with or without a visible
    // frame, while asking for no part gives a null rectangle.
    QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxFrame), spin.rect);
    QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_None), QRect());
}

// The arrow is 16 columns wide in every row. With a frame it covers 102 to 117, the field ends at
// 100 and column 101 stays free; without a frame the two parts touch at 103/104. Right to left,
// column x becomes 119 - x, so 3 to 100 turns into 19 to 116.
void TestSubControlGeometry::comboBox_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("edit");
    QTest::addColumn<QRect>("arrow");

    // A 120 x 22 box; frame width 2, so the edit field keeps 3 pixels to the frame and one
    // column to the arrow.
    QTest::newRow("frame") << true << false << corners(3, 3, 100, 18) << corners(102, 2, 117, 19);
    QTest::newRow("no frame") << false << false << corners(0, 0, 103, 21)
                              << corners(104, 0, 119, 21);
    QTest::newRow("frame, right to left")
        << true << true << corners(19, 3, 116, 18) << corners(2, 2, 17, 19);
    QTest::newRow("no frame, right to left")
        << false << true << corners(16, 0, 119, 21) << corners(0, 0, 15, 21);
}

void TestSubControlGeometry::comboBox()
{
    QFETCH(bool, frame);
    QFETCH(bool, rightToLeft);
    QFETCH(QRect, edit);
    QFETCH(QRect, arrow);

    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 120, 22);
    combo.frame = frame;
    combo.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QStyle &s = style;
    QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField), edit);
    QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow), arrow);
    QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxFrame), combo.rect);
    // The popup rectangle does not depend on the row: one column is taken off on either side and
    // the full height is kept.
    QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxListBoxPopup),
        corners(1, 0, 118, 21));
    QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_None), QRect());
}

// Pages are what is left of the groove before and after the handle: at the start the add page
// begins at 14 + 15 = 29 and is 172 - 15 = 157 long. A page of no length still has its position
// and thickness, so it is a rectangle such as QRect(1, 14, 13, 0) and not a null one. The handle
// is one pixel thinner than the groove on each side.
void TestSubControlGeometry::scrollBar_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("together");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("addLine");
    QTest::addColumn<QRect>("subLine");
    QTest::addColumn<QRect>("groove");
    QTest::addColumn<QRect>("subPage");
    QTest::addColumn<QRect>("addPage");
    QTest::addColumn<QRect>("slider");

    // A free-standing 15 x 200 bar works in its 13 x 198 inset: 13-pixel buttons, a 172-pixel
    // groove after the first button, a handle of 10 * 172 / 110 = 15 pixels.
    const int v = Qt::Vertical;
    const int h = Qt::Horizontal;
    QTest::newRow("vertical, apart, at the start")
        << v << false << false << 0 << 100 << 10 << 0 << QRect(1, 186, 13, 13)
        << QRect(1, 1, 13, 13) << QRect(1, 14, 13, 172) << QRect(1, 14, 13, 0)
        << QRect(1, 29, 13, 157) << QRect(2, 14, 11, 15);
    // At the end the handle has travelled 172 - 15 = 157 pixels, from 14 to 171, and the sub page
    // has exactly that length.
    QTest::newRow("vertical, apart, at the end")
        << v << false << false << 0 << 100 << 10 << 100 << QRect(1, 186, 13, 13)
        << QRect(1, 1, 13, 13) << QRect(1, 14, 13, 172) << QRect(1, 14, 13, 157)
        << QRect(1, 186, 13, 0) << QRect(2, 171, 11, 15);
    // Together: both buttons at the bottom, up above down; the groove reaches the top and the
    // handle is 10 * 198 / 110 = 18 pixels.
    QTest::newRow("vertical, together")
        << v << false << true << 0 << 100 << 10 << 0 << QRect(1, 186, 13, 13)
        << QRect(1, 173, 13, 13) << QRect(1, 1, 13, 198) << QRect(1, 1, 13, 0)
        << QRect(1, 19, 13, 180) << QRect(2, 1, 11, 18);
    QTest::newRow("horizontal, apart")
        << h << false << false << 0 << 100 << 10 << 0 << QRect(186, 1, 13, 13)
        << QRect(1, 1, 13, 13) << QRect(14, 1, 172, 13) << QRect(14, 1, 0, 13)
        << QRect(29, 1, 157, 13) << QRect(14, 2, 15, 11);
    // As in the vertical case the groove takes the whole inset, so the add page of 198 - 18 = 180
    // pixels runs on beneath both buttons.
    QTest::newRow("horizontal, together")
        << h << false << true << 0 << 100 << 10 << 0 << QRect(186, 1, 13, 13)
        << QRect(173, 1, 13, 13) << QRect(1, 1, 198, 13) << QRect(1, 1, 0, 13)
        << QRect(19, 1, 180, 13) << QRect(1, 2, 18, 11);
    // A part at x with width w moves to 200 - x - w: the handle from 14 to 200 - 14 - 15 = 171,
    // and the empty sub page from 14 to 186. The buttons change places.
    QTest::newRow("horizontal, right to left")
        << h << true << false << 0 << 100 << 10 << 0 << QRect(1, 1, 13, 13) << QRect(186, 1, 13, 13)
        << QRect(14, 1, 172, 13) << QRect(186, 1, 0, 13) << QRect(14, 1, 157, 13)
        << QRect(171, 2, 15, 11);
    // No range: no handle and no pages, the buttons and the groove stay.
    QTest::newRow("empty range") << v << false << false << 0 << 0 << 10 << 0
                                 << QRect(1, 186, 13, 13) << QRect(1, 1, 13, 13)
                                 << QRect(1, 14, 13, 172) << QRect() << QRect() << QRect();
    // A maximum below the minimum is treated like an empty range and not as a negative one.
    QTest::newRow("maximum below minimum")
        << v << false << false << 10 << 5 << 10 << 5 << QRect(1, 186, 13, 13) << QRect(1, 1, 13, 13)
        << QRect(1, 14, 13, 172) << QRect() << QRect() << QRect();
    // From a range of 0x40000000 on the handle keeps its minimum length of 13.
    QTest::newRow("huge range") << v << false << false << 0 << 0x40000000 << 0x40000000 << 0
                                << QRect(1, 186, 13, 13) << QRect(1, 1, 13, 13)
                                << QRect(1, 14, 13, 172) << QRect(1, 14, 13, 0)
                                << QRect(1, 27, 13, 159) << QRect(2, 14, 11, 13);
    // pageStep * groove overflows 32 bits: 0x3fffffff * 172 / 0x7ffffffe = 86.
    QTest::newRow("just below the huge range")
        << v << false << false << 0 << 0x3fffffff << 0x3fffffff << 0 << QRect(1, 186, 13, 13)
        << QRect(1, 1, 13, 13) << QRect(1, 14, 13, 172) << QRect(1, 14, 13, 0)
        << QRect(1, 100, 13, 86) << QRect(2, 14, 11, 86);
    // The computed handle would be 86 pixels again, but this range is beyond the limit and gives
    // the minimum of 13. The position INT_MAX moves it by the full 172 - 13 = 159 pixels, to 14 +
    // 159 = 173.
    QTest::newRow("int range, at the end")
        << v << false << false << 0 << INT_MAX << INT_MAX << INT_MAX << QRect(1, 186, 13, 13)
        << QRect(1, 1, 13, 13) << QRect(1, 14, 13, 172) << QRect(1, 14, 13, 159)
        << QRect(1, 186, 13, 0) << QRect(2, 173, 11, 13);
    // 100 * 172 / 110 = 156.
    QTest::newRow("page step larger than the range")
        << v << false << false << 0 << 10 << 100 << 0 << QRect(1, 186, 13, 13)
        << QRect(1, 1, 13, 13) << QRect(1, 14, 13, 172) << QRect(1, 14, 13, 0)
        << QRect(1, 170, 13, 16) << QRect(2, 14, 11, 156);
}

// Only the inputs are fetched here. QTEST looks up the expected rectangles by column name, so the
// strings below must match the names given to addColumn.
void TestSubControlGeometry::scrollBar()
{
    QFETCH(int, orientation);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, together);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, pageStep);
    QFETCH(int, position);

    // The guard needs a name: an unnamed temporary would restore the preference at the end of this
    // statement, before the first rectangle is asked for.
    const ButtonPreference preference(together);
    QStyleOptionSlider bar
        = scrollBarOption(Qt::Orientation(orientation), 15, minimum, maximum, pageStep, position);
    bar.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QStyle &s = style;
    const auto rect = [&](QStyle::SubControl part) {
        return s.subControlRect(QStyle::CC_ScrollBar, &bar, part);
    };
    QTEST(rect(QStyle::SC_ScrollBarAddLine), "addLine");
    QTEST(rect(QStyle::SC_ScrollBarSubLine), "subLine");
    QTEST(rect(QStyle::SC_ScrollBarGroove), "groove");
    QTEST(rect(QStyle::SC_ScrollBarSubPage), "subPage");
    QTEST(rect(QStyle::SC_ScrollBarAddPage), "addPage");
    QTEST(rect(QStyle::SC_ScrollBarSlider), "slider");
    // The first and last parts are not laid out by this style, so they are null for every row.
    QCOMPARE(rect(QStyle::SC_ScrollBarFirst), QRect());
    QCOMPARE(rect(QStyle::SC_ScrollBarLast), QRect());
    QCOMPARE(rect(QStyle::SC_None), QRect());
}

// One option is used for all the bars and only the widget passed along changes, so the differing
// insets come from where that widget sits.
void TestSubControlGeometry::scrollAreaBar()
{
    // The bar of a scroll area sits in the area's container and uses its whole rectangle.
    QScrollArea area;
    QScrollBar *inArea = area.verticalScrollBar();
    // The bar's parent is what tells it apart from a loose bar, so the test first makes sure that
    // there is one.
    QVERIFY(inArea->parentWidget());
    QScrollBar loose(Qt::Vertical);
    // Declared before its child on purpose: locals are destroyed in reverse order, so the bar goes
    // first and removes itself from the holder. The other way round, the holder would delete an
    // object that lives on the stack. The pair shows that having just any parent is not enough to
    // count as a scroll-area bar.
    QWidget holder;
    QScrollBar inPlainWidget(Qt::Vertical, &holder);

    QStyleOptionSlider bar = scrollBarOption(Qt::Vertical, 11, 0, 100, 10, 0);
    const QStyle &s = style;
    // Without an inset the buttons are as long as the bar is thick: the lower one starts at 200 -
    // 11 = 189, and 200 - 2 * 11 = 178 pixels remain for the groove.
    QCOMPARE(s.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine, inArea),
        QRect(0, 189, 11, 11));
    QCOMPARE(s.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubLine, inArea),
        QRect(0, 0, 11, 11));
    QCOMPARE(s.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarGroove, inArea),
        QRect(0, 11, 11, 178));
    // 10 * 178 / 110 = 16, one pixel of groove on either side.
    QCOMPARE(s.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, inArea),
        QRect(1, 11, 9, 16));
    // Bars outside a scroll area are inset by one pixel.
    for (const QWidget *widget : {static_cast<const QWidget *>(&loose),
             static_cast<const QWidget *>(&inPlainWidget), static_cast<const QWidget *>(nullptr)})
        QCOMPARE(s.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubLine, widget),
            QRect(1, 1, 9, 9));
}

// The handle is centred across the slider, (16 - 12) / 2 = 2. The groove is two pixels thick and
// keeps 3 pixels to either end; turning the slider upside down or right to left leaves it where it
// is.
void TestSubControlGeometry::slider_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("upsideDown");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRect>("groove");
    QTest::addColumn<QRect>("handle");

    // A 200-pixel slider 16 thick: a 12 x 12 handle travelling 188 pixels; 25 % is 47 pixels.
    const int v = Qt::Vertical;
    const int h = Qt::Horizontal;
    QTest::newRow("horizontal") << h << false << false << corners(3, 7, 196, 8)
                                << QRect(47, 2, 12, 12);
    // Measured from the other end, the offset becomes 188 - 47 = 141. Right to left in the next
    // row has the same effect on a horizontal slider.
    QTest::newRow("horizontal, upside down")
        << h << true << false << corners(3, 7, 196, 8) << QRect(141, 2, 12, 12);
    QTest::newRow("horizontal, right to left")
        << h << false << true << corners(3, 7, 196, 8) << QRect(141, 2, 12, 12);
    QTest::newRow("vertical") << v << false << false << corners(7, 3, 8, 196)
                              << QRect(2, 47, 12, 12);
    QTest::newRow("vertical, upside down")
        << v << true << false << corners(7, 3, 8, 196) << QRect(2, 141, 12, 12);
}

// The option is built by the scroll bar helper; it is the control passed to subControlRect that
// makes it a slider. Tick marks have no rectangle of their own.
void TestSubControlGeometry::slider()
{
    QFETCH(int, orientation);
    QFETCH(bool, upsideDown);
    QFETCH(bool, rightToLeft);

    QStyleOptionSlider slider = scrollBarOption(Qt::Orientation(orientation), 16, 0, 100, 10, 25);
    slider.upsideDown = upsideDown;
    slider.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QStyle &s = style;
    QTEST(s.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove), "groove");
    QTEST(s.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle), "handle");
    QCOMPARE(s.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderTickmarks), QRect());
}

// The points are chosen to fall inside rectangles that the layout tests above establish. Where
// several parts overlap, the result also shows which of them is asked first.
void TestSubControlGeometry::hitTests()
{
    const QStyle &s = style;

    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 60, 20);
    spin.frame = true;
    spin.subControls = QStyle::SC_All;
    QCOMPARE(
        s.hitTestComplexControl(QStyle::CC_SpinBox, &spin, QPoint(8, 4)), QStyle::SC_SpinBoxUp);
    QCOMPARE(
        s.hitTestComplexControl(QStyle::CC_SpinBox, &spin, QPoint(8, 15)), QStyle::SC_SpinBoxDown);
    // QCommonStyle tests the frame before the edit field.
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_SpinBox, &spin, QPoint(40, 10)),
        QStyle::SC_SpinBoxFrame);
    // The mirrored buttons cover columns 42 to 58, so the probe moves from column 8 to column 52.
    spin.direction = Qt::RightToLeft;
    QCOMPARE(
        s.hitTestComplexControl(QStyle::CC_SpinBox, &spin, QPoint(52, 4)), QStyle::SC_SpinBoxUp);

    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 120, 22);
    combo.frame = true;
    combo.subControls = QStyle::SC_All;
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_ComboBox, &combo, QPoint(110, 10)),
        QStyle::SC_ComboBoxArrow);
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_ComboBox, &combo, QPoint(50, 10)),
        QStyle::SC_ComboBoxEditField);

    // With the buttons together, the buttons lie over the end of the groove and win.
    {
        // The inner braces end the guard's life early: the preference is back before the next bar
        // is tested, for which the sub-line button is expected at the top.
        const ButtonPreference preference(true);
        // At the end position the handle covers 181 to 198, so the point at 190 lies on both
        // handle and add-line button, and the one at 178 on both sub page and sub-line button. The
        // buttons must win each time.
        QStyleOptionSlider bar = scrollBarOption(Qt::Vertical, 15, 0, 100, 10, 100);
        bar.subControls = QStyle::SC_All;
        QCOMPARE(s.hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(7, 190)),
            QStyle::SC_ScrollBarAddLine);
        QCOMPARE(s.hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(7, 178)),
            QStyle::SC_ScrollBarSubLine);
        QCOMPARE(s.hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(7, 5)),
            QStyle::SC_ScrollBarSubPage);
    }
    // With the buttons apart, the sub-line button covers rows 1 to 13, the handle 14 to 28, and
    // the add page starts at 29. The three points fall into these in turn.
    QStyleOptionSlider bar = scrollBarOption(Qt::Vertical, 15, 0, 100, 10, 0);
    bar.subControls = QStyle::SC_All;
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(7, 5)),
        QStyle::SC_ScrollBarSubLine);
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(7, 20)),
        QStyle::SC_ScrollBarSlider);
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_ScrollBar, &bar, QPoint(7, 100)),
        QStyle::SC_ScrollBarAddPage);

    // The handle covers columns 47 to 58, so 52 hits it. Column 120 in row 8 lies on the thin
    // groove, whose rows are 7 and 8.
    QStyleOptionSlider slider = scrollBarOption(Qt::Horizontal, 16, 0, 100, 10, 25);
    slider.subControls = QStyle::SC_All;
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_Slider, &slider, QPoint(52, 8)),
        QStyle::SC_SliderHandle);
    QCOMPARE(s.hitTestComplexControl(QStyle::CC_Slider, &slider, QPoint(120, 8)),
        QStyle::SC_SliderGroove);
}

// An option that cannot be cast to the control's own type has to give a null rectangle for every
// part. The frame is asked for as well: for a valid option it is just the option's rectangle, so a
// null result shows that the type is checked even for that part.
void TestSubControlGeometry::badOptions()
{
    const QStyle &s = style;
    QStyleOptionComplex plain;
    plain.rect = QRect(0, 0, 60, 20);
    QStyleOptionSlider slider = scrollBarOption(Qt::Vertical, 15, 0, 100, 10, 0);
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 60, 20);
    QStyleOptionSpinBox oldSpin = spin;
    // For the spin box this option has the right type but too low a version; for the other three
    // controls its type is wrong already.
    oldSpin.version = 0;
    const QStyleOptionComplex *const options[] = {nullptr, &plain, &oldSpin};
    for (const QStyleOptionComplex *option : options) {
        QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, option, QStyle::SC_SpinBoxUp), QRect());
        QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, option, QStyle::SC_SpinBoxFrame), QRect());
        QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxArrow), QRect());
        QCOMPARE(
            s.subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarGroove), QRect());
        QCOMPARE(s.subControlRect(QStyle::CC_Slider, option, QStyle::SC_SliderHandle), QRect());
    }
    // A slider option is not a spin box or combo box option, nor the other way round.
    QCOMPARE(s.subControlRect(QStyle::CC_SpinBox, &slider, QStyle::SC_SpinBoxFrame), QRect());
    QCOMPARE(s.subControlRect(QStyle::CC_ComboBox, &slider, QStyle::SC_ComboBoxFrame), QRect());
    QCOMPARE(s.subControlRect(QStyle::CC_ScrollBar, &spin, QStyle::SC_ScrollBarGroove), QRect());
}

// Controls without a layout of their own must keep the one from QCommonStyle. The tool button is
// checked against the rule worked out by hand, since a plain QCommonStyle would use its own metric
// for the width; the group box can be compared with QCommonStyle directly.
void TestSubControlGeometry::otherControlsStayCommon()
{
    const QStyle &s = style;
    const QCommonStyle common;
    QStyleOptionToolButton tool;
    tool.rect = QRect(0, 0, 40, 30);
    tool.features = QStyleOptionToolButton::MenuButtonPopup;
    tool.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    // The menu-button width is this style's metric; the layout rule is QCommonStyle's.
    const int indicator = s.pixelMetric(QStyle::PM_MenuButtonIndicator, &tool);
    // The menu button takes the indicator's width off the right end and the full height: it starts
    // at 40 - indicator.
    QCOMPARE(s.subControlRect(QStyle::CC_ToolButton, &tool, QStyle::SC_ToolButtonMenu),
        QRect(40 - indicator, 0, indicator, 30));
    QStyleOptionGroupBox group;
    group.rect = QRect(0, 0, 200, 100);
    QCOMPARE(s.subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxFrame),
        common.subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxFrame));
}

QTEST_MAIN(TestSubControlGeometry)
#include "tst_subcontrolgeometry.moc"
