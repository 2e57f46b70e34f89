// The sending accounts' register: the editors' checks, the saving with the password encrypted,
// the test against a real SMTP server on loopback, the list and the delete.
#include "online/ContasEmail.h"
#include "support/SenhasTeste.h"
#include "online/FrmContasEmail.h"
#include "ui/Email.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"
#include "support/ServidorSmtp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using TCampo = TContasEmail::TCampo;

class EmailContas : public ::testing::Test {
protected:
    TTesteBanco b;
    TContasEmail contas{*b.dm};
    void SetUp() override { Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado()); }
    static TRegistroContaEmail Completa(int cod, quint16 porta = 587)
    {
        TRegistroContaEmail r;
        r.iCodCta = cod;
        r.sNome = QStringLiteral("Financeiro - Oficina");
        r.sMail = QStringLiteral("Loja@Oficina.test");
        r.sUsuario = QStringLiteral("loja@oficina.test");
        r.sSmtp = QStringLiteral("127.0.0.1");
        r.sPorta = QString::number(porta);
        r.sSenha = SenhasTeste::SenhaTexto("smtp");
        r.bReqAut = true;
        return r;
    }
};

TEST_F(EmailContas, EachMissingFieldIsRefusedInOrderWithItsNotice)
{
    const struct {
        const char* nome;
        std::function<void(TRegistroContaEmail&)> estraga;
        int conta;
        TCampo campo;
        const char* aviso;
        const char* titulo;
    } casos[] = {
        {"descricao", [](auto& r) { r.sNome = QStringLiteral("  "); }, 0, TCampo::Nome, "A descrição da conta deve ser informada.", "Pergunta"},
        {"descricao no padrao", [](auto& r) { r.sNome.clear(); r.sMail.clear(); }, kContaEmailPadrao, TCampo::Mail,
         "O e-mail deve ser informado.", "Pergunta"},
        {"usuario", [](auto& r) { r.sUsuario.clear(); }, 0, TCampo::Usuario, "O usuário deve ser informado.", "Pergunta"},
        {"smtp", [](auto& r) { r.sSmtp = QStringLiteral(" "); }, 0, TCampo::Smtp, "O servidor SMTP deve ser informado.", "Pergunta"},
        {"porta", [](auto& r) { r.sPorta.clear(); }, 0, TCampo::Porta, "O campo porta deve ser informado.", "Pergunta"},
        {"porta com letra", [](auto& r) { r.sPorta = QStringLiteral("587a"); }, 0, TCampo::Porta,
         "Informar apenas números para o campo porta.", "Aviso"},
        {"senha", [](auto& r) { r.sSenha.clear(); }, 0, TCampo::Senha, "A senha do e-mail deve ser informada.", "Pergunta"},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TRegistroContaEmail r = Completa(c.conta);
        c.estraga(r);
        TCampo campo = TCampo::Nenhum;
        EXPECT_FALSE(contas.Salva(r, campo)) << c.nome;
        EXPECT_EQ(campo, c.campo) << c.nome;
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.nome;
        EXPECT_EQ(b.msg.ditas[0].texto, QString::fromUtf8(c.aviso)) << c.nome;
        EXPECT_EQ(b.msg.ditas[0].titulo, QString::fromUtf8(c.titulo)) << c.nome;
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CTAS_EMAIL")).toInt(), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MAIL_PDR")).toInt(), 0);
}

