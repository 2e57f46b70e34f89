// The order's output options window: remembered options, printer of each text model, printable
// remark, declarant, and the print, PDF and e-mail with what a print leaves on the order.
#include "orders/FrmoptionsOS.h"
#include "context/TextoArquivos.h"
#include "support/SenhasTeste.h"
#include "orders/CopiaSeguradoraOs.h"
#include "orders/OpcoesOs.h"
#include "online/FrmEnviodeEmail.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"
#include "OpcoesTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>

using namespace BaseOs;

namespace {

constexpr int kOs = 101; // number 77 of customer 2 (JOÃO DA SILVA)

class OpcoesOsTeste : public TTesteOpcoes<TFrmoptionsOS> {
protected:
    OpcoesOsTeste() : TTesteOpcoes(s("TFrmoptionsOS"), kOs, {{"iCodOS", kOs}, {"iCodRep", 0}}) {}

    void SetUp() override { OsDoCliente(b); }

    // Every computer's printer for each text print kind of the order window: a file of its own.
    void impressorasTodos()
    {
        ImpressorasTodos(b, s(OpcoesOs::kJanelaMatricial), pasta.path(),
                         {s("IMPRESSÃO MATRICIAL"), s("IMPRESSÃO MATRICIAL 2"), s("BOBINA 80MM"), s("BOBINA 89MM"), s("BOBINA 2 - 80MM"),
                          s("BOBINA 2 - 89MM"), s("REDUZIDA")});
    }
};

// The declarant is filled in once, from the representative when the order has one, else from a
// person customer; a company, a vanished representative or a name already there leave it alone.
TEST_F(OpcoesOsTeste, DeclaranteDoClienteOuRepresentante)
{
    Executa(b, s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP) VALUES (5, 2, 'PEDRO REP', '22233344405')"));
    struct Caso {
        const char* pessoa;
        int rep;
        const char* nomeAntes;
        const char* esperado;
    } casos[] = {
        {"F", 0, "", "JOÃO DA SILVA|11144477735"},
        {"J", 0, "", "-|-"},
        {"J", 5, "", "PEDRO REP|22233344405"},
        {"F", 9, "", "-|-"},
        {"F", 0, "MARIA", "MARIA|-"},
    };
    for (const Caso& c : casos) {
        Executa(b, s("UPDATE TAB_CAD_CLI SET CM_PES_SOA = ?, CM_CNPJ_CLI = '11144477735' WHERE CM_COD_CLI = 2"), {s(c.pessoa)});
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_USR_CLI = ?, CM_NOM_DECLARACAO = NULLIF(?, ''), CM_CPF_DECLARACAO = NULL "
                     "WHERE CM_COD_OS = ?"),
                {c.rep, s(c.nomeAntes), kOs});
        OpcoesOs::PreencheDeclarante(*b.dm, kOs);
        EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_DECLARACAO, CM_CPF_DECLARACAO FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOs}),
                  QStringList{s(c.esperado)})
            << c.pessoa << c.rep;
    }
}

// The options come back at the next opening, for everyone; the daily value always starts at "0"
// and the service column follows the program-wide setting, which the radios write at once.
TEST_F(OpcoesOsTeste, OpcoesLembradasDiariaZeroColunaDoServico)
{
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->RadioEco->isChecked());
    w->RadioInteira->setChecked(true);
    w->chkremov->setChecked(true);
    w->RadBobina2->setChecked(true);
    w->Rad80->setChecked(true);
    w->PageControl->setCurrentIndex(1);
    DigitaEm(w->edtvaldia, s("12"));
    fecha();
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_IMP_SV = 'FUN'"));

    w = abre();
    EXPECT_TRUE(w->RadioInteira->isChecked());
    EXPECT_TRUE(w->chkremov->isChecked());
    EXPECT_TRUE(w->RadBobina2->isChecked());
    EXPECT_TRUE(w->Rad80->isChecked());
    EXPECT_EQ(w->PageControl->currentIndex(), 1);
    EXPECT_EQ(w->edtvaldia->text(), s("0"));
    EXPECT_TRUE(w->RadImpFun->isChecked());

    w->RadImpTipoSv->click();
    EXPECT_TRUE(w->TimerImpSv->isActive());
    w->TimerImpSvTimer();
    EXPECT_EQ(b.Valor(s("SELECT CM_IMP_SV FROM TAB_CON_FIG")).toString(), s("TIP"));
}

