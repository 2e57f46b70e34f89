#include "context/DMPrincipal.h"

#include "database/DriverFirebird.h"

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

void TDMPrincipal::AbreCfgGer()
{
    QSqlQuery q(DBAUTO());
    QryCfgGer.Limpa();
    if (q.exec(QStringLiteral("SELECT * FROM TAB_CON_FIG")) && q.next())
        QryCfgGer.Define(q.record());
}

void TDMPrincipal::AbreAut()
{
    QSqlQuery q(DBAUTO());
    QryAut.Limpa();
    if (q.exec(QStringLiteral("SELECT * FROM TAB_CAD_AUT")) && q.next())
        QryAut.Define(q.record());
}
