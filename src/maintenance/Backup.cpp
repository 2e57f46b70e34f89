#include "maintenance/Backup.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/Contagens.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "maintenance/ContainerZQV.h"
#include "maintenance/Ftp.h"
#include "ui/Email.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <system_error>


namespace {

// The backups' working folder. A backup killed half-way leaves its engine file, its partial
// file and its container there, never removed by the runs after it (a killed run's files are
// large): the run that takes the folder's lock, held beside it while the run works, empties it
// first. A run of another process holding the lock keeps its files.
class TPastaBckTemp {
public:
    TPastaBckTemp() : caminho(Instalacao::Arquivo(QStringLiteral("BCKTEMP"))), m_trava(caminho + QStringLiteral(".lock"))
    {
        QDir().mkpath(caminho);
        m_trava.setStaleLockTime(0); // a lock is stale only when its process is gone
        if (!m_trava.tryLock(0))
            return;
        const QFileInfoList restos = QDir(caminho).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& f : restos)
            QFile::remove(f.absoluteFilePath());
    }
    const QString caminho;

private:
    QLockFile m_trava;
};

fb::Credenciais credenciaisBackup()
{
    return {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()};
}

// "host[/port]:path" apart; a local path has no host.
bool separaHostBackup(const QString& nome, QString* host, QString* caminho)
{
    static const QRegularExpression re(QStringLiteral("^([^:/\\\\]{2,}(?:/\\d+)?):(.+)$"));
    const auto m = re.match(nome);
    if (!m.hasMatch()) {
        if (host)
            host->clear();
        if (caminho)
            *caminho = nome;
        return false;
    }
    if (host)
        *host = m.captured(1);
    if (caminho)
        *caminho = m.captured(2);
    return true;
}

// The file's name upper-cased (the folders keep their case: on this system they are names of
// their own), ".FBK" turned into ".ZQV".
QString nomeDoContainer(const QString& caminho)
{
    QFileInfo fi(caminho);
    QString nome = fi.fileName().toUpper();
    nome.replace(QStringLiteral(".FBK"), QStringLiteral(".ZQV"));
    const QString pasta = fi.path();
    return pasta.isEmpty() || pasta == QLatin1String(".") ? nome : QDir(pasta).filePath(nome);
}

// Replaces `alvo` by `origem` in one step (rename within one file system); false keeps both.
bool renomeiaSobre(const QString& origem, const QString& alvo, QString& erro)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(origem).toStdString(), QFile::encodeName(alvo).toStdString(), ec);
    if (ec) {
        erro = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

// The finished container to its destination: renamed there in one step when both are on one
// file system (a copy would write the whole container again), else copied under a temporary name
// beside it and renamed only once complete.
bool levaParaDestino(const QString& origem, const QString& destino, QString& erro)
{
    const QString pasta = QFileInfo(destino).absolutePath();
    if (!QFileInfo(pasta).isDir() && !QDir().mkpath(pasta)) {
        erro = QStringLiteral("pasta de destino inexistente: ") + pasta;
        return false;
    }
    if (QString naoRenomeou; renomeiaSobre(origem, destino, naoRenomeou))
        return true;
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile::remove(temporario);
    QFile de(origem);
    QFile para(temporario);
    if (!de.open(QIODevice::ReadOnly) || !para.open(QIODevice::WriteOnly)) {
        erro = de.isOpen() ? para.errorString() : de.errorString();
        return false;
    }
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = de.read(bloco.data(), bloco.size());
        if (n < 0 || (n > 0 && para.write(bloco.constData(), n) != n)) {
            erro = n < 0 ? de.errorString() : para.errorString();
            para.close();
            QFile::remove(temporario);
            return false;
        }
        if (n == 0)
            break;
    }
    if (!para.flush()) {
        erro = para.errorString();
        para.close();
        QFile::remove(temporario);
        return false;
    }
    para.close();
    if (para.size() != de.size()) {
        erro = QStringLiteral("cópia incompleta");
        QFile::remove(temporario);
        return false;
    }
    if (!renomeiaSobre(temporario, destino, erro)) {
        QFile::remove(temporario);
        return false;
    }
    return true;
}

QString campoBckPer(const QSqlQuery& q, const char* nome)
{
    return q.value(QString::fromLatin1(nome)).toString().trimmed();
}

// Whole days between two moments, the absolute difference truncated.
qint64 diasEntre(const QDateTime& a, const QDateTime& b)
{
    return std::llabs(a.secsTo(b)) / 86400;
}

} // namespace

// ---- the information file ---------------------------------------------------------------------