// Each model and roll width asks for its own printer; a model with none shows "NÃO SELECIONADA"
// and prints nothing.
TEST_F(OpcoesOsTeste, ImpressoraDeCadaModelo)
{
    impressorasTodos();
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);

    w->PageControl->setCurrentIndex(1);
    struct Caso {
        QRadioButton* modelo;
        QRadioButton* largura;
        const char* tipo;
    } casos[] = {
        {w->RadioMatriz, w->Rad89, "IMPRESSÃO MATRICIAL"}, {w->RadMatriz2, w->Rad80, "IMPRESSÃO MATRICIAL 2"},
        {w->RadBobina, w->Rad80, "BOBINA 80MM"},           {w->RadBobina, w->Rad89, "BOBINA 89MM"},
        {w->RadBobina2, w->Rad80, "BOBINA 2 - 80MM"},      {w->RadBobina2, w->Rad89, "BOBINA 2 - 89MM"},
        {w->radMatrizRedu, w->Rad89, "REDUZIDA"},
    };
    for (const Caso& c : casos) {
        c.modelo->click();
        c.largura->click();
        EXPECT_EQ(w->EdtImpMatricial->text(), pasta.filePath(s(c.tipo))) << c.tipo;
    }
    b.Sql(s("DELETE FROM TAB_CAD_IMP_MTR WHERE CM_IMP_SAO = 'REDUZIDA'"));
    w->CaminhoMatriz();
    EXPECT_EQ(w->EdtImpMatricial->text(), s("NÃO SELECIONADA"));
    w->BtnImprimirMatricialClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário informar uma impressora matricial antes de utilizar esse modelo de impressão.")});
    EXPECT_TRUE(w->BtnImprimirMatricial->isEnabled());
    EXPECT_TRUE(coluna("CM_OS_IMP").isNull());
}

// A text print reaches the model's printer, "Pular" left blank feeds 3 lines and shows "3"
// again, and the order is marked printed; the block after print spares an order with a fiscal
// coupon; a printed order asks before printing again when the settings say so.
TEST_F(OpcoesOsTeste, ImpressaoMarcaEBloqueia)
{
    impressorasTodos();
    struct Caso {
        const char* bloqueia;
        const char* coo;
        const char* bloqueada;
    } casos[] = {{"S", "", "S"}, {"S", "000123", "N"}, {"N", "", "N"}};
    for (const Caso& c : casos) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_BLQ_OS_IMP = ?, CM_AVI_RIMP_OS = 'S'"), {s(c.bloqueia)});
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_OS_IMP = NULL, CM_BLO_QUE = 'N', CM_NUM_COO = ? WHERE CM_COD_OS = ?"), {s(c.coo), kOs});
        QFile::remove(pasta.filePath(s("BOBINA 80MM")));
        TFrmoptionsOS* w = abre();
        ASSERT_TRUE(w);
        w->RadBobina->setChecked(true);
        w->Rad80->setChecked(true);
        w->EdtPulaLinhas->clear();
        w->BtnImprimirMatricialClick();
        EXPECT_EQ(w->EdtPulaLinhas->text(), s("3"));
        EXPECT_EQ(w->iPulaLinhas, 3);
        EXPECT_TRUE(QFile::exists(pasta.filePath(s("BOBINA 80MM")))) << b.msg.Textos().join(s("|")).toStdString();
        EXPECT_EQ(coluna("CM_OS_IMP").toString(), s("S"));
        EXPECT_EQ(coluna("CM_BLO_QUE").toString(), s(c.bloqueada)) << c.bloqueia << c.coo;

        // Printed already: "No" prints nothing and writes nothing.
        QFile::remove(pasta.filePath(s("BOBINA 80MM")));
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'N' WHERE CM_COD_OS = ?"), {kOs});
        w->BtnImprimirMatricialClick();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa OS já foi impressa. Deseja imprimi-la novamente?")});
        EXPECT_FALSE(QFile::exists(pasta.filePath(s("BOBINA 80MM"))));
        EXPECT_EQ(coluna("CM_BLO_QUE").toString(), s("N"));
        EXPECT_TRUE(w->BtnImprimirMatricial->isEnabled());
        fecha();
    }
}

