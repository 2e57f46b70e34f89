// The audit and error log (TAB_LOG in LOG.CDB, or "LogDB.Txt" when the log database cannot be
// reached), the application's exception handler and the heartbeat rows of TAB_LOG_ADO.
#include "context/DMPrincipal.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "platform/Plataforma.h"
#include "context/ManipuladorExcecoes.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const QString kArquivoLog = QStringLiteral("LogDB.Txt");
// "LogDB.Txt" is renamed to a name of its own before its lines are loaded, so lines that other
// programs append meanwhile go to a new file and never get lost or loaded twice.
const QString kPrefixoCarga = QStringLiteral("LogDB-carga-");
const QString kInicioRegistro = QStringLiteral("<linha>");
const QString kFimRegistro = QStringLiteral("</linha>");
constexpr int kCamposRegistro = 8;
// The heartbeat must come well within the two minutes after which a row counts as stale.
constexpr int kIntervaloSinalMs = 60 * 1000;

const QString kTextoViolacaoAcesso = QStringLiteral(
    "Ocorreu um erro ao utilizar essa função.\r"
    "Sugerimos que você feche o programa Zavor e abra-o novamente.\r"
    "Caso o erro persista entre em contato com a Zavor (cód.01).");

struct TLinhaLog {
    QString tipo, descricao, usuario, versao, pc, tela;
    QDate data;
    QTime hora;
};

QString umaLinha(QString s)
{
    s.remove(QLatin1Char('\n'));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// The log database keeps WIN1252: what it lacks becomes "?" (an unconvertible character would
// refuse the whole row), and the text is cut to the column's width.
QString cabe(const QString& s, int largura)
{
    return Codificacao::DeWindows1252(Codificacao::ParaWindows1252(s)).left(largura);
}

// A "|" inside a field would shift the fields after it, and "<" could end the record early;
// both are written as percent codes, and "%" itself too.
QString escapa(QString s)
{
    s.replace(QLatin1Char('%'), QStringLiteral("%25"));
    s.replace(QLatin1Char('|'), QStringLiteral("%7C"));
    s.replace(QLatin1Char('<'), QStringLiteral("%3C"));
    return s;
}

QString desescapa(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('%') && i + 2 < s.size()) {
            const QStringView codigo = QStringView(s).mid(i + 1, 2);
            const QChar c = codigo == u"25" ? QLatin1Char('%') : codigo == u"7C" ? QLatin1Char('|') : codigo == u"3C" ? QLatin1Char('<') : QChar();
            if (!c.isNull()) {
                r += c;
                i += 2;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}

QString registro(const TLinhaLog& l)
{
    QStringList campos{l.tipo, l.descricao, l.usuario, l.versao, l.pc, l.tela,
                       l.data.toString(QStringLiteral("dd/MM/yyyy")), l.hora.toString(QStringLiteral("HH:mm:ss"))};
    for (QString& c : campos)
        c = escapa(umaLinha(c));
    return kInicioRegistro + campos.join(QLatin1Char('|')) + kFimRegistro + QStringLiteral("\r\n");
}

QList<TLinhaLog> leRegistros(const QString& texto)
{
    QList<TLinhaLog> r;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype ini = texto.indexOf(kInicioRegistro, pos);
        if (ini < 0)
            break;
        const qsizetype corpo = ini + kInicioRegistro.size();
        const qsizetype fim = texto.indexOf(kFimRegistro, corpo);
        if (fim < 0)
            break;
        pos = fim + kFimRegistro.size();
        QStringList c = texto.mid(corpo, fim - corpo).split(QLatin1Char('|'));
        if (c.size() > kCamposRegistro) {
            // A line written before "|" was escaped: the extra separators belong to the text.
            const QString descricao = c.mid(1, c.size() - kCamposRegistro + 1).join(QLatin1Char('|'));
            c = QStringList{c.first(), descricao} + c.mid(c.size() - (kCamposRegistro - 2));
        }
        while (c.size() < kCamposRegistro)
            c << QString();
        for (QString& campo : c)
            campo = desescapa(campo);
        TLinhaLog l{c[0], c[1], c[2], c[3], c[4], c[5], QDate::fromString(c[6], QStringLiteral("dd/MM/yyyy")),
                    QTime::fromString(c[7], QStringLiteral("HH:mm:ss"))};
        if (!l.data.isValid() || !l.hora.isValid()) {
            const QDateTime agora = QDateTime::currentDateTime();
            l.data = agora.date();
            l.hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
        }
        r << l;
    }
    return r;
}

bool insereLog(QSqlDatabase db, const TLinhaLog& l)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO TAB_LOG (CM_TIPO, CM_DESCRICAO, CM_USUARIO, CM_VER_SAO, CM_PC, CM_TELA, CM_DATA, CM_HORA) "
                             "VALUES (:TIPO, :DESCRICAO, :USUARIO, :VERSAO, :PC, :TELA, :DATA, :HORA)"));
    q.bindValue(QStringLiteral(":TIPO"), cabe(l.tipo, 50));
    q.bindValue(QStringLiteral(":DESCRICAO"), cabe(umaLinha(l.descricao), 500));
    q.bindValue(QStringLiteral(":USUARIO"), cabe(l.usuario, 100));
    q.bindValue(QStringLiteral(":VERSAO"), cabe(l.versao, 30));
    q.bindValue(QStringLiteral(":PC"), cabe(l.pc, 30));
    q.bindValue(QStringLiteral(":TELA"), cabe(l.tela, 50));
    q.bindValue(QStringLiteral(":DATA"), l.data);
    q.bindValue(QStringLiteral(":HORA"), l.hora);
    return q.exec();
}

