#pragma once
// The two instalment editors without their widgets.
//
// TEdtParcela, "EDITAR PARCELAMENTO": the rows of one series of finance entries (TAB_CONTAS whose
// CM_COD_PARCELAMENTO is the key of instalment 1), in key order; a row is posted with its due
// date, value and document number, refused (told, nothing written) without a due date or with
// a value not above 0.
//
// TEdtParcelaBltFornec, "PARCELAS": the parts one split into slips or own cheques just wrote (not
// the form's earlier parts of the payment, which would count against this split's total), their
// good-for date, reminder and value; a row posted is mirrored again in the ledger and the
// payment's totals follow, in one unit of work. "Faltando:" is the split's total less the sum of
// the listed values, in cents.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TEdtParcela {
public:
    explicit TEdtParcela(TDMPrincipal& principal) : m_p(principal) {}

    int iCodParc = -1;
    struct TLinha {
        int iCodConta = -1;
        QString sParcela;
        QDate vencimento;
        TCentavos valor;
        QString sNumDoc;
    };
    QList<TLinha> Linhas;

    void Le();
    // Row iLinha posted with the typed values ("dd/MM/yyyy", a number as Texto::LeNumero reads
    // it); false (told) when refused.
    bool Grava(int iLinha, const QString& sVencimento, const QString& sValor, const QString& sNumDoc);

private:
    TDMPrincipal& m_p;
};

class TEdtParcelaBltFornec {
public:
    explicit TEdtParcelaBltFornec(TDMPrincipal& principal) : m_p(principal) {}

    int iCodPgt = -1;
    QString sFormaPgt;
    TCentavos total;
    int iParcelas = 0;
    // The split's parts; empty: every part of the form in the payment.
    QList<int> Chaves;

    struct TLinha {
        int iCod = -1;
        QString sParcela;
        QDate bomPara, lembrete;
        TCentavos valor;
    };
    QList<TLinha> Linhas;
    TCentavos lancado, falta;

    void Le();
    bool Grava(int iLinha, const QString& sBomPara, const QString& sLembrete, const QString& sValor);
    // "Restaurar padrão": the total shared out again (the n-th row takes what the rows before it
    // left); "Carregar Lembretes": each reminder on its good-for date.
    void RestauraPadrao();
    void CarregaLembretes();
    // "Confirmar": true when nothing is missing or left over, else told.
    bool Confirma();

private:
    void gravaLinha(const TLinha& l);
    TDMPrincipal& m_p;
};
