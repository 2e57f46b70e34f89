// The window's commands on the whole document, driven offscreen against the loopback authority:
// "Excluir NF-e" closes the window with OK once the document is gone; "Salvar como..." asks
// before it replaces a file and leaves the module validating afterwards, not saving;
// "Enviar para ZAVOR" mails the XML from the module's own folder to the support address of the
// settings, behind the support lock; "Validar XML / Regras de negócio" saves first and shows the
// module's verdict; "Re-transmitir DPEC" on a document never sent only tells what it is for.
#include "AbrePrepNFeTeste.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "context/DMPrincipal.h"
#include "context/SenhaInt.h"
#include "ui/Email.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/ServidorSmtp.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FrmNovoPrepNFEDocumento : public TEmissaoNFeTeste {
public:
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;
    int iCod = 0;

    void SetUp() override
    {
        FixturaNFe::ProdutoEmissao(*banco.dm);
        iCod = DocumentoInteiroNFe::DaOrdem(banco, 7101);
    }
    void TearDown() override
    {
        if (w)
            w->close();
        janela.reset();
    }
    void abre()
    {
        w = AbrePrepNFe(janela, *banco.dm, iCod);
        ASSERT_NE(w, nullptr);
        // Shown as a plain window: the test drives it from outside any modal loop.
        w->setWindowModality(Qt::NonModal);
        ASSERT_NE(w->Modulo(), nullptr);
        w->Modulo()->ExibeRetorno = [this](TFrmMsgRetornoNFE& j) { retornos.append({j.Titulo(), j.Paineis(), {}, {}}); };
        banco.msg.ditas.clear();
    }
    QStringList ditas() const { return banco.msg.Textos(); }
};

TEST_F(FrmNovoPrepNFEDocumento, ExcluirFechaAJanelaComOK)
{
    abre();
    banco.msg.respostas = {true};
    w->BtnExcluir->click();
    EXPECT_EQ(ditas().last(), s("A NF-e foi excluída com sucesso."));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 0);
}

TEST_F(FrmNovoPrepNFEDocumento, SalvarComoPerguntaAntesDeSubstituir)
{
    abre();
    QTemporaryDir pasta;
    const QString sArquivo = pasta.filePath(s("nota.xml"));
    {
        QFile velho(sArquivo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("velho");
    }
    const auto salvaComo = [&](bool bSubstitui) {
        banco.msg.ditas.clear();
        banco.msg.respostas = {bSubstitui};
        RespondeDialogoArquivo(s("SaveDialog1"), [&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), s("Selecione onde salvar o arquivo"));
            EXPECT_EQ(d->nameFilters(), QStringList{s("Arquivo da NF-e (*.xml)")});
            EXPECT_EQ(QFileInfo(d->selectedFiles().value(0)).completeBaseName(), s("XML_NFE"));
            EscolheArquivo(d, sArquivo);
        });
        w->Salvarcomo1->trigger();
    };
    const QString kPergunta = s("Já existe um arquivo com o mesmo no local escolhido. Deseja substituí-lo?");
    salvaComo(false);
    EXPECT_EQ(ditas(), QStringList{kPergunta});
    QFile f(sArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("velho"));
    f.close();

    salvaComo(true);
    EXPECT_EQ(ditas(), (QStringList{kPergunta, s("Arquivo Gerado com sucesso.")}));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<infNFe"));
    f.close();

    // The module saves no more: the validation that follows validates.
    QFile::remove(sArquivo);
    retornos.clear();
    w->BtnValidarXML->click();
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_EQ(retornos[0].titulo, s("VALIDAÇÃO DE XML"));
    EXPECT_FALSE(QFile::exists(sArquivo));
}

