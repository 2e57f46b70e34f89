#include "services/DesOs.h"

#include "core/StatusDocumento.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariantMap>
#include <QVector>

namespace {
const QString& formatoValor()
{
    static const QString f = QStringLiteral("#,##0.00");
    return f;
}
} // namespace

TDesOs::TOrdem TDesOs::LeOrdem()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_CLI, CM_STA_TUS, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_DES, CM_DES_PC, CM_DES_SV, "
                             "CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = :OS"));
    q.bindValue(QStringLiteral(":OS"), m_iCodOS);
    Executa(q);
    TOrdem o;
    if (!q.next())
        return o;
    o.bExiste = true;
    o.iCodCli = q.value(0).toInt();
    o.sStatus = q.value(1).toString();
    o.dValPcs = TCentavos::DeColuna(q.value(2));
    o.dValSvs = TCentavos::DeColuna(q.value(3));
    o.dValDes = TCentavos::DeColuna(q.value(4));
    o.dDesPc = TCentavos::DeColuna(q.value(5));
    o.dDesSv = TCentavos::DeColuna(q.value(6));
    o.dValTot = TCentavos::DeColuna(q.value(7));
    return o;
}

void TDesOs::Abre()
{
    const TOrdem o = LeOrdem();
    dTotOS = o.dValTot + o.dValDes + o.dDesPc + o.dDesSv;
    dTotPC = o.dValPcs;
    dTotSV = o.dValSvs;
    dDescPc = o.dDesPc;
    dDescSV = o.dDesSv;
}

TCentavos TDesOs::TotalDaCaixa(TCaixa caixa) const
{
    switch (caixa) {
    case TCaixa::Produtos:
        return dTotPC;
    case TCaixa::Servicos:
        return dTotSV;
    case TCaixa::Geral:
        break;
    }
    return dTotOS;
}

bool TDesOs::DescontoPorPorcentagem(TCaixa caixa, const QString& sPorc, QString& sDesconto) const
{
    if (sPorc.trimmed().isEmpty()) {
        sDesconto = QStringLiteral("0,00");
        return true;
    }
    bool ok = false;
    const double dPorc = Texto::StrToFloat(sPorc, &ok);
    if (!ok)
        return false;
    sDesconto = Texto::FormatFloat(formatoValor(), TotalDaCaixa(caixa).Reais() * dPorc / 100);
    return true;
}

bool TDesOs::DescontoPorValor(const QString& sValor, QString& sDesconto)
{
    if (sValor.trimmed().isEmpty()) {
        sDesconto = QStringLiteral("0,00");
        return true;
    }
    bool ok = false;
    const double dValor = Texto::StrToFloat(sValor, &ok);
    if (!ok)
        return false;
    sDesconto = Texto::FormatFloat(formatoValor(), dValor);
    return true;
}

bool TDesOs::PodeAlterarOS(const QString& sStatus)
{
    static const QStringList fechadas{Codigo(TStatusDocumento::Cancelada), Codigo(TStatusDocumento::Caixa), Codigo(TStatusDocumento::Carteira),
                                      Codigo(TStatusDocumento::Faturada), Codigo(TStatusDocumento::Quitada)};
    if (!fechadas.contains(sStatus.trimmed()))
        return true;
    m_p.Mensagens().Aviso(s("Essa OS/ORÇAMENTO está marcada como: ") + sStatus.trimmed() + QStringLiteral(",") + QStringLiteral(" ")
                              + s("Portanto não poderá ser alterada."),
                          kAviso);
    return false;
}

