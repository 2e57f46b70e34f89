#include "sales/Devolucao.h"
#include "products/ProdutoEscolhido.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/TipoFatura.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/TotaisFatura.h"
#include "sales/ImpDev.h"
#include "sales/ItensVenda.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cmath>

namespace {

// Quantities are NUMERIC(18,2): what is below half a hundredth is no difference.
constexpr double kFolgaDevolucao = 0.0005;

double qtdDevolucao(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
int chaveDevolucao(const QVariant& v) { return v.isNull() ? -1 : v.toInt(); }

// RoundTo2 of an amount in reais, as cents: the shares the conclusion takes off discounts.
TCentavos parteDevolucao(double dReais) { return TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(dReais))); }

// part × total / base in whole cents, half away from zero (a line's share of a discount).
TCentavos proporcaoDevolucao(TCentavos parte, TCentavos total, TCentavos base)
{
    if (base.Zero())
        return TCentavos();
    const __int128 num = static_cast<__int128>(parte.Centavos()) * total.Centavos();
    const __int128 den = base.Centavos();
    const bool neg = (num < 0) != (den < 0);
    const __int128 a = num < 0 ? -num : num;
    const __int128 b = den < 0 ? -den : den;
    const qint64 q = static_cast<qint64>((2 * a + b) / (2 * b));
    return TCentavos::DeCentavos(neg ? -q : q);
}

QString statusDevolucao(TStatusDevolucao st) { return Codigo(st); }

// The return's and the exchange's quantity columns keep three decimals, as the sale's and the
// order's lines do: a quantity typed past them would be stored cut while its value took the
// figure typed.
bool quantidadeEmMilesimos(IMensagens& msg, double d)
{
    if (std::abs(d * 1000 - std::round(d * 1000)) < 1e-6)
        return true;
    msg.Aviso(s("Quantidade inválida! Informe a quantidade com até três casas decimais."), kAviso);
    return false;
}

} // namespace

TDevolucao::TDevolucao(TDMPrincipal& principal) : m_p(principal) {}

Janelas::TResposta TDevolucao::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props);
}

bool TDevolucao::Aberta() const { return sStatus == statusDevolucao(TStatusDevolucao::Aberto); }

// ---- the header ---------------------------------------------------------------------------------

void TDevolucao::Novo()
{
    TUnitOfWork u(m_p.DBAUTO());
    QString erro;
    const int iCod = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_DEV_PROD_CLI"), QStringLiteral("CM_COD_DEV_CLI"),
                                               {{QStringLiteral("CM_DAT_DEV"), m_p.DataServidor()},
                                                {QStringLiteral("CM_STA_TUS"), statusDevolucao(TStatusDevolucao::Aberto)}},
                                               &erro);
    if (iCod < 1)
        throw TErroBanco(erro.isEmpty() ? s("Não foi selecionado uma Origem. Tente novamente.") : erro);
    u.Confirma();
    iCodDev = iCod;
    sStatus = statusDevolucao(TStatusDevolucao::Aberto);
    iCodCli = -1;
    iValTot = TCentavos();
    Origem = TOrigemDev();
    iCodFatura = -1;
    dValDescFatura = dTotProdSv = TCentavos();
    Recarrega();
}

bool TDevolucao::Abre(int iCod)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_STA_TUS, CM_TIP_ORG, CM_NUM_ORG, CM_COD_CLI, CM_VAL_TOT FROM "
                                               "TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"),
                                {iCod});
    if (!q.next())
        return false;
    iCodDev = iCod;
    sStatus = q.value(0).toString().trimmed();
    const QString sTipo = q.value(1).toString().trimmed();
    const int iNumero = chaveDevolucao(q.value(2));
    iCodCli = chaveDevolucao(q.value(3));
    iValTot = TCentavos::DeColuna(q.value(4));
    q.finish();
    Origem = TOrigemDev();
    iCodFatura = -1;
    dValDescFatura = dTotProdSv = TCentavos();
    if (!sTipo.isEmpty() && iNumero > 0)
        SelecionarOrigem(sTipo, iNumero);
    Recarrega();
    return true;
}

// ---- the origin ---------------------------------------------------------------------------------

bool TDevolucao::SelecionarOrigem(const QString& sTipo, int iNumero)
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    const bool bOs = sTipo.trimmed() == kOs;
    QSqlQuery q = Sql::Consulta(
        db,
        bOs ? QStringLiteral("SELECT CM_COD_OS, CM_NUM_OS, CM_DAT_SAI, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_PLC_VEC, "
                             "CM_TIP_VRJ FROM TAB_CAD_OS WHERE CM_TIP = ? AND CM_NUM_OS = ?")
            : QStringLiteral("SELECT CM_COD_VND, CM_NUM_ORC, CAST(CM_DAT_VND AS DATE), CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, "
                             "NULL, CM_TIP_VRJ FROM TAB_VND_BAL WHERE CM_TIPO = ? AND CM_NUM_ORC = ?"),
        {bOs ? kOs : kVenda, iNumero});
    if (!q.next()) {
        m_p.Mensagens().Aviso(s("A Origem selecionada não foi encontrada."), kAviso);
        return false;
    }
    Origem = TOrigemDev();
    Origem.bExiste = true;
    Origem.sTipo = bOs ? kOs : kVenda;
    Origem.iCodPk = q.value(0).toInt();
    Origem.iNumero = q.value(1).toInt();
    Origem.data = q.value(2).toDate();
    Origem.sStatus = q.value(3).toString().trimmed();
    Origem.iCodCli = chaveDevolucao(q.value(4));
    Origem.sCliente = q.value(5).toString();
    Origem.sPlaca = bOs ? q.value(6).toString() : s("SEM PLACA");
    Origem.sTipoVarejo = q.value(7).toString().trimmed();
    q.finish();
    carregaOrigem();
    return true;
}

