// Card payments of invoice receiving end to end: the gateway simulator (quellox-tefsim) on
// 127.0.0.1, the card library's client, the driver and the booking on a fresh database. Each case
// is checked on TAB_TEF, at the gateway, on the payments (TAB_PGT_VND) and on the finance entries:
// a debit approved, a denial and a slip not printed (both undone, nothing booked), a credit in two
// instalments, a booking refused after the confirmation, and a program killed between the
// authorisation and the confirmation; the next start confirms and books what either left.
#include "invoicing/PgtFatura.h"
#include "devices/TEF.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/ErroBanco.h"
#include "support/SimuladorTef.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <cstdio>
#include <unistd.h>

using namespace BaseOs;

namespace {

const char* const kFilhoTEFFimAFim = "QUELLOX_TEF_FILHO";

// The payment's program of the killed-program case: says when the payment is authorised and its
// slip printed (the driver asks whether it printed) and waits there to be killed.
class TMensagensAteCupomTEF : public TMensagensRoteiro {
public:
    QString PerguntaTEF(TDMPrincipal&, const QString&, const QString&) override
    {
        std::fputs("\nAUTORIZADA\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
};

// A shop set up for the terminal: the gateway's address, this PC's bound terminal, every network
// and brand mapped (debit to the 1,5 % card, credit to the 2 % one), register 50 with its day 8
// open and an invoice of 100,00 being received.
void PreparaLojaTEFFimAFim(TTesteBanco& b, const QString& sEndereco, int& fatura)
{
    Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_COD_BND, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, "
                 "CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (1, 'VISA', 11, 'CRÉDITO', 2, '30;30;30;', 4, 'CIELO', 6)"));
    Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_COD_BND, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, "
                 "CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (2, 'MAESTRO', 12, 'DÉBITO', 1.5, '1;', 5, 'REDE', 7)"));
    Executa(b, s("UPDATE TAB_BND_TEF SET CM_COD_CARD = IIF(CM_TIPO = 'DÉBITO', 2, 1)"));
    Executa(b, s("INSERT INTO TAB_CFG_TEF (CM_COD_CFG_TEF, CM_ID_LOJA, CM_IP_TEF, CM_MULT_TEF) VALUES (1, '00000000', ?, 'N')"),
            {sEndereco});
    Executa(b, s("INSERT INTO TAB_TERM_TEF (CM_COD_TERM_TEF, CM_ID_TERM, CM_PORTA_PINPAD, CM_VIN_CLO) "
                 "VALUES (1, 'SE000001', 'COM3', 'S')"));
    b.inst.Escreve(s("Term_SE000001.ini"), "1");
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (8, 50, ?, 'ABERTO')"),
            {b.dm->DataServidor()});
    fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                 "CM_TOT_TAL) VALUES (?, 7, 'RC', 100, 0, 0, 100)"),
            {fatura});
}

TPgtFatura RecebimentoTEFFimAFim(TDMPrincipal& dm, int fatura)
{
    TPgtFatura r(dm);
    r.icodFatura = fatura;
    r.iCodCxa = 50;
    r.iCodDiaCxa = 8;
    return r;
}

