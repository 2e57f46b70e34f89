#!/usr/bin/env python3
"""Writes the NFS-e municipality table (TabelaMunicipiosDados.cpp) from the IBGE list at build time.

Usage: gera_tabela_municipios.py <municipios.csv> <output .cpp>
The list has the columns codigo_ibge, nome, codigo_uf and siafi_id (the four-digit municipal code of
the federal SIAFI numbering). The NFS-e layouts name a municipality by either code, so every code,
name and count is checked here and the build stops on the first thing that does not hold: a table
that is quietly short or doubled would send notes to the wrong town.
"""
import csv
import re
import sys
import unicodedata

# The sections in the order of the IBGE state codes, with the number of municipalities the list
# must give each. A new edition of the list changes these counts on purpose, here.
SECOES = [
    (11, 'RO', 52), (12, 'AC', 22), (13, 'AM', 62), (14, 'RR', 15), (15, 'PA', 144),
    (16, 'AP', 16), (17, 'TO', 139), (21, 'MA', 217), (22, 'PI', 224), (23, 'CE', 184),
    (24, 'RN', 167), (25, 'PB', 223), (26, 'PE', 185), (27, 'AL', 102), (28, 'SE', 75),
    (29, 'BA', 417), (31, 'MG', 853), (32, 'ES', 78), (33, 'RJ', 92), (35, 'SP', 645),
    (41, 'PR', 399), (42, 'SC', 295), (43, 'RS', 497), (50, 'MS', 79), (51, 'MT', 142),
    (52, 'GO', 246), (53, 'DF', 1),
]
TOTAL_MUNICIPIOS = 5571

# Codes that stand beside the municipalities; they are no IBGE codes and keep their own spelling.
EXTRAS = [
    (25300, 'Goiânia/GO'),
    (33800, 'Aparecida de Goiânia/GO'),
    (530020, 'Brazlandia/DF'),
]

# The municipalities whose code fails the IBGE check digit; they are entries like any other.
DIGITO_INVALIDO = {2201919, 2201988, 2202251, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962}

# A few pairs every edition must keep: if one of them moves, the file is not the list it claims.
CONHECIDOS = {
    1100015: ('Alta Floresta D Oeste/RO', '0033'), 1100106: ('Guajara-Mirim/RO', '0001'),
    1100205: ('Porto Velho/RO', '0003'), 3550308: ('Sao Paulo/SP', '7107'),
    3304557: ('Rio De Janeiro/RJ', '6001'), 3106200: ('Belo Horizonte/MG', '4123'),
    4314902: ('Porto Alegre/RS', '8801'), 5300108: ('Brasilia/DF', '9701'),
    5003157: ('Coronel Sapucaia/MS', '9997'), 5208707: ('Goiania/GO', '9373'),
    4317103: ('Sant Ana Do Livramento/RS', '8845'), 2207900: ('Pedro Ii/PI', '1157'),
    2404309: ('Governador Dix-Sept Rosado/RN', '1683'), 2611533: ('Quixaba/PE', '2637'),
    4314548: ('Pinto Bandeira/RS', '1160'), 2401305: ('Augusto Severo/RN', '1625'),
}

FORMA = re.compile(r'^[A-Z][a-z]*(?:[ -][A-Z][a-z]*)*/[A-Z]{2}$')


class ErroTabela(Exception):
    pass


def digito_ibge(codigo):
    soma = 0
    for i, d in enumerate(str(codigo)[:6]):
        p = int(d) * (1 if i % 2 == 0 else 2)
        soma += p if p < 10 else p // 10 + p % 10
    return (10 - soma % 10) % 10


def nome_texto(nome, uf):
    """The name as the layouts want it: ASCII, every word capitalised, an apostrophe a blank."""
    # The list writes a town's other name in brackets ("Augusto Severo (Campo Grande)"): the
    # first name is the one the table has always carried.
    nome = re.sub(r'\s*\([^)]*\)', '', nome).strip()
    nome = nome.replace("'", ' ').replace('\u2019', ' ')
    nome = unicodedata.normalize('NFD', nome)
    nome = ''.join(c for c in nome if unicodedata.category(c) != 'Mn')
    partes = re.split(r'([ -])', ' '.join(nome.split()))
    nome = ''.join(p if p in (' ', '-') else p[:1].upper() + p[1:].lower() for p in partes)
    return nome + '/' + uf


def literal_c(texto):
    """A C string literal; non-ASCII bytes as octal escapes, which never run into the next letter."""
    saida = []
    for b in texto.encode('utf-8'):
        if b < 0x80 and chr(b) not in '"\\':
            saida.append(chr(b))
        else:
            saida.append('\\%03o' % b)
    return '"' + ''.join(saida) + '"'


