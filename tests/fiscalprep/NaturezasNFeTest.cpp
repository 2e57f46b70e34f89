// The natures of operation and the fiscal texts: the nature's save rules (capitals, no repeats,
// its own unchanged description allowed), the deletion with an empty list, and what a choice
// does to the document's header (joined natures cut to 100, a text replaced on No).
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/NaturezasNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

namespace {

// These tests check the registers of natures and fiscal texts, first on their own tables and then
// on the header of a document being prepared. A record is driven through its Cadastro: open, start
// or edit, set the value, save. Seleciona then either returns the chosen description or writes the
// chosen text into the document. Messages pile up in b.msg, and answers to questions have to be
// queued there before the call that asks. Rows laid by SQL after a register was opened call for
// opening it again.
class NaturezasNFeTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    int contagem(const char* tabela) { return b.Valor(s("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt(); }
    // The empty string when nothing was said makes a missing message fail the comparison instead
    // of reading past an empty log. These tests do not clear the log, so only the last message is
    // compared.
    QString ultimaDita() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

} // namespace

TEST_F(NaturezasNFeTeste, ANatureEIsStoredInCapitalsAndMayNotRepeat)
{
    TCadNatOpe n(*b.dm);
    n.Cadastro().Abre();
    ASSERT_TRUE(n.Cadastro().Novo());
    // Blanks alone count as no description. The refused record stays in insertion, so the next
    // value simply overwrites them.
    n.Cadastro().DefineValor(s("CM_DES_NAT"), s("   "));
    EXPECT_FALSE(n.Cadastro().Salva());
    EXPECT_EQ(ultimaDita(), s("A descrição da natureza deve ser preenchida."));
    n.Cadastro().DefineValor(s("CM_DES_NAT"), s("venda de mercadoria"));
    ASSERT_TRUE(n.Cadastro().Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_NAT FROM TAB_NAT_OPE")).toString(), s("VENDA DE MERCADORIA"));
    EXPECT_GT(b.Valor(s("SELECT CM_COD_NAT FROM TAB_NAT_OPE")).toInt(), 0);

    ASSERT_TRUE(n.Cadastro().Novo());
    // Differs from the stored row only in its case, so the comparison must not depend on how the
    // text was typed.
    n.Cadastro().DefineValor(s("CM_DES_NAT"), s("Venda de Mercadoria"));
    EXPECT_FALSE(n.Cadastro().Salva());
    EXPECT_EQ(ultimaDita(), s("Essa natureza de operação já foi cadastrada. O programa não permite duas naturezas de "
                              "operação com a mesma descrição."));
    // Drops the refused record, which would otherwise still be open when the register moves to the
    // first row.
    n.Cadastro().Cancela();
    EXPECT_EQ(contagem("TAB_NAT_OPE"), 1);

    // The row saved again with its own description is no repeat.
    ASSERT_TRUE(n.Cadastro().Primeiro());
    ASSERT_TRUE(n.Cadastro().Edita());
    n.Cadastro().DefineValor(s("CM_DES_NAT"), s("venda de mercadoria"));
    EXPECT_TRUE(n.Cadastro().Salva());
    EXPECT_EQ(n.Seleciona(), s("VENDA DE MERCADORIA"));
}

TEST_F(NaturezasNFeTeste, TheDatabaseRefusesARepeatedNatureAnotherStationStored)
{
    b.Sql(s("INSERT INTO TAB_NAT_OPE (CM_COD_NAT, CM_DES_NAT) VALUES (1, 'REMESSA')"));
    // The key is new, so only the description can clash. It differs in case and outer spaces, and
    // the database must ignore both. Plain SQL goes around the register's own check.
    EXPECT_ANY_THROW(b.Sql(s("INSERT INTO TAB_NAT_OPE (CM_COD_NAT, CM_DES_NAT) VALUES (2, ' remessa ')")));
}

TEST_F(NaturezasNFeTeste, DeletingWithAnEmptyListTellsAndDeletesNothing)
{
    TCadNatOpe n(*b.dm);
    n.Cadastro().Abre();
    EXPECT_FALSE(n.Exclui());
    EXPECT_EQ(ultimaDita(), s("Nenhuma natureza de operação para ser excluída."));
    // With nothing to choose, the result is an empty string and a message tells why.
    EXPECT_EQ(n.Seleciona(), QString());
    EXPECT_EQ(ultimaDita(), s("Nenhuma natureza de operação selecionada para ser utilizada."));

    b.Sql(s("INSERT INTO TAB_NAT_OPE (CM_COD_NAT, CM_DES_NAT) VALUES (1, 'REMESSA')"));
    // The row was inserted behind the register's back, so it is opened again to see it.
    n.Cadastro().Abre();
    EXPECT_TRUE(n.Exclui());
    EXPECT_EQ(ultimaDita(), s("Natureza da operação excluída com sucesso."));
    EXPECT_EQ(contagem("TAB_NAT_OPE"), 0);

    TCadMsgFisco m(*b.dm);
    m.Cadastro().Abre();
    EXPECT_FALSE(m.Exclui());
    EXPECT_EQ(ultimaDita(), s("Nenhuma informação para ser excluída."));
}

TEST_F(NaturezasNFeTeste, JoinedNaturesKeepTheFirstHundredCharacters)
{
    // With 95 characters, the separator of 3 leaves room for 2 more: "RE" fits and the last 5
    // letters of REMESSA are cut.
    const QString velha(95, QLatin1Char('A'));
    const struct {
        QString atual;
        bool bAdiciona;
        QString esperado;
    } casos[] = {
        {QString(), true, s("REMESSA")},
        {s("VENDA"), true, s("VENDA / REMESSA")},
        {s("VENDA"), false, s("REMESSA")},
        {velha, true, velha + s(" / RE")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NaturezasNFe::JuntaNatureza(c.atual, s("REMESSA"), c.bAdiciona), c.esperado) << c.atual.toStdString();
}

TEST_F(NaturezasNFeTeste, AChosenTextFillsAppendsOrReplacesTheHeadersText)
{
    FixturaNFe::Base(*b.dm);
    b.Sql(s("INSERT INTO TAB_MSG_FISCO (CM_COD_MSG_FISCO, CM_MSG_FISCO) VALUES (1, 'ICMS DIFERIDO')"));
    TPrepNFe prep(*b.dm);
    prep.NovoCabecalho();
    ASSERT_TRUE(prep.GravaCabecalho());
    TCadMsgFisco m(*b.dm);
    m.Cadastro().Abre();
    // A reference into the document held by prep, so it shows at once what Seleciona writes. It is
    // valid only while that document's header stays in place.
    TRegistroNFe& cab = prep.Documento().Cabecalho();

    ASSERT_TRUE(m.Seleciona(prep));
    EXPECT_EQ(cab.Texto(s("CM_INFO_AD_FISCO")), s("ICMS DIFERIDO"));
    cab.Define(s("CM_INFO_AD_FISCO"), s("TEXTO ANTIGO"));
    // Yes appends the chosen text after a \r, keeping the old one in front.
    b.msg.respostas = {true};
    ASSERT_TRUE(m.Seleciona(prep));
    EXPECT_EQ(cab.Texto(s("CM_INFO_AD_FISCO")), s("TEXTO ANTIGO\rICMS DIFERIDO"));
    // No replaces everything, including the part appended a moment ago.
    b.msg.respostas = {false};
    ASSERT_TRUE(m.Seleciona(prep));
    EXPECT_EQ(cab.Texto(s("CM_INFO_AD_FISCO")), s("ICMS DIFERIDO"));

    // A text being typed must be saved first.
    ASSERT_TRUE(m.Cadastro().Novo());
    m.Cadastro().DefineValor(s("CM_MSG_FISCO"), s("OUTRA"));
    EXPECT_FALSE(m.Seleciona(prep));
    EXPECT_EQ(ultimaDita(), s("Necessário salvar as alterações antes de selecionar uma informação."));
    ASSERT_TRUE(m.Cadastro().Salva());
    EXPECT_EQ(contagem("TAB_MSG_FISCO"), 2);

    // A sent document is refused by its own guard and keeps its text.
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, 'EV')"),
          {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), prep.iCodDanfeCriada});
    // The batch row went straight into the table after prep was set up, so the guard has to notice
    // it at the time of the call.
    EXPECT_FALSE(m.Seleciona(prep));
    // Applying a nature meets the same guard, while JuntaNatureza merely joins strings and knows
    // no document.
    EXPECT_FALSE(NaturezasNFe::AplicaNatureza(prep, s("REMESSA")));
    EXPECT_EQ(cab.Texto(s("CM_INFO_AD_FISCO")), s("ICMS DIFERIDO"));
}
