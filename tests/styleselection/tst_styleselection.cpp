// Host-look awareness, marking, host-look style resolution, style factories and forced re-polish.
#include "ZOVEKQtManager.h"
#include "protocol/properties.h"
#include "qtmanager/styleselection.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using ZOVEKQtManager::QtManager;

// The class name of the widget that embeds Qt into a native host window.
class QWinWidget : public QWidget
{
    Q_OBJECT
};

namespace {

// Qt keeps this class in its private headers, so the tests recognise such a style by name through
// inherits() and not by a cast.
constexpr char StyleSheetStyleClass[] = "QStyleSheetStyle";

// Reads the property directly and so never triggers a decision. An invalid QVariant means nothing
// is stored, which the tests keep apart from a stored false.
QVariant storedValue(const QObject *object)
{
    return object->property(ZOVEKQtManager::DvaGuiStyleProperty);
}

// Setting an invalid QVariant removes a dynamic property, so rows that pass an empty value leave
// the widget without one. This bypasses MakeDVAStyleAware on purpose: no cache is cleared and
// nothing is polished.
void setValue(QObject *object, const QVariant &value)
{
    object->setProperty(ZOVEKQtManager::DvaGuiStyleProperty, value);
}

// root > mid > leaf, each with an optional property value and a window type.
struct Chain
{
    // The leaf gets its type together with its parent. Even as a dialog or popup it stays a child
    // of mid, so a walk up from it still reaches mid and root.
    Chain(int rootType, bool rootIsWinWidget, int leafType)
    {
        root.reset(rootIsWinWidget ? new QWinWidget : new QWidget);
        root->setWindowFlags(Qt::WindowFlags(rootType));
        mid = new QWidget(root.get());
        leaf = new QWidget(mid, Qt::WindowFlags(leafType));
    }

    std::unique_ptr<QWidget> root;
    // mid and leaf are owned through Qt parentage and die with root, so they must not be deleted
    // or used after it.
    QWidget *mid;
    QWidget *leaf;
};

// Counts polish and unpolish per widget; a fresh Fusion style underneath.
class CountingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style it wraps. Wrapping a fresh one keeps the
    // application's style out of the proxy's hands.
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    // This override would hide the polish overloads for the application and the palette, and the
    // same goes for unpolish. The using declarations below keep them callable.
    void polish(QWidget *widget) override
    {
        ++polished[widget];
        QProxyStyle::polish(widget);
    }
    void unpolish(QWidget *widget) override
    {
        ++unpolished[widget];
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The widgets serve only as keys and are never dereferenced. value() gives 0 for a widget that
    // was never counted, without adding an entry.
    QHash<const QWidget *, int> polished;
    QHash<const QWidget *, int> unpolished;
};

} // namespace

// The test functions share the application style and the primary style. A test that alters the
// application style has to put a usable one back before it returns.
class TestStyleSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void awareness_data();
    void awareness();
    void cachedAnswerOutlivesAncestorChange();
    void movedWidgetDecidesAgain();
    void answerSettlesOnceInADialog();
    void markingClearsCachedAnswers();
    void markingNativeResetsOwnStyle();
    void nullWidgets();

    void resolveSkipsHostLookStyles_data();
    void resolveSkipsHostLookStyles();
    void resolveLeavesNativeWidgets();
    void resolveGivesPrimaryStyle_data();
    void resolveGivesPrimaryStyle();
    void resolveFillsStyleSheetBaseSlot();
    void resolveReplacesInnerProxyBase();
    void resolveReplacesProxyBehindStyleSheet();
    void resolveKeepsUnrelatedOwnStyle_data();
    void resolveKeepsUnrelatedOwnStyle();
    void resolveKeepsHiddenButtonBoxButtons();

    void createDVAStyleInstance_data();
    void createDVAStyleInstance();
    void createNativeStyleInstance();

    void forceRepolishKeepsStyleSheetsAndFont();
};