def le_municipios(caminho):
    with open(caminho, encoding='utf-8', newline='') as f:
        leitor = csv.DictReader(f)
        faltam = {'codigo_ibge', 'nome', 'codigo_uf', 'siafi_id'} - set(leitor.fieldnames or [])
        if faltam:
            raise ErroTabela('colunas ausentes: %s' % ', '.join(sorted(faltam)))
        linhas = list(leitor)
    ufs = {c: s for c, s, _ in SECOES}
    entradas = []
    for n, l in enumerate(linhas, start=2):
        cod, uf, siafi = l['codigo_ibge'].strip(), l['codigo_uf'].strip(), l['siafi_id'].strip()
        if not re.fullmatch(r'\d{7}', cod):
            raise ErroTabela('linha %d: código IBGE %r não tem sete dígitos' % (n, cod))
        if not uf.isdigit() or int(uf) not in ufs:
            raise ErroTabela('linha %d: estado %r desconhecido' % (n, uf))
        if not cod.startswith(uf):
            raise ErroTabela('linha %d: o código %s não é do estado %s' % (n, cod, uf))
        if not re.fullmatch(r'\d{4}', siafi) or siafi == '0000' or int(siafi) > 9997:
            raise ErroTabela('linha %d: código municipal %r fora de 0001..9997' % (n, siafi))
        entradas.append((int(cod), nome_texto(l['nome'], ufs[int(uf)]), siafi, int(uf)))
    return entradas


def confere(entradas):
    if len(entradas) != TOTAL_MUNICIPIOS:
        raise ErroTabela('%d municípios; esperados %d' % (len(entradas), TOTAL_MUNICIPIOS))
    for rotulo, chave in (('código IBGE', 0), ('nome', 1), ('código municipal', 2)):
        vistos = {}
        for e in entradas:
            if e[chave] in vistos:
                raise ErroTabela('%s repetido: %s (%s e %s)' % (rotulo, e[chave], vistos[e[chave]], e[0]))
            vistos[e[chave]] = e[0]
    for codigo, sigla, esperado in SECOES:
        achados = [e for e in entradas if e[3] == codigo]
        if len(achados) != esperado:
            raise ErroTabela('%s tem %d municípios; esperados %d' % (sigla, len(achados), esperado))
    for cod, nome, _, _ in entradas:
        if not FORMA.match(nome) or not 6 <= len(nome) <= 35:
            raise ErroTabela('nome fora da forma: %d %r' % (cod, nome))
    falhas = {e[0] for e in entradas if digito_ibge(e[0]) != e[0] % 10}
    if falhas != DIGITO_INVALIDO:
        raise ErroTabela('dígito verificador: falham %s; esperados %s' % (
            sorted(falhas), sorted(DIGITO_INVALIDO)))
    por_codigo = {e[0]: e for e in entradas}
    for cod, (nome, mun) in CONHECIDOS.items():
        e = por_codigo.get(cod)
        if e is None or e[1] != nome or e[2] != mun:
            raise ErroTabela('%d deveria ser %r %r; é %r' % (cod, nome, mun, e and e[1:3]))
    # The Federal District's one entry lies past every state's range, and no extra code is a
    # municipality's.
    if max(e[0] for e in entradas if e[3] != 53) >= 5300108:
        raise ErroTabela('um estado invade a faixa do Distrito Federal')
    for cod, _ in EXTRAS:
        if cod in por_codigo or cod >= 1100015:
            raise ErroTabela('código extra %d colide com a lista' % cod)


def escreve(entradas, saida):
    tabela = sorted([(c, n, '') for c, n in EXTRAS] + [(c, n, m) for c, n, m, _ in entradas])
    reversa = [0] * 9998
    for cod, _, mun in tabela:
        if mun:
            reversa[int(mun)] = cod
    linhas = ['// Generated at build time by gera_tabela_municipios.py from municipios.csv: do not edit.',
              '#include "dfe/nfse/TabelaMunicipios.h"', '',
              'namespace zvnfs {', 'namespace {', '',
              'const TMunicipioNFSe kMunicipios[] = {']
    linhas += ['    {%d, %s, %s},' % (c, literal_c(n), literal_c(m)) for c, n, m in tabela]
    linhas += ['};', '', 'const qint32 kReversa[%d] = {' % len(reversa)]
    for i in range(0, len(reversa), 10):
        linhas.append('    ' + ', '.join(str(v) for v in reversa[i:i + 10]) + ',')
    linhas += ['};', '', '} // namespace', '',
               'std::span<const TMunicipioNFSe> TabelaMunicipios() { return kMunicipios; }',
               'std::span<const qint32> TabelaMunicipiosReversa() { return kReversa; }', '',
               '} // namespace zvnfs', '']
    with open(saida, 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(linhas))


def main():
    if len(sys.argv) != 3:
        sys.exit('uso: gera_tabela_municipios.py municipios.csv saida.cpp')
    try:
        entradas = le_municipios(sys.argv[1])
        confere(entradas)
    except ErroTabela as erro:
        sys.exit('%s: tabela de municípios recusada: %s' % (sys.argv[1], erro))
    escreve(entradas, sys.argv[2])


if __name__ == '__main__':
    main()
