/*
 * Runs the backup steps of the program's closing. AvisoBackup shows a reminder when the settings
 * ask for it. Backups makes the copy that is due and then either the periodic backup or, after two
 * confirmations, an automatic one; TBackup says what is due and FazBackup does the work.
 */
#include "maintenance/Fechamento.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "maintenance/Backup.h"
#include "maintenance/FrmBackup.h"
#include "maintenance/FrmInfos.h"

#include <QFileInfo>

namespace Fechamento {

void AvisoBackup(TDMPrincipal& principal, QWidget* janelaPrincipal)
{
    principal.AbreCfgGer();
    // Only the exact text True counts, once trimmed: "True " shows the reminder, "true" or a blank
    // field does not.
    if (principal.QryCfgGer.Texto(QStringLiteral("CM_INF_BCK")).trimmed() != QLatin1String("True"))
        return;
    TFrmInfos infos(principal, janelaPrincipal);
    infos.bBck = true;
    infos.Adiciona({s("IMPORTANTE"), s("Procure fazer seu BACKUP fora do computador, por exemplo, em um"),
                    s("PENDRIVE ou CD."), s("LEMBRAMOS que a Zavor não guarda seu banco"),
                    s("de dados, ou seja, se der algum problema em seu computador e"),
                    s("você não tiver backup você perderá todas as suas informações")});
    infos.exec();
}

void Backups(TDMPrincipal& principal, QWidget* janelaPrincipal)
{
    if (principal.bEstacao)
        return;
    IMensagens& msg = principal.Mensagens();
    TBackup b(principal);
    if (b.DeveFazerCopiaCDB())
        b.FazCopiaCDBperiodico();
    // A periodic backup that is due ends the closing here, whether it ran or its folder was not
    // found, so the automatic one is not offered in the same closing.
    if (b.DeveFazerPeriodico()) {
        // Only the row with the lowest CM_COD_BCK gives the folder. A blank path, or one that is
        // not a folder, leads to the warning instead of a backup.
        const QString destino =
            Sql::Primeiro(principal.DBAUTO(), QStringLiteral("select CM_DEST from TAB_BCK_PER order by CM_COD_BCK")).toString().trimmed();
        if (!destino.isEmpty() && QFileInfo(destino).isDir())
            FazBackup(principal, janelaPrincipal, TBackup::kPeriodico, destino);
        else
            msg.Aviso(s("O caminho selecionado para o backup periódico não foi encontrado. Favor acessar a aba: "
                        "ADMINISTRAÇÃO > BACKUP > CONFIGURAR PERIÓDICO - e alterar o destino do backup."),
                      kAviso);
        return;
    }
    if (!msg.Pergunta(s("Deseja fazer um backup automático?\r\rIMPORTANTE: O backup NÃO armazenará FOTOS e IMAGENS.\r"
                        "Se desejar, faça o backup das imagens manualmente copiando as pastas: CATFOTOS, "
                        "FOTOS_CLIENTES e FOTOS_PROFISSIONAIS."),
                      kPergunta))
        return;
    if (!msg.Pergunta(s("Só faça o backup caso o programa não tenha apresentado erros. Caso tenha notado algum erro "
                        "entre em contato com a Zavor e informe o erro. Deseja fazer o backup?"),
                      s("ATENÇÃO!!!!!")))
        return;
    if (FazBackup(principal, janelaPrincipal, TBackup::kAuto, QString())) {
        // Logged only when FazBackup returns true. The server's clock is read once, so that date
        // and time belong together. The numbers are not padded: 9:05:07 is written as 9:5:7.
        const QDateTime agora = principal.DataHoraServidor();
        const QTime t = agora.time();
        Instalacao::AcrescentaLogTxt(QStringLiteral("Backup Automatico;") + principal.sLogado + QStringLiteral(";Em:;")
                                     + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(agora.date(), QLocale::ShortFormat)
                                     + QStringLiteral("; Horario:%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second()));
    }
}

} // namespace Fechamento
