// Every city of the engine's list, each message it sends (the batch, the four consults, the
// cancellation, the substitution where its provider has one; refused where it has none) taken as it reached a loopback
// provider: it passes the schema its family's provider publishes (the shared reference data, never
// the program's copy) where it has one, and every signature it carries verifies, with the
// program's verifier and with xmlsec1, each one over the element it references. The table of what
// was seen is printed.
#include "NFSeWTeste.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/WebServicesNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/Processo.h"
#include "support/SchemasPublicados.h"
#include "support/ServidorSoap.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace zvnfs;

namespace mensagens_cidades {

const QByteArray kCaminhoLoopback = "/nfse";
const QString kDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// The codes of the city list the engine ships, in its order.
QList<int> CidadesDoMotor()
{
    QFile f(TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression secao(QStringLiteral("^\\[(\\d+)\\]"), QRegularExpression::MultilineOption);
    QList<int> r;
    const QString texto = QString::fromLatin1(f.readAll());
    for (auto it = secao.globalMatch(texto); it.hasNext();)
        r << it.next().captured(1).toInt();
    return r;
}

// The shipped provider files with every address of their URL sections on the loopback provider
// (the files of `proprios` on their own providers; the files end their lines with CR LF).
void CopiaProvedores(const QString& pasta, const QString& enderecoComum, const QHash<QString, QString>& proprios = {})
{
    QDir().mkpath(pasta);
    static const QRegularExpression chave(QStringLiteral("^([A-Za-z0-9_]+=)"));
    QDirIterator it(QStringLiteral(":/nfse"), {QStringLiteral("*.ini")}, QDir::Files);
    while (it.hasNext()) {
        const QString origem = it.next();
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString endereco = proprios.value(QFileInfo(origem).fileName(), enderecoComum);
        QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        bool bEnderecos = false;
        for (QString& l : linhas) {
            if (l.startsWith(QLatin1Char('[')))
                bEnderecos = l.startsWith(QLatin1String("[URL_H]")) || l.startsWith(QLatin1String("[URL_P]"));
            else if (const QRegularExpressionMatch m = chave.match(l); bEnderecos && m.hasMatch())
                l = m.captured(1) + endereco;
        }
        QFile d(pasta + QLatin1Char('/') + QFileInfo(origem).fileName());
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
    }
}

// A schema file of a family as its provider publishes it, from a copy of the published folder
// made in `copias` once per family: in the family's folder, or for the Ginfes version 3 cities the
// version 2 cancellation Ginfes keeps beside its version 2 files. Two things the published
// folders lack for a schema processor are made good in the copy, the provider's rules untouched:
// the W3C signature schema they import without shipping it (SIMPLISS, PUBLICA, EL), taken from
// the ABRASF folder, and ISSNET's one pattern written in Perl syntax ("^(?:...)$", which XML
// Schema has not), written as the same pattern in XML Schema's.
QString SchemaPublicado(const QString& copias, const QString& pastaFamilia, const QString& arquivo)
{
    const QDir publicados(SchemasNFSePublicados());
    QString familia = pastaFamilia;
    if (!QFileInfo::exists(publicados.filePath(familia + QLatin1Char('/') + arquivo)) && familia == QLatin1String("GINFES_V03"))
        familia = QStringLiteral("GINFES");
    const QDir destino(copias + QLatin1Char('/') + familia);
    if (!destino.exists()) {
        QDir().mkpath(destino.path());
        QDirIterator it(publicados.filePath(familia), QDir::Files);
        while (it.hasNext()) {
            const QString origem = it.next();
            QFile f(origem);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QByteArray texto = f.readAll();
            if (familia == QLatin1String("ISSNET"))
                texto.replace("\"^20(?:09|[1-9]\\d)(?:0[1-9]|1[0-2])$\"", "\"20(09|[1-9]\\d)(0[1-9]|1[0-2])\"");
            QFile d(destino.filePath(it.fileName()));
            if (d.open(QIODevice::WriteOnly))
                d.write(texto);
        }
        const QString dsig = QStringLiteral("xmldsig-core-schema20020212.xsd");
        if (!destino.exists(dsig))
            QFile::copy(publicados.filePath(QStringLiteral("ABRASF/") + dsig), destino.filePath(dsig));
    }
    return destino.filePath(arquivo);
}

// The engine for a city of the list: the company's test certificate, the CA trusted, the
// documents' folder, the schemas, the provider files of `ini`, the company, homologation.
void ConfiguraCidade(TZvNFSe& e, int codigo, const QString& docs, const QString& schemas, const QString& ini)
{
    TConfiguracoesNFSe& c = e.Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Certificados().SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
    c.Certificados().SetSenha(PkiFiscal().senha);
    e.SSL().ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
    c.Arquivos().SetPathSalvar(docs);
    c.Arquivos().SetPathSchemas(schemas);
    c.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    c.WebServices().SetTimeOut(3000);
    c.Geral().PathIniProvedor = ini;
    c.Geral().Emitente.CNPJ = QStringLiteral("11222333000181");
    c.Geral().Emitente.InscMun = QStringLiteral("24681357");
    c.Geral().Emitente.RazSocial = s("Oficina & Filhos Ltda");
    c.Geral().SetCodigoMunicipio(codigo);
    e.WebServices().ConsSitLoteRPS().Esperar = [](int) {};
}

struct TReferencia {
    QString elemento, nameSpace, atributo; // the referenced element; empty for URI=""
    QString uri;
    bool primeiro = false; // the first element of its name (the one the program's verifier takes)
};

// The reference of each Signature of the document, in document order.
QList<TReferencia> Referencias(const QByteArray& xml, QString& erro)
{
    QList<TReferencia> refs;
    QHash<QString, TReferencia> porId;
    QSet<QString> vistos;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const bool primeiro = !vistos.contains(r.name().toString());
        vistos.insert(r.name().toString());
        for (const QXmlStreamAttribute& a : r.attributes()) {
            const QString nome = a.name().toString();
            if (nome == QLatin1String("Id") || nome == QLatin1String("id") || nome == QLatin1String("ID"))
                porId.insert(a.value().toString(),
                             {r.name().toString(), r.namespaceUri().toString(), nome, QString(), primeiro});
        }
        if (r.name() == QLatin1String("Reference") && r.namespaceUri() == kDSig) {
            TReferencia ref;
            ref.uri = r.attributes().value(QLatin1String("URI")).toString();
            refs << ref;
        }
    }
    if (r.hasError())
        erro = r.errorString();
    for (TReferencia& ref : refs) {
        if (ref.uri.isEmpty())
            continue;
        const TReferencia alvo = porId.value(ref.uri.mid(1));
        ref.elemento = alvo.elemento;
        ref.nameSpace = alvo.nameSpace;
        ref.atributo = alvo.atributo;
        ref.primeiro = alvo.primeiro;
    }
    return refs;
}

// Empty when every signature of the text verifies over the element it references (never its own
// Signature); else what failed.
QString VerificaAssinaturas(TZvNFSe& e, const QByteArray& xml, int& quantas)
{
    QString erro;
    const QList<TReferencia> refs = Referencias(xml, erro);
    quantas = static_cast<int>(refs.size());
    if (!erro.isEmpty())
        return erro;
    QStringList falhas;
    for (int i = 0; i < refs.size(); ++i) {
        const TReferencia& ref = refs[i];
        if (!ref.uri.isEmpty() && ref.elemento.isEmpty()) {
            falhas << QStringLiteral("referência %1 a nenhum elemento").arg(ref.uri);
            continue;
        }
        if (ref.elemento == QLatin1String("Signature")) {
            falhas << QStringLiteral("referência %1 à própria assinatura").arg(ref.uri);
            continue;
        }
        QTemporaryDir d;
        const QString arquivo = d.filePath(QStringLiteral("m.xml"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
            return QStringLiteral("não gravou");
        f.close();
        QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), PkiFiscal().caPem};
        if (!ref.elemento.isEmpty())
            args << QStringLiteral("--id-attr:") + ref.atributo
                 << (ref.nameSpace.isEmpty() ? ref.elemento : ref.nameSpace + QLatin1Char(':') + ref.elemento);
        args << QStringLiteral("--node-xpath")
             << QStringLiteral("(//*[local-name()='Signature' and namespace-uri()='%1'])[%2]").arg(kDSig).arg(i + 1)
             << arquivo;
        QByteArray saida;
        if (ExecutaPrograma(QStringLiteral("xmlsec1"), args, &saida) != 0)
            falhas << QStringLiteral("xmlsec1 %1: %2").arg(ref.uri, QString::fromUtf8(saida).simplified().left(200));
        // The program's own verifier, which takes the first element of the name it is given.
        if (!ref.elemento.isEmpty() && ref.primeiro) {
            const QByteArray antes = e.SSL().AtributoId;
            e.SSL().AtributoId = ref.atributo.toUtf8();
            QString msg;
            if (!e.SSL().VerificarAssinatura(xml, msg, ref.elemento))
                falhas << QStringLiteral("verificador %1: %2").arg(ref.elemento, msg);
            e.SSL().AtributoId = antes;
        }
    }
    return falhas.join(QStringLiteral("; "));
}

} // namespace mensagens_cidades

