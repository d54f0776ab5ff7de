// The library's walks over widgets survive plug-in handlers that delete widgets of the walk: the
// next widget, or the widget whose event the handler takes.
#include "ZOVEKQtManager.h"
#include "protocol/properties.h"
#include "testing/fakehost.h"

#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <memory>

using namespace ZOVEKQtManager;

namespace {

// At the first event of its type (and property name, for property changes) that reaches a
// watched object, deletes the victims, or the watched object itself.
class Deleter : public QObject
{
public:
    Deleter(QEvent::Type type, bool deletesItself, QByteArray property = QByteArray())
        : type(type), deletesItself(deletesItself), property(std::move(property))
    { }

    void watch(QObject *object) { object->installEventFilter(this); }

    QList<QPointer<QObject>> victims;
    int fired = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != type || (fired && !deletesItself))
            return false;
        if (!property.isEmpty()
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() != property)
            return false;
        ++fired;
        if (deletesItself) {
            delete watched;
            // The event has no receiver any more.
            return true;
        }
        for (const QPointer<QObject> &victim : qAsConst(victims)) {
            if (victim != watched)
                delete victim.data();
        }
        return false;
    }

private:
    const QEvent::Type type;
    const bool deletesItself;
    const QByteArray property;
};

QIcon someIcon()
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

class TestWalkDeletion : public QObject
{
    Q_OBJECT

private:
    testing::FakeHost host;

    static void addRows()
    {
        QTest::addColumn<bool>("deletesItself");
        QTest::newRow("handler deletes the next widget") << false;
        QTest::newRow("handler deletes its own widget") << true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QtManager::SetSPBasicSuite(host.basicSuite());
        QtManager::IncreaseDialogCount();
    }

    void cleanupTestCase() { QtManager::DecreaseDialogCount(); }

    void cleanup()
    {
        // No widget of a test outlives it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::allWidgets().size(), 0);
    }

    // The application style polishes a widget whose host-look answer was still open a second
    // time, from the event loop.
    void repolishOfUnresolvedWidgets_data() { addRows(); }
    void repolishOfUnresolvedWidgets()
    {
        QFETCH(bool, deletesItself);
        Deleter deleter(QEvent::Polish, deletesItself);
        QList<QPointer<QWidget>> widgets;
        for (int i = 0; i < 4; ++i) {
            // Top-level widgets of no window type that decides the answer: still open.
            auto *widget = new QWidget;
            widget->ensurePolished();
            widgets.append(widget);
        }
        for (const QPointer<QWidget> &widget : qAsConst(widgets)) {
            deleter.watch(widget);
            deleter.victims.append(widget.data());
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY(deleter.fired > 0);
        for (const QPointer<QWidget> &widget : qAsConst(widgets))
            delete widget.data();
    }

    void makeAwareOverDescendants_data() { addRows(); }
    void makeAwareOverDescendants()
    {
        QFETCH(bool, deletesItself);
        QPointer<QDialog> dialog = new QDialog;
        QList<QPointer<QObject>> children;
        for (int i = 0; i < 3; ++i) {
            auto *child = new QWidget(dialog);
            child->setProperty(DvaGuiStyleProperty, false);
            children.append(child);
        }
        Deleter deleter(QEvent::DynamicPropertyChange, deletesItself, DvaGuiStyleProperty);
        // Deleting itself: the marked widget goes at its own property change.
        deleter.watch(deletesItself ? static_cast<QObject *>(dialog.data()) : children[0].data());
        deleter.victims = children;
        QtManager::MakeDVAStyleAware(dialog, true);
        QCOMPARE(deleter.fired, 1);
        QCOMPARE(dialog.isNull(), deletesItself);
        delete dialog.data();
    }

    void forceRepolishOverDescendants_data() { addRows(); }
    void forceRepolishOverDescendants()
    {
        QFETCH(bool, deletesItself);
        QPointer<QDialog> dialog = new QDialog;
        QList<QPointer<QObject>> children;
        const QString styleSheet = QStringLiteral("QWidget { color: red; }");
        // Clearing the dialog's sheet restyles its children inside Qt, which must not lose
        // them: only the row whose dialog deletes itself gives the dialog a sheet.
        if (deletesItself)
            dialog->setStyleSheet(styleSheet);
        for (int i = 0; i < 3; ++i) {
            auto *child = new QWidget(dialog);
            child->setStyleSheet(styleSheet);
            children.append(child);
        }
        dialog->ensurePolished();
        // At the style change of clearing its style sheet for the walk.
        Deleter deleter(QEvent::StyleChange, deletesItself);
        deleter.watch(deletesItself ? static_cast<QObject *>(dialog.data()) : children[0].data());
        deleter.victims = children;
        QtManager::ForceRepolish(dialog);
        QVERIFY(deleter.fired > 0);
        QCOMPARE(dialog.isNull(), deletesItself);
        delete dialog.data();
    }

    // The focus look of an input field sets the icons of the widgets inside it.
    void focusLookOverDescendants_data() { addRows(); }
    void focusLookOverDescendants()
    {
        QFETCH(bool, deletesItself);
        QDialog dialog;
        auto *field = new QLineEdit(&dialog);
        QList<QPointer<QObject>> insides;
        for (int i = 0; i < 3; ++i) {
            auto *inside = new QWidget(field);
            inside->setProperty(ActiveInputIconProperty, someIcon());
            inside->setProperty(IconProperty, QIcon());
            insides.append(inside);
        }
        QtManager::MakeDVAStyleAware(&dialog, true);
        Deleter deleter(QEvent::DynamicPropertyChange, deletesItself, IconProperty);
        for (const QPointer<QObject> &inside : qAsConst(insides))
            deleter.watch(inside);
        deleter.victims = insides;
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &focusIn);
        QVERIFY(deleter.fired > 0);
    }

    // Native windows for every widget: a native window made for one widget sends events to
    // plug-in code at once. (A widget cannot delete itself there: Qt goes on with it.)
    void nativeWindowsOverAllWidgets()
    {
        QWidget window;
        QList<QPointer<QObject>> children;
        for (int i = 0; i < 6; ++i)
            children.append(new QWidget(&window));
        window.show();
        Deleter deleter(QEvent::WinIdChange, false);
        for (const QPointer<QObject> &child : qAsConst(children))
            deleter.watch(child);
        deleter.victims = children;
        QtManager::EnableDebugOption(QtManager::DebugOptionNativeWindows);
        QtManager::DisableDebugOption(QtManager::DebugOptionNativeWindows);
        QCOMPARE(deleter.fired, 1);
    }
};

QTEST_APPLESS_MAIN(TestWalkDeletion)

#include "tst_walkdeletion.moc"
