// Where the database files are, the switch between the embedded engine and a database server,
// the creation of missing databases and the three connections.
#include "context/DMPrincipal.h"

#include "database/CargaTabelas.h"
#include "database/DriverFirebird.h"
#include "database/EmendasCalendario.h"
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "platform/FirebirdConf.h"
#include "platform/Plataforma.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

const QString kMsgSemBase = QStringLiteral("Não foi possível localizar a base de dados do sistema, \n entre em contato com a ZAVOR. O Sistema será finalizado.");

fb::Credenciais credenciais()
{
    return {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()};
}

// A name "host[/port]:path" names a file on a server; "C:\..." and "/..." are local paths.
bool temHost(const QString& nome, QString* host = nullptr, QString* caminho = nullptr)
{
    static const QRegularExpression re(QStringLiteral("^([^:/\\\\]{2,}(?:/\\d+)?):(.+)$"));
    const auto m = re.match(nome);
    if (!m.hasMatch())
        return false;
    if (host)
        *host = m.captured(1);
    if (caminho)
        *caminho = m.captured(2);
    return true;
}

// The file a database name names: its path without the server's part.
QString caminhoDoBanco(const QString& nome)
{
    QString caminho;
    return temHost(nome, nullptr, &caminho) ? caminho : nome;
}

// A server name that is this PC: its files are this PC's, which the program can rename.
bool hostLocal(const QString& host)
{
    static const QRegularExpression local(QStringLiteral("^(127\\.0\\.0\\.1|localhost)(/\\d+)?$"), QRegularExpression::CaseInsensitiveOption);
    return local.match(host).hasMatch();
}

// The page buffers this program's restore once wrote in every restored header; a header with
// them (or none) gets the cache of today's figure, another value was chosen by someone and stays.
constexpr int kPaginasCacheRestauracaoAntiga = 3000;

// A file that would be lost by the conversions is moved to the first free numbered name instead.
void afasta(const QString& relativo)
{
    if (!Instalacao::Existe(relativo))
        return;
    const QFileInfo fi(relativo);
    const QString dir = fi.path() == QLatin1String(".") ? QString() : fi.path() + QLatin1Char('/');
    for (int n = 2;; ++n) {
        const QString alvo = dir + fi.completeBaseName() + QLatin1Char('-') + QString::number(n) + QLatin1Char('.') + fi.suffix();
        if (!Instalacao::Existe(alvo)) {
            Instalacao::Renomeia(relativo, alvo);
            return;
        }
    }
}

