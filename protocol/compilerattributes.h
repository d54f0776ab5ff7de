// Compiler-specific attributes, each behind a macro: the library is built with GCC or Clang (and
// mingw-w64), the host's plug-ins with other compilers, and no other file spells an attribute.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
// Kept in the binary though nothing refers to it: a marker that tools look for in the file.
#define ZOVEK_KEEP_UNREFERENCED __attribute__((used))
// The undefined behaviour sanitizer does not check the dynamic type inside the function (a cast to
// a class whose type information Qt does not export), and no checked caller inlines it.
#define ZOVEK_NO_DYNAMIC_TYPE_CHECK __attribute__((no_sanitize("vptr"), noinline))
#else
#define ZOVEK_KEEP_UNREFERENCED
#define ZOVEK_NO_DYNAMIC_TYPE_CHECK
#endif

// Calling convention of functions that Windows calls back (only 32-bit Windows has several).
#if defined(_WIN32) && !defined(_WIN64)
#define ZOVEK_CALLBACK __stdcall
#else
#define ZOVEK_CALLBACK
#endif
