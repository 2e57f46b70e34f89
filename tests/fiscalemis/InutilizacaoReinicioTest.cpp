// A voiding at the authority on a station of a shop network whose connection to the database
// server drops as the authority answers: a real server on loopback, the station attached through
// a relay, the loopback authority. The range was recorded before it was asked, and the answer is
// written again once the connection is back: the voiding ends recorded once, with its protocol,
// and the numbering never hands out its numbers, neither on this station nor on another.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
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
        EXPECT_FALSE(inut.Inutiliza(f));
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
