// The "PRODUTOS" and "SERVIÇOS" pages of the NF-e window driven offscreen on a real database:
// the commands under the grids (removal, registers, "Incluir um serviço"), the loads of the
// product page, the CSOSN 500 calculator, the import additions, the regime choice laying the ICMS
// page out again, and the ISSQN amount and municipality shortcuts of a service line.
#include "AbrePrepNFeTeste.h"
#include "LinhasNFeTeste.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmAdicoesII.h"
#include "fiscal/nfe/preparacao/FrmCalculaCSOSN500.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "services/FrmPesqServGeral.h"
#include "ui/Editores.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace LinhasNFeTeste;

class FrmNovoPrepNFELinhas : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;
    std::unique_ptr<TPrepNFe> prep;
    int iCod = 0;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        FixturaNFe::ImpostosNFe(*b.dm);
        Servico(b);
        prep = std::make_unique<TPrepNFe>(*b.dm);
        iCod = Documento(*prep, "CM_COD_CLI", base.iCodCliMG);
    }
    void lote(const QString& sStatus)
    {
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCod, sStatus});
    }
    void abre()
    {
        w = AbrePrepNFe(janela, *b.dm, iCod);
        ASSERT_NE(w, nullptr);
        b.msg.ditas.clear();
    }
    QVariant item(const char* sColuna, int iChave)
    {
        return b.Valor(s("SELECT %1 FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?").arg(QString::fromLatin1(sColuna)), {iChave});
    }
    // The class names of the windows opened over the NF-e window meanwhile; each is closed at once.
    QStringList& vigiaJanelas()
    {
        auto* t = new QTimer(w);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QDialog*>(m); d && d != w) {
                m_abertas << QString::fromLatin1(d->metaObject()->className());
                m_iCodAbre = d->property("iCodAbre").toInt();
                d->reject();
            }
        });
        t->start();
        return m_abertas;
    }

    // The product the last window watched was asked to open on.
    int iCodAbre() const { return m_iCodAbre; }

private:
    QStringList m_abertas;
    int m_iCodAbre = 0;
};

TEST_F(FrmNovoPrepNFELinhas, CadastroSemLinhaSoAvisaQueNenhumaFoiSelecionada)
{
    abre();
    const QStringList& abertas = vigiaJanelas();
    w->BtnCadProduto->click();
    w->BtnCadServico->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum produto selecionado"), s("Nenhum serviço selecionado")}));
    EXPECT_TRUE(abertas.isEmpty());
}

TEST_F(FrmNovoPrepNFELinhas, CadastroDeUmaLinhaSemDireitoOuSemCadastroNaoAbreNada)
{
    Linha(*prep, false, s("FILTRO"), 30); // typed in: no catalogue product
    const int iProduto = Linha(*prep, false, s("VELA"), 20);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_COD_EST = ? WHERE CM_COD_ITE_DANFE = ?"), {FixturaNFe::kProdImpPadrao, iProduto});
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'BALCAO', 'BALCAO')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (101, 7, 20, 1)"));
    b.dm->iCodLogado = 7;
    abre();
    const QStringList& abertas = vigiaJanelas();
    w->BtnCadProduto->click();
    w->GridProdDanfe->selectRow(1);
    w->BtnCadProduto->click();
    ASSERT_EQ(b.msg.Textos().size(), 2) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(b.msg.Textos()[0], s("Esse produto não existe no cadastro."));
    EXPECT_EQ(b.msg.Textos()[1], s("Usuário ativo não possui acesso ao cadastro de produtos."));
    // The product register's right was asked for, and refused.
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 20);
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(s(", ")).toStdString();
}

TEST_F(FrmNovoPrepNFELinhas, CadastroDoProdutoAbreNaPecaDaLinha)
{
    const int iProduto = Linha(*prep, false, s("VELA"), 20);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_COD_EST = ? WHERE CM_COD_ITE_DANFE = ?"), {FixturaNFe::kProdImpPadrao, iProduto});
    abre();
    const QStringList& abertas = vigiaJanelas();
    w->BtnCadProduto->click();
    EXPECT_EQ(abertas, QStringList{s("TFrmNovoCadProd")});
    EXPECT_EQ(iCodAbre(), FixturaNFe::kProdImpPadrao);
}

