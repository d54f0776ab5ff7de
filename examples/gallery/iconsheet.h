// A contact sheet of every built-in icon in the current scheme.
#pragma once

#include <QtGui/QImage>

QImage BuiltinIconSheet();
