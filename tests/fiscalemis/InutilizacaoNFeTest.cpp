// Number voiding against the loopback authority and in the program alone: what is recorded (the
// protocol and the procInutNFe kept), what is refused before anything is sent (the typed checks, a
// range holding a number in use), what the authority refuses records nothing, the numbering
// passing over a voided range (also one voided at the next number while a station takes it), and
// the two windows driven offscreen.
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/FrmInutiNFE.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/FrmVerInutilizacoes.h"
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "support/CalendarioTeste.h"
#include "support/FixturaEmissao.h"
#include "support/RelogioDoProcesso.h"
#include "ui/Mensagens.h"
#include "context/Janelas.h"
#include "support/Janela.h"
#include "support/TelaX.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

const QString kJustificativaInutilizacaoNFeTest = QStringLiteral("Numeracao pulada por falha do sistema");

class InutilizacaoNFe : public TEmissaoNFeTeste {
protected:
    // The voiding itself, in a state that still answers it.
    InutilizacaoNFe() { CalendarioTeste::InutilizacaoAtende(banco.inst); }
    QSqlDatabase db() { return banco.dm->DBAUTO(); }

    // A stored document of the model, series and environment carrying that number.
    void documento(int iCod, const QString& sModelo, const QString& sSerie, int iNum, int iAmb = 2)
    {
        Sql::Consulta(db(),
                      QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_TIP_AMB) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {iCod, sModelo, sSerie, iNum, iAmb});
    }
    int linhas() { return Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_INUT_NFE")).toInt(); }
    QStringList avisos() const
    {
        QStringList l;
        for (const auto& d : banco.msg.ditas)
            l << d.texto;
        return l;
    }
    // The voiding as the window runs it, over the loaded module in the authority mode.
    bool inutiliza(bool bNaoEnviaGoverno, TFaixaInutilizacaoNFe f, TFrmNovoModuloNFE* modulo = nullptr)
    {
        TInutilizacaoNFe inut(*banco.dm, banco.msg, bNaoEnviaGoverno);
        inut.pModulo = modulo;
        const bool ok = inut.Inutiliza(f);
        serieGravada = f.sSerie;
        return ok;
    }
    QString serieGravada;
};

} // namespace

TEST_F(InutilizacaoNFe, AtTheAuthorityTheProtocolAndTheProcInutNFeAreKept)
{
    TFrmNovoModuloNFE& m = Modulo();
    ASSERT_TRUE(inutiliza(false, {QStringLiteral("55"), QStringLiteral("001"), QStringLiteral("26"), QStringLiteral("20"),
                                  QStringLiteral("25"), kJustificativaInutilizacaoNFeTest},
                          &m));
    EXPECT_EQ(serieGravada, QStringLiteral("1"));
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Inutilização realizada com sucesso.")});

    const QList<TAutoridadeNFe::Inutilizacao> pedidos = autoridade.InutilizacoesRecebidas();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].modelo, 55);
    EXPECT_EQ(pedidos[0].serie, 1);
    EXPECT_EQ(pedidos[0].nNFIni, 20);
    EXPECT_EQ(pedidos[0].nNFFin, 25);
    EXPECT_EQ(pedidos[0].cStat, 102);
    ASSERT_FALSE(pedidos[0].nProt.isEmpty());

    QSqlQuery q = Sql::Consulta(db(), QStringLiteral("SELECT CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_ANO, CM_JUS_TIF, "
                                                     "CM_TIP_AMB, CM_ENV_GOV, CM_NUM_PRT, CM_DAT_PRT, CM_HOR_PRT, CM_XML_INUT "
                                                     "FROM TAB_INUT_NFE"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("55"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(2).toInt(), 20);
    EXPECT_EQ(q.value(3).toInt(), 25);
    EXPECT_EQ(q.value(4).toInt(), 26);
    EXPECT_EQ(q.value(5).toString(), kJustificativaInutilizacaoNFeTest);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("2"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value(8).toString(), QString::fromUtf8(pedidos[0].nProt));
    // The protocol's date and time are those the authority wrote in its answer, in its offset.
    const QByteArray xml = q.value(11).toByteArray();
    const QRegularExpressionMatch dh =
        QRegularExpression(QStringLiteral("<dhRecbto>([^<]+)</dhRecbto>")).match(QString::fromUtf8(xml));
    ASSERT_TRUE(dh.hasMatch()) << xml.toStdString();
    const QDateTime recebido = QDateTime::fromString(dh.captured(1), Qt::ISODate);
    EXPECT_EQ(q.value(9).toDate(), recebido.date());
    EXPECT_EQ(q.value(10).toTime().toString(QStringLiteral("HH:mm:ss")), recebido.time().toString(QStringLiteral("HH:mm:ss")));
    // The procInutNFe: the signed request and the authority's answer with its protocol.
    EXPECT_TRUE(xml.contains("<ProcInutNFe")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<inutNFe")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Signature")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<retInutNFe")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<nProt>" + pedidos[0].nProt + "</nProt>")) << xml.toStdString();

    ASSERT_EQ(retornos.size(), 1);
    EXPECT_EQ(retornos[0].titulo, QStringLiteral("INUTILIZAÇÃO DE NF-E"));
    ASSERT_EQ(retornos[0].paineis.size(), 3);
    EXPECT_EQ(retornos[0].paineis[0], QStringLiteral("Ambiente: HOMOLOGAÇÃO"));
    EXPECT_EQ(retornos[0].paineis[1], QStringLiteral("Código do status: 102"));
    EXPECT_TRUE(retornos[0].paineis[2].startsWith(QStringLiteral("Motivo: "))) << retornos[0].paineis[2].toStdString();
    EXPECT_TRUE(retornos[0].envio.contains(QStringLiteral("<inutNFe"))) << retornos[0].envio.toStdString();
    EXPECT_TRUE(retornos[0].retorno.contains(QStringLiteral("<cStat>102</cStat>"))) << retornos[0].retorno.toStdString();

    // The numbering passes over the range at once.
    TUnitOfWork uow(db());
    documento(1, QStringLiteral("55"), QStringLiteral("1"), 19);
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2")), 26);
}

