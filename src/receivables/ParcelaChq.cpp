/*
 * Launches a receipt by cheques as one payment row per cheque. Lanca settles the account, has the
 * inherited Le check the input and split the amount, checks the customer's limit, then builds the
 * due dates and cheque numbers and passes the rows to Parcelamento::GravaPagamentos. The account
 * and the split stay in the object after the call, and nothing is written until the checks have
 * passed.
 */
#include "receivables/ParcelaChq.h"

#include "invoicing/AltPgt.h"
#include "invoicing/LancPrevisto.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

QStringList TParcelaChq::Bancos(TDMPrincipal& principal)
{
    QStringList r;
    // Names that are empty or only blanks are left out; a name held by two rows is listed twice.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_DES_BCO FROM TAB_BCO WHERE TRIM(CM_DES_BCO) <> '' ORDER BY CM_DES_BCO"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

int TParcelaChq::recusa(Parcelamento::TCampo campo)
{
    campoRecusado = campo;
    return -1;
}

int TParcelaChq::Lanca(const QString& sBanco, const QString& sAgencia, const QString& sNumChq, const QString& sParcelas,
                       const QDate& dataReceb, const QDate& bomPara, const QString& sValor, const QString& sConta,
                       bool bFluxo)
{
    using Parcelamento::TCampo;
    campoRecusado = TCampo::Nenhum;
    iCodBco = Parcelamento::ContaInterna(m_p);
    // In invoice mode a typed account is ignored without notice and the internal one stays. In
    // service-order mode the name is checked before the count, so an unknown account is the first
    // refusal told.
    if (!modo.bFatura && !sConta.trimmed().isEmpty()) {
        const int iConta = TAltBcoCtrPgt(m_p).Procura(sConta.trimmed());
        if (iConta == -1)
            return recusa(TCampo::Conta);
        iCodBco = iConta;
    }
    if (!Le(m_p, sParcelas, s("O número de parcelas deve ser maior que 1(um)."), dataReceb, bomPara, sValor))
        return -1;
    const int n = iNumParc;
    // The limit is tested once against the whole amount, not cheque by cheque.
    if (!LancamentosFatura::TemLimite(m_p, Parcelamento::Cliente(m_p, modo), Codigo(TFormaPagamento::Cheque), dTotal))
        return recusa(TCampo::Valor);

    const QList<QDate> datas = TLancPrevisto::Vencimentos(bomPara, n);
    // Passing true keeps the typed width: "000123" for three cheques gives 000123, 000124 and
    // 000125. A text with any other character, such as "12A", is repeated on every cheque.
    const QStringList numeros = Parcelamento::NumerosSeguidos(sNumChq.trimmed(), n, true);
    const QDateTime recebimento(dataReceb, QTime(0, 0));
    QList<Parcelamento::TColunas> linhas;
    // The shares, dates and numbers are parallel lists read with the same index, so each must hold
    // n entries. Long texts are cut to the lengths given here.
    for (int i = 0; i < n; ++i)
        linhas << Parcelamento::TColunas{{QStringLiteral("CM_PAR_CEL"), QStringLiteral("%1/%2").arg(i + 1).arg(n)},
                                         {QStringLiteral("CM_VAL_PGT"), parcelas.at(i).ParaColuna()},
                                         {QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Cheque)},
                                         {QStringLiteral("CM_DAT_PGT"), recebimento},
                                         {QStringLiteral("CM_BOM_PAR"), datas.at(i)},
                                         {QStringLiteral("CM_DAT_LMB"), datas.at(i)},
                                         {QStringLiteral("CM_NOM_BCO"), sBanco.trimmed().left(50)},
                                         {QStringLiteral("CM_COD_BCO"), iCodBco},
                                         {QStringLiteral("CM_NUM_CHQ"), numeros.at(i).left(30)},
                                         {QStringLiteral("CM_NUM_AGC"), sAgencia.trimmed().left(10)},
                                         {QStringLiteral("CM_LAN_FLX"), bFluxo ? QStringLiteral("S") : QStringLiteral("N")}};
    Parcelamento::GravaPagamentos(m_p, modo, linhas);
    return n;
}
