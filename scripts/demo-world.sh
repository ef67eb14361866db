#!/usr/bin/env bash
# A playable local world: the scripted game server and the client against it.
#   scripts/demo-world.sh                        log in through the real dialogs, then play yourself
#   scripts/demo-world.sh --auto                 play every feature of the world from its input script
#   scripts/demo-world.sh --auto FEATURE...      play only those features (after the login, before
#                                                the log-out), in the order given
# It builds what it needs (build/), writes a client working folder and starts the scripted
# game server on 127.0.0.1 with a server list pointing at it, then the client in a window
# (without a display: headless, SDL's dummy driver). The client plays the input script
# scripts/input/front-end.txt through the window layer: the server list, the login dialog
# (account demo, password demo-password), role creation and selection, the world entry.
# The server plays its small world (--world). Then, without --auto, the world is yours (how
# to play is printed below); with --auto the client plays scripts/input/world/login.txt (the
# arrival), then the script scripts/input/world/<feature>.txt of each feature named in
# scripts/input/world/features.list (or on the command line), then world/logout.txt, all in
# one session. Each step is printed and a screenshot of each saved in build/demo-world/
# <feature>/ (SHOTS=FOLDER names another folder than build/demo-world); a step that does not
# happen in time ends the demo with exit code 1 and a line that names the feature and the
# step, and so does an error line in the client's log. Each feature's time is printed at its
# end. KEEP=1 keeps the temporary folder (client log, server log).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
inputs=$root/scripts/input
auto=
features=()
usage() { echo "usage: scripts/demo-world.sh [--auto [FEATURE...]]" >&2; exit 2; }
if [ "${1:-}" = "--auto" ]; then
  auto=1
  shift
  features=("$@")
elif [ $# -gt 0 ]; then
  usage
fi
known=$(grep -v '^[[:space:]]*#' "$inputs/world/features.list" | grep -v '^[[:space:]]*$' || true)
if [ -n "$auto" ] && [ ${#features[@]} -eq 0 ]; then
  read -r -a features <<<"$(echo $known)"
fi
for feature in "${features[@]}"; do
  case "$feature" in login | logout | */* | .*) feature= ;; esac
  if [ -z "$feature" ] || [ ! -f "$inputs/world/$feature.txt" ]; then
    echo "demo-world: no feature \"${feature:-?}\" (the features: $(echo $known))" >&2
    exit 2
  fi
done

echo "== building"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target vl_bin tzclientdata tzgameserver >/dev/null
bin=$build/bin
shots=${SHOTS:-$build/demo-world}
rm -rf "$shots"
mkdir -p "$shots"

work=$(mktemp -d /tmp/vl-world-demo.XXXXXX)
server_pid=
tail_pid=
cleanup() {
  if [ -n "$tail_pid" ]; then kill "$tail_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

echo "== client folder"
"$bin/tzclientdata" "$work/client" --demo >/dev/null
if [ -n "$auto" ]; then
  # The parts, each under its feature's name: its shots go into its folder, a failure names it.
  {
    echo "feature login"
    cat "$inputs/front-end.txt" "$inputs/world/login.txt"
    for feature in "${features[@]}"; do
      echo "feature $feature"
      cat "$inputs/world/$feature.txt"
    done
    echo "feature logout"
    cat "$inputs/world/logout.txt"
  } > "$work/demo.input"
else
  cp "$root/scripts/input/front-end.txt" "$work/demo.input"
fi

# The server's small world: monsters, a talk NPC and a shop NPC, another player, two maps.
world=(--world)
echo "== scripted game server (${world[*]})"
"$bin/tzgameserver" --sl-dat "$work/client/sl.dat" --seconds "${SECONDS_LIMIT:-3600}" "${world[@]}" > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q "listening" "$work/server.log" 2>/dev/null && break; sleep 0.1; done
# The passer-by's chat line every 20 s stays in the server's log (KEEP=1), off the terminal.
tail -n +1 -f "$work/server.log" > >(grep --line-buffered -v "the passer-by says") &
tail_pid=$!

export RX_DEBUG_OUTPUT=1 ALSOFT_DRIVERS=null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "== no display: the client runs headless"
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
export VL_INPUT_SCRIPT="$work/demo.input" VL_INPUT_SHOTS="$shots"
# A sanitizer build (BUILD_DIR=build-test) reports the software GL driver's and D-Bus's own
# allocations at the client's exit; they are not the client's (its tests suppress the same two).
printf 'leak:swrast_dri.so\nleak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
if [ -z "$auto" ]; then
  cat <<'EOF'
== how to play (once the script has logged in and the hero stands in the world)
   left click on the ground      walk there
   left click on a monster       walk up and attack it with the class attack until it dies
   left click on an item         walk there and pick it up into the bag
   right click on an actor       select it as the target; right drag turns the camera
   mouse wheel                   zoom
   F1 to F10                     the shortcut bar (nothing to use on it yet)
   B                             the bag (right click on a slot uses its item)
   A  the hero's equipment       M  the mini map
   left click on the chat input  type a line; Enter sends it
   walking into the portal east of the start    the second map
   Alt+F4 or closing the window  asks; OK logs out and quits
   Esc                           the exit window (log out, quit)
   Print Screen                  a screenshot into the client's screenshot folder
EOF
fi
echo "== client"
status=0
(cd "$work/client" && timeout "${CLIENT_SECONDS:-3600}" "$bin/vl_bin" -s 2>&1) | grep -E "^state|^input|^msgbox" || status=$?
if [ -n "$auto" ] && grep -qi "error" "$work/client/client.log" 2>/dev/null; then
  echo "== the client's log has an error line:"
  grep -i "error" "$work/client/client.log" | sed 's/^/   /'
  status=1
fi
count=$(find "$shots" -name '*.jpg' 2>/dev/null | wc -l)
echo "== $count screenshots in $shots:"
(cd "$shots" && find . -name '*.jpg' | sort | sed 's|^\./|   |') || true
if [ -n "$auto" ]; then
  # Every shot of the script was taken.
  want=$(grep -c '^shot ' "$work/demo.input" || true)
  if [ "$count" -lt "$want" ]; then
    echo "== the demo did not play to its end ($count of $want screenshots)"
    status=1
  fi
fi
echo "== done"
exit $status
