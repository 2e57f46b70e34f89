// The counter-sale window as the launcher opens it, driven through its controls: the last sale
// shown, "Novo", a product typed as "2*<code>", "Salvar": the sale numbered, the line reserved.
#include "core/Utf8.h"
#include "sales/FrmNovoOptionImpVnd.h"
#include "sales/FrmNovoVenda.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <utility>

#include <gtest/gtest.h>

namespace {

TEST(FrmNovoVenda, NovoPesquisaESalvar)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'FLT77', 'FILTRO', 'VENDA', 'AT', 'UN', 12.5, 9, 0, 9, 0, 9)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI) VALUES (1, 40, 'VENDA', 'QUITADA', 1, ?)"),
          {s("BALCÃO")});
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), s("VENDA BALCÃO"));
    // The launcher shows the last numbered sale.
    EXPECT_EQ(frm->EdtNumero->text(), s("40"));
    AchaControle<QPushButton>(frm, "BtnInsert")->click();
    EXPECT_TRUE(frm->EdtNumero->text().isEmpty());
    EXPECT_FALSE(frm->BtnInsert->isEnabled());
    DigitaEm(frm->EdtPesq, s("2*FLT77"));
    QTest::keyClick(frm->EdtPesq, Qt::Key_Return);
    ASSERT_EQ(frm->GrdItens->rowCount(), 1);
    EXPECT_EQ(frm->EdtTotal->text(), s("25,00"));
    AchaControle<QPushButton>(frm, "BtnPost")->click();
    const QVariantMap v = b.Linha(s("SELECT CM_COD_VND, CM_NUM_ORC, CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND <> 1"));
    EXPECT_EQ(v.value(s("CM_NUM_ORC")).toInt(), frm->EdtNumero->text().toInt());
    EXPECT_GT(v.value(s("CM_NUM_ORC")).toInt(), 0);
    EXPECT_EQ(v.value(s("CM_VAL_TOT")).toDouble(), 25);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND")).toString(), s("RS"));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 2);
    EXPECT_TRUE(frm->BtnInsert->isEnabled());
    // F9 opens the print options of the saved sale.
    int iAberta = 0;
    QuandoAbrir<TFrmNovoOptionImpVnd>([&iAberta](TFrmNovoOptionImpVnd* d) {
        iAberta = d->iCodVnd;
        d->reject();
    });
    QTest::keyClick(frm, Qt::Key_F9);
    EXPECT_EQ(iAberta, v.value(s("CM_COD_VND")).toInt());
}

} // namespace

namespace {

// The remark dialog as the test answers it: accepted at once with the text set on it.
class TAltObsRespondida : public QDialog {
public:
    TAltObsRespondida(QWidget* pai, QString resposta, QStringList& recebidos) : QDialog(pai), m_resposta(std::move(resposta)), m_recebidos(recebidos) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        m_recebidos << property("sObs").toString() + QStringLiteral("|") + property("iLimite").toString();
        setProperty("sObs", m_resposta);
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QString m_resposta;
    QStringList& m_recebidos;
};

TEST(FrmNovoVenda, ObservacaoDeVendaFechadaPeloDialogoComDireito)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_OBS_VND) "
            "VALUES (1, 40, 'VENDA', 'CAIXA', 1, 'BALCAO', 'ANTES')"));
    QStringList recebidos;
    Janelas::TRegistro registro(QStringLiteral("TFrmAltObs"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        return new TAltObsRespondida(pai, s("DEPOIS\r\n"), recebidos);
    });
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    // A key in the printable remark of a sale in "CAIXA": the question, then the dialog.
    b.msg.respostas = {true};
    frm->wwDBRichEdit2->setFocus();
    QTest::keyClick(frm->wwDBRichEdit2, Qt::Key_A);
    EXPECT_EQ(recebidos, QStringList{s("ANTES|254")});
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS_VND FROM TAB_VND_BAL")).toString(), s("DEPOIS\r\n"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL")).toString(), s("CAIXA"));
    // Declined, the key meets the status guard and nothing changes.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    QTest::keyClick(frm->wwDBRichEdit2, Qt::Key_B);
    EXPECT_EQ(recebidos.size(), 1);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Essa VENDA está marcada como: CAIXA, Portanto não poderá ser alterada."));
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS_VND FROM TAB_VND_BAL")).toString(), s("DEPOIS\r\n"));
}

} // namespace

namespace {

TEST(FrmNovoVenda, SemVendaNenhumaComecaUmaEFecharComNaoApaga)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'FLT77', 'FILTRO', 'VENDA', 'AT', 'UN', 12.5, 9, 0, 9, 0, 9)"));
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    // A sale in progress was stored at once.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_NUM_ORC IS NULL")).toInt(), 1);
    DigitaEm(frm->EdtPesq, s("FLT77"));
    QTest::keyClick(frm->EdtPesq, Qt::Key_Return);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 1);
    // Closing: not saved (No), then the typed sale is lost (Yes).
    b.msg.respostas = {false, true};
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 0);
}

} // namespace

namespace {

TEST(FrmNovoVenda, QuantidadeDigitadaNaGrade)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'FLT77', 'FILTRO', 'VENDA', 'AT', 'UN', 12.5, 9, 0, 9, 0, 9)"));
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    DigitaEm(frm->EdtPesq, s("FLT77"));
    QTest::keyClick(frm->EdtPesq, Qt::Key_Return);
    ASSERT_EQ(frm->GrdItens->rowCount(), 1);
    frm->GrdItens->item(0, 0)->setText(s("3,00"));
    QCoreApplication::processEvents();
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 3);
    EXPECT_EQ(frm->EdtTotal->text(), s("37,50"));
    // A text that is no number stores nothing.
    frm->GrdItens->item(0, 0)->setText(s("abc"));
    QCoreApplication::processEvents();
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 3);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Quantidade inválida! A QUANTIDADE deve ser um número entre 0,001 e 99.999,999."));
    EXPECT_EQ(frm->GrdItens->item(0, 0)->text(), s("3,00"));
    // The stock's thousandths are the line's, kept and shown.
    frm->GrdItens->item(0, 0)->setText(s("0,125"));
    QCoreApplication::processEvents();
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND")).toDouble(), 0.125);
    EXPECT_EQ(frm->GrdItens->item(0, 0)->text(), s("0,125"));
    EXPECT_EQ(frm->EdtTotal->text(), s("1,56"));
}

} // namespace
