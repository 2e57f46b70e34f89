#pragma once
// "ALTERAÇÕES NOS MOVIMENTOS DO CAIXA e RECEBIMENTOS": the corrections of invoice receiving
// (TRelatCorrecoes) by register and period, newest first; it only reads. On show: this month up
// to the server's date, all registers.
#include <QDialog>

class QStandardItemModel;
class QTableView;
class TDMPrincipal;
class TGrupoCaixa;
class TGrupoPeriodo;

class TFrmRelatCorrecoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatCorrecoes(TDMPrincipal& principal, QWidget* parent = nullptr);

    TGrupoPeriodo* GrpPeriodo = nullptr;
    TGrupoCaixa* GrpCaixa = nullptr;
    QTableView* DBGrid1 = nullptr;

public slots:
    void Filtra();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
