#pragma once
// The address pickers of the send window: one of a customer's (or supplier's) addresses, or another
// one typed. The windows TFrmSelEmailCliente and TFrmSelEmailFornec show them; the answer goes
// to the sender's sEmailCliSel, which TEmail::SelecionaEmailCliente / SelecionaEmailFornec hand back.
#include <QList>
#include <QString>

class TDMPrincipal;

class TSelEmail {
public:
    TSelEmail(TDMPrincipal& principal, bool bFornecedor);

    struct TEndereco {
        QString sContato; // "E-MAIL 1", "E-MAIL 2", "E-MAIL SPED" or the contact's name
        QString sEmail;   // may be empty
    };
    // The record's code and name (empty when there is no such record) and its addresses.
    void Le(int iCodigo, QString& sNome, QList<TEndereco>& enderecos) const;
    // The address of a grid row chosen: the notice, empty when it may be used (the picker then
    // closes with it). bVazia: the grid has no row.
    static QString ConfereDaGrade(bool bVazia, const QString& sEmail);
    // Another address typed: the notice, empty when valid (then kept as a known address).
    QString ConfereAvulso(const QString& sTexto) const;

private:
    TDMPrincipal& m_p;
    bool m_bFornecedor;
};