TInfoBackup TInfoBackup::Le(const QString& sArquivo)
{
    TInfoBackup info;
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return info;
    QHash<QString, QHash<QString, QString>> secoes;
    QString secao;
    for (const QByteArray& bruta : f.readAll().split('\n')) {
        const QString linha = Codificacao::DeWindows1252(bruta).trimmed();
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']')) && !linha.contains(QLatin1Char('='))) {
            secao = linha.mid(1, linha.size() - 2).toUpper();
            secoes[secao];
            continue;
        }
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0)
            secoes[secao].insert(linha.left(igual).trimmed().toUpper(), linha.mid(igual + 1));
    }
    const auto b = secoes.value(QStringLiteral("BACKUP"));
    info.sData = b.value(QStringLiteral("DATA"));
    info.sHora = b.value(QStringLiteral("HORA"));
    info.sVersao = b.value(QStringLiteral("VERSAO"));
    info.sLogin = b.value(QStringLiteral("LOGIN"));
    info.sRazao = b.value(QStringLiteral("RAZAO"));
    info.sCnpj = b.value(QStringLiteral("CNPJ"));
    info.sFirebird = b.value(QStringLiteral("FIREBIRD"));
    info.bTemDados = secoes.contains(QStringLiteral("DADOS"));
    const auto d = secoes.value(QStringLiteral("DADOS"));
    bool ok = false;
    int qtd = d.value(QStringLiteral("QTDE"), QStringLiteral("1")).toInt(&ok);
    if (!ok)
        qtd = 1;
    for (int i = 0; i < qtd; ++i) {
        const QStringList partes =
            d.value(QStringLiteral("TABELA[%1]").arg(i), QStringLiteral("ERRO;0;")).split(QLatin1Char(';'));
        const QString nome = partes.value(0).trimmed();
        const qint64 n = partes.value(1).trimmed().toLongLong();
        info.tabelas.append({nome, n});
    }
    return info;
}

// ---- names ------------------------------------------------------------------------------------

TBackup::TBackup(TDMPrincipal& principal) : m_p(principal) {}

QString TBackup::NomePeriodico(const QDate& dia)
{
    return dia.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".ZQV");
}

QString TBackup::NomeCopiaCDB(const QDate& dia)
{
    return dia.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_CDB.ZQV");
}

int TBackup::QtdManter()
{
    const int n = Instalacao::Config(QStringLiteral("Backup/Manter"), 10).toInt();
    return n > 0 ? n : 10;
}

void TBackup::MantemRecentes(const QString& pasta, const QRegularExpression& nomes, int manter)
{
    QDir d(pasta);
    QStringList proprios;
    for (const QString& n : d.entryList(QDir::Files, QDir::Name))
        if (nomes.match(n).hasMatch())
            proprios << n;
    while (proprios.size() > manter)
        d.remove(proprios.takeFirst());
}

QString TBackup::DestinoDoTipo(const QString& sTipo, const QString& sDestino, const QDate& hoje)
{
    QString destino = sDestino.trimmed();
    if (sTipo == kAuto && destino.isEmpty())
        destino = DevolveDestinoBckAuto();
    else if (sTipo == kAtualizacao && destino.isEmpty())
        destino = Instalacao::Arquivo(QStringLiteral("RestPoint.zqv"));
    else if (sTipo == kBeforeRest && destino.isEmpty())
        destino = Instalacao::Arquivo(QStringLiteral("BeforeRest.zqv"));
    else if (sTipo == kPeriodico)
        destino = QDir(destino).filePath(NomePeriodico(hoje));
    return nomeDoContainer(destino);
}

QString TBackup::DevolveDestinoBckAuto()
{
    for (int n = 1; n <= 4; ++n)
        QDir().mkpath(Instalacao::Arquivo(QStringLiteral("BACKUPS/BACKUP%1").arg(n)));
    const QString lic = Instalacao::Arquivo(QStringLiteral("Bck.LIC"));
    QString atual;
    {
        QFile f(lic);
        if (f.open(QIODevice::ReadOnly))
            atual = QString::fromLatin1(f.readLine()).trimmed();
    }
    static const QRegularExpression slot(QStringLiteral("^backup([1-4])$"));
    // A line this program did not write counts as the first slot, as a missing or blank one.
    const auto m = slot.match(atual);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 1;
    QFile f(lic);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("backup%1\r\n").arg(n % 4 + 1).toLatin1());
    return Instalacao::Arquivo(QStringLiteral("BACKUPS/BACKUP%1").arg(n)) + QStringLiteral("/BACKUP%1.ZQV").arg(n);
}

QString TBackup::DevolveNomeRest()
{
    const QString pasta = Instalacao::Arquivo(QStringLiteral("RESTPOINTS"));
    QDir().mkpath(pasta);
    const auto nome = [&](int n) { return pasta + QStringLiteral("/RESTPOINT[%1].ZQV").arg(n); };
    for (int n = 1; n <= 10; ++n)
        if (!QFileInfo::exists(nome(n)))
            return nome(n);
    // All ten taken: the oldest goes, the others move down, the new one is the tenth.
    QFile::remove(nome(1));
    for (int n = 2; n <= 10; ++n)
        QFile::rename(nome(n), nome(n - 1));
    return nome(10);
}

// ---- periodic jobs ----------------------------------------------------------------------------

bool TBackup::DeveFazerPeriodico(const QDateTime& agora)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("select * from TAB_BCK_PER order by CM_COD_BCK"));
    if (!q.next() || campoBckPer(q, "CM_BCK_PER") != QLatin1String("S"))
        return false;
    const QVariant ult = q.value(QStringLiteral("CM_ULT_BCK"));
    return ult.isNull() || diasEntre(ult.toDateTime(), agora) >= q.value(QStringLiteral("CM_DIAS")).toInt();
}

