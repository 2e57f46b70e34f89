#pragma once
// The period group of the control lists ("PERÍODO"): the month box CmbBoxMes ("Janeiro" to
// "Dezembro"), the pickers datapickini ("De") and Datapickfim ("Até"), and, where a list has it,
// the box chkignora "Sem Período". Its rules:
// - Inicia: "Até" the server's date, "De" the first day of that month, the month box on it;
// - a month chosen: "De" the first day of that month in the year of "De", "Até" its last day;
// - a picker taking the focus keeps its date (sDatAnt); leaving it or closing its calendar with
//   "De" later than "Até" (or "Até" earlier than "De") tells so under "Aviso" and puts the kept
//   date back, without a change; otherwise the month box follows "De";
// - Enter in a picker moves the focus to the list (DefineDestinoEnter).
// Every accepted change is one `mudou` signal, after which the list filters again.
#include <QDate>
#include <QGroupBox>
#include <QString>

class QCheckBox;
class QComboBox;
class TDMPrincipal;
class TEditData;

class TGrupoPeriodo : public QGroupBox {
    Q_OBJECT
public:
    // sAte: the caption of the end picker ("Até" or "até").
    TGrupoPeriodo(TDMPrincipal& principal, QWidget* pai, bool bSemPeriodo, const QString& sAte = QString::fromUtf8("Até"));

    QComboBox* CmbBoxMes = nullptr;
    TEditData* datapickini = nullptr;
    TEditData* Datapickfim = nullptr;
    QCheckBox* chkignora = nullptr; // null without "Sem Período"
    QString sDatAnt;
    // The notice of a "De" later than "Até", and of an "Até" earlier than "De" (some lists say it
    // as of "De", some name the dates otherwise).
    QString sAvisoInicio = QString::fromUtf8("A data \"DE\" não pode ser maior que a data \"ATÉ\".");
    QString sAvisoFim = QString::fromUtf8("A data \"ATÉ\" não pode ser menor que a data \"DE\".");

    // The first day of the server's month up to the server's date; no signal.
    void Inicia();
    // The same from another today (a fiscal list's: the month its documents are dated in).
    void Inicia(const QDate& hoje);
    QDate Inicio() const;
    QDate Fim() const;
    bool SemPeriodo() const;
    void DefineDestinoEnter(QWidget* destino) { m_destino = destino; }

    // The month chosen (0 = "Janeiro"), as a click in the box would: both dates set, `mudou`.
    void EscolheMes(int iMes);
    // A picker left (or its calendar closed) with the date it now shows: the check above, then
    // `mudou` when accepted. True when accepted.
    bool ConfereInicio();
    bool ConfereFim();

    // The last day of a month.
    static QDate UltimoDia(int iAno, int iMes);

signals:
    void mudou();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void segueMes();
    TDMPrincipal& m_p;
    QWidget* m_destino = nullptr;
    bool m_mudando = false;
};
