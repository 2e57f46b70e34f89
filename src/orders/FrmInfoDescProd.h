#pragma once
// "INFORME A DESCRIÇÃO DO PRODUTO": the one-line prompt for the description of an item that is not
// in the catalogue (a free consumable, a loose product). "OK" (or Enter) takes the text, in
// capitals and without the punctuation LimpaString takes out, as the window's choice (a QString;
// context/Escolha.h) and closes with OK; "CANCELAR" (or Esc) closes with Cancel.
#include <QDialog>
#include <QVariant>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TfrmInfoDescProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TfrmInfoDescProd(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sDescr; // the description taken by "OK"

    // The description once "OK" took it; empty before.
    QVariant Escolha() const;

    QLineEdit* EdtDescricao = nullptr;
    QPushButton* BtnOk = nullptr;       // "OK"
    QPushButton* BtnCancelar = nullptr; // "CANCELAR"

    // The description as it is handed back.
    static QString DescricaoInformada(const QString& sTexto);

public slots:
    void BtnOkClick();
    void BtnCancelarClick();

private:
    bool m_bTomada = false;
};
