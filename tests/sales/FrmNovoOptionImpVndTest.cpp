// The sale print options window driven through its widgets: what a quote shows, the remembered
// options, the printable remark under the status guard, the PDF, the e-mail received by a local
// SMTP server with the PDF attached, the roll print to a network printer, and the sale window's
// F9 that saves first and opens it.
#include "ImpVndTeste.h"

#include "core/Instalacao.h"
#include "online/FrmEnviodeEmail.h"
#include "sales/FrmNovoOptionImpVnd.h"
#include "sales/FrmNovoVenda.h"
#include "sales/ImpVndOpcoes.h"
#include "context/DMPrincipal.h"
#include "context/TextoArquivos.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/Previa.h"
#include "support/SenhasTeste.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// Inside the fixtures' namespace, so that their names do not reach the other files of a batch.
namespace ImpVndTeste {
namespace {

class TFixtureOpcoesImpVnd : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;
    std::unique_ptr<QDialog> janela;

    void SetUp() override { Prepara(b); }

    TFrmNovoOptionImpVnd* abre(int iCodVnd)
    {
        janela.reset();
        auto* w = MostraJanela<TFrmNovoOptionImpVnd>(janela, s("TFrmNovoOptionImpVnd"), *b.dm, nullptr, {{"iCodVnd", iCodVnd}});
        b.msg.ditas.clear();
        return w;
    }
    void fecha()
    {
        janela->reject();
        janela.reset();
    }
    QString obs(int iCodVnd) { return b.Valor(s("SELECT CM_OBS_VND FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}).toString(); }
    // This PC's printer for a roll width of the sale prints.
    void impressora(int mm, const QString& sCaminho)
    {
        const QVariant cfg = b.Valor(s("SELECT CM_COD_CFG_IMP_MTR FROM TAB_CFG_IMP_MTR WHERE CM_NOM_PC = 'TODOS'"));
        if (cfg.isNull())
            Executa(b, "INSERT INTO TAB_CFG_IMP_MTR (CM_COD_CFG_IMP_MTR, CM_NOM_PC, CM_USA_PDR) VALUES (900, 'TODOS', 'N')");
        b.Sql(s("INSERT INTO TAB_CAD_IMP_MTR (CM_COD_IMP_MTR, CM_COD_CFG_IMP_MTR, CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO, CM_CMH_IMP) "
                "SELECT 1000 + CM_COD_IMP_SAO, (SELECT CM_COD_CFG_IMP_MTR FROM TAB_CFG_IMP_MTR WHERE CM_NOM_PC = 'TODOS'), "
                "CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO, ? FROM TAB_CAD_IMP_SAO WHERE CM_JAN_ELA = ? AND CM_IMP_SAO = ?"),
              {sCaminho, s(ImpVndOpcoes::kJanelaMatricial), ImpVndOpcoes::TipoCaminho(mm)});
    }
};

// A stand-in for the remark dialog: accepted at once with the text given.
Janelas::TRegistro altObsImpVnd(const QString& sResposta)
{
    return Janelas::TRegistro{s("TFrmAltObs"), [sResposta](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                  auto* d = new QDialog(pai);
                                  QTimer::singleShot(0, d, [d, sResposta] {
                                      d->setProperty("sObs", sResposta);
                                      d->accept();
                                  });
                                  return d;
                              }};
}

// A quote has its own caption and neither the NF-e nor the purchase order; a sale has both.
// "Requisição de produtos" opens the requisition window over the quote.
TEST_F(TFixtureOpcoesImpVnd, OrcamentoEVenda)
{
    QVariantMap abertaCom;
    const Janelas::TRegistro reqProd(s("TFrmReqProd"), [&abertaCom](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &abertaCom] {
            for (const char* p : {"iCodOS", "iCodVnd", "iNumVnd"})
                abertaCom.insert(s(p), d->property(p));
            d->reject();
        });
        return d;
    });
    TFrmNovoOptionImpVnd* w = abre(kOrcamento);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("OPÇÕES DE IMPRESSÃO DO ORÇAMENTO"));
    EXPECT_FALSE(w->BtnPrepDocDanfe->isVisible());
    EXPECT_FALSE(w->BtnPedido->isVisible());
    EXPECT_FALSE(w->bVenda);
    w->BitBtn1->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{});
    EXPECT_EQ(abertaCom.value(s("iCodOS")).toInt(), -1);
    EXPECT_EQ(abertaCom.value(s("iCodVnd")).toInt(), kOrcamento);
    EXPECT_EQ(abertaCom.value(s("iNumVnd")), b.Valor(s("SELECT CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {kOrcamento}));
    fecha();
    w = abre(kVenda);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("OPÇÕES DE IMPRESSÃO DA VENDA"));
    EXPECT_TRUE(w->BtnPrepDocDanfe->isVisible());
    EXPECT_TRUE(w->BtnPedido->isVisible());
    EXPECT_TRUE(w->bVenda);
}

// "Pedido de produtos" of a sale starts the order generation over the sale's products, and tells
// when the sale has none.
TEST_F(TFixtureOpcoesImpVnd, PedidoDeProdutos)
{
    int iVndRecebida = 0, iOsRecebida = 0;
    const Janelas::TRegistro sel(s("TFrmSelProdutosPedido"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &iVndRecebida, &iOsRecebida] {
            iVndRecebida = d->property("iCodVnd").toInt();
            iOsRecebida = d->property("iCodOs").toInt();
            d->reject();
        });
        return d;
    });
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_COD_EST = 0 WHERE CM_COD_VND = ?"), {kVenda});
    TFrmNovoOptionImpVnd* w = abre(kVenda);
    ASSERT_TRUE(w);
    w->BtnPedido->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum produto a ser incluído no pedido.")});
    EXPECT_EQ(iVndRecebida, 0);
    fecha();
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS) VALUES (9901, 'PRODUTO DO PEDIDO', 'UN', 'AT')"));
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_COD_EST = 9901 WHERE CM_COD_VND = ?"), {kVenda});
    w = abre(kVenda);
    ASSERT_TRUE(w);
    w->BtnPedido->click();
    EXPECT_EQ(iVndRecebida, kVenda);
    EXPECT_EQ(iOsRecebida, -1);
}
// The options come back on the next opening, except the hidden codes and the preview.
TEST_F(TFixtureOpcoesImpVnd, OpcoesLembradas)
{
    TFrmNovoOptionImpVnd* w = abre(kVenda);
    ASSERT_TRUE(w);
    w->Rad89->setChecked(true);
    w->RadDaruma->setChecked(true);
    w->chkImpLoc->setChecked(true);
    w->chkOcultaEnd->setChecked(true);
    w->chkOcultacodProd->setChecked(true);
    w->ChkPre->setChecked(false);
    w->edtNumCopys->setText(s("2"));
    w->cxPageControl1->setCurrentIndex(2);
    fecha();
    w = abre(kVenda);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Rad89->isChecked());
    EXPECT_FALSE(w->Rad75->isChecked());
    EXPECT_TRUE(w->RadDaruma->isChecked());
    EXPECT_TRUE(w->chkImpLoc->isChecked());
    EXPECT_TRUE(w->chkOcultaEnd->isChecked());
    EXPECT_FALSE(w->chkOcultacodProd->isChecked());
    EXPECT_TRUE(w->ChkPre->isChecked());
    EXPECT_EQ(w->edtNumCopys->text(), s("2"));
    EXPECT_EQ(w->cxPageControl1->currentIndex(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmnovooptionimpvnd' AND CM_NOM_COMP = 'chkimploc'"))
                  .toInt(),
              1);
}

