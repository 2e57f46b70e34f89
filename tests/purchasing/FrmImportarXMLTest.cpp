// The XML import window driven offscreen: the reading's checks in order, the pages reached only
// through their buttons, a new supplier and the repeated code chosen in its own window, and the
// entry written with its products.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "purchasing/FrmComparaPedidoNFE.h"
#include "purchasing/FrmEditaValProd.h"
#include "purchasing/FrmImportarXML.h"
#include "purchasing/FrmNovosProd.h"
#include "purchasing/FrmSelItemXML.h"
#include "ui/Editores.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString fixtureFrmImportarXML(const char* nome)
{
    return s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/") + s(nome);
}

QByteArray fixtureImportaXml2(const char* nome)
{
    QFile f(fixtureFrmImportarXML(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

class FrmImportarXML_ : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    // The supplier of nfe310_proc_cpf.xml and its item's product (60, bought at 20,00, sold at
    // 100,00), linked by the supplier's code.
    // The supplier's oil, kept in stock by the can (not in the file's taxable litres: each of the
    // invoice's 3 enters as one).
    void oleoDoFornecedor()
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR, CM_PES_SOA) VALUES (9, 'JOAO', '12345678909', 'F')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_ACR_CMP, CM_VAL_CUST, "
                "CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, "
                "CM_DESTINACAO, CM_CFOP_ENT_PDR) VALUES (60, 'OLEO 5W30', 'UN', 'AT', 20, 0, 20, 400, 100, 0, 0, 0, 0, 0, 0, 0, "
                "'VENDA', 'S')"));
        b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 60, 9, 'OL-5W30')"));
    }
};

} // namespace

TEST_F(FrmImportarXML_, TheReadingChecksThePathAndRefusesAFileThatIsNoNFe)
{
    auto* w = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("LEITURA DE ARQUIVO XML (NF-e)"));
    struct Caso {
        QString caminho;
        const char* aviso;
    };
    // A file of 50 MB is refused before it is read.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString grande = pasta.filePath(s("grande.xml"));
    QFile arquivoGrande(grande);
    ASSERT_TRUE(arquivoGrande.open(QIODevice::WriteOnly) && arquivoGrande.resize(50 * 1024 * 1024));
    arquivoGrande.close();
    const Caso casos[] = {
        {QString(), "Necessário selecionar um arquivo XML."},
        {s("/tmp/nota.txt"), "Necessário selecionar um arquivo do TIPO *.XML."},
        {s("/tmp/nao-existe.xml"), "Arquivo XML não encontrado no caminho informado. Verifique o caminho e tente novamente."},
        {fixtureFrmImportarXML("ruim_truncado.xml"), "O arquivo XML selecionado não é uma NF-e ou está com problemas."},
        {fixtureFrmImportarXML("ruim_digito.xml"),
         "O dígito verificador da chave de acesso do XML está errado: a chave 43241111222333000181550010001234561102030403 "
         "termina em 3, e o dígito certo para os seus 43 primeiros caracteres é 2. O arquivo foi alterado ou não é o XML "
         "dessa NF-e."},
        {grande, "O arquivo XML tem 50,0 MB, e o limite para o XML de uma NF-e é 1 MB (a SEFAZ não autoriza uma NF-e maior "
                 "que 500 KB). Verifique se o arquivo escolhido é o XML da NF-e."},
    };
    for (const Caso& k : casos) {
        w->EdtCaminho->setText(k.caminho);
        w->BtnProc->click();
        EXPECT_EQ(ultima(), s(k.aviso));
        EXPECT_EQ(w->iPagina, 0);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_XML")).toInt(), 0);
    // The tabs themselves do not move the wizard.
    w->cxPageControl1->setCurrentIndex(2);
    EXPECT_EQ(ultima(), s("Utilize os botões: AVANÇAR e ANTERIOR."));
    EXPECT_EQ(w->cxPageControl1->currentIndex(), 0);
}

