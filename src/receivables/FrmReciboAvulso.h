#pragma once
// "RECIBO AVULSO": loose receipts one at a time (TReciboAvulso does the work). The tab "Geral"
// edits the receipt; "Recebimentos" lists the payments of the invoice that received it.
#include "receivables/ReciboAvulso.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TEditValor;

class TFrmNovoRecAvulso : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoRecAvulso(TDMPrincipal& principal, QWidget* parent = nullptr);

    TReciboAvulso Recibo;
    TDadosReciboAvulso Atual; // the receipt loaded or being inserted
    bool Editando() const { return m_editando; }

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EdtLocalizar = nullptr; // "Número:"
    QLineEdit *EdtNumero = nullptr, *EdtData = nullptr, *EdtRazao = nullptr, *EdtCnpj = nullptr, *EdtIe = nullptr,
              *EdtTel = nullptr, *EdtEmail = nullptr, *EdtEnd = nullptr, *EdtNumEnd = nullptr, *EdtCmpEnd = nullptr,
              *EdtProveniente = nullptr, *EdtExtenso = nullptr, *EdtVeiculo = nullptr, *EdtPlaca = nullptr,
              *EdtCor = nullptr, *EdtAno = nullptr;
    TEditValor* EdtValor = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QLabel* LblStatus = nullptr;
    QPushButton *BtnPrimeiro = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr, *BtnUltimo = nullptr,
                *BtnNovo = nullptr, *BtnSalvar = nullptr, *BtnCancelarEdicao = nullptr, *BtnImpressao = nullptr,
                *BtnAtualizar = nullptr, *BtnCancelar = nullptr, *BtnReabrir = nullptr, *BtnReceber = nullptr,
                *BtnSelCli = nullptr;
    QTableWidget* GrdRecebimentos = nullptr;

    // Loads the receipt (the form is left as it is when there is none).
    void Carrega(int iCodRec);

public slots:
    void BtnPrimeiroClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnUltimoClick();
    void BtnNovoClick();
    bool BtnSalvarClick();
    void BtnCancelarEdicaoClick();
    void BtnImpressaoClick();
    void BtnAtualizarClick();
    void BtnCancelarClick();
    void BtnReabrirClick();
    void BtnReceberClick();
    void BtnSelCliClick();
    void EdtLocalizarReturn();
    // A double click on a payment ticks or unticks its "Baixa".
    void GrdRecebimentosDblClick(int iLinha);

protected:
    void showEvent(class QShowEvent* e) override;

private:
    void mostra();           // Atual into the controls, the status and the payments
    void leTela();           // the controls into Atual
    void estado();           // buttons as browsing or editing
    bool entraEdicao();      // the edit guard before the first change
    void campoEditado();
    TDMPrincipal& m_p;
    bool m_editando = false;
    bool m_mostrando = false;
};
