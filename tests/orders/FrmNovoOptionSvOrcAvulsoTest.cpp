// The walk-in budget's print options window driven as a user would: what it has and lacks beside
// the customer budget's, its own printer keys and remembered options, the declarant left to the
// user, the prints naming the typed person, the e-mail received by a loopback server with the
// budget's own PDF (deleted afterwards), and a mail server or printer that does not answer.
#include "OpcoesTeste.h"
#include "OrcamentoAvulsoTeste.h"
#include "support/SenhasTeste.h"

#include "core/Instalacao.h"
#include "core/Texto.h"
#include "online/FrmEnviodeEmail.h"
#include "orders/FrmNovoOptionSvOrcAvulso.h"
#include "orders/ImpOrcOpcoes.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "support/ServidorHttp.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/Previa.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace OrcamentoAvulsoTeste;
using BaseOs::Executa;

namespace {

class OpcoesOrcAvulsoTeste : public BaseOs::TTesteOpcoes<TFrmNovoOptionSvOrcAvulso> {
protected:
    OpcoesOrcAvulsoTeste()
        : TTesteOpcoes(s("TFrmNovoOptionSvOrcAvulso"), kOrc, {{"iCodOS", kOrc}, {"sEmailAvulso", s("ana@cliente.test")}})
    {
    }

    void SetUp() override { OrcamentoAvulso(b); }

    // The mail account of the signed-in user on the SMTP server at that port.
    void contaEmail(quint16 porta)
    {
        UsuarioNaContaPadraoSmtp(b, porta);
        b.dm->sLogado = s("MARIA");
    }
};

} // namespace

// The window of the walk-in budget: its caption, three pages, the boxes and buttons of a
// registered customer left out, its own texts, and no declarant filled in from customer 1.
TEST_F(OpcoesOrcAvulsoTeste, JanelaSemOQueExigeCliente)
{
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("OPÇÕES DE IMPRESSÃO DO ORÇAMENTO DE SERVIÇO - NÃO CLIENTES"));
    ASSERT_EQ(w->cxPageControl1->count(), 3);
    EXPECT_EQ(w->cxPageControl1->tabText(2), s("Térmica (cupom)"));
    for (const char* ausente : {"ChkOcultaEnd", "Image10", "BtnReqProd", "BtnSMS", "BtnPedido", "ImgSelSeg", "Image6", "BtnImpOsSeg"})
        EXPECT_FALSE(w->findChild<QWidget*>(s(ausente))) << ausente;
    EXPECT_FALSE(w->ChkOcultaEnd);
    EXPECT_TRUE(w->findChild<QPushButton*>(s("btnimpTinta")));
    EXPECT_TRUE(w->findChild<QGroupBox*>(s("GrpServicos"))->title() == s("  SERVIÇOS  - IMPRIMIR  "));
    bool bNota = false;
    for (QLabel* l : w->findChildren<QLabel*>())
        bNota = bNota || l->text() == s("Para impressões do tipo MATRICIAL é necessário informar em qual impressora será impressa o ORÇAMENTO.");
    EXPECT_TRUE(bNota);
    EXPECT_TRUE(w->EdtNomeDeclaracao->text().isEmpty());
    EXPECT_TRUE(w->EdtCpfDeclaracao->text().isEmpty());
    w->EdtNomeDeclaracao->setText(s("ANA P LIMA"));
    fecha();
    EXPECT_EQ(coluna("CM_NOM_DECLARACAO").toString(), s("ANA P LIMA"));
    EXPECT_TRUE(coluna("CM_CPF_DECLARACAO").toString().isEmpty());
}