TEST_F(FrmNovoPrepNFELinhas, RemoverProdutoPerguntaELevaSuasAdicoes)
{
    const int iFiltro = Linha(*prep, false, s("FILTRO"), 30);
    const int iVela = Linha(*prep, false, s("VELA"), 70);
    Adicao(b, iCod, iFiltro, 1);
    Adicao(b, iCod, iFiltro, 2);
    abre();
    ASSERT_EQ(w->PaginasProduto->GridAdicoes->rowCount(), 2);

    b.msg.respostas = {false};
    w->BtnDelProd->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja remover o produto (FILTRO) da NF-e?")});
    EXPECT_EQ(Linhas(b, iCod, kLinhaProduto), 2);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnDelProd->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja remover o produto (FILTRO) da NF-e?"), s("O produto foi removido com sucesso da NF-e.")}));
    EXPECT_EQ(Linhas(b, iCod, kLinhaProduto), 1);
    EXPECT_EQ(Adicoes(b, iFiltro), 0);
    ASSERT_EQ(w->GridProdDanfe->model()->rowCount(), 1);
    EXPECT_EQ(w->PaginaICMS->Linha()->Chave(), iVela);
    EXPECT_EQ(w->PaginasProduto->GridAdicoes->rowCount(), 0);
    EXPECT_EQ(w->findChild<QLineEdit*>(s("EdtCM_TOT_PROD"))->text(), s("70,00"));
}

TEST_F(FrmNovoPrepNFELinhas, RemoverSemLinhaOuDeDocumentoEnviadoNaoRemoveNada)
{
    abre();
    w->BtnDelProd->click();
    w->BtnDelSv->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum produto selecionado para ser removido da NF-e."),
                                           s("Nenhum serviço selecionado para ser removido da NF-e.")}));
    w->close();
    Linha(*prep, true, s("MÃO DE OBRA"), 50);
    lote(s("AT"));
    abre();
    b.msg.respostas = {true};
    w->BtnDelSv->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada.")});
    EXPECT_EQ(Linhas(b, iCod, kLinhaServico), 1);
}

// A product line that came without a code gets one typed in its grid cell, as the user does
// (F2 on the cell, the text, Enter): it is stored at once. A code longer than its column is
// refused with the field named and the line keeps what it had; the other cells stay read-only;
// a document already sent keeps its lines.
TEST_F(FrmNovoPrepNFELinhas, CodigoDigitadoNaGradeFicaGravado)
{
    const int iLinha = Linha(*prep, false, s("FILTRO"), 30);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_COD_PROD = NULL WHERE CM_COD_ITE_DANFE = ?"), {iLinha});
    abre();
    auto* m = qobject_cast<TModeloLinhasPrepNFe*>(w->GridProdDanfe->model());
    ASSERT_NE(m, nullptr);
    const int iColCodigo = m->Coluna(s("CM_COD_PROD"));
    const QModelIndex codigo = m->index(0, iColCodigo);
    EXPECT_TRUE(m->flags(codigo) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, m->Coluna(s("CM_VAL_TOT")))) & Qt::ItemIsEditable);
    const auto digita = [&](const QString& texto) {
        QApplication::setActiveWindow(w);
        w->GridProdDanfe->setFocus();
        w->GridProdDanfe->setCurrentIndex(codigo);
        QTest::keyClick(w->GridProdDanfe, Qt::Key_F2);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : w->GridProdDanfe->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e; // the editor of an earlier edit may linger hidden until deleted
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the editor's text on its next turn
    };
    digita(s("FLT-20"));
    EXPECT_EQ(item("CM_COD_PROD", iLinha).toString(), s("FLT-20"));
    EXPECT_EQ(codigo.data().toString(), s("FLT-20"));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();

    digita(QString(61, QLatin1Char('9')));
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_TRUE(b.msg.Textos()[0].contains(s("Código"))) << b.msg.Textos()[0].toStdString();
    EXPECT_TRUE(b.msg.Textos()[0].contains(s("60"))) << b.msg.Textos()[0].toStdString();
    EXPECT_EQ(item("CM_COD_PROD", iLinha).toString(), s("FLT-20"));
    EXPECT_EQ(codigo.data().toString(), s("FLT-20"));

    w->close();
    lote(s("AT"));
    abre();
    b.msg.respostas = {};
    auto* m2 = qobject_cast<TModeloLinhasPrepNFe*>(w->GridProdDanfe->model());
    EXPECT_FALSE(m2->setData(m2->index(0, iColCodigo), s("OUTRO")));
    EXPECT_EQ(item("CM_COD_PROD", iLinha).toString(), s("FLT-20"));
}

