#pragma once
// "BAIXA MANUAL DE BOLETOS": what the bank credited for a settled slip (TBaixaManualBlt does the
// work). It ends only through "Concluir".
#include "receivables/BaixaManualBlt.h"

#include "ui/DialogoTrancado.h"

class QLineEdit;
class QPushButton;
class TEditValor;

class TFrmBaixaManualBlt : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodPgt MEMBER iCodPgt)
public:
    explicit TFrmBaixaManualBlt(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodPgt = -1;
    TBaixaManualBlt Baixa;

    QLineEdit *EdtNumero = nullptr, *EdtData = nullptr, *EdtBomPara = nullptr, *EdtValorBoleto = nullptr,
              *EdtDesconto = nullptr, *EdtJuros = nullptr;
    TEditValor *EdtCreditado = nullptr, *EdtTarifa = nullptr;
    QPushButton *BtnDesconto = nullptr, *BtnJuros = nullptr, *BtnConcluir = nullptr;

public slots:
    void BtnConcluirClick();

protected:
    void showEvent(class QShowEvent* e) override;
    void AvisaSaida() override;

private:
    bool leValores(); // the typed values into Baixa; false when one is no number
    void mostra();
    TDMPrincipal& m_p;
};
