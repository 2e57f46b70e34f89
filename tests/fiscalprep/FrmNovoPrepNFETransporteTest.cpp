// The NF-e window's "TRANSPORTE/FRETE", "PAGAMENTO" and "TOTAIS" pages driven offscreen: a volume
// without its kind is refused and Esc drops it; the carrier chosen goes into the header and its
// removal takes the volumes away only with "Salvar"; a payment row is posted by the header's
// "Salvar" too, refused without its due date; a sent document refuses new and changed rows; a
// key typed in a total while the totals follow the lines asks first; each "+" spreads its total to
// the cent and the totals follow.
#include "AbrePrepNFeTeste.h"
#include "ListasNFeTeste.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/comum/FrmSelTransp.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/ListasNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ListasNFeTeste;

namespace {

class FrmNovoPrepNFETransporte : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;

    void SetUp() override { base = FixturaNFe::Base(*b.dm); }
    void abre(int iCodDanfe)
    {
        w = AbrePrepNFe(janela, *b.dm, iCodDanfe);
        ASSERT_NE(w, nullptr);
        b.msg.ditas.clear();
    }
    QVariant coluna(const char* c, int iCod)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
    // Types into a cell of the grid's current row, as the grid's editor hands it over.
    static void celula(TGradeCadastro* g, const QString& sCampo, const QVariant& valor)
    {
        auto* m = qobject_cast<TModeloCadastro*>(g->model());
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->setData(m->index(g->currentIndex().row(), m->ColunaDe(sCampo)), valor));
    }
    TEditValor* total(const char* sColuna) { return AchaControle<TEditValor>(w, ("Edt" + std::string(sColuna)).c_str()); }
};

} // namespace

TEST_F(FrmNovoPrepNFETransporte, AVolumeWithoutItsKindIsRefusedAndEscDropsIt)
{
    const int iCod = Documento(*b.dm, base.iCodCliSP, {10});
    abre(iCod);
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    w->BtnaddVol->click();
    // A row being typed is something to save.
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    EXPECT_FALSE(w->BtnaddVol->isEnabled());
    EXPECT_TRUE(w->BtnSalvaVol->isEnabled());
    EXPECT_EQ(w->GridVolumes->model()->rowCount(), 1);
    celula(w->GridVolumes, s("CM_QTD_VOL"), s("2"));
    celula(w->GridVolumes, s("CM_PES_LIQ"), s("2,5"));
    celula(w->GridVolumes, s("CM_PES_BRT"), s("3"));
    w->BtnSalvaVol->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("ESPÉCIE deve ser preenchida.\rESC para cancelar. Direito do mouse para excluir.")});
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 0);
    // The header's "Salvar" posts the row too, and is refused the same way, saving nothing.
    b.msg.ditas.clear();
    w->BtnSalvar->click();
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(w->Volumes().Pendente());

    QTest::keyClick(w->GridVolumes, Qt::Key_Escape);
    EXPECT_FALSE(w->Volumes().Pendente());
    EXPECT_EQ(w->GridVolumes->model()->rowCount(), 0);
    EXPECT_TRUE(w->BtnaddVol->isEnabled());
    EXPECT_FALSE(w->BtnSalvaVol->isEnabled());
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 0);
}