// A voiding at the next number while a station takes it: the range is recorded, under the
// counter row's hold, before it is asked; the station taking a number while the authority
// answers passes over it, and takes the number after the range, never the voided one.
TEST_F(InutilizacaoNFe, AVoidingAtTheNextNumberAndAStationTakingItNeverShareIt)
{
    for (int n = 1; n <= 4; ++n)
        documento(n, QStringLiteral("55"), QStringLiteral("1"), n);
    banco.Sql(QStringLiteral("INSERT INTO TAB_CTR_NUM_NFE (CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_ULT_NUM) VALUES ('55', '1', 2, 4)"));
    TFrmNovoModuloNFE& m = Modulo();

    // Two more connections, each in a thread of its own as on a PC of its own: the station, and
    // one that watches the engine until the station's take waits on the voiding's hold.
    std::atomic<int> prontas{0};
    std::atomic<bool> pede{false}, esperando{false}, acabou{false};
    std::atomic<qint64> tomado{0};
    std::vector<std::string> erros;
    std::thread estacoes([&] {
        erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
            ++prontas;
            while (!pede)
                std::this_thread::yield();
            if (i == 0) {
                TUnitOfWork uow(dm.DBAUTO());
                const qint64 n = NumeracaoNFe::Gera(dm.DBAUTO(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2"));
                ExecutaComando(dm.DBAUTO(),
                               QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, "
                                              "CM_NUM_NF) VALUES (?, '55', '1', 2, ?)"),
                               {dm.Incrementa(QStringLiteral("TAB_CAB_DANFE"), QStringLiteral("CM_COD_DANFE")), n});
                uow.Confirma();
                tomado = n;
                acabou = true;
                return;
            }
            while (!esperando && !acabou)
                esperando = Sql::Primeiro(dm.DBAUTO(),
                                          QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> "
                                                         "CURRENT_CONNECTION AND MON$STATE = 1 AND MON$SQL_TEXT STARTING WITH "
                                                         "'UPDATE TAB_CTR_NUM_NFE'"))
                                .toInt()
                            > 0;
        });
    });
    while (prontas < 2)
        std::this_thread::yield();
    TAutoridadeNFe::RoteiroInutilizacao r;
    // The request is in: the station takes its number before the authority answers.
    r.aoReceber = [&] {
        pede = true;
        while (!acabou)
            std::this_thread::yield();
    };
    autoridade.ProximaInutilizacao(r);
    EXPECT_TRUE(inutiliza(false, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("5"),
                                  QStringLiteral("5"), kJustificativaInutilizacaoNFeTest},
                          &m));
    estacoes.join();
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(tomado, 6);
    EXPECT_EQ(Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_DANFE WHERE CM_NUM_NF = 5")).toInt(), 0);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(InutilizacaoNFe, WhatTheAuthorityOrTheEngineRefusesRecordsNothing)
{
    const struct {
        const char* nome;
        int cStat; // 0: on the authority's merits
        QString sJustificativa;
        bool bEnviado;
        QString sTrecho; // in the error shown
    } casos[] = {
        {"a number of it voided before by another request (256)", 256, kJustificativaInutilizacaoNFeTest, true, QString()},
        {"a number of it authorised (241)", 241, kJustificativaInutilizacaoNFeTest, true, QString()},
        {"justification of 5 characters", 0, QStringLiteral("curta"), false, QStringLiteral("15 caracteres")},
    };
    TFrmNovoModuloNFE& m = Modulo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.msg.ditas.clear();
        retornos.clear();
        const int antes = autoridade.Pedidos(QStringLiteral("inutilizacao"));
        if (c.cStat)
            autoridade.ProximaInutilizacao({c.cStat});
        EXPECT_FALSE(inutiliza(false, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("30"),
                                       QStringLiteral("31"), c.sJustificativa},
                               &m));
        EXPECT_EQ(linhas(), 0);
        EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")) - antes, c.bEnviado ? 1 : 0);
        ASSERT_EQ(banco.msg.ditas.size(), 1);
        EXPECT_EQ(banco.msg.ditas[0].tipo, TTipoMensagem::Erro);
        if (!c.sTrecho.isEmpty())
            EXPECT_TRUE(banco.msg.ditas[0].texto.contains(c.sTrecho)) << banco.msg.ditas[0].texto.toStdString();
        EXPECT_TRUE(retornos.isEmpty());
    }
    // Nothing was recorded, so the numbering does not skip the range.
    TUnitOfWork uow(db());
    documento(1, QStringLiteral("55"), QStringLiteral("1"), 29);
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2")), 30);
}

