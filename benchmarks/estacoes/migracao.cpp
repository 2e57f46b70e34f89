// The migration stage: on the benchmark's server, a second database restored from the older
// program's model (both older-model fixtures laid on a database of today's schema, no group
// recorded done), and a shop of its own around it: the server PC's installation and one station's.
//
// The server PC starts the program on it as its administrator does (the login, both maintenance
// warnings approved, every group in its window), and holds the run at the expense-type adjustment
// of the finance group, its lock on the database taken. A station started then must be told the
// maintenance runs on the server and must not sign in. Then the adjustment is concluded and the
// migration ends ("Processo de atualização concluído."); the station, started again, signs in and
// stays. Meanwhile the server PC's program is asked to install an update: its wait for the
// stations (TFrmArquivoEmUso, as the update's install opens it) must hold while the station is
// attached and let the update through once it has left.
//
// Four processes of this program, in turn (migracao-prepara, migracao-servidor and two runs of
// migracao-estacao), each writing a file of tab-separated lines; they hand over by files in the
// stage's folder. The driver (migracao) prints the summary and ends 1 when a check failed.
#include "estacoes_bench.h"

#include "../comum/Ditas.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "maintenance/FrmArquivoEmUso.h"
#include "maintenance/Migracoes.h"
#include "principal/CicloAtualizacao.h"
#include "principal/FrmPrincipal.h"
#include "support/Ambiente.h"
#include "support/FixturaMigracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace Estacoes {

namespace {

// How long a process of the stage waits for its turn before it gives up (a hung stage must not
// hang the benchmark).
constexpr int kEsperaMs = 15 * 60 * 1000;

QString pastaEtapa(const QString& raiz) { return raiz + QStringLiteral("/migracao"); }
QString pastaServidorPC(const QString& etapa) { return etapa + QStringLiteral("/servidor"); }
QString pastaEstacaoPC(const QString& etapa) { return etapa + QStringLiteral("/estacao"); }
QString arquivoServidor(const QString& etapa) { return etapa + QStringLiteral("/servidor.txt"); }
QString arquivoEstacao(const QString& etapa, int r) { return etapa + QStringLiteral("/estacao%1.txt").arg(r); }
// The hand-over marks: the adjustment may be concluded; the update is asked; the station may leave.
QString marcaContinua(const QString& etapa) { return etapa + QStringLiteral("/continua"); }
QString marcaAtualiza(const QString& etapa) { return etapa + QStringLiteral("/atualiza"); }
QString marcaSai(const QString& etapa) { return etapa + QStringLiteral("/sai"); }

void marca(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("could not write " + caminho).toStdString());
}

// The lines of a file whose first field is `tipo` (the file may not exist yet).
QList<QStringList> linhas(const QString& arquivo, const QString& tipo)
{
    QList<QStringList> r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
        if (c.value(0) == tipo)
            r << c;
    }
    return r;
}

// Spins the event loop (the program's windows keep answering) until `pronto` or the limit.
bool esperaComEventos(const std::function<bool()>& pronto)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > kEsperaMs)
            return false;
        QEventLoop laco;
        QTimer::singleShot(50, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

// An installation folder of the stage's shop in server mode, its network file naming the database
// on the benchmark's server.
void instala(const QString& pasta, const QString& banco, const QString& conf)
{
    QDir().mkpath(pasta);
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    marca(pasta + QStringLiteral("/Firebird20.txt"));
    Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), Senha());
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), conf);
    QFile rede(pasta + QStringLiteral("/zvnetwork.net"));
    if (!rede.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("could not write the network file");
    rede.write(QStringLiteral("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n").arg(banco).toUtf8());
}

// The program's start as its user sees it: the main window's FormCreate (on the server's share for
// a station), then the window shown until its start is done or the program ended. Without the
// opening log's switch, so that a program whose start is done stays open.
void abre(TfrmPrincipal& frm, const QString& caminho)
{
    QEventLoop laco;
    frm.FimDoPrograma = [&laco](int) { laco.quit(); };
    QObject::connect(&frm, &TfrmPrincipal::InicioConcluido, &laco, &QEventLoop::quit);
    frm.FormCreate({caminho});
    if (!frm.Encerrado()) {
        frm.show();
        QTimer::singleShot(kEsperaMs, &laco, &QEventLoop::quit);
        if (!frm.bAberturaFinalizada && !frm.Encerrado())
            laco.exec();
    }
    frm.FimDoPrograma = [](int) {};
}

