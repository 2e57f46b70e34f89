// "Selecionar NF-e" offscreen, opened by class name on a real database: the grid lists by the
// status chosen, "Selecionar" hands the key back in sChaveNFE, "Fevereiro" in a leap year ends on
// the 29th, a turned-round period is told and undone (each date typed and left with Enter), and the XML page reads each fixture's key
// (through the file dialog as the user picks it) while a malformed file changes nothing.
#include "NFeReferenciadaTeste.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmSelNFe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace NFeReferenciada;

namespace {

class FrmSelNFeJanela : public ::testing::Test {
public:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmSelNFe* w = nullptr;

    void SetUp() override { FixturaNFe::ConfiguracaoNFe(*b.dm); }
    void abre()
    {
        w = MostraJanela<TFrmSelNFe>(janela, s("TFrmSelNFe"), *b.dm);
        ASSERT_NE(w, nullptr);
        b.msg.ditas.clear();
    }
    // The user enters the picker, types the date and leaves it with Enter, which goes to the grid.
    void poeData(TEditData* d, const QDate& data)
    {
        QApplication::setActiveWindow(w);
        d->setFocus();
        ASSERT_TRUE(d->hasFocus());
        d->setDate(data);
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_TRUE(w->GridNFe->hasFocus());
    }
    // The period of the fiscal clock's month, whatever today is.
    QDate noMes(int iDia) const
    {
        const QDate hoje = RelogioFiscal::Hoje(*b.dm);
        return QDate(hoje.year(), hoje.month(), std::min(iDia, hoje.day()));
    }
};

} // namespace

TEST_F(FrmSelNFeJanela, ListsByStatusAndHandsTheKeyBack)
{
    Cabecalho(b, noMes(1), s("NUNCA ENVIADA LTDA"), 1, QString());
    Lote(b, Cabecalho(b, noMes(1), s("AUTORIZADA LTDA"), 2, kChave400), s("AT"));
    abre();
    EXPECT_EQ(w->windowTitle(), s("Selecionar NF-e"));
    EXPECT_EQ(w->Periodo->datapickini->date(), noMes(1));
    EXPECT_EQ(w->Periodo->Datapickfim->date(), RelogioFiscal::Hoje(*b.dm));
    EXPECT_EQ(w->QryCabNFE->rowCount(), 2) << "Todas";

    w->CmbStatus->setCurrentText(s("Preparadas / Enviadas"));
    EXPECT_EQ(w->QryCabNFE->rowCount(), 0) << "the document never sent has no batch row";
    w->BtnSelecionar->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhuma NF-e na grade para ser selecionada."));

    w->CmbStatus->setCurrentText(s("Todas"));
    w->GridNFe->setCurrentIndex(w->QryCabNFE->index(0, 1));
    w->BtnSelecionar->click();
    EXPECT_EQ(b.msg.Textos().last(), s("A NF-e selecionada está com a chave de acesso em branco.."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Chave());

    w->CmbStatus->setCurrentText(s("Autorizadas"));
    ASSERT_EQ(w->QryCabNFE->rowCount(), 1);
    EXPECT_EQ(w->QryCabNFE->item(0, 11)->text(), s("Autorizado uso da NFE"));
    w->BtnSelecionar->click();
    EXPECT_EQ(w->Chave(), kChave400);
    EXPECT_EQ(w->property(Janelas::kPropriedadeEscolha).toString(), kChave400);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(FrmSelNFeJanela, FebruaryOfALeapYearEndsOnThe29th)
{
    abre();
    TGrupoPeriodo* p = w->Periodo;
    poeData(p->Datapickfim, QDate(2028, 12, 31));
    poeData(p->datapickini, QDate(2028, 1, 10));
    EXPECT_EQ(p->CmbBoxMes->currentIndex(), 0) << "Janeiro, the month of De";
    p->EscolheMes(p->CmbBoxMes->findText(s("Fevereiro")));
    EXPECT_EQ(p->datapickini->date(), QDate(2028, 2, 1));
    EXPECT_EQ(p->Datapickfim->date(), QDate(2028, 2, 29));
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // A period turned round is told under "Aviso" and the date kept before comes back.
    poeData(p->datapickini, QDate(2028, 3, 5));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(b.msg.ditas.last().titulo, kAviso);
    EXPECT_EQ(p->datapickini->date(), QDate(2028, 2, 1));
    poeData(p->Datapickfim, QDate(2028, 1, 5));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data de ATÉ não pode ser maior que a data \"DE\"."));
    EXPECT_EQ(b.msg.ditas.last().titulo, kAviso);
    EXPECT_EQ(p->Datapickfim->date(), QDate(2028, 2, 29));
    EXPECT_EQ(p->CmbBoxMes->currentIndex(), 1);
}

TEST_F(FrmSelNFeJanela, XmlPageReadsEachFixturesKey)
{
    abre();
    const struct {
        const char* arquivo;
        QString chave, finalidade, ii;
    } casos[] = {{"nfe_ref_200.xml", kChave200, s("NF-e normal"), s("1,25")},
                 {"nfe_ref_310.xml", kChave310, s("NF-e complementar"), s("0")},
                 {"nfe_ref_400.xml", kChave400, QString(), s("0")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString caminho = Fixtura(c.arquivo);
        RespondeDialogoArquivo(s("OpenDialogXml"), [&](QFileDialog* d) { EscolheArquivo(d, caminho); });
        w->BtnArquivo->click();
        EXPECT_EQ(w->EdtChave->text(), c.chave);
        EXPECT_EQ(w->EdtFinalidade->text(), c.finalidade);
        EXPECT_EQ(w->EdtII->text(), c.ii);
    }
    // A malformed file is told and leaves the last file's figures.
    EXPECT_FALSE(w->CarregaArquivo(Fixtura("nfe_ref_malformado.xml")));
    EXPECT_EQ(b.msg.Textos().last(), s("O arquivo XML selecionado não é uma NF-e ou está com problemas."));
    EXPECT_EQ(w->EdtChave->text(), kChave400);
    EXPECT_FALSE(w->CarregaArquivo(Fixtura("nao_existe.xml")));
    EXPECT_EQ(b.msg.Textos().last(), s("O arquivo selecionado não foi encontrado."));
    EXPECT_FALSE(w->CarregaArquivo(Fixtura("nfe_ref_200.txt")));
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar um arquivo do TIPO *.XML."));

    w->BtnSelecionarXml->click();
    EXPECT_EQ(w->Chave(), kChave400);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(FrmSelNFeJanela, XmlPageWithoutAFileSelectsNothing)
{
    abre();
    w->BtnSelecionarXml->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhuma chave de NF-e selecionada."));
    EXPECT_FALSE(w->Chave());
}
