#pragma once
// "Verificando configurações para NF-e": the set-up check of TVerificaCertificado, shown as a
// row per check with its OK or failure mark, run once the window is painted. It reads the
// certificate the NF-e settings name (serial, type, password) and changes nothing.
#include "fiscal/nfe/emissao/VerificaCertificado.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmVerificaCertificado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerificaCertificado(TDMPrincipal& principal, QWidget* parent = nullptr);

    TResultadoVerificacao Resultado;

    QLabel* LblCertIni = nullptr;        // "ATENÇÃO: CERT.ini localizado"
    QLabel* LblSelecionado = nullptr;    // "Selecionar certificado informado"
    QLabel* ImgSelecionadoOk = nullptr;
    QLabel* ImgSelecionadoFalha = nullptr;
    QLabel* LblCertificados = nullptr;   // "Certificados presentes no computador"
    QLabel* ImgCertificadosOk = nullptr;
    QLabel* ImgCertificadosFalha = nullptr;
    QLabel* LblToken = nullptr;          // the token library
    QLabel* ImgTokenOk = nullptr;
    QLabel* ImgTokenFalha = nullptr;
    QLabel* LblAssinatura = nullptr;     // "Teste de assinatura"
    QLabel* ImgAssinaturaOk = nullptr;
    QLabel* ImgAssinaturaFalha = nullptr;
    QLabel* LblErro = nullptr;           // what the failed step said
    QPushButton* BtnOK = nullptr;

public slots:
    void TimerVerificaTimer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
