#!/usr/bin/env bash
# Builds the API reference of the public header with Doxygen (build/docs/api/html); any warning
# (an undocumented member, a malformed command) fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/docs/api
doxygen docs/Doxyfile
echo "API reference: build/docs/api/html/index.html"
