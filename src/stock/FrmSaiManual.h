#pragma once
// "SAÍDA MANUAL": takes some of one product out of stock by hand, outside any sale or service
// order, as one line of TAB_ITE_VND of kind "MA" and no sale. The window never writes the
// product's counters: the line's triggers take the quantity out when the line is inserted.
#include "stock/MovManual.h"

#include <QDateTime>
#include <QString>

class QPushButton;
class TDMPrincipal;
class TEditDataHora;
class TEditValor;

// The window's work without widgets.
class TSaiManual {
public:
    explicit TSaiManual(TDMPrincipal& principal);

    // Checks the typed fields in order (each failure told in an "Aviso") and writes the exit, its
    // key from the table's generator, in one transaction. The key written, or -1.
    int DaSaida(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDateTime& data,
                const QString& obs);

private:
    TDMPrincipal& m_p;
};

class TFrmSaiManual : public TFrmMovManual {
    Q_OBJECT
public:
    explicit TFrmSaiManual(TDMPrincipal& principal, QWidget* pai = nullptr);

    TEditDataHora* edtData = nullptr;    // "Data da Saída"
    QPushButton* BtnDarSaida = nullptr;  // "Dar saída"

protected:
    void Carrega(const MovManual::TProduto& produto) override;
    int Posta() override;

private:
    TSaiManual m_saida;
};
