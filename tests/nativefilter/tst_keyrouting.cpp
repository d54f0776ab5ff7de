// The native event filter's routing of key messages typed into Qt windows to the host's main
// window, and its bringing forward of host dock windows on a click. The tests hand the filter the
// messages Qt would see for its windows (only the Windows platform plug-in makes them, and a
// keystroke's messages there depend on the keyboard layout); the host's windows are made and
// their messages read through the Win32-shaped functions, real ones on Windows.
#include "input/keyrouting.h"
#include "input/nativeeventfilter.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "protocol/properties.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace keyrouting {

using namespace platform;
// Qt's Windows headers declare these too, in the global namespace.
using platform::HINSTANCE;
using platform::HMODULE;
using platform::HWND;
using platform::MSG;
using ZOVEKQtManager::NativeEventFilter;

namespace {

// Key messages that reached the host's windows, as window and packed message.
struct Received
{
    HWND window;
    uint packed;
    LPARAM lParam;
};
std::vector<Received> ReceivedKeys;

LRESULT ZOVEK_CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        ReceivedKeys.push_back({window, (message << 16) | uint(wParam), lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

// A key message as (code << 16) | wParam.
using KeyMessages = QVector<uint>;
uint down(int key)
{
    return (WM_KEYDOWN << 16) | uint(key);
}
uint up(int key)
{
    return (WM_KEYUP << 16) | uint(key);
}
uint character(int code)
{
    return (WM_CHAR << 16) | uint(code);
}

constexpr LPARAM KeyLParam = 0x001F0001;

bool filter(const MSG &message, const QByteArray &type = "windows_generic_MSG")
{
    long result = 0;
    MSG copy = message;
    return NativeEventFilter().nativeEventFilter(type, &copy, &result);
}

HWND createWindow(const WCHAR *className, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
    HWND parent = nullptr, HINSTANCE instance = nullptr)
{
    return CreateWindowExW(
        0, className, u"", style, 0, 0, 300, 200, parent, nullptr, instance, nullptr);
}

void registerWindowClass(const WCHAR *name, HINSTANCE instance = nullptr)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &hostProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// Class names compare without letter case within one module: a look-alike that differs only in
// case belongs to another module.
HINSTANCE otherModule()
{
    static const HMODULE module = LoadLibraryA("User32.dll");
    return module;
}

// Key messages that reached the host's main window, in the packed form.
KeyMessages postedTo(HWND window)
{
    // Dispatched without TranslateMessage: what was posted, not the characters the host's own
    // message loop would make of it.
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    KeyMessages posted;
    std::vector<Received> others;
    for (const Received &received : ReceivedKeys) {
        if (received.window != window) {
            others.push_back(received);
            continue;
        }
        QTest::qVerify(
            received.lParam == KeyLParam, "received.lParam == KeyLParam", "", __FILE__, __LINE__);
        posted << received.packed;
    }
    ReceivedKeys = others;
    return posted;
}

// The focus widget of a row, in a window that is the row's own.
struct Panel
{
    std::unique_ptr<QWidget> window;
    QWidget *focus = nullptr;
};

QWidget *makeFocusWidget(const QString &kind, QWidget *parent)
{
    if (kind == "line edit")
        return new QLineEdit(parent);
    if (kind == "text edit")
        return new QTextEdit(parent);
    if (kind == "plain text edit")
        return new QPlainTextEdit(parent);
    if (kind == "spin box")
        return new QSpinBox(parent);
    if (kind == "editable combo box" || kind == "combo box") {
        auto *combo = new QComboBox(parent);
        combo->setEditable(kind == "editable combo box");
        return combo;
    }
    if (kind == "marked text input" || kind == "marked not text input") {
        auto *widget = new QWidget(parent);
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->setProperty(ZOVEKQtManager::TextInputWidgetProperty, kind == "marked text input");
        return widget;
    }
    if (kind == "label")
        return nullptr;
    return new QPushButton(QStringLiteral("Button"), parent);
}

Panel makePanel(const QString &kind, const QString &window, bool bypass)
{
    Panel panel;
    if (window == "popup")
        panel.window = std::make_unique<QWidget>(nullptr, Qt::Popup);
    else if (window == "modal dialog" || window == "window-modal dialog")
        panel.window = std::make_unique<QDialog>();
    else
        panel.window = std::make_unique<QWidget>();
    if (window == "modal dialog")
        panel.window->setWindowModality(Qt::ApplicationModal);
    if (window == "window-modal dialog")
        panel.window->setWindowModality(Qt::WindowModal);
    new QLabel(QStringLiteral("Label"), panel.window.get());
    panel.focus = makeFocusWidget(kind, panel.window.get());
    if (panel.focus && bypass)
        panel.focus->setProperty(ZOVEKQtManager::BypassUndoRedoWidgetProperty, true);
    panel.window->resize(200, 100);
    panel.window->show();
    panel.window->activateWindow();
    if (!QTest::qWaitForWindowActive(panel.window.get()))
        return {};
    if (panel.focus)
        panel.focus->setFocus();
    return panel;
}

MSG keyMessage(HWND window, uint packed)
{
    return {window, packed >> 16, WPARAM(packed & 0xFFFF), KeyLParam, 0, {0, 0}};
}

} // namespace

class TestKeyRouting : public QObject
{
    Q_OBJECT

private:
    HWND hostMain = nullptr;
    HWND document = nullptr;

private Q_SLOTS:
    void initTestCase();
    void withoutHostMainWindowNothingIsPosted();
    void routing_data();
    void routing();
    void controlStateInTextInput();
    void messagesOfOtherWindowsAndTypes();
    void hostMainWindowIsKept();
    void dockWindowComesForward_data();
    void dockWindowComesForward();
};

void TestKeyRouting::initTestCase()
{
    for (const WCHAR *name : {u"zovekhost", u"zovekhost2", u"HostDocument", u"OWL.Docked"})
        registerWindowClass(name);
    registerWindowClass(u"ZovekHost", otherModule());
    document = createWindow(u"HostDocument");
    // Look-alikes of the host's main window that the search passes over.
    createWindow(u"ZovekHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, otherModule());
    createWindow(u"zovekhost2");
    createWindow(u"zovekhost", WS_CHILD | WS_VISIBLE, document);
}

void TestKeyRouting::withoutHostMainWindowNothingIsPosted()
{
    Panel panel = makePanel("button", "panel", false);
    QVERIFY(panel.window);
    for (uint message : {down('K'), character('k'), up('K')})
        QVERIFY(!filter(keyMessage(HWND(panel.window->winId()), message)));
    QVERIFY(!ZOVEKQtManager::HostMainWindow());

    // The host's main window is found on the next post and kept.
    hostMain = createWindow(u"zovekhost");
    createWindow(u"ZovekHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, otherModule());
    QVERIFY(!filter(keyMessage(HWND(panel.window->winId()), down('K'))));
    QCOMPARE(ZOVEKQtManager::HostMainWindow(), hostMain);
    QCOMPARE(postedTo(hostMain), KeyMessages {down('K')});
}

void TestKeyRouting::routing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("bypass");
    QTest::addColumn<KeyMessages>("messages");
    QTest::addColumn<KeyMessages>("posted");

    const int control = VK_CONTROL;
    const int shift = VK_SHIFT;
    const KeyMessages letter = {down('K'), character('k'), up('K')};
    // Qt takes the WM_CHAR of a key message out of the queue itself while it handles the key,
    // so chords reach the filter as key downs and ups.
    auto chord = [&](int key) {
        return KeyMessages {down(control), down(key), up(key), up(control)};
    };
    const KeyMessages ctrlS = chord('S');

    // A text input keeps its editing keys and chords; other Control chords reach the host.
    const QString textInputs[] = {"line edit", "text edit", "plain text edit", "spin box",
        "editable combo box", "marked text input"};
    for (const QString &kind : textInputs) {
        QTest::addRow("%s: letter", qPrintable(kind))
            << kind << "panel" << false << letter << KeyMessages {};
        QTest::addRow("%s: Ctrl+S", qPrintable(kind))
            << kind << "panel" << false << ctrlS << KeyMessages {down('S')};
    }
    for (int key : {'C', 'V', 'X', 'A', 'Z'}) {
        QTest::addRow("line edit: Ctrl+%c", key)
            << "line edit"
            << "panel" << false << chord(key) << KeyMessages {};
    }
    // A control character that does reach the filter is no editing key: it goes to the host, and
    // the post ends the chord for the filter.
    QTest::newRow("line edit: Ctrl+C with its control character")
        << "line edit"
        << "panel" << false
        << KeyMessages {down(control), down('C'), character(0x03), up('C'), up(control)}
        << KeyMessages {character(0x03)};
    QTest::newRow("line edit: Ctrl+S with its control character")
        << "line edit"
        << "panel" << false
        << KeyMessages {down(control), down('S'), character(0x13), up('S'), up(control)}
        << KeyMessages {down('S')};
    QTest::newRow("line edit: Ctrl+Shift+S")
        << "line edit"
        << "panel" << false
        << KeyMessages {down(control), down(shift), down('S'), up('S'), up(shift), up(control)}
        << KeyMessages {down('S')};
    QTest::newRow("line edit: Ctrl+Left")
        << "line edit"
        << "panel" << false << KeyMessages {down(control), down(VK_LEFT), up(VK_LEFT), up(control)}
        << KeyMessages {down(VK_LEFT)};
    QTest::newRow("line edit in a popup: Ctrl+S")
        << "line edit"
        << "popup" << false << ctrlS << KeyMessages {down('S')};

    // Anything else in a non-modal window: every key message also goes to the host.
    const QString others[] = {"button", "combo box", "marked not text input", "label"};
    for (const QString &kind : others) {
        QTest::addRow("%s: letter", qPrintable(kind))
            << kind << "panel" << false << letter << letter;
        QTest::addRow("%s: Ctrl+C", qPrintable(kind))
            << kind << "panel" << false << chord('C') << chord('C');
    }
    // A popup's widgets count as text input.
    QTest::newRow("button in a popup: letter") << "button"
                                               << "popup" << false << letter << KeyMessages {};

    // Undo in a field that leaves it to the host.
    QTest::newRow("bypassing line edit: Ctrl+Z")
        << "line edit"
        << "panel" << true << chord('Z') << KeyMessages {down('Z')};

    // Modal windows keep their keys, but for the bypassing undo.
    for (const QString window : {"modal dialog", "window-modal dialog"}) {
        QTest::addRow("%s, button: letter", qPrintable(window))
            << "button" << window << false << letter << KeyMessages {};
        QTest::addRow("%s, button: Ctrl+S", qPrintable(window))
            << "button" << window << false << ctrlS << KeyMessages {};
        QTest::addRow("%s, line edit: Ctrl+S", qPrintable(window))
            << "line edit" << window << false << ctrlS << KeyMessages {};
        QTest::addRow("%s, bypassing line edit: Ctrl+Z", qPrintable(window))
            << "line edit" << window << true << chord('Z') << KeyMessages {down('Z')};
        QTest::addRow("%s, bypassing line edit: Ctrl+Y", qPrintable(window))
            << "line edit" << window << true << chord('Y') << KeyMessages {};
    }
    // Control held in a widget that is not a text input is not tracked.
    QTest::newRow("modal dialog, bypassing button: Ctrl+Z")
        << "button"
        << "modal dialog" << true << chord('Z') << KeyMessages {};
}

void TestKeyRouting::routing()
{
    QFETCH(QString, focus);
    QFETCH(QString, window);
    QFETCH(bool, bypass);
    QFETCH(KeyMessages, messages);
    QFETCH(KeyMessages, posted);

    Panel panel = makePanel(focus, window, bypass);
    QVERIFY(panel.window);
    QCOMPARE(QApplication::focusWidget(), panel.focus);
    postedTo(hostMain);
    for (uint message : messages)
        QVERIFY(!filter(keyMessage(HWND(panel.window->winId()), message)));
    QCOMPARE(postedTo(hostMain), posted);
    QVERIFY(!ZOVEKQtManager::TextInputControlDown());
}

void TestKeyRouting::controlStateInTextInput()
{
    Panel panel = makePanel("line edit", "panel", false);
    QVERIFY(panel.window);
    const HWND window = HWND(panel.window->winId());
    filter(keyMessage(window, down(VK_CONTROL)));
    QVERIFY(ZOVEKQtManager::TextInputControlDown());
    filter(keyMessage(window, character(VK_CONTROL)));
    QVERIFY(ZOVEKQtManager::TextInputControlDown());
    // Posting Ctrl+S clears it: the next key typed with Control still held stays in Qt.
    filter(keyMessage(window, down('S')));
    QVERIFY(!ZOVEKQtManager::TextInputControlDown());
    filter(keyMessage(window, down('D')));
    QCOMPARE(postedTo(hostMain), KeyMessages {down('S')});
    filter(keyMessage(window, down(VK_CONTROL)));
    filter(keyMessage(window, up(VK_CONTROL)));
    QVERIFY(!ZOVEKQtManager::TextInputControlDown());
}

void TestKeyRouting::messagesOfOtherWindowsAndTypes()
{
    Panel panel = makePanel("button", "panel", false);
    QVERIFY(panel.window);
    postedTo(hostMain);
    // Not a Qt window: nothing is posted.
    QVERIFY(!filter(keyMessage(document, down('K'))));
    // Not a Windows message.
    QVERIFY(!filter(keyMessage(HWND(panel.window->winId()), down('K')), "xcb_generic_event_t"));
    // Messages other than keys pass untouched.
    QVERIFY(!filter({HWND(panel.window->winId()), WM_SYSKEYDOWN, 'K', KeyLParam, 0, {0, 0}}));
    QVERIFY(!filter({HWND(panel.window->winId()), WM_LBUTTONDOWN, 0, 0, 0, {0, 0}}));
    QCOMPARE(postedTo(hostMain), KeyMessages {});
}

void TestKeyRouting::hostMainWindowIsKept()
{
    HWND newer = createWindow(u"zovekhost");
    Panel panel = makePanel("button", "panel", false);
    QVERIFY(panel.window);
    filter(keyMessage(HWND(panel.window->winId()), down('K')));
    QCOMPARE(postedTo(hostMain), KeyMessages {down('K')});
    QCOMPARE(postedTo(newer), KeyMessages {});
    DestroyWindow(newer);
}

void TestKeyRouting::dockWindowComesForward_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("dockInFront");
    QTest::addColumn<bool>("comesForward");

    QTest::newRow("dock behind") << "OWL.Dock" << false << true;
    QTest::newRow("dock behind, other letter case") << "owl.DOCK" << false << true;
    QTest::newRow("dock in front") << "OWL.Dock" << true << false;
    QTest::newRow("other class") << "OWL.Docked" << false << false;
    QTest::newRow("host main window class") << "zovekhost" << false << false;
}

void TestKeyRouting::dockWindowComesForward()
{
    QFETCH(QString, className);
    QFETCH(bool, dockInFront);
    QFETCH(bool, comesForward);

    const std::u16string name = className.toStdU16String();
    registerWindowClass(name.c_str());
    HWND dock = createWindow(name.c_str());
    // The click lands in a Qt panel, a grandchild window of the dock.
    HWND frame = createWindow(u"HostDocument", WS_CHILD | WS_VISIBLE, dock);
    HWND panel = createWindow(u"HostDocument", WS_CHILD | WS_VISIBLE, frame);
    QVERIFY(SetForegroundWindow(dockInFront ? dock : document));

    QVERIFY(!filter(
        {panel, WM_MOUSEACTIVATE, WPARAM(dock), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), 0, {0, 0}}));
    QCOMPARE(GetForegroundWindow(), comesForward || dockInFront ? dock : document);
    DestroyWindow(dock);
}

} // namespace keyrouting

QTEST_MAIN(keyrouting::TestKeyRouting)
#include "tst_keyrouting.moc"
