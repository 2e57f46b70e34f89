// The prompts of an order's lines: quantity, unit value (cut, never rounded, to cents) and the
// commission typed as a percentage or as a value of the line, each as a table of typed inputs,
// and the three windows driven by name with Enter and Esc.
#include "services/FrmAltValPcOS.h"
#include "services/FrmAtuPorcCmsSv.h"
#include "services/FrmQtdPcOS.h"
#include "services/PromptsLinhaOs.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
// One typed input and what it should give. aviso is the exact notice expected, and valor is
// compared just for accepted inputs, so the 0 in the refused rows has no meaning.
struct Caso {
    const char* digitado;
    const char* aviso; // empty when taken
    double valor;
};
} // namespace

// A line's quantity is never negative: a stock line of -3 would put parts back on the shelf.
TEST(PromptsLinhaOs, QuantityTakesAnyNumberNotBelowZero)
{
    // The comma is the decimal separator and blanks around the number are ignored. "1.000" is
    // refused, so a thousands point cannot be misread as a decimal one. Blank input has a
    // different notice from input that is not a valid quantity.
    const Caso casos[] = {
        {"2", "", 2},      {"1,5", "", 1.5}, {"0", "", 0}, {" 4 ", "", 4},
        {"-3", "Quantidade inválida.", 0}, {"-0,5", "Quantidade inválida.", 0},
        {"", "Quantidade deve ser preenchida.", 0}, {"  ", "Quantidade deve ser preenchida.", 0},
        {"abc", "Quantidade inválida.", 0}, {"1.000", "Quantidade inválida.", 0},
    };
    for (const Caso& c : casos) {
        // -99 is a value no case expects, so an accepted input for which the function forgot to
        // write its result would be noticed, including the input "0".
        double d = -99;
        // The functions under test return the notice itself: an empty string means accepted, and
        // the number then comes back through the second argument.
        EXPECT_EQ(TPromptsLinhaOs::ValidaQtd(s(c.digitado), d), s(c.aviso)) << c.digitado;
        if (!*c.aviso)
            EXPECT_DOUBLE_EQ(d, c.valor) << c.digitado;
    }
}

TEST(PromptsLinhaOs, UnitValueIsCutToCents)
{
    // Cutting drops the digits after the second decimal and goes toward zero: 0,999 gives 0.99
    // where rounding would give 1.00, and -1,559 gives -1.55 where rounding down would give -1.56.
    // Unlike the quantity, a negative value is accepted.
    const Caso casos[] = {
        {"12,345", "", 12.34}, {"12", "", 12}, {"12,3", "", 12.3}, {"0,999", "", 0.99}, {"-1,559", "", -1.55},
        {"", "O valor deve ser preenchido.", 0}, {"x", "O valor deve ser preenchido.", 0},
    };
    for (const Caso& c : casos) {
        double d = -99;
        EXPECT_EQ(TPromptsLinhaOs::ValidaValor(s(c.digitado), d), s(c.aviso)) << c.digitado;
        if (!*c.aviso)
            EXPECT_DOUBLE_EQ(d, c.valor) << c.digitado;
    }
}

