// The server's port in firebird.conf, read line by line and changed through a temporary file, and
// the command runner and service control under the network set-up.
#include "core/Instalacao.h"
#include "platform/FirebirdConf.h"
#include "platform/SystemOps.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The shape of the server's stock file around the port: an explanation in comments, the name
// and the port commented out, more settings after.
const QByteArray kEstoque = QByteArrayLiteral(
    "# Configuracao do servidor\n"
    "#\n"
    "# The TCP port for client connections. A value set here is used when no\n"
    "# service name is found.\n"
    "#\n"
    "#RemoteServiceName = gds_db\n"
    "#RemoteServicePort = 3050\n"
    "#\n"
    "#RemoteBindAddress =\n"
    "DefaultDbCachePages = 2048\n");

// Gives empty bytes for a file that cannot be opened, so a test that needs real content has to
// check for it first.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because a fatal ASSERT needs it; a failure leaves only this helper, not the calling
// test. The content is flushed when f closes on return, so the caller can read the file at once.
void escreve(const QString& caminho, const QByteArray& b)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// One text and what must be read from it. The bytes keep their tabs and CRLF, and porta is 3050
// wherever the text gives no usable number.
struct CasoLeitura {
    const char* nome;
    QByteArray texto;
    bool bAtiva;
    const char* porta;
};

} // namespace

TEST(FirebirdConfLeitura, EachLineIsACommentOrTheActivePort)
{
    // Only a line whose first character after blanks is not # can be active, and its key must
    // match whole: RemoteServicePortas = 3051 does not count. Of two active lines the last wins,
    // so 3051 followed by 3053 gives 3053. An active line without a number stays active but yields
    // 3050.
    const CasoLeitura casos[] = {
        {"Estoque", kEstoque, false, "3050"},
        {"SoComentada", "#RemoteServicePort\n", false, "3050"},
        {"ComentadaComBranco", "# RemoteServicePort = 3055\n", false, "3050"},
        {"ComentadaRecuada", "   #RemoteServicePort = 3055\n", false, "3050"},
        // The stock comment stays above an active line, which the server uses.
        {"AtivaAbaixoDaComentada", kEstoque + "RemoteServicePort = 3051\n# porta da oficina\n# outro comentario\n", true, "3051"},
        {"AtivaComComentarioNaLinha", "RemoteServicePort=3051   # porta da oficina\r\n", true, "3051"},
        {"AtivaRecuadaCRLF", "\r\n\tRemoteServicePort = 3052\r\n#RemoteServicePort = 3050\r\n", true, "3052"},
        {"UltimaValeNoServidor", "RemoteServicePort = 3051\nRemoteServicePort = 3053\n", true, "3053"},
        {"ValorNaoNumerico", "RemoteServicePort = porta\n", true, "3050"},
        {"OutraChaveParecida", "RemoteServicePortas = 3051\nRemoteServiceName = 3051\n", false, "3050"},
        {"Vazio", "", false, "3050"},
    };
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        const FirebirdConf::TPorta p = FirebirdConf::LePorta(c.texto);
        EXPECT_EQ(p.bAtiva, c.bAtiva);
        EXPECT_EQ(p.sPorta, QString::fromLatin1(c.porta));
    }
}

// A missing file and a folder under the file's name both give the default port. bArquivo is what
// tells them from a readable file that merely has no active line.
TEST(FirebirdConfLeitura, NoFileOrAFolderGivesTheDefaultInactive)
{
    QTemporaryDir d;
    QDir().mkpath(d.filePath(QStringLiteral("firebird.conf")));
    for (const QString& caminho : {d.filePath(QStringLiteral("nao-existe.conf")), d.filePath(QStringLiteral("firebird.conf"))}) {
        const FirebirdConf::TPorta p = FirebirdConf::LePortaDoArquivo(caminho);
        EXPECT_FALSE(p.bArquivo);
        EXPECT_FALSE(p.bAtiva);
        EXPECT_EQ(p.sPorta, QStringLiteral("3050"));
    }
}

