#pragma once
// "CONTROLE DE CARTÕES": the card receivables, filtered by customer, status, period, brand,
// kind, operator and approval number, with their fee and net amount and the gross and net
// totals; the grid's "Baixa", "Fluxo" and "Operador", the bulk settle and cash-flow marks of
// the whole list, the data dialog, the prints and the CSV. Rules: TCtrCard; the frame:
// TFrmCtrRecebimentos.
#include "receivables/CtrCard.h"
#include "receivables/FrmCtrRecebimentos.h"

class QComboBox;

class TFrmNovoCtrCard : public TFrmCtrRecebimentos {
    Q_OBJECT
public:
    explicit TFrmNovoCtrCard(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrCard Logica;

    QComboBox* CmbBandeira = nullptr;
    QComboBox* CmbTipo = nullptr;
    QComboBox* CmbOperadora = nullptr;
    QLineEdit* EdtNumApr = nullptr;
    QLineEdit* EdtTotalBruto = nullptr;
    QLineEdit* EdtTotalLiquido = nullptr;

    TFiltroCtrCard Filtro() const;
    void Imprimir(bool bDetalhada);

protected:
    bool lista() override;
    void inicia() override;
    void altera(int iLinha, const QString& sCampo, const QVariant& valor) override;
    void imprime(bool bDetalhada) override { Imprimir(bDetalhada); }
    void alteraDados() override;
};
