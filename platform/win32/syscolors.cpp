// System colours, forwarded to Windows. Our header comes first: windows.h defines macros with the
// names of our constants.
#include "platform/syscolors.h"

#include <windows.h>

namespace platform {

DWORD GetSysColor(int index)
{
    return ::GetSysColor(index);
}

} // namespace platform
