// What the national layout cannot carry is refused before anything is signed or sent, each case
// told in Portuguese; a DPS within the layout is not refused.
#include "dfe/nfse/NFSeNacional.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zvnfs::Nacional;

namespace {

TDps dpsValido()
{
    TDps d;
    d.dhEmi = QDateTime(QDate(2027, 1, 2), QTime(10, 0));
    d.dCompet = d.dhEmi.date();
    d.sSerie = QStringLiteral("1");
    d.iNumero = 12;
    d.sCodMunEmissor = QStringLiteral("3537305");
    d.prest.sDoc = QStringLiteral("11.222.333/0001-81");
    d.sCodTribNac = QStringLiteral("140101");
    d.sDescricao = QStringLiteral("TROCA DE OLEO");
    d.bTomador = true;
    d.toma.sDoc = QStringLiteral("123.456.789-09");
    d.toma.sNome = QStringLiteral("JOSE DA SILVA");
    return d;
}

} // namespace

TEST(NFSeNacionalDps, RecusaOQueOLeiauteNaoLeva)
{
    ASSERT_EQ(Recusa(dpsValido()), QString());
    const struct {
        const char* caso;
        std::function<void(TDps&)> muda;
        const char* aviso;
    } casos[] = {
        {"série com letra", [](TDps& d) { d.sSerie = QStringLiteral("A1"); }, "deve ter de 1 a 5 algarismos"},
        {"série de 6 algarismos", [](TDps& d) { d.sSerie = QStringLiteral("123456"); }, "deve ter de 1 a 5 algarismos"},
        {"sem número", [](TDps& d) { d.iNumero = 0; }, "não cabe no padrão nacional"},
        {"número de 16 algarismos", [](TDps& d) { d.iNumero = 1000000000000000LL; }, "não cabe no padrão nacional"},
        {"CNPJ com letras", [](TDps& d) { d.prest.sDoc = QStringLiteral("12.ABC.345/01DE-35"); }, "CNPJ/CPF da empresa"},
        {"município sem código", [](TDps& d) { d.sCodMunEmissor.clear(); }, "não tem código IBGE"},
        {"código de tributação de 4 algarismos", [](TDps& d) { d.sCodTribNac = QStringLiteral("1401"); }, "deve ter 6 algarismos"},
        {"descrição vazia", [](TDps& d) { d.sDescricao = QStringLiteral("  "); }, "está vazia"},
        {"descrição de 2001 caracteres", [](TDps& d) { d.sDescricao = QString(2001, QLatin1Char('X')); }, "aceita até 2000"},
        {"tomador sem documento", [](TDps& d) { d.toma.sDoc = QStringLiteral("123"); }, "CNPJ/CPF do tomador"},
        {"tomador sem nome", [](TDps& d) { d.toma.sNome.clear(); }, "nome do tomador"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDps d = dpsValido();
        c.muda(d);
        const QString r = Recusa(d);
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.aviso))) << r.toStdString();
    }
    // A taker not named on the note is not checked.
    TDps semTomador = dpsValido();
    semTomador.bTomador = false;
    semTomador.toma = {};
    EXPECT_EQ(Recusa(semTomador), QString());
}
