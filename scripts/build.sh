#!/usr/bin/env bash
# Configures (once) and builds Quellox with Ninja and ccache into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# BUILD_DIR names another folder; CMAKE_OPCOES adds options to its first configure. The compiler is
# chosen there by the top CMakeLists.txt (clang++ when installed; CXX=g++ chooses g++).
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release ${CMAKE_OPCOES:-}
fi
cmake --build "$BUILD_DIR" "$@"