bool TBackup::DeveFazerCopiaCDB(const QDateTime& agora)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("select * from TAB_BCK_PER order by CM_COD_BCK"));
    if (!q.next() || campoBckPer(q, "CM_BCK_CDB") != QLatin1String("S"))
        return false;
    const QVariant ult = q.value(QStringLiteral("CM_ULT_CDB"));
    return ult.isNull() || diasEntre(ult.toDateTime(), agora) >= q.value(QStringLiteral("CM_DIAS_CDB")).toInt();
}

void TBackup::RegistraBckPer()
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("update TAB_BCK_PER set CM_ULT_BCK = ?"), {m_p.DataHoraServidor()});
}

void TBackup::RegistraCopiadeCDBPer()
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("update TAB_BCK_PER set CM_ULT_CDB = ?"), {m_p.DataHoraServidor()});
}

TContaFtp TBackup::ContaFtpZavor()
{
    TContaFtp c;
    c.sHost = Instalacao::Config(QStringLiteral("Backup/FtpZavorHost")).toString();
    c.sUsuario = Instalacao::Config(QStringLiteral("Backup/FtpZavorUsuario")).toString();
    c.sSenha = Instalacao::Segredo(QStringLiteral("Backup/FtpZavorSenha"));
    c.sPasta = Instalacao::Config(QStringLiteral("Backup/FtpZavorPasta")).toString();
    c.iPorta = Instalacao::Config(QStringLiteral("Backup/FtpZavorPorta"), 21).toInt();
    return c;
}

TContaFtp TBackup::ContaFtpPeriodica()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("select * from TAB_BCK_PER order by CM_COD_BCK"));
    TContaFtp c;
    if (!q.next())
        return c;
    if (campoBckPer(q, "CM_FTP_ZAVOR") == QLatin1String("S"))
        return ContaFtpZavor();
    c.sHost = campoBckPer(q, "CM_FTP");
    c.sUsuario = campoBckPer(q, "CM_FTP_USER");
    c.sSenha = Instalacao::Decifra(q.value(QStringLiteral("CM_FTP_PSWD")).toString());
    c.sPasta = campoBckPer(q, "CM_FTP_DIR");
    c.iPorta = q.value(QStringLiteral("CM_FTP_PORTA")).toInt();
    return c;
}

// ---- the live database --------------------------------------------------------------------------

QString TBackup::ArquivoBanco() const
{
    QString caminho;
    separaHostBackup(m_p.DBAUTO().databaseName(), nullptr, &caminho);
    return caminho;
}

QString TBackup::ServidorBanco() const
{
    QString host;
    separaHostBackup(m_p.DBAUTO().databaseName(), &host, nullptr);
    return host;
}

// ---- one backup -------------------------------------------------------------------------------

TContagemAtual::TContagemAtual(TDMPrincipal& principal)
{
    QSet<QString> mostradas;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), QStringLiteral("select CM_NOM_TAB from TAB_TABS_BD where CM_MOS_TRA = 'S'"));
    while (q.next())
        mostradas.insert(q.value(0).toString().trimmed());
    q = Sql::Consulta(principal.DBAUTO(),
                      QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_NAME LIKE 'TAB_%'"));
    while (q.next())
        if (const QString n = q.value(0).toString().trimmed(); mostradas.contains(n))
            m_nomes << n;
    q.finish();
    // A handle made here: the worker only names it to clone its connections.
    m_trabalho.reset(QThread::create([this, db = principal.DBAUTO()] {
        QString erro;
        m_linhas = Contagens::ContaLinhas(db, m_nomes, Contagens::kConexoes, &erro);
        m_erro = erro;
    }));
    m_trabalho->start();
}

TContagemAtual::~TContagemAtual()
{
    m_trabalho->wait();
}

bool TContagemAtual::Pronta() const
{
    return m_trabalho->isFinished();
}

const QList<qint64>& TContagemAtual::Linhas()
{
    m_trabalho->wait();
    return m_linhas;
}

QString TContagemAtual::Erro()
{
    m_trabalho->wait();
    return m_erro;
}

