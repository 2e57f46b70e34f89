// Where the register meets the panels it embeds: the product's lists, its photo, the quick
// search, the deletion actions and the stock-location picker.
#include "products/FrmNovoCadProd.h"

#include "products/AbaFiscalProd.h"
#include "products/ExclusaoProd.h"
#include "products/FrmLocEstq.h"
#include "products/PainelBuscaCadProd.h"
#include "products/PainelCodigosFornec.h"
#include "products/PainelComplementares.h"
#include "products/PainelConversoes.h"
#include "products/PainelEquivalentes.h"
#include "products/PainelFotoProd.h"
#include "context/DMPrincipal.h"

#include <QPushButton>
#include <QTabWidget>

void TFrmNovoCadProd::ligaPaineis()
{
    const auto inserindo = [this] { return Cadastro.Estado() == TCadProd::TEstado::Inserindo; };
    PainelEquivalentes->ProdutoEmInsercao = inserindo;
    PainelConversoes->ProdutoEmInsercao = inserindo;
    PainelCodigosFornec->ProdutoEmInsercao = inserindo;
    PainelComplementares->ProdutoEmInsercao = inserindo;
    PainelComplementares->VerificaSalvarRegistro = [this] { return VerificaSalvar(); };
    // A list's refused save shows its place.
    connect(PainelEquivalentes, &TPainelEquivalentes::PedeFoco, this, [this] {
        PgCadProd->setCurrentIndex(abaGeral);
        PgCodigos->setCurrentWidget(PainelEquivalentes);
    });
    connect(PainelConversoes, &TPainelConversoes::PedeFoco, this, [this] { PgCadProd->setCurrentIndex(abaUnidades); });
    connect(PainelCodigosFornec, &TPainelCodigosFornec::PedeFoco, this, [this] { PgCadProd->setCurrentIndex(abaFornecedores); });

    PainelFoto->PedeSalvar = [this] { return PedeSalvar(); };
    PainelFoto->Editando = [this] { return Cadastro.Pendente(); };

    PainelBusca->VerificaSalvar = [this] { return VerificaSalvar(); };
    connect(PainelBusca, &TPainelBuscaCadProd::AbreProduto, this, &TFrmNovoCadProd::AbreProduto);
    // "Restaurar padrao da grade": the grid file is gone; the register closes (its questions first).
    connect(PainelBusca, &TPainelBuscaCadProd::RestaurarGrade, this, [this] { done(QDialog::Accepted); });

    AcoesExclusao->PedeSalvar = [this] { return PedeSalvar(); };
    AcoesExclusao->CodigoAtual = [this] { return Cadastro.Codigo(); };
    connect(AcoesExclusao, &TAcoesExclusaoProd::Excluidos, this, [this] {
        Cadastro.Ultimo();
        aposAbrir();
    });
}

void TFrmNovoCadProd::carregaPaineis(int iCodEst)
{
    PainelEquivalentes->Carrega(iCodEst);
    PainelConversoes->Carrega(iCodEst);
    PainelCodigosFornec->Carrega(iCodEst);
    PainelComplementares->Carrega(iCodEst);
    carregaAplicacoes(iCodEst);
    AbaFiscal->Carrega(iCodEst);
    if (Cadastro.Navegando() && Cadastro.TemProduto())
        PainelFoto->Carrega(Cadastro.Texto(QStringLiteral("CM_COD_ORG")), Cadastro.Texto(QStringLiteral("CM_COD_FOR")),
                            Cadastro.Texto(QStringLiteral("CM_DES_PROD")));
    else
        PainelFoto->SemProduto();
}

bool TFrmNovoCadProd::verificaPaineis()
{
    // In the order of the questions: supplier codes, conversions, then the equivalent codes,
    // whose typed row would otherwise be dropped when the product changes.
    return PainelCodigosFornec->VerificaSalvar() && PainelConversoes->VerificaSalvar() && AbaFiscal->VerificaSalvar()
        && PainelEquivalentes->VerificaSalvar();
}

void TFrmNovoCadProd::fechaPaineis()
{
    PainelFoto->LiberaCamera();
}

void TFrmNovoCadProd::guardaBusca()
{
    const bool tem = PainelBusca->Tem();
    m_p.CadastraStorage(QStringLiteral("FrmNovoCadProd"), QStringLiteral("RadTem"), QStringLiteral("tradiobutton"),
                        QStringLiteral("Checked"), tem ? QStringLiteral("S") : QStringLiteral("N"));
    m_p.CadastraStorage(QStringLiteral("FrmNovoCadProd"), QStringLiteral("RadComeca"), QStringLiteral("tradiobutton"),
                        QStringLiteral("Checked"), tem ? QStringLiteral("N") : QStringLiteral("S"));
}

void TFrmNovoCadProd::focaBusca()
{
    PainelBusca->FocaBusca();
}

void TFrmNovoCadProd::preparaCamera()
{
    PainelFoto->PreparaCamera();
}

void TFrmNovoCadProd::abreLocEstq()
{
    // The picker writes the location through the record's own rules (edit, CM_COD_LOC, save).
    m_satelite = true;
    TFrmLocEstq::Escolhe(m_p, this, Cadastro.Codigo(), [this](int iCodLocal) {
        const bool ok = Cadastro.UsaLocal(iCodLocal);
        if (ok)
            aposAbrir();
        return ok;
    });
    m_satelite = false;
}

void TFrmNovoCadProd::btn3Click()
{
    PainelBusca->Pesquisa();
}

void TFrmNovoCadProd::BtnExcluirProdClick()
{
    AcoesExclusao->BtnExcluirProdClick();
}

void TFrmNovoCadProd::Selecionadonajanela1Click()
{
    AcoesExclusao->Selecionadonajanela1Click();
}

void TFrmNovoCadProd::Todososprodutoscadastrados1Click()
{
    AcoesExclusao->Todososprodutoscadastrados1Click();
}