void TestStyleSelection::initTestCase()
{
    // A fixed application style makes the results independent of the platform's default.
    // QApplication takes ownership of it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestStyleSelection::cleanupTestCase()
{
    // The application object still exists here and no test function follows, so nothing asks for
    // the primary style after this.
    delete ZOVEKQtManager::GetPrimaryStyle();
}

void TestStyleSelection::cleanup()
{
    // Runs after every test function and every data row. No event loop surrounds them, so objects
    // handed to deleteLater() would otherwise pile up from one test to the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row builds one chain and asks about its leaf. A false answer comes in two kinds: settled,
// which is stored on the leaf, and unsettled, which leaves the leaf as it was. That is why aware
// and resolved are separate columns.
void TestStyleSelection::awareness_data()
{
    QTest::addColumn<int>("rootType");
    QTest::addColumn<bool>("rootIsWinWidget");
    QTest::addColumn<int>("leafType");
    QTest::addColumn<QVariant>("rootValue");
    QTest::addColumn<QVariant>("midValue");
    QTest::addColumn<QVariant>("leafValue");
    QTest::addColumn<bool>("aware");
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<QVariant>("stored");

    // QTest demands that a streamed value has exactly its column's type. Hence an int in place of
    // the enumerator here, the int() casts below, and QVariant constants in place of plain bools.
    const int widget = Qt::Widget;
    const QVariant none;
    const QVariant yes(true);
    const QVariant no(false);

    // Nothing decides: not settled, nothing stored.
    QTest::newRow("plain widgets")
        << widget << false << widget << none << none << none << false << false << none;
    // Being a window is not enough. Qt::Dialog and most of the deciding types contain the
    // Qt::Window bit, so a test for that bit alone would wrongly settle this row.
    QTest::newRow("plain window") << int(Qt::Window) << false << widget << none << none << none
                                  << false << false << none;
    QTest::newRow("foreign window") << int(Qt::ForeignWindow) << false << widget << none << none
                                    << none << false << false << none;

    // A decision point settles the answer as false and stores it.
    const QList<QPair<const char *, Qt::WindowType>> decisionTypes {{"dialog", Qt::Dialog},
        {"sheet", Qt::Sheet}, {"drawer", Qt::Drawer}, {"popup", Qt::Popup}, {"tool", Qt::Tool},
        {"tool tip", Qt::ToolTip}, {"splash screen", Qt::SplashScreen},
        {"sub-window", Qt::SubWindow}};
    // Qt composes these types from shared bits: Drawer is Sheet combined with Dialog, and
    // SubWindow lacks the Window bit. They have to be compared as whole types, not bit by bit.
    for (const auto &type : decisionTypes) {
        QTest::addRow("root %s", type.first)
            << int(type.second) << false << widget << none << none << none << false << true << no;
    }
    // The root's type is plain Qt::Widget, as in the first row, so only its class can settle the
    // answer.
    QTest::newRow("root QWinWidget")
        << widget << true << widget << none << none << none << false << true << no;
    QTest::newRow("leaf itself a dialog")
        << widget << false << int(Qt::Dialog) << none << none << none << false << true << no;

    // A value found above is the answer and is stored on the widget asked about.
    QTest::newRow("mid true") << widget << false << widget << none << yes << none << true << true
                              << yes;
    QTest::newRow("root true") << widget << false << widget << yes << none << none << true << true
                               << yes;
    // The walk goes upwards from the leaf and meets mid's false before root's true, so false is
    // the answer.
    QTest::newRow("nearest value wins")
        << widget << false << widget << yes << no << none << false << true << no;
    // A decision point does not end the walk. The leaf is a popup without a value, mid has none
    // either, and root's true is still found and stored on the leaf. The popup would only have
    // settled a false had no value turned up.
    QTest::newRow("walk goes past a decision point")
        << widget << false << int(Qt::Popup) << yes << none << none << true << true << yes;
    QTest::newRow("true above a dialog")
        << int(Qt::Dialog) << false << widget << yes << none << none << true << true << yes;

    // A value on the widget itself answers at once.
    QTest::newRow("own true") << widget << false << widget << none << none << yes << true << true
                              << yes;
    QTest::newRow("own false beats true above")
        << widget << false << widget << yes << yes << no << false << true << no;

    // A value that is not a bool counts as absent and is overwritten.
    QTest::newRow("own int ignored")
        << widget << false << widget << none << yes << QVariant(1) << true << true << yes;
    // QVariant would convert the string "true" to true, so the type has to be checked before the
    // value. With mid's string skipped, the dialog at the root settles false.
    QTest::newRow("string above ignored")
        << int(Qt::Dialog) << false << widget << none << QVariant(QStringLiteral("true")) << none
        << false << true << no;
    // The leaf keeps its QVariant(2): an unsettled answer is not written, not even over a value
    // that was ignored.
    QTest::newRow("non-bool everywhere, nothing decides")
        << widget << false << widget << QVariant(1) << QVariant(1.0) << QVariant(2) << false
        << false << QVariant(2);
}

void TestStyleSelection::awareness()
{
    QFETCH(int, rootType);
    QFETCH(bool, rootIsWinWidget);
    QFETCH(int, leafType);
    QFETCH(QVariant, rootValue);
    QFETCH(QVariant, midValue);
    QFETCH(QVariant, leafValue);
    QFETCH(bool, aware);
    QFETCH(bool, resolved);
    QFETCH(QVariant, stored);

    // Asking writes to the leaf, so each way of asking needs a chain that has not been asked
    // before.
    auto build = [&] {
        auto chain = std::make_unique<Chain>(rootType, rootIsWinWidget, leafType);
        setValue(chain->root.get(), rootValue);
        setValue(chain->mid, midValue);
        setValue(chain->leaf, leafValue);
        return chain;
    };

    auto withFlag = build();
    // Starting from the opposite of the expected value exposes a call that forgets to write the
    // flag.
    bool settled = !resolved;
    QCOMPARE(QtManager::IsDVAStyleAware(withFlag->leaf, &settled), aware);
    QCOMPARE(settled, resolved);
    QCOMPARE(storedValue(withFlag->leaf), stored);
    // The ancestors are never written.
    QCOMPARE(storedValue(withFlag->mid), midValue);
    QCOMPARE(storedValue(withFlag->root.get()), rootValue);

    // Leaving out the flag must change neither the answer nor what is stored.
    auto withoutFlag = build();
    QCOMPARE(QtManager::IsDVAStyleAware(withoutFlag->leaf), aware);
    QCOMPARE(storedValue(withoutFlag->leaf), stored);

    // Asked again, the answer is the same and now settled wherever it was stored.
    QCOMPARE(QtManager::IsDVAStyleAware(withFlag->leaf, &settled), aware);
    QCOMPARE(settled, resolved);
}

void TestStyleSelection::cachedAnswerOutlivesAncestorChange()
{
    QWidget root;
    auto *leaf = new QWidget(new QWidget(&root));
    setValue(&root, true);
    QVERIFY(QtManager::IsDVAStyleAware(leaf));

    // A plug-in changing the value directly (not through MakeDVAStyleAware) does not reach the
    // cached answer.
    setValue(&root, false);
    bool settled = false;
    QVERIFY(QtManager::IsDVAStyleAware(leaf, &settled));
    QVERIFY(settled);
    // findChild returns the middle widget, root's direct child. It was never asked, holds no
    // cached answer, and so sees root's new false while the leaf still says true.
    QVERIFY(!QtManager::IsDVAStyleAware(root.findChild<QWidget *>()));
}

void TestStyleSelection::movedWidgetDecidesAgain()
{
    QDialog native;
    auto *moved = new QWidget(&native);
    auto *inside = new QWidget(moved);
    auto *chosen = new QWidget(&native);
    QVERIFY(!QtManager::IsDVAStyleAware(moved));
    QVERIFY(!QtManager::IsDVAStyleAware(inside));
    // From here moved and chosen both hold a plain false, one cached and one chosen. The value
    // alone does not tell them apart, yet the move below must drop the first and keep the second.
    QtManager::MakeDVAStyleAware(chosen, false);
    QCOMPARE(storedValue(moved), QVariant(false));

    // Answers cached in the native dialog came from it: moved into a host-look dialog, the widget
    // and what it holds are decided there. A widget's own choice goes with it.
    QDialog hostLook;
    QtManager::MakeDVAStyleAware(&hostLook, true);
    // The parent of inside does not change, only an ancestor further up, so dropping cached
    // answers has to reach the whole moved subtree.
    moved->setParent(&hostLook);
    chosen->setParent(&hostLook);
    QVERIFY(QtManager::IsDVAStyleAware(moved));
    QVERIFY(QtManager::IsDVAStyleAware(inside));
    QVERIFY(!QtManager::IsDVAStyleAware(chosen));

    // Decided again, cached again, and dropped again at the next move.
    moved->setParent(&native);
    QVERIFY(!QtManager::IsDVAStyleAware(moved));
}

void TestStyleSelection::answerSettlesOnceInADialog()
{
    QWidget orphan;
    auto *child = new QWidget(&orphan);
    bool settled = true;
    QVERIFY(!QtManager::IsDVAStyleAware(child, &settled));
    QVERIFY(!settled);
    // Storing the provisional false here would freeze it. With nothing stored, the same widget can
    // be decided once it sits in a dialog.
    QVERIFY(!storedValue(child).isValid());

    QDialog dialog;
    child->setParent(&dialog);
    QVERIFY(!QtManager::IsDVAStyleAware(child, &settled));
    QVERIFY(settled);
    QCOMPARE(storedValue(child), QVariant(false));
}

void TestStyleSelection::markingClearsCachedAnswers()
{
    QWidget host;
    auto *dialog = new QDialog(&host);
    auto *button = new QPushButton(dialog);
    // A plain QObject among the widgets shows that clearing covers all descendants and not just
    // widgets.
    auto *helper = new QObject(button);
    setValue(helper, true);

    QtManager::MakeDVAStyleAware(&host, true);
    QCOMPARE(storedValue(&host), QVariant(true));
    QVERIFY(QtManager::IsDVAStyleAware(button));
    QCOMPARE(storedValue(button), QVariant(true));

    QtManager::MakeDVAStyleAware(&host, false);
    QCOMPARE(storedValue(&host), QVariant(false));
    // The polished subtree was polished again, which asked afresh: no stale true is left.
    QVERIFY(storedValue(button) != QVariant(true));
    QVERIFY(!storedValue(helper).isValid());
    QVERIFY(!QtManager::IsDVAStyleAware(button));
    // This widget is never shown, so the attribute can only come from the marking calls.
    QVERIFY(host.testAttribute(Qt::WA_WState_Polished));
}

void TestStyleSelection::markingNativeResetsOwnStyle()
{
    // QWidget::setStyle does not take ownership. The style is declared before both widgets so that
    // it outlives them.
    std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("Windows")));
    QWidget keeps;
    keeps.setStyle(own.get());
    QtManager::MakeDVAStyleAware(&keeps, true);
    QCOMPARE(keeps.style(), own.get());

    QWidget resets;
    resets.setStyle(own.get());
    QtManager::MakeDVAStyleAware(&resets, false);
    // Qt sets this attribute while a widget has a style of its own. Cleared, it proves that the
    // style was removed and not replaced by another.
    QVERIFY(!resets.testAttribute(Qt::WA_SetStyle));
    QCOMPARE(resets.style(), QApplication::style());
}

