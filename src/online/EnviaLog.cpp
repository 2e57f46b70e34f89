/*
 * Packs the log database into LOG.ZIP and e-mails it to the configured support address. Envia
 * first runs the refusals and the question, then copies, zips and sends, and reports one of three
 * outcomes. ArquivoLog finds the source file and CodigoZavor supplies the customer identification
 * for the message.
 */
#include "online/EnviaLog.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "online/ConectaMYSQL.h"
#include "platform/Zip.h"
#include "ui/Email.h"

#include <QFile>
#include <QFileInfo>

TEnviaLog::TEnviaLog(TDMPrincipal& principal) : m_p(principal) {}

QString TEnviaLog::ArquivoLog()
{
    // The order decides when both files exist: the one beside the executable is sent. isFile()
    // also rejects a folder of that name.
    for (const char* c : {"LOG.CDB", "DB/LOG.CDB"})
        if (QFileInfo(Instalacao::Arquivo(QString::fromLatin1(c))).isFile())
            return Instalacao::Arquivo(QString::fromLatin1(c));
    return {};
}

QString TEnviaLog::CodigoZavor()
{
    const int cod = TFrmConexaoMYSQL::LeCodCli();
    // A code of zero or less counts as absent and the configured login is used, which may itself
    // be empty.
    return cod > 0 ? QString::number(cod) : Instalacao::Config(QStringLiteral("Online/Login")).toString().trimmed();
}

TEnviaLog::TDesfecho TEnviaLog::Envia()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_p.bEstacao) {
        msg.Informacao(QStringLiteral("Envio de Log do sistema disponível apenas no servidor."), kAviso);
        return TDesfecho::NaoEnviado;
    }
    const QString log = ArquivoLog();
    if (log.isEmpty()) {
        msg.Informacao(QStringLiteral("Log não disponível, ou não foi criado."), kAviso);
        return TDesfecho::NaoEnviado;
    }
    if (!msg.Pergunta(QStringLiteral("Esta operação pode levar alguns minutos. Deseja continuar?"), QStringLiteral("Perguntar")))
        return TDesfecho::NaoEnviado;

    // Must come before the QryAut fields below are read for the identification.
    m_p.AbreAut();
    const QString empresa = m_p.QryAut.Texto(QStringLiteral("CM_RAZ_SOC")) + QStringLiteral(" Tel: ")
                            + m_p.QryAut.Texto(QStringLiteral("CM_TELS"));
    const QString email = QStringLiteral("E-mail:") + m_p.QryAut.Texto(QStringLiteral("CM_MAIL"));

    // The old archive goes first, so a run that fails leaves none behind to be taken for this one.
    const QString copia = Instalacao::Arquivo(QStringLiteral("ENV_LOG.CDB"));
    const QString zip = Instalacao::Arquivo(QStringLiteral("LOG.ZIP"));
    QFile::remove(copia);
    QFile::remove(zip);
    // Zipping starts only when the copy succeeded, and the archive is made from the copy, not from
    // the log itself. The copy is removed either way; LOG.ZIP stays on disk until the next run
    // deletes it.
    const bool empacotou = Instalacao::CopiaInteiro(log, copia) && Zip::ArquivosPlanos(zip, {copia});
    QFile::remove(copia);
    bool ok = false;
    if (!empacotou) {
        m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QStringLiteral("ENVIO DE LOG: não foi possível copiar ou compactar ") + log);
    } else {
        TEmail& e = TEmail::De(m_p);
        // The text is placed in the sender object before the call, since EnviaEmailInterno does
        // not receive it as an argument.
        e.Memo2 = QStringLiteral("\r") + TDMPrincipal::VersaoRotulo() + QStringLiteral("\r") + empresa + QStringLiteral("\r")
                  + email + QStringLiteral("\rCod ZAVOR: ") + CodigoZavor();
        ok = e.EnviaEmailInterno(Instalacao::Config(QStringLiteral("Online/EmailSuporte")).toString().trimmed(),
                                 QStringLiteral("Envio de LOG"), zip);
    }
    // A packing failure and a sending failure show the same notice; the packing one also leaves an
    // entry in the error log.
    msg.Informacao(ok ? QStringLiteral("LOG enviado com sucesso!") : QStringLiteral("Falha no envio do LOG por e-mail"), kAviso);
    return ok ? TDesfecho::Enviado : TDesfecho::Falhou;
}
