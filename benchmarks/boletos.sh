#!/usr/bin/env bash
# Times the bank slips: the issue of an invoice's slips in 12 instalments (checks, our-numbers,
# the plan, the receivables, their finance entries and the issued-slip rows in one unit of work;
# target under 100 ms at the median), the PDF of 12 issued slips (their print rows written and read
# back, the two-part pages with their bars; under 300 ms) and a CNAB 240 remittance of 1,000 titles
# written to its file (under 50 ms); for Santander, Sicredi, Sicoob, HSBC, Banco do Nordeste, Bic,
# Sicoob via Bradesco, Safra, Safra via Bradesco and the periphery banks (Cecred, Mercantil, BRB,
# Banco da Amazônia, Banestes) a remittance of 1,000 titles in each layout the bank writes and a
# return file of 1,000 titles read back in each it reads (each under 50 ms). The database (a
# registered Bradesco agreement, a customer and the invoices the runs issue against) is made once
# and kept in the build folder (delete it to make it again); a run of the measures issues slips in it.
# Usage: benchmarks/boletos.sh [runs] [invoices]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
export QT_QPA_PLATFORM=offscreen
constroi_benchmark boletos
data=$BENCH/dados
if [ ! -f "$data/ZAVOR.CDB" ]; then
  rm -rf "$data"; mkdir -p "$data"
  echo "making the database (an agreement, a customer, ${2:-2000} invoices)..."
  "$BENCH/boletos_bench" gera "$data" "${2:-2000}"
fi
"$BENCH/boletos_bench" mede "$data" "${1:-31}"