TEST_F(FrmNovoPrepNFETransporte, TheCarrierChosenGoesIntoTheHeader)
{
    Transportadora(b, s("RODOVIARIO ALFA"));
    const int iTransp = Transportadora(b, s("EXPRESSO BETA"));
    const int iCod = Documento(*b.dm, base.iCodCliSP, {10});
    abre(iCod);
    const int iAntes = coluna("CM_COD_TRANSP", iCod).toInt();
    EXPECT_LT(iAntes, 1);
    EXPECT_EQ(w->LblTransp->text(), s("Não Selecionada"));
    QuandoAbrir<TFrmSelTransp>([](TFrmSelTransp* d) {
        DigitaEm(d->EdtRazSoc, s("BETA"));
        ASSERT_EQ(d->GridTransp->model()->rowCount(), 1);
        d->GridTransp->setCurrentIndex(d->GridTransp->model()->index(0, 0));
        d->BtnSelecionar->click();
    });
    w->BtnSelTransp->click();
    EXPECT_EQ(w->LblTransp->text(), s("EXPRESSO BETA"));
    EXPECT_EQ(coluna("CM_COD_TRANSP", iCod).toInt(), iAntes) << "kept in the header until Salvar";
    w->BtnSalvar->click();
    EXPECT_EQ(coluna("CM_COD_TRANSP", iCod).toInt(), iTransp);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Removing the carrier says the volumes go too; they leave the list at once but stay stored
// while the change is not saved: the window closed without saving keeps them, "Salvar" deletes them.
TEST_F(FrmNovoPrepNFETransporte, RemovingTheCarrierDeletesItsVolumesOnlyWhenSaved)
{
    const int iTransp = Transportadora(b, s("EXPRESSO BETA"));
    const int iCod = Documento(*b.dm, base.iCodCliSP, {10});
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_COD_TRANSP = ? WHERE CM_COD_DANFE = ?"), {iTransp, iCod});
    Volume(b, iCod, s("CAIXA"));
    Volume(b, iCod, s("FARDO"));
    for (bool bSalva : {false, true}) {
        SCOPED_TRACE(bSalva ? "salva" : "fecha sem salvar");
        abre(iCod);
        EXPECT_EQ(w->LblTransp->text(), s("EXPRESSO BETA"));
        EXPECT_EQ(w->GridVolumes->model()->rowCount(), 2);
        b.msg.respostas = {true};
        w->BtnRemTransp->click();
        ASSERT_EQ(b.msg.ditas.size(), 2);
        EXPECT_EQ(b.msg.ditas[0].texto,
                  s("Deseja remover a transportadora selecionada na NF-e?\rObs.: Os volumes cadastrados também serão removidos."));
        EXPECT_EQ(b.msg.ditas[1].texto, s("A transportadora foi removida da NF-e com sucesso."));
        EXPECT_EQ(b.msg.ditas[1].titulo, s("Informação"));
        EXPECT_EQ(w->LblTransp->text(), s("Não Selecionada"));
        EXPECT_EQ(w->GridVolumes->model()->rowCount(), 0);
        EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 2);
        EXPECT_TRUE(w->BtnSalvar->isEnabled());
        if (bSalva)
            w->BtnSalvar->click();
        janela.reset();
        EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), bSalva ? 0 : 2);
        EXPECT_EQ(coluna("CM_COD_TRANSP", iCod).toInt(), bSalva ? -1 : iTransp);
    }
}

TEST_F(FrmNovoPrepNFETransporte, APaymentIsPostedByTheHeadersSaveAndRefusedWithoutItsDueDate)
{
    const int iCod = Documento(*b.dm, base.iCodCliSP, {10});
    abre(iCod);
    w->PageControl->setCurrentWidget(w->TabPagamento);
    w->BtnaddPgt->click();
    EXPECT_FALSE(w->BtnaddPgt->isEnabled());
    celula(w->GridPgts, s("CM_PAR_CEL"), s("1"));
    celula(w->GridPgts, s("CM_VAL_PGT"), s("25,50"));
    w->BtnSalvar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data de vencimento da parcela deve ser preenchida.\rESC para cancelar.")});
    EXPECT_EQ(Contagem(b, "TAB_PGTS_NFE", iCod), 0);

    b.msg.ditas.clear();
    celula(w->GridPgts, s("CM_DAT_VENC"), QDate(2027, 2, 10));
    w->BtnSalvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_FALSE(w->Pagamentos().Pendente());
    EXPECT_TRUE(w->BtnaddPgt->isEnabled());
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {iCod}).toDouble(), 25.5);
}

TEST_F(FrmNovoPrepNFETransporte, ASentDocumentRefusesNewAndChangedRows)
{
    const int iCod = Documento(*b.dm, base.iCodCliSP, {10});
    Pagamento(b, iCod, 40);
    Lote(b, iCod, s("AT"));
    abre(iCod);
    const QString sAviso = s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada.");
    w->BtnaddVol->click();
    w->BtnaddPgt->click();
    EXPECT_EQ(w->GridVolumes->model()->rowCount(), 0);
    EXPECT_EQ(w->GridPgts->model()->rowCount(), 1);
    auto* m = w->GridPgts->model();
    EXPECT_FALSE(m->setData(m->index(0, 2), s("99")));
    EXPECT_EQ(b.msg.Textos(), QStringList(3, sAviso));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ?"), {iCod}).toDouble(), 40.0);
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 0);
}

// With the totals following the lines a key typed in a total asks first: No discards it and
// leaves the option on; Yes switches the option off and lets the key in.
TEST_F(FrmNovoPrepNFETransporte, TypingInATotalAsksToSwitchTheRecomputeOff)
{
    const QString sPergunta =
        s("Para alterar esse valor é necessário desmarcar a opção: RECÁLCULO AUTOMÁTICO.\rDeseja desmarcar a opção?");
    for (bool bSim : {false, true}) {
        SCOPED_TRACE(bSim ? "Sim" : "Não");
        const int iCod = Documento(*b.dm, base.iCodCliSP, {10, 20});
        abre(iCod);
        TEditValor* frete = total("CM_TOT_FRETE");
        const QString sAntes = frete->text();
        frete->setFocus();
        frete->selectAll();
        b.msg.respostas = {bSim};
        QTest::keyClick(frete, Qt::Key_7);
        EXPECT_EQ(b.msg.Textos(), QStringList{sPergunta});
        EXPECT_EQ(w->ChkCalcPadrao->isChecked(), !bSim);
        // Later keys ask nothing more once the option is off.
        QTest::keyClick(frete, Qt::Key_5);
        EXPECT_EQ(b.msg.ditas.size(), bSim ? 1 : 2);
        EXPECT_EQ(frete->text(), bSim ? s("75") : sAntes);
        w->BtnSalvar->click();
        EXPECT_EQ(coluna("CM_CALC_PADRAO", iCod).toString(), bSim ? s("N") : s("S"));
        EXPECT_EQ(coluna("CM_TOT_FRETE", iCod).toDouble(), bSim ? 75.0 : 0.0);
        b.msg.ditas.clear();
    }
}

