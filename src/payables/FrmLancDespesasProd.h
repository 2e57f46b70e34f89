#pragma once
// "DESPESAS COM ENTRADA DE PRODUTOS": the expenses of one product entry (TLancDespesasProd) and
// the expense window opened for a new one, for the remaining debt, or for a listed one.
#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;
class TLancDespesasProd;

class TFrmLancDespesasProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEntrada MEMBER iCodEntrada)
    Q_PROPERTY(double dEntrada MEMBER dEntrada)
public:
    explicit TFrmLancDespesasProd(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmLancDespesasProd() override;
    int iCodEntrada = -1;
    double dEntrada = 0;
    TLancDespesasProd& Despesas() { return *m_d; }

    QLineEdit *EdtEntrada = nullptr, *EdtLancado = nullptr, *EdtFalta = nullptr;
    QTableWidget* GrdDespesas = nullptr;
    QPushButton *BtnLancar = nullptr, *BtnExcluir = nullptr;

    void CalcTotais();
public slots:
    void BtnLancarClick();
    void BtnExcluirClick();
    void GrdDespesasDblClick();
protected:
    void showEvent(QShowEvent* e) override;
private:
    TDMPrincipal& m_p;
    std::unique_ptr<TLancDespesasProd> m_d;
};
