// The helper windows the order's header opens: each by class name with the order's key, behind
// the guards the order needs first, and the order read again afterwards.
#include "orders/FrmOs.h"

#include "orders/AbaPecasOs.h"

#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QTabWidget>

namespace {
} // namespace

// An order without a number is saved first when the user agrees; false when he does not, or the
// save was refused.
bool TFrmOs::salvaAntes(const QString& sPergunta, bool bNaoVaiAosProdutos)
{
    if (!m_os.NaoSalva())
        return true;
    if (!m_p.Mensagens().Pergunta(sPergunta, QStringLiteral("Pergunta"))) {
        if (bNaoVaiAosProdutos)
            focaProdutos();
        return false;
    }
    // A refused line keeps the focus where its page put it; a refused save goes to the number.
    bool bLinhaRecusada = false;
    const bool ok = salvaComLinhas(&bLinhaRecusada);
    mostra();
    if (!ok && !bLinhaRecusada)
        focaNumero();
    return ok;
}

// A blocked order asks to be unblocked (the block switch answers) and the action stops.
bool TFrmOs::bloqueada()
{
    if (!m_os.Bloqueada())
        return false;
    if (m_p.Mensagens().Pergunta(s("Essa OS foi bloqueada, para alterar alguma informação dessa OS é necessário desbloquea-la.\r"
                                   "Deseja desbloquear essa OS?"),
                                 QStringLiteral("Pergunta")) &&
        m_os.DesbloqueiaOS)
        m_os.DesbloqueiaOS();
    mostra();
    focaNumero();
    return true;
}

// The order's window dims itself while the helper is open over it.
int TFrmOs::abreAjudante(const QString& sClasse, const Janelas::Propriedades& propriedades)
{
    return escolheAjudante(sClasse, propriedades).iResultado;
}

Janelas::TResposta TFrmOs::escolheAjudante(const QString& sClasse, const Janelas::Propriedades& propriedades)
{
    Janelas::TResposta r = Janelas::AbreEscolhaEsmaecido(sClasse, m_p, this, propriedades);
    // A helper may change the lines too (discounts, the vehicle): the tabs show them again.
    m_recarregarAbas = true;
    return r;
}

// The order still being made: back to its products, the search box ready.
void TFrmOs::focaProdutos()
{
    PageControl->setCurrentWidget(TabProdutos);
    TabProdutos->FocaPesquisa();
}

bool TFrmOs::podeAlterar()
{
    if (m_os.PodeMudar())
        return true;
    mostra();
    focaNumero();
    return false;
}


void TFrmOs::BtnCadMsgClick()
{
    if (!m_os.TemOS())
        return;
    if (m_os.NaoSalva()) {
        if (m_p.Mensagens().Pergunta(m_os.EhOrcamento() ? s("O orçamento não foi salvo. Deseja salvar esse Orçamento?")
                                                        : s("A OS não foi salva. Deseja salvar essa OS?"),
                                     QStringLiteral("Pergunta"))) {
            if (!salvaComLinhas()) {
                mostra();
                focaNumero();
                return;
            }
        } else {
            BtnCancelarClick();
            return;
        }
    } else if (m_os.Pendente() && !salvaComLinhas()) {
        mostra();
        return;
    }
    Janelas::AbreModal(QStringLiteral("TFrmCadMsg"), m_p, this);
    carregaMensagens();
    m_os.Abre(m_os.Codigo());
    mostra();
}

void TFrmOs::BtnKmClick()
{
    if (!m_os.TemOS())
        return;
    // Typed changes are stored before the mileage is asked, as the window writes the row after it.
    if (m_os.Pendente()) {
        m_os.RecalcOs();
        if (m_os.Pendente()) {
            mostra();
            return;
        }
    }
    if (!podeAlterar() || bloqueada())
        return;
    const int cod = m_os.Codigo();
    const QVariant km = escolheAjudante(QStringLiteral("TFrmInformeKM"),
                                        {{"bOS", true},
                                         {"iCodOS", cod},
                                         {"iCodCtrVec", m_os.Valor(QStringLiteral("CM_CTR_VEC")).toInt()},
                                         {"sKmAtu", m_os.Texto(QStringLiteral("CM_KM_OS")).trimmed()}}).escolha;
    m_os.Abre(cod);
    // A window that is not built leaves the mileage as it was.
    if (km.isValid() && m_os.DefineCampo(QStringLiteral("CM_KM_OS"), km.toString()))
        m_os.RecalcOs();
    mostra();
}

