// Whether built-in icons for a widget are to be served in their dark variant.
#pragma once

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace ZOVEKQtManager {

bool BuiltinIconsDark(const QWidget *widget);

} // namespace ZOVEKQtManager