void TestStyleSelection::nullWidgets()
{
    QVERIFY(!QtManager::IsDVAStyleAware(nullptr));
    // Both starting values are tried, because a single one could not tell an untouched flag from
    // one overwritten with the same value.
    for (bool before : {false, true}) {
        bool resolved = before;
        QVERIFY(!QtManager::IsDVAStyleAware(nullptr, &resolved));
        QCOMPARE(resolved, before);
        QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(nullptr, nullptr, &resolved));
        QCOMPARE(resolved, before);
        QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(nullptr, QApplication::style(), &resolved));
        QCOMPARE(resolved, before);
    }
    QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(nullptr, nullptr, nullptr));
    QtManager::MakeDVAStyleAware(nullptr, true);
    QtManager::MakeDVAStyleAware(nullptr, false);
    QtManager::ForceRepolish(nullptr);
}

void TestStyleSelection::resolveSkipsHostLookStyles_data()
{
    QTest::addColumn<bool>("primary");
    QTest::newRow("primary style") << true;
    QTest::newRow("plug-in instance") << false;
}

void TestStyleSelection::resolveSkipsHostLookStyles()
{
    QFETCH(bool, primary);
    std::unique_ptr<QStyle> instance(ZOVEKQtManager::CreateStyleInstance());
    QStyle *style = primary ? ZOVEKQtManager::GetPrimaryStyle() : instance.get();

    // Neither marked nor in a window: only the style can settle the answer.
    QWidget parent;
    auto *widget = new QWidget(&parent);
    bool resolved = false;
    // A null result means that no style was given to the widget; the flag says whether that is
    // final. Here it is, since the style passed in already has the host look.
    QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(widget, style, &resolved));
    QVERIFY(resolved);
    // The answer came from the style, not from the widget or its ancestors, so it must not be
    // cached on the widget.
    QVERIFY(!storedValue(widget).isValid());

    // Marking the parent changes nothing: a host-look style passed in ends the work before any
    // style is assigned.
    QtManager::MakeDVAStyleAware(&parent, true);
    QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(widget, style, nullptr));
    QCOMPARE(widget->style(), QApplication::style());
}

