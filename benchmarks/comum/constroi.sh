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
