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
# Two programs to a core: half of a program's time is spent waiting (a held reply, a server
# starting, a child program), so with one to a core the cores stand idle half the run.
"${NOFLUSH[@]}" ctest --output-on-failure -j "$((2 * $(nproc)))" "$@"
