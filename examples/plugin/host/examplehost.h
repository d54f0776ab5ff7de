// The protocol between the example host and a plug-in it runs (examples/plugin): the plug-in
// library exports one C function of this type under ExamplePluginEntryName. The host calls it
// with the selectors below, in this order, each once.
#pragma once

struct SPBasicSuite;

// Returns 0 on success. closeAfterMilliseconds: for "dialog", a negative value keeps the dialog
// open until the user closes it; otherwise the plug-in accepts it after that time.
using ExamplePluginEntry
    = int (*)(SPBasicSuite *basic, const char *selector, int closeAfterMilliseconds);

inline constexpr char ExamplePluginEntryName[] = "ZovekExamplePluginMain";
inline constexpr char StartupSelector[] = "startup";
inline constexpr char DialogSelector[] = "dialog";
inline constexpr char ShutdownSelector[] = "shutdown";
