// The register and day a cash screen works on, on a fresh database: the day check (no open day,
// an open day of an earlier date, today's) and the movements of the register's day.
#include "cash/CaixaDoDia.h"
#include "database/ErroBanco.h"
#include "orders/BaseOs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

constexpr int kCaixaCaixaDoDiaTest = 50;

// A register (50) with the signed-in user 3; its days are written by the cases.
class TFixtureCaixaDoDiaTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa da frente', 'A', 'A', 'N')"),
                {kCaixaCaixaDoDiaTest});
    }
    int Dia(const QDate& data, const QString& status = s("ABERTO"))
    {
        const int d = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, ?, ?)"),
                {d, kCaixaCaixaDoDiaTest, data, status});
        return d;
    }
};

// The day check: no open day asks to choose another register; an open day of an earlier date asks
// to close it and leaves no day, so no money action runs; today's day is taken.
TEST_F(TFixtureCaixaDoDiaTest, VerificaDiaMovimento)
{
    const QDate hoje = b.dm->DataServidor();
    TCaixaDoDia c(*b.dm);
    c.iCodCxa = kCaixaCaixaDoDiaTest;
    b.dm->iCodCxaSel = kCaixaCaixaDoDiaTest;
    b.msg.respostas = {false};
    EXPECT_EQ(c.VerificaDiaMovimento(), TDiaCaixa::FecharJanela);
    b.msg.respostas = {true};
    EXPECT_EQ(c.VerificaDiaMovimento(), TDiaCaixa::SelecionarCaixa);
    EXPECT_EQ(c.iCodCxa, -1);
    EXPECT_EQ(b.dm->iCodCxaSel, -1);
    EXPECT_EQ(b.msg.Textos(), (QStringList(2, s("Necessário selecionar um CAIXA para continuar nessa janela. Deseja "
                                                "selecionar agora?"))));

    c.iCodCxa = kCaixaCaixaDoDiaTest;
    const QDate ontem = hoje.addDays(-3);
    Dia(ontem);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_EQ(c.VerificaDiaMovimento(), TDiaCaixa::Nada);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse CAIXA está aberto desde: ") + ontem.toString(s("dd/MM/yyyy")) +
                                          s("\nÉ necessário fechar o caixa antes de voltar a utilizá-lo.\nPara fechar o "
                                            "caixa clique em: OPERAÇÕES DE CAIXA > FECHAMENTO\nDeseja fechar o caixa agora?")});
    EXPECT_EQ(c.iCodMovDia, -1);
    b.msg.respostas = {true};
    EXPECT_FALSE(c.TemDia());
    EXPECT_EQ(c.iCodMovDia, -1);

    // The newest open day is today's.
    const int d = Dia(hoje);
    b.msg.ditas.clear();
    TDiaCaixa r = TDiaCaixa::Nada;
    EXPECT_TRUE(c.TemDia(&r));
    EXPECT_EQ(r, TDiaCaixa::Hoje);
    EXPECT_EQ(c.iCodMovDia, d);
    EXPECT_TRUE(b.msg.Textos().isEmpty());
}

// A movement of the screen's register and day, signed by the user; none for a day closed since.
TEST_F(TFixtureCaixaDoDiaTest, GravaMovCaixaNoDiaDoCaixa)
{
    TCaixaDoDia c(*b.dm);
    c.iCodCxa = kCaixaCaixaDoDiaTest;
    c.iCodMovDia = Dia(b.dm->DataServidor());
    const int mov = c.GravaMovCaixa(s("DIN"), s("RECEBIMENTO"), TCentavos::DeReais(12.34), 77, 88);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CXA, CM_COD_DIA_CXA = ?, CM_TIPO, CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, "
                          "CM_COD_PGT, CM_OBS FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = ?"),
                     {c.iCodMovDia, mov}),
              QStringList{s("50|true|DIN|12.34|3|CAIXA1|88|77|RECEBIMENTO")});
    // Nothing else: no bleed, no supply.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")), 1);
    Executa(b, s("UPDATE TAB_DIA_CXA SET CM_STA_TUS = 'FECHADO'"));
    EXPECT_THROW(c.GravaMovCaixa(s("DIN"), s(""), TCentavos::DeReais(1), -1, -1), TErroBanco);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")), 1);
}

} // namespace
