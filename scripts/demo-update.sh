#!/usr/bin/env bash
# A local run of the updater from start to end, in one command:
#   scripts/demo-update.sh
# It builds what it needs (build/), generates a data set (the table set and a small pack
# at version 1), makes three signed patch steps (1-2 a pack segment, 2-3 loose files in
# folders, 3-4 a replaced table), serves two mirrors on 127.0.0.1 (the first with an
# older version list, the second failing its first patch download so that the retry on
# the first mirror shows), runs vldl without a window and prints each state the window
# would show. vldl starts as the shipped program: it copies itself to vldl_inst and that
# copy runs the update. Everything happens in a temporary folder that is removed at the end
# (KEEP=1 keeps it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

echo "== building"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target vldl vldltool tzmirror tztables tzpack >/dev/null
bin=$build/bin

work=$(mktemp -d /tmp/vldl-demo.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  if [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

echo "== operator key"
pub=$("$bin/vldltool" keygen "$work/operator.key")
echo "public key $pub"

echo "== data set (version 1): the table set as loose files and a small pack"
game=$work/game
mkdir -p "$game" "$work/src1/gui/script" "$work/src1/effect"
"$bin/tztables" "$game/table"
printf 'function main()\n  return 1\nend\n' > "$work/src1/gui/script/login.lua"
printf 'technique t { pass p { } }\n' > "$work/src1/effect/glow.fx"
"$bin/tzpack" pack "$work/src1" "$game/res.pak" -v 1
printf '1\n%d\n' "$(stat -c %s "$game/res.pak")" > "$game/version.ini"

echo "== patch 1-2: a pack segment"
mkdir -p "$work/src2/gui/script" "$work/src2/model" "$work/step1-2"
printf 'function main()\n  return 2\nend\n' > "$work/src2/gui/script/login.lua"
head -c 6291456 /dev/urandom > "$work/src2/model/hero.mdl"
"$bin/tzpack" pack "$work/src2" "$work/step1-2/res.pak" -v 2

echo "== patch 2-3: loose files in folders"
mkdir -p "$work/step2-3/gui/res" "$work/step2-3/map/demo"
head -c 200000 /dev/urandom > "$work/step2-3/gui/res/进入游戏.png"
printf 'demo map\n' > "$work/step2-3/map/demo/demo.map"

echo "== patch 3-4: a replaced table"
table=$(cd "$game" && find table -name '*.txt' | sort | head -n 1)
mkdir -p "$work/step3-4/$(dirname "$table")"
{ cat "$game/$table"; } > "$work/step3-4/$table"
printf '\n' >> "$work/step3-4/$table"
echo "replacing $table"

for m in 1 2; do mkdir -p "$work/mirror$m"; done
for step in 1-2 2-3 3-4; do
  "$bin/vldltool" zip "$work/step$step" "$work/mirror1/$step.zip"
  "$bin/vldltool" sign-patch "$work/operator.key" "${step%-*}" "$work/mirror1/$step.zip"
  cp "$work/mirror1/$step.zip" "$work/mirror1/$step.zip.sig" "$work/mirror2/"
done
# The server list of docs/server-list.md: the published version for the updater, one game
# server and its entry for the client.
list() {
  printf '<?xml version="1.0" encoding="GBK"?>\n<ServerList>\n  <Ver>%s</Ver>\n  <SubVer>%s</SubVer>\n' "$1" "$2"
  printf '  <GS><ID>1</ID><GSID>2</GSID><IP>127.0.0.1</IP><Port>7000</Port><FuncServer>127.0.0.1</FuncServer>'
  printf '<WebPort>8888</WebPort><State>2</State><ShowType>0</ShowType><Type>0</Type><Weight>0</Weight></GS>\n'
  printf '  <Server><ID>1</ID><Name>Demo</Name><GS>1</GS></Server>\n</ServerList>\n'
}
list 3 5 > "$work/mirror1/sl.dat"
list 4 0 > "$work/mirror2/sl.dat"
for m in 1 2; do "$bin/vldltool" sign-list "$work/operator.key" "$work/mirror$m/sl.dat"; done
mkdir -p "$work/report/otherservices"
: > "$work/report/otherservices/firstlaunch.php"
: > "$work/report/otherservices/downloadrate.php"

echo "== mirrors on 127.0.0.1 (the second fails its first patch download)"
"$bin/tzmirror" "$work/port1" /m1="$work/mirror1" /report="$work/report" --rate 2097152 --seconds 120 2> "$work/mirror1.log" &
pids+=($!)
"$bin/tzmirror" "$work/port2" /m2="$work/mirror2" --fail-first .zip --rate 2097152 --seconds 120 2> "$work/mirror2.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port1" ] && [ -s "$work/port2" ] && break; sleep 0.05; done
p1=$(cat "$work/port1"); p2=$(cat "$work/port2")
cat > "$game/vldl.cfg" <<CFG
mirror1 = http://127.0.0.1:$p1/m1
mirror2 = http://127.0.0.1:$p2/m2
report = http://127.0.0.1:$p1/report
public_key = $pub
low_speed_time = 10
CFG
cat "$game/vldl.cfg"

echo "== vldl (copies itself to vldl_inst, which runs the update; no window: VLDL_HEADLESS=1)"
status=0
mkdir -p "$work/run"
cp "$bin/vldl" "$game/vldl"
(cd "$game" && VLDL_HEADLESS=1 XDG_RUNTIME_DIR="$work/run" ./vldl) || status=$?
# The runner is no child of this script: wait until no process runs the copy.
runner_running() {
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$game/vldl_inst" ] && return 0
  done
  return 1
}
sleep 0.2
while runner_running; do sleep 0.2; done

for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
pids=()
echo "== requests (the second mirror answered 503 to its first patch download, so step 1-2"
echo "   was repeated from the first mirror, which then served every later step)"
cat "$work/mirror1.log" "$work/mirror2.log" | sed 's/^/  /'
echo "== result"
echo "version.ini: $(tr '\n' ' ' < "$game/version.ini")"
echo "sl.dat: Ver $(sed -n 's:.*<Ver>\(.*\)</Ver>.*:\1:p' "$game/sl.dat"), server $(sed -n 's:.*<Server><ID>[0-9]*</ID><Name>\([^<]*\)</Name>.*:\1:p' "$game/sl.dat") at $(sed -n 's:.*<IP>\([^<]*\)</IP><Port>\([0-9]*\)</Port>.*:\1\:\2:p' "$game/sl.dat") (the client's server list)"
echo "patch/: $(cd "$game/patch" && ls | tr '\n' ' ')"
"$bin/tzpack" list "$game/res.pak" -x 4 | sed 's/^/  /'
cmp -s "$game/$table" "$work/step3-4/$table" && echo "table $table replaced"
[ -x "$game/vldl_inst" ] && echo "vldl_inst: the working copy of the updater"
cmp -s "$game/gui/res/进入游戏.png" "$work/step2-3/gui/res/进入游戏.png" && echo "gui/res/进入游戏.png written"
exit $status