struct CasoIncluiServicoLinhas {
    const char* status; // "" when the document was never sent
    const char* aviso;
};

class FrmNovoPrepNFELinhasIncluiServico : public FrmNovoPrepNFELinhas,
                                          public ::testing::WithParamInterface<CasoIncluiServicoLinhas> {};

TEST_P(FrmNovoPrepNFELinhasIncluiServico, SoEmDocumentoNaoEnviado)
{
    const CasoIncluiServicoLinhas& c = GetParam();
    if (*c.status)
        lote(s(c.status));
    abre();
    bool bAbriu = false;
    QuandoAbrir<TFrmPesqServGeral>([&](TFrmPesqServGeral* d) {
        bAbriu = true;
        EXPECT_TRUE(d->bSeleciona);
        EXPECT_TRUE(d->bNFE);
        // The service picked as the user does: found by its code, Enter on the list.
        DigitaEm(d->EdtPesq, s("ALN-3D"));
        d->Filtra();
        ASSERT_GE(d->wwDBGrid4->model()->rowCount(), 1);
        d->wwDBGrid4->setCurrentIndex(d->wwDBGrid4->model()->index(0, 0));
        d->wwDBGrid4DblClick();
        if (d->isVisible())
            d->reject();
    });
    w->BtnIncluirServico->click();
    EXPECT_TRUE(bAbriu);
    if (*c.aviso) {
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_EQ(Linhas(b, iCod, kLinhaServico), 0);
        EXPECT_EQ(w->GridSvDanfe->model()->rowCount(), 0);
        return;
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
    ASSERT_EQ(Linhas(b, iCod, kLinhaServico), 1);
    ASSERT_EQ(w->GridSvDanfe->model()->rowCount(), 1);
    TRegistroNFe* l = w->PaginaImpostosSv->Linha();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Texto(s("CM_DES_PROD")), s("ALINHAMENTO 3D"));
    EXPECT_DOUBLE_EQ(item("CM_TOT_ISSQN", l->Chave()).toDouble(), 10);
    EXPECT_EQ(w->findChild<QLineEdit*>(s("EdtCM_TOT_SV"))->text(), s("200,00"));
}

INSTANTIATE_TEST_SUITE_P(Status, FrmNovoPrepNFELinhasIncluiServico,
                         ::testing::Values(CasoIncluiServicoLinhas{"", ""}, CasoIncluiServicoLinhas{"PR", ""},
                                           CasoIncluiServicoLinhas{"EV", "Essa NF-e foi enviada, portanto, não pode ser modificada."},
                                           CasoIncluiServicoLinhas{"ED", "Essa NF-e foi enviada, portanto, não pode ser modificada."},
                                           CasoIncluiServicoLinhas{"AT", "Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada."}));