void TDevolucao::carregaOrigem()
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    const bool bOs = Origem.sTipo == kOs;
    iCodFatura = -1;
    dValDescFatura = dTotProdSv = TCentavos();
    // The origin's invoice: the first one of its kind that holds it (a deposit invoice is none).
    const QVariant fatura = Sql::Primeiro(
        db,
        QStringLiteral("SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F ON F.CM_COD_FATURA = "
                       "I.CM_COD_FATURA WHERE I.CM_COD_OS = ? AND I.CM_COD_VND = ? AND "
                       "COALESCE(NULLIF(TRIM(F.CM_TIPO_FATURA), ''), ?) <> ? ORDER BY I.CM_COD_ITEM_FATURA"),
        {bOs ? Origem.iCodPk : -1, bOs ? -1 : Origem.iCodPk, Codigo(TTipoFatura::Normal), Codigo(TTipoFatura::Sinal)});
    if (fatura.isValid() && !fatura.isNull()) {
        iCodFatura = fatura.toInt();
        dValDescFatura = TCentavos::DeColuna(
            Sql::Primeiro(db, QStringLiteral("SELECT CM_TOT_DES FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura}));
        const QVariantList f{iCodFatura};
        dTotProdSv =
            TCentavos::DeColuna(Sql::Primeiro(db,
                                              QStringLiteral("SELECT COALESCE(SUM(P.CM_VAL_LIQ), 0) FROM TAB_PEC_OS P WHERE "
                                                             "P.CM_COD_OS IN (SELECT I.CM_COD_OS FROM TAB_ITENS_FATURA I WHERE "
                                                             "I.CM_COD_FATURA = ? AND I.CM_COD_OS > 0)"),
                                              f))
            + TCentavos::DeColuna(Sql::Primeiro(db,
                                                QStringLiteral("SELECT COALESCE(SUM(S.CM_VAL_LIQ), 0) FROM TAB_SVC_OS S WHERE "
                                                               "S.CM_COD_OS IN (SELECT I.CM_COD_OS FROM TAB_ITENS_FATURA I "
                                                               "WHERE I.CM_COD_FATURA = ? AND I.CM_COD_OS > 0)"),
                                                f))
            + TCentavos::DeColuna(Sql::Primeiro(db,
                                                QStringLiteral("SELECT COALESCE(SUM(V.CM_VAL_LIQ), 0) FROM TAB_ITE_VND V WHERE "
                                                               "V.CM_COD_VND IN (SELECT I.CM_COD_VND FROM TAB_ITENS_FATURA I "
                                                               "WHERE I.CM_COD_FATURA = ? AND I.CM_COD_VND > 0)"),
                                                f));
    }
}

bool TDevolucao::DefineOrigem(const QString& sTipo, int iNumero)
{
    if (!SelecionarOrigem(sTipo, iNumero))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    QString sCpf = QStringLiteral(" ");
    if (Origem.iCodCli > 1)
        sCpf = Sql::Primeiro(db, QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {Origem.iCodCli})
                   .toString()
                   .left(20);
    TUnitOfWork u(db);
    // Only while the return is still open and without lines: another station may have gone on.
    if (ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_CPF_CLI = ?, CM_COD_CLI = ?, CM_NOM_CLI = ?, CM_TIP_ORG = ?, "
                                      "CM_DAT_ORG = ?, CM_COD_ORG = ?, CM_NUM_ORG = ? WHERE CM_COD_DEV_CLI = ? AND "
                                      "CM_STA_TUS = ? AND NOT EXISTS (SELECT 1 FROM TAB_ITEM_DEV_PROD_CLI I WHERE "
                                      "I.CM_COD_DEV_CLI = TAB_DEV_PROD_CLI.CM_COD_DEV_CLI)"),
                       {sCpf, Origem.iCodCli, Origem.sCliente.left(150), Origem.sTipo, Origem.data, Origem.iCodPk,
                        Origem.iNumero, iCodDev, statusDevolucao(TStatusDevolucao::Aberto)})
        != 1) {
        m_p.Mensagens().Aviso(s("A devolução foi alterada em outro computador. Abra-a novamente."), kAviso);
        return false;
    }
    u.Confirma();
    iCodCli = Origem.iCodCli;
    TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, m_p.Mensagens(), s("A origem da devolução foi gravada."));
    return true;
}

TCentavos TDevolucao::Liquido(TCentavos iValLiq) const
{
    if (!dValDescFatura.Positivo() || dTotProdSv.Zero())
        return iValLiq;
    const double dPerc = Texto::RoundTo2(iValLiq.Reais() * 100.0 / dTotProdSv.Reais());
    return iValLiq - parteDevolucao(dValDescFatura.Reais() * dPerc / 100.0);
}

void TDevolucao::Recarrega()
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    Linhas.clear();
    Trocas.clear();
    LinhasOrigem.clear();
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_COD_ITEM_DEV, CM_COD_PK, CM_COD_EST, CM_QTD_DEV, CM_QTD_TROCA, "
                                                   "CM_UNI_DAD, CM_COD_PROD, CM_DES_PROD, CM_TIP_DEV, CM_TIP_ITEM, CM_VAL_UNIT, "
                                                   "CM_VAL_TOT FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? ORDER BY "
                                                   "CM_COD_ITEM_DEV"),
                                    {iCodDev});
        while (q.next()) {
            TLinhaDev l;
            l.iCod = q.value(0).toInt();
            l.iCodPk = chaveDevolucao(q.value(1));
            l.iCodEst = chaveDevolucao(q.value(2));
            l.dQtd = qtdDevolucao(q.value(3));
            l.dQtdTroca = qtdDevolucao(q.value(4));
            l.sUnidade = q.value(5).toString().trimmed();
            l.sCodigo = q.value(6).toString();
            l.sDescricao = q.value(7).toString();
            l.sTipoDev = q.value(8).toString().trimmed();
            l.sTipoItem = q.value(9).toString().trimmed();
            l.iValUnit = TCentavos::DeColuna(q.value(10));
            l.iValTot = TCentavos::DeColuna(q.value(11));
            Linhas << l;
        }
    }
    {
        QSqlQuery q = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_COD_ITE_VND, CM_QTD_ITE, CM_UNI_ADE, CM_COD_ITE, CM_DES_ITE, "
                                                   "CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI = ? "
                                                   "UNION ALL SELECT CM_COD_POS, CM_QTD_POS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, "
                                                   "CM_VAL_UNI, CM_VAL_TOT FROM TAB_PEC_OS WHERE CM_COD_DEV_CLI = ?"),
                                    {iCodDev, iCodDev});
        while (q.next()) {
            TItemTrocaDev t;
            t.iCod = q.value(0).toInt();
            t.dQtd = qtdDevolucao(q.value(1));
            t.sUnidade = q.value(2).toString().trimmed();
            t.sCodigo = q.value(3).toString();
            t.sDescricao = q.value(4).toString();
            t.iValUnit = TCentavos::DeColuna(q.value(5));
            t.iValTot = TCentavos::DeColuna(q.value(6));
            Trocas << t;
        }
    }
    if (!Origem.bExiste)
        return;
    // The origin's own lines, and those this return added to it.
    const bool bOs = Origem.sTipo == kOs;
    const QString sql =
        bOs ? QStringLiteral("SELECT 'PROD', CM_COD_POS, CM_COD_EST, CM_COD_DEV_CLI, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                             "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS FROM TAB_PEC_OS WHERE CM_COD_OS = ? OR "
                             "CM_COD_DEV_CLI = ? UNION ALL SELECT 'SV', CM_COD_SOS, CM_COD_SV, -1, CM_COD_SVS, CM_DES_SOS, "
                             "'SV', CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS FROM TAB_SVC_OS WHERE "
                             "CM_COD_OS = ? OR -1 = ?")
            : QStringLiteral("SELECT 'PROD', CM_COD_ITE_VND, CM_COD_EST, CM_COD_DEV_CLI, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
                             "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CAST(CM_DAT_SAI AS DATE) FROM TAB_ITE_VND WHERE "
                             "CM_COD_VND = ? OR CM_COD_DEV_CLI = ? ORDER BY 2");
    QSqlQuery q = Sql::Consulta(db, sql,
                                bOs ? QVariantList{Origem.iCodPk, iCodDev, Origem.iCodPk, iCodDev}
                                    : QVariantList{Origem.iCodPk, iCodDev});
    while (q.next()) {
        TLinhaOrigemDev l;
        l.sTipoItem = q.value(0).toString().trimmed();
        l.iCodPk = q.value(1).toInt();
        l.iCodEst = chaveDevolucao(q.value(2));
        l.iCodDev = chaveDevolucao(q.value(3));
        l.sCodigo = q.value(4).toString();
        l.sDescricao = q.value(5).toString();
        l.sUnidade = q.value(6).toString().trimmed();
        l.dQtd = qtdDevolucao(q.value(7));
        l.iValUnit = TCentavos::DeColuna(q.value(8));
        l.iTotal = TCentavos::DeColuna(q.value(9));
        l.iValLiq = TCentavos::DeColuna(q.value(10));
        l.dataSaida = q.value(11).toDate();
        l.iLiquido = Liquido(l.iValLiq);
        LinhasOrigem << l;
    }
}

// ---- building the return ------------------------------------------------------------------------

