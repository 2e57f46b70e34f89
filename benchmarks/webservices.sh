#!/usr/bin/env bash
# Times two web-service exchanges of the NF-e engine against the tests' loopback TLS SOAP server
# (TLS 1.2 or later, client certificate demanded), each the median of N runs after a warm-up:
# - a synchronous send of one signed NF-e of 50 items: the batch built from the signed text,
#   posted, the reply read, the protocol attached and the nfeProc saved (target: under 60 ms);
# - a distribution reply of 50 gzip documents: read, each inflated and saved as its file
#   (target: under 200 ms).
# The certificates (a test authority, an A1 and the server's for 127.0.0.1) are made here with
# openssl in a temporary folder.
# Usage: benchmarks/webservices.sh [runs]   (BUILD_DIR names the build folder, build/ by default;
#        SCHEMAS names the NF-e schema folder, the repository's referencia/nfe-schemas-pl010 (the package
#        the program ships) by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
SCHEMAS=${SCHEMAS:-$PWD/referencia/nfe-schemas-pl010}
. benchmarks/comum/constroi.sh
. benchmarks/comum/pki.sh
constroi_benchmark webservices
pki=$(mktemp -d /tmp/quellox-webservices.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
faz_a1_teste "$pki" "$senha"
(
  cd "$pki"
  openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr -subj "/CN=127.0.0.1" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' > servidor.cnf
  openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -set_serial 0x51 -days 30 \
    -extfile servidor.cnf -out servidor.pem 2>/dev/null
)
QT_QPA_PLATFORM=offscreen "$BENCH/webservices_bench" "$pki" "$senha" "$SCHEMAS" "$RUNS"
