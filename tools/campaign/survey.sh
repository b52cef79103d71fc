#!/bin/bash
# survey.sh OUT_DIR [AREA ...]: the autoplay bot plays each area (default: every area of the
# build list) from a prepared save, the areas in parallel: the areas before it cleared and
# upgrades of about the level a campaign has reached there. OUT_DIR gets AREA.out (the match lines), AREA.log and
# AREA.trace (the bot's state once a second); a line per area sums up the results
# (c cleared, l lost).
# Environment: GB_BIN (default build/bin of this tree), GB_CONTENT (default its content/),
# ATTEMPTS (matches an area may take, 2), SEED (the campaign tool's default), DT (frame time).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: survey.sh OUT_DIR [AREA ...]}
shift
bin=${GB_BIN:-$root/build/bin}
content=${GB_CONTENT:-$root/content}
# The areas are the build list's scenes named like "Z01A01".
areas=${*:-$(grep -oE '"Z[0-9]{2}A[0-9]{2}"' "$content/project.json" | tr -d '"' | tr '\n' ' ')}
mkdir -p "$out"
for a in $areas; do
  z=${a:2:1}
  n=$((10#${a:4:2}))
  python3 "$root/tools/campaign/prepared_save.py" "$out/$a.json" "$z" "$n"
  rm -rf "$out/$a.d"
  mkdir -p "$out/$a.d"
  "$bin/gatebreaker-save" write "$out/$a.json" "$out/$a.d/data2Save.zentovar" >/dev/null
  ("$bin/gatebreaker-campaign" --content "$content" --attempts "${ATTEMPTS:-2}" --until "$a" \
     ${SEED:+--seed "$SEED"} ${DT:+--dt "$DT"} --data-dir "$out/$a.d" --log "$out/$a.log" \
     --trace "$out/$a.trace" >"$out/$a.out" 2>&1) &
done
wait
for a in $areas; do
  printf '%s %s\n' "$a" "$(grep -E '^Z0' "$out/$a.out" | awk '{printf substr($2, 1, 1)}')"
done