bool escreveArquivoLog(const TLinhaLog& l)
{
    QFile f(Instalacao::Arquivo(kArquivoLog));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // One write per record, so records of programs appending at once do not interleave.
    const QByteArray b = Codificacao::ParaWindows1252(registro(l));
    return f.write(b) == b.size();
}

// The component name of the application's active window.
QString telaAtiva()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    QWidget* w = QApplication::activeWindow();
    if (!w)
        w = QApplication::activeModalWidget();
    return w ? w->objectName() : QString();
}

// Files of an earlier start whose loading did not finish.
QStringList cargasPendentes()
{
    return QDir(Instalacao::Pasta()).entryList({kPrefixoCarga + QStringLiteral("*.Txt")}, QDir::Files, QDir::Name);
}

// Moves one file's records into TAB_LOG in one transaction; the file is deleted once they are
// committed. The file's name is recorded in the same transaction, so a file whose rows are in
// is never loaded again, even when it could not be deleted or another program loads it at once.
bool carregaArquivo(QSqlDatabase db, const QString& nome)
{
    const QString caminho = Instalacao::Arquivo(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<TLinhaLog> linhas = leRegistros(Codificacao::DeWindows1252(f.readAll()));
    f.close();
    {
        TUnitOfWork unidade(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO TAB_LOG_CARGA (CM_ARQ_CARGA, CM_DAT_CARGA) VALUES (:ARQ, CURRENT_TIMESTAMP)"));
        q.bindValue(QStringLiteral(":ARQ"), nome);
        if (!q.exec()) {
            if (!TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), TErroBanco::texto(q.lastError())))
                return false;
            // Loaded already: only the file was left behind.
            return QFile::remove(caminho);
        }
        for (const TLinhaLog& l : linhas)
            if (!insereLog(db, l))
                return false;
        unidade.Confirma();
    }
    QFile::remove(caminho);
    return true;
}

