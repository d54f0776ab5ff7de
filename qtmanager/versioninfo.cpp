// Marker that version tools look for in the library file.
#include "protocol/compilerattributes.h"

namespace {
ZOVEK_KEEP_UNREFERENCED const char VersionInfo[]
    = "\n***QVVERSIONINFO***1.00.1.1__ZOVEK Qt Manager__" __DATE__ " " __TIME__ "\n";
}