void TestStyleSelection::resolveLeavesNativeWidgets()
{
    QWidget loose;
    bool resolved = true;
    // Both calls in this test return null. Without a dialog the answer stays open, and inside one
    // it is a settled no.
    QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(&loose, nullptr, &resolved));
    QVERIFY(!resolved);

    QDialog dialog;
    auto *child = new QWidget(&dialog);
    QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(child, nullptr, &resolved));
    QVERIFY(resolved);
    QVERIFY(!child->testAttribute(Qt::WA_SetStyle));
}

void TestStyleSelection::resolveGivesPrimaryStyle_data()
{
    QTest::addColumn<bool>("passStyle");
    QTest::newRow("application style given") << true;
    QTest::newRow("no style given") << false;
}

void TestStyleSelection::resolveGivesPrimaryStyle()
{
    QFETCH(bool, passStyle);
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    QtManager::MakeDVAStyleAware(&dialog, true);

    bool resolved = false;
    QStyle *style = ZOVEKQtManager::ResolveHostLookStyle(
        edit, passStyle ? QApplication::style() : nullptr, &resolved);
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(style, static_cast<QStyle *>(ZOVEKQtManager::GetPrimaryStyle()));
    QVERIFY(resolved);
    QCOMPARE(edit->style(), style);
    QCOMPARE(storedValue(edit), QVariant(true));
}