void gravaLinha(TDMPrincipal& p, const QString& tipo, const QString& evento, const QString& texto)
{
    try {
        const QDateTime agora = QDateTime::currentDateTime();
        const TLinhaLog l{tipo,
                          umaLinha(evento + QLatin1Char(' ') + texto),
                          p.sLogado,
                          p.sVerErro,
                          p.bEstacao ? QStringLiteral("ESTACAO") : QStringLiteral("SERVIDOR"),
                          telaAtiva(),
                          agora.date(),
                          QTime(agora.time().hour(), agora.time().minute(), agora.time().second())};
        // A line the log database refuses goes to the text file as well, to be loaded later.
        if (p.ConectaLOG() && insereLog(p.DBLOG(), l))
            return;
        escreveArquivoLog(l);
    } catch (...) {
        // The log never stops the action that writes it.
    }
}

void salvaTelaErro(TDMPrincipal& p, const QString& mensagem)
{
    // Gone on every way out, so no message window stays on the screen after a failure.
    const std::unique_ptr<QWidget> janela(
        new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus));
    janela->setObjectName(QStringLiteral("FrmTelaErro"));
    auto* lay = new QVBoxLayout(janela.get());
    lay->setContentsMargins(0, 0, 0, 0);
    auto* PnlInfo = new QLabel(mensagem, janela.get());
    PnlInfo->setObjectName(QStringLiteral("PnlInfo"));
    PnlInfo->setAlignment(Qt::AlignCenter);
    PnlInfo->setWordWrap(true);
    PnlInfo->setFrameShape(QFrame::Panel);
    QFont fonte = PnlInfo->font();
    fonte.setPointSize(15);
    PnlInfo->setFont(fonte);
    lay->addWidget(PnlInfo);
    janela->resize(370, 129);
    QScreen* tela = QGuiApplication::primaryScreen();
    if (tela)
        janela->move(tela->geometry().center() - janela->rect().center());
    janela->show();
    janela->repaint();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPrincipal") && w->isVisible())
            w->repaint();
    QDir().mkpath(Instalacao::Arquivo(QStringLiteral("IMGSLOG")));
    const QTime hora = p.HoraServidor().time();
    const QString nome = QStringLiteral("IMGSLOG/IMGERROR%1%2%3.bmp").arg(hora.hour()).arg(hora.minute()).arg(hora.second());
    if (tela)
        p.CaptureScreenRect(tela->geometry()).save(Instalacao::Arquivo(nome), "BMP");
}

} // namespace

void TDMPrincipal::RegistraLOG(const QString& sEvento, const QString& sDescricao)
{
    gravaLinha(*this, QStringLiteral("GERAL"), sEvento, sDescricao);
}

void TDMPrincipal::RegistraLOGNFE(const QString& sEvento, const QString& sDescricao)
{
    gravaLinha(*this, QStringLiteral("NFE/NFSE"), sEvento, sDescricao);
}

void TDMPrincipal::RegistraLOGOS(const QString& sEvento, const QString& sDescricao)
{
    gravaLinha(*this, QStringLiteral("OS"), sEvento, sDescricao);
}

void TDMPrincipal::RegistraLOGSAT(const QString& sEvento, const QString& sDescricao)
{
    gravaLinha(*this, QStringLiteral("SAT"), sEvento, sDescricao);
}

void TDMPrincipal::RegistraLOGERRO(const QString& sEvento, const QString& sDescricao)
{
    gravaLinha(*this, QStringLiteral("ERRO"), sEvento, sDescricao);
}

