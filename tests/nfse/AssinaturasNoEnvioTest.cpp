// Every provider of the engine that signs, for one of its shipped cities: the batch and the
// cancellation are posted to a loopback provider (which answers nothing useful: only the request
// matters here), and each signature in the bytes it received verifies where it travels, within
// the envelope as posted (its namespaces in scope) or in the message carried as text.
#include "NFSeWTeste.h"

#include "core/Utf8.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "support/AssinaturasPostadas.h"
#include "support/PkiFiscal.h"
#include "support/ServidorSoap.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace zvnfs;

namespace {

constexpr const char* kCaminhoAssinado = "/nfse";

// The provider's file with every address (both environments) on the loopback server.
bool CopiaProvedorLocal(const QString& provedor, const QString& endereco, const QString& destino)
{
    // The city list names the provider as it likes ("IssDSF"); the file is "ISSDSF.ini".
    const QStringList arquivos = QDir(TGeralConfNFSe::PastaDadosNFSe()).entryList({provedor + QStringLiteral(".ini")}, QDir::Files);
    if (arquivos.isEmpty())
        return false;
    QFile origem(TGeralConfNFSe::PastaDadosNFSe() + arquivos.first());
    if (!origem.open(QIODevice::ReadOnly))
        return false;
    QStringList linhas = QString::fromLatin1(origem.readAll()).split(QStringLiteral("\r\n"));
    // Every address of both environments on the server, the operations a file leaves without
    // one (a provider no city of the list uses) given one too.
    static const QRegularExpression chave(QStringLiteral("^([A-Za-z0-9_]+=).*$"));
    static const QStringList operacoes = {QStringLiteral("RecepcaoLoteRPS"), QStringLiteral("CancelaNFSe")};
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (!linhas[i].startsWith(QLatin1String("[URL_")))
            continue;
        qsizetype j = i + 1;
        QSet<QString> presentes;
        for (; j < linhas.size() && !linhas[j].startsWith(QLatin1Char('[')); ++j) {
            linhas[j].replace(chave, QStringLiteral("\\1") + endereco);
            presentes.insert(linhas[j].section(QLatin1Char('='), 0, 0));
        }
        for (const QString& op : operacoes)
            if (!presentes.contains(op))
                linhas.insert(i + 1, op + QLatin1Char('=') + endereco);
    }
    const QString ini = linhas.join(QStringLiteral("\r\n"));
    QDir().mkpath(destino);
    QFile f(destino + QLatin1Char('/') + provedor + QStringLiteral(".ini"));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ini.toLatin1()) > 0;
}

} // namespace

