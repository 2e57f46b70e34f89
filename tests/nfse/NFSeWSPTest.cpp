// The São Paulo city RPS: the signature text field by field, its RSA-SHA1 signature checked by
// the openssl tool against the test PKI's certificate, the cancellation text, the written RPS
// inside a batch accepted by xmllint against the city's PedidoEnvioLoteRPS schema, and the
// layout's element rules; the readers of its RPS and of its issued note.
#include "NFSeWTeste.h"

#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRSP.h"
#include "dfe/nfse/NFSeWSP.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;
using P = TnfseProvedor;
using NFSeWTeste::CampoRps;
using NFSeWTeste::XmllintRps;

namespace {

// Points into the source tree, so xmllint reads the schemas where they are kept. The trailing
// slash matters because a test appends the file name directly.
const QString kSchemasSP = QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/PAULISTANA/");

// RPS 4521 series A of 14/12/2026, R$ 1,500.00 of item 14.01 at 5 %, to a taker with a CNPJ.
void PreencheNotaSP(TNFSe& n)
{
    n.IdentificacaoRps.Numero = QStringLiteral("4521");
    n.IdentificacaoRps.Serie = QStringLiteral("A");
    // Dates are held as a count of days with the time as its fraction. The 10:30 takes no part in
    // what the tests expect: the signature text has 20261214 and the XML 2026-12-14.
    n.DataEmissao = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    n.Prestador.InscricaoMunicipal = QStringLiteral("12345678");
    n.TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribnoMun;
    n.Servico.Valores.ValorServicos = TDecimal4::DeDouble(1500.0);
    // The rate is given as a percentage. The writer divides it by 100, so 5.0 comes out as 0.05 in
    // AliquotaServicos.
    n.Servico.Valores.Aliquota = TDecimal4::DeDouble(5.0);
    // The dot is dropped on output: 1401 in CodigoServico and, padded to five digits, 01401 in the
    // signature text.
    n.Servico.ItemListaServico = QStringLiteral("14.01");
    // The accents here and in the taker's name are deliberate input for the round trip, which
    // expects them gone from the RPS.
    n.Servico.Discriminacao = QStringLiteral("Troca de óleo e alinhamento");
    TDadosTomador& t = n.Tomador;
    // Punctuated on purpose: the signature text and the CNPJ element must both carry just the 14
    // digits.
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("11.222.333/0001-81");
    t.RazaoSocial = QStringLiteral("Oficina São João Ltda");
    t.Endereco.Endereco = QStringLiteral("Rua das Flores");
    t.Endereco.Numero = QStringLiteral("100");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    t.Endereco.UF = QStringLiteral("SP");
    t.Endereco.CEP = QStringLiteral("01010-000");
    t.Contato.Email = QStringLiteral("contato@exemplo.com");
}

// Gives the tests one signing object loaded with the test company's certificate. It is built on
// the first call and kept in static storage, so the returned reference stays valid and whatever a
// test changes in it is seen by later callers in the same process.
TDFeSSL& SslEmpresa()
{
    static TDFeSSL ssl;
    // Set only after the last setter, so the certificate and password are loaded once and later
    // calls go straight to the return.
    static bool pronto = false;
    if (!pronto) {
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLXmlSignLib(xsXmlSec);
        ssl.SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
        ssl.SetSenha(PkiFiscal().senha);
        pronto = true;
    }
    return ssl;
}

// Runs the writer over the note with the São Paulo layout and returns the XML bytes. The note is
// taken by non-const reference because the writer works on the caller's object. An unsigned note
// still gives a full RPS, with the lack reported in the alerts, so a caller who wants a signed one
// calls GerarAssinaturaSP first.
QByteArray GeraRpsSP(TNFSe& n, QStringList* alertas = nullptr)
{
    TNFSeW w(n);
    // The layout is applied before NFSeWClass() is used, since the provider, URL and service set
    // below belong to the writer of that layout.
    w.ApplyLayOutXML(TLayOutXML::loSP);
    w.NFSeWClass().Provedor = P::proSP;
    w.NFSeWClass().URL = QStringLiteral("http://www.prefeitura.sp.gov.br/nfe");
    w.NFSeWClass().ServicoEnviar = QStringLiteral("PedidoEnvioLoteRPS_v01.xsd");
    w.GerarXml();
    // Copied after GerarXml, which is what fills the list, and before w goes out of scope with its
    // generator. Callers who pass no list ignore the alerts.
    if (alertas)
        *alertas = w.NFSeWClass().Gerador.ListaDeAlertas;
    return w.NFSeWClass().Gerador.ArquivoFormatoXML;
}

} // namespace

