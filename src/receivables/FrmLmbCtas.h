#pragma once
// "LEMBRETES DE SAÍDAS FINANCEIRAS" (TFrmLmbCtasPg) and "LEMBRETES DE ENTRADAS FINANCEIRAS"
// (TFrmLmbCtasRc): the finance entries, recurring entries and (money coming in) the customers'
// unsettled receivables whose reminder date has come, or due today only, painted red when
// overdue and blue when not, with the totals on time, overdue and overall. The work is
// TLembretes'.
#include "receivables/Lembretes.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmLmbCtas : public QDialog {
    Q_OBJECT
public:
    QCheckBox* ChkHoje = nullptr; // "Visualizar apenas contas com vencimento na data de hoje"
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit *EdtNoPrazo = nullptr, *EdtVencidas = nullptr, *EdtGeral = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

    // The server's date and time unless a test fixes another; read when the window shows.
    std::function<QDateTime()> Agora;

    void Filtra();
    const TLembretes::TListaContas& Lista() const { return m_lista; }

protected:
    TFrmLmbCtas(TDMPrincipal& principal, QWidget* pai, bool bEntradas);
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_bEntradas;
    bool m_mostrou = false;
    QDate m_hoje;
    TLembretes::TListaContas m_lista;
};

class TFrmLmbCtasPg : public TFrmLmbCtas {
    Q_OBJECT
public:
    explicit TFrmLmbCtasPg(TDMPrincipal& principal, QWidget* pai = nullptr) : TFrmLmbCtas(principal, pai, false) {}
};

class TFrmLmbCtasRc : public TFrmLmbCtas {
    Q_OBJECT
public:
    explicit TFrmLmbCtasRc(TDMPrincipal& principal, QWidget* pai = nullptr) : TFrmLmbCtas(principal, pai, true) {}
};