TEST(NFSeAssinaturasNoEnvio, LoteECancelamentoVerificamNoQueFoiPostado)
{
    // Some providers log in by their request alone (no client certificate): served too.
    TServidorSoap::Opcoes opcoes{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem};
    opcoes.exigeCertificadoCliente = false;
    TServidorSoap servidor(opcoes);
    servidor.Responde(kCaminhoAssinado, TServidorSoap::Resposta{500, "<html><body>sem resposta</body></html>", "text/html"});
    QTemporaryDir pasta;
    const QString schemas = pasta.filePath(QStringLiteral("schemas"));
    ASSERT_TRUE(InstalarSchemasNFSe(schemas));
    QFile f(TGeralConfNFSe::PastaDadosNFSe() + QStringLiteral("Cidades.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    // The shipped cities, then each provider file no city of the list names, for a city of its
    // own (Curitiba, in a list of one city) where its cancellation is checked.
    struct TCidade {
        int codigo;
        QString pastaCidades;
    };
    QList<TCidade> cidades;
    static const QRegularExpression secao(QStringLiteral("^\\[(-?\\d+)\\]"), QRegularExpression::MultilineOption);
    for (auto it = secao.globalMatch(texto); it.hasNext();)
        cidades << TCidade{it.next().captured(1).toInt(), QString()};
    static const QRegularExpression provedorDaLista(QStringLiteral("^Provedor=(\\S+)"), QRegularExpression::MultilineOption);
    QSet<QString> daLista;
    for (auto it = provedorDaLista.globalMatch(texto); it.hasNext();)
        daLista.insert(it.next().captured(1).toLower());
    for (const QString& arquivo : QDir(TGeralConfNFSe::PastaDadosNFSe()).entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        const QString nome = QFileInfo(arquivo).completeBaseName();
        if (nome == QLatin1String("Cidades") || daLista.contains(nome.toLower()))
            continue;
        const QString pastaCidades = pasta.filePath(QStringLiteral("cidades-") + nome);
        QDir().mkpath(pastaCidades);
        QFile lista(pastaCidades + QStringLiteral("/Cidades.ini"));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        lista.write("[4106902]\r\nNome=Curitiba\r\nUF=PR\r\nProvedor=" + nome.toLatin1() + "\r\n");
        cidades << TCidade{4106902, pastaCidades};
    }
    QSet<QString> vistos;
    QStringList vistas;
    for (const TCidade& cidade : cidades) {
        const int codigo = cidade.codigo;
        if (codigo < 0)
            continue; // the RPS layouts without a web service
        TZvNFSe e;
        TConfiguracoesNFSe& c = e.Configuracoes();
        NFSeWTeste::ConfiguraEmpresa(c, pasta.path(), schemas, 0);
        c.Geral().PathIniCidades = cidade.pastaCidades;
        try {
            c.Geral().SetCodigoMunicipio(codigo);
        } catch (const std::exception& ex) {
            ADD_FAILURE() << codigo << " " << cidade.pastaCidades.toStdString() << ": " << TZvDFe::MensagemDe(ex).toStdString();
            continue;
        }
        e.SSL().ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
        c.WebServices().SetTimeOut(1500);
        const QString provedor = c.Geral().xProvedor();
        const TConfigAssinar& a = c.Geral().ConfigAssinar();
        if (vistos.contains(provedor) || !(a.RPS || a.Lote || a.Cancelar))
            continue;
        vistos.insert(provedor);
        const QString ini = pasta.filePath(QStringLiteral("ini-") + provedor);
        EXPECT_TRUE(CopiaProvedorLocal(provedor, servidor.Endereco(kCaminhoAssinado), ini)) << provedor.toStdString();
        c.Geral().PathIniProvedor = ini;
        c.Geral().SetCodigoMunicipio(codigo);
        SCOPED_TRACE(provedor.toStdString() + " " + std::to_string(codigo));

        NFSeWTeste::PreencheNotaDaFamilia(e.NotasFiscais().Add().NFSe(), c.Geral().Provedor());

        const struct {
            const char* operacao;
            bool assina;
            std::function<void()> chamada;
        } operacoes[] = {
            // A provider no city uses has its cancellation checked: its batch would need a note
            // its layout takes, which only the cities' families are given.
            {"lote", (a.RPS || a.Lote) && cidade.pastaCidades.isEmpty(), [&] { e.Enviar(QStringLiteral("1"), false); }},
            {"cancelamento", a.Cancelar,
             [&] {
                 e.NotasFiscais()[0].NFSe().Numero = QStringLiteral("89");
                 e.CancelarNFSe(QStringLiteral("1"), QStringLiteral("89"), s("Serviço não prestado"));
             }},
        };
        for (const auto& op : operacoes) {
            if (!op.assina || c.Geral().ConfigEnvelope().Cancelar.isEmpty() && qstrcmp(op.operacao, "cancelamento") == 0)
                continue;
            const qsizetype antes = servidor.Pedidos().size();
            QString erro;
            try {
                op.chamada();
            } catch (const std::exception& ex) {
                erro = TZvDFe::MensagemDe(ex);
            }
            const QList<TServidorSoap::Pedido> pedidos = servidor.Pedidos();
            EXPECT_GT(pedidos.size(), antes) << op.operacao << ": nada postado: " << erro.toStdString();
            if (pedidos.size() <= antes)
                continue;
            const QByteArray corpo = pedidos.last().corpo;
            // Vitória signs its RPS's inner Rps (the one with the Id) inside an outer Rps of the
            // same name, which the verifier, looking the signed element up by name, cannot tell
            // apart: its batch is checked by the count of signatures only.
            if (provedor == QLatin1String("Vitoria") && qstrcmp(op.operacao, "lote") == 0) {
                EXPECT_EQ(AssinaturasPostadas(corpo), 2);
                continue;
            }
            EXPECT_EQ(AssinaturasPostadasDizem(corpo, c.Geral().ConfigGeral().Identificador.isEmpty()
                                                          ? QStringLiteral("Id")
                                                          : c.Geral().ConfigGeral().Identificador),
                      QString())
                << op.operacao << "\n" << corpo.toStdString();
            vistas << provedor + QLatin1Char(' ') + QLatin1String(op.operacao);
        }
    }
    // Criciúma's Betha, whose messages travel inline in the envelope, among them.
    EXPECT_TRUE(vistas.contains(QStringLiteral("Betha lote"))) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas.contains(QStringLiteral("Betha cancelamento")));
    // Pronim, which sends its messages without their namespace, among the providers of no city.
    EXPECT_TRUE(vistas.contains(QStringLiteral("Pronim cancelamento")));
    std::cout << vistas.join(QLatin1Char(' ')).toStdString() << std::endl;
    EXPECT_GE(vistas.size(), 30) << vistas.join(QLatin1Char('\n')).toStdString();
}
