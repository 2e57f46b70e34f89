/*
 * Carries a voucher from its issue, through its payment row in an invoice, to the moment it is
 * spent. AdicionaVale writes the payment row but leaves the voucher EMITIDO; VerificaVales may
 * merge several such rows, and Utiliza changes the status. CM_COD_VALE ties the payment to the
 * voucher, while CM_PRO_CES separates rows that can still be merged ('N') from those
 * ExcessoResolvido counts ('S'). AdicionaVale and VerificaVales open a unit of work and lock the
 * invoice before deciding, whereas EmiteVale and Utiliza work inside their caller's.
 */
#include "invoicing/ValesFatura.h"

#include "invoicing/ValeCompra.h"
#include "invoicing/ItensAvulsos.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDialog>
#include <QList>
#include <QSqlQuery>
#include <QVariant>

namespace {

// One "VAL" row: the voucher's whole value, settled the moment it is taken, on no account.
int insereValValesFatura(TDMPrincipal& p, int iCodFatura, int iCodVale, const QString& sNumero, TCentavos iCentavos,
                         int iCodCxa, int iCodDiaCxa)
{
    // The payment carries the invoice's customer, who may differ from the customer written on the
    // voucher.
    const QVariant cli =
        Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura});
    const int iCodDia = LancamentosFatura::DiaDoPagamento(p, iCodFatura, iCodCxa, iCodDiaCxa);
    // Read once, so the settlement and payment times of the row are identical.
    const QDateTime agora = p.DataHoraServidor();
    // The row starts with CM_PRO_CES at 'N', which is what makes VerificaVales find it. The
    // voucher's number goes in CM_NUM_CHQ and its key in CM_COD_VALE; the duplicate test and the
    // joins use the key.
    return TPagamentosVenda(p).Insere({{QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Vale)},
                                       {QStringLiteral("CM_VAL_PGT"), iCentavos.ParaColuna()},
                                       {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                                       {QStringLiteral("CM_COD_FATURA"), iCodFatura},
                                       {QStringLiteral("CM_COD_CLI"), cli},
                                       {QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")},
                                       {QStringLiteral("CM_BAX_PGT"), QStringLiteral("S")},
                                       {QStringLiteral("CM_DAT_BXA"), agora},
                                       {QStringLiteral("CM_DAT_PGT"), agora},
                                       {QStringLiteral("CM_COD_BCO"), -1},
                                       {QStringLiteral("CM_COD_VALE"), iCodVale},
                                       {QStringLiteral("CM_NUM_CHQ"), sNumero},
                                       {QStringLiteral("CM_COD_CXA"), iCodCxa},
                                       {QStringLiteral("CM_COD_DIA_CAIXA"), iCodDia},
                                       {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")}});
}

} // namespace

QString ValesFatura::NumeroVale(int iCodVale, const QDate& data)
{
    // Cut before padding, so the key's leading digits survive and the date gives way. Key 1234567
    // on 7 March 2024 makes the 13 characters 1234567240307, kept as 123456724030; key 12 on that
    // day makes 12240307, padded to 000012240307.
    const QString s = (QString::number(iCodVale) + data.toString(QStringLiteral("yyMMdd"))).left(12);
    return Texto::TrataTexto(s, true, true, false, 12);
}

int ValesFatura::EmiteVale(TDMPrincipal& principal, const QDate& hoje, TCentavos iCentavos, int iCodCli, const QString& sNome,
                           const QString& sCnpj, const QString& sObs, QString& sNumero)
{
    // Stores an empty text as NULL.
    const auto texto = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    QString sErro;
    // The insert runs inside a callback because the number can only be built once the key is
    // known. Every call sets sNumero again, so it matches the key of the last attempt. On failure
    // the callback passes back the error text and whether it was a duplicate key, which lets the
    // caller of the callback tell that case from other errors.
    const int iCod = principal.PostaIncrementa(
        QStringLiteral("TAB_VALE_COMPRA"), QStringLiteral("CM_COD_VALE_COMPRA"),
        [&](int chave, QString& erro, bool& duplicada) {
            sNumero = NumeroVale(chave, hoje);
            QSqlQuery q(principal.DBAUTO());
            q.prepare(QStringLiteral("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, "
                                     "CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_CNPJ, CM_OBS) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // The values are bound by position and must keep the order of the column list above.
            // The customer is stored as given, so -1 goes in as -1 and not as NULL.
            for (const QVariant& v : QVariantList{chave, sNumero, hoje, iCentavos.ParaColuna(), Codigo(TStatusVale::Emitido), iCodCli, texto(sNome),
                                                  texto(sCnpj), texto(sObs)})
                q.addBindValue(v);
            if (q.exec())
                return true;
            erro = TErroBanco::texto(q.lastError());
            duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), erro);
            return false;
        },
        &sErro);
    // A key below 1 means no row was saved. Throwing makes the caller leave its unit of work
    // before the commit; the general message covers a failure that left no error text.
    if (iCod < 1)
        throw TErroBanco(sErro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : sErro);
    return iCod;
}

int ValesFatura::AdicionaVale(TDMPrincipal& principal, int iCodFatura, int iCodVale, int iCodCxa, int iCodDiaCxa)
{
    IMensagens& msg = principal.Mensagens();
    TUnitOfWork u(principal.DBAUTO());
    // Held so that the same voucher added on two stations at once ends in one row.
    TotaisFatura::Prende(principal, iCodFatura);
    // Counted after the lock, since a count taken before it could miss a row another station is
    // adding. CM_PRO_CES is not part of the test, so a row that was already processed also refuses
    // the voucher.
    if (Sql::Primeiro(principal.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ? "
                                     "AND CM_COD_VALE = ?"),
                      {iCodFatura, Codigo(TFormaPagamento::Vale), iCodVale})
            .toInt() > 0) {
        msg.Aviso(s("Esse vale compra já foi utilizado nessa fatura."), kAviso);
        return -1;
    }
    QSqlQuery v = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_NUM_VALE, CM_VALOR, CM_STA_TUS FROM TAB_VALE_COMPRA "
                                               "WHERE CM_COD_VALE_COMPRA = ?"),
                                {iCodVale});
    if (!v.next()) {
        msg.Aviso(s("Nenhum VALE COMPRA encontrado com esse número."), kAviso);
        return -1;
    }
    // Refuses early what Utiliza would refuse at conclusion. The voucher row is not changed here,
    // so this answer can be out of date by then and Utiliza has to test again.
    if (v.value(2).toString().trimmed() != Codigo(TStatusVale::Emitido)) {
        msg.Aviso(s("O VALE COMPRA selecionado não poderá ser utilizado."), kAviso);
        return -1;
    }
    const QString sNumero = v.value(0).toString();
    const TCentavos iValor = TCentavos::DeColuna(v.value(1));
    // Ends the read before the payment is written on the same connection; the number and value
    // were copied out first.
    v.finish();
    const int iCodPgt = insereValValesFatura(principal, iCodFatura, iCodVale, sNumero, iValor, iCodCxa, iCodDiaCxa);
    u.Confirma();
    return iCodPgt;
}

