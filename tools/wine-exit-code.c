/* Runs the program of its command line (the rest after its own name) and ends with that program's
 * exit code as Windows gives it, which it also writes to the file that ZOVEK_EXIT_CODE_FILE names.
 *
 * tools/wine-run.sh starts the tests under wine through it. Wine's server kills the Unix process
 * of a Windows process that has ended but not gone within half a second; on a loaded machine a
 * test that ended with 0 then showed as killed by SIGKILL. The exit code this program reads from
 * its child's handle is the one the test ended with, whatever happens to the Unix processes. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

enum { CannotStart = 127 };

/* The command line after its first argument (this program's name), as CommandLineToArgvW splits
 * it: a quoted name runs to the next quote, an unquoted one to the next blank. */
static wchar_t *afterFirstArgument(wchar_t *line)
{
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

static void writeExitCode(DWORD code)
{
    const char *name = getenv("ZOVEK_EXIT_CODE_FILE");
    if (!name)
        return;
    FILE *file = fopen(name, "w");
    if (!file)
        return;
    fprintf(file, "%lu\n", (unsigned long)code);
    fclose(file);
}

int main(void)
{
    wchar_t *command = afterFirstArgument(GetCommandLineW());
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!*command
        || !CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "wine-exit-code: cannot start \"%ls\" (error %lu)\n", command,
            (unsigned long)GetLastError());
        return CannotStart;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    writeExitCode(code);
    return (int)code;
}