TEST_F(FrmImportarXML_, ANewSupplierAndTheChosenRepeatedItemBecomeTheEntry)
{
    auto* w = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
    ASSERT_TRUE(w);
    w->EdtCaminho->setText(fixtureFrmImportarXML("nfe400_proc_simples.xml"));
    w->BtnProc->click();
    ASSERT_EQ(w->iPagina, 1);
    EXPECT_EQ(w->EdtChave->text(), s("43241111222333000181550010001234561102030402"));
    EXPECT_EQ(w->EdtAmbiente->text(), s("PRODUÇÃO"));
    w->BtnAvancar1->click();
    ASSERT_EQ(w->iPagina, 2);
    // No supplier yet: the sender page asks for one.
    w->BtnAvancar2->click();
    EXPECT_EQ(ultima(), s("Necessário selecionar o fornecedor por meio do botão: SELECIONAR CORRESPONDENTE - ou marcar a "
                          "opção: CADASTRAR COMO NOVO."));
    EXPECT_EQ(w->iPagina, 2);
    w->ChkNovoFornecedor->click();
    w->BtnAvancar2->click();
    ASSERT_EQ(w->iPagina, 3);
    EXPECT_EQ(w->GrdItens->rowCount(), 3);

    QuandoAbrir<TFrmSelItemXML>([](TFrmSelItemXML* sel) {
        sel->GrdItens->setCurrentCell(1, 0);
        sel->BtnSelecionar->click();
    });
    QList<int> listados;
    QuandoAbrir<TFrmNovosProd>([&listados](TFrmNovosProd* n) {
        listados = n->Produtos();
        n->BtnConcluido->click();
    });
    w->BtnConcluir->click();
    EXPECT_EQ(listados.size(), 2); // the new products, shown once the entry is written
    EXPECT_EQ(ultima(), s("Importado com sucesso."));
    EXPECT_TRUE(w->bImportou);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 3);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_FOR WHERE CM_CNPJ_FOR = '11222333000181'")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT P.CM_DES_PROD FROM TAB_ITE_NF I JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                        "WHERE I.CM_NUM_ITE_XML = 1"))
                  .toString(),
              s("VELA DE IGNIÇÃO (BRINDE LOTE 2)"));
    // Each product holds its lines' quantities once, in every counter.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD P WHERE EXISTS (SELECT 1 FROM TAB_ITE_NF I WHERE I.CM_COD_EST = "
                        "P.CM_COD_EST) AND (SELECT SUM(I.CM_QTD_PEC) FROM TAB_ITE_NF I WHERE I.CM_COD_EST = P.CM_COD_EST) "
                        "NOT IN (P.CM_ENT_EST + 0, P.CM_QTD_EST + 0, P.CM_QTD_DSP + 0)"))
                  .toInt(),
              0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD P WHERE P.CM_ENT_EST <> P.CM_QTD_EST OR P.CM_QTD_EST <> P.CM_QTD_DSP"))
                  .toInt(),
              0);
}