namespace {
// The information file: the [BACKUP] lines of the live database, then [DADOS] as `dados` gives it.
void escreveInfo(TDMPrincipal& p, const QString& sCaminho, const std::function<void(QStringList&)>& dados)
{
    QFile::remove(sCaminho);
    p.AbreAut();
    QString firebird = QStringLiteral("EMBUTIDO");
    if (!p.bEmbarcado) {
        try {
            QString servidor;
            separaHostBackup(p.DBAUTO().databaseName(), &servidor, nullptr);
            firebird = p.ObterVersaoServidor(servidor.isEmpty() ? QStringLiteral("LOCALHOST") : servidor,
                                             QStringLiteral("SYSDBA"), Instalacao::SenhaBD());
        } catch (const std::exception&) {
            firebird.clear();
        }
    }
    QString versao = TDMPrincipal::VersaoRotulo();
    versao.remove(QStringLiteral("Versão : "));
    const QDateTime agora = QDateTime::currentDateTime();
    QStringList linhas{QStringLiteral("[BACKUP]"),
                       QStringLiteral("DATA=") + agora.toString(QStringLiteral("dd/MM/yyyy")),
                       QStringLiteral("HORA=") + agora.toString(QStringLiteral("hh:mm:ss")),
                       QStringLiteral("VERSAO=") + versao,
                       QStringLiteral("LOGIN=") + p.sLoginSIST,
                       QStringLiteral("RAZAO=") + p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")),
                       QStringLiteral("CNPJ=") + p.QryAut.Texto(QStringLiteral("CM_CNPJ")),
                       QStringLiteral("FIREBIRD=") + firebird,
                       QStringLiteral("[DADOS]")};
    dados(linhas);
    QDir().mkpath(QFileInfo(sCaminho).absolutePath());
    QFile f(sCaminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(f.errorString().toStdString());
    f.write(Codificacao::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}
} // namespace

void TBackup::DadosDoBackup(const QString& sCaminho, bool bSoMostradas)
{
    if (bSoMostradas) {
        // A count that no grid of the comparison shows is a whole scan of its table for nothing.
        TContagemAtual contagem(m_p);
        DadosDoBackup(sCaminho, contagem);
        return;
    }
    escreveInfo(m_p, sCaminho, [this](QStringList& linhas) {
        // As many as were counted (the driver's own commit marks are not).
        QStringList tabelas;
        m_p.ContaLinhasDasTabelas(tabelas);
        linhas << QStringLiteral("QTDE=%1").arg(tabelas.size()) << tabelas;
    });
}

void TBackup::DadosDoBackup(const QString& sCaminho, TContagemAtual& contagem)
{
    escreveInfo(m_p, sCaminho, [&contagem](QStringList& linhas) {
        const QStringList& nomes = contagem.Nomes();
        const QList<qint64>& n = contagem.Linhas();
        linhas << QStringLiteral("QTDE=%1").arg(nomes.size());
        for (int i = 0; i < nomes.size(); ++i)
            linhas << QStringLiteral("TABELA[%1]=%2;%3;").arg(i).arg(nomes[i]).arg(std::max<qint64>(0, n.value(i)));
    });
}

int TBackup::QtdLinhasProgresso()
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("select CM_QTD_LIN from TAB_PRG_BCK where CM_COD_BCK = 1"));
    if (v.isNull()) {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("insert into TAB_PRG_BCK (CM_COD_BCK, CM_QTD_LIN) values (1, 350)"));
        return 350;
    }
    return std::max(1, v.toInt());
}

void TBackup::RegistraBackup(const QString& sLocal, const QString& sTipo, const QString& sEmail, const QString& sFTP,
                             bool bPeriodico, bool bEmail, bool bFTP, bool bOk, const QString& sErro)
{
    TUnitOfWork u(m_p.DBAUTO());
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    QVariantMap v{{QStringLiteral("CM_DAT_BCK"), QDate::currentDate()},
                  {QStringLiteral("CM_LOCAL_BCK"), sLocal.left(300)},
                  {QStringLiteral("CM_TIP_BCK"), sTipo.left(10)},
                  {QStringLiteral("CM_EMAIL"), sEmail.left(100)},
                  {QStringLiteral("CM_FTP"), sFTP.left(150)},
                  {QStringLiteral("CM_POR_EMAIL"), sn(bEmail)},
                  {QStringLiteral("CM_POR_FTP"), sn(bFTP)},
                  {QStringLiteral("CM_BCK_PER"), sn(bPeriodico)},
                  {QStringLiteral("CM_SIT_BCK"), bOk ? QStringLiteral("OK") : QStringLiteral("FALHA")},
                  {QStringLiteral("CM_ERRO"), sErro.left(300)}};
    if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_HST_BCK"), QStringLiteral("CM_COD_BCK"), v) < 0)
        throw std::runtime_error("histórico do backup");
    // Only a backup that reached its destination moves the periodic job on.
    if (bPeriodico && bOk)
        RegistraBckPer();
    u.Confirma();
}

bool TBackup::BackupEmContainer(const QString& sContainer, QString& erro)
{
    const TPastaBckTemp pasta;
    const QString& temp = pasta.caminho;
    const QString fbk = QDir(temp).filePath(QFileInfo(sContainer).completeBaseName().toUpper() + QStringLiteral(".FBK"));
    const QString tmp = sContainer + QStringLiteral(".tmp");
    QFile::remove(tmp);
    bool ok = true;
    {
        // Packed as the engine writes it.
        Containers::TContainerEmCurso pacote(tmp, QString(), fb::ArquivoParcial(fbk), QFileInfo(fbk).fileName());
        try {
            fb::Backup(ServidorBanco(), ArquivoBanco(), fbk, credenciaisBackup(), [&](qint64) { pacote.Cresceu(); },
                       [&] { pacote.BackupCompleto(); });
        } catch (const std::exception& e) {
            erro = QString::fromStdString(e.what());
            ok = false;
            pacote.Desiste();
        }
        QString erroPacote;
        if (!pacote.Conclui(erroPacote) && ok) {
            erro = erroPacote;
            ok = false;
        }
    }
    ok = ok && renomeiaSobre(tmp, sContainer, erro);
    QFile::remove(fbk);
    if (!ok)
        QFile::remove(tmp);
    return ok;
}

