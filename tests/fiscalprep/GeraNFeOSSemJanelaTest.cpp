// An order's NF-e prepared without its window (as a station transmitting unattended does): the
// issuer's state is read when nobody read it yet, so a customer of the company's own state makes
// an internal operation, which neither the window's checks nor the authority's rules refuse.
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

class GeraNFeOSSemJanela : public TEmissaoNFeTeste {};

TEST_F(GeraNFeOSSemJanela, ClienteDoEstadoDaEmpresaEOperacaoInterna)
{
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::ProdutoEmissao(dm);
    FixturaNFe::Ordem(dm, 4201);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
                "'45678901000175') WHERE CM_COD_OS = ?"),
              {4201});
    FixturaNFe::PecaOrdem(dm, 1, 4201, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 2, 45, 90);
    FixturaNFe::FechaOrdem(dm, 4201, 0);

    TPrepNFe prep(dm);
    ASSERT_TRUE(GeraNFeOS(prep, 4201, true, true, false));
    EXPECT_EQ(banco.Valor(s("SELECT CM_DES_TINO FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {prep.iCodDanfeCriada}).toInt(), 1);

    TValidacaoNFe v(prep);
    v.ValidaNFE(&Modulo());
    for (const TLinhaValidacaoNFe& l : v.Linhas()) {
        EXPECT_NE(l.sCampo, s("Destino da Operação")) << l.sDescr.toStdString();
        EXPECT_FALSE(l.sDescr.contains(s("UF de destino igual"))) << l.sDescr.toStdString();
    }
}