// The text, field by field, of the usual note, and its length for the other parties.
TEST(NFSeSPAssinatura, TextoCampoACampo)
{
    TNFSe n;
    PreencheNotaSP(n);
    const QString t = TextoAssinaturaSP(n);
    // The widths add up as 8 registration + 5 series + 12 number + 8 date + 3 one-letter codes +
    // 15 services + 15 deductions + 5 service code + 1 document kind + 14 document = 86.
    EXPECT_EQ(t.size(), 86);
    // Amounts are in cents without a separator, so 1500.00 becomes 150000 padded to 15 digits. The
    // series is padded with spaces on the right, the numbers with zeros on the left. The last
    // field opens with 2 for a CNPJ, followed by its 14 digits.
    EXPECT_EQ(t.toStdString(), std::string("12345678") + "A    " + "000000004521" + "20261214" + "T" + "N" + "N" +
                                   "000000000150000" + "000000000000000" + "01401" + "211222333000181");

    // One change to the usual note and what it does to the text. The change is a plain function
    // pointer, so the lambdas in the table must not capture anything.
    struct TCaso {
        const char* nome;
        void (*muda)(TNFSe&);
        int tamanho;
        const char* trecho; // where it shows in the text
    };
    // Each fragment takes in part of a neighbouring field, so a match also fixes the position. A
    // CPF gives kind 1 and is padded to 14 digits, and no document gives kind 3 and 14 zeros.
    // Withheld ISS writes S in the third code, while substituted ISS writes nothing there, which
    // is why that text has 85 characters.
    const TCaso casos[] = {
        {"tomador com CPF", [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("111.444.777-35"); },
         86, "100011144477735"},
        {"tomador sem documento", [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, 86,
         "01401300000000000000"},
        {"ISS substituído",
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; }, 85, "TN000"},
        {"ISS retido", [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, 86,
         "TNS000"},
        {"intermediário com CNPJ",
         [](TNFSe& x) {
             // An intermediary adds 16 characters after the taker: kind 2, the 14 digits and the N
             // of its own ISS flag, so 86 + 16 = 102.
             x.IntermediarioServico.CpfCnpj = QStringLiteral("11222333000181");
             x.IntermediarioServico.IssRetido = TnfseSituacaoTributaria::stNormal;
         },
         102, "211222333000181211222333000181N"},
        {"inscrição de 9 dígitos cortada em 8", [](TNFSe& x) { x.Prestador.InscricaoMunicipal = QStringLiteral("123456789"); },
         86, "12345678A    "},
        {"cancelado e 1500.50", [](TNFSe& x) {
             // Status is the second of the three codes, giving T, C, N. The amount 1500.50 follows
             // as 150050 cents, which shows that the cents are kept and not rounded away.
             x.Status = TnfseStatusRPS::srCancelado;
             x.Servico.Valores.ValorServicos = TDecimal4::DeDouble(1500.5);
         }, 86, "TCN000000000150050"},
    };
    for (const TCaso& c : casos) {
        // A fresh note for each case, so one change cannot carry over into the next.
        TNFSe m;
        PreencheNotaSP(m);
        c.muda(m);
        const QString texto = TextoAssinaturaSP(m);
        EXPECT_EQ(texto.size(), c.tamanho) << c.nome << ": " << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String(c.trecho))) << c.nome << ": " << texto.toStdString();
    }
}

