#!/usr/bin/env bash
# Installs the dependencies (when run as root) and builds the RelWithDebInfo tree in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then
  scripts/install-deps.sh
else
  scripts/install-deps.sh || { echo "build: run as root once to install the dependencies" >&2; exit 1; }
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "${JOBS:-$(nproc)}"
# A working folder for the game client, made from the project's own data and tables.
build/bin/tzclientdata build/client-data > /dev/null
# A short run of the client there, headless (no server: it stays at the front end).
echo "build: running the game client headless for 3 s in build/client-data:"
(cd build/client-data && SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" \
  timeout -k 5 -s TERM 3 ../bin/vl_bin -s > run.log 2>&1 || true)
tail -n 4 build/client-data/client.log 2>/dev/null | sed 's/^/  client.log: /' || true
echo "build: done. Start the game client on the generated data with:"
echo "  cd build/client-data && ../bin/vl_bin -s"
echo "(a window on a display; without one it runs headless; SIGTERM or closing ends it)"
