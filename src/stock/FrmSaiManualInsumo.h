#pragma once
// "SAÍDA MANUAL" of a product whose destination is supplies: one line of TAB_INSUMO_VND of kind
// "MA" and no sale, valued by the supplies setting. The line's triggers take the quantity out.
#include "stock/MovManual.h"

#include <QDate>
#include <QString>

class QPushButton;
class TDMPrincipal;
class TEditData;
class TEditValor;

class TSaiManualInsumo {
public:
    explicit TSaiManualInsumo(TDMPrincipal& principal);

    // Checks the typed fields in order and writes the exit, its key from the table's generator,
    // in one transaction; CM_CODIGO is the manufacturer's code under CM_CMP_BUS "FAB", else the
    // store code. The key written, or -1.
    int DaSaida(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDate& data,
                const QString& obs);

private:
    TDMPrincipal& m_p;
};

class TFrmSaiManualInsumo : public TFrmMovManual {
    Q_OBJECT
public:
    explicit TFrmSaiManualInsumo(TDMPrincipal& principal, QWidget* pai = nullptr);

    TEditData* edtData = nullptr;       // "Data da Saída"
    QPushButton* BtnDarSaida = nullptr; // "Dar saída"

protected:
    void Carrega(const MovManual::TProduto& produto) override;
    int Posta() override;

private:
    TSaiManualInsumo m_saida;
};