// The cancellation text is the municipal registration in 8 digits followed by the note number in
// 12, always 20 characters in these cases. Short values are padded with zeros on the left, long
// ones lose their last digits.
TEST(NFSeSPAssinatura, TextoDoCancelamento)
{
    EXPECT_EQ(TextoCancelamentoSP(QStringLiteral("24680"), QStringLiteral("89")).toStdString(),
              "00024680000000000089");
    // The outer spaces go before the cut: " 123456789 " becomes 12345678, and the 13-digit number
    // keeps its first 12 digits.
    EXPECT_EQ(TextoCancelamentoSP(QStringLiteral(" 123456789 "), QStringLiteral("1234567890123")).toStdString(),
              "12345678123456789012");
}

// The signatures of the RPS text and of the cancellation text verify with the certificate's
// public key by an independent verifier.
TEST(NFSeSPAssinatura, VerificadaPeloOpenssl)
{
    TNFSe n;
    PreencheNotaSP(n);
    // Signs the note's text and stores the result in n.Assinatura as base64, the form that the
    // check below decodes.
    GerarAssinaturaSP(SslEmpresa(), n);
    // Stops the test here, since an empty signature would make the openssl steps pointless.
    ASSERT_FALSE(n.Assinatura.isEmpty());

    // Holds the certificate, the key and the files the lambda writes, and removes them when the
    // test ends. It has to outlive every use of the lambda, which captures it by reference.
    QTemporaryDir d;
    const QString pfx = d.filePath(QStringLiteral("empresa.pfx"));
    QFile f(pfx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PkiFiscal().clienteEmpresaPfx);
    // Closing flushes the data to disk, which must happen before openssl opens the file by its
    // path.
    f.close();
    const QString cert = d.filePath(QStringLiteral("empresa.pem"));
    const QString chave = d.filePath(QStringLiteral("publica.pem"));
    // The password reaches openssl through the environment, named by the env: argument, so it does
    // not show in the command line. The variable is needed just for the pkcs12 call and is removed
    // after it.
    qputenv("QUELLOX_SENHA_PFX_TESTE", PkiFiscal().senha);
    QByteArray saida;
    // Takes the client certificate alone out of the PFX: -nokeys leaves the private key out and
    // -clcerts leaves the CA certificates out.
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("openssl"),
                              {QStringLiteral("pkcs12"), QStringLiteral("-in"), pfx, QStringLiteral("-nokeys"),
                               QStringLiteral("-clcerts"), QStringLiteral("-passin"),
                               QStringLiteral("env:QUELLOX_SENHA_PFX_TESTE"), QStringLiteral("-out"), cert},
                              &saida),
              0)
        << saida.toStdString();
    qunsetenv("QUELLOX_SENHA_PFX_TESTE");
    // The verify option of dgst wants a bare public key, not a certificate, so the key is written
    // to its own PEM file.
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("openssl"),
                              {QStringLiteral("x509"), QStringLiteral("-in"), cert, QStringLiteral("-pubkey"),
                               QStringLiteral("-noout"), QStringLiteral("-out"), chave},
                              &saida),
              0)
        << saida.toStdString();

    // Returns an empty string when openssl accepts the signature and its output otherwise, so a
    // failed comparison shows the reason. Each call overwrites the same two files.
    const auto verifica = [&](const QString& texto, const QString& assinaturaBase64) {
        const QString dados = d.filePath(QStringLiteral("texto.txt"));
        const QString sig = d.filePath(QStringLiteral("texto.sig"));
        QFile a(dados), b(sig);
        // The return type is deduced, so this branch must build a std::string like the final
        // return does; a bare literal would not compile.
        if (!a.open(QIODevice::WriteOnly) || !b.open(QIODevice::WriteOnly))
            return std::string("não gravou");
        // The signature covers the Latin-1 bytes of the text, so the file must hold the same
        // encoding with no line end added.
        a.write(texto.toLatin1());
        b.write(QByteArray::fromBase64(assinaturaBase64.toLatin1()));
        // Both files are closed before the program runs, otherwise openssl could read them while
        // data is still in the buffers.
        a.close();
        b.close();
        QByteArray s;
        const int rc = ExecutaPrograma(QStringLiteral("openssl"),
                                       {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"),
                                        chave, QStringLiteral("-signature"), sig, dados},
                                       &s);
        return rc == 0 ? std::string() : s.toStdString();
    };
    // The text is built again from the note after signing. It must come out the same, so the
    // stored signature can have no influence on the signed text.
    EXPECT_EQ(verifica(TextoAssinaturaSP(n), n.Assinatura), "");
    const QString textoCancela = TextoCancelamentoSP(QStringLiteral("24680"), QStringLiteral("89"));
    EXPECT_EQ(verifica(textoCancela, AssinarTextoSP(SslEmpresa(), textoCancela)), "");
    // Another text does not verify with the same signature.
    EXPECT_NE(verifica(textoCancela + QLatin1Char('0'), AssinarTextoSP(SslEmpresa(), textoCancela)), "");
}