TEST_F(EmailContas, PasswordIsStoredEncryptedAndKeptWhenTheBoxIsLeftEmpty)
{
    for (int conta : {0, kContaEmailPadrao}) {
        TRegistroContaEmail r = Completa(conta);
        TCampo campo;
        ASSERT_TRUE(contas.Salva(r, campo));
        const QString tabela = conta == 0 ? QStringLiteral("TAB_CTAS_EMAIL") : QStringLiteral("TAB_MAIL_PDR");
        const QVariantMap linha = b.Linha(QStringLiteral("SELECT * FROM ") + tabela);
        EXPECT_EQ(linha.value(QStringLiteral("CM_MAIL")).toString(), QStringLiteral("loja@oficina.test")); // typed in lower case
        const QString guardada = linha.value(QStringLiteral("CM_PASS_WRD")).toString();
        EXPECT_FALSE(guardada.contains(QStringLiteral("s3nh@")));
        EXPECT_EQ(Instalacao::Decifra(guardada), SenhasTeste::SenhaTexto("smtp"));

        // opened again the password is not handed back, and saving without one keeps it
        TRegistroContaEmail aberto = conta == 0 ? contas.AbreConta(r.iCodCta) : contas.AbrePadrao();
        EXPECT_GT(conta == 0 ? aberto.iCodCta : 1, 0);
        EXPECT_TRUE(aberto.sSenha.isEmpty());
        EXPECT_TRUE(aberto.bSenhaGuardada);
        aberto.sSmtp = QStringLiteral("smtp.oficina.test");
        ASSERT_TRUE(contas.Salva(aberto, campo));
        EXPECT_EQ(Instalacao::Decifra(b.Valor(QStringLiteral("SELECT CM_PASS_WRD FROM ") + tabela).toString()),
                  SenhasTeste::SenhaTexto("smtp"));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(), 1);
    }
    // the sender reads it back for the server
    EXPECT_TRUE(TEmail::De(*b.dm).CamposConfigEmailPadrao());
}

// An account removed at another station while it was open here: its save updates nothing and is
// refused with the reason, never made again nor told saved.
TEST_F(EmailContas, AnAccountRemovedAtAnotherStationIsNotSaved)
{
    TRegistroContaEmail r = Completa(0);
    TCampo campo;
    ASSERT_TRUE(contas.Salva(r, campo));
    ASSERT_GT(r.iCodCta, 0);
    b.Sql(QStringLiteral("DELETE FROM TAB_CTAS_EMAIL"));
    b.msg.ditas.clear();
    r.sSmtp = QStringLiteral("smtp.oficina.test");
    EXPECT_FALSE(contas.Salva(r, campo));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(QString::fromUtf8("Essa conta de e-mail não existe mais: foi excluída em outra estação.")))
        << b.msg.ditas[0].texto.toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CTAS_EMAIL")).toInt(), 0);
}

TEST_F(EmailContas, TestSendsToTheAccountsOwnAddressAndStampsOnlyASuccess)
{
    TServidorSmtp::Opcoes op;
    op.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(op);
    TRegistroContaEmail r = Completa(0, srv.Porta());
    TCampo campo;
    ASSERT_TRUE(contas.Testa(r, campo)) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(srv.Mensagens().size(), 1);
    EXPECT_EQ(srv.Mensagens()[0].para, QList<QByteArray>{"loja@oficina.test"});
    EXPECT_TRUE(srv.Mensagens()[0].tls);
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Teste do e-mail realizado com sucesso."));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ULT_TST FROM TAB_CTAS_EMAIL")).toDate(), QDate::currentDate());

    b.Sql(QStringLiteral("UPDATE TAB_CTAS_EMAIL SET CM_ULT_TST = NULL"));
    r = contas.AbreConta(r.iCodCta);
    r.sSenha = QStringLiteral("errada");
    EXPECT_FALSE(contas.Testa(r, campo));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(QString::fromUtf8("Não foi possível testar a configuração de e-mail.")));
    EXPECT_EQ(b.msg.ditas.last().titulo, kAviso);
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_ULT_TST FROM TAB_CTAS_EMAIL")).isNull());
}

