/*
 * Runs the Betha and Ginfes tests against a local provider: the constructor seeds the database and
 * routes the server's requests to one handler, which logs each under its operation and answers
 * from the replies a test queued. Tests queue replies first, drive the code, then read back the
 * logged requests and the RPS row. The queues and the log share one mutex. Free functions at the
 * end hand a message to xmllint or xmlsec1 and return an empty string on success.
 */
#include "FixturaBetha.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>


TFixturaBetha::TFixturaBetha(bool bGinfes)
    : m_bGinfes(bGinfes), servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
{
    // Ginfes has a single path for its operations, so the handler finds the operation in the body;
    // Betha has a path per operation.
    if (bGinfes)
        servidor.Responde("/ServiceGinfesImpl", [this](const TServidorSoap::Pedido& p) { return responde(p); });
    else
        for (const char* op : RespostasBetha::kOperacoes)
            servidor.Responde(QByteArray(RespostasBetha::kCaminhoTeste) + op,
                              [this](const TServidorSoap::Pedido& p) { return responde(p); });
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    EmpresaNFSeFamilias::CidadeBetha(dm, bGinfes, FixturaNFe::kClienteOrdem);
    for (int os : {kOrdemBetha, kOrdemBetha2}) {
        FixturaNFe::Ordem(dm, os);
        // The service key derives from the order's, so the two orders' rows don't collide: order
        // 12 would get 121.
        FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, s("ALN"), 1, 1000, 1000);
        FixturaNFe::FechaOrdem(dm, os, 0);
    }
    // The certificate as the NF-e settings keep its password, in the store's folder.
    FixturaEmissao::Prepara(dm, 1);
    EmpresaNFSeFamilias::ConfiguracaoBetha(dm, s(bGinfes ? EmpresaNFSeFamilias::kMunicipioGinfes : EmpresaNFSeFamilias::kMunicipioBetha));
    // The port comes from the running server, so the hosts can't be fixed constants.
    EmpresaNFSeFamilias::HostsBetha(s("127.0.0.1:%1").arg(servidor.Porta()));
}

// Replaces whatever the operation still had queued, so a test can change the reply midway.
void TFixturaBetha::Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas)
{
    std::lock_guard<std::mutex> t(m_trava);
    QList<TServidorSoap::Resposta> r;
    // Only a plain 200 reply gets the Ginfes wrapping; an error status or one marked `segura` goes
    // out as given.
    for (const TServidorSoap::Resposta& x : respostas)
        r << (m_bGinfes && !x.segura && x.status == 200 ? RespostasBetha::Ginfes(operacao, x.corpo) : x);
    m_filas[operacao] = r;
}

// Takes no lock itself: PedidosDe holds the mutex, which isn't recursive.
int TFixturaBetha::Pedidos(const QByteArray& operacao) const { return static_cast<int>(PedidosDe(operacao).size()); }

QList<TServidorSoap::Pedido> TFixturaBetha::PedidosDe(const QByteArray& operacao) const
{
    std::lock_guard<std::mutex> t(m_trava);
    QList<TServidorSoap::Pedido> r;
    for (const auto& [op, p] : m_pedidos)
        if (op == operacao)
            r << p;
    return r;
}

int TFixturaBetha::RpsSalvo(TPrepNFSeBetha& prep, int iCodOs)
{
    prep.iCodOs = iCodOs;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.dTotSv = 1000;
    prep.Abre(-1);
    EXPECT_TRUE(prep.Salva());
    return prep.CodRps();
}

QVariantMap TFixturaBetha::Rps(int iCodRps)
{
    return banco.Linha(s("SELECT * FROM TAB_RPS_BETHA WHERE CM_COD_RPS_BETHA = ?"), {iCodRps});
}

QStringList TFixturaBetha::Textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

// Logs the request even when no reply is queued, which yields a 500. The last reply stays and
// repeats: with A and B queued, three requests get A, B, B.
TServidorSoap::Resposta TFixturaBetha::responde(const TServidorSoap::Pedido& p)
{
    const QByteArray op = m_bGinfes ? RespostasBetha::OperacaoGinfes(p.corpo) : RespostasBetha::OperacaoBetha(p.caminho);
    std::lock_guard<std::mutex> t(m_trava);
    m_pedidos << qMakePair(op, p);
    QList<TServidorSoap::Resposta>& fila = m_filas[op];
    if (fila.isEmpty())
        return {500, "<html><body>Sem resposta gravada para " + op + "</body></html>", "text/html"};
    return fila.size() > 1 ? fila.takeFirst() : fila.first();
}

namespace {

QString roda(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return s("sem resposta de ") + programa;
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

} // namespace

QString ValidaXmllint(const QByteArray& xml, const QString& sSchema)
{
    QTemporaryDir d;
    QFile f(d.filePath(s("m.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return s("sem arquivo");
    f.write(xml);
    f.close();
    QStringList a{s("--noout")};
    // Without a schema xmllint checks only that the XML is well formed.
    if (!sSchema.isEmpty())
        a << s("--schema") << sSchema;
    return roda(s("xmllint"), a << f.fileName());
}

QString VerificaXmlsec(const QByteArray& xml, const QStringList& idsAttr)
{
    QTemporaryDir d;
    QFile f(d.filePath(s("m.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return s("sem arquivo");
    f.write(xml);
    f.close();
    // The trailing space keeps SignatureValue and SignatureMethod out of the count.
    const int n = static_cast<int>(xml.count("<Signature "));
    QString erros;
    for (int i = 1; i <= n; ++i) {
        // The parentheses make the index, which starts at 1, run over the whole document; two
        // signatures mean runs with [1] and [2].
        QStringList a{s("--verify"), s("--trusted-pem"), PkiFiscal().caPem, s("--node-xpath"),
                      s("(//*[local-name()='Signature'])[%1]").arg(i)};
        for (const QString& id : idsAttr)
            a << s("--id-attr:Id") << id;
        erros += roda(s("xmlsec1"), a << f.fileName());
    }
    return n == 0 ? s("sem assinatura") : erros;
}
