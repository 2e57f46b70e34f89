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
    # The library's own compiler (clang++ or g++, as its folder was configured), not the default c++.
    local cxx
    cxx=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build_abs"/CMakeFiles/*/CMakeCXXCompiler.cmake)
    cmake -S "benchmarks/$1" -B "$BENCH" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER="$cxx" -DQUELLOX_BUILD="$build_abs" >/dev/null
  fi
  cmake --build "$BENCH" >/dev/null
}

# Sourced by the benchmarks over the service-order history: `mede_historico_ordens NAME [runs]
# [orders] [lines]` builds benchmarks/NAME, makes the history (200,000 orders and 2,000,000 lines
# by default) with NAME_bench's `gera` in its build folder's dados/ when it is not there yet (delete
# that folder to make it again), and runs NAME_bench's `mede` on it (31 runs by default).
mede_historico_ordens() {
  local nome=$1 runs=${2:-31} orders=${3:-200000} lines=${4:-2000000}
  export QT_QPA_PLATFORM=offscreen
  constroi_benchmark "$nome"
  local data=$BENCH/dados
  if [ ! -f "$data/ZAVOR.CDB" ]; then
    rm -rf "$data"; mkdir -p "$data"
    echo "making the database ($orders service orders, $lines product and service lines)..."
    "$BENCH/${nome}_bench" gera "$data" "$orders" "$lines"
  fi
  "$BENCH/${nome}_bench" mede "$data" "$runs"
}