using namespace mensagens_cidades;

TEST(NFSeMensagensCidades, CadaMensagemPassaNoSchemaEAssinaturasVerificam)
{
    TServidorSoap servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem});
    servidor.Responde(kCaminhoLoopback, TServidorSoap::Resposta{500, "<html><body>fora</body></html>", "text/html"});
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("ini"));
    // EL works in sessions: its city meets the loopback EL provider, which opens them.
    TProvedorGinfes provedorEL({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem},
                               TProvedorGinfes::TFamilia::EL);
    CopiaProvedores(ini, servidor.Endereco(kCaminhoLoopback), {{QStringLiteral("EL.ini"), provedorEL.Endereco()}});
    const QString schemas = pasta.filePath(QStringLiteral("schemas"));
    ASSERT_TRUE(InstalarSchemasNFSe(schemas));
    const QString publicados = pasta.filePath(QStringLiteral("publicados"));

    const QList<int> cidades = CidadesDoMotor();
    ASSERT_GE(cidades.size(), 25);
    QStringList tabela{QStringLiteral("cidade | provedor | mensagem | schema | assinaturas")};
    // What each (city, message) failed, by "code message".
    QMap<QString, QStringList> falhas;
    for (const int codigo : cidades) {
        if (codigo <= 999)
            continue; // the list's templates, not cities
        TZvNFSe e;
        TConfiguracoesNFSe& c = e.Configuracoes();
        ConfiguraCidade(e, codigo, pasta.filePath(QStringLiteral("docs/%1").arg(codigo)), schemas, ini);
        c.Geral().SenhaWeb = QStringLiteral("segredo");
        const TnfseProvedor provedor = c.Geral().Provedor();
        const QString nomeProvedor = c.Geral().xProvedor();
        TFamiliaSchemaNFSe familia;
        const bool comSchema = FamiliaSchemaNFSe(provedor, familia);

        NotaFiscal& n = e.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
        n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("24681357");
        NFSeWTeste::AcrescentaItensOficina(n.NFSe());
        NFSeWTeste::PreencheLayoutProprio(n.NFSe(), provedor);

        const auto falha = [&](const char* mensagem, const QString& texto) {
            falhas[QStringLiteral("%1 %2").arg(codigo).arg(QString::fromUtf8(mensagem))] << texto;
        };
        // etapa: the request's root, for a step not every provider has; the step is the family's
        // where its published schema declares that request. Where it does not, the engine refuses
        // the step as one the provider lacks, before anything is written or sent.
        const auto executa = [&](const char* nome, QString TConfigSchemas::*schema, TNFSeWebService& ws,
                                 const std::function<void()>& chamada, const char* etapa = nullptr) {
            if (etapa) {
                const QString arquivo = c.Geral().ConfigSchemas().*schema;
                QFile f(comSchema && !arquivo.isEmpty() ? SchemaPublicado(publicados, familia.Pasta, arquivo) : QString());
                if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains(QByteArray("name=\"") + etapa + '"')) {
                    const qsizetype antes = servidor.Pedidos().size();
                    QString erro;
                    try {
                        chamada();
                    } catch (const std::exception& ex) {
                        erro = TZvDFe::MensagemDe(ex);
                    }
                    const bool recusada = erro.contains(QStringLiteral("não foi disponibilizada")) && ws.DadosMsg.isEmpty()
                                          && servidor.Pedidos().size() == antes;
                    tabela << QStringLiteral("%1 | %2 | %3 | sem a etapa, %4 | -")
                                  .arg(codigo)
                                  .arg(nomeProvedor, QString::fromUtf8(nome),
                                       recusada ? QStringLiteral("recusada") : QStringLiteral("NÃO RECUSADA"));
                    if (!recusada)
                        falha(nome, QStringLiteral("%1 %2 %3 sem a etapa no schema: %4 (%5 bytes escritos)")
                                        .arg(codigo)
                                        .arg(nomeProvedor, QString::fromUtf8(nome), erro.isEmpty() ? QStringLiteral("aceita") : erro.left(300))
                                        .arg(ws.DadosMsg.size()));
                    return;
                }
            }
            QString erroChamada;
            try {
                chamada();
            } catch (const std::exception& ex) {
                erroChamada = TZvDFe::MensagemDe(ex);
            }
            // Not offered by the provider (never sent), or refused before it was written.
            const bool naoOferece = erroChamada.contains(QStringLiteral("não foi disponibilizada"));
            QByteArray msg = naoOferece ? QByteArray() : ws.DadosMsg;
            if (msg.isEmpty()) {
                tabela << QStringLiteral("%1 | %2 | %3 | %4 | -").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome),
                                                                       naoOferece ? QStringLiteral("não oferecida")
                                                                                  : QStringLiteral("NÃO ESCRITA"));
                if (!naoOferece)
                    falha(nome, QStringLiteral("%1 %2 %3: %4").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome), erroChamada));
                return;
            }
            // Stopped by the program's own check before it was sent (a schema refusing it, or missing).
            if (erroChamada.contains(QStringLiteral("Não encontrado")) || erroChamada.contains(QStringLiteral("Falha na validação")))
                falha(nome, QStringLiteral("%1 %2 %3 não enviada: %4").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome), erroChamada.left(300)));
            // EL's batch goes as escaped text inside its request's arquivo: that text is the document.
            if (const QByteArray arquivo = TServidorSoap::Elemento(msg, "arquivo"); !arquivo.isEmpty()) {
                msg = arquivo;
                msg.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
            }
            // NFSE_MENSAGENS_DIR keeps each message for a look at it.
            if (const QString guarda = qEnvironmentVariable("NFSE_MENSAGENS_DIR"); !guarda.isEmpty()) {
                QFile g(QStringLiteral("%1/%2-%3.xml").arg(guarda).arg(codigo).arg(QString::fromUtf8(nome).replace(QLatin1Char(' '), QLatin1Char('_'))));
                if (g.open(QIODevice::WriteOnly))
                    g.write(msg);
            }
            QString rSchema = QStringLiteral("estrutural");
            const QString arquivoSchema = c.Geral().ConfigSchemas().*schema;
            if (comSchema && !arquivoSchema.isEmpty()) {
                const QString caminho = SchemaPublicado(publicados, familia.Pasta, arquivoSchema);
                if (!QFile::exists(caminho)) {
                    rSchema = QStringLiteral("SEM ARQUIVO ") + arquivoSchema;
                    falha(nome, QStringLiteral("%1 %2 %3: schema %4 ausente").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome), arquivoSchema));
                } else {
                    const QString erro = NFSeWTeste::XmllintRps(msg, caminho);
                    rSchema = erro.isEmpty() ? familia.Pasta + QLatin1Char('/') + arquivoSchema + QStringLiteral(" ok")
                                             : QStringLiteral("RECUSADA");
                    if (!erro.isEmpty())
                        falha(nome, QStringLiteral("%1 %2 %3: %4").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome), erro.left(500)));
                }
            }
            int quantas = 0;
            const QString erroAss = VerificaAssinaturas(e, msg, quantas);
            if (!erroAss.isEmpty())
                falha(nome, QStringLiteral("%1 %2 %3: %4").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome), erroAss));
            tabela << QStringLiteral("%1 | %2 | %3 | %4 | %5").arg(codigo).arg(nomeProvedor, QString::fromUtf8(nome), rSchema,
                                                                    quantas == 0 ? QStringLiteral("nenhuma")
                                                                    : erroAss.isEmpty() ? QStringLiteral("%1 verificadas").arg(quantas)
                                                                                        : QStringLiteral("FALHA"));
        };
        TWebServices& ws = e.WebServices();
        executa("lote", &TConfigSchemas::ServicoEnviar, ws.EnviarLoteRPS(), [&] { e.Enviar(QStringLiteral("1"), false); });
        // The copy of each RPS the send kept verifies by itself.
        {
            QDirIterator it(pasta.filePath(QStringLiteral("docs/%1").arg(codigo)), {QStringLiteral("*-rps.xml")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                int quantas = 0;
                const QString erro = VerificaAssinaturas(e, f.readAll(), quantas);
                if (!erro.isEmpty())
                    falha("cópia do RPS", QStringLiteral("%1 %2 %3: %4").arg(codigo).arg(nomeProvedor, it.fileName(), erro.left(300)));
            }
        }
        executa("situação", &TConfigSchemas::ServicoConSit, ws.ConsSitLoteRPS(),
                [&] { e.ConsultarSituacao(QStringLiteral("123456789"), QStringLiteral("1")); });
        executa("lote consultado", &TConfigSchemas::ServicoConLot, ws.ConsLote(),
                [&] { e.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("123456789")); });
        executa("por RPS", &TConfigSchemas::ServicoConRps, ws.ConsNFSeRps(),
                [&] { e.ConsultarNFSeporRps(QStringLiteral("123"), QStringLiteral("A1"), QStringLiteral("1")); });
        executa("por período", &TConfigSchemas::ServicoConNfse, ws.ConsNFSe(), [&] {
            const QDateTime inicio(QDate(2026, 12, 1), QTime(0, 0));
            e.ConsultarNFSe(inicio, inicio.addDays(30), QStringLiteral("89"));
        });
        // The period alone: a provider that consults only ranges of numbers refuses it.
        executa("por período sem número", &TConfigSchemas::ServicoConNfse, ws.ConsNFSe(), [&] {
            const QDateTime inicio(QDate(2026, 12, 1), QTime(0, 0));
            e.ConsultarNFSe(inicio, inicio.addDays(30), QString());
        });
        // With the taker and the intermediary of the notes sought.
        executa("por período de um tomador", &TConfigSchemas::ServicoConNfse, ws.ConsNFSe(), [&] {
            const QDateTime inicio(QDate(2026, 12, 1), QTime(0, 0));
            e.ConsultarNFSe(inicio, inicio.addDays(30), QStringLiteral("89"), 1, QStringLiteral("11.444.777/0001-61"),
                            QStringLiteral("13572468"), s("Seguradora Ação Ltda"), QStringLiteral("45.723.174/0001-10"),
                            QStringLiteral("97531864"));
        });
        executa("cancelamento", &TConfigSchemas::ServicoCancelar, ws.CancNFSe(),
                [&] {
                    // A note the city issued, as the list loads it to be cancelled.
                    TNFSe& nota = e.NotasFiscais()[0].NFSe();
                    nota.Numero = QStringLiteral("89");
                    nota.CodigoVerificacao = QStringLiteral("ABCD1234");
                    e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Serviço não prestado"));
                });
        executa("substituição", &TConfigSchemas::ServicoSubstituir, ws.SubNFSe(),
                [&] { e.SubstituirNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Valor errado")); }, "SubstituirNfseEnvio");
    }
    std::cout << tabela.join(QLatin1Char('\n')).toStdString() << std::endl;
    for (auto it = falhas.cbegin(); it != falhas.cend(); ++it)
        ADD_FAILURE() << it.value().join(QLatin1Char('\n')).toStdString();
}

