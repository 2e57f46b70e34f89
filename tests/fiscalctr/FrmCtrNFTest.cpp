// "CONTROLE DE NF-e" and "CONTROLE DE NFC-e" offscreen on a real database, opened by class name as
// the launcher does: the month's documents listed with their status and total, the filters and
// the period's checks, the items a row enables, the status change behind the support password
// (logged), the double-click that reopens a document but not a cancelled one, the company checks
// that close the list, the configuration button, the menus in their order, the manual and video
// items, and the CSV of the grid.
#include "DocCtrNFTeste.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "database/Sql.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/controle/FrmCtrNF.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "ui/AcoesLancamento.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/FusoDoProcesso.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Closes every modal window that opens over a list and is not answered otherwise, noting its
// class, so that a window the list opens is seen and never hangs the test.
class TFechaModaisCtrNF {
public:
    TFechaModaisCtrNF()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || qobject_cast<TFrmCtrNF*>(d) || qobject_cast<QFileDialog*>(d))
                return;
            if (responde && responde(d))
                return;
            const QString sClasse = QString::fromLatin1(d->metaObject()->className());
            // The reply window of the service status the module asks as it loads.
            if (sClasse == QLatin1String("TFrmMsgRetornoNFE"))
                ++iRetornos;
            else
                abertas << sClasse;
            d->reject();
        });
        m_timer.start(20);
    }
    QStringList abertas;
    int iRetornos = 0;
    // A window the test answers itself: true when it did.
    std::function<bool(QDialog*)> responde;

private:
    QTimer m_timer;
};

class FrmCtrNF : public ::testing::Test {
public:
    TTesteBanco b;
    // The module the list loads asks the service status of the loopback authority.
    TAutoridadeNFe autoridade;
    TFechaModaisCtrNF fecha;
    std::unique_ptr<QDialog> janela;
    TFrmCtrNF* w = nullptr;

    void SetUp() override
    {
        FixturaNFe::Empresa(*b.dm);
        FixturaNFe::ConfiguracaoNFe(*b.dm);
        FixturaEmissao::Prepara(*b.dm, autoridade.Porta());
        b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB_NFCE = '2'"));
    }
    void TearDown() override
    {
        janela.reset();
        LiberaModuloNFE();
    }
    void abre(bool bNFCe = false)
    {
        w = MostraJanela<TFrmCtrNF>(janela, bNFCe ? s("TFrmCtrNFCE") : s("TFrmCtrNFE"), *b.dm);
        ASSERT_NE(w, nullptr);
    }
    QDate noMes(int iDia) const
    {
        const QDate hoje = RelogioFiscal::Hoje(*b.dm);
        return QDate(hoje.year(), hoje.month(), std::min(iDia, hoje.day()));
    }
    int doc(const QString& sStatus, int iNumero, double dTotal = 100, const QString& sModelo = s("55"), int iCod = 0)
    {
        TDocCtrNF d;
        d.sModelo = sModelo;
        d.dEmissao = noMes(1);
        d.sRazao = s("CLIENTE %1").arg(iNumero);
        d.iNumero = iNumero;
        d.dTotal = dTotal;
        d.sStatus = sStatus;
        return d.Grava(b, iCod);
    }
    // A document of this month with what the test sets on it.
    int docMes(int iNumero, const std::function<void(TDocCtrNF&)>& ajusta)
    {
        TDocCtrNF d;
        d.dEmissao = noMes(1);
        d.iNumero = iNumero;
        ajusta(d);
        return d.Grava(b);
    }
    QAction* acao(const char* nome) { return AchaControle<QAction>(w, nome); }
    // The status column of each listed row.
    QStringList status() const
    {
        QStringList r;
        for (int i = 0; i < w->QryCabNFE->rowCount(); ++i)
            r << w->QryCabNFE->item(i, 10)->text();
        return r;
    }
    void linha(int i) { w->wwDBGrid1->setCurrentIndex(w->QryCabNFE->index(i, 3)); }
    // The user enters the picker, types the date and leaves it with Enter.
    void poeData(TEditData* d, const QDate& data)
    {
        QApplication::setActiveWindow(w);
        d->setFocus();
        d->setDate(data);
        QTest::keyClick(d, Qt::Key_Return);
    }
    // Captions of a menu as it stands, a separator as "-", a submenu with its items in brackets.
    static QStringList itens(const QMenu* m)
    {
        QStringList r;
        for (QAction* a : m->actions()) {
            if (a->isSeparator())
                r << s("-");
            else if (a->menu())
                r << a->text() + s(" [") + itens(a->menu()).join(s(" | ")) + s("]");
            else
                r << a->text();
        }
        return r;
    }
    // What the list said, without the support lock's own code lines.
    QStringList ditas() const
    {
        QStringList r;
        for (const QString& t : b.msg.Textos())
            if (!t.startsWith(s("Código: ")))
                r << t;
        return r;
    }
    void senhaCerta()
    {
        const QString sSegredo = s("segredo do suporte 42");
        Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, sSegredo);
        b.msg.senhasInt = {[sSegredo](const QString& sCodigo) { return TSenhaInt::Resposta(sCodigo, sSegredo); }};
    }
};

} // namespace

