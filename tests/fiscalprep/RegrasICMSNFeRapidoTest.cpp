// The quick fill of every product line with one CST, CSOSN or CFOP: the code checked, the
// question, every line saved with the code's values, and nothing changed on a refusal or a No.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

namespace {

class RegrasICMSNFeRapido : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TPrepNFe> prep;
    int iProd = 0;

    void SetUp() override
    {
        const FixturaNFe::TBaseNFe base = FixturaNFe::Base(*b.dm);
        iProd = FixturaNFe::FichaICMS(*b.dm);
        prep = std::make_unique<TPrepNFe>(*b.dm);
        prep->CarregaEmpresa();
        TRegistroNFe& cab = prep->NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
        cab.Define(s("CM_DES_TINO"), 1);
        ASSERT_TRUE(prep->GravaCabecalho());
        prep->bPermiteInsert = true;
        for (double dValor : {100.0, 200.0}) {
            TRegistroNFe& l = prep->NovoProduto();
            l.Define(s("CM_COD_EST"), iProd);
            l.Define(s("CM_DES_PROD"), s("AMORTECEDOR DIANTEIRO"));
            l.Define(s("CM_ORI_GEM"), s("0"));
            l.Define(s("CM_CALC_AUTO"), s("N"));
            l.Define(s("CM_REG_TRI"), s("N"));
            l.Define(s("CM_CST"), s("41"));
            l.Define(s("CM_CFOP"), s("5102"));
            l.DefineNumero(s("CM_VAL_TOT"), dValor);
            prep->GravaProduto(l);
        }
        prep->bPermiteInsert = false;
        b.msg.ditas.clear();
    }
    QStringList Coluna(const char* sColuna)
    {
        QStringList r;
        for (const QVariantMap& l : LinhasGravadas())
            r << l.value(s(sColuna)).toString().trimmed();
        return r;
    }
    QList<QVariantMap> LinhasGravadas()
    {
        QList<QVariantMap> r;
        for (const TRegistroNFe& l : prep->Documento().Produtos())
            r << b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()});
        return r;
    }
};

} // namespace

TEST_F(RegrasICMSNFeRapido, CSTEmTodasAsLinhasComOsValoresDoCodigo)
{
    b.msg.respostas = {true};
    // Trimmed before the check.
    EXPECT_TRUE(prep->ICMS().AplicarCST(s(" 20 ")));
    EXPECT_EQ(Coluna("CM_CST"), QStringList({s("20"), s("20")}));
    EXPECT_EQ(Coluna("CM_REG_TRI"), QStringList({s("N"), s("N")}));
    // 40 % off each line's base, at 18 %.
    EXPECT_EQ(Coluna("CM_BC_ICMS"), QStringList({s("60"), s("120")}));
    EXPECT_EQ(Coluna("CM_TOT_ICMS"), QStringList({s("10.8"), s("21.6")}));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Deseja aplicar esse CST a todos os produtos da NF-e?"));
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(b.msg.ditas[1].texto, s("O CST foi aplicado a todos os produtos da NF-e."));
}

TEST_F(RegrasICMSNFeRapido, CSOSNEmTodasAsLinhas)
{
    b.msg.respostas = {true};
    EXPECT_TRUE(prep->ICMS().AplicarCSOSN(s("101")));
    EXPECT_EQ(Coluna("CM_REG_TRI"), QStringList({s("S"), s("S")}));
    EXPECT_EQ(Coluna("CM_CSOSN"), QStringList({s("101"), s("101")}));
    EXPECT_EQ(Coluna("CM_VAL_CRED_ICMS_SN"), QStringList({s("2.5"), s("5")}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("O CSOSN foi aplicado a todos os produtos da NF-e."));
}

TEST_F(RegrasICMSNFeRapido, CFOPEmTodasAsLinhas)
{
    b.msg.respostas = {true};
    EXPECT_TRUE(prep->ICMS().AplicarCFOP(s("5405")));
    EXPECT_EQ(Coluna("CM_CFOP"), QStringList({s("5405"), s("5405")}));
    EXPECT_EQ(b.msg.ditas.last().texto, s("O CFOP foi aplicado a todos os produtos da NF-e."));
}

TEST_F(RegrasICMSNFeRapido, CodigoRecusadoOuNaoConfirmadoNaoMudaLinha)
{
    struct Caso {
        const char* sQual;
        const char* sTexto;
        bool bResposta;
        const char* sAviso; // "" when only the question is asked (answered No), or nothing at all
    };
    const std::vector<Caso> casos = {
        {"CST", "99", true, "O CST informado está incorreto."},
        {"CST", "", true, ""},
        {"CST", "20", false, ""},
        {"CSOSN", " 101", true, "O CSOSN informado está incorreto."},
        {"CSOSN", "104", true, "O CSOSN informado está incorreto."},
        {"CFOP", "4102", true, "O CFOP informado está incorreto."},
        {"CFOP", "5405", false, ""},
    };
    const QList<QVariantMap> antes = LinhasGravadas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sQual) + " [" + c.sTexto + "]");
        b.msg.ditas.clear();
        b.msg.respostas = {c.bResposta};
        const QString sQual = s(c.sQual);
        const QString sTexto = s(c.sTexto);
        const bool bFeito = sQual == QLatin1String("CST")     ? prep->ICMS().AplicarCST(sTexto)
                          : sQual == QLatin1String("CSOSN") ? prep->ICMS().AplicarCSOSN(sTexto)
                                                              : prep->ICMS().AplicarCFOP(sTexto);
        EXPECT_FALSE(bFeito);
        if (*c.sAviso) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.sAviso));
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        } else if (!sTexto.isEmpty()) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Pergunta);
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        }
        EXPECT_EQ(LinhasGravadas(), antes);
    }
}

TEST(RegrasICMSNFeCodigos, CFOPQuatroDigitosDeEntradaOuSaida)
{
    struct Caso {
        const char* sCFOP;
        bool bValido;
    };
    for (const Caso& c : {Caso{"1102", true}, Caso{"2102", true}, Caso{"3101", true}, Caso{"5102", true}, Caso{"6108", true},
                          Caso{"7101", true}, Caso{"4102", false}, Caso{"8102", false}, Caso{"0102", false}, Caso{"510", false},
                          Caso{"51020", false}, Caso{"51O2", false}, Caso{"", false}, Caso{"5.102", false}}) {
        EXPECT_EQ(TRegrasICMSNFe::ValidaCFOP(s(c.sCFOP)), c.bValido) << c.sCFOP;
    }
    for (const char* c : {"00", "10", "010", "20", "30", "40", "41", "041", "50", "51", "60", "70", "90", "090"}) {
        EXPECT_TRUE(TRegrasICMSNFe::ValidaCST(s(c))) << c;
        EXPECT_FALSE(TRegrasICMSNFe::ValidaCSOSN(s(c))) << c;
    }
    for (const char* c : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"}) {
        EXPECT_TRUE(TRegrasICMSNFe::ValidaCSOSN(s(c))) << c;
        EXPECT_FALSE(TRegrasICMSNFe::ValidaCST(s(c))) << c;
    }
    for (const char* c : {"0", "1", "99", "020", "104", " 20"})
        EXPECT_FALSE(TRegrasICMSNFe::ValidaCST(s(c)) || TRegrasICMSNFe::ValidaCSOSN(s(c))) << c;
}
