// The line commands of the NF-e window without the window, on a real database: a product line
// goes with its own import additions only, a service line alone; a register service becomes a
// line with what it carries and its taxes; the ISSQN amount of a base and rate; the party's
// municipality for the ISSQN fields; an addition removed only from its own line.
#include "LinhasNFeTeste.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/RelogioDoProcesso.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace LinhasNFeTeste;

class ComandosLinhasNFe_ : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<TPrepNFe> prep;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        FixturaNFe::ImpostosNFe(*b.dm);
        Servico(b);
        prep = std::make_unique<TPrepNFe>(*b.dm);
    }
    double total(int iCod) { return b.Valor(s("SELECT CM_TOT_PROD FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toDouble(); }
};

TEST_F(ComandosLinhasNFe_, UmProdutoRemovidoLevaSoAsSuasAdicoes)
{
    const int iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliSP);
    const int iFiltro = Linha(*prep, false, s("FILTRO"), 30);
    const int iVela = Linha(*prep, false, s("VELA"), 70);
    Adicao(b, iCod, iFiltro, 1);
    Adicao(b, iCod, iFiltro, 2);
    Adicao(b, iCod, iVela, 1);
    ASSERT_DOUBLE_EQ(total(iCod), 100);

    ComandosLinhasNFe::RemoveLinha(*prep, kLinhaProduto, iFiltro);
    EXPECT_EQ(Linhas(b, iCod, kLinhaProduto), 1);
    EXPECT_EQ(Adicoes(b, iFiltro), 0);
    EXPECT_EQ(Adicoes(b, iVela), 1);
    ASSERT_EQ(prep->Documento().Produtos().size(), 1u);
    EXPECT_EQ(prep->Documento().Produtos()[0].Chave(), iVela);
    // The totals follow the lines that are left.
    EXPECT_DOUBLE_EQ(total(iCod), 70);
}

TEST_F(ComandosLinhasNFe_, UmServicoRemovidoNaoLevaNadaMais)
{
    const int iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliSP);
    const int iProduto = Linha(*prep, false, s("FILTRO"), 30);
    const int iServico = Linha(*prep, true, s("MÃO DE OBRA"), 50);
    Adicao(b, iCod, iProduto, 1);

    ComandosLinhasNFe::RemoveLinha(*prep, kLinhaServico, iServico);
    EXPECT_EQ(Linhas(b, iCod, kLinhaServico), 0);
    EXPECT_EQ(Linhas(b, iCod, kLinhaProduto), 1);
    EXPECT_EQ(Adicoes(b, iProduto), 1);
    EXPECT_TRUE(prep->Documento().Servicos().empty());
}

TEST_F(ComandosLinhasNFe_, UmServicoDoCadastroViraLinhaComOQueEleTraz)
{
    // A note made on the last days of the PIS and COFINS, which the registers still fill.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    const int iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliSP);
    const int iChave = ComandosLinhasNFe::IncluiServico(*prep, kServico);
    ASSERT_GT(iChave, 0);
    ASSERT_EQ(prep->Documento().Servicos().size(), 1u);
    EXPECT_EQ(prep->Documento().Servicos()[0].Chave(), iChave);
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {iChave});
    ASSERT_FALSE(l.isEmpty());
    const std::initializer_list<std::pair<const char*, QVariant>> esperados = {
        {"CM_COD_DANFE", iCod},
        {"CM_PC_SV", s("SV")},
        {"CM_UNI_DAD", s("SV")},
        {"CM_QTD_VND", 1.0},
        {"CM_QTD_TRIB", 1.0},
        {"CM_COD_PAIS_SV_SV", s("1058")},
        {"CM_IND_TOT", 1},
        {"CM_TOT_DESCONTO", 0.0},
        {"CM_CALC_PADRAO", s("S")},
        {"CM_CALC_AUTO", s("S")},
        {"CM_COD_PROD", s("ALN-3D")},
        {"CM_DES_PROD", s("ALINHAMENTO 3D")},
        {"CM_COD_EST", kServico},
        {"CM_COD_SV", s("1401")},
        {"CM_POR_CNT_TRIB", 16.45},
        {"CM_FONTE_TRIB", s("IBPT")},
        {"CM_IND_ISS_SV", 1},
        {"CM_IND_INCENT_SV", 2},
        {"CM_NUM_PROC_SV", s("PRC-9")},
        {"CM_ITE_LST_SV_ISSQN", s("14.01")},
        {"CM_VAL_UNI", 200.0},
        {"CM_VAL_UNI_TRIB", 200.0},
        {"CM_VAL_TOT", 200.0},
        // Filled in from the service's rows: ISSQN 5 % in the company's city, CFOP, PIS, COFINS.
        {"CM_BC_ISSQN", 200.0},
        {"CM_ALQ_ISSQN", 5.0},
        {"CM_TOT_ISSQN", 10.0},
        {"CM_SOT_TRIB_ISSQN", s("N")},
        {"CM_COD_MUN_IBGE", FixturaNFe::kMunEmpresa},
        {"CM_COD_MUN_SV", FixturaNFe::kMunEmpresa},
        {"CM_CFOP", s("5933")},
        {"CM_TOT_PIS", 1.30},
        {"CM_TOT_COFINS", 6.00},
    };
    for (const auto& [coluna, valor] : esperados) {
        const QVariant v = l.value(QString::fromLatin1(coluna));
        if (valor.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), valor.toDouble()) << coluna;
        else
            EXPECT_EQ(v.toString().trimmed(), valor.toString()) << coluna;
    }
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_TOT_SV FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toDouble(), 200);
}

