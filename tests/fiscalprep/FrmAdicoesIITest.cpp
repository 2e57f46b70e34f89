// The import additions of a line: the save's refusals in their order (nothing stored), two new
// additions of one line with keys from the generator, an edit, and the window closing by its
// buttons only.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmAdicoesII.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const char* const kNumeroForaFrmAdicoesIITest =
    "O NÚMERO da adição, quando informado, deve ser um número inteiro de 1 a 999 "
    "(deixe-o em branco se a declaração não tem adições).";

class FrmAdicoesII : public ::testing::Test {
protected:
    TTesteBanco b;
    int adicoes() { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ADICOES_II")).toInt(); }
    TFrmAdicoesII* abre(std::unique_ptr<QDialog>& j, int iCodAdi)
    {
        return MostraJanela<TFrmAdicoesII>(j, QStringLiteral("TFrmAdicoesII"), *b.dm, nullptr,
                                           {{"iCodAdi", iCodAdi}, {"iCodDanfe", 3}, {"iCodIte", 9}});
    }
};

} // namespace

TEST_F(FrmAdicoesII, TheSaveRefusesInOrderAndStoresNothingUntilAllPass)
{
    std::unique_ptr<QDialog> j;
    auto* w = abre(j, -1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("ADIÇÕES DA DECLARAÇÃO DE IMPORTAÇÃO"));
    const struct {
        QLineEdit* campo;
        const char* valor;
        const char* recusa;
    } passos[] = {
        // No addition's number is asked (a DUIMP's item has none); one given is of 1 to 3 digits.
        {nullptr, nullptr, "O NÚMERO SEQUENCIAL da adição deve ser informado."},
        {w->EdtNumAdi, "0", kNumeroForaFrmAdicoesIITest},
        {w->EdtNumAdi, "1000", kNumeroForaFrmAdicoesIITest},
        {w->EdtNumAdi, "1", "O NÚMERO SEQUENCIAL da adição deve ser informado."},
        {w->EdtNumSeq, "-2", "O NÚMERO SEQUENCIAL da adição deve ser informado."},
        {w->EdtNumSeq, "100000", "O NÚMERO SEQUENCIAL da adição deve ser um número inteiro de 1 a 99999."},
        {w->EdtNumSeq, "1", "O CÓDIGO DO FABRICANTE ESTRANGEIRO deve ser informado."},
        {w->EdtCodFab, "   ", "O CÓDIGO DO FABRICANTE ESTRANGEIRO deve ser informado."},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.recusa);
        if (p.campo)
            DigitaEm(p.campo, QString::fromUtf8(p.valor));
        b.msg.ditas.clear();
        w->BtnSalvar->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s(p.recusa)});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(adicoes(), 0);
    }
    // Alt+F4 (and Esc) only remind the user of the two buttons.
    b.msg.ditas.clear();
    QCloseEvent fecha;
    QApplication::sendEvent(w, &fecha);
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(),
              QStringList(2, s("Para fechar essa janela. É necessário SALVAR ou CANCELAR os dados da adição.")));
    w->BtnCancelar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(adicoes(), 0);
}

TEST_F(FrmAdicoesII, TwoAdditionsOfALineGetConsecutiveKeysAndAnEditKeepsItsLine)
{
    int chaves[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QDialog> j;
        auto* w = abre(j, -1);
        ASSERT_TRUE(w);
        DigitaEm(w->EdtNumAdi, QString::number(i + 1));
        DigitaEm(w->EdtNumSeq, QStringLiteral("1"));
        DigitaEm(w->EdtCodFab, QStringLiteral("FAB-%1").arg(i));
        DigitaEm(w->EdtDesconto, QStringLiteral("1,50"));
        DigitaEm(w->EdtDrawback, QStringLiteral("20250000001"));
        w->BtnSalvar->click();
        EXPECT_FALSE(w->isVisible()) << b.msg.Textos().join(' ').toStdString();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        chaves[i] = w->iCodAdi;
    }
    EXPECT_GT(chaves[0], 0);
    EXPECT_EQ(chaves[1], chaves[0] + 1);
    const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_ADICOES_II WHERE CM_COD_ADI = ?"), {chaves[1]});
    EXPECT_EQ(r.value("CM_COD_DANFE").toInt(), 3);
    EXPECT_EQ(r.value("CM_COD_ITE_DANFE").toInt(), 9);
    EXPECT_EQ(r.value("CM_NUM_ADI").toInt(), 2);
    EXPECT_EQ(r.value("CM_COD_FAB_EXTRANGEIRO").toString(), QStringLiteral("FAB-1"));
    EXPECT_EQ(r.value("CM_VAL_DESC_ADI").toDouble(), 1.5);
    EXPECT_EQ(r.value("CM_NUM_DRAW").toString(), QStringLiteral("20250000001"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ADICOES_II WHERE CM_COD_DANFE = 3 AND CM_COD_ITE_DANFE = 9")).toInt(), 2);

    // "Alterar": the stored addition shown and changed, still of its line.
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmAdicoesII>(j, QStringLiteral("TFrmAdicoesII"), *b.dm, nullptr,
                                          {{"iCodAdi", chaves[0]}, {"iCodDanfe", 3}, {"iCodIte", 9}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtCodFab->text(), QStringLiteral("FAB-0"));
    DigitaEm(w->EdtCodFab, QStringLiteral("FAB-X"));
    w->BtnSalvar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_FAB_EXTRANGEIRO FROM TAB_ADICOES_II WHERE CM_COD_ADI = ?"), {chaves[0]}).toString(),
              QStringLiteral("FAB-X"));
    EXPECT_EQ(adicoes(), 2);
}

// An addition in the sizes of layout 4.00: a DUIMP's item without addition number, the sequence of
// five digits and the drawback act of 20 characters are stored whole; an old DI's addition as before.
TEST_F(FrmAdicoesII, TheLayoutsSizesAreStoredWhole)
{
    const struct {
        const char* numero;
        const char* sequencial;
        const char* drawback;
    } casos[] = {
        {"", "99999", "AC2025000012345678-9"},
        {"", "1", ""},
        {"999", "12", "20250000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sequencial);
        std::unique_ptr<QDialog> j;
        auto* w = abre(j, -1);
        ASSERT_TRUE(w);
        b.msg.ditas.clear();
        DigitaEm(w->EdtNumAdi, s(c.numero));
        DigitaEm(w->EdtNumSeq, s(c.sequencial));
        DigitaEm(w->EdtCodFab, QStringLiteral("FAB"));
        DigitaEm(w->EdtDrawback, s(c.drawback));
        w->BtnSalvar->click();
        EXPECT_FALSE(w->isVisible()) << b.msg.Textos().join(' ').toStdString();
        const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_ADICOES_II WHERE CM_COD_ADI = ?"), {w->iCodAdi});
        if (*c.numero)
            EXPECT_EQ(r.value("CM_NUM_ADI").toString(), s(c.numero));
        else
            EXPECT_TRUE(r.value("CM_NUM_ADI").isNull()) << r.value("CM_NUM_ADI").toString().toStdString();
        EXPECT_EQ(r.value("CM_NUM_SEQ_ADI").toString(), s(c.sequencial));
        EXPECT_EQ(r.value("CM_NUM_DRAW").toString().trimmed(), s(c.drawback));
    }
}
