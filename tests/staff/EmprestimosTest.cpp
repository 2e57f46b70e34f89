// Staff loans against a real database: a loan with its paid finance entry, the split of the
// balance (plan, dates at month ends, the rest on the last), the balance and status kept by the
// database as a payment takes and gives back instalments, and the rules of deleting and changing.
#include "core/Utf8.h"
#include "staff/Emprestimos.h"
#include "staff/LancFolha.h"
#include "staff/PagtoProf.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class Emprestimos : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'JOAO', 'JOAO')"));
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
    QStringList parcelas(TEmprestimos& e, int cod)
    {
        QStringList r;
        const auto l = e.Parcelas(cod);
        for (auto it = l.crbegin(); it != l.crend(); ++it)
            r << it->data.toString(s("dd/MM/yyyy")) + QLatin1Char(' ') + it->valor.Texto() + QLatin1Char(' ') + it->sStatus;
        return r;
    }
};

} // namespace

TEST_F(Emprestimos, ALoanIsPostedWithItsFinanceEntryAndRefusedWithoutAccountOrValue)
{
    TEmprestimos e(*b.dm);
    EXPECT_EQ(e.Novo(1, QDate(2026, 1, 31), 1000, -1, QString()), -1);
    EXPECT_EQ(e.Novo(1, QDate(2026, 1, 31), 1000, 999, QString()), -1);
    EXPECT_EQ(e.Novo(1, QDate(2026, 1, 31), 0, 1, QString()), -1);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Necessário definir o Banco/Conta debitado."), s("Necessário definir o Banco/Conta debitado."),
                                           s("O valor emprestado deve ser maior que zero.")}));
    const int cod = e.Novo(1, QDate(2026, 1, 31), 1000, 1, s("reforma"));
    ASSERT_GT(cod, 0);
    const QVariantMap c = b.Linha(s("SELECT C.*, D.CM_DESCR FROM TAB_CONTAS C JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                                    "WHERE C.CM_COD_EMPRESTIMO_FUN = ?"),
                                  {cod});
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(TCentavos::DeColuna(c.value(s("CM_VALOR"))).Centavos(), 100000);
    EXPECT_EQ(c.value(s("CM_COD_MEIO_PGT")).toInt(), 10);
    EXPECT_EQ(c.value(s("CM_COD_TIP_CTA")).toInt(), 4);
    EXPECT_EQ(c.value(s("CM_DESCR")).toString().trimmed(), s("EMPRESTIMO"));
    EXPECT_EQ(c.value(s("CM_HISTORICO")).toString(), s("reforma"));
    const auto l = e.Lista(1);
    ASSERT_EQ(l.emprestimos.size(), 1);
    EXPECT_EQ(l.emprestimos.at(0).sStatus, s("ATIVO"));
    EXPECT_EQ(l.aDescontar.Texto(), s("1.000,00"));
    // Without instalments it may go, and its finance entry with it.
    b.msg.respostas = {true};
    EXPECT_TRUE(e.Apaga(cod));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_EMPRESTIMO_FUN = ?"), {cod}), 0);
}

TEST(EmprestimosPlano, TheSplitPutsTheRestOnTheLastAndStepsMonthEnds)
{
    struct Caso {
        qint64 saldo;
        const char* qtd;
        const char* texto;
    };
    const Caso casos[] = {
        {100000, "3", " 3x R$333,33"}, {100000, "1", " 1x R$1.000,00"}, {100000, "0", "#ERRO"}, {100000, "abc", "#ERRO"},
        {100000, "-2", "#ERRO"},       {5, "5", " 5x R$0,01"},          {5, "6", "#ERRO"},       {29, "19", " 19x R$0,01"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.qtd);
        EXPECT_EQ(TEmprestimos::TextoPlano(TCentavos::DeCentavos(k.saldo), s(k.qtd)), s(k.texto));
    }
    // Never a last instalment of nothing: 0,29 in 19 is 18 of 0,01 and one of 0,11.
    const auto p = TEmprestimos::Plano(TCentavos::DeCentavos(29), 19);
    ASSERT_EQ(p.size(), 19u);
    EXPECT_EQ(p.back().Centavos(), 11);
    const auto m = TEmprestimos::Plano(TCentavos::DeCentavos(100000), 3);
    EXPECT_EQ(m.back().Texto(), s("333,34"));
    // Month ends as the calendar has them (2024 a leap year, 2026 not).
    EXPECT_EQ(TEmprestimos::Datas(QDate(2026, 1, 31), 4),
              (QList<QDate>{QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 28), QDate(2026, 4, 28)}));
    EXPECT_EQ(TEmprestimos::Datas(QDate(2024, 1, 31), 3), (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29)}));
    EXPECT_EQ(TEmprestimos::Datas(QDate(2026, 3, 15), 2), (QList<QDate>{QDate(2026, 3, 15), QDate(2026, 4, 15)}));
}

