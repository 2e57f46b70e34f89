#!/usr/bin/env bash
# Times the counter sale on a large catalogue: a line added by the quick search ("1*<shop code>"
# in the search box: the search, the stock check, the line with its reservation, the sale's total
# and net values, committed; target: under 50 ms at the median) and "Salvar" of a 20-line sale
# (numbered, its lines reserved in stock, the total written, committed; target: under 100 ms),
# on a database of 200,000 products and 20,000 sales of 5 lines each. The database is made once
# and kept in the build folder (delete it to make it again).
# Usage: benchmarks/vendas.sh [runs] [products]   (BUILD_DIR names the build folder, build/ by
#        default; products sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
PRODUTOS=${2:-200000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark vendas
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($PRODUTOS products, 20,000 sales of 5 lines)..."
  "$BENCH/vendas_bench" gera "$DATA" "$PRODUTOS"
fi
"$BENCH/vendas_bench" mede "$DATA" "$RUNS"
