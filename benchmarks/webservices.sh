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
#        SCHEMAS names the NF-e schema folder, ../shared/data/nfe-schemas beside the repository
#        by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
SCHEMAS=${SCHEMAS:-$(cd .. && pwd)/shared/data/nfe-schemas}
[ -d "$SCHEMAS" ] || SCHEMAS=/work/shared/data/nfe-schemas
. benchmarks/comum/constroi.sh
constroi_benchmark webservices
pki=$(mktemp -d /tmp/quellox-webservices.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
(
  cd "$pki"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
    -subj "/C=BR/O=ICP-Brasil/CN=AC TESTE RFB v5" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout a1.key -out a1.csr \
    -subj "/C=BR/O=ICP-Brasil/OU=Teste/CN=OFICINA TESTE LTDA:11222333000181" 2>/dev/null
  printf 'subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181\nextendedKeyUsage=clientAuth\n' > a1.cnf
  openssl x509 -req -in a1.csr -CA ca.pem -CAkey ca.key -set_serial 0x1A2B3C4D5E6F -days 30 \
    -extfile a1.cnf -out a1.pem 2>/dev/null
  openssl pkcs12 -export -in a1.pem -inkey a1.key -out a1.pfx -passout "pass:$senha"
  openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr -subj "/CN=127.0.0.1" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' > servidor.cnf
  openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -set_serial 0x51 -days 30 \
    -extfile servidor.cnf -out servidor.pem 2>/dev/null
)
QT_QPA_PLATFORM=offscreen "$BENCH/webservices_bench" "$pki" "$senha" "$SCHEMAS" "$RUNS"