const TLinhaDev* TDevolucao::linhaDevolvida(int iCodPk, const QString& sTipoItem) const
{
    for (const TLinhaDev& l : Linhas)
        if (l.iCodPk == iCodPk && l.sTipoItem == sTipoItem)
            return &l;
    return nullptr;
}

bool TDevolucao::AddItemDevolucao(int iCodPk, const QString& sTipoItem, const QString& sTipoDevolucao, double dQtd)
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    const bool bOs = Origem.sTipo == kOs;
    const bool bSv = sTipoItem == kServico;
    QSqlQuery q = Sql::Consulta(
        db,
        !bOs  ? QStringLiteral("SELECT CM_QTD_ITE, CM_VAL_LIQ, CAST(CM_DAT_SAI AS DATE), CM_UNI_ADE, CM_COD_ITE, CM_DES_ITE, "
                               "CM_COD_EST FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?")
        : bSv ? QStringLiteral("SELECT CM_QTD_SV, CM_VAL_LIQ, CM_SAI_OS, 'SV', CM_COD_SVS, CM_DES_SOS, CM_COD_SV FROM "
                               "TAB_SVC_OS WHERE CM_COD_SOS = ?")
              : QStringLiteral("SELECT CM_QTD_POS, CM_VAL_LIQ, CM_SAI_OS, CM_UNI_PEC, CM_COD_PEC, CM_DES_PEC, CM_COD_EST FROM "
                               "TAB_PEC_OS WHERE CM_COD_POS = ?"),
        {iCodPk});
    if (!q.next())
        throw TErroBanco(s("O item não está mais na origem: ela pode ter sido alterada em outro computador."));
    const double dQtdTot = qtdDevolucao(q.value(0));
    const TCentavos iLiquido = Liquido(TCentavos::DeColuna(q.value(1)));
    const QVariant dataSai = q.value(2);
    const QString sUni = q.value(3).toString().trimmed();
    const QString sCod = q.value(4).toString();
    const QString sDes = q.value(5).toString();
    const int iCodEst = chaveDevolucao(q.value(6));
    q.finish();
    const QString sMaior = bSv ? s("A quantidade a ser devolvida é maior que a quantidade do serviço na origem.")
                               : s("A quantidade a ser devolvida é maior que a quantidade do produto na origem.");
    const bool bTroca = sTipoDevolucao == kTroca;
    // The net unit value of the origin line, and what dQtd of it is worth.
    const auto valor = [&](double d) { return dQtdTot > 0 ? iLiquido.Vezes(d / dQtdTot) : TCentavos(); };
    TUnitOfWork u(db);
    // Taken on the header: a return concluded, waiting for its refund or cancelled at another
    // computer takes no line, nor the replacement written before it in the same unit.
    if (ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_DEV_CLI = ? AND "
                                      "CM_STA_TUS = ?"),
                       {iCodDev, statusDevolucao(TStatusDevolucao::Aberto)})
        != 1)
        throw TErroBanco(s("Essa devolução já foi concluída, está em pagamento ou foi cancelada em outro computador."));
    const QVariant existente =
        Sql::Primeiro(db,
                      QStringLiteral("SELECT CM_COD_ITEM_DEV FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? AND "
                                     "CM_COD_PK = ? AND CM_TIP_ITEM = ?"),
                      {iCodDev, iCodPk, sTipoItem});
    if (existente.isValid()) {
        QSqlQuery e = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_QTD_DEV, CM_QTD_TROCA, CM_TIP_DEV FROM TAB_ITEM_DEV_PROD_CLI "
                                                   "WHERE CM_COD_ITEM_DEV = ?"),
                                    {existente});
        e.next();
        const double dNova = dQtd + qtdDevolucao(e.value(0));
        const double dTroca = qtdDevolucao(e.value(1)) + (bTroca ? dQtd : 0.0);
        const QString sTipo = bTroca ? kTroca : e.value(2).toString().trimmed();
        e.finish();
        if (dQtdTot + kFolgaDevolucao < dNova) {
            m_p.Mensagens().Aviso(sMaior, kAviso);
            return false;
        }
        // The total follows the quantity: the line is worth what it gives back. A line that took
        // an exchange stays one, so its replacement products cannot be left without it.
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_ITEM_DEV_PROD_CLI SET CM_QTD_DEV = ?, CM_VAL_TOT = ?, CM_TIP_DEV = ?, "
                                      "CM_QTD_TROCA = ? WHERE CM_COD_ITEM_DEV = ?"),
                       {dNova, valor(dNova).ParaColuna(), sTipo, dTroca > 0 ? QVariant(dTroca) : QVariant(), existente});
    } else {
        if (dQtdTot + kFolgaDevolucao < dQtd) {
            m_p.Mensagens().Aviso(sMaior, kAviso);
            return false;
        }
        QString erro;
        const int iItem = m_p.InsereLinhaIncrementa(
            QStringLiteral("TAB_ITEM_DEV_PROD_CLI"), QStringLiteral("CM_COD_ITEM_DEV"),
            {{QStringLiteral("CM_COD_DEV_CLI"), iCodDev},
             {QStringLiteral("CM_DAT_SAI"), dataSai},
             {QStringLiteral("CM_QTD_DEV"), dQtd},
             {QStringLiteral("CM_UNI_DAD"), (bSv ? kServico : sUni).left(3)},
             {QStringLiteral("CM_COD_PROD"), sCod.left(50)},
             {QStringLiteral("CM_DES_PROD"), sDes.left(120)},
             {QStringLiteral("CM_ORI_GEM"), Origem.sTipo},
             {QStringLiteral("CM_VAL_UNIT"), valor(1).ParaColuna()},
             {QStringLiteral("CM_VAL_TOT"), valor(dQtd).ParaColuna()},
             {QStringLiteral("CM_COD_PK"), iCodPk},
             {QStringLiteral("CM_COD_EST"), iCodEst},
             {QStringLiteral("CM_TIP_DEV"), sTipoDevolucao},
             {QStringLiteral("CM_TIP_ITEM"), sTipoItem},
             {QStringLiteral("CM_QTD_TROCA"), bTroca ? QVariant(dQtd) : QVariant()}},
            &erro);
        if (iItem < 1)
            throw TErroBanco(erro.isEmpty() ? s("Não foi selecionado uma Origem. Tente novamente.") : erro);
    }
    u.Confirma();
    return true;
}

const TLinhaOrigemDev* TDevolucao::linhaOrigem(int iLinha, const QString& sNenhum)
{
    if (iLinha < 0 || iLinha >= LinhasOrigem.size()) {
        m_p.Mensagens().Aviso(sNenhum, kAviso);
        return nullptr;
    }
    // A product this return added in an exchange is not yet the customer's to give back.
    if (LinhasOrigem.at(iLinha).iCodDev == iCodDev) {
        m_p.Mensagens().Aviso(s("Esse PRODUTO foi incluído por essa devolução e não pode ser devolvido nela."), kAviso);
        return nullptr;
    }
    return &LinhasOrigem.at(iLinha);
}

bool TDevolucao::pedeQtd(double& dQtd)
{
    QString sQtd = QStringLiteral("1");
    if (!m_p.Mensagens().InformeQtd(m_p, sQtd))
        return false;
    double d = 0;
    if (!Texto::LeNumero(sQtd.trimmed(), d) || d < 0) {
        m_p.Mensagens().Aviso(s("Quantidade inválida!"), kAviso);
        return false;
    }
    if (d <= 0) {
        m_p.Mensagens().Aviso(s("Necessário informar uma quantidade maior que zero."), kAviso);
        return false;
    }
    if (!quantidadeEmMilesimos(m_p.Mensagens(), d))
        return false;
    dQtd = d;
    return true;
}