TEST_F(EmailContas, TheListHoldsTheDefaultAccountWhichCannotBeDeleted)
{
    TCampo campo;
    TRegistroContaEmail padrao = Completa(kContaEmailPadrao), outra = Completa(0);
    ASSERT_TRUE(contas.Salva(padrao, campo));
    ASSERT_TRUE(contas.Salva(outra, campo));

    TFrmCadCtasEmail lista(*b.dm);
    lista.show();
    ASSERT_EQ(lista.Grade->rowCount(), 2);
    EXPECT_EQ(lista.Grade->item(0, 0)->text(), QStringLiteral("EMAIL PADRAO"));
    lista.Grade->selectRow(0);
    lista.BtnExcluir->click();
    EXPECT_EQ(b.msg.ditas.last().texto, QString::fromUtf8("A conta de e-mail padrão NÃO pode ser excluída."));

    const struct {
        int cod;
        QList<bool> respostas;
        int restam;
        const char* ultimo;
    } casos[] = {
        {0, {}, 2, "Nenhuma conta de e-mail selecionada."},
        {outra.iCodCta, {false}, 2, nullptr},
        {outra.iCodCta, {true}, 1, "A conta de e-mail foi excluída com sucesso."},
    };
    for (const auto& c : casos) {
        b.msg.respostas = c.respostas;
        contas.Exclui(c.cod);
        EXPECT_EQ(int(contas.Lista().size()), c.restam);
        if (c.ultimo)
            EXPECT_EQ(b.msg.ditas.last().texto, QString::fromUtf8(c.ultimo));
    }
    // the code sent through a deleted account is refused, not replaced
    TEmail::De(*b.dm).Memo1 = QStringLiteral("x");
    EXPECT_FALSE(TEmail::De(*b.dm).EnviaEmailCompleto(QStringLiteral("c@x.test"), {}, {}, QStringLiteral("A"), {}, false,
                                                      QStringLiteral("tpGeral"), outra.iCodCta));
}

} // namespace

#include "online/ConfiguraEmail.h"

namespace {

TEST(EmailConfigura, ProviderRulesChooseTheFirstAttemptAndTheRestFollowOnBothHosts)
{
    const struct {
        const char* email;
        const char* host;
        int porta;
        bool tls;
    } casos[] = {
        {"dono@hotmail.com", "smtp-mail.outlook.com", 587, true},
        {"dono@outlook.com.br", "smtp-mail.outlook.com", 587, true},
        {"dono@gmail.com", "smtp.gmail.com", 465, true}, // both the port rule and its own
        {"dono@bol.com.br", "smtp.bol.com.br", 465, false},
        {"dono@superig.com.br", "smtp.ig.com.br", 465, true},
        {"dono@yahoo.com.br", "smtp.mail.yahoo.com", 465, false},
        {"dono@oficina-silva.com.br", "smtp.oficina-silva.com.br", 25, false},
    };
    for (const auto& c : casos) {
        const auto t = TConfiguraEmail::Tentativas(QString::fromLatin1(c.email));
        ASSERT_EQ(t.size(), 13) << c.email;
        EXPECT_EQ(t[0].sRotulo, QString::fromUtf8("PADRÃO"));
        EXPECT_EQ(t[0].sSMTP, QString::fromLatin1(c.host)) << c.email;
        EXPECT_EQ(t[0].iPorta, c.porta) << c.email;
        EXPECT_EQ(t[0].bAutentica, c.tls) << c.email;
    }
    const auto t = TConfiguraEmail::Tentativas(QStringLiteral("dono@oficina.test"));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(t[i].sSMTP, QStringLiteral("smtp.oficina.test"));
        EXPECT_EQ(t[i + 6].sSMTP, QStringLiteral("mail.oficina.test"));
        EXPECT_EQ(t[i].sRotulo, t[i + 6].sRotulo);
        EXPECT_EQ(t[i].iPorta, t[i + 6].iPorta);
    }
    EXPECT_EQ(t[6].sRotulo, QStringLiteral("SMTP SIMPLES PORTA 587 (2)"));
    EXPECT_TRUE(t[6].bAutentica);
}

} // namespace
