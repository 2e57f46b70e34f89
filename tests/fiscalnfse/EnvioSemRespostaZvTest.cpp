// Sends of the engine's cities whose answer never comes, against the loopback Ginfes provider that
// keeps what it got: four stations at once on a provider that holds the replies of the first
// batches (it serves one connection at a time, so the others wait on it). A batch the provider took
// is never left prepared, the text says what the row holds, the row is not edited, and the next
// "Emitir" consults by the RPS and records the provider's note without sending it again. A note
// whose stored data changed since it was sent is never recorded as issued.
#include "FixturaNFSeZv.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/EmpresaNFSeZv.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

constexpr int kOrdens[] = {kOrdem, kOrdem2, 12, 13};

class EnvioSemRespostaZv : public TFixturaNFSeZv {
protected:
    TProvedorGinfes provedor{{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}};

    EnvioSemRespostaZv()
    {
        TDMPrincipal& dm = *banco.dm;
        for (int os : {12, 13}) {
            FixturaNFe::Ordem(dm, os);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 2, 75, 150);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 2, os, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 1, 50, 40);
            FixturaNFe::FechaOrdem(dm, os, 0);
        }
        EmpresaNFSeZv::PreparaInstalacao(dm, provedor.Endereco());
    }

    // "Emitir" on the order's RPS at a station, its questions answered in turn; what it was told.
    static QStringList Emite(TDMPrincipal& dm, int os, const QList<bool>& respostas)
    {
        TJanelasTeste j;
        TMensagensRoteiro m;
        m.respostas = respostas;
        TPrepNFSeZv prep(dm, j, &m);
        prep.ImprimeNFSe = [](int) {};
        if (!prep.PreparaOrdem(os) || prep.Abre() <= 0)
            throw std::runtime_error("no RPS");
        prep.CarregaModuloNFSE();
        prep.Emitir();
        return Textos(m);
    }

    QByteArray NotaDoProvedor(const QString& sNumRps) const
    {
        for (const TProvedorGinfes::Lote& l : provedor.Aceitos())
            for (const TProvedorGinfes::Rps& r : l.rps)
                if (QString::fromUtf8(r.numero) == sNumRps)
                    return r.nfse;
        return {};
    }
};

} // namespace

