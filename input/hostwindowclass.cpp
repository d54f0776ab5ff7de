#include "input/hostwindowclass.h"

#include <QtCore/QByteArray>

#include <cstring>

namespace ZOVEKQtManager {

namespace {
// Longer class names than this are not the host's.
constexpr int ClassNameBufferSize = 1024;
} // namespace

bool HasWindowClassName(platform::HWND window, const char *className, LetterCase letterCase)
{
    char name[ClassNameBufferSize] = {};
    if (!platform::GetClassNameA(window, name, ClassNameBufferSize))
        return false;
    return letterCase == LetterCase::Matters ? std::strcmp(name, className) == 0
                                             : qstricmp(name, className) == 0;
}

} // namespace ZOVEKQtManager
