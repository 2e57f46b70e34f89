#!/usr/bin/env python3
"""Compiles every header alone: one translation unit of `#include "x.h"` per header, -fsyntax-only,
without the build's precompiled header and without the neighbours of a unity batch, which otherwise
hide an include a header forgot.

Parsing the Qt headers again for each of ~1,500 headers is most of the cost, so headers that begin
with the same includes share a precompiled header of exactly those includes. That hides nothing: a
header whose first lines are `#include A` and `#include B` reads A and B before any token of its
own, so A and B compiled ahead of it (then skipped by their guards) make the same translation unit.
Only a leading run of includes that every member of the group begins with is shared. The header
itself (it has `#pragma once`) ends its own run: one included first by others is checked with the
shared header that holds it, which compiled it as its own unit does.

With clang the shared headers form a tree, as the runs do: each is built on the one of the run it
continues and holds only the includes it adds, so a run's head is parsed once for every header that
begins with it, however long the rest.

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
import heapq
import os
import re
import shlex
import shutil
import subprocess
import sys
import threading

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Members a shared precompiled header needs to pay for itself. Built alone (g++), writing one costs
# about three parses of what it holds, and each member spares one; built on another (clang), it costs
# about one and a half parses of what it adds, and loading it a fiftieth of one.
MINIMO_GRUPO = 8
MINIMO_ENCADEADO = 3
# How many leading includes a shared header built alone may hold.
PROFUNDIDADE = 8
# How many shared headers one may be built on, itself included: clang 14 crashes loading a longer
# chain. One that adds less than LEVE bytes to its parent's (most often includes its parent already
# read) takes no place in its children's chains: they are built on its parent, parsing what it adds.
CADEIA = 5
LEVE = 1 << 20
PRAGMA_ONCE = re.compile(r'^\s*#\s*pragma\s+once\b', re.M)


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


def inclusoes_iniciais(conteudo, limite):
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
        if len(lista) == limite:
            break
    return lista


class Grupo:
    """A shared precompiled header: the leading include lines every member begins with. Built on
    an ancestor's (clang), its file holds only the lines it adds to that one."""

    def __init__(self, raiz, linhas, pai):
        self.raiz, self.linhas, self.pai = raiz, linhas, pai
        self.base, self.cadeia, self.leve = None, 1, False
        self.membros, self.filhos = [], []
        self.ordem, self.h = 0, None
        # Members still to be checked with it and children still to be built on it or to use it.
        self.abertos = 0

    def subarvore(self):
        yield self
        for f in self.filhos:
            yield from f.subarvore()


