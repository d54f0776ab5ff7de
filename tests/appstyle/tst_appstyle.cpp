// QAppStyle: the door to the host look, the one retry of undecided widgets, and the native look's
// changes (no button shift, absolute slider clicks, elided item text, icon forms).
#include "ZOVEKQtManager.h"
#include "appstyle/qappstyle.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/debugoptions.h"
#include "protocol/widgetkinds.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/private/qobject_p.h>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>

using namespace ZOVEKQtManager;

namespace {

// A base style that records the texts it is asked to draw and answers one hint of its own.
class RecordingStyle : public QCommonStyle
{
public:
    // Everything but the text is dropped, so a test sees the string exactly as it reached the base
    // style, after any elision done above it.
    void drawItemText(QPainter *, const QRect &, int, const QPalette &, bool, const QString &text,
        QPalette::ColorRole) const override
    {
        drawn.append(text);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        // A recognisable value: a test that reads 7 knows the question was passed down to this
        // base style.
        if (hint == SH_ComboBox_Popup)
            return 7;
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Deliberately not zero, so that a 0 read through QAppStyle shows the metric was replaced
        // there and not just forwarded.
        if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
            return 3;
        return QCommonStyle::pixelMetric(metric, option, widget);
    }

    // Mutable because QStyle declares the drawing functions const.
    mutable QStringList drawn;
};

// Records the order of Polish events of the widgets it watches.
class PolishRecorder : public QObject
{
public:
    // The recorder does not own the widgets. Tests declare it before them, so it outlives the
    // widgets on the stack.
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    int count(const QObject *widget) const { return order.count(widget); }

    QList<const QObject *> order;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Filters run before the widget's own handler, so the list shows delivery order. Returning
        // false lets the event go on; otherwise the widget would not be polished at all.
        if (event->type() == QEvent::Polish)
            order.append(watched);
        return false;
    }
};

// Counts the queued slot calls posted to the style.
class MetaCallCounter : public QObject
{
public:
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued slot calls arrive as MetaCall events, so the count rises when a call is
        // delivered, not when it is posted.
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

// Qt has no public way to list event filters, so this reads the private object data. That ties the
// test to the private headers of the Qt it is built with.
bool hasEventFilter(QObject *object, QObject *filter)
{
    const QObjectPrivate *d = QObjectPrivate::get(object);
    // extraData stays null until an object needs it, so a null pointer here means that no filter
    // was installed.
    return d->extraData && d->extraData->eventFilters.contains(filter);
}

// Sets the property directly instead of calling MakeDVAStyleAware, so each test chooses when the
// style gets to see the decision.
void markAware(QWidget *widget)
{
    widget->setProperty("_zovek_dvagui_style", true);
}

} // namespace

// The slots run in declaration order and share one application style. Tests that register
// undecided widgets deliver the posted retry before they return, because later tests compare
// absolute values of unresolvedWidgetCount.
class TestAppStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void metaObject();
    void awareWidgetsGoToPrimaryStyle();
    void nativeWidgetsStay();
    void undecidedWidgetRegisteredOnce();
    void undecidedWidgetResolvesOnRetry();
    void retryOnlyOnce();
    void droppedEntries();
    void outermostFirst();
    void textFieldMenusKeepNativeLook();
    void childOutlinesOnPolishedWidgets();

    void noButtonShift();
    void styleHints();
    void elision_data();
    void elision();
    void rightBearingMayOverhang();
    void iconForms();

private:
    // Owned by QApplication once initTestCase has passed it to setStyle, so no test deletes it.
    QAppStyle *appStyle = nullptr;
};

void TestAppStyle::initTestCase()
{
    // Gives the host-look style a parent, so it is deleted with the application object.
    GetPrimaryStyle()->setParent(qApp);
    appStyle = new QAppStyle;
    // QProxyStyle settles its base style on first request; asking here checks that there is one
    // before the style goes into service.
    QVERIFY(appStyle->baseStyle());
    QApplication::setStyle(appStyle);
    QCOMPARE(QApplication::style(), appStyle);
}

