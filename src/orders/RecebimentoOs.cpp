#include "orders/RecebimentoOs.h"

#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/Os.h"
#include "orders/SqlLinhasOs.h"
#include "posting/RecebimentoDocumento.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDialog>

namespace {

const QString kAvisoRecebOs = QStringLiteral("Aviso");
const QString kEmAbertoRecebOs = Codigo(TStatusDocumento::EmAberto);
const QString kSalveAntesRecebOs = QString::fromUtf8("Salve essa OS antes de utilizar essa função.\rDeseja salvar agora?");
const QString kCaixaAutoRecebOs =
    QString::fromUtf8("Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a ZAVOR INFORMATICA.");
const QString kSinalValorRecebOs = QString::fromUtf8("Só é possível receber sinal de uma OS com valor maior que zero.");
const QString kZeroRecebOs = QString::fromUtf8(
    "Essa OS está com o valor total de R$ 0,00 e não pode ser recebida. Lance os serviços e produtos da OS antes de enviá-la.");
const QString kSinalAbertaRecebOs = QString::fromUtf8("Só é possível receber sinal de uma OS EM ABERTO.");
const QString kSinalFranquiaRecebOs =
    QString::fromUtf8("Quando a OS possui uma seguradora selecionada o valor da FRANQUIA deve ser maior que zero para que seja "
                      "possível receber um sinal.");
const QString kCarteiraFranquiaRecebOs =
    QString::fromUtf8("Quando a OS possui uma seguradora selecionada o valor da FRANQUIA deve ser maior que zero para que seja "
                      "possível enviar para CARTEIRA.");
const QString kNenhumSinalRecebOs = QString::fromUtf8("Nenhum sinal lançado para essa OS.");
const QString kCorrigindoRecebOs = QString::fromUtf8(
    "Não é possível alterar VALORES ou o CLIENTE com a opção CORRIGIR. Nesse caso utilize a função de REABRIR.");
const QString kOutraEstacaoRecebOs = QString::fromUtf8(
    "Essa OS foi alterada em outro computador e não está mais EM ABERTO. Ela não foi enviada ao CAIXA.");

} // namespace

TRecebimentoOs::TRecebimentoOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
    Salva = [this] { return m_os.Salva(); };
}

int TRecebimentoOs::abre(const QString& sClasse, const Janelas::Propriedades& props) { return AbreJanela(sClasse, props); }

void TRecebimentoOs::releOs()
{
    if (m_os.TemOS())
        m_os.Abre(m_os.Codigo());
}

bool TRecebimentoOs::GuardaAlteracao(TOs& os)
{
    if (!os.TemOS())
        return false;
    if (os.PodeAlterarOS(os.Codigo()))
        return true;
    os.sCampoFoco = QStringLiteral("EdtNumOS");
    return false;
}

bool TRecebimentoOs::guardaAlteracao() { return GuardaAlteracao(m_os); }

bool TRecebimentoOs::salvaAntes()
{
    if (!m_os.NaoSalva() && !m_os.Pendente())
        return true;
    if (!m_p.Mensagens().Pergunta(kSalveAntesRecebOs, kAvisoRecebOs))
        return false;
    Salva();
    return !m_os.NaoSalva() && !m_os.Pendente();
}

bool TRecebimentoOs::modoParaReceber(QString& sModo, const QString& sClique)
{
    return RecebimentoDocumento::ModoParaReceber(
        m_p, sModo, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); }, sClique,
        kAvisoRecebOs);
}

bool TRecebimentoOs::caixaAutomaticoOk()
{
    return m_p.bSemCaixa || diaCaixaAutomaticoOk();
}

bool TRecebimentoOs::diaCaixaAutomaticoOk() { return RecebimentoDocumento::DiaCaixaAutomaticoOk(m_p, kCaixaAutoRecebOs, kAvisoRecebOs); }

QString TRecebimentoOs::tipoDocumento() const
{
    return m_os.Valor(QStringLiteral("CM_COD_SEG")).toInt() < 1 ? QStringLiteral("OS") : QStringLiteral("FRANQUIA");
}