TEST_F(FrmCtrNF, OpensOnTheMonthWithItsRowsTotalAndOrigins)
{
    const int iNunca = doc(QString(), 3, 10.5);
    doc(s("AT"), 1, 1234.5);
    doc(s("PR"), 2, 0.25);
    doc(s("AT"), 4, 99, s("65")); // the other model
    TDocCtrNF outroMes;
    outroMes.dEmissao = noMes(1).addMonths(-1);
    outroMes.iNumero = 5;
    outroMes.sStatus = s("AT");
    outroMes.Grava(b);
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_NOM_CLI) VALUES (7102, 654, 'MARIA SOUZA')"));
    b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
            "VALUES (1, ?, -1, 7102, -1, -1)"),
          {iNunca});
    b.dm->bConsultaStatus = true;
    abre();
    EXPECT_FALSE(w->bProblemaini) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE NF-e"));
    // The module is loaded and has asked the service status.
    EXPECT_NE(w->Modulo(), nullptr);
    EXPECT_EQ(fecha.iRetornos, 1);
    EXPECT_EQ(w->Periodo->datapickini->date(), QDate(noMes(1).year(), noMes(1).month(), 1));
    EXPECT_EQ(w->Periodo->Datapickfim->date(), RelogioFiscal::Hoje(*b.dm));
    EXPECT_EQ(w->Periodo->CmbBoxMes->currentIndex(), noMes(1).month() - 1);
    EXPECT_TRUE(w->Radtodas->isChecked());
    EXPECT_TRUE(w->RadAmbas->isChecked());
    EXPECT_EQ(w->RadOffline, nullptr);
    QStringList titulos;
    for (int i = 0; i < w->QryCabNFE->columnCount(); ++i)
        titulos << w->QryCabNFE->horizontalHeaderItem(i)->text();
    EXPECT_EQ(titulos, (QStringList{s("Det."), s("Emissão"), s("Ambiente"), s("Destinatário"), s("Data prot. aut."),
                                    s("Entrada/Saída"), s("Natureza da operação"), s("Número NF"), s("Série"), s("Total"),
                                    s("Status")}));
    ASSERT_EQ(w->QryCabNFE->rowCount(), 3);
    EXPECT_EQ(status(), (QStringList{s("Autorizado uso da NFE"), s("PREPARADA"), QString()}));
    EXPECT_EQ(w->QryCabNFE->item(0, 2)->text(), s("Homologação"));
    EXPECT_EQ(w->QryCabNFE->item(0, 9)->text(), s("1.234,50"));
    // Only the authorised document counts in the total.
    EXPECT_EQ(w->EdtTotais->text(), s("1.234,50"));
    EXPECT_EQ(w->TextoTotal(), s("1.234,50"));
    EXPECT_EQ(w->CodDanfeAtual(), w->Linhas()[0].iCodDanfe) << "the first row is the current one";

    // The document never sent is listed only under "Todas".
    w->RadPreparadas->click();
    EXPECT_EQ(status(), QStringList{s("PREPARADA")});
    EXPECT_EQ(w->EdtTotais->text(), s("0,00"));
    w->RadAutorizadas->click();
    EXPECT_EQ(status(), QStringList{s("Autorizado uso da NFE")});
    EXPECT_EQ(w->CodigosListados().size(), 1);
    w->Radtodas->click();
    ASSERT_EQ(w->QryCabNFE->rowCount(), 3);

    // "Det." opens the origins of the row under the grid.
    EXPECT_FALSE(w->wwDBGrid2->isVisible());
    linha(2);
    const QModelIndex det = w->QryCabNFE->index(2, 0);
    w->wwDBGrid1->clicked(det);
    EXPECT_TRUE(w->wwDBGrid2->isVisible());
    ASSERT_EQ(w->QryDetalhes->rowCount(), 1);
    EXPECT_EQ(w->QryDetalhes->item(0, 0)->text(), s("Venda Balcão"));
    EXPECT_EQ(w->QryDetalhes->item(0, 1)->text(), s("654"));
    EXPECT_EQ(w->QryDetalhes->item(0, 2)->text(), s("MARIA SOUZA"));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// The list opens on the month the documents issued now are dated in (the fiscal clock's, up to
