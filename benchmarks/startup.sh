#!/usr/bin/env bash
# Times (a) "Quellox scriptsonly" on an empty installation folder: the three databases made and
# every schema script run; (b) a start on an existing database up to the main window shown
# ("logabertura" makes the program end by itself once the window is up).
# Usage: benchmarks/startup.sh [runs]   (builds first; prints the median and the spread)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-7}
scripts/build.sh --target Quellox >/dev/null
EXE=$PWD/build/src/Quellox
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stats() { sort -n | awk '{a[NR]=$1} END {printf "median %.3f s  min %.3f s  max %.3f s  (%d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'; }
now() { date +%s.%N; }

echo "(a) scriptsonly on an empty folder (target: under 3 s)"
for i in $(seq "$RUNS"); do
  d="$work/a$i"; mkdir -p "$d"
  t0=$(now); ZAVOR_DIR="$d" "$EXE" scriptsonly >/dev/null 2>&1; t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}'
done | stats

# A logabertura run ends after the two one-shot timers that follow the show (TimerStart 100 ms,
# then TimerShow 1000 ms), so the time to the window shown is the run time less those 1.1 s.
echo "(b) start on an existing database up to the main window (target: under 1 s; run time less the 1.1 s of timers after the show)"
d="$work/b"; mkdir -p "$d"
ZAVOR_DIR="$d" "$EXE" scriptsonly >/dev/null 2>&1
for i in $(seq "$RUNS"); do
  t0=$(now); ZAVOR_DIR="$d" "$EXE" logabertura >/dev/null 2>&1; t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a - 1.1}'
done | stats
