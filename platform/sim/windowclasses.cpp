// Simulated window classes: registration, lookup by name and module or by atom, class data.
#include "platform/sim/windowstate.h"

#include <algorithm>

namespace platform {

namespace sim {

// With null turned into the process's module, a class registered without an instance is also found
// under the explicit handle of the executable, since findClass compares instances exactly.
HINSTANCE moduleOrProcess(HINSTANCE instance)
{
    return instance ? instance : processModule();
}

// Names match without regard to case. The functions in this file hold the window system's lock
// while they search and while they use the result.
WindowClass *findClass(const std::u16string &name, HINSTANCE instance)
{
    const std::u16string key = lowerCase(name);
    WindowClass *global = nullptr;
    for (const auto &candidate : windowSystem().classes) {
        if (lowerCase(candidate->name) != key)
            continue;
        if (candidate->instance == instance)
            return candidate.get();
        // A global class of another module is just remembered, because a class of the asking
        // module may still follow and takes precedence. With several global ones the last
        // registered is used.
        if (candidate->style & CS_GLOBALCLASS)
            global = candidate.get();
    }
    return global;
}

WindowClass *findClassByAtom(ATOM atom)
{
    for (const auto &candidate : windowSystem().classes) {
        if (candidate->atom == atom)
            return candidate.get();
    }
    return nullptr;
}

// An atom travels in the low 16 bits of the name pointer. Null passes this test too, so callers
// check for null first.
bool isAtom(const void *name)
{
    return reinterpret_cast<ULONG_PTR>(name) < 0x10000;
}

namespace {

template<typename Char>
std::u16string className(const Char *name)
{
    // Decided at compile time, so each character type compiles its own branch; a UTF-16 string
    // could not be built from a char pointer.
    if constexpr (sizeof(Char) == 1)
        return wideFromAnsi(name);
    else
        return std::u16string(name);
}

template<typename Char>
WindowClass *lookUpClass(const Char *name, HINSTANCE instance)
{
    if (!name)
        return nullptr;
    // An atom identifies its class by itself, so the instance plays no part here.
    if (isAtom(name))
        return findClassByAtom(ATOM(reinterpret_cast<ULONG_PTR>(name)));
    return findClass(className(name), instance);
}

template<typename ClassInfo>
ATOM registerClass(const ClassInfo *info)
{
    // The size must be that of the structure for this character type.
    if (!info || info->cbSize != sizeof(ClassInfo) || !info->lpszClassName || !info->lpfnWndProc
        || info->cbWndExtra < 0 || info->cbClsExtra < 0)
        return 0;
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    if (isAtom(info->lpszClassName))
        return 0;
    const std::u16string name = className(info->lpszClassName);
    const HINSTANCE instance = moduleOrProcess(info->hInstance);
    // Refuses a name that this module has already registered, and also one that another module
    // holds as a global class.
    if (findClass(name, instance))
        return 0;
    auto created = std::make_unique<WindowClass>();
    created->name = name;
    created->instance = instance;
    created->style = info->style;
    created->procedure = info->lpfnWndProc;
    created->classExtra = info->cbClsExtra;
    created->windowExtra = info->cbWndExtra;
    created->icon = info->hIcon;
    created->smallIcon = info->hIconSm;
    created->cursor = info->hCursor;
    created->background = info->hbrBackground;
    created->atom = system.nextAtom++;
    system.classes.push_back(std::move(created));
    // The move has emptied created, so the atom is read from the list's new last element.
    return system.classes.back()->atom;
}

template<typename Char>
BOOL unregisterClass(const Char *name, HINSTANCE instance)
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    instance = moduleOrProcess(instance);
    WindowClass *found = lookUpClass(name, instance);
    // The lookup may return another module's class, either a global one or one named by atom. Such
    // a class can be used from here but is unregistered by its own module.
    if (!found || found->instance != instance)
        return FALSE;
    for (const auto &entry : system.windows) {
        if (entry.second->atom == found->atom)
            return FALSE; // a class in use stays registered
    }
    // found points to a deleted object after this, so the class must not be used any more.
    system.classes.erase(std::find_if(system.classes.begin(), system.classes.end(),
        [found](const auto &candidate) { return candidate.get() == found; }));
    return TRUE;
}

template<typename ClassInfo, typename Char>
BOOL classInfo(HINSTANCE instance, const Char *name, ClassInfo *info)
{
    // Without a module only the system's classes are asked for; the simulation has none.
    if (!info || !instance)
        return FALSE;
    Lock lock(windowSystem().mutex);
    WindowClass *found = lookUpClass(name, instance);
    if (!found)
        return FALSE;
    info->style = found->style;
    info->lpfnWndProc = found->procedure;
    info->cbClsExtra = found->classExtra;
    info->cbWndExtra = found->windowExtra;
    // The owner of the class, which for a global class or an atom may differ from the instance
    // asked for.
    info->hInstance = found->instance;
    info->hIcon = found->icon;
    info->hCursor = found->cursor;
    info->hbrBackground = found->background;
    info->lpszMenuName = nullptr;
    // Hands back the caller's own pointer, or atom. The stored name is UTF-16 and would not suit
    // the ANSI structure.
    info->lpszClassName = name;
    info->hIconSm = found->smallIcon;
    return TRUE;
}

} // namespace

} // namespace sim

using namespace sim;

ATOM RegisterClassExW(const WNDCLASSEXW *windowClass)
{
    return registerClass(windowClass);
}

// The ANSI name is converted to UTF-16 and goes into the same list, so a class registered through
// one form can be found through the other.
ATOM RegisterClassExA(const WNDCLASSEXA *windowClass)
{
    return registerClass(windowClass);
}

BOOL UnregisterClassW(const WCHAR *className, HINSTANCE instance)
{
    return unregisterClass(className, instance);
}

BOOL UnregisterClassA(const char *className, HINSTANCE instance)
{
    return unregisterClass(className, instance);
}

BOOL GetClassInfoExW(HINSTANCE instance, const WCHAR *className, WNDCLASSEXW *windowClass)
{
    return classInfo(instance, className, windowClass);
}

BOOL GetClassInfoExA(HINSTANCE instance, const char *className, WNDCLASSEXA *windowClass)
{
    return classInfo(instance, className, windowClass);
}

} // namespace platform
