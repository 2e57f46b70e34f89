// The suggestion window and the company record's "Enviar para Zavor", each sending through the
// maker's account to a loopback SMTP server of the test's own (TLS with its own certificate).
#include "access/FrmCadAuto.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "online/FrmEnviaSugest.h"
#include "support/Ambiente.h"
#include "support/SenhasTeste.h"
#include "support/ServidorSmtp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace testes_sugestao {

// Each test gets its own database context and its own loopback server. SetUp joins them by
// pointing the mail settings held in b.dm at that server, so a send from either window ends up in
// smtp.Mensagens().
class Sugestao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, and the port read further down is
        // only useful once the server is listening.
        ASSERT_TRUE(smtp.Ouvindo());
        // The server presents its own certificate, so the client is given that file as its CA.
        Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
        Instalacao::GravaConfig(QStringLiteral("Online/EmailSugestao"), QStringLiteral("sugestoes@zavor.test"));
        Instalacao::GravaConfig(QStringLiteral("Online/EmailVendas"), QStringLiteral("vendas@zavor.test"));
        Instalacao::GravaConfig(QStringLiteral("Online/Login"), QStringLiteral("OFICINA"));
        b.dm->sUSEREMAIL = QStringLiteral("loja@oficina.test");
        b.dm->sPASSWORDEMAIL = SenhasTeste::SenhaTexto("smtp");
        b.dm->sSMTPEMAIL = QStringLiteral("127.0.0.1");
        b.dm->sPORTAEMAIL = QString::number(smtp.Porta());
        b.dm->sAUTENTICAEMAIL = QStringLiteral("S");
    }
    // Static because it runs in the initializer of smtp, while the fixture is still being
    // constructed.
    static TServidorSmtp::Opcoes comTls()
    {
        TServidorSmtp::Opcoes o;
        o.tls = TServidorSmtp::TTls::StartTls;
        return o;
    }
    // Counts whole messages equal to t, not substrings, so one extra character in the expected
    // text gives 0.
    int ditas(const QString& t) const { return int(b.msg.Textos().count(t)); }
    TTesteBanco b;
    TServidorSmtp smtp{comTls()};
};

TEST_F(Sugestao, ACompanyWithoutEmailFillsThePanelFirstAndTheSuggestionCarriesItsIdentity)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'AUTO PECAS SOL', CM_MAIL = NULL"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (901, 'ANA')"));
    TFrmEnviaSugest w(*b.dm);
    w.show();
    EXPECT_EQ(w.eTo->text(), QStringLiteral("sugestoes@zavor.test"));
    EXPECT_TRUE(w.eSubject->text().endsWith(QStringLiteral(": Sugestão/Erro")));
    ASSERT_FALSE(w.PnlCad->isHidden());
    EXPECT_FALSE(w.BtnEnviar->isEnabled());
    EXPECT_EQ(w.Edtrazao->text(), QStringLiteral("AUTO PECAS SOL"));

    // With CM_MAIL null the panel's e-mail field has nothing to offer, so this first attempt must
    // be refused with exactly one message.
    w.BtnEnviarsugestClick();
    EXPECT_EQ(ditas(QStringLiteral("E-mail deve ser preenchido.")), 1);
    w.EdtEmail->setText(QStringLiteral("contato@autopecassol.test"));
    w.BtnEnviarsugestClick();
    EXPECT_TRUE(w.PnlCad->isHidden());
    EXPECT_TRUE(w.BtnEnviar->isEnabled());
    // Saved in the company record even if nothing is sent.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MAIL FROM TAB_CAD_AUT")).toString(), QStringLiteral("contato@autopecassol.test"));

    w.eSubject->setText(QStringLiteral("QUELLOX: Sugest. de relatório"));
    w.Memo1->setPlainText(QStringLiteral("Um relatório de peças por fornecedor"));
    w.BtnEnviarClick();
    // Fatal, because the next line indexes element 0. On failure it prints the messages shown so
    // far, joined by '|'.
    ASSERT_EQ(smtp.Mensagens().size(), 1) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const TServidorSmtp::Mensagem m = smtp.Mensagens()[0];
    EXPECT_EQ(m.para, QList<QByteArray>{"sugestoes@zavor.test"});
    EXPECT_TRUE(m.tls);
    // "Um relat" stops just before the accented letter, so the match doesn't depend on how that
    // letter is encoded. "OFICINA" is the Online/Login value from SetUp; the lower-case "oficina"
    // in the sender address can't satisfy it, as the search is case-sensitive.
    for (const char* parte : {"Um relat", "AUTO PECAS SOL", "contato@autopecassol.test", "OFICINA", "2017.05.22-A"})
        EXPECT_TRUE(m.dados.contains(parte)) << parte;
    EXPECT_TRUE(m.dados.contains("Subject:")) << m.dados.left(600).toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The typed text is left as it was.
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Um relatório de peças por fornecedor"));
}

TEST_F(Sugestao, TheCompanyRecordGoesToTheMakersSalesMailbox)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'AUTO PECAS SOL', CM_MAIL = 'contato@sol.test'"));
    TFrmCadAuto frm(*b.dm);
    auto* enviar = frm.findChild<QPushButton*>(QStringLiteral("BtnEnviarZavor"));
    ASSERT_TRUE(enviar);
    ASSERT_TRUE(enviar->isEnabled());
    // The scripted answer is a refusal, so this click must leave the server's list empty.
    b.msg.respostas = {false};
    enviar->click();
    EXPECT_TRUE(smtp.Mensagens().isEmpty());
    b.msg.respostas = {true};
    enviar->click();
    // The list covers both clicks, so a size of 1 means only the accepted one sent.
    ASSERT_EQ(smtp.Mensagens().size(), 1) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(smtp.Mensagens()[0].para, QList<QByteArray>{"vendas@zavor.test"});
    EXPECT_TRUE(smtp.Mensagens()[0].dados.contains("AUTO PECAS SOL"));
    EXPECT_EQ(ditas(QStringLiteral("Enviado com sucesso!")), 1);
}

} // namespace testes_sugestao
