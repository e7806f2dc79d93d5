#!/usr/bin/env bash
# Plays every run of tools/runs/ through the headless runner and keeps what it printed (the
# dumps, the log lines) and drew (a screenshot where the run asks for one) in OUT, so that two
# builds can be compared with tools/compare-runs.sh.
#   tools/record-runs.sh BUILD_DIR OUT
# A run file is a runner script; its lines "# args: ..." add options to the command line and
# "# shot: N" writes a screenshot after N more frames. Runs that vary only by a number are
# written once with "# each: a b c" and "{}" where the number goes.
# The runs see a wall clock frozen at one moment (libfaketime, installed when missing), so that
# what the game seeds from the clock repeats from one recording to the next.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
# Runs name their files relative to the top of the tree.
cd "$root"
bin="$build/app/bottles"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n 1 || true)
if [ -z "$faketime_lib" ]; then
  if [ "$(id -u)" = 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get install -y -q faketime >/dev/null
  faketime_lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 | head -n 1)
fi
frozen=(env LD_PRELOAD="$faketime_lib" FAKETIME="2027-01-01 00:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Level 10 made one pour long, so that the milestone popup is reached by script.
cp -r "$root/assets" "$scratch/assets"
echo '{"bottlesInFirstRow":[[1,1,1],[1]],"bottlesInSecondRow":[]}' \
  >"$scratch/assets/LevelConfigs/Level10.json"

play() {  # name file value
  local name="$1" file="$2" value="$3"
  local args shot
  args=$(sed -n 's/^# args: //p' "$file" | tr '\n' ' ')
  shot=$(sed -n 's/^# shot: //p' "$file" | head -n 1)
  args="${args//\{\}/$value}"
  shot="${shot//\{\}/$value}"
  local data="$scratch/data-$name"
  rm -rf "$data" && mkdir -p "$data"
  # A run with a screenshot plays its script, then draws (no --headless: that is the screenshot
  # mode, on the same virtual clock).
  local cmd=("$bin" --script - --data-dir "$data" --pref Fernwhistle_UserId=30000)
  [ -z "$shot" ] && cmd+=(--headless)
  if grep -q '^# assets: trivial-10' "$file"; then cmd+=(--assets "$scratch/assets"); fi
  # shellcheck disable=SC2206
  cmd+=($args)
  [ -n "$shot" ] && cmd+=(--screenshot "$out/$name.png" --frames "$shot")
  local status=0
  sed "s/{}/$value/g" "$file" | "${frozen[@]}" "${cmd[@]}" >"$out/$name.out" 2>"$out/$name.err" || status=$?
  echo "$status" >"$out/$name.status"
  # The kit's clock is the machine's: leave it out of what is compared.
  sed -i -E 's/"clock":[0-9]+/"clock":0/g' "$out/$name.out"
  sed -i -E "s#$scratch#SCRATCH#g; s/signature=[0-9a-f]+/signature=S/g" "$out/$name.out" "$out/$name.err"
}

for file in "$root"/tools/runs/*.run; do
  base="$(basename "$file" .run)"
  each=$(sed -n 's/^# each: //p' "$file" | head -n 1)
  if [ -n "$each" ]; then
    for v in $each; do play "$base-$v" "$file" "$v"; done
  else
    play "$base" "$file" ""
  fi
done
echo "recorded $(ls "$out"/*.status | wc -l) runs, $(ls "$out"/*.png 2>/dev/null | wc -l) screenshots in $out"
