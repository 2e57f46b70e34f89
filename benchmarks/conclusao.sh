#!/usr/bin/env bash
# Times the conclusion of invoice receiving on a large history: an invoice of one service order
# with three payments giving change (a card, a cheque and cash over the total), entered as the
# receiving windows enter them, concluded through TConcluiFatura: the whole "Concluir
# recebimento" (Executa, its question answered Yes and the receipt's No) and its writes alone
# (Grava, one unit of work committed), each on an invoice of its own, checked after every run.
# The database holds 200,000 concluded invoices of one order each, 500,000 payment rows of every
# kind spread over them with their finance entries, and 250 cash days of one register with a
# movement per processed payment and the change (target: under 100 ms at the median). It is
# made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/conclusao.sh [runs] [payments]   (BUILD_DIR names the build folder, build/
#        by default; payments sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-201}
PAYMENTS=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark conclusao
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($PAYMENTS payments with their finance entries and cash movements)..."
  # A load that fails leaves no half-filled database to be measured next time.
  "$BENCH/conclusao_bench" gera "$DATA" "$PAYMENTS" || { rm -rf "$DATA"; exit 1; }
fi
"$BENCH/conclusao_bench" mede "$DATA" "$RUNS"
