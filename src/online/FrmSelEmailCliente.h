#pragma once
// "SELECIONE O E-MAIL DO CLIENTE" and its twin "Selecione o e-mail do Fornecedor": one of the
// record's addresses from the grid, or another one typed. The answer goes to the sender's
// sEmailCliSel. Logic: TSelEmail.
#include "online/SelEmail.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelEmailCliente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    explicit TFrmSelEmailCliente(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = 0;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNome = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* wwDBLookupCombo1 = nullptr; // "Para outro e-mail (Avulso)"

    // The answer so far (empty: none).
    QString Resposta() const;

public slots:
    void Button1Click();
    void wwDBLookupCombo1Enter();

protected:
    TFrmSelEmailCliente(TDMPrincipal& principal, bool bFornecedor, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    virtual int codigo() const { return iCodCli; }

    TDMPrincipal& m_p;
    TSelEmail m_logica;
    bool m_bMostrada = false;
};

class TFrmSelEmailFornec : public TFrmSelEmailCliente {
    Q_OBJECT
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
public:
    explicit TFrmSelEmailFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodFor = 0;

protected:
    int codigo() const override { return iCodFor; }
};