// A voiding the authority made whose answer the program did not record: the reply lost on the
// way (the authority voided the range and its answer never came), a range an earlier program lost
// the record of, a pending request whose repeat the authority answers "already voided". Its
// numbers are never handed out meanwhile, and the repeat records it once.
TEST_F(InutilizacaoNFe, AVoidingWhoseAnswerWasLostIsRecordedOnceByItsRepeat)
{
    const struct {
        const char* nome;
        int iIni;
        int cStatRepeticao; // what the authority answers the repeat
        bool bPerdeResposta; // the first answer never reaches the station
        bool bApagaRegistro; // the record lost, as the connection's drop lost it before
        bool bPendenteAntes; // a request recorded, its answer never: the first try is the repeat
        int cStatRecusaAntes; // a repeat the authority does not take first (0: none)
    } casos[] = {
        {"the reply lost on the way, then 563", 40, 563, true, false, false, 0},
        {"the record lost, then 563", 50, 563, false, true, false, 0},
        {"a pending request, the service paused (108), then 256", 60, 256, false, false, true, 108},
    };
    TFrmNovoModuloNFE& m = Modulo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.msg.ditas.clear();
        const TFaixaInutilizacaoNFe f{QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QString::number(c.iIni),
                                      QString::number(c.iIni + 2), kJustificativaInutilizacaoNFeTest};
        const auto registradas = [&] {
            return Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_INUT_NFE WHERE CM_NUM_INI = ?"), {c.iIni}).toInt();
        };
        if (c.bPendenteAntes) {
            banco.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_ANO, "
                                     "CM_JUS_TIF, CM_TIP_AMB, CM_ENV_GOV, CM_STA_INUT) VALUES (?, '55', '1', ?, ?, 26, ?, '2', 'S', 'PE')"),
                      {900 + c.iIni, c.iIni, c.iIni + 2, kJustificativaInutilizacaoNFeTest});
        } else {
            if (c.bPerdeResposta) {
                TAutoridadeNFe::RoteiroInutilizacao r;
                r.bSegura = true; // voided, and the answer withheld
                autoridade.ProximaInutilizacao(r);
            }
            EXPECT_EQ(inutiliza(false, f, &m), !c.bPerdeResposta);
            if (c.bPerdeResposta)
                EXPECT_TRUE(avisos().join(QLatin1Char('\n'))
                                .contains(QStringLiteral("A Receita não respondeu à inutilização dos números de %1 a %2")
                                              .arg(c.iIni)
                                              .arg(c.iIni + 2)))
                    << avisos().join(QLatin1Char('\n')).toStdString();
            if (c.bApagaRegistro)
                banco.Sql(QStringLiteral("DELETE FROM TAB_INUT_NFE WHERE CM_NUM_INI = ?"), {c.iIni});
            EXPECT_EQ(registradas(), c.bApagaRegistro ? 0 : 1);
        }
        // Meanwhile the numbering passes over every number the authority may have voided (but
        // over those of a record already lost).
        if (!c.bApagaRegistro) {
            TUnitOfWork uow(db());
            documento(c.iIni, QStringLiteral("55"), QStringLiteral("1"), c.iIni - 1);
            EXPECT_EQ(NumeracaoNFe::Gera(db(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2")), c.iIni + 3);
        }
        if (c.cStatRecusaAntes) {
            // Not taken now: the request before may be the voiding, so its numbers stay reserved.
            autoridade.ProximaInutilizacao({c.cStatRecusaAntes});
            banco.msg.ditas.clear();
            EXPECT_FALSE(inutiliza(false, f, &m));
            EXPECT_TRUE(avisos().join(QLatin1Char('\n'))
                            .contains(QStringLiteral("A inutilização dos números de %1 a %2 não foi realizada agora")
                                          .arg(c.iIni)
                                          .arg(c.iIni + 2)))
                << avisos().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Sql::Primeiro(db(), QStringLiteral("SELECT CM_STA_INUT FROM TAB_INUT_NFE WHERE CM_NUM_INI = ?"), {c.iIni})
                          .toString(),
                      QStringLiteral("PE"));
        }
        banco.msg.ditas.clear();
        if (c.cStatRepeticao != 563)
            autoridade.ProximaInutilizacao({c.cStatRepeticao});
        const int antes = autoridade.Pedidos(QStringLiteral("inutilizacao"));
        EXPECT_TRUE(inutiliza(false, f, &m)) << avisos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")) - antes, 1);
        EXPECT_EQ(autoridade.InutilizacoesRecebidas().last().cStat, c.cStatRepeticao);
        // The reply holds no protocol: recorded, and said to wait for it.
        ASSERT_EQ(avisos().size(), 1);
        EXPECT_TRUE(avisos()[0].startsWith(QStringLiteral("Essa faixa já estava inutilizada na Receita. Inutilização registrada, "
                                                          "aguardando o protocolo da Receita")))
            << avisos()[0].toStdString();
        EXPECT_EQ(registradas(), 1);
        const QVariantMap l = banco.Linha(QStringLiteral("SELECT CM_STA_INUT, CM_DAT_PRT, CM_XML_INUT FROM TAB_INUT_NFE WHERE CM_NUM_INI = ?"),
                                          {c.iIni});
        EXPECT_EQ(l.value(QStringLiteral("CM_STA_INUT")).toString(), QStringLiteral("AP"));
        // In the books' month: the day of the authority's answer.
        EXPECT_TRUE(l.value(QStringLiteral("CM_DAT_PRT")).toDate().isValid());
        EXPECT_TRUE(l.value(QStringLiteral("CM_XML_INUT")).toByteArray().contains("<cStat>" + QByteArray::number(c.cStatRepeticao)));
        TUnitOfWork uow(db());
        documento(c.iIni + 100, QStringLiteral("55"), QStringLiteral("1"), c.iIni - 1);
        EXPECT_EQ(NumeracaoNFe::Gera(db(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2")), c.iIni + 3);
    }
    EXPECT_EQ(linhas(), 3);
}

// A range that meets a request whose answer was not recorded is not asked: the authority may hold
// that one voided, and only its own repeat records it. Nothing is sent or recorded, the request
// stays pending, and the notice names the range to repeat.
TEST_F(InutilizacaoNFe, ARangeMeetingAPendingRequestIsNotAskedAndNamesTheRangeToRepeat)
{
    banco.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_ANO, "
                             "CM_JUS_TIF, CM_TIP_AMB, CM_ENV_GOV, CM_STA_INUT) VALUES (970, '55', '1', 70, 72, 26, ?, '2', 'S', 'PE')"),
              {kJustificativaInutilizacaoNFeTest});
    TFrmNovoModuloNFE& m = Modulo();
    const int antes = autoridade.Pedidos(QStringLiteral("inutilizacao"));
    const struct {
        int iIni, iFim;
    } faixas[] = {{71, 73}, {68, 70}, {70, 71}, {65, 80}};
    for (const auto& fx : faixas) {
        SCOPED_TRACE(fx.iIni);
        banco.msg.ditas.clear();
        EXPECT_FALSE(inutiliza(false,
                               {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QString::number(fx.iIni),
                                QString::number(fx.iFim), kJustificativaInutilizacaoNFeTest},
                               &m));
        EXPECT_EQ(avisos(), QStringList{QStringLiteral("Os números de 70 a 72 foram pedidos à Receita para inutilização e a "
                                                       "resposta não foi registrada. Repita a inutilização com essa mesma faixa "
                                                       "(de 70 a 72) para registrá-la.")});
    }
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")) - antes, 0);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(Sql::Primeiro(db(), QStringLiteral("SELECT CM_STA_INUT FROM TAB_INUT_NFE WHERE CM_COD_INUT = 970")).toString(),
              QStringLiteral("PE"));
}

