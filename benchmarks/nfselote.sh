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
constroi_benchmark nfselote
pki=$(mktemp -d /tmp/quellox-nfselote.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
(
  cd "$pki"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
    -subj "/C=BR/O=ICP-Brasil/CN=AC TESTE RFB v5" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -keyout a1.key -out a1.csr \
    -subj "/C=BR/O=ICP-Brasil/OU=Teste/CN=OFICINA TESTE LTDA:11222333000181" 2>/dev/null
  printf 'subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181\nextendedKeyUsage=clientAuth\n' > ext.cnf
  openssl x509 -req -in a1.csr -CA ca.pem -CAkey ca.key -set_serial 0x1A2B3C4D5E6F -days 30 \
    -extfile ext.cnf -out a1.pem 2>/dev/null
  openssl pkcs12 -export -in a1.pem -inkey a1.key -out a1.pfx -passout "pass:$senha"
)
QT_QPA_PLATFORM=offscreen "$BENCH/nfselote_bench" "$pki/a1.pfx" "$senha" "$RUNS"
