// Gallery pages of buttons, bars and tabs, and menus, headers and group boxes, in their
// enabled, disabled, checked and right-to-left forms.
#pragma once

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QTabWidget)

// Adds the pages to the dialog's tabs. A widget named FocusedWidgetName on a page is the one to
// give keyboard focus when the page is shown.
void AddControlPages(QTabWidget *tabs);

inline constexpr char FocusedWidgetName[] = "galleryFocus";
