#pragma once
// "LANÇAR VALE": a professional's advances by month (TFrmLancVale) and the dialog of a new one
// (TFrmCriaVale). The work is TVales'.
#include "staff/Vales.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TFrmDMLancVale;

class TFrmLancVale : public QDialog {
    Q_OBJECT
public:
    TFrmLancVale(TDMPrincipal& principal, QWidget* pai = nullptr);
    TVales Logica;
    int iCodFun = -1;

    QLineEdit *EdtNome = nullptr, *EdtApelido = nullptr, *EdtValMax = nullptr;
    QPushButton* btnValeMax = nullptr;
    QPushButton* ImgBusca = nullptr;
    QComboBox* Comboxmes = nullptr;
    QComboBox* CmbAno = nullptr;
    QLabel* LblTotal = nullptr;
    QCheckBox* ChkSoMes = nullptr;
    QTableWidget* DBGrid1 = nullptr; // "Data", "Valor", "Espécie", "Pago por", "Banco/Conta"
    QPushButton* btnNovoVale = nullptr;
    QPushButton* BtnExcluir = nullptr; // "Excluir vale", also the grid's pop-up
    QPushButton* cxButton1 = nullptr;  // "Em branco"
    QPushButton* cxButton3 = nullptr;  // "Vale selecionado"
    QPushButton* cxButton2 = nullptr;  // "Vales do mês"
    QTimer* TimerSelFun = nullptr;

    std::function<int()> EscolheProfissional;
    // The new-advance dialog; by default TFrmCriaVale shown modally.
    std::function<void(int iCodFun)> AbreNovoVale;

public slots:
    void TimerSelFunTimer();
    void Filtra();
    void btnValeMaxClick();
    void btnNovoValeClick();
    void Excluirvale1Click();
    void cxButton1Click();
    void cxButton3Click();
    void cxButton2Click();

private:
    // The print module filled for one of the three prints.
    void imprime(TFrmDMLancVale& dm);
    void carrega(int iCod);
    TDMPrincipal& m_p;
    QList<TVales::TVale> m_lista;
};

class TFrmCriaVale : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodfun MEMBER iCodfun)
public:
    TFrmCriaVale(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodfun = -1;
    QDateEdit* DtpData = nullptr;
    QLineEdit* EdtPagoPor = nullptr;
    QLineEdit* EdtEspecie = nullptr;
    QComboBox* CmbBanco = nullptr;
    QLineEdit* EdtValor = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
public slots:
    void BtnSalvarClick();

private:
    TDMPrincipal& m_p;
};
