// The booking half of the TEF driver: a confirmed card payment becomes one card row of TAB_PGT_VND
// per instalment (the card register's fee and days to receive) with its finance entry, all in one
// unit of work; and the recovery at start, which confirms a payment this PC's terminal authorised
// but never confirmed and books it into what it was started for.
//
// A payment that cannot be booked by itself (no card register for its network or brand, an origin
// other than an invoice, its cash day closed, its invoice gone) is never booked on card 0 nor on
// another invoice or day: its TAB_TEF row is marked CM_LAN_MANUAL "S" and the operator is told.
#include "cash/LancamentosFatura.h"
#include "devices/TEF.h"
#include "cash/TEFRegistro.h"
#include "devices/TerminalTef.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Codificacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace {

const QString kDebitoTefRegistro = QString::fromUtf8("DÉBITO");
const QString kCreditoTefRegistro = QString::fromUtf8("CRÉDITO");
// The seeded row of each kind that stands for a network or brand the card server did not name.
const QString kOutraTefRegistro = QStringLiteral("00000");

// The card register row a SiTef code of a kind maps to, only when that row exists.
QSqlRecord cartaoTefRegistro(const QSqlDatabase& db, const QString& sCodTef, const QString& sTipo)
{
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT FIRST 1 C.CM_COD_CARD, C.CM_BND_CARD, C.CM_TAR_IFA, C.CM_COD_OPE, "
                                               "C.CM_NOM_OPE, C.CM_RCB_DIA, C.CM_TIP_CARD, C.CM_COD_BCO, C.CM_COD_BND "
                                               "FROM TAB_BND_TEF B JOIN TAB_CAD_CARD C ON C.CM_COD_CARD = B.CM_COD_CARD "
                                               "WHERE B.CM_COD_TEF = ? AND B.CM_TIPO = ? AND B.CM_COD_CARD > 0 "
                                               "ORDER BY B.CM_COD_BND_TEF"),
                                {sCodTef.trimmed(), sTipo});
    return q.next() ? q.record() : QSqlRecord();
}

void marcaManualTefRegistro(const QSqlDatabase& db, int iCodTef)
{
    if (iCodTef > 0)
        ExecutaComando(db, QStringLiteral("UPDATE TAB_TEF SET CM_LAN_MANUAL = 'S' WHERE CM_COD_TEF = ?"), {iCodTef});
}

} // namespace