void TDMPrincipal::CarregaLOG()
{
    try {
        const bool temArquivo = Instalacao::Existe(kArquivoLog);
        QStringList arquivos = cargasPendentes();
        if (!temArquivo && arquivos.isEmpty()) {
            bConectaLog = ConectaLOG();
        } else if (!ConectaLOG()) {
            bConectaLog = false;
        } else {
            bConectaLog = true;
            QString proprio;
            if (temArquivo) {
                const QString nome = kPrefixoCarga + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".Txt");
                if (Instalacao::Renomeia(kArquivoLog, nome)) {
                    proprio = nome;
                    arquivos << nome;
                }
            }
            for (const QString& nome : arquivos) {
                bool ok = false;
                try {
                    ok = carregaArquivo(DBLOG(), nome);
                } catch (const std::exception&) {
                }
                // A failed load leaves the lines where they were, for the next start.
                if (!ok && nome == proprio && !Instalacao::Existe(kArquivoLog))
                    Instalacao::Renomeia(nome, kArquivoLog);
            }
        }
    } catch (...) {
    }

    if (!TimerLogados) {
        TimerLogados = new QTimer(this);
        TimerLogados->setObjectName(QStringLiteral("TimerLogados"));
        TimerLogados->setInterval(kIntervaloSinalMs);
        connect(TimerLogados, &QTimer::timeout, this, [this] {
            // Nobody signed in yet, or an action's transaction open (the beat would join it):
            // the next tick beats instead. Database errors go on to the exception handler.
            if (bProblemas || sLogado.isEmpty() || !DBAUTO().isOpen() || TUnitOfWork::Aberta(DBAUTO()))
                return;
            SinalLog();
        });
        if (QCoreApplication* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, [this] {
                try {
                    FinalizaLogado();
                } catch (const std::exception&) {
                }
            });
    }
    TimerLogados->start();
}

void TDMPrincipal::ManipulaExcecoes(QObject* Sender, const std::exception& E)
{
    Q_UNUSED(Sender);
    try {
        const QString mensagem = QString::fromUtf8(E.what());
        if (bErro) {
            // Another error is on the screen: this one is kept in the log, not shown over it.
            RegistraLOGERRO(QStringLiteral("ERRO"), mensagem);
            return;
        }
        bErro = true;
        struct TLibera {
            bool& b;
            ~TLibera() { b = false; }
        } libera{bErro};

        // Logged first, while the window where it happened is still the active one, and kept
        // whatever becomes of the picture or of the message.
        RegistraLOGERRO(QStringLiteral("ERRO"), mensagem);
        if (Instalacao::Existe(QStringLiteral("RegTelaErro.ini"))) {
            try {
                salvaTelaErro(*this, mensagem);
            } catch (...) {
                // Without the picture the error is still shown.
            }
        }
        QString texto = mensagem;
        if (mensagem.contains(QLatin1String("Access violation"))) {
            texto = kTextoViolacaoAcesso;
        } else if (mensagem.contains(QStringLiteral("asse não registrada"))) {
            bClasseNaoRegistrada = true;
        }
        m_msg.Erro(texto, QStringLiteral("ERRO"));
    } catch (...) {
    }
}

bool TDMPrincipal::InstalaManipuladorExcecoes()
{
    IManipuladorExcecoes* app = IManipuladorExcecoes::DaAplicacao();
    if (!app)
        return false;
    app->DefineManipulador(this, [this](QObject* sender, const std::exception& e) { ManipulaExcecoes(sender, e); });
    return true;
}

QPixmap TDMPrincipal::CaptureScreenRect(const QRect& rect)
{
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    return tela->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
}

void TDMPrincipal::SinalLog()
{
    QSqlDatabase db = DBAUTO();
    if (iCodLog <= 0)
        iCodLog = Generator(QStringLiteral("GEN_COD_LOG_ADO"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG_ADO WHERE CM_COD_LOG = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodLog);
    Executa(q);
    const bool existe = q.next() && q.value(0).toInt() > 0;
    q.finish();
    if (!existe) {
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("INSERT INTO TAB_LOG_ADO (CM_COD_LOG, CM_NOM_PC) VALUES (:COD, :PC)"));
        ins.bindValue(QStringLiteral(":COD"), iCodLog);
        ins.bindValue(QStringLiteral(":PC"), (sNomePC.isEmpty() ? Plataforma::NomeDoComputador() : sNomePC).left(50));
        Executa(ins);
    }
    const QDateTime agora = DataHoraServidor();
    QString logado = QStringLiteral("S");
    QString login = QStringLiteral("SISTEMA");
    int usuario = -1;
    if (sLogado == QLatin1String("LOGOFF")) {
        logado = QStringLiteral("N");
        login = QStringLiteral("LOGOFF");
    } else if (sLogado != QLatin1String("SISTEMA") && iCodLogado != -1) {
        usuario = iCodUsr;
        login = sLogado.left(50);
    }
    QSqlQuery up(db);
    up.prepare(QStringLiteral("UPDATE TAB_LOG_ADO SET CM_DAT_ULT_SINAL = :DATA, CM_HOR_ULT_SINAL = :HORA, CM_LOG_ADO = :LOGADO, "
                              "CM_COD_USR = :USR, CM_LOGIN = :LOGIN WHERE CM_COD_LOG = :COD"));
    up.bindValue(QStringLiteral(":DATA"), agora.date());
    up.bindValue(QStringLiteral(":HORA"), QString::number(agora.time().hour() * 60 + agora.time().minute()));
    up.bindValue(QStringLiteral(":LOGADO"), logado);
    up.bindValue(QStringLiteral(":USR"), usuario);
    up.bindValue(QStringLiteral(":LOGIN"), login);
    up.bindValue(QStringLiteral(":COD"), iCodLog);
    Executa(up);
}