// The remark of an open sale is typed in place and stored without tabs; in a sale sent to the
// cash register a key asks first: No meets the status notice and changes nothing, Yes edits it in
// the remark dialog.
TEST_F(TFixtureOpcoesImpVnd, ObservacaoSobAGuarda)
{
    TFrmNovoOptionImpVnd* w = abre(kVenda);
    ASSERT_TRUE(w);
    w->DbRichObs->setFocus();
    w->DbRichObs->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->DbRichObs, s(" X"));
    w->DbRichObs->insertPlainText(s("\tY"));
    fecha();
    EXPECT_EQ(obs(kVenda), s("ENTREGAR PELA MANHÃ; LIGAR ANTES XY"));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();

    Executa(b, "UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 1");
    w = abre(kVenda);
    ASSERT_TRUE(w);
    b.msg.respostas = {false};
    QTest::keyClick(w->DbRichObs, Qt::Key_Z);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja alterar a observação dessa VENDA."),
                                          s("Essa venda está marcada como: CAIXA, Portanto não pode ser alterada.")}));
    EXPECT_EQ(w->DbRichObs->toPlainText(), s("ENTREGAR PELA MANHÃ; LIGAR ANTES XY"));
    fecha();
    EXPECT_EQ(obs(kVenda), s("ENTREGAR PELA MANHÃ; LIGAR ANTES XY"));

    const auto registro = altObsImpVnd(s("NOVA\tOBS"));
    w = abre(kVenda);
    ASSERT_TRUE(w);
    b.msg.respostas = {true};
    QTest::keyClick(w->DbRichObs, Qt::Key_Z);
    EXPECT_EQ(obs(kVenda), s("NOVAOBS"));
    EXPECT_EQ(w->DbRichObs->toPlainText(), s("NOVAOBS"));
}

