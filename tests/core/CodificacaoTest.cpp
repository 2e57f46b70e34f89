// Texts made fit for a Windows-1252 column.
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

TEST(Codificacao, AproximaKeepsWhatTheCodePageHoldsAndFoldsOrDropsTheRest)
{
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"PEÇA & FILTRO “ÓLEO” – 50€", "PEÇA & FILTRO “ÓLEO” – 50€"}, // all in the code page, blanks as they are
        {"VELA \U0001F525 DE IGNIÇÃO", "VELA DE IGNIÇÃO"},            // an emoji and the blank it leaves
        {"\U0001F697CARRO \U0001F44D\U0001F3FD", "CARRO"},              // skin tone, trimmed
        {"CORA\u00C7\u00C3O \u2764\uFE0F", "CORAÇÃO"},                  // a variation selector goes with it
        {"ŐRSÉG ﬁltro Ǆ", "ORSÉG filtro DZ"},                            // folded letters, their marks dropped
        {"A\u200DB", "AB"},                                              // a joiner alone
    };
    for (const auto& k : casos) {
        const QString r = Codificacao::Aproxima(s(k.texto));
        EXPECT_EQ(r, s(k.esperado)) << k.texto;
        EXPECT_TRUE(Codificacao::ForaDeWindows1252(r).isEmpty()) << k.texto;
    }
}
