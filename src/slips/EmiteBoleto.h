#pragma once
// The issue of an invoice's bank slips ("EMISSÃO DE BOLETO", TFrmNovoEmiteBoleto) without the
// window. The checks of "Gerar Boletos" in their order (each told with caption "Aviso" and the
// field to focus); then the issue: every instalment's our-number drawn and its slip built and
// checked by the bank (a refusal at any of them writes nothing), and only then one unit of work
// writes the instalment plan, one "BLT" receivable per instalment with its finance entry, the
// group code "<first key>-1" on all of them, and one TAB_BLT_EMI row per slip.
#include "receivables/EdtParcelaBlt.h"
#include "slips/Boletos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TNovoEmiteBoleto {
public:
    explicit TNovoEmiteBoleto(TDMPrincipal& principal) : m_p(principal) {}

    // set by the opener
    bool bFatura = false;
    int iCodFatura = -1;
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    int iCodCli = -1;
    int iCodOs = -1; // an order's balance (bFatura clear): the receivables are the order's
    QString sEmail;

    // the window's fields
    Boletos::TSacadoBoleto sacado;
    int iCodCfg = -1;
    QDate DatePgt, DateVenc;
    QString sValor, sParcelas = QStringLiteral("1"), sNumDoc;
    QString sLinha1, sLinha2, sLinha3;

    // The customer's name, document, address and e-mail (CM_MAIL_CLI, else CM_MAIL2_CLI).
    void CarregaCliente();
    // The settings row chosen first: the first marked "S", else the last; -1 when there is none.
    static int ConfigInicial(const QList<Boletos::TLinha>& cfgs);

    // The checks. The count of instalments and the total in dValor; -1 after a refusal, with the
    // field in sCampo ("EdtRazSoc", "EdtCNPJ", "EdtValorBoleto", "EdtParcela" ...).
    int Valida(QString& sCampo);
    double dValor = 0;

    // The plan of one instalment: "1/1", the whole amount, the document as typed.
    QList<TParcelaBoleto> UmaParcela() const;
    // The issue of the plan; the our-numbers issued. Empty after a refusal told (the bank's
    // message, or the database's), with nothing written.
    QStringList Emite(const QList<TParcelaBoleto>& plano);
    // The group the instalment editor stored the plan under (-1: none yet); the issue stores the
    // plan again under it, and removes it when the issue is refused.
    int iCodCtrPlano = -1;
    // The receivables' group code of the last issue ("5210-1").
    QString sCodParc;
    // Whether the slips just issued are offered for print or PDF now: not those of an invoice
    // that has no number yet while their message names it ("[NUMERO]"), which would print
    // without it; the invoice's conclusion offers them, named (TFrmOptionImpBoleto).
    bool ImprimeAoEmitir() const;

private:
    void descartaPlano();
    bool recusa(const QString& sTexto, const char* sCampo, QString& sCampoRecusado);
    TDMPrincipal& m_p;
};