// An RPS signed twice (a send tried again) carries one signature, over its own element, whose Id
// is made of that element's Id once: in every city of the list.
TEST(NFSeMensagensCidades, RpsAssinadoDuasVezesTemUmaAssinaturaSobreOElemento)
{
    QStringList falhas;
    for (const int codigo : CidadesDoMotor()) {
        if (codigo <= 999)
            continue;
        TZvNFSe e;
        TConfiguracoesNFSe& c = e.Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
        c.Certificados().SetSenha(PkiFiscal().senha);
        c.Arquivos().Salvar = false;
        c.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
        c.Geral().SetCodigoMunicipio(codigo);
        if (!c.Geral().ConfigAssinar().RPS)
            continue;
        NotaFiscal& n = e.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
        NFSeWTeste::PreencheLayoutProprio(n.NFSe(), c.Geral().Provedor());
        QString erro;
        try {
            e.NotasFiscais().Assinar(true);
            e.NotasFiscais().Assinar(true);
        } catch (const std::exception& ex) {
            erro = TZvDFe::MensagemDe(ex);
        }
        const QByteArray xml = n.XMLAssinado();
        int quantas = 0;
        if (erro.isEmpty())
            erro = VerificaAssinaturas(e, xml, quantas);
        if (erro.isEmpty() && quantas != 1)
            erro = QStringLiteral("%1 assinaturas").arg(quantas);
        if (erro.isEmpty() && xml.contains("\"Ass_Ass_"))
            erro = QStringLiteral("Id da assinatura feito de outra assinatura");
        if (!erro.isEmpty())
            falhas << QStringLiteral("%1 %2: %3").arg(codigo).arg(c.Geral().xProvedor(), erro.left(300));
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The copies of the exchange, asked for a folder of their own, for the first city of each
// provider of the list: the lote as it was signed and sent (every signature in it verifying by
// itself), the envelope of each request and the provider's reply as it came, also when the engine
// cannot read the reply; nothing of it in the saved documents' folder, and no password, phrase or
// certificate password in any file. Not asked for, nothing is written.
TEST(NFSeMensagensCidades, CopiasDaTrocaNaPastaPedidaPorProvedor)
{
    TServidorSoap servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem});
    const QByteArray resposta = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><Resposta>"
                                "sem leitura</Resposta></soap:Body></soap:Envelope>";
    servidor.Responde(kCaminhoLoopback, TServidorSoap::Resposta{200, resposta, "text/xml; charset=utf-8"});
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("ini"));
    CopiaProvedores(ini, servidor.Endereco(kCaminhoLoopback));
    const QString schemas = pasta.filePath(QStringLiteral("schemas"));
    ASSERT_TRUE(InstalarSchemasNFSe(schemas));
    const QString senhaWeb = s("Pw&Segreda9"), frase = s("FraseSecreta77");

    QSet<QString> provedores;
    QStringList falhas, tabela{QStringLiteral("cidade | provedor | cópias")};
    int comLote = 0;
    for (const int codigo : CidadesDoMotor()) {
        if (codigo <= 999)
            continue;
        for (const bool bCopias : {true, false}) {
            TZvNFSe e;
            TConfiguracoesNFSe& c = e.Configuracoes();
            const QString docs = pasta.filePath(QStringLiteral("docs/%1-%2").arg(codigo).arg(bCopias));
            const QString copias = pasta.filePath(QStringLiteral("copias/%1-%2").arg(codigo).arg(bCopias));
            QDir().mkpath(copias);
            ConfiguraCidade(e, codigo, docs, schemas, ini);
            if (provedores.contains(c.Geral().xProvedor()) && bCopias)
                break;
            provedores.insert(c.Geral().xProvedor());
            c.Geral().Emitente.WebUser = c.Geral().UserWeb = QStringLiteral("usuario");
            c.Geral().Emitente.WebSenha = c.Geral().SenhaWeb = senhaWeb;
            c.Geral().Emitente.WebFraseSecr = frase;
            c.WebServices().Salvar = bCopias;
            c.Geral().Salvar = bCopias;
            c.Arquivos().PathCopias = copias;
            NotaFiscal& n = e.NotasFiscais().Add();
            NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
            n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("24681357");
            NFSeWTeste::PreencheLayoutProprio(n.NFSe(), c.Geral().Provedor());
            const QString nome = QStringLiteral("%1 %2").arg(codigo).arg(c.Geral().xProvedor());
            const int antes = static_cast<int>(servidor.Pedidos().size());
            // Refusals and unread replies are what the copies are for: each call goes on.
            const auto tenta = [](const std::function<void()>& f) {
                try {
                    f();
                } catch (const std::exception&) {
                }
            };
            tenta([&] { e.Enviar(QStringLiteral("1"), false); });
            const bool bLoteFoi = servidor.Pedidos().size() > antes;
            tenta([&] { e.ConsultarSituacao(QStringLiteral("123456789"), QStringLiteral("1")); });
            tenta([&] {
                TNFSe& nota = e.NotasFiscais()[0].NFSe();
                nota.Numero = QStringLiteral("89");
                nota.CodigoVerificacao = QStringLiteral("ABCD1234");
                e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Serviço não prestado"));
            });
            const int pedidos = static_cast<int>(servidor.Pedidos().size()) - antes;
            QStringList arquivos;
            QDirIterator it(copias, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                arquivos << QDir(copias).relativeFilePath(it.next());
            arquivos.sort();
            if (!bCopias) {
                if (!arquivos.isEmpty())
                    falhas << nome + QStringLiteral(" sem pedir cópias: ") + arquivos.join(QLatin1Char(' '));
                continue;
            }
            tabela << nome + QStringLiteral(" | ") + arquivos.join(QLatin1Char(' '));
            // A reply envelope, as it came, for each request that reached the provider, and the
            // request's envelope beside it (also of those the connection dropped before the
            // provider had them).
            int envelopesResposta = 0, envelopesPedido = 0;
            for (const QString& a : arquivos) {
                QFile f(QDir(copias).filePath(a));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray conteudo = f.readAll();
                for (const QString& segredo : {senhaWeb, frase, QString::fromUtf8(PkiFiscal().senha)})
                    if (conteudo.contains(segredo.toUtf8()) || conteudo.contains(ZvUtil::EscapeXmlText(segredo).toUtf8()))
                        falhas << QStringLiteral("%1: %2 guarda um segredo").arg(nome, a);
                if (a.endsWith(QStringLiteral("-soap.xml")))
                    ++(conteudo == resposta ? envelopesResposta : envelopesPedido);
            }
            if (envelopesResposta != pedidos || envelopesPedido < pedidos)
                falhas << QStringLiteral("%1: %2 pedidos, envelopes de %3 pedidos e %4 respostas: %5")
                              .arg(nome).arg(pedidos).arg(envelopesPedido).arg(envelopesResposta).arg(arquivos.join(QLatin1Char(' ')));
            if (bLoteFoi) {
                ++comLote;
                const QString lote = QStringLiteral("1-env-lot.xml");
                QFile f(QDir(copias).filePath(lote));
                if (!arquivos.contains(lote) || !f.open(QIODevice::ReadOnly)) {
                    falhas << nome + QStringLiteral(": sem o lote: ") + arquivos.join(QLatin1Char(' '));
                } else {
                    QByteArray xml = f.readAll();
                    if (xml.contains("&lt;") && !xml.trimmed().startsWith('<'))
                        xml.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
                    int quantas = 0;
                    const QString erro = VerificaAssinaturas(e, xml, quantas);
                    if (!erro.isEmpty())
                        falhas << QStringLiteral("%1: o lote guardado não verifica: %2").arg(nome, erro.left(300));
                }
                for (const QString& envelope : {QStringLiteral("1-env-lot-soap.xml"), QStringLiteral("1-rec-soap.xml")})
                    if (!arquivos.contains(envelope))
                        falhas << QStringLiteral("%1: sem %2: %3").arg(nome, envelope, arquivos.join(QLatin1Char(' ')));
            }
            QDirIterator d(docs, {QStringLiteral("*-soap.xml")}, QDir::Files, QDirIterator::Subdirectories);
            if (d.hasNext())
                falhas << QStringLiteral("%1: cópia na pasta dos documentos: %2").arg(nome, d.next());
        }
    }
    std::cout << tabela.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_GE(provedores.size(), 15);
    EXPECT_GE(comLote, 15);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

// The installation's host for a provider (HostInstalacao) takes the place of the provider file's
// in every address of the environment, its paths kept, for every city of the list: the send, the
// four consults, the cancellation and the substitution reach the loopback host at the file's own
// path, and a reload of the city (as the cancellation makes) keeps it. Nothing goes to the
// file's own host.
TEST(NFSeMensagensCidades, CadaOperacaoVaiAoHostDaInstalacao)
{
    TServidorSoap servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem});
    const QUrl loopback(servidor.Endereco("/"));
    QTemporaryDir pasta;
    const QString schemas = pasta.filePath(QStringLiteral("schemas"));
    ASSERT_TRUE(InstalarSchemasNFSe(schemas));
    struct TOperacao {
        const char* nome;
        QString TConfigURL::*url;
    };
    const TOperacao operacoes[] = {{"lote", &TConfigURL::HomRecepcaoLoteRPS},
                                   {"situação", &TConfigURL::HomConsultaSitLoteRPS},
                                   {"lote consultado", &TConfigURL::HomConsultaLoteRPS},
                                   {"por RPS", &TConfigURL::HomConsultaNFSeRPS},
                                   {"por período", &TConfigURL::HomConsultaNFSe},
                                   {"cancelamento", &TConfigURL::HomCancelaNFSe},
                                   {"substituição", &TConfigURL::HomSubstituiNFSe}};
    QStringList falhas;
    QMap<QString, int> chegaram; // operation -> cities whose request reached the loopback host
    for (const int codigo : CidadesDoMotor()) {
        if (codigo <= 999)
            continue;
        TZvNFSe e;
        TConfiguracoesNFSe& c = e.Configuracoes();
        ConfiguraCidade(e, codigo, pasta.filePath(QStringLiteral("docs/%1").arg(codigo)), schemas, QString());
        c.Geral().SenhaWeb = QStringLiteral("segredo");
        const TConfigURL doArquivo = c.Geral().ConfigURL();
        const QString nome = QStringLiteral("%1 %2").arg(codigo).arg(c.Geral().xProvedor());
        // The paths the file names answer on the loopback (with a page the engine cannot read).
        for (const TOperacao& o : operacoes)
            if (const QUrl u(doArquivo.*o.url); !u.path().isEmpty())
                servidor.Responde(u.path().toUtf8(), TServidorSoap::Resposta{500, "<html><body>fora</body></html>", "text/html"});
        QStringList pedidas;
        c.Geral().HostInstalacao = [&pedidas, loopback](const QString& provedor, bool homologacao) {
            pedidas << provedor + (homologacao ? QStringLiteral(" H") : QStringLiteral(" P"));
            return homologacao ? loopback : QUrl();
        };
        c.Geral().SetConfigMunicipio();
        if (!pedidas.contains(c.Geral().xProvedor() + QStringLiteral(" H")))
            falhas << nome + QStringLiteral(": o host não foi pedido pelo nome do provedor: ") + pedidas.join(QLatin1Char(','));
        // Production keeps the file's addresses (no host given for it).
        if (c.Geral().ConfigURL().ProRecepcaoLoteRPS != doArquivo.ProRecepcaoLoteRPS)
            falhas << nome + QStringLiteral(": produção trocada sem host: ") + c.Geral().ConfigURL().ProRecepcaoLoteRPS;

        NotaFiscal& n = e.NotasFiscais().Add();
        NFSeWTeste::PreencheNota(n.NFSe(), NFSeWTeste::TVariante::Base);
        n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("24681357");
        NFSeWTeste::PreencheLayoutProprio(n.NFSe(), c.Geral().Provedor());
        const std::function<void()> chamadas[] = {
            [&] { e.Enviar(QStringLiteral("1"), false); },
            [&] { e.ConsultarSituacao(QStringLiteral("123456789"), QStringLiteral("1")); },
            [&] { e.ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("123456789")); },
            [&] { e.ConsultarNFSeporRps(QStringLiteral("123"), QStringLiteral("A1"), QStringLiteral("1")); },
            [&] {
                const QDateTime d(QDate(2026, 12, 1), QTime(0, 0));
                e.ConsultarNFSe(d, d.addDays(30), QString());
            },
            [&] {
                TNFSe& nota = e.NotasFiscais()[0].NFSe();
                nota.Numero = QStringLiteral("89");
                nota.CodigoVerificacao = QStringLiteral("ABCD1234");
                e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Serviço não prestado"));
            },
            [&] { e.SubstituirNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Valor errado")); },
        };
        for (int i = 0; i < int(std::size(operacoes)); ++i) {
            const TOperacao& o = operacoes[i];
            const QString url = doArquivo.*o.url;
            // The city loaded again before each call, as the cancellation does: the host stays.
            c.Geral().SetConfigMunicipio();
            const QString agora = c.Geral().ConfigURL().*o.url;
            if (!url.isEmpty() && QUrl(agora).host() != loopback.host())
                falhas << QStringLiteral("%1 %2: recarregada com %3").arg(nome, QString::fromUtf8(o.nome), agora);
            const qsizetype antes = servidor.Pedidos().size();
            QString erro;
            try {
                chamadas[i]();
            } catch (const std::exception& ex) {
                erro = TZvDFe::MensagemDe(ex);
            }
            if (erro.contains(QStringLiteral("não foi encontrado")) || erro.contains(QStringLiteral("resolve")))
                falhas << QStringLiteral("%1 %2: fora do host: %3").arg(nome, QString::fromUtf8(o.nome), erro.left(200));
            const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
            for (qsizetype p = antes; p < pedidos.size(); ++p) {
                const QByteArray caminho = pedidos[p].caminho.left(pedidos[p].caminho.indexOf('?') < 0 ? pedidos[p].caminho.size()
                                                                                                       : pedidos[p].caminho.indexOf('?'));
                bool doArquivoDaCidade = false;
                for (const TOperacao& k : operacoes)
                    doArquivoDaCidade = doArquivoDaCidade || QUrl(doArquivo.*k.url).path().toUtf8() == caminho;
                if (!doArquivoDaCidade)
                    falhas << QStringLiteral("%1 %2: caminho %3 que o arquivo não dá").arg(nome, QString::fromUtf8(o.nome),
                                                                                         QString::fromUtf8(caminho));
            }
            if (pedidos.size() > antes)
                ++chegaram[QString::fromUtf8(o.nome)];
        }
    }
    for (auto it = chegaram.cbegin(); it != chegaram.cend(); ++it)
        std::cout << it.key().toStdString() << ": " << it.value() << " cidades" << std::endl;
    // Every operation went to the installation's host in the cities that offer it (few offer
    // the substitution).
    for (const TOperacao& o : operacoes)
        EXPECT_GE(chegaram.value(QString::fromUtf8(o.nome)), QLatin1String(o.nome) == QLatin1String("substituição") ? 1 : 15)
            << o.nome;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

