#include "access/LogEventos.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

QStringList TLogEventos::Tipos()
{
    return distintos(QStringLiteral("CM_TIPO"));
}

QStringList TLogEventos::Usuarios()
{
    return distintos(QStringLiteral("CM_USUARIO"));
}

QStringList TLogEventos::distintos(const QString& coluna)
{
    // coluna is one of the two names above, never typed text.
    QSqlQuery q(m_p.DBLOG());
    Executa(q, QStringLiteral("SELECT DISTINCT %1 FROM TAB_LOG").arg(coluna));
    QStringList r{kTodos};
    while (q.next()) {
        const QString v = q.value(0).toString();
        if (!v.trimmed().isEmpty())
            r << v;
    }
    return r;
}

bool TLogEventos::Filtra(const TFiltro& filtro, QSqlQueryModel& modelo)
{
    if (filtro.ate < filtro.de)
        return false;
    QStringList condicoes;
    QVariantMap valores;
    if (filtro.sTipo != kTodos) {
        condicoes << QStringLiteral("CM_TIPO = :TIPO");
        valores.insert(QStringLiteral(":TIPO"), filtro.sTipo);
    }
    if (filtro.sUsuario != kTodos) {
        condicoes << QStringLiteral("CM_USUARIO = :USUARIO");
        valores.insert(QStringLiteral(":USUARIO"), filtro.sUsuario);
    }
    const QString texto = filtro.sRegistro.trimmed().toUpper();
    if (!texto.isEmpty()) {
        // POSITION, not LIKE: "%" and "_" in the typed text are plain characters.
        condicoes << QStringLiteral("POSITION(CAST(:REGISTRO AS VARCHAR(500)) IN UPPER(CM_DESCRICAO)) > 0");
        valores.insert(QStringLiteral(":REGISTRO"), texto);
    }
    if (!filtro.bSemPeriodo) {
        condicoes << QStringLiteral("CM_DATA BETWEEN :DE AND :ATE");
        valores.insert(QStringLiteral(":DE"), filtro.de);
        valores.insert(QStringLiteral(":ATE"), filtro.ate);
    }
    QString sql = QStringLiteral("SELECT CM_DATA, CM_HORA, CM_TIPO, CM_DESCRICAO, CM_USUARIO, CM_TELA, CM_VER_SAO, CM_PC, "
                                 "CM_COD_LOG FROM TAB_LOG");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY CM_DATA DESC, CM_HORA DESC");
    QSqlQuery q(m_p.DBLOG());
    q.prepare(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bindValue(it.key(), it.value());
    Executa(q);
    modelo.setQuery(std::move(q));
    const char* titulos[] = {"Data", "Hora", "Tipo", "Registro", "Usuário", "Janela", "Versão do\nSistema", "Computador"};
    for (int i = 0; i < 8; ++i)
        modelo.setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
    return true;
}

void TLogEventos::Mes(int m, QDate& de, QDate& ate)
{
    de = QDate(de.year(), m, 1);
    ate = QDate(de.year(), m, de.daysInMonth());
}