bool TDevolucao::DevolverSelecionado(int iLinha)
{
    using namespace Devolucao;
    if (!Aberta())
        return false;
    const TLinhaOrigemDev* l = linhaOrigem(iLinha, s("Nenhum ITEM selecionado."));
    if (!l)
        return false;
    const TLinhaOrigemDev linha = *l;
    double dQtd = 0;
    if (!pedeQtd(dQtd))
        return false;
    // A service's quantity is whole (CM_QTD_SV is an integer).
    if (linha.sTipoItem == kServico && dQtd != static_cast<double>(static_cast<qint64>(dQtd))) {
        m_p.Mensagens().Aviso(s("A quantidade de um serviço deve ser um número inteiro."), kAviso);
        return false;
    }
    bool bFeito = false;
    try {
        bFeito = AddItemDevolucao(linha.iCodPk, linha.sTipoItem, kDevolucao, dQtd);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Recarrega();
    return bFeito;
}

bool TDevolucao::DevolverTodos()
{
    using namespace Devolucao;
    if (!Aberta())
        return false;
    const QString sTipo = Origem.sTipo;
    if (!m_p.Mensagens().Pergunta(s("Ao cancelar essa ") + sTipo + s(" , todos os seus produtos e serviços serão devolvidos. "
                                                                      "Deseja cancelar essa ")
                                      + sTipo + s("?"),
                                  kPergunta))
        return false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        for (const TLinhaOrigemDev& l : std::as_const(LinhasOrigem)) {
            if (l.dQtd <= 0 || l.iCodDev == iCodDev)
                continue;
            // What an earlier press returned of the line stays; the rest of it goes now.
            const TLinhaDev* ja = linhaDevolvida(l.iCodPk, l.sTipoItem);
            const double dResto = std::round((l.dQtd - (ja ? ja->dQtd : 0.0)) * 1000.0) / 1000.0;
            if (dResto > kFolgaDevolucao)
                AddItemDevolucao(l.iCodPk, l.sTipoItem, kDevolucao, dResto);
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        Recarrega();
        return false;
    }
    if (!TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, m_p.Mensagens(),
                                        s("Os itens foram devolvidos; conclua a devolução quando a janela for atualizada.")))
        return true;
    Concluir();
    return true;
}

// ---- exchanges ----------------------------------------------------------------------------------

void TDevolucao::incluiItem(double dQtd, int iCodEst)
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery p = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_DES_PROD, CM_QTD_DSP, CM_COD_AUT, CM_COD_FOR, CM_UNI_DAD, CM_VAL_VRJ, "
                                               "CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                {iCodEst});
    if (!p.next())
        throw TErroBanco(s("O produto escolhido não foi encontrado."));
    const QString sDes = p.value(0).toString();
    const double dDisp = qtdDevolucao(p.value(1));
    const QString sCodAut = p.value(2).toString(), sCodFor = p.value(3).toString();
    const QString sUni = p.value(4).toString();
    const TCentavos iUni = TCentavos::DeColuna(Origem.sTipoVarejo == QLatin1String("S") ? p.value(5) : p.value(6));
    p.finish();
    m_p.AbreCfgGer();
    if (dDisp < dQtd) {
        const QString sFalta = s("A quantidade disponível em estoque do produto:\r") + sDes + s(" não é suficiente.");
        if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP")))) {
            m_p.Mensagens().Aviso(sFalta, kAviso);
            throw TErroBanco(QString());
        }
        if (!m_p.Mensagens().Pergunta(sFalta + s("\rDeseja continuar?"), kPergunta))
            throw TErroBanco(QString());
    }
    const QString sBusca = m_p.QryCfgGer.Texto(QStringLiteral("CM_CMP_BUS")).trimmed();
    const TCentavos iTot = parteDevolucao(iUni.Reais() * dQtd);
    if (Origem.sTipo == kVenda) {
        const int iCod = m_p.Incrementa(QStringLiteral("TAB_ITE_VND"), QStringLiteral("CM_COD_ITE_VND"));
        if (iCod < 1)
            throw TErroBanco(s("Não foi possível incluir o ITEM. Tente novamente."));
        const int n = Sql::Primeiro(db,
                                    QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ? OR CM_COD_DEV_CLI = ?"),
                                    {Origem.iCodPk, iCodDev})
                          .toInt();
        Sql::Consulta(db,
                      QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, "
                                     "CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, "
                                     "CM_QTD_CAN, CM_COD_DEV_CLI, CM_DAT_SAI) VALUES (?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'RS', "
                                     "0, ?, CURRENT_TIMESTAMP)"),
                      {iCod, NumeroItemVenda(n + 1), iCodEst, (sBusca == QLatin1String("FAB") ? sCodFor : sCodAut).left(50),
                       sDes.left(120), sUni.left(10), dQtd, iUni.ParaColuna(), iTot.ParaColuna(), iTot.ParaColuna(), iCodDev});
    } else {
        const int iCod = m_p.GeraSequence(QStringLiteral("TAB_PEC_OS"), QStringLiteral("GEN_TAB_PEC_OS_ID"));
        if (iCod < 1)
            throw TErroBanco(s("Não foi possível incluir o ITEM. Tente novamente."));
        Sql::Consulta(db,
                      QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, "
                                     "CM_COD_PEC, CM_VAL_UNI, CM_QTD_POS, CM_PLC_VEC, CM_VAL_TOT, CM_VAL_LIQ, CM_REV, "
                                     "CM_LMB_REV, CM_LMB_ADO, CM_COD_DEV_CLI) VALUES (?, NULL, 'OC', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "'S', 0, 'N', ?)"),
                      {iCod, iCodEst, sDes.left(120), sUni.left(10),
                       (sBusca == QLatin1String("LOJA") ? sCodAut : sCodFor).left(50), iUni.ParaColuna(), dQtd,
                       Origem.sPlaca.left(15), iTot.ParaColuna(), iTot.ParaColuna(), iCodDev});
    }
}

void TDevolucao::incluiItemAvulso(double dQtd, const QString& sDescr, TCentavos iValor)
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    const TCentavos iTot = parteDevolucao(iValor.Reais() * dQtd);
    if (Origem.sTipo == kVenda) {
        const int iCod = m_p.Incrementa(QStringLiteral("TAB_ITE_VND"), QStringLiteral("CM_COD_ITE_VND"));
        if (iCod < 1)
            throw TErroBanco(s("Não foi possível incluir o ITEM. Tente novamente."));
        const int n = Sql::Primeiro(db,
                                    QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ? OR CM_COD_DEV_CLI = ?"),
                                    {Origem.iCodPk, iCodDev})
                          .toInt();
        Sql::Consulta(db,
                      QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_DES_ITE, "
                                     "CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_QTD_CAN, "
                                     "CM_COD_DEV_CLI, CM_DAT_SAI) VALUES (?, NULL, ?, -1, ?, 'UN', ?, ?, ?, ?, 0, 'RS', 0, ?, "
                                     "CURRENT_TIMESTAMP)"),
                      {iCod, NumeroItemVenda(n + 1), sDescr.left(120), dQtd, iValor.ParaColuna(), iTot.ParaColuna(),
                       iTot.ParaColuna(), iCodDev});
    } else {
        const int iCod = m_p.GeraSequence(QStringLiteral("TAB_PEC_OS"), QStringLiteral("GEN_TAB_PEC_OS_ID"));
        if (iCod < 1)
            throw TErroBanco(s("Não foi possível incluir o ITEM. Tente novamente."));
        Sql::Consulta(db,
                      QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, "
                                     "CM_VAL_UNI, CM_QTD_POS, CM_PLC_VEC, CM_VAL_TOT, CM_VAL_LIQ, CM_REV, CM_LMB_REV, CM_LMB_ADO, "
                                     "CM_COD_DEV_CLI) VALUES (?, NULL, 'OC', -1, ?, 'UN', ?, ?, ?, ?, ?, 'S', 0, 'N', ?)"),
                      {iCod, sDescr.left(120), iValor.ParaColuna(), dQtd, Origem.sPlaca.left(15), iTot.ParaColuna(),
                       iTot.ParaColuna(), iCodDev});
    }
}

