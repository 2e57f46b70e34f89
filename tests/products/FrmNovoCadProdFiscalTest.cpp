// The register's "FISCAL" tab driven offscreen: a new product taking the templates of new products
// at its first save, a product given its ICMS situation, its own PIS, a standard CFOP typed in the
// grid and its IBPT share; the check boxes of the seven taxes loading and storing their flags; the
// interstate and FCP tables made by their lists; the FCP grid's range; the IVA for all products
// ended by a cancelled value; what the tax dialogs are opened with; a failed bulk job; and the
// bulk rate window opened from "Def. alíquotas".
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "products/AbaFiscalProd.h"
#include "products/CfopProd.h"
#include "products/FrmNovoCadProd.h"
#include "products/PainelCodigosFornec.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A stand-in for a tax dialog of another subsystem: records the options it was opened with.
struct TDialogoTributo {
    int aberturas = 0;
    QVariantMap opcoes;
    QStringList nomes;
    std::function<void()> durante;
    Janelas::Fabrica fabrica()
    {
        return [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [this, d] {
                ++aberturas;
                for (const QString& n : nomes)
                    opcoes.insert(n, d->property(n.toLatin1().constData()));
                if (durante)
                    durante();
                d->reject();
            });
            return d;
        };
    }
};

// The data-repair window as the bulk jobs' opener meets it: the job flags it declares, set by name.
class TManutFalsa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bPISPadrao MEMBER bPISPadrao)
    Q_PROPERTY(bool bDesmarcaCOFINSSTPadrao MEMBER bDesmarcaCOFINSSTPadrao)
    Q_PROPERTY(bool bdesmarcarCFOPPadrao MEMBER bdesmarcarCFOPPadrao)
public:
    using QDialog::QDialog;
    bool bPISPadrao = false;
    bool bDesmarcaCOFINSSTPadrao = false;
    bool bdesmarcarCFOPPadrao = false;
};

class AbaFiscal : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmNovoCadProd> frm;
    QStringList respostas; // the input boxes' answers; a null text cancels

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PODE_CAD_INSUMO = 'N'"));
        b.dm->bFoto = false;
    }
    void produto(int cod, const char* des, const char* flags = "NNNNNNN")
    {
        const QString f = s(flags);
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_DESTINACAO, CM_CFOP_ENT_PDR, "
                "CM_PIS_PDR, CM_PIS_ST_PDR, CM_COFINS_PDR, CM_COFINS_ST_PDR, CM_IPI_PDR, CM_ICMS_NFCE_PDR, CM_ICMS_SAT_PDR, "
                "CM_FCP, CM_ICMS_INTER, CM_VAL_IVA) "
                "VALUES (?, ?, 'UN', 'AT', 'VENDA', 'S', ?, ?, ?, ?, ?, ?, ?, 'PADRAO', 'PADRAO', 5)"),
              {cod, s(des), f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1), f.mid(6, 1)});
    }
    TFrmNovoCadProd& Abre()
    {
        frm = std::make_unique<TFrmNovoCadProd>(*b.dm);
        frm->AbaFiscal->InformeTexto = [this](const QString&, const QString&, const QString&, QString& v) {
            if (respostas.isEmpty())
                return false;
            v = respostas.takeFirst();
            return !v.isNull();
        };
        frm->show();
        QApplication::setActiveWindow(frm.get());
        QCoreApplication::processEvents();
        return *frm;
    }
    void fiscal()
    {
        frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaFiscal);
        QCoreApplication::processEvents();
    }
    template <class T>
    T* Acha(const char* nome)
    {
        T* w = frm->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    void clica(const char* nome) { Acha<QPushButton>(nome)->click(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    QString valor(const QString& sql) { return b.Valor(sql).toString(); }
};

TEST_F(AbaFiscal, PrimeiroSalvarRecebeOsModelosDeIcmsECfop)
{
    produto(3, "MODELO");
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
            "VALUES (50, -5, 'NORMAL', '00', 17.50, 'N')"));
    Abre();
    fiscal();
    // The CFOP template through its "..." on the CFOP page.
    b.msg.respostas = {true};
    respostas = {s("5102"), s("venda")};
    clica("btnCFOPPdrNovo");
    EXPECT_EQ(Acha<QLineEdit>("EdtCFOPNovo")->text(), s("5102 - VENDA"));

    frm->BtnInsert->click();
    QTest::keyClicks(frm->DbEdtDescricao, s("PASTILHA"));
    frm->cmbBoxUnidades->setFocus();
    QTest::keyClicks(frm->cmbBoxUnidades->lineEdit(), s("JG"));
    frm->BtnPost->click();
    ASSERT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const int cod = frm->Cadastro.Codigo();
    EXPECT_EQ(valor(s("SELECT LIST(CM_COD_SITU || '|' || CM_ALQ_ICMS || '|' || CM_ICMS_PDR) FROM TAB_TRIB_PROD WHERE CM_COD_EST = %1").arg(cod)),
              s("00|17.50|S"));
    EXPECT_EQ(valor(s("SELECT LIST(CM_CFOP || '|' || CM_DES_CRI || '|' || CM_CFOP_PDR) FROM TAB_CFOP_PROD WHERE CM_COD_EST = %1").arg(cod)),
              s("5102|VENDA|S"));
    // The lists of the tab follow the new product.
    fiscal();
    EXPECT_EQ(frm->AbaFiscal->QryTribProd->rowCount(), 1);
    EXPECT_EQ(frm->AbaFiscal->QryCFOP->rowCount(), 1);
}

