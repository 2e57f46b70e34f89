#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A build folder of their own, without optimisation (see QUELLOX_OTIMIZA): a quarter less compile
# time, and build/ stays the optimised one the program and the benchmarks run from.
export BUILD_DIR=build-testes
CMAKE_OPCOES=-DQUELLOX_OTIMIZA=OFF scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# The tests' databases are thrown away: their commits need not wait for the disk (the engine
# still writes every page; only fsync is skipped), which halves the run on a small machine.
NOFLUSH=()
command -v eatmydata >/dev/null && NOFLUSH=(eatmydata)
"${NOFLUSH[@]}" ctest --output-on-failure -j "$(nproc)" "$@"