// An empty message means the port is accepted. Blanks around the number are ignored, so " 65535 "
// passes, while blanks alone are not a number. The limits 1 and 65535 are valid; 0 and 65536 just
// miss them.
TEST(FirebirdConfPorta, RefusesWhatIsNoPortWithItsMessage)
{
    const QString inteiro = QStringLiteral("A porta informada deve ser um número inteiro.");
    const QString faixa = QStringLiteral("A porta informada deve estar entre 1 e 65535.");
    const struct {
        const char* texto;
        QString mensagem;
    } casos[] = {{"abc", inteiro}, {"30 50", inteiro}, {"3050.5", inteiro}, {"   ", inteiro}, {"0", faixa},
                 {"65536", faixa}, {"-1", faixa}, {"1", {}}, {" 65535 ", {}}};
    for (const auto& c : casos)
        EXPECT_EQ(FirebirdConf::ValidaPorta(QString::fromLatin1(c.texto)), c.mensagem) << c.texto;
    QTemporaryDir d;
    const QString conf = d.filePath(QStringLiteral("firebird.conf"));
    escreve(conf, kEstoque);
    // AlteraPorta checks the port itself, so a caller that skipped ValidaPorta still gets the same
    // message and an unchanged file.
    const FirebirdConf::TAlteracao r = FirebirdConf::AlteraPorta(conf, QStringLiteral("70000"));
    EXPECT_EQ(r.resultado, FirebirdConf::TAlteracao::PortaInvalida);
    EXPECT_EQ(r.sMensagem, faixa);
    EXPECT_EQ(le(conf), kEstoque);
}

// The port line is replaced where it stands, and added at the end only when there is none. Each
// case starts from port 3050, 3052 or none and must end with 3051 active.
TEST(FirebirdConfPorta, WritesThePortKeepingEveryOtherByteOwnerAndMode)
{
    // The comment behind the old active value goes with that value, but the line keeps its CRLF.
    // In the last case "B = 2" has no line end, so one is added before the new line, in the CRLF
    // style of the rest.
    const struct {
        const char* nome;
        QByteArray antes;
        QByteArray depois;
    } casos[] = {
        {"DaComentada", kEstoque, QByteArray(kEstoque).replace("#RemoteServicePort = 3050\n", "RemoteServicePort = 3051\n")},
        {"DaAtivaComComentario", "A = 1\r\nRemoteServicePort = 3052 # velha\r\n# fim\r\n",
         "A = 1\r\nRemoteServicePort = 3051\r\n# fim\r\n"},
        {"SemLinhaDaPorta", "A = 1\r\nB = 2", "A = 1\r\nB = 2\r\nRemoteServicePort = 3051\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir d;
        const QString conf = d.filePath(QStringLiteral("firebird.conf"));
        escreve(conf, c.antes);
        // chmod, chown and stat take the name as bytes in the system's encoding, not as a QString.
        const QByteArray nome = QFile::encodeName(conf);
        // The server reads its file as its own group: the group and the mode must survive.
        ASSERT_EQ(::chmod(nome.constData(), 0640), 0);
        // Root can give the file to a group other than its own, so a replacement file made with
        // the process's group would be noticed. An ordinary user may not, and keeps its own group.
        const gid_t grupo = ::geteuid() == 0 ? 1 : ::getegid();
        ASSERT_EQ(::chown(nome.constData(), ::geteuid(), grupo), 0);

        // The blanks around the number must not reach the file: the expected line holds a bare
        // 3051.
        const FirebirdConf::TAlteracao r = FirebirdConf::AlteraPorta(conf, QStringLiteral(" 3051 "));
        EXPECT_EQ(r.resultado, FirebirdConf::TAlteracao::Gravada) << r.sMensagem.toStdString();
        EXPECT_EQ(le(conf), c.depois);
        // The written file is read back through the reader as well, so writer and reader must
        // agree on what an active line is.
        const FirebirdConf::TPorta p = FirebirdConf::LePortaDoArquivo(conf);
        EXPECT_TRUE(p.bAtiva);
        EXPECT_EQ(p.sPorta, QStringLiteral("3051"));
        struct stat st {};
        ASSERT_EQ(::stat(nome.constData(), &st), 0);
        // The mask drops the file type bits that st_mode also holds and leaves the permissions and
        // the special bits.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_gid, grupo);
        // Nothing left beside it.
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{QStringLiteral("firebird.conf")});
    }
}

