/*
 * Exchanges database files with the support's FTP folders or mailbox. One window has two buttons
 * for sending a fresh backup and one for receiving a repaired database. Each click builds a
 * short-lived TEnviaBackup, which first asks the user to confirm and then needs the customer code,
 * because both directions name the file from that code and the server's date. Sending goes from
 * backup to e-mail or upload. Receiving goes from download to unpacking to replacing the live
 * database, and ends by asking the program to close.
 */
#include "maintenance/FrmEnviaBackup.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"
#include "maintenance/FrmBackup.h"
#include "maintenance/Ftp.h"
#include "online/ConectaMYSQL.h"
#include "ui/Controles.h"
#include "ui/Email.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEnviaBackup);

// Both directions build the name here, so sender and receiver agree on it. A code "ab12" gives
// "AB12_", two digits each for day and month, four for the year, then ".ZQV"; outer spaces go and
// letters become capitals.
QString TEnviaBackup::NomeEnviado(const QString& sCodigo, const QDate& dia)
{
    return (sCodigo.trimmed() + QLatin1Char('_') + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".ZQV")).toUpper();
}

QString TEnviaBackup::CodigoZavor() const
{
    return TFrmConexaoMYSQL::DevolveCodZAVOR(m_p);
}

namespace {
// Takes the account TBackup uses and changes only its folder: the configured exchange folder, a
// slash and the subfolder given. With the default setting, "Enviados" gives
// "web/FileTransfer/Backups/Enviados". Envia uploads to "Enviados" and Recebe downloads from
// "Devolver".
TContaFtp contaTroca(const char* pasta)
{
    TContaFtp c = TBackup::ContaFtpZavor();
    c.sPasta = Instalacao::Config(QStringLiteral("Backup/FtpZavorTroca"), QStringLiteral("web/FileTransfer/Backups")).toString()
               + QLatin1Char('/') + QLatin1String(pasta);
    return c;
}
const QString kSemCodigo = QStringLiteral("Não foi possível obter seu código ZAVOR.\rPara realizar essa operação é "
                                          "necessário que o sistema possua o código ZAVOR. Informe essa mensagem a um "
                                          "atendente ZAVOR.");
} // namespace

// Returns false when the user declines, when there is no customer code or when the backup fails;
// nothing has been sent by then. The flags choose the channel, and the window sets exactly one of
// them per call.
bool TEnviaBackup::Envia(bool bEmail, bool bFtp, const QString& sDescricao)
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Esta operação pode levar alguns minutos. Deseja continuar?"), s("Perguntar")))
        return false;
    const QString codigo = CodigoZavor();
    if (codigo.isEmpty()) {
        msg.Aviso(kSemCodigo, kAviso);
        return false;
    }
    // QryAut must be open before the company's name, telephones and e-mail are read from it for
    // the message text.
    m_p.AbreAut();
    const QString empresa = m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")) + s(" Tel: ") + m_p.QryAut.Texto(QStringLiteral("CM_TELS"));
    const QString email = s("E-mail:") + m_p.QryAut.Texto(QStringLiteral("CM_MAIL"));
    // The day comes from DataServidor, not from this computer's clock, so stations with different
    // clocks build the same name.
    const QString destino = Instalacao::Arquivo(QStringLiteral("DB")) + QLatin1Char('/') + NomeEnviado(codigo, m_p.DataServidor());
    // The folder is created before the backup is written into it; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(Instalacao::Arquivo(QStringLiteral("DB")));
    if (!FazBackup(m_p, nullptr, TBackup::kManual, destino, true))
        return false;
    bool ok = true;
    if (bEmail) {
        TEmail& e = TEmail::De(m_p);
        // The body joins the user's description, the program version, the company with its
        // telephones, the e-mail and the customer code, with "\r" between them. It has to be in
        // Memo2 before the send.
        e.Memo2 = sDescricao + QStringLiteral("\r") + TDMPrincipal::VersaoRotulo() + QStringLiteral("\r") + empresa
                  + QStringLiteral("\r") + email + QStringLiteral("\rCod ZAVOR: ") + codigo;
        ok = e.EnviaEmailInterno(Instalacao::Config(QStringLiteral("Online/EmailSuporte")).toString(),
                                 s("Envio de backup - QUELLOX"), destino);
        msg.Aviso(ok ? s("Backup enviado com sucesso!") : s("Falha no envio do Backup por e-mail"), kAviso);
    }
    if (bFtp) {
        QString erro;
        const TContaFtp conta = contaTroca("Enviados");
        ok = Ftp::UpLoadArquivo(destino, conta, QString(), erro);
        // A failed upload is tried once more, and only if PerguntaEmClaro, given the account and
        // the first error, returns true. The notice below shows whatever error text is left after
        // the last attempt.
        if (!ok && Ftp::PerguntaEmClaro(msg, conta, erro))
            ok = Ftp::UpLoadArquivo(destino, conta, QString(), erro);
        msg.Aviso(ok ? s("Backup enviado para o FTP com sucesso!") : s("Falha no envio do Backup para FTP\r") + erro, kAviso);
        // After an upload the local copy is deleted whether it succeeded or not, so a new attempt
        // starts with a new backup.
        QFile::remove(destino);
    }
    return ok;
}

