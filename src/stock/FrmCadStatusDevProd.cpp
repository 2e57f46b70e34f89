#include "stock/FrmCadStatusDevProd.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "stock/Devolucoes.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

REGISTRA_JANELA(TFrmCadStatusDevProd);

namespace {
TFrmCadastroGrade::TOpcoes opcoesCadStatusDev()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

std::unique_ptr<TCadastro> TFrmCadStatusDevProd::CriaCadastro(TDMPrincipal& principal)
{
    auto c = std::make_unique<TCadastro>(principal, TDefCadastro{QStringLiteral("TAB_STA_TUS_DEV"), QStringLiteral("CM_COD_STA_TUS"),
                                                                 {QStringLiteral("CM_STA_TUS")}, QStringLiteral("CM_COD_STA_TUS")});
    c->Obrigatorio(QStringLiteral("CM_STA_TUS"), s("O STATUS deve ser preenchido."));
    c->Nome(QStringLiteral("CM_STA_TUS"));
    c->AntesDeSalvar = [](TCadastro& cad) {
        cad.DefineValor(QStringLiteral("CM_STA_TUS"), cad.Valor(QStringLiteral("CM_STA_TUS")).toString().trimmed().toUpper());
        return QString();
    };
    c->MsgChave = s("Não foi possível salvar o registro. Tente novamente");
    c->TituloAviso = QStringLiteral("Aviso");
    return c;
}

TFrmCadStatusDevProd::TFrmCadStatusDevProd(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadStatusDevProd(principal, CriaCadastro(principal), parent)
{
}

TFrmCadStatusDevProd::TFrmCadStatusDevProd(TDMPrincipal& principal, std::unique_ptr<TCadastro> cadastro, QWidget* parent)
    : TFrmCadastroGrade(principal, *cadastro, {{QStringLiteral("CM_STA_TUS"), s("Status")}}, opcoesCadStatusDev(), parent),
      m_dono(std::move(cadastro))
{
    setObjectName(QStringLiteral("FrmCadStatusDevProd"));
    setWindowTitle(s("STATUS DAS DEVOLUÇÕES"));
    m_p.LigaPrevineFormHide(this);
}

TFrmCadStatusDevProd::~TFrmCadStatusDevProd() = default;

void TFrmCadStatusDevProd::BtnExcluirClick()
{
    if (m_cad.Pendente() || m_cad.Chave() <= 0)
        return;
    if (TDevolucoes(m_p).StatusEmUso(m_cad.Chave())) {
        m_p.Mensagens().Aviso(s("Essa SITUAÇÃO está sendo utilizada, portanto não pode ser apagada."), kAviso);
        return;
    }
    Tenta([this] { m_cad.Exclui(); });
    AjustaBotoes();
}