TEST_F(InutilizacaoNFe, EachCheckStopsBeforeAnythingIsSentOrRecorded)
{
    const QString j = kJustificativaInutilizacaoNFeTest;
    const struct {
        const char* nome;
        bool bNaoEnvia;
        TFaixaInutilizacaoNFe f;
        QString sAviso;
    } casos[] = {
        {"no model", true, {QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j},
         QStringLiteral("O modelo deve ser preenchido.")},
        {"no series", true, {QStringLiteral("55"), QStringLiteral(" "), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j},
         QStringLiteral("A série deve ser preenchida.")},
        {"series not a number", true, {QStringLiteral("55"), QStringLiteral("A1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j},
         QStringLiteral("A série deve ser preenchida apenas com número.")},
        {"negative series", false, {QStringLiteral("55"), QStringLiteral("-1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j},
         QString::fromUtf8("A série deve ser um número de 0 a 999.")},
        {"series past 999", true, {QStringLiteral("55"), QStringLiteral("1000"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j},
         QString::fromUtf8("A série deve ser um número de 0 a 999.")},
        {"last number past 999.999.999", false,
         {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("999999990"), QStringLiteral("1000000000"), j},
         QString::fromUtf8("Os números da inutilização vão de 1 a 999.999.999.")},
        {"first number past 999.999.999", true,
         {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1000000000"), QStringLiteral("1000000001"), j},
         QString::fromUtf8("Os números da inutilização vão de 1 a 999.999.999.")},
        {"no year", true, {QStringLiteral("55"), QStringLiteral("1"), QString(), QStringLiteral("1"), QStringLiteral("2"), j},
         QStringLiteral("O ano deve ser preenchido.")},
        {"first number 0", false, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("0"), QStringLiteral("2"), j},
         QStringLiteral("O número inicial deve ser preenchido.")},
        {"no first number", true, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QString(), QStringLiteral("2"), j},
         QStringLiteral("O número inicial deve ser preenchido.")},
        {"last number 0", true, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("0"), j},
         QStringLiteral("O número final deve ser preenchido.")},
        {"last before first", true, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("5"), QStringLiteral("4"), j},
         QStringLiteral("O número final deve ser maior ou igual ao número inicial.")},
        {"no justification at the authority", false,
         {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("  ")},
         QStringLiteral("A justificativa deve ter no mínimo 15 caracteres.")},
        // Neither the layout nor the table holds it: named, not told as a failed save.
        {"justification past Latin-1 at the authority", false,
         {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j + QString::fromUtf8(" ✓")},
         QString::fromUtf8("O texto tem o caractere \"✓\", que a SEFAZ não aceita. Retire-o e salve novamente.")},
        {"justification past Latin-1 in the program", true,
         {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1"), QStringLiteral("2"), j + QString::fromUtf8(" ✓")},
         QString::fromUtf8("O texto tem o caractere \"✓\", que a SEFAZ não aceita. Retire-o e salve novamente.")},
    };
    TFrmNovoModuloNFE& m = Modulo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.msg.ditas.clear();
        EXPECT_FALSE(inutiliza(c.bNaoEnvia, c.f, &m));
        ASSERT_EQ(banco.msg.ditas.size(), 1);
        EXPECT_EQ(banco.msg.ditas[0].texto, c.sAviso);
        EXPECT_EQ(banco.msg.ditas[0].titulo, QStringLiteral("Aviso"));
    }
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")), 0);
}

TEST_F(InutilizacaoNFe, ARangeHoldingANumberInUseIsRefusedInBothModes)
{
    // Number 11 of series 1 is in use; the same number of another series, model or environment is
    // not in the way.
    documento(1, QStringLiteral("55"), QStringLiteral("001"), 11);
    documento(2, QStringLiteral("55"), QStringLiteral("2"), 15);
    documento(3, QStringLiteral("65"), QStringLiteral("1"), 15);
    documento(4, QStringLiteral("55"), QStringLiteral("1"), 15, 1);
    TFrmNovoModuloNFE& m = Modulo();
    for (bool bNaoEnvia : {false, true}) {
        SCOPED_TRACE(bNaoEnvia ? "program only" : "authority");
        banco.msg.ditas.clear();
        EXPECT_FALSE(inutiliza(bNaoEnvia, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("10"),
                                           QStringLiteral("12"), kJustificativaInutilizacaoNFeTest},
                               &m));
        ASSERT_EQ(banco.msg.ditas.size(), 1);
        EXPECT_EQ(banco.msg.ditas[0].texto,
                  QStringLiteral("O número 11 já foi utilizado por uma NF-e da série 1 e não pode ser inutilizado. Nada foi "
                                 "enviado nem gravado."));
    }
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")), 0);
    // Past it the range is free.
    EXPECT_TRUE(inutiliza(false, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("12"),
                                  QStringLiteral("16"), kJustificativaInutilizacaoNFeTest},
                          &m));
    EXPECT_EQ(linhas(), 1);
}