// Invoice receiving as the start opens it, closed at once and counted.
std::unique_ptr<Janelas::TRegistro> RecebimentoContado(int& abertas)
{
    return std::make_unique<Janelas::TRegistro>(s("TFrmPgtFatura"), [&abertas](TDMPrincipal&, QWidget*) -> QDialog* {
        auto* d = new QDialog;
        ++abertas;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

class TFixtureTEFFimAFimTest : public ::testing::Test {
protected:
    // Started before the database is opened: a program started while the embedded engine holds
    // the file would hold its lock too, and the killed-program case's payment could not open it.
    TSimuladorTef sim;
    TTesteBanco b;
    int fatura = -1;
    QDate hoje;

    void SetUp() override
    {
        PreparaLojaTEFFimAFim(b, sim.Endereco(), fatura);
        hoje = b.dm->DataServidor();
    }
    QByteArray Cupom() const { return QByteArray::number(fatura); }
    QStringList Tef()
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_TIPO, CM_VALOR, CM_NUM_PARC, CM_ORIGEM, CM_COD_ORIGEM, CM_COD_CXA, "
                           "CM_COD_DIA_CXA FROM TAB_TEF ORDER BY CM_COD_TEF"));
    }
    QStringList Cartoes()
    {
        return Linhas(b, s("SELECT P.CM_PAR_CEL, P.CM_VAL_PGT, P.CM_VAL_CARD, P.CM_BOM_PAR, P.CM_COD_CARD, P.CM_NUM_APR, "
                           "P.CM_COD_CXA, P.CM_COD_DIA_CAIXA, CAST(P.CM_DAT_PGT AS DATE), C.CM_VALOR, C.CM_STA_TUS "
                           "FROM TAB_PGT_VND P LEFT JOIN TAB_CONTAS C ON C.CM_COD_PGT = P.CM_COD_PGT "
                           "WHERE P.CM_COD_FATURA = ? AND P.CM_TIP_PGT = 'CAR' AND P.CM_TEF = 'S' ORDER BY P.CM_COD_PGT"),
                      {fatura});
    }
    QString Data(int dias) const { return hoje.addDays(dias).toString(Qt::ISODate); }
};

// A debit approved and its slip printed: confirmed at the gateway, one row for today on the debit
// card, net of its fee, with its open finance entry.
TEST_F(TFixtureTEFFimAFimTest, DebitoAprovado)
{
    b.msg.valores = {50.0};
    b.msg.respostas = {true};        // "Confirma o valor?"
    b.msg.textosTef = {s("1234")};   // the card's last digits
    b.msg.opcoesTef = {s("1")};      // the slip printed
    TPgtFatura r = RecebimentoTEFFimAFim(*b.dm, fatura);
    EXPECT_TRUE(r.RealizaTEF(2));
    EXPECT_EQ(sim.Consulta(Cupom()).sEstado, QByteArray("CONFIRMADA"));
    EXPECT_EQ(Tef(), QStringList({s("OK|2|50.00|1|FATURA|%1|50|8").arg(fatura)}));
    EXPECT_EQ(Cartoes(), QStringList({s("1/1|50.00|49.25|%1|2|123456|50|8|2026-12-17|49.25|EM ABERTO").arg(Data(0))}));
}

// A denied payment and a slip that did not print: both undone at the gateway and in TAB_TEF, nothing
// booked; the second says so.
TEST_F(TFixtureTEFFimAFimTest, NegadoEDesfeito)
{
    const struct {
        const char* cenario;
        const char* estado;
        const char* aviso; // "" none of receiving's own
    } casos[] = {
        {"nega", "NEGADA", ""},
        {"aprova", "DESFEITA", "Transação não foi efetuada. Favor reter o Cupom."},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        Executa(b, s("DELETE FROM TAB_TEF"));
        sim.Cenario(k.cenario);
        b.msg.valores = {50.0};
        b.msg.respostas = {true};
        b.msg.textosTef = {s("1234")};
        b.msg.opcoesTef = {s("2")}; // the slip did not print
        TPgtFatura r = RecebimentoTEFFimAFim(*b.dm, fatura);
        r.RealizaTEF(2);
        EXPECT_EQ(sim.Consulta(Cupom()).sEstado, QByteArray(k.estado)) << k.cenario;
        EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_TEF")), QStringList({s("CN")})) << k.cenario;
        EXPECT_EQ(Cartoes(), QStringList()) << k.cenario;
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0) << k.cenario;
        if (*k.aviso)
            EXPECT_TRUE(b.msg.Textos().contains(s(k.aviso))) << k.cenario;
    }
}

// The value prompt left with Esc, or 0 typed: no transaction; only the 0 is told.
TEST_F(TFixtureTEFFimAFimTest, ValorCanceladoOuZeroNaoIniciaTransacao)
{
    sim.Cenario("aprova");
    const struct {
        QList<double> valores;
        const char* ultima; // the last thing said: the prompt's title or the notice
    } casos[] = {{{}, "INFORME O VALOR"}, {{0.0}, "Valor deve ser maior que zero."}};
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        b.msg.valores = k.valores;
        TPgtFatura r = RecebimentoTEFFimAFim(*b.dm, fatura);
        EXPECT_FALSE(r.RealizaTEF(2));
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        const auto& ultima = b.msg.ditas.last();
        EXPECT_EQ(ultima.tipo == TTipoMensagem::Pergunta ? ultima.titulo : ultima.texto, s(k.ultima));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TEF")), 0);
        EXPECT_EQ(Cartoes(), QStringList());
    }
}

