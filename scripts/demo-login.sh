#!/usr/bin/env bash
# The client's front end against the scripted game server, played through the window
# layer's input as a player would play it:
#   scripts/demo-login.sh
# It builds what it needs (build/), writes a client working folder, starts the scripted
# game server on 127.0.0.1 (a free port) with a server list pointing at it, and starts
# vl_bin there (without a window unless WINDOW=1) with the input script
# scripts/input/front-end.txt + login-end.txt: the tab of all servers and the first server
# are clicked in the server list and OK pressed; the account and password are typed into
# the login dialog and its OK clicked; on the role screen the create button, the first
# class and sex, the name typed into the creation dialog and its create button; then the
# new role, selected in the list, enters the world, the notice box is answered and the world
# with the hero, the monster and the other player is shot. Each step is printed, and a
# screenshot of each dialog is saved in build/demo-login/ (SHOTS=FOLDER names another) and
# printed. A step that does not happen in time fails the demo (exit code 1). Everything else
# happens in a temporary folder removed at the end (KEEP=1 keeps it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

echo "== building"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target vl_bin tzclientdata tzgameserver >/dev/null
bin=$build/bin
shots=${SHOTS:-$build/demo-login}
rm -rf "$shots"
mkdir -p "$shots"

work=$(mktemp -d /tmp/vl-login-demo.XXXXXX)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

echo "== client folder"
"$bin/tzclientdata" "$work/client" --demo >/dev/null
cat "$root/scripts/input/front-end.txt" "$root/scripts/input/login-end.txt" > "$work/login.input"

echo "== scripted game server"
"$bin/tzgameserver" --sl-dat "$work/client/sl.dat" --seconds 300 --notices > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q "listening" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
tail -n +1 -f "$work/server.log" &
tail_pid=$!

echo "== client (the demo account: demo / demo-password)"
export RX_DEBUG_OUTPUT=1 ALSOFT_DRIVERS=null
if [ -z "${WINDOW:-}" ]; then export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; fi
export VL_INPUT_SCRIPT="$work/login.input" VL_INPUT_SHOTS="$shots"
# A sanitizer build (BUILD_DIR=build-test) reports the software GL driver's and D-Bus's own
# allocations at the client's exit; they are not the client's (its tests suppress the same two).
printf 'leak:swrast_dri.so\nleak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
status=0
(cd "$work/client" && timeout 300 "$bin/vl_bin" -s 2>&1) | grep -E "^state|^input|^msgbox" || status=$?
# With pipefail the status is the client's exit code when it failed.
kill "$tail_pid" 2>/dev/null || true
wait "$tail_pid" 2>/dev/null || true
count=$(ls "$shots"/*.jpg 2>/dev/null | wc -l)
echo "== $count screenshots in $shots:"
ls "$shots"/*.jpg 2>/dev/null | sed 's/^/   /' || true
if [ "$count" -lt 7 ]; then
  echo "== the demo did not play to its end"
  status=1
fi
echo "== done"
exit $status
