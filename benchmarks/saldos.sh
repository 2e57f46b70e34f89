#!/usr/bin/env bash
# Times the customer balances ("RELAÇÃO DE SALDO A RECEBER DE CLIENTES") over every customer with
# the default balance rules: on the history of benchmarks/lancamentos.sh (200,000 invoices over
# 150,000 service orders and 50,000 sales, 500,000 payments of every kind, the newest tenth open)
# made by its own program, plus 100,000 customers and 7,500 orders and 2,500 sales of theirs in
# the portfolio. Measured: the computation alone (TCliBloq::Saldos, every customer with something
# counted) and the window's whole filter (TFrmSaldoCli::Filtra: the computation, the list and its
# totals filled, the first customer's detail); target: under 1 s at the median. The database is
# made once and kept in the build folder (delete benchmarks/saldos/dados there to make it again).
# Usage: benchmarks/saldos.sh [runs] [payments] [customers]   (BUILD_DIR names the build folder,
#        build/ by default; payments and customers size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-11}
PAYMENTS=${2:-500000}
CUSTOMERS=${3:-100000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark lancamentos
LANCAMENTOS=$BENCH
constroi_benchmark saldos
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the history ($PAYMENTS payments) with the finance-entry benchmark's program..."
  "$LANCAMENTOS/lancamentos_bench" gera "$DATA" "$PAYMENTS"
  echo "adding $CUSTOMERS customers and the portfolio..."
  "$BENCH/saldos_bench" gera "$DATA" "$CUSTOMERS"
fi
"$BENCH/saldos_bench" mede "$DATA" "$RUNS"
