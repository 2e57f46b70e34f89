// A voiding at the authority on a station of a shop network whose connection to the database
// server drops as the authority answers: a real server on loopback, the station attached through
// a relay, the loopback authority. The range was recorded before it was asked, and the answer is
// written again once the connection is back: the voiding ends recorded once, with its protocol,
// and the numbering never hands out its numbers, neither on this station nor on another.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
#include "database/ObservadorConfirmacao.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/comum/RespostasGuardadas.h"
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "support/CalendarioTeste.h"
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/EstacaoNoRelay.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/Relay.h"
#include "support/ServidorFirebird.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <memory>
#include <optional>
#include <thread>

namespace {

const char kSenhaInutilizacaoReinicio[] = "Reinicio-Inut1";

class InutilizacaoReinicio : public ::testing::Test {
protected:
    void SetUp() override
    {
        srv.emplace(s(kSenhaInutilizacaoReinicio));
        InstalaEstacao(inst, *srv);
        CalendarioTeste::InutilizacaoAtende(inst);
        arquivo = inst.Caminho(s("DB/ZAVOR.CDB"));
        fb::RegistraDriver();
        relay.emplace(srv->Porta());
        dm = estacao(relay->Porta());
        ASSERT_TRUE(dm);
        FixturaNFe::Base(*dm);
        FixturaEmissao::Prepara(*dm, autoridade.Porta());
    }
    void TearDown() override
    {
        LiberaModuloNFE();
        dm.reset();
        relay.reset();
    }

    // A station attached to the server at that port (the relay's, or the server's own).
    std::unique_ptr<TDMPrincipal> estacao(quint16 porta)
    {
        LigaEstacao(inst, porta);
        auto d = std::make_unique<TDMPrincipal>(msg);
        d->sCaminhoPrograma = inst.Caminho(s("Quellox"));
        d->AtualizaDatabase();
        EXPECT_FALSE(d->bProblemas) << msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(d->bEmbarcado);
        return d;
    }
    QString ditas() const { return (msg.Textos() + msgModulo.Textos()).join(s(" | ")); }
    // The range f asked of the authority, which voids it while the server PC goes away past the
    // program's wait (left away: relay->Reabre brings it back); the module that asked it, none
    // when its settings do not load.
    TFrmNovoModuloNFE* inutilizaComServidorAusente(TFaixaInutilizacaoNFe& f)
    {
        TFrmNovoModuloNFE& m = CriaModuloNFE(*dm, msgModulo);
        m.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
        if (!m.CarregarConfiguracoes())
            return nullptr;
        fb::DefineEsperaServidor(2);
        TAutoridadeNFe::RoteiroInutilizacao r;
        r.aoReceber = [&] { relay->CortaAposRespostaEFecha(); };
        autoridade.ProximaInutilizacao(r);
        TInutilizacaoNFe inut(*dm, msg, false);
        inut.pModulo = &m;
        EXPECT_FALSE(inut.Inutiliza(f)) << ditas().toStdString() << " cortado=" << relay->Cortado();
        return &m;
    }

    std::optional<TServidorFirebird> srv;
    TTesteInstalacao inst;
    TMensagensRoteiro msg, msgModulo;
    TAutoridadeNFe autoridade;
    QString arquivo;
    std::optional<TRelay> relay;
    std::unique_ptr<TDMPrincipal> dm;
};

} // namespace

