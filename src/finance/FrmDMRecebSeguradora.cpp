/*
 * Prints or saves one insurer receipt by flattening it into a single list of report rows.
 * CarregaDados reads the insurer, orders and entries again from the two codes, while the six
 * totals are the texts the caller handed over, not sums made here. SECAO tells the rows apart: 1
 * for orders, 2 for totals, 3 for entries. Imprimir and GerarPDF each load a new report, so the
 * codes and texts must be set before either is called.
 */
#include "finance/FrmDMRecebSeguradora.h"

#include "finance/RecebSeguradora.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QVariantMap>

namespace {

// Every row carries every column, so the layout's fields are always in the data; a section
// without lines still prints its heading over one empty line.
const QStringList kColunasDMRecebSeg = {s("SECAO"), s("CAB_TITULO"), s("HO1"), s("HO2"), s("HO3"), s("HO4"), s("HO5"), s("HO6"),
                                        s("HO7"), s("HO8"), s("HE1"), s("HE2"), s("HE3"), s("HE4"), s("HE5"), s("HE6"),
                                        s("HT1"), s("HT2"), s("O1"), s("O2"), s("O3"), s("O4"), s("O5"), s("O6"),
                                        s("O7"), s("O8"), s("E1"), s("E2"), s("E3"), s("E4"), s("E5"), s("E6"),
                                        s("T1"), s("T2")};

// Gives a row with its section number and headings filled and the value columns blank, so the
// caller adds just the values. For section 2 only SECAO and CAB_TITULO have content until T1 and
// T2 are set.
QVariantMap linhaDMRecebSeg(int iSecao)
{
    QVariantMap m;
    for (const QString& c : kColunasDMRecebSeg)
        m.insert(c, QString());
    m.insert(s("SECAO"), iSecao);
    if (iSecao == 1) {
        m.insert(s("CAB_TITULO"), s("ORDENS DE SERVIÇO"));
        const QStringList t = {s("OS Nº"), s("Data"), s("Total R$"), s("Cliente"), s("Veículo"), s("Placa"), s("Nº Sinistro"),
                               s("Nº Apólice")};
        // Headings are numbered by position, so this list and the order values in CarregaDados
        // must keep the same order: "Total R$" is third and lands in HO3, over the amount in O3.
        for (int i = 0; i < t.size(); ++i)
            m.insert(QStringLiteral("HO%1").arg(i + 1), t.at(i));
    } else if (iSecao == 2) {
        m.insert(s("CAB_TITULO"), s("TOTAIS R$"));
    } else {
        m.insert(s("CAB_TITULO"), s("RECEBIMENTOS"));
        const QStringList t = {s("Vencimento"), s("Descrição"), s("Valor"), s("Categoria"), s("Situação"), s("Banco/Conta")};
        for (int i = 0; i < t.size(); ++i)
            m.insert(QStringLiteral("HE%1").arg(i + 1), t.at(i));
    }
    return m;
}

} // namespace

std::unique_ptr<TRelatorio> TFrmDMRecebSeguradora::CarregaDados()
{
    // Drops the error of an earlier call, which would otherwise outlive a load that succeeds.
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpRecebSeguradora"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    TRecebSeguradora receb(m_p);
    receb.iCodSeg = iCodSeg;
    receb.iCodReceb = iCodReceb;
    receb.LeSeguradora();
    receb.LeOrdens();
    receb.LeEntradas();
    r->DefineParametro(s("CM_NOM_SEG"), receb.sNomeSeg);
    r->DefineParametro(s("CM_CNPJ"), receb.sCnpjSeg);
    r->DefineParametro(s("geracao"), m_p.DataHoraServidor().toString(s("dd/MM/yyyy hh:mm:ss")));

    QList<QVariantMap> linhas;
    const QString data = s("dd/MM/yyyy");
    for (const TOrdemRecebSeg& o : receb.Ordens) {
        QVariantMap m = linhaDMRecebSeg(1);
        const QStringList v = {o.sNumOs, o.saida.toString(data), TRecebSeguradora::Valor(o.iValTot), o.sCliente, o.sVeiculo,
                               o.sPlaca, o.sSinistro, o.sApolice};
        for (int i = 0; i < v.size(); ++i)
            m.insert(QStringLiteral("O%1").arg(i + 1), v.at(i));
        linhas << m;
    }
    if (receb.Ordens.isEmpty())
        linhas << linhaDMRecebSeg(1);
    const QList<std::pair<QString, QString>> totais = {
        {s("OS sendo recebidas"), sOSSendoReceb}, {s("Descontos"), sDescontos}, {s("Acréscimos"), sAcrescimo},
        {s("A receber"), sReceber},               {s("Lançado"), sLancado},     {s("Dívida restante"), sRestante}};
    // Six rows come out whatever the texts hold; an empty text still prints its label.
    for (const auto& [rotulo, valor] : totais) {
        QVariantMap m = linhaDMRecebSeg(2);
        m.insert(s("T1"), rotulo);
        m.insert(s("T2"), valor);
        linhas << m;
    }
    for (const TEntradaRecebSeg& e : receb.Entradas) {
        QVariantMap m = linhaDMRecebSeg(3);
        // Follows the HE headings, not the window's grid: here the description is E2 and the value
        // E3, while the grid shows the value first.
        const QStringList v = {e.vencimento.toString(data), e.sDescricao, TRecebSeguradora::Valor(e.iValor), e.sCategoria,
                               e.sSituacao, e.sConta};
        for (int i = 0; i < v.size(); ++i)
            m.insert(QStringLiteral("E%1").arg(i + 1), v.at(i));
        linhas << m;
    }
    if (receb.Entradas.isEmpty())
        linhas << linhaDMRecebSeg(3);
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    return r;
}

bool TFrmDMRecebSeguradora::Imprimir()
{
    return TRelatorio::VisualizaCarregado(CarregaDados(), m_erro);
}

bool TFrmDMRecebSeguradora::GerarPDF(const QString& sCaminho)
{
    // The path is kept as chosen: turning it to upper case would name another folder here.
    return TRelatorio::GeraPDFCarregado(CarregaDados(), sCaminho, m_erro);
}