bool TDevolucao::TrocarCadastrado(int iLinha)
{
    using namespace Devolucao;
    if (!Aberta())
        return false;
    const TLinhaOrigemDev* l = linhaOrigem(iLinha, s("Nenhum PRODUTO selecionado."));
    if (!l)
        return false;
    const TLinhaOrigemDev linha = *l;
    IMensagens& msg = m_p.Mensagens();
    if (linha.sTipoItem == kServico) {
        msg.Aviso(s("Não é possível trocar serviços."), kAviso);
        return false;
    }
    double dQtd = 1;
    if (linha.dQtd != 1) {
        msg.Aviso(s("Informe a quantidade do PRODUTO selecionado a ser TROCADA."), kAviso);
        if (!pedeQtd(dQtd))
            return false;
    }
    if (dQtd > linha.dQtd + kFolgaDevolucao) {
        msg.Aviso(s("A quantidade preenchida é maior que a disponível para devolução/troca."), kAviso);
        return false;
    }
    const TLinhaDev* ja = linhaDevolvida(linha.iCodPk, kProduto);
    if (ja && ja->dQtd + dQtd > linha.dQtd + kFolgaDevolucao) {
        msg.Aviso(s("A quantidade a ser devolvida é maior que a quantidade do produto na origem."), kAviso);
        return false;
    }
    const QList<TProdutoEscolhido> escolhidos =
        abre(QStringLiteral("TFrmPesqProdGeral"), {{"bFiltraValor", false}}).Escolhidos<TProdutoEscolhido>();
    if (escolhidos.isEmpty())
        return false;
    bool bFeito = false;
    try {
        // The replacements and the exchange line are one action: a refused product leaves nothing.
        TUnitOfWork u(m_p.DBAUTO());
        bool bAlgum = false;
        for (const TProdutoEscolhido& e : escolhidos) {
            double d = 0;
            if (!Texto::LeNumero(e.sQtd.trimmed(), d) || d <= 0) {
                msg.Aviso(s("Quantidade inválida!"), kAviso);
                throw TErroBanco(QString());
            }
            if (!quantidadeEmMilesimos(msg, d))
                throw TErroBanco(QString());
            incluiItem(d, e.iCodEst);
            bAlgum = true;
        }
        if (bAlgum && AddItemDevolucao(linha.iCodPk, linha.sTipoItem, kTroca, dQtd)) {
            u.Confirma();
            bFeito = true;
        }
    } catch (const TErroBanco& e) {
        if (!e.Mensagem().isEmpty())
            msg.Erro(e.Mensagem());
    }
    Recarrega();
    return bFeito;
}

bool TDevolucao::TrocarAvulso(int iLinha)
{
    using namespace Devolucao;
    if (!Aberta())
        return false;
    const TLinhaOrigemDev* l = linhaOrigem(iLinha, s("Nenhum ITEM selecionado."));
    if (!l)
        return false;
    const TLinhaOrigemDev linha = *l;
    IMensagens& msg = m_p.Mensagens();
    if (linha.sTipoItem == kServico) {
        msg.Aviso(s("Não é possível trocar serviços."), kAviso);
        return false;
    }
    msg.Aviso(s("Informe a quantidade do PRODUTO selecionado a ser TROCADA."), kAviso);
    double dQtd = 0;
    if (!pedeQtd(dQtd))
        return false;
    if (dQtd > linha.dQtd + kFolgaDevolucao) {
        msg.Aviso(s("Quantidade preenchida é maior que a disponível para devolução."), kAviso);
        return false;
    }
    const TLinhaDev* ja = linhaDevolvida(linha.iCodPk, kProduto);
    if (ja && ja->dQtd + dQtd > linha.dQtd + kFolgaDevolucao) {
        msg.Aviso(s("A quantidade a ser devolvida é maior que a quantidade do produto na origem."), kAviso);
        return false;
    }
    const std::optional<QString> sInformada = abre(QStringLiteral("TfrmInfoDescProd"), {}).Escolha<QString>();
    if (!sInformada)
        return false;
    const QString sDescr = sInformada->trimmed();
    if (sDescr.isEmpty()) {
        msg.Aviso(s("A descrição deve ser informada."), kAviso);
        return false;
    }
    QString sQtdNova = QStringLiteral("1");
    double dQtdNova = 0;
    if (!msg.InformeQtd(m_p, sQtdNova)) {
        msg.Aviso(s("A quantidade deve ser informada."), kAviso);
        return false;
    }
    if (!Texto::LeNumero(sQtdNova.trimmed(), dQtdNova) || dQtdNova <= 0) {
        msg.Aviso(s("Quantidade inválida!"), kAviso);
        return false;
    }
    if (!quantidadeEmMilesimos(msg, dQtdNova))
        return false;
    double dValor = 0;
    if (!msg.InformeValorCancelavel(m_p, 0, dValor) || !TCentavos::DeReais(dValor).Positivo()) {
        msg.Aviso(s("O valor de um PRODUTO AVULSO deve ser maior que zero."), kAviso);
        return false;
    }
    bool bFeito = false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (AddItemDevolucao(linha.iCodPk, linha.sTipoItem, kTroca, dQtd)) {
            incluiItemAvulso(dQtdNova, sDescr, TCentavos::DeReais(dValor));
            u.Confirma();
            bFeito = true;
        }
    } catch (const TErroBanco& e) {
        if (!e.Mensagem().isEmpty())
            msg.Erro(e.Mensagem());
    }
    Recarrega();
    return bFeito;
}

bool TDevolucao::RemoverItem(int iLinha)
{
    using namespace Devolucao;
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Linhas.size()) {
        msg.Aviso(s("Nenhum ITEM selecionado para ser removido da devolução."), kAviso);
        return false;
    }
    const TLinhaDev l = Linhas.at(iLinha);
    if (l.sTipoDev == kTroca) {
        msg.Aviso(s("Os PRODUTOS trocados não podem ser removidos. Para removê-los é necessário cancelar a devolução."), kAviso);
        return false;
    }
    if (!Aberta() || !msg.Pergunta(s("Deseja remover o ITEM selecionado?"), kPergunta))
        return false;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("DELETE FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_ITEM_DEV = ? AND CM_TIP_DEV <> ? AND "
                                      "EXISTS (SELECT 1 FROM TAB_DEV_PROD_CLI D WHERE D.CM_COD_DEV_CLI = "
                                      "TAB_ITEM_DEV_PROD_CLI.CM_COD_DEV_CLI AND D.CM_STA_TUS = ?)"),
                       {l.iCod, kTroca, statusDevolucao(TStatusDevolucao::Aberto)});
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        Recarrega();
        return true;
    }
    TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, msg, s("O item foi removido."));
    return true;
}