// its today), whatever zone the computer runs in; a document of today is listed.
TEST_F(FrmCtrNF, OpensOnTheFiscalClocksMonthInEveryZone)
{
    int iNumero = 700;
    for (const char* zona : kFusosDeTeste) {
        TFusoDoProcesso fuso(zona);
        const QDate hoje = HojeEmSaoPaulo();
        TDocCtrNF d;
        d.dEmissao = hoje;
        d.iNumero = ++iNumero;
        d.sStatus = s("AT");
        const int iCod = d.Grava(b);
        abre();
        if (HojeEmSaoPaulo() != hoje) {
            janela.reset();
            continue; // the shop's midnight passed meanwhile
        }
        EXPECT_EQ(w->Periodo->datapickini->date(), QDate(hoje.year(), hoje.month(), 1)) << zona;
        EXPECT_EQ(w->Periodo->Datapickfim->date(), hoje) << zona;
        const QList<ConsultaListaCtrNF::TLinha>& linhas = w->Linhas();
        EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(), [iCod](const auto& l) { return l.iCodDanfe == iCod; })) << zona;
        janela.reset();
    }
}

TEST_F(FrmCtrNF, ARowsStatusEnablesItsThreeItems)
{
    doc(s("AT"), 1);
    doc(s("PR"), 0);
    doc(s("CN"), 2);
    doc(s("EV"), 3);
    doc(QString(), 4);
    abre();
    ASSERT_EQ(w->QryCabNFE->rowCount(), 5);
    const struct {
        int iLinha;
        bool bConsultar, bCancelar, bDanfe;
    } casos[] = {{1, false, true, true},    // AT, number 1 (the PR of number 0 sorts first)
                 {0, false, false, false},  // PR, number 0
                 {2, false, false, false},  // CN
                 {3, true, false, false},   // EV
                 {4, false, false, false},  // no batch row
                 {1, false, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.iLinha);
        linha(c.iLinha);
        EXPECT_EQ(w->BtnConsultar->isEnabled(), c.bConsultar);
        EXPECT_EQ(w->BtnCancelar->isEnabled(), c.bCancelar);
        EXPECT_EQ(w->BtnImprimirDanfe->isEnabled(), c.bDanfe);
    }
    EXPECT_TRUE(acao("BtnConsultaFazenda")->isEnabled()) << "the others stay enabled";
    // An empty list enables none of the three.
    w->RadDenegadas->click();
    EXPECT_EQ(w->QryCabNFE->rowCount(), 0);
    EXPECT_EQ(w->CodDanfeAtual(), 0);
    EXPECT_FALSE(w->BtnCancelar->isEnabled());
    EXPECT_FALSE(w->BtnImprimirDanfe->isEnabled());
    EXPECT_FALSE(w->BtnConsultar->isEnabled());
}

TEST_F(FrmCtrNF, ThePeriodsMonthsAndChecks)
{
    abre();
    TGrupoPeriodo* p = w->Periodo;
    poeData(p->Datapickfim, QDate(2028, 12, 31));
    poeData(p->datapickini, QDate(2028, 1, 10));
    p->EscolheMes(p->CmbBoxMes->findText(s("Dezembro")));
    EXPECT_EQ(p->datapickini->date(), QDate(2028, 12, 1));
    EXPECT_EQ(p->Datapickfim->date(), QDate(2028, 12, 31));
    p->EscolheMes(p->CmbBoxMes->findText(s("Fevereiro")));
    EXPECT_EQ(p->Datapickfim->date(), QDate(2028, 2, 29)) << "a leap year";
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // A document of that day proves which period the list runs on.
    TDocCtrNF d;
    d.dEmissao = QDate(2028, 2, 29);
    d.iNumero = 77;
    d.Grava(b);
    poeData(p->datapickini, QDate(2028, 2, 29));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << "\"De\" equal to \"até\" is accepted";
    ASSERT_EQ(w->QryCabNFE->rowCount(), 1);

    poeData(p->datapickini, QDate(2028, 3, 1));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(b.msg.ditas.last().titulo, kAviso);
    EXPECT_EQ(p->datapickini->date(), QDate(2028, 2, 29));
    EXPECT_EQ(w->QryCabNFE->rowCount(), 1) << "the list keeps its rows";
    poeData(p->Datapickfim, QDate(2028, 2, 28));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data de ATÉ não pode ser maior que a data \"DE\"."));
    EXPECT_EQ(p->Datapickfim->date(), QDate(2028, 2, 29));
    EXPECT_EQ(w->QryCabNFE->rowCount(), 1);
}

TEST_F(FrmCtrNF, TheSearchBoxTypesUpperCaseAndEnterLists)
{
    docMes(1, [](TDocCtrNF& d) { d.sRazao = s("OFICINA D'AVILA"); });
    docMes(2, [](TDocCtrNF& d) { d.sRazao = s("OUTRA OFICINA"); });
    abre();
    ASSERT_EQ(w->QryCabNFE->rowCount(), 2);
    DigitaEm(w->EdtPesq, s("d'avila"));
    EXPECT_EQ(w->EdtPesq->text(), s("D'AVILA"));
    EXPECT_EQ(w->QryCabNFE->rowCount(), 2) << "only Enter lists again";
    QTest::keyClick(w->EdtPesq, Qt::Key_Return);
    ASSERT_EQ(w->QryCabNFE->rowCount(), 1);
    EXPECT_EQ(w->QryCabNFE->item(0, 3)->text(), s("OFICINA D'AVILA"));
}

