#!/usr/bin/env bash
# Times the customer searches on a large register: the quick finder by name and by CPF/CNPJ (both
# match modes) and the customer and vehicle picker by plate, each through the real logic class and
# list model, on a database of 100,000 customers and 150,000 vehicles (target: under 50 ms at the
# median). The database is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/finder.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
. benchmarks/comum/constroi.sh
constroi_benchmark finder
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (100,000 customers, 150,000 vehicles)..."
  "$BENCH/finder_bench" gera "$DATA" 100000 150000
fi
"$BENCH/finder_bench" mede "$DATA" "$RUNS"
