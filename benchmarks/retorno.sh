#!/usr/bin/env bash
# Times the bank's return file: an Itaú CNAB 400 file of 1,000 paid slips read and settled over
# 100,000 open slip receivables (each settlement with its fee and interest rows, its finance entry
# and its invoice's paid state, the whole file one unit of work; target under 2 s at the median),
# and the slip control's list of the 100,000 receivables filtered by part of an our-number with
# its totals (under 200 ms). The database is made once and kept in the build folder (delete it to
# make it again); each run settles another 1,000 receivables, so it holds 99 runs.
# Usage: benchmarks/retorno.sh [runs] [receivables]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
export QT_QPA_PLATFORM=offscreen
constroi_benchmark retorno
data=$BENCH/dados
if [ ! -f "$data/ZAVOR.CDB" ]; then
  rm -rf "$data"; mkdir -p "$data"
  echo "making the database (an agreement, ${2:-100000} slip receivables)..."
  "$BENCH/retorno_bench" gera "$data" "${2:-100000}"
fi
"$BENCH/retorno_bench" mede "$data" "${1:-11}"