// The remark never keeps a tab; on a closed order a key only asks, and "No" leaves it unchanged.
TEST_F(OpcoesOsTeste, ObservacaoImprimivel)
{
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    w->DbRichObs->setPlainText(s("TROCAR\tPASTILHAS"));
    fecha();
    EXPECT_EQ(coluna("CM_OBS_IMP").toString(), s("TROCARPASTILHAS"));

    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = ?"), {kOs});
    w = abre();
    b.msg.respostas = {false};
    w->DbRichObs->setFocus();
    QTest::keyClick(w->DbRichObs, Qt::Key_X);
    EXPECT_EQ(w->DbRichObs->toPlainText(), s("TROCARPASTILHAS"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja alterar a observação dessa OS.")});
    fecha();
    EXPECT_EQ(coluna("CM_OBS_IMP").toString(), s("TROCARPASTILHAS"));
}

// A stored remark fills an empty one, replaces the current one on "Yes" and is appended on "No";
// nothing chosen changes nothing; a closed order refuses the picker with its notice.
TEST_F(OpcoesOsTeste, ObservacaoPadraoEscolhida)
{
    TJanelasSubstitutas subs({"TFrmCadObsOS"});
    int cod = 3;
    subs.acoes.insert(s("TFrmCadObsOS"), [&cod](QDialog* d) {
        d->setProperty("icodObsOS", cod);
        d->setProperty("sObs", s("LAVAR O CARRO"));
        d->accept();
    });
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    struct Caso {
        const char* antes;
        int cod;
        QList<bool> respostas;
        const char* depois;
    } casos[] = {
        {"", 3, {}, "LAVAR O CARRO"},
        {"TROCAR OLEO", 3, {true}, "LAVAR O CARRO"},
        {"TROCAR OLEO", 3, {false}, "TROCAR OLEO LAVAR O CARRO"},
        {"TROCAR OLEO", -1, {}, "TROCAR OLEO"},
    };
    for (const Caso& c : casos) {
        w->DbRichObs->setPlainText(s(c.antes));
        cod = c.cod;
        b.msg.respostas = c.respostas;
        w->BtnObsPadraoClick();
        EXPECT_EQ(w->DbRichObs->toPlainText(), s(c.depois)) << c.antes << c.cod;
    }
    fecha();
    EXPECT_EQ(coluna("CM_OBS_IMP").toString(), s("TROCAR OLEO"));

    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_OS = ?"), {kOs});
    w = abre();
    b.msg.ditas.clear();
    subs.abertas.clear();
    w->BtnObsPadraoClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa OS está marcada como: FATURADA, Portanto não pode ser alterada.")});
    EXPECT_TRUE(subs.abertas.isEmpty());
}

// A daily value that is no number refuses the output; the PDF proposes OS_<number>, keeps the
// chosen path's case and carries the daily-fee and warranty sentences; it marks nothing.
TEST_F(OpcoesOsTeste, PdfDaOs)
{
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_MES_GAR = '3 MESES', CM_KM_GAR = '5000 KM' WHERE CM_COD_OS = ?"), {kOs});
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    QString sugerido;
    const QString destino = pasta.filePath(s("Ordens/Os_Joao"));
    QDir().mkpath(pasta.filePath(s("Ordens")));
    w->EscolheArquivoPDF = [&](const QString& s0) {
        sugerido = s0;
        return destino;
    };
    w->edtvaldia->setText(s("abc"));
    w->BtnSalvaPDFClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor da diaria definido, não é valído.")});
    EXPECT_EQ(w->edtvaldia->text(), s("0,00"));
    EXPECT_TRUE(sugerido.isEmpty());

    b.msg.ditas.clear();
    w->edtvaldia->setText(s("35,50"));
    w->BtnSalvaPDFClick();
    EXPECT_EQ(sugerido, s("OS_77"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
    const QString t = TextoPdf(destino + s(".PDF"));
    EXPECT_TRUE(t.contains(s("A DIÁRIA CUSTA R$ 35,50 CASO O VEÍCULO JÁ TENHA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(s("SIDO LIBERADO PELA OFICINA.")));
    EXPECT_TRUE(t.contains(s("A garantia é de 3 MESES ou 5000 KM rodados.")));
    EXPECT_TRUE(coluna("CM_OS_IMP").isNull());

    // The name was chosen without ".pdf": the file already there under the name written is asked
    // about, kept on "No" and replaced on "Yes" — the order's and the insurer's copy alike, which
    // both take the typed daily fee.
    const qint64 tamanho = QFileInfo(destino + s(".PDF")).size();
    for (QPushButton* botao : {w->BtnSalvaPDF, w->BtnPdfSeg}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        QFile(destino + s(".PDF")).resize(10);
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        botao->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?")});
        EXPECT_EQ(QFileInfo(destino + s(".PDF")).size(), 10);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        botao->click();
        EXPECT_GT(QFileInfo(destino + s(".PDF")).size(), 10) << b.msg.Textos().join(s(" / ")).toStdString();
        // A daily fee typed is worded on the insurer's copy as on the order's.
        EXPECT_TRUE(TextoPdf(destino + s(".PDF")).contains(s("A DIÁRIA CUSTA R$ 35,50")));
    }
    EXPECT_GT(tamanho, 10);
}

// Printed and blocked are one mark: a block the database refuses leaves the order unprinted too,
// so the print can be tried again whole.
TEST_F(OpcoesOsTeste, MarcaDeImpressaEBloqueioJuntasOuNenhuma)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_BLQ_OS_IMP = 'S'"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_OS_IMP = NULL, CM_BLO_QUE = 'N', CM_NUM_COO = '' WHERE CM_COD_OS = ?"), {kOs});
    b.Sql(s("CREATE EXCEPTION E_TESTE_BLOQUEIO_OS 'bloqueio recusado'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_BLOQUEIO_OS FOR TAB_CAD_OS BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_BLO_QUE = 'S' AND OLD.CM_BLO_QUE IS DISTINCT FROM 'S') THEN EXCEPTION E_TESTE_BLOQUEIO_OS; END"));
    EXPECT_THROW(OpcoesOs::MarcaImpressa(*b.dm, kOs), TErroBanco);
    EXPECT_TRUE(coluna("CM_OS_IMP").isNull());
    EXPECT_EQ(coluna("CM_BLO_QUE").toString(), s("N"));

    b.Sql(s("DROP TRIGGER T_TESTE_BLOQUEIO_OS"));
    OpcoesOs::MarcaImpressa(*b.dm, kOs);
    EXPECT_EQ(coluna("CM_OS_IMP").toString(), s("S"));
    EXPECT_EQ(coluna("CM_BLO_QUE").toString(), s("S"));
}

// The thermal page: Bematech needs this computer's configuration; Daruma prints the order with
// the products' places when asked; with neither model the order is still marked printed.
TEST_F(OpcoesOsTeste, ImpressaoTermica)
{
    Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_LOC_EST) VALUES (300, 'FILTRO', 'PRATELEIRA 7')"));
    Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
                 "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (1, ?, 'OS', 300, 'FILTRO', 1, 25, 25, 25, -1)"),
            {kOs});
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    w->RadBema->setChecked(true);
    w->CmbConfigMp->setCurrentIndex(-1);
    w->BtnImprimirTermicaClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione a configuração(Bematech) desse computador.")});
    EXPECT_TRUE(w->BtnImprimirTermica->isEnabled());
    EXPECT_TRUE(coluna("CM_OS_IMP").isNull());

    b.msg.ditas.clear();
    TImpressoraRede impressora;
    b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
    w->RadDaruma->setChecked(true);
    w->chkImpLoc->setChecked(true);
    w->BtnImprimirTermicaClick();
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(docs[0].contains("FILTRO"));
    EXPECT_TRUE(docs[0].contains("PRATELEIRA 7"));
    EXPECT_EQ(coluna("CM_OS_IMP").toString(), s("S"));

    b.Sql(s("UPDATE TAB_CAD_OS SET CM_OS_IMP = NULL WHERE CM_COD_OS = ?"), {kOs});
    w->RadDaruma->setAutoExclusive(false);
    w->RadDaruma->setChecked(false);
    w->BtnImprimirTermicaClick();
    EXPECT_TRUE(w->BtnImprimirTermica->isEnabled());
    EXPECT_EQ(coluna("CM_OS_IMP").toString(), s("S"));
}

// A product's place: its free text, or with automatic places the box's whole path.
TEST_F(OpcoesOsTeste, LocalizacaoDoProduto)
{
    Executa(b, s("INSERT INTO TAB_COR_DOR (CM_COD_COR, CM_DES_COR) VALUES (1, 'CORREDOR A')"));
    Executa(b, s("INSERT INTO TAB_EST_NTE (CM_COD_EST, CM_COD_COR, CM_DES_EST, CM_ORI_NTE) VALUES (2, 1, 'ESTANTE 3', 'E')"));
    Executa(b, s("INSERT INTO TAB_PRA_TLE (CM_COD_PRA, CM_COD_EST, CM_DES_PRA) VALUES (4, 2, 'PRAT 5')"));
    Executa(b, s("INSERT INTO TAB_CAD_BOX (CM_COD_BOX, CM_COD_PRA, CM_DES_BOX) VALUES (6, 4, 'CAIXA 9')"));
    Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_LOC_EST, CM_COD_LOC) VALUES (300, 'A', 'FUNDO', 6)"));
    Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_LOC_EST, CM_COD_LOC) VALUES (301, 'B', '  ', 0)"));
    Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_LOC_EST, CM_COD_LOC) VALUES (302, 'C', 'X', 77)"));
    const QString nenhuma = s("Sem registro de localização");
    struct Caso {
        const char* tipo;
        int prod;
        QString esperado;
    } casos[] = {
        {"", 300, s("FUNDO")},
        {"", 301, nenhuma},
        {"", 999, nenhuma},
        {"AT", 300, s("CORREDOR A - ESTANTE 3 - Lado: [E]  - PRAT 5 - CAIXA 9")},
        {"AT", 301, nenhuma},
        {"AT", 302, nenhuma},
    };
    for (const Caso& c : casos) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = ?"), {s(c.tipo)});
        EXPECT_EQ(OpcoesOs::Localizacao(*b.dm, c.prod), c.esperado) << c.tipo << c.prod;
    }
}