// ---- the older database ------------------------------------------------------------------------
int prepara(const QString& etapa)
{
    QTextStream saida(stdout);
    const QString pasta = pastaServidorPC(etapa);
    qputenv("ZAVOR_DIR", pasta.toLocal8Bit());
    QDir().mkpath(pasta + QStringLiteral("/DB"));
    for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        const QString destino = pasta + QStringLiteral("/DB/") + QString::fromLatin1(nome);
        if (!QFile::copy(BaseModelo(QString::fromLatin1(nome)), destino))
            throw std::runtime_error(("could not copy the model database to " + destino).toStdString());
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    TMensagensRoteiro msg;
    TDMPrincipal prep(msg);
    prep.sCaminhoPrograma = pasta + QStringLiteral("/Quellox");
    prep.AtualizaDatabase();
    if (prep.bProblemas || prep.bEmbarcado) {
        saida << "the older database could not be made on the server: " << msg.Textos().join(QStringLiteral(" / ")) << Qt::endl;
        return 1;
    }
    FixturaMigracao::DadosAntigos(prep);
    return 0;
}

// ---- the server PC -----------------------------------------------------------------------------
int servidorPC(const QString& etapa)
{
    qputenv("ZAVOR_DIR", pastaServidorPC(etapa).toLocal8Bit());
    TArquivoEstacao saida(arquivoServidor(etapa));
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    TfrmPrincipal frm(dm);
    FixturaMigracao::TAdministrador ana(msg);
    // The run holds at the expense types until the station has tried; the time it held is not the
    // migration's.
    QElapsedTimer relogio, parado;
    qint64 msParado = 0;
    ana.podeConcluirAjuste = [&] {
        if (!parado.isValid()) {
            parado.start();
            saida.linha({QStringLiteral("PAUSA"), QString::number(relogio.elapsed())});
        }
        if (!QFile::exists(marcaContinua(etapa)))
            return false;
        if (msParado == 0)
            msParado = parado.elapsed();
        return true;
    };
    relogio.start();
    abre(frm, pastaServidorPC(etapa) + QStringLiteral("/Quellox"));
    QStringList feitos;
    for (const char* g : {"FATURA", "FINANCEIRO", "COMISSOES", "VEICULOS"})
        if (!dm.bProblemas && Migracoes::Feito(dm, Migracoes::MarcaGrupo(QString::fromLatin1(g))))
            feitos << QString::fromLatin1(g);
    // The older status codes left on orders and sales once it ended (none when it migrated).
    int antigos = -1;
    if (!dm.bProblemas) {
        QSqlQuery q(dm.DBAUTO());
        if (q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_STA_TUS IN ('OK', 'PD')) + (SELECT COUNT(*) FROM "
                                  "TAB_VND_BAL WHERE CM_STA_TUS IN ('PGO', 'CAN', 'EFT', 'ABE', 'ORC')) FROM RDB$DATABASE"))
            && q.next())
            antigos = q.value(0).toInt();
    }
    const bool ok = !dm.bProblemas && frm.bAberturaFinalizada && !frm.Encerrado() && antigos == 0;
    saida.linha({QStringLiteral("MIGRADO"),
                 ok ? QStringLiteral("OK")
                    : QStringLiteral("FALHA (%1%2%3)")
                          .arg(dm.bProblemas ? QStringLiteral("problems, ") : QString(),
                               frm.bAberturaFinalizada ? QString() : QStringLiteral("start not finished, "),
                               frm.Encerrado() ? QStringLiteral("ended") : QStringLiteral("not ended")),
                 QString::number(relogio.elapsed() - msParado), QString::number(msg.Textos().count(Migracoes::kConcluido)),
                 feitos.join(QLatin1Char(' ')), ana.vistas.join(QLatin1Char(' ')), QString::number(antigos), Ditas(msg)});
    if (!ok)
        return 1;

    // An update downloaded and ready: its install waits for the stations in the window it opens.
    if (!esperaComEventos([&] { return QFile::exists(marcaAtualiza(etapa)); })) {
        saida.linha({QStringLiteral("FALHA"), QStringLiteral("the update was never asked")});
        return 1;
    }
    int verificacoes = 0;
    bool esperou = false;
    ana.outra = [&](QWidget* w) {
        auto* espera = qobject_cast<TFrmArquivoEmUso*>(w);
        if (!espera)
            return;
        if (verificacoes == 0) {
            // The station is still in: "Verificar novamente" must keep the window up.
            ++verificacoes;
            espera->btnVerificar->click();
            esperou = espera->isVisible();
            saida.linha({QStringLiteral("ESPERA"), esperou ? QStringLiteral("OK") : QStringLiteral("FALHA"), Ditas(msg)});
        } else if (QFile::exists(marcaSai(etapa)) && TFrmArquivoEmUso::OutrasConexoes(dm) == 0) {
            ++verificacoes;
            espera->btnVerificar->click();
        }
    };
    const bool liberada = frm.Atualizacao->EsperaEstacoes(&frm);
    saida.linha({QStringLiteral("LIBERADA"), liberada && esperou ? QStringLiteral("OK") : QStringLiteral("FALHA"),
                 QString::number(verificacoes), Ditas(msg)});
    return liberada && esperou ? 0 : 1;
}

