// Bank-slip our-numbers drawn from their generator in each bank's width, unique against the slips
// already stored; a remittance file name on the server's date.
#include "core/Utf8.h"
#include "receivables/NumeracaoBoleto.h"
#include "support/Ambiente.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Sets the our-number generator to a known value and checks the text that GeraNossoNum builds from
// it, then the name NomeDaRemessa builds from a date mask. The cases share one database and run in
// table order, so rows stored by one remain for those after it. That is why the case that stores
// slips comes after those expecting plain 42.
class NumeracaoBoletoTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    // The generator's next value becomes `proximo`, whatever it stood at.
    void proximoNossoNum(qint64 proximo)
    {
        const qint64 atual = b.Valor(s("SELECT GEN_ID(GEN_NOS_NUM, 0) FROM RDB$DATABASE")).toLongLong();
        // GEN_ID with step 0 only reads, and with another step it moves the generator and returns
        // the new value. It is left one short: from 10, asking for 42 steps by 31 to 41. The step
        // may be negative, as when going back from 123456789.
        b.Valor(s("SELECT GEN_ID(GEN_NOS_NUM, %1) FROM RDB$DATABASE").arg(proximo - 1 - atual));
    }
    void boletoVenda(int cod, const char* tipo, const char* nosso)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_NOS_NUM) VALUES (?, ?, ?)"), {cod, s(tipo), s(nosso)});
    }
    void boletoDuplicata(int cod, const char* nosso)
    {
        b.Sql(s("INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_TIP_PGT, CM_NOS_NUM) VALUES (?, 'BLT', ?)"), {cod, s(nosso)});
    }
};

} // namespace

TEST_F(NumeracaoBoletoTeste, NossoNumeroDoGeradorENomeDaRemessaNaDataDoServidor)
{
    // The expected texts show the widths: 42 is padded to 11 digits for bank 237, 7 for 756 and 15
    // for 105.
    const struct {
        const char* caso;
        std::function<QString()> calcula;
        QString esperado;
    } casos[] = {
        {"bank 237, generator at 42", [&] { proximoNossoNum(42); return NumeracaoBoleto::GeraNossoNum(*b.dm, s("237")); },
         s("00000000042")},
        {"bank 756", [&] { proximoNossoNum(42); return NumeracaoBoleto::GeraNossoNum(*b.dm, s("756")); }, s("0000042")},
        {"blank bank is 341", [&] { proximoNossoNum(42); return NumeracaoBoleto::GeraNossoNum(*b.dm, s("  ")); }, s("00000042")},
        {"Caixa SIGCB", [&] { proximoNossoNum(42); return NumeracaoBoleto::GeraNossoNum(*b.dm, s("105")); },
         s("000000000000042")},
        {"never cut", [&] { proximoNossoNum(123456789); return NumeracaoBoleto::GeraNossoNum(*b.dm, s("341")); }, s("123456789")},
        {"past the numbers stored slips carry",
         [&] {
             // 42 is taken in one table and 43 in the other, so both must be searched.
             proximoNossoNum(42);
             boletoVenda(1, "BLT", "00000042");
             boletoDuplicata(1, "00000043");
             boletoVenda(2, "CHQ", "00000044"); // no slip: the number is free
             return NumeracaoBoleto::GeraNossoNum(*b.dm, s("001"));
         },
         s("00000044")},
        {"on the server's date", [&] { return NumeracaoBoleto::NomeDaRemessa(*b.dm, s("[DIA][MES][ANO4]"), 1); },
         b.dm->DataServidor().toString(s("ddMMyyyy"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.calcula(), c.esperado);
    }
}
