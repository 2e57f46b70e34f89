#!/usr/bin/env bash
# Times the cash screen's sent-to-cash list (the union of the insured orders, orders, counter
# sales and loose receipts in "CAIXA", read to its last row as the screen's refresh does) on a
# database of 200,000 service orders and 100,000 counter sales of which 300 documents wait in the
# cash (target: under 50 ms at the median), the invoice list of a month beside it, and the order
# window's "Faturar": the cash screen opened on an order in the cash up to the invoice form shown,
# as the cashier waits for it (target: under 700 ms, as every other window opens). The database is
# made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/caixa.sh [runs] [orders] [sales] [in the cash]   (BUILD_DIR names the build
#        folder, build/ by default; the sizes are for a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
ORDERS=${2:-200000}
SALES=${3:-100000}
CASH=${4:-300}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark caixa
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($ORDERS service orders, $SALES counter sales, $CASH documents in the cash)..."
  "$BENCH/caixa_bench" gera "$DATA" "$ORDERS" "$SALES" "$CASH"
fi
"$BENCH/caixa_bench" mede "$DATA" "$RUNS"
