#!/usr/bin/env bash
# Times saving a purchase entry typed by hand on a large catalogue: a new entry of 100 lines (their
# shares of freight, insurance, other costs, ICMS-ST and discount spread over them, the header and
# the lines written as one transaction, the stock counters moved by the lines' triggers) and the
# same entry saved again after one line's quantity changed, as each action of the entry window does,
# on the products benchmark's database of 200,000 products (target: under 500 ms at the median). The
# database is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/entradas.sh [runs] [lines]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
LINES=${2:-100}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark entradas
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (200,000 products, 50,000 similar pairs, 400,000 supplier and equivalent codes)..."
  "$BENCH/entradas_bench" gera "$DATA"
fi
"$BENCH/entradas_bench" mede "$DATA" "$RUNS" "$LINES"