bool TDevolucao::Cancelar(bool bPergunta)
{
    IMensagens& msg = m_p.Mensagens();
    if (bPergunta && !msg.Pergunta(s("Deseja cancelar a devolução?"), kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        // Only a return still being built: one concluded meanwhile has moved money.
        if (ExecutaComando(db, QStringLiteral("DELETE FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? AND CM_STA_TUS = ?"),
                           {iCodDev, statusDevolucao(TStatusDevolucao::Aberto)})
            != 1) {
            msg.Aviso(s("Essa devolução não pode mais ser cancelada: ela foi concluída ou está em pagamento."), kAviso);
            return false;
        }
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"), {iCodDev});
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITE_VND WHERE CM_COD_DEV_CLI = ? AND CM_COD_VND IS NULL"), {iCodDev});
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_DEV_CLI = ? AND CM_COD_OS IS NULL"), {iCodDev});
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
    sStatus.clear();
    return true;
}

// ---- the conclusion -----------------------------------------------------------------------------

void TDevolucao::aplicaLinhas()
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    const bool bOs = Origem.sTipo == kOs;
    TCentavos iParteItens, iParteSv, iParteFatura;
    TCentavos iDesOs, iTotOs, iDesPc, iDesSv;
    double dPerc = 0;
    if (bOs) {
        QSqlQuery o = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_VAL_DES, CM_VAL_TOT, CM_DES_PC, CM_DES_SV FROM TAB_CAD_OS WHERE "
                                                   "CM_COD_OS = ?"),
                                    {Origem.iCodPk});
        if (!o.next())
            throw TErroBanco(s("A Origem selecionada não foi encontrada."));
        iDesOs = TCentavos::DeColuna(o.value(0));
        iTotOs = TCentavos::DeColuna(o.value(1));
        iDesPc = TCentavos::DeColuna(o.value(2));
        iDesSv = TCentavos::DeColuna(o.value(3));
        if (iDesOs.Positivo())
            dPerc = iDesOs.Reais() * 100.0 / (iDesOs + iTotOs).Reais();
    }
    const bool bDescontoOs = iDesOs.Positivo();
    for (const TLinhaDev& l : std::as_const(Linhas)) {
        const double q = l.dQtd;
        const bool bSv = bOs && l.sTipoItem == kServico;
        const QString sTabela = !bOs ? QStringLiteral("TAB_ITE_VND") : bSv ? QStringLiteral("TAB_SVC_OS") : QStringLiteral("TAB_PEC_OS");
        const QString sChave = !bOs ? QStringLiteral("CM_COD_ITE_VND") : bSv ? QStringLiteral("CM_COD_SOS") : QStringLiteral("CM_COD_POS");
        const QString sQtd = !bOs ? QStringLiteral("CM_QTD_ITE") : bSv ? QStringLiteral("CM_QTD_SV") : QStringLiteral("CM_QTD_POS");
        const QString sUni = bSv ? QStringLiteral("CM_VAL_SVS") : QStringLiteral("CM_VAL_UNI");
        QSqlQuery o = Sql::Consulta(db,
                                    QStringLiteral("SELECT %1, %2, CM_VAL_TOT, CM_VAL_LIQ FROM %3 WHERE %4 = ?")
                                        .arg(sQtd, sUni, sTabela, sChave),
                                    {l.iCodPk});
        if (!o.next())
            throw TErroBanco(s("Um item devolvido não está mais na origem: ela pode ter sido alterada em outro computador. "
                               "Cancele a devolução e faça-a novamente."));
        const double dQtdOrigem = qtdDevolucao(o.value(0));
        const TCentavos iUni = TCentavos::DeColuna(o.value(1));
        const TCentavos iTot = TCentavos::DeColuna(o.value(2));
        const TCentavos iLiq = TCentavos::DeColuna(o.value(3));
        o.finish();
        if (dQtdOrigem <= 0 || q > dQtdOrigem + kFolgaDevolucao)
            throw TErroBanco(s("A quantidade de um item devolvido é maior que a quantidade na origem: ela pode ter sido "
                               "alterada em outro computador. Cancele a devolução e faça-a novamente."));
        if (bOs && bDescontoOs)
            iParteItens += parteDevolucao(q * iUni.Reais() * dPerc / 100.0);
        else if (bSv)
            iParteSv += parteDevolucao(q * (iTot - iLiq).Reais() / dQtdOrigem);
        else
            iParteItens += parteDevolucao(q * (iTot - iLiq).Reais() / dQtdOrigem);
        if (dValDescFatura.Positivo())
            iParteFatura += parteDevolucao(q * (iLiq - Liquido(iLiq)).Reais() / dQtdOrigem);
        // What the customer keeps: the line loses every unit returned, exchanged ones included.
        const double dNova = qMax(0.0, dQtdOrigem - q);
        ExecutaComando(db, QStringLiteral("UPDATE %1 SET %2 = ?, CM_VAL_TOT = ? WHERE %3 = ?").arg(sTabela, sQtd, sChave),
                       {bSv ? QVariant(static_cast<qint64>(dNova + 0.5)) : QVariant(dNova),
                        parteDevolucao(iUni.Reais() * dNova).ParaColuna(), l.iCodPk});
    }
    if (!bOs) {
        ExecutaComando(db, QStringLiteral("UPDATE TAB_ITE_VND SET CM_COD_VND = ?, CM_TIP = 'VD' WHERE CM_COD_DEV_CLI = ? AND "
                                          "CM_COD_VND IS NULL"),
                       {Origem.iCodPk, iCodDev});
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_ITE_VND WHERE CM_COD_VND = ? AND CM_QTD_ITE = 0"), {Origem.iCodPk});
        if (iParteItens.Positivo())
            ExecutaComando(db,
                           QStringLiteral("UPDATE TAB_VND_BAL SET CM_VAL_DES = CM_VAL_DES - ? WHERE CM_COD_VND = ? AND "
                                          "CM_VAL_DES > 0"),
                           {iParteItens.ParaColuna(), Origem.iCodPk});
        recalcVnd(Origem.iCodPk);
    } else {
        // The replacement parts keep their return's key, as a sale's do: the return's print and
        // window list what the customer took in exchange.
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_PEC_OS SET CM_COD_OS = ?, CM_NUM_OS = ?, CM_TIP = 'OS' "
                                      "WHERE CM_COD_DEV_CLI = ? AND CM_COD_OS IS NULL"),
                       {Origem.iCodPk, Origem.iNumero, iCodDev});
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_QTD_POS = 0"), {Origem.iCodPk});
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_QTD_SV = 0"), {Origem.iCodPk});
        if (bDescontoOs) {
            if (iParteItens.Positivo())
                ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_DES = ? WHERE CM_COD_OS = ?"),
                               {(iDesOs - iParteItens).ParaColuna(), Origem.iCodPk});
        } else {
            if (iParteItens.Positivo() && iDesPc.Positivo())
                ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_DES_PC = ? WHERE CM_COD_OS = ?"),
                               {(iDesPc - iParteItens).ParaColuna(), Origem.iCodPk});
            if (iParteSv.Positivo() && iDesSv.Positivo())
                ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_DES_SV = ? WHERE CM_COD_OS = ?"),
                               {(iDesSv - iParteSv).ParaColuna(), Origem.iCodPk});
        }
        recalcOs(Origem.iCodPk);
    }
    // Kept for the invoice's own step.
    m_parteFatura = iParteFatura;
}

