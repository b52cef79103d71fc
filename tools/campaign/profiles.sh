#!/bin/bash
# profiles.sh OUT_DIR [SEED ...]: the whole campaign from a new game with each bot profile
# (expert, casual) and each seed (default 11), four runs at a time; OUT_DIR gets
# PROFILE-SEED.out and .trace, and the difficulty table of each run (tools/campaign/difficulty.py).
# Environment: GB_BIN (default build/bin of this tree), GB_CONTENT (default its content/),
# ATTEMPTS (matches an area may take, 5).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: profiles.sh OUT_DIR [SEED ...]}
shift
seeds=${*:-11}
bin=${GB_BIN:-$root/build/bin}
content=${GB_CONTENT:-$root/content}
mkdir -p "$out"
runs=()
for s in $seeds; do
  for p in expert casual; do
    runs+=("$p-$s")
  done
done
printf '%s\n' "${runs[@]}" | xargs -P 4 -I{} sh -c '
  run={}; p=${run%-*}; s=${run##*-}
  "$0/gatebreaker-campaign" --content "$1" --attempts "${ATTEMPTS:-5}" --skill "$p" --seed "$s" \
    --trace "$2/$run.trace" >"$2/$run.out" 2>&1 || true
  # The lane lines (ten a second) are most of a trace and not read here.
  grep -v "\"kind\":\"lane\"" "$2/$run.trace" >"$2/$run.trace.part"
  mv "$2/$run.trace.part" "$2/$run.trace"' "$bin" "$content" "$out"
for run in "${runs[@]}"; do
  echo "## $run"
  python3 "$root/tools/campaign/difficulty.py" "$out/$run.out" "$out/$run.trace"
  echo
done
