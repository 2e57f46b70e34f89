#!/usr/bin/env bash
# Times the city of São Paulo's RPS and the paper service invoice:
# - one RPS with a CNPJ taker: both signature texts (the RPS's and a cancellation's) signed with
#   RSA-SHA1, the lot message built and signed as an enveloped XML signature over the whole
#   document, checked against the city's PedidoEnvioLoteRPS_v01.xsd and put into its SOAP envelope
#   (target: under 100 ms with the post; the post itself, a loopback HTTPS exchange, and the city's
#   reply wait are not in this figure);
# - the bytes of one paper invoice (TModeloNFS::Imprime: the number taken, a model of 16 fields
#   and a block of 10 services over an order of 10 services, written to a file) (target: under
#   20 ms).
# The certificate is an A1 of a test authority made here with openssl in a temporary folder.
# Usage: benchmarks/nfsesp.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
. benchmarks/comum/constroi.sh
. benchmarks/comum/pki.sh
constroi_benchmark nfsesp
pki=$(mktemp -d /tmp/quellox-nfsesp.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
faz_a1_teste "$pki" "$senha"
QT_QPA_PLATFORM=offscreen "$BENCH/nfsesp_bench" "$pki/a1.pfx" "$senha" "$pki" "$RUNS"
