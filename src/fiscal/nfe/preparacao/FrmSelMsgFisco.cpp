/*
 * Adds a choice to the inherited grid register: the current text goes into the document at pPrep,
 * and the window closes only if m_logica accepts it.
 */
#include "fiscal/nfe/preparacao/FrmSelMsgFisco.h"

#include "core/Utf8.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QHBoxLayout>
#include <QPushButton>

REGISTRA_JANELA(TFrmSelMsgFisco);

TFrmSelMsgFisco::TFrmSelMsgFisco(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelMsgFisco(principal, std::make_unique<TCadMsgFisco>(principal), parent)
{
}

// The base needs logica->Cadastro() before any member of this class exists, so the public
// constructor creates the object first and it moves into m_logica once the base is built.
TFrmSelMsgFisco::TFrmSelMsgFisco(TDMPrincipal& principal, std::unique_ptr<TCadMsgFisco> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{s("CM_MSG_FISCO"), s("Informação")}}, TOpcoes{}, parent),
      m_logica(std::move(logica))
{
    setObjectName(s("FrmSelMsgFisco"));
    setWindowTitle(s("SELECIONAR: INFORMAÇÕES ADICIONAIS - NFe(Danfe)"));
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    LinhaBotoes->addWidget(BtnSelecionar);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelMsgFisco::BtnSelecionarClick);
    connect(Grade, &QAbstractItemView::doubleClicked, this, &TFrmSelMsgFisco::BtnSelecionarClick);
    resize(720, 420);
    Abre();
}

void TFrmSelMsgFisco::BtnExcluirClick()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmSelMsgFisco::BtnSelecionarClick()
{
    // The open cell edit is confirmed first, so that Seleciona works on what was typed.
    Grade->ConfirmaEdicao();
    if (!pPrep)
        return;
    if (m_logica->Seleciona(*pPrep))
        accept();
}
