// The posting module's checks after payments change: the payment control of orders and sales,
// the customer's portfolio, the paid status of invoices, supplier payments and insurer receipts,
// and the CEST and account-name lookups. Every amount is compared and summed in cents.
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "posting/Querys1.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosFornecedor.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Dinheiro.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace {

QSqlQuery consultaVerificacoes(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q;
}

// The statement's one value in cents; no row or a null sum is 0.
TCentavos somaVerificacoes(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = consultaVerificacoes(db, sql, valores);
    return q.next() ? TCentavos::DeColuna(q.value(0)) : TCentavos();
}

// Paid, for the payment control of orders and sales: settled payments other than cards and
// cheques, and cards and cheques whether settled or not.
QString pagoControleVerificacoes(const QString& sColunaDocumento)
{
    return QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE %1 = ? AND "
                          "(CM_TIP_PGT IN (?, ?) OR (CM_TIP_PGT NOT IN (?, ?) AND CM_BAX_PGT = 'S'))")
        .arg(sColunaDocumento);
}

// The values of that statement for one document.
QVariantList pagoControleValoresVerificacoes(const QVariant& documento)
{
    const QVariantList cartoesCheques = CodigosParaLigar({TFormaPagamento::Cartao, TFormaPagamento::Cheque});
    return QVariantList{documento} + cartoesCheques + cartoesCheques;
}

// The control row of the document (its first, when it has several): key, total and discount.
struct TControleVerificacoes {
    int iCod = -1;
    TCentavos iTotal;
    TCentavos iDesconto;
};

TControleVerificacoes controleVerificacoes(QSqlDatabase db, const QString& sColunaDocumento, int iDocumento)
{
    QSqlQuery q = consultaVerificacoes(
        db,
        QStringLiteral("SELECT FIRST 1 CM_COD_CTR_PGT, CM_VAL_TOT, CM_TOT_DES FROM TAB_CTR_PGT WHERE %1 = ? ORDER BY CM_COD_CTR_PGT")
            .arg(sColunaDocumento),
        {iDocumento});
    TControleVerificacoes c;
    if (q.next()) {
        c.iCod = q.value(0).toInt();
        c.iTotal = TCentavos::DeColuna(q.value(1));
        c.iDesconto = TCentavos::DeColuna(q.value(2));
    }
    return c;
}

void gravaControleVerificacoes(QSqlDatabase db, int iCodCtr, TCentavos iPago, TCentavos iResto)
{
    consultaVerificacoes(db, QStringLiteral("UPDATE TAB_CTR_PGT SET CM_TOT_PGO = ?, CM_DIV_RST = ? WHERE CM_COD_CTR_PGT = ?"),
                         {iPago.ParaColuna(), iResto.ParaColuna(), iCodCtr});
}

bool existeVerificacoes(QSqlDatabase db, const QString& sql, const QVariant& chave)
{
    return consultaVerificacoes(db, sql, {chave}).next();
}

} // namespace

