// The cash receipt of an invoice and the surcharge and discount prompt, on a fresh database:
// the refused values, the payment row and its finance entry written together (a failure leaves
// neither), one cash receipt per invoice even from two stations at once, and the amount the
// prompt works out to the cent.
#include "invoicing/DefAcreDesc.h"
#include "invoicing/Fatura.h"
#include "invoicing/FrmDefAcreDesc.h"
#include "invoicing/FrmLancDin.h"
#include "invoicing/LancDin.h"
#include "database/ErroBanco.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "support/Janela.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BaseOs;

namespace {

const char* const kUmDinheiroLancDinTest =
    "Só é permitido 1(um) recebimento em dinheiro por fatura. Você pode remover o atual e lançar um novo recebimento.";

class TFixtureLancDinTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int fatura = -1;

    void SetUp() override
    {
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                     "CM_TOT_TAL) VALUES (?, 7, 'RC', 100, 0, 0, 100)"),
                {fatura});
    }
    TLancDin Lanc(TDMPrincipal& dm)
    {
        TLancDin l(dm);
        l.bPgtFatura = true;
        l.iCodCxa = 50;
        l.iCodDiaCxa = 8;
        l.icodFatura = fatura;
        return l;
    }
    int Pagamentos() { return Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}); }
    int Entradas() { return Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS C JOIN TAB_PGT_VND P ON P.CM_COD_PGT = C.CM_COD_PGT "
                                       "WHERE P.CM_COD_FATURA = ?"), {fatura}); }
};

// What is typed: no number, or nothing above zero once rounded to the cent, is refused with its
// notice and writes nothing.
TEST_F(TFixtureLancDinTest, ValoresRecusados)
{
    const struct {
        const char* digitado;
        const char* aviso;
    } casos[] = {
        {"abc", "O valor informado está incorreto."},
        {"1,2,3", "O valor informado está incorreto."},
        {"", "O valor informado está incorreto."},
        {"0,004", "O valor informado deve ser maior que zero."},
        {"0", "O valor informado deve ser maior que zero."},
        {"-5", "O valor informado deve ser maior que zero."},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        TLancDin l = Lanc(*b.dm);
        EXPECT_EQ(l.Lanca(s(k.digitado), QDate(2026, 3, 2)), -1) << k.digitado;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)}) << k.digitado;
    }
    EXPECT_EQ(Pagamentos(), 0);
}

// The row: the value rounded as RoundTo2 rounds (10,005 is 10,01), settled, of the invoice's
// customer, on the bleed account when it is 2 or more (account 1 otherwise), with its entry.
TEST_F(TFixtureLancDinTest, GravaOPagamentoEAEntrada)
{
    const struct {
        int contaSangria;
        int conta;
    } casos[] = {{0, 1}, {6, 6}};
    for (const auto& k : casos) {
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = ?"), {k.contaSangria});
        TLancDin l = Lanc(*b.dm);
        const int pgt = l.Lanca(s("10,005"), QDate(2026, 3, 2));
        ASSERT_GT(pgt, 0);
        EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, CM_LAN_FLX, CM_BAX_PGT, "
                              "CAST(CM_DAT_PGT AS DATE), CM_COD_CXA, CM_COD_BCO, CM_COD_DIA_CAIXA, CM_PRO_CES, "
                              "IIF(CM_DAT_BXA IS NULL, 'SEM BAIXA', 'BAIXA') FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                         {pgt}),
                  QStringList{s("DIN|10.01|%1|7|1/1|N|S|2026-03-02|50|%2|8|N|BAIXA").arg(fatura).arg(k.conta)});
        EXPECT_EQ(Entradas(), 1) << k.contaSangria;
    }
    // The key came from the payments' generator.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT <= GEN_ID(GEN_COD_PGT, 0)")), 1);
}

