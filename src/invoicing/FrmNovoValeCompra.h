#pragma once
// "NOVO VALE COMPRA": the issue of a purchase voucher. The opener sets iCodCli (-1: none, the
// user may pick a customer), dValor, bBloqValor and bDevolucao; "Gerar" saves the voucher,
// prints it (a refund at once on the report, otherwise as this PC is set to print "VALE COMPRA")
// and closes with OK, the new voucher the window's choice (property escolha, a TValeCompra). With
// bNaConclusao (the change of a voucher) "Gerar" saves and prints nothing: the choice is the
// voucher asked for (a TValeAEmitir), and the invoice's conclusion issues and prints it. Closing
// any other way saves nothing and chooses nothing. Rules: TNovoValeCompra.
#include "invoicing/ValeCompra.h"
#include "context/Escolha.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TEditValor;

class TFrmNovoValeCompra : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(double dValor READ valor WRITE setValor)
    Q_PROPERTY(bool bBloqValor MEMBER bBloqValor)
    Q_PROPERTY(bool bDevolucao MEMBER bDevolucao)
    Q_PROPERTY(bool bNaConclusao MEMBER bNaConclusao)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmNovoValeCompra(TDMPrincipal& principal, QWidget* parent = nullptr);

    QVariant Escolha() const { return bNaConclusao ? Janelas::Variante(m_vale.Pedido()) : Janelas::Variante(m_vale.Escolha()); }

    int iCodCli = -1;
    TCentavos dValor;
    double valor() const { return dValor.Reais(); }
    void setValor(double v) { dValor = TCentavos::DeReais(v); }
    bool bBloqValor = false;
    bool bDevolucao = false;
    bool bNaConclusao = false; // the change of a voucher: nothing saved here, the conclusion issues it

    QLabel* LblEmissao = nullptr;
    QLineEdit* EdtNome = nullptr;
    QPushButton* BtnCliente = nullptr;
    QLineEdit* EdtCnpj = nullptr;
    TEditValor* EdtValor = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* BtnGerar = nullptr;

public slots:
    void FormShow();
    void BtnClienteClick();
    void BtnGerarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void bloqueia(QLineEdit* e);
    TDMPrincipal& m_p;
    TNovoValeCompra m_vale;
    bool m_mostrado = false;
};
