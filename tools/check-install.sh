#!/usr/bin/env bash
# Installs the Linux build (build/release) and, when it exists, the Windows build (build/windows),
# then configures and builds the example plug-in project (examples/plugin) against each installed
# tree only, as a plug-in developer would, and runs it in the example host: on Linux offscreen,
# for Windows under wine. Run after tools/run-tests.sh has built both.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# run_example HOST PLUGIN: the dialog opens, is accepted after a moment and shows the scheme's
# background for the brightness given (light 240, dark 50).
check_output() {
    local output=$1 background=$2
    echo "$output"
    grep -q "dialog background: $background $background $background" <<<"$output"
    grep -q "plug-in finished: ok" <<<"$output"
}

# check_components BUILD CMAKE-ARGUMENTS...: a consumer that asks the installed package for one
# host's component configures; one that asks for an unknown component or for two hosts at once
# fails with a message that says so.
check_components() {
    local build=$1
    shift
    local source=$build/consumer
    mkdir -p "$source"
    cat >"$source/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.16)
project(zovek_components LANGUAGES CXX)
find_package(ZOVEKQt5Manager 1.0 REQUIRED COMPONENTS ${ZOVEK_COMPONENTS})
END
    local components expected output binary
    while IFS='|' read -r components expected; do
        binary=$build/${components//;/-}
        rm -rf "$binary"
        if output=$(cmake -S "$source" -B "$binary" -G Ninja "$@" \
            "-DZOVEK_COMPONENTS=$components" 2>&1); then
            if [ -n "$expected" ]; then
                echo "$output"
                echo "components $components: configured, expected a failure" >&2
                return 1
            fi
        # CMake wraps the package's message across lines.
        elif [ -z "$expected" ] || ! tr -s '[:space:]' ' ' <<<"$output" | grep -qF "$expected"; then
            echo "$output"
            echo "components $components: no message \"$expected\"" >&2
            return 1
        fi
    done <<'END'
AI26|
AI99|no component AI99; its components are AI25, AI26, AI27
AI25;AI26|components AI25 and AI26 asked for together: a plug-in is built for one host
END
    echo "package components checked in $build"
}

# Linux
rm -rf build/install/linux build/example/linux
cmake --install build/release --prefix build/install/linux
cmake -S examples/plugin -B build/example/linux -G Ninja \
    -DCMAKE_PREFIX_PATH="$root/build/install/linux"
cmake --build build/example/linux
(cd build/example/linux && ctest --output-on-failure)
check_output "$(QT_QPA_PLATFORM=offscreen build/install/linux/bin/zovek_example_host \
    build/example/linux/exampleplugin.so --brightness 0 --close-after 200)" 50
check_components build/example/linux-components -DCMAKE_PREFIX_PATH="$root/build/install/linux"

# Windows, under wine
if [ -f build/windows/build.ninja ]; then
    rm -rf build/install/windows build/example/windows
    cmake --install build/windows --prefix build/install/windows
    # The toolchain confines package searches to its roots: the package is named directly.
    cmake -S examples/plugin -B build/example/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DZOVEKQt5Manager_DIR="$root/build/install/windows/lib/cmake/ZOVEKQt5Manager"
    cmake --build build/example/windows
    check_components build/example/windows-components -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DZOVEKQt5Manager_DIR="$root/build/install/windows/lib/cmake/ZOVEKQt5Manager"
    plugin="Z:$root/build/example/windows/exampleplugin.dll"
    for level in "1 240" "0 50"; do
        set -- $level
        check_output "$(xvfb-run -a -s "-screen 0 1920x1080x24" tools/wine-run.sh \
            build/install/windows/bin/zovek_example_host.exe "$plugin" --brightness "$1" \
            --close-after 300)" "$2"
    done
else
    echo "No Windows build in build/windows: its installed tree is not checked" >&2
fi
echo "installed trees checked"
