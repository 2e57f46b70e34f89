#!/usr/bin/env bash
# Times a print run of 1,000 Argox labels, one product each (every product read, its maker,
# location and application with it), in PPLA and in PPLB, written to a file as a printer port
# would take it, and the command text of those labels alone from products already read (target:
# the run under 100 ms at the median). The database (1,000 products and a model of six fields,
# three across) is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/argox.sh [runs] [labels]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
LABELS=${2:-1000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark argox
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($LABELS products and a label model)..."
  "$BENCH/argox_bench" gera "$DATA" "$LABELS"
fi
"$BENCH/argox_bench" mede "$DATA" "$RUNS"
