#pragma once
// "DESPESAS PREVISTAS" (TFrmDespesasPrevistas) and "RECEBIMENTOS PREVISTOS" (TFrmRecebPrevistos):
// the period with "Incluir em atraso", the quick periods, the list and "TOTAL SELECIONADO"; a
// double click or Enter opens the row in its entry window. TPrevistos does the work.
#include <QDialog>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;
class TDMPrincipal;
class TPrevistos;

class TFrmPrevistos : public QDialog {
    Q_OBJECT
public:
    TFrmPrevistos(TDMPrincipal& principal, bool bEntradas, QWidget* parent);
    ~TFrmPrevistos() override;
    TPrevistos& Logica() { return *m_prev; }

    QDateEdit *Datapickini = nullptr, *Datapickfim = nullptr;
    QCheckBox* chkAtrasados = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QTableWidget* DbGridContas = nullptr;

public slots:
    void Filtra();
    void AbreLinha();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TPrevistos> m_prev;
};

class TFrmDespesasPrevistas : public TFrmPrevistos {
    Q_OBJECT
public:
    explicit TFrmDespesasPrevistas(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmPrevistos(principal, false, parent) {}
};

class TFrmRecebPrevistos : public TFrmPrevistos {
    Q_OBJECT
public:
    explicit TFrmRecebPrevistos(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmPrevistos(principal, true, parent) {}
};