// A finance entry the database refuses takes the payment row with it.
TEST_F(TFixtureLancDinTest, FalhaNaEntradaNaoDeixaOPagamento)
{
    Executa(b, s("CREATE EXCEPTION E_CONTAS_LANCDIN_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER TAB_CONTAS_LANCDIN_TESTE FOR TAB_CONTAS BEFORE INSERT AS "
                 "BEGIN EXCEPTION E_CONTAS_LANCDIN_TESTE; END"));
    TLancDin l = Lanc(*b.dm);
    EXPECT_THROW(l.Lanca(s("25"), QDate(2026, 3, 2)), TErroBanco);
    EXPECT_EQ(Pagamentos(), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
}

// One cash receipt not yet processed per invoice: "Dinheiro" refuses a second one, a processed
// one or no-cash mode lets another in, and the receipt itself asks again.
TEST_F(TFixtureLancDinTest, UmDinheiroPorFatura)
{
    EXPECT_TRUE(TLancDin::PermiteDinheiro(*b.dm, fatura));
    TLancDin l = Lanc(*b.dm);
    ASSERT_GT(l.Lanca(s("30"), QDate(2026, 3, 2)), 0);
    EXPECT_FALSE(TLancDin::PermiteDinheiro(*b.dm, fatura));
    EXPECT_EQ(l.Lanca(s("30"), QDate(2026, 3, 2)), -1);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s(kUmDinheiroLancDinTest), s(kUmDinheiroLancDinTest)}));
    EXPECT_EQ(Pagamentos(), 1);
    b.dm->bSemCaixa = true;
    EXPECT_TRUE(TLancDin::PermiteDinheiro(*b.dm, fatura));
    b.dm->bSemCaixa = false;
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S'"));
    EXPECT_TRUE(TLancDin::PermiteDinheiro(*b.dm, fatura));
}

// Two stations taking cash for one invoice at once: one receipt, the other told.
TEST_F(TFixtureLancDinTest, DuasEstacoesUmSoDinheiro)
{
    std::vector<int> chaves(2, 0);
    std::vector<QStringList> ditas(2);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        TLancDin l = Lanc(dm);
        chaves[size_t(i)] = l.Lanca(s("40"), QDate(2026, 3, 2));
        ditas[size_t(i)] = static_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos();
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(int(chaves[0] > 0) + int(chaves[1] > 0), 1);
    EXPECT_EQ(ditas[chaves[0] > 0 ? 1 : 0], QStringList{s(kUmDinheiroLancDinTest)});
    EXPECT_EQ(Pagamentos(), 1);
    EXPECT_EQ(Entradas(), 1);
}

// The window: the suggestion selected, the date hidden unless it may change (then the server's
// date is the receipt's), Enter writes and closes; a refusal keeps it open with "Lançar" on.
TEST_F(TFixtureLancDinTest, JanelaLancaComEnter)
{
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmLancDin>(j, s("TFrmLancDin"), *b.dm, nullptr,
                                        {{"bPgtFatura", true}, {"iCodCxa", 50}, {"iCodDiaCxa", 8}, {"icodFatura", fatura},
                                         {"dValorSugest", 12.5}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtValor->text(), s("12,50"));
    EXPECT_EQ(w->EdtValor->selectedText(), s("12,50"));
    EXPECT_FALSE(w->DataPick->isVisible());
    DigitaEm(w->EdtValor, s("x"));
    QTest::keyClick(w->EdtValor, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->BtnLancar->isEnabled());
    DigitaEm(w->EdtValor, s("12,5"));
    QTest::keyClick(w->EdtValor, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, IIF(CAST(CM_DAT_PGT AS DATE) = CURRENT_DATE, 'HOJE', 'OUTRO') FROM TAB_PGT_VND "
                          "WHERE CM_COD_PGT = ?"),
                     {w->iCodPgt}),
              QStringList{s("12.50|HOJE")});
}

// "Dinheiro" of invoice receiving: the dialog opens with the amount still to receive and the
// date it may change; once the invoice holds a cash receipt it does not open again.
TEST_F(TFixtureLancDinTest, DinheiroAbreODialogoUmaVez)
{
    QuandoAbrir<TFrmLancDin>([](TFrmLancDin* w) {
        EXPECT_EQ(w->EdtValor->text(), s("70,40"));
        EXPECT_TRUE(w->DataPick->isVisible());
        w->DataPick->setDate(QDate(2026, 2, 27));
        QTest::keyClick(w->EdtValor, Qt::Key_Return);
    });
    EXPECT_TRUE(TLancDin::Dinheiro(*b.dm, nullptr, fatura, 50, 8, true, TCentavos::DeReais(70.4)));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CAST(CM_DAT_PGT AS DATE), CM_COD_CXA, CM_COD_DIA_CAIXA FROM TAB_PGT_VND "
                          "WHERE CM_COD_FATURA = ?"),
                     {fatura}),
              QStringList{s("70.40|2026-02-27|50|8")});
    EXPECT_FALSE(TLancDin::Dinheiro(*b.dm, nullptr, fatura, 50, 8, true, TCentavos::DeReais(10)));
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kUmDinheiroLancDinTest)});
    EXPECT_EQ(Pagamentos(), 1);
}