namespace cidades_lote {

// The cities of the shipped list (the layouts without a city left out).
QList<int> CidadesDaLista()
{
    QList<int> r;
    for (const int codigo : mensagens_cidades::CidadesDoMotor())
        if (codigo >= 1000000)
            r << codigo;
    return r;
}

// The batch the engine writes for its notes, also when its own schema check stops it (EL's taken
// out of its escaped text).
QByteArray LoteEscrito(TZvNFSe& e)
{
    try {
        e.GerarLote(QStringLiteral("1"));
    } catch (const std::exception&) {
    }
    QByteArray lote = e.NotasFiscais().XMLLoteAssinado().isEmpty() ? e.NotasFiscais().XMLLoteOriginal()
                                                                    : e.NotasFiscais().XMLLoteAssinado();
    if (e.Configuracoes().Geral().Provedor() == TnfseProvedor::proEL) {
        const qsizetype a = lote.indexOf("<arquivo>") + 9;
        lote = lote.mid(a, lote.indexOf("</arquivo>") - a).replace("&lt;", "<").replace("&gt;", ">");
    }
    return lote;
}

// Every city of the list whose family publishes a schema and takes batches, each with a fresh
// engine set up for it and a note of its family: f changes them, then the batch the engine wrote
// (LoteEscrito) is judged by the family's published schema (empty verdict: it passes).
class TCidadesComSchema {
public:
    bool Instala() { return InstalarSchemasNFSe(m_schemas); }
    void ParaCada(const std::function<void(int codigo, TZvNFSe& e, TNFSe& n)>& muda,
                  const std::function<void(int codigo, TZvNFSe& e, const QByteArray& lote, const QString& veredito)>& julga)
    {
        for (const int codigo : CidadesDaLista()) {
            TZvNFSe e;
            TConfiguracoesNFSe& c = e.Configuracoes();
            NFSeWTeste::ConfiguraEmpresa(c, m_pasta.path(), m_schemas, codigo);
            TFamiliaSchemaNFSe familia;
            if (!FamiliaSchemaNFSe(c.Geral().Provedor(), familia) || c.Geral().ConfigEnvelope().Recepcionar.isEmpty())
                continue;
            TNFSe& n = e.NotasFiscais().Add().NFSe();
            NFSeWTeste::PreencheNotaDaFamilia(n, c.Geral().Provedor());
            muda(codigo, e, n);
            // The program's own schema check may stop the batch: the batch it wrote is judged
            // by the published schema all the same.
            const QByteArray lote = LoteEscrito(e);
            const QString veredito =
                lote.isEmpty() ? s("nenhum lote escrito")
                               : NFSeWTeste::XmllintRps(lote, SchemaPublicado(m_publicados, familia.Pasta, c.Geral().ConfigSchemas().ServicoEnviar));
            julga(codigo, e, lote, veredito);
        }
    }

private:
    QTemporaryDir m_pasta;
    const QString m_schemas = m_pasta.filePath(QStringLiteral("schemas"));
    const QString m_publicados = m_pasta.filePath(QStringLiteral("publicados"));
};

} // namespace cidades_lote

