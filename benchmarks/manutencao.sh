#!/usr/bin/env bash
# Times "Recalcular Estoque" (the stock recalculation of the data-repair engine) over the products
# benchmark's 200,000 products and 1,000,000 movement lines (500,000 entry lines, 500,000 sale items
# of 50,000 sales in every status), every product's counters spoilt before each run and the old
# versions that leaves collected, untimed (target: under 30 s at the median); then checks that a
# second recalculation changes nothing. The database is made once and kept in the build folder
# (delete it to make it again).
# Usage: benchmarks/manutencao.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark manutencao
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (200,000 products, 1,000,000 movement lines)..."
  "$BENCH/manutencao_bench" gera "$DATA"
fi
"$BENCH/manutencao_bench" mede "$DATA" "$RUNS"
