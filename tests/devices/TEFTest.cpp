// The TEF driver's terminal half against the gateway simulator (a real program on 127.0.0.1)
// and a real embedded database: the configuration check and the parameter text, approved,
// refused, undone, cancelled and dropped payments with their TAB_TEF states and what reached
// the gateway, a two-instalment credit, the administrative menu, the slips on a roll, and a
// program killed between the authorisation and the confirmation.
#include "devices/FrmPerguntaTEF.h"
#include "devices/ImpressaoCaixa.h"
#include "devices/TEF.h"
#include "devices/TerminalTef.h"
#include "database/Sql.h"
#include "platform/ProtocoloTef.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/ServidorFirebird.h"
#include "support/SimuladorTef.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {

// Equal on purpose to the default coupon "77" of inicia(): for a payment whose origin is an
// invoice, the driver takes the coupon number as the invoice key, so the CM_COD_FATURA and
// CM_COD_ORIGEM checks need both to stay the same.
constexpr int kFatura = 77;
const QByteArray kData = "20261217";
const QByteArray kHora = "143000";

// The defaults describe a complete configuration that ConfiguracoesOk accepts. A test changes just
// the field it is about, so whatever the driver then answers can be put down to that field.
struct TConfigTef {
    QString sLoja = QStringLiteral("00000001");
    QString sEndereco; // the simulator's when empty
    QString sMult = QStringLiteral("S");
    QString sTrace = QStringLiteral("N");
    QString sPorta = QStringLiteral("COM3");
    bool bTerminal = true;
    bool bVinculo = true;
    bool bBandeiras = true;
};

