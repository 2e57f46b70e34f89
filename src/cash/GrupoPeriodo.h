#pragma once
// The period group "PERÍODO" of the cash lists: the month box CmbBoxMes ("Janeiro" to
// "Dezembro"), the pickers datapickini ("De") and Datapickfim ("Até") and, when asked for, the
// box chkignora "Sem Período". Mudou() is emitted whenever the list is to be filtered again:
//   - a month chosen sets "De" to its first day (in the year of "De") and "Até" to its last;
//   - a picker left (or its calendar closed) with "De" after "Até" is told under "Aviso" and goes
//     back to the date it had when it took the focus (sDatAnt); otherwise the month box follows
//     "De";
//   - Enter in a picker moves the focus to the list (DefineGrade);
//   - "Sem Período" ticked or unticked.
#include <QDate>
#include <QGroupBox>
#include <QString>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class TDMPrincipal;
class TEditData;
class QTableView;

class TGrupoPeriodo : public QGroupBox {
    Q_OBJECT
public:
    TGrupoPeriodo(TDMPrincipal& principal, bool bSemPeriodo, QWidget* parent = nullptr);

    QComboBox* CmbBoxMes = nullptr;
    TEditData* datapickini = nullptr;
    TEditData* Datapickfim = nullptr;
    QCheckBox* chkignora = nullptr; // null without "Sem Período"
    QString sDatAnt;

    // "Até" the server's date, "De" the first day of its month, the month box on that month;
    // nothing is emitted.
    void Inicia();
    QDate De() const;
    QDate Ate() const;
    bool SemPeriodo() const;
    // Where Enter in a picker sends the focus.
    void DefineGrade(QWidget* grade) { m_grade = grade; }
    // A picker's date set and left as the user would: the checks above, then Mudou().
    void ConfereDe();
    void ConfereAte();

signals:
    void Mudou();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void mesEscolhido(int iIndice);
    void segueMes();
    TDMPrincipal& m_p;
    QWidget* m_grade = nullptr;
    bool m_bAjustando = false;
};

// A list grid of the cash lists: read only, whole rows selected, rows alternating with money green.
QTableView* CriaGradeLista(QWidget* pai, const char* nome, QAbstractItemModel* modelo);
