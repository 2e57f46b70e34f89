#pragma once
// "ENDEREÇO DE COBRANÇA": one billing address of a customer, opened by the customer register with
// iCodCli and iCodEnd (0 or less for a new address). "Salvar" and "Cancelar" close with OK; the
// register reloads its list. The work is TEndCobr's.
#include "customers/EndCobr.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TFrmEndCobr : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodEnd MEMBER iCodEnd)
public:
    explicit TFrmEndCobr(TDMPrincipal& principal, QWidget* parent = nullptr);
    TEndCobr& Endereco() { return m_end; }

    int iCodCli = -1;
    int iCodEnd = -1;

    QLineEdit* EdtCliente = nullptr;
    QComboBox* CmbTipo = nullptr;
    QPushButton* BtnTipo = nullptr;
    QLineEdit* EdtLogradouro = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtCEP = nullptr;
    QPushButton* BtnCEP = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QLineEdit* EdtCidade = nullptr;
    QPushButton* BtnMunicipio = nullptr;
    QComboBox* CmbUF = nullptr;
    QLineEdit* EdtTel1 = nullptr;
    QLineEdit* EdtTel2 = nullptr;
    QLineEdit* EdtContato = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnCEPClick();
    void BtnMunicipioClick();
    void BtnTipoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void paraTela();
    void daTela();
    bool tenta(const std::function<void()>& acao);
    TDMPrincipal& m_p;
    TEndCobr m_end;
    bool m_aberto = false;
    bool m_abrindoMunicipio = false; // the picker is open or about to open
};