TEST_F(InutilizacaoNFe, ProgramOnlyTenToTwelveAfterNineMakesTheNextThirteen)
{
    // The settings' environments: production for the NF-e, homologation for the NFC-e; no module.
    Sql::Consulta(db(), QStringLiteral("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1', CM_TIP_AMB_NFCE = '2'"));
    documento(1, QStringLiteral("55"), QStringLiteral("1"), 9, 1);
    ASSERT_TRUE(inutiliza(true, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2026"), QStringLiteral("10"),
                                 QStringLiteral("12"), QString()}));
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Número alterado com sucesso.")});
    ASSERT_TRUE(inutiliza(true, {QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("2026"), QStringLiteral("1"),
                                 QStringLiteral("3"), QString()}));
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")), 0);

    QSqlQuery q = Sql::Consulta(db(), QStringLiteral("SELECT CM_MOD_ELO, CM_TIP_AMB, CM_ENV_GOV, CM_NUM_PRT, CM_DAT_PRT, "
                                                     "CM_XML_INUT FROM TAB_INUT_NFE ORDER BY CM_COD_INUT"));
    for (const char* esperado : {"55 1", "65 2"}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), QString::fromLatin1(esperado));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("N"));
        EXPECT_TRUE(q.value(3).isNull());
        EXPECT_TRUE(q.value(4).isNull());
        EXPECT_TRUE(q.value(5).isNull());
    }
    TUnitOfWork uow(db());
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("1")), 13);
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("2")), 4);
    // The other environment's numbering is not touched.
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2")), 1);
}

// The series' last numbers voided: the numbering has no number left to give, rather than one of
// ten digits.
TEST_F(InutilizacaoNFe, NoNumberPastTheLastOneVoided)
{
    Sql::Consulta(db(), QStringLiteral("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1'"));
    documento(1, QStringLiteral("55"), QStringLiteral("1"), 999999990, 1);
    ASSERT_TRUE(inutiliza(true, {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("2026"), QStringLiteral("999999991"),
                                 QStringLiteral("999999999"), QString()}));
    TUnitOfWork uow(db());
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("1")), -1);
    EXPECT_EQ(NumeracaoNFe::Gera(banco.dm->DBAUTO(), QStringLiteral("55"), QStringLiteral("2"), QStringLiteral("1")), 1);
}