// "Salvar em PDF": the file chosen, under the suggested "VND_" + number, told when written; a
// cancelled choice writes nothing.
TEST_F(TFixtureOpcoesImpVnd, SalvaPdf)
{
    TFrmNovoOptionImpVnd* w = abre(kOrcamento);
    ASSERT_TRUE(w);
    QString sugerido;
    w->EscolheArquivoPDF = [&](const QString& s_) {
        sugerido = s_;
        return QString();
    };
    w->BtnSalvaPDF->click();
    EXPECT_EQ(sugerido, s("VND_7"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const QString sArquivo = pasta.filePath(s("Orcamento_Sete"));
    w->EscolheArquivoPDF = [&](const QString&) { return sArquivo; };
    w->chkOcultacodProd->setChecked(true);
    w->BtnSalvaPDF->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
    const QString t = TextoPdf(sArquivo + s(".PDF"));
    EXPECT_TRUE(t.contains(s("Orçamento:")));
    EXPECT_FALSE(t.contains(s("FLT01")));
    EXPECT_TRUE(w->BtnSalvaPDF->isEnabled());
}

// The e-mail goes to the local server with the PDF "VND_40.pdf" attached; the file made for it is
// gone afterwards. A walk-in document is addressed to no customer.
TEST_F(TFixtureOpcoesImpVnd, EmailComPdf)
{
    TServidorSmtp srv(SmtpComTls());
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_MAIL_CLI = 'joao@cliente.test' WHERE CM_COD_CLI = 20"));
    UsuarioNaContaPadraoSmtp(b, srv.Porta());
    b.dm->sLogado = s("MARIA");
    TFrmNovoOptionImpVnd* w = abre(kVenda);
    ASSERT_TRUE(w);
    QStringList anexos;
    QString sArquivo;
    int iCli = 0;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        for (int i = 0; i < e->ListAnexos->count(); ++i)
            anexos << e->ListAnexos->item(i)->text();
        if (!e->Anexos().isEmpty())
            sArquivo = e->Anexos().first()->caminho;
        iCli = e->property("iCodCli").toInt();
        e->EdtPara->setText(s("joao@cliente.test"));
        e->EdtAssunto->setText(s("Sua venda"));
        e->BtnEnviar->click();
        if (e->isVisible())
            e->reject();
    });
    w->btnenviaOs->click();
    ASSERT_EQ(anexos, QStringList{s("VND_40.pdf")}) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(iCli, kCliente);
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(recebidas[0].dados.contains("VND_40.pdf"));
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64
    // The station's own folder, apart from the quotes' files of the same number.
    EXPECT_TRUE(sArquivo.startsWith(QFileInfo(Texto::GeraNomeArqPDF(s("VND_40"))).path() + s("/VENDA/")));
    EXPECT_FALSE(QFile::exists(sArquivo));

    Executa(b, "UPDATE TAB_VND_BAL SET CM_COD_CLI = 1 WHERE CM_COD_VND = 2");
    w = abre(kOrcamento);
    ASSERT_TRUE(w);
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        iCli = e->property("iCodCli").toInt();
        sArquivo = e->Anexos().isEmpty() ? QString() : e->Anexos().first()->caminho;
        e->reject();
    });
    w->btnenviaOs->click();
    EXPECT_EQ(iCli, -1);
    EXPECT_TRUE(sArquivo.contains(s("/ORCAMENTO/VND_7.pdf"))) << sArquivo.toStdString();
    EXPECT_FALSE(QFile::exists(sArquivo));
}