// The signed RPS inside the city's batch passes its schema, by xmllint and by the program's own
// check on the shipped schemas.
TEST(NFSeSPEscritor, LoteAceitoPeloSchemaDaCidade)
{
    TNFSe n;
    PreencheNotaSP(n);
    // Comes before the XML is generated, because the writer copies n.Assinatura as it stands and
    // raises an alert when it is empty.
    GerarAssinaturaSP(SslEmpresa(), n);
    QStringList alertas;
    const QByteArray rps = GeraRpsSP(n, &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rps.startsWith("<RPS><Assinatura>")) << rps.toStdString();
    // xmllint needs a whole document of the schema's root, so the lone RPS is first wrapped in the
    // city's batch.
    const QByteArray lote = LoteValidacaoRps(P::proSP, rps);
    // An empty result means that xmllint accepted the batch; anything else is shown as the
    // difference.
    EXPECT_EQ(XmllintRps(lote, kSchemasSP + QStringLiteral("PedidoEnvioLoteRPS_v01.xsd")).toStdString(), "");

    QTemporaryDir pasta;
    // Puts the shipped schemas into an empty folder, which the program's own check then reads. The
    // check is given the RPS itself, not the batch made above.
    ASSERT_TRUE(InstalarSchemasNFSe(pasta.path()));
    QString msg;
    EXPECT_TRUE(ValidarRpsNFSe(SslEmpresa(), P::proSP, rps, pasta.path(), msg)) << msg.toStdString();
    // Counter-check: the key element is renamed in both its opening and closing tags, so the XML
    // stays well formed and the refusal comes from the schema rather than from a parsing error.
    QByteArray semChave = rps;
    semChave.replace(QByteArray("<ChaveRPS>"), QByteArray("<Chave>")).replace("</ChaveRPS>", "</Chave>");
    EXPECT_FALSE(ValidarRpsNFSe(SslEmpresa(), P::proSP, semChave, pasta.path(), msg));
}