// ---- the station -------------------------------------------------------------------------------
int estacaoPC(const QString& etapa, int r)
{
    qputenv("ZAVOR_DIR", pastaEstacaoPC(etapa).toLocal8Bit());
    TArquivoEstacao saida(arquivoEstacao(etapa, r));
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    TfrmPrincipal frm(dm);
    FixturaMigracao::TAdministrador ana(msg);
    QElapsedTimer t;
    t.start();
    abre(frm, QStringLiteral("//SERVIDOR/QUELLOX/Quellox"));
    const bool dentro = dm.bEstacao && !dm.bProblemas && frm.bAberturaFinalizada && !frm.Encerrado();
    const bool aviso = msg.Textos().contains(Migracoes::kEmAndamento);
    saida.linha({dentro ? QStringLiteral("DENTRO") : QStringLiteral("FORA"), aviso ? QStringLiteral("AVISO") : QStringLiteral("SEM AVISO"),
                 QString::number(t.elapsed()), dm.bEstacao ? QStringLiteral("ESTACAO") : QStringLiteral("NAO ESTACAO"),
                 ana.vistas.join(QLatin1Char(' ')), Ditas(msg)});
    // Signed in, the station stays at its main window until the stage lets it go.
    if (dentro && !esperaComEventos([&] { return QFile::exists(marcaSai(etapa)); }))
        return 1;
    return 0;
}

// ---- the driver --------------------------------------------------------------------------------
class TEtapa {
public:
    TEtapa(const QString& raiz, QTextStream& saida) : m_etapa(pastaEtapa(raiz)), m_saida(saida) {}

