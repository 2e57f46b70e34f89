#!/usr/bin/python3
"""Writes a spreadsheet from its CSV twin (";" between cells, Windows-1252), the cells the reader
must give back: a cell like "12,5" or "-7" becomes a number, "05/03/2024" a date, anything else
(leading zeros included) a text; an empty cell stays empty.

    gera_planilhas.py xls  twin.csv out.xls    (BIFF8, by xlwt)
    gera_planilhas.py xlsx twin.csv out.xlsx   (by openpyxl, write-only, shared strings)
    gera_planilhas.py grande N out.xlsx        (N catalogue rows, for the streaming check)
    gera_planilhas.py grandexls N out.xls      (the same rows as .xls, N up to 65,536)
"""
import datetime
import re
import sys

NUMERO = re.compile(r"^-?(0|[1-9]\d*)(,\d+)?$")
DATA = re.compile(r"^(\d\d)/(\d\d)/(\d\d\d\d)$")


def celula(texto):
    if texto == "":
        return None
    if NUMERO.match(texto):
        v = float(texto.replace(",", "."))
        return int(v) if "," not in texto else v
    m = DATA.match(texto)
    if m:
        return datetime.date(int(m.group(3)), int(m.group(2)), int(m.group(1)))
    return texto


def linhas(caminho):
    with open(caminho, "rb") as f:
        for bruta in f.read().decode("cp1252").split("\r\n"):
            yield [celula(t) for t in bruta.split(";")] if bruta else []


def xls(origem, destino):
    import xlwt
    livro = xlwt.Workbook(encoding="utf-8")
    folha = livro.add_sheet("Catalogo")
    data = xlwt.easyxf(num_format_str="DD/MM/YYYY")
    for l, cels in enumerate(linhas(origem)):
        for c, v in enumerate(cels):
            if v is None:
                continue
            if isinstance(v, datetime.date):
                folha.write(l, c, v, data)
            else:
                folha.write(l, c, v)
    # A second sheet that must never be read: the first one is the catalogue.
    livro.add_sheet("Outra").write(0, 0, "NAO LER")
    livro.save(destino)


def xlsx(origem, destino):
    import openpyxl
    livro = openpyxl.Workbook(write_only=True)
    folha = livro.create_sheet("Catalogo")
    for cels in linhas(origem):
        folha.append(cels)
    livro.create_sheet("Outra").append(["NAO LER"])
    livro.save(destino)


def linha_grande(i):
    return ["PECA %06d COM DESCRICAO LONGA DE CATALOGO" % i, "APLICACAO %d" % (i % 977), "GRUPO %d" % (i % 31),
            "SUB %d" % (i % 7), "FAB %d" % (i % 113), "F%07d" % i, i * 0.25]


def grande(n, destino):
    import openpyxl
    livro = openpyxl.Workbook(write_only=True)
    folha = livro.create_sheet("Catalogo")
    for i in range(1, n + 1):
        folha.append(linha_grande(i))
    livro.save(destino)


def grandexls(n, destino):
    import xlwt
    livro = xlwt.Workbook(encoding="utf-8")
    folha = livro.add_sheet("Catalogo")
    for i in range(1, n + 1):
        for c, v in enumerate(linha_grande(i)):
            folha.write(i - 1, c, v)
    livro.save(destino)


if __name__ == "__main__":
    modo = sys.argv[1]
    if modo == "xls":
        xls(sys.argv[2], sys.argv[3])
    elif modo == "xlsx":
        xlsx(sys.argv[2], sys.argv[3])
    elif modo == "grandexls":
        grandexls(int(sys.argv[2]), sys.argv[3])
    else:
        grande(int(sys.argv[2]), sys.argv[3])