bool TDesOs::LancaDesconto(TCaixa caixa, const QString& sDescontoDe)
{
    IMensagens& msg = m_p.Mensagens();
    const TOrdem o = LeOrdem();
    const bool bGeral = caixa == TCaixa::Geral;

    // 1. The other kind of discount is about to be dropped.
    if (bGeral && (o.dDesSv.Positivo() || o.dDesPc.Positivo())
        && !msg.Pergunta(s("Ao lançar um desconto GERAL, os descontos diferenciados sobre produtos e serviços serão "
                           "zerados. Deseja continuar?"),
                         QStringLiteral("Pergunta")))
        return false;
    if (!bGeral && o.dValDes.Positivo()
        && !msg.Pergunta(s("Ao lançar um desconto DIFERENCIADO, o desconto GERAL será zerado. Deseja continuar?"),
                         QStringLiteral("Pergunta")))
        return false;

    // 2. Nothing to give a discount on.
    const TCentavos dTotal = caixa == TCaixa::Produtos ? o.dValPcs : caixa == TCaixa::Servicos ? o.dValSvs : o.Bruto();
    if (!dTotal.Positivo()) {
        msg.Aviso(caixa == TCaixa::Produtos   ? s("O total dos produtos é igual a zero")
                  : caixa == TCaixa::Servicos ? s("O total dos serviços é igual a zero")
                                              : s("O total geral é igual a zero"),
                  kAviso);
        return false;
    }

    // 3. The amount, as "Desconto de:" shows it. A negative one would raise the order's total
    // with nobody's authorisation, so it is no discount either.
    bool ok = false;
    const double dValor = Texto::Arredonda(Texto::StrToFloat(QString(sDescontoDe).remove(QLatin1Char('.')), &ok));
    if (!ok || dValor < 0) {
        msg.Informacao(QStringLiteral("Valor incorreto"), kInformacao);
        return false;
    }
    // A number the discount's column cannot keep (1e20, NaN) is refused with its notice.
    const QString coluna = caixa == TCaixa::Produtos   ? QStringLiteral("CM_DES_PC")
                           : caixa == TCaixa::Servicos ? QStringLiteral("CM_DES_SV")
                                                       : QStringLiteral("CM_VAL_DES");
    if (!Colunas::Avisa(msg, Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_CAD_OS"), coluna, dValor, QStringLiteral("Desconto de"))))
        return false;

    const TCentavos valor = TCentavos::DeReais(dValor);

    // 4. No more than there is.
    if (valor > dTotal) {
        msg.Aviso(caixa == TCaixa::Produtos   ? s("O valor do desconto não pode ser maior que o valor total dos produtos.")
                  : caixa == TCaixa::Servicos ? s("O valor do desconto não pode ser maior que o valor total dos serviços.")
                                              : s("O valor do desconto não pode ser maior que o valor total."),
                  kAviso);
        return false;
    }

    // 5. The order's whole discount after this one against the limit of who gives it.
    const TCentavos dDescontoTotal = caixa == TCaixa::Produtos   ? valor + o.dDesSv
                                     : caixa == TCaixa::Servicos ? valor + o.dDesPc
                                                                 : valor;
    const double dPorc = o.Bruto().Positivo() ? Texto::RoundTo2(dDescontoTotal.Reais() * 100 / o.Bruto().Reais(), -2) : 0;
    if (m_p.DescontoServicos(dPorc) == TDMPrincipal::kDescontoRecusado)
        return false;

    // 6. A closed order takes no change.
    if (!PodeAlterarOS(o.sStatus))
        return false;

    // Everything one discount changes goes together or not at all.
    TUnitOfWork unidade(m_p.DBAUTO());
    TOrdem nova = o;
    if (bGeral) {
        nova.dDesPc = TCentavos();
        nova.dDesSv = TCentavos();
    } else {
        nova.dValDes = TCentavos();
    }
    (caixa == TCaixa::Produtos ? nova.dDesPc : caixa == TCaixa::Servicos ? nova.dDesSv : nova.dValDes) = valor;
    nova.dValTot = o.Bruto() - nova.dValDes - nova.dDesPc - nova.dDesSv;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CAD_OS SET CM_USER_DESC = :USR, CM_VAL_DES = :VD, CM_DES_PC = :DP, CM_DES_SV = :DS, "
                             "CM_VAL_TOT = :TOT WHERE CM_COD_OS = :OS") +
              // A budget is taken only while it still is one: another station may have turned it
              // into an order, owed through a payment control this discount would leave behind.
              (m_bOrc ? QStringLiteral(" AND CM_TIP = 'OC'") : QString()));
    q.bindValue(QStringLiteral(":USR"), m_p.sLoginUsado.left(50));
    q.bindValue(QStringLiteral(":VD"), nova.dValDes.ParaColuna());
    q.bindValue(QStringLiteral(":DP"), nova.dDesPc.ParaColuna());
    q.bindValue(QStringLiteral(":DS"), nova.dDesSv.ParaColuna());
    q.bindValue(QStringLiteral(":TOT"), nova.dValTot.ParaColuna());
    q.bindValue(QStringLiteral(":OS"), m_iCodOS);
    Executa(q);
    if (m_bOrc && q.numRowsAffected() != 1) {
        msg.Informacao(s("Esse orçamento já foi efetivado e transformado em OS."), kAviso);
        return false;
    }
    RecalcLiqPc();
    RecalcLiqSv();
    if (!m_bOrc)
        ajustaControlePagamento(nova);
    unidade.Confirma();

    dDescPc = nova.dDesPc;
    dDescSV = nova.dDesSv;
    msg.Informacao(QStringLiteral("Desconto lançado com sucesso!"), kInformacao);
    return true;
}

