// Module resources, forwarded to Win32 one to one. Our headers come first: windows.h defines
// macros with the names of our constants.
#include "platform/resources.h"

#include <windows.h>

namespace platform {

HRSRC FindResourceA(HMODULE module, const char *name, const char *type)
{
    return reinterpret_cast<HRSRC>(
        ::FindResourceA(reinterpret_cast<::HMODULE>(module), name, type));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    return reinterpret_cast<HGLOBAL>(
        ::LoadResource(reinterpret_cast<::HMODULE>(module), reinterpret_cast<::HRSRC>(resource)));
}

void *LockResource(HGLOBAL resourceData)
{
    return ::LockResource(reinterpret_cast<::HGLOBAL>(resourceData));
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    return ::SizeofResource(
        reinterpret_cast<::HMODULE>(module), reinterpret_cast<::HRSRC>(resource));
}

BOOL FreeResource(HGLOBAL resourceData)
{
    return ::FreeResource(reinterpret_cast<::HGLOBAL>(resourceData));
}

BOOL FreeLibrary(HMODULE module)
{
    return ::FreeLibrary(reinterpret_cast<::HMODULE>(module));
}

} // namespace platform
