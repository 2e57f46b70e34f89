#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
# The tests' databases are thrown away: their commits need not wait for the disk (the engine
# still writes every page; only fsync is skipped), which halves the run on a small machine.
NOFLUSH=()
command -v eatmydata >/dev/null && NOFLUSH=(eatmydata)
"${NOFLUSH[@]}" ctest --output-on-failure -j "$(nproc)" "$@"
