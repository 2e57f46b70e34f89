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

namespace {
// Register 4 with day 9 open on `abertura` in cash, and its closing window.
TFrmNovoFechaCaixa* fechamentoAberto(TTesteBanco& b, std::unique_ptr<QDialog>& janela, double abertura)
{
    b.dm->sLogado = s("SISTEMA");
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (4, 'Frente', 'A', 'A')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
            "VALUES (9, 4, CURRENT_DATE, 'ABERTO', ?)"),
          {abertura});
    return MostraJanela<TFrmNovoFechaCaixa>(janela, s("TFrmNovoFechaCaixa"), *b.dm, nullptr, {{"iCodCxa", 4}, {"iCodDiaCxa", 9}});
}
} // namespace

TEST(FrmNovoFechaCaixa, ContagemCegaDiferencaEFechamento)
{
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    auto* w = fechamentoAberto(b, janela, 50);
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

// A cash surplus closed from the window: 110,00 counted against 100,00 expected with a float of
// 20,00 bleeds 90,00 to the bleed account and leaves the closed day holding the float alone.
TEST(FrmNovoFechaCaixa, SobraFechadaPelaJanela)
{
    TTesteBanco b;
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = 5"));
    std::unique_ptr<QDialog> janela;
    auto* w = fechamentoAberto(b, janela, 100);
    ASSERT_NE(w, nullptr);
    DigitaEm(w->EdtValdin, s("110"));
    QTest::keyClick(w->EdtValdin, Qt::Key_Tab);
    w->EdtFundoDeCaixa->clear();
    DigitaEm(w->EdtFundoDeCaixa, s("20"));
    QTest::keyClick(w->EdtFundoDeCaixa, Qt::Key_Tab);
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmNovoFechaCaixaSobra.png"));
    b.msg.respostas = {true, true}; // the total bleed; the surplus supplied
    QTest::mouseClick(w->BtnFecharCaixa, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_TIPO = 'SDIN' AND CM_COD_DIA_CXA = 9")).toDouble(), 90.0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_LAN || '/' || CM_COD_BCO FROM TAB_CAD_CTA WHERE CM_REF_REN = 'SANGRIA DE CAIXA (DINHEIRO)'"))
                  .toString(),
              s("90.00/5"));
    EXPECT_EQ(b.Valor(s("SELECT CM_DIN_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 9")).toDouble(), 20.0);
    EXPECT_EQ(b.Valor(s("SELECT (SELECT COALESCE(SUM(IIF(CM_TIPO IN ('DIN', 'REF'), CM_VALOR, -CM_VALOR)), 0) FROM TAB_MOVIMENTO_CAIXA "
                        "WHERE CM_COD_DIA_CXA = 9) + 100 FROM RDB$DATABASE"))
                  .toDouble(),
              20.0);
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
