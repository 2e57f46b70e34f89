// The remittance layouts without a database: the our-number in each bank's width, the number a
// Sicredi return's printed one stands for, and the remittance file names of a pattern.
#include "core/Utf8.h"
#include "layouts/cnab/Remessa.h"

#include <QDate>

#include <gtest/gtest.h>

TEST(Remessa, NossoNumeroNaLarguraDoBancoENomeDoArquivo)
{
    const struct {
        const char* caso;
        QString calculado;
        QString esperado;
    } casos[] = {
        {"bank 237", Remessa::NossoNumero(s("237"), 42), s("00000000042")},
        {"bank 756", Remessa::NossoNumero(s("756"), 42), s("0000042")},
        {"Caixa SICOB", Remessa::NossoNumero(s("104"), 42), s("00000000042")},
        {"Caixa SIGCB", Remessa::NossoNumero(s("105"), 42), s("000000000000042")},
        {"blank bank is 341", Remessa::NossoNumero(s(""), 7), s("00000007")},
        {"never cut", Remessa::NossoNumero(s("341"), 123456789), s("123456789")},
        {"a bank it does not know keeps the value", Remessa::NossoNumero(s("999"), 42), s("42")},
        {"Sicredi's printed our-number: year, byte, five digits, check digit",
         Remessa::NossoNumeroEmitido(s("748"), s("262000013")), s("00000001")},
        {"Sicredi, the number as issued", Remessa::NossoNumeroEmitido(s("748"), s("00000001")), s("")},
        {"another bank writes it as issued", Remessa::NossoNumeroEmitido(s("341"), s("262000013")), s("")},
        {"default pattern", Remessa::NomeDoArquivo(s("REM_[NUM]_[DIA][MES][ANO4].rem"), 7, QDate(2024, 3, 5)),
         s("REM_7_05032024.rem")},
        {"Sicredi month code", Remessa::NomeDoArquivo(s("CB[DIA][MESSICRED]"), 1, QDate(2024, 10, 31)), s("CB31O")},
        {"Sicredi, December, any case", Remessa::NomeDoArquivo(s("cb[dia][MesSicred].crm"), 1, QDate(2023, 12, 2)),
         s("cb02D.crm")},
        {"Sicredi, September", Remessa::NomeDoArquivo(s("[MESSICRED]"), 1, QDate(2023, 9, 2)), s("9")},
        {"only the first of each", Remessa::NomeDoArquivo(s("[NUM]-[NUM]-[ANO]-[ANO4]"), 12, QDate(2024, 3, 5)),
         s("12-[NUM]-24-2024")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.calculado, c.esperado);
    }
}