// The shop's TEF data, one terminal bound to this PC, every brand mapped to card 1, and the
// slips printed on an 80 mm roll into a file.
class TFixtureTef : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the temporary folder and the simulator go before
    // the database fixture they were configured in.
    TTesteBanco b;
    std::unique_ptr<TSimuladorTef> sim;
    QTemporaryDir pasta;
    QString bobina;

    void SetUp() override
    {
        // The simulator has to exist before configura(), which asks it for its address to write
        // into TAB_CFG_TEF.
        sim = std::make_unique<TSimuladorTef>("aprova");
        configura({});
        b.dm->VerificaConfigImpCaixa();
        // This pause is a static shared by the whole test program. Zero keeps the slip tests from
        // waiting between copies, and TearDown puts 1000 back so that tests of other fixtures
        // don't inherit the zero.
        ImpressaoCaixa::PausaEntreCopias = 0;
        bobina = pasta.filePath(QStringLiteral("tef.prn"));
        DefineImpressaoCaixa(b, s("TRANSAÇÕES TEF"), s("NIMP"), s("BOB80"), 1);
        CaminhoBobinaCaixa(b, s("TEF"), s("BOB80"), bobina);
    }
    void TearDown() override { ImpressaoCaixa::PausaEntreCopias = 1000; }

    // Writes the whole configuration again instead of changing it, so a loop can call it once per
    // case: the old rows go first because both inserts reuse code 1. The driver sees the result at
    // the next ConfiguracoesOk of a new TFrmTEF.
    void configura(const TConfigTef& c)
    {
        b.Sql(QStringLiteral("DELETE FROM TAB_CFG_TEF"));
        b.Sql(QStringLiteral("DELETE FROM TAB_TERM_TEF"));
        // The test is isNull, not isEmpty: a QString never assigned selects the simulator, while a
        // text of blanks is stored as it is. The "no address" case depends on that difference.
        b.Sql(QStringLiteral("INSERT INTO TAB_CFG_TEF (CM_COD_CFG_TEF, CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF, CM_TRACE_TEF) "
                             "VALUES (1, ?, ?, ?, ?)"),
              {c.sLoja, c.sEndereco.isNull() ? sim->Endereco() : c.sEndereco, c.sMult, c.sTrace});
        if (c.bTerminal)
            b.Sql(QStringLiteral("INSERT INTO TAB_TERM_TEF (CM_COD_TERM_TEF, CM_ID_TERM, CM_PORTA_PINPAD, CM_VIN_CLO) "
                                 "VALUES (1, 'TERM0001', ?, 'S')"),
                  {c.sPorta});
        // The file is what binds the terminal to this computer, so one left by an earlier call
        // must go before a case without a binding. Its presence is enough: the child process
        // further down creates it empty and is still expected to pass the configuration check.
        QFile::remove(b.inst.Caminho(QStringLiteral("Term_TERM0001.ini")));
        if (c.bVinculo)
            b.inst.Escreve(QStringLiteral("Term_TERM0001.ini"), "chave");
        // The first form also repairs what an earlier call with bBandeiras false left behind. The
        // second clears brand 3 alone and leaves the others as they were, since a single unmapped
        // brand must be enough for a refusal.
        b.Sql(c.bBandeiras ? QStringLiteral("UPDATE TAB_BND_TEF SET CM_COD_CARD = 1")
                           : QStringLiteral("UPDATE TAB_BND_TEF SET CM_COD_CARD = NULL WHERE CM_COD_BND_TEF = 3"));
    }

    // Starts a payment with the fixed date, time and operator. The value is text with a decimal
    // comma, as the gateway takes it. Of the last numbers, 10 and 20 come back in the row as
    // CM_COD_CXA and CM_COD_DIA_CXA.
    bool inicia(TFrmTEF& tef, int iFuncao, const QByteArray& valor = "50,00", const QByteArray& cupom = "77")
    {
        return tef.IniciaTEF(iFuncao, valor, cupom, kData, kHora, "OPERADOR", {}, 5, 10, 20);
    }

    // Reads the row from the database at each call, so the tests see the state the driver has
    // stored and not what the TFrmTEF object holds in memory.
    QVariantMap linha(int iCodTef)
    {
        return b.Linha(QStringLiteral("SELECT * FROM TAB_TEF WHERE CM_COD_TEF = ?"), {iCodTef});
    }

    // A roll file that was not created and an empty one both give an empty result, so isEmpty() on
    // it means that nothing was printed.
    QByteArray impresso()
    {
        QFile f(bobina);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// ---- the configuration --------------------------------------------------------------------------

TEST_F(TFixtureTef, AnIncompleteConfigurationIsRefusedWithItsReason)
{
    struct Caso {
        const char* nome;
        TConfigTef cfg;
        // configura() inserts a configuration row in every call, so the case without one deletes
        // it afterwards.
        bool bSemLinha;
        const char* aviso;
    };
    TConfigTef curta;
    curta.sLoja = QStringLiteral("123");
    TConfigTef semIp;
    // Two blanks are not null, so they replace the simulator's address, and the driver must treat
    // them as an address not given.
    semIp.sEndereco = QStringLiteral("  ");
    TConfigTef semBandeira;
    semBandeira.bBandeiras = false;
    TConfigTef semTerminal;
    semTerminal.bTerminal = false;
    TConfigTef semVinculo;
    semVinculo.bVinculo = false;
    const Caso casos[] = {
        {"no row", {}, true, "Necessário configurar o TEF antes de utilizá-lo."},
        {"short store id", curta, false, "Problemas na configuração do TEF. O número da loja deve possuir 8 caracteres."},
        {"no address", semIp, false, "Problemas na configuração do TEF. O IP do TEF deve ser informado."},
        {"unmapped brand", semBandeira, false,
         "Existem cartões TEF sem um correspondente selecionado no sistema ZAVOR. Necessário selecionar um cartão "
         "correspondente para cada cartão TEF antes de utilizá-lo."},
        {"no terminal", semTerminal, false,
         "Necessário cadastrar e vincular um terminal TEF a esse computador antes de utilizar o TEF."},
        {"not bound here", semVinculo, false,
         "Nenhum terminal TEF está vinculado a esse computador. Necessário vincular um terminal a esse computador antes "
         "de utilizar o TEF."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        configura(c.cfg);
        if (c.bSemLinha)
            b.Sql(QStringLiteral("DELETE FROM TAB_CFG_TEF"));
        // Each case expects exactly one message, so those of the case before must go. The size
        // check below is an ASSERT because the lines after it index the first message.
        b.msg.ditas.clear();
        TFrmTEF tef(*b.dm);
        EXPECT_FALSE(tef.ConfiguracoesOk());
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
    }
}

TEST_F(TFixtureTef, TheGatewayGetsTheParameterTextWithTheTraceOnlyWhenSet)
{
    struct Caso {
        const char* porta;
        const char* mult;
        const char* trace;
        const char* parametros;
    };
    // The port loses its "COM" prefix in either letter case, so COM3 gives 3 and com4 gives 4,
    // while AUTO_USB passes whole. The trace entry comes first and the multiple coupons entry
    // last, each present just when its column holds "S". The text is compared whole, so the order
    // counts too.
    const Caso casos[] = {
        {"COM3", "S", "N", "[PortaPinPad=3;MultiplosCupons=1]"},
        {"COM3", "N", "N", "[PortaPinPad=3]"},
        {"com4", "N", "N", "[PortaPinPad=4]"},
        {"AUTO_USB", "S", "S", "[HabilitaTrace=1;PortaPinPad=AUTO_USB;MultiplosCupons=1]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametros);
        TConfigTef cfg;
        cfg.sPorta = QString::fromLatin1(c.porta);
        cfg.sMult = QString::fromLatin1(c.mult);
        cfg.sTrace = QString::fromLatin1(c.trace);
        configura(cfg);
        TFrmTEF tef(*b.dm);
        ASSERT_TRUE(tef.ConfiguracoesOk()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(tef.sParamentros, QByteArray(c.parametros));
        // What the simulator received, in the order store, terminal, parameters: this proves that
        // the text built in sParamentros is also the one sent.
        EXPECT_EQ(sim->Config(), (QList<QByteArray>{"00000001", "TERM0001", c.parametros}));
        // The trace file must exist exactly when the trace is on. The tracing case stands last in
        // the table; a case without trace placed after it would also require the file to be gone
        // again. Comparing with a QByteArray compares the characters, not the pointers.
        EXPECT_EQ(QFile::exists(b.inst.Caminho(QStringLiteral("CliSiTef.trace"))), c.trace == QByteArray("S"));
        EXPECT_EQ(tef.StatusPinPad(), 1);
    }
}

TEST_F(TFixtureTef, AGatewayThatCannotBeReachedIsTold)
{
    struct Caso {
        QString endereco;
        const char* causa;
    };
    // Two different failures: a well-formed address with a port on which no gateway is expected to
    // listen, and a port that is not a number. Each has its own cause in the first message,
    // followed by the same general advice in the second.
    const Caso casos[] = {
        {QStringLiteral("127.0.0.1:%1").arg(TServidorFirebird::PortaLivre()), "Erro na inicialização do Tcp/Ip"},
        {QStringLiteral("127.0.0.1:porta"), "Endereço IP inválido ou não resolvido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.causa);
        TConfigTef cfg;
        cfg.sEndereco = c.endereco;
        configura(cfg);
        b.msg.ditas.clear();
        TFrmTEF tef(*b.dm);
        EXPECT_FALSE(tef.ConfiguracoesOk());
        EXPECT_EQ(b.msg.Textos(), (QStringList{s("Falha na configuração do SiTef\r") + s(c.causa),
                                               s("Não foi possível comunicar-se com o SiTef. Verifique as configurações e "
                                                 "tente novamente.")}));
        // Nothing can start on a library left unconfigured.
        b.msg.ditas.clear();
        EXPECT_FALSE(inicia(tef, 2));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Módulo não inicializado.")});
    }
    // Neither the failed configurations nor the starts refused after them may leave a payment row.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TEF")).toInt(), 0);
}

// ---- payments -----------------------------------------------------------------------------------

// Two debits on one invoice: the first confirmed, the second undone because its slip did not
// print; each row numbered within the invoice, with what the gateway told, and the gateway
// settled as the operator said.
TEST_F(TFixtureTef, ADebitConfirmedAndASecondOneUndoneOnTheSameInvoice)
{
    // Four documents are expected: two payments with a customer's and a store's slip each. The
    // path set on the next line replaces the roll file chosen in SetUp.
    TImpressoraRede impressora(4);
    CaminhoBobinaCaixa(b, s("TEF"), s("BOB80"), impressora.Caminho());
    b.msg.respostas = {true, true};
    // The scripted answers are used up in order across both payments. "12345" is refused for its
    // length and "1234" taken in its place, which leaves "9876" for the second payment.
    b.msg.textosTef = {QStringLiteral("12345"), QStringLiteral("1234"), QStringLiteral("9876")};
    // Answers to the question whether the slip came out right: 1 is yes for the first payment, 2
    // is no for the second. CupomImpresso turns them into the flag that makes FinalizaTEF confirm
    // or undo.
    b.msg.opcoesTef = {QStringLiteral("1"), QStringLiteral("2")};
    int cod[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TFrmTEF tef(*b.dm);
        ASSERT_TRUE(tef.ConfiguracoesOk());
        ASSERT_TRUE(inicia(tef, 2));
        cod[i] = tef.iCodTef;
        // The row's path through a payment: PD once IniciaTEF has written it, AT when ContinuaTEF
        // ends with the approval, then OK or CN from FinalizaTEF. The states in between are stored
        // at once, so that a program which stops halfway leaves a trace of how far it got.
        EXPECT_EQ(linha(cod[i]).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("PD"));
        ASSERT_TRUE(tef.ContinuaTEF()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linha(cod[i]).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("AT"));
        EXPECT_EQ(sim->Consulta("77").sEstado, QByteArray("PENDENTE"));
        const bool bImpresso = tef.CupomImpresso();
        EXPECT_EQ(bImpresso, i == 0);
        // True in both rounds, although the second one undoes the payment: the result tells that
        // the gateway was settled, not that the payment stands. The row's state tells that.
        EXPECT_TRUE(tef.FinalizaTEF("77", kData, kHora, bImpresso));
        // The gateway's own date and time replace those sent at the start: 143000 went out and
        // 143015 came back.
        EXPECT_EQ(tef.sDataHoratransacao, QStringLiteral("20261217143015"));
        EXPECT_FALSE(tef.bCredito);
        EXPECT_EQ(tef.iNumParcelas, 1);
    }
    // The first 4-digit answer was too long and asked again.
    EXPECT_TRUE(b.msg.Textos().contains(s("Informe no máximo 4 caracteres.")));
    const QVariantMap r1 = linha(cod[0]), r2 = linha(cod[1]);
    EXPECT_EQ(r1.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(r2.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("CN"));
    EXPECT_EQ(r1.value(QStringLiteral("CM_NUM_TEF")).toInt(), 1);
    EXPECT_EQ(r2.value(QStringLiteral("CM_NUM_TEF")).toInt(), 2);
    EXPECT_EQ(r1.value(QStringLiteral("CM_COD_FATURA")).toInt(), kFatura);
    EXPECT_EQ(r1.value(QStringLiteral("CM_ORIGEM")).toString(), QStringLiteral("FATURA"));
    EXPECT_EQ(r1.value(QStringLiteral("CM_COD_ORIGEM")).toInt(), kFatura);
    EXPECT_EQ(r1.value(QStringLiteral("CM_NUM_TERM")).toString(), QStringLiteral("TERM0001"));
    EXPECT_EQ(r1.value(QStringLiteral("CM_TIPO")).toString(), QStringLiteral("2"));
    EXPECT_EQ(r1.value(QStringLiteral("CM_VALOR")).toDouble(), 50.0);
    EXPECT_EQ(r1.value(QStringLiteral("CM_COD_CXA")).toInt(), 10);
    EXPECT_EQ(r1.value(QStringLiteral("CM_COD_DIA_CXA")).toInt(), 20);
    EXPECT_EQ(r1.value(QStringLiteral("CM_REDE_AUT")).toString(), QStringLiteral("00005"));
    EXPECT_EQ(r1.value(QStringLiteral("CM_BAND")).toString(), QStringLiteral("00001"));
    EXPECT_EQ(r1.value(QStringLiteral("CM_NUM_APR")).toString(), QStringLiteral("123456"));
    EXPECT_TRUE(r1.value(QStringLiteral("CM_PRI_VIA")).toString().contains(s("CARTÃO DE DÉBITO")));
    EXPECT_TRUE(r1.value(QStringLiteral("CM_SEG_VIA")).toString().contains(s("VIA LOJA")));
    // A debit keeps a single instalment, dated by the database server's clock and not by the date
    // handed to IniciaTEF. Like the other lists of the row, it ends each entry with ";".
    EXPECT_EQ(r1.value(QStringLiteral("CM_DAT_PARC")).toString(),
              b.dm->DataServidor().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(';'));
    // The second payment's coupon is the gateway's last one: undone; its answers reached it.
    const TSimuladorTef::TEstado g = sim->Consulta("77");
    EXPECT_EQ(g.sEstado, QByteArray("DESFEITA"));
    EXPECT_EQ(g.sRespostas, QByteArray("0;9876;"));
    // The operator's and customer's messages went to the message window.
    EXPECT_TRUE(b.msg.mensagensTef.contains(QStringLiteral("OPERADOR: Insira ou passe o cartao")));
    EXPECT_TRUE(b.msg.mensagensTef.contains(QStringLiteral("CLIENTE: Insira o cartao")));
    EXPECT_FALSE(b.msg.bMsgTefAberta);
    // Each slip printed as it came, on the roll, without accents, ";" ending a line, six blank
    // lines before the cut.
    const QList<QByteArray> docs = impressora.Documentos();
    // ASSERT, because the loop below indexes up to document 3. The documents come in pairs, the
    // customer's slip at the even index and the store's at the odd one.
    ASSERT_EQ(docs.size(), 4);
    for (int i = 0; i < 4; i += 2) {
        // The row keeps the slip with its accents, as the CM_PRI_VIA check above shows; they are
        // taken out on the way to the paper.
        EXPECT_TRUE(docs[i].contains("COMPROVANTE DE PAGAMENTO - VIA CLIENTE\r\nCARTAO DE DEBITO\r\nVALOR: 50,00\r\n"));
        EXPECT_TRUE(docs[i + 1].contains("VALOR: 50,00\r\nASSINATURA\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
        EXPECT_FALSE(docs[i + 1].contains("VIA CLIENTE"));
    }
}

// Refusals and failures of the dialogue: the operator is told why, the row is undone at once
// (never left for a later start to confirm) and the gateway holds nothing pending.
TEST_F(TFixtureTef, AFailedDialogueIsToldAndUndoneAtOnce)
{
    struct Caso {
        const char* cenario;
        QList<bool> esc;
        const char* causa;
        const char* gateway;
        bool bAutorizada; // the failure came after the approval
    };
    // In the first two cases the gateway never approves, so it holds NEGADA and the row has no
    // approval number. In the third the connection drops after the approval: the number is already
    // in the row, and yet both sides must end undone. For "lento" the first question about Esc is
    // answered no and the second yes.
    const Caso casos[] = {
        {"nega", {}, "Transação negada pelo SiTef.", "NEGADA", false},
        {"lento", {false, true}, "Operação cancelada pelo operador.", "NEGADA", false},
        {"queda", {}, "Sem comunicação com o SiTef.", "DESFEITA", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cenario);
        sim->Cenario(c.cenario);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        b.msg.textosTef = {QStringLiteral("1234")};
        b.msg.escTef = c.esc;
        TFrmTEF tef(*b.dm);
        ASSERT_TRUE(tef.ConfiguracoesOk());
        // The scenario's name serves as the coupon, so each Consulta below finds the payment of
        // its own case and not that of an earlier one.
        ASSERT_TRUE(inicia(tef, 2, "50,00", c.cenario));
        EXPECT_FALSE(tef.ContinuaTEF());
        // The reason is looked for in the last message because the dialogue may have shown others
        // before it.
        EXPECT_EQ(b.msg.ditas.last().texto, s("Transação não efetuada\r") + s(c.causa));
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
        const QVariantMap r = linha(tef.iCodTef);
        EXPECT_EQ(r.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("CN"));
        EXPECT_EQ(!r.value(QStringLiteral("CM_NUM_APR")).toString().isEmpty(), c.bAutorizada);
        EXPECT_EQ(sim->Consulta(c.cenario).sEstado, QByteArray(c.gateway));
    }
    // After all the cases no row may be left in a state that still waits for a settlement.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TEF WHERE CM_STA_TUS IN ('PD', 'AT')")).toInt(), 0);
}

// A slow gateway that keeps asking whether the operator aborts goes on while Esc was not pressed.
TEST_F(TFixtureTef, ASlowGatewayWithoutEscApproves)
{
    sim->Cenario("lento");
    b.msg.respostas = {true};
    b.msg.textosTef = {QStringLiteral("1234")};
    b.msg.escTef = {false, false, false};
    b.msg.opcoesTef = {QStringLiteral("1")};
    TFrmTEF tef(*b.dm);
    ASSERT_TRUE(tef.ConfiguracoesOk());
    ASSERT_TRUE(inicia(tef, 2));
    ASSERT_TRUE(tef.ContinuaTEF());
    EXPECT_FALSE(tef.bEsc);
    ASSERT_TRUE(tef.CupomImpresso());
    tef.FinalizaTEF("77", kData, kHora, true);
    EXPECT_EQ(linha(tef.iCodTef).value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(sim->Consulta("77").sEstado, QByteArray("CONFIRMADA"));
}

// A credit in two instalments chosen from the gateway's menu: a wrong option and an answer too
// long are asked again; the instalments the gateway sends are kept on the row. With the TINTA
// model no slip prints and the payment goes on.
TEST_F(TFixtureTef, ATwoInstalmentCredit)
{
    DefineImpressaoCaixa(b, s("TRANSAÇÕES TEF"), s("IMP"), s("TINTA"), 1);
    sim->Cenario("credito2");
    // "5" is not on the gateway's menu and is asked again; " 2 " is accepted without its blanks.
    // The final "1" does not go to the gateway, whose list of answers below has no trace of it,
    // but is there for CupomImpresso.
    b.msg.opcoesTef = {QStringLiteral("5"), QStringLiteral(" 2 "), QStringLiteral("1")};
    // "123" breaks the limit of two characters and is asked again, "2" is the number of
    // instalments and "120,00" the amount.
    b.msg.textosTef = {QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("120,00")};
    TFrmTEF tef(*b.dm);
    ASSERT_TRUE(tef.ConfiguracoesOk());
    ASSERT_TRUE(inicia(tef, 3, "120,00"));
    EXPECT_TRUE(tef.bCredito);
    ASSERT_TRUE(tef.ContinuaTEF()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tef.iNumParcelas, 2);
    EXPECT_EQ(tef.sQtdParcelas, QStringLiteral("2"));
    EXPECT_EQ(tef.sOpcao, QByteArray("2"));
    EXPECT_EQ(tef.dValorTEF.Reais(), 120.0);
    EXPECT_TRUE(b.msg.Textos().contains(s("Opção informada está incorreta.")));
    EXPECT_TRUE(b.msg.Textos().contains(s("Informe no máximo 2 caracteres.")));
    // The menu was shown under the title the gateway sent before it.
    EXPECT_TRUE(b.msg.Textos().contains(s("Forma de pagamento\n1:A vista;2:Parcelado pelo estabelecimento")));
    ASSERT_TRUE(tef.CupomImpresso());
    tef.FinalizaTEF("77", kData, kHora, true);
    const QVariantMap r = linha(tef.iCodTef);
    EXPECT_EQ(r.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TIPO")).toString(), QStringLiteral("3"));
    EXPECT_EQ(r.value(QStringLiteral("CM_NUM_PARC")).toInt(), 2);
    // One entry per instalment in two parallel lists, dates here and values in the next check: two
    // dates, and 60,00 twice for the 120,00 paid.
    EXPECT_EQ(r.value(QStringLiteral("CM_DAT_PARC")).toString(), QStringLiteral("17/01/2027;16/02/2027;"));
    EXPECT_EQ(r.value(QStringLiteral("CM_VAL_PARC")).toString(), QStringLiteral("60,00;60,00;"));
    EXPECT_EQ(r.value(QStringLiteral("CM_BAND")).toString(), QStringLiteral("00002"));
    const TSimuladorTef::TEstado g = sim->Consulta("77");
    EXPECT_EQ(g.sEstado, QByteArray("CONFIRMADA"));
    // Just the accepted answers reached the gateway: the menu option, the instalments and the
    // amount. "5" and "123" were stopped on this side.
    EXPECT_EQ(g.sRespostas, QByteArray("2;2;120,00;"));
    EXPECT_TRUE(impresso().isEmpty());
}

// Only a prompt with the lower-case word "parcela" tells the instalment count: "Parcelas" does not.
TEST_F(TFixtureTef, TheInstalmentCountComesOnlyFromAPromptWithTheLowerCaseWord)
{
    sim->Cenario("credito2P");
    b.msg.opcoesTef = {QStringLiteral("2")};
    b.msg.textosTef = {QStringLiteral("2"), QStringLiteral("120,00")};
    TFrmTEF tef(*b.dm);
    ASSERT_TRUE(tef.ConfiguracoesOk());
    ASSERT_TRUE(inicia(tef, 3, "120,00"));
    ASSERT_TRUE(tef.ContinuaTEF());
    // The operator chose the instalment option and typed 2, but the prompt did not match, so the
    // count keeps its value of 1 both here and in the row.
    EXPECT_EQ(tef.iNumParcelas, 1);
    EXPECT_EQ(linha(tef.iCodTef).value(QStringLiteral("CM_NUM_PARC")).toInt(), 1);
}

// A slip on a thermal printer: one block per copy, wrapped at 48 columns, carriage returns out,
// a line feed at its end.
TEST_F(TFixtureTef, ASlipOnAThermalPrinterIsWrappedAt48Columns)
{
    QList<QStringList> enviados;
    // Replaces the thermal printer by a function that records what it is given. It holds
    // references to this test's locals and is kept outside the test, so it must be taken out again
    // before the test returns.
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString& sModelo, int iCfgExt, const QStringList& blocos) {
        EXPECT_EQ(sModelo, QStringLiteral("BEMATECH"));
        EXPECT_EQ(iCfgExt, 4);
        enviados << blocos;
        return true;
    });
    DefineImpressaoCaixa(b, s("TRANSAÇÕES TEF"), s("NIMP"), s("BEMATECH"), 2, 4);
    TFrmTEF tef(*b.dm);
    // 30 letters, a blank and 30 letters make 61 columns. The line breaks at the blank, which
    // disappears, and not in the middle of the Bs at column 48.
    const QString longa = QString(30, QLatin1Char('A')) + QLatin1Char(' ') + QString(30, QLatin1Char('B'));
    tef.Imprime(QStringLiteral("TOPO\r\n") + longa);
    // Done before the first ASSERT, since a failing ASSERT returns at once and would leave the
    // hook pointing at locals that no longer exist.
    ImpressaoCaixa::DefineTermica({});
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_EQ(enviados[0], QStringList{QStringLiteral("TOPO\n") + QString(30, QLatin1Char('A')) + QLatin1Char('\n') +
                                       QString(30, QLatin1Char('B')) + QLatin1Char('\n')});
    EXPECT_EQ(enviados[1], enviados[0]);
}

// A service order's receipts: its row carries the order as origin, numbered apart from any
// invoice whose key its coupon number happens to equal.
TEST_F(TFixtureTef, AnOrdersPaymentKeepsItsOriginApartFromInvoices)
{
    b.msg.respostas = {true, true};
    b.msg.textosTef = {QStringLiteral("1234"), QStringLiteral("1234")};
    TFrmTEF fatura(*b.dm);
    ASSERT_TRUE(fatura.ConfiguracoesOk());
    // Takes number 1 of invoice 71 first. If the order's payment were counted by its coupon
    // number, it would get 2 below.
    ASSERT_TRUE(inicia(fatura, 2, "10,00", "71"));
    TFrmTEF os(*b.dm);
    // The origin has to be set before IniciaTEF, which writes it into the new row. The order's row
    // then has -1 as its invoice, while the coupon keeps 71.
    os.sOrigem = QStringLiteral("OS");
    os.iCodOrigem = 7;
    ASSERT_TRUE(os.ConfiguracoesOk());
    ASSERT_TRUE(inicia(os, 2, "10,00", "71"));
    const QVariantMap r = linha(os.iCodTef);
    EXPECT_EQ(r.value(QStringLiteral("CM_ORIGEM")).toString(), QStringLiteral("OS"));
    EXPECT_EQ(r.value(QStringLiteral("CM_COD_ORIGEM")).toInt(), 7);
    EXPECT_EQ(r.value(QStringLiteral("CM_COD_FATURA")).toInt(), -1);
    EXPECT_EQ(r.value(QStringLiteral("CM_NUM_TEF")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("CM_NUM_CUPOM")).toString(), QStringLiteral("71"));
}

// A start the gateway refuses writes nothing.
TEST_F(TFixtureTef, ARefusedStartWritesNothing)
{
    TFrmTEF tef(*b.dm);
    ASSERT_TRUE(tef.ConfiguracoesOk());
    b.msg.ditas.clear();
    EXPECT_FALSE(inicia(tef, 5));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Fornecido um código de função inválido.")});
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TEF")).toInt(), 0);
}

// The administrative menu: its slip prints and can be printed again, an option not offered is
// refused, and TAB_TEF stays untouched.
TEST_F(TFixtureTef, TheAdministrativeMenuPrintsItsSlipAndWritesNoPayment)
{
    TImpressoraRede impressora(2);
    CaminhoBobinaCaixa(b, s("TEF"), s("BOB80"), impressora.Caminho());
    // The first "1" picks an entry of the gateway's menu. The rest answer the slip question, which
    // offers yes and reprint but no refusal: "2" is rejected, "3" prints again and brings the
    // question back, "1" ends it.
    b.msg.opcoesTef = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    TFrmTEF tef(*b.dm);
    ASSERT_TRUE(tef.ConfiguracoesOk());
    ASSERT_TRUE(tef.Administrativo());
    EXPECT_TRUE(tef.bAdm);
    // There is no caller to give date and time here, so Administrativo fills them itself, as 8 and
    // 6 digits. FinalizaTEF must receive these same values.
    EXPECT_EQ(tef.sDataTEF.size(), 8);
    EXPECT_EQ(tef.sHoraTEF.size(), 6);
    ASSERT_TRUE(tef.ContinuaTEF());
    EXPECT_TRUE(b.msg.Textos().contains(s("Funcao concluida")));
    EXPECT_TRUE(tef.CancelamentoImpresso());
    EXPECT_TRUE(b.msg.Textos().contains(s("Opção informada está incorreta.")));
    EXPECT_TRUE(tef.FinalizaTEF("0", tef.sDataTEF.toLatin1(), tef.sHoraTEF.toLatin1(), true));
    // Printed as it came, then once more with the (empty) second copy from "Reimprime".
    const QList<QByteArray> docs = impressora.Documentos();
    // The first slip and its reprint. The count of 1 in each document shows that the empty second
    // copy adds no repeated text.
    ASSERT_EQ(docs.size(), 2);
    for (const QByteArray& d : docs)
        EXPECT_EQ(d.count("REIMPRESSAO\r\nULTIMO COMPROVANTE\r\n"), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TEF")).toInt(), 0);
}

// ---- a program killed between the authorisation and the confirmation ----------------------------

// The child: a program on the installation of ZAVOR_DIR, set up with the gateway of
// QUELLOX_TEF_FILHO, that runs the payment of invoice 77 up to its authorisation, says so and
// waits to be killed.
class TFilhoTef : public ::testing::Environment {
public:
    // Runs before any test. In an ordinary run the variable is empty and it returns at once; in
    // the child it never returns, so no test is reached there and the destructors of msg, dm and
    // tef don't run before the kill.
    void SetUp() override
    {
        const QString sGateway = qEnvironmentVariable("QUELLOX_TEF_FILHO");
        if (sGateway.isEmpty())
            return;
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        if (!dm.bProblemas) {
            const auto sql = [&](const QString& q, const QVariantList& v) { Sql::Consulta(dm.DBAUTO(), q, v); };
            sql(QStringLiteral("INSERT INTO TAB_CFG_TEF (CM_COD_CFG_TEF, CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF) VALUES (1, "
                               "'00000001', ?, 'S')"),
                {sGateway});
            sql(QStringLiteral("INSERT INTO TAB_TERM_TEF (CM_COD_TERM_TEF, CM_ID_TERM, CM_PORTA_PINPAD, CM_VIN_CLO) VALUES (1, "
                               "'TERM0001', 'COM3', 'S')"),
                {});
            sql(QStringLiteral("UPDATE TAB_BND_TEF SET CM_COD_CARD = 1"), {});
            QFile vinculo(TerminalTef::ArquivoVinculo(QStringLiteral("TERM0001")));
            (void)vinculo.open(QIODevice::WriteOnly);
        }
        msg.respostas = {true};
        msg.textosTef = {QStringLiteral("1234")};
        TFrmTEF tef(dm);
        // The chain stops at the first step that fails, so "AUTORIZADA" is printed just when the
        // database opened, the configuration passed and the gateway approved.
        const bool ok = !dm.bProblemas && tef.ConfiguracoesOk() &&
                        tef.IniciaTEF(2, "50,00", "77", kData, kHora, "OPERADOR", {}, 5, 10, 20) && tef.ContinuaTEF();
        // std::endl matters here: the output goes to a pipe and is buffered, and without the flush
        // the parent would wait for a line that stays in the child. The messages are added so that
        // a failure explains itself.
        std::cout << (ok ? "AUTORIZADA " : "FALHOU ") << tef.iCodTef << ' '
                  << msg.Textos().join(QLatin1Char('|')).toStdString() << std::endl;
        // pause() returns after a handled signal, hence the loop. The process has to stay alive,
        // with the payment authorised and unsettled, until the parent kills it.
        for (;;)
            ::pause();
    }
};
// Registered while the program's globals are built, before the tests run. GoogleTest takes
// ownership of the object and deletes it, so nothing here may.
const auto* const filhoTef = ::testing::AddGlobalTestEnvironment(new TFilhoTef);

TEST(TefInterrompido, AProgramKilledAfterTheAuthorisationLeavesItPendingForTheNextStart)
{
    // The child opens the database first and alone: an embedded engine holds its files.
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    // Lives in the parent, so the gateway's state survives the child's death and can be asked
    // before and after the second start.
    TSimuladorTef sim("aprova");
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUELLOX_TEF_FILHO"), sim.Endereco());
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test program again. The filter names a light test without a database:
    // should the child not recognise its role, it would run that one and end, and the wait below
    // would fail with its output instead of hanging.
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PerguntaTEF.KeysAndEntries")});
    ASSERT_TRUE(filho.waitForStarted(30000));
    QByteArray disse;
    // GoogleTest writes lines of its own to the same output, so lines are read until one starts
    // with either of the child's two words. canReadLine makes sure that half a line is not taken
    // for a whole one.
    while (!disse.startsWith("AUTORIZADA ") && !disse.startsWith("FALHOU ")) {
        while (!filho.canReadLine())
            ASSERT_TRUE(filho.waitForReadyRead(120000)) << "the child ended: " << filho.readAll().toStdString();
        disse = filho.readLine().trimmed();
    }
    ASSERT_TRUE(disse.startsWith("AUTORIZADA ")) << disse.toStdString();
    // "AUTORIZADA " is 11 characters long, so the text from there on starts with the row's code,
    // and the split at the next blank cuts off the messages: "AUTORIZADA 1 x" gives 1.
    const int iCodTef = disse.mid(11).split(' ').value(0).toInt();
    filho.kill(); // SIGKILL: nothing of the program runs after it
    // The child must be gone before the database is opened below, because its embedded engine
    // holds the files until the process ends.
    ASSERT_TRUE(filho.waitForFinished(30000));

    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
    const QVariantMap r = LinhaBanco(dm, QStringLiteral("SELECT * FROM TAB_TEF WHERE CM_COD_TEF = ?"), {iCodTef});
    EXPECT_EQ(r.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("AT"));
    EXPECT_EQ(r.value(QStringLiteral("CM_NUM_APR")).toString(), QStringLiteral("123456"));
    EXPECT_TRUE(r.value(QStringLiteral("CM_SEG_VIA")).toString().contains(QStringLiteral("VIA LOJA")));
    EXPECT_EQ(sim.Consulta("77").sEstado, QByteArray("PENDENTE"));

    // The next start, a new process for the gateway, confirms it with the row's coupon, date and time.
    TFrmTEF tef(dm);
    ASSERT_TRUE(tef.ConfiguracoesOk()) << msg.Textos().join(QLatin1Char('|')).toStdString();
    // No IniciaTEF ran in this object, so the row to settle has to be named by hand. Coupon, date
    // and time are taken from the row because they must be the ones of the original start for the
    // gateway to find the payment.
    tef.iCodTef = iCodTef;
    EXPECT_TRUE(tef.FinalizaTEF(r.value(QStringLiteral("CM_NUM_CUPOM")).toByteArray(), r.value(QStringLiteral("CM_DATA")).toByteArray(),
                                r.value(QStringLiteral("CM_HORA")).toByteArray(), true));
    EXPECT_EQ(LinhaBanco(dm, QStringLiteral("SELECT CM_STA_TUS FROM TAB_TEF WHERE CM_COD_TEF = ?"), {iCodTef})
                  .value(QStringLiteral("CM_STA_TUS"))
                  .toString(),
              QStringLiteral("OK"));
    EXPECT_EQ(sim.Consulta("77").sEstado, QByteArray("CONFIRMADA"));
}

// The gateway address the shop stores: "host" takes the default port.
TEST(EnderecoTef, HostWithOrWithoutPort)
{
    struct Caso {
        const char* endereco;
        bool bValido;
        const char* host;
        quint16 porta;
    };
    // Blanks around the address are dropped. A port needs a host before it and must lie between 1
    // and 65535, so 0 and 70000 are refused just like a word.
    const Caso casos[] = {
        {"127.0.0.1", true, "127.0.0.1", ProtocoloTef::kPortaPadrao},
        {" sitef.loja:4100 ", true, "sitef.loja", 4100},
        {"", false, "", 0},
        {":4100", false, "", 0},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:70000", false, "", 0},
        {"127.0.0.1:porta", false, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.endereco);
        QString host;
        quint16 porta = 0;
        ASSERT_EQ(ProtocoloTef::Endereco(QString::fromLatin1(c.endereco), host, porta), c.bValido);
        // Host and port are compared for valid addresses alone; what a refused one leaves in them
        // is not part of the contract.
        if (c.bValido) {
            EXPECT_EQ(host, QString::fromLatin1(c.host));
            EXPECT_EQ(porta, c.porta);
        }
    }
    // Every byte travels: blanks, line breaks, an empty field, 8-bit text.
    const QList<QByteArray> campos{"PASSO", "", "a b\nc;d", QString::fromUtf8("CARTÃO").toLatin1(), "%"};
    EXPECT_EQ(ProtocoloTef::Campos(ProtocoloTef::Linha(campos)), campos);
}

// ---- the option question -------------------------------------------------------------------------

TEST(PerguntaTEF, KeysAndEntries)
{
    // The key is what stands before the colon. A ";" at the end of the list, as in the next check,
    // adds no empty key.
    EXPECT_EQ(TFrmPerguntaTEF::Chaves(s("1:Sim;2:Não;3:Reimprime")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(TFrmPerguntaTEF::Chaves(s("1:Sim;3:Reimprime;")), (QStringList{"1", "3"}));
    EXPECT_EQ(TFrmPerguntaTEF::Opcoes(s("1:Sim;3:Reimprime")), s("1:Sim\n3:Reimprime"));
    struct Caso {
        const char* entrada;
        const char* aviso;
    };
    // An entry must equal a whole key once its blanks are removed. ";" and "1;3" are there because
    // both could slip through a plain search in the list of options. An empty message means that
    // the entry is accepted.
    const Caso casos[] = {
        {"", "Informe uma opção."},    {"  ", "Informe uma opção."}, {"2", "Opção informada está incorreta."},
        {";", "Opção informada está incorreta."}, {"1;3", "Opção informada está incorreta."},
        {"1", ""},                     {" 3 ", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFrmPerguntaTEF::ValidaOpcao(s("1:Sim;3:Reimprime"), s(c.entrada)), s(c.aviso)) << c.entrada;
    // The limits are minimum and then maximum, and 0 stands for no limit: with 0 and 0 a text of
    // any length passes.
    EXPECT_EQ(TFrmPerguntaTEF::ValidaInforme(QStringLiteral("12"), 4, 4), s("Informe ao menos 4 caracteres."));
    EXPECT_EQ(TFrmPerguntaTEF::ValidaInforme(QStringLiteral("12345"), 0, 4), s("Informe no máximo 4 caracteres."));
    EXPECT_EQ(TFrmPerguntaTEF::ValidaInforme(QStringLiteral("anything"), 0, 0), QString());
}

TEST(PerguntaTEF, TheWindowClosesOnlyOnAnOfferedKey)
{
    TTesteBanco b;
    TFrmPerguntaTEF w(*b.dm);
    // Title and options are set before show(), and the label is checked after it, already with one
    // option per line.
    w.sTitulo = s("O cupom TEF foi impresso corretamente?");
    w.sMsg = s("1:Sim;3:Reimprime");
    w.show();
    EXPECT_EQ(w.lblOpcoes->text(), s("1:Sim\n3:Reimprime"));
    // A close event starts out accepted, so finding it not accepted proves that the window refused
    // it. The message is checked before any key is pressed, because a wrong key adds a message of
    // its own.
    QCloseEvent fechar;
    QCoreApplication::sendEvent(&w, &fechar);
    EXPECT_FALSE(fechar.isAccepted());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário escolher uma opção.")});
    // "2" is not offered here, so Return must leave the window open. The "3" after it closes the
    // window, and the choice is then read from sOpcao.
    w.EdtOpcao->setText(QStringLiteral("2"));
    QTest::keyClick(w.EdtOpcao, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    w.EdtOpcao->setText(QStringLiteral("3"));
    QTest::keyClick(w.EdtOpcao, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.sOpcao, QStringLiteral("3"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

} // namespace