TEST_F(InutilizacaoNFe, TheVoidingWindowTellsItsModeAndRecords)
{
    const struct {
        bool bNaoEnvia;
        QString sTitulo, sMensagem;
    } modos[] = {
        {true, QStringLiteral("INUTILIZAR NÚMEROS DE NF-E NO SISTEMA"),
         QStringLiteral("Essa é uma janela para atualizar o número da NF-e no sistema ZAVOR. Não será enviada nenhuma "
                        "informação para a receita.")},
        {false, QStringLiteral("INUTILIZAR NÚMEROS DE NF-E NA RECEITA"),
         QStringLiteral("Inutiliza uma ou mais numerações da NF-e junto a RECEITA. Normalmente é utilizada com o "
                        "consentimento do contador.")},
    };
    Modulo();
    int numero = 40;
    for (const auto& modo : modos) {
        SCOPED_TRACE(modo.sTitulo.toStdString());
        banco.msg.ditas.clear();
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmInutiNFE>(janela, QStringLiteral("TFrmInutiNFE"), *banco.dm, nullptr,
                                             {{"sModelo", QStringLiteral("55")}, {"bNaoEnviaGoverno", modo.bNaoEnvia}});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), modo.sTitulo);
        EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtModelo")->text(), QStringLiteral("55"));
        EXPECT_TRUE(AchaControle<QLineEdit>(w, "EdtModelo")->isReadOnly());
        ASSERT_EQ(banco.msg.ditas.size(), 1);
        EXPECT_EQ(banco.msg.ditas[0].titulo, QStringLiteral("AVISO"));
        EXPECT_EQ(banco.msg.ditas[0].texto, modo.sMensagem);

        DigitaEm(AchaControle<QLineEdit>(w, "EdtSerie"), QStringLiteral("001"));
        DigitaEm(AchaControle<QLineEdit>(w, "EdtAno"), QStringLiteral("26"));
        DigitaEm(AchaControle<QLineEdit>(w, "EdtNumIni"), QString::number(numero));
        DigitaEm(AchaControle<QLineEdit>(w, "EdtNumFim"), QString::number(numero + 1));
        AchaControle<QPlainTextEdit>(w, "MemoJustificativa")->setPlainText(kJustificativaInutilizacaoNFeTest);
        AchaControle<QPushButton>(w, "BtnInutilizar")->click();
        EXPECT_EQ(w->result(), int(QDialog::Accepted));
        EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtSerie")->text(), QStringLiteral("1"));
        EXPECT_EQ(Sql::Primeiro(db(), QStringLiteral("SELECT CM_ENV_GOV FROM TAB_INUT_NFE WHERE CM_NUM_INI = ?"), {numero}).toString(),
                  modo.bNaoEnvia ? QStringLiteral("N") : QStringLiteral("S"));
        numero += 10;
    }
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("inutilizacao")), 1);
}

// The window opens at a size where every field is whole, as the program opens it over the
// control list (its opening message a real message box, answered as the user does): each box as
// tall as its text needs and wide enough for a whole number, the justification several lines
// high. Only a window system places and sizes a window as it maps, so the test runs on an X
// display of its own (the next test); here it is skipped.
TEST_F(InutilizacaoNFe, TheVoidingWindowOpensWithEveryFieldReadable)
{
    if (!TTelaX::NaTelaX())
        GTEST_SKIP() << "runs on an X display: InutilizacaoNFe.TheVoidingWindowOpensReadableOnAWindowSystem";
    TMensagensTela caixas;
    TDMPrincipal dm(caixas);
    dm.AtualizaDatabase();
    QWidget lista;
    lista.resize(800, 600);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    std::unique_ptr<QDialog> d = Janelas::CriaModal(QStringLiteral("TFrmInutiNFE"), dm, &lista,
                                                    {{"sModelo", QStringLiteral("55")}, {"bNaoEnviaGoverno", true}});
    ASSERT_NE(d, nullptr);
    // The opening message answered; then the window looked at as it stands, and closed.
    bool bAviso = false;
    QSize tamanho;
    QStringList baixos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            bAviso = true;
            caixa->accept();
        } else if (modal == d.get() && bAviso) {
            vigia.stop();
            tamanho = d->size();
            for (const char* nome : {"EdtModelo", "EdtSerie", "EdtAno", "EdtNumIni", "EdtNumFim"}) {
                const QLineEdit* e = AchaControle<QLineEdit>(d.get(), nome);
                if (e->height() < e->sizeHint().height()
                    || e->width() < e->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 8)
                    baixos << QStringLiteral("%1 %2 x %3").arg(QLatin1String(nome)).arg(e->width()).arg(e->height());
            }
            const QPlainTextEdit* memo = AchaControle<QPlainTextEdit>(d.get(), "MemoJustificativa");
            if (memo->height() < 4 * memo->fontMetrics().lineSpacing()
                || memo->width() < 40 * memo->fontMetrics().horizontalAdvance(QLatin1Char('x')))
                baixos << QStringLiteral("MemoJustificativa %1 x %2").arg(memo->width()).arg(memo->height());
            d->reject();
        }
    });
    vigia.start(50);
    d->exec();
    EXPECT_TRUE(bAviso);
    EXPECT_TRUE(baixos.isEmpty()) << "window " << tamanho.width() << " x " << tamanho.height() << ": "
                                  << baixos.join(QStringLiteral(", ")).toStdString();
    EXPECT_LE(tamanho.width(), 1024);
    EXPECT_LE(tamanho.height(), 700);
}

