// The budget's print and send options window driven as a user would: each tab's main action
// (report print, text print on the model's printer, thermal receipt), the PDF read back, the
// e-mail received with its PDF, the remembered options, the declarant, remarks and delivery days,
// and the actions whose windows are not in this program.
#include "OpcoesTeste.h"
#include "OrcamentoTeste.h"
#include "context/TextoArquivos.h"
#include "support/SenhasTeste.h"

#include "database/Sql.h"

#include "online/FrmEnviodeEmail.h"
#include "orders/FrmNovoOptionSvOrc.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/Previa.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace OrcamentoTeste;
using BaseOs::Executa;

namespace {

class OpcoesOrcTeste : public BaseOs::TTesteOpcoes<TFrmNovoOptionSvOrc> {
protected:
    OpcoesOrcTeste() : TTesteOpcoes(s("TFrmNovoOptionSvOrc"), kOrc, {{"iCodOS", kOrc}}) {}

    void SetUp() override { OrcamentoDoCliente(b); }

    // Every computer's printer for each budget print kind the database seeds (six): a file each.
    void impressorasTodos()
    {
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_IMP_SAO WHERE CM_JAN_ELA = ?"), {s(OpcoesOrc::kJanelaMatricial)}).toInt(), 6);
        BaseOs::ImpressorasTodos(b, s(OpcoesOrc::kJanelaMatricial), pasta.path());
    }
};

} // namespace

// The options come back at the next opening, for everyone; Daruma is the choice when Bematech is
// not; the program-wide services column wins over the kept one, and the radios write it.
TEST_F(OpcoesOrcTeste, OpcoesLembradasEColunaDoServico)
{
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("OPÇÕES DE IMPRESSÃO DO ORÇAMENTO DE SERVIÇO"));
    EXPECT_TRUE(w->RadioEco->isChecked());
    EXPECT_TRUE(w->RadioMatriz->isChecked());
    EXPECT_TRUE(w->Rad89->isChecked());
    EXPECT_TRUE(w->RadDaruma->isChecked());
    EXPECT_EQ(w->EdtPulaLinhas->text(), s("3"));
    w->RadioReduz->setChecked(true);
    w->chkremov->setChecked(true);
    w->ChkEntregaDiasUteis->setChecked(true);
    w->RadBobina2->setChecked(true);
    w->Rad80->setChecked(true);
    w->RadBema->setChecked(true);
    w->RadImpFun->setChecked(true);
    w->cxPageControl1->setCurrentIndex(2);
    fecha();
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_IMP_SV = 'TIP'"));

    w = abre();
    EXPECT_TRUE(w->RadioReduz->isChecked());
    EXPECT_TRUE(w->chkremov->isChecked());
    EXPECT_TRUE(w->ChkEntregaDiasUteis->isChecked());
    EXPECT_TRUE(w->RadBobina2->isChecked());
    EXPECT_TRUE(w->Rad80->isChecked());
    EXPECT_TRUE(w->RadBema->isChecked());
    EXPECT_EQ(w->cxPageControl1->currentIndex(), 2);
    EXPECT_TRUE(w->RadImpTipoSv->isChecked());

    w->RadImpFun->click();
    EXPECT_TRUE(w->TimerConfig->isActive());
    w->TimerConfigTimer();
    EXPECT_EQ(b.Valor(s("SELECT CM_IMP_SV FROM TAB_CON_FIG")).toString(), s("FUN"));
}

// The keyboard: Alt+M toggles the footer, Alt+I and Alt+C choose Folha Inteira and Econômica,
// Alt+A asks for the air-conditioning data.
TEST_F(OpcoesOrcTeste, Teclado)
{
    Janelas::TEscopo escopo;
    const Janelas::TRegistro registro(s("TFrmNovoOptionSvOrc"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmNovoOptionSvOrc(p, pai);
    });
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    const bool antes = w->chkremov->isChecked();
    QTest::keyClick(w, Qt::Key_M, Qt::AltModifier);
    EXPECT_NE(w->chkremov->isChecked(), antes);
    QTest::keyClick(w, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(w->RadioInteira->isChecked());
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(w->RadioEco->isChecked());
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(w->RadioReduz->isChecked());
    QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel});
}

