// The closing window driven offscreen: the blind count (expected amounts hidden until "Mostrar"),
// a short count that shows its green arrow, the cash dialog opened from it booking the loss, and
// "Fechar Caixa" closing the day and ending the window.
#include "cash/FrmDifDin.h"
#include "cash/FrmNovoFechaCaixa.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(FrmNovoFechaCaixa, ContagemCegaDiferencaEFechamento)
{
    TTesteBanco b;
    b.dm->sLogado = s("SISTEMA");
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (4, 'Frente', 'A', 'A')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
            "VALUES (9, 4, CURRENT_DATE, 'ABERTO', 50)"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoFechaCaixa>(janela, s("TFrmNovoFechaCaixa"), *b.dm, nullptr, {{"iCodCxa", 4}, {"iCodDiaCxa", 9}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("FECHAMENTO DE CAIXA"));
    EXPECT_EQ(w->EdtCaixa->text(), s("FRENTE"));
    EXPECT_FALSE(w->EdtTotDin->isVisible());
    QTest::mouseClick(w->BtnMostrar, Qt::LeftButton);
    EXPECT_TRUE(w->EdtTotDin->isVisible());
    EXPECT_EQ(w->EdtTotDin->text(), s("50,00"));
    EXPECT_EQ(w->BtnMostrar->text(), s("Ocultar"));

    DigitaEm(w->EdtValdin, s("40"));
    QTest::keyClick(w->EdtValdin, Qt::Key_Tab);
    EXPECT_EQ(w->EdtValdin->text(), s("40,00"));
    EXPECT_EQ(w->EdtDifDin->text(), s("10,00"));
    EXPECT_TRUE(w->ImgSetaDin->isVisible());
    EXPECT_FALSE(w->ImgSetaCard->isVisible());

    // The arrow opens the cash dialog with the shortage; "Ajustar", confirmed, books it.
    bool viu = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFrmDifDin*>(QApplication::activeModalWidget());
        if (!d)
            return;
        timer.stop();
        viu = d->EdtDiferenca->text() == s("10,00");
        b.msg.respostas = {true};
        QTest::mouseClick(d->BtnAjustar, Qt::LeftButton);
    });
    timer.start();
    QTest::mouseClick(w->ImgSetaDin, Qt::LeftButton);
    EXPECT_TRUE(viu);
    EXPECT_EQ(w->EdtAjusteDin->text(), s("10,00"));
    EXPECT_EQ(w->EdtDifDin->text(), s("0,00"));
    EXPECT_FALSE(w->ImgSetaDin->isVisible());

    b.msg.respostas = {true};
    QTest::mouseClick(w->BtnFecharCaixa, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 9")).toString(), s("FECHADO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 4")).toString(), s("F"));
}

// "Resumo do dia" prints the day summary of the window's register and day through the receipt
// family: with "NIMP" it asks first, and No prints nothing.
TEST(FrmNovoFechaCaixa, ResumoDoDiaPassaPelaFamiliaDeRecibos)
{
    TTesteBanco b;
    b.dm->sLogado = s("SISTEMA");
    b.dm->VerificaConfigImpCaixa();
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (4, 'Frente', 'A', 'A')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
            "VALUES (9, 4, CURRENT_DATE, 'ABERTO', 50)"));
    DefineImpressaoCaixa(b, s("RESUMO DO DIA"), s("NIMP"), s("BOB80"), 1);
    TImpressoraRede impressora(1);
    CaminhoBobinaCaixa(b, s("RESUMO DO DIA"), s("BOB80"), impressora.Caminho());
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoFechaCaixa>(janela, s("TFrmNovoFechaCaixa"), *b.dm, nullptr, {{"iCodCxa", 4}, {"iCodDiaCxa", 9}});
    ASSERT_NE(w, nullptr);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    QTest::mouseClick(w->BtnResumoDia, Qt::LeftButton);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto, s("Deseja imprimir o RESUMO DO DIA agora?"));
    EXPECT_TRUE(impressora.DocumentosAteAgora().isEmpty());
    EXPECT_TRUE(w->isEnabled());
}
