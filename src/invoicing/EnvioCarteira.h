#pragma once
// The send of one document (a service order, the deductible of an insured order, a counter sale
// or a receipt) to its customer's portfolio ("CARTEIRA"), and the debt acknowledgement printed
// for it ("ENVIO PARA CARTEIRA"). TFrmEnvioParaCarteira shows it.
//
// What goes to the portfolio is the document's value less the deposits already paid for it; it
// must fit in the customer's available limit (CM_LIM_CSG less the orders and sales already in the
// portfolio). The send is one unit of work: the customer's row is locked, the limit is read again
// under that lock, and the document is taken by the cash screen's conditional update (from
// "CAIXA" in cash mode, from "EM ABERTO" in automatic mode) with its row-count check. So two
// stations sending the same document send it once, and two documents of one customer never pass
// the limit together. The acknowledgement prints after the commit; a printer failure is told and
// leaves the send done.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPrintGNRDialog;
struct TRotinasRecibo;

// The customer as the window shows it; money in cents.
struct TClienteCarteira {
    bool bExiste = false;
    QString sRazao;  // CM_RAZ_SOC
    QString sCnpj;   // CM_CNPJ_CLI as stored
    QString sPessoa; // CM_PES_SOA: "J" company, else a person
    TCentavos iLimite;   // CM_LIM_CSG
    TCentavos iCarteira; // orders and sales already in the portfolio
    TCentavos Disponivel() const { return iLimite - iCarteira; }
    bool Juridica() const { return sPessoa.trimmed() == QLatin1String("J"); }
};

// Who signs: code below 1 is the customer in person, "O PRÓPRIO".
struct TRepresentanteCarteira {
    int iCodRep = -1;
    QString sNome;
    QString sCpf;
    bool Proprio() const { return iCodRep < 1; }
};

// The document as it is sent; money in cents.
struct TDocumentoCarteira {
    QString sTipo; // "OS", "FRANQUIA", "VENDA" or "RECIBO"
    int iCodPK = -1;
    int iCodCli = -1;
    QString sNumero;
    QString sCliente;
    QString sComplemento;
    TCentavos iTotal; // the deductible of an insured order, else the document's total
    TCentavos iSinal; // deposits already paid for it
    TCentavos Envio() const { return iTotal - iSinal; }
    bool Valido() const { return iCodPK > 0 && !sTipo.isEmpty(); }
};

// The outputs whose debt text differs.
enum class TSaidaDivida { Relatorio, Bobina, Bobina89, Termica };

// What the acknowledgement shows.
struct TReciboCarteira {
    TClienteCarteira cliente;
    TRepresentanteCarteira representante;
    TDocumentoCarteira documento;
    QDate emissao; // the server's date when left invalid
};

class TEnvioCarteira {
public:
    explicit TEnvioCarteira(TDMPrincipal& principal);

    // What the opener sets.
    bool bCaixaAuto = false; // automatic mode: the document is still "EM ABERTO"
    int iCodCxa = -1;
    int iCodCli = -1;
    int iCodRepre = -1;
    QString sTipo;
    int iCodPK = -1;

    // The status the document must have to be sent: "EM ABERTO" in automatic mode, else "CAIXA".
    QString StatusOrigem() const;

    TClienteCarteira Cliente() const;
    TRepresentanteCarteira Representante() const;
    // The document in that status (invalid when it is not in it).
    TDocumentoCarteira Documento(const QString& sStatus) const;
    TDocumentoCarteira Documento() const { return Documento(StatusOrigem()); }

    // "Enviar": the limit (its notice), the question, the send as one unit of work (the limit read
    // again under the customer's lock; a lost claim gives the other-cash notice), then the
    // acknowledgement. True when the document went to the portfolio.
    bool Enviar();

    // The acknowledgement's routines for the print family.
    TRotinasRecibo Rotinas(const TReciboCarteira& recibo);
    // One copy on a roll of 32, 40, 48 or 60 columns, five line feeds and the cut.
    void EscreveRecibo(TPrintGNRDialog& imp, int iColunas, const TReciboCarteira& recibo);
    // The Bematech and Daruma blocks (48 columns, lines ended by a line feed).
    QStringList BlocosRecibo(const TReciboCarteira& recibo);
    // The one paragraph the customer signs, as each output writes it.
    static QString TextoDivida(TSaidaDivida saida, const TDocumentoCarteira& d);

    static QString kMsgLimite();
    static QString kMsgOutroCaixa();

private:
    TDMPrincipal& m_p;
};
