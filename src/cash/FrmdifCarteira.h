#pragma once
// "DIFERENÇA DE CAIXA - CARTEIRA": the portfolio shortage ("DIFERENÇA"), the orders and sales
// found for it ("ENVIOS EM FALTA": "Data", "Informação", "Valor") with "Adicionar" (the portfolio
// picker), "Remover", "Comprovante", their total ("Total grade:") and "OK", which only closes:
// nothing is booked as a loss. Rules: TDifCaixa.
#include "cash/DifCaixa.h"

#include "core/Dinheiro.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmdifCarteira : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(double dDiferenca READ reaisDiferenca WRITE defineDiferenca)
    Q_PROPERTY(QString sDesCxa MEMBER sDesCxa)
public:
    explicit TFrmdifCarteira(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    TCentavos dDiferenca;
    QString sDesCxa;
    TCentavos dTotSel;

    QLineEdit* EdtDiferenca = nullptr;
    QTableWidget* GrdEnvios = nullptr;
    QLabel* LblTotSel = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnRemover = nullptr;
    QPushButton* BtnComprovante = nullptr;
    QPushButton* BtnOK = nullptr;

public slots:
    void Atualiza();
    void BtnAdicionarClick();
    void BtnRemoverClick();
    void BtnComprovanteClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The difference is set by name in reais and held in cents.
    double reaisDiferenca() const { return dDiferenca.Reais(); }
    void defineDiferenca(double d) { dDiferenca = TCentavos::DeReais(d); }
    TDMPrincipal& m_p;
    QList<TLinhaDif> m_linhas;
};