TEST_F(FrmNovoPrepNFEDocumento, ValidarXMLSalvaAntesEMostraOVeredito)
{
    abre();
    // Unsaved changes not saved: nothing is validated.
    DigitaEm(w->EdtNatOpe, s("VENDA"));
    banco.msg.respostas = {false};
    w->BtnValidarXML->click();
    EXPECT_EQ(ditas(), QStringList{s("Para utilizar essa função é preciso salvar as alterações na NF-e. Deseja salvar agora?")});
    EXPECT_TRUE(retornos.isEmpty());

    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    w->BtnValidarXML->click();
    EXPECT_EQ(banco.Valor(s("SELECT CM_NAT_OPE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed(), s("VENDA"));
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_EQ(retornos[0].titulo, s("VALIDAÇÃO DE XML"));
    EXPECT_EQ(ditas().last(), s("XML validado com sucesso.")) << retornos[0].paineis.join(s(" | ")).toStdString();
}

TEST_F(FrmNovoPrepNFEDocumento, EnviarParaZavorChegaAoSuporteComOAnexo)
{
    Instalacao::GravaConfig(s("Online/EmailSuporte"), s("suporte@fab.test"));
    const QString sSegredo = s("segredo do suporte 42");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, sSegredo);
    TServidorSmtp::Opcoes op;
    op.usuario = "sistema@fab.test";
    op.senha = SenhasTeste::Senha("fabricante");
    op.tls = TServidorSmtp::TTls::StartTls; // the maker's login goes inside TLS
    TServidorSmtp srv(op);
    Instalacao::GravaConfig(s("Email/CA"), TServidorSmtp::ArquivoCertificado());
    TDMPrincipal& dm = *banco.dm;
    dm.sUSEREMAIL = s("sistema@fab.test");
    dm.sPASSWORDEMAIL = SenhasTeste::SenhaTexto("fabricante");
    dm.sSMTPEMAIL = s("127.0.0.1");
    dm.sPORTAEMAIL = QString::number(srv.Porta());
    dm.sAUTENTICAEMAIL = s("N");
    abre();

    // The lock not opened: nothing goes.
    banco.msg.senhasInt = {};
    w->EnviarparaZavor1->trigger();
    EXPECT_TRUE(srv.Mensagens().isEmpty());

    banco.msg.ditas.clear();
    banco.msg.senhasInt = {[sSegredo](const QString& sCodigo) { return TSenhaInt::Resposta(sCodigo, sSegredo); }};
    w->EnviarparaZavor1->trigger();
    EXPECT_EQ(ditas().last(), s("O e-mail foi enviado com sucesso.")) << ditas().join(s(" | ")).toStdString();
    ASSERT_EQ(srv.Mensagens().size(), 1);
    const TServidorSmtp::Mensagem m = srv.Mensagens()[0];
    EXPECT_EQ(m.para, QList<QByteArray>{"suporte@fab.test"});
    EXPECT_TRUE(m.dados.contains("XML_NFE.XML")) << m.dados.left(2000).toStdString();
    // The attachment is the document's XML, made in the module's folder.
    QFile anexo(w->Modulo()->ArquivoTemporario(s("XML_NFE.XML")));
    ASSERT_TRUE(anexo.open(QIODevice::ReadOnly));
    const QByteArray xml = anexo.readAll();
    EXPECT_TRUE(xml.contains("<infNFe"));
    QByteArray dados = m.dados;
    dados.replace("\r\n", "");
    EXPECT_TRUE(dados.contains(xml.toBase64()));
    EXPECT_FALSE(QFile::exists(Instalacao::Pasta() + s("/XML_NFE.XML")));
    // The body: the company's identification, label and value on lines of their own.
    const QString sRazao = banco.Valor(s("SELECT CM_RAZ_SOC FROM TAB_CAD_AUT")).toString().trimmed();
    ASSERT_FALSE(sRazao.isEmpty());
    EXPECT_TRUE(TEmail::De(dm).Memo2.startsWith(s("Razão / Fantasia :\r\n\r") + sRazao + s("\nFantasia :\r\n")))
        << TEmail::De(dm).Memo2.toStdString();
}

TEST_F(FrmNovoPrepNFEDocumento, ReenvioDPECDeDocumentoNaoEnviadoSoAvisa)
{
    abre();
    w->BtnRetransmitirDPEC->click();
    EXPECT_EQ(ditas(), QStringList{s("Função utilizada apenas para reeinviar em modo normal as NF-e emitidas em DPEC.")});
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
}

} // namespace