TEST(PromptsLinhaOs, CommissionAsPercentageOrAsValueOfTheLine)
{
    // A typed percentage is cut to two decimals like a value, 12,345 to 12.34, and has no upper
    // limit at 100: 150 is taken as it stands.
    const Caso porcentagens[] = {
        {"12,345", "", 12.34}, {"150", "", 150}, {"0", "", 0},
        {"", "A nova porcentagem deve ser preenchida.", 0}, {"dez", "A nova porcentagem deve ser preenchida.", 0},
    };
    for (const Caso& c : porcentagens) {
        double d = -99;
        EXPECT_EQ(TPromptsLinhaOs::NovaPorcentagem(s(c.digitado), d), s(c.aviso)) << c.digitado;
        if (!*c.aviso)
            EXPECT_DOUBLE_EQ(d, c.valor) << c.digitado;
    }
    const QString maior = s("O valor da comissão não pode ser maior que o valor do serviço.");
    // porc is the percentage that the typed value makes of the line, value / valorTot * 100. Both
    // amounts are cut to cents before they are compared and divided: with 80.559 the line counts
    // as 80.55, so typing 80,55 gives exactly 100 and not about 99.99. The result keeps its
    // decimals, as 10 of 30 shows, and a line worth zero is refused before any division by it.
    struct CasoValor {
        double valorTot;
        const char* digitado;
        QString aviso;
        double porc;
    } valores[] = {
        {100, "100", {}, 100},
        {100, "100,01", maior, 0},
        {100, "25,009", {}, 25},       // the value is cut first
        {80.559, "80,55", {}, 100},    // and the line's value too
        {30, "10", {}, 100.0 / 3},     // the percentage is not cut
        {0, "0", maior, 0},            // a line worth nothing has no percentage
        {0, "5", maior, 0},
        {100, "", s("O valor da comissão deve ser preenchido."), 0},
    };
    for (const CasoValor& c : valores) {
        double d = -99;
        // The first argument is the line's present commission, built from the current percentage,
        // 10 in all cases, and the line's value.
        EXPECT_EQ(TPromptsLinhaOs::NovoValor({10, c.valorTot}, s(c.digitado), d), c.aviso) << c.digitado;
        if (c.aviso.isEmpty())
            EXPECT_DOUBLE_EQ(d, c.porc) << c.digitado;
    }
    // The current value is the percentage applied to the line: 10% of 250 is 25, and 0% gives 0.
    EXPECT_DOUBLE_EQ((TPromptsLinhaOs::TComissao{10, 250}.ValorAtual()), 25);
    EXPECT_DOUBLE_EQ((TPromptsLinhaOs::TComissao{0, 250}.ValorAtual()), 0);
}

