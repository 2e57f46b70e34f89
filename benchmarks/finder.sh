#!/usr/bin/env bash
# Times the customer searches on a large register: the quick finder by name and by CPF/CNPJ (both
# match modes) and the customer and vehicle picker by plate, each through the real logic class and
# list model, on a database of 100,000 customers and 150,000 vehicles (target: under 50 ms at the
# median). The database is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/finder.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
scripts/build.sh --target quellox_core >/dev/null
BUILD_ABS=$(cd "$BUILD_DIR" && pwd)
BENCH=$BUILD_ABS/benchmarks/finder
if [ ! -f "$BENCH/build.ninja" ]; then
  cmake -S benchmarks/finder -B "$BENCH" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUELLOX_BUILD="$BUILD_ABS" >/dev/null
fi
cmake --build "$BENCH" >/dev/null
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (100,000 customers, 150,000 vehicles)..."
  "$BENCH/finder_bench" gera "$DATA" 100000 150000
fi
"$BENCH/finder_bench" mede "$DATA" "$RUNS"
