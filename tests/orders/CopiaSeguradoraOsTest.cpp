// The insurer's copy of an order mailed and saved as a PDF: the insurer layout with the policy,
// without payments; the file name proposed; the e-mail's attachment a file of its own, removed
// once the send window closes; the order itself left as it was.
#include "BaseOs.h"
#include "online/FrmEnviodeEmail.h"
#include "orders/CopiaSeguradoraOs.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/ContaSmtp.h"
#include "support/Pdf.h"
#include "support/ServidorSmtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using BaseOs::Executa;

namespace {

// Runs both outputs of the insurer's copy, SalvaPDF and EnviaPorEmail, against a test database and
// reads the resulting PDF back as text. SetUp stores two alike orders, 57 and 58, tied to one
// customer and one insurer, so that the files of consecutive sends can be compared. A callback
// replaces the save dialog, and the send window is handled through QuandoAbrir; one test really
// sends, through a test SMTP server. Where the order must stay unchanged, its row is read before
// and after.
class CopiaSeguradora : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;
    void SetUp() override
    {
        Executa(b, s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'OFICINA MODELO LTDA', CM_FAN_TAS = 'OFICINA MODELO'"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_MAIL_CLI) VALUES (8, 'MARIA CLIENTE', 'F', "
                     "'maria@cliente.com')"));
        Executa(b, s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (3, 'SEGUROS BRASIL')"));
        for (int cod : {57, 58}) {
            BaseOs::Os(b, cod, s("EM ABERTO"), 0, 80);
            Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 8, CM_NOM_CLI = 'MARIA CLIENTE', CM_VEC = 'GOL', CM_PLC_VEC = "
                         "'ABC1D23', CM_DAT_ENT = DATE '2026-03-02', CM_COD_SEG = 3, CM_APO_LIC = 'AP-998877', "
                         "CM_SINS_TRO = 'SIN-4455', CM_FRAN_QUIA = 20 WHERE CM_COD_OS = ?"),
                    {cod});
            // The line is charged to the insurer, and its description is expected in the copy. The
            // key is ten times the order's, 570 and 580, which keeps the two apart.
            Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, "
                         "CM_TIP_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN, CM_COBRADO_DE) VALUES (?, ?, ?, 'OS', 1, "
                         "'SV01', 'FUNILARIA PORTA', 'FUNILARIA', 1, 80, 80, -1, 'SEGURADORA')"),
                    {cod * 10, cod, cod});
        }
    }
    static QString pdfTexto(const QString& pdf)
    {
        return Pdf::Texto(pdf);
    }
    // The whole row, so a comparison before and after catches a change in any column.
    QVariantMap os(int cod) { return b.Linha(s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}); }
    CopiaSeguradoraOs::TOpcoes opcoes()
    {
        CopiaSeguradoraOs::TOpcoes op;
        op.sDiaria = s("0,00");
        op.sRodape = s("OBRIGADO PELA PREFERENCIA");
        return op;
    }
};

