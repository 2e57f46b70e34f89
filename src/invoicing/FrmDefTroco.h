#pragma once
// "DEFINIÇÃO DO TROCO": the change of an invoice given back in other ways than cash. The boxes
// "TOTAL DO TROCO NA FATURA", "TOTAL DE TROCO DEFINIDO" and "TOTAL DE TROCO A DEFINIR", the grid
// of defined change ("Data", "Meio de pagamento", "Valor", "Detalhes"), and the buttons
// "Adicionar" ("Financeiro (Saída)", "Vale compra", "Não pago"), "Opções" ("Apagar",
// "Desvincular", "Cancelar Vale Compra") and "Fechar". The options act on the grid's current
// row. Rules: TDefTroco (invoicing/DefTroco.h), whose DefTroco::Abre is how receiving opens it.
#include "invoicing/DefTroco.h"

#include <QDialog>

#include <functional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmDefTroco : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(double dTroco READ troco WRITE setTroco)
    Q_PROPERTY(bool bVisualizar MEMBER bVisualizar)
public:
    explicit TFrmDefTroco(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodFatura = -1;
    int iCodCli = -1;
    TCentavos dTroco;
    double troco() const { return dTroco.Reais(); }
    void setTroco(double v);
    bool bVisualizar = false;

    TDefTroco& Logica() { return m_logica; }

    QLineEdit* EdtTroco = nullptr;    // "TOTAL DO TROCO NA FATURA"
    QLineEdit* EdtDefinido = nullptr; // "TOTAL DE TROCO DEFINIDO"
    QLineEdit* EdtDefinir = nullptr;  // "TOTAL DE TROCO A DEFINIR"
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QMenu* PopAdicionar = nullptr;
    QAction* FinanceiroSada1 = nullptr;
    QAction* Valecompra1 = nullptr;
    QAction* Nopago1 = nullptr;
    QPushButton* BtnOpcoes = nullptr;
    QMenu* PopOpcoes = nullptr;
    QAction* Apagar1 = nullptr;
    QAction* Desvincular1 = nullptr;
    QAction* CancelarValeCompra1 = nullptr;
    QPushButton* BtnFechar = nullptr;

public slots:
    void FormShow();
    void FinanceiroSada1Click();
    void Valecompra1Click();
    void Nopago1Click();
    void Apagar1Click();
    void Desvincular1Click();
    void CancelarValeCompra1Click();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int linhaAtual() const;
    void mostra();
    void age(const std::function<void()>& acao);
    TDMPrincipal& m_p;
    TDefTroco m_logica;
    QStandardItemModel* m_modelo = nullptr;
    bool m_mostrada = false;
};