bool ValesFatura::ValeCompra(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCxa, int iCodDiaCxa)
{
    const std::optional<TValeCompra> vale =
        Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmUtiValCompra"), principal, janela).Escolha<TValeCompra>();
    // Closing the dialog without a choice ends here with no message and no row.
    if (!vale || !vale->Existe())
        return false;
    // Database errors from adding the voucher stop here and become a message, so the caller sees
    // false both for a refusal, already explained by its own notice, and for an error.
    try {
        return AdicionaVale(principal, iCodFatura, vale->iCodVale, iCodCxa, iCodDiaCxa) > 0;
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem());
        return false;
    }
}

bool ValesFatura::VerificaVales(TDMPrincipal& principal, int iCodFatura, int iCodCxa, int iCodDiaCxa)
{
    struct TValeVelho {
        int iCodVale = -1;
        TCentavos iValor; // the voucher's face value
    };
    // Shared by the count and the DELETE, so both pick the same kind of row. The two placeholders
    // take the invoice and the payment type, in that order.
    const QString sVales = QStringLiteral("FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ? "
                                          "AND CM_PRO_CES = 'N'");
    // This first count just decides whether to ask. It runs without the lock, and the question
    // comes before the unit of work opens, so the invoice is not held while the user thinks.
    if (Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT COUNT(*) ") + sVales, {iCodFatura, Codigo(TFormaPagamento::Vale)}).toInt() < 2)
        return true;
    if (!principal.Mensagens().Pergunta(s("Os VALE COMPRAS serão convertidos em um uníco VALE COMPRA.\rEssa operação não "
                                          "pode ser desfeita.\rDeseja continuar?"),
                                        kPergunta))
        return false;

    TUnitOfWork u(principal.DBAUTO());
    TotaisFatura::Prende(principal, iCodFatura);
    // Read again under the invoice's lock: what is merged is what the invoice holds now.
    QList<TValeVelho> velhos;
    // Sums what the payment rows hold, while velhos keeps the face value from the voucher itself.
    // Payments of 30.00 and 50.00 give a new voucher of 80.00.
    TCentavos iSoma;
    {
        // The LEFT JOIN keeps a payment whose voucher row is gone. Utiliza then throws for it and
        // the merge is undone; an inner join would leave it out of the sum while the DELETE below
        // still removed its payment.
        QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                    QStringLiteral("SELECT P.CM_COD_VALE, P.CM_VAL_PGT, V.CM_VALOR FROM TAB_PGT_VND P "
                                                   "LEFT JOIN TAB_VALE_COMPRA V ON V.CM_COD_VALE_COMPRA = P.CM_COD_VALE "
                                                   "WHERE P.CM_COD_FATURA = ? AND P.CM_TIP_PGT = ? AND P.CM_PRO_CES = 'N' "
                                                   "ORDER BY P.CM_COD_PGT"),
                                    {iCodFatura, Codigo(TFormaPagamento::Vale)});
        while (q.next()) {
            velhos.append({q.value(0).toInt(), TCentavos::DeColuna(q.value(2))});
            iSoma += TCentavos::DeColuna(q.value(1));
        }
    }
    // The rows may have changed while the question was open. With fewer than two left there is
    // nothing to merge, and the conclusion can go on.
    if (velhos.size() < 2) {
        u.Confirma();
        return true;
    }

    const QDate hoje = principal.DataServidor();
    QString sNumero;
    // Issued before the old vouchers are spent, because the text stored on them quotes the new
    // number.
    const int iCodNovo = EmiteVale(principal, hoje, iSoma, -1, QString(), QString(), QString(), sNumero);

    const QString sTroco = s("Convertido no vale compra: ") + sNumero;
    // Each old voucher is recorded with nothing used and its face value as change: one of 30.00
    // gets 0.00 used and 30.00 change. If any of them is no longer EMITIDO, the exception leaves
    // the new voucher and the earlier updates uncommitted.
    for (const TValeVelho& v : velhos)
        Utiliza(principal, v.iCodVale, TCentavos(), v.iValor, sTroco);
    // Must come before the insert below: the new row is also an unprocessed voucher payment of
    // this invoice, so a later DELETE would remove it too.
    ExecutaComando(principal.DBAUTO(), QStringLiteral("DELETE ") + sVales, {iCodFatura, Codigo(TFormaPagamento::Vale)});
    insereValValesFatura(principal, iCodFatura, iCodNovo, sNumero, iSoma, iCodCxa, iCodDiaCxa);
    u.Confirma();
    return true;
}

