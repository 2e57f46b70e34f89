#pragma once
// "BANCO DE HORAS" (TFrmLancBcoHora) with "NOVO VALOR" (TFrmNovoValHora), and "LANÇAR FALTA"
// (TFrmLancFalta): a professional's entries of a period with their totals and the panel of a new
// one. The work is TBancoHoras' and TFaltas'.
#include "staff/BancoHoras.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

// What the two windows share: the professional chosen on open and the period.
class TFrmPeriodoProf : public QDialog {
    Q_OBJECT
public:
    TFrmPeriodoProf(TDMPrincipal& principal, QWidget* pai, const QString& sPergunta);
    int iCodFun = -1;
    QLineEdit* EdtNome = nullptr;
    QLabel* LblSalario = nullptr;
    QPushButton* ImgBusca = nullptr;
    QComboBox* CmbMes = nullptr;
    QDateEdit* DtpInicio = nullptr;
    QDateEdit* DtpTermino = nullptr;
    QTableWidget* Grade = nullptr;
    QGroupBox* Painel = nullptr;
    QTimer* TimerSelFun = nullptr;
    std::function<int()> EscolheProfissional;
public slots:
    void TimerSelFunTimer();
    virtual void Filtra() = 0;

protected:
    void carrega(int iCod);
    void showEvent(QShowEvent* e) override;
    TDMPrincipal& m_p;
    QString m_sPergunta;
    bool m_bMostrada = false;
};

class TFrmLancBcoHora : public TFrmPeriodoProf {
    Q_OBJECT
public:
    TFrmLancBcoHora(TDMPrincipal& principal, QWidget* pai = nullptr);
    TBancoHoras Logica;
    QLabel* LblGanho = nullptr;
    QPushButton* ImgAltPeriodo = nullptr;
    QLabel* LblTotal = nullptr;
    QLabel* LblHoras = nullptr;
    QPushButton* BtnLancar = nullptr;
    QPushButton* Btnprint = nullptr; // "Imprimir": the period's entries, as listed
    QDateEdit* DtpData = nullptr;
    QLineEdit* EdtHoras = nullptr;
    QLabel* LblValor = nullptr;
    QLineEdit* EdtObs = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    // "NOVO VALOR"; by default TFrmNovoValHora shown modally.
    std::function<void()> AbreNovoValor;
public slots:
    void Filtra() override;
    void BtnLancarClick();
    void BtnSalvarClick();
    void ExcluirClick();
    void BtnprintClick();

private:
    QList<TBancoHoras::TEntrada> m_lista;
};

class TFrmNovoValHora : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodFun MEMBER iCodFun)
    Q_PROPERTY(double dLimite MEMBER dLimite)
public:
    TFrmNovoValHora(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodFun = -1;
    double dLimite = 0;
    QLineEdit* EdtAtual = nullptr;
    QLineEdit* EdtNovo = nullptr;
    QPushButton* BtnAltera = nullptr;
public slots:
    void BtnAlteraClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};

class TFrmLancFalta : public TFrmPeriodoProf {
    Q_OBJECT
public:
    TFrmLancFalta(TDMPrincipal& principal, QWidget* pai = nullptr);
    TFaltas Logica;
    QLabel* LblQuantidade = nullptr;
    QLabel* LblTotal = nullptr;
    QPushButton* BtnLancar = nullptr;
    QDateEdit* DtpData = nullptr;
    QLineEdit* EdtValor = nullptr;
    QLineEdit* EdtMotivo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnExcluir = nullptr;
public slots:
    void Filtra() override;
    void BtnLancarClick();
    void BtnSalvarClick();
    void ExcluirClick();

private:
    QList<TFaltas::TFalta> m_lista;
};