TEST_F(InutilizacaoNFe, TheVoidingWindowOpensReadableOnAWindowSystem)
{
    TTelaX tela;
    ASSERT_TRUE(tela.Pronta()) << tela.Erro().toStdString();
    QString saida;
    EXPECT_EQ(tela.RodaTestes(QStringLiteral("InutilizacaoNFe.TheVoidingWindowOpensWithEveryFieldReadable"), &saida), 0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test."))) << saida.toStdString();
}

TEST_F(InutilizacaoNFe, TheListShowsBothModesAndEnvironmentsOfTheModelAndSeries)
{
    const struct {
        const char *modelo, *serie, *amb, *envGov;
        int ini, fim;
        const char* just;
        const char* sta = nullptr; // "PE": asked of the authority, its answer not recorded
    } faixas[] = {
        {"55", "1", "2", "S", 20, 25, "na receita em homologacao"},
        {"55", "1", "1", "N", 5, 7, "no sistema em producao"},
        {"55", "2", "2", "N", 1, 3, "outra serie"},
        {"65", "1", "2", "S", 8, 9, "nfc-e"},
        {"55", "1", "2", "S", 30, 31, "sem resposta", "PE"},
    };
    for (const auto& f : faixas)
        Sql::Consulta(db(),
                      QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, "
                                     "CM_ANO, CM_JUS_TIF, CM_TIP_AMB, CM_ENV_GOV, CM_STA_INUT) VALUES (?, ?, ?, ?, ?, 26, ?, ?, ?, ?)"),
                      {banco.dm->Incrementa(QStringLiteral("TAB_INUT_NFE"), QStringLiteral("CM_COD_INUT")),
                       QString::fromLatin1(f.modelo), QString::fromLatin1(f.serie), f.ini, f.fim, QString::fromLatin1(f.just),
                       QString::fromLatin1(f.amb), QString::fromLatin1(f.envGov),
                       f.sta ? QVariant(QString::fromLatin1(f.sta)) : QVariant(QMetaType::fromType<QString>())});
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmVerInutilizacoes>(janela, QStringLiteral("TFrmVerInutilizacoes"), *banco.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VISUALIZAR INUTILIZAÇÕES"));
    QTableWidget* g = AchaControle<QTableWidget>(w, "GridInutilizacoes");
    auto grade = [g] {
        QStringList l;
        for (int i = 0; i < g->rowCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < g->columnCount(); ++c)
                celulas << g->item(i, c)->text();
            l << celulas.join(QLatin1Char('|'));
        }
        return l;
    };
    QStringList cabecalho;
    for (int c = 0; c < g->columnCount(); ++c)
        cabecalho << g->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalho, QStringList({QStringLiteral("Núm. Inicial"), QStringLiteral("Núm. Final"), QStringLiteral("Ano"),
                                      QStringLiteral("Modo"), QStringLiteral("Ambiente"), QStringLiteral("Justificativa")}));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtModelo")->text(), QStringLiteral("55"));
    EXPECT_EQ(grade(), QStringList({s("5|7|26|SÓ NO SISTEMA|PRODUÇÃO|no sistema em producao"),
                                    s("20|25|26|NA RECEITA|HOMOLOGAÇÃO|na receita em homologacao"),
                                    s("30|31|26|NA RECEITA|HOMOLOGAÇÃO|sem resposta (SEM RESPOSTA DA RECEITA: repita a inutilização dessa faixa)")}));

    // The series typed as "002" and left.
    QLineEdit* serie = AchaControle<QLineEdit>(w, "EdtSerie");
    DigitaEm(serie, QStringLiteral("002"));
    QTest::keyClick(serie, Qt::Key_Return);
    EXPECT_EQ(grade(), QStringList{s("1|3|26|SÓ NO SISTEMA|HOMOLOGAÇÃO|outra serie")});

    DigitaEm(serie, QStringLiteral("1"));
    AchaControle<QRadioButton>(w, "RbNFCe")->click();
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtModelo")->text(), QStringLiteral("65"));
    EXPECT_EQ(grade(), QStringList{s("8|9|26|NA RECEITA|HOMOLOGAÇÃO|nfc-e")});
}