TEST_F(FrmNovoPrepNFELinhas, RegimeTrocadoRefazAPaginaDoICMSNaMesmaLinha)
{
    const int iLinha = Linha(*prep, false, s("FILTRO"), 30);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CSOSN = 102 WHERE CM_COD_ITE_DANFE = ?"), {iLinha});
    abre();
    TPaginaICMSNFe* icms = w->PaginaICMS;
    const auto abaVisivel = [&](QWidget* aba) { return icms->cxPageImpostos->isTabVisible(icms->cxPageImpostos->indexOf(aba)); };
    ASSERT_TRUE(abaVisivel(icms->TabICMS));
    EXPECT_FALSE(icms->PnlSituNormal->isHidden());

    icms->RdbSimplesNacional->click();
    EXPECT_EQ(item("CM_REG_TRI", iLinha).toString(), s("S"));
    EXPECT_EQ(icms->Linha()->Chave(), iLinha);
    // CSOSN 102 uses no tab at all.
    EXPECT_FALSE(abaVisivel(icms->TabICMS));
    EXPECT_FALSE(icms->PnlSituSimples->isHidden());
    EXPECT_TRUE(icms->PnlSituNormal->isHidden());

    icms->RdbTributacaoNormal->click();
    EXPECT_EQ(item("CM_REG_TRI", iLinha).toString(), s("N"));
    EXPECT_TRUE(abaVisivel(icms->TabICMS));
    EXPECT_FALSE(icms->PnlSituNormal->isHidden());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

TEST_F(FrmNovoPrepNFELinhas, CarregarPedeOrigemENCMAntes)
{
    const int iLinha = Linha(*prep, false, s("FILTRO"), 30);
    struct Caso {
        const char* sOrigem;
        const char* sNCM;
        QPushButton* TPaginasProdutoNFe::*botao;
        const char* aviso;
    };
    const Caso casos[] = {
        {"", "87089910", &TPaginasProdutoNFe::BtnCarregarTribAprox, "A ORIGEM do produto deve ser informada."},
        {"0", "", &TPaginasProdutoNFe::BtnCarregarTribAprox, "O NCM do produto deve estar preenchido."},
        {"0", "", &TPaginasProdutoNFe::BtnCarregarCest, "Preencha o: NCM - antes de usar essa função!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_ORI_GEM = ?, CM_NCM = ?, CM_POR_CNT_TRIB = 3, CM_CEST = '0100100' "
                "WHERE CM_COD_ITE_DANFE = ?"),
              {s(c.sOrigem), s(c.sNCM), iLinha});
        abre();
        (w->PaginasProduto->*c.botao)->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_DOUBLE_EQ(item("CM_POR_CNT_TRIB", iLinha).toDouble(), 3);
        EXPECT_EQ(item("CM_CEST", iLinha).toString(), s("0100100"));
        w->close();
    }
}

TEST_F(FrmNovoPrepNFELinhas, CarregarTributosAproximadosECest)
{
    const int iLinha = Linha(*prep, false, s("FILTRO"), 30);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_POR_CNT_TRIB = 3 WHERE CM_COD_ITE_DANFE = ?"), {iLinha});
    b.Sql(s("INSERT INTO TAB_CEST (CEST, NCM, DESCRICAO) VALUES ('0107500', '87089910', 'CEST')"));
    abre();
    // A percentage already there is replaced only after a Yes.
    b.msg.respostas = {false};
    w->PaginasProduto->BtnCarregarTribAprox->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A porcentagem atual será substituída. Deseja continuar?")});
    EXPECT_DOUBLE_EQ(item("CM_POR_CNT_TRIB", iLinha).toDouble(), 3);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->PaginasProduto->BtnCarregarTribAprox->click();
    EXPECT_EQ(b.msg.Textos().value(1), s("Valor atualizado com sucesso."));
    // National goods: 13,45 + 18,00.
    EXPECT_DOUBLE_EQ(item("CM_POR_CNT_TRIB", iLinha).toDouble(), 31.45);
    EXPECT_EQ(item("CM_FONTE_TRIB", iLinha).toString(), s("IBPT"));

    b.msg.ditas.clear();
    w->PaginasProduto->BtnCarregarCest->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(item("CM_CEST", iLinha).toString(), s("0107500"));
    EXPECT_EQ(w->findChild<QLineEdit*>(s("CM_CEST"))->text(), s("0107500"));
}

TEST_F(FrmNovoPrepNFELinhas, FazerCalculoDoCSOSN500GravaORetidoNaLinha)
{
    const int iLinha = Linha(*prep, false, s("FILTRO"), 30);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_REG_TRI = 'S', CM_CSOSN = 500, CM_TOT_FRETE = 5 WHERE CM_COD_ITE_DANFE = ?"), {iLinha});
    abre();
    QString sTitulo, sValor;
    QuandoAbrir<TFrmCalculaCSOSN500>([&](TFrmCalculaCSOSN500* d) {
        sTitulo = d->windowTitle();
        sValor = d->EdtValorProd->text();
        d->EdtIVA->setText(s("40"));
        d->EdtAliqInterna->setText(s("18"));
        d->EdtAliqPropria->setText(s("12"));
        d->BtnConcluir->click();
    });
    w->PaginaICMS->BtnFazerCalculo->click();
    EXPECT_EQ(sTitulo, s("CÁLCULO DO CSOSN 500"));
    EXPECT_EQ(sValor, s("35,00"));
    // 35 + 40 % = 49,00; 49,00 x 18 % - 35,00 x 12 % = 4,62.
    EXPECT_DOUBLE_EQ(item("CM_BC_ICMS_ST_RET_ANT", iLinha).toDouble(), 49);
    EXPECT_DOUBLE_EQ(item("CM_TOT_ICMS_ST_RET_ANT", iLinha).toDouble(), 4.62);

    // A line of the normal regime opens it as the ST calculator.
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_REG_TRI = 'N', CM_CST = '60' WHERE CM_COD_ITE_DANFE = ?"), {iLinha});
    w->close();
    abre();
    QuandoAbrir<TFrmCalculaCSOSN500>([&](TFrmCalculaCSOSN500* d) {
        sTitulo = d->windowTitle();
        d->reject();
    });
    w->PaginaICMS->BtnFazerCalculo->click();
    EXPECT_EQ(sTitulo, s("CALCULO ICMS ST"));
}

