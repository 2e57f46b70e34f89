// The IPM and Acessor Público families on a busy loopback city (two stations sending at once, one
// connection served at a time, the first reply held until the station gives up): an RPS the city
// took is never given back to be corrected, the text says what the row holds, and a row left
// sent is not edited; and an RPS whose order was cancelled is never sent.
#include "FixturaIpm.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/AcessorPrep.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/IpmPrep.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

struct TFamiliaCaso {
    const char* nome;
    bool bIpm;
    TProvedorGinfes::TFamilia familia;
    const char* endereco; // the installation's setting naming the city's address
    const char* tabela;
    const char* chave;
};

const TFamiliaCaso kFamilias[] = {
    {"IPM", true, TProvedorGinfes::TFamilia::Ipm, "NFSe/IPM/Endereco", "TAB_RPS_IPM", "CM_COD_RPS_IPM"},
    {"Acessor", false, TProvedorGinfes::TFamilia::Acessor, "NFSe/Acessor/Endereco", "TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR"},
};

class SemRespostaFamilias : public TFixturaIpm, public ::testing::WithParamInterface<TFamiliaCaso> {
protected:
    SemRespostaFamilias() : TFixturaIpm(GetParam().bIpm)
    {
        Instalacao::GravaConfig(s(GetParam().endereco), s("https://127.0.0.1:%1").arg(cidade.Porta()));
        Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
        Instalacao::GravaConfig(s("NFSe/TempoLimite"), 1500);
    }
    std::unique_ptr<TPrepNFSeFamilia> prep(TDMPrincipal& dm, IMensagens* msg)
    {
        if (GetParam().bIpm) {
            auto p = std::make_unique<TPrepNFSeIpm>(dm, caixas, msg);
            p->Cliente().MostraPagina = [](const QString&) { return true; };
            return p;
        }
        auto p = std::make_unique<TPrepNFSeAcessor>(dm, caixas, msg);
        p->MostraPagina = [](const QString&) { return true; };
        return p;
    }
    static void emite(TPrepNFSeFamilia& p)
    {
        if (auto* i = dynamic_cast<TPrepNFSeIpm*>(&p))
            i->Emitir();
        else
            dynamic_cast<TPrepNFSeAcessor&>(p).Emitir();
    }
    int novo()
    {
        auto p = prep(*banco.dm, &banco.msg);
        p->iCodOs = kOrdemIpm;
        p->iCodCli = FixturaNFe::kClienteOrdem;
        p->dTotSv = 1000;
        p->Abre(-1);
        EXPECT_TRUE(p->Salva());
        return p->CodRps();
    }
    bool tomado(const QString& sNumRps) const
    {
        for (const TProvedorGinfes::Lote& l : cidade.Aceitos())
            for (const TProvedorGinfes::Rps& r : l.rps)
                if (QString::fromUtf8(r.numero) == sNumRps)
                    return true;
        return false;
    }
    TProvedorGinfes cidade{{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false}, GetParam().familia};
};

} // namespace

TEST_P(SemRespostaFamilias, CidadeOcupadaNuncaPedeCorrecao)
{
    const TFamiliaCaso& f = GetParam();
    const int rps[] = {novo(), novo()};
    ASSERT_NE(rps[0], rps[1]);
    cidade.PerdeRespostas(1);
    std::mutex guarda;
    QStringList ditas[2];
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        TMensagensRoteiro m;
        m.respostas = {true, false}; // "Deseja EMITIR", no print
        auto p = prep(dm, &m);
        p->Carrega(rps[estacao]);
        emite(*p);
        const std::lock_guard<std::mutex> g(guarda);
        ditas[estacao] = m.Textos();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    ASSERT_GE(cidade.Aceitos().size(), 1);
    int enviados = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap r = Rps(f.tabela, f.chave, rps[i]);
        const QString situ = r.value("CM_SITU_RPS").toString().trimmed();
        const QString texto = ditas[i].join('\n');
        if (tomado(r.value("CM_NUM_RPS").toString().trimmed()))
            EXPECT_NE(situ, "PR") << texto.toStdString();
        EXPECT_EQ(texto.contains(DesfechoEnvioNFSe::kSemResposta), situ == "EV") << texto.toStdString();
        if (situ != "EV")
            continue;
        ++enviados;
        EXPECT_FALSE(texto.contains(s("Verifique o preenchimento"))) << texto.toStdString();
        // Not edited while its situation is unknown.
        auto p = prep(*banco.dm, &banco.msg);
        ASSERT_TRUE(p->Carrega(rps[i]));
        const QString antes = r.value("CM_DISCR_SV").toString();
        banco.msg.ditas.clear();
        p->Altera(s("CM_DISCR_SV"), s("ALTERADO"));
        EXPECT_FALSE(p->Salva());
        EXPECT_EQ(Rps(f.tabela, f.chave, rps[i]).value("CM_DISCR_SV").toString(), antes);
        EXPECT_TRUE(Ditas().contains(DesfechoEnvioNFSe::kNaoAltera)) << Ditas().join('\n').toStdString();
    }
    EXPECT_GE(enviados, 1);
}

// An order cancelled after its RPS was prepared (Cancelar OS lets a prepared one be): Emitir
// numbers nothing and sends nothing, naming the order; reopened, the RPS goes.
TEST_P(SemRespostaFamilias, OrdemCanceladaNaoEmite)
{
    const TFamiliaCaso& f = GetParam();
    const int rps = novo();
    const QString status = banco.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdemIpm}).toString();
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = ?"), {kOrdemIpm});
    {
        auto p = prep(*banco.dm, &banco.msg);
        ASSERT_TRUE(p->Carrega(rps));
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, false};
        emite(*p);
    }
    EXPECT_TRUE(cidade.Aceitos().empty());
    const QVariantMap r = Rps(f.tabela, f.chave, rps);
    EXPECT_TRUE(r.value("CM_NUM_RPS").toString().trimmed().isEmpty());
    EXPECT_EQ(r.value("CM_SITU_RPS").toString().trimmed(), "PR");
    EXPECT_TRUE(Ditas().join('\n').contains(s("deste RPS está CANCELADA"))) << Ditas().join('\n').toStdString();

    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {status, kOrdemIpm});
    auto p = prep(*banco.dm, &banco.msg);
    ASSERT_TRUE(p->Carrega(rps));
    banco.msg.respostas = {true, false};
    emite(*p);
    EXPECT_EQ(cidade.Aceitos().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Familias, SemRespostaFamilias, ::testing::ValuesIn(kFamilias),
                         [](const ::testing::TestParamInfo<TFamiliaCaso>& i) { return std::string(i.param.nome); });