TEST_F(CopiaSeguradora, ThePdfIsTheInsurerLayoutAndLeavesTheOrderAsItWas)
{
    const QVariantMap antes = os(57);
    QString proposto;
    QString destino;
    // Takes the place of the save dialog: it notes the proposed name and returns destino, captured
    // by reference. While destino is unset the answer means cancelled; once assigned, the same
    // callback chooses that path.
    const auto escolhe = [&](const QString& p) {
        proposto = p;
        return destino;
    };
    // Cancelled: nothing written, nothing said.
    EXPECT_FALSE(CopiaSeguradoraOs::SalvaPDF(*b.dm, 57, opcoes(), escolhe));
    EXPECT_EQ(proposto, s("OS_SEG_57"));
    EXPECT_TRUE(b.msg.Textos().isEmpty());

    destino = pasta.filePath(s("Copia/Seg_57.pdf"));
    QDir().mkpath(pasta.filePath(s("Copia")));
    ASSERT_TRUE(CopiaSeguradoraOs::SalvaPDF(*b.dm, 57, opcoes(), escolhe)) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso.")});
    ASSERT_TRUE(QFileInfo::exists(destino)); // the path's case kept
    const QString t = pdfTexto(destino);
    for (const char* esperado : {"SEGUROS BRASIL", "AP-998877", "SIN-4455", "FUNILARIA PORTA", "MARIA CLIENTE"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_EQ(os(57), antes);

    // A daily fee that is not a number: told, no dialog, no file.
    b.msg.ditas.clear();
    // Emptied so that a name found here afterwards can come just from a new call of escolhe; the
    // fee is checked before the dialog.
    proposto.clear();
    CopiaSeguradoraOs::TOpcoes op = opcoes();
    op.sDiaria = s("dez reais");
    EXPECT_FALSE(CopiaSeguradoraOs::SalvaPDF(*b.dm, 57, op, escolhe));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor da diaria definido, não é valído.")});
    EXPECT_TRUE(proposto.isEmpty());
}

TEST_F(CopiaSeguradora, EachMailedCopyIsAFileOfItsOwnForTheCustomerRemovedAfterSending)
{
    QStringList arquivos;
    for (int cod : {57, 58}) {
        SCOPED_TRACE(cod);
        const QVariantMap antes = os(cod);
        int iCodCli = 0;
        QString anexo, texto;
        bool existia = false;
        // Registered before EnviaPorEmail, because that call opens the window and returns after it
        // has closed. The attachment is examined inside the callback, since the file is gone by
        // the time the call returns.
        QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
            iCodCli = envio->property("iCodCli").toInt();
            const QList<const TAnexo*> a = envio->Anexos();
            // With no attachment, or more than one, anexo stays empty and the check after the call
            // fails.
            if (a.size() == 1) {
                anexo = a.at(0)->caminho;
                existia = QFileInfo::exists(anexo);
                texto = pdfTexto(anexo);
            }
            envio->reject();
        });
        // The result is true although the window was dismissed without sending.
        ASSERT_TRUE(CopiaSeguradoraOs::EnviaPorEmail(*b.dm, nullptr, cod, opcoes())) << b.msg.Textos().join(s("|")).toStdString();
        EXPECT_EQ(iCodCli, 8); // the customer's address, not the insurer's
        ASSERT_FALSE(anexo.isEmpty());
        EXPECT_TRUE(existia);
        EXPECT_TRUE(texto.contains(s("SEGUROS BRASIL")));
        EXPECT_TRUE(texto.contains(s("AP-998877")));
        EXPECT_FALSE(QFileInfo::exists(anexo));
        EXPECT_EQ(os(cod), antes);
        arquivos << anexo;
    }
    // Two orders in a row never share a file.
    EXPECT_NE(arquivos.at(0), arquivos.at(1));
}

// Sent for real: the insurer copy reaches the shop's SMTP server for the customer, with the PDF.
TEST_F(CopiaSeguradora, TheMailedCopyReachesTheServerWithThePdfAttached)
{
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, s("tpOS"), s("COPIA DA SEGURADORA"), s("Segue a OS."));
    QString para;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
        para = envio->EdtPara->text();
        envio->BtnEnviar->click();
        // A failed send may leave the window open; closing it lets EnviaPorEmail return and the
        // message count below report the failure.
        if (envio->isVisible())
            envio->reject();
    });
    ASSERT_TRUE(CopiaSeguradoraOs::EnviaPorEmail(*b.dm, nullptr, 57, opcoes())) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(para, s("maria@cliente.com"));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"maria@cliente.com"});
    EXPECT_TRUE(recebidas[0].dados.contains("COPIA DA SEGURADORA"));
    EXPECT_TRUE(recebidas[0].dados.contains("OS_57_"));
    // The seventh character also holds the top two bits of the byte after the dash. A version
    // digit there gives 00 in ASCII, so JVBERi0 matches whichever version the header names.
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64: the file itself went
}

} // namespace