void TestAppStyle::metaObject()
{
    const QMetaObject *meta = appStyle->metaObject();
    QCOMPARE(meta->className(), "QAppStyle");
    QVERIFY(appStyle->inherits("QProxyStyle"));
    // Subtracting the offset leaves out inherited methods, so exactly one signal, slot or
    // invokable may be declared by the class itself.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
    const QMetaMethod slot = meta->method(meta->methodOffset());
    QCOMPARE(slot.methodSignature(), QByteArray("RepolishUnresolvedWidgets()"));
    QCOMPARE(slot.methodType(), QMetaMethod::Slot);
    // Equal count and offset mean that the class adds no property of its own.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
}

void TestAppStyle::awareWidgetsGoToPrimaryStyle()
{
    QDialog dialog;
    auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
    // Nothing is shown or polished by hand here: this call alone has to bring both the dialog and
    // its existing child to the host-look style.
    QtManager::MakeDVAStyleAware(&dialog, true);
    QCOMPARE(dialog.style(), GetPrimaryStyle());
    QCOMPARE(button->style(), GetPrimaryStyle());
    // QSpectrumStyle polished them: hover feedback and the default palette.
    QVERIFY(button->testAttribute(Qt::WA_Hover));
    QCOMPARE(dialog.palette().color(QPalette::Window), UIColorScheme::BackgroundColor);
    // An explicit answer leaves nothing open, so neither widget may wait for a retry.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 0);
}

void TestAppStyle::nativeWidgetsStay()
{
    QDialog dialog;
    auto *button = new QPushButton(&dialog);
    // ensurePolished goes on to the children, so the button is polished too without showing the
    // dialog.
    dialog.ensurePolished();
    // A widget without a style of its own reports the application style, so equality here means
    // that none was set on it.
    QCOMPARE(dialog.style(), appStyle);
    QCOMPARE(button->style(), appStyle);
    // A dialog settles the question: nothing waits for a retry.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 0);
}

void TestAppStyle::undecidedWidgetRegisteredOnce()
{
    MetaCallCounter counter;
    appStyle->installEventFilter(&counter);
    QWidget first;
    QWidget second;
    appStyle->polish(&first);
    appStyle->polish(&first);
    appStyle->polish(&second);
    // Three polish calls for two widgets give 2 entries: the second call for the same widget adds
    // nothing.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 2);
    // Delivers just the queued calls of this style, so the retry runs at a known point and no
    // other pending event interferes.
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
    // One queued call serves the whole list; a call per widget would give 2 here.
    QCOMPARE(counter.calls, 1);
    QCOMPARE(appStyle->unresolvedWidgetCount(), 0);
    appStyle->removeEventFilter(&counter);
}

void TestAppStyle::undecidedWidgetResolvesOnRetry()
{
    QWidget widget;
    auto *child = new QWidget(&widget);
    widget.ensurePolished();
    QCOMPARE(widget.style(), appStyle);
    // Parent and child each have an entry, because ensurePolished reached both.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 2);

    // The plug-in decides before the event loop runs.
    markAware(&widget);
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
    QCOMPARE(widget.style(), GetPrimaryStyle());
    // Only the parent carries the property, so the child must have found its answer through its
    // parent.
    QCOMPARE(child->style(), GetPrimaryStyle());
    // The widget has to end up marked as polished, or Qt would polish it again at the next
    // ensurePolished or show.
    QVERIFY(widget.testAttribute(Qt::WA_WState_Polished));
    QCOMPARE(appStyle->unresolvedWidgetCount(), 0);
}

void TestAppStyle::retryOnlyOnce()
{
    PolishRecorder recorder;
    QWidget widget;
    recorder.watch(&widget);
    widget.ensurePolished();
    // The Polish count goes 1 after ensurePolished, 2 after the first retry, and stays 2 after the
    // next delivery. A third event would mean that undecided widgets are retried without end.
    QCOMPARE(recorder.count(&widget), 1);
    QCOMPARE(appStyle->unresolvedWidgetCount(), 1);
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
    QCOMPARE(recorder.count(&widget), 2);
    // Still open on its retry: dropped, and the call its registration posted does nothing.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 0);
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
    QCOMPARE(recorder.count(&widget), 2);
    QCOMPARE(widget.style(), appStyle);
}

