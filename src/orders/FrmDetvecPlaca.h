#pragma once
// "HISTÓRICO DE ORDENS DE SERVIÇOS POR PLACA": every item of the service orders made for one
// plate, whoever the customer, narrowed by a period and by the item's description, with the net
// total of those orders. The opener (the order window's "No sistema (por placa)", the customer
// register's "No Sistema (pela placa)") sets sPlaca.
#include "orders/HistoricoVec.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;

class TFrmDetvecPlaca : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sPlaca MEMBER sPlaca)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    explicit TFrmDetvecPlaca(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sPlaca;
    int iCodCli = 0; // passed on to the printed history and its e-mail
    double dtot = 0, dDesc = 0, dTotLiq = 0;
    int iNumOs = 0;

    QComboBox* CmbPlaca = nullptr; // "Placa:"
    QLineEdit* EdtDescricao = nullptr;
    QRadioButton* RadTem = nullptr;
    QRadioButton* RadComeca = nullptr;
    QRadioButton* RbEntrada = nullptr;
    QRadioButton* RbSaida = nullptr;
    QCheckBox* ChkSemFiltro = nullptr;
    QDateEdit* DtIni = nullptr; // "De:"
    QDateEdit* DtFim = nullptr; // "Até:"
    QTableView* DBGrid = nullptr;
    QSqlQueryModel* QryHist = nullptr;
    QLabel* LblTotLiq = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;

    THistoricoVec::TFiltro Filtro() const;

public slots:
    void FormShow();
    void Gerarelat();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dataMudou(QDateEdit* campo, bool bInicio);

    TDMPrincipal& m_p;
    THistoricoVec m_hist;
    QDate m_iniAntes, m_fimAntes;
    bool m_mostrada = false;
    bool m_carregando = false;
};