// A credit of 120,00 in two instalments chosen at the terminal: two rows of 60,00 on the credit
// card, due 30 and 60 days from today, each net of 2 % with its finance entry.
TEST_F(TFixtureTEFFimAFimTest, CreditoEmDuasParcelas)
{
    sim.Cenario("credito2");
    b.msg.valores = {120.0};
    b.msg.opcoesTef = {s("2"), s("1")};          // "Parcelado pelo estabelecimento", then the slip printed
    b.msg.textosTef = {s("2"), s("120,00")};     // "Numero de parcelas", "Confirme o valor"
    TPgtFatura r = RecebimentoTEFFimAFim(*b.dm, fatura);
    EXPECT_TRUE(r.RealizaTEF(3));
    EXPECT_EQ(sim.Consulta(Cupom()).sEstado, QByteArray("CONFIRMADA"));
    EXPECT_EQ(Tef(), QStringList({s("OK|3|120.00|2|FATURA|%1|50|8").arg(fatura)}));
    EXPECT_EQ(Cartoes(), QStringList({s("1/2|60.00|58.80|%1|1|123456|50|8|2026-12-17|58.80|EM ABERTO").arg(Data(30)),
                                      s("2/2|60.00|58.80|%1|1|123456|50|8|2026-12-17|58.80|EM ABERTO").arg(Data(60))}));
}

// The administrative functions from invoice receiving: the terminal's menu and its slip, nothing
// written to TAB_TEF nor to the payments.
TEST_F(TFixtureTEFFimAFimTest, Administrativo)
{
    sim.Cenario("adm");
    b.msg.opcoesTef = {s("1"), s("1")}; // "Reimpressao", then the slip printed
    TPgtFatura r = RecebimentoTEFFimAFim(*b.dm, fatura);
    EXPECT_TRUE(r.TEFAdm());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TEF")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND")), 0);
    EXPECT_FALSE(b.msg.Textos().contains(s("Falha na transação TEF.")));
}

// Run only as the payment's program of the next case.
TEST(TEFRegistroFilhoTest, PagamentoAteOCupom)
{
    const QByteArray sFatura = qgetenv(kFilhoTEFFimAFim);
    if (sFatura.isEmpty())
        GTEST_SKIP() << "the payment's program of the killed-program case";
    TMensagensAteCupomTEF msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = Instalacao::Arquivo(s("Quellox"));
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(s("\n")).toStdString();
    msg.valores = {50.0};
    msg.respostas = {true};
    msg.textosTef = {s("1234")};
    TPgtFatura r = RecebimentoTEFFimAFim(dm, sFatura.toInt());
    r.RealizaTEF(2);
    FAIL() << "the payment did not reach its slip question";
}