// From a purchase order: the order's lines shown beside the invoice's first; cancelled there the
// import stops and the order stays; continued, the entry is written and the order deleted with it.
TEST_F(FrmImportarXML_, FromAnOrderTheComparisonComesFirstAndTheOrderGoesWithTheEntry)
{
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR) VALUES (3, 'DISTRIBUIDORA', '11222333000181')"));
    b.Sql(s("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_COD_FOR, CM_NR_PED, CM_SIT_CAO) VALUES (40, 3, '40', 'ENVIADO')"));
    b.Sql(s("INSERT INTO TAB_ITE_PED (CM_COD_ITE_PED, CM_COD_PED, CM_COD_PEC, CM_DES_ITE, CM_QTD_ENTR, CM_UNI_DAD_ENTR, "
            "CM_VAL_UNI, CM_VAL_TOT) VALUES (1, 40, 'VEL-01', 'VELA', 8, 'PC', 5, 40)"));
    const auto abre = [this] {
        auto* w = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
        w->bComparaPedido = true;
        w->iCodPedido = 40;
        w->EdtCaminho->setText(fixtureFrmImportarXML("nfe400_proc_simples.xml"));
        return w;
    };
    int xml = 0, pedido = 0;
    QuandoAbrir<TFrmComparaPedidoNFE>([&](TFrmComparaPedidoNFE* c) {
        xml = c->GrdXML->rowCount();
        pedido = c->GrdPedido->rowCount();
        c->BtnCancelar->click();
    });
    TFrmImportarXML* w = abre();
    w->BtnProc->click();
    EXPECT_EQ(xml, 3);
    EXPECT_EQ(pedido, 1);
    EXPECT_EQ(ultima(), s("O usuário cancelou a importação."));
    EXPECT_EQ(w->iPagina, 0);

    QuandoAbrir<TFrmComparaPedidoNFE>([](TFrmComparaPedidoNFE* c) { c->BtnContinuar->click(); });
    w->BtnProc->click();
    ASSERT_EQ(w->iPagina, 1);
    w->BtnAvancar1->click();
    w->BtnAvancar2->click();
    ASSERT_EQ(w->iPagina, 3);
    QuandoAbrir<TFrmSelItemXML>([](TFrmSelItemXML* sel) { sel->BtnSelecionar->click(); });
    QuandoAbrir<TFrmNovosProd>([](TFrmNovosProd* n) { n->BtnConcluido->click(); });
    w->BtnConcluir->click();
    EXPECT_TRUE(w->bImportou);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED = 40")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED WHERE CM_COD_PED = 40")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF WHERE CM_COD_FOR = 3")).toInt(), 1);
}

// An order another station deleted meanwhile: the entry is not written.
TEST_F(FrmImportarXML_, AnOrderGoneMeanwhileKeepsTheEntryOut)
{
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR) VALUES (3, 'DISTRIBUIDORA', '11222333000181')"));
    TImportaXml imp(*b.dm);
    ASSERT_TRUE(imp.Le(fixtureImportaXml2("nfe310_proc_cpf.xml"), nullptr));
    imp.MarcaNovoFornecedor(true);
    imp.iCodPedido = 41;
    EXPECT_THROW(imp.Conclui({}), TErroBanco);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_DES_PROD STARTING WITH 'ÓLEO'")).toInt(), 0);
}

// An item of a registered product, as the import opens by default: dated today, its sale value
// kept and shown once (the product's, after the entry); the sale-value editor after the import
// shows and starts from that same value, with no second sale value where the shop has none.
TEST_F(FrmImportarXML_, AKeptSaleValueIsTheOneShownAndTheOneTheEditorStartsFrom)
{
    oleoDoFornecedor();
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_EDT_VAL_VND = 'S', CM_PED_TIP_VAL = 'N'"));

    auto* w = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->ChkManValVnd->isChecked());
    w->EdtCaminho->setText(fixtureFrmImportarXML("nfe310_proc_cpf.xml"));
    w->BtnProc->click();
    ASSERT_EQ(w->iPagina, 1);
    EXPECT_EQ(w->EdtEntrada->date(), RelogioFiscal::Hoje(*b.dm));
    b.msg.respostas = {true}; // a homologation invoice, taken all the same
    w->BtnAvancar1->click();
    ASSERT_EQ(w->iPagina, 2);
    w->BtnAvancar2->click();
    ASSERT_EQ(w->iPagina, 3);
    ASSERT_EQ(w->GrdItens->rowCount(), 1);
    EXPECT_TRUE(w->GrpCorrespondente->isVisible());
    EXPECT_TRUE(w->ChkItemManVnd->isChecked());
    EXPECT_TRUE(w->EdtValCust->isVisible());
    for (QWidget* venda : std::initializer_list<QWidget*>{w->EdtValVnd, w->EdtPorLcr, w->EdtValVrj, w->EdtDesVrj})
        EXPECT_FALSE(venda->isVisible()) << venda->objectName().toStdString();
    EXPECT_TRUE(w->EdtApos->text().endsWith(s("Venda 100,00"))) << w->EdtApos->text().toStdString();

    QStringList cabecalhos, valores;
    QList<bool> ocultas;
    QString inicial;
    QuandoAbrir<TFrmEditaValProd>([&](TFrmEditaValProd* e) {
        for (int c = 0; c < e->GrdItens->columnCount(); ++c) {
            cabecalhos << e->GrdItens->horizontalHeaderItem(c)->text();
            valores << e->GrdItens->item(0, c)->text();
            ocultas << e->GrdItens->isColumnHidden(c);
        }
        e->GrdItens->setCurrentCell(0, 0);
        emit e->GrdItens->cellClicked(0, 0);
        inicial = e->EdtNovoValor->text();
        e->reject();
    });
    w->BtnConcluir->click();
    EXPECT_TRUE(w->bImportou);
    ASSERT_EQ(cabecalhos.size(), 9);
    EXPECT_EQ(cabecalhos.at(6), s("Valor de venda"));
    EXPECT_EQ(valores.at(6), s("100,00"));
    EXPECT_EQ(valores.at(4), s("113,00")); // the product's new cost
    EXPECT_EQ(ocultas, (QList<bool>{false, false, false, false, false, false, false, true, true}));
    EXPECT_EQ(inicial, s("100,00"));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_EST = 60")).toDouble(), 100.0);
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_NF FROM TAB_CAD_NF")).toDate(), RelogioFiscal::Hoje(*b.dm));
}