TEST_F(InutilizacaoReinicio, TheConnectionDroppedAsTheAuthorityAnswersLeavesTheVoidingRecordedOnce)
{
    TFrmNovoModuloNFE& m = CriaModuloNFE(*dm, msgModulo);
    m.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
    ASSERT_TRUE(m.CarregarConfiguracoes());
    // The request is at the authority: the station's next statement to the server is cut, as the
    // network falls there; the server PC stays, so the station attaches again at once.
    std::thread corte;
    TAutoridadeNFe::RoteiroInutilizacao r;
    r.aoReceber = [&] { corte = std::thread([&] { relay->Corta(); }); };
    autoridade.ProximaInutilizacao(r);
    TInutilizacaoNFe inut(*dm, msg, false);
    inut.pModulo = &m;
    TFaixaInutilizacaoNFe f{s("55"), s("1"), s("26"), s("20"), s("24"), s("Numeracao pulada por falha do sistema")};
    const bool ok = inut.Inutiliza(f);
    ASSERT_TRUE(corte.joinable()) << ditas().toStdString();
    corte.join();
    EXPECT_TRUE(relay->Cortado());
    EXPECT_TRUE(ok) << ditas().toStdString();

    ASSERT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    const QByteArray nProt = autoridade.InutilizacoesRecebidas()[0].nProt;
    ASSERT_FALSE(nProt.isEmpty());
    // Read on a station of its own, straight at the server: what was committed.
    std::unique_ptr<TDMPrincipal> outra = estacao(srv->Porta());
    const QList<QVariantMap> linhas =
        Sql::Linhas(outra->DBAUTO(), s("SELECT CM_NUM_INI, CM_NUM_FIM, CM_NUM_PRT, CM_STA_INUT FROM TAB_INUT_NFE"));
    ASSERT_EQ(linhas.size(), 1) << ditas().toStdString();
    EXPECT_EQ(linhas[0].value(s("CM_NUM_INI")).toInt(), 20);
    EXPECT_EQ(linhas[0].value(s("CM_NUM_FIM")).toInt(), 24);
    EXPECT_EQ(linhas[0].value(s("CM_NUM_PRT")).toString().trimmed(), QString::fromLatin1(nProt));
    EXPECT_TRUE(linhas[0].value(s("CM_STA_INUT")).isNull());
    // Neither station numbers a note in the range: the next after 19 is 25.
    for (TDMPrincipal* e : {dm.get(), outra.get()}) {
        TUnitOfWork uow(e->DBAUTO());
        Sql::Consulta(e->DBAUTO(),
                      s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_TIP_AMB) VALUES (1, '55', '1', 19, 2)"));
        EXPECT_EQ(NumeracaoNFe::Gera(e->DBAUTO(), s("55"), s("1"), s("2")), 25);
    }
    // A repeat finds it recorded: nothing asked, nothing added.
    msg.ditas.clear();
    TInutilizacaoNFe repete(*dm, msg, false);
    repete.pModulo = &m;
    TFaixaInutilizacaoNFe g = f;
    EXPECT_FALSE(repete.Inutiliza(g));
    EXPECT_EQ(msg.Textos(), QStringList{s("Os números de 20 a 24 já foram inutilizados na Receita e a inutilização está "
                                          "registrada. Nada foi enviado.")});
    EXPECT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    EXPECT_EQ(Sql::Primeiro(outra->DBAUTO(), s("SELECT COUNT(*) FROM TAB_INUT_NFE")).toInt(), 1);
}

// The server PC stays away past the program's wait after the authority voided the range: the
// answer is kept on this computer, and the repeat of the range (without asking the authority
// again, which would answer only "mesma faixa") or the program's next start records it, with
// its protocol and the authority's procInutNFe, once.
class InutilizacaoServidorAusente : public InutilizacaoReinicio, public ::testing::WithParamInterface<bool> {};

