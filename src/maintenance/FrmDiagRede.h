#pragma once
// The small windows around the network set-up: the manual IP (TFrmInformarIP), the problem list
// (TFrmErrosRede), the diagnostics' command list (TFrmListaRede) and the administrator's
// instruction pages (TFrmUAC).
#include "maintenance/ConfigRede.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class TDMPrincipal;

class TFrmInformarIP : public QDialog {
    Q_OBJECT
public:
    TFrmInformarIP(TDMPrincipal& principal, QWidget* parent = nullptr);
    // The IP as typed, once "OK" accepted it; empty otherwise.
    QString sIPInformado;
    QLineEdit* EdtIP;
    QPlainTextEdit* MemoIpconfig;
    QPushButton* BtnOK;
public slots:
    void MostraComando(); // the addresses' command, run with its time-out
    void BtnOKClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_bMostrou = false;
};

class TFrmErrosRede : public QDialog {
    Q_OBJECT
public:
    TFrmErrosRede(TDMPrincipal& principal, QWidget* parent = nullptr);
    // One entry: a short text as a panel's caption, a text of 70 characters or more in a
    // word-wrapping text box. Returns the control made.
    QWidget* CriaPainel(const QString& sTexto);
    int Entradas() const { return m_entradas; }
    QPushButton* BtnOK;

private:
    QVBoxLayout* m_lista;
    int m_entradas = 0;
};

class TFrmListaRede : public QDialog {
    Q_OBJECT
public:
    TFrmListaRede(TDMPrincipal& principal, QWidget* parent = nullptr);
    QTableWidget* GrdComandos;
    QPlainTextEdit* MemoSaida;
    QPushButton* BtnExecutar;
    QList<DiagnosticoRede::TResultado> resultados;
public slots:
    void Executa();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraSaida(int linha);
    TDMPrincipal& m_p;
    bool m_bMostrou = false;
};

class TFrmUAC : public QDialog {
    Q_OBJECT
public:
    TFrmUAC(TDMPrincipal& principal, QWidget* parent = nullptr);
    QStackedWidget* Paginas;
    QPushButton* BtnProximo;
    QPushButton* BtnAnterior;
    int Pagina() const; // 1 to 4
    // The texts of the steps, from the set-up's own guidance.
    void DefineOrientacao(const QString& sFirewall, const QString& sCompartilhamento);
public slots:
    void BtnProximoClick();
    void BtnAnteriorClick();

private:
    QLabel* m_firewall;
    QLabel* m_compart;
};