TEST_F(FrmNovoPrepNFELinhas, AdicoesDaLinhaNaPaginaDeImportacao)
{
    const int iFiltro = Linha(*prep, false, s("FILTRO"), 30);
    abre();
    w->PaginasProduto->BtnAlterarAdicao->click();
    w->PaginasProduto->BtnRemoverAdicao->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhuma ADIÇÃO selecionada para utilizar essa função."), s("Nenhuma ADIÇÃO para ser removida.")}));

    Adicao(b, iCod, iFiltro, 7);
    const int iOutra = Adicao(b, iCod, iFiltro, 8);
    w->PaginasProduto->CarregaAdicoes();
    ASSERT_EQ(w->PaginasProduto->GridAdicoes->rowCount(), 2);
    w->PaginasProduto->GridAdicoes->selectRow(1);
    ASSERT_EQ(w->PaginasProduto->AdicaoSelecionada(), iOutra);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->PaginasProduto->BtnRemoverAdicao->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja remover a ADIÇÃO selecionada?"), s("A ADIÇÃO foi removida com sucesso.")}));
    ASSERT_EQ(w->PaginasProduto->GridAdicoes->rowCount(), 1);
    EXPECT_EQ(w->PaginasProduto->GridAdicoes->item(0, 0)->text(), s("7"));

    // The declaration's data go with the additions that are left.
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_NUM_DI = '2412345678', CM_TOT_II = 9 WHERE CM_COD_ITE_DANFE = ?"), {iFiltro});
    w->close();
    abre();
    b.msg.respostas = {true};
    w->PaginasProduto->BtnRemoverDI->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja remover as informações da Declaração de Importação?")});
    EXPECT_TRUE(item("CM_NUM_DI", iFiltro).isNull());
    EXPECT_DOUBLE_EQ(item("CM_TOT_II", iFiltro).toDouble(), 9);
    EXPECT_EQ(Adicoes(b, iFiltro), 0);
    EXPECT_EQ(w->PaginasProduto->GridAdicoes->rowCount(), 0);
    EXPECT_TRUE(w->findChild<QLineEdit*>(s("CM_NUM_DI"))->text().isEmpty());
}