void TestStyleSelection::resolveFillsStyleSheetBaseSlot()
{
    QDialog dialog;
    auto *label = new QLabel(&dialog);
    label->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    QtManager::MakeDVAStyleAware(&dialog, true);
    QStyle *sheetStyle = label->style();
    QVERIFY(sheetStyle->inherits(StyleSheetStyleClass));
    QStyle **slot = ZOVEKQtManager::StyleSheetBaseSlot(sheetStyle);
    QVERIFY(slot);
    // An empty slot means that the style sheet's style falls back on the application style, so
    // there is nothing of the widget's own to preserve.
    QVERIFY(!*slot);

    QStyle *style = ZOVEKQtManager::ResolveHostLookStyle(label, nullptr, nullptr);
    QCOMPARE(style, static_cast<QStyle *>(ZOVEKQtManager::GetPrimaryStyle()));
    // The style sheet stays in charge; only its base is the host-look style now.
    QCOMPARE(label->style(), sheetStyle);
    QCOMPARE(*slot, style);
    // The attribute stays clear because the base was written into the slot and not set through
    // setStyle, which would count as the widget's own style.
    QVERIFY(!label->testAttribute(Qt::WA_SetStyle));
}

void TestStyleSelection::resolveReplacesInnerProxyBase()
{
    // The proxy chain ends at the application style, which a plug-in's proxy took over.
    QPointer<QStyle> application = QApplication::style();
    auto *inner = new QProxyStyle(application);
    auto outer = std::make_unique<QProxyStyle>(inner);
    QDialog dialog;
    auto *button = new QPushButton(&dialog);
    button->setStyle(outer.get());
    QtManager::MakeDVAStyleAware(&dialog, true);

    bool resolved = false;
    QStyle *style = ZOVEKQtManager::ResolveHostLookStyle(button, nullptr, &resolved);
    QVERIFY(resolved);
    QVERIFY(style);
    QVERIFY(qobject_cast<ZOVEKQtManager::QSpectrumStyle *>(style));
    // A proxy owns its base and makes itself that base's proxy. The shared primary style cannot
    // serve there, so the chain gets an instance of its own.
    QVERIFY(style != ZOVEKQtManager::GetPrimaryStyle());
    QCOMPARE(inner->baseStyle(), style);
    QCOMPARE(outer->baseStyle(), inner);
    QCOMPARE(button->style(), outer.get());

    // The application style survives the replacement and is the application's again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(application);
    QCOMPARE(QApplication::style(), application.data());
    QCOMPARE(application->parent(), qApp);

    // That style now answers to the plug-in's proxy; give the application a fresh one.
    button->setStyle(nullptr);
    // inner dies with outer at the end of this function, so a style that names inner as its proxy
    // must not remain the application's.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestStyleSelection::resolveReplacesProxyBehindStyleSheet()
{
    // The widget's own proxy sits in the base slot of its style sheet's style.
    QPointer<QStyle> serving = QStyleFactory::create(QStringLiteral("Fusion"));
    auto proxy = std::make_unique<QProxyStyle>(serving);
    QDialog dialog;
    auto *label = new QLabel(&dialog);
    // The order matters: with the style set first, the style sheet's style takes the proxy as its
    // base. The slot check below confirms it.
    label->setStyle(proxy.get());
    label->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    QtManager::MakeDVAStyleAware(&dialog, true);
    QStyle **slot = ZOVEKQtManager::StyleSheetBaseSlot(label->style());
    QVERIFY(slot);
    QCOMPARE(*slot, proxy.get());

    // Here the style passed in is the one at the end of the proxy's chain, not the application's.
    QStyle *style = ZOVEKQtManager::ResolveHostLookStyle(label, serving, nullptr);
    QVERIFY(qobject_cast<ZOVEKQtManager::QSpectrumStyle *>(style));
    QVERIFY(style != ZOVEKQtManager::GetPrimaryStyle());
    QCOMPARE(proxy->baseStyle(), style);
    QCOMPARE(*ZOVEKQtManager::StyleSheetBaseSlot(label->style()), proxy.get());
    // The proxy owned the style it wrapped and disposes of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!serving);
}

void TestStyleSelection::resolveKeepsUnrelatedOwnStyle_data()
{
    QTest::addColumn<bool>("proxy");
    QTest::newRow("plain style") << false;
    QTest::newRow("proxy over another style") << true;
}

void TestStyleSelection::resolveKeepsUnrelatedOwnStyle()
{
    QFETCH(bool, proxy);
    // This is Fusion like the application style but a different object. What counts is identity: a
    // chain that does not end at the application style is the widget's own choice and is left
    // alone.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    std::unique_ptr<QStyle> own(proxy ? new QProxyStyle(fusion) : fusion);
    QDialog dialog;
    auto *button = new QPushButton(&dialog);
    button->setStyle(own.get());
    QtManager::MakeDVAStyleAware(&dialog, true);

    bool resolved = false;
    QVERIFY(!ZOVEKQtManager::ResolveHostLookStyle(button, nullptr, &resolved));
    QVERIFY(resolved);
    QCOMPARE(button->style(), own.get());
    if (proxy)
        QCOMPARE(static_cast<QProxyStyle *>(own.get())->baseStyle(), fusion);
}

void TestStyleSelection::resolveKeepsHiddenButtonBoxButtons()
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dialog);
    layout->addWidget(box);
    // QDialogButtonBox arranges its buttons anew when its style changes. An explicitly hidden
    // button must not reappear through that.
    box->button(QDialogButtonBox::Help)->hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtManager::MakeDVAStyleAware(&dialog, true);

    QStyle *style = ZOVEKQtManager::ResolveHostLookStyle(box, nullptr, nullptr);
    QCOMPARE(style, static_cast<QStyle *>(ZOVEKQtManager::GetPrimaryStyle()));
    QCOMPARE(box->style(), style);
    // Lets pending layout and show events run first, so that a button brought back late would be
    // noticed.
    QCoreApplication::processEvents();
    QVERIFY(box->button(QDialogButtonBox::Help)->isHidden());
    QVERIFY(box->button(QDialogButtonBox::Ok)->isVisible());
    QVERIFY(box->button(QDialogButtonBox::Cancel)->isVisible());
}

