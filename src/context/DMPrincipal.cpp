#include "context/DMPrincipal.h"

#include "database/DriverFirebird.h"
#include "database/EmendasCalendario.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QUuid>

TDMPrincipal::TDMPrincipal(IMensagens& mensagens, QObject* parent)
    : QObject(parent), m_msg(mensagens), m_idConexao(QUuid::createUuid().toString(QUuid::Id128).left(12))
{
    fb::RegistraDriver();
    for (const char* nome : {"DBAUTO", "DBLOG", "DBFOTO"}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), QString::fromLatin1(nome) + m_idConexao);
        db.setUserName(QStringLiteral("SYSDBA"));
        // Text travels as UTF-8; the database keeps WIN1252.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    }
    sVerErro = VersaoRotulo().mid(9, 12);
    sPastaModelo = QCoreApplication::applicationDirPath() + QStringLiteral("/modelo");
}

TDMPrincipal::~TDMPrincipal()
{
    // The calendar's amendments are read through this module's connection: never after it goes.
    if (m_emendasCalendario) {
        Calendario::DefineEmendas(nullptr);
        m_emendasCalendario.reset();
    }
    for (const char* nome : {"DBAUTO", "DBLOG", "DBFOTO"}) {
        const QString n = QString::fromLatin1(nome) + m_idConexao;
        {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
    ligaEscritasRestantes();
}

QString TDMPrincipal::VersaoRotulo()
{
    return QStringLiteral("Versão : ") + QStringLiteral(QUELLOX_VERSION_LABEL);
}

QSqlDatabase TDMPrincipal::DBAUTO() const { return QSqlDatabase::database(QStringLiteral("DBAUTO") + m_idConexao, false); }
QSqlDatabase TDMPrincipal::DBLOG() const { return QSqlDatabase::database(QStringLiteral("DBLOG") + m_idConexao, false); }
QSqlDatabase TDMPrincipal::DBFOTO() const { return QSqlDatabase::database(QStringLiteral("DBFOTO") + m_idConexao, false); }

// A read that fails (the connection lost, the server restarting) keeps what was read before:
// emptied, every setting would read as its default until the next read, and the work the caller
// goes on with (a sale's rules, a note's series) would follow defaults the shop never chose.
void TDMPrincipal::AbreCfgGer()
{
    QSqlQuery q(DBAUTO());
    if (!q.exec(QStringLiteral("SELECT * FROM TAB_CON_FIG")))
        return;
    if (q.next())
        QryCfgGer.Define(q.record());
    else
        QryCfgGer.Limpa();
}

void TDMPrincipal::AbreAut()
{
    QSqlQuery q(DBAUTO());
    if (!q.exec(QStringLiteral("SELECT * FROM TAB_CAD_AUT")))
        return;
    if (q.next())
        QryAut.Define(q.record());
    else
        QryAut.Limpa();
}
