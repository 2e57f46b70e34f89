// "SAT" of invoice receiving on a real database: the settings asked for first, the invoice's
// draft made once and opened again, and a cancelled CF-e detached on the user's Yes so the next
// click makes a new one.
#include "invoicing/SATFatura.h"
#include "fiscal/sat/ConfigSAT.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

namespace {

class SATFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
        FixturaNFe::Ordem(*b.dm, 7);
        FixturaNFe::PecaOrdem(*b.dm, 71, 7, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 40, 40);
        FixturaNFe::FechaOrdem(*b.dm, 7, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, 70, FixturaNFe::kClienteOrdem, 0);
        FixturaFaturaNFCe::ItemFatura(*b.dm, 70, 70, true, 7);
        FixturaFaturaNFCe::Pagamento(*b.dm, 701, 70, QStringLiteral("DIN"), 40);
    }
    void configura()
    {
        TCfgSAT c = TConfigSAT::Le(*b.dm);
        c.sRegTri = QStringLiteral("1");
        c.sCodAtiv = QStringLiteral("12345678");
        c.sCaminhoDLL = QStringLiteral("/bin/sh");
        ASSERT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
    }
    int prepara()
    {
        TSATFatura f(*b.dm);
        f.bMostraJanela = false;
        return f.Prepara(70);
    }
};

} // namespace

TEST_F(SATFatura, PedeAsConfiguracoesAntes)
{
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário configurar o SAT CF-e antes de utilizar essa função.")});
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 0);
}

TEST_F(SATFatura, UmRascunhoPorFaturaECanceladoDesligado)
{
    configura();
    b.msg.respostas = {true, false, false}; // products, no services, buyer not identified
    const int k = prepara();
    ASSERT_GT(k, 0) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {k}).toInt(), 1);
    // Opened again, asked nothing.
    b.msg.ditas.clear();
    EXPECT_EQ(prepara(), k);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // Cancelled: detached on Yes, and the next click makes a new draft.
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'CN' WHERE CM_COD_SAT_CFE = ?"), {k});
    b.msg.respostas = {true};
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_FATURA FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {k}).toInt(), -1);
    b.msg.respostas = {true, false, false};
    const int novo = prepara();
    EXPECT_GT(novo, k);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 2);
}
