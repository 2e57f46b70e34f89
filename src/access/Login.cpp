#include "access/Login.h"

#include "database/ErroBanco.h"
#include "shell/DMPrincipal.h"
#include "shell/Senhas.h"

#include <QSqlQuery>

bool TLogin::TemUsuarios()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR > 0"));
    return q.next() && q.value(0).toInt() > 0;
}

void TLogin::EntraSistema()
{
    m_p.iCodLogado = -1;
    m_p.iCodUsr = -1;
    m_p.sLogado = QStringLiteral("SISTEMA");
    m_p.bAdm = true;
}

QString TLogin::Entra(const QString& login, const QString& senha)
{
    QString aviso;
    const QSqlRecord r = Confere(login, senha, aviso);
    if (r.isEmpty())
        return aviso;
    m_p.iCodLogado = r.value(QStringLiteral("CM_COD_USR")).toInt();
    m_p.iCodUsr = m_p.iCodLogado;
    m_p.sLogado = r.value(QStringLiteral("CM_NOM_USR")).toString();
    m_p.bAdm = false;
    return {};
}

QSqlRecord TLogin::Confere(const QString& login, const QString& senha, QString& aviso)
{
    const QString l = login.trimmed().toUpper();
    aviso.clear();
    if (l.isEmpty())
        aviso = QStringLiteral("Campo LOGIN deve ser preenchido.");
    else if (senha.isEmpty())
        aviso = QStringLiteral("Campo SENHA deve ser preenchido.");
    if (!aviso.isEmpty())
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND, CM_SEN_USR FROM TAB_CAD_USR "
                             "WHERE CM_LOG_USR = :LOGIN AND CM_COD_USR > 0"));
    q.bindValue(QStringLiteral(":LOGIN"), l);
    Executa(q);
    // Passwords are typed in upper case.
    if (!q.next() || !Senhas::Confere(senha.toUpper(), q.value(QStringLiteral("CM_SEN_USR")).toString())) {
        aviso = QStringLiteral("Acesso negado.");
        return {};
    }
    QSqlRecord r = q.record();
    r.remove(r.indexOf(QStringLiteral("CM_SEN_USR")));
    return r;
}

void TLogin::VerificaLembreteBackup()
{
    const QDate hoje = m_p.DataServidor();
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT 1 FROM TAB_LMB_BCK WHERE CM_MES = :MES AND CM_ANO = :ANO"));
    q.bindValue(QStringLiteral(":MES"), hoje.month());
    q.bindValue(QStringLiteral(":ANO"), hoje.year());
    Executa(q);
    if (q.next())
        return;
    QSqlQuery u(m_p.DBAUTO());
    Executa(u, QStringLiteral("UPDATE TAB_CON_FIG SET CM_INF_BCK = 'True'"));
    m_p.Commit();
}
