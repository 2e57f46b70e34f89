#pragma once
// "HISTÓRICO DE ORDENS DE SERVIÇOS POR VEÍCULO": every product and service done on one of the
// customer's vehicles, by plate, with the net total of the orders listed. The opener (the order
// window's "Com esse cliente", the customer register's) sets iCodCli, sNomcli and sPlaca.
#include "orders/HistoricoVec.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

class TFrmDetvec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QString sNomcli MEMBER sNomcli)
    Q_PROPERTY(QString sPlaca MEMBER sPlaca)
public:
    explicit TFrmDetvec(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodCli = 0;
    QString sNomcli;
    QString sPlaca;
    // The totals of the list shown.
    double dtot = 0, dDesc = 0, dTotLiq = 0;
    int iNumOs = 0;

    QLabel* LblCliente = nullptr;
    QComboBox* CmbPlaca = nullptr; // "Selecione uma placa:"
    QRadioButton* RbEntrada = nullptr;
    QRadioButton* RbSaida = nullptr;
    QCheckBox* ChkSemFiltro = nullptr;
    QDateEdit* DtIni = nullptr;
    QDateEdit* DtFim = nullptr;
    QTableView* DBGrid = nullptr;
    QSqlQueryModel* QryHist = nullptr;
    QLabel* LblTotLiq = nullptr; // after "Total líquido:"
    QPushButton* BtnImprimir = nullptr; // "Imprimir/ e-mail"
    QMenu* PopImprimir = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

    THistoricoVec::TFiltro Filtro() const;

public slots:
    void FormShow();
    void Gerarelat();
    void Imprimir1Click();
    void SalvaremPDF1Click();
    void Enviarporemail1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dataMudou(QDateEdit* campo, bool bInicio);
    void placaEscolhida(int i);

    TDMPrincipal& m_p;
    THistoricoVec m_hist;
    QDate m_iniAntes, m_fimAntes; // the dates as they were, put back when refused
    bool m_mostrada = false;
    bool m_carregando = false;
};