TBackup::TResultado TBackup::CriaBackup(const TRun& run, const Etapa& etapa)
{
    TResultado r;
    IMensagens& msg = m_p.Mensagens();
    const int maximo = QtdLinhasProgresso();
    const auto passo = [&](const QString& rotulo, int pos) {
        if (etapa)
            etapa(rotulo, std::min(pos, maximo), maximo);
    };
    passo(QStringLiteral("Preparando"), 0);
    const TPastaBckTemp pasta;
    const QString& temp = pasta.caminho;
    const QString info = QDir(temp).filePath(Containers::kInfoBck);
    const QString destino = nomeDoContainer(run.sDestino);
    QString base = QFileInfo(destino).fileName();
    base.replace(QStringLiteral(".ZQV"), QStringLiteral(".FBK"));
    if (!base.endsWith(QLatin1String(".FBK")))
        base += QStringLiteral(".FBK");
    const QString fbk = QDir(temp).filePath(base);
    QString container = fbk;
    container.chop(4);
    container += QStringLiteral(".ZQV");

    bool bEmailQuer = false, bFtpQuer = false;
    QString sEmail, sHostFtp;
    {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("select * from TAB_BCK_PER order by CM_COD_BCK"));
        if (q.next()) {
            bEmailQuer = campoBckPer(q, "CM_POR_EMAIL") == QLatin1String("S");
            bFtpQuer = campoBckPer(q, "CM_BCK_FTP") == QLatin1String("S");
            sEmail = campoBckPer(q, "CM_MAIL");
            sHostFtp = campoBckPer(q, "CM_FTP_ZAVOR") == QLatin1String("S") ? ContaFtpZavor().sHost : campoBckPer(q, "CM_FTP");
        }
    }
    const auto falha = [&](const QString& motivo) {
        r.bOk = false;
        r.sErro = motivo;
        QFile::remove(fbk);
        QFile::remove(info);
        try {
            RegistraBackup(destino, run.sTipo, QString(), QString(), run.bPeriodico, false, false, false, motivo);
        } catch (const std::exception& e) {
            m_p.RegistraLOGERRO(QStringLiteral("BACKUP"), QString::fromUtf8(e.what()));
        }
        m_p.RegistraLOGERRO(QStringLiteral("BACKUP"), QStringLiteral("Falha no backup ") + destino + QStringLiteral(": ") + motivo);
        return r;
    };

    // The engine's backup runs in a thread of its own while the information file's row counts
    // run here (on connections of their own), and the container is packed from the backup's
    // file as it grows: the run takes about as long as the engine's backup alone.
    QString erro;
    int iPedacos = 0; // the service's progress lines
    {
        Containers::TContainerEmCurso pacote(container, info, fb::ArquivoParcial(fbk), QFileInfo(fbk).fileName());
        const QString servidor = ServidorBanco(), banco = ArquivoBanco();
        const fb::Credenciais cred = credenciaisBackup();
        std::atomic<int> pedacos{0};
        std::atomic<qint64> bytes{0};
        std::mutex guarda;
        std::condition_variable fim;
        bool bTerminou = false;
        QString erroBackup;
        std::thread servico([&] {
            QString motivo;
            try {
                fb::Backup(
                    servidor, banco, fbk, cred,
                    [&](qint64 b) {
                        bytes = b;
                        ++pedacos;
                        pacote.Cresceu();
                    },
                    [&] { pacote.BackupCompleto(); });
            } catch (const std::exception& e) {
                motivo = QString::fromUtf8(e.what());
                if (motivo.isEmpty())
                    motivo = QStringLiteral("falha no serviço de backup");
                pacote.Desiste();
            }
            std::lock_guard<std::mutex> l(guarda);
            erroBackup = motivo;
            bTerminou = true;
            fim.notify_all();
        });
        passo(QStringLiteral("Criando Backup"), 0);
        QString erroInfo;
        try {
            DadosDoBackup(info);
        } catch (const std::exception& e) {
            erroInfo = QString::fromUtf8(e.what());
            if (erroInfo.isEmpty())
                erroInfo = QStringLiteral("falha nas contagens do backup");
        }
        pacote.InfoPronta(erroInfo.isEmpty());
        {
            std::unique_lock<std::mutex> l(guarda);
            while (!fim.wait_for(l, std::chrono::milliseconds(100), [&] { return bTerminou; })) {
                l.unlock();
                passo(QStringLiteral("Criando Backup"), pedacos / 16);
                l.lock();
            }
        }
        servico.join();
        r.iBytes = bytes;
        iPedacos = pedacos;
        passo(QStringLiteral("Compactando"), maximo);
        QString erroPacote;
        const bool bPacote = pacote.Conclui(erroPacote);
        if (!erroBackup.isEmpty())
            erro = erroBackup;
        else if (!erroInfo.isEmpty())
            erro = erroInfo;
        else if (!bPacote)
            erro = erroPacote;
    }
    if (!erro.isEmpty()) {
        QFile::remove(container);
        return falha(erro);
    }
    // The copy to its folder first: a copy that fails sends nothing, and what is mailed or
    // uploaded is the copy the history names.
    passo(QStringLiteral("Copiando p/ Destino"), maximo);
    if (!levaParaDestino(container, destino, erro)) {
        msg.Aviso(QStringLiteral("Falha ao salvar o backup no local selecionado. Tente novamente."), kAviso);
        return falha(erro);
    }
    passo(QStringLiteral("Concluído"), maximo);
    QString sEmailRegistro, sFtpRegistro;
    if (run.bPeriodico) {
        if (bEmailQuer && msg.Pergunta(QStringLiteral("Seu backup periódico está configurado para ser enviado por e-mail.\r"
                                                      "Esse procedimento leva alguns minutos para ser concluído.\r"
                                                      "Deseja enviar o backup por e-mail agora?"),
                                       kPergunta)) {
            TEmail& email = TEmail::De(m_p);
            email.Memo2 = Codificacao::DeWindows1252([&] {
                QFile f(info);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }());
            if (email.EnviaEmail(sEmail, QStringLiteral("Envio de backup periódico"), destino)) {
                msg.Informacao(QStringLiteral("O backup periódico foi enviado por e-mail com sucesso."), kInformacao);
                r.bEmail = true;
                sEmailRegistro = sEmail;
            } else {
                msg.Informacao(QStringLiteral("Ocorreu uma falha no envio do backup periódico por e-mail.\r"
                                              "Verifique as configurações."),
                               kInformacao);
            }
        }
        if (bFtpQuer && msg.Pergunta(QStringLiteral("Seu backup periódico está configurado para ser enviado para um FTP.\r"
                                                    "Esse procedimento leva alguns minutos para ser concluído.\r"
                                                    "Deseja enviar o backup para o FTP agora?"),
                                     kPergunta)) {
            QString erroFtp;
            const TContaFtp conta = ContaFtpPeriodica();
            bool bEnviado = Ftp::UpLoadArquivo(destino, conta, QFileInfo(destino).fileName(), erroFtp);
            if (!bEnviado && Ftp::PerguntaEmClaro(msg, conta, erroFtp))
                bEnviado = Ftp::UpLoadArquivo(destino, conta, QFileInfo(destino).fileName(), erroFtp);
            if (bEnviado) {
                msg.Informacao(QStringLiteral("O backup periódico foi enviado para o FTP com sucesso."), kInformacao);
                r.bFtp = true;
                sFtpRegistro = sHostFtp;
            } else {
                msg.Informacao(QStringLiteral("Ocorreu uma falha no envio do backup periódico para o FTP.\r"
                                              "Verifique as configurações.\r")
                                   + erroFtp,
                               kInformacao);
            }
        }
    }

    try {
        // One commit (each one a forced write of the database): the next run's progress bar ends
        // where this one did, and the history.
        TUnitOfWork u(m_p.DBAUTO());
        try {
            ExecutaComando(m_p.DBAUTO(), QStringLiteral("update TAB_PRG_BCK set CM_QTD_LIN = ? where CM_COD_BCK = 1"),
                           {std::max(1, iPedacos / 16)});
        } catch (const std::exception&) {
        }
        RegistraBackup(destino, run.sTipo, sEmailRegistro, sFtpRegistro, run.bPeriodico, r.bEmail, r.bFtp);
        u.Confirma();
    } catch (const std::exception& e) {
        m_p.RegistraLOGERRO(QStringLiteral("BACKUP"), QString::fromUtf8(e.what()));
    }
    QFile::remove(fbk);
    QFile::remove(info);
    QFile::remove(container);
    if (run.sTipo == kPeriodico) {
        static const QRegularExpression nomes(QStringLiteral("^\\d{8}\\.ZQV$"));
        MantemRecentes(QFileInfo(destino).absolutePath(), nomes, QtdManter());
    }
    passo(QStringLiteral("Concluído"), maximo);
    r.bOk = true;
    return r;
}

