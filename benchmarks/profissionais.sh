#!/usr/bin/env bash
# Times the professionals register on 2,000 professionals, each with his nine commission rows, five
# disability ticks, two documents, two dependants, three salary rows and a holiday: loading one with
# all his tabs' lists (target under 50 ms at the median), a keystroke of the professional picker
# (the list for a one- and a two-letter text; under 30 ms) and saving a new professional with his
# rows (under 50 ms). The database is made once and kept in the build folder (delete it to make it
# again); a run of the measures adds professionals to it.
# Usage: benchmarks/profissionais.sh [runs] [professionals]   (BUILD_DIR names the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
export QT_QPA_PLATFORM=offscreen
constroi_benchmark profissionais
data=$BENCH/dados
if [ ! -f "$data/ZAVOR.CDB" ]; then
  rm -rf "$data"; mkdir -p "$data"
  echo "making the database (${2:-2000} professionals with their records)..."
  "$BENCH/profissionais_bench" gera "$data" "${2:-2000}"
fi
"$BENCH/profissionais_bench" mede "$data" "${1:-31}"