// The declaration's number takes what layout 4.00 takes: a DUIMP's 15 characters as an old DI's
// digits; one longer is refused, saying why, and the number stored stays.
TEST_F(FrmNovoPrepNFELinhas, NumeroDaDeclaracaoNoTamanhoDoLayout)
{
    const int iFiltro = Linha(*prep, false, s("FILTRO"), 30);
    abre();
    auto* numero = w->findChild<QLineEdit*>(s("CM_NUM_DI"));
    ASSERT_NE(numero, nullptr);
    const struct {
        const char* digitado;
        const char* guardado;
        const char* recusa;
    } casos[] = {
        {"241234567890", "241234567890", nullptr},
        {"26BR00000012345", "26BR00000012345", nullptr},
        {"26BR000000123456", "26BR00000012345",
         "O campo Nº do documento: guarda no máximo 15 caracteres, e o texto informado tem 16."},
        {"2412345678", "2412345678", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        b.msg.ditas.clear();
        DigitaEm(numero, s(c.digitado));
        emit numero->editingFinished();
        EXPECT_EQ(item("CM_NUM_DI", iFiltro).toString(), s(c.guardado));
        EXPECT_EQ(numero->text(), s(c.guardado));
        EXPECT_EQ(b.msg.Textos(), c.recusa ? QStringList{s(c.recusa)} : QStringList());
    }
}

TEST_F(FrmNovoPrepNFELinhas, NovaAdicaoAbreODialogoNaLinha)
{
    const int iFiltro = Linha(*prep, false, s("FILTRO"), 30);
    abre();
    QVariantList recebidos;
    QuandoAbrir<TFrmAdicoesII>([&](TFrmAdicoesII* d) {
        recebidos = {d->property("iCodAdi"), d->property("iCodDanfe"), d->property("iCodIte")};
        d->BtnCancelar->click();
    });
    w->PaginasProduto->BtnNovaAdicao->click();
    EXPECT_EQ(recebidos, (QVariantList{-1, iCod, iFiltro}));
}

TEST_F(FrmNovoPrepNFELinhas, ISSQNDoServicoPelaBaseEAliquotaEMunicipiosDosAtalhos)
{
    abre();
    // Without a line the page's buttons are off; the command itself says why it does nothing.
    EXPECT_FALSE(w->PaginaImpostosSv->BtnOcorrenciaDestinatario->isEnabled());
    w->cxButton2Click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum serviço selecionado para utilizar essa função.")});
    w->close();

    const int iLinha = Linha(*prep, true, s("MÃO DE OBRA"), 80);
    abre();
    auto* aliquota = w->PaginaImpostosSv->findChild<TEditValor*>(s("CM_ALQ_ISSQN"));
    ASSERT_NE(aliquota, nullptr);
    DigitaEm(aliquota, s("2,5"));
    emit aliquota->editingFinished();
    EXPECT_DOUBLE_EQ(item("CM_TOT_ISSQN", iLinha).toDouble(), 2);

    // The customer is in Belo Horizonte, the company in São Paulo.
    w->PaginaImpostosSv->BtnOcorrenciaDestinatario->click();
    w->PaginaImpostosSv->BtnIncidenciaEmitente->click();
    EXPECT_EQ(item("CM_COD_MUN_IBGE", iLinha).toString(), s("3106200"));
    EXPECT_EQ(item("CM_COD_MUN_SV", iLinha).toString(), FixturaNFe::kMunEmpresa);
    w->PaginaImpostosSv->BtnOcorrenciaEmitente->click();
    w->PaginaImpostosSv->BtnIncidenciaDestinatario->click();
    EXPECT_EQ(item("CM_COD_MUN_IBGE", iLinha).toString(), FixturaNFe::kMunEmpresa);
    EXPECT_EQ(item("CM_COD_MUN_SV", iLinha).toString(), s("3106200"));
    EXPECT_EQ(w->PaginaImpostosSv->findChild<QLineEdit*>(s("CM_COD_MUN_SV"))->text(), s("3106200"));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// The service line's municipalities stay stored and typed by their IBGE code; beside each code the
// window shows the municipality's name, after a code typed as after a shortcut.
TEST_F(FrmNovoPrepNFELinhas, MunicipiosDoISSQNPeloNomeAoLadoDoCodigo)
{
    const int iLinha = Linha(*prep, true, s("MÃO DE OBRA"), 80);
    abre();
    auto* pagina = w->PaginaImpostosSv;
    auto* ocorrencia = pagina->findChild<QLineEdit*>(s("CM_COD_MUN_IBGE"));
    auto* incidencia = pagina->findChild<QLineEdit*>(s("CM_COD_MUN_SV"));
    auto* nomeOcorrencia = pagina->findChild<QLineEdit*>(s("Municipio"));
    auto* nomeIncidencia = pagina->findChild<QLineEdit*>(s("municipioincid"));
    ASSERT_TRUE(ocorrencia && incidencia && nomeOcorrencia && nomeIncidencia);
    EXPECT_TRUE(nomeOcorrencia->isReadOnly());
    EXPECT_TRUE(nomeIncidencia->isReadOnly());

    DigitaEm(ocorrencia, s("3106200"));
    emit ocorrencia->editingFinished();
    EXPECT_EQ(item("CM_COD_MUN_IBGE", iLinha).toString(), s("3106200"));
    EXPECT_EQ(ocorrencia->text(), s("3106200"));
    EXPECT_EQ(nomeOcorrencia->text(), s("Belo Horizonte"));

    pagina->BtnIncidenciaEmitente->click();
    EXPECT_EQ(item("CM_COD_MUN_SV", iLinha).toString(), FixturaNFe::kMunEmpresa);
    EXPECT_EQ(incidencia->text(), FixturaNFe::kMunEmpresa);
    EXPECT_EQ(nomeIncidencia->text(), s("São Paulo"));

    // A code the table does not know shows no name; the code itself stays.
    DigitaEm(ocorrencia, s("9999999"));
    emit ocorrencia->editingFinished();
    EXPECT_EQ(item("CM_COD_MUN_IBGE", iLinha).toString(), s("9999999"));
    EXPECT_EQ(nomeOcorrencia->text(), QString());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// A window ended while it is shown (not closed first) hides while its document still lives: the
// rate typed and not yet confirmed is posted as a close would post it, and nothing reads the
// document after it went.
TEST_F(FrmNovoPrepNFELinhas, JanelaDesfeitaAbertaConfirmaOCampoDigitadoAntesDeSoltarODocumento)
{
    const int iLinha = Linha(*prep, true, s("MÃO DE OBRA"), 80);
    abre();
    auto* aliquota = w->PaginaImpostosSv->findChild<TEditValor*>(s("CM_ALQ_ISSQN"));
    ASSERT_NE(aliquota, nullptr);
    DigitaEm(aliquota, s("5"));
    ASSERT_TRUE(aliquota->hasFocus());
    janela.reset();
    w = nullptr;
    EXPECT_DOUBLE_EQ(item("CM_TOT_ISSQN", iLinha).toDouble(), 4);
}

TEST_F(FrmNovoPrepNFELinhas, RemoverDadosDoIPIDoServicoDepoisDoSim)
{
    const int iLinha = Linha(*prep, true, s("MÃO DE OBRA"), 80);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CST_IPI = '99', CM_TOT_IPI = 4 WHERE CM_COD_ITE_DANFE = ?"), {iLinha});
    abre();
    b.msg.respostas = {false};
    w->PaginaImpostosSv->BtnRemoverIPI->click();
    EXPECT_EQ(item("CM_CST_IPI", iLinha).toString(), s("99"));
    b.msg.respostas = {true};
    w->PaginaImpostosSv->BtnRemoverIPI->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja remover as informações do IPI?"), s("Deseja remover as informações do IPI?")}));
    EXPECT_TRUE(item("CM_CST_IPI", iLinha).isNull());
    EXPECT_EQ(item("CM_TIP_CALC_IPI", iLinha).toInt(), 1);
}

TEST_F(FrmNovoPrepNFELinhas, OpcaoValorDoPISRecalculaALinhaSoForaDaGeracao)
{
    const int iLinha = Linha(*prep, false, s("FILTRO"), 30);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_QTD_VND = 4, CM_VAL_UNI = 7.5, CM_TIP_CALC_PIS = 1, CM_ALQ_PIS = 0, "
            "CM_ALQ_REAIS_PIS = 0.5, CM_TOT_PIS = 0 WHERE CM_COD_ITE_DANFE = ?"),
          {iLinha});
    abre();
    auto* grupo = w->PaginaImpostosProd->findChild<QWidget*>(s("wwRadioGroup2"));
    ASSERT_NE(grupo, nullptr);
    auto* valor = grupo->findChild<QRadioButton*>(s("RdbValor"));
    ASSERT_NE(valor, nullptr);
    // While the document is being made the choice is not the user's.
    w->Prep().bGerandoNFe = true;
    valor->click();
    EXPECT_EQ(item("CM_TIP_CALC_PIS", iLinha).toInt(), 1);
    w->Prep().bGerandoNFe = false;
    valor->click();
    EXPECT_EQ(item("CM_TIP_CALC_PIS", iLinha).toInt(), 2);
    EXPECT_DOUBLE_EQ(item("CM_QTD_PIS", iLinha).toDouble(), 4);
    EXPECT_DOUBLE_EQ(item("CM_TOT_PIS", iLinha).toDouble(), 2);
    EXPECT_FALSE(w->PaginaImpostosProd->findChild<QWidget*>(s("PnlPisAliquotaReais"))->isHidden());
}

} // namespace