void TFrmOs::BtnSelGerenteClick()
{
    if (!m_os.TemOS())
        return;
    if (!salvaAntes(s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?"), true))
        return;
    if (!podeAlterar() || bloqueada())
        return;
    const QVariant gerentes = SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE CM_DAT_DEM IS NULL "
                                                                                 "AND CM_GER_ENT = 'S'"));
    if (gerentes.toInt() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum funcionário cadastrado como gerente. Cadastre o gerente na janela: PROFISSIONAIS>CADASTRO."),
                              QStringLiteral("Aviso"));
        return;
    }
    const std::optional<int> iGerente = escolheAjudante(QStringLiteral("TFrmSelGerente")).Escolha<int>();
    if (iGerente && *iGerente > 0 && m_os.DefineCampo(QStringLiteral("CM_COD_FUN"), *iGerente)) {
        m_os.RecalcOs();
        m_os.Abre(m_os.Codigo());
        m_os.RecalcOs();
    }
    mostra();
}

void TFrmOs::BtnatuvecClick()
{
    // Swapping the order's vehicle takes its right (58).
    if (!m_os.TemOS() || !podeAlterar() || bloqueada() || !m_p.TemAutorizacao(58))
        return;
    const int cod = m_os.Codigo();
    const int r = abreAjudante(QStringLiteral("TFrmAtuVecOs"),
                               {{"iCodOS", cod},
                                {"bOrc", m_os.EhOrcamento()},
                                {"iCodCli", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()},
                                {"sCliente", m_os.Texto(QStringLiteral("CM_NOM_CLI"))}});
    // Left without a vehicle: the order stays as typed, nothing read again.
    if (r != QDialog::Accepted) {
        m_recarregarAbas = false;
        mostra();
        return;
    }
    m_os.Abre(cod);
    m_os.RecalcOs();
    mostra();
}

bool TFrmOs::GravaVeiculo(const QVariantMap& colunas)
{
    const bool ok = m_os.GravaVeiculo(colunas);
    mostra();
    return ok;
}

void TFrmOs::BtnDefeitosClick()
{
    if (!m_os.TemOS())
        return;
    if (!salvaAntes(m_os.EhOrcamento()
                        ? s("Antes de descrever os defeitos reportados é necessario salvar o ORÇAMENTO. Deseja salvar agora?")
                        : s("Antes de descrever os defeitos reportados é necessário salvar a OS.\rDeseja salvar agora?")))
        return;
    // A budget's defects are a change of it: closed, converted or not approved, they stay.
    if (m_os.EhOrcamento() && !podeAlterar())
        return;
    if (m_os.Pendente() && !salvaComLinhas()) {
        mostra();
        return;
    }
    const int cod = m_os.Codigo();
    abreAjudante(QStringLiteral("TFrmDefRepOS"), {{"iCodOs", cod}});
    m_os.Abre(cod);
    mostra();
}

void TFrmOs::BtnDescontoClick()
{
    if (!m_os.TemOS())
        return;
    if (!salvaAntes(m_os.EhOrcamento() ? s("Antes de dar um desconto é necessário salvar o ORÇAMENTO. Deseja salvar agora?")
                                       : s("Antes de dar um desconto é necessário salvar a OS. Deseja salvar agora?")))
        return;
    const int cod = m_os.Codigo();
    if (!podeAlterar() || SqlLinhasOs::Corrigindo(m_p, cod) || bloqueada())
        return;
    // Typed changes and empty lines go before the discount is worked out on the stored totals.
    if (m_os.Pendente() && !salvaComLinhas()) {
        mostra();
        return;
    }
    if (m_p.TemAutorizacao(69)) {
        // A budget's discount keeps no payment-control row.
        abreAjudante(QStringLiteral("TFrmDesOs"), {{"iCodOS", cod}, {"bOrc", m_os.EhOrcamento()}});
    }
    m_os.Abre(cod);
    PnlDescontos->hide();
    mostra();
}

void TFrmOs::LblDescontosClick()
{
    if (m_os.TemOS())
        PnlDescontos->show();
}
