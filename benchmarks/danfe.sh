#!/usr/bin/env bash
# Times the portrait DANFE of a 50-item NF-e written to PDF (the layout of every block, the item
# grid over two sheets, the painting and the file renamed into place), as the emission module
# prints it after an authorisation (target: under 300 ms at the median).
# Usage: benchmarks/danfe.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
. benchmarks/comum/constroi.sh
constroi_benchmark danfe
QT_QPA_PLATFORM=offscreen "$BENCH/danfe_bench" "$RUNS"
