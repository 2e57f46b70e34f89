#!/usr/bin/env bash
# Times one NF-e of 50 items, built as a document model (the fiscal tests' example), taken through
# the engine's document list in the program (written by TNFeW, signed through TDFeSSL with the
# xmlsec signer, which verifies what it signed, and validated against its schema) side by side with
# the xmlsec1 command signing the same document as a process; prints the median per document of
# each, and whether both signatures are the same. The certificate is an A1 of a test authority
# made here with openssl in a temporary folder.
# Usage: benchmarks/assinatura.sh [runs]   (BUILD_DIR names the build folder, build/ by default;
#        SCHEMAS names the NF-e schema folder, ../shared/data/nfe-schemas beside the repository
#        by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
SCHEMAS=${SCHEMAS:-$(cd .. && pwd)/shared/data/nfe-schemas}
[ -d "$SCHEMAS" ] || SCHEMAS=/work/shared/data/nfe-schemas
. benchmarks/comum/constroi.sh
constroi_benchmark assinatura
pki=$(mktemp -d /tmp/quellox-assinatura.XXXXXX)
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
QT_QPA_PLATFORM=offscreen "$BENCH/assinatura_bench" "$pki/a1.pfx" "$senha" "$SCHEMAS" "$RUNS"