void TestStyleSelection::createDVAStyleInstance_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("with parent") << true;
    QTest::newRow("without parent") << false;
}

void TestStyleSelection::createDVAStyleInstance()
{
    QFETCH(bool, withParent);
    QObject owner;
    QPointer<QStyle> style = QtManager::CreateDVAStyleInstance(withParent ? &owner : nullptr);
    QVERIFY(style);
    auto *spectrum = qobject_cast<ZOVEKQtManager::QSpectrumStyle *>(style.data());
    QVERIFY(spectrum);
    QVERIFY(!spectrum->isPrimary());
    QVERIFY(style != ZOVEKQtManager::GetPrimaryStyle());
    // With a parent the style dies with owner. Without one the caller owns it, hence the delete
    // below.
    QCOMPARE(style->parent(), withParent ? &owner : nullptr);
    if (!withParent)
        delete style;
}

void TestStyleSelection::createNativeStyleInstance()
{
    // Null where Qt has no Windows styles (on Linux), else the style of the key.
    const QString key = QLatin1String(ZOVEKQtManager::NativeStyleKey());
    const bool available = QStyleFactory::keys().contains(key, Qt::CaseInsensitive);
    QObject owner;
    QPointer<QStyle> style = QtManager::CreateNativeStyleInstance(&owner);
    QCOMPARE(bool(style), available);
    if (style) {
        QCOMPARE(style->objectName().toLower(), key);
        QCOMPARE(style->parent(), &owner);
    }
    // Where the style is not available, owner must be left without any stray child.
    QCOMPARE(owner.children().size(), available ? 1 : 0);

    std::unique_ptr<QStyle> orphan(QtManager::CreateNativeStyleInstance(nullptr));
    QCOMPARE(bool(orphan), available);
    if (orphan)
        QVERIFY(!orphan->parent());
}