QString TefRegistro::MotivoLancamentoManual(TDMPrincipal& principal, const QString& sOrigem, int iCodFatura, int iCodCxa,
                                            int iCodDiaCxa)
{
    QSqlDatabase db = principal.DBAUTO();
    if (!sOrigem.trimmed().isEmpty() && sOrigem.trimmed() != QLatin1String("FATURA"))
        return s("ela não foi feita no recebimento de uma fatura.");
    const QVariant sta =
        Sql::Primeiro(db, QStringLiteral("SELECT COALESCE(CM_STA_TUS, '') FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura});
    if (!sta.isValid())
        return s("a fatura não existe mais.");
    if (sta.toString().trimmed() == QLatin1String("EM"))
        return s("a fatura já foi concluída.");
    if (iCodDiaCxa > 0) {
        if (Sql::Primeiro(db,
                          QStringLiteral("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ? "
                                         "AND CM_STA_TUS = ?"),
                          {iCodDiaCxa, iCodCxa, Codigo(TStatusDiaCaixa::Aberto)})
                .toInt()
            < 1)
            return s("o dia de caixa em que ela foi feita não está mais aberto.");
        return {};
    }
    if (!principal.bSemCaixa)
        return s("ela não pertence a nenhum dia de caixa.");
    return {};
}

bool TefRegistro::OrdemAdministrativa(TDMPrincipal& principal, const QByteArray& sCupom)
{
    TFrmTEF tef(principal);
    if (!tef.ConfiguracoesOk())
        return false;
    if (!tef.Administrativo()) {
        principal.Mensagens().Aviso(s("Falha na transação TEF."), kAviso);
        return false;
    }
    const QByteArray sData = Codificacao::ParaWindows1252(tef.sDataTEF);
    const QByteArray sHora = Codificacao::ParaWindows1252(tef.sHoraTEF);
    if (!tef.ContinuaTEF())
        return false;
    tef.CancelamentoImpresso();
    tef.FinalizaTEF(sCupom, sData, sHora, true);
    return true;
}

void TFrmTEF::CalcParcelas(int iParcelas, TCentavos dValor)
{
    if (iParcelas < 1) {
        // No instalment count to divide by: the payment keeps one instalment of the whole value.
        m_p.Mensagens().Aviso(s("Valor inválido. Tente novamente."), kAviso);
        iNumParcelas = 1;
        dParc = dUltParc = dValor;
        return;
    }
    // Cut, not rounded, to the cent; the last instalment takes what the cut left.
    const std::vector<TCentavos> partes = dValor.Reparte(iParcelas);
    dParc = partes.front();
    dUltParc = partes.back();
}

QDateTime TFrmTEF::RetornaDataParcela(const QString& sReceb, const QDate& Data, int iParc)
{
    QString sDias = sReceb.trimmed();
    if (sDias.endsWith(QLatin1Char(';')))
        sDias.chop(1);
    const QStringList dias = sDias.split(QLatin1Char(';'));
    bool ok = false;
    const int iDias = (iParc >= 1 && iParc <= dias.size()) ? dias.at(iParc - 1).trimmed().toInt(&ok) : 0;
    if (!ok || !Data.isValid())
        return m_p.DataHoraServidor();
    return QDateTime(Data.addDays(iDias), QTime(0, 0));
}

void TFrmTEF::RegistraTEF(int iCodPK, int iCodCli, int iCodCxa, int iCodDiaCxa)
{
    bRegistrado = false;
    QSqlDatabase db = m_p.DBAUTO();
    IMensagens& msg = m_p.Mensagens();

    QString sCodigo, sTipo;
    if (bDebito) {
        iNumParcelas = 1;
        dUltParc = dValorTEF;
        sCodigo = sRedeAutorizadora;
        sTipo = kDebitoTefRegistro;
    } else {
        if (iNumParcelas <= 1) {
            iNumParcelas = 1;
            dUltParc = dValorTEF;
        }
        sCodigo = sBandeira;
        sTipo = kCreditoTefRegistro;
    }
    if (iNumParcelas > 1 && dParc * (iNumParcelas - 1) + dUltParc != dValorTEF)
        CalcParcelas(iNumParcelas, dValorTEF);

    QSqlRecord card = cartaoTefRegistro(db, sCodigo, sTipo);
    if (card.isEmpty())
        card = cartaoTefRegistro(db, kOutraTefRegistro, sTipo);
    if (card.isEmpty()) {
        marcaManualTefRegistro(db, iCodTef);
        msg.Aviso(s("O cartão informado pelo TEF (%1 %2) não possui um cartão correspondente no cadastro de cartões. O "
                    "pagamento foi aprovado, mas não foi lançado: relacione o cartão nas CONFIGURAÇÕES TEF e lance o "
                    "recebimento manualmente.")
                      .arg(sTipo, sCodigo.trimmed()),
                  kAviso);
        return;
    }
    const auto c = [&card](const char* nome) { return card.value(QLatin1String(nome)); };
    const qint64 iTarifa = Dinheiro::Centavos(c("CM_TAR_IFA").toDouble()); // hundredths of a percent
    const QString sRcbDia = c("CM_RCB_DIA").toString();

    // The card server's date of the transaction; the server's date when it never sent one.
    QDate dataPgt = QDate::fromString(sDataHoratransacao.left(8), QStringLiteral("yyyyMMdd"));
    const QDate hoje = m_p.DataServidor();
    if (!dataPgt.isValid())
        dataPgt = hoje;

    TUnitOfWork u(db);
    // One booking per payment: its TAB_TEF row is held while the rows are written, and a payment
    // that already has its card rows is not booked again.
    if (iCodTef > 0) {
        ExecutaComando(db, QStringLiteral("UPDATE TAB_TEF SET CM_COD_TEF = CM_COD_TEF WHERE CM_COD_TEF = ?"), {iCodTef});
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_TEF = ? AND CM_TIP_PGT = ?"),
                          {iCodTef, Codigo(TFormaPagamento::Cartao)})
                .toInt()
            > 0) {
            bRegistrado = true;
            return;
        }
    }
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    // The day held against a closing, or the register's open one; a charge the terminal approved
    // is never lost for want of an open day: it keeps its day until the conclusion lands it.
    int iCodDia = iCodDiaCxa;
    try {
        iCodDia = LancamentosFatura::DiaDoPagamento(m_p, iCodPK, iCodCxa, iCodDiaCxa);
    } catch (const TErroBanco&) {
    }
    QDate bomPara;
    for (int k = 1; k <= iNumParcelas; ++k) {
        const qint64 iValor = (k == iNumParcelas ? dUltParc : dParc).Centavos();
        const qint64 iLiquido = iValor - qRound64(static_cast<double>(iValor) * static_cast<double>(iTarifa) / 10000.0);
        if (k == 1)
            bomPara = bDebito ? hoje : RetornaDataParcela(sRcbDia, hoje, 1).date();
        else
            bomPara = RetornaDataParcela(sRcbDia, bomPara, k).date();
        const int iCodPgt = TPagamentosVenda(m_p).Insere({{QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Cartao)},
                                                           {QStringLiteral("CM_PAR_CEL"), QStringLiteral("%1/%2").arg(k).arg(iNumParcelas)},
                                                           {QStringLiteral("CM_VAL_PGT"), Dinheiro::Reais(iValor)},
                                                           {QStringLiteral("CM_VAL_CARD"), Dinheiro::Reais(iLiquido)},
                                                           {QStringLiteral("CM_TAR_IFA"), Dinheiro::Reais(iTarifa)},
                                                           {QStringLiteral("CM_DAT_PGT"), QDateTime(dataPgt, QTime(0, 0))},
                                                           {QStringLiteral("CM_BOM_PAR"), bomPara},
                                                           {QStringLiteral("CM_DAT_LMB"), bomPara},
                                                           {QStringLiteral("CM_BND_CARD"), c("CM_BND_CARD")},
                                                           {QStringLiteral("CM_COD_BCO"), c("CM_COD_BCO")},
                                                           {QStringLiteral("CM_COD_CARD"), c("CM_COD_CARD")},
                                                           {QStringLiteral("CM_COD_OPE"), c("CM_COD_OPE")},
                                                           {QStringLiteral("CM_NOM_OPE"), c("CM_NOM_OPE")},
                                                           {QStringLiteral("CM_COD_BND"), c("CM_COD_BND")},
                                                           {QStringLiteral("CM_TIP_CARD"), c("CM_TIP_CARD")},
                                                           {QStringLiteral("CM_NUM_APR"), sNumAtorizacao.left(20)},
                                                           {QStringLiteral("CM_COD_FATURA"), iCodPK},
                                                           {QStringLiteral("CM_COD_CLI"), iCodCli},
                                                           {QStringLiteral("CM_COD_CXA"), iCodCxa},
                                                           {QStringLiteral("CM_COD_DIA_CAIXA"), iCodDia},
                                                           {QStringLiteral("CM_COD_TEF"),
                                                            iCodTef > 0 ? QVariant(iCodTef) : QVariant(QMetaType(QMetaType::Int))},
                                                           {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")},
                                                           {QStringLiteral("CM_TEF"), QStringLiteral("S")},
                                                           {QStringLiteral("CM_BAX_PGT"), QStringLiteral("N")},
                                                           {QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")}});
        m_p.DM1->LancaRecebimento(iCodPgt);
    }
    u.Confirma();
    bRegistrado = true;
}

// The gateway's confirmation and the booking commit together. Cut before the commit (a refused
// row, the connection lost), the row goes back to authorised ("AT"): the next start of this PC
// confirms it again, which the gateway takes as a no-op, and books it.
bool TFrmTEF::ConfirmaERegistraTEF(const QByteArray& sNumCupom, const QByteArray& sData, const QByteArray& sHora, int iCodPK,
                                   int iCodCli, int iCodCxa, int iCodDiaCxa)
{
    QSqlDatabase db = m_p.DBAUTO();
    // Inside a caller's unit the caller decides; a failure is its to roll back.
    const bool bAninhada = TUnitOfWork::Aberta(db);
    try {
        TUnitOfWork u(db);
        FinalizaTEF(sNumCupom, sData, sHora, true);
        RegistraTEF(iCodPK, iCodCli, iCodCxa, iCodDiaCxa);
        u.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        if (bAninhada)
            throw;
        bRegistrado = false;
        m_p.Mensagens().Erro(s("O pagamento de R$ %1 foi aprovado no cartão, mas não pôde ser lançado:\n%2\n"
                               "Ele será confirmado e lançado quando o programa for iniciado novamente neste computador.")
                                 .arg(dValorTEF.Texto(), e.Mensagem()),
                             s("ERRO"));
        return false;
    }
}

void TFrmTEF::TransacoesPendentes()
{
    QSqlDatabase db = m_p.DBAUTO();
    IMensagens& msg = m_p.Mensagens();
    const TerminalTef::TTerminal terminal = TerminalTef::DestePC(db);
    if (!terminal.Valido())
        return;
    const QString sTerm = terminal.sIdTerm;
    if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_TEF WHERE CM_NUM_TERM = ? AND CM_STA_TUS = 'AT'"), {sTerm})
            .toInt()
        < 1)
        return;
    if (!ConfiguracoesOk()) {
        msg.Aviso(s("Existem transações TEF pendentes. Porém não foi possível inicializar o CliSiTef para concluí-las. "
                    "Reinicie o programa."),
                  kAviso);
        return;
    }
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT FIRST 1 CM_COD_TEF, CM_NUM_CUPOM, CM_DATA, CM_HORA, CM_VALOR, CM_TIPO, "
                                               "CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CXA, CM_NUM_PARC, CM_REDE_AUT, "
                                               "CM_BAND, CM_NUM_APR, CM_ORIGEM, CM_COD_ORIGEM FROM TAB_TEF "
                                               "WHERE CM_NUM_TERM = ? AND CM_STA_TUS = 'AT' ORDER BY CM_COD_TEF"),
                                {sTerm});
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    q.finish();
    const auto c = [&r](const char* nome) { return r.value(QLatin1String(nome)); };
    iCodTef = c("CM_COD_TEF").toInt();
    bAdm = false;

    // The library settles the transaction under the coupon it was started with.
    const QByteArray sCupom = Codificacao::ParaWindows1252(c("CM_NUM_CUPOM").toString().trimmed());
    const QByteArray sData = Codificacao::ParaWindows1252(c("CM_DATA").toString().trimmed());
    const QByteArray sHora = Codificacao::ParaWindows1252(c("CM_HORA").toString().trimmed());

    const int iParcelas = c("CM_NUM_PARC").isNull() ? 1 : c("CM_NUM_PARC").toInt();
    iNumParcelas = iParcelas < 1 ? 1 : iParcelas;
    sQtdParcelas = QString::number(iNumParcelas);
    dValorTEF = TCentavos::DeColuna(c("CM_VALOR"));
    sBandeira = c("CM_BAND").toString();
    sRedeAutorizadora = c("CM_REDE_AUT").toString();
    sNumAtorizacao = c("CM_NUM_APR").toString();
    bDebito = c("CM_TIPO").toString().trimmed() == QLatin1String("2");
    bCredito = !bDebito;
    CalcParcelas(iNumParcelas, dValorTEF);
    sDataHoratransacao = c("CM_DATA").toString();

    // Where it goes: the invoice it was started for, on the register and day it was started on
    // while that day is still open (or no day at all in a shop without a cash desk).
    const QString sOrigemRow = c("CM_ORIGEM").toString().trimmed();
    const int iFatura = c("CM_COD_ORIGEM").isNull() ? c("CM_COD_FATURA").toInt() : c("CM_COD_ORIGEM").toInt();
    const int iCli = c("CM_COD_CLI").isNull() ? -1 : c("CM_COD_CLI").toInt();
    const int iCxa = c("CM_COD_CXA").isNull() ? -1 : c("CM_COD_CXA").toInt();
    const int iDia = c("CM_COD_DIA_CXA").isNull() ? -1 : c("CM_COD_DIA_CXA").toInt();
    const QString sMotivo = TefRegistro::MotivoLancamentoManual(m_p, sOrigemRow, iFatura, iCxa, iDia);
    const QString sQual = s("A transação TEF de R$ %1 (cupom %2) foi confirmada, mas não foi lançada porque ")
                              .arg(dValorTEF.Texto(), QString::fromLatin1(sCupom));
    // Confirmed and booked (or marked for booking by hand) in one unit, as at the counter.
    if (!sMotivo.isEmpty()) {
        try {
            TUnitOfWork u(db);
            FinalizaTEF(sCupom, sData, sHora, true);
            marcaManualTefRegistro(db, iCodTef);
            u.Confirma();
        } catch (const TErroBanco& e) {
            msg.Erro(e.Mensagem(), s("ERRO"));
            return;
        }
        msg.Informacao(s("Ultima transação foi confirmada. Favor reimprimir último cupom."), QStringLiteral("TEF"));
        msg.Aviso(sQual + sMotivo + s(" Lance o recebimento manualmente."), kAviso);
        return;
    }
    if (!ConfirmaERegistraTEF(sCupom, sData, sHora, iFatura, iCli, iCxa, iDia))
        return;
    msg.Informacao(s("Ultima transação foi confirmada. Favor reimprimir último cupom."), QStringLiteral("TEF"));
    if (!bRegistrado)
        return;
    Janelas::AbreModal(QStringLiteral("TFrmPgtFatura"), m_p, nullptr,
                       {{"icodFatura", iFatura},
                        {"iCodCxa", iCxa},
                        {"iCodDiaCxa", iDia},
                        {"bCaixaAuto", m_p.bCaixaAuto && iCxa == m_p.iCodCxaAuto},
                        {"bPendenteTEF", true}});
}
