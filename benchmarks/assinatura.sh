#!/usr/bin/env bash
# Times one NF-e of 50 items, built as a document model (the fiscal tests' example), taken through
# the engine's document list in the program (written by TNFeW, signed through TDFeSSL with the
# xmlsec signer, which verifies what it signed, and validated against its schema) side by side with
# the xmlsec1 command signing the same document as a process; prints the median per document of
# each, and whether both signatures are the same. The certificate is an A1 of a test authority
# made here with openssl in a temporary folder.
# Beside them, the same document with the tax reform's groups on every item (target: they add at most
# 10 % to the pass), and what each element they add costs beside an element of the document without
# them (the pass goes element by element, so the groups' share follows the elements they add), and
# libxml2 alone parsing and validating both signed texts: what the groups add there is a floor.
# The note with the groups (the 2027 note) is also signed by xmlsec1 side by side, and its pass
# set against that command (target: at least 10x).
# Usage: benchmarks/assinatura.sh [runs]   (BUILD_DIR names the build folder, build/ by default;
#        SCHEMAS names the NF-e schema folder, the repository's referencia/nfe-schemas-pl010 (the package
#        the program ships) by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
SCHEMAS=${SCHEMAS:-$PWD/referencia/nfe-schemas-pl010}
. benchmarks/comum/constroi.sh
. benchmarks/comum/pki.sh
constroi_benchmark assinatura
pki=$(mktemp -d /tmp/quellox-assinatura.XXXXXX)
trap 'rm -rf "$pki"' EXIT
senha=$(openssl rand -hex 12)
faz_a1_teste "$pki" "$senha"
QT_QPA_PLATFORM=offscreen "$BENCH/assinatura_bench" "$pki/a1.pfx" "$senha" "$SCHEMAS" "$RUNS"
