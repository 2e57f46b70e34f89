#!/usr/bin/env bash
# Times the staff pay on 50 professionals, each with a year (2025) of service orders and counter
# sales carrying his commissions, two advances, two time-bank entries and an absence a month and a
# loan split over the year: loading a "PAGAMENTO DE SALARIO" of a month (target under 200 ms at the
# median), "Lançar pagamento" of a loaded one (under 100 ms) and the professional report of the
# year (under 500 ms). The database is made once and kept
# in the build folder (delete it to make it again); a run of the measures adds posted payments.
# Usage: benchmarks/pagamentos.sh [runs] [professionals]   (BUILD_DIR names the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
export QT_QPA_PLATFORM=offscreen
constroi_benchmark pagamentos
data=$BENCH/dados
if [ ! -f "$data/ZAVOR.CDB" ]; then
  rm -rf "$data"; mkdir -p "$data"
  echo "making the database (${2:-50} professionals with a year of documents)..."
  "$BENCH/pagamentos_bench" gera "$data" "${2:-50}"
fi
"$BENCH/pagamentos_bench" mede "$data" "${1:-31}"
