#include "receivables/PgtOs.h"

#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QDialog>
#include <QMetaObject>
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
    AvisaExcesso();
}

void TPgtOs::AvisaExcesso()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_VAL_TOT, CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_OS = ? "
                                               "ORDER BY CM_COD_CTR_PGT"),
                                {m_iCodOS});
    if (q.next() && TCentavos::DeColuna(q.value(1)) > TCentavos::DeColuna(q.value(0)))
        m_p.Mensagens().Aviso(s("O valor recebido é maior que o valor da OS. É aconselhável alterar o valor de um dos "
                                "recebimentos para igualar o TOTAL RECEBIDO com o TOTAL DA OS."),
                              s("Aviso"));
}

TPgtOs::TControle TPgtOs::Controle() const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_CTR_PGT, CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST, "
                                               "CM_OBS FROM TAB_CTR_PGT WHERE CM_COD_OS = ? ORDER BY CM_COD_CTR_PGT"),
                                {m_iCodOS});
    TControle c;
    if (!q.next())
        return c;
    c.iCodCtr = q.value(0).toInt();
    c.iCodCli = q.value(1).isNull() ? -1 : q.value(1).toInt();
    c.iTotal = TCentavos::DeColuna(q.value(2));
    c.iRecebido = TCentavos::DeColuna(q.value(3));
    c.iResto = TCentavos::DeColuna(q.value(4));
    c.sObs = q.value(5).toString();
    return c;
}

void TPgtOs::SalvaObs(const QString& sObs)
{
    const TControle c = Controle();
    if (c.iCodCtr == -1)
        return;
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CTR_PGT SET CM_OBS = ? WHERE CM_COD_CTR_PGT = ?"),
                   {sObs.left(150), c.iCodCtr});
    querysPgtOs(m_p).StatusOS(m_iCodOS);
    u.Confirma();
}

TPgtOs::TDadosOs TPgtOs::DadosOs() const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_NUM_OS, CM_COD_CLI, CM_VEC, CM_PLC_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                {m_iCodOS});
    TDadosOs d;
    if (q.next()) {
        d.iNumOs = q.value(0).toInt();
        d.iCodCli = q.value(1).isNull() ? -1 : q.value(1).toInt();
        d.sVeiculo = q.value(2).toString().trimmed();
        d.sPlaca = q.value(3).toString().trimmed();
    }
    return d;
}

void TPgtOs::apagaBoletosEmitidos(const QString& sTipo, int iCodPgt)
{
    if (sTipo != Codigo(TFormaPagamento::Boleto))
        return;
    QSqlDatabase db = m_p.DBAUTO();
    const bool bEmitidos = Sql::ExisteTabela(db, QStringLiteral("TAB_BLT_EMI"));
    const bool bRemessas = Sql::ExisteTabela(db, QStringLiteral("TAB_CTR_BLT_REM"));
    if (!bEmitidos && !bRemessas)
        return;
    QVariantList valores{m_iCodOS, Codigo(TFormaPagamento::Boleto), Codigo(TFormaPagamento::Boleto)};
    if (iCodPgt > 0)
        valores << iCodPgt;
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_PGT, TRIM(CM_NOS_NUM) FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND "
                                               "CM_TIP_PGT = ? AND TRIM(COALESCE(CM_NOS_NUM, '')) <> '' AND NOT %1%2")
                                    .arg(TPagamentosVenda::PoupadoNaOs(),
                                         iCodPgt > 0 ? QStringLiteral(" AND CM_COD_PGT = ?") : QString()),
                                valores);
    QList<QPair<int, QString>> boletos;
    while (q.next())
        boletos.append({q.value(0).toInt(), q.value(1).toString()});
    for (const auto& [iPgt, sNosNum] : boletos) {
        if (bEmitidos)
            ExecutaComando(db, QStringLiteral("DELETE FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {sNosNum});
        if (bRemessas)
            ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CTR_BLT_REM WHERE CM_COD_PGT_VND = ?"), {iPgt});
    }
}

QString TPgtOs::kMsgPoupado()
{
    return s("Esse RECEBIMENTO foi utilizado em um PAGAMENTO DE FORNECEDOR ou é um BOLETO já pago e, por isso, não "
             "poderá ser estornado.");
}

int TPgtOs::poupados(const QString& sTipo, int iCodPgt) const
{
    QVariantList valores{m_iCodOS, sTipo};
    valores << Codigo(TFormaPagamento::Boleto);
    if (iCodPgt > 0)
        valores << iCodPgt;
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = ? AND %1%2")
                             .arg(TPagamentosVenda::PoupadoNaOs(), iCodPgt > 0 ? QStringLiteral(" AND CM_COD_PGT = ?") : QString()),
                         valores)
        .toInt();
}

