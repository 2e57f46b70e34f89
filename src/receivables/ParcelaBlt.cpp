/*
 * Checks what was typed for a receipt by bank slips, then writes the plan and its payment rows.
 * Prepara must accept the input first: it leaves the account and the total in the object, where
 * Grava and UmaParcela read them. Grava turns each entry of the plan it is given into one row and
 * hands the rows to Parcelamento::GravaPagamentos, which adds the columns that depend on modo.
 */
#include "receivables/ParcelaBlt.h"

#include "invoicing/AltPgt.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QVariant>

int TParcelaBlt::recusa(Parcelamento::TCampo campo)
{
    campoRecusado = campo;
    return -1;
}

int TParcelaBlt::Prepara(const QString& sConta, const QString& sParcelas, const QDate& dataReceb, const QDate& bomPara,
                         const QString& sValor)
{
    using Parcelamento::TCampo;
    campoRecusado = TCampo::Nenhum;
    // The internal account is the default. A typed name replaces it only once Procura has found
    // it, so a refused name leaves the internal one in iCodBco.
    iCodBco = Parcelamento::ContaInterna(m_p);
    if (!sConta.trimmed().isEmpty()) {
        const int iConta = TAltBcoCtrPgt(m_p).Procura(sConta.trimmed());
        if (iConta == -1)
            return recusa(TCampo::Conta);
        iCodBco = iConta;
    }
    int n = 0;
    TCentavos t;
    // The empty sVazio sends a blank amount to the invalid-number notice. A refusal has already
    // set campoRecusado, so a plain -1 is enough here, and the locals keep the earlier iNumParc
    // and totals untouched.
    if (!Parcelamento::LeParcelamento(m_p, sParcelas, s("O número de parcelas deve ser maior que 1(um)."), dataReceb,
                                      bomPara, sValor, QString(), s("O valor total do parcelamento está incorreto."),
                                      kAviso, n, t, campoRecusado))
        return -1;
    iNumParc = n;
    iTotal = t;
    dTotal = t;
    if (!LancamentosFatura::TemLimite(m_p, Parcelamento::Cliente(m_p, modo), Codigo(TFormaPagamento::Boleto), dTotal))
        return recusa(TCampo::Valor);
    return n;
}

QList<TParcelaBoleto> TParcelaBlt::UmaParcela(const QDate& bomPara, const QString& sNumDoc) const
{
    return {TParcelaBoleto{QStringLiteral("1/1"), bomPara, iTotal, sNumDoc}};
}

QList<int> TParcelaBlt::Grava(const QList<TParcelaBoleto>& plano, const QDate& dataReceb, bool bFluxo)
{
    const QDateTime recebimento(dataReceb, QTime(0, 0));
    QList<Parcelamento::TColunas> linhas;
    for (const TParcelaBoleto& p : plano)
        linhas << Parcelamento::TColunas{{QStringLiteral("CM_PAR_CEL"), p.sParcela},
                                         {QStringLiteral("CM_VAL_PGT"), p.iValor.ParaColuna()},
                                         {QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Boleto)},
                                         {QStringLiteral("CM_DAT_PGT"), recebimento},
                                         {QStringLiteral("CM_BOM_PAR"), p.bomPara},
                                         {QStringLiteral("CM_DAT_LMB"), p.bomPara},
                                         {QStringLiteral("CM_COD_BCO"), iCodBco},
                                         {QStringLiteral("CM_NUM_CHQ"), p.sNumDoc.left(30)},
                                         {QStringLiteral("CM_LAN_FLX"), bFluxo ? QStringLiteral("S") : QStringLiteral("N")}};
    int grupo = -1;
    // The lambda stores the plan inside the same unit of work as the rows. iCodCtr changes only
    // after the call returns, so a throw leaves the earlier group number in place.
    const QList<int> r = Parcelamento::GravaPagamentos(m_p, modo, linhas,
                                                       [&] { grupo = TEdtParcelaBlt::GravaGrupo(m_p, -1, plano); });
    iCodCtr = grupo;
    return r;
}
