// The retained ST of CSOSN 500: the figures (the state guides' example), the inputs that stop it,
// and the dialog offscreen writing into the line only when every input is a number.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/CalculaCSOSN500.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/FrmCalculaCSOSN500.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(CalculaCSOSN500, FiguresAndRefusals)
{
    const struct {
        TEntradaCSOSN500 e;
        qint64 base, st;
        int invalido;
        const char* mensagem;
    } casos[] = {
        {{"100,00", "40", "18", "12"}, 14000, 1320, -1, ""},
        {{"100", "0,00", "18", "12"}, 0, 0, -1, ""},
        {{"100", "40", "18", "-1"}, 0, 0, -1, ""},
        {{"abc", "40", "18", "12"}, 0, 0, 0, "O valor do produto está incorreto."},
        // The point is no decimal mark here.
        {{"100", "40.5", "18", "12"}, 0, 0, 1, "O valor do IVA está incorreto."},
        {{"100", "40", "", "x"}, 0, 0, 2, "O valor da alíquota interna está incorreto."},
        {{"100", "40", "18", "1,2,3"}, 0, 0, 3, "O valor da alíquota de operação própria está incorreto."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.e.sValorProd.toStdString() + " " + c.e.sIVA.toStdString());
        const TResultadoCSOSN500 r = CalculaCSOSN500(c.e);
        EXPECT_EQ(r.Base.Centavos(), c.base);
        EXPECT_EQ(r.ST.Centavos(), c.st);
        EXPECT_EQ(r.iCampoInvalido, c.invalido);
        EXPECT_EQ(r.sMensagem, c.invalido < 0 ? QString() : s(c.mensagem));
    }
}

TEST(CalculaCSOSN500, TheDialogWritesTheLineOnlyWhenEveryInputIsANumber)
{
    TTesteBanco b;
    TRegistroNFe linha(b.dm->DBAUTO(), QStringLiteral("TAB_ITEM_DANFE"), QStringLiteral("CM_COD_ITE_DANFE"));
    linha.DefineNumero(QStringLiteral("CM_BC_ICMS_ST_RET_ANT"), 50);
    linha.DefineNumero(QStringLiteral("CM_TOT_ICMS_ST_RET_ANT"), 5);
    // What an earlier fill-in left: the rate and the substitute's own ICMS of another figure.
    linha.DefineNumero(QStringLiteral("CM_ALQ_ICMS_ST_RET_ANT"), 17);
    linha.DefineNumero(QStringLiteral("CM_VAL_ICMS_SUBSTITUTO"), 3);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmCalculaCSOSN500>(j, QStringLiteral("TFrmCalculaCSOSN500"), *b.dm, nullptr,
                                                {{"dValorProd", 100.0}});
    ASSERT_TRUE(w);
    w->pLinha = &linha;
    EXPECT_EQ(w->windowTitle(), s("CÁLCULO DO CSOSN 500"));
    EXPECT_EQ(w->EdtValorProd->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w->EdtIVA->text(), QStringLiteral("0,00"));

    // An invalid value: the notice, the field focused, the dialog open and the line untouched.
    DigitaEm(w->EdtValorProd, QStringLiteral("1x0"));
    w->BtnConcluir->click();
    EXPECT_TRUE(b.msg.Textos().contains(s("O valor do produto está incorreto.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(linha.Centavos(QStringLiteral("CM_BC_ICMS_ST_RET_ANT")), TCentavos::DeCentavos(5000));
    EXPECT_EQ(linha.Centavos(QStringLiteral("CM_TOT_ICMS_ST_RET_ANT")), TCentavos::DeCentavos(500));

    DigitaEm(w->EdtValorProd, QStringLiteral("100"));
    DigitaEm(w->EdtIVA, QStringLiteral("40"));
    DigitaEm(w->EdtAliqInterna, QStringLiteral("18"));
    DigitaEm(w->EdtAliqPropria, QStringLiteral("12"));
    w->Calcula();
    EXPECT_EQ(w->EdtBCRetido->text(), QStringLiteral("140,00"));
    EXPECT_EQ(w->EdtSTRetido->text(), QStringLiteral("13,20"));
    w->BtnConcluir->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(linha.Centavos(QStringLiteral("CM_BC_ICMS_ST_RET_ANT")), TCentavos::DeCentavos(14000));
    EXPECT_EQ(linha.Centavos(QStringLiteral("CM_TOT_ICMS_ST_RET_ANT")), TCentavos::DeCentavos(1320));
    // The group goes whole: the rate the final consumer bore (the internal one) and the
    // substitute's own ICMS (100 x 12 %) of these same figures, not those left from before.
    EXPECT_DOUBLE_EQ(linha.Numero(QStringLiteral("CM_ALQ_ICMS_ST_RET_ANT")), 18);
    EXPECT_EQ(linha.Centavos(QStringLiteral("CM_VAL_ICMS_SUBSTITUTO")), TCentavos::DeCentavos(1200));

    // Figures that make no retained ST leave no rate or own ICMS of another either.
    auto* w2 = MostraJanela<TFrmCalculaCSOSN500>(j, QStringLiteral("TFrmCalculaCSOSN500"), *b.dm, nullptr,
                                                 {{"dValorProd", 100.0}});
    ASSERT_TRUE(w2);
    w2->pLinha = &linha;
    w2->BtnConcluir->click();
    EXPECT_EQ(w2->result(), QDialog::Accepted);
    for (const char* c : {"CM_BC_ICMS_ST_RET_ANT", "CM_TOT_ICMS_ST_RET_ANT", "CM_ALQ_ICMS_ST_RET_ANT", "CM_VAL_ICMS_SUBSTITUTO"})
        EXPECT_DOUBLE_EQ(linha.Numero(QString::fromLatin1(c)), 0) << c;
}