// Page "Matricial": each model and width asks for its own printer of the budget window; the print
// reaches it with the budget's layout; "Pular" that is no number feeds 3 lines and shows "3"; a
// model without printer prints nothing.
TEST_F(OpcoesOrcTeste, ImpressaoNaImpressoraDeCadaModelo)
{
    impressorasTodos();
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    struct Caso {
        QRadioButton* modelo;
        QRadioButton* largura;
        const char* tipo;
        const char* contem;
    } casos[] = {
        {w->RadioMatriz, w->Rad89, "IMPRESSÃO MATRICIAL", "|ORCAMENTO NR:318"},
        {w->RadMatriz2, w->Rad80, "IMPRESSÃO MATRICIAL 2", "ORÇAMENTO:318"},
        {w->RadBobina, w->Rad80, "BOBINA 80MM", "---------------ITENS DO ORCAMENTO---------------"},
        {w->RadBobina, w->Rad89, "BOBINA 89MM", " ----------------ITENS DO ORCAMENTO       ------------------"},
        {w->RadBobina2, w->Rad80, "BOBINA 2 - 80MM", "PLACA:ABC1D23"},
        {w->RadBobina2, w->Rad89, "BOBINA 2 - 89MM", " PLACA:ABC1D23"},
    };
    for (const Caso& c : casos) {
        c.modelo->click();
        c.largura->click();
        EXPECT_EQ(w->EdtImpMatricial->text(), pasta.filePath(s(c.tipo))) << c.tipo;
        w->EdtPulaLinhas->setText(s("x"));
        w->BtnImprimirMatricialClick();
        EXPECT_EQ(w->EdtPulaLinhas->text(), s("3"));
        QFile f(pasta.filePath(s(c.tipo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.tipo << b.msg.Textos().join(s("|")).toStdString();
        EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(s(c.contem))) << c.tipo;
    }
    b.Sql(s("DELETE FROM TAB_CAD_IMP_MTR WHERE CM_IMP_SAO = 'BOBINA 2 - 89MM'"));
    w->CaminhoMatriz();
    EXPECT_EQ(w->EdtImpMatricial->text(), s("NÃO SELECIONADA"));
    b.msg.ditas.clear();
    w->BtnImprimirMatricialClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário informar uma impressora matricial antes de utilizar esse modelo de impressão.")});
}

// Page "Jato de Tinta/Laser": the print previews the budget's report; with no model kept it refuses.
TEST_F(OpcoesOrcTeste, ImpressaoDoRelatorio)
{
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { w->BtnImprimirTinta->click(); });
    EXPECT_GT(vista.paginas, 0) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(w->BtnImprimirTinta->isEnabled());

    for (QRadioButton* r : {w->RadioInteira, w->RadioEco, w->RadioReduz}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    b.msg.ditas.clear();
    w->BtnImprimirTinta->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar um modelo antes de imprimir.")});
    EXPECT_TRUE(w->BtnImprimirTinta->isEnabled());
}

// "Salvar em PDF": proposes ORC_<number>; the PDF is the budget's report with its "OC" declaration,
// without the warranty and the delivery days; an existing file is replaced only on "Yes"; a
// cancelled dialog leaves the button usable.
TEST_F(OpcoesOrcTeste, PdfDoOrcamento)
{
    Executa(b, s("UPDATE TAB_CAD_DECLARACAO SET CM_TEXTO = 'EU [NOME] RETIREI O VEICULO DO ORCAMENTO [NUMERO]' WHERE CM_TIP_DECLARACAO = 'OC'"));
    Executa(b, s("UPDATE TAB_CAD_DECLARACAO SET CM_TEXTO = 'DECLARACAO DA ORDEM' WHERE CM_TIP_DECLARACAO = 'OS'"));
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    w->RadioInteira->setChecked(true);
    w->chkDeclara->setChecked(true);
    w->ChkEntregaDiasUteis->setChecked(true);
    w->EdtDiasUteis->setText(s("7"));
    QString sugerido;
    QString destino;
    w->EscolheArquivoPDF = [&](const QString& s0) {
        sugerido = s0;
        return destino;
    };
    w->BtnSalvaPDF->click();
    EXPECT_EQ(sugerido, s("ORC_318"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(w->BtnSalvaPDF->isEnabled());

    destino = pasta.filePath(s("Orcamento_Joao.pdf"));
    w->BtnSalvaPDF->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
    const QString t = TextoPdf(destino);
    EXPECT_TRUE(t.contains(s("ORÇAMENTO:"))) << t.toStdString();
    EXPECT_FALSE(t.contains(s("ORDEM DE SERVIÇO:")));
    EXPECT_TRUE(t.contains(s("EU MARIA SOUZA RETIREI O VEICULO DO ORCAMENTO 318")));
    EXPECT_FALSE(t.contains(s("DECLARACAO DA ORDEM")));
    EXPECT_FALSE(t.contains(s("A garantia é de")));
    EXPECT_FALSE(t.contains(s("Entrega em 7 dias úteis.")));

    const qint64 tamanho = QFileInfo(destino).size();
    QFile(destino).resize(10);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w->BtnSalvaPDF->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?")});
    EXPECT_EQ(QFileInfo(destino).size(), 10);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnSalvaPDF->click();
    EXPECT_EQ(QFileInfo(destino).size(), tamanho);
    EXPECT_TRUE(w->BtnSalvaPDF->isEnabled());
}

// "Enviar por e-mail": the e-mail of kind tpSvOrc goes to the budget's customer with ORC_<number>.pdf
// attached; the file made for it is gone afterwards.
TEST_F(OpcoesOrcTeste, EmailComPdf)
{
    TServidorSmtp srv(SmtpComTls());
    UsuarioNaContaPadraoSmtp(b, srv.Porta());
    b.dm->sLogado = s("MARIA");
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    QStringList anexos;
    QString para, assunto;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        for (int i = 0; i < e->ListAnexos->count(); ++i)
            anexos << e->ListAnexos->item(i)->text();
        para = e->EdtPara->text();
        assunto = e->EdtAssunto->text();
        e->BtnEnviar->click();
        if (e->isVisible())
            e->reject();
    });
    w->btnenviaOs->click();
    ASSERT_EQ(anexos, QStringList{s("ORC_318.pdf")}) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(para, s("joao@mail.com"));
    EXPECT_EQ(assunto, s("ORÇAMENTO DE SERVIÇO"));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(recebidas[0].dados.contains("ORC_318.pdf"));
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64
    EXPECT_FALSE(QFile::exists(Texto::GeraNomeArqPDF(s("ORC_318")) + s(".pdf")));
    EXPECT_TRUE(w->btnenviaOs->isEnabled());
}

// Page "Térmica (cupom)": Bematech needs this computer's configuration; Daruma prints the budget's
// receipt with the products' places when asked.
TEST_F(OpcoesOrcTeste, ImpressaoTermica)
{
    Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_LOC_EST) VALUES (300, 'FILTRO', 'PRATELEIRA 7')"));
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_EST = 300 WHERE CM_COD_POS = ?"), {kOrc * 10 + 1});
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    w->RadBema->setChecked(true);
    w->CmbConfigMp->setCurrentIndex(-1);
    w->BtnImprimirTermica->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione a configuração(Bematech) desse computador.")});

    b.msg.ditas.clear();
    TImpressoraRede impressora;
    b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
    w->RadDaruma->setChecked(true);
    w->chkImpLoc->setChecked(true);
    w->BtnImprimirTermica->click();
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(docs[0].contains("OR\xc7" "AMENTO DE SERVICO:318"));
    EXPECT_TRUE(docs[0].contains("Loc:PRATELEIRA 7"));
}

// Page "Seguradora": the insurer chosen in the picker and removed after the question are stored at
// once, the policy and claim typed with the next output; its PDF (proposed ORC_SEG_<number>) and
// its e-mail are the insurer's layout, named after the budget; its print is kind 4.
TEST_F(OpcoesOrcTeste, PaginaDaSeguradora)
{
    Executa(b, s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (40, 'SEGUROS PORTO AZUL')"));
    BaseOs::TJanelasSubstitutas subs({"TFrmSelSeg", "TFrmEnviodeEmail"});
    int iEscolha = -1;
    subs.acoes[s("TFrmSelSeg")] = [&](QDialog* d) {
        if (iEscolha > 0)
            d->setProperty(Janelas::kPropriedadeEscolha, iEscolha);
        d->accept();
    };
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cxPageControl1->tabText(3), s("Seguradora"));
    EXPECT_TRUE(w->EdtSeguradora->isReadOnly());

    w->Image6->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma seguradora selecionada!")});
    w->ImgSelSeg->click(); // the picker closed without a choice
    EXPECT_EQ(subs.abertas, QStringList{s("TFrmSelSeg")});
    EXPECT_TRUE(coluna("CM_COD_SEG").isNull() || coluna("CM_COD_SEG").toInt() <= 0);
    iEscolha = 40;
    w->ImgSelSeg->click();
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), 40);
    EXPECT_EQ(w->EdtSeguradora->text(), s("SEGUROS PORTO AZUL"));

    w->EdtApolice->setText(s("AP-2026-991"));
    w->EdtSinistro->setText(s("SIN-77"));
    QString sugerido;
    w->EscolheArquivoPDF = [&](const QString& s0) {
        sugerido = s0;
        return QString();
    };
    b.msg.ditas.clear();
    w->BtnPdfSeg->click(); // cancelled: nothing written, nothing said
    EXPECT_EQ(sugerido, s("ORC_SEG_318"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(coluna("CM_APO_LIC").toString(), s("AP-2026-991"));
    EXPECT_EQ(coluna("CM_SINS_TRO").toString(), s("SIN-77"));

    const QString destino = pasta.filePath(s("seguradora.pdf"));
    w->EscolheArquivoPDF = [&](const QString&) { return destino; };
    w->RadioReduz->setChecked(true); // the insurer's copy whatever the model
    w->BtnPdfSeg->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso.")});
    const QString t = TextoPdf(destino);
    for (const char* parte : {"Seguradora:", "SEGUROS PORTO AZUL", "Apólice:", "AP-2026-991", "Sinistro:", "SIN-77"})
        EXPECT_TRUE(t.contains(s(parte))) << parte << "\n" << t.toStdString();

    // The e-mail attaches the budget's own insurer file, gone once the window closed.
    const QString sAnexo = Texto::GeraNomeArqPDF(s("ORC_SEG_318")) + s(".pdf");
    subs.acoes[s("TFrmEnviodeEmail")] = [&](QDialog* d) {
        EXPECT_TRUE(QFile::exists(sAnexo));
        EXPECT_TRUE(TextoPdf(sAnexo).contains(s("Sinistro:")));
        d->reject();
    };
    w->BtnEnviaOSSeg->click();
    EXPECT_EQ(subs.abertas.last(), s("TFrmEnviodeEmail"));
    EXPECT_FALSE(QFile::exists(sAnexo));

    const TPreviaVista vista = FechaPreviaAoAbrir([&] { w->BtnImpOsSeg->click(); });
    EXPECT_GT(vista.paginas, 0) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_FALSE(w->bImpSeguradora);

    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w->Image6->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja remover a seleção de seguradora para essa Orçamento?")});
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), 40);
    b.msg.respostas = {true};
    w->Image6->click();
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), -1);
    EXPECT_TRUE(w->EdtSeguradora->text().isEmpty());
}