void TDesOs::RecalcLiqPc()
{
    recalcLiq(true);
}

void TDesOs::RecalcLiqSv()
{
    recalcLiq(false);
}

void TDesOs::recalcLiq(bool bProdutos)
{
    const TOrdem o = LeOrdem();
    const TCentavos dDesconto = bProdutos ? o.dDesPc : o.dDesSv;
    const TCentavos dTotal = bProdutos ? o.dValPcs : o.dValSvs;
    // The share of the differentiated discount in percent; none when the kind has no total.
    const double dPorc = dTotal.Positivo() ? dDesconto.Reais() * 100 / dTotal.Reais() : 0;
    const QString tabela = bProdutos ? QStringLiteral("TAB_PEC_OS") : QStringLiteral("TAB_SVC_OS");
    const QString chave = bProdutos ? QStringLiteral("CM_COD_POS") : QStringLiteral("CM_COD_SOS");

    QSqlQuery linhas(m_p.DBAUTO());
    linhas.prepare(QStringLiteral("SELECT %1, CM_VAL_TOT FROM %2 WHERE CM_COD_OS = :OS ORDER BY %1").arg(chave, tabela));
    linhas.bindValue(QStringLiteral(":OS"), m_iCodOS);
    Executa(linhas);
    QVector<QPair<int, TCentavos>> liquidos;
    while (linhas.next()) {
        const TCentavos dTot = TCentavos::DeColuna(linhas.value(1));
        liquidos.append({linhas.value(0).toInt(),
                         dTot.Positivo() ? TCentavos::DeReais(dTot.Reais() - dTot.Reais() * dPorc / 100) : TCentavos()});
    }
    QSqlQuery grava(m_p.DBAUTO());
    grava.prepare(QStringLiteral("UPDATE %1 SET CM_VAL_LIQ = :LIQ WHERE %2 = :K").arg(tabela, chave));
    for (const auto& [k, liq] : liquidos) {
        grava.bindValue(QStringLiteral(":LIQ"), liq.ParaColuna());
        grava.bindValue(QStringLiteral(":K"), k);
        Executa(grava);
    }
}

void TDesOs::ajustaControlePagamento(const TOrdem& ordem)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_CTR_PGT, CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_OS = :OS "
                             "ORDER BY CM_COD_CTR_PGT"));
    q.bindValue(QStringLiteral(":OS"), m_iCodOS);
    Executa(q);
    if (q.next()) {
        const int chave = q.value(0).toInt();
        const TCentavos dPago = TCentavos::DeColuna(q.value(1));
        QSqlQuery u(m_p.DBAUTO());
        u.prepare(QStringLiteral("UPDATE TAB_CTR_PGT SET CM_VAL_TOT = :TOT, CM_DIV_RST = :RST WHERE CM_COD_CTR_PGT = :K"));
        u.bindValue(QStringLiteral(":TOT"), ordem.dValTot.ParaColuna());
        u.bindValue(QStringLiteral(":RST"), (ordem.dValTot - dPago).ParaColuna());
        u.bindValue(QStringLiteral(":K"), chave);
        Executa(u);
        return;
    }
    QString erro;
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_CTR_PGT"), QStringLiteral("CM_COD_CTR_PGT"),
        QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) "
                       "VALUES (:CHAVE, :OS, :CLI, :TOT, 0, :RST)"),
        {{QStringLiteral("OS"), m_iCodOS},
         {QStringLiteral("CLI"), ordem.iCodCli},
         {QStringLiteral("TOT"), ordem.dValTot.ParaColuna()},
         {QStringLiteral("RST"), ordem.dValTot.ParaColuna()}},
        &erro);
    if (chave <= 0)
        throw TErroBanco(erro);
}
