// What the Qt application's keyboard focus means for the keyboard handlers.
#pragma once

namespace ZOVEKQtManager {

enum QtKeyboardFocus {
    NoQtFocus = 0, // no Qt application, or no Qt widget has the focus
    QtStrongFocus = 1, // the focus widget takes the keyboard by tab and click
    QtOtherFocus = 2 // a focus widget with a weaker policy
};

QtKeyboardFocus QtKeyboardFocusState();

} // namespace ZOVEKQtManager
