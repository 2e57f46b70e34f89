// The log lines of a switch of an NF-e's recipient, as a table: from the issuer when the document
// had no party, else one line per earlier party of the other two kinds, in their fixed order.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DestinatarioNFe.h"

#include <gtest/gtest.h>

namespace {

struct CasoLogDestinatarioNFe {
    TTipoDestinatarioNFe tipo;
    TPartesNFe antes;
    QStringList linhas;
};

class LogDestinatarioNFeCasos : public ::testing::TestWithParam<CasoLogDestinatarioNFe> {};

TEST_P(LogDestinatarioNFeCasos, LinhasDoLog)
{
    const CasoLogDestinatarioNFe& c = GetParam();
    EXPECT_EQ(LogDestinatarioNFe(c.tipo, 7, c.antes, 42), c.linhas);
}

using T = TTipoDestinatarioNFe;
INSTANTIATE_TEST_SUITE_P(
    Trocas, LogDestinatarioNFeCasos,
    ::testing::Values(
        CasoLogDestinatarioNFe{T::Fornecedor, {3, -1, -1}, {s("COD:7 DO CLIENTE[3] PARA FORNECEDOR[42]")}},
        CasoLogDestinatarioNFe{T::Fornecedor, {-1, 0, -1}, {s("COD:7 DO EMITENTE PARA FORNECEDOR[42]")}},
        CasoLogDestinatarioNFe{T::Cliente, {0, 0, 0}, {s("COD:7 DO EMITENTE PARA CLIENTE[42]")}},
        CasoLogDestinatarioNFe{T::Seguradora, {-1, -1, -1}, {s("COD:7 DO EMITENTE PARA SEGURADORA[42]")}},
        // Insurer before supplier for a customer; customer before supplier for an insurer.
        CasoLogDestinatarioNFe{T::Cliente, {-1, 5, 9}, {s("COD:7 DA SEGURADORA[9] PARA CLIENTE[42]"), s("COD:7 DO FORNECEDOR[5] PARA CLIENTE[42]")}},
        CasoLogDestinatarioNFe{T::Fornecedor, {3, -1, 9}, {s("COD:7 DA SEGURADORA[9] PARA FORNECEDOR[42]"), s("COD:7 DO CLIENTE[3] PARA FORNECEDOR[42]")}},
        CasoLogDestinatarioNFe{T::Seguradora, {3, 5, -1}, {s("COD:7 DO CLIENTE[3] PARA SEGURADORA[42]"), s("COD:7 DO FORNECEDOR[5] PARA SEGURADORA[42]")}},
        // A party of the same kind writes no line.
        CasoLogDestinatarioNFe{T::Cliente, {3, -1, -1}, {}},
        CasoLogDestinatarioNFe{T::Seguradora, {-1, 5, 9}, {s("COD:7 DO FORNECEDOR[5] PARA SEGURADORA[42]")}}));

TEST(PartesDestinatarioNFe, SoOEscolhidoFica)
{
    EXPECT_EQ(PartesDestinatarioNFe(T::Cliente, 4), (TPartesNFe{4, -1, -1}));
    EXPECT_EQ(PartesDestinatarioNFe(T::Fornecedor, 4), (TPartesNFe{-1, 4, -1}));
    EXPECT_EQ(PartesDestinatarioNFe(T::Seguradora, 4), (TPartesNFe{-1, -1, 4}));
}

} // namespace
