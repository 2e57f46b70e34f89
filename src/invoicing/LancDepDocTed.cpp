/*
 * Takes a deposit as payment of an invoice. Deposito opens the window with the keys it needs, and
 * Lanca checks what was typed and stores it. The checks come first and write nothing, and
 * campoRecusado names the field being checked when one refuses. The writes then share one unit of
 * work: the cash day is found, the payment row inserted and the receipt posted from that row's
 * key. Lanca returns that key, or -1 after a refusal.
 */
#include "invoicing/LancDepDocTed.h"

#include "invoicing/AltPgt.h"
#include "invoicing/ItensAvulsos.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QDialog>
#include <QVariant>

QStringList TLancDepDocTed::Contas() { return TAltBcoCtrPgt(m_p).Contas(true); }

bool TLancDepDocTed::Deposito(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCli, int iCodCxa,
                              int iCodDiaCxa, bool bAltData, TCentavos dValorSugest)
{
    // The values travel by name, so each name must match the window's exactly, including the small
    // c of "icodFatura"; the compiler cannot check them. The amount crosses in reais, not as
    // TCentavos.
    return Janelas::AbreModalEsmaecido(QStringLiteral("TFrmLancDepDocTed"), principal, janela,
                                       {{"bPgtFatura", true},
                                        {"bAltData", bAltData},
                                        {"iCodCli", iCodCli},
                                        {"iCodCxa", iCodCxa},
                                        {"iCodDiaCxa", iCodDiaCxa},
                                        {"icodFatura", iCodFatura},
                                        {"dValorSugest", dValorSugest.Reais()}}) == QDialog::Accepted;
}

int TLancDepDocTed::Lanca(const QString& sConta, const QString& sValor, const QDate& dataPgt, const QDate& bomPara,
                          bool bBaixa)
{
    IMensagens& msg = m_p.Mensagens();
    // Set ahead of each check rather than at each return, so every -1 below leaves the right field
    // marked.
    campoRecusado = TCampo::Conta;
    const QString sNome = sConta.trimmed();
    if (sNome.isEmpty()) {
        msg.Aviso(s("O BANCO/CONTA - a ser creditado deve ser informado."), kAviso);
        return -1;
    }
    const int iCodBco = TAltBcoCtrPgt(m_p).Procura(sNome);
    if (iCodBco == -1)
        return -1;
    campoRecusado = TCampo::Valor;
    TCentavos valor;
    // Unreadable text is refused here; a readable zero or negative amount gets its own message in
    // the next test.
    if (!LancamentosFatura::LeCentavos(sValor, valor)) {
        msg.Aviso(s("O valor informado está incorreto."), kAviso);
        return -1;
    }
    if (!valor.Positivo()) {
        msg.Aviso(s("O valor do recebimento deve ser maior que zero."), kAviso);
        return -1;
    }
    // Needs the customer and an amount already known to be positive, so it comes last; a refusal
    // still points to the value field.
    if (!LancamentosFatura::TemLimite(m_p, iCodCli, Codigo(TFormaPagamento::Deposito), valor))
        return -1;
    // From here on a failure is no longer the fault of a typed field.
    campoRecusado = TCampo::Nenhum;

    TUnitOfWork u(m_p.DBAUTO());
    TotaisFatura::Prende(m_p, icodFatura);
    // The day returned here, not the iCodDiaCxa passed in, is the one stored with the payment.
    const int iCodDia = LancamentosFatura::DiaDoPagamento(m_p, icodFatura, iCodCxa, iCodDiaCxa);
    // One instalment, hence "1/1". The payment date is stored as midnight of dataPgt, and both
    // dates are written as received, so the caller settles them.
    const int iCodPgt = TPagamentosVenda(m_p).Insere({{QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Deposito)},
                                                       {QStringLiteral("CM_VAL_PGT"), valor.ParaColuna()},
                                                       {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                                                       {QStringLiteral("CM_COD_FATURA"), icodFatura},
                                                       {QStringLiteral("CM_COD_CLI"), iCodCli},
                                                       {QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")},
                                                       {QStringLiteral("CM_BAX_PGT"), bBaixa ? QStringLiteral("S") : QStringLiteral("N")},
                                                       {QStringLiteral("CM_DAT_BXA"), m_p.DataHoraServidor()},
                                                       {QStringLiteral("CM_DAT_PGT"), QDateTime(dataPgt, QTime(0, 0))},
                                                       {QStringLiteral("CM_BOM_PAR"), bomPara},
                                                       {QStringLiteral("CM_COD_BCO"), iCodBco},
                                                       {QStringLiteral("CM_COD_CXA"), iCodCxa},
                                                       {QStringLiteral("CM_COD_DIA_CAIXA"), iCodDia},
                                                       {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")}});
    // Created on first use and kept in the main module, so later postings reuse it.
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    // Needs the row's key, so it follows the insert; it precedes Confirma so that an exception
    // here leaves the payment uncommitted too.
    m_p.DM1->LancaRecebimento(iCodPgt);
    u.Confirma();
    return iCodPgt;
}