// Two ways to fail, told apart by the result: Ilegivel when the current content cannot be read,
// SemPermissao when it can be read but not replaced. In both the message carries the line to be
// typed by hand.
TEST(FirebirdConfPorta, UnreadableOrUnwritableFileWritesNothingAndGivesTheLine)
{
    QTemporaryDir d;
    // Missing, and a folder in its place: nothing is made.
    for (const QString& conf : {d.filePath(QStringLiteral("nao-existe.conf")), d.filePath(QStringLiteral("pasta.conf"))}) {
        // The folder is made only in its own pass; the first path stays missing, and the check
        // after the loop makes sure the attempt did not create it.
        if (conf.endsWith(QLatin1String("pasta.conf")))
            QDir().mkpath(conf);
        const FirebirdConf::TAlteracao r = FirebirdConf::AlteraPorta(conf, QStringLiteral("3051"));
        EXPECT_EQ(r.resultado, FirebirdConf::TAlteracao::Ilegivel);
        EXPECT_TRUE(r.sMensagem.contains(QStringLiteral("Nada foi alterado"))) << r.sMensagem.toStdString();
        EXPECT_TRUE(r.sMensagem.contains(QStringLiteral("RemoteServicePort = 3051")));
    }
    EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("nao-existe.conf"))));
    // A file this process reads but whose folder takes no new file (no user, root included, may
    // write into /proc): the exact line is given instead.
    const QByteArray antes = le(QStringLiteral("/proc/version"));
    // Without content here the comparison at the end would hold even if nothing could be read.
    ASSERT_FALSE(antes.isEmpty());
    const FirebirdConf::TAlteracao r = FirebirdConf::AlteraPorta(QStringLiteral("/proc/version"), QStringLiteral("3051"));
    EXPECT_EQ(r.resultado, FirebirdConf::TAlteracao::SemPermissao);
    EXPECT_EQ(r.sLinha, QStringLiteral("RemoteServicePort = 3051"));
    EXPECT_TRUE(r.sMensagem.contains(r.sLinha));
    EXPECT_EQ(le(QStringLiteral("/proc/version")), antes);
}

// The setting is looked up at each call: the second call already gives the path stored just before
// it, and the default returns only while nothing is stored.
TEST(FirebirdConfPorta, PathIsTheInstallationSetting)
{
    TTesteInstalacao inst;
    EXPECT_EQ(FirebirdConf::Caminho(), QStringLiteral("/etc/firebird/3.0/firebird.conf"));
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), inst.Caminho(QStringLiteral("meu.conf")));
    EXPECT_EQ(FirebirdConf::Caminho(), inst.Caminho(QStringLiteral("meu.conf")));
}

// ---- commands and the service ---------------------------------------------------------------------

TEST(SystemOpsReal, ArgumentsReachTheProgramUnchangedAndEveryWaitEnds)
{
    SystemOps::TSystemOpsReal ops;
    // No shell: a blank, a ";" and a "$" stay inside their argument.
    const SystemOps::TSaida eco = ops.Executa(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("c;d $HOME")}, 5000);
    EXPECT_TRUE(eco.Ok());
    // printf repeats its format for each argument left over, so two arguments give two pieces,
    // each closed by a bar. An argument split at its blank would give an extra piece.
    EXPECT_EQ(eco.texto, QStringLiteral("a b|c;d $HOME|"));
    const SystemOps::TSaida codigo = ops.Executa(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo saída; exit 3")}, 5000);
    // Respondeu() says that the program ran to its end, Ok() also wants exit code 0. Code 3
    // separates the two, and the text must still arrive, accent included.
    EXPECT_TRUE(codigo.Respondeu());
    EXPECT_FALSE(codigo.Ok());
    EXPECT_EQ(codigo.iCodigo, 3);
    EXPECT_EQ(codigo.texto, QStringLiteral("saída\n"));
    // One that never ends is stopped at its limit.
    const SystemOps::TSaida parado = ops.Executa(QStringLiteral("sleep"), {QStringLiteral("60")}, 200);
    // The program started but did not finish within 200 ms, so it counts as no answer. That
    // differs from the missing program below, which never starts.
    EXPECT_TRUE(parado.bIniciou);
    EXPECT_FALSE(parado.bNoTempo);
    EXPECT_FALSE(parado.Respondeu());
    const SystemOps::TSaida ausente = ops.Executa(QStringLiteral("programa-que-nao-existe-quellox"), {}, 2000);
    EXPECT_FALSE(ausente.bIniciou);
    EXPECT_TRUE(ausente.texto.isEmpty());
}