// A second situation made the standard is the one the NF-e and the NFC-e take: the first loses
// its mark.
TEST_F(AbaFiscal, SegundaTributacaoDefinidaComoPadraoEAQueANotaUsa)
{
    produto(8, "AMORTECEDOR");
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
            "VALUES (70, 8, 'NORMAL', '00', 18, 'S')"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
            "VALUES (72, 8, 'NORMAL', '20', 12, 'N')"));
    Abre();
    fiscal();
    TAbaFiscalProd& a = *frm->AbaFiscal;
    ASSERT_EQ(a.QryTribProd->rowCount(), 2);
    const int linha = a.QryTribProd->item(0, 1)->text() == s("20") ? 0 : 1;
    a.DbGridTributos->setCurrentIndex(a.QryTribProd->index(linha, 0));
    clica("BtnPadraoTrib");
    EXPECT_EQ(ultima(), s("Tributação definida como padrão."));
    EXPECT_EQ(valor(s("SELECT LIST(CM_COD_TRIB_PROD || '=' || CM_ICMS_PDR) FROM (SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = 8 "
                      "ORDER BY CM_COD_TRIB_PROD)")),
              s("70=N,72=S"));
    TPrepNFe prep(*b.dm);
    const TRegrasICMSNFe::TPadroesProduto p = TRegrasICMSNFe(prep).PadroesProduto(8);
    EXPECT_EQ(p.situacao.sCodigo, s("20"));

    // The row removed at another station while listed here: neither marking nor deleting it
    // tells a success.
    for (const char* botao : {"BtnPadraoTrib", "BtnExcluirTrib"}) {
        SCOPED_TRACE(botao);
        ASSERT_EQ(a.QryTribProd->rowCount(), 2);
        const int l72 = a.QryTribProd->item(0, 1)->text() == s("20") ? 0 : 1;
        a.DbGridTributos->setCurrentIndex(a.QryTribProd->index(l72, 0));
        b.Sql(s("DELETE FROM TAB_TRIB_PROD WHERE CM_COD_TRIB_PROD = 72"));
        b.msg.respostas = {true};
        clica(botao);
        EXPECT_EQ(ultima(), s("Essa tributação foi excluída em outra estação. A lista foi lida novamente."));
        b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
                "VALUES (72, 8, 'NORMAL', '20', 12, 'S')"));
        a.ListaICMS();
    }
}

