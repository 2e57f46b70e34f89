#pragma once
// The product lines of an open service order seen for their purchase side: the supplier, the
// supplier's invoice number and the purchase value of each line, typed over the lines (no line
// is added or deleted here). A line is stored when the user leaves its cell; before that a
// purchase value counts only on a product typed freely (not in the stock register), where it
// makes the purchase total, so the manual profit of such products can be reported.
#include "ui/Cadastro.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;

class TDetPeca {
public:
    TDetPeca(TDMPrincipal& principal, int iCodOS);
    ~TDetPeca();

    TCadastro& Cadastro() { return *m_cad; }
    void Abre() { m_cad->Abre(); } // the order's lines by CM_COD_POS

    // The grid's columns in order with their titles, and the three the user may type over.
    static const QStringList& Campos();
    static const QStringList& Titulos();
    static bool Editavel(const QString& campo);
    // The line's product is in the stock register (CM_COD_EST above 0).
    bool Cadastrado(int linha) const;

    struct TFornecedor {
        QString sRazao;
        QString sFantasia;
    };
    // Every supplier by company name, read again each time the choice is offered.
    QList<TFornecedor> Fornecedores();

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_cad;
};
