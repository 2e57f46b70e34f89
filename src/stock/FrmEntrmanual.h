#pragma once
// "ENTRADA MANUAL": brings some of one product into stock by hand, as one row of TAB_ITE_NF
// without an invoice (CM_COD_NF null). The row's triggers add the quantity to the counters.
#include "stock/MovManual.h"

#include <QDate>
#include <QString>

class QComboBox;
class QPushButton;
class QToolButton;
class TDMPrincipal;
class TEditData;
class TEditValor;

class TEntrManual {
public:
    explicit TEntrManual(TDMPrincipal& principal);

    // Checks the typed fields in order and writes the entry, its key from the table's generator,
    // in one transaction: cost equal to the purchase value, no invoice. The key, or -1.
    int DaEntrada(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDate& data,
                  const QString& fornecedor, const QString& obs);
    // The suppliers' company names, in name order.
    QStringList Fornecedores();

private:
    TDMPrincipal& m_p;
};

class TFrmEntrmanual : public TFrmMovManual {
    Q_OBJECT
public:
    explicit TFrmEntrmanual(TDMPrincipal& principal, QWidget* pai = nullptr);

    TEditData* edtData = nullptr;          // "Data de entrada"
    QComboBox* cmbFornecedor = nullptr;    // "Fornecedor", typed or chosen, stored as text
    QToolButton* ImgFornecedor = nullptr;  // opens the supplier picker
    QPushButton* BtnDarEntrada = nullptr;  // "Dar entrada"

public slots:
    void ImgFornecedorClick();

protected:
    void Carrega(const MovManual::TProduto& produto) override;
    int Posta() override;

private:
    TEntrManual m_entrada;
};
