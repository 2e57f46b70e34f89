#pragma once
// "ENVIOS A CARTEIRA": the orders and sales the register sent to the customers' portfolio
// ("Marcado", "Origem", "Número", "Valor Total", "Cliente", "Informação adicional"), the sum of
// the marked ones ("Total Selecionado:") and "Concluído", which records the marked ones as
// settled portfolio adjustments and closes with OK. Rules: TDifCaixa.
#include "cash/DifCaixa.h"
#include "cash/FrmSelMarcados.h"

class TFrmSelEnviosCarteira : public TFrmSelMarcados {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
public:
    explicit TFrmSelEnviosCarteira(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;

    QTableWidget* GrdEnvios = nullptr;
    QLabel* LblTotal = nullptr;

protected:
    void FormShow() override;
    void Concluido() override;

private:
    QList<TEnvioDif> m_envios;
};
