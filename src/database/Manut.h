#pragma once
// Data repairs run from the data-repair window TFrmManut, one job at a time. Each job is one
// transaction: all of its rows or none.
#include <QSqlDatabase>

#include <functional>

class TManut {
public:
    explicit TManut(QSqlDatabase db) : m_db(std::move(db)) {}

    // Called with the rows done and the total as the job goes.
    using Progresso = std::function<void(int feitos, int total)>;

    // The printed numbers of the check-list items (CM_NUM_ORD of TAB_ITEM_CHK_LIST) made 1, 2,
    // 3 ... in key order. Returns the number of items; throws TErroBanco, with nothing changed,
    // when the engine refuses.
    int AjustaChkPer(const Progresso& progresso = {});

private:
    QSqlDatabase m_db;
};
