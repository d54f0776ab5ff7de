// Tab stops of tabulated text, as plug-ins put them on widgets.
#pragma once

#include <QtCore/QVariant>
#include <QtCore/QVector>

namespace ZOVEKQtManager {

// The tab-stop list of a "_zovek_texttabulation" value: a QVector<int> as it stands, another type
// converted; empty when it does not convert. Registers the list's meta type on first use.
QVector<int> TabStopsFromProperty(const QVariant &value);

} // namespace ZOVEKQtManager
