#!/usr/bin/env bash
# Times the customer budgets on the service-order benchmark's history (200,000 rows of TAB_CAD_OS
# and 2,000,000 product and service lines), its 32 measured 50-line orders made customer budgets
# ("OC", origin "CLI"): opening a budget as the budget window does (the record, its product and
# service lines), saving a change of its header (the checks, the empty lines removed, the row
# written, committed) and saving one product line's quantity (target: under 100 ms each at the
# median). The database is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/orcamentos.sh [runs] [orders] [lines]   (BUILD_DIR names the build folder,
#        build/ by default; orders and lines size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
ORDERS=${2:-200000}
LINES=${3:-2000000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark orcamentos
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($ORDERS rows, $LINES product and service lines, the measured ones budgets)..."
  "$BENCH/orcamentos_bench" gera "$DATA" "$ORDERS" "$LINES"
fi
"$BENCH/orcamentos_bench" orcamentos "$DATA"
"$BENCH/orcamentos_bench" mede "$DATA" "$RUNS"
