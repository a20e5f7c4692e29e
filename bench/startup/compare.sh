#!/usr/bin/env bash
# Start-up of the Maker beside a bare Qt window of 30 rows (two edits, a list
# and an edit each), both to their first loop turn: wall time (hyperfine, or
# /usr/bin/time when it is missing) and peak memory, and the ratios.
#   bench/startup/compare.sh [BUILD_DIR] [RUNS]
# Run from the repository root (the Maker reads Image/ there). The aim is at
# most 1.2x in both.
set -euo pipefail
build="${1:-build}"
runs="${2:-30}"
bare="$build/bench/startup_bare_window"
maker="$build/bench/startup_maker_first_turn"
for p in "$bare" "$maker"; do
  [ -x "$p" ] || { echo "missing $p: build the benchmarks first" >&2; exit 2; }
done
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# The Maker's settings go to a scratch folder, never the person's own.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# Mean wall time in seconds of one program.
wall() {
  if command -v hyperfine >/dev/null; then
    local json
    json="$(mktemp)"
    hyperfine -N --warmup 3 --runs "$runs" --export-json "$json" "$1" >/dev/null 2>&1
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$json"
    rm -f "$json"
  else
    local total=0 t
    for _ in $(seq "$runs"); do
      /usr/bin/time -o "$XDG_CONFIG_HOME/time" -f %e "$1" >/dev/null 2>&1
      t="$(tail -1 "$XDG_CONFIG_HOME/time")"
      total="$(python3 -c "print($total + $t)")"
    done
    python3 -c "print($total / $runs)"
  fi
}

# Median peak resident memory in KiB.
memory() {
  local all=()
  for _ in $(seq 9); do
    /usr/bin/time -o "$XDG_CONFIG_HOME/time" -f %M "$1" >/dev/null 2>&1
    all+=("$(tail -1 "$XDG_CONFIG_HOME/time")")
  done
  printf '%s\n' "${all[@]}" | sort -n | sed -n 5p
}

tool="$(command -v hyperfine >/dev/null && echo hyperfine || echo /usr/bin/time)"
bare_t="$(wall "$bare")"
maker_t="$(wall "$maker")"
bare_m="$(memory "$bare")"
maker_m="$(memory "$maker")"
python3 - "$tool" "$bare_t" "$maker_t" "$bare_m" "$maker_m" <<'PY'
import sys
tool, bt, mt, bm, mm = sys.argv[1], *map(float, sys.argv[2:])
print(f"timed with {tool}")
print(f"bare window : {bt*1000:8.1f} ms  {bm/1024:7.1f} MiB")
print(f"Maker       : {mt*1000:8.1f} ms  {mm/1024:7.1f} MiB")
print(f"ratio       : {mt/bt:8.2f}x time  {mm/bm:6.2f}x memory  (aim: at most 1.2x each)")
PY