// Each "+" spreads the value typed in its total over the lines (three of 10,00: 3,33, 3,33 and
// 3,34) and the totals follow them.
TEST_F(FrmNovoPrepNFETransporte, EachPlusSpreadsItsTotalToTheCent)
{
    struct Caso {
        const char* cabecalho;
        const char* linha;
        const char* palavra;
        double totNF;
    };
    const std::vector<Caso> casos = {
        {"CM_TOT_FRETE", "CM_TOT_FRETE", "FRETE", 40},
        {"CM_TOT_SEGURO", "CM_TOT_SEGURO", "SEGURO", 40},
        {"CM_TOT_DESCONTO", "CM_TOT_DESCONTO", "DESCONTO", 20},
        {"CM_TOT_OUTROS", "CM_TOT_OUTRAS", "OUTROS", 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cabecalho);
        const int iCod = Documento(*b.dm, base.iCodCliSP, {10, 10, 10}, false);
        abre(iCod);
        DigitaEm(total(c.cabecalho), s("10,00"));
        QPushButton* mais = c.linha == std::string("CM_TOT_FRETE")      ? w->BtnDistFrete
                            : c.linha == std::string("CM_TOT_SEGURO")   ? w->BtnDistSeguro
                            : c.linha == std::string("CM_TOT_DESCONTO") ? w->BtnDistDesconto
                                                                        : w->BtnDistOutros;
        EXPECT_EQ(mais->toolTip(), s("Distribuir valor nos produtos e serviços"));
        b.msg.respostas = {true};
        mais->click();
        ASSERT_EQ(b.msg.ditas.size(), 2);
        EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("O valor de %1 atual, se existir, será substituído.").arg(s(c.palavra))));
        EXPECT_EQ(b.msg.ditas[1].texto, s("O valor de %1 foi aplicado. Valores da NF-e recalculados.").arg(s(c.palavra)));
        EXPECT_EQ(b.msg.ditas[1].titulo, s("Informação"));
        QStringList partes;
        QSqlQuery q = Sql::Consulta(b.dm->DBAUTO(),
                                    s("SELECT %1 FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_ITE_DANFE").arg(s(c.linha)),
                                    {iCod});
        while (q.next())
            partes << QString::number(q.value(0).toDouble(), 'f', 2);
        EXPECT_EQ(partes, (QStringList{s("3.33"), s("3.33"), s("3.34")}));
        EXPECT_EQ(coluna(c.cabecalho, iCod).toDouble(), 10.0);
        EXPECT_EQ(coluna("CM_TOT_NF", iCod).toDouble(), c.totNF);
        EXPECT_EQ(total(c.cabecalho)->text(), s("10,00"));
        EXPECT_EQ(total("CM_TOT_NF")->text(), TEditValor::Formata(c.totNF, 2, true));
        b.msg.ditas.clear();
    }
}

// The volumes' grid has its own menu ("Direito do mouse para excluir").
TEST_F(FrmNovoPrepNFETransporte, TheGridsMenuRemovesVolumes)
{
    const int iCod = Documento(*b.dm, base.iCodCliSP, {10});
    Volume(b, iCod, s("CAIXA"));
    const int iFica = Volume(b, iCod, s("FARDO"));
    abre(iCod);
    QStringList itens;
    for (QAction* a : w->GridVolumes->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{s("Remover volume"), s("Remover todos")}));
    w->GridVolumes->setCurrentIndex(w->GridVolumes->model()->index(0, 0));
    b.msg.respostas = {true};
    w->GridVolumes->actions().at(0)->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja excluir o volume selecionado?"), s("Volume excluído com sucesso.")}));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_VOL FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), iFica);
    EXPECT_EQ(w->GridVolumes->model()->rowCount(), 1);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->GridVolumes->actions().at(1)->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja excluir os volumes dessa NF-e?"), s("Os volumes da NF-e foram excluídos com sucesso.")}));
    EXPECT_EQ(Contagem(b, "TAB_CAD_VOL", iCod), 0);
    EXPECT_EQ(w->GridVolumes->model()->rowCount(), 0);
}