TEST_F(FrmCtrNF, TheNatureBoxOffersTheNaturesInUse)
{
    docMes(1, [](TDocCtrNF& d) { d.sNatureza = s("VENDA"); });
    docMes(2, [](TDocCtrNF& d) { d.sNatureza = s("REMESSA"); });
    abre();
    w->CmbBoxNatOperacao->showPopup();
    w->CmbBoxNatOperacao->hidePopup();
    ASSERT_EQ(w->CmbBoxNatOperacao->itemText(0), s("TODOS"));
    EXPECT_EQ(w->CmbBoxNatOperacao->count(), 3);
    EXPECT_EQ(w->CmbBoxNatOperacao->currentIndex(), 0);
    const int iRemessa = w->CmbBoxNatOperacao->findText(s("REMESSA"));
    ASSERT_GT(iRemessa, 0);
    w->CmbBoxNatOperacao->setCurrentIndex(iRemessa);
    emit w->CmbBoxNatOperacao->activated(iRemessa);
    ASSERT_EQ(w->QryCabNFE->rowCount(), 1);
    EXPECT_EQ(w->QryCabNFE->item(0, 6)->text(), s("REMESSA"));
    w->CmbFinalidade->setCurrentIndex(4);
    emit w->CmbFinalidade->activated(4);
    EXPECT_EQ(w->QryCabNFE->rowCount(), 0) << "no return among them";
}