// The program killed after the authorisation: the payment stays authorised at the gateway and
// "AT" here; the next start confirms it, books it on its invoice, register and day, tells the
// operator and opens receiving for that invoice; the start after that has nothing to do.
TEST_F(TFixtureTEFFimAFimTest, ProgramaMortoAntesDaConfirmacao)
{
    b.dm.reset(); // the database is the payment program's while it runs
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFilhoTEFFimAFim), QString::number(fatura));
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::SeparateChannels);
    filho.start(QCoreApplication::applicationFilePath(), {s("--gtest_filter=TEFRegistroFilhoTest.PagamentoAteOCupom")});
    ASSERT_TRUE(filho.waitForStarted(60000));
    QByteArray saida;
    while (!saida.contains("\nAUTORIZADA\n")) {
        ASSERT_TRUE(filho.waitForReadyRead(120000)) << saida.toStdString() << filho.readAllStandardError().toStdString();
        saida += filho.readAllStandardOutput();
    }
    ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
    ASSERT_TRUE(filho.waitForFinished(60000));

    b.dm = std::make_unique<TDMPrincipal>(b.msg);
    b.dm->AtualizaDatabase();
    ASSERT_FALSE(b.dm->bProblemas);
    EXPECT_EQ(sim.Consulta(Cupom()).sEstado, QByteArray("PENDENTE"));
    EXPECT_EQ(Tef(), QStringList({s("AT|2|50.00|1|FATURA|%1|50|8").arg(fatura)}));
    EXPECT_EQ(Cartoes(), QStringList());

    // Invoice receiving as the start opens it, closed at once.
    Janelas::Propriedades aberta;
    Janelas::TRegistro recebimento(s("TFrmPgtFatura"), [&aberta](TDMPrincipal&, QWidget*) -> QDialog* {
        auto* d = new QDialog;
        QTimer::singleShot(0, d, [d, &aberta] {
            for (const char* p : {"icodFatura", "iCodCxa", "iCodDiaCxa", "bPendenteTEF"})
                aberta.append({p, d->property(p)});
            d->accept();
        });
        return d;
    });
    b.msg.ditas.clear();
    {
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes();
    }
    EXPECT_EQ(sim.Consulta(Cupom()).sEstado, QByteArray("CONFIRMADA"));
    EXPECT_EQ(Tef(), QStringList({s("OK|2|50.00|1|FATURA|%1|50|8").arg(fatura)}));
    EXPECT_EQ(Cartoes(), QStringList({s("1/1|50.00|49.25|%1|2|123456|50|8|%1|49.25|EM ABERTO").arg(Data(0))}));
    EXPECT_TRUE(b.msg.Textos().contains(s("Ultima transação foi confirmada. Favor reimprimir último cupom.")));
    ASSERT_EQ(aberta.size(), 4);
    EXPECT_EQ(aberta.at(0).second.toInt(), fatura);
    EXPECT_EQ(aberta.at(1).second.toInt(), 50);
    EXPECT_EQ(aberta.at(2).second.toInt(), 8);
    EXPECT_TRUE(aberta.at(3).second.toBool());

    b.msg.ditas.clear();
    aberta.clear();
    {
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes();
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(aberta.isEmpty());
    EXPECT_EQ(Cartoes().size(), 1);
}

// A confirmed payment whose booking the database refuses (a trigger on the card rows standing for
// a connection lost between the two): the confirmation is not kept without its booking, so the
// payment stays authorised, the operator is told it will be booked at the next start, and that
// start confirms it again (harmless at the gateway) and books it once.
TEST_F(TFixtureTEFFimAFimTest, LancamentoRecusadoDepoisDaConfirmacaoFicaParaOProximoInicio)
{
    b.Sql(s("CREATE EXCEPTION EX_TESTE_CARTAO 'linha recusada'"));
    b.Sql(s("CREATE TRIGGER TESTE_CARTAO_BI FOR TAB_PGT_VND BEFORE INSERT AS BEGIN IF (NEW.CM_TEF = 'S') THEN "
            "EXCEPTION EX_TESTE_CARTAO; END"));
    b.msg.valores = {50.0};
    b.msg.respostas = {true};
    b.msg.textosTef = {s("1234")};
    b.msg.opcoesTef = {s("1")};
    {
        TPgtFatura r = RecebimentoTEFFimAFim(*b.dm, fatura);
        try {
            r.RealizaTEF(2);
        } catch (const TErroBanco&) {
            ADD_FAILURE() << "the refused booking reached the window as a bare database error";
        }
    }
    EXPECT_EQ(sim.Consulta(Cupom()).sEstado, QByteArray("CONFIRMADA"));
    EXPECT_EQ(Tef(), QStringList({s("AT|2|50.00|1|FATURA|%1|50|8").arg(fatura)}));
    EXPECT_EQ(Cartoes(), QStringList());
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(s("será confirmado e lançado quando o programa for iniciado novamente")))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();

    b.Sql(s("DROP TRIGGER TESTE_CARTAO_BI"));
    int abertas = 0;
    const auto recebimento = RecebimentoContado(abertas);
    for (int inicio = 0; inicio < 2; ++inicio) {
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes();
    }
    EXPECT_EQ(Tef(), QStringList({s("OK|2|50.00|1|FATURA|%1|50|8").arg(fatura)}));
    EXPECT_EQ(Cartoes(), QStringList({s("1/1|50.00|49.25|%1|2|123456|50|8|%1|49.25|EM ABERTO").arg(Data(0))}));
    EXPECT_EQ(abertas, 1);
}