void TFrmQuerys1::StatusOS(int iCodOS)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    if (!existeVerificacoes(db, QStringLiteral("SELECT CM_COD_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), iCodOS))
        return;
    const TControleVerificacoes ctr = controleVerificacoes(db, QStringLiteral("CM_COD_OS"), iCodOS);
    if (ctr.iCod == -1)
        return;
    const TCentavos iPago = somaVerificacoes(db, pagoControleVerificacoes(QStringLiteral("CM_COD_OS")), pagoControleValoresVerificacoes(iCodOS));
    gravaControleVerificacoes(db, ctr.iCod, iPago, ctr.iTotal - iPago);

    const bool temPagamentos =
        existeVerificacoes(db, QStringLiteral("SELECT FIRST 1 CM_COD_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ?"), iCodOS);
    const QString sStatus = !temPagamentos ? QString(QLatin1String(""))
                            : iPago >= ctr.iTotal ? QStringLiteral("OK")
                                                  : QStringLiteral("PD");
    consultaVerificacoes(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {sStatus, iCodOS});
    u.Confirma();
}

void TFrmQuerys1::StatusVnd(int iCodVnd)
{
    QSqlDatabase db = m_principal.DBAUTO();
    if (!existeVerificacoes(db, QStringLiteral("SELECT CM_COD_VND FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), iCodVnd))
        m_principal.Mensagens().Aviso(QStringLiteral("Nenhuma Venda"), kAviso);
    TUnitOfWork u(db);
    const TControleVerificacoes ctr = controleVerificacoes(db, QStringLiteral("CM_COD_VND"), iCodVnd);
    if (ctr.iCod == -1)
        return;
    const TCentavos iPago = somaVerificacoes(db, pagoControleVerificacoes(QStringLiteral("CM_COD_VND")), pagoControleValoresVerificacoes(iCodVnd));
    gravaControleVerificacoes(db, ctr.iCod, iPago, ctr.iTotal - iPago - ctr.iDesconto);
    u.Confirma();
}

TFrmQuerys1::TCarteira TFrmQuerys1::NovoRecalcCart(int iCodCli, bool bGeral)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    TCarteira r;
    // A second station recalculating this customer waits here until the first one committed,
    // and then reads what it settled.
    QSqlQuery cli = consultaVerificacoes(
        db, QStringLiteral("SELECT CM_LIM_CSG, CM_DIA_FCH FROM TAB_CAD_CLI WHERE CM_COD_CLI = ? WITH LOCK"), {iCodCli});
    if (!cli.next()) {
        Carteira = r;
        return r;
    }
    r.iLimite = TCentavos::DeColuna(cli.value(0));
    r.sDiasPgtCart = cli.value(1).toString();
    cli.finish();

    QString sCalcCart, sBltCartPgo;
    {
        QSqlQuery cfg = consultaVerificacoes(db, QStringLiteral("SELECT CM_CALC_CART, CM_BLT_CART_PGO FROM TAB_CON_FIG"), {});
        if (cfg.next()) {
            sCalcCart = cfg.value(0).toString().trimmed();
            sBltCartPgo = cfg.value(1).toString().trimmed();
        }
    }
    // What the customer paid towards the portfolio; with "False", slips only once settled.
    const TCentavos iPagoCart = somaVerificacoes(
        db,
        sBltCartPgo == QLatin1String("False")
            ? QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_DPL WHERE CM_COD_CLI = ? AND "
                             "(CM_TIP_PGT IS DISTINCT FROM ? OR CM_BAX_PGT = 'S')")
            : QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_DPL WHERE CM_COD_CLI = ?"),
        sBltCartPgo == QLatin1String("False") ? QVariantList{iCodCli, Codigo(TFormaPagamento::Boleto)} : QVariantList{iCodCli});

    if (bGeral)
        TPagamentosVenda(m_principal).DesfazBaixaDuplicatas(iCodCli);

    const TCentavos iBaixado = somaVerificacoes(
        db, QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_CLI = ? AND CM_TIP_PGT = ? AND CM_BAX_PGT = 'S'"),
        {iCodCli, Codigo(TFormaPagamento::Duplicata)});
    TCentavos iCredito = iPagoCart - iBaixado;

    struct TLinha {
        int iCodPgt;
        TCentavos iValor;
        QVariant codOS;
    };
    QList<TLinha> abertas;
    {
        QSqlQuery q = consultaVerificacoes(db,
                                           QStringLiteral("SELECT CM_COD_PGT, CM_VAL_PGT, CM_COD_OS FROM TAB_PGT_VND "
                                                          "WHERE CM_COD_CLI = ? AND CM_TIP_PGT = ? AND CM_BAX_PGT = 'N' "
                                                          "ORDER BY CM_DAT_PGT, CM_COD_PGT"),
                                           {iCodCli, Codigo(TFormaPagamento::Duplicata)});
        while (q.next())
            abertas.append({q.value(0).toInt(), TCentavos::DeColuna(q.value(1)), q.value(2)});
    }
    const bool bQuitaQualquer = sCalcCart == QLatin1String("QT");
    bool bBaixando = true;
    const QDateTime agora = abertas.isEmpty() ? QDateTime() : m_principal.DataHoraServidor();
    for (const TLinha& linha : abertas) {
        const bool temOS = !linha.codOS.isNull() && linha.codOS.toInt() > 0;
        if (bBaixando && iCredito >= linha.iValor) {
            TPagamentosVenda(m_principal)
                .Altera(linha.iCodPgt, {{QStringLiteral("CM_BAX_PGT"), QStringLiteral("S")}, {QStringLiteral("CM_DAT_BXA"), agora}});
            if (!bGeral && temOS)
                StatusOS(linha.codOS.toInt());
            iCredito -= linha.iValor;
        } else if (!bQuitaQualquer) {
            // The first row the credit cannot cover stops the settling in date order.
            bBaixando = false;
        }
        if (bGeral && temOS)
            StatusOS(linha.codOS.toInt());
    }

    const TCentavos iAberto = somaVerificacoes(
        db,
        QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_CLI = ? AND CM_TIP_PGT = ? "
                       "AND CM_BAX_PGT IS DISTINCT FROM 'S'"),
        {iCodCli, Codigo(TFormaPagamento::Duplicata)});
    consultaVerificacoes(db, QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CRE_DIT = ?, CM_SAL_DO = ? WHERE CM_COD_CLI = ?"),
                         {iCredito.ParaColuna(), (iAberto - iCredito).ParaColuna(), iCodCli});
    r.iTotSemBaixa = somaVerificacoes(
        db,
        QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_DPL WHERE CM_COD_CLI = ? AND CM_TIP_PGT IN (?, ?) "
                       "AND CM_BAX_PGT = 'N'"),
        {iCodCli, Codigo(TFormaPagamento::Cheque), Codigo(TFormaPagamento::Boleto)});
    u.Confirma();

    r.iSaldoPagarCart = iAberto - iCredito;
    r.iSaldoUti = iAberto;
    r.iCreditoCart = iCredito;
    r.iLimiteDisp = r.iLimite + iCredito - iAberto;
    Carteira = r;
    return r;
}

void TFrmQuerys1::ApagaCartDuplic(int iCodCli)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    // A key not above 0 is no document: such rows are never one another's repetitions.
    for (const QString& sColuna : {QStringLiteral("CM_COD_VND"), QStringLiteral("CM_COD_OS")}) {
        QList<int> repetidas;
        {
            QSqlQuery q = consultaVerificacoes(db,
                                               QStringLiteral("SELECT CM_COD_PGT, %1 FROM TAB_PGT_VND WHERE CM_COD_CLI = ? "
                                                              "AND CM_TIP_PGT = ? AND %1 > 0 ORDER BY %1 DESC, CM_COD_PGT")
                                                   .arg(sColuna),
                                               {iCodCli, Codigo(TFormaPagamento::Duplicata)});
            QVariant anterior;
            while (q.next()) {
                if (anterior.isValid() && q.value(1).toInt() == anterior.toInt())
                    repetidas << q.value(0).toInt();
                anterior = q.value(1);
            }
        }
        for (const int iCodPgt : repetidas)
            TPagamentosVenda(m_principal).Apaga(iCodPgt);
    }
    // Rows an older program marked for deletion and did not delete.
    TPagamentosVenda(m_principal).ApagaMarcadosParaApagar();
    u.Confirma();
}