// "Definir a ORIGEM de todos os produtos" offers the NF-e's nine origins, described as the NF-e
// describes them, and takes none beyond them.
TEST_F(AbaFiscal, OrigemDeTodosOsProdutosOfereceAsNoveOrigensDaNFe)
{
    produto(8, "AMORTECEDOR");
    Abre();
    fiscal();
    QString sPrompt;
    frm->AbaFiscal->InformeTexto = [&sPrompt](const QString&, const QString& p, const QString&, QString& v) {
        sPrompt = p;
        v = s("9");
        return true;
    };
    b.msg.respostas = {true};
    frm->AbaFiscal->findChild<QAbstractButton*>(s("BtnOrigem"))->click();
    const QStringList linhas = sPrompt.split(QLatin1Char('\n'));
    ASSERT_GE(linhas.size(), 9);
    EXPECT_EQ(linhas.at(6), s("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX"));
    EXPECT_EQ(linhas.at(7), s("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX"));
    EXPECT_TRUE(linhas.at(8).startsWith(s("8 - Nacional"))) << linhas.at(8).toStdString();
    EXPECT_EQ(ultima(), s("Necessário escolher uma opção existente ( 0 a 8 )."));
}

TEST_F(AbaFiscal, UmProdutoComSeuIcmsSeuPisSeuCfopESuaParteDoIbpt)
{
    produto(8, "AMORTECEDOR");
    // The situation dialog and the PIS dialog belong to the tax settings: their rows come in directly
    // while the stand-ins are open, as those dialogs write them.
    TDialogoTributo icms, pis;
    icms.nomes = {s("iCodEst"), s("bTodos"), s("bNovos")};
    icms.durante = [this] {
        b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
                "VALUES (70, 8, 'NORMAL', '00', 18, 'N')"));
    };
    pis.nomes = {s("iCodEst")};
    pis.durante = [this] {
        b.Sql(s("INSERT INTO TAB_PIS_PROD (CM_COD_PIS_PROD, CM_COD_EST, CM_COD_SITU, CM_TIP_CALC, CM_ALQ_PIS_PER_CENT) "
                "VALUES (71, 8, '01', 'PR', 1.65)"));
    };
    Janelas::TRegistro r1(s("TFrmCadTributosProd"), icms.fabrica());
    Janelas::TRegistro r2(s("TFrmPisProduto"), pis.fabrica());
    Abre();
    fiscal();
    TAbaFiscalProd& a = *frm->AbaFiscal;

    clica("BtnIncluirTrib");
    EXPECT_EQ(icms.opcoes.value(s("iCodEst")).toInt(), 8);
    ASSERT_EQ(a.QryTribProd->rowCount(), 1);
    EXPECT_EQ(a.QryTribProd->item(0, 1)->text(), s("00"));
    EXPECT_EQ(a.QryTribProd->item(0, 3)->text(), s("N"));
    a.DbGridTributos->setCurrentIndex(a.QryTribProd->index(0, 0));
    clica("BtnPadraoTrib");
    EXPECT_EQ(ultima(), s("Tributação definida como padrão."));
    EXPECT_EQ(a.QryTribProd->item(0, 3)->text(), s("S"));
    EXPECT_EQ(valor(s("SELECT '' || CM_ALQ_ICMS FROM TAB_TRIB_PROD WHERE CM_COD_TRIB_PROD = 70")), s("18.00"));

    // Its own PIS: the dialog with the product, the row shown, then deleted.
    clica("btnDefinirPis");
    EXPECT_EQ(pis.opcoes.value(s("iCodEst")).toInt(), 8);
    EXPECT_TRUE(Acha<QLabel>("lblEspecificoPis")->text().contains(s("Percentual")));
    EXPECT_TRUE(Acha<QLabel>("lblEspecificoPis")->text().contains(s("1,65")));

    // CFOP 5102, standard, typed in the grid.
    clica("BtnNovoCFOP");
    ASSERT_TRUE(a.Cfop->Pendente());
    a.QryCFOP->setData(a.QryCFOP->index(0, 0), s("5102"));
    a.QryCFOP->setData(a.QryCFOP->index(0, 1), s("venda"));
    a.QryCFOP->setData(a.QryCFOP->index(0, 2), s("S"));
    clica("BtnSalvarCFOP");
    EXPECT_FALSE(a.Cfop->Pendente()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(s("SELECT LIST(CM_CFOP || '|' || CM_DES_CRI || '|' || CM_CFOP_PDR) FROM TAB_CFOP_PROD WHERE CM_COD_EST = 8")),
              s("5102|VENDA|S"));

    // The IBPT share of its NCM, imported origin.
    b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) VALUES (1, '87088000', 15.28, 19.68, 18.00)"));
    QTest::keyClicks(a.DbEdtNCM, s("87088000"));
    a.DbCmbOrigem->setCurrentIndex(2);
    emit a.DbCmbOrigem->activated(2);
    clica("BtnPost");
    ASSERT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    clica("BtnCarregarTrib");
    EXPECT_EQ(ultima(), s("Valor atualizado com sucesso."));
    EXPECT_EQ(valor(s("SELECT CM_POR_CNT_TRIB || '|' || CM_FONTE_TRIB || '|' || CM_ORI_GEM || '|' || CM_NCM FROM TAB_CAD_PROD "
                      "WHERE CM_COD_EST = 8")),
              s("37.68|IBPT|1|87088000"));

    // "Excluir" of the PIS group deletes the product's own row.
    b.msg.respostas = {true};
    clica("btnExcluirPis");
    EXPECT_EQ(ultima(), s("A definição foi excluída com sucesso."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PIS_PROD WHERE CM_COD_EST = 8")), 0);
}

// The product's own NFC-e, IPI and SAT rows show their coded columns as their dialogs' lists name
// them; a code no list knows shows as stored.
TEST_F(AbaFiscal, LinhasEspecificasMostramOSignificadoDosCodigos)
{
    produto(9, "FILTRO");
    Abre();
    fiscal();
    const struct {
        int modBc;
        const char *cstIpi, *csosn;
        const char *nfce, *ipi, *sat;
    } casos[] = {
        {3, "50", "500", "Modalidade BC: 3 - Valor da operação   % redução da BC ICMS: 10,00   Alíquota do ICMS: 18,00",
         "CST: 50 - Saída tributada   Classe do enquadramento: 999   CNPJ do Produtor:    Código do enquadramento: 999   Alíquota: 5,00",
         "CST ou CSOSN: 500 -  ICMS cobrado anteriormente por ST   Alíquota %: 0,00"},
        {0, "99", "102", "Modalidade BC: 0 - Margem Valor Agregado (%)   % redução da BC ICMS: 10,00   Alíquota do ICMS: 18,00",
         "CST: 99 - Outras saídas   Classe do enquadramento: 999   CNPJ do Produtor:    Código do enquadramento: 999   Alíquota: 5,00",
         "CST ou CSOSN: 102 - Trib. pelo simples sem permissão de crédito   Alíquota %: 0,00"},
        {7, "77", "777", "Modalidade BC: 7   % redução da BC ICMS: 10,00   Alíquota do ICMS: 18,00",
         "CST: 77   Classe do enquadramento: 999   CNPJ do Produtor:    Código do enquadramento: 999   Alíquota: 5,00",
         "CST ou CSOSN: 777   Alíquota %: 0,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modBc);
        b.Sql(s("DELETE FROM TAB_ICMS_NFCE_PROD"));
        b.Sql(s("DELETE FROM TAB_IPI_PROD"));
        b.Sql(s("DELETE FROM TAB_ICMS_SAT_PROD"));
        b.Sql(s("INSERT INTO TAB_ICMS_NFCE_PROD (CM_COD_EST, CM_MOD_BC, CM_ALQ_ICMS, CM_PER_REDU_BC_ICMS) VALUES (9, ?, 18, 10)"), {c.modBc});
        b.Sql(s("INSERT INTO TAB_IPI_PROD (CM_COD_IPI_PROD, CM_COD_EST, CM_CST_IPI, CM_CLASSE_ENQ_IPI, CM_COD_ENQ_IPI, CM_ALQ_IPI) "
                "VALUES (1, 9, ?, '999', '999', 5)"),
              {s(c.cstIpi)});
        b.Sql(s("INSERT INTO TAB_ICMS_SAT_PROD (CM_COD_EST, CM_CST_CSOSN, CM_ALQ_ICMS) VALUES (9, ?, 0)"), {s(c.csosn)});
        frm->AbaFiscal->Carrega(9);
        QCoreApplication::processEvents();
        EXPECT_EQ(Acha<QLabel>("lblEspecificoNFCe")->text(), s(c.nfce));
        EXPECT_EQ(Acha<QLabel>("lblEspecificoIPI")->text(), s(c.ipi));
        EXPECT_EQ(Acha<QLabel>("lblEspecificoSAT")->text(), s(c.sat));
    }
}

// The tab's help menu names each page by its subject; a page that cannot open is told.
TEST_F(AbaFiscal, AjudaFiscalNomeiaSuasPaginas)
{
    produto(9, "FILTRO");
    Abre();
    fiscal();
    auto* ajuda = frm->AbaFiscal->findChild<QToolButton*>(s("BtnAjuda"));
    ASSERT_NE(ajuda, nullptr);
    ASSERT_NE(ajuda->menu(), nullptr);
    QStringList nomes;
    for (QAction* a : ajuda->menu()->actions())
        nomes << a->text();
    EXPECT_EQ(nomes, (QStringList{s("Definir CFOP dos produtos"), s("Definir ICMS padrão para os produtos"), s("Definir PIS dos produtos"),
                                  s("Definir COFINS dos produtos"), s("Definir IPI dos produtos"), s("Definir NCM de um produto"),
                                  s("Definir ORIGEM padrão para todos os produtos"), s("Carregar total aproximado de tributos"),
                                  s("Guia de referências")}));
    b.msg.ditas.clear();
    ajuda->menu()->actions().first()->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível abrir o manual passo-a-passo.")});
}

TEST_F(AbaFiscal, CaixasDosSeteImpostosMostramEGravamOsFlags)
{
    produto(4, "VELA", "SNSNSNS");
    Abre();
    fiscal();
    const char* caixas[] = {"chkUsarPisPadrao", "chkUsarPisSTPadrao", "chkUsarCofinsPadrao", "chkUsarCofinsSTPadrao",
                            "chkUsarIPIPadrao", "chkUsarNFCePadrao", "chkUsarSATPadrao"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Acha<QCheckBox>(caixas[i])->isChecked(), i % 2 == 0) << caixas[i];
    // Each click flips its flag; the save stores them.
    for (const char* c : caixas)
        Acha<QCheckBox>(c)->click();
    EXPECT_FALSE(frm->Cadastro.Navegando());
    clica("BtnPost");
    EXPECT_EQ(valor(s("SELECT CM_PIS_PDR || CM_PIS_ST_PDR || CM_COFINS_PDR || CM_COFINS_ST_PDR || CM_IPI_PDR || CM_ICMS_NFCE_PDR || "
                      "CM_ICMS_SAT_PDR FROM TAB_CAD_PROD WHERE CM_COD_EST = 4")),
              s("NSNSNSN"));
    // "Definir/Alterar" with the box ticked warns and still opens the dialog.
    TDialogoTributo ipi;
    Janelas::TRegistro r(s("TFrmIPIProd"), ipi.fabrica());
    Acha<QCheckBox>("chkUsarIPIPadrao")->click();
    clica("BtnPost");
    b.msg.ditas.clear();
    clica("btnDefinirIPI");
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse produto está marcado para utilizar o IPI padrão, portanto, as definições de IPI "
                                            "específicas não serão utilizadas na NF-e.")});
    EXPECT_EQ(ipi.aberturas, 1);
}