// The declarant comes from a person customer when the budget has none; the remarks of a closed
// budget refuse a standard remark with the budget's notice; a remark never keeps a tab.
TEST_F(OpcoesOrcTeste, DeclaranteEObservacoes)
{
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NOM_DECLARACAO = NULL, CM_CPF_DECLARACAO = NULL, CM_COD_USR_CLI = 0 WHERE CM_COD_OS = ?"), {kOrc});
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtNomeDeclaracao->text(), s("JOÃO DA SILVA"));
    EXPECT_EQ(w->EdtCpfDeclaracao->text(), s("11144477735"));
    w->DbRichObs->setPlainText(s("LAVAR\tO CARRO"));
    fecha();
    EXPECT_EQ(coluna("CM_OBS_IMP").toString(), s("LAVARO CARRO"));

    BaseOs::TJanelasSubstitutas subs({"TFrmCadObsOS"});
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = ?"), {kOrc});
    w = abre();
    b.msg.ditas.clear();
    w->BtnObsPadraoClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse ORÇAMENTO está marcado como: QUITADA, Portanto não pode ser alterado.")});
    EXPECT_TRUE(subs.abertas.isEmpty());
}

// "Entrega em:" takes a whole number of days; anything else, a cancelled box included, empties it.
TEST_F(OpcoesOrcTeste, DiasUteisDeEntrega)
{
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    struct Caso {
        bool ok;
        const char* digitado;
        const char* fica;
        bool aviso;
    } casos[] = {{true, "5", "5", false}, {true, "cinco", "", true}, {false, "", "", true}, {true, " 12 ", "12", false}};
    for (const Caso& c : casos) {
        w->EdtDiasUteis->setText(s("9"));
        w->PerguntaDiasUteis = [&c](QString& sDias) {
            sDias = s(c.digitado);
            return c.ok;
        };
        b.msg.ditas.clear();
        w->BtnDiasUteis->click();
        EXPECT_EQ(w->EdtDiasUteis->text(), s(c.fica)) << c.digitado;
        EXPECT_EQ(b.msg.Textos(), c.aviso ? QStringList{s("Digite apenas números.")} : QStringList{}) << c.digitado;
    }
}

