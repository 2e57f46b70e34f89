#pragma once
// "AJUSTE DE DIFERENÇA DO CAIXA - DINHEIRO": the cash shortage of the closing ("DIFERENÇA"), the
// remark ("OBSERVAÇÕES"), what will be booked ("SOLUÇÃO ADOTADA"), "Comprovante" (the debt
// voucher, by class name) and "Ajustar" (the loss booked after its confirmation and the closing
// right; closes with OK). Rules: TDifCaixa::AjustaDinheiro.
#include "core/Dinheiro.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmDifDin : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodMovDia MEMBER iCodMovDia)
    Q_PROPERTY(double dDiferenca READ reaisDiferenca WRITE defineDiferenca)
    Q_PROPERTY(QString sDesCxa MEMBER sDesCxa)
public:
    explicit TFrmDifDin(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodMovDia = -1;
    TCentavos dDiferenca;
    QString sDesCxa;

    QLineEdit* EdtDiferenca = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* BtnComprovante = nullptr;
    QPushButton* BtnAjustar = nullptr;

public slots:
    void BtnComprovanteClick();
    void BtnAjustarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The difference is set by name in reais and held in cents.
    double reaisDiferenca() const { return dDiferenca.Reais(); }
    void defineDiferenca(double d) { dDiferenca = TCentavos::DeReais(d); }
    TDMPrincipal& m_p;
};
