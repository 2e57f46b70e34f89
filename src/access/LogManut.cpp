#include "access/LogManut.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

void TLogManut::Abre(QSqlQueryModel& modelo)
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_DATA, CM_HORA, CM_MANUT, CM_VERSAO, CM_USR FROM TAB_LOG_MANUT "
                              "ORDER BY CM_DATA ASC, CM_HORA DESC"));
    modelo.setQuery(std::move(q));
    const char* titulos[] = {"Data", "Hora", "Manutenção", "Versão", "Usuário"};
    for (int i = 0; i < 5; ++i)
        modelo.setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
}