// The roll print goes to this PC's printer of the width checked; without a width it is refused,
// and "Pular" that is no number is read as 3.
TEST_F(TFixtureOpcoesImpVnd, BobinaNaImpressoraDaLargura)
{
    TImpressoraRede rede;
    impressora(80, rede.Caminho());
    TFrmNovoOptionImpVnd* w = abre(kVenda);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtImpMatricial->text(), s("NÃO SELECIONADA")); // 75 mm has none
    QTest::mouseClick(w->Rad80, Qt::LeftButton);
    EXPECT_EQ(w->EdtImpMatricial->text(), rede.Caminho());
    w->EdtPulaLinhas->setText(s("abc"));
    w->cxButton1->click();
    EXPECT_EQ(w->EdtPulaLinhas->text(), s("3"));
    EXPECT_EQ(w->iPulaLinhas, 3);
    const QList<QByteArray> docs = rede.Documentos();
    ASSERT_EQ(docs.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(docs[0].contains("VENDA:40"));
    EXPECT_TRUE(docs[0].contains(QByteArray(48, '-')));

    for (QRadioButton* r : {w->Rad75, w->Rad80, w->Rad89}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    b.msg.ditas.clear();
    w->cxButton1->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar um modelo de bobina antes de imprimir.")});
}

// "Nr. cópias:" reaches the preview's printer and repeats the thermal receipt; text that is no
// number is one copy.
TEST_F(TFixtureOpcoesImpVnd, CopiasNaPreviaENaTermica)
{
    TFrmNovoOptionImpVnd* w = abre(kVenda);
    ASSERT_TRUE(w);
    w->edtNumCopys->setText(s("2"));
    const TPreviaVista previa = FechaPreviaAoAbrir([w] { w->btnImptinta->click(); });
    EXPECT_FALSE(previa.nome.isEmpty());
    EXPECT_EQ(previa.paginas, 1);
    EXPECT_EQ(previa.copias, 2);
    {
        TImpressoraRede rede(2);
        b.inst.Escreve(s("DarumaFramework.ini"), rede.Caminho().toLatin1() + "\r\n");
        w->RadDaruma->setChecked(true);
        w->cxButton3->click();
        const QList<QByteArray> docs = rede.Documentos();
        ASSERT_EQ(docs.size(), 2) << b.msg.Textos().join(s("|")).toStdString();
        EXPECT_EQ(docs[0], docs[1]);
        EXPECT_TRUE(docs[0].contains("VENDA NR:40"));
    }
    {
        TImpressoraRede rede(1);
        b.inst.Escreve(s("DarumaFramework.ini"), rede.Caminho().toLatin1() + "\r\n");
        w->edtNumCopys->setText(s("duas"));
        w->cxButton3->click();
        EXPECT_EQ(rede.Documentos().size(), 1);
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s("|")).toStdString();
}

// F9 in the sale window saves a sale in progress (it gets its number), opens the print options
// on it, and from there the sale goes to a PDF.
TEST_F(TFixtureOpcoesImpVnd, F9DaVendaAteOPdf)
{
    Executa(b, "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VAL_TOT, CM_VAL_DES) "
               "VALUES (5, NULL, 'VENDA', 'EM ABERTO', 20, 'JOÃO DA SILVA', 0, 0)");
    Item(b, 51, 5, "001", -1, "KIT99", "KIT DE LIMPEZA", "UN", 3, 7, 0);
    std::unique_ptr<QDialog> jVenda;
    auto* venda = MostraJanela<TFrmNovoVenda>(jVenda, s("TFrmNovoVenda"), *b.dm, nullptr, {{"iCodVnd", 5}});
    ASSERT_TRUE(venda);
    b.msg.ditas.clear();
    const QString sArquivo = pasta.filePath(s("Venda_F9.pdf"));
    int iAberta = 0;
    QuandoAbrir<TFrmNovoOptionImpVnd>([&](TFrmNovoOptionImpVnd* w) {
        iAberta = w->iCodVnd;
        w->EscolheArquivoPDF = [&](const QString&) { return sArquivo; };
        w->ChkPre->setChecked(false);
        w->BtnSalvaPDF->click();
        w->reject();
    });
    QTest::keyClick(venda, Qt::Key_F9);
    EXPECT_EQ(iAberta, 5);
    const int iNum = b.Valor(s("SELECT CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = 5")).toInt();
    EXPECT_GT(iNum, 0);
    ASSERT_TRUE(QFile::exists(sArquivo)) << b.msg.Textos().join(s("|")).toStdString();
    const QString t = TextoPdf(sArquivo);
    EXPECT_TRUE(t.contains(s("VENDA:")));
    EXPECT_TRUE(t.contains(QString::number(iNum)));
    EXPECT_TRUE(t.contains(s("KIT DE LIMPEZA")));
    EXPECT_TRUE(t.contains(s("21,00")));
    EXPECT_EQ(venda->EdtNumero->text(), QString::number(iNum));
}

} // namespace
} // namespace ImpVndTeste
