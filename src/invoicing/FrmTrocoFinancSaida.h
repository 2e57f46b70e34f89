#pragma once
// "TROCO - FINANCEIRO SAÍDA": change given as a paid outflow. "Pago em:" (the server's date),
// "Valor:" (what is still to define), "Meio de Pagamento:", "Banco/Conta debitado:" (every
// account by name), "Número do Doc.:" and "Histórico:", with "Categoria:" "FATURA", "Descrição:"
// "TROCO" and "Tipo de saída:" "OUTRAS SAÍDAS" shown read-only. Nothing is written before
// "Salvar"; "Cancelar" asks first; closing otherwise drops the edit. Accepted when saved.
// Rules: TTrocoFinancSaida.
#include "invoicing/TrocoFinancSaida.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TEditData;
class TEditValor;

class TFrmTrocoFinancSaida : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(double dValor READ valor WRITE setValor)
public:
    explicit TFrmTrocoFinancSaida(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodFatura = -1;
    int iCodCli = -1;
    TCentavos dValor;
    double valor() const { return dValor.Reais(); }
    void setValor(double v);

    TTrocoFinancSaida& Logica() { return m_logica; }

    TEditData* EdtPagoEm = nullptr;
    TEditValor* EdtValor = nullptr;
    QComboBox* CmbMeioPgt = nullptr;
    QComboBox* CmbBcoCta = nullptr;
    QLineEdit* EdtNumDoc = nullptr;
    QPlainTextEdit* MemoHistorico = nullptr;
    QLineEdit* EdtCategoria = nullptr;
    QLineEdit* EdtDescricao = nullptr;
    QLineEdit* EdtTipoSaida = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void FormShow();
    void BtnSalvarClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TTrocoFinancSaida m_logica;
    bool m_mostrada = false;
};