TEST_F(FrmCtrNF, TheStatusChangePassesTheSupportPasswordAndIsLogged)
{
    doc(s("PR"), 1, 100, s("55"), 87);
    b.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = 4455 WHERE CM_COD_DANFE = 87"));
    abre();
    linha(0);
    ASSERT_EQ(w->CodDanfeAtual(), 87);

    // Refused: nothing written, nothing said.
    b.msg.senhasInt = {};
    acao("Autorizada1")->trigger();
    EXPECT_EQ(Sql::Primeiro(b.dm->DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = 87")).toString(), s("PR"));
    EXPECT_TRUE(ditas().isEmpty()) << ditas().join(s(" | ")).toStdString();

    senhaCerta();
    acao("Autorizada1")->trigger();
    const QVariantMap lote = LinhaBanco(*b.dm, s("SELECT CM_STA_TUS, CM_NUM_RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = 87"));
    EXPECT_EQ(lote.value(s("CM_STA_TUS")).toString(), s("AT"));
    EXPECT_EQ(lote.value(s("CM_NUM_RCB")).toLongLong(), 4455);
    EXPECT_EQ(ditas(), QStringList{s("Status alterado.")});
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("NFE/NFSE"));
    EXPECT_EQ(q.value(1).toString(), s("MODO ADM ALTEROU STATUS PARA:AT CodPK:87"));
    EXPECT_FALSE(q.next()) << "one line";
    EXPECT_EQ(status(), QStringList{s("Autorizado uso da NFE")}) << "listed again";

    // Each item writes its code.
    for (const auto& [nome, codigo] : {std::pair{"Preparada1", "PR"}, std::pair{"Cancelada1", "CN"},
                                       std::pair{"Denegada1", "DN"}, std::pair{"Enviada1", "EV"}}) {
        senhaCerta();
        linha(0);
        acao(nome)->trigger();
        EXPECT_EQ(Sql::Primeiro(b.dm->DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = 87")).toString(),
                  s(codigo));
    }
}

TEST_F(FrmCtrNF, AStatusChangeOfADocumentNeverSentIsRefused)
{
    const int iCod = doc(QString(), 1);
    abre();
    linha(0);
    senhaCerta();
    acao("Cancelada1")->trigger();
    EXPECT_EQ(ditas(), QStringList{s("Essa NF-e não possui lote de envio: o status não foi alterado.")});
    EXPECT_EQ(Sql::Primeiro(b.dm->DBAUTO(), s("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 0);
}

TEST_F(FrmCtrNF, DoubleClickOnAnEmptyListOrWithoutSettings)
{
    for (const bool bNFCe : {false, true}) {
        SCOPED_TRACE(bNFCe ? "NFC-e" : "NF-e");
        abre(bNFCe);
        b.msg.ditas.clear();
        w->wwDBGrid1DblClick();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma NF-e selecionada.")});
        EXPECT_EQ(b.msg.ditas.last().titulo, kInformacao);
        janela.reset();
    }

    doc(s("PR"), 1);
    abre();
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_CERT_SEL = ' '"));
    b.msg.ditas.clear();
    fecha.abertas.clear();
    w->wwDBGrid1DblClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário configurar a NFE antes de utilizar essa função.")});
    EXPECT_EQ(fecha.abertas, QStringList{s("TFrmConfigDanfe")});
}

TEST_F(FrmCtrNF, DoubleClickOnACancelledDocumentOpensNoPreparation)
{
    FixturaNFe::Base(*b.dm);
    doc(s("CN"), 1);
    abre();
    linha(0);
    b.msg.ditas.clear();
    fecha.abertas.clear();
    w->wwDBGrid1DblClick();
    EXPECT_TRUE(b.msg.Textos().contains(s("Essa NFe foi cancelada. Necessário acessar a origem da NF-e para criar um novo documento "
                                          "e reenviá-la(com um novo número/correções etc).")))
        << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_TRUE(fecha.abertas.isEmpty()) << fecha.abertas.join(s(", ")).toStdString();
    EXPECT_TRUE(b.dm->bNaoVerificaStatus);
    // The list goes on: listed again and still acting on its rows.
    ASSERT_EQ(w->QryCabNFE->rowCount(), 1);
    EXPECT_EQ(status(), QStringList{s("Cancelada")});
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FrmCtrNF, IncompleteCompanyDataClosesTheListWhenShown)
{
    // Fourteen zeros pass the check digits' arithmetic, but are no company's CNPJ.
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_CNPJ = '00.000.000/0000-00'"));
    for (const bool bNFCe : {false, true}) {
        SCOPED_TRACE(bNFCe ? "NFC-e" : "NF-e");
        b.msg.ditas.clear();
        janela = Janelas::CriaModal(bNFCe ? s("TFrmCtrNFCE") : s("TFrmCtrNFE"), *b.dm, nullptr);
        auto* lista = qobject_cast<TFrmCtrNF*>(janela.get());
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(lista->bProblemaini);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].titulo, kAviso);
        EXPECT_EQ(b.msg.ditas[0].texto,
                  (bNFCe ? s("Antes de emitir uma NF-e/NFC-e é necessário preencher/corrigir os seguintes campos do cadastro da "
                             "empresa:")
                         : s("Antes de emitir uma NF-e é necessário preencher/corrigir os seguintes campos do cadastro da empresa:"))
                      + s("\n\nCNPJ incorreto,\n\nABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA."));
        EXPECT_EQ(lista->Modulo(), nullptr);
        lista->show();
        QTest::qWait(50);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(lista->result(), QDialog::Accepted);
    }
}

TEST_F(FrmCtrNF, TheConfigurationButtonChecksTheCompanyFirst)
{
    // Fifteen digits pass the opening, not the configuration button (the layout's fone takes 6 to
    // 14: a mobile's eleven pass both).
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '551193333444401'"));
    abre();
    ASSERT_FALSE(w->bProblemaini) << b.msg.Textos().join(s(" | ")).toStdString();
    b.msg.ditas.clear();
    fecha.abertas.clear();
    w->BtnConfig->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("AVISO"));
    EXPECT_EQ(b.msg.ditas[0].texto, s("Necessário preencher/corrigir os seguintes campos do cadastro da empresa antes de emitir uma "
                                      "NF-e:\nTelefone deve ter de 6 a 14 algarismos,\n\nABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA."));
    EXPECT_TRUE(fecha.abertas.isEmpty());
    EXPECT_TRUE(w->bProblemaini);
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
    // The flag stays: the list closes the next time it is activated.
    QEvent ativa(QEvent::WindowActivate);
    QApplication::sendEvent(w, &ativa);
    QTest::qWait(50);
    EXPECT_FALSE(w->isVisible());

    // With the data complete the configuration window opens; the NFC-e list checks nothing.
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '1133334444'"));
    for (const bool bNFCe : {false, true}) {
        abre(bNFCe);
        fecha.abertas.clear();
        w->BtnConfig->click();
        EXPECT_EQ(fecha.abertas, QStringList{s("TFrmConfigDanfe")});
        EXPECT_FALSE(w->bProblemaini);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(FrmCtrNF, TheMenusInTheirOrder)
{
    const QString sAdmNFe = s("Modo Administrador ( ZAVOR ) [Alterar Status para [Preparada | Autorizada | Cancelada | Denegada | "
                              "Enviada] | Excluir essa NF-e | Devolver Chave Primária | Alterar Número | Alterar XML | Alterar "
                              "Chave da NF-e | Desvincular OS/Venda]");
    const QString sAdmNFCe = s("Modo Administrador ( ZAVOR ) [Alterar Chave da NFC-e | Alterar Data de Emissão | Alterar Status "
                               "para [Preparada | Autorizada | Cancelada | Denegada | Enviada] | Alterar XML | Devolver Chave "
                               "Primária | Excluir essa NF-e]");
    const QString sEmail = s("Encaminhar NF-e por e-mail (XML e PDF) [Para e-mail sped do destinatario | Para e-mail cadastro da "
                             "empresa | Para outro e-mail (informar manualmente)]");
    const QStringList gerar{s("Relação de *.XML"), s("Relação de *.XML com protocolo de autorização"), s("-"),
                            s("G5 Phoenix (optante do simples nacional)"), s("G5 Phoenix (antigo) (optante do simples nacional)")};
    const struct {
        bool bNFCe;
        QStringList opcoes, manual;
    } casos[] = {
        {false,
         {s("Consultar Lote (Preparadas/Enviadas)"), s("Consultar situação da NF-e na fazenda"), s("-"), s("Cancelar NF-e"),
          s("Importar Protocolo de Autorização"), s("Carta de Correção (Para NF-e autorizada)"), s("-"), s("Imprimir DANFE (NF-e)"),
          s("Salvar *.XML da NF-e [Sem protocolo de autorização | Com protocolo de autorização]"), s("Salvar em *.PDF"),
          s("Copiar Chave da NF-e ( Ctrl + C )"), s("-"), sEmail, s("-"), sAdmNFe},
         {s("Manual passo-a-passo [Alterar CFOP dos produtos da NF-e | Configurar o sistema para emitir NF-e | Consultar situação "
            "na fazenda | Consultar/Gerar/Imprimir relatório do controle de NF-e | Criar carta de correção | Enviar por e-mail o "
            "XML de NF-e emitida | Excluir uma NF-e com o status: PREPARADA | Gerar relação de XML | Inutilizar uma NF-e | "
            "Reemitir, em produção, NF-e emitida em homologação | Remover/Excluir produtos da NF-e | Salvar XML da NF-e]"),
          s("Guia de referência")}},
        {true,
         {s("Consultar Lote (Preparadas/Enviadas)"), s("Consultar situação da NFC-e na fazenda"), s("-"), s("Cancelar NFC-e"), s("-"),
          s("Imprimir DANFE (NFC-e)"), s("Salvar *.XML da NFC-e [Sem protocolo de autorização | Com protocolo de autorização]"),
          s("Salvar em *.PDF"), s("Copiar Chave da NFC-e ( Ctrl + C )"), s("Importar Protocolo de Autorização"), s("-"), sEmail,
          s("-"), sAdmNFCe},
         {s("Manual passo-a-passo [Alterar CFOP dos produtos da NFC-e | Cancelar uma NFC-e | Consultar situação na fazenda | "
            "Gerar relação de XML | Imprimir NFC-e]"),
          s("Guia de referência")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bNFCe ? "NFC-e" : "NF-e");
        abre(c.bNFCe);
        EXPECT_EQ(itens(w->PopOpcoes), c.opcoes);
        EXPECT_EQ(itens(w->PopGerar), gerar);
        EXPECT_EQ(itens(w->popManual), c.manual);
        EXPECT_EQ(w->BtnOpcoesNFE->text(), c.bNFCe ? s("Opções para NFC-e   ") : s("Opções para NF-e   "));
        EXPECT_EQ(w->BtnInut->text(), s("Inutilizar "));
        EXPECT_EQ(w->BtnConfig->text(), s("Configurações  "));
        EXPECT_EQ(w->cxButton1->text(), s("Salvar em *.CSV"));
        EXPECT_EQ(w->BitBtn1->text(), s("Imprimir Relação"));
        EXPECT_EQ(w->CmbFinalidade == nullptr, c.bNFCe);
        EXPECT_EQ(w->RadOffline != nullptr, c.bNFCe);
    }
}

namespace {
// Takes the pages the list asks the browser to open.
class TNavegadorCtrNF : public QObject {
    Q_OBJECT
public:
    TNavegadorCtrNF() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abre"); }
    ~TNavegadorCtrNF() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> abertas;
public slots:
    void abre(const QUrl& url) { abertas << url; }
};
} // namespace

TEST_F(FrmCtrNF, EachManualItemOpensItsTopic)
{
    Instalacao::GravaConfig(s("Online/Site"), s("https://www.zavor.test/"));
    TNavegadorCtrNF navegador;
    const struct {
        bool bNFCe;
        QList<int> topicos; // in the submenu's order
    } casos[] = {{false, {314, 23, 66, 291, 27, 284, 202, 31, 55, 336, 185, 145}}, {true, {314, 28, 66, 31, 351}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bNFCe ? "NFC-e" : "NF-e");
        abre(c.bNFCe);
        navegador.abertas.clear();
        const QMenu* passo = w->popManual->actions().first()->menu();
        ASSERT_NE(passo, nullptr);
        for (QAction* a : passo->actions())
            a->trigger();
        QList<int> vistos;
        for (const QUrl& u : navegador.abertas) {
            EXPECT_EQ(u.toString().section(QLatin1Char('?'), 0, 0), s("https://www.zavor.test/passoapasso/mostrapasso.php"));
            vistos << u.query().section(QLatin1Char('='), 1).toInt();
        }
        EXPECT_EQ(vistos, c.topicos);
        EXPECT_TRUE(b.msg.Textos().filter(s("manual")).isEmpty());
    }
}

TEST_F(FrmCtrNF, VideoAndManualWithoutTheSitesAddressSaySo)
{
    for (const bool bNFCe : {false, true}) {
        abre(bNFCe);
        b.msg.ditas.clear();
        acao("GuiReferencia")->trigger();
        acao("Consultarsituaonafazenda1")->trigger();
        EXPECT_EQ(b.msg.Textos(), (QStringList{s("Não foi possível abrir o browser(navegador) para assistir a video aula."),
                                                s("Não foi possível abrir o manual passo-a-passo.")}));
        EXPECT_EQ(b.msg.ditas[0].titulo, kAviso);
    }
}

TEST_F(FrmCtrNF, TheGridGoesToACsvFile)
{
    doc(s("AT"), 1, 1234.5);
    abre();
    const QString sArquivo = QDir::temp().filePath(s("ctrnfe_%1.csv").arg(QCoreApplication::applicationPid()));
    QFile::remove(sArquivo);
    RespondeDialogoArquivo(s("SaveCSV"), [&](QFileDialog* d) { EscolheArquivo(d, sArquivo); });
    w->cxButton1->click();
    QFile f(sArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << b.msg.Textos().join(s(" | ")).toStdString();
    const QString sTexto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(sTexto.contains(s("CLIENTE 1"))) << sTexto.toStdString();
    EXPECT_TRUE(sTexto.contains(s("1.234,50")));
    f.close();
    QFile::remove(sArquivo);
}

// The totals (value, IBS, CBS, value with them) are those of the authorised documents listed, in
// DPEC too: a cancelled, denied, refused or unsent one is listed and counts for nothing; the group
// says so.
TEST_F(FrmCtrNF, TheTotalsCountOnlyTheAuthorisedDocuments)
{
    const struct {
        const char* sStatus; // "": never sent (no batch row)
        double dTotal, dIbs, dCbs;
    } docs[] = {
        {"AT", 1000, 1, 9},  {"AD", 200, 0.2, 1.8}, {"CN", 5000, 5, 45}, {"DN", 700, 0.7, 6.3},
        {"PR", 300, 0.3, 2.7}, {"EV", 400, 0.4, 3.6}, {"ED", 600, 0.6, 5.4}, {"", 800, 0.8, 7.2},
    };
    int n = 0;
    for (const auto& d : docs) {
        const int iCod = doc(s(d.sStatus), ++n, d.dTotal);
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TOT_IBS = ?, CM_TOT_CBS = ?, CM_TOT_NF_TOT = ? WHERE CM_COD_DANFE = ?"),
              {d.dIbs, d.dCbs, d.dTotal + d.dIbs + d.dCbs, iCod});
    }
    abre();
    ASSERT_EQ(w->QryCabNFE->rowCount(), 8);
    EXPECT_EQ(w->EdtTotais->text(), s("1.200,00"));
    EXPECT_EQ(w->EdtTotaisIbsCbs->text(), s("IBS 1,20 CBS 10,80"));
    EXPECT_EQ(w->EdtTotaisIbsCbs->toolTip(), s("Total com IBS/CBS: 1.212,00"));
    const auto* grupo = qobject_cast<QGroupBox*>(w->EdtTotais->parentWidget());
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->title(), s("TOTAL EM NF-e AUTORIZADAS"));
    EXPECT_TRUE(grupo->toolTip().contains(s("canceladas, denegadas, recusadas e não enviadas não entram"))) << grupo->toolTip().toStdString();
    w->RadCanceladas->click();
    EXPECT_EQ(w->QryCabNFE->rowCount(), 1);
    EXPECT_EQ(w->EdtTotais->text(), s("0,00"));
    EXPECT_EQ(w->EdtTotaisIbsCbs->text(), s("IBS 0,00 CBS 0,00"));
    w->RadAutorizadas->click();
    EXPECT_EQ(w->EdtTotais->text(), s("1.200,00"));
}

TEST_F(FrmCtrNF, TheNFCeListsOfflineDocumentsWithTheirTotal)
{
    doc(s("AO"), 1, 10, s("65"));
    doc(s("AO"), 2, 5.5, s("65"));
    doc(s("AT"), 3, 100, s("65"));
    doc(s("PR"), 4, 1, s("65"));
    doc(s("AO"), 5, 7, s("55")); // an NF-e is not listed here
    abre(true);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE NFC-e"));
    EXPECT_EQ(status(), (QStringList{s("Offline"), s("Offline"), s("Autorizado uso da NFE"), s("Preparado")}));
    // The prepared one is listed, not counted; the offline ones are documents their customers hold.
    EXPECT_EQ(w->EdtTotais->text(), s("115,50"));
    w->RadOffline->click();
    EXPECT_EQ(status(), (QStringList{s("Offline"), s("Offline")}));
    EXPECT_EQ(w->EdtTotais->text(), s("15,50"));
    linha(0);
    EXPECT_FALSE(w->BtnCancelar->isEnabled());
    EXPECT_FALSE(w->BtnImprimirDanfe->isEnabled());
    EXPECT_FALSE(w->BtnConsultar->isEnabled());
}

// The whole road: the launcher's "Ctrl. de NFs" → "NF-e", an authorised document's row, "Cancelar
// NF-e", the cancellation typed and sent to the loopback authority in its window, the list then
// showing "Cancelada".
TEST_F(FrmCtrNF, LauncherToCancelledThroughTheAuthority)
{
    ASSERT_TRUE(Janelas::Existe(s("TFrmCancelamentoNFE")));
    FixturaNFe::Base(*b.dm);
    FixturaNFe::ProdutoEmissao(*b.dm);
    FixturaEmissao::Prepara(*b.dm, autoridade.Porta());
    const int iCod = DocumentoInteiroNFe::DaOrdem(b, 3701);
    {
        // Issued through "Transmitir" against the authority, as the preparation window does.
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE& m = CriaModuloNFE(*b.dm, b.msg);
        m.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
        ASSERT_TRUE(m.CarregarConfiguracoes());
        m.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
        TTransmissaoNFe tr(prep, m);
        tr.PreValida = [] { return true; };
        tr.Nota = [](const QString&, int, bool) { return true; };
        b.msg.respostas = {true, false};
        QTemporaryDir pasta;
        ImprimePreviaEmPDF([&] { tr.Transmitir(); }, pasta.filePath(s("danfe.pdf")));
        LiberaModuloNFE();
    }
    ASSERT_EQ(DocumentoInteiroNFe::Status(b, iCod), s("AT")) << b.msg.Textos().join(s(" | ")).toStdString();
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"), {noMes(1), iCod});

    const TAcaoLancamento* item = AcoesLancamento::ProcuraItem(s("PopCtrNF"), s("BtnCtrNfe"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->titulo, s("NF-e"));
    ASSERT_TRUE(item->Disponivel());
    w = MostraJanela<TFrmCtrNF>(janela, item->classe, *b.dm);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->QryCabNFE->rowCount(), 1);
    linha(0);
    ASSERT_EQ(w->CodDanfeAtual(), iCod);
    ASSERT_TRUE(w->BtnCancelar->isEnabled());

    // In the cancellation window: "Novo", the justification, "Salvar", "Enviar cancelamento",
    // then the window closed.
    // Typed on the window's own turn of the event loop: the reply windows of the send then open
    // over it and are answered like any other.
    bool bEnviou = false, bComecou = false;
    fecha.responde = [&bEnviou, &bComecou](QDialog* d) {
        if (QString::fromLatin1(d->metaObject()->className()) != QLatin1String("TFrmCancelamentoNFE"))
            return false;
        if (bComecou)
            return true;
        bComecou = true;
        QTimer::singleShot(0, d, [d, &bEnviou] {
            const auto botao = [d](const char* texto) {
                for (QPushButton* p : d->findChildren<QPushButton*>())
                    if (p->text().remove(QLatin1Char('&')).trimmed() == s(texto))
                        return p;
                ADD_FAILURE() << "no button " << texto;
                return static_cast<QPushButton*>(nullptr);
            };
            if (QPushButton* p = botao("Novo"))
                p->click();
            bool bDigitou = false;
            for (QPlainTextEdit* e : d->findChildren<QPlainTextEdit*>())
                if (!bDigitou && !e->isReadOnly() && e->isVisible()) {
                    e->setPlainText(s("Cancelada a pedido do cliente, pedido desfeito."));
                    bDigitou = true;
                }
            EXPECT_TRUE(bDigitou) << "no justification box";
            if (QPushButton* p = botao("Salvar"))
                p->click();
            if (QPushButton* p = botao("Enviar cancelamento"))
                p->click();
            bEnviou = true;
            d->reject();
        });
        return true;
    };
    b.msg.respostas = {true, true, false};
    acao("BtnCancelar")->trigger();
    EXPECT_TRUE(bEnviou);
    ASSERT_EQ(autoridade.EventosRecebidos().size(), 1) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(autoridade.EventosRecebidos()[0].tpEvento, 110111);
    EXPECT_EQ(DocumentoInteiroNFe::Status(b, iCod), s("CN"));
    EXPECT_EQ(status(), QStringList{s("Cancelada")}) << "the list shows it at once";
}

#include "FrmCtrNFTest.moc"