// A new database from the model of its name in `pasta`, copied to its place: false when there is
// none to use, and an exception when using it failed (nothing is left behind). Through this PC's
// own server the copy is checked by that server, which must be able to open the file as the user
// it runs as; another PC's server gets none (its folder is not this PC's).
bool doModelo(const QString& pasta, const QString& nome, const QString& caminho)
{
    QString host;
    const bool servidor = temHost(nome, &host);
    if (pasta.isEmpty() || (servidor && !hostLocal(host)))
        return false;
    const QString modelo = pasta + QLatin1Char('/') + QFileInfo(caminho).completeBaseName() + QStringLiteral(".CDB");
    if (!QFileInfo::exists(modelo))
        return false;
    // Whole or not at all, and on the disk before it takes the name: a file that is there is the
    // shop's database from then on.
    const QString temp = caminho + QStringLiteral(".novo");
    QFile::remove(temp);
    if (!Instalacao::CopiaInteiro(modelo, temp)) {
        QFile::remove(temp);
        return false;
    }
    // As the engine makes its own files: beside the program the user's alone; for a server also
    // its group's, as a server that runs as a user of its own needs.
    QFile(temp).setPermissions(servidor ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A model the engine that is to serve it cannot open is no database: the scripts make it.
    try {
        fb::Propriedades(servidor ? host + QLatin1Char(':') + temp : temp, credenciais());
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, caminho)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// The series of scripts of a database the program makes whole before it takes its name: the main
// database, the log and the photos.
QString serieFeitaInteira(const QString& caminho, bool bPrincipal)
{
    if (bPrincipal)
        return QStringLiteral("main");
    const QString arquivo = QFileInfo(caminho).fileName().toUpper();
    if (arquivo == QLatin1String("LOG.CDB"))
        return QStringLiteral("log");
    if (arquivo == QLatin1String("FOTOS.CDB"))
        return QStringLiteral("fotos");
    return {};
}

// A new database made by its scripts under a temporary name, with forced writes once they ran,
// and only then given its own: a run killed or failed part-way leaves no file under the real name,
// so the next start makes it again from nothing instead of finding half of it (the engine may
// even refuse to finish what a kill inside a commit left). Throws with the engine's message.
void criaInteiro(const QString& nome, const QString& caminho, const QString& serie, const std::function<bool()>& parar)
{
    const bool bPrincipal = serie == QLatin1String("main");
    const QString temp = caminho + QStringLiteral(".novo");
    const QString nomeTemp = nome.left(nome.size() - caminho.size()) + temp;
    QFile::remove(temp); // what a killed run left
    fb::TCriacao criacao;
    criacao.bEscritasForcadas = false;
    fb::CriaBanco(nomeTemp, credenciais(), fb::kTamanhoPagina, QStringLiteral("WIN1252"), criacao);
    const QString con = QStringLiteral("cria-inteiro-") + serie;
    TResultadoScripts r;
    {
        fb::RegistraDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), con);
        db.setDatabaseName(nomeTemp);
        db.setUserName(credenciais().usuario);
        db.setPassword(credenciais().senha);
        if (db.open()) {
            r = TSchemaRunner(db, serie).ExecutaPendentes({}, parar);
            // The main database's code tables come with it, as in the model.
            if (r.ok && !r.interrompido && bPrincipal && !CargaTabelas::AplicaPendentes(db, r.erro)) {
                r.ok = false;
                r.scriptFalho = QStringLiteral("CARGAS");
            }
        } else {
            r.ok = false;
            r.erro = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(con);
    try {
        if (!r.ok || r.interrompido)
            throw std::runtime_error((r.scriptFalho + QStringLiteral(": ") + r.erro).toStdString());
        // The main database's cache too: set with no attachment, it takes effect at its opening.
        fb::DefineEscritasForcadas(nomeTemp, credenciais(), true, bPrincipal ? fb::PaginasCachePrincipal(fb::kTamanhoPagina) : 0);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, caminho)) {
        QFile::remove(temp);
        throw std::runtime_error("rename " + caminho.toStdString());
    }
}

bool copiaSegura(const QString& de, const QString& para)
{
    const QString destino = Instalacao::Arquivo(para);
    if (QFileInfo::exists(destino))
        return false;
    const QString temp = destino + QStringLiteral(".tmp");
    QFile::remove(temp);
    if (!QFile::copy(Instalacao::Arquivo(de), temp))
        return false;
    return QFile::rename(temp, destino);
}

// The log and photo databases live in the folder above the server's DB folder.
QString trocaBase(const QString& principal, const QString& arquivo)
{
    static const QRegularExpression base(QStringLiteral("DB[\\\\/]ZAVOR\\.CDB"), QRegularExpression::CaseInsensitiveOption);
    QString r = principal;
    if (const auto m = base.match(principal); m.hasMatch()) {
        r.replace(m.capturedStart(), m.capturedLength(), arquivo);
        return r;
    }
    // Any other name: beside the main database, never the main database itself.
    const int barra = std::max(r.lastIndexOf(QLatin1Char('/')), std::max(r.lastIndexOf(QLatin1Char('\\')), r.lastIndexOf(QLatin1Char(':'))));
    return r.left(barra + 1) + arquivo;
}

// This PC's own server, as the services interface and the database names write it.
QString servidorLocal(const QString& porta)
{
    return porta.isEmpty() ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1/") + porta;
}

// In server mode a database is opened through a server, never as a file: the embedded engine
// would hold the file for this process alone, and the server would refuse every station. A name
// without a host goes to this PC's own server; an empty one stays empty.
QString peloServidorLocal(const QString& nome, const QString& porta)
{
    if (nome.isEmpty() || temHost(nome))
        return nome;
    return servidorLocal(porta) + QLatin1Char(':') + nome;
}

// Whether a database records no script run in it (the lock row 0 is no script).
bool semScriptsGravados(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_VER_SCRIPT'")))
        return false;
    if (!q.next())
        return true;
    QSqlQuery r(db);
    return r.exec(QStringLiteral("SELECT FIRST 1 1 FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR > 0")) && !r.next();
}

// zvnetwork.net is an INI file in the Windows manner: a value is the rest of its line as it
// stands (a path keeps its backslashes; ';' and ',' are part of it) and names match in any case.
// The lines are kept as read, so that rewriting one value leaves every other byte of the file.
class TArquivoRede {
public:
    explicit TArquivoRede(const QString& arquivo) : m_arquivo(arquivo)
    {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            m_linhas = f.readAll().split('\n');
    }

    bool Tem(const QString& secao, const QString& chave) const { return linha(secao, chave) >= 0; }

    QString Valor(const QString& secao, const QString& chave, const QString& padrao = {}) const
    {
        const int i = linha(secao, chave);
        if (i < 0)
            return padrao;
        const QByteArray l = semCR(m_linhas[i]);
        QByteArray v = l.mid(l.indexOf('=') + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        return texto(v);
    }

    // Replaces the value of an entry that exists, and writes the file.
    bool Troca(const QString& secao, const QString& chave, const QString& valor)
    {
        const int i = linha(secao, chave);
        if (i < 0)
            return false;
        QByteArray& l = m_linhas[i];
        const bool cr = l.endsWith('\r');
        l = l.left(l.indexOf('=') + 1) + valor.toUtf8() + (cr ? QByteArray("\r") : QByteArray());
        QSaveFile f(m_arquivo);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(m_linhas.join('\n'));
        return f.commit();
    }

private:
    static QByteArray semCR(const QByteArray& l) { return l.endsWith('\r') ? l.left(l.size() - 1) : l; }

    // The Windows tools write the code page; a file saved as UTF-8 is read as such.
    static QString texto(const QByteArray& b)
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString s = utf8(b);
        return utf8.hasError() ? Codificacao::DeWindows1252(b) : s;
    }

    int linha(const QString& secao, const QString& chave) const
    {
        QString atual;
        for (int i = 0; i < m_linhas.size(); ++i) {
            const QByteArray l = semCR(m_linhas[i]).trimmed();
            if (l.startsWith('[')) {
                const int fim = l.indexOf(']');
                atual = texto(l.mid(1, fim < 0 ? -1 : fim - 1)).trimmed();
                continue;
            }
            if (l.isEmpty() || l.startsWith(';'))
                continue;
            const int igual = l.indexOf('=');
            if (igual > 0 && atual.compare(secao, Qt::CaseInsensitive) == 0
                && texto(l.left(igual)).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QString m_arquivo;
    QList<QByteArray> m_linhas;
};

} // namespace

bool TDMPrincipal::conecta(QSqlDatabase db, const QString& nome)
{
    if (db.isOpen())
        db.close();
    db.setDatabaseName(nome);
    db.setPassword(Instalacao::SenhaBD());
    if (!db.open())
        return false;
    ajustaCabecalho(db, nome);
    // Made again by ajustaCabecalho, it may not have opened.
    return db.isOpen();
}

void TDMPrincipal::ajustaCabecalho(QSqlDatabase db, const QString& nome)
{
    // One this module has just made has the header it was made with.
    if (m_semEscritasForcadas.contains(caminhoDoBanco(nome)))
        return;
    try {
        const fb::TPropriedadesBanco p = fb::Propriedades(nome, credenciais());
        // A database is without forced writes only while this module runs its first scripts: one
        // found so was left by a run that was killed or failed before it could switch them on.
        // While it records no script, nothing of the shop is in it yet, and what a kill inside the
        // first script's commit left (an orphan index that script's next run is refused on) would
        // stop every later start: the file is made again. Never by a station, since the server PC
        // may be running those scripts right now; the engine refuses the drop while another
        // attachment holds the file, which then stays and only gets its forced writes.
        if (!p.escritasForcadas && !bEstacao && semScriptsGravados(db)) {
            const bool bPrincipal = db.connectionName() == DBAUTO().connectionName();
            db.close();
            try {
                fb::ApagaBanco(nome, credenciais());
                criaDoZero(nome, !bEmbarcado, bPrincipal);
                RegistraAbertura(QStringLiteral("BANCO INACABADO REFEITO ") + QFileInfo(caminhoDoBanco(nome)).fileName());
                db.open();
                return;
            } catch (const std::exception& e) {
                RegistraAbertura(QStringLiteral("REFAZ BANCO [FALHA] ") + QString::fromUtf8(e.what()));
            }
            if (!db.open())
                return;
        }
        // An older main database keeps its pages (changing them needs a backup and a restore)
        // and gets the cache in bytes of a new one, from the engine's next opening of the file.
        const int cache = db.connectionName() == DBAUTO().connectionName()
                                  && (p.paginasCache == 0 || p.paginasCache == kPaginasCacheRestauracaoAntiga)
                              ? fb::PaginasCachePrincipal(p.tamanhoPagina)
                              : 0;
        if (!p.escritasForcadas) {
            fb::DefineEscritasForcadas(nome, credenciais(), true, cache);
            RegistraAbertura(QStringLiteral("ESCRITAS FORCADAS LIGADAS"));
        } else if (cache > 0) {
            fb::DefinePaginasCache(nome, credenciais(), cache);
        }
    } catch (const std::exception& e) {
        // The database is open and works as it is; the next opening tries again.
        RegistraAbertura(QStringLiteral("AJUSTA BANCO [FALHA] ") + QString::fromUtf8(e.what()));
    }
}

void TDMPrincipal::leZvnetwork(const QString& arquivo)
{
    const TArquivoRede ini(arquivo);
    const QString kripto = ini.Valor(QStringLiteral("NETCFG"), QStringLiteral("KRIPTO"), QStringLiteral("S")).trimmed();
    if (kripto != QLatin1String("S")) {
        sBaseDeDados = ini.Valor(QStringLiteral("NETCFG"), QStringLiteral("ADDDB"));
        sIpzvnetwork = ini.Valor(QStringLiteral("NETCFG"), QStringLiteral("ADDIP"));
        return;
    }
    const QString secao = Kripto(QStringLiteral("NETCFG"));
    sBaseDeDados = DesKripto(ini.Valor(secao, Kripto(QStringLiteral("ADDDB"))));
    sIpzvnetwork = DesKripto(ini.Valor(secao, Kripto(QStringLiteral("ADDIP"))));
}

void TDMPrincipal::AtualizaDatabase()
{
    const QString pasta = Instalacao::Pasta() + QLatin1Char('/');
    if (Instalacao::Existe(QStringLiteral("Firebird20.txt"))) {
        // ---- server mode ----
        bEmbarcado = false;
        if (!bEstacao) {
            const QString servidor = UsaPortaFB() ? QStringLiteral("LOCALHOST/") + sPortaFB : QStringLiteral("LOCALHOST");
            const QString versao = ObterVersaoServidor(servidor, QStringLiteral("SYSDBA"), Instalacao::SenhaBD());
            if (versao != QLatin1String("3.0")) {
                m_msg.Informacao(QStringList{
                    QStringLiteral("AVISO DE SEGURANÇA!"),
                    QStringLiteral("Foi encontrada uma versão do FIREBIRD(versão não oficial) em seu computador Essa versão do firebird é apenas para testes, por isso, poderá causar PERDA DE DADOS e problemas em seus backups feitos no programa ZAVOR."),
                    QStringLiteral("Para evitar a perda de dados entre em contato o mais rápido possível para a Zavor para tentarmos instalar a versão oficial do FIREBIRD 3.0 ."),
                    QStringLiteral("Versão encontrada:") + versao}.join(QLatin1Char('\r')),
                    QStringLiteral("ATENÇÃO"));
            }
        }
        sBaseDeDados = Instalacao::Arquivo(QStringLiteral("DB/ZAVOR.CDB"));
        if (Instalacao::Existe(QStringLiteral("ZAVOR.CDB"))) {
            // The installation was embedded: its database becomes the server's.
            if (Instalacao::Existe(QStringLiteral("parse.fbk")))
                RestauraParse();
            afasta(QStringLiteral("RZAVOR.OLD"));
            Instalacao::Renomeia(QStringLiteral("ZAVOR.CDB"), QStringLiteral("RZAVOR.OLD"));
            if (Instalacao::Existe(QStringLiteral("parse.fbk"))) {
                afasta(QStringLiteral("parseOLD.fbk"));
                Instalacao::Renomeia(QStringLiteral("parse.fbk"), QStringLiteral("parseOLD.fbk"));
            }
        }
        // Only the server PC makes the server's database; a station finds it through the network.
        if (!Instalacao::Existe(QStringLiteral("DB/ZAVOR.CDB")) && !bEstacao) {
            try {
                criabase();
            } catch (const std::exception& e) {
                // The notice below is what the user sees; the engine's reason goes to the log.
                RegistraAbertura(QStringLiteral("CRIABASE [FALHA] ") + QString::fromUtf8(e.what()));
            }
            if (!Instalacao::Existe(QStringLiteral("DB/ZAVOR.CDB"))) {
                if (!bFimPedido)
                    m_msg.Aviso(kMsgSemBase);
                bProblemas = true;
                return;
            }
        }
        if (DBAUTO().isOpen())
            DBAUTO().close();
        const QString rede = Instalacao::Arquivo(QStringLiteral("zvnetwork.net"));
        const bool temRede = QFileInfo::exists(rede);
        if (CaminhoDeRede(sCaminhoPrograma) && !temRede) {
            m_msg.Aviso(QStringLiteral("Não foi possível localizar o arquivo de configuração. \r"
                                       "Execute no sistema ZAVOR instalado no servidor: Aba: Administração/Configurações/Para REDE/Gerar zvnetwork.Net \r"
                                       " para realizar a configuração do servidor. O programa será encerrado"));
            bProblemas = true;
            return;
        }
        if (temRede)
            leZvnetwork(rede);
        // On the server PC too (its database, or a network file's name without a host), and in
        // the retry beside the program: through the server on 127.0.0.1.
        const QString porta = UsaPortaFB() ? sPortaFB : QString();
        sBaseDeDados = peloServidorLocal(sBaseDeDados, porta);
        if (conecta(DBAUTO(), sBaseDeDados)) {
            bProblemas = false;
        } else {
            const QString pastaPrograma = sCaminhoPrograma.isEmpty() ? Instalacao::Pasta() : QFileInfo(sCaminhoPrograma).absolutePath();
            sBaseDeDados = peloServidorLocal(pastaPrograma + QStringLiteral("/DB/ZAVOR.CDB"), porta);
            if (conecta(DBAUTO(), sBaseDeDados)) {
                bProblemas = false;
            } else {
                m_msg.Aviso(QStringLiteral("Não foi possível comunicar com o banco de dados, \nentre em contato com a ZAVOR. O Sistema será finalizado."));
                bProblemas = true;
            }
        }
        // From the database actually in use: after a fall-back the log and photos go with it.
        sCaminhoBaseLOG = trocaBase(sBaseDeDados, QStringLiteral("LOG.CDB"));
        sCaminhoBaseFOTOS = trocaBase(sBaseDeDados, QStringLiteral("FOTOS.CDB"));
    } else {
        // ---- embedded mode ----
        QFile::remove(Instalacao::Arquivo(QStringLiteral("zvnetwork.net")));
        if (Instalacao::Existe(QStringLiteral("DB/ZAVOR.CDB"))) {
            // The installation was a server: its database comes beside the executable.
            afasta(QStringLiteral("RZAVOR.OLD"));
            Instalacao::Renomeia(QStringLiteral("ZAVOR.CDB"), QStringLiteral("RZAVOR.OLD"));
            if (copiaSegura(QStringLiteral("DB/ZAVOR.CDB"), QStringLiteral("ZAVOR.CDB"))) {
                afasta(QStringLiteral("DB/RZAVOR.OLD"));
                Instalacao::Renomeia(QStringLiteral("DB/ZAVOR.CDB"), QStringLiteral("DB/RZAVOR.OLD"));
            }
        }
        sCaminhoBaseLOG = Instalacao::Arquivo(QStringLiteral("LOG.CDB"));
        sCaminhoBaseFOTOS = Instalacao::Arquivo(QStringLiteral("FOTOS.CDB"));
        sBaseDeDados = Instalacao::Arquivo(QStringLiteral("ZAVOR.CDB"));
        bEmbarcado = true;
        if (!Instalacao::Existe(QStringLiteral("ZAVOR.CDB"))) {
            try {
                CriaBaseEmbed();
            } catch (const std::exception& e) {
                RegistraAbertura(QStringLiteral("CRIABASE [FALHA] ") + QString::fromUtf8(e.what()));
            }
        }
        if (!Instalacao::Existe(QStringLiteral("ZAVOR.CDB"))) {
            if (!bFimPedido)
                m_msg.Aviso(kMsgSemBase);
            bProblemas = true;
            return;
        }
        if (DBAUTO().isOpen())
            DBAUTO().close();
        // Always by absolute path: a bare name would follow the working folder.
        if (conecta(DBAUTO(), sBaseDeDados)) {
            bProblemas = false;
        } else {
            bProblemas = true;
            // The support utility is installed beside the program; an older layout kept it in HELP/.
            const QString ajuda =
                Instalacao::Config(QStringLiteral("Suporte/Programa"),
                                   Instalacao::Arquivo(Instalacao::Existe(QStringLiteral("ZavorHelp")) ? QStringLiteral("ZavorHelp")
                                                                                                      : QStringLiteral("HELP/ZavorHelp")))
                    .toString();
            if (Plataforma::MotorEmbutidoPresente()) {
                m_msg.Aviso(QStringLiteral("Não foi possível comunicar-se com a base de dados do sistema tente abrir o programa novamente caso o erro continue, \n entre em contato com a ZAVOR. O Sistema será finalizado."));
            } else if (QFileInfo::exists(ajuda)) {
                if (m_msg.Pergunta(QStringLiteral("Arquivos necessários para se comunicar com o banco de dados não foram encontrados. Você pode abrir o ZAVOR-HELP, e escolher a opção USAR FIREBIRD EMBUTIDO, para que o programa faça o download desses arquivos do servidor da Zavor. Deseja abrir o QX-HELP?"),
                                   QStringLiteral("PERGUNTA"))) {
                    if (!QProcess::startDetached(ajuda, {}))
                        m_msg.Aviso(QStringLiteral("Não foi possível executar o ZAVOR-HELP entre em contato com a Zavor."));
                } else {
                    m_msg.Aviso(QStringLiteral("Sem comunicação com a base de dados do sistema. Tente abrir o programa novamente.\nSe essa mensagem continuar a aparecer entre em contato com a ZAVOR."));
                }
            } else {
                m_msg.Aviso(QStringLiteral("Arquivos necessários para se comunicar com o banco de dados não foram encontrados. Entre em contato com a Zavor."),
                            QStringLiteral("AVISO"));
            }
        }
    }
    if (!bProblemas) {
        CarregaLOG();
        ConectaFOTOS();
    }
}

void TDMPrincipal::ligaEscritasRestantes() noexcept
{
    for (auto it = m_semEscritasForcadas.cbegin(); it != m_semEscritasForcadas.cend(); ++it) {
        try {
            fb::DefineEscritasForcadas(it.value(), credenciais(), true,
                                       it.key() == m_cacheAoFim ? fb::PaginasCachePrincipal(fb::kTamanhoPagina) : 0);
        } catch (const std::exception& e) {
            // Found off, the next opening switches them on.
            qWarning("forced writes of %s left off: %s", qUtf8Printable(it.key()), e.what());
        }
    }
    m_semEscritasForcadas.clear();
    m_cacheAoFim.clear();
}

void TDMPrincipal::criaDoZero(const QString& alvo, bool servidor, bool bPrincipal)
{
    QString host, caminho = alvo;
    QString nome = alvo;
    if (!temHost(alvo, &host, &caminho) && servidor)
        nome = peloServidorLocal(alvo, UsaPortaFB() ? sPortaFB : QString());
    if (!temHost(alvo) && QFileInfo::exists(caminho))
        return;
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    try {
        if (doModelo(sPastaModelo, nome, caminho)) {
            if (bPrincipal)
                m_principalDoModelo = caminho;
            return;
        }
    } catch (const std::exception& e) {
        RegistraAbertura(QStringLiteral("MODELO [FALHA] ") + QString::fromUtf8(e.what()));
    }
    // On this PC's own disk (beside the program, or this PC's server): made whole, then named. A
    // file there already is a database the server could not open, never one to make.
    if (const QString serie = serieFeitaInteira(caminho, bPrincipal); (!temHost(alvo) || hostLocal(host)) && !serie.isEmpty()) {
        if (QFileInfo::exists(caminho))
            throw std::runtime_error("exists " + caminho.toStdString());
        // An end asked meanwhile (a signal) stops the scripts at their next one: the file is not
        // named, and the next start makes it again.
        criaInteiro(nome, caminho, serie, [this] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return bFimPedido;
        });
        return;
    }
    // Another PC's server (a name this PC cannot rename there): made under its own name and
    // finished by its scripts at the login. Each of them commits its DDL in many small writes, and the making of the file
    // writes every page of the catalogue; with forced writes every one waits for the disk. The file
    // is made without them; they are switched on once the scripts ran (ExecutaScriptsPendentes),
    // whatever the run's end, at the module's end when no scripts ran, or at the next opening
    // after a run that was killed. The main database's cache comes with them: the engine commits
    // DDL slower the larger its cache, and with the 128 MiB of it a new installation's scripts
    // took about a tenth longer. It takes effect from the file's next opening (a new database is
    // small: the engine's default cache holds it).
    fb::TCriacao criacao;
    criacao.bEscritasForcadas = false;
    fb::CriaBanco(nome, credenciais(), fb::kTamanhoPagina, QStringLiteral("WIN1252"), criacao);
    m_semEscritasForcadas.insert(caminho, nome);
    if (bPrincipal)
        m_cacheAoFim = caminho;
}

void TDMPrincipal::dataDaInstalacao() noexcept
{
    // The rows the scripts date with the day they ran, dated with the installation's day when the
    // scripts ran where the model was made.
    if (m_principalDoModelo.isEmpty() || !DBAUTO().isOpen())
        return;
    m_principalDoModelo.clear();
    QSqlDatabase db = DBAUTO();
    if (!db.transaction())
        return;
    QSqlQuery q(db);
    const bool ok = q.exec(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_DAT_CAD = CURRENT_DATE WHERE CM_COD_CLI = 1"))
                    && q.exec(QStringLiteral("UPDATE TAB_CAD_BCO SET CM_DATA_SALDO = CURRENT_DATE WHERE CM_COD_BCO = 1"));
    if (ok)
        db.commit();
    else
        db.rollback();
}

void TDMPrincipal::criabase()
{
    // zvnetwork.net stays: it names this same file, which the stations go on using.
    if (Instalacao::Existe(QStringLiteral("DB/ZAVOR.CDB")))
        return;
    // A new database is the model's copy, or made whole by the schema scripts before it is named.
    criaDoZero(Instalacao::Arquivo(QStringLiteral("DB/ZAVOR.CDB")), true, true);
}

void TDMPrincipal::CriaBaseEmbed()
{
    if (Instalacao::Existe(QStringLiteral("ZAVOR.CDB")))
        return;
    criaDoZero(Instalacao::Arquivo(QStringLiteral("ZAVOR.CDB")), false, true);
}

void TDMPrincipal::RestauraParse()
{
    if (Instalacao::Existe(QStringLiteral("DB/ZAVOR.CDB")) || !Instalacao::Existe(QStringLiteral("parse.fbk")))
        return;
    const QString alvo = Instalacao::Arquivo(QStringLiteral("DB/ZAVOR.CDB"));
    QDir().mkpath(QFileInfo(alvo).absolutePath());
    try {
        fb::Restaura(servidorLocal(UsaPortaFB() ? sPortaFB : QString()), Instalacao::Arquivo(QStringLiteral("parse.fbk")), alvo,
                     credenciais(), fb::kTamanhoPagina, fb::PaginasCachePrincipal(fb::kTamanhoPagina));
    } catch (...) {
        // A restore that stopped part-way may leave a file behind; the next start would take it
        // for the database. It did not exist before (checked above), so it goes.
        QFile::remove(alvo);
        throw;
    }
}

bool TDMPrincipal::ConectaLOG()
{
    try {
        if (!temHost(sCaminhoBaseLOG) && !QFileInfo::exists(sCaminhoBaseLOG))
            criaDoZero(sCaminhoBaseLOG, !bEmbarcado, false);
        if (!bConectaLog)
            return false;
        if (conecta(DBLOG(), sCaminhoBaseLOG))
            return true;
        // A log database on the server that is not there yet is made by the server itself.
        if (temHost(sCaminhoBaseLOG) && !bEstacao) {
            criaDoZero(sCaminhoBaseLOG, true, false);
            if (conecta(DBLOG(), sCaminhoBaseLOG))
                return true;
        }
    } catch (const std::exception&) {
    }
    DBLOG().close();
    bConectaLog = false;
    return false;
}

bool TDMPrincipal::BackupDoBanco(const QString& sArquivo, QString& erro)
{
    QString servidor, caminho = DBAUTO().databaseName();
    temHost(caminho, &servidor, &caminho);
    try {
        fb::Backup(servidor, caminho, sArquivo, credenciais());
        return true;
    } catch (const std::exception& e) {
        erro = QString::fromStdString(e.what());
        return false;
    }
}

bool TDMPrincipal::ConectaFOTOS()
{
    try {
        if (!temHost(sCaminhoBaseFOTOS) && !QFileInfo::exists(sCaminhoBaseFOTOS))
            criaDoZero(sCaminhoBaseFOTOS, !bEmbarcado, false);
        if (DBFOTO().isOpen() && bEmbarcado)
            return true;
        QCoreApplication::processEvents();
        bool ok = conecta(DBFOTO(), sCaminhoBaseFOTOS);
        if (!ok && temHost(sCaminhoBaseFOTOS) && !bEstacao) {
            criaDoZero(sCaminhoBaseFOTOS, true, false);
            ok = conecta(DBFOTO(), sCaminhoBaseFOTOS);
        }
        if (ok) {
            bConectaFoto = true;
            return true;
        }
    } catch (const std::exception&) {
    }
    bConectaFoto = false;
    DBFOTO().close();
    return false;
}

void TDMPrincipal::CloseBD()
{
    if (DBAUTO().isOpen())
        DBAUTO().close();
}

void TDMPrincipal::AjustaVelnet()
{
    // The scrambled entry is the one rewritten, whatever KRIPTO says; the rest of the file stays.
    const QString arquivo = Instalacao::Arquivo(QStringLiteral("zvnetwork.net"));
    TArquivoRede ini(arquivo);
    const QString secao = Kripto(QStringLiteral("NETCFG"));
    const QString chave = Kripto(QStringLiteral("ADDDB"));
    if (!ini.Tem(secao, chave))
        return;
    QString valor = DesKripto(ini.Valor(secao, chave));
    if (!valor.contains(QLatin1String("QUELLOX.CDB")))
        return;
    valor.replace(QStringLiteral("QUELLOX.CDB"), QStringLiteral("ZAVOR.CDB"));
    ini.Troca(secao, chave, Kripto(valor));
}

QString TDMPrincipal::ObterVersaoServidor(const QString& Servidor, const QString& Usuario, const QString& Senha)
{
    return fb::InfoServidor(Servidor, {Usuario, Senha}).mid(4, 3);
}

QString TDMPrincipal::ObterVersaoServidor2(const QString& Servidor, const QString& Usuario, const QString& Senha)
{
    return fb::InfoServidor(Servidor, {Usuario, Senha}).mid(4, 10).trimmed();
}

bool TDMPrincipal::UsaPortaFB()
{
    // Read line by line as the network set-up writes it: a commented port line above an active
    // one must not hide the port the stations are told about.
    const FirebirdConf::TPorta porta = FirebirdConf::LePortaDoArquivo(FirebirdConf::Caminho());
    if (!porta.bArquivo || !porta.bAtiva)
        return false;
    sPortaFB = porta.sPorta;
    return true;
}

bool TDMPrincipal::scriptsDe(QSqlDatabase db, const QString& serie, const QString& rotulo, const ProgressoScripts& progresso)
{
    if (!db.isOpen())
        return true;
    TSchemaRunner runner(db, serie);
    const TResultadoScripts r = runner.ExecutaPendentes(progresso, [this] { return bFimPedido; });
    if (r.interrompido)
        return false;
    if (!r.ok) {
        m_msg.Erro(QStringLiteral("Falha ao executar o script %1 da base %2:\n%3\n\nA base de dados ficou na versão do último script executado com sucesso. Entre em contato com o suporte.")
                       .arg(r.scriptFalho, rotulo, r.erro));
        return false;
    }
    return true;
}

bool TDMPrincipal::cargasDe(QSqlDatabase db, const QString& rotulo)
{
    if (!db.isOpen())
        return true;
    QString sErro;
    if (CargaTabelas::AplicaPendentes(db, sErro))
        return true;
    m_msg.Erro(QStringLiteral("Falha ao atualizar as tabelas de códigos da base %1:\n%2\n\nAs tabelas ficaram como estavam. "
                              "Entre em contato com o suporte.")
                   .arg(rotulo, sErro));
    return false;
}

void TDMPrincipal::LigaEmendasCalendario()
{
    if (!DBAUTO().isOpen())
        return;
    const QString estacao = sNomePC.trimmed().isEmpty() ? Plataforma::NomeDoComputador() : sNomePC;
    auto emendas = std::make_unique<TEmendasCalendarioBanco>(DBAUTO(), estacao);
    Calendario::DefineEmendas(emendas.get());
    m_emendasCalendario = std::move(emendas);
    Calendario::Atualiza();
    Calendario::EscreveCopiaDoPrograma();
}

bool TDMPrincipal::ExecutaScriptsPendentes(const ProgressoScripts& progresso, const std::function<void()>& aposScripts)
{
    // Done, failed or stopped: the databases this module made run with forced writes from here
    // on, also those whose scripts a failure before them left for the next start.
    struct TLigaAoFim {
        TDMPrincipal& p;
        ~TLigaAoFim() { p.ligaEscritasRestantes(); }
    } ligaAoFim{*this};
    dataDaInstalacao();
    const bool ok = scriptsDe(DBAUTO(), QStringLiteral("main"), QStringLiteral("ZAVOR.CDB"), progresso)
                    && cargasDe(DBAUTO(), QStringLiteral("ZAVOR.CDB"))
                    && scriptsDe(DBLOG(), QStringLiteral("log"), QStringLiteral("LOG.CDB"), progresso)
                    && scriptsDe(DBFOTO(), QStringLiteral("fotos"), QStringLiteral("FOTOS.CDB"), progresso);
    if (ok)
        LigaEmendasCalendario();
    // A new database's first objects made after its scripts are written as the scripts were.
    if (ok && aposScripts)
        aposScripts();
    return ok;
}