// One supplier NF-e read at two stations before either concludes: the first "Concluir" writes the
// entry, the second is refused with the entry it would repeat and writes nothing (the stock holds
// the invoice's quantity once); a later reading of the file is refused at once.
TEST_F(FrmImportarXML_, AnInvoiceReadAtTwoStationsIsEnteredOnce)
{
    oleoDoFornecedor();
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_EDT_VAL_VND = 'N'"));
    const auto ateOsItens = [&](TFrmImportarXML* w) {
        w->EdtCaminho->setText(fixtureFrmImportarXML("nfe310_proc_cpf.xml"));
        w->BtnProc->click();
        ASSERT_EQ(w->iPagina, 1);
        b.msg.respostas = {true}; // a homologation invoice, taken all the same
        w->BtnAvancar1->click();
        w->BtnAvancar2->click();
        ASSERT_EQ(w->iPagina, 3);
    };
    std::unique_ptr<QDialog> janela2;
    auto* primeira = MostraJanela<TFrmImportarXML>(janela, s("TFrmImportarXML"), *b.dm);
    auto* segunda = MostraJanela<TFrmImportarXML>(janela2, s("TFrmImportarXML"), *b.dm);
    ASSERT_TRUE(primeira && segunda);
    ateOsItens(primeira);
    ateOsItens(segunda);
    primeira->BtnConcluir->click();
    ASSERT_TRUE(primeira->bImportou);
    const QVariantMap entrada = b.Linha(s("SELECT CM_COD_NF, CM_NR_NF FROM TAB_CAD_NF"));
    ASSERT_FALSE(entrada.isEmpty());
    segunda->BtnConcluir->click();
    EXPECT_FALSE(segunda->bImportou);
    const QString recusa = s("Essa NF-e já foi importada: é a ENTRADA DE PRODUTO de código %1 (NF número %2, de %3). Uma NF-e "
                             "entra no estoque uma única vez, e nada foi gravado agora.")
                               .arg(entrada.value(s("CM_COD_NF")).toString(), entrada.value(s("CM_NR_NF")).toString().trimmed(),
                                    RelogioFiscal::Hoje(*b.dm).toString(s("dd/MM/yyyy")));
    EXPECT_EQ(ultima(), recusa);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 60")).toDouble(), 3.0);

    // Read again, the file is refused before its pages.
    std::unique_ptr<QDialog> janela3;
    auto* terceira = MostraJanela<TFrmImportarXML>(janela3, s("TFrmImportarXML"), *b.dm);
    ASSERT_TRUE(terceira);
    terceira->EdtCaminho->setText(fixtureFrmImportarXML("nfe310_proc_cpf.xml"));
    terceira->BtnProc->click();
    EXPECT_EQ(ultima(), recusa);
    EXPECT_EQ(terceira->iPagina, 0);
}
