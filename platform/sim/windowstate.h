// State of the simulated window manager: classes, windows, per-thread message queues, activation
// and hooks. Internal to platform/sim; tests and the gallery use desktopcontrol.h.
//
// One recursive mutex guards it all. Window procedures, hooks and enumeration callbacks are always
// called without it, so that other threads can go on while they run.
#pragma once

#include "platform/hooks.h"
#include "platform/sim/desktopcontrol.h"
#include "platform/windows.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::sim {

struct WindowClass
{
    std::u16string name;
    HINSTANCE instance = nullptr;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

struct Window
{
    HWND handle = nullptr;
    std::u16string className;
    ATOM atom = 0;
    HCURSOR classCursor = nullptr;
    HINSTANCE instance = nullptr;
    DWORD threadId = 0;
    DWORD processId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HWND parent = nullptr; // child windows only
    HWND owner = nullptr; // top-level windows only
    std::vector<BYTE> extra;
    std::vector<HWND> children; // in z-order, top first
    std::u16string text;
    UINT dpi = 0; // 0: as its top-level window, or the system DPI
    bool destroying = false;
    std::vector<ReceivedMessage> received;
};

// A message sent from one thread to a window of another: the receiver runs it while it retrieves
// messages, the sender waits for the result unless it only notifies.
struct SentMessage
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
    bool notification = false;
};

struct Hook
{
    HHOOK handle;
    int type;
    HOOKPROC procedure;
    DWORD threadId; // 0: every thread of the process
    bool removed = false;
};

struct ThreadState
{
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> incoming;
    HWND active = nullptr;
    HWND focus = nullptr;
    bool quitPosted = false;
    int quitCode = 0;
    // Hook types whose procedures run on this thread now; they are not called again meanwhile.
    std::vector<int> runningHooks;
};

struct WindowSystem
{
    std::recursive_mutex mutex;
    std::condition_variable_any wake;
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel; // in z-order, top first
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::map<DWORD, ThreadState> threads;
    std::vector<std::unique_ptr<Hook>> hooks; // in installation order
    int runningHookChains = 0; // hook procedures being called now, on any thread
    ULONG_PTR lastHookHandle = 0;
    DWORD foregroundThread = 0;
    HCURSOR cursor = nullptr;
    std::vector<FlashRequest> flashes;
    ULONG_PTR nextHandle = 0;
    ATOM nextAtom = 0xC000;
    bool dpiForWindowAvailable = true;
    bool dpiForWindowFails = false;
    UINT systemDpi = 96;
    // DPI given to Qt's windows, which are not windows of the desktop's own.
    std::map<HWND, UINT> qtWindowDpi;
};

WindowSystem &windowSystem();
using Lock = std::lock_guard<std::recursive_mutex>;

// With the mutex held.
Window *findWindow(HWND handle);
ThreadState &threadState(DWORD threadId);
bool isTopLevel(const Window &window);
HWND rootOf(HWND handle);

// Runs a message through the window procedure of a window of the current thread, with the
// WH_CALLWNDPROC and WH_CALLWNDPROCRET hooks of the thread around it when it is sent.
LRESULT callProcedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool sent, bool fromCurrentThread);
// Runs the hooks of a type on the current thread, most recent first; false if none ran.
bool runHooks(int type, int code, WPARAM wParam, LPARAM lParam, LRESULT *result);
// The system DPI the screen reports.
UINT systemDpi();
// Frees the records of removed hooks unless a hook chain is running.
void freeRemovedHooks();
// Sends without waiting when the window belongs to another thread.
void sendNotifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the messages other threads sent to the current thread; true if there were any.
bool runIncomingSentMessages();

// Activation inside the window's thread; returns the previous active window.
HWND activateWindow(HWND window, WORD state);

// Destroys the windows of a thread that ends, without messages.
void forgetThreadWindows(DWORD threadId);

// Classes registered without a module belong to the process's executable, as on Windows.
HINSTANCE moduleOrProcess(HINSTANCE instance);
// The class a module sees under name (its own, or a global class of any module), or by atom.
WindowClass *findClass(const std::u16string &name, HINSTANCE instance);
WindowClass *findClassByAtom(ATOM atom);
// Whether a class name pointer holds an atom.
bool isAtom(const void *name);

// The module of the process's executable, which classes registered without a module belong to.
HINSTANCE processModule();

std::u16string wideFromAnsi(const char *text);
std::u16string lowerCase(const std::u16string &text);

} // namespace platform::sim
