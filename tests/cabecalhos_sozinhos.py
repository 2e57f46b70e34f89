#!/usr/bin/env python3
"""Compiles every header alone: one translation unit of `#include "x.h"` per header, -fsyntax-only,
without the build's precompiled header and without the neighbours of a unity batch, which otherwise
hide an include a header forgot.

Parsing the Qt headers again for each of ~1,000 headers is most of the cost, so headers that begin
with the same includes share a precompiled header of exactly those includes. That hides nothing: a
header whose first lines are `#include A` and `#include B` reads A and B before any token of its
own, so A and B compiled ahead of it (then skipped by their guards) make the same translation unit.
Only a leading run of includes that every member of the group begins with is shared.

A header that passed keeps a stamp of its text, of the text of everything it includes from the
tree, of the compiler and of the flags; a re-run checks only the headers whose stamp changed (an
update of Qt or of another library's headers is not seen: delete the stamps folder after one).

Usage: cabecalhos_sozinhos.py --compilador CXX --pasta WORK [--tarefas N] (--raiz DIR --opcoes FILE)...
Each --raiz is checked with the flags in the --opcoes file after it: lines "inc=DIR", "def=NAME[=V]",
"opt=OPTION", as the build has them for the code of that folder, and "sis=DIR" for the compiler's
own folders, left out as the build leaves them.
"""
import argparse
import hashlib
import os
import re
import shlex
import shutil
import subprocess
import sys
import threading

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Members a shared precompiled header needs to pay for itself: writing one costs about three parses
# of what it holds, and each member spares one.
MINIMO_GRUPO = 8
# How many leading includes a shared header may hold.
PROFUNDIDADE = 8


class Raiz:
    """A folder of headers and the compiler's command line for its code."""

    def __init__(self, pasta, incs, args):
        self.pasta, self.incs, self.args = os.path.realpath(pasta), incs, args

    @staticmethod
    def de_opcoes(pasta, opcoes, compilador):
        listas = {'inc': [], 'def': [], 'opt': [], 'sis': []}
        with open(opcoes, encoding='utf-8') as f:
            for linha in f.read().splitlines():
                chave, _, valor = linha.partition('=')
                if valor and valor not in listas[chave]:
                    listas[chave].append(valor)
        sistema = {os.path.realpath(d) for d in listas['sis']}
        incs = [d for d in listas['inc'] if os.path.realpath(d) not in sistema]
        arvore = os.path.dirname(os.path.realpath(pasta))
        args = [compilador]
        # The tree's own folders as -I, the rest (Qt, the libraries) as -isystem, as the build has
        # them: a warning inside Qt is no fault of the header.
        for d in incs:
            args += ['-I' + d] if os.path.realpath(d).startswith(arvore + os.sep) else ['-isystem', d]
        args += ['-D' + d for d in listas['def']]
        # An option CMake keeps as "SHELL:a b" (a pair such as -Xclang x) is the words it holds.
        for o in listas['opt']:
            args += shlex.split(o[len('SHELL:'):]) if o.startswith('SHELL:') else [o]
        return Raiz(pasta, incs, args)


def texto(caminho):
    with open(caminho, encoding='utf-8', errors='replace') as f:
        return f.read()


def inclusoes_iniciais(conteudo):
    """The includes that come before any token of the header (comments and #pragma once aside)."""
    lista, em_comentario = [], False
    for linha in conteudo.splitlines():
        s = linha.strip()
        if em_comentario:
            if '*/' not in s:
                continue
            s, em_comentario = s.split('*/', 1)[1].strip(), False
        if s.startswith('/*'):
            if '*/' not in s:
                em_comentario = True
                continue
            s = s.split('*/', 1)[1].strip()
        if not s or s.startswith('//') or re.match(r'#\s*pragma\s+once\b', s):
            continue
        m = INCLUDE.match(s)
        resto = s[m.end():].strip() if m else ''
        if not m or (resto and not resto.startswith('//')):
            break
        lista.append((m.group(1), m.group(2)))
        if len(lista) == PROFUNDIDADE:
            break
    return lista


