#!/usr/bin/env python3
"""Writes the program's NF-e/NFC-e services file (src/dfe/core/servicos/ZvNFeServicos.ini) from
the public address tables in referencia/nfe-enderecos: every state's web services for both
models and environments, through the authorizer that serves it, and every state's NFC-e QR-code
and consult addresses.

    tools/gera_servicos_nfe.py [--confere]

With --confere nothing is written: the exit status is 1 when the shipped file differs from what
the tables give (run it after the tables change)."""

import json
import pathlib
import sys
import xml.etree.ElementTree as ET

RAIZ = pathlib.Path(__file__).resolve().parent.parent
TABELAS = RAIZ / "referencia" / "nfe-enderecos"
DESTINO = RAIZ / "src" / "dfe" / "core" / "servicos" / "ZvNFeServicos.ini"

UFS = "AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO".split()
AMBIENTES = [("P", "producao", "1"), ("H", "homologacao", "2")]

# The table's service names, in the order written, with the key the program reads (the service
# name it asks for and the version it asks with).
SERVICOS = [
    ("NfeStatusServico", "NfeStatusServico_4.00"),
    ("NfeAutorizacao", "NfeAutorizacao_4.00"),
    ("NfeRetAutorizacao", "NfeRetAutorizacao_4.00"),
    ("NfeConsultaProtocolo", "NfeConsultaProtocolo_4.00"),
    ("NfeInutilizacao", "NfeInutilizacao_4.00"),
    ("RecepcaoEvento", "RecepcaoEvento_4.00"),
    ("NfeConsultaCadastro", "NfeConsultaCadastro_4.00"),
    ("CscNFCe", "AdministrarCSCNFCe_1.00"),
]
# The national environment's: the distribution, and the NF-e's EPEC, which goes to its event
# service.
SERVICOS_AN = [("NfeDistribuicaoDFe", "NFeDistribuicaoDFe_1.00"), ("RecepcaoEvento", "RecepcaoEvento_4.00"),
               ("RecepcaoEvento", "EventoEPEC_4.00")]
# The table's authorizers and the section names the program knows them by.
SECAO_AUTORIZADOR = {"SVCAN": "SVC-AN", "SVCRS": "SVC-RS"}


def le_ws(arquivo):
    """{sigla: {ambiente: {servico: url}}} of one model's table; empty addresses left out."""
    r = {}
    for uf in ET.parse(TABELAS / arquivo).getroot().findall("UF"):
        sigla = uf.findtext("sigla").strip()
        for _, nome, _ in AMBIENTES:
            amb = uf.find(nome)
            servicos = {}
            if amb is not None:
                for s in amb:
                    url = (s.text or "").strip()
                    if url:
                        servicos[s.tag] = url
            r.setdefault(sigla, {})[nome] = servicos
    return r


def linhas_servicos(servicos, lista=SERVICOS):
    return [f"{chave}={servicos[nome]}" for nome, chave in lista if nome in servicos]


def secao(nome, linhas):
    return [f"[{nome}]"] + linhas + [""]


def gera():
    autorizadores = json.loads((TABELAS / "autorizadores.json").read_text(encoding="utf-8"))
    consultas = json.loads((TABELAS / "uri_consulta_nfce.json").read_text(encoding="utf-8"))
    ws55 = le_ws("wsnfe_4.00_mod55.xml")
    ws65 = le_ws("wsnfe_4.00_mod65.xml")

    saida = [
        "; Serviços da NF-e e da NFC-e: seção Modelo_Autorizador_Ambiente (P produção, H homologação);",
        "; chave Servico_Versao = endereço; Usar = seção que atende os serviços que faltam nesta.",
        "; URL-QRCode e URL-ConsultaNFCe: endereços da consulta pública da NFC-e do estado.",
        "; Gerado por tools/gera_servicos_nfe.py a partir de referencia/nfe-enderecos.",
        "",
    ]
    for suf, amb, tp_amb in AMBIENTES:
        an = f"NFe_AN_{suf}"
        # The shared authorizers of the NF-e, then the national environment.
        for sigla in ("SVRS", "SVAN", "SVCAN", "SVCRS"):
            nome = SECAO_AUTORIZADOR.get(sigla, sigla)
            saida += secao(f"NFe_{nome}_{suf}", linhas_servicos(ws55[sigla][amb]) + [f"Usar={an}"])
        saida += secao(an, linhas_servicos(ws55["AN"][amb], SERVICOS_AN))
        for uf in UFS:
            autorizador = autorizadores["55"][uf]
            if autorizador == uf:
                linhas = linhas_servicos(ws55[uf][amb]) + [f"Usar={an}"]
            else:
                linhas = [f"Usar=NFe_{SECAO_AUTORIZADOR.get(autorizador, autorizador)}_{suf}"]
            saida += secao(f"NFe_{uf}_{suf}", linhas)

        saida += secao(f"NFCe_SVRS_{suf}", linhas_servicos(ws65["SVRS"][amb]))
        for uf in UFS:
            autorizador = autorizadores["65"][uf]
            proprios = ws65.get(uf, {}).get(amb, {})
            linhas = linhas_servicos(proprios) if autorizador == uf else []
            if "NfeConsultaQR" in proprios:
                linhas.append(f"URL-QRCode={proprios['NfeConsultaQR']}")
            if consultas[tp_amb].get(uf):
                linhas.append(f"URL-ConsultaNFCe={consultas[tp_amb][uf]}")
            if autorizador != uf:
                linhas.append(f"Usar=NFCe_{autorizador}_{suf}")
            saida += secao(f"NFCe_{uf}_{suf}", linhas)
    return "\n".join(saida).rstrip("\n") + "\n"


def main():
    texto = gera()
    if "--confere" in sys.argv[1:]:
        atual = DESTINO.read_text(encoding="utf-8") if DESTINO.exists() else ""
        if atual != texto:
            print(f"{DESTINO.relative_to(RAIZ)} difere das tabelas; rode tools/gera_servicos_nfe.py", file=sys.stderr)
            return 1
        return 0
    DESTINO.write_text(texto, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
