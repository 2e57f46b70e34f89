// An order's NF-e from start to end, offscreen, as the shop makes it: the order's output options,
// "Preparar doc. NFE/DANFE", the NF-e window, "Transmitir" with its questions answered, the
// loopback authority authorising it; then the DANFE printed (its PDF read back), the e-mail offered
// and sent to a loopback SMTP server with the zip of the XML and the DANFE, and the order carrying
// the NF-e's number.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "online/FrmEnviodeEmail.h"
#include "orders/FrmoptionsOS.h"
#include "context/DMPrincipal.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kOsAutorizada = 4101;

class OrdemNFeAutorizada : public TEmissaoNFeTeste {};

TEST_F(OrdemNFeAutorizada, DaOrdemAoDanfeEAoEmail)
{
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::ProdutoEmissao(*banco.dm);
    banco.Sql(s("UPDATE TAB_CON_FIG SET CM_PEDE_SV_NFE = 'N'"));
    banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_ENV_ZIP = 'S'"));
    FixturaNFe::Ordem(dm, kOsAutorizada);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
                "'45678901000175') WHERE CM_COD_OS = ?"),
              {kOsAutorizada});
    FixturaNFe::PecaOrdem(dm, 1, kOsAutorizada, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 2, 45, 90);
    FixturaNFe::FechaOrdem(dm, kOsAutorizada, 0);

    // The shop's mail account, and its user signed in.
    TServidorSmtp smtp(SmtpComTls());
    UsuarioNaContaPadraoSmtp(banco, smtp.Porta());
    dm.sLogado = s("MARIA");

    std::unique_ptr<QDialog> opcoes;
    auto* w = MostraJanela<TFrmoptionsOS>(opcoes, s("TFrmoptionsOS"), dm, nullptr, {{"iCodOS", kOsAutorizada}, {"iCodRep", 0}});
    ASSERT_TRUE(w);
    auto* btnPrep = AchaControle<QPushButton>(w, "BtnPrepDocDanfe");
    ASSERT_TRUE(btnPrep);

    QTemporaryDir pasta;
    const QString sDanfe = pasta.filePath(s("danfe.pdf"));
    const QString sZip = pasta.filePath(s("anexo.zip"));
    QStringList anexos;
    QString sPara;
    bool bPreviaVista = false;
    QuandoAbrir<TFrmNovoPrepNFE>([&](TFrmNovoPrepNFE* prep) {
        // The module the window made: its reply windows recorded, the receipt poll at once.
        ASSERT_TRUE(prep->Modulo());
        prep->Modulo()->ExibeRetorno = [this](TFrmMsgRetornoNFE&) { retornos.append(Retorno{}); };
        prep->Modulo()->ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
        QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* e) {
            for (int i = 0; i < e->ListAnexos->count(); ++i)
                anexos << e->ListAnexos->item(i)->text();
            for (const TAnexo* a : e->Anexos())
                QFile::copy(a->caminho, sZip);
            sPara = e->EdtPara->text();
            e->EdtAssunto->setText(s("Sua NF-e"));
            e->BtnEnviar->click();
            if (e->isVisible())
                e->reject();
        });
        // Products yes; the pre-validation's findings (if any) overridden; the send confirmed;
        // the e-mail wanted.
        banco.msg.respostas = {true, true, true, true};
        bPreviaVista = ImprimePreviaEmPDF([&] { prep->BtnTransmitir->click(); }, sDanfe);
        prep->reject();
    });
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    btnPrep->click();

    const QStringList ditas = banco.msg.Textos();
    const QString sDitas = ditas.join(s(" | "));
    const QVariant iCodDanfe = banco.Valor(s("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_DANFE WHERE CM_COD_OS = ?"), {kOsAutorizada});
    ASSERT_TRUE(iCodDanfe.isValid()) << sDitas.toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toString(), s("AT"))
        << sDitas.toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOsAutorizada}).toInt(), 1);
    const QString sChave = banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toString();
    EXPECT_EQ(sChave.size(), 44);

    // The DANFE printed from its preview.
    ASSERT_TRUE(bPreviaVista) << sDitas.toStdString();
    const QString sTexto = TextoDoPDF(sDanfe);
    EXPECT_TRUE(sTexto.contains(s("DANFE"))) << sTexto.left(400).toStdString();
    EXPECT_TRUE(sTexto.contains(s("PECA PF-1")));

    // The e-mail: offered, to the customer's fiscal address, one zip with both files, and told
    // only once it went out.
    EXPECT_TRUE(ditas.contains(s("Deseja enviar essa NF-e por E-MAIL?"))) << sDitas.toStdString();
    EXPECT_EQ(sPara, s("nfe@paulista.com.br"));
    EXPECT_EQ(anexos, QStringList{s("Arquivo_NFE.zip")});
    ASSERT_EQ(smtp.Mensagens().size(), 1) << sDitas.toStdString();
    EXPECT_TRUE(smtp.Mensagens()[0].dados.contains("Arquivo_NFE.zip"));
    EXPECT_EQ(ditas.last(), s("Enviado com sucesso."));
    QProcess unzip;
    unzip.start(s("unzip"), {s("-l"), sZip});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString sLista = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(sLista.contains(s("NFe_1.XML"))) << sLista.toStdString();
    EXPECT_TRUE(sLista.contains(s("NFE_") + sChave + s(".PDF"))) << sLista.toStdString();
}

} // namespace
