# Sourced by the benchmark scripts: `constroi_benchmark NAME` builds quellox_core in BUILD_DIR
# (build/ by default) and the benchmark program of benchmarks/NAME against it, and sets BENCH to
# its build folder (the program and its kept database live there).
constroi_benchmark() {
  BUILD_DIR=${BUILD_DIR:-build}
  export BUILD_DIR
  scripts/build.sh --target quellox_core >/dev/null
  local build_abs
  build_abs=$(cd "$BUILD_DIR" && pwd)
  BENCH=$build_abs/benchmarks/$1
  if [ ! -f "$BENCH/build.ninja" ]; then
    cmake -S "benchmarks/$1" -B "$BENCH" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQUELLOX_BUILD="$build_abs" >/dev/null
  fi
  cmake --build "$BENCH" >/dev/null
}

# Sourced by the benchmarks over the service-order history: `historico_ordens PROGRAM ORDERS LINES`
# makes the history with the program's `gera` in $BENCH/dados when it is not there yet, and sets
# DATA to that folder.
historico_ordens() {
  DATA=$BENCH/dados
  if [ ! -f "$DATA/ZAVOR.CDB" ]; then
    rm -rf "$DATA"; mkdir -p "$DATA"
    echo "making the database ($2 service orders, $3 product and service lines)..."
    "$BENCH/$1" gera "$DATA" "$2" "$3"
  fi
}
