#!/usr/bin/env bash
# Start-up of the Maker beside a bare Qt window of 30 rows (two edits, a list
# and an edit each), both to their first loop turn: wall time and peak memory
# of whole processes, and the ratios.
#   bench/startup/compare.sh [BUILD_DIR] [PAIRS]
# Run from the repository root (the Maker reads Image/ there). The two programs
# run in interleaved pairs, in turns first and second, so that a machine busy
# with other work weighs on both alike; the medians are compared. The aim is at
# most 1.25x in both. The number of font faces is printed because reading and
# matching them is much of either start (FONTCONFIG_FILE picks another set).
set -euo pipefail
build="${1:-build}"
pairs="${2:-30}"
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

faces="$(fc-list 2>/dev/null | wc -l || true)"
[ -n "$faces" ] && [ "$faces" -gt 0 ] || faces="unknown (no fc-list)"

python3 - "$pairs" "$faces" "$bare" "$maker" <<'PY'
import os, statistics, subprocess, sys, time

pairs, faces, programs = int(sys.argv[1]), sys.argv[2], sys.argv[3:]

def run(program):
    """Wall seconds and peak resident KiB of one whole process."""
    start = time.perf_counter()
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed ({os.waitstatus_to_exitcode(status)})")
    return wall, usage.ru_maxrss

for program in programs * 3:  # warm the caches
    run(program)
load = os.getloadavg()[0]
walls = {p: [] for p in programs}
peaks = {p: [] for p in programs}
for i in range(pairs):
    for program in programs if i % 2 == 0 else reversed(programs):
        w, m = run(program)
        walls[program].append(w)
        peaks[program].append(m)
load = max(load, os.getloadavg()[0])

print(f"font faces  : {faces}")
print(f"pairs       : {pairs}, interleaved (load average up to {load:.1f} on {os.cpu_count()} cores)")
median = {p: (statistics.median(walls[p]), statistics.median(peaks[p])) for p in programs}
for label, p in (("bare window", programs[0]), ("Maker", programs[1])):
    t, m = median[p]
    print(f"{label:<12}: {t*1000:8.1f} ms  {m/1024:7.1f} MiB  (mean {statistics.mean(walls[p])*1000:.1f} ms)")
(bt, bm), (mt, mm) = median[programs[0]], median[programs[1]]
print(f"ratio       : {mt/bt:8.2f}x time  {mm/bm:6.2f}x memory  (aim: at most 1.25x each)")
PY