// The prompt's amount per field typed, the last field changed deciding, in whole cents.
TEST(DefAcreDescLancDinTest, ValorOuPercentual)
{
    TTesteBanco b;
    const struct {
        const char* caso;
        double total;
        QStringList porc, valor; // typed in order: "%" first, then "R$"
        double esperado;
        bool recusa;
    } casos[] = {
        {"10% of 123,45 to the cent", 123.45, {s("10")}, {}, 12.35, false},
        {"1% of 234,49 rounds down", 234.49, {s("1")}, {}, 2.34, false},
        {"0,5% of 1,00: the half cent away from zero", 1.0, {s("0,5")}, {}, 0.01, false},
        {"1,5% of 0,67 is 0,01005: one rounding", 0.67, {s("1,5")}, {}, 0.01, false},
        {"an amount", 123.45, {}, {s("5")}, 5, false},
        {"percentage then amount: the amount", 123.45, {s("10")}, {s("5")}, 5, false},
        {"an amount rounded to the cent", 50, {}, {s("10,005")}, 10.01, false},
        {"a discount above the total as typed", 50, {}, {s("500")}, 500, false},
        {"an empty field removes it", 50, {}, {s("  ")}, 0, false},
        {"no number", 50, {s("1,2,3")}, {}, 0, true},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        TDefAcreDesc d(*b.dm);
        d.dTotal = TCentavos::DeReais(k.total);
        d.sTipo = s("desconto");
        bool ok = true;
        for (const QString& t : k.porc)
            ok = d.MudaPercentual(t) && ok;
        for (const QString& t : k.valor)
            ok = d.MudaValor(t) && ok;
        EXPECT_EQ(ok, !k.recusa) << k.caso;
        EXPECT_EQ(d.dInformado.Centavos(), qRound64(k.esperado * 100)) << k.caso;
        EXPECT_EQ(b.msg.Textos(), k.recusa ? QStringList{s("Valor do desconto inválido. Digite novamente.")} : QStringList{})
            << k.caso;
        b.dm->dValorInformado = -1;
        d.Aplica();
        EXPECT_DOUBLE_EQ(b.dm->dValorInformado, d.dInformado.Reais()) << k.caso;
    }
}

// The invoice's discount: screen 164, the prompt over the invoice's total, Enter applying the
// percentage; the amount replaces the old one and the total follows. Closed without "Aplicar"
// nothing changes.
TEST_F(TFixtureLancDinTest, DescontoNaFaturaPeloPrompt)
{
    Executa(b, s("UPDATE TAB_FATURA SET CM_TOT_DES = 3, CM_TOT_ACR = 1, CM_TOT_TAL = 98 WHERE CM_COD_FATURA = ?"), {fatura});
    QuandoAbrir<TFrmDefAcreDesc>([](TFrmDefAcreDesc* w) {
        EXPECT_EQ(w->grpDefine->title(), s("DESCONTO"));
        EXPECT_EQ(w->lblTotal->text(), s("Total da Fatura"));
        EXPECT_EQ(w->EdtTotal->text(), s("98,00"));
        DigitaEm(w->EdtPorc, s("12,5"));
        EXPECT_EQ(w->EdtTotalDef->text(), s("12,25"));
        QTest::keyClick(w->EdtPorc, Qt::Key_Return);
    });
    TFatura f(*b.dm);
    ASSERT_TRUE(f.Abre(fatura));
    EXPECT_TRUE(f.Desconto());
    EXPECT_EQ(Linhas(b, s("SELECT CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}),
              QStringList{s("0.00|1.00|12.25|-11.25")});

    QuandoAbrir<TFrmDefAcreDesc>([](TFrmDefAcreDesc* w) {
        DigitaEm(w->EdtValor, s("7"));
        w->reject();
    });
    EXPECT_FALSE(f.Acrescimo());
    EXPECT_DOUBLE_EQ(b.dm->dValorInformado, -1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TOT_ACR, CM_TOT_DES FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}),
              QStringList{s("1.00|12.25")});
}

} // namespace
