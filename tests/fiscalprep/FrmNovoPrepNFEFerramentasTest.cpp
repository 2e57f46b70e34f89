// The NF-e window's tools offscreen, on a real database: "Alterar Nº" takes only a whole number
// no other document of the model, series and environment holds (another station's new number
// included) and outside voided ranges; the nature picked is added to the header's, kept to 100
// characters; "Selecionar NF-e" stores the key read from a file; "Preencher com dados da OS"
// adds the order's vehicle line after the text there was.
#include "AbrePrepNFeTeste.h"
#include "NFeReferenciadaTeste.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FerramentasNFe.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/FrmSelNFe.h"
#include "fiscal/nfe/preparacao/FrmSelNatOpe.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/Previa.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace NFeReferenciada;

namespace {

class FrmNovoPrepNFEFerramentas : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;

    void SetUp() override { base = FixturaNFe::Base(*b.dm); }

    int documento()
    {
        TPrepNFe prep(*b.dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
        cab.Define(s("CM_DES_TINO"), 1);
        EXPECT_TRUE(prep.GravaCabecalho());
        return prep.iCodDanfeCriada;
    }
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
    // "Alterar Nº" answered Yes and the number typed in its box.
    void alteraNumero(const QString& sTexto)
    {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        QuandoAbrir<QInputDialog>([sTexto](QInputDialog* d) {
            EXPECT_EQ(d->labelText(), s("Informe o número da NF-e:"));
            d->setTextValue(sTexto);
            d->accept();
        });
        w->BtnAlterarNum->click();
    }
};

} // namespace

TEST_F(FrmNovoPrepNFEFerramentas, ManualNumberIsAWholeFreeNumberOutsideVoidedRanges)
{
    const int iCod = documento();
    const int iOutro = documento();
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 20 WHERE CM_COD_DANFE = ?"), {iOutro});
    const QString sModelo = coluna("CM_MOD_ELO", iCod).toString().trimmed();
    const QString sSerie = coluna("CM_SER_IE", iCod).toString().trimmed();
    const QString sAmb = coluna("CM_TIP_AMB", iCod).toString();
    // Voided as "001": the same series to the authority.
    b.Sql(s("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_TIP_AMB) "
            "VALUES (1, ?, ?, 30, 35, ?)"),
          {sModelo, sSerie.rightJustified(3, QLatin1Char('0')), sAmb});
    abre(iCod);

    const QString sIncorreto = s("Número informado está incorreto. Informe apenas números.");
    const struct {
        QString digitado, aviso;
    } recusas[] = {{s("12a"), sIncorreto},
                   {s("0"), sIncorreto},
                   {s("-5"), sIncorreto},
                   {s("12,5"), sIncorreto},
                   {s("1000000000"), sIncorreto},
                   {s("20"), s("O número informado já pertence a outra NF-e deste modelo, série e ambiente.")},
                   {s("32"), s("O número informado está em uma faixa de numeração inutilizada.")}};
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.digitado.toStdString());
        alteraNumero(r.digitado);
        EXPECT_EQ(b.msg.Textos().last(), r.aviso);
        EXPECT_TRUE(coluna("CM_NUM_NF", iCod).isNull());
        EXPECT_TRUE(w->Prep().Documento().Cabecalho().Nulo(s("CM_NUM_NF")));
    }

    alteraNumero(s(" 999999999 "));
    EXPECT_EQ(coluna("CM_NUM_NF", iCod).toLongLong(), 999999999);
    EXPECT_EQ(w->Prep().Documento().Cabecalho().Numero(s("CM_NUM_NF")), 999999999.0);
    EXPECT_TRUE(w->BtnSalvar->isEnabled()) << "the header stays in edit";

    // No: nothing asked further, nothing changed.
    b.msg.respostas = {false};
    w->BtnAlterarNum->click();
    EXPECT_EQ(coluna("CM_NUM_NF", iCod).toLongLong(), 999999999);
}

