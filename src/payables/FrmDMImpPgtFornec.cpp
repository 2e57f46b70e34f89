#include "payables/FrmDMImpPgtFornec.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/Utf8.h"
#include "payables/PgtFornec.h"
#include "reports/Relatorio.h"

#include <QVariantMap>

namespace {

// Every row carries every column, so the layout's fields are always in the data; a section
// without lines still prints its heading over one empty line.
QVariantMap linhaImpPF(int iSecao)
{
    QVariantMap m;
    for (const char* c : {"CAB_TITULO", "CAB_SUBTITULO", "T1", "T2"})
        m.insert(QString::fromLatin1(c), QString());
    for (int i = 1; i <= 9; ++i)
        for (const char* p : {"HE", "HP", "E", "P"})
            m.insert(QString::fromLatin1(p) + QString::number(i), QString());
    m.insert(QStringLiteral("SECAO"), iSecao);
    if (iSecao == 1) {
        m.insert(QStringLiteral("CAB_TITULO"), QStringLiteral("ENTRADAS"));
        m.insert(QStringLiteral("CAB_SUBTITULO"), QStringLiteral("TOTAIS R$"));
        const QStringList t = {s("Número"), s("Data"),   s("Produtos "), s("Sub. Trib."), s("Frete"),
                               s("Seguro"), s("Outros "), s("Descontos"), s("Total")};
        for (int i = 0; i < t.size(); ++i)
            m.insert(QStringLiteral("HE%1").arg(i + 1), t.at(i));
    } else if (iSecao == 2) {
        m.insert(QStringLiteral("CAB_TITULO"), QStringLiteral("TOTAIS R$"));
    } else {
        m.insert(QStringLiteral("CAB_TITULO"), QStringLiteral("PAGAMENTOS"));
        const QStringList t = {s("Data"),    s("Bom para"), s("Forma"), s("Número"),     s("Valor R$"),
                               s("Parcela"), s("Agência"),  s("Banco"), s("Banco/Conta")};
        for (int i = 0; i < t.size(); ++i)
            m.insert(QStringLiteral("HP%1").arg(i + 1), t.at(i));
    }
    return m;
}

QString dataImpPF(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

std::unique_ptr<TRelatorio> TFrmDMImpPgtFornec::CarregaDados()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ImpPgtFornec"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgt;
    p.iCodFor = iCodFor;
    p.Le();
    r->DefineParametro(QStringLiteral("CM_RAZ_SOC"), p.sFornecedor);
    r->DefineParametro(QStringLiteral("CM_FAN_TAS"), p.sFantasia);
    r->DefineParametro(QStringLiteral("CM_CNPJ_FOR"), p.sCnpj);
    r->DefineParametro(QStringLiteral("geracao"), m_p.DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm")));

    QList<QVariantMap> linhas;
    for (const TEntradaPgtFornec& e : p.Entradas) {
        QVariantMap m = linhaImpPF(1);
        const QStringList v = {e.sNr,           dataImpPF(e.data), e.produtos.Texto(), e.st.Texto(), e.frete.Texto(),
                               e.seguro.Texto(), e.outros.Texto(),  e.desconto.Texto(), e.geral.Texto()};
        for (int i = 0; i < v.size(); ++i)
            m.insert(QStringLiteral("E%1").arg(i + 1), v.at(i));
        linhas << m;
    }
    if (p.Entradas.isEmpty())
        linhas << linhaImpPF(1);
    const QList<std::pair<QString, QString>> totais = {{s("Entradas"), sEntradas}, {s("Descontos"), sDescontos},
                                                       {s("Acréscimos"), sAcrescimo}, {s("A pagar"), sPagar},
                                                       {s("Lançado"), sLancado}, {s("Dívida restante"), sRestante}};
    for (const auto& [rotulo, valor] : totais) {
        QVariantMap m = linhaImpPF(2);
        m.insert(QStringLiteral("T1"), rotulo);
        m.insert(QStringLiteral("T2"), valor);
        linhas << m;
    }
    for (const TPartePgtFornec& t : p.Partes) {
        QVariantMap m = linhaImpPF(3);
        // The good-for date only of the forms that have one, as the payment window shows it.
        const bool bBomPara = t.sForma == Codigo(TFormaPagamento::Cheque) || t.sForma == Codigo(TFormaPagamento::Boleto)
                              || t.sForma == Codigo(TFormaPagamento::Deposito);
        const QStringList v = {dataImpPF(t.data), bBomPara ? dataImpPF(t.bomPara) : QString(), TPgtFornec::TextoForma(t.sForma),
                               t.sNumero,         t.valor.Texto(), t.sParcela, t.sAgencia, t.sBanco, t.sConta};
        for (int i = 0; i < v.size(); ++i)
            m.insert(QStringLiteral("P%1").arg(i + 1), v.at(i));
        linhas << m;
    }
    if (p.Partes.isEmpty())
        linhas << linhaImpPF(3);
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    return r;
}

bool TFrmDMImpPgtFornec::Imprimir()
{
    return TRelatorio::VisualizaCarregado(CarregaDados(), m_erro);
}

bool TFrmDMImpPgtFornec::GerarPDF(const QString& sCaminho)
{
    // The path is kept as chosen: turning it to upper case would name another folder here.
    return TRelatorio::GeraPDFCarregado(CarregaDados(), sCaminho, m_erro);
}