bool TPgtOs::EstornaPagamento(int iCodPgt)
{
    const QString sTipo = Sql::Primeiro(m_p.DBAUTO(),
                                        QStringLiteral("SELECT TRIM(CM_TIP_PGT) FROM TAB_PGT_VND WHERE CM_COD_PGT = ? AND CM_COD_OS = ?"),
                                        {iCodPgt, m_iCodOS})
                              .toString();
    if (sTipo.isEmpty())
        return false;
    // A cheque handed to a supplier, or a slip the bank paid, is money that went on or came in:
    // its row stays, as invoice receiving keeps it.
    if (poupados(sTipo, iCodPgt) > 0) {
        m_p.Mensagens().Aviso(kMsgPoupado(), s("Aviso"));
        return false;
    }
    int n = 0;
    {
        TUnitOfWork u(m_p.DBAUTO());
        apagaBoletosEmitidos(sTipo, iCodPgt);
        n = TPagamentosVenda(m_p).ApagaDaOs(iCodPgt, m_iCodOS);
        querysPgtOs(m_p).StatusOS(m_iCodOS);
        u.Confirma();
    }
    // Committed: a connection lost in what is read afterwards tells the reversal done.
    TUnitOfWork::ReleAposConfirmar([this] { AvisaExcesso(); }, m_p.Mensagens(), s("O recebimento foi estornado."));
    return n > 0;
}

int TPgtOs::EstornaTipo(const QString& sTipo)
{
    static const QMap<QString, QString> nomes = {{Codigo(TFormaPagamento::Dinheiro), s("dinheiro")},
                                                 {Codigo(TFormaPagamento::Cartao), s("cartão")},
                                                 {Codigo(TFormaPagamento::Cheque), s("cheque")},
                                                 {Codigo(TFormaPagamento::Boleto), s("boleto")}};
    if (!nomes.contains(sTipo))
        return -1;
    if (!m_p.Mensagens().Pergunta(s("Deseja estornar todos os recebimentos em %1 dessa OS?").arg(nomes.value(sTipo)),
                                  s("Pergunta")))
        return -1;
    if (!m_p.TemAutorizacao(kDireitoEstornoPgtOs))
        return -1;
    int n = 0;
    int iPoupados = 0;
    {
        TUnitOfWork u(m_p.DBAUTO());
        apagaBoletosEmitidos(sTipo, -1);
        n = TPagamentosVenda(m_p).ApagaDaOsPorTipo(m_iCodOS, sTipo);
        iPoupados = poupados(sTipo, -1);
        querysPgtOs(m_p).StatusOS(m_iCodOS);
        u.Confirma();
    }
    if (!TUnitOfWork::ReleAposConfirmar([this] { AvisaExcesso(); }, m_p.Mensagens(), s("Os recebimentos foram estornados.")))
        return n;
    if (iPoupados > 0)
        m_p.Mensagens().Aviso(s("%1 recebimento(s) não foram estornados: utilizados em PAGAMENTO DE FORNECEDOR ou BOLETOS "
                                "já pagos.")
                                  .arg(iPoupados),
                              s("Aviso"));
    return n;
}

