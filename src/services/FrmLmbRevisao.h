#pragma once
// "LEMBRETE DE REVISÕES": the open revision reminders by due date ("Todos", "Hoje e Atrasados",
// "Hoje", "Atrasados", "Futuros"), customer and plate, and what is done with the selected one:
// the e-mail to the customer, "Marcar como revisado" and "Adiar" (TFrmAdiaRev). The work is
// TLmbRevisao's.
#include "services/LmbRevisao.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDMPrincipal;

class TFrmLmbRevisao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLmbRevisao(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodCli = -1;

    QRadioButton *RadTodos = nullptr, *RadHojeAtrasados = nullptr, *RadHoje = nullptr, *RadAtrasados = nullptr,
                 *RadFuturos = nullptr;
    QLineEdit* EdtCli = nullptr;  // "TODOS" or the customer's name
    QPushButton* BtnLocCli = nullptr;
    QPushButton* BtnTodos = nullptr;
    QLineEdit* EdtPlaca = nullptr;
    QPushButton *BtnEmail = nullptr, *BtnRevisado = nullptr, *BtnAdiar = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* GrdFones = nullptr; // the phones of the current reminder's customer
    QPushButton* BtnCSV = nullptr;

    // The list read again with the filters as they stand (TFrmLmbRevisao.Filtra).
    void Filtra();
    // The reminder of the grid's current row; false when the list is empty.
    bool Atual(TLmbRevisao::TLembrete& l) const;
    const QList<TLmbRevisao::TLembrete>& Lembretes() const { return m_lista; }

public slots:
    void BtnLocCliClick();
    void BtnTodosClick();
    void BtnEmailClick();
    void BtnRevisadoClick();
    void BtnAdiarClick();
    void BtnCSVClick();

private:
    // "Nenhuma revisão selecionada." when the list is empty.
    bool selecionado(TLmbRevisao::TLembrete& l);
    void mostraFones();

    TDMPrincipal& m_p;
    TLmbRevisao m_logica;
    QList<TLmbRevisao::TLembrete> m_lista;
};