TEST(OpcoesOs, Textos)
{
    struct Caso {
        const char *meses, *km, *esperado;
    } casos[] = {{"3 MESES", "5000", "A garantia é de 3 MESES ou 5000 rodados."},
                 {"3 MESES", "", "A garantia é de 3 MESES"},
                 {"", "5000", "A garantia é de 5000 rodados"},
                 {"", "", ""},
                 {" ", "", "A garantia é de  "}};
    for (const Caso& c : casos)
        EXPECT_EQ(OpcoesOs::Garantia(s(c.meses), s(c.km)), s(c.esperado));
    EXPECT_EQ(OpcoesOs::FraseDiaria(s("0,00")), QString());
    EXPECT_EQ(OpcoesOs::FraseDiaria(s("x")), QString());
    EXPECT_TRUE(OpcoesOs::FraseDiaria(s("1.234,50")).startsWith(s("A DIÁRIA CUSTA R$ 1.234,50 ")));
}

// The daily fee as typed reads in either writing of thousands or is refused, never cut down to
// its first digits nor without its sign.
TEST(OpcoesOs, DiariaLidaInteiraOuRecusada)
{
    struct Caso {
        const char* texto;
        bool lida;
        qint64 centavos;
    } casos[] = {{"1.234,56", true, 123456}, {"1,234.56", true, 123456}, {"1234.5", true, 123450},
                 {"35,50", true, 3550},      {"-10,00", false, 0},       {"123456789012345678901", false, 0},
                 {"abc", false, 0}};
    TTesteBanco b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        TCentavos v = TCentavos::DeCentavos(-1);
        EXPECT_EQ(OpcoesOs::LeValor(s(c.texto), v), c.lida);
        if (c.lida)
            EXPECT_EQ(v.Centavos(), c.centavos);
        // The insurer's copy takes the same fees as the order's own print.
        b.msg.ditas.clear();
        EXPECT_EQ(CopiaSeguradoraOs::DiariaValida(*b.dm, s(c.texto)), c.lida);
    }
}