TCentavos TPgtOs::ValorCarteira(bool* bBaixado) const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_VAL_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND "
                                               "CM_TIP_PGT = ? ORDER BY CM_COD_PGT"),
                                {m_iCodOS, Codigo(TFormaPagamento::Duplicata)});
    const bool bTem = q.next();
    if (bBaixado)
        *bBaixado = bTem && q.value(1).toString().trimmed() == QLatin1String("S");
    return bTem ? TCentavos::DeColuna(q.value(0)) : TCentavos();
}

void TPgtOs::apagaCarteira()
{
    const int iCodCli = Cliente();
    TUnitOfWork u(m_p.DBAUTO());
    TPagamentosVenda(m_p).ApagaDaOsPorTipo(m_iCodOS, ::Codigo(TFormaPagamento::Duplicata));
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
    if (TUnitOfWork::ReleAposConfirmar([this] { AvisaExcesso(); }, m_p.Mensagens(), kMsgEstornoCarteira()))
        m_p.Mensagens().Aviso(kMsgEstornoCarteira(), s("Aviso"));
    return true;
}

bool TPgtOs::LancaCarteira(QWidget* pai)
{
    const bool bExiste = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 1 FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = ?"),
                                       {m_iCodOS, Codigo(TFormaPagamento::Duplicata)})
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

QString TPgtOs::kMsgSoEmitidos()
{
    return s("Só é possivel reimprimir boletos já emitidos.");
}

Janelas::Propriedades TPgtOs::PropriedadesBoleto(bool bReimpressao, bool bAltData) const
{
    const TDadosOs os = DadosOs();
    const TControle ctr = Controle();
    const int iCodCli = Cliente();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_MAIL_CLI, CM_MAIL2_CLI, CM_RAZ_SOC, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, "
                                               "CM_CEP_CLI, CM_CID_CLI, CM_CNPJ_CLI, CM_UF_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    QStringList c(10);
    if (q.next())
        for (int i = 0; i < 10; ++i)
            c[i] = q.value(i).toString().trimmed();
    const QString sEmail = bReimpressao || !c[0].isEmpty() ? c[0] : c[1];
    const QString sLinha2 = (bReimpressao ? s("REFERENTE A OS NR:") : s("REF. OS NR:")) + QString::number(os.iNumOs)
                            + s(" Veiculo:") + os.sVeiculo + s(" Placa:") + os.sPlaca;
    const double dValor = ctr.iResto.Reais();
    const QDate hoje = m_p.DataServidor();
    return {{"iCodCli", iCodCli},
            {"iCodOS", m_iCodOS},
            {"sEmail", sEmail},
            {"dValor", dValor},
            {"EdtRazSoc", c[2]},
            {"EdtEnd", c[3]},
            {"EdtNum", c[4]},
            {"EdtBai", c[5]},
            {"EdtCep", c[6]},
            {"EdtCid", c[7]},
            {"EdtCNPJ", c[8]},
            {"EdtUF", c[9]},
            {"EdtValorBoleto", Texto::FormatFloat(QStringLiteral("#0.00"), dValor)},
            {"EdtLinha2", sLinha2},
            {"DatePgt", hoje},
            {"DateVenc", hoje},
            {"bAltData", bAltData},
            {"bPgtOS", true},
            {"bPgtVnd", false},
            {"bPgtCart", false}};
}

int TPgtOs::GeraBoleto(QWidget* pai, bool bAltData)
{
    const int r = Janelas::AbreModal(QStringLiteral("TFrmEmiteBoleto"), m_p, pai, PropriedadesBoleto(false, bAltData));
    RecalcDivOS();
    return r;
}

int TPgtOs::ReimprimeBoleto(QWidget* pai, const QString& sNosNum, bool bAltData)
{
    if (sNosNum.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(kMsgSoEmitidos(), s("Aviso"));
        return -1;
    }
    std::unique_ptr<QDialog> j =
        Janelas::CriaModal(QStringLiteral("TFrmEmiteBoleto"), m_p, pai, PropriedadesBoleto(true, bAltData));
    if (!j)
        return -1;
    QMetaObject::invokeMethod(j.get(), "GeraBlt", Q_ARG(QString, sNosNum.trimmed()));
    return j->exec();
}
