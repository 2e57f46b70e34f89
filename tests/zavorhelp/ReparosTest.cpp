// The support utility's repairs of an edition's folder: the markers, the network file, the
// embedded switch, the previous executable and the undo of a wrong restore through a real
// Firebird server on the loopback address.
#include "ApoioZavorHelp.h"

#include "database/FbApi.h"
#include "support/SenhasTeste.h"
#include "support/ServidorFirebird.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTest>

using namespace ZavorHelp;

namespace {

// A utility started on the machine, its last edition chosen.
struct TIniciada {
    TRespostasRoteiro r;
    TAjuda ajuda;
    explicit TIniciada(const TAmbiente& a) : ajuda(a, r)
    {
        const QStringList achadas = ajuda.Inicia({});
        ajuda.Escolhe(achadas.value(achadas.size() - 1));
    }
};

// The program started on its own leaves its mark soon; the wait ends at once when it is there.
bool esperaArquivo(const QString& caminho)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(caminho) && t.elapsed() < 30000)
        QThread::msleep(20);
    return QFileInfo::exists(caminho);
}

} // namespace

// Each action without any edition folder refuses with its own message and touches nothing.
TEST(ZavorHelpReparos, WithoutAnyEditionEachActionRefuses)
{
    TMaquina m;
    const struct {
        const char* caso;
        std::function<void(TAjuda&)> acao;
        const char* texto;
    } casos[] = {
        {"embedded", [](TAjuda& a) { a.UsaFirebirdEmbutido(); }, "Nenhum sistema ZAVOR foi encontrado!\rNão é possível executar essa função."},
        {"marker 2.0", [](TAjuda& a) { a.CriaMarcador(false); }, "Nenhum sistema ZAVOR encontrado no computador para utilizar essa função."},
        {"marker 2.1", [](TAjuda& a) { a.CriaMarcador(true); }, "Nenhum sistema ZAVOR encontrado no computador para utilizar essa função."},
        {"network file", [](TAjuda& a) { a.ApagaZvnetwork(); }, "Nenhum sistema ZAVOR foi encontrado. Não é possível executar essa função."},
        {"restore undo", [](TAjuda& a) { a.DesfazRestauracao(); },
         "Essa função não está disponível para usuários da versão embutida do firebird.\rEntre em contato com a ZAVOR Informática!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TIniciada u(m.Ambiente());
        c.acao(u.ajuda);
        EXPECT_EQ(u.r.Textos(), QStringList{s(c.texto)});
    }
    TIniciada u(m.Ambiente());
    u.r.roteiro = {true};
    u.ajuda.RestauraExecutavel();
    EXPECT_EQ(u.r.Ultimo(), s("Nenhum sistema ZAVOR encontrado."));
}

// The markers: made empty once, told when already there, in the chosen edition's folder only.
TEST(ZavorHelpReparos, MarkersAreMadeOnce)
{
    TMaquina m;
    const QString galvin = m.Edicao(QStringLiteral("GALVIN"));
    const QString fentra = m.Edicao(QStringLiteral("FENTRA"));
    TIniciada u(m.Ambiente());
    ASSERT_EQ(u.ajuda.Escolhida(), QStringLiteral("FENTRA"));
    u.ajuda.CriaMarcador(false);
    u.ajuda.CriaMarcador(false);
    u.ajuda.CriaMarcador(true);
    EXPECT_EQ(u.r.Textos(), (QStringList{s("Arquivo criado com sucesso!!!"), s("Arquivo já existe!!!"), s("Arquivo criado com sucesso!!!")}));
    EXPECT_EQ(QFileInfo(fentra + QStringLiteral("/Firebird20.txt")).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(fentra + QStringLiteral("/F21.txt")));
    EXPECT_FALSE(QFileInfo::exists(galvin + QStringLiteral("/Firebird20.txt")));
    // A marker in another case counts as there.
    m.Arquivo(galvin + QStringLiteral("/FIREBIRD20.TXT"));
    u.ajuda.Escolhe(QStringLiteral("GALVIN"));
    u.ajuda.CriaMarcador(false);
    EXPECT_EQ(u.r.Ultimo(), s("Arquivo já existe!!!"));
    // The embedded switch takes the marker away, and says the same when there is none.
    u.ajuda.UsaFirebirdEmbutido();
    EXPECT_FALSE(QFileInfo::exists(galvin + QStringLiteral("/FIREBIRD20.TXT")));
    u.ajuda.UsaFirebirdEmbutido();
    EXPECT_EQ(u.r.Textos().mid(4), (QStringList{s("Sistema configurado para uso do Firebird embutido."),
                                                 s("Sistema configurado para uso do Firebird embutido.")}));
}

TEST(ZavorHelpReparos, NetworkFileDeletion)
{
    TMaquina m;
    const QString pasta = m.Edicao(QStringLiteral("KELBRIN"));
    m.Arquivo(pasta + QStringLiteral("/ZVNETWORK.NET"), "[NETCFG]\r\n");
    TIniciada u(m.Ambiente());
    u.ajuda.ApagaZvnetwork();
    u.ajuda.ApagaZvnetwork();
    EXPECT_EQ(u.r.Textos(), (QStringList{s("Arquivo: ZVNETWORK.NET - apagado."), s("O arquivo: ZVNETWORK.NET - não foi localizado.")}));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/ZVNETWORK.NET")));
}

// The previous executable: the older editions only when chosen, QUELLOX and QUELLOXBOX always;
// each step told, a missing ".Old" ends the action with its edition's name.
TEST(ZavorHelpReparos, PreviousExecutableRestore)
{
    const struct {
        const char* caso;
        QStringList arquivos; // under the root; an "x:" prefix makes an executable
        QList<bool> respostas;
        QStringList rodaram;
        QStringList restam;   // files left under the root
        const char* ultimo;
    } casos[] = {
        {"galvin chosen",
         {QStringLiteral("x:GALVIN/Galvin.Exe"), QStringLiteral("x:GALVIN/Galvin.Exe.Old")},
         {true},
         {QStringLiteral("GALVIN/Galvin.Exe")},
         {QStringLiteral("GALVIN/Galvin.Exe")},
         "Galvin.Exe apagado.\rGalvin.Exe.Old renomeado para Galvin.Exe.\rGalvin.Exe iniciado."},
        {"no .Old",
         {QStringLiteral("x:GALVIN/Galvin.Exe")},
         {true},
         {},
         {QStringLiteral("GALVIN/Galvin.Exe")},
         "O arquivo Galvin.Exe.Old não foi localizado.\rEntre em contato com a ZAVOR Informática."},
        {"answered no",
         {QStringLiteral("x:GALVIN/Galvin.Exe"), QStringLiteral("x:GALVIN/Galvin.Exe.Old")},
         {false},
         {},
         {QStringLiteral("GALVIN/Galvin.Exe"), QStringLiteral("GALVIN/Galvin.Exe.Old")},
         ""},
        // The program as installed here, without an extension, in the edition's own folder case.
        {"quellox beside galvin",
         {QStringLiteral("x:GALVIN/Galvin.Exe"), QStringLiteral("x:GALVIN/Galvin.Exe.Old"), QStringLiteral("x:quellox/Quellox"),
          QStringLiteral("x:quellox/Quellox.Old")},
         {true},
         {QStringLiteral("GALVIN/Galvin.Exe"), QStringLiteral("quellox/Quellox")},
         {QStringLiteral("GALVIN/Galvin.Exe"), QStringLiteral("quellox/Quellox")},
         "Galvin.Exe apagado.\rGalvin.Exe.Old renomeado para Galvin.Exe.\rGalvin.Exe iniciado.\rQuellox apagado.\r"
         "Quellox.Old renomeado para Quellox.\rQuellox iniciado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TMaquina m;
        m.Edicao(QStringLiteral("GALVIN"));
        for (QString a : c.arquivos) {
            a.remove(QStringLiteral("x:"));
            m.Edicao(QFileInfo(a).path());
            m.Executavel(m.Raiz() + QLatin1Char('/') + a);
        }
        TRespostasRoteiro r;
        TAmbiente amb = m.Ambiente();
        QStringList rodaram;
        amb.solta = [&](const QString& p, const QStringList&) {
            rodaram << QDir(m.Raiz()).relativeFilePath(p);
            return QProcess::startDetached(p, {});
        };
        TAjuda ajuda(amb, r);
        ajuda.Inicia({});
        ajuda.Escolhe(QStringLiteral("GALVIN"));
        r.roteiro = c.respostas;
        ajuda.RestauraExecutavel();
        EXPECT_EQ(rodaram, c.rodaram);
        EXPECT_EQ(r.Ultimo(), s(c.ultimo));
        for (const QString& f : c.restam)
            EXPECT_TRUE(QFileInfo::exists(m.Raiz() + QLatin1Char('/') + f)) << f.toStdString();
        for (const QString& f : c.rodaram) {
            const QString marca = m.Raiz() + QLatin1Char('/') + f + QStringLiteral(".rodou");
            // The previous executable is the one in place: the program started is the old one.
            EXPECT_FALSE(QFileInfo::exists(m.Raiz() + QLatin1Char('/') + f + QStringLiteral(".Old")));
            EXPECT_TRUE(esperaArquivo(marca)) << marca.toStdString();
        }
    }
}

namespace {

// A server installation of one edition: the marker, DB/ZAVOR.CDB and beforeRest.CDB made through
// the test's own server; the backup holds a table the current database lacks.
struct TInstalacaoServidor {
    TServidorFirebird srv{SenhasTeste::SenhaTexto("zavorhelp-sysdba")};
    TMaquina m;
    QString pasta, banco, backup;
    fb::Credenciais cred{QStringLiteral("SYSDBA"), SenhasTeste::SenhaTexto("zavorhelp-sysdba")};

    TInstalacaoServidor()
    {
        pasta = m.Edicao(QStringLiteral("QUELLOX"));
        m.Arquivo(pasta + QStringLiteral("/Firebird20.txt"));
        QDir().mkpath(pasta + QStringLiteral("/DB"));
        banco = pasta + QStringLiteral("/DB/ZAVOR.CDB");
        backup = pasta + QStringLiteral("/beforeRest.CDB");
        const QString antes = pasta + QStringLiteral("/antes.cdb");
        fb::CriaBanco(srv.Nome(antes), cred);
        {
            fb::TTransacaoPropria t(srv.Nome(antes), cred, 5);
            t.Executa(QStringLiteral("CREATE TABLE T_ANTES (N INTEGER)"));
            t.Confirma();
        }
        fb::Backup(srv.Servidor(), antes, backup, cred);
        QFile::remove(antes);
        fb::CriaBanco(srv.Nome(banco), cred);
    }
    TAmbiente Ambiente(QString* senhaPedida = nullptr) const
    {
        TAmbiente a = m.Ambiente();
        a.sServidor = srv.Servidor();
        a.senhaBD = [this, senhaPedida] {
            if (senhaPedida)
                *senhaPedida = QStringLiteral("pedida");
            return cred.senha;
        };
        return a;
    }
    // Whether the database in place has the backup's table.
    bool TemTabelaDoBackup() const
    {
        fb::TTransacaoPropria t(srv.Nome(banco), cred, 5);
        try {
            return t.Executa(QStringLiteral("INSERT INTO T_ANTES (N) VALUES (1)"));
        } catch (const std::exception&) {
            return false;
        }
    }
};

} // namespace

// The undo of a wrong restore is refused while a station is attached to the database, and
// nothing changes; once every station has closed, the backup taken before the last restore comes
// back in place, each line of the restore shown, the replaced database kept aside.
TEST(ZavorHelpRestauracao, TheUndoWaitsForEveryStationToClose)
{
    TInstalacaoServidor inst;
    QStringList linhas;
    TRespostasRoteiro r;
    TAjuda ajuda(inst.Ambiente(), r);
    ajuda.fazendo = [&](const QString& t) { linhas << t; };
    ajuda.Inicia({});
    ajuda.Escolhe(QStringLiteral("QUELLOX"));
    {
        fb::TTransacaoPropria estacao(inst.srv.Nome(inst.banco), inst.cred, 5);
        ASSERT_TRUE(estacao.Executa(QStringLiteral("CREATE TABLE T_ESTACAO (N INTEGER)")));
        estacao.Confirma();
        r.roteiro = {true};
        ajuda.DesfazRestauracao();
        ASSERT_FALSE(r.avisos.isEmpty());
        EXPECT_TRUE(r.Ultimo().startsWith(s("Existem 1 conexões abertas ao banco de dados."))) << r.Ultimo().toStdString();
        EXPECT_FALSE(inst.TemTabelaDoBackup());
        EXPECT_FALSE(QFileInfo::exists(inst.banco + QStringLiteral(".desfeito")));
    }
    r.avisos.clear();
    linhas.clear();
    r.roteiro = {true};
    ajuda.DesfazRestauracao();
    EXPECT_EQ(r.Textos(), QStringList{s("Sistema restaurado com sucesso. Abra-o novamente para verificar seus dados.")});
    EXPECT_TRUE(inst.TemTabelaDoBackup());
    EXPECT_TRUE(QFileInfo::exists(inst.banco + QStringLiteral(".desfeito")));
    EXPECT_FALSE(QFileInfo::exists(inst.banco + QStringLiteral(".restaurando")));
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.first(), s("Restaurando Banco de dados..."));
    EXPECT_TRUE(linhas.filter(QStringLiteral("T_ANTES")).size() >= 1) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.last().isEmpty());
}

