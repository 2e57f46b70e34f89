// The state's benefit code of an item against the shipped calendar (the states and days that
// require it, and for which CSTs) and against the state's table an installation keeps.
#include "core/BeneficioFiscal.h"

#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

TEST(BeneficioFiscal, CodigoSegueOEstadoODiaEOCST)
{
    const TTesteInstalacao inst;
    const struct {
        const char* uf;
        const char* cst;
        const char* codigo;
        QDate dia;
        const char* ambiente;
        const char* recusa; // a piece of the refusal, "" when the code may go
    } casos[] = {
        {"SP", "40", "", {2026, 4, 6}, "P", "precisa do código de benefício fiscal (cBenef) de SP (Portaria SRE 70/2025)"},
        {"SP", "40", "", {2026, 4, 5}, "P", ""},                        // the day before production
        {"SP", "40", "", {2026, 1, 12}, "H", "precisa do código"},      // homologation since January
        {"SP", "41", "", {2026, 1, 11}, "H", ""},
        {"SP", "20", "", {2026, 5, 1}, "P", "precisa do código"},
        {"SP", "00", "", {2026, 5, 1}, "P", ""},
        {"SP", "90", "", {2026, 5, 1}, "P", ""},                        // "other" goes either way
        {"SP", "90", "SP123456", {2026, 5, 1}, "P", ""},
        {"SP", "40", "SP123456", {2026, 5, 1}, "P", ""},
        {"SP", "40", "sp12345678", {2026, 5, 1}, "P", ""},              // ten characters, in capitals
        {"SP", "00", "SP123456", {2026, 5, 1}, "P", "não tem benefício fiscal em SP"},
        {"SP", "00", "SP123456", {2026, 3, 1}, "P", ""},                // not yet in force: no CST is refused
        {"SP", "40", "RJ123456", {2026, 5, 1}, "P", "não é um código de SP"},
        {"SP", "40", "SP1234", {2026, 5, 1}, "P", "não é um código de SP"},
        {"SP", "40", "SEM CBENEF", {2026, 5, 1}, "P", ""},
        {"RJ", "40", "", {2019, 10, 1}, "P", "precisa do código"},
        {"RJ", "40", "", {2019, 9, 30}, "P", ""},
        {"SC", "51", "", {2025, 5, 5}, "", "precisa do código"},
        {"MG", "40", "", {2026, 5, 1}, "P", ""},                        // a state that requires none
    };
    for (const auto& c : casos) {
        const QString r = BeneficioFiscal::Recusa(QString::fromLatin1(c.uf), QString::fromLatin1(c.cst), QString::fromLatin1(c.codigo),
                                                  c.dia, QString::fromLatin1(c.ambiente));
        SCOPED_TRACE(std::string(c.uf) + " " + c.cst + " " + c.codigo + " " + c.dia.toString(Qt::ISODate).toStdString());
        if (*c.recusa == '\0')
            EXPECT_TRUE(r.isEmpty()) << r.toStdString();
        else
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.recusa))) << r.toStdString();
    }
}

// Where the installation keeps the state's table, only its codes go, each with its CSTs.
TEST(BeneficioFiscal, TabelaDaInstalacaoLimitaOsCodigos)
{
    const TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("cBenef.csv"),
                 "uf;cbenef;csts;descricao;fonte\n"
                 "SP;SP810001;40,41;Isenção de peças de teste;tabela de teste\n"
                 "SP;SP820002;;Qualquer CST;tabela de teste\n");
    const QDate dia(2026, 5, 1);
    const auto recusa = [&](const char* cst, const char* codigo, const char* uf = "SP") {
        return BeneficioFiscal::Recusa(QString::fromLatin1(uf), QString::fromLatin1(cst), QString::fromLatin1(codigo), dia,
                                       QStringLiteral("P"));
    };
    EXPECT_EQ(recusa("40", "SP810001"), QString());
    EXPECT_EQ(recusa("41", "SP820002"), QString());
    EXPECT_TRUE(recusa("50", "SP810001").contains(QStringLiteral("não consta na tabela de SP para o CST 50")));
    EXPECT_TRUE(recusa("40", "SP899999").contains(QStringLiteral("não consta na tabela")));
    // Another state's codes are checked only for their form.
    EXPECT_EQ(recusa("40", "RJ899999", "RJ"), QString());
    EXPECT_EQ(BeneficioFiscal::Codigos(QStringLiteral("SP"), QStringLiteral("41")),
              (QStringList{QString::fromUtf8("SP810001 - Isenção de peças de teste"), QStringLiteral("SP820002 - Qualquer CST")}));
}

} // namespace
