/*
 * Shows the customer groups in a one-column grid whose rules and deletion come from the TCadGrpCli
 * it owns.
 */
#include "customers/Frmcadgrpcli.h"

#include "context/Janelas.h"

REGISTRA_JANELA(Tfrmcadgrpcli);

Tfrmcadgrpcli::Tfrmcadgrpcli(TDMPrincipal& principal, QWidget* parent)
    : Tfrmcadgrpcli(principal, std::make_unique<TCadGrpCli>(principal), parent)
{
}

// Cadastro() is taken from the parameter before the move into m_logica, because the base is built
// before the members.
Tfrmcadgrpcli::Tfrmcadgrpcli(TDMPrincipal& principal, std::unique_ptr<TCadGrpCli> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DES_GRP"), QStringLiteral("Grupo")}}, {}, parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("frmcadgrpcli"));
    setWindowTitle(QStringLiteral("GRUPO DE CLIENTES"));
    Abre();
}

void Tfrmcadgrpcli::BtnExcluirClick()
{
    Tenta([this] { m_logica->Exclui(); });
}