TEST_F(EnvioSemRespostaZv, ProvedorOcupadoNuncaVoltaAPreparado)
{
    provedor.PrimeiraNota(700);
    provedor.PerdeRespostas(2);
    std::mutex guarda;
    QHash<int, QStringList> ditas;
    const std::vector<std::string> erros = EstacoesJuntas(4, [&](TDMPrincipal& dm, int estacao) {
        dm.sNomePC = QStringLiteral("ESTACAO%1").arg(estacao);
        const QStringList t = Emite(dm, kOrdens[estacao], {true}); // "Deseja EMITIR essa NFS-e agora?"
        const std::lock_guard<std::mutex> g(guarda);
        ditas[kOrdens[estacao]] = t;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    ASSERT_GE(provedor.Aceitos().size(), 1);
    int semResposta = 0;
    for (int os : kOrdens) {
        SCOPED_TRACE(os);
        const QVariantMap r = Rps(os);
        const QString situ = r.value("CM_SITU_RPS").toString();
        const QString texto = ditas.value(os).join('\n');
        // A batch the provider holds is never given back to be corrected.
        if (!NotaDoProvedor(r.value("CM_NUM_RPS").toString()).isEmpty())
            EXPECT_NE(situ, "PR") << texto.toStdString();
        // The text says what the row holds.
        EXPECT_EQ(texto.contains(DesfechoEnvioNFSe::kSemResposta), situ == "EV") << texto.toStdString();
        if (situ == "EV") {
            ++semResposta;
            EXPECT_FALSE(texto.contains(QString::fromUtf8("Verifique o preenchimento"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QString::fromUtf8("falhou"))) << texto.toStdString();
            EXPECT_TRUE(r.value("CM_NUM_PROT").toString().trimmed().isEmpty());
        }
        EXPECT_TRUE(r.value("CM_ENV_EST").isNull());
    }
    EXPECT_GE(semResposta, 1);

    // A sent row is not edited: the window's save refuses it and says why.
    for (int os : kOrdens) {
        if (Rps(os).value("CM_SITU_RPS").toString() != "EV")
            continue;
        SCOPED_TRACE(os);
        TPrepNFSeZv prep(*banco.dm, janelas, &banco.msg);
        ASSERT_TRUE(prep.PreparaOrdem(os) && prep.Abre() > 0);
        const QString antes = Rps(os).value("CM_DISCR_SV").toString();
        banco.msg.ditas.clear();
        prep.Altera(QStringLiteral("CM_DISCR_SV"), QStringLiteral("ALTERADO DEPOIS DO ENVIO"));
        EXPECT_FALSE(prep.Salva());
        EXPECT_EQ(Rps(os).value("CM_DISCR_SV").toString(), antes);
        EXPECT_TRUE(Textos(banco.msg).contains(DesfechoEnvioNFSe::kNaoAltera)) << Textos(banco.msg).join('\n').toStdString();
    }

    // The provider idle again (it answers every batch): each row is settled, by the consult for one it holds (its note, no
    // second batch) or by a send for one that never reached it. Every note issued ends "EM".
    provedor.PerdeRespostas(0);
    for (int os : kOrdens) {
        SCOPED_TRACE(os);
        const QString situ = Rps(os).value("CM_SITU_RPS").toString();
        const QString numRps = Rps(os).value("CM_NUM_RPS").toString();
        if (situ == "EV" && !NotaDoProvedor(numRps).isEmpty()) {
            const int lotes = provedor.Aceitos().size();
            const QStringList t = Emite(*banco.dm, os, {true}); // "Deseja consultar a situação do LOTE/RPS?"
            EXPECT_EQ(provedor.Aceitos().size(), lotes);
            EXPECT_EQ(Rps(os).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString();
        } else if (situ != "EM") {
            // Asked first ("No": no consult), then sent again under its number.
            const QStringList t = Emite(*banco.dm, os, situ == "EV" ? QList<bool>{false, true, true} : QList<bool>{true});
            EXPECT_EQ(Rps(os).value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString();
        }
        EXPECT_EQ(Rps(os).value("CM_NUM_NFSE").toString(), QString::fromUtf8(NotaDoProvedor(numRps)));
    }
    EXPECT_TRUE(provedor.Recusados().isEmpty());
    EXPECT_EQ(provedor.Aceitos().size(), 4);
}

// A lost reply, then the stored RPS changed (as an older program, or the database by hand, could):
// the consult finds the provider's note and records it only while the stored value and taker are
// those it was issued with; otherwise the row keeps "EV" and the user is told what differs.
TEST_F(EnvioSemRespostaZv, ConsultaSoRegistraOQueOProvedorEmitiu)
{
    banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_UF_CLI) VALUES (990, 'OUTRO TOMADOR', 'SP')"));
    EmpresaNFSeZv::TomadorCompleto(*banco.dm, 990, QStringLiteral("11.444.777/0001-61"));
    const struct {
        const char* nome;
        const char* mudanca; // SQL on the sent row, empty: none
        const char* diferenca;
    } casos[] = {
        {"os mesmos dados", "", nullptr},
        {"valor alterado", "UPDATE TAB_RPS_ZV SET CM_VAL_SV = 250 WHERE CM_COD_OS = ?", "valor dos serviços"},
        {"tomador alterado", "UPDATE TAB_RPS_ZV SET CM_COD_CLI = 990 WHERE CM_COD_OS = ?", "tomador (CNPJ/CPF)"},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int os = kOrdens[i++];
        provedor.PerdeRespostas(1);
        Emite(*banco.dm, os, {true});
        ASSERT_EQ(Rps(os).value("CM_SITU_RPS").toString(), "EV");
        const QString numRps = Rps(os).value("CM_NUM_RPS").toString();
        ASSERT_FALSE(NotaDoProvedor(numRps).isEmpty());
        if (*c.mudanca)
            banco.Sql(QString::fromUtf8(c.mudanca), {os});
        const QStringList t = Emite(*banco.dm, os, {true}); // consult
        const QVariantMap r = Rps(os);
        if (!c.diferenca) {
            EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString();
            EXPECT_EQ(r.value("CM_NUM_NFSE").toString(), QString::fromUtf8(NotaDoProvedor(numRps)));
            continue;
        }
        EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EV");
        EXPECT_TRUE(r.value("CM_NUM_NFSE").toString().trimmed().isEmpty());
        EXPECT_TRUE(r.value("CM_XML").toString().trimmed().isEmpty());
        const QString texto = t.join('\n');
        EXPECT_TRUE(texto.contains(QString::fromUtf8("tem dados diferentes dos gravados"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.diferenca))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(NotaDoProvedor(numRps)))) << texto.toStdString();
    }
    EXPECT_EQ(provedor.Aceitos().size(), 3);
}

// A gateway in front of the provider that times out (502, 504) after it passed the batch on: an
// HTTP answer, but not the provider's. The batch is the provider's, so the row stays sent, the
// text says so, and the next "Emitir" consults by the RPS and records the note without a second
// batch.
TEST_F(EnvioSemRespostaZv, UmGatewayQueNaoTrouxeARespostaDeixaEnviado)
{
    for (int status : {502, 504}) {
        SCOPED_TRACE(status);
        const int os = status == 502 ? kOrdem : kOrdem2;
        provedor.PerdeRespostas(1, status);
        const QStringList t = Emite(*banco.dm, os, {true});
        ASSERT_EQ(Rps(os).value("CM_SITU_RPS").toString(), "EV") << t.join('\n').toStdString();
        EXPECT_TRUE(t.join('\n').contains(DesfechoEnvioNFSe::kSemResposta)) << t.join('\n').toStdString();
        const int lotes = provedor.Aceitos().size();
        const QStringList t2 = Emite(*banco.dm, os, {true}); // "Deseja consultar a situação do LOTE/RPS?"
        EXPECT_EQ(provedor.Aceitos().size(), lotes);
        EXPECT_EQ(Rps(os).value("CM_SITU_RPS").toString(), "EM") << t2.join('\n').toStdString();
        EXPECT_EQ(Rps(os).value("CM_NUM_NFSE").toString(),
                  QString::fromUtf8(NotaDoProvedor(Rps(os).value("CM_NUM_RPS").toString())));
    }
}

// The settings row rewritten after this station loaded its module (another installation writes the
// password under its own key, which this one reads as another password): the send checks and uses
// the password the module was loaded with, as the engine signs with it, and the note is issued.
TEST_F(EnvioSemRespostaZv, OEnvioConfereASenhaComQueOModuloFoiCarregado)
{
    TDMPrincipal& dm = *banco.dm;
    TJanelasTeste j;
    TMensagensRoteiro m;
    m.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"
    TPrepNFSeZv prep(dm, j, &m);
    prep.ImprimeNFSe = [](int) {};
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem) && prep.Abre() > 0);
    prep.CarregaModuloNFSE();
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_SENHA_CERT = ? WHERE CM_COD_CFG_ZV = 1"),
              {Instalacao::Cifra(QStringLiteral("senha-de-outra-instalacao"))});
    prep.Emitir();
    EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "EM") << Textos(m).join('\n').toStdString();
}

// Another station records the note while this station's send waits for a reply that never comes
// (its consult by the RPS found it): the late "sent" of the send leaves the RPS issued.
TEST_F(EnvioSemRespostaZv, ARespostaPerdidaNaoDesfazAEmissaoDeOutraEstacao)
{
    provedor.PerdeRespostas(1);
    provedor.AoAceitar([](const TProvedorGinfes::Lote& l) {
        const TProvedorGinfes::Rps r = l.rps.first();
        const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
            TUnitOfWork u(dm.DBAUTO());
            ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EM', CM_NUM_NFSE = ? WHERE TRIM(CM_NUM_RPS) = ?"),
                           {QString::fromUtf8(r.nfse), QString::fromUtf8(r.numero)});
            u.Confirma();
        });
        EXPECT_EQ(erros.front(), "");
    });
    const QStringList t = Emite(*banco.dm, kOrdem, {true});
    const QVariantMap r = Rps(kOrdem);
    EXPECT_EQ(r.value("CM_SITU_RPS").toString(), "EM") << t.join('\n').toStdString();
    EXPECT_EQ(r.value("CM_NUM_NFSE").toString(), QString::fromUtf8(NotaDoProvedor(r.value("CM_NUM_RPS").toString())));
}