TEST_P(InutilizacaoServidorAusente, TheAnswerKeptWhileTheServerStaysAwayIsRecordedLater)
{
    const bool bRepete = GetParam();
    TFaixaInutilizacaoNFe f{s("55"), s("1"), s("26"), s("30"), s("32"), s("Numeracao pulada por falha do sistema")};
    TFrmNovoModuloNFE* m = inutilizaComServidorAusente(f);
    ASSERT_TRUE(m);
    EXPECT_TRUE(ditas().contains(s("ficou guardada neste computador"))) << ditas().toStdString();
    ASSERT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    const QByteArray nProt = autoridade.InutilizacoesRecebidas()[0].nProt;
    ASSERT_FALSE(nProt.isEmpty());
    relay->Reabre();
    fb::DefineEsperaServidor(0);

    msg.ditas.clear();
    if (bRepete) {
        TInutilizacaoNFe repete(*dm, msg, false);
        repete.pModulo = m;
        TFaixaInutilizacaoNFe g = f;
        EXPECT_TRUE(repete.Inutiliza(g)) << ditas().toStdString();
    } else {
        EXPECT_EQ(TInutilizacaoNFe::RegistraGuardadas(*dm, msg), 1) << ditas().toStdString();
        EXPECT_EQ(TInutilizacaoNFe::RegistraGuardadas(*dm, msg), 0);
    }
    // Nothing asked again.
    EXPECT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    std::unique_ptr<TDMPrincipal> outra = estacao(srv->Porta());
    const QList<QVariantMap> linhas = Sql::Linhas(outra->DBAUTO(), s("SELECT CM_NUM_PRT, CM_STA_INUT, CM_XML_INUT FROM TAB_INUT_NFE"));
    ASSERT_EQ(linhas.size(), 1) << ditas().toStdString();
    EXPECT_EQ(linhas[0].value(s("CM_NUM_PRT")).toString().trimmed(), QString::fromLatin1(nProt));
    EXPECT_TRUE(linhas[0].value(s("CM_STA_INUT")).isNull());
    const QString xml = linhas[0].value(s("CM_XML_INUT")).toString();
    EXPECT_TRUE(xml.contains(s("<ProcInutNFe")) && xml.contains(QString::fromLatin1(nProt))) << xml.left(400).toStdString();
    EXPECT_FALSE(xml.contains(s("<cStat>563"))) << xml.left(400).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Caminhos, InutilizacaoServidorAusente, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Repeat" : "NextStart"; });

// A start while the server PC is still away records nothing and keeps the answer on this
// computer; the next start, with the server back, records it once.
TEST_F(InutilizacaoReinicio, AStartWithTheServerStillAwayKeepsTheAnswerForTheNext)
{
    TFaixaInutilizacaoNFe f{s("55"), s("1"), s("26"), s("40"), s("42"), s("Numeracao pulada por falha do sistema")};
    ASSERT_TRUE(inutilizaComServidorAusente(f));
    ASSERT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    const QByteArray nProt = autoridade.InutilizacoesRecebidas()[0].nProt;
    ASSERT_EQ(RespostasGuardadas::Chaves(s("inutilizacao-")).size(), 1);

    // The server still away: nothing recorded, the answer still kept, nothing told.
    msg.ditas.clear();
    EXPECT_EQ(TInutilizacaoNFe::RegistraGuardadas(*dm, msg), 0) << ditas().toStdString();
    EXPECT_EQ(RespostasGuardadas::Chaves(s("inutilizacao-")).size(), 1);
    EXPECT_TRUE(msg.ditas.isEmpty()) << ditas().toStdString();

    relay->Reabre();
    fb::DefineEsperaServidor(0);
    EXPECT_EQ(TInutilizacaoNFe::RegistraGuardadas(*dm, msg), 1) << ditas().toStdString();
    EXPECT_TRUE(RespostasGuardadas::Chaves(s("inutilizacao-")).isEmpty());
    EXPECT_EQ(autoridade.InutilizacoesRecebidas().size(), 1);
    std::unique_ptr<TDMPrincipal> outra = estacao(srv->Porta());
    const QList<QVariantMap> linhas = Sql::Linhas(outra->DBAUTO(), s("SELECT CM_NUM_PRT, CM_STA_INUT FROM TAB_INUT_NFE"));
    ASSERT_EQ(linhas.size(), 1) << ditas().toStdString();
    EXPECT_EQ(linhas[0].value(s("CM_NUM_PRT")).toString().trimmed(), QString::fromLatin1(nProt));
    EXPECT_TRUE(linhas[0].value(s("CM_STA_INUT")).isNull());
}

// A voiding whose range is being recorded when the connection drops, before anything is asked:
// one notice, the lost connection's (nothing kept, repeat), never the generic one before it.
TEST(InutilizacaoCorte, ARangeCutAsItIsRecordedIsToldOnceAsTheLostConnection)
{
    QStringList ddl = TEstacaoNoRelay::DdlTrava();
    ddl << s("CREATE TRIGGER T_INUT_TRAVA FOR TAB_INUT_NFE BEFORE INSERT AS BEGIN ") + TEstacaoNoRelay::CorpoTrava() + s(" END");
    TEstacaoNoRelay e(s("Corte-Inut1"), ddl);
    ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
    FixturaNFe::Base(e.Dm());
    TInutilizacaoNFe inut(e.Dm(), e.Msg(), true);
    TFaixaInutilizacaoNFe f{s("55"), s("1"), s("26"), s("50"), s("52"), s("Numeracao pulada por falha do sistema")};
    QString excecao;
    const bool ok = e.TravaNoGatilho([&] { return inut.Inutiliza(f); }, TEstacaoNoRelay::TCorte::Imediato, excecao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(excecao, QString());
    EXPECT_EQ(e.Msg().Textos(), QStringList{QString::fromUtf8(fb::kTextoConexaoPerdida)});
    EXPECT_EQ(e.Valor(s("SELECT COUNT(*) FROM TAB_INUT_NFE")).toInt(), 0);
}

// A voiding cut at each of its steps on computer A, and repeated at computer B (an installation
// folder of its own, on the same server): whatever the cut, the range ends recorded once and, when
// the authority's answer reached A, with its protocol and procInutNFe, even though B's repeat got
// only "already voided" (no protocol): such a range says it waits for the protocol, and A writes
// the answer it kept at its first good write to the database or at its next start.
TEST_F(InutilizacaoReinicio, CutAtEachStepAndRepeatedAtAnotherComputerTheRangeEndsWithItsProof)
{
    enum class TCorte {
        AntesDoPedido,   // the server away before the request is recorded: nothing asked
        ServidorDeVolta, // cut as the authority answers, the server back at once
        ServidorAusente, // cut as the authority answers, the server away past the wait: the answer kept on A
        RespostaRetida,  // the authority voids the range and its answer never reaches A
    };
    const struct {
        const char* nome;
        TCorte corte;
        bool bInicioDeA; // A writes its kept answer at its next start, not at a write of its own
        int cStatB;      // what the authority answers B's repeat (0: B asks nothing)
        bool bProtocolo; // the range ends with a protocol
    } casos[] = {
        {"the server away past the wait, then A writes", TCorte::ServidorAusente, false, 563, true},
        {"the server away past the wait, then A starts", TCorte::ServidorAusente, true, 563, true},
        {"the answer withheld", TCorte::RespostaRetida, false, 563, false},
        {"cut as the authority answers, the server back", TCorte::ServidorDeVolta, false, 0, true},
        {"the server away before the request", TCorte::AntesDoPedido, false, 102, true},
    };
    const QByteArray pastaA = inst.Pasta().toLocal8Bit();
    TTesteInstalacao instB; // ZAVOR_DIR points at B while it is made
    const QByteArray pastaB = instB.Pasta().toLocal8Bit();
    // B, like A, in a state whose voiding service still answers.
    CalendarioTeste::InutilizacaoAtende(instB);
    // Each computer's settings cipher the certificate's password with a key of their own: each
    // writes it again before it signs.
    std::unique_ptr<TDMPrincipal> dmB;
    const auto emB = [&] {
        qputenv("ZAVOR_DIR", pastaB);
        if (dmB)
            FixturaEmissao::Prepara(*dmB, autoridade.Porta());
    };
    const auto emA = [&] {
        qputenv("ZAVOR_DIR", pastaA);
        FixturaEmissao::Prepara(*dm, autoridade.Porta());
    };
    instB.Escreve(s("Firebird20.txt"));
    Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), srv->Senha());
    Instalacao::GravaConfig(s("Firebird/Conf"), srv->Conf());
    // B attaches through the relay too: the client library of this one process keeps one server
    // address, which a real B (a process of its own) would not share.
    instB.Escreve(s("zvnetwork.net"),
                  s("[NETCFG]\r\nKRIPTO=N\r\nADDDB=127.0.0.1/%1:%2\r\nADDIP=127.0.0.1\r\n").arg(relay->Porta()).arg(arquivo).toUtf8());
    TMensagensRoteiro msgB, msgModuloB;
    dmB = std::make_unique<TDMPrincipal>(msgB);
    dmB->sCaminhoPrograma = instB.Caminho(s("Quellox"));
    dmB->AtualizaDatabase();
    ASSERT_FALSE(dmB->bProblemas) << msgB.Textos().join(QLatin1Char('|')).toStdString();
    FixturaEmissao::Prepara(*dmB, autoridade.Porta());
    emA();
    dmB->sNomePC = s("OFICINA_B");
    auto semObservador = qScopeGuard([] { ObservadorConfirmacao::Define(nullptr); });

    int iIni = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        iIni += 10;
        // A as just started: no attachment left over from the cuts of the case before.
        relay->Rearma();
        LiberaModuloNFE();
        ObservadorConfirmacao::Define(nullptr);
        dm.reset();
        dm = estacao(relay->Porta());
        ASSERT_TRUE(dm);
        emA();
        dm->sNomePC = s("BALCAO_A");
        TInutilizacaoNFe::RegistraGuardadasAoGravar(*dm);
        msg.ditas.clear();
        msgB.ditas.clear();
        TFaixaInutilizacaoNFe f{s("55"), s("1"), s("26"), QString::number(iIni), QString::number(iIni + 2),
                                s("Numeracao pulada por falha do sistema")};
        const int pedidosAntes = int(autoridade.InutilizacoesRecebidas().size());
        QByteArray nProtA;
        if (c.corte == TCorte::ServidorAusente) {
            ASSERT_TRUE(inutilizaComServidorAusente(f));
            relay->Reabre();
            fb::DefineEsperaServidor(0);
            nProtA = autoridade.InutilizacoesRecebidas().last().nProt;
        } else {
            TFrmNovoModuloNFE& m = CriaModuloNFE(*dm, msgModulo);
            m.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
            ASSERT_TRUE(m.CarregarConfiguracoes());
            std::thread corte;
            TAutoridadeNFe::RoteiroInutilizacao r;
            if (c.corte == TCorte::ServidorDeVolta)
                r.aoReceber = [&] { corte = std::thread([&] { relay->Corta(); }); };
            if (c.corte == TCorte::RespostaRetida)
                r.bSegura = true;
            autoridade.ProximaInutilizacao(r);
            if (c.corte == TCorte::AntesDoPedido) {
                fb::DefineEsperaServidor(2);
                relay->CortaAposRespostaEFecha();
                EXPECT_ANY_THROW(Sql::Primeiro(dm->DBAUTO(), s("SELECT COUNT(*) FROM RDB$DATABASE")));
            }
            TInutilizacaoNFe inut(*dm, msg, false);
            inut.pModulo = &m;
            TFaixaInutilizacaoNFe g = f;
            EXPECT_EQ(inut.Inutiliza(g), c.corte == TCorte::ServidorDeVolta) << ditas().toStdString();
            if (corte.joinable())
                corte.join();
            if (c.corte == TCorte::AntesDoPedido) {
                relay->Reabre();
                fb::DefineEsperaServidor(0);
                EXPECT_EQ(int(autoridade.InutilizacoesRecebidas().size()), pedidosAntes);
            } else {
                nProtA = autoridade.InutilizacoesRecebidas().last().nProt;
            }
        }

        // The office repeats the range at B.
        emB();
        {
            TFrmNovoModuloNFE& mB = CriaModuloNFE(*dmB, msgModuloB);
            mB.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
            ASSERT_TRUE(mB.CarregarConfiguracoes());
            TInutilizacaoNFe repete(*dmB, msgB, false);
            repete.pModulo = &mB;
            TFaixaInutilizacaoNFe g = f;
            EXPECT_EQ(repete.Inutiliza(g), c.cStatB != 0) << msgB.Textos().join(QLatin1Char('|')).toStdString();
            LiberaModuloNFE();
        }
        emA();
        if (c.cStatB) {
            EXPECT_EQ(autoridade.InutilizacoesRecebidas().last().cStat, c.cStatB);
            if (c.cStatB == 102)
                nProtA = autoridade.InutilizacoesRecebidas().last().nProt;
        }
        if (c.cStatB == 563) {
            // Told that it waits for the protocol, and at which computer it may be.
            EXPECT_TRUE(msgB.Textos().join(QLatin1Char('|')).contains(s("aguardando o protocolo da Receita")))
                << msgB.Textos().join(QLatin1Char('|')).toStdString();
            if (c.corte == TCorte::ServidorAusente)
                EXPECT_TRUE(msgB.Textos().join(QLatin1Char('|')).contains(s("no computador BALCAO_A")))
                    << msgB.Textos().join(QLatin1Char('|')).toStdString();
            const QList<TFaixaGravadaNFe> l = TInutilizacaoNFe::Gravadas(*dmB, s("55"), s("1"));
            ASSERT_FALSE(l.isEmpty());
            EXPECT_TRUE(l.last().bAguardaProtocolo);
            EXPECT_FALSE(l.last().bPendente);
        }

        // A, the server back: its next start, or any unit it commits.
        msg.ditas.clear();
        if (c.bInicioDeA) {
            EXPECT_EQ(TInutilizacaoNFe::RegistraGuardadas(*dm, msg), 1) << ditas().toStdString();
        } else {
            TUnitOfWork uow(dm->DBAUTO());
            Sql::Consulta(dm->DBAUTO(), s("UPDATE TAB_NFE_CFG SET CM_TEM_RES = CM_TEM_RES WHERE CM_COD_CFG = 1"));
            uow.Confirma();
        }
        EXPECT_EQ(msg.Textos().join(QLatin1Char('|')).contains(s("foi registrada agora com o protocolo")),
                  c.corte == TCorte::ServidorAusente)
            << ditas().toStdString();
        // Nothing kept any more on either computer: written, or never had.
        EXPECT_TRUE(RespostasGuardadas::Chaves(s("inutilizacao-")).isEmpty());
        emB();
        EXPECT_TRUE(RespostasGuardadas::Chaves(s("inutilizacao-")).isEmpty());
        emA();

        const QList<QVariantMap> linhas =
            Sql::Linhas(dmB->DBAUTO(), s("SELECT CM_NUM_PRT, CM_STA_INUT, CM_XML_INUT FROM TAB_INUT_NFE WHERE CM_NUM_INI = ?"), {iIni});
        ASSERT_EQ(linhas.size(), 1) << ditas().toStdString();
        const QString xml = linhas[0].value(s("CM_XML_INUT")).toString();
        if (c.bProtocolo) {
            ASSERT_FALSE(nProtA.isEmpty());
            EXPECT_EQ(linhas[0].value(s("CM_NUM_PRT")).toString().trimmed(), QString::fromLatin1(nProtA));
            EXPECT_TRUE(linhas[0].value(s("CM_STA_INUT")).isNull());
            EXPECT_TRUE(xml.contains(s("<ProcInutNFe")) && xml.contains(QString::fromLatin1(nProtA))) << xml.left(400).toStdString();
        } else {
            EXPECT_TRUE(linhas[0].value(s("CM_NUM_PRT")).isNull());
            EXPECT_EQ(linhas[0].value(s("CM_STA_INUT")).toString(), s("AP"));
        }
    }
}
