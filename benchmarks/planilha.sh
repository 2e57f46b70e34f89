#!/usr/bin/env bash
# Times the catalogue import's spreadsheet reader: a catalogue of 100,000 rows of seven columns as
# .xlsx (written by openpyxl) and of 65,000 rows as .xls (BIFF8 holds 65,536 rows at most,
# written by xlwt), opened and read cell by cell through TPlanilha, with the process's peak memory
# (a sheet is streamed, so memory stays far below the sheet's cells). The files are made once and
# kept in the build folder (delete them to make them again).
# Usage: benchmarks/planilha.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
. benchmarks/comum/constroi.sh
constroi_benchmark planilha
GERA=tests/importsfontes/gera_planilhas.py
[ -f "$BENCH/catalogo.xlsx" ] || /usr/bin/python3 "$GERA" grande 100000 "$BENCH/catalogo.xlsx"
[ -f "$BENCH/catalogo.xls" ] || /usr/bin/python3 "$GERA" grandexls 65000 "$BENCH/catalogo.xls"
"$BENCH/planilha_bench" "$BENCH/catalogo.xlsx" "$RUNS"
"$BENCH/planilha_bench" "$BENCH/catalogo.xls" "$RUNS"
