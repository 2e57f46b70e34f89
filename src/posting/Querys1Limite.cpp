// The receiving limit of a customer: what he has open of one kind of payment against the limit
// the shop gave him for it, and the release of one payment over it.
#include "core/FormaPagamento.h"
#include "posting/Querys1.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Texto.h"

#include <QApplication>
#include <QSqlQuery>
#include <QVariant>
#include <QWidget>

TFrmQuerys1::TLimiteReceb TFrmQuerys1::LimiteReceb(int iCodCli, const QString& sForma, double dUtilizar)
{
    TLimiteReceb r;
    r.iUtilizar = TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(dUtilizar)));
    QSqlQuery l(m_principal.DBAUTO());
    l.setForwardOnly(true);
    l.prepare(QStringLiteral("SELECT FIRST 1 CM_LIMITE FROM TAB_LIMITE_RECEB_CLI WHERE CM_COD_CLI = ? AND CM_SIGLA = ? "
                             "ORDER BY CM_COD_LIMITE_RECEB_CLI"));
    l.addBindValue(iCodCli);
    l.addBindValue(sForma);
    Executa(l);
    if (!l.next())
        return r;
    r.bTemLimite = true;
    r.iLimite = TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(l.value(0).toDouble())));
    l.finish();

    // Card payments are stored as "CAR" with their card type: the debit-card limit holds the
    // debit ones (a card without a type, null or blank, is a debit card), the credit-card limit
    // the others.
    QString sql = QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_CLI = :CLI AND CM_TIP_PGT = :TIPO "
                                 "AND TRIM(COALESCE(CM_BAX_PGT, '')) IN ('N', '')");
    QString sTipo = sForma;
    if (sForma == Codigo(TLimiteCartao::Debito)) {
        sTipo = Codigo(TFormaPagamento::Cartao);
        sql += QStringLiteral(" AND TRIM(COALESCE(CM_TIP_CARD, '')) IN (:DEBITO, '')");
    } else if (sForma == Codigo(TLimiteCartao::Credito)) {
        sTipo = Codigo(TFormaPagamento::Cartao);
        sql += QStringLiteral(" AND TRIM(COALESCE(CM_TIP_CARD, '')) NOT IN (:DEBITO, '')");
    }
    QSqlQuery a(m_principal.DBAUTO());
    a.setForwardOnly(true);
    a.prepare(sql);
    a.bindValue(QStringLiteral(":CLI"), iCodCli);
    a.bindValue(QStringLiteral(":TIPO"), sTipo);
    if (sTipo != sForma)
        a.bindValue(QStringLiteral(":DEBITO"), QStringLiteral("DÉBITO"));
    Executa(a);
    if (a.next())
        r.iAberto = TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(a.value(0).toDouble()))); // no row of the kind: null, 0
    a.finish();
    return r;
}

bool TFrmQuerys1::TemLimite(int iCodCli, const QString& sForma, double dUtilizar)
{
    if (LimiteReceb(iCodCli, sForma, dUtilizar).Dentro())
        return true;
    return Janelas::AbreEscolha(QStringLiteral("TFrmBloqLimiteRecebCli"), m_principal, QApplication::activeWindow(),
                                  {{"iCodCli", iCodCli}, {"dUtilizar", dUtilizar}, {"sForma", sForma}}).Escolha<bool>()
        .value_or(false);
}