TRecebimentoOs::TMenu TRecebimentoOs::Receber()
{
    if (!guardaAlteracao() || !salvaAntes())
        return TMenu::Nenhum;
    if (!m_p.TemAutorizacao(kTelaReceber))
        return TMenu::Nenhum;
    QString modo;
    if (!modoParaReceber(modo, s("Clique novamente em: RECEBER.")))
        return TMenu::Nenhum;
    if (modo != QLatin1String("QUESTIONAR"))
        return caixaAutomaticoOk() ? TMenu::Automatico : TMenu::Nenhum;
    // The order's own button setting.
    const QString botao = RecebimentoDocumento::BotaoCaixa(m_p, QStringLiteral("CM_BTN_OS"));
    if (botao == QLatin1String("QUESTIONAR"))
        return TMenu::Manual;
    if (botao == QLatin1String("CAIXA"))
        EnviarAoCaixa();
    else if (botao == QLatin1String("ABRE"))
        EnviarEAbrirCaixa();
    else if (botao == QLatin1String("FATURAR"))
        Faturar();
    return TMenu::Nenhum;
}

bool TRecebimentoOs::inicioEnvio()
{
    if (!guardaAlteracao() || !m_os.Verificacoes())
        return false;
    // Nothing to receive: an invoice and payments of nothing would be written and the order closed.
    if (!TCentavos::DeColuna(m_os.Valor(QStringLiteral("CM_VAL_TOT"))).Positivo()) {
        m_p.Mensagens().Aviso(kZeroRecebOs, kAvisoRecebOs);
        return false;
    }
    return true;
}

bool TRecebimentoOs::marcaCaixa()
{
    const int cod = m_os.Codigo();
    const int linhas = mudaStatus(
        QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ? AND CM_STA_TUS = ?"),
        {Codigo(TStatusDocumento::Caixa), cod, kEmAbertoRecebOs});
    if (linhas < 0) {
        releOs();
        return false;
    }
    if (linhas != 1)
        m_p.Mensagens().Aviso(kOutraEstacaoRecebOs, kAvisoRecebOs);
    releOs();
    return linhas == 1;
}

bool TRecebimentoOs::EnviarAoCaixa()
{
    if (!inicioEnvio() || !marcaCaixa())
        return false;
    m_p.Mensagens().Informacao(s("A ORDEM DE SERVIÇO foi enviada ao CAIXA."), kInformacao);
    return true;
}

bool TRecebimentoOs::EnviarEAbrirCaixa()
{
    if (!inicioEnvio() || !marcaCaixa())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {});
    releOs();
    return true;
}

bool TRecebimentoOs::Faturar()
{
    if (!inicioEnvio() || !marcaCaixa())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodOs", m_os.Codigo()}, {"bFaturar", true}});
    releOs();
    return true;
}

bool TRecebimentoOs::franquiaOk(const QString& sAviso)
{
    if (m_os.Valor(QStringLiteral("CM_COD_SEG")).toInt() > 0 &&
        Dinheiro::Centavos(m_os.Valor(QStringLiteral("CM_FRAN_QUIA")).toDouble()) <= 0) {
        m_p.Mensagens().Aviso(sAviso, kAvisoRecebOs);
        return false;
    }
    return true;
}

bool TRecebimentoOs::EnviarParaCarteiraCaixa()
{
    if (!inicioEnvio() || !franquiaOk(kCarteiraFranquiaRecebOs))
        return false;
    const int cli = m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt();
    if (!marcaCaixa())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodOs", m_os.Codigo()}, {"iCodCliCart", cli}, {"bParaCarteira", true}});
    releOs();
    return true;
}

bool TRecebimentoOs::ReceberAgora()
{
    if (!inicioEnvio())
        return false;
    QString tipo;
    const int fatura = FaturaDaOs(&tipo);
    Janelas::Propriedades props{{"iCodCxa", m_p.iCodCxaAuto}, {"iCodDiaCxa", m_p.iCodMovCxaAuto}, {"bCaixaAuto", true}};
    if (fatura > 0 && tipo == Codigo(TTipoFatura::Normal))
        props << qMakePair("icodFatura", QVariant(fatura)) << qMakePair("bVisualizar", QVariant(true));
    else
        props << qMakePair("iCodPK", QVariant(m_os.Codigo())) << qMakePair("sTipo", QVariant(tipoDocumento()))
              << qMakePair("bCriaFatura", QVariant(true));
    abre(QStringLiteral("TFrmPgtFatura"), props);
    releOs();
    return true;
}