void ValesFatura::Utiliza(TDMPrincipal& principal, int iCodVale, TCentavos dValorUti, TCentavos dValTroco, const QString& sTroco)
{
    // The update has to be undone together with the rest of the conclusion if a later step fails,
    // so an open unit of work is demanded first.
    TUnitOfWork::Exige(principal.DBAUTO(), "ValesFatura::Utiliza");
    // The status is tested in the UPDATE itself, leaving no gap between checking and spending. If
    // two invoices try the same voucher, the second finds it no longer EMITIDO and changes no row.
    const int linhas = ExecutaComando(principal.DBAUTO(),
                                      QStringLiteral("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = ?, "
                                                     "CM_DAT_USO = CURRENT_DATE, CM_VALOR_UTI = ?, CM_VAL_TROCO = ?, "
                                                     "CM_TROCO = ? WHERE CM_COD_VALE_COMPRA = ? AND CM_STA_TUS = ?"),
                                      {Codigo(TStatusVale::Utilizado), dValorUti.ParaColuna(),
                                       dValTroco.ParaColuna(), sTroco.left(50), iCodVale, Codigo(TStatusVale::Emitido)});
    if (linhas == 1)
        return;
    // No row was changed, so this read finds out why. It serves the message alone, as both
    // outcomes throw: a missing voucher is named by its key, an existing one by its number and
    // present status.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_NUM_VALE, CM_STA_TUS FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"),
                                {iCodVale});
    if (!q.next())
        throw TErroBanco(s("O VALE COMPRA de código %1 não foi encontrado. Remova-o dos recebimentos desta fatura.")
                             .arg(iCodVale));
    throw TErroBanco(s("O VALE COMPRA %1 não pode mais ser utilizado: ele já foi utilizado em outra fatura ou cancelado "
                       "(situação: %2). Remova-o dos recebimentos desta fatura.")
                         .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed()));
}

TCentavos ValesFatura::ExcessoResolvido(TDMPrincipal& principal, int iCodFatura)
{
    // IS DISTINCT FROM also keeps vouchers whose CM_TROCO is NULL, which a plain inequality would
    // drop. Vouchers merged by VerificaVales do not appear, since their payment rows were deleted.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT P.CM_VAL_PGT, V.CM_VALOR_UTI FROM TAB_PGT_VND P "
                                               "JOIN TAB_VALE_COMPRA V ON V.CM_COD_VALE_COMPRA = P.CM_COD_VALE "
                                               "WHERE P.CM_COD_FATURA = ? AND P.CM_TIP_PGT = ? AND P.CM_PRO_CES = 'S' "
                                               "AND V.CM_STA_TUS = ? AND V.CM_TROCO IS DISTINCT FROM ?"),
                                {iCodFatura, Codigo(TFormaPagamento::Vale), Codigo(TStatusVale::Utilizado), s("Em dinheiro")});
    TCentavos iExcesso;
    // The floor of zero applies to each voucher, so one used for more than its payment cannot
    // reduce the excess of another. Payments of 100.00 with 70.00 used and 50.00 with 50.00 used
    // give 30.00.
    while (q.next())
        iExcesso += qMax(TCentavos(), TCentavos::DeColuna(q.value(0)) - TCentavos::DeColuna(q.value(1)));
    return iExcesso;
}
