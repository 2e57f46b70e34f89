#!/usr/bin/env bash
# Times the books over a month of 2,000 issued NF-e of 10 items and 500 purchase entries (stored
# XML read back by the NF-e reader):
#  (1) the SPED Fiscal file of all blocks, checks included; target under 5 s at the median;
#  (2) the SINTEGRA file of records 10 to 90; target under 3 s;
#  (3) the PIS/COFINS summary's rows; target under 1 s.
# Usage: benchmarks/livros.sh [runs] [documents] [entries]   (BUILD_DIR names the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark livros
"$BENCH/livros_bench" "$RUNS" "${2:-2000}" "${3:-500}"
