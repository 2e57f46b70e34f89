#include "receivables/PgtOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Querys1.h"
#include "shell/Utf8.h"

#include <QDialog>
#include <QSqlQuery>
#include <QVariant>

namespace {

TFrmQuerys1& querysPgtOs(TDMPrincipal& p)
{
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    return *p.DM1;
}

constexpr int kDireitoEstornoPgtOs = 168;

} // namespace

QString TPgtOs::kMsgEstornoCarteira()
{
    return s("O recebimento em carteira dessa OS foi estornado. A carteira do cliente foi recalculada.");
}

int TPgtOs::Cliente() const
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT COALESCE((SELECT FIRST 1 P.CM_COD_CLI FROM TAB_CTR_PGT P "
                                                    "WHERE P.CM_COD_OS = O.CM_COD_OS ORDER BY P.CM_COD_CTR_PGT), O.CM_COD_CLI) "
                                                    "FROM TAB_CAD_OS O WHERE O.CM_COD_OS = ?"),
                                     {m_iCodOS});
    return v.isNull() || !v.isValid() ? -1 : v.toInt();
}

void TPgtOs::RecalcDivOS()
{
    querysPgtOs(m_p).StatusOS(m_iCodOS);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_VAL_TOT, CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_OS = ? "
                                               "ORDER BY CM_COD_CTR_PGT"),
                                {m_iCodOS});
    if (q.next() && qRound64(q.value(1).toDouble() * 100) > qRound64(q.value(0).toDouble() * 100))
        m_p.Mensagens().Aviso(s("O valor recebido é maior que o valor da OS. É aconselhável alterar o valor de um dos "
                                "recebimentos para igualar o TOTAL RECEBIDO com o TOTAL DA OS."),
                              s("Aviso"));
}

int TPgtOs::EstornaTipo(const QString& sTipo)
{
    static const QMap<QString, QString> nomes = {{QStringLiteral("DIN"), s("dinheiro")},
                                                 {QStringLiteral("CAR"), s("cartão")},
                                                 {QStringLiteral("CHQ"), s("cheque")},
                                                 {QStringLiteral("BLT"), s("boleto")}};
    if (!nomes.contains(sTipo))
        return -1;
    if (!m_p.Mensagens().Pergunta(s("Deseja estornar todos os recebimentos em %1 dessa OS?").arg(nomes.value(sTipo)),
                                  s("Pergunta")))
        return -1;
    if (!m_p.TemAutorizacao(kDireitoEstornoPgtOs))
        return -1;
    int n = 0;
    {
        TUnitOfWork u(m_p.DBAUTO());
        n = ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = ?"),
                           {m_iCodOS, sTipo});
        querysPgtOs(m_p).StatusOS(m_iCodOS);
        u.Confirma();
    }
    RecalcDivOS();
    return n;
}

qint64 TPgtOs::ValorCarteira(bool* bBaixado) const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_VAL_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND "
                                               "CM_TIP_PGT = 'DPL' ORDER BY CM_COD_PGT"),
                                {m_iCodOS});
    const bool bTem = q.next();
    if (bBaixado)
        *bBaixado = bTem && q.value(1).toString().trimmed() == QLatin1String("S");
    return bTem ? qRound64(q.value(0).toDouble() * 100) : 0;
}

void TPgtOs::apagaCarteira()
{
    const int iCodCli = Cliente();
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = 'DPL'"),
                   {m_iCodOS});
    if (iCodCli > 0)
        querysPgtOs(m_p).NovoRecalcCart(iCodCli, true);
    querysPgtOs(m_p).StatusOS(m_iCodOS);
    u.Confirma();
}

bool TPgtOs::EstornaCarteira()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja estornar o recebimento em carteira dessa OS? (Ao estornar esse recebimento a "
                                    "carteira do cliente será recalculada)"),
                                  s("Pergunta")))
        return false;
    apagaCarteira();
    RecalcDivOS();
    m_p.Mensagens().Aviso(kMsgEstornoCarteira(), s("Aviso"));
    return true;
}

bool TPgtOs::LancaCarteira(QWidget* pai)
{
    const bool bExiste = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 1 FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = 'DPL'"),
                                       {m_iCodOS})
                             .isValid();
    if (bExiste) {
        if (!m_p.Mensagens().Pergunta(s("Já existe um recebimento em carteira para essa OS. Antes de lançar outro\n"
                                        "recebimentos em carteira é necessário ESTORNAR O RECEBIMENTO em carteira ATUAL.\n"
                                        "Deseja lançar outro recebimento em carteira excluindo o recebimento atual?"),
                                      s("Pergunta")))
            return false;
        apagaCarteira();
        RecalcDivOS();
        m_p.Mensagens().Aviso(kMsgEstornoCarteira(), s("Aviso"));
    }
    const double dDivida = Sql::Primeiro(m_p.DBAUTO(),
                                         QStringLiteral("SELECT FIRST 1 CM_DIV_RST FROM TAB_CTR_PGT WHERE CM_COD_OS = ? "
                                                        "ORDER BY CM_COD_CTR_PGT"),
                                         {m_iCodOS})
                               .toDouble();
    const int r = Janelas::AbreModal(QStringLiteral("TFrmPgtCartOs"), m_p, pai,
                                     {{"iCodCli", Cliente()}, {"iCodOS", m_iCodOS}, {"dValor", dDivida}});
    RecalcDivOS();
    return r == QDialog::Accepted;
}