// The undo's refusals, each before anything changes.
TEST(ZavorHelpRestauracao, RefusalsBeforeAnythingChanges)
{
    TInstalacaoServidor inst;
    const struct {
        const char* caso;
        std::function<void(TInstalacaoServidor&)> prepara;
        QList<bool> respostas;
        const char* texto; // "" none
        bool senhaPedida;
    } casos[] = {
        {"no backup", [](TInstalacaoServidor& i) { QFile::rename(i.backup, i.backup + QStringLiteral(".x")); }, {true},
         "Nenhum arquivo de restauração encontrado.", false},
        {"answered no", [](TInstalacaoServidor&) {}, {false}, "", false},
        {"no database", [](TInstalacaoServidor& i) { QFile::rename(i.banco, i.banco + QStringLiteral(".x")); }, {true},
         "Banco de dados não foi encontrado.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara(inst);
        QString pedida;
        TRespostasRoteiro r;
        TAjuda ajuda(inst.Ambiente(&pedida), r);
        ajuda.Inicia({});
        ajuda.Escolhe(QStringLiteral("QUELLOX"));
        r.roteiro = c.respostas;
        ajuda.DesfazRestauracao();
        EXPECT_EQ(r.Textos(), *c.texto ? QStringList{s(c.texto)} : QStringList{});
        EXPECT_EQ(!pedida.isEmpty(), c.senhaPedida);
        QFile::rename(inst.backup + QStringLiteral(".x"), inst.backup);
        QFile::rename(inst.banco + QStringLiteral(".x"), inst.banco);
        EXPECT_FALSE(inst.TemTabelaDoBackup());
    }
    // A password refused: nothing changes.
    TRespostasRoteiro r;
    TAmbiente a = inst.Ambiente();
    a.senhaBD = [] { return QString(); };
    TAjuda ajuda(a, r);
    ajuda.Inicia({});
    ajuda.Escolhe(QStringLiteral("QUELLOX"));
    r.roteiro = {true};
    ajuda.DesfazRestauracao();
    EXPECT_EQ(r.Ultimo(), s("A senha do administrador do banco de dados não foi informada. Nada foi alterado."));
    EXPECT_FALSE(inst.TemTabelaDoBackup());
}