void TDevolucao::recalcVnd(int iCodVnd)
{
    QSqlDatabase db = m_p.DBAUTO();
    TVenda::GravaTotal(m_p, iCodVnd);
    const TCentavos iDes = TCentavos::DeColuna(
        Sql::Primeiro(db, QStringLiteral("SELECT CM_VAL_DES FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}));
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_ITE_VND, CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_VND = ?"),
                                {iCodVnd});
    QList<QPair<int, TCentavos>> itens;
    TCentavos iSoma;
    while (q.next()) {
        itens.append({q.value(0).toInt(), TCentavos::DeColuna(q.value(1))});
        iSoma += itens.last().second;
    }
    q.finish();
    for (const auto& [iCod, iTot] : std::as_const(itens)) {
        TCentavos iLiq;
        if (iTot.Positivo())
            iLiq = iDes.Positivo() ? iTot - proporcaoDevolucao(iTot, iDes, iSoma) : iTot;
        ExecutaComando(db, QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_LIQ = ? WHERE CM_COD_ITE_VND = ?"),
                       {iLiq.ParaColuna(), iCod});
    }
}

void TDevolucao::recalcOs(int iCodOs)
{
    QSqlDatabase db = m_p.DBAUTO();
    const auto linhas = [&](const QString& sql) {
        QList<QPair<int, TCentavos>> r;
        QSqlQuery q = Sql::Consulta(db, sql, {iCodOs});
        while (q.next())
            r.append({q.value(0).toInt(), TCentavos::DeColuna(q.value(1))});
        return r;
    };
    const auto pecas = linhas(QStringLiteral("SELECT CM_COD_POS, CM_VAL_TOT FROM TAB_PEC_OS WHERE CM_COD_OS = ?"));
    const auto servicos = linhas(QStringLiteral("SELECT CM_COD_SOS, CM_VAL_TOT FROM TAB_SVC_OS WHERE CM_COD_OS = ?"));
    TCentavos iPcs, iSvs;
    for (const auto& l : pecas)
        iPcs += l.second;
    for (const auto& l : servicos)
        iSvs += l.second;
    QSqlQuery o = Sql::Consulta(db, QStringLiteral("SELECT CM_DES_PC, CM_VAL_DES, CM_DES_SV FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                {iCodOs});
    o.next();
    const TCentavos iDesPc = TCentavos::DeColuna(o.value(0)), iDes = TCentavos::DeColuna(o.value(1)),
                    iDesSv = TCentavos::DeColuna(o.value(2));
    o.finish();
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = ?, CM_VAL_SVS = ?, CM_VAL_TOT = ? WHERE CM_COD_OS = ?"),
                   {iPcs.ParaColuna(), iSvs.ParaColuna(), (iSvs + iPcs - (iDesPc + iDes + iDesSv)).ParaColuna(), iCodOs});
    const auto liquidos = [&](const QList<QPair<int, TCentavos>>& ls, TCentavos iDesc, TCentavos iBase, const QString& sql) {
        for (const auto& [iCod, iTot] : ls) {
            TCentavos iLiq;
            if (iTot.Positivo())
                iLiq = iTot - proporcaoDevolucao(iTot, iDesc, iBase);
            ExecutaComando(db, sql, {iLiq.ParaColuna(), iCod});
        }
    };
    liquidos(pecas, iDesPc, iPcs, QStringLiteral("UPDATE TAB_PEC_OS SET CM_VAL_LIQ = ? WHERE CM_COD_POS = ?"));
    liquidos(servicos, iDesSv, iSvs, QStringLiteral("UPDATE TAB_SVC_OS SET CM_VAL_LIQ = ? WHERE CM_COD_SOS = ?"));
}

void TDevolucao::aplicaFatura()
{
    using namespace Devolucao;
    QSqlDatabase db = m_p.DBAUTO();
    const bool bOs = Origem.sTipo == kOs;
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_VAL_TOT = (SELECT COALESCE(SUM(I.CM_VAL_TOT), 0) FROM "
                                  "TAB_ITEM_DEV_PROD_CLI I WHERE I.CM_COD_DEV_CLI = TAB_DEV_PROD_CLI.CM_COD_DEV_CLI) WHERE "
                                  "CM_COD_DEV_CLI = ?"),
                   {iCodDev});
    if (iCodFatura > 0) {
        TotaisFatura::Prende(m_p, iCodFatura);
        const QVariant total = Sql::Primeiro(db,
                                             bOs ? QStringLiteral("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = ?")
                                                 : QStringLiteral("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                             {Origem.iCodPk});
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_ITENS_FATURA SET CM_VALOR_DOC = ? WHERE CM_COD_FATURA = ? AND CM_COD_OS = ? "
                                      "AND CM_COD_VND = ?"),
                       {TCentavos::DeColuna(total).ParaColuna(), iCodFatura, bOs ? Origem.iCodPk : -1, bOs ? -1 : Origem.iCodPk});
        if (m_parteFatura.Positivo())
            ExecutaComando(db, QStringLiteral("UPDATE TAB_FATURA SET CM_TOT_DES = CM_TOT_DES - ? WHERE CM_COD_FATURA = ?"),
                           {m_parteFatura.ParaColuna(), iCodFatura});
        TotaisFatura::Recalcula(m_p, iCodFatura);
        return;
    }
    // Never invoiced: an origin with nothing left is cancelled; a sale that still charges a
    // delivery keeps its status.
    const bool bVazia =
        bOs ? Sql::Primeiro(db,
                            QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?) + (SELECT COUNT(*) "
                                           "FROM TAB_SVC_OS WHERE CM_COD_OS = ?) FROM RDB$DATABASE"),
                            {Origem.iCodPk, Origem.iCodPk})
                      .toInt()
                  == 0
            : Sql::Primeiro(db,
                            QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL V WHERE V.CM_COD_VND = ? AND COALESCE("
                                           "V.CM_VAL_ENTREGA, 0) = 0 AND NOT EXISTS (SELECT 1 FROM TAB_ITE_VND I WHERE "
                                           "I.CM_COD_VND = V.CM_COD_VND)"),
                            {Origem.iCodPk})
                      .toInt()
                  == 1;
    if (bVazia)
        ExecutaComando(db,
                       bOs ? QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?")
                           : QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"),
                       {Codigo(TStatusDocumento::Cancelada), Origem.iCodPk});
}

bool TDevolucao::pagamentosPendentes() const
{
    // Payments typed in receiving and not concluded (planned receipts are never processed).
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT <> ? AND "
                                        "COALESCE(CM_PRO_CES, 'N') <> 'S'"),
                         {iCodFatura, Codigo(TFormaPagamento::Previsto)})
               .toInt()
           > 0;
}

TCentavos TDevolucao::Saldo() const
{
    if (iCodFatura < 1)
        return TCentavos();
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT F.CM_TOT_TAL, (SELECT COALESCE(SUM(T.CM_VAL_TROCO), 0) FROM TAB_TROCO_FATURA T WHERE "
                       "T.CM_COD_FATURA = F.CM_COD_FATURA), (SELECT COALESCE(SUM(P.CM_VAL_PGT), 0) FROM TAB_PGT_VND P WHERE "
                       "P.CM_COD_FATURA = F.CM_COD_FATURA), (SELECT COALESCE(SUM(C.CM_VALOR), 0) FROM TAB_TROCO C WHERE "
                       "C.CM_COD_FATURA = F.CM_COD_FATURA) FROM TAB_FATURA F WHERE F.CM_COD_FATURA = ?"),
        {iCodFatura});
    if (!q.next())
        return TCentavos();
    // The cash change handed out comes off what was paid, however many conclusions gave it.
    return TCentavos::DeColuna(q.value(0)) + TCentavos::DeColuna(q.value(1)) - TCentavos::DeColuna(q.value(2))
           + TCentavos::DeColuna(q.value(3));
}

