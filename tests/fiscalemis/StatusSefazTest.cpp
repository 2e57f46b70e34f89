// The service status against the loopback authority (the reply window's lines, the XML tabs,
// a failed call raised with no reply window), the certificate found in the store by its serial
// and the signing test verified by the independent xmlsec1.
#include "core/Instalacao.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "support/FixturaEmissao.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <exception>

namespace {

QByteArray statusStatusSefazTest(int tpAmb, int cStat, const QByteArray& xMotivo, const QByteArray& xObs)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
           "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>"
           + QByteArray::number(tpAmb) + "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>" + QByteArray::number(cStat)
           + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto>"
             "<tMed>3</tMed><xObs>" + xObs + "</xObs></retConsStatServ></nfeResultMsg></soap:Body></soap:Envelope>";
}

bool algumProgressoStatusSefazTest()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmMsgNFE*>(w) && w->isVisible())
            return true;
    return false;
}

class StatusSefaz : public TEmissaoNFeTeste {};

} // namespace

TEST_F(StatusSefaz, TheReplyWindowShowsTheStatusLines)
{
    const struct {
        const char* nome;
        int tpAmb, cStat;
        QByteArray xMotivo;
        QString ambiente;
    } casos[] = {
        {"homologação em operação", 2, 107, "Servi\xc3\xa7o em Opera\xc3\xa7\xc3\xa3o", QStringLiteral("Ambiente: HOMOLOGAÇÃO")},
        {"produção paralisada", 1, 108, "Servi\xc3\xa7o Paralisado Momentaneamente", QStringLiteral("Ambiente: PRODUÇÃO")},
    };
    TFrmNovoModuloNFE& m = Modulo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        retornos.clear();
        autoridade.Servidor().Responde("/sp/NFeStatusServico4.asmx",
                                       {200, statusStatusSefazTest(c.tpAmb, c.cStat, c.xMotivo, "sem observa\xc3\xa7\xc3\xb5" "es")});
        m.StatusSefaz();
        ASSERT_EQ(retornos.size(), 1);
        const Retorno& r = retornos[0];
        EXPECT_EQ(r.titulo, QStringLiteral("STATUS DO SERVIÇO"));
        EXPECT_EQ(r.paineis, QStringList({c.ambiente, QStringLiteral("Versão aplicativo: SP_NFE_PL009_V4"),
                                          QStringLiteral("Código do status: %1").arg(c.cStat),
                                          QStringLiteral("Motivo: ") + QString::fromUtf8(c.xMotivo),
                                          QStringLiteral("UF de origem: SP"), QStringLiteral("Tempo de espera: 3"),
                                          QStringLiteral("Observação: sem observações")}));
        // The request and the reply, each tag on its own line.
        EXPECT_TRUE(r.envio.contains(QStringLiteral("<consStatServ"))) << r.envio.toStdString();
        EXPECT_TRUE(r.envio.contains(QStringLiteral("<tpAmb>2</tpAmb>\n<cUF>35</cUF>"))) << r.envio.toStdString();
        EXPECT_TRUE(r.retorno.contains(QStringLiteral("<cStat>%1</cStat>\n").arg(c.cStat))) << r.retorno.toStdString();
        EXPECT_EQ(r.retorno, QString(m.MemoResp).replace(QStringLiteral("><"), QStringLiteral(">\n<")));
        // The reply in this process's scratch file.
        QFile f(m.sTempXML);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), m.MemoResp);
        EXPECT_FALSE(algumProgressoStatusSefazTest());
    }
    EXPECT_TRUE(msg.ditas.isEmpty());
}

TEST_F(StatusSefaz, AFailedCallIsRaisedWithoutAReplyWindow)
{
    TFrmNovoModuloNFE& m = Modulo();
    autoridade.Servidor().Responde("/sp/NFeStatusServico4.asmx", {500, "<html>erro</html>", "text/html"});
    EXPECT_THROW(m.StatusSefaz(), std::exception);
    EXPECT_TRUE(retornos.isEmpty());
    EXPECT_FALSE(algumProgressoStatusSefazTest());
}

