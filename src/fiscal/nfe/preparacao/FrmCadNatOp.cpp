/*
 * Edits the descriptions of operation natures in a grid, opened on construction, over a record
 * object the window owns.
 */
#include "fiscal/nfe/preparacao/FrmCadNatOp.h"

#include "core/Utf8.h"
#include "context/Janelas.h"

REGISTRA_JANELA(TFrmCadNatOp);

TFrmCadNatOp::TFrmCadNatOp(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadNatOp(principal, std::make_unique<TCadNatOpe>(principal), parent)
{
}

// The base is initialised first, so logica is still valid there; the move afterwards leaves the
// object in place.
TFrmCadNatOp::TFrmCadNatOp(TDMPrincipal& principal, std::unique_ptr<TCadNatOpe> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{s("CM_DES_NAT"), s("DESCRIÇÃO")}}, TOpcoes{}, parent),
      m_logica(std::move(logica))
{
    setObjectName(s("FrmCadNatOp"));
    setWindowTitle(s("CADASTRO DE NATUREZA DA OPERAÇÃO"));
    resize(560, 420);
    Abre();
}

void TFrmCadNatOp::BtnExcluirClick()
{
    // Ends an open cell edit before the row goes.
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}