TDevolucao::TFim TDevolucao::Concluir()
{
    IMensagens& msg = m_p.Mensagens();
    if (!Abre(iCodDev)) {
        msg.Aviso(s("A devolução não foi encontrada: ela pode ter sido cancelada em outro computador."), kAviso);
        return TFim::Nada;
    }
    if (sStatus == statusDevolucao(TStatusDevolucao::Concluida)) {
        msg.Aviso(s("Essa devolução já foi concluída."), kAviso);
        return TFim::Concluida;
    }
    bReabre = sStatus == statusDevolucao(TStatusDevolucao::Pagamento);
    if (!bReabre) {
        if (Linhas.isEmpty()) {
            msg.Aviso(s("Nenhum ITEM devolvido."), kAviso);
            return TFim::Nada;
        }
        if (!Origem.bExiste)
            return TFim::Nada;
        if (!msg.Pergunta(s("Ao concluir a devolução, essa não poderá ser cancelada. Deseja concluir agora?"), kPergunta))
            return TFim::Nada;
        QSqlDatabase db = m_p.DBAUTO();
        bool bConcluida = false;
        try {
            TUnitOfWork u(db);
            // Taken first: a second conclusion (another station, a window left over) books nothing.
            if (ExecutaComando(db, QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = ? WHERE CM_COD_DEV_CLI = ? AND "
                                                  "CM_STA_TUS = ?"),
                               {statusDevolucao(TStatusDevolucao::Pagamento), iCodDev,
                                statusDevolucao(TStatusDevolucao::Aberto)})
                != 1)
                throw TErroBanco(s("Essa devolução já foi concluída ou está em pagamento em outro computador."));
            m_parteFatura = TCentavos();
            aplicaLinhas();
            aplicaFatura();
            // Nothing to settle: concluded in the same commit.
            bConcluida = iCodFatura < 1 || Saldo().Zero();
            if (bConcluida)
                ExecutaComando(db, QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = ? WHERE CM_COD_DEV_CLI = ?"),
                               {statusDevolucao(TStatusDevolucao::Concluida), iCodDev});
            u.Confirma();
        } catch (const TErroBanco& e) {
            msg.Erro(e.Mensagem());
            Abre(iCodDev);
            return TFim::Nada;
        }
        // Committed: the sale or order is given back whatever becomes of the read that follows.
        if (!TUnitOfWork::ReleAposConfirmar([this] { Abre(iCodDev); }, msg,
                                            bConcluida ? s("A devolução foi concluída.")
                                                       : s("A devolução foi gravada e ficou em PAGAMENTO: abra-a pelo Controle de "
                                                           "devoluções para concluí-la.")))
            return bConcluida ? TFim::Concluida : TFim::Pagamento;
        if (iCodFatura < 1) {
            msg.Informacao(s("A origem selecionada não foi faturada, portanto, não existem valores a serem devolvidos."),
                           kInformacao);
            if (msg.Pergunta(s("Devolução realizada com sucesso. Deseja IMPRIMIR agora?"), kPergunta))
                imprime(false);
            return TFim::Concluida;
        }
    }
    return dinheiro();
}

TDevolucao::TFim TDevolucao::dinheiro()
{
    using namespace Devolucao;
    IMensagens& msg = m_p.Mensagens();
    QSqlDatabase db = m_p.DBAUTO();
    const bool bSinal =
        Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ? AND CM_TIP_ITEM = ?"),
                      {iCodDev, Codigo(TTipoFatura::Sinal)})
            .toInt()
        > 0;
    if (sStatus == statusDevolucao(TStatusDevolucao::Pagamento)) {
        if (bSinal) {
            // A deposit reversal left unfinished is taken up by its own dialog.
            const QVariant fatura = Sql::Primeiro(
                db,
                QStringLiteral("SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F ON F.CM_COD_FATURA "
                               "= I.CM_COD_FATURA WHERE F.CM_TIPO_FATURA = ? AND I.CM_COD_OS = ? AND I.CM_COD_VND = ?"),
                {Codigo(TTipoFatura::Sinal), Origem.sTipo == kOs ? Origem.iCodPk : -1,
                 Origem.sTipo == kOs ? -1 : Origem.iCodPk});
            abre(QStringLiteral("TFrmPgtDevProdCli"), {{"bEstornaSinal", true},
                                                       {"iCodFaturaSinal", fatura.isValid() ? fatura.toInt() : -1},
                                                       {"iCodPK", Origem.iCodPk},
                                                       {"sTipo", Origem.sTipo}});
        } else {
            const TCentavos iSaldo = Saldo();
            // Receiving counts payments typed and left unconcluded: only its conclusion settles.
            bool bConcluiu = true;
            if (iSaldo.Negativo()) {
                abre(QStringLiteral("TFrmPgtDevProdCli"),
                     {{"iCodDev", iCodDev}, {"iCodFatura", iCodFatura}, {"dTotDevolucao", (-iSaldo).Reais()}});
            } else if (iSaldo.Positivo() || pagamentosPendentes()) {
                const TCentavos iTroco = TCentavos::DeColuna(Sql::Primeiro(
                    db, QStringLiteral("SELECT COALESCE(SUM(CM_VALOR), 0) FROM TAB_TROCO WHERE CM_COD_FATURA = ?"),
                    {iCodFatura}));
                bConcluiu = abre(QStringLiteral("TFrmPgtFatura"),
                                 {{"bPgtDevolucao", true}, {"dTrocoAnt", iTroco.Reais()}, {"icodFatura", iCodFatura}})
                                .iResultado
                            == 1;
            }
            // Settled (the dialogs concluded, or nothing was due): the return is concluded once.
            if (bConcluiu && Saldo().Zero()) {
                TUnitOfWork u(db);
                ExecutaComando(db, QStringLiteral("UPDATE TAB_DEV_PROD_CLI SET CM_STA_TUS = ? WHERE CM_COD_DEV_CLI = ? AND "
                                                  "CM_STA_TUS = ?"),
                               {statusDevolucao(TStatusDevolucao::Concluida), iCodDev,
                                statusDevolucao(TStatusDevolucao::Pagamento)});
                u.Confirma();
            }
        }
    }
    sStatus = Sql::Primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_DEV_PROD_CLI WHERE CM_COD_DEV_CLI = ?"), {iCodDev})
                  .toString()
                  .trimmed();
    if (sStatus != statusDevolucao(TStatusDevolucao::Concluida)) {
        msg.Aviso(s("O pagamento da devolução não foi concluído. A devolução ficou em PAGAMENTO: abra-a pelo Controle de "
                    "devoluções para concluí-la."),
                  kAviso);
        return TFim::Pagamento;
    }
    if (msg.Pergunta(s("Devolução realizada com sucesso. Deseja imprimir agora?."), kPergunta))
        imprime(true);
    return TFim::Concluida;
}

void TDevolucao::imprime(bool bComPgt)
{
    if (Imprime) {
        Imprime(iCodDev, iCodCli, bComPgt);
        return;
    }
    try {
        TFrmDMImpDev modulo(m_p);
        modulo.iCodDev = iCodDev;
        modulo.iCodCli = iCodCli;
        modulo.bComPgt = bComPgt;
        modulo.iQtdCop = 1;
        modulo.CarregarInfo();
        modulo.Imprimir();
    } catch (const std::exception& e) {
        m_p.Mensagens().Erro(QString::fromUtf8(e.what()));
    }
}
