#pragma once
// "SELECIONAR ORDEM DE SERVIÇO": a service order chosen by its number, or through the search
// ("Procurar OS"). The opener shows it modally and reads the order chosen afterwards (property
// escolha, a TDocumentoEscolhido). TFrmSelDocumento is what it shares with the sale picker
// TFrmSelecionarVenda.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "services/SelOS.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class TFrmSelDocumento : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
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

    // The document chosen here or through the search; empty until one is.
    std::optional<TDocumentoEscolhido> Documento() const { return m_escolha; }
    QVariant Escolha() const { return Janelas::Variante(m_escolha); }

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
    std::optional<TDocumentoEscolhido> m_escolha;
};

class TFrmSelOS : public TFrmSelDocumento {
    Q_OBJECT
public:
    explicit TFrmSelOS(TDMPrincipal& principal, QWidget* parent = nullptr);
};
