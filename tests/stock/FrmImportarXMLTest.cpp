// The XML import window driven offscreen: the reading's checks in order, the pages reached only
// through their buttons, a new supplier and the repeated code chosen in its own window, and the
// entry written with its products.
#include "core/Utf8.h"
#include "shell/modulo/DMPrincipal.h"
#include "stock/FrmImportarXML.h"
#include "stock/FrmNovosProd.h"
#include "stock/FrmSelItemXML.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString fixtureFrmImportarXML(const char* nome)
{
    return s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/") + s(nome);
}

class FrmImportarXML_ : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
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
    const Caso casos[] = {
        {QString(), "Necessário selecionar um arquivo XML."},
        {s("/tmp/nota.txt"), "Necessário selecionar um arquivo do TIPO *.XML."},
        {s("/tmp/nao-existe.xml"), "Arquivo XML não encontrado no caminho informado. Verifique o caminho e tente novamente."},
        {fixtureFrmImportarXML("ruim_digito.xml"), "O arquivo XML selecionado não é uma NF-e ou está com problemas."},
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
}
