// The state's benefit code of a prepared note's items: the product's tax set-up keeps one per
// issuing state and CST, and the item takes the one of the issuer's state (SP) and its CST, on the
// NF-e (the NFC-e's items pass the same routine).
#include "MontagemNFeTeste.h"

using namespace MontagemTeste;

namespace {

using MontagemNFeBeneficioTest = TMontagemNFeTeste;

TEST_F(MontagemNFeBeneficioTest, ItemLevaOCodigoDoEstadoEmissorESeuCST)
{
    banco.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS) VALUES (9101, 'PASTILHA', 'UN', 'AT')"));
    for (const auto& [uf, cst, codigo] : {std::tuple{"SP", "40", "SP810001"}, {"RJ", "40", "RJ820002"}, {"SP", "41", "SP830003"}})
        Insere("TAB_CBENEF_PROD", "CM_COD_CBENEF_PROD", {},
               {{"CM_COD_EST", 9101}, {"CM_UF", s(uf)}, {"CM_CST", s(cst)}, {"CM_CBENEF", s(codigo)}});
    const struct {
        const char* nome;
        const char* cst;
        int iCodEst;
        const char* cBenef;
    } casos[] = {
        {"isenta: o código de SP", "40", 9101, "SP810001"},
        {"não tributada: o seu", "41", 9101, "SP830003"},
        {"suspensa, sem código no cadastro", "50", 9101, "(ausente)"},
        {"tributada", "00", 9101, "(ausente)"},
        {"produto sem códigos", "40", 0, "(ausente)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iDoc = Cabecalho();
        Item(iDoc, {{"CM_CST", s(c.cst)}, {"CM_COD_EST", c.iCodEst}});
        const QString xml = Monta(iDoc);
        EXPECT_EQ(Valor(xml, s("prod/cBenef")), s(c.cBenef));
        if (QByteArray(c.cBenef) != "(ausente)")
            EXPECT_TRUE(xml.contains(s("</CEST><cBenef>%1</cBenef>").arg(s(c.cBenef))));
    }
}

} // namespace
