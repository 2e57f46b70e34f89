#pragma once
// "LEMBRETE DE CARTEIRA": the customers whose portfolio payment day is today, with what they owe
// in the portfolio. Filled once, when the window first shows.
#include "receivables/Lembretes.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QPushButton;
class QTableWidget;

class TFrmLmbPgtCart : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLmbPgtCart(TDMPrincipal& principal, QWidget* pai = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

    // The server's date and time unless a test fixes another.
    std::function<QDateTime()> Agora;

    const QList<TLembretes::TCarteira>& Lista() const { return m_lista; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void preenche();

    TDMPrincipal& m_p;
    bool m_mostrou = false;
    QList<TLembretes::TCarteira> m_lista;
};
