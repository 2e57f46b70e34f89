// Every NFS-e family that signs (the engine's cities, Betha, Ginfes, Salvador, São Paulo) signs
// with the certificate and password of its own settings row: a shop whose NF-e settings keep
// another password, or that has no NF-e settings at all, sends its service notes all the same.
// And every one of their settings windows refuses, at the save, a certificate password that does
// not open the chosen certificate, telling why and keeping the row as stored. The rows kept before
// take the NF-e settings' stored password once.
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/SchemaRunner.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/CfgNFSeZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/PrepNFSeSP.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "fiscal/nfse/SalvadorPrep.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"
#include "support/Ambiente.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/EmpresaNFSeZv.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/PkiFiscal.h"
#include "support/ServidorSoap.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>

#include <functional>

#include <gtest/gtest.h>

namespace {

class TJanelasMudasCertNFSe : public IJanelasNFSeZv {
public:
    void Progresso(const QString&) override {}
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv&) override {}
    void Espera(int) override {}
    bool AbreNavegador(const QUrl&) override { return true; }
};

constexpr int kOrdemCert = 10;

TLinhaCertificado empresaCertNFSe() { return CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha); }

struct TFamiliaCertNFSe {
    const char* nome;
    // The company in the family's city, its settings row naming the company's certificate with
    // the file's own password, the provider's address the loopback server's.
    std::function<void(TTesteBanco&, TServidorSoap&)> prepara;
    // "Emitir" of the order's RPS through the family's preparation: the send signs and posts.
    std::function<void(TTesteBanco&, IJanelasNFSeZv&)> emite;
    const char* tabela;     // the settings table
    const char* janela;     // its settings window
    const char* caixaSenha; // the window's certificate password box
};

void bethaCertNFSe(TTesteBanco& b, TServidorSoap& servidor, bool bGinfes)
{
    EmpresaNFSeFamilias::CidadeBetha(*b.dm, bGinfes, FixturaNFe::kClienteOrdem);
    EmpresaNFSeFamilias::ConfiguracaoBetha(*b.dm, s(bGinfes ? EmpresaNFSeFamilias::kMunicipioGinfes : EmpresaNFSeFamilias::kMunicipioBetha));
    EmpresaNFSeFamilias::HostsBetha(s("127.0.0.1:%1").arg(servidor.Porta()));
}

void emiteBethaCertNFSe(TTesteBanco& b, IJanelasNFSeZv& j, bool bGinfes)
{
    TPrepNFSeBetha prep(*b.dm, j, bGinfes, &b.msg);
    prep.iCodOs = kOrdemCert;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.dTotSv = 100;
    prep.Abre(-1);
    ASSERT_TRUE(prep.Salva());
    b.msg.respostas = {true};
    prep.Emitir();
}

// The company's engine city (Fortaleza) with a complete settings row: the certificate chosen as
// its window chooses it, the file's own password.
void zvCertNFSe(TTesteBanco& b, const QString& sEndereco)
{
    EmpresaNFSeZv::PreparaBanco(*b.dm);
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = 'CE'"));
    EmpresaNFSeZv::TomadorCompleto(*b.dm, FixturaNFe::kClienteOrdem);
    EmpresaNFSeZv::PreparaInstalacao(*b.dm, sEndereco);
    const TLinhaCertificado c = empresaCertNFSe();
    TCfgNFSeZv cfg(*b.dm, &b.msg);
    cfg.Abre();
    cfg.DefineCertificado(c.thumb, c.Emissao, c.Vencimento, c.Certificadora, c.NumSerie);
    cfg.Define(s("CM_TIP_CERT"), s("A1"));
    cfg.Define(s("CM_UF"), s("CE"));
    ASSERT_TRUE(cfg.Posta()) << b.msg.Textos().join('\n').toStdString();
}

