// The product register's applications: the tab "APLICAÇÃO ESPECÍFICA" and the "Aplicação
// Simples" of "GERAL" (products/PainelAplicacaoProd.h), with the register's guard.
#include "products/FrmNovoCadProd.h"

#include "products/PainelAplicacaoProd.h"
#include "core/Utf8.h"

#include <QVBoxLayout>

QWidget* TFrmNovoCadProd::criaAplicacaoSimples(QWidget* pagina)
{
    PainelAplicacaoSimples = new TPainelAplicacaoSimples(m_p, pagina);
    PainelAplicacaoSimples->setObjectName(s("PainelAplicacaoSimples"));
    // No product: its notice; an inactive one (when asked): its notice; a pending edit: saved first.
    PainelAplicacaoSimples->Guarda = [this](bool bAtivo) { return haProduto() && (!bAtivo || !produtoInativo()) && PedeSalvar(); };
    return PainelAplicacaoSimples;
}

void TFrmNovoCadProd::montaAplicacao(QWidget* pagina)
{
    PainelAplicacao = new TPainelAplicacaoEspecifica(m_p, pagina);
    PainelAplicacao->setObjectName(s("PainelAplicacao"));
    // The removals do not look at the product's status.
    PainelAplicacao->Guarda = [this](bool bAtivo) { return haProduto() && (!bAtivo || !produtoInativo()) && PedeSalvar(); };
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(PainelAplicacao, 1);
}

void TFrmNovoCadProd::carregaAplicacoes(int iCodEst)
{
    PainelAplicacao->Carrega(iCodEst);
    PainelAplicacaoSimples->Carrega(iCodEst);
}
