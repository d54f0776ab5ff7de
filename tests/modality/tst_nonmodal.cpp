// Whether a widget lives on a non-modal dialog: the walk up its parents, and the answers stored
// on the widget asked about.
#include "ZOVEKQtManager.h"
#include "protocol/properties.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <memory>

// Classes agreed with plug-ins and embedding widgets, recognised by their meta-object names.
class ZOVEK_NonModalDialog : public QDialog
{
    Q_OBJECT
};

// Kept in the global namespace, as a namespace would become part of the meta-object name that
// identifies it.
class QWinWidget : public QWidget
{
    Q_OBJECT
};

using namespace ZOVEKQtManager;

namespace {

enum class Container { PlainWindow, Dialog, NonModalDialog, Popup, WinWidget };

} // namespace

// QTest::addColumn and QFETCH carry the value in a meta-type. The macro specialises a Qt template,
// so it has to stand at global scope, after the unnamed namespace closes.
Q_DECLARE_METATYPE(Container)

class TestNonModal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nonModalAnswersAreStoredOnWidgets_data();
    void nonModalAnswersAreStoredOnWidgets();
    void nonModalPropertyDecides();
};

void TestNonModal::nonModalAnswersAreStoredOnWidgets_data()
{
    QTest::addColumn<Container>("container");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("resolved");
    // The walk reaches the top without finding anything that decides: the answer is false but
    // unresolved, so nothing may be stored. The dialog row is also false, yet settled.
    QTest::newRow("plain window") << Container::PlainWindow << false << false;
    QTest::newRow("dialog") << Container::Dialog << false << true;
    QTest::newRow("non-modal dialog") << Container::NonModalDialog << true << true;
    // Decided by the window type flag; the class is a plain QWidget as in the first row.
    QTest::newRow("popup") << Container::Popup << true << true;
    QTest::newRow("embedding widget") << Container::WinWidget << false << true;
}

void TestNonModal::nonModalAnswersAreStoredOnWidgets()
{
    QFETCH(Container, container);
    QFETCH(bool, answer);
    QFETCH(bool, resolved);
    std::unique_ptr<QWidget> top;
    switch (container) {
    case Container::PlainWindow:
        top = std::make_unique<QWidget>();
        break;
    case Container::Dialog:
        top = std::make_unique<QDialog>();
        break;
    case Container::NonModalDialog:
        top = std::make_unique<ZOVEK_NonModalDialog>();
        break;
    case Container::Popup:
        top = std::make_unique<QWidget>(nullptr, Qt::Popup);
        break;
    case Container::WinWidget:
        top = std::make_unique<QWinWidget>();
        break;
    }
    auto *middle = new QWidget(top.get());
    // Two levels below the top, so the walk has to pass a widget that decides nothing.
    auto *widget = new QPushButton(middle);

    // Starts as the opposite of the expected value, so a call that never writes it fails the
    // comparison below.
    bool settled = !resolved;
    QCOMPARE(QtManager::IsOnNonModalDialog(widget, &settled), answer);
    QCOMPARE(settled, resolved);
    const QVariant stored = widget->property(OnNonModalDialogProperty);
    QCOMPARE(stored.isValid(), resolved);
    if (resolved)
        QCOMPARE(stored.toBool(), answer);
    QVERIFY(!middle->property(OnNonModalDialogProperty).isValid());
    // Asked again without the out-parameter; in the resolved rows the widget now carries its
    // stored answer, which must agree with the first.
    QCOMPARE(QtManager::IsOnNonModalDialog(widget), answer);
}

void TestNonModal::nonModalPropertyDecides()
{
    // Starts true so that the null widget has to clear it.
    bool resolved = true;
    QVERIFY(!QtManager::IsOnNonModalDialog(nullptr, &resolved));
    QVERIFY(!resolved);

    QDialog dialog;
    auto *group = new QWidget(&dialog);
    auto *widget = new QWidget(group);
    // An ancestor's value wins over the dialog above it and is stored on the widget asked about.
    group->setProperty(OnNonModalDialogProperty, true);
    QVERIFY(QtManager::IsOnNonModalDialog(widget, &resolved));
    QVERIFY(resolved);
    QCOMPARE(widget->property(OnNonModalDialogProperty), QVariant(true));

    // A value that is not a bool counts as absent.
    auto *other = new QWidget(&dialog);
    // QVariant would convert this string to true. The expected false therefore shows that the type
    // is checked, and that the dialog above decides and its answer replaces the string.
    other->setProperty(OnNonModalDialogProperty, QStringLiteral("true"));
    QVERIFY(!QtManager::IsOnNonModalDialog(other, &resolved));
    QVERIFY(resolved);
    QCOMPARE(other->property(OnNonModalDialogProperty), QVariant(false));
}

QTEST_MAIN(TestNonModal)
#include "tst_nonmodal.moc"