TEST_F(ComandosLinhasNFe_, UmServicoQueNaoExisteNaoViraLinha)
{
    const int iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliSP);
    EXPECT_EQ(ComandosLinhasNFe::IncluiServico(*prep, 99999), 0);
    EXPECT_EQ(Linhas(b, iCod, kLinhaServico), 0);
    EXPECT_TRUE(prep->Documento().Servicos().empty());
}

TEST_F(ComandosLinhasNFe_, ValorDoISSQNSoComBaseEAliquota)
{
    struct Caso {
        double dBase, dAliq, dAntes;
        bool bCalcula;
        double dDepois;
    };
    const Caso casos[] = {{200, 5, 0, true, 10}, {33.33, 2.5, 7, true, 0.83}, {170.10, 5, 0, true, 8.51}, {0.30, 2.5, 0, true, 0.01}, {0, 5, 7, false, 7}, {200, 0, 7, false, 7}};
    const int iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliSP);
    Linha(*prep, true, s("MÃO DE OBRA"), 50);
    TRegistroNFe& l = prep->Documento().Servicos()[0];
    ASSERT_GT(iCod, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dBase);
        l.DefineNumero(s("CM_BC_ISSQN"), c.dBase);
        l.DefineNumero(s("CM_ALQ_ISSQN"), c.dAliq);
        l.DefineNumero(s("CM_TOT_ISSQN"), c.dAntes);
        EXPECT_EQ(ComandosLinhasNFe::ValorISSQN(l), c.bCalcula);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ISSQN")), c.dDepois);
    }
}

TEST_F(ComandosLinhasNFe_, MunicipioDaParteDoDocumento)
{
    struct Caso {
        const char* sColuna;
        int iCodParte;
        const char* sOcorrencia;
        const char* sIncidencia;
    };
    const Caso casos[] = {
        {"CM_COD_CLI", base.iCodCliMG, "3106200", "3106200"},
        {"CM_COD_FOR", base.iCodFor, "3550308", "3550308"},
        // An insurer is where the service takes place; the tax is due where a customer or a
        // supplier is, and it has none.
        {"CM_COD_SEG", base.iCodSeg, "3304557", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sColuna);
        Documento(*prep, c.sColuna, c.iCodParte);
        EXPECT_EQ(ComandosLinhasNFe::MunicipioDestinatario(*prep, false), s(c.sOcorrencia));
        EXPECT_EQ(ComandosLinhasNFe::MunicipioDestinatario(*prep, true), s(c.sIncidencia));
    }
}

TEST_F(ComandosLinhasNFe_, UmaAdicaoSaiSoDaSuaLinha)
{
    const int iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliSP);
    const int iFiltro = Linha(*prep, false, s("FILTRO"), 30);
    const int iVela = Linha(*prep, false, s("VELA"), 70);
    const int iAdicao = Adicao(b, iCod, iFiltro, 1);
    Adicao(b, iCod, iFiltro, 2);
    EXPECT_FALSE(ComandosLinhasNFe::RemoveAdicao(*prep, iAdicao, iCod, iVela));
    EXPECT_EQ(Adicoes(b, iFiltro), 2);
    EXPECT_TRUE(ComandosLinhasNFe::RemoveAdicao(*prep, iAdicao, iCod, iFiltro));
    const QList<QVariantMap> restam = ComandosLinhasNFe::Adicoes(*prep, iCod, iFiltro);
    ASSERT_EQ(restam.size(), 1);
    EXPECT_EQ(restam[0].value(s("CM_NUM_ADI")).toInt(), 2);
}

} // namespace