TEST_F(AbaFiscal, EspecificoDeInterestadualEFcpCriaAsTabelasUmaVez)
{
    produto(6, "ESCAPAMENTO");
    Abre();
    fiscal();
    TAbaFiscalProd& a = *frm->AbaFiscal;
    const auto escolhe = [](QComboBox* c, const char* dado) {
        const int i = c->findData(s(dado));
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    for (int vez = 0; vez < 2; ++vez) {
        escolhe(a.DbCmbUsaICMSInter, "ESPECIFICO");
        escolhe(a.DbCmbUsaFCP, "ESPECIFICO");
    }
    EXPECT_EQ(valor(s("SELECT COUNT(*) || '|' || MIN(CM_ALQ_ICMS_INTER) || '|' || MAX(CM_ALQ_ICMS_INTER) || '|' || "
                      "MIN(CM_PERC_PARTILHA_INTER) || '|' || MAX(CM_PERC_PARTILHA_INTER) FROM TAB_ICMS_INTER_PROD WHERE CM_COD_EST = 6")),
              s("27|12.00|12.00|100.00|100.00"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FCP_UF_PROD WHERE CM_COD_EST = 6 AND CM_FCP = 0")), 27);
    EXPECT_EQ(a.GradeInter.cad->Quantidade(), 27);
    EXPECT_EQ(a.GradesFCP[0].cad->Quantidade() + a.GradesFCP[1].cad->Quantidade() + a.GradesFCP[2].cad->Quantidade(), 27);
    EXPECT_EQ(a.GradesFCP[0].cad->ValorEm(0, s("CM_UF")).toString(), s("AC"));
    // "ISENTO" afterwards keeps the rows.
    escolhe(a.DbCmbUsaFCP, "ISENTO");
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FCP_UF_PROD WHERE CM_COD_EST = 6")), 27);

    // The FCP grid: the state cannot be typed over; the rate goes from 0 to 100.
    TModeloListaProduto* m = a.GradesFCP[0].modelo;
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    const int chave = a.GradesFCP[0].cad->ChaveEm(0);
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"100", "100.00"}, {"100,01", "100.00"}, {"0", "0.00"}, {"-0,01", "0.00"}, {"2,5", "2.50"}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        m->setData(m->index(0, 1), s(c.digitado));
        if (a.GradesFCP[0].cad->Pendente()) {
            EXPECT_EQ(ultima(), s("O percentual do FCP deve estar entre 0 e 100.")) << c.digitado;
            a.GradesFCP[0].cad->Cancela();
        }
        EXPECT_EQ(valor(s("SELECT '' || CM_FCP FROM TAB_FCP_UF_PROD WHERE CM_COD_FCP_PROD = %1").arg(chave)), s(c.gravado)) << c.digitado;
    }
}

TEST_F(AbaFiscal, CriarTabelaIcmsPeloBotaoEIvaCanceladoNaoMudaNada)
{
    produto(2, "BOMBA");
    produto(5, "CORREIA");
    Abre();
    fiscal();
    clica("BtnCriaIcmsUF");
    EXPECT_EQ(ultima(), s("Tabela ICMS x UF criada com sucesso."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ICMS_PROD WHERE CM_COD_EST = 5 AND CM_ALQ_ICMS = 0")), 27);
    TAbaFiscalProd& a = *frm->AbaFiscal;
    EXPECT_EQ(a.GradesIcmsUF[0].cad->Quantidade(), 12);
    EXPECT_EQ(a.GradesIcmsUF[1].cad->Quantidade(), 12);
    EXPECT_EQ(a.GradesIcmsUF[2].cad->Quantidade(), 3);
    clica("BtnCriaIcmsUF");
    EXPECT_EQ(ultima(), s("Esse produto já possui uma tabela ICMS x UF criada."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ICMS_PROD")), 27);

    // IVA for all: the value dialog closed without a value ends the action.
    b.msg.respostas = {true};
    b.msg.valores.clear();
    clica("btnIVA");
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_VAL_IVA = 5")), 2);
    b.msg.respostas = {true};
    b.msg.valores = {0};
    clica("btnIVA");
    EXPECT_EQ(ultima(), s("O IVA de todos os produtos foi definido com sucesso."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_VAL_IVA = 0")), 2);
}

TEST_F(AbaFiscal, DialogosDeOutrosSubsistemasRecebemOQueAParteDiz)
{
    produto(9, "RADIADOR");
    b.Sql(s("INSERT INTO TAB_PROD_CMB (CM_COD_CMB, CM_COD_EST, CM_COD_ANP) VALUES (33, 9, '210203001')"));
    TDialogoTributo modelo, comb, manut;
    modelo.nomes = {s("iCodEst"), s("bTodos"), s("bNovos"), s("bEditando"), s("sSitu")};
    comb.nomes = {s("icodEst"), s("iCodCombu")};
    manut.nomes = {s("bPISPadrao"), s("bDesmarcaCOFINSSTPadrao")};
    Janelas::TRegistro r1(s("TFrmCadTributosProd"), modelo.fabrica());
    Janelas::TRegistro r2(s("TFrmProdCombustivel"), comb.fabrica());
    // The stand-in knows the two jobs below, and not the origin's.
    Janelas::TRegistro r3(s("TFrmManut"), [&manut](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new TManutFalsa(pai);
        QTimer::singleShot(0, d, [&manut, d] {
            ++manut.aberturas;
            for (const QString& n : manut.nomes)
                manut.opcoes.insert(n, d->property(n.toLatin1().constData()));
            d->accept();
        });
        return d;
    });
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU) VALUES (40, -5, 'NORMAL', '00')"));
    Abre();
    fiscal();
    // The template of new ICMS: replacing it asks first; No opens nothing.
    b.msg.respostas = {false};
    clica("BtnIcmsNovos");
    EXPECT_EQ(modelo.aberturas, 0);
    b.msg.respostas = {true};
    clica("BtnIcmsNovos");
    EXPECT_EQ(modelo.aberturas, 1);
    EXPECT_EQ(modelo.opcoes.value(s("iCodEst")).toInt(), -5);
    EXPECT_TRUE(modelo.opcoes.value(s("bNovos")).toBool());
    EXPECT_FALSE(modelo.opcoes.value(s("bTodos")).toBool());
    // Changing a situation: the wizard is told the row's code, and loads it as it shows.
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU) VALUES (41, 9, 'SIMPLES', '102')"));
    frm->AbaFiscal->ListaICMS();
    frm->AbaFiscal->DbGridTributos->setCurrentIndex(frm->AbaFiscal->QryTribProd->index(0, 0));
    clica("BtnAlterarTrib");
    EXPECT_EQ(modelo.aberturas, 2);
    EXPECT_TRUE(modelo.opcoes.value(s("bEditando")).toBool());
    EXPECT_EQ(modelo.opcoes.value(s("sSitu")).toString(), s("102"));
    EXPECT_EQ(modelo.opcoes.value(s("iCodEst")).toInt(), 9);

    clica("BtnDefinirCombustivel");
    EXPECT_EQ(comb.opcoes.value(s("icodEst")).toInt(), 9);
    EXPECT_EQ(comb.opcoes.value(s("iCodCombu")).toInt(), 33);
    b.msg.respostas = {true};
    clica("BtnExcluirCombustivel");
    EXPECT_EQ(ultima(), s("Dados de combustível excluídos com sucesso."));
    clica("BtnDefinirCombustivel");
    EXPECT_EQ(comb.opcoes.value(s("iCodCombu")).toInt(), -1);

    // The bulk marks: the job's flag set on the data-repair window, then the closing notice.
    b.msg.respostas = {true};
    clica("btnMarcaPis");
    EXPECT_TRUE(manut.opcoes.value(s("bPISPadrao")).toBool());
    EXPECT_EQ(ultima(), s("Processo concluído."));
    b.msg.respostas = {true};
    clica("btnDesmarcaCofinsST");
    EXPECT_TRUE(manut.opcoes.value(s("bDesmarcaCOFINSSTPadrao")).toBool());
    // A job the data-repair window does not know yet is no finished process.
    manut.aberturas = 0;
    b.msg.respostas = {true};
    respostas = {s("3")};
    clica("BtnOrigem");
    EXPECT_EQ(ultima(), s("Função não disponível nesta versão do programa."));
    EXPECT_EQ(manut.aberturas, 0);
    // No CFOP marked standard anywhere: nothing runs.
    frm->AbaFiscal->AcoesCFOP.at(4)->trigger();
    EXPECT_EQ(ultima(), s("Não há produtos com CFOP padrão cadastrado."));
    EXPECT_EQ(manut.aberturas, 0);
}

TEST_F(AbaFiscal, MarcarPisEmTodosPelaJanelaDeManutencaoDeVerdade)
{
    produto(1, "COXIM");
    produto(2, "JUNTA");
    b.Sql(s("INSERT INTO TAB_PIS_PROD (CM_COD_PIS_PROD, CM_COD_EST, CM_COD_SITU, CM_TIP_CALC, CM_ALQ_PIS_PER_CENT) "
            "VALUES (80, 2, '01', 'PR', 1.65)"));
    Abre();
    fiscal();
    b.msg.respostas = {true};
    clica("btnMarcaPis");
    EXPECT_EQ(ultima(), s("Processo concluído.")) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    // The product with its own PIS keeps its flag; the register shows its product read again.
    EXPECT_EQ(valor(s("SELECT LIST(CM_PIS_PDR, '') FROM (SELECT CM_PIS_PDR FROM TAB_CAD_PROD ORDER BY CM_COD_EST)")), s("SN"));
    EXPECT_FALSE(Acha<QCheckBox>("chkUsarPisPadrao")->isChecked());
    b.msg.respostas = {true};
    clica("btnDesmarcaPis");
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_PIS_PDR = 'N'")), 2);
}

TEST_F(AbaFiscal, JobQueFalhaNaoEhProcessoConcluido)
{
    produto(1, "COXIM");
    produto(2, "JUNTA");
    // The engine refuses the second product: the real data-repair window tells it and closes rejected.
    b.Sql(s("CREATE EXCEPTION EXC_TESTE_PIS 'recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_PIS_BU FOR TAB_CAD_PROD BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_COD_EST = 2 AND NEW.CM_PIS_PDR = 'S') THEN EXCEPTION EXC_TESTE_PIS; END"));
    Abre();
    fiscal();
    b.msg.respostas = {true};
    clica("btnMarcaPis");
    EXPECT_FALSE(b.msg.Textos().contains(s("Processo concluído."))) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_PIS_PDR = 'S'")), 0);
}

TEST_F(AbaFiscal, DefAliquotasAbreAJanelaDeAliquotas)
{
    produto(3, "FILTRO");
    Abre();
    fiscal();
    QString titulo;
    QTimer::singleShot(0, [&titulo] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        }
    });
    clica("BtnDefAlq");
    EXPECT_EQ(titulo, s("DEFINIR ALÍQUOTAS")) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Acha<QPushButton>("BtnDefAlq")->text(), s("Def. alíquotas"));
}

} // namespace

#include "FrmNovoCadProdFiscalTest.moc"

// The product's activity in the Simples Nacional (the NF-e's cAtivSN): resale for a new row,
// another one chosen and kept.
TEST_F(AbaFiscal, AtividadeNoSimplesNacionalDoProduto)
{
    produto(9, "DISCO DE FREIO");
    Abre();
    fiscal();
    TAbaFiscalProd& a = *frm->AbaFiscal;
    EXPECT_EQ(a.DbCmbAtivSN->currentData().toString(), s("01"));
    EXPECT_EQ(a.DbCmbAtivSN->count(), 5);
    const int i = a.DbCmbAtivSN->findData(s("90"));
    ASSERT_GE(i, 0);
    a.DbCmbAtivSN->setCurrentIndex(i);
    emit a.DbCmbAtivSN->activated(i);
    clica("BtnPost");
    ASSERT_TRUE(frm->Cadastro.Navegando()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(s("SELECT CM_CATIV_SN FROM TAB_CAD_PROD WHERE CM_COD_EST = 9")), s("90"));
}
