#!/usr/bin/env bash
# Times the network diagnostics' command list (TFrmListaRede's list: host name, addresses, routes,
# the name's lookup, the database service's state, the listening ports), each run of the whole
# list with every command under its own time-out. Target: under 2 s a run, every command answered.
# Usage: benchmarks/rede_diag.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-21}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark rede_diag
"$BENCH/rede_diag_bench" "$RUNS"