// The e-mail goes out with the order's PDF, named after its number, attached; the file made for
// it is gone afterwards and the order is not marked printed.
TEST_F(OpcoesOsTeste, EmailComPdf)
{
    TServidorSmtp srv(SmtpComTls());
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_MAIL_CLI = 'joao@cliente.test' WHERE CM_COD_CLI = 2"));
    UsuarioNaContaPadraoSmtp(b, srv.Porta());
    b.dm->sLogado = s("MARIA");
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    QStringList anexos;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        for (int i = 0; i < e->ListAnexos->count(); ++i)
            anexos << e->ListAnexos->item(i)->text();
        e->EdtPara->setText(s("joao@cliente.test"));
        e->EdtAssunto->setText(s("Sua OS"));
        e->BtnEnviar->click();
        if (e->isVisible())
            e->reject();
    });
    w->btnenviaOsClick();
    ASSERT_EQ(anexos, QStringList{s("OS_77.pdf")}) << b.msg.Textos().join(s("|")).toStdString();
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(recebidas[0].dados.contains("OS_77.pdf"));
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64
    EXPECT_FALSE(QFile::exists(Texto::GeraNomeArqPDF(s("OS_77")) + s(".pdf")));
    EXPECT_TRUE(coluna("CM_OS_IMP").isNull());
}

} // namespace