void TestAppStyle::droppedEntries()
{
    PolishRecorder recorder;
    // On the heap, so that it can be destroyed while its entry is still waiting.
    auto *destroyed = new QWidget;
    QWidget unpolished;
    recorder.watch(&unpolished);
    appStyle->polish(destroyed);
    // Calling the style directly does not set WA_WState_Polished, which is what makes this entry
    // one to be dropped.
    appStyle->polish(&unpolished);
    QCOMPARE(appStyle->unresolvedWidgetCount(), 2);
    delete destroyed;
    // A widget at the address of a destroyed entry is a new widget and registers again.
    auto *reused = new QWidget;
    appStyle->polish(reused);
    // The 3 entries are the destroyed widget, the unpolished one and the new one: a dead entry
    // stays in the list until the retry. The check holds whether or not the allocator really hands
    // out the old address again.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 3);
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
    // Never polished (the attribute is not set): not touched.
    QCOMPARE(recorder.count(&unpolished), 0);
    // All three entries are gone after one pass, including the one whose widget no longer exists.
    QCOMPARE(appStyle->unresolvedWidgetCount(), 0);
    delete reused;
}

void TestAppStyle::outermostFirst()
{
    PolishRecorder recorder;
    QWidget panel;
    auto *group = new QGroupBox(&panel);
    auto *button = new QPushButton(group);
    auto *inner = new QWidget(button);
    for (QWidget *widget : {static_cast<QWidget *>(&panel), static_cast<QWidget *>(group),
             static_cast<QWidget *>(button), inner})
        recorder.watch(widget);
    // Registered children first, so that list order and depth order differ.
    for (QWidget *widget : {inner, static_cast<QWidget *>(button), static_cast<QWidget *>(group),
             static_cast<QWidget *>(&panel)}) {
        appStyle->polish(widget);
        // Set by hand because polish was called directly. Without the attribute the retry would
        // drop the entries, as droppedEntries shows.
        widget->setAttribute(Qt::WA_WState_Polished);
    }
    QCOMPARE(appStyle->unresolvedWidgetCount(), 4);
    // From here on the list holds just the Polish events that the retry itself causes.
    recorder.order.clear();
    // Marking the outermost widget alone means that the other three depend on their ancestors for
    // the answer.
    markAware(&panel);
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
    // Each widget once, through its own entry, parents before children.
    const QList<const QObject *> expected {&panel, group, button, inner};
    // Registration order was inner, button, group, panel, so the expected order is its exact
    // reverse. Comparing whole lists also catches a widget polished twice, for instance once
    // through its parent and once through its own entry.
    QCOMPARE(recorder.order, expected);
    QCOMPARE(inner->style(), GetPrimaryStyle());
}