const QList<TFamiliaCertNFSe>& familiasCertNFSe()
{
    static const QList<TFamiliaCertNFSe> r = {
        {"the engine's cities",
         [](TTesteBanco& b, TServidorSoap& servidor) { zvCertNFSe(b, servidor.Endereco("/ServiceGinfesImpl")); },
         [](TTesteBanco& b, IJanelasNFSeZv& j) {
             TPrepNFSeZv prep(*b.dm, j);
             prep.ImprimeNFSe = [](int) {};
             ASSERT_TRUE(prep.PreparaOrdem(kOrdemCert));
             ASSERT_GT(prep.Abre(), 0);
             prep.CarregaModuloNFSE();
             b.msg.respostas = {true};
             prep.Emitir();
         },
         "TAB_CFG_NFSE_ZV", "TFrmCfgNFSeZv", "EdtSenhaCert"},
        {"Betha", [](TTesteBanco& b, TServidorSoap& servidor) { bethaCertNFSe(b, servidor, false); },
         [](TTesteBanco& b, IJanelasNFSeZv& j) { emiteBethaCertNFSe(b, j, false); }, "TAB_CFG_NFSE_BETHA", "TFrmCfgNFSeBetha", "EdtSenhaCert"},
        {"Ginfes", [](TTesteBanco& b, TServidorSoap& servidor) { bethaCertNFSe(b, servidor, true); },
         [](TTesteBanco& b, IJanelasNFSeZv& j) { emiteBethaCertNFSe(b, j, true); }, "TAB_CFG_NFSE_BETHA", "TFrmCfgNFSeGinfes", "EdtSenhaCert"},
        {"Salvador",
         [](TTesteBanco& b, TServidorSoap& servidor) {
             b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '2927408', CM_CID = 'Salvador', CM_UF = 'BA', CM_INS_MUN = '24680'"));
             b.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA CHILE', CM_NUM_END = '100', "
                     "CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '40020-000', CM_UF_CLI = 'BA', CM_COD_MUN = '2927408', "
                     "CM_MAIL_CLI = 'cliente@exemplo.com.br' WHERE CM_COD_CLI = ?"),
                   {FixturaNFe::kClienteOrdem});
             EmpresaNFSeFamilias::ConfiguracaoSalvador(*b.dm);
             EmpresaNFSeFamilias::HostSalvador(s("127.0.0.1:%1").arg(servidor.Porta()));
         },
         [](TTesteBanco& b, IJanelasNFSeZv& j) {
             TPrepNFSeSalvador prep(*b.dm, j, &b.msg);
             prep.iCodOs = kOrdemCert;
             prep.iCodCli = FixturaNFe::kClienteOrdem;
             prep.vTotSv = TCentavos::DeCentavos(10000);
             prep.vTotDesc = TCentavos::DeCentavos(0);
             prep.Abre(-1);
             ASSERT_TRUE(prep.Salva());
             b.msg.respostas = {true};
             prep.Emitir();
         },
         "TAB_CFG_NFSE_SALVADOR", "TFrmCfgNFSeSalvador", "CM_SENHA_CERT"},
        {"São Paulo",
         [](TTesteBanco& b, TServidorSoap& servidor) {
             b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '3550308', CM_CID = 'São Paulo', CM_UF = 'SP', CM_INS_MUN = '24680'"));
             b.Sql(s("UPDATE TAB_CAD_CLI SET CM_TIP_END = 'R', CM_LGR_DRO = 'VERGUEIRO', CM_UF_CLI = 'SP', "
                     "CM_MAIL_CLI = 'cliente@mail.com', CM_PES_SOA = 'J'"));
             EmpresaNFSeZv::TomadorCompleto(*b.dm, FixturaNFe::kClienteOrdem);
             EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*b.dm);
             Instalacao::GravaConfig(s("NFSeSP/Servico"), servidor.Endereco("/ws/lotenfe.asmx"));
             zvnfs::InstalarSchemasNFSe(zvnfs::PastaSchemasNFSeInstalacao());
         },
         [](TTesteBanco& b, IJanelasNFSeZv& j) {
             TPrepNFSeSP prep(*b.dm, j, &b.msg);
             prep.iCodOs = kOrdemCert;
             prep.iCodCli = FixturaNFe::kClienteOrdem;
             prep.dTotSv = 100;
             ASSERT_GT(prep.Abre(), 0);
             prep.AbrePagina = [](const QString&) {};
             b.msg.respostas = {true};
             prep.Emitir();
         },
         "TAB_CFG_NFSE", "TFrmConfigNFSESP", "EdtSenhaCert"},
    };
    return r;
}

