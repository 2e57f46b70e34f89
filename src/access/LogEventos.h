#pragma once
// What the event log viewer reads of TAB_LOG (LOG.CDB): the kinds and users found, and the rows
// of a filter. Every typed or chosen value is a bound parameter.
#include <QDate>
#include <QString>
#include <QStringList>

class QSqlQueryModel;
class TDMPrincipal;

class TLogEventos {
public:
    static inline const QString kTodos = QStringLiteral("TODOS");

    struct TFiltro {
        QString sTipo = kTodos;
        QString sUsuario = kTodos;
        QString sRegistro; // contained, upper case, in CM_DESCRICAO
        QDate de;
        QDate ate;
        bool bSemPeriodo = false;
    };

    explicit TLogEventos(TDMPrincipal& principal) : m_p(principal) {}

    // "TODOS" and the distinct non-blank values of the column, in the order the database gives.
    QStringList Tipos();
    QStringList Usuarios();
    // Reopens the model on the filter's rows, latest first. False, and nothing read, when "Até"
    // is earlier than "De" (checked even with "Sem Período" on).
    bool Filtra(const TFiltro& filtro, QSqlQueryModel& modelo);
    // The whole month m of the year of de: its first and last day.
    static void Mes(int m, QDate& de, QDate& ate);

private:
    QStringList distintos(const QString& coluna);
    TDMPrincipal& m_p;
};
