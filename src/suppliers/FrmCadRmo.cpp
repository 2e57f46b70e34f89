/*
 * Edits the lines of business in a one-column grid built on TFrmCadastroGrade, with the register's
 * rules set up in CriaCadastro. The public constructor makes that register and passes it to the
 * private one, which lends it to the base class and then keeps it in m_dono. Closing and deleting
 * first look at whether a line is still pending.
 */
#include "suppliers/FrmCadRmo.h"

#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QPushButton>
#include <QShortcut>

REGISTRA_JANELA(TFrmCadRmo);

namespace {
TFrmCadastroGrade::TOpcoes opcoesCadRmo()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // "Fechar" in its place
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

std::unique_ptr<TCadastro> TFrmCadRmo::CriaCadastro(TDMPrincipal& principal)
{
    auto c = std::make_unique<TCadastro>(
        principal, TDefCadastro{QStringLiteral("TAB_CAD_RMO"), QStringLiteral("CM_COD_RMO"), {QStringLiteral("CM_DES_RMO")},
                                QStringLiteral("CM_DES_RMO")});
    c->Obrigatorio(QStringLiteral("CM_DES_RMO"), s("O ramo de atividade deve ser preenchido para salvar o registro."));
    c->Nome(QStringLiteral("CM_DES_RMO"));
    c->MsgChave = s("Não foi possível salvar o registro, tente novamente");
    c->PerguntaFechar = s("Deseja salvar as alterações?");
    c->TituloAviso = QStringLiteral("Aviso");
    return c;
}

TFrmCadRmo::TFrmCadRmo(TDMPrincipal& principal, QWidget* parent) : TFrmCadRmo(principal, CriaCadastro(principal), parent) {}

// The base is initialized before the members, so *cadastro is read while the pointer still holds
// it; moving it into m_dono afterwards leaves the object where it is and the base's reference
// good.
TFrmCadRmo::TFrmCadRmo(TDMPrincipal& principal, std::unique_ptr<TCadastro> cadastro, QWidget* parent)
    : TFrmCadastroGrade(principal, *cadastro, {{QStringLiteral("CM_DES_RMO"), s("Ramo de atividade")}}, opcoesCadRmo(), parent),
      m_dono(std::move(cadastro))
{
    setObjectName(QStringLiteral("FrmCadRmo"));
    setWindowTitle(s("RAMOS DE ATIVIDADE"));
    m_p.LigaPrevineFormHide(this);
    // "Fechar" closes with OK once a pending line is settled.
    disconnect(BtnFechar, &QPushButton::clicked, this, nullptr);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadRmo::dbComandosFecharClick);
    // The widget context limits Ctrl+Del to the moments when the grid itself has the focus.
    auto* apaga = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), Grade);
    apaga->setContext(Qt::WidgetShortcut);
    connect(apaga, &QShortcut::activated, this, &TFrmCadRmo::ExcluiAtual);
    Abre();
}

TFrmCadRmo::~TFrmCadRmo() = default;

void TFrmCadRmo::showEvent(QShowEvent* e)
{
    TFrmCadastroGrade::showEvent(e);
    // A window can be shown more than once; the opening steps below run the first time only.
    if (m_mostrou)
        return;
    m_mostrou = true;
    if (m_cad.QuantidadeGravada() == 0 && !m_cad.Pendente()) {
        Tenta([this] { m_cad.Novo(); });
        MostraAtual();
        AjustaBotoes();
    }
    Grade->setFocus();
}

void TFrmCadRmo::dbComandosFecharClick()
{
    if (PodeFechar())
        accept();
}

void TFrmCadRmo::ExcluiAtual()
{
    // A line still being edited, or one without a positive key, is not deleted, and no question is
    // asked.
    if (m_cad.Pendente() || m_cad.Chave() <= 0)
        return;
    if (!m_p.Mensagens().Pergunta(s("Excluir registro?"), QStringLiteral("Pergunta")))
        return;
    Tenta([this] { m_cad.Exclui(); });
    AjustaBotoes();
}
