#!/usr/bin/env bash
# Times the finance entries of customer payments on a large history: posting one new payment as
# the receiving windows do (its key from GEN_COD_PGT, its row, TFrmQuerys1::LancaRecebimento, one
# unit of work committed) and posting an existing payment again (its entry edited), on a database
# of 200,000 invoices over 150,000 service orders and 50,000 sales, 500,000 payment rows of every
# kind and their 500,000 finance entries; and the cash totals of one day (TotaisEmCaixa) among 30
# cash days of 2,000 movements each (targets: under 20 ms at the median); and the cheque control
# of one month (its list read to the end and its total, by the date received and by the good-for
# date; target: under 200 ms at the median). It is made once and kept in the build folder (delete
# it to make it again).
# Usage: benchmarks/lancamentos.sh [runs] [payments]   (BUILD_DIR names the build folder, build/
#        by default; payments sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-301}
PAYMENTS=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark lancamentos
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($PAYMENTS payments and their finance entries)..."
  "$BENCH/lancamentos_bench" gera "$DATA" "$PAYMENTS"
fi
"$BENCH/lancamentos_bench" mede "$DATA" "$RUNS"
