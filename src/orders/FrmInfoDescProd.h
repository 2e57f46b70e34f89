#pragma once
// "INFORME A DESCRIÇÃO DO PRODUTO": the one-line prompt for the description of an item that is not
// in the catalogue (a free consumable, a loose product). With bGeral, "OK" (or Enter) leaves the
// text in the main module's sDescrProd, in capitals and without the punctuation LimpaString
// takes out, and closes with OK; "CANCELAR" (or Esc) closes with Cancel.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TfrmInfoDescProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bGeral MEMBER bGeral)
    // Without bGeral the opener (the kit builder) reads the description here once "OK" closed.
    Q_PROPERTY(QString sDescr MEMBER sDescr)
public:
    explicit TfrmInfoDescProd(TDMPrincipal& principal, QWidget* pai = nullptr);

    bool bGeral = false;
    QString sDescr;

    QLineEdit* EdtDescricao = nullptr;
    QPushButton* BtnOk = nullptr;       // "OK"
    QPushButton* BtnCancelar = nullptr; // "CANCELAR"

    // The description as it is handed back.
    static QString DescricaoInformada(const QString& sTexto);

public slots:
    void BtnOkClick();
    void BtnCancelarClick();

private:
    TDMPrincipal& m_p;
};
