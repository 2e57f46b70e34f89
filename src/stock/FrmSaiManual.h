#pragma once
// "SAÍDA MANUAL": takes some of one product out of stock by hand, outside any sale or service
// order, as one line of TAB_ITE_VND of kind "MA" and no sale. The window never writes the
// product's counters: the line's triggers take the quantity out when the line is inserted.
#include <QDialog>
#include <QDateTime>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TEditDataHora;
class TEditValor;

// The window's work without widgets.
class TSaiManual {
public:
    explicit TSaiManual(TDMPrincipal& principal);

    struct TProduto {
        QString descricao, codLoja, codFabricante, codBarras, unidade;
        double valorVenda = 0;
        QDateTime agora; // the server's date and time, the exit's default
    };
    // The product and the defaults of a new exit; false when there is no such product.
    bool Abre(int iCodEst, TProduto& produto);

    // Checks the typed fields in order (each failure told in an "Aviso") and writes the exit, its
    // key from the table's generator, in one transaction. The key written, or -1.
    int DaSaida(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDateTime& data,
                const QString& obs);

private:
    TDMPrincipal& m_p;
};

class TFrmSaiManual : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    explicit TFrmSaiManual(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEst = -1; // set by the opener before it shows the window
    int iCodSaida = -1; // the exit posted, -1 while none

    QLabel* lblDescricao = nullptr;  // "Descrição do Produto"
    QLabel* lblCodLoja = nullptr;    // "Cód. Loja"
    QLabel* lblCodFab = nullptr;     // "Cód. Fabricante"
    QLabel* lblCodBarras = nullptr;  // "Cód. Barras"
    QLabel* lblUnidade = nullptr;    // "Unid."
    TEditValor* edtQuantidade = nullptr; // "Quantidade"
    TEditValor* edtValor = nullptr;      // "Valor"
    TEditDataHora* edtData = nullptr;    // "Data da Saída"
    QLineEdit* edtObs = nullptr;         // "Observações"
    QPushButton* BtnDarSaida = nullptr;  // "Dar saída"

public slots:
    void BtnDarSaidaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TSaiManual m_saida;
    bool m_aberta = false;
};
