// Which key messages typed into Qt windows are also posted to the host's main window, so that the
// host's shortcuts keep working while a non-modal Qt panel has the focus.
#pragma once

#include "platform/windows.h"

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace ZOVEKQtManager {

// A line edit, text edit, plain text edit, editable combo box or spin box, a widget marked as a
// text input by a plug-in, or any widget inside a popup.
bool IsTextInput(const QWidget *widget);
// The widget or one of its ancestors is window-modal or application-modal.
bool IsInModalWindow(const QWidget *widget);

// Posts a WM_KEYDOWN, WM_KEYUP or WM_CHAR of a Qt window to the host's main window as well, unless
// it is meant for Qt alone.
void RouteKeyMessageToHost(const platform::MSG &message);

// The host's main window once found (null before), and whether Control is known to be held in a
// Qt text input.
platform::HWND HostMainWindow();
bool TextInputControlDown();

} // namespace ZOVEKQtManager