void TFrmQuerys1::VerificaQuitados(int iCodFatura)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    const TCentavos iDevido =
        somaVerificacoes(db, QStringLiteral("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura})
        + somaVerificacoes(db, QStringLiteral("SELECT SUM(CM_VAL_TROCO) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura});
    // The invoice's few payments through its own index only ("|| ''"): with the kinds' index the
    // engine would gather every slip and cheque of the table first.
    const TCentavos iPago = somaVerificacoes(
        db,
        QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND "
                       "(CM_TIP_PGT || '' IN (?, ?, ?, ?) OR (CM_TIP_PGT || '' IN (?, ?) AND CM_BAX_PGT = 'S'))"),
        QVariantList{iCodFatura}
            + CodigosParaLigar({TFormaPagamento::Dinheiro, TFormaPagamento::Vale, TFormaPagamento::Cheque,
                                TFormaPagamento::Cartao, TFormaPagamento::Boleto, TFormaPagamento::Deposito}));
    const QString sQuitada = Codigo(TStatusDocumento::Quitada), sFaturada = Codigo(TStatusDocumento::Faturada);
    const QString& sDe = iDevido > iPago ? sQuitada : sFaturada;
    const QString& sPara = iDevido > iPago ? sFaturada : sQuitada;

    struct TItem {
        int iCodOS, iCodVnd, iCodRec;
    };
    QList<TItem> itens;
    {
        QSqlQuery q = consultaVerificacoes(db,
                                           QStringLiteral("SELECT CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU FROM TAB_ITENS_FATURA "
                                                          "WHERE CM_COD_FATURA = ? ORDER BY CM_TIP_DOC DESC, CM_COD_OS, CM_COD_VND"),
                                           {iCodFatura});
        while (q.next())
            itens.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    }
    // Only a document in the old status moves, so running this again changes nothing.
    const auto muda = [&](const char* sql, int iCod) {
        if (iCod > 0)
            consultaVerificacoes(db, QString::fromLatin1(sql), {sPara, iCod, sDe});
    };
    for (const TItem& item : itens) {
        muda("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ? AND CM_STA_TUS = ?", item.iCodOS);
        muda("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? AND CM_STA_TUS = ?", item.iCodVnd);
        muda("UPDATE TAB_REC_IBO SET CM_STA_TUS = ? WHERE CM_COD_REC = ? AND CM_STA_TUS = ?", item.iCodRec);
    }
    u.Confirma();
}

void TFrmQuerys1::VerificaQuitadosFornec(int iCodPgtFornec)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    QSqlQuery q = consultaVerificacoes(db, QStringLiteral("SELECT CM_VAL_TOT FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?"),
                                       {iCodPgtFornec});
    if (!q.next())
        return;
    const TCentavos iTotal = TCentavos::DeColuna(q.value(0));
    q.finish();
    const TCentavos iPago = somaVerificacoes(
        db,
        QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_PGT_FOR = ? AND "
                       "(CM_FORMA IN (?, ?, ?, ?, ?, ?) OR (CM_FORMA IN (?, ?) AND CM_BAX_PGT = 'S'))"),
        QVariantList{iCodPgtFornec, Codigo(TFormaPagamento::Dinheiro), Codigo(TFormaPagtoFornecedor::Credito),
                     Codigo(TFormaPagtoFornecedor::CartaoCredito), Codigo(TFormaPagamento::Cartao),
                     Codigo(TFormaPagtoFornecedor::ChequeTerceiro), Codigo(TFormaPagamento::Cheque)}
            + CodigosParaLigar({TFormaPagamento::Boleto, TFormaPagamento::Deposito}));
    const QString sStatus = iTotal > iPago ? Codigo(TStatusDocumento::Faturada) : Codigo(TStatusDocumento::Quitada);
    TPagamentosFornecedor(m_principal).AlteraStatus(iCodPgtFornec, sStatus);
    if (m_principal.TemTabela(QStringLiteral("TAB_CAD_NF"))) {
        // The payment's entries by their keys: an IN over the links would read every entry of the
        // table to find the few.
        QList<int> entradas;
        QSqlQuery l = consultaVerificacoes(db, QStringLiteral("SELECT CM_COD_NF FROM TAB_CTR_NF_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?"),
                                           {iCodPgtFornec});
        while (l.next())
            entradas << l.value(0).toInt();
        l.finish();
        for (int iCodNF : entradas)
            consultaVerificacoes(db, QStringLiteral("UPDATE TAB_CAD_NF SET CM_STA_TUS = ? WHERE CM_COD_NF = ?"), {sStatus, iCodNF});
    }
    u.Confirma();
}