bool TRecebimentoOs::EnviarParaCarteiraAuto()
{
    if (!inicioEnvio() || !franquiaOk(kCarteiraFranquiaRecebOs))
        return false;
    abre(QStringLiteral("TFrmEnvioParaCarteira"), {{"bCaixaAuto", true},
                                                   {"iCodCxa", m_p.iCodCxaAuto},
                                                   {"iCodRepre", -1},
                                                   {"iCodCli", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()},
                                                   {"sTipo", tipoDocumento()},
                                                   {"iCodPK", m_os.Codigo()}});
    releOs();
    return true;
}

bool TRecebimentoOs::guardasSinal()
{
    if (!guardaAlteracao())
        return false;
    if (m_os.Status() != kEmAbertoRecebOs) {
        m_p.Mensagens().Aviso(kSinalAbertaRecebOs, kAvisoRecebOs);
        return false;
    }
    if (!TCentavos::DeColuna(m_os.Valor(QStringLiteral("CM_VAL_TOT"))).Positivo()) {
        m_p.Mensagens().Aviso(kSinalValorRecebOs, kAvisoRecebOs);
        return false;
    }
    return true;
}

bool TRecebimentoOs::SinalManual()
{
    if (!guardasSinal())
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodOs", m_os.Codigo()}, {"bSinal", true}});
    releOs();
    return true;
}

bool TRecebimentoOs::SinalAutomatico()
{
    if (!guardasSinal() || !franquiaOk(kSinalFranquiaRecebOs))
        return false;
    const int fatura = FaturaDaOs();
    Janelas::Propriedades props{{"iCodCxa", m_p.iCodCxaAuto},
                                {"iCodDiaCxa", m_p.iCodMovCxaAuto},
                                {"bCaixaAuto", true},
                                {"iCodPK", m_os.Codigo()},
                                {"sTipo", tipoDocumento()}};
    if (fatura > 0)
        props << qMakePair("icodFatura", QVariant(fatura)) << qMakePair("bSinal", QVariant(true))
              << qMakePair("dTrocoAnt", QVariant(0.0));
    else
        props << qMakePair("bCriaFatura", QVariant(true)) << qMakePair("bCriaSinal", QVariant(true));
    abre(QStringLiteral("TFrmPgtFatura"), props);
    releOs();
    return true;
}

bool TRecebimentoOs::ReceberSinal()
{
    if (!guardaAlteracao())
        return false;
    if (m_os.bCorrigindo) {
        m_p.Mensagens().Aviso(kCorrigindoRecebOs, kAvisoRecebOs);
        return false;
    }
    if (!salvaAntes())
        return false;
    if (!TCentavos::DeColuna(m_os.Valor(QStringLiteral("CM_VAL_TOT"))).Positivo()) {
        m_p.Mensagens().Aviso(kSinalValorRecebOs, kAvisoRecebOs);
        return false;
    }
    if (!franquiaOk(kSinalFranquiaRecebOs))
        return false;
    QString modo;
    if (!modoParaReceber(modo, s("Clique novamente para receber o sinal.")))
        return false;
    if (modo == QLatin1String("QUESTIONAR"))
        return SinalManual();
    return caixaAutomaticoOk() && SinalAutomatico();
}

bool TRecebimentoOs::EstornarSinal()
{
    if (!m_os.TemOS())
        return false;
    if (m_os.bCorrigindo) {
        m_p.Mensagens().Aviso(kCorrigindoRecebOs, kAvisoRecebOs);
        return false;
    }
    // Another station may have begun a correction since the order was shown.
    if (SqlLinhasOs::Corrigindo(m_p, m_os.Codigo()))
        return false;
    QString tipo;
    const int fatura = FaturaDaOs(&tipo);
    if (fatura <= 0 || tipo != Codigo(TTipoFatura::Sinal)) {
        m_p.Mensagens().Aviso(kNenhumSinalRecebOs, kAvisoRecebOs);
        // Invoiced for good: a deposit amount the order still shows is gone with its deposit
        // invoice. Taken only while no deposit invoice holds the order (another station may be
        // taking one), and the order is read again.
        if (fatura > 0 && mudaStatus(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = 0 WHERE CM_COD_OS = ? "
                                                    "AND COALESCE(CM_VAL_SINAL, 0) <> 0 AND NOT EXISTS (SELECT 1 "
                                                    "FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F ON F.CM_COD_FATURA = "
                                                    "I.CM_COD_FATURA WHERE I.CM_COD_OS = TAB_CAD_OS.CM_COD_OS "
                                                    "AND F.CM_TIPO_FATURA = ?)"),
                                     {m_os.Codigo(), Codigo(TTipoFatura::Sinal)})
                               > 0)
            releOs();
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja estornar o SINAL?"), kPergunta))
        return false;
    // Money goes back to the customer: a right of its own, as every removal of receipts.
    if (!m_p.TemAutorizacao(kTelaEstornarSinal))
        return false;
    abre(QStringLiteral("TFrmPgtDevProdCli"), EstornoSinal(fatura, m_os.Codigo()));
    // The advance shown is what the deposit invoice still holds: a refund window closed without
    // refunding leaves the deposit, and the order must keep showing it.
    releOs();
    return true;
}