TEST_F(FrmNovoPrepNFEFerramentas, AnotherStationsNewNumberIsSeen)
{
    const int iCod = documento();
    const int iOutro = documento();
    abre(iCod);
    const QString sModelo = coluna("CM_MOD_ELO", iOutro).toString().trimmed();
    const QString sSerie = coluna("CM_SER_IE", iOutro).toString().trimmed();
    const QString sAmb = coluna("CM_TIP_AMB", iOutro).toString();
    qint64 iTomado = 0;
    const auto erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
        // The other station numbers its document as "Transmitir" does.
        TUnitOfWork uow(dm.DBAUTO());
        iTomado = NumeracaoNFe::Gera(dm.DBAUTO(), sModelo, sSerie, sAmb);
        QSqlQuery q(dm.DBAUTO());
        q.prepare(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"));
        q.addBindValue(iTomado);
        q.addBindValue(iOutro);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        uow.Confirma();
    });
    ASSERT_EQ(erros.at(0), "");
    ASSERT_GT(iTomado, 0);
    alteraNumero(QString::number(iTomado));
    EXPECT_EQ(b.msg.Textos().last(), s("O número informado já pertence a outra NF-e deste modelo, série e ambiente."));
    EXPECT_TRUE(coluna("CM_NUM_NF", iCod).isNull());

    // The next free one is taken, and the numbering then goes past it.
    alteraNumero(QString::number(iTomado + 1));
    EXPECT_EQ(coluna("CM_NUM_NF", iCod).toLongLong(), iTomado + 1);
    EXPECT_EQ(NumeracaoNFe::Proximo(b.dm->DBAUTO(), sModelo, sSerie, sAmb), iTomado + 2);
}

// Authorised, cancelled or denied, the document's number stays.
TEST_F(FrmNovoPrepNFEFerramentas, SentDocumentRefusesTheManualNumber)
{
    int lote = 0;
    for (const char* status : {"AT", "CN", "DN"}) {
        SCOPED_TRACE(status);
        const int iCod = documento();
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {++lote, iCod, s(status)});
        abre(iCod);
        b.msg.respostas = {true};
        w->BtnAlterarNum->click();
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Aviso);
        EXPECT_EQ(b.msg.ditas.size(), 1) << "refused before the question";
        EXPECT_TRUE(coluna("CM_NUM_NF", iCod).isNull());
        janela.reset();
    }
}

TEST_F(FrmNovoPrepNFEFerramentas, NatureAddedToA95CharacterOneKeeps100)
{
    const int iCod = documento();
    const QString sAntiga = QString(95, QLatin1Char('A'));
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NAT_OPE = ? WHERE CM_COD_DANFE = ?"), {sAntiga, iCod});
    b.Sql(s("INSERT INTO TAB_NAT_OPE (CM_COD_NAT, CM_DES_NAT) VALUES (1, 'REMESSA PARA CONSERTO')"));
    b.Sql(s("INSERT INTO TAB_NAT_OPE (CM_COD_NAT, CM_DES_NAT) VALUES (2, 'VENDA DE MERCADORIA')"));
    abre(iCod);
    // Closed without a choice, the header keeps its nature and nothing is asked.
    QuandoAbrir<TFrmSelNatOpe>([](TFrmSelNatOpe* d) {
        EXPECT_FALSE(d->Natureza());
        d->reject();
    });
    const int ditas = b.msg.ditas.size();
    w->BtnNatOpe->click();
    EXPECT_EQ(w->Prep().Documento().Cabecalho().Texto(s("CM_NAT_OPE")), sAntiga);
    EXPECT_EQ(b.msg.ditas.size(), ditas);
    QuandoAbrir<TFrmSelNatOpe>([](TFrmSelNatOpe* d) {
        EXPECT_EQ(d->windowTitle(), s("SELECIONAR NATUREZA DA OPERAÇÃO"));
        ASSERT_EQ(d->GridNat->model()->rowCount(), 2);
        d->EdtPesquisa->setText(s("ven"));
        EXPECT_EQ(d->GridNat->currentIndex().row(), 1) << "searched as typed";
        d->BtnUtilizar->click();
    });
    b.msg.respostas = {true};
    w->BtnNatOpe->click();
    const QString sEsperada = (sAntiga + s(" / VENDA DE MERCADORIA")).left(100);
    EXPECT_EQ(w->Prep().Documento().Cabecalho().Texto(s("CM_NAT_OPE")), sEsperada);
    EXPECT_EQ(w->EdtNatOpe->text(), sEsperada);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Escolha"));
    w->BtnSalvar->click();
    EXPECT_EQ(coluna("CM_NAT_OPE", iCod).toString(), sEsperada);
}

