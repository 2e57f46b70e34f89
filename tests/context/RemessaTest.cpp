// Bank-slip our-numbers in each bank's width, unique against the slips already stored; the
// remittance file names of a pattern; the service invoice's logo file.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

class Remessa : public ::testing::Test {
protected:
    TTesteBanco b;
    // The generator's next value becomes `proximo`, whatever it stood at.
    void proximoNossoNum(qint64 proximo)
    {
        const qint64 atual = b.Valor(s("SELECT GEN_ID(GEN_NOS_NUM, 0) FROM RDB$DATABASE")).toLongLong();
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

TEST_F(Remessa, NossoNumeroNomeDaRemessaELogo)
{
    const struct {
        const char* caso;
        std::function<QString()> calcula;
        QString esperado;
    } casos[] = {
        {"bank 237, generator at 42", [&] { proximoNossoNum(42); return b.dm->GeraNossoNum(s("237")); }, s("00000000042")},
        {"bank 756", [&] { proximoNossoNum(42); return b.dm->GeraNossoNum(s("756")); }, s("0000042")},
        {"blank bank is 341", [&] { proximoNossoNum(42); return b.dm->GeraNossoNum(s("  ")); }, s("00000042")},
        {"Caixa SIGCB", [&] { proximoNossoNum(42); return b.dm->GeraNossoNum(s("105")); }, s("000000000000042")},
        {"never cut", [&] { proximoNossoNum(123456789); return b.dm->GeraNossoNum(s("341")); }, s("123456789")},
        {"past the numbers stored slips carry",
         [&] {
             proximoNossoNum(42);
             boletoVenda(1, "BLT", "00000042");
             boletoDuplicata(1, "00000043");
             boletoVenda(2, "CHQ", "00000044"); // no slip: the number is free
             return b.dm->GeraNossoNum(s("001"));
         },
         s("00000044")},
        {"test slip: no generator", [&] { return TDMPrincipal::GeraNossoNumTeste(s("104"), 42); }, s("00000000042")},
        {"test slip, blank bank", [&] { return TDMPrincipal::GeraNossoNumTeste(s(""), 7); }, s("00000007")},
        {"default pattern",
         [&] { return TDMPrincipal::NomeDaRemessa(s("REM_[NUM]_[DIA][MES][ANO4].rem"), 7, QDate(2024, 3, 5)); },
         s("REM_7_05032024.rem")},
        {"Sicredi month code",
         [&] { return TDMPrincipal::NomeDaRemessa(s("CB[DIA][MESSICRED]"), 1, QDate(2024, 10, 31)); }, s("CB31O")},
        {"Sicredi, December, any case",
         [&] { return TDMPrincipal::NomeDaRemessa(s("cb[dia][MesSicred].crm"), 1, QDate(2023, 12, 2)); }, s("cb02D.crm")},
        {"only the first of each",
         [&] { return TDMPrincipal::NomeDaRemessa(s("[NUM]-[NUM]-[ANO]-[ANO4]"), 12, QDate(2024, 3, 5)); },
         s("12-[NUM]-24-2024")},
        {"on the server's date",
         [&] { return b.dm->GeraNomeDaRemessa(s("[DIA][MES][ANO4]"), 1); },
         b.dm->DataServidor().toString(s("ddMMyyyy"))},
        {"no logo file", [&] { return b.dm->DevolvePathLogoNFSE(); }, QString()},
        {"the logo file",
         [&] {
             b.inst.Escreve(s("LOGONFSE.bmp"), "BM");
             return b.dm->DevolvePathLogoNFSE();
         },
         b.inst.Caminho(s("LOGONFSE.bmp"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.calcula(), c.esperado);
    }
}