// A CNPJ with letters (the taker's, then the company's) in every city of the list whose family
// publishes a schema: the program takes it exactly where the city's published schema does. The
// batch the engine writes with it (the letters kept) is the proof: xmllint against the published
// schema passes it where the program says yes, and refuses it where the program says no.
TEST(NFSeMensagensCidades, CnpjAlfanumericoComoOSchemaDaCidade)
{
    using namespace mensagens_cidades;
    cidades_lote::TCidadesComSchema lista;
    ASSERT_TRUE(lista.Instala());
    const QString alfanumerico = QStringLiteral("12ABC34501DE35");
    QStringList tabela, falhas;
    int cidades = 0, aceitam = 0;
    for (const TPapelCnpjNFSe papel : {TPapelCnpjNFSe::Tomador, TPapelCnpjNFSe::Prestador}) {
        const bool tomador = papel == TPapelCnpjNFSe::Tomador;
        lista.ParaCada(
            [&](int, TZvNFSe& e, TNFSe& n) {
                if (tomador) {
                    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12.ABC.345/01DE-35");
                } else {
                    e.Configuracoes().Geral().Emitente.CNPJ = alfanumerico;
                    n.Prestador.Cnpj = alfanumerico;
                    n.PrestadorServico.IdentificacaoPrestador.Cnpj = alfanumerico;
                }
            },
            [&](int codigo, TZvNFSe& e, const QByteArray& lote, const QString& veredito) {
                const TGeralConfNFSe& g = e.Configuracoes().Geral();
                const bool programa = CnpjAlfanumericoNoSchemaNFSe(g.Provedor(), papel);
                // A batch without the letters (a writer that keeps only digits) did not carry that CNPJ.
                const bool schema = veredito.isEmpty() && lote.contains(alfanumerico.toUtf8());
                const QString nome = QStringLiteral("%1 %2 %3").arg(codigo).arg(g.xProvedor(), tomador ? s("tomador") : s("prestador"));
                tabela << nome + QStringLiteral(": programa %1, schema %2").arg(programa).arg(schema);
                if (programa != schema)
                    falhas << nome + QStringLiteral(": o programa %1, o schema publicado %2 (%3)")
                                         .arg(programa ? s("aceita") : s("recusa"), schema ? s("aceita") : s("recusa"), veredito.left(300));
                if (programa && !lote.contains(alfanumerico.toUtf8()))
                    falhas << nome + QStringLiteral(": o lote não leva o CNPJ com as letras");
                if (tomador) {
                    ++cidades;
                    aceitam += programa ? 1 : 0;
                }
            });
    }
    std::cout << tabela.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(cidades, 25);
    EXPECT_GT(aceitam, 10);
    EXPECT_LT(aceitam, cidades);
}