TEST_F(FrmNovoPrepNFEFerramentas, ReferencedKeyFromAFileGoesToTheHeader)
{
    const int iCod = documento();
    abre(iCod);
    QuandoAbrir<TFrmSelNFe>([](TFrmSelNFe* d) {
        EXPECT_TRUE(d->CarregaArquivo(Fixtura("nfe_ref_310.xml")));
        d->BtnSelecionarXml->click();
    });
    w->BtnSelNFeRef->click();
    EXPECT_EQ(w->EdtChaveRef->text(), kChave310);
    w->BtnSalvar->click();
    EXPECT_EQ(coluna("CM_CHV_NFE_REF", iCod).toString(), kChave310);

    // Closed without a choice: the key stays.
    QuandoAbrir<TFrmSelNFe>([](TFrmSelNFe* d) { d->reject(); });
    w->BtnSelNFeRef->click();
    EXPECT_EQ(w->EdtChaveRef->text(), kChave310);
}

TEST_F(FrmNovoPrepNFEFerramentas, VehicleDataOfAOneOrderDocumentFollowTheOldText)
{
    const int iSemOS = documento();
    abre(iSemOS);
    w->BtnDadosOS->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Função disponível apenas para NF-e originadas a partir de uma ou mais OS."));
    janela.reset();

    const int iCod = documento();
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_INFO_AD_FISCO = 'TEXTO ANTERIOR' WHERE CM_COD_DANFE = ?"), {iCod});
    OrdemLigada(b, iCod, 77, s("GOL 1.0"), s("ABC1D23"), s("45000"), s("F-12"));
    abre(iCod);
    b.msg.respostas = {false};
    w->BtnDadosOS->click();
    EXPECT_EQ(w->Prep().Documento().Cabecalho().Texto(s("CM_INFO_AD_FISCO")), s("TEXTO ANTERIOR")) << "No adds nothing";
    b.msg.respostas = {true};
    w->BtnDadosOS->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja adicionar os dados do veículo no campo informações adicionais?"));
    EXPECT_EQ(w->Prep().Documento().Cabecalho().Texto(s("CM_INFO_AD_FISCO")),
              s("TEXTO ANTERIOR\rVEICULO:GOL 1.0/PLACA:ABC1D23/KM:45000/FROTA:F-12"));
    w->BtnSalvar->click();
    const QString sGravado = coluna("CM_INFO_AD_FISCO", iCod).toString();
    EXPECT_TRUE(sGravado.startsWith(s("TEXTO ANTERIOR"))) << sGravado.toStdString();
    EXPECT_TRUE(sGravado.endsWith(s("VEICULO:GOL 1.0/PLACA:ABC1D23/KM:45000/FROTA:F-12"))) << sGravado.toStdString();
}

