#!/bin/bash
# runs.sh OUT_DIR SCREEN AREA...: the autoplay bot plays each area for SECONDS_TO_RUN (default 300) of
# game time on a screen of SCREEN pixels (1280x720, 1024x768, ...), headless and in parallel,
# from a fresh save for Z01A01 and a prepared save (tools/campaign/prepared_save.py) for the
# others; then tools/lane/lane.py measures each trace.
# Environment: GB_BIN (default build/bin of this tree), SEED (11), SECONDS_TO_RUN (300).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: runs.sh OUT_DIR SCREEN AREA...}
screen=${2:?usage: runs.sh OUT_DIR SCREEN AREA...}
shift 2
bin=${GB_BIN:-$root/build/bin}
mkdir -p "$out"
traces=()
for a in "$@"; do
  d="$out/$a-$screen.d"
  rm -rf "$d"
  mkdir -p "$d"
  if [ "$a" != Z01A01 ]; then
    python3 "$root/tools/campaign/prepared_save.py" "$d/save.json" "${a:2:1}" "$((10#${a:4:2}))"
    "$bin/gatebreaker-save" write "$d/save.json" "$d/data2Save.zentovar" >/dev/null
  fi
  "$bin/gatebreaker" --headless --autoplay --scene "$a" --seed "${SEED:-11}" \
    --seconds "${SECONDS_TO_RUN:-300}" --screen "$screen" --data-dir "$d" \
    --log "$out/$a-$screen.log" --trace "$out/$a-$screen.trace" >/dev/null 2>&1 &
  traces+=("$out/$a-$screen.trace")
done
wait
python3 "$root/tools/lane/lane.py" "${traces[@]}"
