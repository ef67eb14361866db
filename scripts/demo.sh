#!/usr/bin/env bash
# What a new user sees from the update to the login, in one command:
#   scripts/demo.sh
# It builds what it needs (build/), writes a game folder at version 1 (the client's working
# folder, without a server list yet), starts the scripted game server on 127.0.0.1 (a free
# port) and publishes, on two local mirrors, a signed server list pointing at it (version 2)
# and one signed patch step 1-2. Then the updater vldl runs in the game folder as shipped:
# it brings the folder to version 2, saves the server list, and its start button (pressed
# for you: VLDL_AUTOSTART=1) starts the client there (vl_bin -s), which logs in to the
# scripted server from that list with the demo account (VL_DEMO_ACCOUNT/VL_DEMO_PASSWORD),
# reaches the role screen, creates a role and ends (with VL_DEMO_PASSWORD=wrong the server
# refuses the login, and the client is closed after its box). Each step is printed.
# Headless by default; WINDOW=1 shows the updater's and the client's windows (under
# xvfb-run when there is no display). Everything happens in a temporary folder removed at
# the end (KEEP=1 keeps it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

if [ -n "${WINDOW:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${VL_DEMO_XVFB:-}" ]; then
  echo "== no display: running under xvfb-run"
  exec env VL_DEMO_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

echo "== building"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target vldl vldltool tzmirror vl_bin tzclientdata tzgameserver >/dev/null
bin=$build/bin

work=$(mktemp -d /tmp/vl-demo.XXXXXX)
game=$work/game
pids=()
# The runner (vldl_inst) and the client are started by the updater, not by this script:
# they are found by their program files in the game folder.
ours() {
  for p in /proc/[0-9]*; do
    case "$(readlink "$p/exe" 2>/dev/null)" in
      "$game/vldl_inst" | "$game/vl_bin") echo "${p#/proc/}" ;;
    esac
  done
}
cleanup() {
  for p in $(ours); do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

echo "== game folder (version 1, no server list yet)"
"$bin/tzclientdata" "$game" >/dev/null
rm -f "$game/sl.dat"
cp "$bin/vldl" "$bin/vl_bin" "$game/"
echo "version.ini: $(head -n 1 "$game/version.ini")"

echo "== scripted game server"
"$bin/tzgameserver" --sl-dat "$work/sl.dat" --ver 2 --seconds 300 > "$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "listening" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
grep "listening" "$work/server.log"

echo "== operator key, server list and patch 1-2 on two mirrors"
pub=$("$bin/vldltool" keygen "$work/operator.key")
mkdir -p "$work/mirror" "$work/step1-2" "$work/report/otherservices" "$work/run"
printf 'Demo data, version 2.\n' > "$work/step1-2/notice.txt"
"$bin/vldltool" zip "$work/step1-2" "$work/mirror/1-2.zip"
"$bin/vldltool" sign-patch "$work/operator.key" 1 "$work/mirror/1-2.zip"
cp "$work/sl.dat" "$work/mirror/sl.dat"
"$bin/vldltool" sign-list "$work/operator.key" "$work/mirror/sl.dat"
: > "$work/report/otherservices/firstlaunch.php"
: > "$work/report/otherservices/downloadrate.php"
"$bin/tzmirror" "$work/port" /m1="$work/mirror" /m2="$work/mirror" /report="$work/report" --seconds 300 \
  2> "$work/mirror.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")
cat > "$game/vldl.cfg" <<CFG
mirror1 = http://127.0.0.1:$port/m1
mirror2 = http://127.0.0.1:$port/m2
report = http://127.0.0.1:$port/report
public_key = $pub
low_speed_time = 10
CFG
echo "mirrors on 127.0.0.1:$port; the list points at $(sed -n 's:.*<IP>\([^<]*\)</IP><Port>\([0-9]*\)</Port>.*:\1\:\2:p' "$work/sl.dat")"

server_pid=${pids[0]}
tail -n +1 -f --pid="$server_pid" "$work/server.log" | grep --line-buffered -v "listening" &
tail_pid=$!

echo "== vldl: update, then its start button starts vl_bin -s, which logs in"
export VLDL_AUTOSTART=1 XDG_RUNTIME_DIR=$work/run RX_DEBUG_OUTPUT=1 ALSOFT_DRIVERS=null
export VL_DEMO_ACCOUNT=${VL_DEMO_ACCOUNT:-demo} VL_DEMO_PASSWORD=${VL_DEMO_PASSWORD:-demo-password}
export VL_DEMO_ROLE=${VL_DEMO_ROLE:-Demo}
if [ -z "${WINDOW:-}" ]; then export VLDL_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; fi
# A stalled run is ended after DEMO_LIMIT seconds (default 120), saying what still ran.
limit=${DEMO_LIMIT:-120}
(
  for ((i = 0; i < limit; i++)); do sleep 1; done
  for p in $(ours); do
    echo "demo: $(basename "$(readlink "/proc/$p/exe")") (pid $p) still runs after $limit s: ended" >&2
    kill "$p" 2>/dev/null || true
  done
) &
watchdog=$!
pids+=($watchdog)
# The pipe closes when the updater and the client it started have both ended. A refused
# login (VL_DEMO_PASSWORD=wrong) leaves the client at the login screen: it is closed then.
(cd "$game" && ./vldl 2>&1) | while IFS= read -r line; do
  case "$line" in
    最新版本* | vldl:* | state* | demo:* | msgbox*) printf '%s\n' "$line" | tee -a "$work/run.log" ;;
  esac
  case "$line" in
    "demo: login refused"*) for p in $(ours); do kill "$p" 2>/dev/null || true; done ;;
  esac
done
kill "$watchdog" 2>/dev/null || true
sleep 0.2
kill "$server_pid" 2>/dev/null || true
wait "$tail_pid" 2>/dev/null || true

echo "== result"
echo "version.ini: $(tr '\n' ' ' < "$game/version.ini")"
[ -f "$game/notice.txt" ] && echo "notice.txt (patch 1-2): $(cat "$game/notice.txt")"
cmp -s "$game/sl.dat" "$work/sl.dat" && echo "sl.dat: the published list, saved by the updater and read by the client"
status=0
if grep -q "demo: login refused" "$work/run.log"; then
  echo "the scripted server refused the login"
  status=1
elif ! grep -q "demo: role created" "$work/run.log"; then
  echo "the client did not create its role"
  status=1
fi
echo "== done"
exit $status