bool TBackup::CopiaBD(QString* sCopia)
{
    const QString pasta = QFileInfo(ArquivoBanco()).absolutePath();
    QString nome;
    for (int n = 1;; ++n) {
        nome = QDir(pasta).filePath(QStringLiteral("CopiaSegur[%1].zqv").arg(n));
        if (!QFileInfo::exists(nome))
            break;
    }
    QString erro;
    if (!BackupEmContainer(nome, erro)) {
        m_p.RegistraLOGERRO(QStringLiteral("COPIA SEGURANCA"), erro);
        return false;
    }
    if (sCopia)
        *sCopia = nome;
    return true;
}

bool TBackup::FazCopiaCDBperiodico()
{
    IMensagens& msg = m_p.Mensagens();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("select * from TAB_BCK_PER order by CM_COD_BCK"));
    if (!q.next())
        return false;
    const QString pasta = campoBckPer(q, "CM_DEST_CDB");
    const bool bFtp = campoBckPer(q, "CM_CDB_FTP") == QLatin1String("S");
    q.finish();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        msg.Aviso(QStringLiteral("O caminho selecionado para a cópia do CDB não foi encontrado. Favor acessar a aba: "
                                 "ADMINISTRAÇÃO > BACKUP > CONFIGURAR PERIÓDICO - e alterar o destino da cópia do CDB."),
                  kAviso);
        return false;
    }
    const QString alvo = QDir(pasta).filePath(NomeCopiaCDB(QDate::currentDate()));
    QString erro;
    if (!BackupEmContainer(alvo, erro)) {
        RegistraBackup(alvo, kCopiaCdb, QString(), QString(), false, false, false, false, erro);
        return false;
    }
    bool bEnviou = false;
    if (bFtp && msg.Pergunta(QStringLiteral("Sua cópia de CDB está configurada para ser enviada para um FTP.\r"
                                            "Esse procedimento leva alguns minutos para ser concluído.\r"
                                            "Deseja enviar o CDB para o FTP agora?"),
                             kPergunta)) {
        QString erroFtp;
        const TContaFtp conta = ContaFtpPeriodica();
        bEnviou = Ftp::UpLoadArquivo(alvo, conta, QString(), erroFtp);
        if (!bEnviou && Ftp::PerguntaEmClaro(msg, conta, erroFtp))
            bEnviou = Ftp::UpLoadArquivo(alvo, conta, QString(), erroFtp);
        if (bEnviou)
            msg.Informacao(QStringLiteral("A cópia de CDB periódica foi enviada para o FTP com sucesso."), kInformacao);
        else
            msg.Informacao(QStringLiteral("Ocorreu uma falha no envio da cópia de CDB periódica para o FTP.\r"
                                          "Verifique as configurações.\r")
                               + erroFtp,
                           kInformacao);
    }
    {
        TUnitOfWork u(m_p.DBAUTO());
        RegistraBackup(alvo, kCopiaCdb, QString(), bEnviou ? ContaFtpPeriodica().sHost : QString(), false, false, bEnviou);
        RegistraCopiadeCDBPer();
        u.Confirma();
    }
    static const QRegularExpression nomes(QStringLiteral("^\\d{8}_CDB\\.ZQV$"));
    MantemRecentes(pasta, nomes, QtdManter());
    return true;
}

