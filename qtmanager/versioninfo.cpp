// Marker that version tools look for in the library file.
namespace {
[[gnu::used]] const char kVersionInfo[]
    = "\n***QVVERSIONINFO***1.00.1.1__ZOVEK Qt Manager__" __DATE__ " " __TIME__ "\n";
}
