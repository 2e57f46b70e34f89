#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quellox on an embedded database kept in data/
# inside the checkout (made on the first start). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target Quellox quellox_modelo
export ZAVOR_DIR=${ZAVOR_DIR:-$PWD/data}
mkdir -p "$ZAVOR_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/src/Quellox "$@"
fi
exec build/src/Quellox "$@"