// ---- comparison and restore ---------------------------------------------------------------------

void TBackup::CarregaDadosBackup(const QString& sArquivo, const QString& sTipo)
{
    const int codigo = sTipo == QLatin1String("ATUAL") ? 1 : 2;
    const TInfoBackup info = TInfoBackup::Le(sArquivo);
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CMP_BCK WHERE CM_COD_CMP = ?"), {codigo});
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CONT_TAB_BCK WHERE CM_COD_CMP = ?"), {codigo});
    QDate data = QDate::fromString(info.sData, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        data = QDate::currentDate();
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CMP_BCK (CM_COD_CMP, CM_DAT_BCK, CM_HOR_BCK, CM_LOGIN, CM_VER_FB, "
                                  "CM_VER_SAO, CM_RAZ_SOC, CM_CNPJ) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, data,
                    info.sHora.isEmpty() ? QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) : info.sHora.left(10),
                    info.sLogin.left(30), info.sFirebird.left(60), info.sVersao.left(30), info.sRazao.left(200),
                    info.sCnpj.left(20)});
    for (const auto& [nome, n] : info.tabelas) {
        if (!m_p.TabelaNobck(nome))
            continue;
        QVariantMap v{{QStringLiteral("CM_COD_CMP"), codigo},
                      {QStringLiteral("CM_NOM_TAB"), nome.left(31)},
                      {QStringLiteral("CM_QTD_LIN"), static_cast<int>(std::min<qint64>(n, INT_MAX))}};
        if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_CONT_TAB_BCK"), QStringLiteral("CM_COD_CONT"), v) < 0)
            throw std::runtime_error("contagem do backup");
    }
    u.Confirma();
}

int TBackup::OutrasConexoes()
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                        "and MON$SYSTEM_FLAG = 0"))
        .toInt();
}

