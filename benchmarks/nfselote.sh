#!/usr/bin/env bash
# Times the NFS-e engine's batch road: a city's settings loaded from the shipped city list and
# provider file (target: under 5 ms), and a batch of 50 WebISS RPS made as the engine makes it:
# written through the note list, wrapped by TNFSeG's send message, signed with an A1 certificate
# and checked against the family's shipped schema (target: under 150 ms). No server is involved.
# The certificate is an A1 of a test authority made here with openssl in a temporary folder.
# Usage: benchmarks/nfselote.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-51}
. benchmarks/comum/constroi.sh
. benchmarks/comum/pki.sh
constroi_benchmark nfselote
pki=$(mktemp -d /tmp/quellox-nfselote.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
faz_a1_teste "$pki" "$senha"
QT_QPA_PLATFORM=offscreen "$BENCH/nfselote_bench" "$pki/a1.pfx" "$senha" "$RUNS"
