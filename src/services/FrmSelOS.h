#pragma once
// "SELECIONAR ORDEM DE SERVIÇO": a service order chosen by its number, or through the search
// ("Procurar OS"). The opener sets TDMPrincipal::iCodOs to 0, shows it modally and reads iCodOs
// (above 0: chosen) and iNumVndOS afterwards. TFrmSelDocumento is what it shares with the sale
// picker TFrmSelecionarVenda.
#include "services/SelOS.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class TFrmSelDocumento : public QDialog {
    Q_OBJECT
public:
    TFrmSelDocumento(TDMPrincipal& principal, TTipoDocumento tipo, QWidget* parent);

    TSelDocumento Selecao;

    QLineEdit* EdtNumero = nullptr;    // "Informe o número da OS:" / "... da VENDA:"
    QGroupBox* PnlDocumento = nullptr; // "ORDEM DE SERVIÇO" / "VENDA BALCÃO"
    QLineEdit* DbEdtNumero = nullptr;  // "Nr. OS" / "Nr. VENDA"
    QLineEdit* DbEdtCliente = nullptr;
    QLineEdit* DbEdtData = nullptr;    // "Data de Entrada" / "Data"
    QLineEdit* DbEdtVeiculo = nullptr; // orders only
    QLineEdit* DbEdtPlaca = nullptr;
    QLineEdit* DbEdtMontadora = nullptr;
    QLineEdit* DbEdtTotal = nullptr;   // sales only
    QPushButton* BtnProcurar = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void EdtNumeroEnter();
    void BtnProcurarClick();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraDocumento();
    TDMPrincipal& m_p;
    TTipoDocumento m_tipo;
    bool m_mostrada = false;
};

class TFrmSelOS : public TFrmSelDocumento {
    Q_OBJECT
public:
    explicit TFrmSelOS(TDMPrincipal& principal, QWidget* parent = nullptr);
};
