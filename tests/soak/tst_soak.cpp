// Many dialog lifetimes in one process: each cycle creates the Qt application, shows a dialog of
// every widget kind, flips between light and dark, deletes the dialog through the event loop and
// ends the application. Nothing may be left behind, the event loop must still work, and the heap
// must grow less per cycle than that of a bare Qt application doing the same work.
#include "ZOVEKQtManager.h"
#include "testing/fakehost.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <malloc.h>
#if !defined(_WIN32)
#include "platform/sim/desktopcontrol.h"
#endif

#include <functional>

using ZOVEKQtManager::QtManager;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int Cycles = 40; // the sanitizers make each cycle slow; leaks are still checked
constexpr bool MeasureHeap = false; // the sanitizers' allocator keeps freed blocks a while
constexpr bool CompareHeap = false;
#elif defined(_WIN32)
constexpr int Cycles = 12; // each window costs wine a round trip to the X server
// The C library's heap as _heapwalk sees it is printed, not compared: under wine the bare
// application's figure does not follow Qt's allocations.
constexpr bool MeasureHeap = true;
constexpr bool CompareHeap = false;
#else
constexpr int Cycles = 200;
constexpr bool MeasureHeap = true;
constexpr bool CompareHeap = true;
#endif
// Cycles run before the heap is measured, so that caches filled once are not counted.
constexpr int WarmUpCycles = 5;

std::size_t heapInUse()
{
#if defined(_WIN32)
    // The C library's heap, block by block.
    std::size_t used = 0;
    _HEAPINFO entry {};
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    }
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

QDialog *makeDialog()
{
    auto *dialog = new QDialog;
    auto *layout = new QVBoxLayout(dialog);
    const std::vector<QWidget *> widgets = {new QPushButton("Push"), new QCheckBox("Check"),
        new QRadioButton("Radio"), new QComboBox, new QLineEdit, new QSpinBox,
        new QSlider(Qt::Horizontal), new QScrollBar(Qt::Horizontal), new QProgressBar,
        new QTabWidget, new QToolButton, new QGroupBox("Group"), new QLabel("Label"),
        new QListWidget, new QTreeWidget, new QTextEdit};
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return dialog;
}

// Shows, flips and deletes one dialog through the event loop.
void dialogCycle(const std::function<void()> &flip)
{
    QDialog *dialog = makeDialog();
    QtManager::MakeDVAStyleAware(dialog, true);
    dialog->show();
    QCoreApplication::processEvents();
    flip();
    QCoreApplication::processEvents();
    dialog->close();
    dialog->deleteLater();
    // The deletion happens in the event loop; the count goes down outside its event delivery.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void libraryCycle(int i)
{
    QtManager::IncreaseDialogCount();
    dialogCycle([i] { QtManager::SetupUIColorScheme(i % 2 ? 1.0 : 0.0); });
    QtManager::DecreaseDialogCount();
}

void bareCycle()
{
    int argc = 1;
    char name[] = "soak";
    char *argv[] = {name, nullptr};
    auto *application = new QApplication(argc, argv);
    static bool dark = false;
    dark = !dark;
    dialogCycle([] {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, dark ? QColor(50, 50, 50) : QColor(240, 240, 240));
        QApplication::setPalette(palette);
    });
    delete application;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manyDialogLifetimesLeaveNothingBehind();
};

void TestSoak::manyDialogLifetimesLeaveNothingBehind()
{
    ZOVEKQtManager::testing::FakeHost host;
    QtManager::SetSPBasicSuite(host.basicSuite());
#if !defined(_WIN32)
    const std::size_t hooks = platform::sim::hookRecordCount();
    const std::size_t windows = platform::sim::windowCount();
#endif
    for (int i = 0; i < WarmUpCycles; ++i)
        libraryCycle(i);
    const std::size_t libraryStart = heapInUse();
    for (int i = 0; i < Cycles; ++i)
        libraryCycle(i);
    const std::size_t libraryEnd = heapInUse();

    QVERIFY(!QCoreApplication::instance());
#if !defined(_WIN32)
    QCOMPARE(platform::sim::hookRecordCount(), hooks);
    QCOMPARE(platform::sim::windowCount(), windows);
#endif

    // The event loop still works, and the application made for it leaves no widget behind.
    QtManager::IncreaseDialogCount();
    QVERIFY(QApplication::allWidgets().isEmpty());
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    QTRY_VERIFY(fired);
    QtManager::DecreaseDialogCount();
    QVERIFY(!QCoreApplication::instance());

    if (!MeasureHeap)
        return;
    for (int i = 0; i < WarmUpCycles; ++i)
        bareCycle();
    const std::size_t bareStart = heapInUse();
    for (int i = 0; i < Cycles; ++i)
        bareCycle();
    const std::size_t bareEnd = heapInUse();
    const double library = (double(libraryEnd) - double(libraryStart)) / Cycles;
    const double bare = (double(bareEnd) - double(bareStart)) / Cycles;
    qInfo("heap growth per cycle: library %.0f bytes, bare Qt %.0f bytes (%d cycles)", library,
        bare, Cycles);
    if (CompareHeap)
        QVERIFY(library < bare || library <= 0);
}

QTEST_APPLESS_MAIN(TestSoak)
#include "tst_soak.moc"
