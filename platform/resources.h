// Windows module resources: finding, loading and locking the resources of a module, and releasing
// the module reference that GetModuleHandleExA takes.
#pragma once

#include "platform/types.h"

namespace platform {

// Resource names and types are strings here; integer identifiers are not used by the library.
HRSRC FindResourceA(HMODULE module, const char *name, const char *type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void *LockResource(HGLOBAL resourceData);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resourceData);

// Releases one reference to module (as taken by GetModuleHandleExA without flags).
BOOL FreeLibrary(HMODULE module);

} // namespace platform
