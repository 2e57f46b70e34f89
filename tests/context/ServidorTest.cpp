// Server mode of the database connection (marker Firebird20.txt), against a real Firebird 3
// server of the test's own on 127.0.0.1.
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "ui/Mensagens.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// Everything here is private to this file: other test files of the binary use the same names.
namespace {

// Throwaway: each server is made for one test and gone with it.
const QString kSenha = QStringLiteral("Oficina-Teste-71");

const QString kMsgComunicar = QStringLiteral("Não foi possível comunicar com o banco de dados, \nentre em contato com a ZAVOR. O Sistema será finalizado.");
const QString kMsgSemBase = QStringLiteral("Não foi possível localizar a base de dados do sistema, \n entre em contato com a ZAVOR. O Sistema será finalizado.");

// What the module said, for a failure's message.
std::string ditas(const TMensagensRoteiro& msg)
{
    return msg.Textos().join(QLatin1Char('\n')).toStdString();
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray hash(const QString& caminho)
{
    return QCryptographicHash::hash(le(caminho), QCryptographicHash::Sha256);
}

QVariant valor(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

// A connection of the test's own, apart from the module's three.
class TConexao {
public:
    explicit TConexao(const QString& nome, const QString& senha = kSenha)
        : m_id(QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_id);
        db.setDatabaseName(nome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(senha);
        ok = db.open();
        erro = db.lastError().text();
    }
    ~TConexao()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_id, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_id);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_id, false); }
    bool ok = false;
    QString erro;

private:
    QString m_id;
};

// The file and the way a module connection reached it.
struct TLigacao {
    QString arquivo;
    QString protocolo; // "TCPv4" through the server, empty for the embedded engine
};

TLigacao ligacao(QSqlDatabase db)
{
    return {valor(db, QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE")).toString(),
            valor(db, QStringLiteral("SELECT TRIM(COALESCE(MON$REMOTE_PROTOCOL, '')) FROM MON$ATTACHMENTS "
                                     "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                .toString()};
}

int tabelasDoUsuario(QSqlDatabase db)
{
    return valor(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")).toInt();
}

// A server-mode installation on the server PC, with its own loopback server: the marker, the
// database password in the installation settings and the server's firebird.conf as the one the
// program reads its port from.
struct TInstalacaoServidor {
    explicit TInstalacaoServidor(const QString& senhaInstalacao = kSenha)
    {
        inst.Escreve(QStringLiteral("Firebird20.txt"));
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), senhaInstalacao);
        Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv.Conf());
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
    }
    ~TInstalacaoServidor() { dm.reset(); }
    QString Abs(const QString& relativo) const { return inst.Caminho(relativo); }

    TServidorFirebird srv{kSenha};
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
};

enum class TKripto { Claro, Embaralhado, EmbaralhadoSemChave };

// zvnetwork.net as the server's configuration tool writes it: CRLF lines, Windows paths kept as
// they are.
void escreveRede(const TTesteInstalacao& inst, TKripto modo, const QString& adddb, const QString& addip)
{
    QString t;
    if (modo == TKripto::Claro) {
        t = QStringLiteral("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=%2\r\n").arg(adddb, addip);
    } else {
        if (modo == TKripto::Embaralhado)
            t = QStringLiteral("[NETCFG]\r\nKRIPTO=S\r\n");
        t += QStringLiteral("[%1]\r\n%2=%3\r\n%4=%5\r\n")
                 .arg(TDMPrincipal::Kripto(QStringLiteral("NETCFG")), TDMPrincipal::Kripto(QStringLiteral("ADDDB")),
                      TDMPrincipal::Kripto(adddb), TDMPrincipal::Kripto(QStringLiteral("ADDIP")), TDMPrincipal::Kripto(addip));
    }
    inst.Escreve(QStringLiteral("zvnetwork.net"), t.toUtf8());
}

// The Firebird tools take the credentials from the environment, not from their command line.
QProcessEnvironment comCredenciais()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), kSenha);
    return env;
}

// gbak -b of a database (a path, or a name on the server) into a .fbk.
void copiaDeSeguranca(const QString& banco, const QString& fbk)
{
    QProcess gbak;
    gbak.setProcessEnvironment(comCredenciais());
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-b"), banco, fbk});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << QString::fromLocal8Bit(gbak.readAll()).toStdString();
}