void TFrmQuerys1::VerificaQuitadosSeguradora(int iCodReceb)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    QSqlQuery q = consultaVerificacoes(
        db, QStringLiteral("SELECT CM_TOTAL, CM_ACR_CMO, CM_DES_CNT FROM TAB_RECEB_SEG WHERE CM_COD_RECEB_SEG = ?"), {iCodReceb});
    if (!q.next())
        return;
    // What the insurer owes after the receipt's discount and addition: against the orders' total
    // alone a receipt paid in full after a discount would stay open for ever.
    const TCentavos iTotal = TCentavos::DeColuna(q.value(0)) + TCentavos::DeColuna(q.value(1)) - TCentavos::DeColuna(q.value(2));
    q.finish();
    const TCentavos iRecebido = somaVerificacoes(
        db, QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_CONTAS WHERE CM_COD_RECEB_SEG = ? AND CM_STA_TUS = ?"),
        {iCodReceb, Codigo(TStatusConta::Pago)});
    consultaVerificacoes(db, QStringLiteral("UPDATE TAB_RECEB_SEG SET CM_STA_TUS = ? WHERE CM_COD_RECEB_SEG = ?"),
                         {iTotal > iRecebido ? Codigo(TStatusDocumento::EmAberto) : Codigo(TStatusDocumento::Quitada), iCodReceb});
    u.Confirma();
}