// Kept under its own name, apart from the customer budget's; Daruma kept too; "Entrega em dias
// úteis*" unticked at every opening while its number of days comes back.
TEST_F(OpcoesOrcAvulsoTeste, OpcoesLembradasAParte)
{
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    w->RadioInteira->setChecked(true);
    w->ChkEntregaDiasUteis->setChecked(true);
    w->EdtDiasUteis->setText(s("6"));
    w->RadBobina->setChecked(true);
    w->RadDaruma->setChecked(true);
    fecha();
    EXPECT_GT(b.Valor(s("SELECT COUNT(*) FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmnovooptionsvorcavulso'")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmnovooptionsvorc'")).toInt(), 0);
    w = abre();
    EXPECT_TRUE(w->RadioInteira->isChecked());
    EXPECT_TRUE(w->RadBobina->isChecked());
    EXPECT_TRUE(w->RadDaruma->isChecked());
    EXPECT_FALSE(w->ChkEntregaDiasUteis->isChecked());
    EXPECT_EQ(w->EdtDiasUteis->text(), s("6"));
}

// Page "Matricial": the walk-in printer key, Bobina at 80 mm asking for "BOBINA"; each model
// prints the typed person on its printer, a model without printer prints nothing.
TEST_F(OpcoesOrcAvulsoTeste, ImpressaoNaImpressoraDeCadaModelo)
{
    const QString sJanela = s(OpcoesOrc::kJanelaMatricialAvulso);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_IMP_SAO WHERE CM_JAN_ELA = ?"), {sJanela}).toInt(), 6);
    BaseOs::ImpressorasTodos(b, sJanela, pasta.path());
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    struct Caso {
        QRadioButton* modelo;
        QRadioButton* largura;
        const char* tipo;
        const char* contem;
    } casos[] = {
        {w->RadioMatriz, w->Rad89, "IMPRESSÃO MATRICIAL", "|ORC. AVULSO NR:318"},
        {w->RadMatriz2, w->Rad80, "IMPRESSÃO MATRICIAL 2", "Cliente:ANA PEREIRA"},
        {w->RadBobina, w->Rad80, "BOBINA", "CLIENTE:ANA PEREIRA"},
        {w->RadBobina, w->Rad89, "BOBINA 89MM", "TEL:(31)3344-5566/(31)97777-6655"},
        {w->RadBobina2, w->Rad80, "BOBINA 2 - 80MM", "CLIENTE:ANA PEREIRA"},
        {w->RadBobina2, w->Rad89, "BOBINA 2 - 89MM", "CLIENTE:ANA PEREIRA"},
    };
    for (const Caso& c : casos) {
        c.modelo->click();
        c.largura->click();
        EXPECT_EQ(w->EdtImpMatricial->text(), pasta.filePath(s(c.tipo))) << c.tipo;
        w->BtnImprimirMatricialClick();
        QFile f(pasta.filePath(s(c.tipo)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.tipo << b.msg.Textos().join(s("|")).toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains(c.contem)) << c.tipo;
        EXPECT_FALSE(bytes.contains("BALC")) << c.tipo;
    }
    b.Sql(s("DELETE FROM TAB_CAD_IMP_MTR WHERE CM_JAN_ELA = ? AND CM_IMP_SAO = 'BOBINA'"), {sJanela});
    w->RadBobina->click();
    w->Rad80->click();
    EXPECT_EQ(w->EdtImpMatricial->text(), s("NÃO SELECIONADA"));
    b.msg.ditas.clear();
    w->BtnImprimirMatricialClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário informar uma impressora matricial antes de utilizar esse modelo de impressão.")});
}

// Page "Térmica (cupom)": the walk-in thermal kind has this computer's own configuration, apart
// from the customer budget's; the receipt reaches the network printer with the typed person.
TEST_F(OpcoesOrcAvulsoTeste, ImpressaoTermica)
{
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_IMP_MP C JOIN TAB_IMP_MP I ON I.CM_COD_IMP_MP = C.CM_COD_IMP_MP "
                        "WHERE I.CM_DES_CRI = ? AND C.CM_COD_CTR_IMP_MP = ?"),
                      {s(OpcoesOrc::kTipoTermicaAvulso), w->iCodCtrImpMP})
                  .toInt(),
              1);
    TImpressoraRede impressora;
    b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
    w->RadDaruma->setChecked(true);
    w->BtnImprimirTermica->click();
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(docs[0].contains("CLIENTE:ANA PEREIRA"));
    EXPECT_FALSE(docs[0].contains("RUA DO BALCAO"));
}