// An authority that cannot be reached (a port nobody listens on, a server name no one knows)
// is said in Portuguese, naming the server, with no reply window and no engine text in English.
TEST_F(StatusSefaz, AnAuthorityNotReachedIsToldInPortuguese)
{
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    const struct {
        const char* nome;
        QByteArray de, para;
        QString servidor;
    } casos[] = {
        {"refused", "127.0.0.1:" + QByteArray::number(autoridade.Porta()), "127.0.0.1:" + QByteArray::number(porta),
         QStringLiteral("127.0.0.1")},
        {"unknown name", "127.0.0.1:" + QByteArray::number(autoridade.Porta()), "servidor-da-sefaz.invalid",
         QStringLiteral("servidor-da-sefaz.invalid")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile ini(Instalacao::Arquivo(QStringLiteral("ZvNFeServicos.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(FixturaEmissao::Servicos(autoridade.Porta()).replace(c.de, c.para));
        ini.close();
        retornos.clear();
        TFrmNovoModuloNFE& m = Modulo();
        QString erro;
        try {
            m.StatusSefaz();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(erro, QStringLiteral("Não foi possível comunicar com a SEFAZ para consultar o status do serviço (%1). "
                                       "Verifique a conexão deste computador com a internet e tente novamente.")
                            .arg(c.servidor));
        EXPECT_TRUE(retornos.isEmpty());
        EXPECT_FALSE(algumProgressoStatusSefazTest());
    }
    EXPECT_EQ(autoridade.Pedidos(QStringLiteral("status")), 0);
}

// The services file edited while the program runs: the module loaded again (as a window that
// keeps it does) calls the address the file gives now.
TEST_F(StatusSefaz, AnEditedServicesFileCountsAtTheNextLoad)
{
    TFrmNovoModuloNFE& m = Modulo();
    autoridade.Servidor().Responde("/sp/NFeStatusServico4.asmx",
                                   {200, statusStatusSefazTest(2, 107, "Servi\xc3\xa7o em Opera\xc3\xa7\xc3\xa3o", "")});
    m.StatusSefaz();
    ASSERT_EQ(retornos.size(), 1);
    QFile ini(Instalacao::Arquivo(QStringLiteral("ZvNFeServicos.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(FixturaEmissao::Servicos(autoridade.Porta()).replace("/sp/NFeStatusServico4.asmx", "/outra/NFeStatusServico4.asmx"));
    ini.close();
    autoridade.Servidor().Responde("/outra/NFeStatusServico4.asmx",
                                   {200, statusStatusSefazTest(2, 108, "Servi\xc3\xa7o Paralisado Momentaneamente", "")});
    ASSERT_EQ(&CriaModuloNFE(*banco.dm, msg, false), &m);
    ASSERT_TRUE(m.CarregarConfiguracoes());
    m.StatusSefaz();
    ASSERT_EQ(retornos.size(), 2);
    EXPECT_TRUE(retornos[1].paineis.contains(QStringLiteral("Código do status: 108"))) << retornos[1].paineis.join(QLatin1Char('|')).toStdString();
}

// The store's check compares the serial letter case included, the signing test without it; a
// serial the store does not hold fails both, the signing test without a notice.
TEST_F(StatusSefaz, CertificateFoundAndSignedBySerial)
{
    const QString serie = FixturaEmissao::SerieCertificado();
    const struct {
        const char* nome;
        QString sCertSerie;
        bool bSelecionado, bAssina;
    } casos[] = {
        {"a série exata", serie, true, true},
        {"com brancos", "  " + serie + " ", true, true},
        {"em minúsculas", serie.toLower(), serie == serie.toLower(), true},
        {"ausente", "FFFF0001", false, false},
    };
    TTesteBanco& b = banco;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The check creates the module without loading it: the password comes from the settings.
        TFrmNovoModuloNFE m(*b.dm, msg);
        m.sCertSerie = c.sCertSerie;
        EXPECT_EQ(m.SelecionaCertificado(), c.bSelecionado);
        EXPECT_EQ(m.bCertificadoSel, c.bSelecionado);
        EXPECT_FALSE(b.dm->bClasseNaoRegistrada);
        if (c.bSelecionado) {
            EXPECT_EQ(m.Controles.edtNumSerie, serie);
            EXPECT_EQ(m.sCertDescr, QStringLiteral("AUTO MECANICA QUELLOX LTDA:11222333000181").left(40));
            EXPECT_FALSE(m.sCertVenc.isEmpty());
            EXPECT_EQ(m.sCertThumb.size(), 40);
        }
        EXPECT_EQ(m.TesteAssinatura(), c.bAssina);
        EXPECT_FALSE(algumProgressoStatusSefazTest());
        EXPECT_EQ(m.sErroAssinatura.isEmpty(), c.bAssina) << m.sErroAssinatura.toStdString();
        if (!c.bAssina)
            continue;
        // The signature holds over the sample event by an independent check against the CA.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("evento.xml"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m.XMLAssinadoTeste);
        f.close();
        QByteArray saida;
        EXPECT_EQ(ExecutaPrograma(QStringLiteral("xmlsec1"),
                                  {"--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infEvento",
                                   "--trusted-pem", PkiFiscal().caPem, arquivo},
                                  &saida),
                  0)
            << saida.toStdString() << m.XMLAssinadoTeste.toStdString();
        const QByteArray evento = TFrmNovoModuloNFE::EventoTesteAssinatura();
        EXPECT_TRUE(m.XMLAssinadoTeste.contains(evento.mid(evento.indexOf("<infEvento")))) << m.XMLAssinadoTeste.toStdString();
        EXPECT_TRUE(m.XMLAssinadoTeste.contains("<Reference URI=\"#11222333000181\">"));
        EXPECT_TRUE(m.XMLAssinadoTeste.trimmed().endsWith("</Signature></evento>"));
    }
    EXPECT_TRUE(msg.ditas.isEmpty());
}

// A store that cannot be read (a token library that does not load) is raised, the crypto flag
// left set for the caller.
TEST_F(StatusSefaz, AnUnreadableStoreIsRaisedWithTheFlagSet)
{
    Instalacao::GravaConfig(QStringLiteral("NFe/ModuloPKCS11"), banco.inst.Caminho("nao-existe.so"));
    TFrmNovoModuloNFE m(*banco.dm, msg);
    m.sCertSerie = FixturaEmissao::SerieCertificado();
    EXPECT_THROW(m.SelecionaCertificado(), std::exception);
    EXPECT_TRUE(banco.dm->bClasseNaoRegistrada);
    EXPECT_FALSE(m.TesteAssinatura());
    EXPECT_FALSE(m.sErroAssinatura.isEmpty());
}
