#pragma once
// The maintenance log TAB_LOG_MANUT as its list shows it: every row, the earliest day first and,
// within a day, the latest action first.
class QSqlQueryModel;
class TDMPrincipal;

class TLogManut {
public:
    explicit TLogManut(TDMPrincipal& principal) : m_p(principal) {}
    // Reopens the model on the rows, with the list's column titles.
    void Abre(QSqlQueryModel& modelo);

private:
    TDMPrincipal& m_p;
};