QList<QPair<QString, qint64>> TBackup::ContaTabelas(const QString& sNome, QString& erro)
{
    QList<QPair<QString, qint64>> contagens;
    const QString conexao = QStringLiteral("conta-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), conexao);
        db.setDatabaseName(sNome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(Instalacao::SenhaBD());
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            try {
                QStringList nomes;
                QSqlQuery q = Sql::Consulta(db, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                                               "where RDB$RELATION_NAME like 'TAB\\_%' escape '\\'"));
                static const QRegularExpression ident(QStringLiteral("^[A-Z0-9_$]+$"));
                while (q.next())
                    if (ident.match(q.value(0).toString()).hasMatch() && q.value(0).toString() != QLatin1String(fb::kTabelaMarcas))
                        nomes << q.value(0).toString();
                q.finish();
                // On a connection of its own (Contagens); the restore's checks wait for it.
                QString falha;
                const QList<qint64> linhas = Contagens::ContaLinhas(db, nomes, Contagens::kConexoes, &falha);
                for (int i = 0; i < nomes.size(); ++i) {
                    if (linhas.value(i) < 0)
                        throw std::runtime_error(falha.toStdString());
                    contagens.append({nomes.at(i), linhas.value(i)});
                }
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
                contagens.clear();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexao);
    return contagens;
}

bool TBackup::conferiContagens(const QString& sNome, const QString& sInfoBck, QString& erro)
{
    const QList<QPair<QString, qint64>> contagens = ContaTabelas(sNome, erro);
    if (contagens.isEmpty()) {
        if (erro.isEmpty())
            erro = QStringLiteral("O banco de dados restaurado não contém as tabelas do sistema.");
        else
            erro = QStringLiteral("O banco de dados restaurado não abriu: ") + erro;
        return false;
    }
    QHash<QString, qint64> restaurado;
    for (const auto& [n, c] : contagens)
        restaurado.insert(n, c);
    if (!restaurado.contains(QStringLiteral("TAB_CON_FIG"))) {
        erro = QStringLiteral("O banco de dados restaurado não é um banco do sistema.");
        return false;
    }
    if (sInfoBck.isEmpty())
        return true;
    const TInfoBackup info = TInfoBackup::Le(sInfoBck);
    QStringList faltam, diferem;
    for (const auto& [n, c] : info.tabelas) {
        if (n == QLatin1String("ERRO"))
            continue;
        if (!restaurado.contains(n))
            faltam << n;
        else if (restaurado.value(n) != c)
            diferem << QStringLiteral("%1: %2 no backup, %3 restaurados").arg(n).arg(c).arg(restaurado.value(n));
    }
    if (!faltam.isEmpty()) {
        erro = QStringLiteral("O banco de dados restaurado não contém as tabelas: ") + faltam.join(QStringLiteral(", "));
        return false;
    }
    // A backup taken while the counter sold may count a few rows more or fewer than its
    // information file, written just before it: the user decides.
    if (!diferem.isEmpty()
        && !m_p.Mensagens().Pergunta(QStringLiteral("As contagens do banco restaurado diferem das registradas no backup:\r")
                                         + diferem.mid(0, 20).join(QLatin1Char('\r'))
                                         + QStringLiteral("\rDeseja continuar com a restauração?"),
                                     kPergunta)) {
        erro = QStringLiteral("Restauração cancelada: as contagens diferem das registradas no backup.");
        return false;
    }
    return true;
}

bool TBackup::troca(const QString& sNovo, QString& erro)
{
    if (OutrasConexoes() > 0) {
        erro = QStringLiteral("Existem outras estações conectadas ao banco de dados. Feche o programa em todas as "
                              "estações antes de continuar.");
        return false;
    }
    const QString vivo = ArquivoBanco();
    m_p.CloseBD();
    const QString velho = vivo + QStringLiteral(".OLD");
    QFile::remove(velho);
    if (!renomeiaSobre(vivo, velho, erro))
        return false;
    if (!renomeiaSobre(sNovo, vivo, erro)) {
        QString e2;
        renomeiaSobre(velho, vivo, e2);
        return false;
    }
    return true;
}

bool TBackup::RestauraBck(const QString& sFbk, const QString& sInfoBck, QString& erro,
                          const std::function<void(const QString&)>& linha)
{
    if (OutrasConexoes() > 0) {
        erro = QStringLiteral("Existem outras estações conectadas ao banco de dados. Feche o programa em todas as "
                              "estações antes de restaurar o backup.");
        return false;
    }
    // The live database as it was, through the engine (its file may be changing).
    if (!BackupEmContainer(Instalacao::Arquivo(QStringLiteral("BeforeRest.zqv")), erro)) {
        erro = QStringLiteral("Não foi possível fazer a cópia de segurança do banco atual: ") + erro;
        return false;
    }
    const QString vivo = ArquivoBanco();
    const QString novo = QFileInfo(vivo).absolutePath() + QStringLiteral("/ZAVOR_RESTAURADO.CDB");
    QFile::remove(novo);
    const QString servidor = ServidorBanco();
    try {
        fb::Restaura(servidor, sFbk, novo, credenciaisBackup(), fb::kTamanhoPagina,
                     fb::PaginasCachePrincipal(fb::kTamanhoPagina), linha);
    } catch (const std::exception& e) {
        erro = QStringLiteral("Falha na restauração do backup: ") + QString::fromUtf8(e.what());
        QFile::remove(novo);
        return false;
    }
    const QString nomeNovo = servidor.isEmpty() ? novo : servidor + QLatin1Char(':') + novo;
    if (!conferiContagens(nomeNovo, sInfoBck, erro) || !troca(novo, erro)) {
        QFile::remove(novo);
        return false;
    }
    return true;
}

bool TBackup::SubstituiBanco(const QString& sArquivo, QString& erro, const QString& sCopia)
{
    if (OutrasConexoes() > 0) {
        erro = QStringLiteral("Existem outras estações conectadas ao banco de dados. Feche o programa em todas as "
                              "estações antes de continuar.");
        return false;
    }
    const QString servidor = ServidorBanco();
    const QString nome = servidor.isEmpty() ? sArquivo : servidor + QLatin1Char(':') + sArquivo;
    if (!conferiContagens(nome, QString(), erro))
        return false;
    if (!BackupEmContainer(Instalacao::Arquivo(sCopia), erro))
        return false;
    const QString novo = QFileInfo(ArquivoBanco()).absolutePath() + QStringLiteral("/ZAVOR_RECEBIDO.CDB");
    QFile::remove(novo);
    if (!QFile::copy(sArquivo, novo)) {
        erro = QStringLiteral("Não foi possível copiar o banco recebido.");
        return false;
    }
    if (!troca(novo, erro)) {
        QFile::remove(novo);
        return false;
    }
    return true;
}

QString TBackup::LinhaLogRestauracao(const QString& sUsuario, const QString& sArquivo, const QDateTime& quando)
{
    const QTime t = quando.time();
    return QStringLiteral("Restaurou Backup;") + sUsuario + QStringLiteral(";Arquivo:") + sArquivo + QStringLiteral(";")
           + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quando.date(), QLocale::ShortFormat)
           + QStringLiteral("; Horario:%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}
