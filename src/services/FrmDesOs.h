#pragma once
// "DEFINIR DESCONTO": the general or differentiated discount of the order or budget iCodOS. The
// window stores everything itself (TDesOs); the opener reloads its order afterwards. The general
// discount closes it with OK; the differentiated ones leave it open for the other kind.
#include "services/DesOs.h"

#include <QDialog>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDMPrincipal;

class TFrmDesOs : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(bool bOrc MEMBER bOrc)
public:
    TFrmDesOs(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmDesOs() override;

    int iCodOS = -1;   // the order's CM_COD_OS
    bool bOrc = false; // a budget: no payment-control row

    QGroupBox* GrpTipo = nullptr;
    QRadioButton* RbGeral = nullptr;
    QRadioButton* RbDiferenciado = nullptr;

    QStackedWidget* PgcGeral = nullptr; // the general box, or a blank panel over it
    QGroupBox* GrpGeral = nullptr;
    QLineEdit* EdtTotOS = nullptr;
    QLineEdit* EdtPorc = nullptr;
    QLineEdit* EdtValor = nullptr;
    QLineEdit* EdtDesc = nullptr;
    QPushButton* BtnLancDesGer = nullptr;
    QWidget* PnlBranco = nullptr;

    QStackedWidget* PgcDiferenciado = nullptr; // the products and services boxes, or the notice over them
    QGroupBox* GrpProdutos = nullptr;
    QLineEdit* EdtTotPC = nullptr;
    QLineEdit* EdtPorcPc = nullptr;
    QLineEdit* EdtDesPc = nullptr;
    QLineEdit* EdtTotDesPC = nullptr;
    QLabel* LblDescAtualPC = nullptr;
    QPushButton* BtnLancDesPC = nullptr;
    QGroupBox* GrpServicos = nullptr;
    QLineEdit* EdtTotSV = nullptr;
    QLineEdit* EdtPorcSV = nullptr;
    QLineEdit* EdtDesSv = nullptr;
    QLineEdit* EdtTotDesSV = nullptr;
    QLabel* LblDescAtualSV = nullptr;
    QPushButton* BtnLancDesSV = nullptr;
    QLabel* PnlInfo = nullptr;

    TDesOs* Logica() { return m_logica.get(); }

public slots:
    void RbGeralClick();
    void EdtPorcChange();
    void EdtValorChange();
    void EdtPorcPcChange();
    void EdtDesPcChange();
    void EdtPorcSVChange();
    void EdtDesSvChange();
    void BtnLancDesGerClick();
    void BtnLancDesPCClick();
    void BtnLancDesSVClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void porcentagem(TDesOs::TCaixa caixa, QLineEdit* porc, QLineEdit* desconto);
    void valor(QLineEdit* valor, QLineEdit* desconto);
    void lanca(TDesOs::TCaixa caixa, QLineEdit* desconto);
    void mostraAtuais();
    // A box of the differentiated discount: its total, percentage, amount, discount to store,
    // current discount and button, named in that order after the box itself.
    QGroupBox* caixaDiferenciada(QWidget* pai, const std::array<const char*, 7>& nomes, const QString& titulo,
                                 const QString& rotuloTotal, const std::array<QLineEdit**, 4>& campos, QLabel*& atual,
                                 QPushButton*& botao);

    TDMPrincipal& m_p;
    std::unique_ptr<TDesOs> m_logica;
    bool m_ajustando = false;
};
