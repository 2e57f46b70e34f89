// The finance entries of customer payments: each payment row (TAB_PGT_VND) has one entry in
// TAB_CONTAS, found by CM_COD_PGT and kept in step with the row each time it is posted again.
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "posting/Querys1.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "money/LancamentosFinanceiros.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace {
const QString kPago = Codigo(TStatusConta::Pago);
const QString kEmAberto = Codigo(TStatusConta::EmAberto);

// A column read as the old program read it: a null text is an empty one.
QString textoRecebimento(const QVariant& v)
{
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

// "below 1 when none": a null key is none too.
bool temDocumentoRecebimento(const QVariant& v)
{
    return !v.isNull() && v.toLongLong() >= 1;
}

// An amount in whole cents, or none for a null one.
QVariant valorRecebimento(const QVariant& v, qint64 menosCentavos = 0)
{
    if (v.isNull())
        return QVariant(QMetaType(QMetaType::Double));
    return Dinheiro::Reais(Dinheiro::Centavos(v) - menosCentavos);
}

QVariant dataRecebimento(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(v.toDateTime().date());
}

// The columns an entry's post sets, in order; a column left out keeps what it had (null on a
// new row).
using TColunasRecebimento = QList<QPair<QString, QVariant>>;

void defineRecebimento(TColunasRecebimento& c, const QString& coluna, const QVariant& valor)
{
    for (auto& [nome, v] : c)
        if (nome == coluna) {
            v = valor;
            return;
        }
    c.append({coluna, valor});
}

TLinhaDinheiro linhaRecebimento(const TColunasRecebimento& c)
{
    TLinhaDinheiro linha;
    for (const auto& [coluna, v] : c)
        linha.Define(coluna, v);
    return linha;
}

// A new finance entry of these columns, its key from the entries' generator.
int insereContaRecebimento(TDMPrincipal& principal, const TColunasRecebimento& c)
{
    return TLancamentosFinanceiros(principal).Insere(linhaRecebimento(c));
}

// These columns of an entry set; the others keep what they have.
void atualizaContaRecebimento(TDMPrincipal& principal, int iCodConta, const TColunasRecebimento& c)
{
    TLancamentosFinanceiros(principal).Altera(iCodConta, linhaRecebimento(c));
}

// The child entries of an entry (their own children go with them, by the entries' trigger).
void apagaFilhasRecebimento(TDMPrincipal& principal, int iCodConta)
{
    TLancamentosFinanceiros(principal).ApagaFilhas(iCodConta);
}

const QVariant* valorDeRecebimento(const TColunasRecebimento& c, const QString& coluna)
{
    for (const auto& [nome, v] : c)
        if (nome == coluna)
            return &v;
    return nullptr;
}
} // namespace

int TFrmQuerys1::LancaRecebimento(int iCodPgt)
{
    if (!m_principal.bFinanceiroNovo)
        return -1;
    return lancaRecebimento(iCodPgt, false);
}

void TFrmQuerys1::LancaRecebimentoMigracao(int iCodPgt)
{
    lancaRecebimento(iCodPgt, true);
}

TFrmQuerys1::TLoteRecebimentosMigracao::TLoteRecebimentosMigracao(TFrmQuerys1& q) : m_q(q)
{
    m_q.m_loteMigracao = TLoteMigracao();
    m_q.m_loteMigracao.bAtivo = true;
}

TFrmQuerys1::TLoteRecebimentosMigracao::~TLoteRecebimentosMigracao()
{
    m_q.m_loteMigracao = TLoteMigracao();
}

int TFrmQuerys1::lancaRecebimento(int iCodPgt, bool bMigracao)
{
    // No payment has a key below 1; entries that come from no payment carry -1 there.
    if (iCodPgt < 1)
        return -1;
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    TLoteMigracao& lote = m_loteMigracao;
    const bool bLote = bMigracao && lote.bAtivo;
    // Stations posting the same payment at once take turns on its row: the second one waits for
    // the first one's commit and then finds the entry it made.
    if (!bLote && !TPagamentosVenda(m_principal).Prende(iCodPgt))
        return -1;

    // The payment, its invoice's document numbers and its entry (the first one, should an older
    // program have left two), in one read. The first entry is sorted out of the payment's few
    // ("+ 0"): ordered by the key itself the engine would walk the whole ledger's key index.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT P.CM_TIP_PGT, P.CM_LAN_FLX, P.CM_BAX_PGT, P.CM_COD_OS, P.CM_COD_VND, P.CM_COD_REC, P.CM_COD_FATURA, "
        "P.CM_COD_CLI, P.CM_VAL_PGT, P.CM_TROCO, P.CM_VAL_CARD, P.CM_TIP_CARD, P.CM_DAT_PGT, P.CM_BOM_PAR, P.CM_PAR_CEL, "
        "P.CM_COD_BCO, P.CM_NUM_CHQ, P.CM_NOS_NUM, P.CM_NUM_APR, P.CM_OBS, "
        "(SELECT FIRST 1 N.NUMEROS FROM NUMEROS_OS_VENDA(P.CM_COD_FATURA) N) NUMEROS, "
        "E.CM_COD_CONTA CONTA, E.CM_STA_TUS STATUS, E.CM_VALOR_LAN VALOR_LAN "
        "FROM TAB_PGT_VND P LEFT JOIN TAB_CONTAS E ON E.CM_COD_CONTA = (SELECT FIRST 1 C.CM_COD_CONTA FROM TAB_CONTAS C "
        "WHERE C.CM_COD_PGT = P.CM_COD_PGT ORDER BY C.CM_COD_CONTA + 0) "
        "WHERE P.CM_COD_PGT = ?"));
    q.addBindValue(iCodPgt);
    Executa(q);
    if (!q.next())
        return -1;
    const QSqlRecord p = q.record();
    q.finish();
    const auto campo = [&p](const char* nome) { return p.value(QLatin1String(nome)); };

    const QString sTipo = textoRecebimento(campo("CM_TIP_PGT")).trimmed();
    const bool bLanFlxN = textoRecebimento(campo("CM_LAN_FLX")).trimmed() == QLatin1String("N");
    const bool bDin = sTipo == Codigo(TFormaPagamento::Dinheiro);

    // Which payments have an entry.
    if (sTipo == Codigo(TFormaPagamento::Vale))
        return -1; // purchase vouchers never reach the finance entries
    if (!bDin && bLanFlxN) {
        ApagaLancRecebimento(iCodPgt);
        u.Confirma();
        return -1;
    }
    const bool bDocumento = temDocumentoRecebimento(campo("CM_COD_OS")) || temDocumentoRecebimento(campo("CM_COD_VND"))
                            || temDocumentoRecebimento(campo("CM_COD_REC"));
    if (bDin && !bDocumento && !temDocumentoRecebimento(campo("CM_COD_FATURA")))
        return -1;
    if (bDin && bDocumento && bLanFlxN)
        return -1; // its entry, if any, stays as it is

    if (!bLote || lote.iCodCateg == 0) {
        lote.iCodCateg = DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
        lote.iCodDescr = DevolveCodDescr(QStringLiteral("FATURA"), 1, lote.iCodCateg);
    }
    const int iCodCateg = lote.iCodCateg;
    const int iCodDescr = lote.iCodDescr;

    const QVariant vConta = campo("CONTA");
    const bool bExiste = !vConta.isNull();
    const QString sAnterior = bExiste ? textoRecebimento(campo("STATUS")).trimmed() : kEmAberto;

    const bool bBaixado = textoRecebimento(campo("CM_BAX_PGT")).trimmed() == QLatin1String("S");
    const bool bCar = sTipo == Codigo(TFormaPagamento::Cartao);
    QString sStatus = bBaixado ? kPago : kEmAberto;
    if (bMigracao && !bBaixado && bDin)
        sStatus = kPago;

    TColunasRecebimento c;
    defineRecebimento(c, QStringLiteral("CM_COD_RECORRENCIA"), -1);
    const QString sParcela = textoRecebimento(campo("CM_PAR_CEL"));
    defineRecebimento(c, QStringLiteral("CM_PARCELA"), sParcela.trimmed().isEmpty() ? QStringLiteral("1/1") : sParcela);
    defineRecebimento(c, QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("CLIENTE"));
    defineRecebimento(c, QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO"));
    defineRecebimento(c, QStringLiteral("CM_COD_PARCELAMENTO"), -1);
    defineRecebimento(c, QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg);
    defineRecebimento(c, QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr);
    defineRecebimento(c, QStringLiteral("CM_DAT_CAD"), dataRecebimento(campo("CM_DAT_PGT")));
    if (bDin) {
        defineRecebimento(c, QStringLiteral("CM_DAT_VENC"), dataRecebimento(campo("CM_DAT_PGT")));
        defineRecebimento(c, QStringLiteral("CM_DAT_LANC"), dataRecebimento(campo("CM_DAT_PGT")));
    } else {
        defineRecebimento(c, QStringLiteral("CM_DAT_VENC"), dataRecebimento(campo("CM_BOM_PAR")));
        if (bBaixado)
            defineRecebimento(c, QStringLiteral("CM_DAT_LANC"), dataRecebimento(campo("CM_BOM_PAR")));
    }
    defineRecebimento(c, QStringLiteral("CM_STA_TUS"), sStatus);

    // Amounts in whole cents: cash less the change handed back (none counts as 0), a card's
    // amount net of its fee, the paid amount otherwise.
    QVariant valor;
    if (bDin) {
        const QVariant troco = campo("CM_TROCO");
        valor = valorRecebimento(campo("CM_VAL_PGT"), Dinheiro::Centavos(troco));
    } else {
        valor = valorRecebimento(campo(bCar ? "CM_VAL_CARD" : "CM_VAL_PGT"));
    }
    defineRecebimento(c, QStringLiteral("CM_VALOR"), valor);
    if (bDin || bBaixado)
        defineRecebimento(c, QStringLiteral("CM_VALOR_LAN"), valor);
    defineRecebimento(c, QStringLiteral("CM_JUROS"), 0);
    defineRecebimento(c, QStringLiteral("CM_DESCONTOS"), 0);

    QVariant banco = campo("CM_COD_BCO");
    if (bMigracao && sTipo == Codigo(TFormaPagamento::Previsto))
        banco = 1;
    else if (bMigracao && bDin && !bDocumento) {
        const QDateTime data = campo("CM_DAT_PGT").toDateTime();
        const QDate dia = data.isValid() ? data.date() : QDate();
        const auto it = bLote ? lote.bancoDoDia.constFind(dia) : lote.bancoDoDia.cend();
        if (it != lote.bancoDoDia.cend()) {
            banco = *it;
        } else {
            const int iBco = DevolveCodBcoDin(data);
            banco = iBco;
            if (bLote)
                lote.bancoDoDia.insert(dia, iBco);
        }
    }
    defineRecebimento(c, QStringLiteral("CM_COD_BCO_CTA"), banco);
    defineRecebimento(c, QStringLiteral("CM_COD_TIP_CTA"), 1);
    defineRecebimento(c, QStringLiteral("CM_NUM_DOC"), (QStringLiteral("FATURA - ") + textoRecebimento(campo("NUMEROS"))).left(50));

    if (bDin)
        defineRecebimento(c, QStringLiteral("CM_COD_MEIO_PGT"), 1);
    else if (sTipo == Codigo(TFormaPagamento::Cheque))
        defineRecebimento(c, QStringLiteral("CM_COD_MEIO_PGT"), 2);
    else if (sTipo == Codigo(TFormaPagamento::Boleto))
        defineRecebimento(c, QStringLiteral("CM_COD_MEIO_PGT"), 3);
    else if (bCar)
        defineRecebimento(c, QStringLiteral("CM_COD_MEIO_PGT"),
                          textoRecebimento(campo("CM_TIP_CARD")).trimmed() == s("DÉBITO") ? 5 : 4);
    else if (sTipo == Codigo(TFormaPagamento::Deposito))
        defineRecebimento(c, QStringLiteral("CM_COD_MEIO_PGT"), 9);

    if (bMigracao && sStatus == kPago) {
        // Paid needs an amount that moved: the amount due when nothing else gave one.
        const QVariant* lan = valorDeRecebimento(c, QStringLiteral("CM_VALOR_LAN"));
        if (lan ? lan->isNull() : (!bExiste || campo("VALOR_LAN").isNull()))
            defineRecebimento(c, QStringLiteral("CM_VALOR_LAN"), valor);
    }

    defineRecebimento(c, QStringLiteral("CM_COD_ORIG_DEST"), -1);
    defineRecebimento(c, QStringLiteral("CM_COD_CLI"), campo("CM_COD_CLI"));
    for (const char* nenhum : {"CM_COD_CXA", "CM_COD_FOR", "CM_COD_FUN", "CM_COD_BCO_ORIG_DEST"})
        defineRecebimento(c, QLatin1String(nenhum), -1);
    defineRecebimento(c, QStringLiteral("CM_COD_PGT"), iCodPgt);

    // The history: the cheque, slip or card approval number, and the payment's note.
    QString sDetalhe;
    if (sTipo == Codigo(TFormaPagamento::Cheque)) {
        sDetalhe = s("Cheque Nº ") + textoRecebimento(campo("CM_NUM_CHQ"));
    } else if (sTipo == Codigo(TFormaPagamento::Boleto)) {
        const QString nosso = textoRecebimento(campo("CM_NOS_NUM"));
        sDetalhe = s("Boleto Nº ") + (nosso.trimmed().isEmpty() ? textoRecebimento(campo("CM_NUM_CHQ")) : nosso);
    } else if (bCar) {
        sDetalhe = s("Nº Aprovação ") + textoRecebimento(campo("CM_NUM_APR"));
    }
    const QString sObs = textoRecebimento(campo("CM_OBS"));
    QString sHistorico;
    if (sDetalhe.trimmed().isEmpty())
        sHistorico = sObs;
    else if (sObs.trimmed().isEmpty())
        sHistorico = sDetalhe;
    else
        sHistorico = sDetalhe + QStringLiteral(" - ") + sObs;
    defineRecebimento(c, QStringLiteral("CM_HISTORICO"), sHistorico);

    // An entry that is no longer paid has no date the money moved.
    const bool bDespago = sStatus != kPago && sAnterior == kPago;
    if (bDespago)
        defineRecebimento(c, QStringLiteral("CM_DAT_LANC"), QVariant(QMetaType(QMetaType::QDate)));

    int iCodConta = -1;
    if (bExiste) {
        iCodConta = vConta.toInt();
        atualizaContaRecebimento(m_principal, iCodConta, c);
    } else {
        iCodConta = insereContaRecebimento(m_principal, c);
    }

    if (bDespago && sTipo == Codigo(TFormaPagamento::Boleto)) {
        // The slip's fee, interest and discount entries went with its settlement.
        apagaFilhasRecebimento(m_principal, iCodConta);
    }
    if (bMigracao && sStatus == kPago && sTipo == Codigo(TFormaPagamento::Boleto))
        filhasDoBoletoMigrado(iCodPgt, iCodConta);
    u.Confirma();
    return iCodConta;
}