TEST(FerramentasNFe, SeveralOrdersGiveTheOldTextOnceAndOneLineEach)
{
    EXPECT_EQ(FerramentasNFe::InfoComVeiculos(s("OBS"), {s("VEICULO:A"), s("VEICULO:B")}), s("OBS\rVEICULO:A\rVEICULO:B"));
    EXPECT_EQ(FerramentasNFe::InfoComVeiculos(QString(), {s("VEICULO:A")}), s("\rVEICULO:A"));
    qint64 n = 0;
    EXPECT_TRUE(FerramentasNFe::LeNumeroManual(s("1"), n));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(FerramentasNFe::LeNumeroManual(s("1e3"), n));
    EXPECT_FALSE(FerramentasNFe::LeNumeroManual(QString(), n));
}

// The preview against the emission module of the window, with the company's test certificate.
class FrmNovoPrepNFEPreVisu : public TEmissaoNFeTeste {};

TEST_F(FrmNovoPrepNFEPreVisu, PreviewWritesThePdfAndShowsIt)
{
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::ProdutoEmissao(dm);
    FixturaNFe::Ordem(dm, 5101);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
                "'45678901000175') WHERE CM_COD_OS = 5101"));
    FixturaNFe::PecaOrdem(dm, 1, 5101, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 1, 50, 50);
    FixturaNFe::FechaOrdem(dm, 5101, 0);
    int iCod = 0;
    {
        TPrepNFe prep(dm);
        ASSERT_TRUE(GeraNFeOS(prep, 5101, false, true, false));
        iCod = prep.iCodDanfeCriada;
    }
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = AbrePrepNFe(janela, dm, iCod);
    ASSERT_NE(w, nullptr);
    QStringList abertos;
    w->AbrePdf = [&](const QString& sPdf) {
        abertos << sPdf;
        return true;
    };
    banco.msg.ditas.clear();
    w->BtnAtualizaPreVisu->click();
    EXPECT_TRUE(banco.msg.ditas.isEmpty()) << banco.msg.Textos().join(s("|")).toStdString();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.at(0).endsWith(s("PRENFE_%1.PDF").arg(iCod))) << abertos.at(0).toStdString();
    EXPECT_GT(QFileInfo(abertos.at(0)).size(), 0);
    EXPECT_EQ(w->LblPreVisu->text(), abertos.at(0));
    EXPECT_FALSE(banco.Valor(s("SELECT CM_XML_PRE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).isNull());
    ASSERT_NE(w->Modulo(), nullptr);

    // In print form the DANFE is shown as a report: no PDF, and no notice for it.
    w->chkPreVisu->setChecked(true);
    abertos.clear();
    banco.msg.ditas.clear();
    EXPECT_TRUE(QuandoPreviaPronta([&] { w->BtnAtualizaPreVisu->click(); },
                                   [](QPrintPreviewDialog*, QPrintPreviewWidget* v) { EXPECT_GT(v->pageCount(), 0); }));
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(banco.msg.ditas.isEmpty()) << banco.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(w->LblPreVisu->text().isEmpty());
    w->close();
}

TEST_F(FrmNovoPrepNFEPreVisu, PdfThatCannotBeWrittenIsTold)
{
    TPrepNFe prep(*banco.dm);
    prep.NovoCabecalho().Define(s("CM_COD_CLI"), -1);
    ASSERT_TRUE(prep.GravaCabecalho());
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = AbrePrepNFe(janela, *banco.dm, prep.iCodDanfeCriada);
    ASSERT_NE(w, nullptr);
    // A folder where the PDF would go: no PDF can be written.
    ASSERT_NE(w->Modulo(), nullptr);
    ASSERT_TRUE(QDir().mkpath(w->Modulo()->ArquivoTemporario(s("PRENFE_%1.PDF").arg(prep.iCodDanfeCriada))));
    bool bAbriu = false;
    w->AbrePdf = [&](const QString&) { return bAbriu = true; };
    banco.msg.ditas.clear();
    w->BtnAtualizaPreVisu->click();
    EXPECT_FALSE(bAbriu);
    ASSERT_FALSE(banco.msg.ditas.isEmpty());
    EXPECT_EQ(banco.msg.ditas.last().texto, s("Não foi possível gerar a pré-visualização da NF-e."));
    w->close();
}
