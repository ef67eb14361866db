#!/usr/bin/env bash
# The client's login path against the scripted game server, in one command:
#   scripts/demo-login.sh
# It builds what it needs (build/), writes a client working folder, starts the scripted
# game server on 127.0.0.1 (a free port) with a server list pointing at it, and starts
# vl_bin there without a window, logged in with the demo account: the client connects,
# logs in, reaches the role screen, creates a role, enters the world with it (the server
# sends the hero's data with a worn weapon and two bag potions ahead of the entry, then
# notices, a monster and another player, and switches the map to the same instance and to
# another one; then the hero fights the monster: the project's demo skill plays, their
# effects and the floating damage), saves a screenshot of the world with the hero, the
# actors and the fight in view and ends. Each game state and step is printed; the screenshot is copied to
# build/demo-login-world.jpg (SHOT=FILE names another). Everything else happens in a
# temporary folder removed at the end (KEEP=1 keeps it); WINDOW=1 shows the client's window
# instead (needs a display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

echo "== building"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target vl_bin tzclientdata tzgameserver >/dev/null
bin=$build/bin

work=$(mktemp -d /tmp/vl-login-demo.XXXXXX)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

echo "== client folder"
"$bin/tzclientdata" "$work/client" --demo >/dev/null

echo "== scripted game server"
"$bin/tzgameserver" --sl-dat "$work/client/sl.dat" --seconds 120 --notices --mapswitch --skills > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q "listening" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
tail -n +1 -f "$work/server.log" &
tail_pid=$!

echo "== client"
export RX_DEBUG_OUTPUT=1 ALSOFT_DRIVERS=null
if [ -z "${WINDOW:-}" ]; then export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; fi
# The demo account, unless the environment names one: the scripted server accepts any
# password but "wrong".
export VL_DEMO_ACCOUNT=${VL_DEMO_ACCOUNT:-demo} VL_DEMO_PASSWORD=${VL_DEMO_PASSWORD:-demo-password} VL_DEMO_ROLE=${VL_DEMO_ROLE:-Demo}
export VL_DEMO_WORLD=1
status=0
(cd "$work/client" && timeout 120 "$bin/vl_bin" -s 2>&1) | grep -E "^state|demo:|^msgbox|图片保存成功" || status=$?
kill "$tail_pid" 2>/dev/null || true
wait "$tail_pid" 2>/dev/null || true
shot=$(ls "$work/client/screenshot/"*.jpg 2>/dev/null | head -n 1 || true)
if [ -n "$shot" ]; then
  out=${SHOT:-$build/demo-login-world.jpg}
  cp "$shot" "$out"
  echo "== screenshot of the world: $out"
else
  echo "== no screenshot was taken"
  status=1
fi
echo "== done"
exit $status
