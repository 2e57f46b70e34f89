// Where the register meets the panels it embeds: the product's lists, its photo, the quick
// search, the deletion actions and the stock-location picker.
#include "products/FrmNovoCadProd.h"

#include "shell/DMPrincipal.h"
#include "shell/Mensagens.h"

#include <QLineEdit>

void TFrmNovoCadProd::carregaPaineis(int iCodEst)
{
    Q_UNUSED(iCodEst);
}

bool TFrmNovoCadProd::verificaPaineis()
{
    return true;
}

void TFrmNovoCadProd::fechaPaineis() {}

void TFrmNovoCadProd::guardaBusca() {}

void TFrmNovoCadProd::focaBusca() {}

void TFrmNovoCadProd::preparaCamera() {}

void TFrmNovoCadProd::abreLocEstq()
{
    abreJanela(QStringLiteral("TFrmLocEstq"), {{"iCodEst", Cadastro.Codigo()}}, false);
}

void TFrmNovoCadProd::BtnExcluirProdClick() {}

void TFrmNovoCadProd::Selecionadonajanela1Click() {}

void TFrmNovoCadProd::Todososprodutoscadastrados1Click() {}
