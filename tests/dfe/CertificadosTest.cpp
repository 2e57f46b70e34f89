// Certificates through the facade: A1 PFX files and bytes (modern and legacy encryption), the
// record's fields and the names they are derived from, the load errors, the password kept only
// scrambled, the CNPJ check against the certificate, digests and signed digests, the store over
// a folder of PFX files and over a SoftHSM token.
#include "PkiTeste.h"
#include "support/SenhasTeste.h"

#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/OpenSSLCert.h"
#include "core/Utf8.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString ErroCert(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

void PreparaA1(TDFeSSL& ssl, const QString& arquivo)
{
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetArquivoPFX(TPkiTeste::Instancia().Caminho(arquivo));
    ssl.SetSenha(TPkiTeste::kSenha);
}
} // namespace

TEST(Certificados, A1DoArquivoPreencheORegistro)
{
    struct Caso { const char* arquivo; const char* serie; const char* razao; const char* cnpj; QDateTime venc; };
    const Caso casos[] = {
        {"a1.pfx", TPkiTeste::kSerieA1, "OFICINA TESTE LTDA", "11222333000181", QDateTime({2049, 12, 31}, {23, 59, 59}, Qt::UTC)},
        {"a1-legado.pfx", TPkiTeste::kSerieA1, "OFICINA TESTE LTDA", "11222333000181", QDateTime({2049, 12, 31}, {23, 59, 59}, Qt::UTC)},
        // No colon in the common name: the CNPJ comes from the ICP-Brasil otherName.
        {"outro.pfx", TPkiTeste::kSerieOutroNome, "OFICINA FILIAL LTDA", "11222333000262", QDateTime({2049, 12, 31}, {23, 59, 59}, Qt::UTC)},
        // A person's certificate: the CPF after the birth date.
        {"cpf.pfx", TPkiTeste::kSerieCpf, "JOSE DA SILVA", "11144477735", QDateTime({2049, 12, 31}, {23, 59, 59}, Qt::UTC)},
        // The otherName's CNPJ in a printable string: only its content counts.
        {"texto.pfx", TPkiTeste::kSerieTexto, "OFICINA TERCEIRA LTDA", "11222333000343", QDateTime({2049, 12, 31}, {23, 59, 59}, Qt::UTC)},
        {"vencido.pfx", TPkiTeste::kSerieVencido, "OFICINA TESTE LTDA", "11222333000181", QDateTime({2020, 1, 1}, {12, 0, 0}, Qt::UTC)},
        // A two-digit year of 99 is 1999 (the X.509 rule), not 2099: the expired certificate is not
        // taken for one valid for another century.
        {"antigo.pfx", TPkiTeste::kSerieAntigo, "OFICINA TESTE LTDA", "11222333000181", QDateTime({1999, 12, 31}, {23, 59, 59}, Qt::UTC)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        TDFeSSL ssl;
        PreparaA1(ssl, c.arquivo);
        EXPECT_FALSE(ssl.GetCertificadoLido());
        // Reading a datum loads the certificate.
        EXPECT_EQ(ssl.GetCertNumeroSerie(), QString::fromLatin1(c.serie));
        EXPECT_TRUE(ssl.GetCertificadoLido());
        EXPECT_EQ(ssl.GetCertRazaoSocial(), QString::fromLatin1(c.razao));
        EXPECT_EQ(ssl.GetCertCNPJ(), QString::fromLatin1(c.cnpj));
        EXPECT_EQ(ssl.GetCertDataVenc(), c.venc);
        EXPECT_EQ(ssl.GetCertCertificadora(), QStringLiteral("AC TESTE"));
        EXPECT_EQ(ssl.GetCertIssuerName(), QStringLiteral("C=BR, O=ICP-Brasil, CN=AC TESTE RFB v5"));
        EXPECT_TRUE(ssl.GetCertSubjectName().startsWith(QStringLiteral("C=BR, O=ICP-Brasil, OU=Teste, CN=")));
        // The DER is the signer's certificate itself.
        const QByteArray pem = TPkiTeste::Instancia().Le(QString::fromLatin1(c.arquivo).section('.', 0, 0).remove("-legado") + ".pem");
        QByteArray b64 = pem;
        b64.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "").replace("\n", "");
        EXPECT_EQ(ssl.GetDadosCertificado().DERBase64, b64);
    }
}