void TestAppStyle::textFieldMenusKeepNativeLook()
{
    QDialog dialog;
    markAware(&dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *text = new QTextEdit(&dialog);
    auto *area = new QScrollArea(&dialog);
    // Three kinds of parent: a line edit, the viewport inside a text edit, and a scroll area
    // itself. The viewport case needs a look beyond the direct parent's own class.
    QMenu *menus[] = {new QMenu(edit), new QMenu(text->viewport()), new QMenu(area)};
    auto *ordinary = new QMenu(&dialog);
    dialog.ensurePolished();
    for (QMenu *menu : menus) {
        menu->ensurePolished();
        // The dialog around them is aware, so without the exception for text fields these menus
        // would take the host look from it.
        QCOMPARE(menu->style(), appStyle);
        QVERIFY(IsTextFieldContextMenu(menu));
        // Never asked: no answer was cached on the menu.
        QVERIFY(!menu->property("_zovek_dvagui_style").isValid());
    }
    ordinary->ensurePolished();
    QVERIFY(!IsTextFieldContextMenu(ordinary));
    // Same dialog, but its parent is no text field: this menu follows the dialog, which shows that
    // the exception depends on the parent and not on being a menu.
    QCOMPARE(ordinary->style(), GetPrimaryStyle());
    QVERIFY(!IsTextFieldContextMenu(nullptr));
}

void TestAppStyle::childOutlinesOnPolishedWidgets()
{
    QtManager::EnableDebugOption(QtManager::DebugOptionDrawBorders);
    DrawBordersHelper *helper = DrawBordersHelperInstance();
    QVERIFY(helper);
    // Created after the option: only polishing puts the helper on these.
    QWidget native;
    QDialog aware;
    markAware(&aware);
    // Checked first, so that a filter found further down can only have come from the polish calls.
    QVERIFY(!hasEventFilter(&native, helper));
    appStyle->polish(&native);
    appStyle->polish(&aware);
    QVERIFY(hasEventFilter(&native, helper));
    QVERIFY(hasEventFilter(&aware, helper));
    QCOMPARE(aware.style(), GetPrimaryStyle());
    QtManager::DisableDebugOption(QtManager::DebugOptionDrawBorders);
    // Disabling the option removes the helper itself, so polishing afterwards has nothing to
    // install.
    QVERIFY(!DrawBordersHelperInstance());
    QWidget later;
    appStyle->polish(&later);
    const QObjectPrivate *d = QObjectPrivate::get(&later);
    // Either no extra data was ever made or its filter list is empty; both mean that polishing
    // added nothing.
    QVERIFY(!d->extraData || d->extraData->eventFilters.isEmpty());
    // The plain widgets were polished undecided, so their retry is delivered here and no call is
    // left over for the next test.
    QCoreApplication::sendPostedEvents(appStyle, QEvent::MetaCall);
}

void TestAppStyle::noButtonShift()
{
    QAppStyle style;
    // The proxy takes ownership of the base style, so the tests do not delete it.
    style.setBaseStyle(new RecordingStyle);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal), 0);
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonShiftVertical), 0);
    // A metric outside the two shifts must come through unchanged from the base style.
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize),
        QCommonStyle().pixelMetric(QStyle::PM_SmallIconSize));
}

void TestAppStyle::styleHints()
{
    QAppStyle style;
    style.setBaseStyle(new RecordingStyle);
    // The recording style has no answer of its own for this hint, so the left button comes from
    // QAppStyle. It makes a click on the groove jump to that position.
    QCOMPARE(style.styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton));
    QWidget native;
    QCOMPARE(style.styleHint(QStyle::SH_ComboBox_Popup, nullptr, &native), 7);
    // Without a widget there is nothing to decide on, and the base style's answer stands.
    QCOMPARE(style.styleHint(QStyle::SH_ComboBox_Popup, nullptr, nullptr), 7);

    // A host-look widget served by the application style gets the host-look style's answer.
    QDialog aware;
    markAware(&aware);
    QCOMPARE(appStyle->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &aware),
        GetPrimaryStyle()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &aware, nullptr));
    // The dialog was not polished by this test: being asked for a hint was enough to move it to
    // the host-look style.
    QCOMPARE(aware.style(), GetPrimaryStyle());
    QCOMPARE(appStyle->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &native),
        appStyle->baseStyle()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, &native));
}

void TestAppStyle::elision_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("elided");
    const int plain = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("fits") << plain << int(QPalette::WindowText) << false << false;
    QTest::newRow("too narrow") << plain << int(QPalette::WindowText) << true << true;
    QTest::newRow("too narrow, no role") << plain << int(QPalette::NoRole) << true << true;
    // Same flags and width as the rows above, so the role alone keeps button text whole.
    QTest::newRow("button text") << plain << int(QPalette::ButtonText) << true << false;
    // Wrapped text can continue on another line, so it must reach the base style uncut.
    QTest::newRow("word wrap") << (plain | int(Qt::TextWordWrap)) << int(QPalette::WindowText)
                               << true << false;
    QTest::newRow("wrap anywhere")
        << (plain | int(Qt::TextWrapAnywhere)) << int(QPalette::WindowText) << true << false;
}