class Verificacao:
    def __init__(self, compilador, pasta, raizes, tarefas, minimo=MINIMO_GRUPO):
        self.compilador, self.pasta, self.raizes = compilador, pasta, raizes
        self.tarefas, self.minimo = tarefas, minimo
        # The folders whose files count in a stamp: those of the tree, not the system's.
        self.arvores = sorted({os.path.dirname(r.pasta) for r in raizes})
        self.lidos = {}
        self.falhas = []
        self.compartilhados = 0
        self.lock = threading.Condition()
        self.pch = os.path.join(pasta, 'pch')
        # clang instantiates the templates a shared header uses once, inside it, instead of again in
        # every header checked with it: loading one then costs a tenth. The header's own code is
        # still instantiated in its own unit, and a shared header whose instantiation fails is not
        # used (its members are checked without it), so the verdicts are those of a unit alone.
        versao = subprocess.run([compilador, '--version'], stdout=subprocess.PIPE).stdout
        self.instancia = ['-fpch-instantiate-templates'] if b'clang' in versao else []
        self.carimbos = os.path.join(pasta, 'carimbos')

    # -- the stamp: what a header reads from the tree ---------------------------------------------
    def acha(self, de, nome, raiz):
        """The tree's file `#include "nome"` in `de` reads, as the compiler looks for it; None
        when it is not of the tree."""
        for d in [os.path.dirname(de)] + raiz.incs:
            c = os.path.join(d, nome)
            if os.path.isfile(c):
                c = os.path.realpath(c)
                return c if any(c.startswith(a + os.sep) for a in self.arvores) else None
        return None

    def inclui(self, de, raiz):
        """The tree's files `de` includes by quotes."""
        if de not in self.lidos:
            achados = []
            for linha in texto(de).splitlines():
                m = INCLUDE.match(linha)
                if m and m.group(1) == '"':
                    c = self.acha(de, m.group(2), raiz)
                    if c:
                        achados.append(c)
            self.lidos[de] = achados
        return self.lidos[de]

    def abertura(self, caminho, raiz, visto=None):
        """What the compiler reads of `caminho` before any token of its own, as include lines: its
        leading includes, each of the tree's preceded by that header's own opening. Any first part
        of this list, compiled ahead of the header, leaves its translation unit as it was."""
        visto = set() if visto is None else visto
        visto.add(caminho)
        linhas = []
        for tipo, nome in inclusoes_iniciais(texto(caminho)):
            c = self.acha(caminho, nome, raiz) if tipo == '"' else None
            if c is None:
                linha = '%s%s%s' % (tipo, nome, '>' if tipo == '<' else '"')
                if linha not in linhas:
                    linhas.append(linha)
            elif c not in visto:
                linhas += [l for l in self.abertura(c, raiz, visto) if l not in linhas]
                # By its full path, so that the shared header finds it from its own folder.
                linhas.append('"%s"' % c)
            if len(linhas) >= PROFUNDIDADE:
                break
        return linhas[:PROFUNDIDADE]

    def carimbo(self, caminho, raiz, base):
        visto, pilha = set(), [caminho]
        while pilha:
            c = pilha.pop()
            if c not in visto:
                visto.add(c)
                pilha += self.inclui(c, raiz)
        h = hashlib.sha256(base)
        for c in sorted(visto):
            with open(c, 'rb') as f:
                h.update(c.encode() + b'\0' + hashlib.sha256(f.read()).digest())
        return h.hexdigest()

    def pendentes(self):
        """(root, header, stamp file, stamp) of each header whose stamp does not match, and the
        number of headers."""
        base = hashlib.sha256()
        base.update(subprocess.run([self.compilador, '--version'], stdout=subprocess.PIPE).stdout)
        with open(os.path.realpath(__file__), 'rb') as f:
            base.update(f.read())
        lista, total = [], 0
        for raiz in self.raizes:
            b = base.copy()
            b.update(repr(raiz.args).encode())
            for dirpath, dirnames, arquivos in os.walk(raiz.pasta):
                dirnames.sort()
                for nome in sorted(arquivos):
                    if not nome.endswith('.h'):
                        continue
                    total += 1
                    caminho = os.path.join(dirpath, nome)
                    rel = os.path.relpath(caminho, os.path.dirname(raiz.pasta))
                    arq = os.path.join(self.carimbos, rel.replace(os.sep, '__'))
                    c = self.carimbo(caminho, raiz, b.digest())
                    if not (os.path.exists(arq) and texto(arq) == c):
                        lista.append((raiz, caminho, arq, c))
        return lista, total

    # -- groups sharing a precompiled header -------------------------------------------------------
    def agrupa(self, pendentes):
        """A trie of the headers' leading includes; each header goes to the deepest node that
        still has enough members once its children took theirs. Returns (root, includes, members)
        lists, the biggest first, so that the last ones to finish are short."""
        filhos, membros = {}, {}
        for item in pendentes:
            no = (id(item[0]),)
            for linha in self.abertura(item[1], item[0]):
                filhos.setdefault(no, set()).add(no + (linha,))
                no = no + (linha,)
            membros.setdefault(no, []).append(item)
        grupos = []

        def visita(no, raiz):
            sobra = list(membros.get(no, []))
            for f in sorted(filhos.get(no, ())):
                sobra += visita(f, raiz)
            if len(no) > 1 and len(sobra) >= self.minimo:
                grupos.append((raiz, list(no[1:]), sobra))
                return []
            return sobra

        for r in self.raizes:
            sobra = visita((id(r),), r)
            if sobra:
                grupos.append((r, [], sobra))
        grupos.sort(key=lambda g: -len(g[2]))
        return grupos

    # -- running ------------------------------------------------------------------------------------
    def roda(self):
        os.makedirs(self.carimbos, exist_ok=True)
        shutil.rmtree(self.pch, ignore_errors=True)
        os.makedirs(self.pch)
        pendentes, total = self.pendentes()
        grupos = self.agrupa(pendentes)
        # A pool of workers. A group's shared header (~100 MB) is written only while few are on
        # disk, and the members of those written go first, so that the last member of a group
        # removes it soon; the headers of no group fill the gaps.
        com_pch, sem_pch, a_escrever = [], [], []
        restam = [len(g[2]) for g in grupos]
        no_disco = [0]
        for i, g in enumerate(grupos):
            if g[1]:
                a_escrever.append(i)
            else:
                sem_pch += [(i, (False,) + it) for it in g[2]]

        def proxima():
            with self.lock:
                while True:
                    if com_pch:
                        return com_pch.pop(0)
                    if a_escrever and no_disco[0] <= self.tarefas:
                        no_disco[0] += 1
                        return (a_escrever.pop(0), None)
                    if sem_pch:
                        return sem_pch.pop(0)
                    if not a_escrever and not any(restam):
                        return None
                    self.lock.wait()

        def trabalha():
            while True:
                t = proxima()
                if t is None:
                    return
                i, item = t
                if item is None:
                    usou = self.escreve(i, grupos[i])
                    with self.lock:
                        if not usou:
                            no_disco[0] -= 1
                        com_pch.extend((i, (usou,) + it) for it in grupos[i][2])
                        self.lock.notify_all()
                    continue
                self.verifica(i, item)
                with self.lock:
                    restam[i] -= 1
                    if restam[i] == 0 and item[0] is True:
                        for ext in ('.h', '.h.gch'):
                            os.remove(os.path.join(self.pch, 'g%d%s' % (i, ext)))
                        no_disco[0] -= 1
                    self.lock.notify_all()

        threads = [threading.Thread(target=trabalha) for _ in range(self.tarefas)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        shutil.rmtree(self.pch, ignore_errors=True)
        return total, len(pendentes)

    def compila(self, args):
        p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return p.returncode == 0, p.stdout

    def escreve(self, i, grupo):
        """Writes the group's shared header; False when one of its includes does not compile (its
        own check says why) and the members go without it."""
        raiz, prefixo, _ = grupo
        h = os.path.join(self.pch, 'g%d.h' % i)
        with open(h, 'w') as f:
            f.write(''.join('#include %s\n' % p for p in prefixo))
        ok, _ = self.compila(raiz.args + self.instancia + ['-x', 'c++-header', h, '-o', h + '.gch'])
        if ok:
            with self.lock:
                self.compartilhados += 1
        else:
            os.remove(h)
            if os.path.exists(h + '.gch'):
                os.remove(h + '.gch')
        return ok

    def verifica(self, i, item):
        com_pch, raiz, caminho, arq, carimbo = item
        unidade = os.path.join(self.pasta, 'unidades', hashlib.sha256(caminho.encode()).hexdigest()[:24] + '.cpp')
        if not os.path.exists(unidade):
            os.makedirs(os.path.dirname(unidade), exist_ok=True)
            with open(unidade, 'w') as f:
                f.write('#include "%s"\n' % caminho)
        args = list(raiz.args)
        if com_pch:
            args += ['-include', os.path.join(self.pch, 'g%d.h' % i)]
        ok, saida = self.compila(args + ['-fsyntax-only', '-x', 'c++', unidade])
        if ok:
            with open(arq, 'w') as f:
                f.write(carimbo)
        else:
            if os.path.exists(arq):
                os.remove(arq)
            with self.lock:
                self.falhas.append((caminho, saida))


def ensaio(compilador, pasta, modelo, tarefas):
    """The reading tried on planted headers first: a header missing an include fails even though
    it shares a precompiled header with one that has it, and a header is checked again when a
    header it includes changes."""
    arv = os.path.join(pasta, 'arvore')
    shutil.rmtree(pasta, ignore_errors=True)
    src = os.path.join(arv, 'src')
    os.makedirs(src)
    arquivos = {
        'Dep.h': '#pragma once\n#include <map>\n',
        'Completo.h': '#pragma once\n// with what it uses\n#include <vector>\n#include "Dep.h"\n'
                      'inline std::map<int, std::vector<int>> completo;\n',
        'Falta.h': '#pragma once\n#include <vector>\ninline std::map<int, int> falta;\n',
    }
    for nome, conteudo in arquivos.items():
        with open(os.path.join(src, nome), 'w') as f:
            f.write(conteudo)
    raiz = Raiz(src, [], modelo.args)

    def uma_vez():
        v = Verificacao(compilador, os.path.join(pasta, 'trabalho'), [raiz], tarefas, minimo=2)
        v.roda()
        return sorted(os.path.basename(c) for c, _ in v.falhas), v.compartilhados

    falhas, compartilhados = uma_vez()
    if falhas != ['Falta.h'] or compartilhados != 1:
        return 'planted headers: expected only Falta.h to fail, with one shared header; got %s, %d' % (
            falhas, compartilhados)
    with open(os.path.join(src, 'Dep.h'), 'w') as f:
        f.write('#pragma once\n')
    falhas, _ = uma_vez()
    if falhas != ['Completo.h', 'Falta.h']:
        return 'planted headers: after Dep.h lost <map>, expected Completo.h and Falta.h to fail; got %s' % falhas
    shutil.rmtree(pasta, ignore_errors=True)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--compilador', required=True)
    ap.add_argument('--pasta', required=True)
    ap.add_argument('--tarefas', type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument('--raiz', action='append', default=[])
    ap.add_argument('--opcoes', action='append', default=[])
    a = ap.parse_args()
    if len(a.raiz) != len(a.opcoes) or not a.raiz:
        ap.error('one --opcoes after each --raiz')
    raizes = [Raiz.de_opcoes(r, o, a.compilador) for r, o in zip(a.raiz, a.opcoes)]
    erro = ensaio(a.compilador, os.path.join(a.pasta, 'ensaio'), raizes[0], a.tarefas)
    if erro:
        print(erro)
        return 1
    v = Verificacao(a.compilador, a.pasta, raizes, a.tarefas)
    total, checados = v.roda()
    print('%d headers, %d checked alone (%d shared precompiled headers), %d failed'
          % (total, checados, v.compartilhados, len(v.falhas)))
    for caminho, saida in sorted(v.falhas):
        print('\n== %s does not compile alone:' % caminho)
        print('\n'.join(saida.splitlines()[:20]))
    return 1 if v.falhas else 0


if __name__ == '__main__':
    sys.exit(main())
