// An order's services made an RPS for a Betha city, on a real database: the order as the fiscal
// side reads it (its neutral source), the note summed in cents, written by the Betha writer,
// accepted by the program's libxml2 check and by xmllint against the shipped Betha schema, and
// read back by TNFSeR into the same note.
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeW.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "fiscal/nfse/RpsServicos.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Processo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;

namespace {

// Key shared by the order, its lines, its closing and the read of the fiscal source; they have to
// agree or the source finds another order.
constexpr int kOsRps = 3101;

// The issuer of both tests. The rate of 2.5 leads to the expected tax, and the town code has to be
// one the town table knows; the second test changes just that field to provoke the refusal.
TEmitenteRps EmitenteBetha()
{
    TEmitenteRps e;
    e.sCnpj = QStringLiteral("11222333000181");
    e.sInscricaoMunicipal = QStringLiteral("12345");
    e.sRazaoSocial = QStringLiteral("Oficina Modelo Ltda");
    e.sEndereco = QStringLiteral("Rua das Flores");
    e.sNumero = QStringLiteral("10");
    e.sBairro = QStringLiteral("Centro");
    e.sCep = QStringLiteral("88000000");
    e.sUF = QStringLiteral("SC");
    e.iCodigoMunicipio = 4205407; // Florianópolis
    e.sItemListaServico = QStringLiteral("14.01");
    e.dAliquota = 2.5;
    return e;
}

// The customer carries a town code but no town name. The name expected later, "Sao Jose/SC", is
// therefore filled in by MontaRpsServicos from 4216602.
TDadosTomador TomadorDaOrdem()
{
    TDadosTomador t;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("11144477735");
    t.RazaoSocial = QStringLiteral("Auto Peças Paulista Ltda");
    t.Endereco.Endereco = QStringLiteral("Av. Brasil");
    t.Endereco.Numero = QStringLiteral("200");
    t.Endereco.Bairro = QStringLiteral("Kobrasol");
    t.Endereco.CodigoMunicipio = QStringLiteral("4216602");
    t.Endereco.UF = QStringLiteral("SC");
    t.Endereco.CEP = QStringLiteral("88102000");
    return t;
}

// Writes a note with the Betha settings. The first test calls it on the built note and again on
// the note read back, so that both texts come from the same configuration and can be compared byte
// for byte.
QByteArray EscreveBetha(TNFSe& n, QStringList& alertas)
{
    TNFSeW w(n);
    // Layout first, then provider and identifier, then GerarXml: the settings have to be in place
    // when the text is generated.
    w.ApplyLayOutXML(ProvedorToLayOutXML(TnfseProvedor::proBetha));
    TNFSeWClass& c = w.NFSeWClass();
    c.Provedor = TnfseProvedor::proBetha;
    c.Identificador = QStringLiteral("Id");
    w.GerarXml();
    // Alerts and text are copied out before returning, because the generator belongs to the local
    // writer and goes with it.
    alertas = c.Gerador.ListaDeAlertas;
    return c.Gerador.ArquivoFormatoXML;
}

} // namespace