// The company with a service order of 100,00, the certificate in this computer's store and the
// test CA trusted; the NF-e settings as the fixtures keep them (the file's password).
void baseCertNFSe(TTesteBanco& b)
{
    TDMPrincipal& dm = *b.dm;
    FixturaNFe::BaseOrdem(dm);
    FixturaNFe::Ordem(dm, kOrdemCert);
    FixturaNFe::ServicoOrdem(dm, kOrdemCert * 10 + 1, kOrdemCert, FixturaNFe::kServicoOrdem, s("ALN"), 1, 100, 100);
    FixturaNFe::FechaOrdem(dm, kOrdemCert, 0);
    FixturaEmissao::Prepara(dm, 1);
}

QString senhaGuardadaCertNFSe(TTesteBanco& b, const char* tabela)
{
    return b.Valor(s("SELECT CM_SENHA_CERT FROM %1").arg(QLatin1String(tabela))).toString();
}

} // namespace

// Signed with the certificate and password of the family's own settings whatever the NF-e
// settings hold: the provider got the signed message over the connection that showed the
// company's certificate.
TEST(CertificadoFamiliasNFSe, CadaFamiliaAssinaComOCertificadoESenhaDasSuasConfiguracoes)
{
    const struct {
        const char* caso;
        std::function<void(TTesteBanco&)> nfe;
    } casos[] = {
        {"the NF-e settings keep another password",
         [](TTesteBanco& b) {
             b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SENHA_CERT = ?"), {Instalacao::Cifra(s("senha do outro certificado"))});
         }},
        {"a shop with no NF-e settings", [](TTesteBanco& b) { b.Sql(s("DELETE FROM TAB_NFE_CFG")); }},
    };
    const QString titular = empresaCertNFSe().Titular;
    for (const TFamiliaCertNFSe& f : familiasCertNFSe())
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(f.nome) + ", " + c.caso);
            TTesteBanco b;
            TServidorSoap servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem});
            TJanelasMudasCertNFSe janelas;
            baseCertNFSe(b);
            f.prepara(b, servidor);
            c.nfe(b);
            b.msg.ditas.clear();
            f.emite(b, janelas);
            const QString ditas = b.msg.Textos().join('\n');
            EXPECT_FALSE(ditas.contains(s("Senha do certificado"))) << ditas.toStdString();
            EXPECT_FALSE(ditas.contains(s("não foi encontrado"))) << ditas.toStdString();
            const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
            if (pedidos.isEmpty()) {
                ADD_FAILURE() << "nothing reached the provider: " << ditas.toStdString();
                continue;
            }
            EXPECT_EQ(pedidos.first().clienteCN, titular);
            EXPECT_TRUE(pedidos.first().corpo.contains("SignatureValue")) << pedidos.first().corpo.left(400).toStdString();
        }
}