void TestAppStyle::elision()
{
    QFETCH(int, flags);
    QFETCH(int, role);
    QFETCH(bool, narrow);
    QFETCH(bool, elided);
    QAppStyle style;
    auto *recording = new RecordingStyle;
    style.setBaseStyle(recording);
    QImage image(300, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QString text = QStringLiteral("A rather long label text");
    const QFontMetrics metrics = painter.fontMetrics();
    // Half the advance is too narrow for the text in any font, while 290 leaves nearly the whole
    // 300 pixel image.
    const int width = narrow ? metrics.horizontalAdvance(text) / 2 : 290;
    const QRect rect(0, 0, width, 30);
    style.drawItemText(&painter, rect, flags, QPalette(), true, text, QPalette::ColorRole(role));
    QCOMPARE(recording->drawn.size(), 1);
    const QString expected = elided ? metrics.elidedText(text, Qt::ElideRight, width) : text;
    QCOMPARE(recording->drawn.first(), expected);
    // Guards the elided rows: if elidedText returned the text unchanged, the comparison above
    // would pass without proving anything.
    QVERIFY(!elided || expected != text);

    style.drawItemText(
        &painter, rect, flags, QPalette(), true, QString(), QPalette::ColorRole(role));
    // The empty text must still be forwarded. Had the call been swallowed, the last entry would be
    // the text of the first call and the comparison would fail.
    QCOMPARE(recording->drawn.last(), QString());
}

void TestAppStyle::rightBearingMayOverhang()
{
    QAppStyle style;
    auto *recording = new RecordingStyle;
    style.setBaseStyle(recording);
    QImage image(300, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    const QString text = QStringLiteral("Bottom");
    // A positive right bearing is the blank space between the end of the glyph's ink and its
    // advance.
    const int bearing = metrics.rightBearing(text.back());
    if (bearing < 1)
        QSKIP("the last glyph of the test text has no right bearing in this font");
    // With a width of 40 and a bearing of 2, the ink ends at 38. A rectangle of 39 still holds it,
    // while the second one, 40 - 2 - 1 = 37, cuts into it. Hence the skip for a bearing below 1,
    // which leaves no room between the two cases.
    const int width = metrics.boundingRect(QRect(0, 0, 300, 30), flags, text).width();
    // One pixel too narrow, but the glyph's ink still ends inside: drawn unchanged.
    style.drawItemText(
        &painter, QRect(0, 0, width - 1, 30), flags, QPalette(), true, text, QPalette::WindowText);
    QCOMPARE(recording->drawn.last(), text);
    // Narrower than the ink: elided.
    style.drawItemText(&painter, QRect(0, 0, width - bearing - 1, 30), flags, QPalette(), true,
        text, QPalette::WindowText);
    QVERIFY(recording->drawn.last() != text);
}

void TestAppStyle::iconForms()
{
    QAppStyle style;
    style.setBaseStyle(new RecordingStyle);
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    const QPixmap pixmap = QPixmap::fromImage(image);
    const QImage disabled = style.generatedIconPixmap(QIcon::Disabled, pixmap, nullptr)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    // An opaque pixel keeps a quarter of its alpha: 255 / 4 is 63.75, cut to 63.
    QCOMPARE(qAlpha(disabled.pixel(0, 0)), 63);
    // The source is pure red, so equal red and green show that the colour was taken out.
    QCOMPARE(qRed(disabled.pixel(0, 0)), qGreen(disabled.pixel(0, 0)));
    QCOMPARE(
        style.generatedIconPixmap(QIcon::Selected, pixmap, nullptr).toImage(), pixmap.toImage());
    QCOMPARE(style.generatedIconPixmap(QIcon::Active, pixmap, nullptr).toImage(),
        QCommonStyle().generatedIconPixmap(QIcon::Active, pixmap, nullptr).toImage());
}

// Creates the QApplication before any slot runs, which the widgets need. The moc output is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"