bool TFrmQuerys1::OsFaturadaSeguradora(int iCodOS)
{
    return existeVerificacoes(m_principal.DBAUTO(),
                              QStringLiteral("SELECT FIRST 1 CM_COD_CTR_RECEB_OS_SEG FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_OS = ?"),
                              iCodOS);
}

QString TFrmQuerys1::DevolveCest(const QString& sNCM)
{
    QSqlDatabase db = m_principal.DBAUTO();
    const auto cests = [&](const QString& sPadrao) {
        QStringList r;
        QSqlQuery q = consultaVerificacoes(db, QStringLiteral("SELECT CEST FROM TAB_CEST WHERE NCM LIKE ? ORDER BY CEST, NCM"), {sPadrao});
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    const QStringList exatos = cests(sNCM);
    if (!exatos.isEmpty())
        return exatos.first();
    const QStringList padroes = {sNCM.left(7), sNCM.left(6) + QLatin1Char('%'), sNCM.left(5) + QLatin1Char('%'),
                                 sNCM.left(4) + QLatin1Char('%')};
    for (const QString& sPadrao : padroes) {
        if (sPadrao.size() <= 4)
            continue;
        const QStringList achados = cests(sPadrao);
        if (achados.isEmpty())
            continue;
        if (achados.size() == 1)
            return achados.first();
        if (!bEscolhe)
            return {};
        QWidget* pai = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        const std::unique_ptr<QDialog> sel =
            Janelas::CriaModal(QStringLiteral("TFrmSelCEST"), m_principal, pai, {{"NCM", sPadrao}});
        if (!sel)
            return {};
        sel->exec();
        return sel->property("sCEST").toString();
    }
    return {};
}

QString TFrmQuerys1::DevolveNomeBco(int iCodBcoCta)
{
    QSqlQuery q = consultaVerificacoes(m_principal.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"),
                                       {iCodBcoCta});
    return q.next() ? q.value(0).toString() : QString();
}
