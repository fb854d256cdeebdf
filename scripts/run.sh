#!/usr/bin/env bash
# Sets up what is missing, builds everything and starts the wizard.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/setup-deps.sh
bash scripts/build.sh native win64 win32

echo "built:"
find build/win64 build/win32 -maxdepth 3 -name '*.exe' -newer CMakeLists.txt 2>/dev/null | sort | sed 's/^/  /'
find build/win64 build/win32 -maxdepth 3 -name '*.a' 2>/dev/null | sort | sed 's/^/  /'
