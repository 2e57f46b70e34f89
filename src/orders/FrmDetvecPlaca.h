#pragma once
// "HISTÓRICO DE ORDENS DE SERVIÇOS POR PLACA": every item of the service orders made for one
// plate, whoever the customer, narrowed by a period and by the item's description, with the net
// total of those orders. The opener (the order window's "No sistema (por placa)", the customer
// register's "No Sistema (pela placa)") sets sPlaca.
#include "orders/HistoricoVecJanela.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class TFrmDetvecPlaca : public TFrmHistoricoVecBase {
    Q_OBJECT
    Q_PROPERTY(QString sPlaca MEMBER sPlaca)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    explicit TFrmDetvecPlaca(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sPlaca;
    int iCodCli = 0; // passed on to the printed history and its e-mail

    QComboBox* CmbPlaca = nullptr; // "Placa:"
    QLineEdit* EdtDescricao = nullptr;
    QRadioButton* RadTem = nullptr;
    QRadioButton* RadComeca = nullptr;
    QRadioButton* RbEntrada = nullptr;
    QRadioButton* RbSaida = nullptr;
    QCheckBox* ChkSemFiltro = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;

    THistoricoVec::TFiltro Filtro() const;

public slots:
    void FormShow();
    void Gerarelat() override;
    void GeraRelatorio(TtipoRelatorios formato);
    // The customer the printed history and its e-mail carry.
    int ClienteDoRelatorio() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_mostrada = false;
    bool m_carregando = false;
};