// Each stage returns false with its own notice, and the live database is not touched before
// SubstituiBanco. Returns true only after the replacement worked and the program was asked to end.
bool TEnviaBackup::Recebe()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Só utilize essa função caso algum atendente da ZAVOR tenha solicitado. Deseja continuar?"),
                      s("Perguntar")))
        return false;
    // Logged as soon as the user confirms, so attempts that fail later are recorded too.
    m_p.RegistraLOG(QStringLiteral("RECEBER CDB"), QStringLiteral("CLICOU EM RECEBER"));
    const QString codigo = CodigoZavor();
    if (codigo.isEmpty()) {
        msg.Aviso(kSemCodigo, kAviso);
        return false;
    }
    // Only the name for the server's current day is looked for; a file left under another day's
    // name is not found.
    const QString nome = NomeEnviado(codigo, m_p.DataServidor());
    const QString pasta = Instalacao::Arquivo(QStringLiteral("DB"));
    QDir().mkpath(pasta);
    const QString local = pasta + QLatin1Char('/') + nome;
    QString erro;
    const TContaFtp conta = contaTroca("Devolver");
    bool bBaixou = Ftp::DownloadArquivo(nome, local, conta, erro);
    if (!bBaixou && Ftp::PerguntaEmClaro(msg, conta, erro))
        bBaixou = Ftp::DownloadArquivo(nome, local, conta, erro);
    if (!bBaixou) {
        msg.Aviso(s("Não foi possível fazer o download do arquivo e/ou nenhum arquivo foi encontrado.\r") + erro, kAviso);
        return false;
    }
    QString recebido;
    const QString pastaRecebido = pasta + QStringLiteral("/RECEBIDO");
    // Leftovers of an earlier reception go first, so that the folder holds only what this file
    // unpacks.
    QDir(pastaRecebido).removeRecursively();
    // On success "recebido" is the path handed to SubstituiBanco. On failure the downloaded file
    // is deleted, so the next attempt downloads it again.
    if (!Containers::Descompact(local, pastaRecebido, true, recebido, erro)) {
        msg.Aviso(s("Falha na descompactação do arquivo."), kAviso);
        QFile::remove(local);
        return false;
    }
    TBackup b(m_p);
    // The live database kept first, as the support expects it: "MANUT_" and the name received.
    const bool ok = b.SubstituiBanco(recebido, erro, QStringLiteral("MANUT_") + nome);
    // The unpacked folder and the download are removed before the result is tested, so both
    // outcomes clean up.
    QDir(pastaRecebido).removeRecursively();
    QFile::remove(local);
    if (!ok) {
        msg.Aviso(s("O banco de dados recebido não foi aceito. O banco de dados atual não foi alterado.\r") + erro, kAviso);
        return false;
    }
    msg.Aviso(s("Arquivo recebido com sucesso. Abra o sistema novamente e verifique seus dados.\rCaso note algum "
                "problema contate a Zavor."),
              kAviso);
    // Comes after the notice, which tells the user to open the system again.
    Manutencao::PedeFimDoPrograma();
    return true;
}

TFrmEnviaBackup::TFrmEnviaBackup(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmEnviaBackup"));
    setWindowTitle(s("ENVIAR BACKUP PARA ZAVOR"));
    m_p.LigaPrevineFormHide(this);
    auto* grpMemo = new QGroupBox(s("INFORME O QUE PRECISA SER VERIFICADO"), this);
    Memo1 = cria<QPlainTextEdit>(grpMemo, "Memo1");
    (new QVBoxLayout(grpMemo))->addWidget(Memo1);
    auto* grpEnvio = new QGroupBox(s("MÉTODO DE ENVIO"), this);
    Btnenviar = CriaBotao(grpEnvio, "Btnenviar", s("E-mail"));
    cxButton2 = CriaBotao(grpEnvio, "cxButton2", s("FTP ZAVOR"));
    auto* le = new QHBoxLayout(grpEnvio);
    le->addWidget(Btnenviar);
    le->addWidget(cxButton2);
    auto* grpReceber = new QGroupBox(s("RECEBER BANCO DE DADOS MANUTENIDO"), this);
    cxButton1 = CriaBotao(grpReceber, "cxButton1", s("Receber"));
    auto* lr = new QVBoxLayout(grpReceber);
    auto* aviso = new QLabel(s("ATENÇÃO! Só utilize essa função caso algum atendente da ZAVOR tenha solicitado. A Zavor "
                               "não se responsabiliza pelo uso indevido dessa função."),
                             grpReceber);
    aviso->setWordWrap(true);
    lr->addWidget(aviso);
    lr->addWidget(cxButton1);
    auto* nota = new QLabel(s("A Zavor não armazena os backups recebidos. O envio desse arquivo não é garantia que o "
                              "mesmo possa ser solicitado futuramente."),
                            this);
    nota->setWordWrap(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpMemo, 1);
    lay->addWidget(nota);
    lay->addWidget(grpEnvio);
    lay->addWidget(grpReceber);
    resize(520, 460);
    // The window closes only when Envia returns true; after a refusal or failure it stays open
    // with the description still in Memo1.
    connect(Btnenviar, &QPushButton::clicked, this, [this] {
        if (TEnviaBackup(m_p).Envia(true, false, Memo1->toPlainText()))
            accept();
    });
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        if (TEnviaBackup(m_p).Envia(false, true, Memo1->toPlainText()))
            accept();
    });
    // The result is not needed here: Recebe shows its own notices and asks for the program's end
    // itself.
    connect(cxButton1, &QPushButton::clicked, this, [this] { TEnviaBackup(m_p).Recebe(); });
}