// An order's description that fills the 2,000 characters the RPS keeps, with the approximate
// taxes' line after it, in every city of the list whose family publishes a schema: cut to the
// city's own limit with the line kept whole at its end, the batch passes the city's published
// schema (Toledo's Equiplano takes 1,024 characters, DSF's RPS description 1,500).
TEST(NFSeMensagensCidades, DescricaoLongaNoLimiteDeCadaCidade)
{
    using namespace mensagens_cidades;
    cidades_lote::TCidadesComSchema lista;
    ASSERT_TRUE(lista.Instala());
    QString ordem = QStringLiteral("REFERENTE AOS SERVICOS DA OS DE NUMERO: 10.\rVEICULO: GOL PLACA ABC1D23\r");
    while (ordem.size() < 2000)
        ordem += QStringLiteral("TROCA DE OLEO E FILTRO, ");
    ordem = ordem.left(2000);
    const QString tributos = QStringLiteral("\r- Valor aprox. de tributos R$ 150,00 (10,00% fonte IBPT)");
    QStringList tabela, falhas;
    int comLimite = 0;
    lista.ParaCada(
        [&](int, TZvNFSe& e, TNFSe& n) {
            const TnfseProvedor provedor = e.Configuracoes().Geral().Provedor();
            n.Servico.Discriminacao = DiscriminacaoNoLimiteNFSe(provedor, ordem, tributos);
            // DSF's RPS carries the description as its own (the order's module puts it there).
            if (provedor == TnfseProvedor::proIssDSF)
                n.OutrasInformacoes = n.Servico.Discriminacao;
        },
        [&](int codigo, TZvNFSe& e, const QByteArray& lote, const QString& veredito) {
            const TGeralConfNFSe& g = e.Configuracoes().Geral();
            const QString elemento = ElementoDiscriminacaoNFSe(g.Provedor());
            const int limite = LimiteDiscriminacaoNFSe(g.Provedor());
            const QString nome = QStringLiteral("%1 %2").arg(codigo).arg(g.xProvedor());
            if (!veredito.isEmpty())
                falhas << nome + QStringLiteral(": ") + veredito.left(300);
            QString texto;
            if (!elemento.isEmpty()) {
                ++comLimite;
                QXmlStreamReader r(lote);
                while (!r.atEnd() && texto.isEmpty())
                    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == elemento)
                        texto = r.readElementText();
                if (!texto.endsWith(QStringLiteral("(10,00% fonte IBPT)")))
                    falhas << nome + QStringLiteral(": a descrição sem a linha dos tributos ao fim: ") + texto.right(80);
                if (limite <= 0 || texto.size() > limite)
                    falhas << nome + QStringLiteral(": %1 caracteres, limite %2").arg(texto.size()).arg(limite);
            }
            tabela << nome + QStringLiteral(": %1 %2 de %3").arg(elemento).arg(texto.size()).arg(limite);
            if (codigo == 4127700)
                EXPECT_EQ(texto.size(), 1024) << nome.toStdString();
        });
    std::cout << tabela.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(comLimite, 19);
}

