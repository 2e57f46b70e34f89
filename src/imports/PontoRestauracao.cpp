/*
 * Backs up the main database to one file before an import and puts it back on request, logging
 * both. Gera makes the backup over the open main connection. Desfaz has TBackup restore it, then
 * clears the import table through limpaPendente on a connection of its own, since the main one is
 * closed by then. Either way a failure comes back in erro.
 */
#include "imports/PontoRestauracao.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "maintenance/Backup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace PontoRestauracao {

QString Arquivo()
{
    return Instalacao::Arquivo(QStringLiteral("import.fbk"));
}

QString LinhaLogCriacao(const QString& sUsuario, const QDateTime& quando)
{
    return Instalacao::LinhaLogTxt(s("Criou restpoint;"), sUsuario, s(";Em:") + Arquivo() + QLatin1Char(';'), quando);
}

QString LinhaLogRestauracao(const QString& sUsuario, const QDateTime& quando)
{
    return Instalacao::LinhaLogTxt(s("Restauração de importação;"), sUsuario, QStringLiteral(";"), quando);
}

bool Gera(TDMPrincipal& p, QString& erro)
{
    if (!p.BackupDoBanco(Arquivo(), erro)) {
        erro = s("Não foi possível criar o ponto de restauração: ") + erro;
        return false;
    }
    Instalacao::AcrescentaLogTxt(LinhaLogCriacao(p.sLogado, p.DataHoraServidor()));
    return true;
}

namespace {

// The pending import of the database put back is gone too: it belonged to the import undone.
bool limpaPendente(const QString& sNome, QString& erro)
{
    const QString conexao = QStringLiteral("desfaz-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), conexao);
        db.setDatabaseName(sNome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(Instalacao::SenhaBD());
        if (db.open()) {
            QSqlQuery q(db);
            ok = db.transaction() && q.exec(QStringLiteral("DELETE FROM TAB_AUX_IMPT")) && db.commit();
            if (!ok)
                erro = q.lastError().text();
            q.finish();
            db.close();
        } else {
            erro = db.lastError().text();
        }
    }
    // The inner block ends first so that db and q are gone: Qt expects no object to use a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(conexao);
    return ok;
}

} // namespace

bool Desfaz(TDMPrincipal& p, QString& erro, const std::function<void(const QString&)>& linha)
{
    if (!QFileInfo::exists(Arquivo())) {
        erro = s("Nenhum ponto de restauração encontrado.");
        return false;
    }
    // User and server time are read while the main connection is still open; the log line needs
    // them after the restore.
    const QString usuario = p.sLogado;
    const QDateTime quando = p.DataHoraServidor();
    TBackup bk(p);
    const QString servidor = bk.ServidorBanco();
    const QString arquivo = bk.ArquivoBanco();
    if (!bk.RestauraBck(Arquivo(), QString(), erro, linha))
        return false;
    // Server "srv" and file "/d/a.fdb" give "srv:/d/a.fdb"; without a server, the bare path.
    const QString nome = servidor.isEmpty() ? arquivo : servidor + QLatin1Char(':') + arquivo;
    QString e2;
    // The database is already swapped here, so a failed clearing only warns and the undo still
    // counts as done. The clearing stands first in the condition so that it runs without a linha
    // too.
    if (!limpaPendente(nome, e2) && linha)
        linha(s("Aviso: a importação pendente não foi apagada: ") + e2);
    Instalacao::AcrescentaLogTxt(LinhaLogRestauracao(usuario, quando));
    return true;
}

} // namespace PontoRestauracao