// Page "Jato de Tinta/Laser": the print previews the walk-in report; with no model kept it refuses.
TEST_F(OpcoesOrcAvulsoTeste, ImpressaoDoRelatorio)
{
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { w->BtnImprimirTinta->click(); });
    EXPECT_GT(vista.paginas, 0) << b.msg.Textos().join(s("|")).toStdString();
    for (QRadioButton* r : {w->RadioInteira, w->RadioEco, w->RadioReduz}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    b.msg.ditas.clear();
    w->BtnImprimirTinta->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar um modelo antes de imprimir.")});
}

// "Salvar em PDF" proposes ORC_<number> and writes the walk-in report: the typed person, no address.
TEST_F(OpcoesOrcAvulsoTeste, PdfDoOrcamentoAvulso)
{
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    QString sugerido;
    const QString destino = pasta.filePath(s("avulso.pdf"));
    w->EscolheArquivoPDF = [&](const QString& s0) {
        sugerido = s0;
        return destino;
    };
    w->BtnSalvaPDF->click();
    EXPECT_EQ(sugerido, s("ORC_318"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
    const QString t = TextoPdf(destino);
    EXPECT_TRUE(t.contains(s(kNomeAvulso))) << t.toStdString();
    EXPECT_FALSE(t.contains(s("RUA DO BALCAO")));
    EXPECT_FALSE(t.contains(s("BALCÃO")));
}

// "Enviar por e-mail": kind tpSvOrcAvu to the address typed on the budget (empty stays empty,
// though customer 1 has one), the budget's own ORC_<number>.pdf attached, received by the
// server and gone afterwards.
TEST_F(OpcoesOrcAvulsoTeste, EmailRecebidoComOPdfDoOrcamento)
{
    TServidorSmtp srv(SmtpComTls());
    contaEmail(srv.Porta());
    b.Sql(s("UPDATE TAB_PDR_EMAIL SET CM_ASU_NTO = 'ORCAMENTO DA OFICINA' WHERE CM_TIP_MAIL = 'tpSvOrcAvu'"));
    TFrmNovoOptionSvOrcAvulso* w = abre();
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
    EXPECT_EQ(para, s("ana@cliente.test"));
    EXPECT_EQ(assunto, s("ORCAMENTO DA OFICINA")); // the standard text of tpSvOrcAvu
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_TRUE(recebidas[0].dados.contains("ORC_318.pdf"));
    EXPECT_TRUE(recebidas[0].dados.contains("ana@cliente.test"));
    EXPECT_FALSE(QFile::exists(Texto::GeraNomeArqPDF(s("ORC_318")) + s(".pdf")));
    EXPECT_TRUE(w->btnenviaOs->isEnabled());

    w->DefineEmailAvulso(QString());
    para = s("x");
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        para = e->EdtPara->text();
        e->reject();
    });
    w->btnenviaOs->click();
    EXPECT_TRUE(para.isEmpty()) << para.toStdString();
}

// A mail server that does not answer is told in Portuguese and nothing is sent or left behind.
TEST_F(OpcoesOrcAvulsoTeste, ServidorDeEmailQueNaoResponde)
{
    contaEmail(TServidorHttp::PortaFechada());
    TFrmNovoOptionSvOrcAvulso* w = abre();
    ASSERT_TRUE(w);
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
        e->BtnEnviar->click();
        if (e->isVisible())
            e->reject();
    });
    w->btnenviaOs->click();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.Textos().join(s("|")).contains(s("Não foi possível comunicar com seu servidor de e-mail."))) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_FALSE(b.msg.Textos().join(s("|")).contains(s("sucesso")));
    EXPECT_FALSE(QFile::exists(Texto::GeraNomeArqPDF(s("ORC_318")) + s(".pdf")));
}