bool TRecebimentoOs::VisualizarFatura()
{
    if (!m_os.TemOS())
        return false;
    int fatura = -1;
    try {
        fatura = FaturaDaOs();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // An order is "FATURADA" only by its invoice; a settled one keeps its status without it.
    if (!RecebimentoDocumento::VisualizaFatura(
            m_p, fatura, m_os.Status(), {Codigo(TStatusDocumento::Faturada)}, [this] { reabreSemFatura(); },
            [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); },
            kCaixaAutoRecebOs, kAvisoRecebOs))
        return false;
    releOs();
    return true;
}

Janelas::Propriedades TRecebimentoOs::EstornoSinal(int iCodFatura, int iCodOs)
{
    return {{"bEstornaSinal", true}, {"iCodFaturaSinal", iCodFatura}, {"iCodPK", iCodOs}, {"sTipo", QStringLiteral("OS")}};
}

void TRecebimentoOs::reabreSemFatura()
{
    m_p.Mensagens().Aviso(s("Essa OS retornará para a situação: EM ABERTO."), kAvisoRecebOs);
    m_p.RegistraLOG(QStringLiteral("OS REABERTA SEM FATURA"), QString::number(m_os.Numero()));
    // Taken back only while it is still invoiced and still in no invoice: another station may
    // have reopened or invoiced it meanwhile.
    mudaStatus(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ? AND CM_STA_TUS = ? "
                              "AND NOT EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I WHERE I.CM_COD_OS = TAB_CAD_OS.CM_COD_OS)"),
               {kEmAbertoRecebOs, m_os.Codigo(), Codigo(TStatusDocumento::Faturada)});
    releOs();
}

int TRecebimentoOs::mudaStatus(const QString& sql, const QVariantList& valores)
{
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        const int linhas = Sql::Consulta(m_p.DBAUTO(), sql, valores).numRowsAffected();
        if (linhas == 1)
            uow.Confirma();
        return linhas;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return -1;
    }
}

void TRecebimentoOs::AbrePrevisto(int iCodFatura)
{
    RecebimentoDocumento::AbrePrevisto(
        m_p, iCodFatura, [this](const QString& sClasse, const Janelas::Propriedades& props) { return abre(sClasse, props); },
        kCaixaAutoRecebOs, kAvisoRecebOs);
}

int TRecebimentoOs::FaturaDaOs(QString* sTipo) const
{
    if (!m_os.TemOS())
        return -1;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 I.CM_COD_FATURA, F.CM_TIPO_FATURA FROM TAB_ITENS_FATURA I "
                                               "LEFT JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA "
                                               "WHERE I.CM_COD_OS = ?"),
                                {m_os.Codigo()});
    if (!q.next())
        return -1;
    if (sTipo)
        *sTipo = q.value(1).toString().trimmed().toUpper();
    return q.value(0).toInt();
}

TCentavos TRecebimentoOs::TotalSinal() const
{
    if (!m_os.TemOS())
        return {};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_VAL_PGT FROM TAB_PGT_VND P "
                                               "JOIN TAB_FATURA F ON F.CM_COD_FATURA = P.CM_COD_FATURA "
                                               "WHERE F.CM_TIPO_FATURA = ? AND EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I "
                                               "WHERE I.CM_COD_FATURA = F.CM_COD_FATURA AND I.CM_COD_OS = ?)"),
                                {Codigo(TTipoFatura::Sinal), m_os.Codigo()});
    TCentavos total;
    while (q.next())
        total += TCentavos::DeColuna(q.value(0));
    return total;
}
