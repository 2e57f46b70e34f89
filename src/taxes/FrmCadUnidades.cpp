#include "taxes/FrmCadUnidades.h"

#include "core/Utf8.h"
#include "context/Janelas.h"

#include <QPushButton>

REGISTRA_JANELA(TFrmCadUnidades);

namespace {
TFrmCadastroGrade::TOpcoes opcoesCadUnidades()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // units are never deleted here
    return o;
}
} // namespace

TFrmCadUnidades::TFrmCadUnidades(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadUnidades(principal, std::make_unique<TCadUnidades>(principal), parent)
{
}

TFrmCadUnidades::TFrmCadUnidades(TDMPrincipal& principal, std::unique_ptr<TCadUnidades> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(),
                        {{s("CM_UNID"), s("Unidade")}, {s("CM_DESCRICAO"), s("Descrição")}}, opcoesCadUnidades(), parent),
      m_logica(std::move(logica))
{
    setObjectName(s("FrmCadUnidades"));
    setWindowTitle(s("CADASTRO DE UNIDADES"));
    if (BtnFechar)
        BtnFechar->hide();
    resize(480, 420);
    Abre();
}