// A password that does not open the chosen certificate is refused by the save of every signing
// family's settings window, with the file it does not open; the row keeps the password it had.
// The file's own password typed then is saved, encrypted.
TEST(CertificadoFamiliasNFSe, SenhaErradaRecusadaAoSalvarAsConfiguracoes)
{
    const QString certa = QString::fromUtf8(PkiFiscal().senha);
    for (const TFamiliaCertNFSe& f : familiasCertNFSe()) {
        SCOPED_TRACE(f.nome);
        TTesteBanco b;
        TServidorSoap servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem});
        baseCertNFSe(b);
        f.prepara(b, servidor);
        // A row that keeps no password yet.
        b.Sql(s("UPDATE %1 SET CM_SENHA_CERT = NULL").arg(QLatin1String(f.tabela)));
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TJanelaCfgNFSe>(janela, s(f.janela), *b.dm);
        ASSERT_NE(w, nullptr);
        QLineEdit* senha = AchaControle<QLineEdit>(w, f.caixaSenha);
        ASSERT_NE(senha, nullptr);
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);

        DigitaEm(senha, s("senha errada"));
        b.msg.ditas.clear();
        EXPECT_FALSE(w->BtnSalvaClick());
        const QString ditas = b.msg.Textos().join('\n');
        EXPECT_TRUE(ditas.contains(s("Senha do certificado incorreta. A senha informada não abre o arquivo empresa.pfx da pasta ")))
            << ditas.toStdString();
        EXPECT_EQ(senhaGuardadaCertNFSe(b, f.tabela), QString());

        DigitaEm(senha, certa);
        b.msg.ditas.clear();
        EXPECT_TRUE(w->BtnSalvaClick());
        EXPECT_FALSE(b.msg.Textos().join('\n').contains(s("Senha do certificado"))) << b.msg.Textos().join('\n').toStdString();
        const QString guardada = senhaGuardadaCertNFSe(b, f.tabela);
        EXPECT_TRUE(Instalacao::Cifrado(guardada));
        EXPECT_EQ(Instalacao::Decifra(guardada), certa);
        janela->hide();
    }
}

// The rows kept before each family had its own certificate password signed with the NF-e
// settings' one: the update gives them that stored password once, so the shop's sends go on as
// they went; a row with a password of its own keeps it, and a shop without NF-e settings gets
// none. A second run changes nothing.
TEST(CertificadoFamiliasNFSe, LinhasAntigasFicamComASenhaDaNFe)
{
    QStringList textos;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(s("main")))
        if (sc.nome.contains(QLatin1String("nfse_senha_certificado_familias_dados")))
            textos << sc.texto;
    ASSERT_EQ(textos.size(), 1);
    const QString nfe = Instalacao::Cifra(s("senha da NF-e")), propria = Instalacao::Cifra(s("senha própria"));
    const struct {
        const char* caso;
        bool bNFe;           // the shop has NF-e settings
        QVariant guardada;   // the family rows' password before the update
        QVariant esperada;   // and after
    } casos[] = {
        {"a row without a password of its own", true, QVariant(), nfe},
        {"a row with a password of its own", true, propria, propria},
        {"a shop without NF-e settings", false, QVariant(), QVariant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        baseCertNFSe(b);
        b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SENHA_CERT = ?"), {nfe});
        if (!c.bNFe)
            b.Sql(s("DELETE FROM TAB_NFE_CFG"));
        EmpresaNFSeFamilias::ConfiguracaoBetha(*b.dm, s(EmpresaNFSeFamilias::kMunicipioBetha));
        EmpresaNFSeFamilias::ConfiguracaoSalvador(*b.dm);
        for (const char* t : {"TAB_CFG_NFSE_BETHA", "TAB_CFG_NFSE_SALVADOR"})
            b.Sql(s("UPDATE %1 SET CM_SENHA_CERT = ?").arg(QLatin1String(t)), {c.guardada});
        for (int vez = 0; vez < 2; ++vez)
            for (const QString& cmd : TSchemaRunner::DivideComandos(textos.first()))
                b.Sql(cmd);
        for (const char* t : {"TAB_CFG_NFSE_BETHA", "TAB_CFG_NFSE_SALVADOR"})
            EXPECT_EQ(senhaGuardadaCertNFSe(b, t), c.esperada.toString()) << t;
    }
}
