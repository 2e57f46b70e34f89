#pragma once
// "ENVIOS A CARTEIRA": the orders and sales the register sent to the customers' portfolio
// ("Marcado", "Origem", "Número", "Valor Total", "Cliente", "Informação adicional"), the sum of
// the marked ones ("Total Selecionado:"), "Desmarcar todos" and "Concluído", which records the
// marked ones as settled portfolio adjustments and closes with OK. Rules: TDifCaixa.
#include "cash/DifCaixa.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmSelEnviosCarteira : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
public:
    explicit TFrmSelEnviosCarteira(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;

    QLineEdit* EdtCaixa = nullptr;
    QTableWidget* GrdEnvios = nullptr;
    QLabel* LblTotal = nullptr;
    QPushButton* BtnDesmarcar = nullptr;
    QPushButton* BtnConcluido = nullptr;

public slots:
    void FormShow();
    void SomaMarcados();
    void BtnDesmarcarClick();
    void BtnConcluidoClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QList<TEnvioDif> m_envios;
};
