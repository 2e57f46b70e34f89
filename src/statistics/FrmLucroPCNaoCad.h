#pragma once
// The profit of parts outside the register (LucroPCNaoCad): the period, the cost-0 option,
// "Calcular", the list with its three totals and the print (TFrmDMImpLucroPcNaoCad). A change of
// period or option hides the list and resets the totals.
#include "statistics/LucroPCNaoCad.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmLucroPCNaoCad : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLucroPCNaoCad(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmLucroPCNaoCad() override;

    TGrupoPeriodo* GrpPeriodo = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* chkIncluirZero = nullptr;
    QLineEdit *lblTotLucro = nullptr, *lblTotcompras = nullptr, *lbltotVnd = nullptr;
    QTableView* dbGridLucro = nullptr;
    QPushButton *BtnCalcula = nullptr, *BtnImprimir = nullptr;

    const LucroPCNaoCad::TResultado& Resultado() const { return m_resultado; }
    bool GradeVisivel() const;
    void BtnCalculaClick();
    void chkIncluirZeroMouseUp();
    void BtnImprimirClick();

private:
    void esconde();
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
    LucroPCNaoCad::TResultado m_resultado;
};