// Payments left authorised as a killed program leaves them: one is finished per start, in order;
// one whose cash day has closed meanwhile is confirmed at the gateway but not booked on any day:
// it is marked for booking by hand, the operator told, and receiving is not opened for it.
TEST_F(TFixtureTEFFimAFimTest, UmaPendentePorInicioEDiaFechadoFicaParaLancamentoManual)
{
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (7, 50, ?, 'FECHADO')"),
            {hoje.addDays(-1)});
    const auto pendente = [&](int iDia, const char* sHora) {
        const int cod = b.dm->Incrementa(s("TAB_TEF"), s("CM_COD_TEF"));
        Executa(b, s("INSERT INTO TAB_TEF (CM_COD_TEF, CM_NUM_TERM, CM_NUM_CUPOM, CM_DATA, CM_HORA, CM_VALOR, CM_TIPO, "
                     "CM_STA_TUS, CM_NUM_TEF, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CXA, CM_NUM_PARC, CM_REDE_AUT, "
                     "CM_BAND, CM_NUM_APR, CM_ORIGEM, CM_COD_ORIGEM) VALUES (?, 'SE000001', ?, ?, ?, 30, '2', 'AT', 1, ?, 7, "
                     "50, ?, 1, '00005', '00001', '777', 'FATURA', ?)"),
                {cod, QString::number(fatura), hoje.toString(s("yyyyMMdd")), s(sHora), fatura, iDia, fatura});
        return cod;
    };
    const int fechado = pendente(7, "090000");
    const int aberto = pendente(8, "100000");
    int abertas = 0;
    const auto recebimento = RecebimentoContado(abertas);
    const auto inicio = [&] {
        b.msg.ditas.clear();
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes();
    };
    const auto estados = [&] {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_LAN_MANUAL FROM TAB_TEF WHERE CM_COD_TEF IN (?, ?) ORDER BY CM_COD_TEF"),
                      {fechado, aberto});
    };
    inicio();
    EXPECT_EQ(estados(), QStringList({s("OK|S"), s("AT|N")}));
    EXPECT_EQ(Cartoes(), QStringList());
    EXPECT_EQ(abertas, 0);
    EXPECT_TRUE(b.msg.Textos().contains(s("A transação TEF de R$ 30,00 (cupom %1) foi confirmada, mas não foi lançada porque "
                                          "o dia de caixa em que ela foi feita não está mais aberto. Lance o recebimento "
                                          "manualmente.")
                                            .arg(fatura)))
        << b.msg.Textos().join(s("\n")).toStdString();
    inicio();
    EXPECT_EQ(estados(), QStringList({s("OK|S"), s("OK|N")}));
    EXPECT_EQ(Cartoes(), QStringList({s("1/1|30.00|29.55|%1|2|777|50|8|%1|29.55|EM ABERTO").arg(Data(0))}));
    EXPECT_EQ(abertas, 1);
    inicio();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(abertas, 1);
}

// The receiving window opened for a recovered payment can conclude it, take more payments or
// remove one, never cancel, correct or reopen the invoice.
TEST(TEFRegistroBotoesTest, RecebimentoDaRecuperacao)
{
    TTesteBanco b;
    TPgtFatura r(*b.dm);
    r.bPendenteTEF = true;
    const TBotoesPgtFatura x = r.Botoes();
    EXPECT_TRUE(x.bConcluir && x.bLancar && x.bRemover);
    EXPECT_FALSE(x.bCancelar || x.bCorrigir || x.bEstornar || x.bReabrir || x.bImprimirRecibo || x.bFiscal);
}

} // namespace