TEST(SystemOpsReal, NetworkFactsOfThisPC)
{
    SystemOps::TSystemOpsReal ops;
    EXPECT_FALSE(ops.NomeDoComputador().isEmpty());
    // A PC without a network gives an empty list, and the loop then checks nothing. Each address
    // listed must be no loopback and have the three dots of IPv4.
    for (const QString& ip : ops.Ips()) {
        EXPECT_FALSE(ip.startsWith(QLatin1String("127."))) << ip.toStdString();
        EXPECT_EQ(ip.count(QLatin1Char('.')), 3) << ip.toStdString();
    }
    // The workgroup from the file sharing's settings, its [global] section only.
    QTemporaryDir d;
    ops.sSmbConf = d.filePath(QStringLiteral("smb.conf"));
    // The file does not exist yet, and that gives an empty workgroup rather than an error.
    EXPECT_EQ(ops.GrupoDeTrabalho(), QString());
    // The first two values are traps: one sits in another section, the other is commented out. The
    // right key is indented, has a capital letter and a trailing blank, so case and blanks must
    // not matter.
    escreve(ops.sSmbConf, "[compartilhado]\nworkgroup = ERRADO\n[global]\n# workgroup = COMENTADO\n   Workgroup = OFICINA \n");
    EXPECT_EQ(ops.GrupoDeTrabalho(), QStringLiteral("OFICINA"));
}

// Only a reply of "active" counts as running; a stopped, a failed and a silent service manager all
// give false. The list of calls proves that one question is asked, with exactly this command.
TEST(SystemOpsRoteiro, ServiceStateAndRestartGoThroughTheServiceManager)
{
    const struct {
        const char* nome;
        QString texto;
        int codigo;
        bool semResposta;
        bool ativo;
    } casos[] = {{"Ativo", QStringLiteral("active\n"), 0, false, true},
                 {"Inativo", QStringLiteral("inactive\n"), 3, false, false},
                 {"Falhou", QStringLiteral("failed\n"), 3, false, false},
                 {"SemResposta", {}, 0, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SystemOps::TSystemOpsRoteiro ops;
        if (c.semResposta)
            ops.SemResposta(QStringLiteral("systemctl is-active firebird3.0"));
        else
            ops.Responde(QStringLiteral("systemctl is-active firebird3.0"), c.texto, c.codigo);
        EXPECT_EQ(ops.ServicoAtivo(), c.ativo);
        EXPECT_EQ(ops.chamadas, QStringList{QStringLiteral("systemctl is-active firebird3.0")});
    }
    SystemOps::TSystemOpsRoteiro ops;
    ops.Responde(QStringLiteral("systemctl restart firebird3.0"), {});
    EXPECT_TRUE(ops.ReiniciaServico().Ok());
    // Nothing recorded: the program was not found.
    EXPECT_FALSE(ops.Executa(QStringLiteral("netsh"), {}, 100).bIniciou);
    // Calls are listed in order, even the one that found no program, and a command without
    // arguments is listed by its name alone.
    EXPECT_EQ(ops.chamadas, (QStringList{QStringLiteral("systemctl restart firebird3.0"), QStringLiteral("netsh")}));
}
