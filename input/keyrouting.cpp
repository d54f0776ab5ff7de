/*
 * Decides for a key message of a Qt window whether the host's main window gets a copy.
 * RouteKeyMessageToHost first updates the tracked Control state from the message, then weighs
 * modality, the focus widget and the key, and finally posts. The Control flag and the cached host
 * window are plain file-level variables shared by these steps without locking, so the calls belong
 * on the user-interface thread.
 */
#include "input/keyrouting.h"

#include "input/hostwindowclass.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "protocol/properties.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

namespace {

platform::HWND TheHostMainWindow = nullptr;
bool TheTextInputControlDown = false;

// Clipboard, select-all and undo chords that a text input handles itself.
bool isTextEditingChordKey(platform::WPARAM key)
{
    // Shift and Control are listed so that their own key-downs are not posted from a text input:
    // postToHost clears the Control flag, which would lose the chord before its letter arrives.
    switch (key) {
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
    case platform::VK_SHIFT:
    case platform::VK_CONTROL:
        return true;
    default:
        return false;
    }
}

void trackControlInTextInput(const platform::MSG &message)
{
    if (message.wParam != platform::WPARAM(platform::VK_CONTROL))
        return;
    if (message.message == platform::WM_KEYDOWN)
        TheTextInputControlDown = true;
    else if (message.message == platform::WM_KEYUP)
        TheTextInputControlDown = false;
}

bool bypassesUndoRedo(const QWidget *focus)
{
    return focus && focus->property(BypassUndoRedoWidgetProperty).toBool();
}

// Outside a modal window, keys go to the host freely unless a text input has the focus; there a
// chord needs Control. With Control tracked as down in a line edit, the key-down of 'S' is posted,
// while that of 'C' stays with the field.
bool shouldPostToHost(bool modal, const QWidget *focus, bool textInput, platform::WPARAM key)
{
    if (!modal && !textInput)
        return true;
    if (!modal && TheTextInputControlDown && !isTextEditingChordKey(key))
        return true;
    // Undo in a field that leaves undo to the host, even in a modal dialog.
    return bypassesUndoRedo(focus) && TheTextInputControlDown && key == platform::WPARAM('Z');
}

bool isHostMainWindow(platform::HWND window)
{
    // EnumWindows reports windows of all processes, and a second running host has the same class
    // name, so the process is compared first. A failed lookup leaves 0, which matches no caller.
    platform::DWORD processId = 0;
    platform::GetWindowThreadProcessId(window, &processId);
    if (processId != platform::GetCurrentProcessId())
        return false;
    return HasWindowClassName(window, HostMainWindowClassName, LetterCase::Matters);
}

// The top-level windows in z-order, as walking them with GetWindow would give them; EnumWindows
// is the form that stays reliable while windows come and go.
platform::BOOL ZOVEK_CALLBACK takeHostMainWindow(platform::HWND window, platform::LPARAM found)
{
    if (!isHostMainWindow(window))
        return platform::TRUE;
    *reinterpret_cast<platform::HWND *>(found) = window;
    return platform::FALSE;
}

platform::HWND findHostMainWindow()
{
    platform::HWND found = nullptr;
    // The result is not checked because stopping at a match also makes EnumWindows return false;
    // found stays null if nothing matched.
    platform::EnumWindows(&takeHostMainWindow, reinterpret_cast<platform::LPARAM>(&found));
    return found;
}

void postToHost(const platform::MSG &message)
{
    // The search is repeated on later posts until it succeeds, then its result is kept.
    if (!TheHostMainWindow)
        TheHostMainWindow = findHostMainWindow();
    if (!TheHostMainWindow)
        return;
    platform::PostMessageW(TheHostMainWindow, message.message, message.wParam, message.lParam);
    // If the posted key makes the host move the focus, Control's key-up reaches no Qt field. A
    // flag left set would then turn later plain typing into chords; Control's next key-down sets
    // it again.
    TheTextInputControlDown = false;
}

} // namespace

bool IsTextInput(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget); combo && combo->isEditable())
        return true;
    if (widget->property(TextInputWidgetProperty).toBool())
        return true;
    // In a popup, such as a menu or a combo box list, keys steer the popup itself, whatever the
    // type of the widget.
    return widget->window()->windowType() == Qt::Popup;
}

bool IsInModalWindow(const QWidget *widget)
{
    // parentWidget also crosses window borders, so a non-modal tool window owned by a modal dialog
    // counts as modal.
    for (; widget; widget = widget->parentWidget()) {
        if (widget->windowModality() != Qt::NonModal)
            return true;
    }
    return false;
}

void RouteKeyMessageToHost(const platform::MSG &message)
{
    // Null for windows that are not Qt's.
    const QWidget *widget = QWidget::find(WId(message.hwnd));
    if (!widget)
        return;
    const bool modal = IsInModalWindow(widget);
    // Qt child widgets often have no window handle of their own, so message.hwnd may name just the
    // enclosing window; the field being typed into comes from the focus widget.
    const QWidget *focus = QApplication::focusWidget();
    const bool textInput = IsTextInput(focus);
    if (textInput)
        trackControlInTextInput(message);
    if (shouldPostToHost(modal, focus, textInput, message.wParam))
        postToHost(message);
}

platform::HWND HostMainWindow()
{
    return TheHostMainWindow;
}

bool TextInputControlDown()
{
    return TheTextInputControlDown;
}

} // namespace ZOVEKQtManager
