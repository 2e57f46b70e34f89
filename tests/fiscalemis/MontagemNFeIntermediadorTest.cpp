// The intermediary of a prepared NF-e: indIntermed follows the header's presence (a sale at a
// distance always says whether a third party's platform made it; a sale at the counter never
// does), infIntermed with the platform's CNPJ and the shop's identifier there.
#include "MontagemNFeTeste.h"

using namespace MontagemTeste;

namespace {

using MontagemNFeIntermediadorTest = TMontagemNFeTeste;

TEST_F(MontagemNFeIntermediadorTest, IndicadorSegueAPresenca)
{
    const struct {
        const char* nome;
        int iPres;
        QVariant indIntermed; // the header's column, null when never chosen
        const char* escrito;  // indIntermed as written
        const char* cnpj;     // infIntermed/CNPJ as written
    } casos[] = {
        {"presencial", 1, QVariant(), "(ausente)", "(ausente)"},
        {"presencial com intermediador marcado", 1, 1, "(ausente)", "(ausente)"},
        {"presencial fora do estabelecimento", 5, QVariant(), "(ausente)", "(ausente)"},
        {"não se aplica", 0, QVariant(), "(ausente)", "(ausente)"},
        {"internet, nunca escolhido", 2, QVariant(), "0", "(ausente)"},
        {"telefone em site próprio", 3, 0, "0", "(ausente)"},
        {"outros (devolução, entrada)", 9, QVariant(), "0", "(ausente)"},
        {"internet num marketplace", 2, 1, "1", "11444777000161"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iCod = Documento({{"CM_IND_PRES", c.iPres},
                                    {"CM_IND_INTERMED", c.indIntermed},
                                    {"CM_CNPJ_INTERMED", s("11.444.777/0001-61")},
                                    {"CM_ID_INTERMED", s("LOJA-ZAVOR")}});
        const QString xml = Monta(iCod);
        EXPECT_EQ(Valor(xml, s("ide/indIntermed")), s(c.escrito));
        EXPECT_EQ(Valor(xml, s("infIntermed/CNPJ")), s(c.cnpj));
        EXPECT_EQ(Valor(xml, s("infIntermed/idCadIntTran")), QByteArray(c.cnpj) == "(ausente)" ? s("(ausente)") : s("LOJA-ZAVOR"));
    }
}

} // namespace
