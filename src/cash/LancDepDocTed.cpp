#include "cash/LancDepDocTed.h"

#include "cash/AltPgt.h"
#include "cash/ItensAvulsos.h"
#include "cash/LancamentosFatura.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "core/Mensagens.h"
#include "shell/Querys1.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QDialog>
#include <QVariant>

QStringList TLancDepDocTed::Contas() { return TAltBcoCtrPgt(m_p).Contas(true); }

bool TLancDepDocTed::Deposito(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCli, int iCodCxa,
                              int iCodDiaCxa, bool bAltData, double dValorSugest)
{
    return Janelas::AbreModalEsmaecido(QStringLiteral("TFrmLancDepDocTed"), principal, janela,
                                       {{"bPgtFatura", true},
                                        {"bAltData", bAltData},
                                        {"iCodCli", iCodCli},
                                        {"iCodCxa", iCodCxa},
                                        {"iCodDiaCxa", iCodDiaCxa},
                                        {"icodFatura", iCodFatura},
                                        {"dValorSugest", dValorSugest}}) == QDialog::Accepted;
}

int TLancDepDocTed::Lanca(const QString& sConta, const QString& sValor, const QDate& dataPgt, const QDate& bomPara,
                          bool bBaixa)
{
    IMensagens& msg = m_p.Mensagens();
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
    qint64 iValor = 0;
    if (!LancamentosFatura::LeCentavos(sValor, iValor)) {
        msg.Aviso(s("O valor informado está incorreto."), kAviso);
        return -1;
    }
    if (iValor <= 0) {
        msg.Aviso(s("O valor do recebimento deve ser maior que zero."), kAviso);
        return -1;
    }
    const double dValor = Dinheiro::Reais(iValor);
    if (!LancamentosFatura::TemLimite(m_p, iCodCli, QStringLiteral("DEP"), dValor))
        return -1;
    campoRecusado = TCampo::Nenhum;

    TUnitOfWork u(m_p.DBAUTO());
    TotaisFatura::Prende(m_p, icodFatura);
    const int iCodDia = LancamentosFatura::DiaDoPagamento(m_p, icodFatura, iCodCxa, iCodDiaCxa);
    const int iCodPgt = LancamentosFatura::NovaChavePgt(m_p);
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_COD_FATURA, "
                                  "CM_COD_CLI, CM_LAN_FLX, CM_BAX_PGT, CM_DAT_BXA, CM_DAT_PGT, CM_BOM_PAR, CM_COD_BCO, "
                                  "CM_COD_CXA, CM_COD_DIA_CAIXA, CM_PRO_CES) "
                                  "VALUES (?, 'DEP', ?, '1/1', ?, ?, 'S', ?, ?, ?, ?, ?, ?, ?, 'N')"),
                   {iCodPgt, dValor, icodFatura, iCodCli, bBaixa ? QStringLiteral("S") : QStringLiteral("N"),
                    m_p.DataHoraServidor(), QDateTime(dataPgt, QTime(0, 0)), bomPara, iCodBco, iCodCxa, iCodDia});
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    m_p.DM1->LancaRecebimento(iCodPgt);
    u.Confirma();
    return iCodPgt;
}