// A description longer than the city's field, sent as it is: the program's own schema check
// refuses the batch naming the field, its length and the city's limit.
TEST(NFSeMensagensCidades, RecusaDeTextoLongoNomeiaOCampo)
{
    QTemporaryDir pasta;
    const QString schemas = pasta.filePath(QStringLiteral("schemas"));
    ASSERT_TRUE(InstalarSchemasNFSe(schemas));
    const struct {
        int cidade;
        const char* mensagem;
    } casos[] = {{2304400, "O campo Discriminacao tem 2100 caracteres, e o leiaute do município aceita até 2000."},
                 {4127700, "O campo dsDiscriminacaoServico tem 2100 caracteres, e o leiaute do município aceita até 1024."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cidade);
        TZvNFSe e;
        NFSeWTeste::ConfiguraEmpresa(e.Configuracoes(), pasta.path(), schemas, c.cidade);
        TNFSe& n = e.NotasFiscais().Add().NFSe();
        NFSeWTeste::PreencheNotaDaFamilia(n, e.Configuracoes().Geral().Provedor());
        n.Servico.Discriminacao = QString(2100, QLatin1Char('X'));
        QString erro;
        try {
            e.GerarLote(QStringLiteral("1"));
        } catch (const std::exception& ex) {
            erro = TZvDFe::MensagemDe(ex);
        }
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    }
}
