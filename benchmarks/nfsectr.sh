#!/usr/bin/env bash
# Times the NFS-e control list and Salvador's batch:
# - "CONTROLE DE NFS-e SALVADOR" over 5,000 RPS of the month: the window made and its list of the
#   period filled, then the list again by an order number and by a taker's name (target: each
#   under 100 ms median);
# - one Salvador batch built, signed on "Rps" and on "EnviarLoteRpsEnvio" and checked against
#   nfse_salvador.xsd (target: under 50 ms; the post and the provider's reply wait are not in it).
# The certificate is an A1 of a test authority made here with openssl in a temporary folder; the
# database is made once in the benchmark's build folder (delete its dados/ to make it again).
# Usage: benchmarks/nfsectr.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
. benchmarks/comum/constroi.sh
. benchmarks/comum/pki.sh
constroi_benchmark nfsectr
pki=$(mktemp -d /tmp/quellox-nfsectr.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
faz_a1_teste "$pki" "$senha"
mkdir -p "$BENCH/dados"
QT_QPA_PLATFORM=offscreen "$BENCH/nfsectr_bench" "$pki/a1.pfx" "$senha" "$BENCH/dados" "$RUNS"