class Verificacao:
    def __init__(self, compilador, pasta, raizes, tarefas, minimo=None):
        self.compilador, self.pasta, self.raizes = compilador, pasta, raizes
        self.tarefas = tarefas
        # The folders whose files count in a stamp: those of the tree, not the system's.
        self.arvores = sorted({os.path.dirname(r.pasta) for r in raizes})
        self.lidos = {}
        self.falhas = []
        self.compartilhados = self.de_novo = 0
        self.lock = threading.Condition()
        self.pch = os.path.join(pasta, 'pch')
        # clang instantiates the templates a shared header uses once, inside it, instead of again in
        # every header checked with it: loading one then costs a tenth. The header's own code is
        # still instantiated in its own unit, and a shared header whose instantiation fails is not
        # used (its members are checked with its parent), so the verdicts are those of a unit alone.
        # clang also builds one shared header on another; g++ builds each alone.
        versao = subprocess.run([compilador, '--version'], stdout=subprocess.PIPE).stdout
        self.encadeia = b'clang' in versao
        self.instancia = ['-fpch-instantiate-templates'] if self.encadeia else []
        # Nor does a crash leave its preprocessed unit in /tmp.
        self.sem_relatorio = ['-fno-crash-diagnostics'] if self.encadeia else []
        self.minimo = minimo or (MINIMO_ENCADEADO if self.encadeia else MINIMO_GRUPO)
        self.profundidade = None if self.encadeia else PROFUNDIDADE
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
        for tipo, nome in inclusoes_iniciais(texto(caminho), self.profundidade):
            c = self.acha(caminho, nome, raiz) if tipo == '"' else None
            if c is None:
                linha = '%s%s%s' % (tipo, nome, '>' if tipo == '<' else '"')
                if linha not in linhas:
                    linhas.append(linha)
            elif c not in visto:
                linhas += [l for l in self.abertura(c, raiz, visto) if l not in linhas]
                # By its full path, so that the shared header finds it from its own folder.
                linhas.append('"%s"' % c)
            if self.profundidade and len(linhas) >= self.profundidade:
                return linhas[:self.profundidade]
        return linhas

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
    def corrida(self, caminho, raiz):
        """The header's leading run: its opening and then, when a second include of it is skipped,
        the header itself."""
        linhas = self.abertura(caminho, raiz)
        if self.profundidade and len(linhas) >= self.profundidade:
            return linhas[:self.profundidade]
        return linhas + (['"%s"' % caminho] if PRAGMA_ONCE.search(texto(caminho)) else [])

    def agrupa(self, pendentes):
        """A trie of the headers' leading runs. Returns the shared headers (Grupo) without a parent,
        each with its children, in the order they are to be built, and the headers of none.

        clang: a node gets a shared header, built on its nearest ancestor's, when enough headers
        go through it and it is where runs part or one ends (a node with one way on adds nothing
        to the next). g++: each header goes to the deepest node that still has enough members once
        its children took theirs, and each shared header is built alone."""
        def no():
            return {'filhos': {}, 'n': 0, 'fim': []}
        arvores = {id(r): no() for r in self.raizes}
        for item in pendentes:
            n = arvores[id(item[0])]
            n['n'] += 1
            for linha in self.corrida(item[1], item[0]):
                n = n['filhos'].setdefault(linha, no())
                n['n'] += 1
            n['fim'].append(item)
        raizes, sem = [], []

        def encadeia(n, linhas, pai, raiz):
            atual = pai
            if linhas and n['n'] >= self.minimo and (len(n['filhos']) != 1 or n['fim']):
                atual = Grupo(raiz, linhas, pai)
                (pai.filhos if pai else raizes).append(atual)
            (atual.membros if atual else sem).extend(n['fim'])
            for linha, f in sorted(n['filhos'].items(), key=lambda x: (-x[1]['n'], x[0])):
                encadeia(f, linhas + [linha], atual, raiz)

        def sozinho(n, linhas, raiz):
            sobra = list(n['fim'])
            for linha, f in sorted(n['filhos'].items()):
                sobra += sozinho(f, linhas + [linha], raiz)
            if linhas and len(sobra) >= self.minimo:
                g = Grupo(raiz, linhas, None)
                g.membros = sobra
                raizes.append(g)
                return []
            return sobra

        for r in self.raizes:
            if self.encadeia:
                encadeia(arvores[id(r)], [], None, r)
            else:
                sem += sozinho(arvores[id(r)], [], r)
        # The biggest trees first, so that the last ones to finish are short.
        raizes.sort(key=lambda g: -sum(len(d.membros) for d in g.subarvore()))
        ordem = 0
        for g in raizes:
            for d in g.subarvore():
                d.ordem, ordem = ordem, ordem + 1
        return raizes, sem

    # -- running ------------------------------------------------------------------------------------
    def roda(self):
        os.makedirs(self.carimbos, exist_ok=True)
        shutil.rmtree(self.pch, ignore_errors=True)
        os.makedirs(self.pch)
        pendentes, total = self.pendentes()
        raizes, sem = self.agrupa(pendentes)
        # A pool of workers taking the tasks in the trees' order (a tree's members and children
        # before the next tree), so that a shared header is removed soon after it is written: only
        # those of a few branches are on disk at once. The headers of no shared header (each a
        # whole parse) go first, so that the last tasks are short.
        prontas, seq, ativas = [], [0], [0]

        def poe(chave, tarefa):
            seq[0] += 1
            heapq.heappush(prontas, (chave, seq[0], tarefa))

        for item in sem:
            poe((-1, 1), (None, item))
        for g in raizes:
            poe((g.ordem, 0), (g, None))

        def solta(g):
            """One user of g's files less; with none left they go, and g leaves its parent."""
            while g is not None:
                g.abertos -= 1
                if g.abertos:
                    return
                for ext in ('', '.gch'):
                    if os.path.exists(g.h + ext):
                        os.remove(g.h + ext)
                g = g.pai

        def escrito(g, ok):
            if ok:
                g.abertos = len(g.membros) + len(g.filhos)
                for item in g.membros:
                    poe((g.ordem, 1), (g, item))
                for f in g.filhos:
                    poe((f.ordem, 0), (f, None))
                return
            # Its members and those of the shared headers that were to be built on it go with
            # its parent, whose lines they all begin with.
            pai = g.pai
            itens = [item for d in g.subarvore() for item in d.membros]
            if pai is not None:
                pai.abertos += len(itens)
            for item in itens:
                poe((pai.ordem, 1) if pai else (-1, 1), (pai, item))
            solta(pai)

        def trabalha():
            while True:
                with self.lock:
                    while not prontas and ativas[0]:
                        self.lock.wait()
                    if not prontas:
                        return
                    _, _, (g, item) = heapq.heappop(prontas)
                    ativas[0] += 1
                if item is None:
                    ok = self.escreve(g)
                else:
                    self.verifica(g, item)
                with self.lock:
                    if item is None:
                        escrito(g, ok)
                    else:
                        solta(g)
                    ativas[0] -= 1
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
        return p.returncode, p.stdout

    def escreve(self, g):
        """Writes the shared header; False when one of its includes does not compile (its own check
        says why) and the members go with its parent."""
        g.h = os.path.join(self.pch, 'g%d.h' % g.ordem)
        args = list(g.raiz.args) + self.instancia + self.sem_relatorio
        linhas = g.linhas
        # On the nearest ancestor that may take one more in its chain (all of them are on disk
        # until g's members are checked).
        b = g.pai
        while b is not None and (b.leve or b.cadeia >= CADEIA):
            b = b.base
        if b is not None:
            args += ['-include', b.h]
            linhas = linhas[len(b.linhas):]
            g.base, g.cadeia = b, b.cadeia + 1
        with open(g.h, 'w') as f:
            f.write(''.join('#include %s\n' % p for p in linhas))
        ok = self.compila(args + ['-x', 'c++-header', g.h, '-o', g.h + '.gch'])[0] == 0
        if ok:
            g.leve = os.path.getsize(g.h + '.gch') < LEVE
            with self.lock:
                self.compartilhados += 1
        else:
            os.remove(g.h)
            if os.path.exists(g.h + '.gch'):
                os.remove(g.h + '.gch')
        return ok

    def verifica(self, g, item):
        raiz, caminho, arq, carimbo = item
        unidade = os.path.join(self.pasta, 'unidades', hashlib.sha256(caminho.encode()).hexdigest()[:24] + '.cpp')
        if not os.path.exists(unidade):
            os.makedirs(os.path.dirname(unidade), exist_ok=True)
            with open(unidade, 'w') as f:
                f.write('#include "%s"\n' % caminho)
        fim = self.sem_relatorio + ['-fsyntax-only', '-x', 'c++', unidade]
        rc, saida = self.compila(raiz.args + (['-include', g.h] if g else []) + fim)
        if rc != 0 and g is not None and (rc != 1 or self.pch in saida or 'PLEASE submit' in saida):
            # Not an error of the header's but the compiler's with the shared header (clang has
            # crashed loading one): the verdict is the unit's alone.
            rc, saida = self.compila(raiz.args + fim)
            with self.lock:
                self.de_novo += 1
        if rc == 0:
            with open(arq, 'w') as f:
                f.write(carimbo)
        else:
            if os.path.exists(arq):
                os.remove(arq)
            with self.lock:
                self.falhas.append((caminho, saida))


