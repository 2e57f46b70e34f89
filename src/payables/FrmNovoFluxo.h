#pragma once
// "FLUXO DE CAIXA": the money that came in and went out of one account or of all in a period,
// detailed or grouped ("AGRUPAMENTO"), "TOTAIS NO PERÍODO" and the current balance; the print
// through the print buffer (TFrmDMImpNovoFluxo) and the CSV. TFluxoCaixa does the work.
#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class TDMPrincipal;
class TFluxoCaixa;
class TGrupoPeriodo;

class TFrmNovoFluxo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoFluxo(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoFluxo() override;
    TFluxoCaixa& Logica() { return *m_fluxo; }

    TGrupoPeriodo* Periodo = nullptr;
    QDateEdit *Datapickini = nullptr, *Datapickfim = nullptr;
    QComboBox* CmbBoxMes = nullptr;
    QLabel* lblBcoCta = nullptr;
    QToolButton* BtnSelBcoCta = nullptr;
    QMenu *PopBcoCta = nullptr, *popImp = nullptr;
    QButtonGroup* RadAgrupamento = nullptr; // "Nenhum" 0, "Tipo" 1, "Categoria" 2, "Descrição" 3
    QTableWidget* DbGridFluxo = nullptr;
    QGroupBox* GrpSaldo = nullptr;
    QLabel *lblSaldo = nullptr, *lblEntradas = nullptr, *lblSaidas = nullptr, *lblsaldoperiodo = nullptr, *lblSaldoini = nullptr,
           *lblsaldofim = nullptr;
    QCheckBox* chkIncDet = nullptr;

public slots:
    void Filtra();
    void Semdetalhes1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    TDMPrincipal& m_p;
    std::unique_ptr<TFluxoCaixa> m_fluxo;
};