void TFrmQuerys1::filhasDoBoletoMigrado(int iCodPgt, int iCodConta)
{
    QSqlDatabase db = m_principal.DBAUTO();
    // The child entries are the older rows, so a second run makes them again instead of twice.
    apagaFilhasRecebimento(m_principal, iCodConta);

    struct TAntiga {
        QString sRefRen;
        QVariant obs, data, valor, banco;
    };
    std::vector<TAntiga> antigas;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_REF_REN, CM_OBS, CM_DAT_LAN, CM_VAL_LAN, CM_COD_BCO FROM TAB_CAD_CTA "
                             "WHERE CM_COD_PGT = ? ORDER BY CM_COD_CTA"));
    q.addBindValue(iCodPgt);
    Executa(q);
    while (q.next())
        antigas.push_back({textoRecebimento(q.value(0)).trimmed(), q.value(1), q.value(2), q.value(3), q.value(4)});
    q.finish();

    for (const TAntiga& a : antigas) {
        int iTipo = 0, iCateg = 0, iDescr = 0;
        if (a.sRefRen == s("TARIFA DE COBRANÇA - BOLETO")) {
            iTipo = 3;
            iCateg = 1;
            iDescr = DevolveCodDescr(QStringLiteral("BOLETO"), 3, 1);
        } else if (a.sRefRen == QLatin1String("JUROS EM BOLETO")) {
            iTipo = 1;
            iCateg = DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
            iDescr = DevolveCodDescr(QStringLiteral("GANHO COM JUROS"), 1, iCateg);
        } else if (a.sRefRen == QLatin1String("DESCONTOS EM BOLETO")) {
            iTipo = 3;
            iCateg = DevolveCodCateg(QStringLiteral("CLIENTES"), 3);
            iDescr = DevolveCodDescr(QStringLiteral("PERDAS COM DESCONTO"), 3, iCateg);
        } else {
            continue;
        }
        const QString sObs = textoRecebimento(a.obs);
        const QVariant data = dataRecebimento(a.data);
        const QVariant valor = valorRecebimento(a.valor);
        insereContaRecebimento(m_principal, {
            {QStringLiteral("CM_COD_RECORRENCIA"), -1},
            {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
            {QStringLiteral("CM_HISTORICO"), sObs},
            {QStringLiteral("CM_NUM_DOC"), sObs.left(50)},
            {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("BANCO/CONTA")},
            {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
            {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
            {QStringLiteral("CM_COD_TIP_CTA"), iTipo},
            {QStringLiteral("CM_COD_CATEG_CTA"), iCateg},
            {QStringLiteral("CM_COD_DESCR_CTA"), iDescr},
            {QStringLiteral("CM_DAT_CAD"), data},
            {QStringLiteral("CM_DAT_VENC"), data},
            {QStringLiteral("CM_DAT_LANC"), data},
            {QStringLiteral("CM_STA_TUS"), kPago},
            {QStringLiteral("CM_VALOR_LAN"), valor},
            {QStringLiteral("CM_VALOR"), valor},
            {QStringLiteral("CM_JUROS"), 0},
            {QStringLiteral("CM_DESCONTOS"), 0},
            {QStringLiteral("CM_COD_BCO_CTA"), a.banco},
            {QStringLiteral("CM_COD_BCO_ORIG_DEST"), a.banco},
            {QStringLiteral("CM_COD_MEIO_PGT"), 9},
            {QStringLiteral("CM_COD_ORIG_DEST"), -1},
            {QStringLiteral("CM_COD_CLI"), -1},
            {QStringLiteral("CM_COD_FOR"), -1},
            {QStringLiteral("CM_COD_FUN"), -1},
            {QStringLiteral("CM_COD_PGT"), -1},
            {QStringLiteral("CM_COD_CXA"), -1},
            {QStringLiteral("CM_COD_CONTA_PAI"), iCodConta},
        });
    }
}

void TFrmQuerys1::ApagaLancRecebimento(int iCodPgt)
{
    // Entries that come from no payment carry -1: a key below 1 would take them all.
    if (iCodPgt < 1)
        return;
    TUnitOfWork u(m_principal.DBAUTO());
    TLancamentosFinanceiros(m_principal).ApagaDoPagamento(iCodPgt);
    u.Confirma();
}

int TFrmQuerys1::DevolveCodBcoDin(const QDateTime& datapgt)
{
    // The day's cash is bled at its closing, dated that day: a bleed counts from the payment's
    // day on, whatever time the payment carries. The earliest such bleed is the one it went with.
    QSqlQuery q(m_principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(s("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_CTA WHERE CM_DAT_LAN >= ? AND CM_DES_CRI = 'CAIXA' "
                "AND CM_REF_REN = 'SANGRIA DE CAIXA (DINHEIRO)' AND CM_MOV_INT = 'S' AND CM_TIP_CTA = 'RC' "
                "ORDER BY CM_DAT_LAN, CM_COD_CTA"));
    q.addBindValue(datapgt.isValid() ? QVariant(datapgt.date()) : QVariant(QMetaType(QMetaType::QDate)));
    Executa(q);
    if (!q.next())
        return 1;
    const QVariant banco = q.value(0);
    // A bleed that names no account went to the internal cash.
    return banco.isNull() || banco.toInt() < 1 ? 1 : banco.toInt();
}