void TestStyleSelection::forceRepolishKeepsStyleSheetsAndFont()
{
    // Declared before the dialog so that it outlives every widget that refers to it.
    CountingStyle counting;
    QDialog dialog;
    QFont font = dialog.font();
    font.setPointSize(font.pointSize() + 5);
    font.setItalic(true);
    dialog.setFont(font);
    auto *layout = new QVBoxLayout(&dialog);
    auto *plain = new QPushButton(QStringLiteral("Plain"), &dialog);
    auto *styledLabel = new QLabel(QStringLiteral("Styled"), &dialog);
    auto *styledEdit = new QLineEdit(&dialog);
    layout->addWidget(plain);
    layout->addWidget(styledLabel);
    layout->addWidget(styledEdit);
    const QList<QWidget *> all {&dialog, plain, styledLabel, styledEdit};
    // A style set on a parent does not pass to its children, so each widget gets it separately.
    // The style sheets come afterwards and keep this style as their base, which lets it count
    // those widgets too.
    for (QWidget *widget : all)
        widget->setStyle(&counting);
    const QString labelSheet = QStringLiteral("QLabel { color: red; }");
    const QString editSheet = QStringLiteral("QLineEdit { border: 2px solid green; }");
    styledLabel->setStyleSheet(labelSheet);
    styledEdit->setStyleSheet(editSheet);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget *widget : all)
        QVERIFY(widget->testAttribute(Qt::WA_WState_Polished));
    // Created after the dialog was shown and never shown itself: never polished.
    auto *late = new QWidget(&dialog);
    late->setStyle(&counting);
    QVERIFY(!late->testAttribute(Qt::WA_WState_Polished));
    // Setting the styles and showing the dialog has already added to the counts. From here on they
    // reflect ForceRepolish alone.
    counting.polished.clear();
    counting.unpolished.clear();

    QtManager::ForceRepolish(&dialog);

    QCOMPARE(dialog.styleSheet(), QString());
    QCOMPARE(plain->styleSheet(), QString());
    QCOMPARE(styledLabel->styleSheet(), labelSheet);
    QCOMPARE(styledEdit->styleSheet(), editSheet);
    QVERIFY(styledLabel->style()->inherits(StyleSheetStyleClass));
    QCOMPARE(dialog.font(), font);
    // The button has no font of its own and inherits the dialog's, so this checks that the
    // inheritance survives as well.
    QCOMPARE(plain->font(), font);
    for (QWidget *widget : all)
        QVERIFY2(counting.unpolished.value(widget) >= 1, widget->metaObject()->className());
    // Widgets without a style sheet are unpolished exactly once.
    QCOMPARE(counting.unpolished.value(&dialog), 1);
    QCOMPARE(counting.unpolished.value(plain), 1);

    // Every widget is polished again, those without a style sheet exactly once.
    for (QWidget *widget : all) {
        QVERIFY2(widget->testAttribute(Qt::WA_WState_Polished), widget->metaObject()->className());
        QVERIFY2(counting.polished.value(widget) >= 1, widget->metaObject()->className());
    }
    QCOMPARE(counting.polished.value(&dialog), 1);
    QCOMPARE(counting.polished.value(plain), 1);
    // A widget that was never polished has nothing to undo and is left for Qt to polish when it is
    // first shown.
    QCOMPARE(counting.unpolished.value(late), 0);
    QCOMPARE(counting.polished.value(late), 0);
    for (QWidget *widget : all)
        widget->setStyle(nullptr);
    late->setStyle(nullptr);
}

QTEST_MAIN(TestStyleSelection)
#include "tst_styleselection.moc"
