#pragma once
// The value correction at closing: the day's card (or cheque) receipts ("Valor", "Parcela",
// "Data", "Bom para", "Informações") under the register ("CAIXA"), and "Alterar valor", which
// lowers the current one and books the rest as cash on the same invoice, closing with OK.
// Rules: TDifCaixa::AlteraValor.
#include "cash/DifCaixa.h"
#include "core/FormaPagamento.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmAlteraValorPgts : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(QString sTipoPgt MEMBER sTipoPgt)
public:
    explicit TFrmAlteraValorPgts(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    QString sTipoPgt = Codigo(TFormaPagamento::Cartao);

    QLineEdit* EdtCaixa = nullptr;
    QTableWidget* GrdPgts = nullptr;
    QPushButton* BtnAlterarValor = nullptr;

public slots:
    void FormShow();
    void BtnAlterarValorClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QList<TPgtDia> m_pgts;
};
