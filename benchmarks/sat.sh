#!/usr/bin/env bash
# Times a SAT CF-e at the cash desk: a concluded invoice of one service order of 10 parts paid in
# cash, its "SAT" (TSATFatura: the settings, the questions, the draft made), the CF-e window it
# opens, its "Transmitir" (validated, the sale XML written and sent to the simulated SAT library,
# the CF-e stored "EM") and the 80-mm extract written to the roll printer's file, up to the
# extract's last byte. The library's own time is left out: the simulator writes how long each of
# its calls took, and that is taken off each run. Prints the median of N runs after a warm-up
# (target: under 100 ms).
# Usage: benchmarks/sat.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh --target quellox-satsim >/dev/null
constroi_benchmark sat
"$BENCH/sat_bench" "$RUNS"