// The version text of the live server as its own service tool reports it.
QString versaoPeloFbsvcmgr(const TServidorFirebird& srv)
{
    QProcess p;
    p.setProcessEnvironment(comCredenciais());
    p.start(QStringLiteral("fbsvcmgr"), {srv.Servidor() + QStringLiteral(":service_mgr"), QStringLiteral("info_server_version")});
    p.waitForFinished();
    const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString prefixo = QStringLiteral("Server version: ");
    const int i = saida.indexOf(prefixo);
    return i < 0 ? QString() : saida.mid(i + prefixo.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// ---- the live server's version ------------------------------------------------------------------

TEST(ServidorVersao, VersionOfTheLiveServerAndErrorsPassToTheCaller)
{
    TServidorFirebird srv(kSenha);
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);

    const QString texto = versaoPeloFbsvcmgr(srv);
    ASSERT_TRUE(texto.startsWith(QLatin1String("LI-V3.0."))) << texto.toStdString();
    for (const QString& servidor : {srv.Servidor(), QStringLiteral("LOCALHOST/") + QString::number(srv.Porta())}) {
        EXPECT_EQ(dm.ObterVersaoServidor(servidor, QStringLiteral("SYSDBA"), kSenha), QStringLiteral("3.0")) << servidor.toStdString();
        EXPECT_EQ(dm.ObterVersaoServidor2(servidor, QStringLiteral("SYSDBA"), kSenha), texto.mid(4, 10).trimmed()) << servidor.toStdString();
    }
    EXPECT_THROW(dm.ObterVersaoServidor(srv.Servidor(), QStringLiteral("SYSDBA"), QStringLiteral("outra-senha")), std::exception);
    EXPECT_THROW(dm.ObterVersaoServidor2(QStringLiteral("127.0.0.1/") + QString::number(TServidorFirebird::PortaLivre()),
                                         QStringLiteral("SYSDBA"), kSenha),
                 std::exception);
    EXPECT_TRUE(msg.ditas.isEmpty());
}

// ---- zvnetwork.net on the server PC -------------------------------------------------------------

struct CasoRede {
    const char* nome;
    TKripto modo;
    const char* banco;  // relative to the installation; the database the network file names
    const char* log;    // where the log and photo databases are expected, relative too
    const char* fotos;
    bool criarAntes;    // made on the server before the start (else the server PC makes it)
    friend void PrintTo(const CasoRede& c, std::ostream* os) { *os << c.nome; }
};

class ServidorRede : public ::testing::TestWithParam<CasoRede> {};

TEST_P(ServidorRede, ConnectsTheThreeDatabasesThroughTheServer)
{
    const CasoRede c = GetParam();
    TInstalacaoServidor t;
    const QString banco = t.Abs(QString::fromUtf8(c.banco));
    if (c.criarAntes) {
        QDir().mkpath(QFileInfo(banco).absolutePath());
        fb::CriaBanco(t.srv.Nome(banco), {QStringLiteral("SYSDBA"), kSenha});
    }
    escreveRede(t.inst, c.modo, t.srv.Nome(banco), QStringLiteral("127.0.0.1"));

    t.dm->AtualizaDatabase();

    EXPECT_TRUE(t.msg.ditas.isEmpty()) << ditas(t.msg);
    ASSERT_FALSE(t.dm->bProblemas);
    EXPECT_FALSE(t.dm->bEmbarcado);
    EXPECT_EQ(t.dm->sBaseDeDados, t.srv.Nome(banco));
    EXPECT_EQ(t.dm->sIpzvnetwork, QStringLiteral("127.0.0.1"));
    const QString log = t.Abs(QString::fromUtf8(c.log));
    const QString fotos = t.Abs(QString::fromUtf8(c.fotos));
    EXPECT_EQ(t.dm->sCaminhoBaseLOG, t.srv.Nome(log));
    EXPECT_EQ(t.dm->sCaminhoBaseFOTOS, t.srv.Nome(fotos));
    // The installation's own database is there as well, whichever the network file names.
    EXPECT_TRUE(t.inst.Existe(QStringLiteral("DB/ZAVOR.CDB")));

    ASSERT_TRUE(t.dm->DBAUTO().isOpen());
    ASSERT_TRUE(t.dm->DBLOG().isOpen());
    ASSERT_TRUE(t.dm->DBFOTO().isOpen());
    for (const auto& [db, arquivo] : {std::pair{t.dm->DBAUTO(), banco}, std::pair{t.dm->DBLOG(), log}, std::pair{t.dm->DBFOTO(), fotos}}) {
        const TLigacao l = ligacao(db);
        EXPECT_EQ(l.arquivo, arquivo);
        EXPECT_TRUE(l.protocolo.startsWith(QLatin1String("TCP"))) << arquivo.toStdString() << ": " << l.protocolo.toStdString();
    }
    EXPECT_TRUE(t.dm->bConectaLog);
    EXPECT_TRUE(t.dm->bConectaFoto);

    // In server mode the photo connection is a new one at every call.
    const qint64 antes = valor(t.dm->DBFOTO(), QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    ASSERT_TRUE(t.dm->ConectaFOTOS());
    const qint64 depois = valor(t.dm->DBFOTO(), QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    EXPECT_NE(antes, depois);
}

// The Linux server keeps a backslash as part of a file name, which lets a Windows-style
// "DB\ZAVOR.CDB" name a real file here and shows that the value reaches the server untouched.
INSTANTIATE_TEST_SUITE_P(
    Casos, ServidorRede,
    ::testing::Values(
        CasoRede{"ClaroBaseDaInstalacaoCriadaPeloServidor", TKripto::Claro, "DB/ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB", false},
        CasoRede{"EmbaralhadoSemChaveKripto", TKripto::EmbaralhadoSemChave, "DB/ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB", false},
        CasoRede{"EmbaralhadoPastaComPontuacao", TKripto::Embaralhado, "Rede; Matriz, 2/db/zavor.cdb",
                 "Rede; Matriz, 2/LOG.CDB", "Rede; Matriz, 2/FOTOS.CDB", true},
        CasoRede{"ClaroPastaComPontuacao", TKripto::Claro, "Rede; Matriz, 2/DB/Zavor.Cdb", "Rede; Matriz, 2/LOG.CDB",
                 "Rede; Matriz, 2/FOTOS.CDB", true},
        CasoRede{"ClaroBarraInvertida", TKripto::Claro, "dados/DB\\ZAVOR.CDB", "dados/LOG.CDB", "dados/FOTOS.CDB", true},
        CasoRede{"EmbaralhadoBarraInvertida", TKripto::Embaralhado, "dados/DB\\ZAVOR.CDB", "dados/LOG.CDB", "dados/FOTOS.CDB", true},
        CasoRede{"OutroNomeFicaAoLado", TKripto::Embaralhado, "dados/OFICINA.FDB", "dados/LOG.CDB", "dados/FOTOS.CDB", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the installation's files when the marker is there -----------------------------------------

struct CasoModo {
    const char* nome;
    bool zavorEmbarcado;  // ZAVOR.CDB beside the executable
    bool parse;           // parse.fbk, a backup of a database with a marker table
    bool rzavorAntigo;    // an RZAVOR.OLD left from before
    bool parseOldAntigo;  // a parseOLD.fbk left from before
    bool dbExistente;     // DB/ZAVOR.CDB already there (a copy of the embedded one)
    enum { Nova, Restaurada, Mantida } esperada;
    friend void PrintTo(const CasoModo& c, std::ostream* os) { *os << c.nome; }
};

class ServidorModo : public ::testing::TestWithParam<CasoModo> {};

// A model database with a table of its own, backed up with gbak.
void fazParse(const TTesteInstalacao& inst)
{
    const QString modelo = inst.Caminho(QStringLiteral("modelo-parse.cdb"));
    ASSERT_TRUE(QFile::copy(inst.Caminho(QStringLiteral("ZAVOR.CDB")), modelo));
    QFile(modelo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        TConexao c(modelo);
        ASSERT_TRUE(c.ok) << c.erro.toStdString();
        QSqlQuery q(c.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TAB_MARCA_PARSE (CM_X INTEGER)"))) << q.lastError().text().toStdString();
    }
    copiaDeSeguranca(modelo, inst.Caminho(QStringLiteral("parse.fbk")));
    QFile::remove(modelo);
}

// The files of the installation whose names match, less the one given.
QStringList outros(const TTesteInstalacao& inst, const QString& padrao, const QString& menos)
{
    QStringList r = QDir(inst.Pasta()).entryList({padrao}, QDir::Files);
    r.removeAll(menos);
    return r;
}

bool temTabela(QSqlDatabase db, const QString& tabela)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"));
    q.bindValue(QStringLiteral(":N"), tabela);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}


TEST_P(ServidorModo, EmbeddedFilesBecomeTheServersWithoutLosingAny)
{
    const CasoModo c = GetParam();
    TInstalacaoServidor t;
    QByteArray hashZavor;
    if (c.zavorEmbarcado) {
        t.inst.CopiaBasesModelo();
        hashZavor = hash(t.Abs(QStringLiteral("ZAVOR.CDB")));
        if (c.dbExistente) {
            QDir().mkpath(t.Abs(QStringLiteral("DB")));
            ASSERT_TRUE(QFile::copy(t.Abs(QStringLiteral("ZAVOR.CDB")), t.Abs(QStringLiteral("DB/ZAVOR.CDB"))));
        }
    }
    QByteArray hashParse;
    if (c.parse) {
        fazParse(t.inst);
        hashParse = hash(t.Abs(QStringLiteral("parse.fbk")));
    }
    if (c.rzavorAntigo)
        t.inst.Escreve(QStringLiteral("RZAVOR.OLD"), "rzavor de antes");
    if (c.parseOldAntigo)
        t.inst.Escreve(QStringLiteral("parseOLD.fbk"), "parse de antes");

    t.dm->AtualizaDatabase();

    EXPECT_TRUE(t.msg.ditas.isEmpty()) << ditas(t.msg);
    ASSERT_FALSE(t.dm->bProblemas);
    // Through the server on 127.0.0.1, never as files of the embedded engine.
    EXPECT_EQ(t.dm->sBaseDeDados, t.srv.Nome(t.Abs(QStringLiteral("DB/ZAVOR.CDB"))));
    EXPECT_EQ(t.dm->sCaminhoBaseLOG, t.srv.Nome(t.Abs(QStringLiteral("LOG.CDB"))));
    EXPECT_EQ(t.dm->sCaminhoBaseFOTOS, t.srv.Nome(t.Abs(QStringLiteral("FOTOS.CDB"))));
    ASSERT_TRUE(t.dm->DBAUTO().isOpen());
    EXPECT_EQ(ligacao(t.dm->DBAUTO()).arquivo, t.Abs(QStringLiteral("DB/ZAVOR.CDB")));
    EXPECT_TRUE(t.dm->DBLOG().isOpen());
    EXPECT_TRUE(t.dm->DBFOTO().isOpen());

    // Nothing of the embedded installation is left where it would be taken again, nor lost.
    EXPECT_FALSE(t.inst.Existe(QStringLiteral("ZAVOR.CDB")));
    EXPECT_FALSE(t.inst.Existe(QStringLiteral("parse.fbk")));
    if (c.zavorEmbarcado)
        EXPECT_EQ(hash(t.Abs(QStringLiteral("RZAVOR.OLD"))), hashZavor);
    if (c.parse)
        EXPECT_EQ(hash(t.Abs(QStringLiteral("parseOLD.fbk"))), hashParse);
    const QStringList rzavor = outros(t.inst, QStringLiteral("RZAVOR*.OLD"), QStringLiteral("RZAVOR.OLD"));
    const QStringList parseOld = outros(t.inst, QStringLiteral("parseOLD*.fbk"), QStringLiteral("parseOLD.fbk"));
    ASSERT_EQ(rzavor.size(), c.rzavorAntigo ? 1 : 0) << rzavor.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(parseOld.size(), c.parseOldAntigo ? 1 : 0) << parseOld.join(QLatin1Char(' ')).toStdString();
    if (c.rzavorAntigo)
        EXPECT_EQ(le(t.Abs(rzavor[0])), QByteArray("rzavor de antes"));
    if (c.parseOldAntigo)
        EXPECT_EQ(le(t.Abs(parseOld[0])), QByteArray("parse de antes"));

    QSqlDatabase db = t.dm->DBAUTO();
    EXPECT_EQ(valor(db, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), fb::kTamanhoPagina);
    switch (c.esperada) {
    case CasoModo::Nova:
        // Made whole by its scripts before it took its name.
        EXPECT_TRUE(TSchemaRunner(db, QStringLiteral("main")).Pendentes().isEmpty());
        EXPECT_EQ(valor(db, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")).toString(), QStringLiteral("WIN1252"));
        break;
    case CasoModo::Restaurada:
        EXPECT_TRUE(temTabela(db, QStringLiteral("TAB_MARCA_PARSE")));
        EXPECT_EQ(valor(db, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), fb::PaginasCachePrincipal(fb::kTamanhoPagina));
        break;
    case CasoModo::Mantida:
        EXPECT_GT(tabelasDoUsuario(db), 0);
        EXPECT_FALSE(temTabela(db, QStringLiteral("TAB_MARCA_PARSE")));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ServidorModo,
    ::testing::Values(CasoModo{"NadaAinda", false, false, false, false, false, CasoModo::Nova},
                      CasoModo{"SoZavor", true, false, false, false, false, CasoModo::Nova},
                      CasoModo{"ZavorEParse", true, true, false, false, false, CasoModo::Restaurada},
                      CasoModo{"RzavorAntigoGuardado", true, false, true, false, false, CasoModo::Nova},
                      CasoModo{"TudoAntigoGuardado", true, true, true, true, false, CasoModo::Restaurada},
                      CasoModo{"BaseDoServidorJaExiste", true, true, false, false, true, CasoModo::Mantida}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ServidorCriabase, CreatesTheDatabaseThroughTheLocalServer)
{
    TInstalacaoServidor t;
    ASSERT_FALSE(t.inst.Existe(QStringLiteral("DB/ZAVOR.CDB")));
    t.dm->criabase();
    ASSERT_TRUE(t.inst.Existe(QStringLiteral("DB/ZAVOR.CDB")));
    TConexao c(t.srv.Nome(t.Abs(QStringLiteral("DB/ZAVOR.CDB"))));
    ASSERT_TRUE(c.ok) << c.erro.toStdString();
    EXPECT_EQ(valor(c.Db(), QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt(), fb::kTamanhoPagina);
    // Made whole by its scripts, through the server, before it took its name: nothing else is left.
    EXPECT_TRUE(TSchemaRunner(c.Db(), QStringLiteral("main")).Pendentes().isEmpty());
    EXPECT_FALSE(t.inst.Existe(QStringLiteral("DB/ZAVOR.CDB.novo")));
    // An existing database is left as it is.
    const QByteArray antes = hash(t.Abs(QStringLiteral("DB/ZAVOR.CDB")));
    t.dm->criabase();
    EXPECT_EQ(hash(t.Abs(QStringLiteral("DB/ZAVOR.CDB"))), antes);
}

TEST(ServidorCriabase, DatabaseThatCannotBeMadeStopsTheStart)
{
    TInstalacaoServidor t;
    // A file where the DB folder should be: the server cannot create the database in it.
    t.inst.Escreve(QStringLiteral("DB"), "não é pasta");
    EXPECT_NO_THROW(t.dm->AtualizaDatabase());
    EXPECT_TRUE(t.dm->bProblemas);
    ASSERT_FALSE(t.msg.ditas.isEmpty());
    EXPECT_EQ(t.msg.ditas.last().texto, kMsgSemBase);
    EXPECT_FALSE(t.dm->DBAUTO().isOpen());
}

// ---- failures and fall-backs ----------------------------------------------------------------------

struct CasoFalhaServidorTest {
    const char* nome;
    bool estacao;
    bool senhaErrada;   // the installation's password is not the server's
    bool portaFechada;  // the network file names a port nobody listens on
    bool baseNaPastaDoPrograma;
    enum { Aviso, Excecao, Recupera } esperado;
    friend void PrintTo(const CasoFalhaServidorTest& c, std::ostream* os) { *os << c.nome; }
};

class ServidorFalha : public ::testing::TestWithParam<CasoFalhaServidorTest> {};

TEST_P(ServidorFalha, UnreachableDatabase)
{
    const CasoFalhaServidorTest c = GetParam();
    TInstalacaoServidor t(c.senhaErrada ? QStringLiteral("senha-que-nao-e") : kSenha);
    t.dm->bEstacao = c.estacao;
    const QString banco = t.Abs(QStringLiteral("DB/ZAVOR.CDB"));
    QDir().mkpath(t.Abs(QStringLiteral("DB")));
    fb::CriaBanco(t.srv.Nome(banco), {QStringLiteral("SYSDBA"), kSenha});
    const QString servidor = c.portaFechada ? QStringLiteral("127.0.0.1/") + QString::number(TServidorFirebird::PortaLivre()) : t.srv.Servidor();
    escreveRede(t.inst, TKripto::Embaralhado, servidor + QLatin1Char(':') + banco, QStringLiteral("127.0.0.1"));
    // The retry looks beside the program, which is here or in a folder without a database.
    if (!c.baseNaPastaDoPrograma)
        t.dm->sCaminhoPrograma = t.Abs(QStringLiteral("bin/Quellox"));

    if (c.esperado == CasoFalhaServidorTest::Excecao) {
        EXPECT_THROW(t.dm->AtualizaDatabase(), std::exception);
        EXPECT_TRUE(t.msg.ditas.isEmpty()) << ditas(t.msg);
        return;
    }
    t.dm->AtualizaDatabase();
    if (c.esperado == CasoFalhaServidorTest::Aviso) {
        EXPECT_TRUE(t.dm->bProblemas);
        ASSERT_EQ(t.msg.ditas.size(), 1) << ditas(t.msg);
        EXPECT_EQ(t.msg.ditas[0].texto, kMsgComunicar);
        EXPECT_FALSE(t.dm->DBAUTO().isOpen());
        EXPECT_FALSE(t.dm->DBLOG().isOpen());
        EXPECT_FALSE(t.dm->DBFOTO().isOpen());
    } else {
        EXPECT_FALSE(t.dm->bProblemas);
        EXPECT_TRUE(t.msg.ditas.isEmpty()) << ditas(t.msg);
        // The retry goes through this PC's own server, not to the file.
        EXPECT_EQ(t.dm->sBaseDeDados, t.srv.Nome(banco));
        ASSERT_TRUE(t.dm->DBAUTO().isOpen());
        EXPECT_EQ(ligacao(t.dm->DBAUTO()).arquivo, banco);
        // The log and photo databases follow the database actually used.
        EXPECT_EQ(t.dm->sCaminhoBaseLOG, t.srv.Nome(t.Abs(QStringLiteral("LOG.CDB"))));
        EXPECT_EQ(t.dm->sCaminhoBaseFOTOS, t.srv.Nome(t.Abs(QStringLiteral("FOTOS.CDB"))));
        EXPECT_TRUE(t.dm->DBLOG().isOpen());
        EXPECT_TRUE(t.dm->DBFOTO().isOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ServidorFalha,
    ::testing::Values(CasoFalhaServidorTest{"EstacaoSenhaErrada", true, true, false, false, CasoFalhaServidorTest::Aviso},
                      CasoFalhaServidorTest{"EstacaoPortaFechada", true, false, true, false, CasoFalhaServidorTest::Aviso},
                      CasoFalhaServidorTest{"ServidorSenhaErradaNaVersao", false, true, false, true, CasoFalhaServidorTest::Excecao},
                      CasoFalhaServidorTest{"ServidorPortaFechadaUsaAPastaDoPrograma", false, false, true, true, CasoFalhaServidorTest::Recupera}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ServidorRedeVazia, PlainFileWithoutDatabaseNameFallsBackToTheProgramFolder)
{
    TInstalacaoServidor t;
    escreveRede(t.inst, TKripto::Claro, QString(), QStringLiteral("127.0.0.1"));
    t.dm->AtualizaDatabase();
    EXPECT_TRUE(t.msg.ditas.isEmpty()) << ditas(t.msg);
    ASSERT_FALSE(t.dm->bProblemas);
    const QString banco = t.Abs(QStringLiteral("DB/ZAVOR.CDB"));
    EXPECT_EQ(t.dm->sBaseDeDados, t.srv.Nome(banco));
    ASSERT_TRUE(t.dm->DBAUTO().isOpen());
    EXPECT_EQ(ligacao(t.dm->DBAUTO()).arquivo, banco);
    EXPECT_EQ(t.dm->sCaminhoBaseLOG, t.srv.Nome(t.Abs(QStringLiteral("LOG.CDB"))));
    EXPECT_TRUE(t.dm->DBLOG().isOpen());
    EXPECT_TRUE(QFileInfo::exists(t.Abs(QStringLiteral("LOG.CDB"))));
}

// The server PC reaches its database through its own server, whatever leads it there: then the
// server still opens the file for the stations. Opened by the embedded engine, the file is held
// by the server PC's process and every station is refused.
struct CasoPeloServidor {
    const char* nome;
    bool baseAntes;        // the database exists before the start (else the server PC makes it)
    bool redeInacessivel;  // a network file names a server that does not answer
    friend void PrintTo(const CasoPeloServidor& c, std::ostream* os) { *os << c.nome; }
};

class ServidorPeloServidor : public ::testing::TestWithParam<CasoPeloServidor> {};

TEST_P(ServidorPeloServidor, TheServerPCUsesItsServerAndStationsStillGetIn)
{
    const CasoPeloServidor c = GetParam();
    TInstalacaoServidor t;
    const QString banco = t.Abs(QStringLiteral("DB/ZAVOR.CDB"));
    if (c.baseAntes) {
        QDir().mkpath(t.Abs(QStringLiteral("DB")));
        fb::CriaBanco(t.srv.Nome(banco), {QStringLiteral("SYSDBA"), kSenha});
    }
    if (c.redeInacessivel)
        escreveRede(t.inst, TKripto::Embaralhado,
                    QStringLiteral("127.0.0.1/") + QString::number(TServidorFirebird::PortaLivre()) + QLatin1Char(':') + banco,
                    QStringLiteral("127.0.0.1"));

    t.dm->AtualizaDatabase();

    EXPECT_TRUE(t.msg.ditas.isEmpty()) << ditas(t.msg);
    ASSERT_FALSE(t.dm->bProblemas);
    EXPECT_EQ(t.dm->sBaseDeDados, t.srv.Nome(banco));
    const QString log = t.Abs(QStringLiteral("LOG.CDB"));
    const QString fotos = t.Abs(QStringLiteral("FOTOS.CDB"));
    for (const auto& [db, arquivo] : {std::pair{t.dm->DBAUTO(), banco}, std::pair{t.dm->DBLOG(), log}, std::pair{t.dm->DBFOTO(), fotos}}) {
        SCOPED_TRACE(arquivo.toStdString());
        ASSERT_TRUE(db.isOpen());
        const TLigacao l = ligacao(db);
        EXPECT_EQ(l.arquivo, arquivo);
        EXPECT_TRUE(l.protocolo.startsWith(QLatin1String("TCP"))) << l.protocolo.toStdString();
        // A station, through the server, while the server PC stays connected.
        TConexao estacao(t.srv.Nome(arquivo));
        EXPECT_TRUE(estacao.ok) << estacao.erro.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ServidorPeloServidor,
    ::testing::Values(CasoPeloServidor{"SemArquivoDeRedeBaseNova", false, false},
                      CasoPeloServidor{"SemArquivoDeRedeBaseExistente", true, false},
                      CasoPeloServidor{"ServidorDoArquivoDeRedeNaoResponde", true, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ServidorEstacao, NetworkPathWithoutNetworkFileStopsWithTheConfigurationNotice)
{
    // A station never asks a server of its own and never makes the server's database.
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("Firebird20.txt"));
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), inst.Caminho(QStringLiteral("nao-existe.conf")));
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = QStringLiteral("//server/share/prog/Quellox");
    dm.bEstacao = true;
    EXPECT_NO_THROW(dm.AtualizaDatabase());
    EXPECT_TRUE(dm.bProblemas);
    ASSERT_EQ(msg.ditas.size(), 1) << ditas(msg);
    EXPECT_TRUE(msg.ditas[0].texto.startsWith(QStringLiteral("Não foi possível localizar o arquivo de configuração."))) << msg.ditas[0].texto.toStdString();
    EXPECT_FALSE(dm.DBAUTO().isOpen());
    EXPECT_FALSE(inst.Existe(QStringLiteral("DB/ZAVOR.CDB")));
}

// ---- AjustaVelnet ---------------------------------------------------------------------------------

struct CasoVelnet {
    const char* nome;
    const char* kripto; // the plain KRIPTO line, or nullptr for none
    friend void PrintTo(const CasoVelnet& c, std::ostream* os) { *os << c.nome; }
};

class AjustaVelnet : public ::testing::TestWithParam<CasoVelnet> {};

TEST_P(AjustaVelnet, RenamesTheDatabaseInTheScrambledEntryOnly)
{
    const CasoVelnet c = GetParam();
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    const QString antes = QStringLiteral("10.0.0.5/3050:C:\\QUELLOX\\DB\\QUELLOX.CDB;quellox.cdb;QUELLOX.CDB");
    const QString depois = QStringLiteral("10.0.0.5/3050:C:\\QUELLOX\\DB\\ZAVOR.CDB;quellox.cdb;ZAVOR.CDB");
    const QString secao = TDMPrincipal::Kripto(QStringLiteral("NETCFG"));
    const QByteArray cabeca = c.kripto ? QByteArray("[NETCFG]\r\nKRIPTO=") + c.kripto + "\r\nADDDB=C:\\QUELLOX\\QUELLOX.CDB\r\n"
                                       : QByteArray("[NETCFG]\r\nADDDB=C:\\QUELLOX\\QUELLOX.CDB\r\n");
    const QByteArray ip = (TDMPrincipal::Kripto(QStringLiteral("ADDIP")) + QLatin1Char('=') + TDMPrincipal::Kripto(QStringLiteral("10.0.0.5"))).toUtf8();
    auto arquivo = [&](const QString& adddb) {
        return cabeca + "[" + secao.toUtf8() + "]\r\n" + ip + "\r\n" + TDMPrincipal::Kripto(QStringLiteral("ADDDB")).toUtf8() + "="
               + TDMPrincipal::Kripto(adddb).toUtf8() + "\r\n";
    };
    inst.Escreve(QStringLiteral("zvnetwork.net"), arquivo(antes));
    dm.AjustaVelnet();
    // The scrambled entry changes and nothing else in the file does.
    EXPECT_EQ(QString::fromUtf8(le(inst.Caminho(QStringLiteral("zvnetwork.net")))), QString::fromUtf8(arquivo(depois)));

    // A file without the scrambled entry is left alone.
    inst.Escreve(QStringLiteral("zvnetwork.net"), cabeca);
    dm.AjustaVelnet();
    EXPECT_EQ(QString::fromUtf8(le(inst.Caminho(QStringLiteral("zvnetwork.net")))), QString::fromUtf8(cabeca));
}

INSTANTIATE_TEST_SUITE_P(Casos, AjustaVelnet,
                         ::testing::Values(CasoVelnet{"KriptoS", "S"}, CasoVelnet{"KriptoN", "N"}, CasoVelnet{"SemKripto", nullptr}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- UsaPortaFB -----------------------------------------------------------------------------------

struct CasoPorta {
    const char* nome;
    std::optional<std::string> conf; // none: no file
    bool usa;
    const char* porta;
    friend void PrintTo(const CasoPorta& c, std::ostream* os) { *os << c.nome; }
};

class UsaPortaFB : public ::testing::TestWithParam<CasoPorta> {};

TEST_P(UsaPortaFB, ReadsThePortFromFirebirdConf)
{
    const CasoPorta c = GetParam();
    TTesteInstalacao inst;
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), inst.Caminho(QStringLiteral("fb/firebird.conf")));
    if (c.conf)
        inst.Escreve(QStringLiteral("fb/firebird.conf"), QByteArray::fromStdString(*c.conf));
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    EXPECT_EQ(dm.UsaPortaFB(), c.usa);
    if (c.usa)
        EXPECT_EQ(dm.sPortaFB, QString::fromLatin1(c.porta));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UsaPortaFB,
    ::testing::Values(
        CasoPorta{"SemArquivo", std::nullopt, false, ""},
        CasoPorta{"SemLinhaDaPorta", "ServerMode = Super\n", false, ""},
        CasoPorta{"SoComentada", "ServerMode = Super\n#RemoteServicePort = 3050\n", false, ""},
        CasoPorta{"ComentadaComBranco", "  # RemoteServicePort = 3051\n", false, ""},
        // A commented line above an active one: the active one holds.
        CasoPorta{"ComentadaAntesDaAtiva", "ServerMode = Super\n#RemoteServicePort = 3050\nRemoteServicePort = 3052\n# fim\n", true, "3052"},
        CasoPorta{"AtivaSeguidaDeComentarios", "ServerMode = Super\nRemoteServicePort = 3051\n# Porta do servidor\n# outra\n", true, "3051"},
        CasoPorta{"AtivaComCRLF", "RemoteServicePort\t=\t3055\r\n\r\n# comentario\r\n", true, "3055"},
        CasoPorta{"AtivaNaUltimaLinha", "ServerMode = Super\nRemoteServicePort = 3051\n", true, "3051"},
        CasoPorta{"AtivaComComentarioNaLinha", "RemoteServicePort = 3051 # a porta da loja\n", true, "3051"},
        CasoPorta{"ValorQueNaoENumero", "RemoteServicePort = gds_db\n# c\n", true, "3050"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the restore service --------------------------------------------------------------------------

TEST(ServidorRestaura, FailingRestoreThrowsAndNeverReplacesADatabase)
{
    TServidorFirebird srv(kSenha);
    TTesteInstalacao inst;
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), kSenha};

    // Not a backup: the engine's refusal reaches the caller and no database is left behind.
    inst.Escreve(QStringLiteral("lixo.fbk"), QByteArray(64 * 1024, 'x'));
    EXPECT_THROW(fb::Restaura(srv.Servidor(), inst.Caminho(QStringLiteral("lixo.fbk")), inst.Caminho(QStringLiteral("nova.cdb")), cred, 4096, 3000),
                 std::exception);
    EXPECT_FALSE(inst.Existe(QStringLiteral("nova.cdb")));

    // A good backup over an existing database: refused, the database as it was.
    const QString existente = inst.Caminho(QStringLiteral("existente.cdb"));
    fb::CriaBanco(srv.Nome(existente), cred);
    copiaDeSeguranca(srv.Nome(existente), inst.Caminho(QStringLiteral("bom.fbk")));
    {
        // A table the backup lacks: it would be gone had the restore replaced the file.
        TConexao c(srv.Nome(existente));
        ASSERT_TRUE(c.ok) << c.erro.toStdString();
        QSqlQuery q(c.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TAB_DEPOIS_DO_BACKUP (CM_X INTEGER)"))) << q.lastError().text().toStdString();
    }
    QStringList linhas;
    EXPECT_THROW(fb::Restaura(srv.Servidor(), inst.Caminho(QStringLiteral("bom.fbk")), existente, cred, 4096, 3000,
                              [&](const QString& l) { linhas << l; }),
                 std::exception);
    {
        TConexao c(srv.Nome(existente));
        ASSERT_TRUE(c.ok) << c.erro.toStdString();
        EXPECT_TRUE(temTabela(c.Db(), QStringLiteral("TAB_DEPOIS_DO_BACKUP")));
    }

    // A backup cut short: the engine ends with an error line, which must not pass for success.
    {
        const QString dados = inst.Caminho(QStringLiteral("dados.cdb"));
        fb::CriaBanco(srv.Nome(dados), cred);
        {
            TConexao c(srv.Nome(dados));
            ASSERT_TRUE(c.ok) << c.erro.toStdString();
            QSqlQuery q(c.Db());
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TAB_LINHAS (CM_TXT VARCHAR(200))")));
            ASSERT_TRUE(q.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                                              "INSERT INTO TAB_LINHAS VALUES (LPAD(:I, 200, 'x')); I = I + 1; END END")))
                << q.lastError().text().toStdString();
        }
        copiaDeSeguranca(srv.Nome(dados), inst.Caminho(QStringLiteral("dados.fbk")));
        QFile inteiro(inst.Caminho(QStringLiteral("dados.fbk")));
        ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
        const QByteArray tudo = inteiro.readAll();
        inst.Escreve(QStringLiteral("cortado.fbk"), tudo.left(tudo.size() / 2));
    }
    EXPECT_THROW(fb::Restaura(srv.Servidor(), inst.Caminho(QStringLiteral("cortado.fbk")), inst.Caminho(QStringLiteral("cortada.cdb")), cred, 4096, 3000),
                 std::exception);

    // And into a new file it works, telling its progress line by line.
    fb::Restaura(srv.Servidor(), inst.Caminho(QStringLiteral("bom.fbk")), inst.Caminho(QStringLiteral("restaurada.cdb")), cred, 4096, 3000,
                 [&](const QString& l) { linhas << l; });
    EXPECT_FALSE(linhas.isEmpty());
    TConexao c(srv.Nome(inst.Caminho(QStringLiteral("restaurada.cdb"))));
    ASSERT_TRUE(c.ok) << c.erro.toStdString();
    EXPECT_EQ(valor(c.Db(), QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toInt(), 3000);
}

} // namespace