// What is not in this program (air-conditioning data, the parts requisition
// and purchase order windows) is told; the requisition and the purchase order check the budget's
// products first.
TEST_F(OpcoesOrcTeste, AcoesSemJanelaNestaVersao)
{
    Janelas::TEscopo escopo;
    const Janelas::TRegistro registro(s("TFrmNovoOptionSvOrc"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmNovoOptionSvOrc(p, pai);
    });
    TFrmNovoOptionSvOrc* w = abre();
    ASSERT_TRUE(w);
    Executa(b, s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'PEDRO', 'PEDRO')"));
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_EST = 300 WHERE CM_COD_POS = ?"), {kOrc * 10 + 1});
    const QList<QAbstractButton*> botoes = {w->BtnArCond, w->BtnReqProd, w->BtnPedido};
    for (QAbstractButton* botao : botoes) {
        b.msg.ditas.clear();
        botao->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel}) << botao->objectName().toStdString();
    }
    // The instructions are the maker's guide in the browser: opened, or told that no browser
    // opened it (a machine without one), never "not available".
    b.msg.ditas.clear();
    w->BtnInstrucoes->click();
    EXPECT_TRUE(b.msg.Textos().isEmpty()
                || b.msg.Textos() == QStringList{s("Não foi possível abrir o browser(navegador) para assistir a video aula.")})
        << b.msg.Textos().join(s(" | ")).toStdString();
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_EST = -1 WHERE CM_COD_OS = ?"), {kOrc});
    b.msg.ditas.clear();
    w->BtnPedido->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum produto a ser incluído no pedido.")});
    Executa(b, s("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {kOrc});
    b.msg.ditas.clear();
    w->BtnReqProd->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum produto na OS. Necessário pelo menos um produto para fazer uma requisição.")});
}
