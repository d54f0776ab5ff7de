// Debug aids a developer switches on at run time for all widgets: outlines of child widgets,
// painting without anti-aliasing, native windows for every widget.
#pragma once

#include <QtCore/QObject>

namespace ZOVEKQtManager {

// Set while the host-look painting is to paint without anti-aliasing.
extern bool DebugNoAntialias;

// Outlines the child widgets of every widget it filters, before the widget paints itself: green
// for host-look widgets, red for others, the darker shade on a light background.
class DrawBordersHelper : public QObject
{
public:
    DrawBordersHelper();
    ~DrawBordersHelper() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The helper while child outlines are on, else null; the application style installs it on every
// widget it polishes.
DrawBordersHelper *DrawBordersHelperInstance();

} // namespace ZOVEKQtManager
