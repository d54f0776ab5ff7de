// Small screenshots of the widget properties that change the look, each widget without and with
// its property, for the plug-in developer's guide (docs/images/properties/).
#pragma once

#include <QtCore/QString>

// Writes property-<name>.png into the folder; true when every file was written.
bool WritePropertyShots(const QString &folder);
