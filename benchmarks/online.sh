#!/usr/bin/env bash
# Times what the start spends on the maker: the version check and the version report started
# with the maker's address a port that never answers, against the same with no maker at all
# (target: within 100 ms of each other at the median). The database is made once and kept in the
# build folder (delete it to make it again). Then the quick search over 100,000 customers and
# 200,000 products (target: under 300 ms at the median), the same for texts that name one
# customer, and one customer's save with and without the search's customer triggers (suffixes, texts).
# Usage: benchmarks/online.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark online
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database..."
  "$BENCH/online_bench" gera "$DATA"
fi
"$BENCH/online_bench" mede "$DATA" "$RUNS"
