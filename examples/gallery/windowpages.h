// Gallery pages of main-window parts (menu bar, tool bars, dock widgets, MDI windows), item
// views with sortable headers, tab positions, right-to-left layouts, dials and tick marks.
#pragma once

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QTabWidget)

// Adds the pages to the dialog's tabs, after the control pages.
void AddWindowPages(QTabWidget *tabs);
