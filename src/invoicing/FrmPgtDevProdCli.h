#pragma once
// "PAGAMENTO DA DEVOLUÇÃO": how the money of a customer return goes back (rules: TPgtDevProdCli,
// PgtDevProdCli.h). The opener of a product return sets iCodDev, iCodFatura and dTotDevolucao;
// the reversal of a deposit sets bEstornaSinal with iCodFaturaSinal, iCodPK and sTipo ("OS" or
// "VENDA"), and the window then makes the deposit's return as it shows, closing itself (rejected)
// when there was nothing paid to give back. It leaves only by "Concluir" (accepted) or, for a
// deposit, "Cancelar"; its close button and Esc say "Necessário concluir a devolução.".
//
// "DEVOLUÇÃO - CONTA À PAGAR" (TFrmPgtDevCtaPagar): dValor in; on "Lançar" accepted with the
// account and the amount as its choice (property escolha, a TEstornoConta; TPgtDevCtaPagar).
#include "invoicing/PgtDevProdCli.h"
#include "context/Escolha.h"
#include "ui/DialogoTrancado.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmPgtDevProdCli : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodDev MEMBER iCodDev)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(double dTotDevolucao READ totDevolucao WRITE setTotDevolucao)
    Q_PROPERTY(bool bEstornaSinal MEMBER bEstornaSinal)
    Q_PROPERTY(int iCodFaturaSinal MEMBER iCodFaturaSinal)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
public:
    explicit TFrmPgtDevProdCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodDev = -1;
    int iCodFatura = -1;
    TCentavos dTotDevolucao;
    double totDevolucao() const { return dTotDevolucao.Reais(); }
    void setTotDevolucao(double v);
    bool bEstornaSinal = false;
    int iCodFaturaSinal = -1;
    int iCodPK = -1;
    QString sTipo;

    TPgtDevProdCli& Logica() { return m_logica; }

    // the invoice
    QGroupBox* GrpFatura = nullptr;
    QLabel* LblNumero = nullptr;
    QLabel* LblData = nullptr;
    QLabel* LblAcrescimos = nullptr;
    QLabel* LblDescontos = nullptr;
    QLabel* LblSubTotal = nullptr;
    QLabel* LblTotal = nullptr;
    // the customer ("DADOS DO CLIENTE" / "DADOS DO SACADO")
    QGroupBox* GrpCliente = nullptr;
    QLabel* LblNomeCli = nullptr;
    QLabel* LblCnpjCli = nullptr;
    QPushButton* BtnVerCadastro = nullptr;
    // "RECEBIMENTOS LANÇADOS"
    QGroupBox* GrpRecebimentos = nullptr;
    QTableView* GridPgt = nullptr;
    QLabel* LblDetalhe = nullptr;
    QPushButton* BtnDevolverSelecionado = nullptr;
    // the refund rows
    QGroupBox* GrpDevolucao = nullptr;
    QTableView* GridPgtDev = nullptr;
    QPushButton* BtnAdicionarContaPagar = nullptr;
    QPushButton* BtnGerarValeCompra = nullptr;
    QPushButton* BtnRemoverSelecionado = nullptr;
    // totals and the way out
    QLineEdit* EdtTotDevolver = nullptr;  // "Total a devolver"
    QLineEdit* EdtTotDevolvido = nullptr; // "Total devolvido"
    QPushButton* BtnInstrucoes = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void FormShow();
    void BtnVerCadastroClick();
    void BtnDevolverSelecionadoClick();
    void BtnAdicionarContaPagarClick();
    void BtnGerarValeCompraClick();
    void BtnRemoverSelecionadoClick();
    void BtnConcluirClick();
    void BtnCancelarClick();
    void GridPgtCellClick();

protected:
    void showEvent(QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void mostra();
    void mostraDevolucao();
    int linha(QTableView* grade) const;
    void fecha(bool bOk);
    TDMPrincipal& m_p;
    TPgtDevProdCli m_logica;
    QStandardItemModel* m_pagamentos = nullptr;
    QStandardItemModel* m_devolucao = nullptr;
    bool m_mostrada = false;
};

class TFrmPgtDevCtaPagar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(double dValor READ valor WRITE setValor)
    Q_PROPERTY(QVariant escolha READ escolha)
public:
    explicit TFrmPgtDevCtaPagar(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCentavos dValor;
    double valor() const { return dValor.Reais(); }
    void setValor(double v) { dValor = TCentavos::DeReais(v); }
    QLineEdit* EdtValor = nullptr;
    QComboBox* CmbBcoCta = nullptr;
    QPushButton* BtnCadBco = nullptr; // "..."
    QPushButton* BtnLancar = nullptr;

public slots:
    void FormShow();
    void BtnCadBcoClick();
    void BtnLancarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void enche();
    QVariant escolha() const { return Janelas::Variante(m_logica.Escolha()); }
    TDMPrincipal& m_p;
    TPgtDevCtaPagar m_logica;
    bool m_mostrada = false;
};
