// The secrets kept in the shop's database (the certificate password of the NF-e settings) at two
// stations of one shop on a real server on loopback, each installation with its own settings file
// and key: the password saved at one station opens at the other, which can sign; it is never kept
// in clear; an installation of another database password opens nothing of it.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/comum/ConfigNFe.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

const char kSenhaCertLoja[] = "c3rt!ficado da loja";

// A station whose network file names the server PC's main database.
void ligaAoServidorPC(const TTesteInstalacao& estacao, const TTesteInstalacao& servidorPC, const TServidorFirebird& srv,
                      const QString& sSenhaBD)
{
    estacao.Escreve(s("Firebird20.txt"));
    Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), sSenhaBD);
    Instalacao::GravaConfig(s("Firebird/Conf"), srv.Conf());
    estacao.Escreve(s("zvnetwork.net"), s("[NETCFG]\r\nKRIPTO=N\r\nADDDB=127.0.0.1/%1:%2\r\nADDIP=127.0.0.1\r\n")
                                            .arg(srv.Porta())
                                            .arg(servidorPC.Caminho(s("DB/ZAVOR.CDB")))
                                            .toUtf8());
}

} // namespace

TEST(SegredosDaLoja, ACertificatePasswordSavedAtOneStationOpensAtAnother)
{
    TServidorFirebird srv(s("Segredos-Loja1"));
    TTesteInstalacao servidorPC;
    InstalaEstacao(servidorPC, srv);
    QString guardada;
    {
        TMensagensRoteiro msg;
        TDMPrincipal a(msg);
        a.AtualizaDatabase();
        ASSERT_FALSE(a.bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
        // As the NF-e settings' window writes it.
        Sql::Consulta(a.DBAUTO(), s("UPDATE OR INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_SENHA_CERT) VALUES (1, ?) MATCHING (CM_COD_CFG)"),
                      {Instalacao::Cifra(s(kSenhaCertLoja))});
        guardada = Sql::Primeiro(a.DBAUTO(), s("SELECT CM_SENHA_CERT FROM TAB_NFE_CFG")).toString();
        EXPECT_EQ(CarregaConfigNFe(a.DBAUTO()).sSenhaCert, s(kSenhaCertLoja));
    }
    EXPECT_TRUE(Instalacao::Cifrado(guardada)) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains(s("c3rt"))) << guardada.toStdString();

    // Another computer of the shop, its own settings file and key, the shop's database password.
    for (const bool bMesmaSenha : {true, false}) {
        SCOPED_TRACE(bMesmaSenha ? "same database password" : "another database password");
        TTesteInstalacao estacao;
        ligaAoServidorPC(estacao, servidorPC, srv, bMesmaSenha ? srv.Senha() : s("outra-senha"));
        if (!bMesmaSenha) {
            // It cannot attach with that one: what it opens of the stored value is all there is to see.
            EXPECT_EQ(Instalacao::Decifra(guardada), QString());
            continue;
        }
        TMensagensRoteiro msg;
        TDMPrincipal b(msg);
        b.AtualizaDatabase();
        ASSERT_FALSE(b.bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(CarregaConfigNFe(b.DBAUTO()).sSenhaCert, s(kSenhaCertLoja));
    }
}