TEST_F(Emprestimos, TheBalanceFollowsThePaymentsThatTakeAndGiveBackInstalments)
{
    b.msg.respostas = {true};
    TCadLancFolha(*b.dm).PadraoZavor();
    TEmprestimos e(*b.dm);
    const int cod = e.Novo(1, QDate(2026, 1, 31), 1000, 1, QString());
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(e.Parcela(cod, s("3"), QDate(2026, 1, 31)));
    EXPECT_FALSE(e.Parcela(cod, s("0"), QDate(2026, 1, 31)));
    EXPECT_EQ(b.msg.ditas.value(1).titulo, s("Pergunta"));
    EXPECT_EQ(b.msg.ditas.value(1).texto, s("A quantidade de parcelas está incorreta."));
    b.msg.respostas = {true};
    ASSERT_TRUE(e.Parcela(cod, s("3"), QDate(2026, 1, 31)));
    EXPECT_EQ(parcelas(e, cod), (QStringList{s("31/01/2026 333,33 EM ABERTO"), s("28/02/2026 333,33 EM ABERTO"), s("28/03/2026 333,34 EM ABERTO")}));
    // A loan with instalments cannot go.
    b.msg.ditas.clear();
    EXPECT_FALSE(e.Apaga(cod));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse empréstimo possui pagamentos, portanto, não pode ser apagado.")});

    // Each month's pay takes its instalment; the last one finishes the loan.
    const auto paga = [&](int mes) {
        TPagtoProf p(*b.dm);
        p.DefineProfissional(1);
        p.DefineReferencia(mes, 2026);
        EXPECT_TRUE(p.Novo(TTipoPagto::Salario));
        // Nothing else in the pay: the loan discount needs a credit to be paid from.
        b.msg.valores = {500};
        EXPECT_TRUE(p.AdicionaHolerite(s("0005")));
        TPagtoProf::TLancar l;
        l.iCodBco = 1;
        l.sMeio = s("DINHEIRO");
        l.data = QDate(2026, mes, 28);
        const int pg = p.Pagamento();
        EXPECT_TRUE(p.Lanca(l)) << b.msg.Textos().join(s(" | ")).toStdString();
        return pg;
    };
    paga(1);
    paga(2);
    EXPECT_EQ(e.Saldo(cod).Texto(), s("333,34"));
    const int marco = paga(3);
    EXPECT_EQ(e.Saldo(cod).Texto(), s("0,00"));
    EXPECT_EQ(e.Lista(1, TEmprestimos::TFiltro::Finalizado).emprestimos.size(), 1);
    EXPECT_TRUE(e.Lista(1, TEmprestimos::TFiltro::Ativo).emprestimos.isEmpty());
    EXPECT_EQ(e.Lista(1, TEmprestimos::TFiltro::Ativo).aDescontar.Texto(), s("0,00"));
    b.msg.ditas.clear();
    EXPECT_EQ(e.NovaParcela(cod, QDate(2026, 4, 1), 10), -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Empréstimo selecionado não possui saldo a pagar.")});

    // A paid instalment cannot be deleted or changed on any path.
    const int ultima = e.Parcelas(cod).at(0).iCodParcela;
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(e.ApagaParcela(ultima));
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Não é possível apagar um pagamento com situação: PAGO.")));
    EXPECT_FALSE(e.AlteraData(ultima, QDate(2026, 5, 1)));
    b.msg.valores = {1};
    EXPECT_FALSE(e.AlteraValor(ultima));
    b.msg.respostas = {true};
    e.ApagaAbertas(cod);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {cod}), 3);

    // Deleting March's payment reopens March's instalment and the loan.
    b.msg.respostas = {true};
    TPagtoProf p(*b.dm);
    p.DefineProfissional(1);
    ASSERT_TRUE(p.ApagaPagamento(marco));
    EXPECT_EQ(e.Saldo(cod).Texto(), s("333,34"));
    EXPECT_EQ(e.Lista(1, TEmprestimos::TFiltro::Ativo).emprestimos.size(), 1);
    // Open now: changed, then deleted with the other open ones.
    EXPECT_TRUE(e.AlteraData(ultima, QDate(2026, 4, 30)));
    b.msg.valores = {300};
    EXPECT_TRUE(e.AlteraValor(ultima));
    EXPECT_EQ(parcelas(e, cod).value(2), s("30/04/2026 300,00 EM ABERTO"));
    b.msg.respostas = {true};
    EXPECT_TRUE(e.ApagaAbertas(cod));
    EXPECT_EQ(parcelas(e, cod).size(), 2);
}

TEST_F(Emprestimos, OneInstalmentIsAboveZeroAndMoreThanTheLoanIsWarned)
{
    TEmprestimos e(*b.dm);
    const int cod = e.Novo(1, QDate(2026, 1, 10), 100, 1, QString());
    b.msg.ditas.clear();
    EXPECT_EQ(e.NovaParcela(cod, QDate(2026, 2, 1), 0), -1);
    EXPECT_EQ(e.NovaParcela(cod, QDate(2026, 2, 1), -5), -1);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Valor do pagamento incorreto. Verifique"), s("Valor do pagamento incorreto. Verifique")}));
    EXPECT_GT(e.NovaParcela(cod, QDate(2026, 2, 1), 60), 0);
    b.msg.ditas.clear();
    EXPECT_GT(e.NovaParcela(cod, QDate(2026, 3, 1), 60), 0);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Foram lançados pagamentos que somam um valor superior ao do empréstimo.")});
    EXPECT_EQ(e.Saldo(cod).Texto(), s("100,00"));
    b.msg.respostas = {true};
    EXPECT_TRUE(e.ApagaParcela(e.Parcelas(cod).at(0).iCodParcela));
    EXPECT_EQ(e.Parcelas(cod).size(), 1);
}