TEST(RpsServicos, OrderServicesBecomeABethaRpsThatIsValidatedAndReadBack)
{
    TTesteBanco b;
    // Rows are created parent first: base data, the order, its lines, and the closing with the
    // discount last.
    FixturaNFe::BaseOrdem(*b.dm);
    FixturaNFe::Ordem(*b.dm, kOsRps);
    FixturaNFe::ServicoOrdem(*b.dm, 1, kOsRps, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 1, 80.10, 80.10);
    // 3 x 15.05 is 45.15 but the line's total is 40.00; the difference of 5.15 is this line's own
    // discount.
    FixturaNFe::ServicoOrdem(*b.dm, 2, kOsRps, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 3, 15.05, 40.00);
    // A part, not a service. It must stay out of the note, yet its 50.00 counts in the 175.25 over
    // which the order's discount is shared.
    FixturaNFe::PecaOrdem(*b.dm, 1, kOsRps, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 50,
                          50);
    FixturaNFe::FechaOrdem(*b.dm, kOsRps, 10.00);
    const TFonteNFe fonte = FonteNFe::Le(b.dm->DBAUTO(), TTipoFonteNFe::Ordem, kOsRps);
    ASSERT_TRUE(fonte.bExiste);
    ASSERT_EQ(fonte.servicos.size(), 2u);

    TNFSe nota;
    QString erro;
    ASSERT_TRUE(MontaRpsServicos(fonte, EmitenteBetha(), TomadorDaOrdem(),
                                 {QStringLiteral("41"), QStringLiteral("1"), QDateTime(QDate(2026, 12, 14), QTime(9, 0))},
                                 nota, erro))
        << qPrintable(erro);
    // 80,10 + 3 x 15,05 = 125,25; the second line's own discount is 5,15 (counted once), and the
    // services' share of the order's 10,00 is 10,00 x 125,25 / 175,25 = 7,15; 2.5 % of 112,95.
    const TValores& v = nota.Servico.Valores;
    // Traced in cents: 10.00 x 125.25 / 175.25 = 7.147, rounded to 7.15; 5.15 + 7.15 = 12.30;
    // 125.25 - 12.30 = 112.95; 2.5 % of that is 2.82375, rounded to 2.82.
    EXPECT_EQ(v.ValorServicos.ParaTexto(2), QStringLiteral("125.25"));
    EXPECT_EQ(v.DescontoIncondicionado.ParaTexto(2), QStringLiteral("12.30"));
    EXPECT_EQ(v.BaseCalculo.ParaTexto(2), QStringLiteral("112.95"));
    EXPECT_EQ(v.ValorIss.ParaTexto(2), QStringLiteral("2.82"));
    // The town names come from the codes, without accents and with the state after a slash.
    EXPECT_EQ(nota.PrestadorServico.Endereco.xMunicipio, QStringLiteral("Florianopolis/SC"));
    EXPECT_EQ(nota.Tomador.Endereco.xMunicipio, QStringLiteral("Sao Jose/SC"));

    QStringList alertas;
    const QByteArray rps = EscreveBetha(nota, alertas);
    EXPECT_TRUE(alertas.isEmpty()) << qPrintable(alertas.join('\n'));
    EXPECT_TRUE(rps.contains("<ValorServicos>125.25</ValorServicos>")) << rps.constData();
    EXPECT_TRUE(rps.contains("<Discriminacao>REFERENTE AOS SERVICOS DA OS DE NUMERO: ")) << rps.constData();

    // The program's check before a send, on the schemas it ships, and xmllint on the same.
    QTemporaryDir pasta;
    // The program's check reads the schemas installed in this temporary folder, while xmllint
    // below reads them from the source tree.
    ASSERT_TRUE(InstalarSchemasNFSe(pasta.path()));
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    QString msg;
    EXPECT_TRUE(ValidarRpsNFSe(ssl, TnfseProvedor::proBetha, rps, pasta.path(), msg)) << qPrintable(msg);
    TFamiliaSchemaNFSe familia;
    // ASSERT, because the folder and file names it fills in build the schema path given to
    // xmllint.
    ASSERT_TRUE(FamiliaSchemaNFSe(TnfseProvedor::proBetha, familia));
    const QString lote = pasta.filePath(QStringLiteral("lote.xml"));
    QFile f(lote);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The RPS goes inside its provider's batch frame, so xmllint sees a whole document and not a
    // fragment.
    f.write(LoteValidacaoRps(TnfseProvedor::proBetha, rps));
    // Closing flushes the file; xmllint is another process and would otherwise read it short.
    f.close();
    QByteArray saida;
    // With --nonet, imports are not fetched from the network. Exit code 0 means valid, and the
    // captured output becomes the failure text.
    EXPECT_EQ(ExecutaPrograma(QStringLiteral("xmllint"),
                              {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                               QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/") + familia.Pasta + QLatin1Char('/') +
                                   familia.Arquivo,
                               lote},
                              &saida),
              0)
        << saida.constData();

    TNFSe lida;
    TNFSeR r(lida);
    // The reader needs the provider and the text before LerXml runs.
    r.Provedor = TnfseProvedor::proBetha;
    r.Leitor.Arquivo = rps;
    ASSERT_TRUE(r.LerXml()) << qPrintable(r.MsgErro);
    EXPECT_EQ(lida.IdentificacaoRps.Numero, QStringLiteral("41"));
    EXPECT_EQ(lida.Servico.Valores.ValorServicos, v.ValorServicos);
    EXPECT_EQ(lida.Servico.Valores.ValorIss, v.ValorIss);
    // The written text has "C" where the note had "Ç". The replace edits the note in place, so a
    // comparison added after this line would see the changed description.
    EXPECT_EQ(lida.Servico.Discriminacao, nota.Servico.Discriminacao.replace(QStringLiteral("Ç"), QStringLiteral("C")));
    EXPECT_EQ(lida.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
    EXPECT_EQ(lida.Tomador.Endereco.xMunicipio, QStringLiteral("Sao Jose/SC"));
    QStringList alertas2;
    // Writing the note that was read has to give the same bytes, which also covers fields not
    // compared one by one above.
    EXPECT_EQ(EscreveBetha(lida, alertas2).toStdString(), rps.toStdString());
}

// An order without services, or an issuer in a town the table lacks, makes no note.
TEST(RpsServicos, NoServiceOrUnknownIssuerTownMakesNoNote)
{
    // Marked as existing and numbered, but with no service: it passes the existence check and
    // stops at the next one. One empty service is enough for comServico to get as far as the town
    // check.
    TFonteNFe semServicos;
    semServicos.bExiste = true;
    semServicos.sNumero = QStringLiteral("9");
    TFonteNFe comServico = semServicos;
    comServico.servicos.push_back({});
    const TFonteNFe inexistente;
    TEmitenteRps foraDaTabela = EmitenteBetha();
    foraDaTabela.iCodigoMunicipio = 4299999;
    // The source is held by reference, so the three sources must be declared before the table and
    // outlive it; the issuer is copied.
    const struct {
        const char* caso;
        const TFonteNFe& fonte;
        TEmitenteRps emitente;
        const char* mensagem;
    } casos[] = {
        {"documento inexistente", inexistente, EmitenteBetha(), "não existe"},
        {"sem serviços", semServicos, EmitenteBetha(), "O documento 9 não tem serviços"},
        {"município do emitente fora da tabela", comServico, foraDaTabela, "O município do emitente (4299999)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TNFSe nota;
        // A value set beforehand shows that a refusal leaves the caller's note untouched.
        nota.Numero = QStringLiteral("antes");
        QString erro;
        EXPECT_FALSE(MontaRpsServicos(c.fonte, c.emitente, TomadorDaOrdem(), {}, nota, erro));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << qPrintable(erro);
        EXPECT_EQ(nota.Numero, QStringLiteral("antes"));
    }
}