// The insurer page: the insurer, policy and claim of the order; its PDF is the insurer layout under
// "OS_SEG_<number>", says "Arquivo gerado com sucesso." and leaves the order unmarked; an order
// without insurer says where to choose one.
TEST_F(OpcoesOsTeste, PaginaDaSeguradora)
{
    {
        TFrmoptionsOS* w = abre();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->EdtSeguradora->text().isEmpty());
        QTest::mouseDClick(w->EdtSeguradora, Qt::LeftButton);
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Para definir a seguradora, volte na OS e acesse a aba: EXTRAS > SEGURADORA.")});
        fecha();
    }
    Executa(b, s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (3, 'SEGUROS BRASIL')"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_SEG = 3, CM_APO_LIC = 'AP-991', CM_SINS_TRO = 'SN-12' WHERE CM_COD_OS = ?"), {kOs});
    TFrmoptionsOS* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->EdtSeguradora->text(), s("SEGUROS BRASIL"));
    EXPECT_EQ(w->EdtApolice->text(), s("AP-991"));
    EXPECT_EQ(w->EdtSinistro->text(), s("SN-12"));
    QString sugerido;
    const QString destino = pasta.filePath(s("copia_seguradora.pdf"));
    w->EscolheArquivoPDF = [&](const QString& s0) {
        sugerido = s0;
        return destino;
    };
    b.msg.ditas.clear();
    w->BtnPdfSeg->click();
    EXPECT_EQ(sugerido, s("OS_SEG_") + coluna("CM_NUM_OS").toString().trimmed());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso.")});
    EXPECT_TRUE(TextoPdf(destino).contains(s("Seguradora:")));
    EXPECT_TRUE(coluna("CM_OS_IMP").isNull());

    // An insurer whose row is gone.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_SEG = 9 WHERE CM_COD_OS = ?"), {kOs});
    w = abre();
    EXPECT_EQ(w->EdtSeguradora->text(), s("Não selecionada"));
}
