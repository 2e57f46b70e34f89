/*
 * Binds a one-column grid over CM_DES_CRI to a TCadMktCli, which supplies the table object and
 * carries out the deletion.
 */
#include "customers/FrmCadMktCli.h"

#include "context/Janelas.h"

REGISTRA_JANELA(TFrmCadMktCli);

TFrmCadMktCli::TFrmCadMktCli(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadMktCli(principal, std::make_unique<TCadMktCli>(principal), parent)
{
}

// The base is built before m_logica, so logica still holds its object when Cadastro() is called.
TFrmCadMktCli::TFrmCadMktCli(TDMPrincipal& principal, std::unique_ptr<TCadMktCli> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DES_CRI"), QString::fromUtf8("Descrição")}}, {}, parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadMktCli"));
    setWindowTitle(QStringLiteral("CADASTRO DE MARKETING"));
    Abre();
}

void TFrmCadMktCli::BtnExcluirClick()
{
    Tenta([this] { m_logica->Exclui(); });
}