def ensaio(compilador, pasta, modelo, tarefas):
    """The reading tried on planted headers first: a header missing an include fails even though
    it shares a precompiled header with one that has it after the shared part; a shared header
    built on another and one holding a header checked with it keep the verdicts; when a shared
    header does not compile its members are checked without it; a header is checked again when a
    header it includes changes, and only then."""
    arv = os.path.join(pasta, 'arvore')
    shutil.rmtree(pasta, ignore_errors=True)
    src = os.path.join(arv, 'src')
    os.makedirs(src)
    meio = '#pragma once\n#include "Dep.h"\n#include <vector>\n'
    arquivos = {
        'Dep.h': '#pragma once\n#include <map>\n',
        'Meio.h': meio,
        'Completo.h': '#pragma once\n// with what it uses\n#include "Meio.h"\n#include <set>\n'
                      'inline std::map<int, std::set<int>> completo;\n',
        'Outro.h': '#pragma once\n#include "Meio.h"\ninline std::vector<int> outro;\n',
        'Solto.h': '#pragma once\n#include "Dep.h"\ninline std::map<int, int> solto;\n',
        'Falta.h': '#pragma once\n#include "Meio.h"\ninline std::set<int> falta;\n',
    }

    def escreve(nome, conteudo):
        with open(os.path.join(src, nome), 'w') as f:
            f.write(conteudo)

    for nome, conteudo in arquivos.items():
        escreve(nome, conteudo)
    raiz = Raiz(src, [], modelo.args)
    # (what changes, headers expected to fail, shared headers, headers checked): Dep.h is checked
    # with the shared header holding it, Meio.h with one built on that; the shared header holding
    # a Meio.h that does not compile is not used.
    passos = [
        (None, ['Falta.h'], 2, 6),
        (('Meio.h', meio + 'inline std::set<int> meio;\n'),
         ['Completo.h', 'Falta.h', 'Meio.h', 'Outro.h'], 0, 4),
        (('Meio.h', meio), ['Falta.h'], 1, 4),
        (('Dep.h', '#pragma once\n'), ['Completo.h', 'Falta.h', 'Solto.h'], 2, 6),
        (None, ['Completo.h', 'Falta.h', 'Solto.h'], None, 3),
    ]
    for mudanca, esperadas, compartilhados, checados in passos:
        if mudanca:
            escreve(*mudanca)
        v = Verificacao(compilador, os.path.join(pasta, 'trabalho'), [raiz], tarefas, minimo=2)
        _, n = v.roda()
        obtido = (sorted(os.path.basename(c) for c, _ in v.falhas), v.compartilhados, n)
        if obtido[0] != esperadas or obtido[2] != checados or compartilhados not in (None, obtido[1]):
            return ('planted headers, after %s: expected %s to fail, %s shared headers, %d checked; '
                    'got %s, %d, %d' % ((mudanca[0] if mudanca else 'no change', esperadas,
                                         compartilhados, checados) + obtido))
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
    print('%d headers, %d checked alone (%d shared precompiled headers, %d checked again without), '
          '%d failed' % (total, checados, v.compartilhados, v.de_novo, len(v.falhas)))
    for caminho, saida in sorted(v.falhas):
        print('\n== %s does not compile alone:' % caminho)
        print('\n'.join(saida.splitlines()[:20]))
    return 1 if v.falhas else 0


if __name__ == '__main__':
    sys.exit(main())