TEST(PromptsLinhaOs, TheWindowsHandTheirAnswerBackOnEnterAndNothingOnEsc)
{
    TTesteBanco b;
    // Creates a window by class name, hands it the given properties and shows it. The caller holds
    // the returned pointer, which keeps the window available after it closes, so its result and
    // property can still be read.
    auto abre = [&](const char* classe, Janelas::Propriedades props = {}) {
        auto frm = Janelas::CriaModal(s(classe), *b.dm, nullptr, props);
        EXPECT_TRUE(frm);
        frm->show();
        return frm;
    };
    // What the window hands its opener.
    auto escolha = [](const QDialog& frm) { return frm.property(Janelas::kPropriedadeEscolha); };
    // Replaces the field's whole text and presses Enter. setText sends no key events, so filters
    // that act on keystrokes are not exercised by this helper.
    auto digita = [](QDialog& frm, const char* campo, const char* texto) {
        auto* e = frm.findChild<QLineEdit*>(s(campo));
        e->setText(s(texto));
        QTest::keyClick(e, Qt::Key_Return);
    };

    // Quantity: refused input keeps the prompt open, then a number closes it with OK.
    auto qtd = abre("TFrmQtdPcOS");
    EXPECT_EQ(qtd->windowTitle(), s("QUANTIDADE"));
    EXPECT_EQ(qtd->findChild<QLineEdit*>(s("EdtQtd"))->text(), s("1"));
    // The public member and the control found by name must be the same widget, as code may reach
    // the field either way.
    EXPECT_EQ(qobject_cast<TFrmQtdPcOS*>(qtd.get())->EdtQtd, qtd->findChild<QLineEdit*>(s("EdtQtd")));
    digita(*qtd, "EdtQtd", "");
    EXPECT_TRUE(qtd->isVisible());
    // A refused input leaves the property unset as well as the window open, so an opener cannot
    // pick up a half-entered answer.
    EXPECT_FALSE(escolha(*qtd).isValid());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Quantidade deve ser preenchida.")});
    digita(*qtd, "EdtQtd", "-2,5");
    EXPECT_TRUE(qtd->isVisible());
    // The messages accumulate, so the list holds the first refusal followed by the second.
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Quantidade deve ser preenchida."), s("Quantidade inválida.")}));
    digita(*qtd, "EdtQtd", "2,5");
    EXPECT_EQ(qtd->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(escolha(*qtd).toDouble(), 2.5);
    // A new window is opened for Esc, because the first one has already been accepted and has its
    // answer set.
    qtd = abre("TFrmQtdPcOS");
    QTest::keyClick(qtd->findChild<QLineEdit*>(s("EdtQtd")), Qt::Key_Escape);
    EXPECT_EQ(qtd->result(), QDialog::Rejected);
    // After Esc the untouched initial "1" is not handed over: an unset property is how an opener
    // tells giving up from a typed quantity.
    EXPECT_FALSE(escolha(*qtd).isValid());

    // Unit value.
    auto val = abre("TFrmAltValPcOS");
    EXPECT_EQ(val->findChild<QLineEdit*>(s("EdtValor"))->text(), s("0,00"));
    EXPECT_EQ(qobject_cast<TFrmAltValPcOS*>(val.get())->EdtValor, val->findChild<QLineEdit*>(s("EdtValor")));
    EXPECT_EQ(val->findChild<QLabel*>(s("LblNovoValor"))->text(), s("Novo valor :"));
    digita(*val, "EdtValor", "12,345");
    EXPECT_EQ(val->result(), QDialog::Accepted);
    // The window hands over the cut value, 12.34, and not the text that was typed.
    EXPECT_DOUBLE_EQ(escolha(*val).toDouble(), 12.34);

    // Commission: the current one shown; a typed point dropped; the value box gives "VL".
    auto cms = abre("TFrmAtuPorcCmsSv", {{"dValAtu", 10.0}, {"dValorTot", 250.0}});
    EXPECT_EQ(cms->windowTitle(), s("REDEFINIR COMISSÃO"));
    // The two amounts arrive as properties. The window shows the percentage as given and derives
    // the value from it: 10% of 250,00 is 25,00.
    EXPECT_EQ(cms->findChild<QLabel*>(s("LblPorcAtual"))->text(), s("10,00"));
    EXPECT_EQ(cms->findChild<QLabel*>(s("LblValorAtual"))->text(), s("25,00"));
    auto* porc = cms->findChild<QLineEdit*>(s("EdtNovaPorc"));
    // The field is emptied and typed into key by key, since the point has to be dropped on the
    // keystroke; "1.2,5" becomes 12,5.
    porc->clear();
    QTest::keyClicks(porc, s("1.2,5"));
    EXPECT_EQ(porc->text(), s("12,5"));
    // The earlier windows left their messages in the same list, so it is emptied to compare just
    // this window's notice.
    b.msg.ditas.clear();
    // One cent above the line's 250,00, the smallest excess that must be refused.
    digita(*cms, "EdtNovoValor", "250,01");
    EXPECT_TRUE(cms->isVisible());
    EXPECT_FALSE(escolha(*cms).isValid());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor da comissão não pode ser maior que o valor do serviço.")});
    digita(*cms, "EdtNovoValor", "50");
    EXPECT_EQ(cms->result(), QDialog::Accepted);
    // The answer is a percentage even when a value was typed: 50 of 250 gives 20. EdtTipo records
    // which of the two boxes was used.
    EXPECT_DOUBLE_EQ(escolha(*cms).toDouble(), 20);
    EXPECT_EQ(cms->findChild<QLineEdit*>(s("EdtTipo"))->text(), s("VL"));
    cms = abre("TFrmAtuPorcCmsSv", {{"dValAtu", 0.0}, {"dValorTot", 250.0}});
    EXPECT_EQ(cms->findChild<QLabel*>(s("LblValorAtual"))->text(), s("0,00"));
    // The percentage box takes the other route: 7,129 is cut to 7.12 and the type becomes "%".
    digita(*cms, "EdtNovaPorc", "7,129");
    EXPECT_EQ(cms->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(escolha(*cms).toDouble(), 7.12);
    EXPECT_EQ(cms->findChild<QLineEdit*>(s("EdtTipo"))->text(), s("%"));
}
