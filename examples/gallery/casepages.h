// Gallery pages of the cases a plug-in dialog meets beyond single controls: a main window with
// several dock widgets and a tool bar too long for its window, trees with branch arrows, views
// with alternating rows, spin boxes at their limits, a default button chosen after the dialog
// was shown, and widgets styled by style sheets.
#pragma once

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QTabWidget)

// Adds the pages to the dialog's tabs, before the window pages.
void AddCasePages(QTabWidget *tabs);