void TDMPrincipal::VerificaLogados()
{
    SinalLog();
    QSqlDatabase db = DBAUTO();
    const QDateTime agora = DataHoraServidor();
    const int minutosAgora = agora.time().hour() * 60 + agora.time().minute();
    struct TLinha {
        int cod;
        QVariant data, hora;
    };
    QList<TLinha> linhas;
    {
        QSqlQuery q(db);
        Executa(q, QStringLiteral("SELECT CM_COD_LOG, CM_DAT_ULT_SINAL, CM_HOR_ULT_SINAL FROM TAB_LOG_ADO"));
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1), q.value(2)});
    }
    for (const TLinha& l : linhas) {
        QString novaHora;
        // The beats carry the server's date, so the server's date is the one to compare with.
        if (l.data.isNull() || l.data.toDate() != agora.date()) {
            novaHora = agora.time().toString(QStringLiteral("HH:mm:ss"));
        } else {
            bool numero = false;
            const int minutos = l.hora.toString().trimmed().toInt(&numero);
            // A time that is no number of minutes was written by a sweep: the row is stale.
            if (numero && minutosAgora - minutos <= 2)
                continue;
            novaHora = QStringLiteral("0");
        }
        // Only when the row has not beaten since it was read.
        QSqlQuery up(db);
        up.prepare(QStringLiteral("UPDATE TAB_LOG_ADO SET CM_LOG_ADO = 'N', CM_DAT_ULT_SINAL = :DATA, CM_HOR_ULT_SINAL = :HORA, "
                                  "CM_COD_USR = -5, CM_LOGIN = 'OFFLINE' WHERE CM_COD_LOG = :COD "
                                  "AND CM_DAT_ULT_SINAL IS NOT DISTINCT FROM :DATAANT AND CM_HOR_ULT_SINAL IS NOT DISTINCT FROM :HORAANT"));
        up.bindValue(QStringLiteral(":DATA"), agora.date());
        up.bindValue(QStringLiteral(":HORA"), novaHora);
        up.bindValue(QStringLiteral(":COD"), l.cod);
        up.bindValue(QStringLiteral(":DATAANT"), l.data);
        up.bindValue(QStringLiteral(":HORAANT"), l.hora);
        Executa(up);
    }
    QSqlQuery del(db);
    Executa(del, QStringLiteral("DELETE FROM TAB_LOG_ADO WHERE CM_COD_USR = -5"));
}

void TDMPrincipal::FinalizaLogado()
{
    if (TimerLogados)
        TimerLogados->stop();
    if (iCodLog <= 0 || !DBAUTO().isOpen())
        return;
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("DELETE FROM TAB_LOG_ADO WHERE CM_COD_LOG = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodLog);
    Executa(q);
}

void TDMPrincipal::VerificaLogProdOS()
{
    QSqlQuery q(DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_LOG_PROD_OS FROM TAB_CON_FIG"));
    const QString valor = q.next() ? q.value(0).toString() : QString();
    bLogProd = valor != QLatin1String("N");
}
