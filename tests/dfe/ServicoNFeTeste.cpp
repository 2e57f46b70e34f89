#include "ServicoNFeTeste.h"

#include "NFeExemplo.h"
#include "PkiTeste.h"

#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NotasFiscais.h"
#include "support/PkiFiscal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

TServidorSoap::Opcoes opcoesServicoNFeTeste()
{
    const TPkiFiscal& pki = PkiFiscal();
    return {pki.servidorPem, pki.servidorChave, TPkiTeste::Instancia().Caminho(QStringLiteral("ca.pem"))};
}

} // namespace

TServicoNFeTeste::TServicoNFeTeste() : servidor(opcoesServicoNFeTeste()), nfe(std::make_unique<TZvNFe>())
{
    m_fuso.Assign(zvAuxiliar::TimeZoneConfGlobal());
    Configura(*nfe);
}

void TServicoNFeTeste::Configura(TZvNFe& e)
{
    TConfiguracoesNFe& c = e.Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Certificados().SetArquivoPFX(TPkiTeste::Instancia().Caminho(QStringLiteral("a1.pfx")));
    c.Certificados().SetSenha(TPkiTeste::kSenha);
    c.Arquivos().SetPathSchemas(PastaSchemasNFe());
    c.Arquivos().SetPathSalvar(pasta.path());
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzManual);
    c.WebServices().TimeZoneConf().setTimeZoneStr(QStringLiteral("-03:00"));
    QFile ini(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/dfe/servicos-teste.ini"));
    EXPECT_TRUE(ini.open(QIODevice::ReadOnly)) << ini.fileName().toStdString();
    const QString texto = QString::fromUtf8(ini.readAll()).replace(QStringLiteral("{PORTA}"),
                                                                    QString::number(servidor.Porta()));
    c.WebServices().SetParams(texto.split(QLatin1Char('\n')));
    e.SSL().ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
    e.OnGerarLog = [this](const QString& l, bool&) { log << l; };
}

TServicoNFeTeste::~TServicoNFeTeste() { zvAuxiliar::TimeZoneConfGlobal().Assign(m_fuso); }

NotaFiscal& TServicoNFeTeste::AdicionaNota(int nNF, int modelo)
{
    NotaFiscal& n = nfe->NotasFiscais().Add();
    n.NFe() = NFeExemplo(1, modelo);
    n.NFe().Ide.nNF = nNF;
    n.NFe().Ide.cNF = 10000000 + nNF;
    n.NFe().Ide.tpAmb = nfe->Configuracoes().WebServices().Ambiente();
    n.GerarXML(); // the key follows the number
    return n;
}

QStringList TServicoNFeTeste::Salvos() const
{
    QStringList r;
    QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta.path()).relativeFilePath(it.next());
    r.sort();
    return r;
}

QByteArray TServicoNFeTeste::Salvo(const QString& caminho) const
{
    QFile f(pasta.filePath(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TServicoNFeTeste::Erro(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(sem erro)");
}

QByteArray TServicoNFeTeste::Envelope(const QByteArray& conteudo, const QByteArray& resultado)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><"
           + resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/servico\">" + conteudo + "</" + resultado
           + "></soap:Body></soap:Envelope>";
}

QList<QPair<QByteArray, QByteArray>> TServicoNFeTeste::NotasDoLote(const QByteArray& corpo)
{
    QList<QPair<QByteArray, QByteArray>> r;
    for (qsizetype de = corpo.indexOf("<NFe "); de >= 0; de = corpo.indexOf("<NFe ", de + 1)) {
        const qsizetype fim = corpo.indexOf("</NFe>", de);
        const QByteArray nota = corpo.mid(de, fim - de);
        const qsizetype id = nota.indexOf("Id=\"NFe");
        r.append({nota.mid(id + 7, 44), TServidorSoap::Elemento(nota, "DigestValue")});
    }
    return r;
}

QByteArray TServicoNFeTeste::ProtNFe(const QByteArray& chave, int cStat, const QByteArray& digVal, const QByteArray& xMotivo)
{
    const QByteArray motivo = !xMotivo.isEmpty() ? xMotivo
                              : cStat == 100    ? QByteArray("Autorizado o uso da NF-e")
                                                : QByteArray("Rejeição: código ") + QByteArray::number(cStat);
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave
           + "</chNFe><dhRecbto>2026-12-20T10:00:05-03:00</dhRecbto>"
           + (cStat == 100 ? "<nProt>135260000000" + chave.mid(31, 3) + "</nProt>" : QByteArray())
           + (digVal.isEmpty() ? QByteArray() : "<digVal>" + digVal + "</digVal>") + "<cStat>" + QByteArray::number(cStat)
           + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
}