TEST(Certificados, ErrosDeCarga)
{
    const TPkiTeste& pki = TPkiTeste::Instancia();
    struct Caso { std::function<void(TDFeSSL&)> prepara; QString erro; };
    const Caso casos[] = {
        {[](TDFeSSL&) {}, s("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"")},
        {[](TDFeSSL& ssl) { ssl.SetNumeroSerie("1A2B"); },
         s("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"")},
        {[&](TDFeSSL& ssl) { ssl.SetArquivoPFX(pki.Caminho("nao-existe.pfx")); },
         QStringLiteral("Arquivo: ") + pki.Caminho("nao-existe.pfx") + s(" não encontrado, e DadosPFX não informado")},
        {[&](TDFeSSL& ssl) { ssl.SetArquivoPFX(pki.Caminho("a1.pfx")); ssl.SetSenha("errada"); },
         s("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {[&](TDFeSSL& ssl) { ssl.SetArquivoPFX(pki.Caminho("a1-legado.pfx")); ssl.SetSenha(""); },
         s("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {[&](TDFeSSL& ssl) { ssl.SetDadosPFX(pki.Le("a1.pem")); ssl.SetSenha(TPkiTeste::kSenha); },
         s("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro.toStdString());
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryOpenSSL);
        c.prepara(ssl);
        EXPECT_EQ(ErroCert([&] { ssl.CarregarCertificado(); }), c.erro);
        EXPECT_FALSE(ssl.GetCertificadoLido());
    }
}

// What a password does to PFX bytes, told apart: a wrong password is not a broken file.
TEST(Certificados, AberturaPFXSeparaSenhaErradaDeArquivoQueNaoEPFX)
{
    const TPkiTeste& pki = TPkiTeste::Instancia();
    const QByteArray pfx = pki.Le("a1.pfx");
    const struct {
        const char* caso;
        QByteArray dados, senha;
        TAberturaPFX esperada;
    } casos[] = {
        {"the password", pfx, TPkiTeste::kSenha, TAberturaPFX::Abre},
        {"the password, legacy encryption", pki.Le("a1-legado.pfx"), TPkiTeste::kSenha, TAberturaPFX::Abre},
        {"another password", pfx, "errada", TAberturaPFX::SenhaErrada},
        {"no password, legacy encryption", pki.Le("a1-legado.pfx"), "", TAberturaPFX::SenhaErrada},
        {"a PEM certificate", pki.Le("a1.pem"), TPkiTeste::kSenha, TAberturaPFX::NaoEPFX},
        {"half a PFX", pfx.left(pfx.size() / 2), TPkiTeste::kSenha, TAberturaPFX::NaoEPFX},
        {"nothing", {}, TPkiTeste::kSenha, TAberturaPFX::NaoEPFX},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(AberturaPFX(c.dados, c.senha), c.esperada);
    }
}

TEST(Certificados, ArquivoEDadosPFX)
{
    const TPkiTeste& pki = TPkiTeste::Instancia();
    const auto prepara = [&pki](TDFeSSL& ssl, const char* arquivo) {
        PreparaA1(ssl, arquivo);
        ssl.SetDadosPFX(pki.Le("outro.pfx"));
    };
    // A missing file with bytes given: the bytes are used.
    {
        TDFeSSL ssl;
        prepara(ssl, "nao-existe.pfx");
        EXPECT_EQ(ssl.GetCertNumeroSerie(), TPkiTeste::kSerieOutroNome);
    }
    // File and bytes: the file wins and its bytes replace the others.
    {
        TDFeSSL ssl;
        prepara(ssl, "a1.pfx");
        EXPECT_EQ(ssl.GetCertNumeroSerie(), TPkiTeste::kSerieA1);
        EXPECT_EQ(ssl.DadosPFX(), pki.Le("a1.pfx"));
        // Changing what names the certificate unloads it; the next use loads the new one.
        ssl.SetArquivoPFX(pki.Caminho("cpf.pfx"));
        EXPECT_FALSE(ssl.GetCertificadoLido());
        EXPECT_TRUE(ssl.DadosPFX().isEmpty());
        EXPECT_EQ(ssl.GetCertCNPJ(), QStringLiteral("11144477735"));
        ssl.SetSenha("outra");
        EXPECT_FALSE(ssl.GetCertificadoLido());
        ssl.SetSenha(TPkiTeste::kSenha);
        ssl.CarregarCertificado();
        // The same back end chosen again keeps its loaded certificate.
        ssl.SetSSLCryptLib(cryOpenSSL);
        EXPECT_TRUE(ssl.GetCertificadoLido());
        ssl.SetSSLCryptLib(cryNone);
        EXPECT_FALSE(ssl.GetCertificadoLido());
    }
}

TEST(Certificados, SenhaGuardadaEmbaralhada)
{
    TDFeSSL ssl;
    const QByteArray senha = SenhasTeste::Senha("certificado-embaralhado");
    ssl.SetSenha(senha);
    EXPECT_EQ(ssl.GetSenha(), senha);
    // The object's own bytes never hold the password in clear.
    const QByteArray memoria(reinterpret_cast<const char*>(&ssl), sizeof ssl);
    EXPECT_FALSE(memoria.contains(senha));
    ssl.SetSenha("");
    EXPECT_TRUE(ssl.GetSenha().isEmpty());
}

TEST(Certificados, NomesDerivados)
{
    struct Caso { QString subject, razao, cnpj; };
    const Caso casos[] = {
        {"CN=OFICINA TESTE LTDA:11222333000181, OU=AR, O=ICP-Brasil, C=BR", "OFICINA TESTE LTDA", "11222333000181"},
        // Only the 14 characters after the colon count: a punctuated CNPJ loses its tail.
        {"C=BR, O=ICP-Brasil, CN=OFICINA TESTE LTDA:11.222.333/0001-81", "OFICINA TESTE LTDA", "11222333000"},
        {"CN=OFICINA SEM CNPJ, OU=AR, C=BR", "OFICINA SEM CNPJ", ""},
        {"OU=AR, C=BR", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.subject.toStdString());
        EXPECT_EQ(TDadosCertificado::GetRazaoSocialFromSubjectName(c.subject), c.razao);
        EXPECT_EQ(TDadosCertificado::GetCNPJFromSubjectName(c.subject), c.cnpj);
    }
    EXPECT_EQ(TDadosCertificado::GetCertificadoraFromIssuerName("CN=AC SOLUTI Multipla RFB v5, OU=AC, O=ICP-Brasil"),
              QStringLiteral("AC SOLUTI Multipla"));
    EXPECT_EQ(TDadosCertificado::GetCertificadoraFromIssuerName("CN=AC Qualquer, O=ICP-Brasil"), QStringLiteral("AC Qualquer"));
    TDFeSSL ssl;
    ssl.SetNumeroSerie(" 1a 2b 3c ");
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("1A2B3C"));
}

TEST(Certificados, CNPJDoDocumentoContraOCertificado)
{
    TDFeSSL ssl;
    PreparaA1(ssl, "a1.pfx");
    struct Caso { const char* cnpj; QString erro; };
    const Caso casos[] = {
        {"11.222.333/0001-81", ""},
        {"11222333000262", ""},          // a branch of the same company
        {"111.444.777-35", ""},          // a CPF is not checked
        {"11222333000182", QStringLiteral("Erro CNPJ Documento: ") + s("CNPJ inválido: 11222333000182")},
        {"11444777000161", s("O CNPJ do Documento é diferente do CNPJ do Certificado Digital")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cnpj);
        const QString e = ErroCert([&] { ssl.ValidarCNPJCertificado(QString::fromLatin1(c.cnpj)); });
        EXPECT_EQ(e, c.erro.isEmpty() ? QStringLiteral("(nenhum erro)") : c.erro);
    }
    // A certificate that yields no CNPJ: nothing to check.
    TDFeSSL pessoa;
    PreparaA1(pessoa, "cpf.pfx");
    EXPECT_EQ(ErroCert([&] { pessoa.ValidarCNPJCertificado("11444777000161"); }), QStringLiteral("(nenhum erro)"));
}

TEST(Certificados, ResumosEAssinaturaDeResumo)
{
    TDFeSSL ssl;
    EXPECT_EQ(ErroCert([&] { ssl.CalcHash(QByteArray("abc"), dgstSHA1); }),
              s("\"CalcHash\" não suportado em: TDFeSSLCryptClass"));
    PreparaA1(ssl, "a1.pfx");
    EXPECT_EQ(ErroCert([&] { ssl.CalcHash(static_cast<QIODevice*>(nullptr), dgstSHA1); }), s("Stream inválido"));
    EXPECT_EQ(ErroCert([&] { ssl.CalcHash(QByteArray(), dgstSHA1); }), s("Stream vazio"));
    struct Caso { TSSLDgst d; TSSLHashOutput saida; QByteArray esperado; };
    const Caso casos[] = {
        {dgstSHA1, outHexa, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {dgstSHA256, outHexa, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {dgstMD5, outHexa, "900150983CD24FB0D6963F7D28E17F72"},
        {dgstSHA1, outBase64, "qZk+NkcGgWq6PiVxeFDCbJzQ2J0="},
        {dgstSHA1, outBinary, QByteArray::fromHex("A9993E364706816ABA3E25717850C26C9CD0D89D")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), c.d, c.saida), c.esperado);
    // A digest this OpenSSL lacks ends in an error, not in a digest of nothing.
    EXPECT_TRUE(ErroCert([&] { ssl.CalcHash(QByteArray("abc"), dgstSHA); }).contains(QStringLiteral("\"sha\"")));
    // The text-list form: lines ended by CR LF.
    EXPECT_EQ(ssl.CalcHash(QStringList{"a", "b"}, dgstSHA1), ssl.CalcHash(QByteArray("a\r\nb\r\n"), dgstSHA1));
    // ... in the program's 8-bit code page, Windows-1252: the euro sign is the byte 80.
    EXPECT_EQ(ssl.CalcHash(QStringList{s("Pe\xC3\xA7" "a 10 \xE2\x82\xAC")}, dgstSHA1),
              ssl.CalcHash(QByteArray("Pe\xE7" "a 10 \x80\r\n"), dgstSHA1));

    // A signed digest, checked by the openssl command with the certificate's public key.
    const TPkiTeste& pki = TPkiTeste::Instancia();
    const QByteArray dados = "conteudo a assinar";
    const QByteArray assinatura = ssl.CalcHash(dados, dgstSHA256, outBinary, true);
    QTemporaryDir dir;
    auto grava = [&](const QString& nome, const QByteArray& b) {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(b);
    };
    grava("dados", dados);
    grava("assinatura", assinatura);
    ASSERT_EQ(TPkiTeste::Executa("openssl", {"x509", "-in", pki.Caminho("a1.pem"), "-pubkey", "-noout", "-out",
                                             dir.filePath("pub.pem")}), 0);
    QByteArray saida;
    EXPECT_EQ(TPkiTeste::Executa("openssl", {"dgst", "-sha256", "-verify", dir.filePath("pub.pem"), "-signature",
                                             dir.filePath("assinatura"), dir.filePath("dados")}, &saida), 0) << saida.toStdString();
    grava("dados", dados + "!");
    EXPECT_NE(TPkiTeste::Executa("openssl", {"dgst", "-sha256", "-verify", dir.filePath("pub.pem"), "-signature",
                                             dir.filePath("assinatura"), dir.filePath("dados")}), 0);
}

TEST(Certificados, CertificadoPublico)
{
    TDFeSSL ssl;
    PreparaA1(ssl, "a1.pfx");
    ssl.CarregarCertificado();
    const QByteArray der = ssl.GetDadosCertificado().DERBase64;
    TDFeSSL outro;
    outro.SetSSLCryptLib(cryOpenSSL);
    EXPECT_FALSE(outro.CarregarCertificadoPublico(QByteArray()));
    EXPECT_FALSE(outro.CarregarCertificadoPublico("bGl4bw=="));
    EXPECT_TRUE(outro.CarregarCertificadoPublico(der));
    EXPECT_FALSE(outro.GetCertificadoLido());
    EXPECT_EQ(outro.GetDadosCertificado().CNPJ(), QStringLiteral("11222333000181"));
    // Every byte of the serial number gives two digits, a leading zero included; the zero byte DER
    // puts before a high first byte is no part of the number.
    struct Caso { const char* pem; const char* serie; };
    for (const Caso& c : {Caso{"serie-0A0B.pem", "0A0B"}, Caso{"serie-A0B1.pem", "A0B1"}}) {
        SCOPED_TRACE(c.pem);
        QByteArray b64 = TPkiTeste::Instancia().Le(c.pem);
        b64.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "").replace("\n", "");
        ASSERT_TRUE(outro.CarregarCertificadoPublico(b64));
        EXPECT_EQ(outro.GetCertNumeroSerie(), QString::fromLatin1(c.serie));
    }
}

TEST(Certificados, BackEndsBaseRecusam)
{
    TDFeSSL ssl;
    QString msg;
    EXPECT_EQ(ErroCert([&] { ssl.Assinar("<a Id=\"x\"></a>", "a", "a"); }), s("TDFeSSLXmlSignClass.Assinar, não implementado"));
    EXPECT_EQ(ErroCert([&] { ssl.SelecionarCertificado(); }), s("\"SelecionarCertificado\" não suportado em: TDFeSSLCryptClass"));
    EXPECT_EQ(ErroCert([&] { ssl.LerCertificadosStore(); }), s("\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass"));
    EXPECT_EQ(ErroCert([&] { ssl.Validar("<a/>", "", msg); }), s("Arquivo de Schema não especificado"));
    EXPECT_EQ(ErroCert([&] { ssl.Validar("<a/>", "/nao/existe.xsd", msg); }), s("Arquivo \r\n/nao/existe.xsd\r\nNão encontrado"));
    EXPECT_EQ(ErroCert([&] { ssl.VerificarAssinatura("<a/>", msg); }), s("\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass"));
    QByteArray xml = "<a/>";
    EXPECT_EQ(ErroCert([&] { ssl.Enviar(xml, "https://127.0.0.1/", ""); }), s("Método \"Enviar\" não implementado em: TDFeSSLHttpClass"));
    EXPECT_EQ(ErroCert([&] { ssl.CarregarCertificadoPublico("bGl4bw=="); }),
              s("\"CarregarCertificadoPublico\" não suportado em: TDFeSSLCryptClass"));
    EXPECT_EQ(ErroCert([&] { ssl.SSLHttpClass().ConfigurarHTTP("https://127.0.0.1/", "", ""); }),
              s("Método \"ConfigurarHTTP\" não implementado em: TDFeSSLHttpClass"));
    EXPECT_EQ(ssl.GetHTTPResultCode(), 0);
    EXPECT_EQ(ssl.GetInternalErrorCode(), 0);
    ssl.SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(ErroCert([&] { ssl.SelecionarCertificado(); }), s("\"SelecionarCertificado\" não suportado em: TDFeOpenSSL"));
    EXPECT_EQ(ErroCert([&] { ssl.LerCertificadosStore(); }), s("\"LerCertificadosStore\" não suportado em: TDFeOpenSSL"));
}

TEST(Certificados, ArmazemEmPastaDePFX)
{
    const TPkiTeste& pki = TPkiTeste::Instancia();
    QTemporaryDir pasta;
    for (const char* n : {"a1.pfx", "cpf.pfx", "estranho.pfx"})
        QFile::copy(pki.Caminho(n), pasta.filePath(n));
    QFile lixo(pasta.filePath("lixo.pfx"));
    lixo.open(QIODevice::WriteOnly);
    lixo.write("nao e um pfx");
    lixo.close();

    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.PastaCertificados = pasta.path();
    ssl.SetSenha(TPkiTeste::kSenha);
    ssl.LerCertificadosStore();
    QStringList series;
    for (int i = 0; i < ssl.GetListaCertificados().Count(); ++i) {
        series << ssl.GetListaCertificados()[i].NumeroSerie;
        EXPECT_EQ(ssl.GetListaCertificados()[i].Tipo, tpcA1);
    }
    EXPECT_EQ(series, (QStringList{TPkiTeste::kSerieA1, TPkiTeste::kSerieCpf, "63"}));

    ssl.SetNumeroSerie(QString::fromLatin1(TPkiTeste::kSerieCpf).toLower());
    EXPECT_EQ(ssl.GetCertRazaoSocial(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(ssl.GetCertTipo(), tpcA1);
    EXPECT_EQ(ssl.SSLCryptClass().GetCertPFXData(), pki.Le("cpf.pfx"));
    ssl.SetNumeroSerie("FFFF");
    EXPECT_EQ(ErroCert([&] { ssl.CarregarCertificado(); }), s("Certificado \"FFFF\" não encontrado!"));
    ssl.SetNumeroSerie("");
    EXPECT_EQ(ErroCert([&] { ssl.CarregarCertificado(); }), s("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"));
}

TEST(Certificados, ArmazemEmTokenA3)
{
    const TPkiTeste& pki = TPkiTeste::Instancia();
    ASSERT_FALSE(pki.ModuloSoftHsm().isEmpty());
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.ModuloPKCS11 = pki.ModuloSoftHsm();
    ssl.LerCertificadosStore();
    ASSERT_EQ(ssl.GetListaCertificados().Count(), 1);
    EXPECT_EQ(ssl.GetListaCertificados()[0].NumeroSerie, QString::fromLatin1(TPkiTeste::kSerieA1));
    EXPECT_EQ(ssl.GetListaCertificados()[0].Tipo, tpcA3);

    ssl.SetNumeroSerie(TPkiTeste::kSerieA1);
    // No PIN: no login is tried (it would spend one of the token's attempts); the key stays out of reach.
    EXPECT_EQ(ErroCert([&] { ssl.CarregarCertificado(); }),
              s("Falha ao obter a Chave Privada do Certificado ") + TPkiTeste::kSerieA1
                  + s(".\r\nInforme o PIN do token em \"Senha\""));
    EXPECT_FALSE(ssl.GetCertificadoLido());
    ssl.SetSenha("0000");
    EXPECT_EQ(ErroCert([&] { ssl.CarregarCertificado(); }),
              s("O cartão não pode ser acessado porque o PIN errado foi apresentado."));
    EXPECT_FALSE(ssl.GetCertificadoLido());
    // The refused PIN is forgotten, so it is not tried again on the next use.
    EXPECT_TRUE(ssl.GetSenha().isEmpty());
    ssl.SetSenha(TPkiTeste::kPin);
    EXPECT_EQ(ssl.GetCertCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(ssl.GetCertTipo(), tpcA3);
    // The key stays on the token and signs there; the A1 file's key makes the same signature.
    const QByteArray noToken = ssl.CalcHash(QByteArray("abc"), dgstSHA256, outBase64, true);
    TDFeSSL a1;
    PreparaA1(a1, "a1.pfx");
    EXPECT_EQ(noToken, a1.CalcHash(QByteArray("abc"), dgstSHA256, outBase64, true));
}