    // Starts a process of the stage (this program with the command and its arguments), its output
    // to its own log.
    std::unique_ptr<QProcess> inicia(const QString& cmd, const QStringList& args = {})
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardOutputFile(m_etapa + QLatin1Char('/') + cmd + args.join(QString()) + QStringLiteral(".log"), QIODevice::Append);
        p->start(QCoreApplication::applicationFilePath(), QStringList{cmd, m_etapa} + args);
        if (!p->waitForStarted())
            throw std::runtime_error(("could not start " + cmd).toStdString());
        return p;
    }
    // Waits until the file has a line of that kind (while the process runs); its first one.
    QStringList espera(QProcess& p, const QString& arquivo, const QString& tipo)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            const QList<QStringList> l = linhas(arquivo, tipo);
            if (!l.isEmpty())
                return l.first();
            if (p.state() == QProcess::NotRunning || t.elapsed() > kEsperaMs)
                return {};
            QThread::msleep(100);
        }
    }
    bool termina(QProcess& p)
    {
        if (!p.waitForFinished(kEsperaMs)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    void confere(bool ok, const QString& texto)
    {
        m_saida << "migration stage: " << texto << (ok ? QString() : QStringLiteral(" FAILED")) << Qt::endl;
        if (!ok)
            m_falhas++;
    }
    QString log(const QString& nome) const
    {
        QFile f(m_etapa + QLatin1Char('/') + nome + QStringLiteral(".log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    int Roda(const QString& servidor, const QString& conf)
    {
        QDir().mkpath(m_etapa);
        const QString banco = servidor + QLatin1Char(':') + pastaServidorPC(m_etapa) + QStringLiteral("/DB/ZAVOR.CDB");
        instala(pastaServidorPC(m_etapa), banco, conf);
        instala(pastaEstacaoPC(m_etapa), banco, conf);
        {
            auto p = inicia(QStringLiteral("migracao-prepara"));
            if (!termina(*p)) {
                confere(false, QStringLiteral("the older database on the server: ") + log(QStringLiteral("migracao-prepara")));
                return 1;
            }
        }
        m_saida << "migration stage: an older shop's database on " << banco << Qt::endl;

        auto srv = inicia(QStringLiteral("migracao-servidor"));
        const QStringList pausa = espera(*srv, arquivoServidor(m_etapa), QStringLiteral("PAUSA"));
        if (pausa.isEmpty()) {
            termina(*srv);
            confere(false, QStringLiteral("the server PC's migration never reached the expense types: ")
                               + linhas(arquivoServidor(m_etapa), QStringLiteral("MIGRADO")).value(0).join(QLatin1Char(' ')) + QLatin1Char(' ')
                               + log(QStringLiteral("migracao-servidor")));
            return 1;
        }
        // A station started while the server PC migrates.
        {
            auto est = inicia(QStringLiteral("migracao-estacao"), {QStringLiteral("1")});
            const bool terminou = termina(*est);
            const QStringList r = linhas(arquivoEstacao(m_etapa, 1), QStringLiteral("FORA")).value(0);
            confere(terminou && r.value(1) == QLatin1String("AVISO") && r.value(3) == QLatin1String("ESTACAO")
                        && linhas(arquivoEstacao(m_etapa, 1), QStringLiteral("DENTRO")).isEmpty(),
                    QStringLiteral("a station started mid-migration (%1 ms into the server PC's start) was refused in %2 ms and did "
                                   "not sign in; it saw: %3")
                        .arg(pausa.value(1), r.value(2), r.value(5)));
            confere(linhas(arquivoServidor(m_etapa), QStringLiteral("MIGRADO")).isEmpty(),
                    QStringLiteral("the server PC's migration was still held meanwhile"));
        }
        marca(marcaContinua(m_etapa));
        const QStringList migrado = espera(*srv, arquivoServidor(m_etapa), QStringLiteral("MIGRADO"));
        confere(migrado.value(1) == QLatin1String("OK") && migrado.value(3) == QLatin1String("1")
                    && migrado.value(4) == QLatin1String("FATURA FINANCEIRO COMISSOES VEICULOS"),
                QStringLiteral("the server PC migrated in %1 ms (the hold left out): its windows %2, \"%3\" told %4 time(s), "
                               "groups done %5, older status codes left %6%7")
                    .arg(migrado.value(2), migrado.value(5), Migracoes::kConcluido, migrado.value(3), migrado.value(4), migrado.value(6),
                         migrado.value(1) == QLatin1String("OK") ? QString() : QStringLiteral("; it was told: ") + migrado.value(7)));
        if (migrado.value(1) != QLatin1String("OK")) {
            termina(*srv);
            return 1;
        }
        // The station again, once the migration has ended: it signs in and stays.
        auto est = inicia(QStringLiteral("migracao-estacao"), {QStringLiteral("2")});
        QStringList r = espera(*est, arquivoEstacao(m_etapa, 2), QStringLiteral("DENTRO"));
        confere(!r.isEmpty() && r.value(3) == QLatin1String("ESTACAO"),
                QStringLiteral("the station started after the migration signed in in %1 ms%2")
                    .arg(r.value(2), r.isEmpty() ? QStringLiteral(": ") + linhas(arquivoEstacao(m_etapa, 2), QStringLiteral("FORA")).value(0).join(QLatin1Char(' '))
                                                 : QString()));
        // The update asked on the server PC while the station is in.
        marca(marcaAtualiza(m_etapa));
        const QStringList espera1 = espera(*srv, arquivoServidor(m_etapa), QStringLiteral("ESPERA"));
        confere(espera1.value(1) == QLatin1String("OK"),
                QStringLiteral("the update's wait (TFrmArquivoEmUso) held while the station was attached; it said: %1").arg(espera1.value(2)));
        marca(marcaSai(m_etapa));
        const bool estacaoSaiu = termina(*est);
        const bool srvOk = termina(*srv);
        const QStringList liberada = linhas(arquivoServidor(m_etapa), QStringLiteral("LIBERADA")).value(0);
        confere(estacaoSaiu && srvOk && liberada.value(1) == QLatin1String("OK"),
                QStringLiteral("the update went on once the station had left (%1 checks)").arg(liberada.value(2)));
        return m_falhas == 0 ? 0 : 1;
    }

private:
    QString m_etapa;
    QTextStream& m_saida;
    int m_falhas = 0;
};

} // namespace

int Migracao(const QStringList& a)
{
    const QString cmd = a.value(1);
    if (cmd == QLatin1String("migracao") && a.size() == 5) {
        QTextStream saida(stdout);
        TEtapa etapa(a.at(2), saida);
        return etapa.Roda(a.at(3), a.at(4));
    }
    if (cmd == QLatin1String("migracao-prepara") && a.size() == 3)
        return prepara(a.at(2));
    if (cmd == QLatin1String("migracao-servidor") && a.size() == 3)
        return servidorPC(a.at(2));
    if (cmd == QLatin1String("migracao-estacao") && a.size() == 4)
        return estacaoPC(a.at(2), a.at(3).toInt());
    return -1;
}

} // namespace Estacoes