TEST_F(InutilizacaoNFe, OpenedWithoutAModuleTheAuthorityWindowLoadsOneOfItsOwnAndFreesIt)
{
    ASSERT_EQ(FrmNovoModuloNFE, nullptr);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmInutiNFE>(janela, QStringLiteral("TFrmInutiNFE"), *banco.dm, nullptr,
                                         {{"sModelo", QStringLiteral("55")}});
    ASSERT_NE(w, nullptr);
    ASSERT_NE(FrmNovoModuloNFE, nullptr);
    EXPECT_EQ(w->Inutilizacao()->pModulo, FrmNovoModuloNFE);
    DigitaEm(AchaControle<QLineEdit>(w, "EdtSerie"), QStringLiteral("1"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtAno"), QStringLiteral("26"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtNumIni"), QStringLiteral("70"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtNumFim"), QStringLiteral("70"));
    AchaControle<QPlainTextEdit>(w, "MemoJustificativa")->setPlainText(kJustificativaInutilizacaoNFeTest);
    // The reply window is shown once the range is recorded; the user closes it.
    QString titulo;
    int linhasAoMostrar = -1;
    QuandoAbrir<TFrmMsgRetornoNFE>([&](TFrmMsgRetornoNFE* r) {
        titulo = r->Titulo();
        linhasAoMostrar = linhas();
        r->accept();
    });
    AchaControle<QPushButton>(w, "BtnInutilizar")->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(titulo, QStringLiteral("INUTILIZAÇÃO DE NF-E"));
    EXPECT_EQ(linhasAoMostrar, 1);
    EXPECT_FALSE(Sql::Primeiro(db(), QStringLiteral("SELECT CM_NUM_PRT FROM TAB_INUT_NFE")).toString().isEmpty());
    janela.reset();
    EXPECT_EQ(FrmNovoModuloNFE, nullptr);
}


// An authority whose server takes the connection and never answers the secure handshake: the
// request times out before it leaves, and the notice says so in Portuguese first, never the bare
// codes of the transport ("Erro Interno: 28 Erro HTTP: 0").
TEST_F(InutilizacaoNFe, AConnectionThatTimesOutIsToldByItsCause)
{
    const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(escuta, 4), 0); // the kernel takes the connection; nobody ever reads it
    socklen_t tam = sizeof a;
    ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &tam), 0);
    FixturaEmissao::Prepara(*banco.dm, ntohs(a.sin_port));
    TFrmNovoModuloNFE& m = Modulo();
    banco.msg.ditas.clear();
    EXPECT_FALSE(inutiliza(false,
                           {QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("80"), QStringLiteral("81"),
                            kJustificativaInutilizacaoNFeTest},
                           &m));
    ::close(escuta);
    const QString ditas = avisos().join(QLatin1Char('\n'));
    EXPECT_TRUE(ditas.contains(QStringLiteral("(O servidor não aceitou a conexão no tempo limite."))) << ditas.toStdString();
    EXPECT_FALSE(ditas.contains(QStringLiteral("(Erro Interno: 28\r\n"))) << ditas.toStdString();
}

// São Paulo, Acre and Bahia ended the voiding of number ranges on 2026-11-11 (their service answers
// 998): from that day "Inutilizar" says so in place of the request, for the NF-e and the NFC-e,
// and nothing is sent nor recorded; the authority asked anyway answers 998 and voids nothing. The
// day before, the range is voided as ever.
class InutilizacaoEncerrada : public TEmissaoNFeTeste {
protected:
    bool inutiliza(const QString& sModelo)
    {
        TInutilizacaoNFe inut(*banco.dm, banco.msg, false);
        inut.pModulo = &Modulo();
        TFaixaInutilizacaoNFe f{sModelo, QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("20"), QStringLiteral("25"),
                                kJustificativaInutilizacaoNFeTest};
        return inut.Inutiliza(f);
    }
    int linhas() { return Sql::Primeiro(banco.dm->DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_INUT_NFE")).toInt(); }
};

TEST_F(InutilizacaoEncerrada, FromTheDayTheStateEndedItNothingIsAskedNorRecorded)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 11, 11, 9, 0)))
        return;
    const struct {
        const char* uf;
        const char* modelo;
        const char* aviso;
    } casos[] = {
        {"SP", "55", "A SEFAZ de SP não faz mais inutilização de numeração de NF-e desde 11/11/2026 (NT 2023.002 v1.02). "
                     "O pedido não foi enviado e nada foi gravado."},
        {"SP", "65", "A SEFAZ de SP não faz mais inutilização de numeração de NFC-e desde 11/11/2026 (NT 2023.002 v1.02). "
                     "O pedido não foi enviado e nada foi gravado."},
        {"AC", "55", "A SEFAZ de AC não faz mais inutilização de numeração de NF-e desde 11/11/2026"},
        {"BA", "65", "A SEFAZ de BA não faz mais inutilização de numeração de NFC-e desde 11/11/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {QString::fromLatin1(c.uf)});
        banco.msg.ditas.clear();
        EXPECT_FALSE(inutiliza(QString::fromLatin1(c.modelo)));
        ASSERT_FALSE(banco.msg.ditas.isEmpty());
        EXPECT_TRUE(banco.msg.ditas.constLast().texto.startsWith(QString::fromUtf8(c.aviso)))
            << banco.msg.ditas.constLast().texto.toStdString();
        EXPECT_TRUE(autoridade.InutilizacoesRecebidas().isEmpty());
        EXPECT_EQ(linhas(), 0);
    }

    // The request made anyway reaches a service that no longer voids.
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = 'SP'"));
    TFrmNovoModuloNFE& m = Modulo();
    EXPECT_FALSE(m.InutNFE(QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("20"),
                           QStringLiteral("25"), kJustificativaInutilizacaoNFeTest));
    EXPECT_EQ(m.InutRetorno.cStat, 998);
    ASSERT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    EXPECT_EQ(autoridade.InutilizacoesRecebidas()[0].cStat, 998);
    EXPECT_TRUE(autoridade.InutilizacoesRecebidas()[0].nProt.isEmpty());
}

TEST_F(InutilizacaoEncerrada, TheDayBeforeTheRangeIsVoided)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 11, 10, 17, 0)))
        return;
    EXPECT_TRUE(inutiliza(QStringLiteral("55"))) << banco.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    EXPECT_EQ(autoridade.InutilizacoesRecebidas()[0].cStat, 102);
    EXPECT_EQ(linhas(), 1);
}
