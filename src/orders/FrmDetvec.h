#pragma once
// "HISTÓRICO DE ORDENS DE SERVIÇOS POR VEÍCULO": every product and service done on one of the
// customer's vehicles, by plate, with the net total of the orders listed. The opener (the order
// window's "Com esse cliente", the customer register's) sets iCodCli, sNomcli and sPlaca.
#include "orders/HistoricoVecJanela.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

class TFrmDetvec : public TFrmHistoricoVecBase {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QString sNomcli MEMBER sNomcli)
    Q_PROPERTY(QString sPlaca MEMBER sPlaca)
public:
    explicit TFrmDetvec(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodCli = 0;
    QString sNomcli;
    QString sPlaca;
    QLabel* LblCliente = nullptr;
    QComboBox* CmbPlaca = nullptr; // "Selecione uma placa:"
    QRadioButton* RbEntrada = nullptr;
    QRadioButton* RbSaida = nullptr;
    QCheckBox* ChkSemFiltro = nullptr;
    QPushButton* BtnImprimir = nullptr; // "Imprimir/ e-mail"
    QMenu* PopImprimir = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

    THistoricoVec::TFiltro Filtro() const;

public slots:
    void FormShow();
    void Gerarelat() override;
    void Imprimir1Click();
    void SalvaremPDF1Click();
    void Enviarporemail1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void placaEscolhida(int i);

    bool m_mostrada = false;
    bool m_carregando = false;
};
