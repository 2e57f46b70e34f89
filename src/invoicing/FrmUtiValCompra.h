#pragma once
// "UTILIZAR VALE COMPRA": the voucher that pays an invoice, typed by its number (leading zeros
// may be left out) or chosen in the finder TFrmLocValeCompra; "Utilizar" makes it the window's
// choice (property escolha, a TValeCompra) and closes with OK, only while it is "EMITIDO".
// Rules: TUtiValCompra.
#include "invoicing/ValeCompra.h"
#include "context/Escolha.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrmUtiValCompra : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmUtiValCompra(TDMPrincipal& principal, QWidget* parent = nullptr);

    QVariant Escolha() const { return Janelas::Variante(m_uti.Escolha()); }

    QLineEdit* EdtNumero = nullptr;
    QPushButton* BtnLocalizar = nullptr;
    QLineEdit* EdtNumVale = nullptr;
    QLineEdit* EdtEmissao = nullptr;
    QLineEdit* EdtValorVale = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* BtnUtilizar = nullptr;

    const TValeCompra& Vale() const { return m_uti.Vale; }

public slots:
    void EdtNumeroEnter();
    void BtnLocalizarClick();
    void BtnUtilizarClick();

private:
    void mostra();
    TDMPrincipal& m_p;
    TUtiValCompra m_uti;
};
