#include "NFeWSTeste.h"

#include "NFeExemplo.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// The sections and services the tests reach; every one of them answers on its own path.
const char* const kSecoesNFeWSTeste[] = {"NFe_SP_H", "NFe_PR_H", "NFe_AN_H", "NFCe_SP_H", "NFe_SVC-AN_H"};
const char* const kServicosNFeWSTeste[] = {"NfeConsultaProtocolo", "NfeInutilizacao", "NfeConsultaCadastro",
                                           "RecepcaoEvento",       "EventoEPEC",      "NfeConsultaDest",
                                           "NfeDownloadNF",        "AdministrarCSCNFCe"};

zvAuxiliar::TTimeZoneConf& fusoAnteriorNFeWSTeste()
{
    static zvAuxiliar::TTimeZoneConf f;
    return f;
}

} // namespace

TNFeWSTeste::TNFeWSTeste() : pki(PkiFiscal()), servidor({pki.servidorPem, pki.servidorChave, pki.caPem})
{
    fusoAnteriorNFeWSTeste().Assign(zvAuxiliar::TimeZoneConfGlobal());
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetVersaoDF(zvConversaoNFe::TpcnVersaoDF::ve400);
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    c.WebServices().Salvar = true;
    // The offsets of the messages are the state's, whatever this machine's zone.
    c.WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzManual);
    c.WebServices().TimeZoneConf().setTimeZoneStr(QStringLiteral("-03:00"));
    QStringList params;
    for (const char* secao : kSecoesNFeWSTeste) {
        params << QStringLiteral("[%1]").arg(QLatin1String(secao));
        for (const char* servico : kServicosNFeWSTeste)
            params << QStringLiteral("%1_4.00=").arg(QLatin1String(servico))
                          + servidor.Endereco(QByteArray("/") + secao + "/" + servico);
        params << QStringLiteral("NFeDistribuicaoDFe_1.00=")
                      + servidor.Endereco(QByteArray("/") + secao + "/NFeDistribuicaoDFe");
    }
    c.WebServices().SetParams(params);
    c.Certificados().SetDadosPFX(pki.clientePfx);
    c.Certificados().SetSenha(pki.senha);
    c.Arquivos().SetPathSalvar(m_pasta.path());
    c.Arquivos().SetPathSchemas(PastaSchemasNFe());
    nfe.SSL().ArquivoCertificadosConfiaveis = pki.caPem;
}

TNFeWSTeste::~TNFeWSTeste() { zvAuxiliar::TimeZoneConfGlobal().Assign(fusoAnteriorNFeWSTeste()); }

void TNFeWSTeste::Responde(const QByteArray& caminho, const QByteArray& resultado, const QByteArray& mensagem)
{
    servidor.Responde(caminho, {200, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                     "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                     "<" + resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/\">" + mensagem
                                     + "</" + resultado + "></soap:Body></soap:Envelope>"});
}

QList<QByteArray> TNFeWSTeste::Envelopes() const
{
    QList<QByteArray> r;
    for (const auto& p : servidor.Pedidos())
        r << p.corpo;
    return r;
}

QStringList TNFeWSTeste::Caminhos() const
{
    QStringList r;
    for (const auto& p : servidor.Pedidos())
        r << QString::fromLatin1(p.caminho);
    return r;
}

QByteArray TNFeWSTeste::MensagemDoEnvelope(const QByteArray& envelope)
{
    const qsizetype corpo = envelope.indexOf("<soap12:Body>");
    if (corpo < 0)
        return {};
    const qsizetype ini = envelope.indexOf('>', envelope.indexOf('<', corpo + 13)) + 1;
    const qsizetype fim = envelope.lastIndexOf("</", envelope.lastIndexOf("</soap12:Body>") - 1);
    return envelope.mid(ini, fim - ini);
}

bool TNFeWSTeste::ValidaNoSchemaWS(const QByteArray& xml, const QString& schema, QString& erro)
{
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    return ssl.Validar(xml, PastaSchemasNFe() + QLatin1Char('/') + schema, erro);
}

QStringList TNFeWSTeste::Salvos() const
{
    QStringList r;
    QDirIterator it(m_pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(m_pasta.path()).relativeFilePath(it.next());
    r.sort();
    return r;
}

QByteArray TNFeWSTeste::Salvo(const QString& relativo) const
{
    QFile f(m_pasta.filePath(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TNFeWSTeste::ErroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(sem erro)");
}