// The layout's element rules, one note per case.
TEST(NFSeSPEscritor, RegrasDosElementos)
{
    // One change to the usual note, the element to look up and its expected text. "(ausente)" is
    // what CampoRps gives for an element that is not there, as distinct from "" for one that is
    // there but empty.
    struct TCaso {
        const char* nome;
        void (*muda)(TNFSe&);
        const char* tag;
        const char* esperado;
    };
    // Whole amounts lose their decimals (1500) while others keep two (1500.50). The rate is the
    // percentage over 100 without trailing zeros, so 2.5 gives 0.025. Zero is treated by element:
    // deductions and the rate are written as 0, PIS is left out. The empty lambdas check the usual
    // note unchanged.
    const TCaso casos[] = {
        {"valor inteiro sem decimais", [](TNFSe&) {}, "ValorServicos", "1500"},
        {"dedução zero escrita", [](TNFSe&) {}, "ValorDeducoes", "0"},
        {"valor com centavos", [](TNFSe& x) { x.Servico.Valores.ValorServicos = TDecimal4::DeDouble(1500.5); },
         "ValorServicos", "1500.50"},
        {"alíquota 5", [](TNFSe&) {}, "AliquotaServicos", "0.05"},
        {"alíquota 2,5", [](TNFSe& x) { x.Servico.Valores.Aliquota = TDecimal4::DeDouble(2.5); }, "AliquotaServicos",
         "0.025"},
        {"alíquota zero", [](TNFSe& x) { x.Servico.Valores.Aliquota = TDecimal4(); }, "AliquotaServicos", "0"},
        {"tipo conjugada", [](TNFSe& x) { x.IdentificacaoRps.Tipo = TnfseTipoRPS::trNFConjugada; }, "TipoRPS",
         "RPS-M"},
        {"cancelado", [](TNFSe& x) { x.Status = TnfseStatusRPS::srCancelado; }, "StatusRPS", "C"},
        {"ISS retido", [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; },
         "ISSRetido", "true"},
        {"código de serviço só dígitos", [](TNFSe&) {}, "CodigoServico", "1401"},
        {"data", [](TNFSe&) {}, "DataEmissao", "2026-12-14"},
        {"PIS zero omitido", [](TNFSe&) {}, "ValorPIS", "(ausente)"},
        {"tomador com CNPJ", [](TNFSe&) {}, "CNPJ", "11222333000181"},
        {"tomador sem documento", [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, "CPFCNPJTomador",
         "(ausente)"},
        {"endereço sempre escrito", [](TNFSe& x) { x.Tomador = TDadosTomador(); }, "EnderecoTomador", ""},
        {"intermediário só com e-mail nada escreve",
         [](TNFSe& x) { x.IntermediarioServico.EMail = QStringLiteral("i@exemplo.com"); }, "EmailIntermediario",
         "(ausente)"},
        {"intermediário com CNPJ",
         [](TNFSe& x) {
             // Paired with the case above: the e-mail alone writes nothing, and the same e-mail
             // appears once the intermediary has a document.
             x.IntermediarioServico.CpfCnpj = QStringLiteral("11222333000181");
             x.IntermediarioServico.EMail = QStringLiteral("i@exemplo.com");
         },
         "EmailIntermediario", "i@exemplo.com"},
    };
    for (const TCaso& c : casos) {
        TNFSe n;
        PreencheNotaSP(n);
        c.muda(n);
        const QByteArray rps = GeraRpsSP(n);
        // The whole RPS goes into the failure message, since the cause is often in a neighbouring
        // element.
        EXPECT_EQ(CampoRps(rps, c.tag).toStdString(), c.esperado) << c.nome << "\n" << rps.toStdString();
    }
}

// The empty signature and the substituted ISS are alerts, and the RPS is still complete.
TEST(NFSeSPEscritor, AlertasSemInterromper)
{
    // The note is left unsigned on purpose, and the substituted ISS has no value of its own in the
    // layout, so both alerts are raised in a single run.
    TNFSe n;
    PreencheNotaSP(n);
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
    QStringList alertas;
    const QByteArray rps = GeraRpsSP(n, &alertas);
    // The alerts are joined before the search, so the test depends on neither their order nor
    // their exact wording.
    EXPECT_TRUE(alertas.join(QLatin1Char('\n')).contains(QLatin1String("Assinatura")));
    EXPECT_TRUE(alertas.join(QLatin1Char('\n')).contains(QLatin1String("ISSRetido")));
    EXPECT_TRUE(rps.endsWith("</RPS>")) << rps.toStdString();
    // The element is kept but empty, matching the signature text, where the same situation drops
    // the letter.
    EXPECT_TRUE(rps.contains("<ISSRetido/>")) << rps.toStdString();

    TNFSe m;
    TNFSeW w(m);
    w.ApplyLayOutXML(TLayOutXML::loSP);
    // Set after the writer was built on m and before GerarXml. The expected file name shows that
    // the writer works on the caller's note and not on an earlier copy.
    m.IdentificacaoRps.Numero = QStringLiteral("A-77");
    w.GerarXml();
    // The file name keeps only the digits of the number, so A-77 gives 77.xml.
    EXPECT_EQ(w.NFSeWClass().ObterNomeArquivo().toStdString(), "77.xml");
}

// The RPS the writer gives reads back into the values it was written from, by the layout's reader
// alone and through the reader frame, which adds the service item in its normal form.
TEST(NFSeSPLeitura, RpsDeIdaEVolta)
{
    TNFSe n;
    PreencheNotaSP(n);
    // Status, taxation, ISS and PIS are moved away from the usual note's values, so a reader that
    // skipped one of these elements would not match by chance.
    n.Status = TnfseStatusRPS::srCancelado;
    n.TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribnoMunSuspensa;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.ValorPis = TDecimal4::DeDouble(9.75);
    n.Assinatura = QStringLiteral("QUJD");
    const QByteArray rps = GeraRpsSP(n);
    // The same XML is read by both routes, and the checks after the branch hold for both. What
    // differs between them is tested inside the branch.
    for (const bool peloLeitor : {false, true}) {
        SCOPED_TRACE(peloLeitor ? "TNFSeR" : "LerRPS_SP");
        TNFSe lida;
        // The frame is built in both passes and fills lida directly. When the layout's reader is
        // called alone, just its Leitor is borrowed.
        TNFSeR r(lida);
        TLeitor& l = r.Leitor;
        l.Arquivo = rps;
        if (peloLeitor) {
            // The provider is set before LerXml, and the São Paulo layout is expected in LayoutXML
            // afterwards.
            r.Provedor = P::proSP;
            ASSERT_TRUE(r.LerXml()) << r.MsgErro.toStdString();
            EXPECT_EQ(r.LayoutXML, TLayOutXML::loSP);
            EXPECT_EQ(lida.Servico.ItemListaServico, QStringLiteral("14.01"));
            EXPECT_FALSE(lida.Servico.xItemListaServico.isEmpty());
        } else {
            // An assertion that ends the test, as the field checks below mean nothing on a note
            // that was not read.
            ASSERT_TRUE(LerRPS_SP(l, lida));
            // The reader's group is the RPS again, for the service item.
            EXPECT_TRUE(l.Grupo.startsWith("<RPS>"));
        }
        EXPECT_EQ(lida.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
        EXPECT_EQ(lida.IdentificacaoRps.Serie, QStringLiteral("A"));
        // For an RPS the identifier is the number alone; an issued note adds the series to it, as
        // in 4521A.
        EXPECT_EQ(lida.InfID.ID, QStringLiteral("4521"));
        EXPECT_EQ(lida.Prestador.InscricaoMunicipal, QStringLiteral("12345678"));
        // Only the date is compared, because the RPS carries no time and the original 10:30 cannot
        // come back.
        EXPECT_EQ(ZvUtil::DaysToDateTime(lida.DataEmissaoRps).date(), QDate(2026, 12, 14));
        EXPECT_EQ(lida.Status, TnfseStatusRPS::srCancelado);
        EXPECT_EQ(lida.TipoTributacaoRPS, TnfseTTributacaoRPS::ttTribnoMunSuspensa);
        EXPECT_EQ(lida.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(lida.Servico.Valores.ValorServicos.ParaTexto(2), QStringLiteral("1500.00"));
        EXPECT_EQ(lida.Servico.Valores.ValorPis.ParaTexto(2), QStringLiteral("9.75"));
        // The rate comes back as the fraction in the XML, not as the percentage that was written:
        // 5.0 goes out as 0.05 and is read as 0.0500.
        EXPECT_EQ(lida.Servico.Valores.Aliquota.ParaTexto(4), QStringLiteral("0.0500"));
        // CodigoServico is read as the municipal code in its undotted form, by either route. The
        // dotted 14.01 in ItemListaServico is checked above for the frame alone.
        EXPECT_EQ(lida.Servico.CodigoTributacaoMunicipio, QStringLiteral("1401"));
        // The writer takes the accents off by default.
        EXPECT_EQ(lida.Servico.Discriminacao, QStringLiteral("Troca de oleo e alinhamento"));
        // The service description is also copied into the additional information.
        EXPECT_EQ(lida.OutrasInformacoes, lida.Servico.Discriminacao);
        EXPECT_EQ(lida.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(lida.Tomador.RazaoSocial, QStringLiteral("Oficina Sao Joao Ltda"));
        EXPECT_EQ(lida.Tomador.Endereco.CodigoMunicipio, QStringLiteral("3550308"));
        // The postal code went in as 01010-000 and returns as digits, keeping its leading zero
        // because it is text.
        EXPECT_EQ(lida.Tomador.Endereco.CEP, QStringLiteral("01010000"));
    }

    // A taxation code as it may stand in the XML and the value it must be read as.
    struct TCodigo {
        const char* texto;
        TnfseTTributacaoRPS esperado;
    };
    // A lower-case x is still read as suspended, and the unlisted Z falls back to ttTribnoMun
    // instead of failing.
    for (const TCodigo& c : {TCodigo{"x", TnfseTTributacaoRPS::ttTribnoMunSuspensa},
                             TCodigo{"Z", TnfseTTributacaoRPS::ttTribnoMun}}) {
        TLeitor m;
        // The smallest RPS that carries the code. The other elements are absent, so only the
        // taxation is checked afterwards.
        m.Arquivo = QByteArray("<RPS><TributacaoRPS>") + c.texto + "</TributacaoRPS></RPS>";
        TNFSe x;
        LerRPS_SP(m, x);
        EXPECT_EQ(x.TipoTributacaoRPS, c.esperado) << c.texto;
    }
}

// An issued note of the city: its values, keys and parties, and the rules of its codes.
TEST(NFSeSPLeitura, NotaEmitida)
{
    // The note has no ISSRetido and no deductions, and it gives the city only as a code. The
    // checks below rely on these gaps as much as on the values present.
    const QByteArray nfe =
        "<NFe><Assinatura>QUJD</Assinatura><ChaveNFe><InscricaoPrestador>24680</InscricaoPrestador>"
        "<NumeroNFe>89</NumeroNFe><CodigoVerificacao>AB12CD34</CodigoVerificacao></ChaveNFe>"
        "<DataEmissaoNFe>2026-12-14T10:31:00</DataEmissaoNFe><NumeroLote>321</NumeroLote>"
        "<ChaveRPS><InscricaoPrestador>24680</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>4521</NumeroRPS>"
        "</ChaveRPS><TipoRPS>RPS</TipoRPS><DataEmissaoRPS>2026-12-14</DataEmissaoRPS>"
        "<CPFCNPJPrestador><CNPJ>11222333000181</CNPJ></CPFCNPJPrestador>"
        "<RazaoSocialPrestador>Oficina Modelo</RazaoSocialPrestador><EnderecoPrestador><TipoLogradouro>R"
        "</TipoLogradouro><Logradouro>das Flores</Logradouro><NumeroEndereco>10</NumeroEndereco><Bairro>Centro"
        "</Bairro><Cidade>3550308</Cidade><UF>SP</UF><CEP>1010000</CEP></EnderecoPrestador>"
        "<StatusNFe>C</StatusNFe><TributacaoNFe>T</TributacaoNFe><OpcaoSimples>0</OpcaoSimples>"
        "<ValorServicos>1500</ValorServicos><CodigoServico>1401</CodigoServico><AliquotaServicos>0.05"
        "</AliquotaServicos><ValorISS>75</ValorISS><CPFCNPJTomador><CPF>11144477735</CPF></CPFCNPJTomador>"
        "<RazaoSocialTomador>João</RazaoSocialTomador><EnderecoTomador><Logradouro>Av. Brasil</Logradouro>"
        "<Cidade>3550308</Cidade></EnderecoTomador><Discriminacao>Troca de óleo</Discriminacao></NFe>";
    // The note sits inside a query reply after an empty header, so the readers must find the NFe
    // group by themselves rather than expect it at the start.
    const QByteArray texto = TLeitor::TextoDeArquivo("<RetornoConsulta><Cabecalho/>" + nfe + "</RetornoConsulta>");
    for (const bool peloLeitor : {false, true}) {
        SCOPED_TRACE(peloLeitor ? "TNFSeR" : "LerNFSe_SP");
        TNFSe n;
        TNFSeR r(n);
        TLeitor& l = r.Leitor;
        l.Arquivo = texto;
        if (peloLeitor) {
            r.Provedor = P::proSP;
            ASSERT_TRUE(r.LerXml()) << r.MsgErro.toStdString();
            EXPECT_EQ(r.LayoutXML, TLayOutXML::loSP);
            // The frame turns the city's 1401 into the dotted item; the layout's reader alone
            // leaves the code as it came, as the other branch expects.
            EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("14.01"));
        } else {
            ASSERT_TRUE(LerNFSe_SP(l, n));
            EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("1401"));
            // After reading, the current group is the note itself and no longer the surrounding
            // reply.
            EXPECT_TRUE(l.Grupo.startsWith("<NFe>"));
        }
        EXPECT_EQ(n.Numero, QStringLiteral("89"));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("AB12CD34"));
        // The single NumeroLote element fills both the protocol and the batch number.
        EXPECT_EQ(n.Protocolo, QStringLiteral("321"));
        EXPECT_EQ(n.NumeroLote, QStringLiteral("321"));
        // Unlike the RPS date, the issue date of the note has a time, and it must survive the
        // conversion to days and back.
        EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao), QDateTime(QDate(2026, 12, 14), QTime(10, 31)));
        EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("4521"));
        // Number and series of the RPS joined without a separator: 4521 and A.
        EXPECT_EQ(n.InfID.ID, QStringLiteral("4521A"));
        EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal, QStringLiteral("24680"));
        EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(n.PrestadorServico.Endereco.TipoLogradouro, QStringLiteral("R"));
        // The XML has only the code 3550308, so the name is looked up from it. Just the beginning
        // is compared, which leaves room for text after the name.
        EXPECT_TRUE(n.PrestadorServico.Endereco.xMunicipio.startsWith(QStringLiteral("Sao Paulo")))
            << n.PrestadorServico.Endereco.xMunicipio.toStdString();
        // The single C in StatusNFe has to set both the status and the separate cancelled flag.
        EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
        EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
        EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
        // No ISSRetido element: withheld.
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        // One ValorServicos of 1500 feeds all five amounts: with no deductions in the note, the
        // calculation base and the net value equal the service value, in the service's values and
        // in the note's own.
        for (const TDecimal4& v : {n.Servico.Valores.ValorServicos, n.Servico.Valores.BaseCalculo,
                                   n.Servico.Valores.ValorLiquidoNfse, n.ValoresNfse.BaseCalculo,
                                   n.ValoresNfse.ValorLiquidoNfse})
            EXPECT_EQ(v.ParaTexto(2), QStringLiteral("1500.00"));
        // Comes from the ValorISS element and agrees with 1500 × 0.05 = 75.
        EXPECT_EQ(n.ValoresNfse.ValorIss.ParaTexto(2), QStringLiteral("75.00"));
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
        EXPECT_EQ(n.Tomador.Endereco.Endereco, QStringLiteral("Av. Brasil"));
        EXPECT_EQ(n.Servico.Discriminacao, QString::fromUtf8("Troca de óleo"));
    }

    // A reply with no NFe group gives false, so a caller can tell an empty query from a note that
    // was read.
    TLeitor vazio;
    vazio.Arquivo = "<RetornoConsulta><Cabecalho/></RetornoConsulta>";
    TNFSe x;
    EXPECT_FALSE(LerNFSe_SP(vazio, x));
}
