#pragma once
// A supplier's NF-e as the purchase import and an entry's XML read it: the access key, the
// header, the sender, the totals and every product block. The file is checked by a real parser
// first (well formed, no DTD, an NFe or nfeProc document), then read by the NF-e model's reader
// TNFeR, so that it reads what any NF-e may be (prefixed names, blanks inside tags, comments and
// CDATA); texts come out with their entities decoded and made fit for the database's code page
// (Codificacao::Aproxima), codes through the layout's tables, numbers in the layout's own form (a
// point before the decimals, whatever the station's regional settings). A document whose product
// blocks do not add up to its products total is refused.
#include "core/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct TItemNFeCompra {
    int iPosicao = 0;        // ordinal of the product block in the file, counting from 1
    QString sCodProd;        // cProd
    QString sCodEan;         // cEAN; empty for "SEM GTIN"
    QString sCodEanTrib;     // cEANTrib; empty for "SEM GTIN"
    QString sDescricao;      // xProd
    QString sNcm;
    QString sCest;           // CEST, digits only; empty when the item has none
    QString sUnidade;        // uCom
    double dQtd = 0;         // qCom
    double dValUni = 0;      // vUnCom
    QString sUnidadeTrib;    // uTrib: the unit the taxes are worked in
    double dQtdTrib = 0;     // qTrib, in that unit
    TCentavos iValProd;      // vProd
    TCentavos iDesconto;     // vDesc
    TCentavos iFrete;        // vFrete
    TCentavos iSeguro;       // vSeg
    TCentavos iOutros;       // vOutro
    TCentavos iIcmsSt;       // vICMSST (vST) and its poverty fund vFCPST
    TCentavos iSt;           // vST (else vICMSST) alone, as a return carries it
    TCentavos iIcms;         // vICMS, the first of the item's tax group
    double dAliqIcms = 0;    // pICMS, likewise
    TCentavos iIpi;          // vIPI
    // The ST this item's goods bore before: what a resale of them as CST 60 or CSOSN 500 carries.
    // From the retained-ST elements when the supplier was itself substituted (vBCSTRet, pST,
    // vICMSSubstituto, vICMSSTRet), else from the ST the supplier retained on this sale (vBCST,
    // pICMSST with pFCPST, its own vICMS, vICMSST); zero when the item carries neither.
    TCentavos iBcStRetido, iIcmsSubstituto, iIcmsStRetido;
    double dAliqStRetido = 0;
    QString sOrigem;         // orig; empty for an item with ISSQN instead of ICMS
    QString sCst;            // CST (two digits), empty under a CSOSN
    QString sCsosn;
    bool bSomaTotal = true;  // indTot: vProd counts in the products total
};

struct TNFeCompra {
    QString sChave;          // the 44 digits
    QString sModelo, sNatOp, sTpAmb, sFinNFe, sIndPag, sSerie, sNumero;
    QDate dEmissao;          // dEmi or dhEmi; null when neither is a date
    QString sModFrete;

    // Sender.
    QString sCnpjCpf;
    bool bCpf = false;       // the sender is a person (CPF)
    QString sIe, sRazaoSocial, sFantasia, sLogradouro, sNumeroEnd, sBairro, sMunicipio, sCodMun, sUf, sCep,
        sTelefone;

    // Totals (ICMSTot).
    TCentavos iBcIcms, iIcms, iBcIcmsSt, iIcmsSt, iProdutos, iFrete, iSeguro, iDesconto, iII, iIpi, iPis,
        iCofins, iOutros, iTotal;
    // The reform's totals (IBSCBSTot: vIBS, vCBS, and vNFTot), zero for a note without them: the
    // entry keeps them, a regular-regime shop's credit.
    TCentavos iIbs, iCbs, iTotalComIbsCbs;

    QList<TItemNFeCompra> itens; // every product block, also those with no quantity
    int iItemSemNumeros = 0;     // after a refusal: the block whose qCom, vUnCom or vProd failed

    // The file's bytes, and their text (UTF-8, or else Windows-1252 as the fiscal core reads an
    // 8-bit file), which the entry keeps whole.
    QByteArray xml;
    QString Texto() const;
    // The text of an invoice's bytes by the same rule (a purchase entry keeps the bytes, CM_XML).
    static QString TextoDe(const QByteArray& bytes);

    // The one refusal of a file that is not a readable NF-e.
    static QString MsgNaoENFe();
    // The refusal of a file whose product block n lacks its quantity or values as numbers.
    static QString MsgItemSemNumeros(int n);
    // The refusal of product blocks whose vProd add up to another amount than the products total.
    static QString MsgItensNaoSomam(TCentavos iItens, TCentavos iTotal);
    // The refusal of items with tax codes the program does not know ("item 2: CST 99"): taken as
    // some other code, they would be booked wrong.
    static QString MsgCodigosDesconhecidos(const QStringList& codigos);
    // A credit or debit note (purpose 5 or 6) adjusts taxes of operations already made: no purchase.
    static QString MsgNotaDeAjusteTributario(bool bCredito);

    // The largest file the XML windows read: an NF-e the authority accepts is at most 500 KB.
    static constexpr qint64 kTamanhoMaximo = 1024 * 1024;
    // The bytes of the file at sCaminho; false, with the refusal in sErro, for a file that cannot
    // be read or is larger than kTamanhoMaximo (which is then not read at all).
    static bool LeArquivo(const QString& sCaminho, QByteArray& dados, QString& sErro);

    // Reads the document; false, with the refusal in sErro, for a file that is malformed or not
    // an NF-e, whose key is not a valid access key (the reason said), whose product block lacks
    // qCom, vUnCom or vProd as a number, or whose blocks do not add up to the products total.
    bool Le(const QByteArray& dados, QString* sErro = nullptr);

    // Empty for a 44-digit access key whose check digit, state, month and CNPJ hold, the CNPJ
    // being the issuer's (emitente: its CNPJ, or for a person's invoice its CPF, zero-filled in the
    // key); else what is wrong with it.
    static QString ConfereChave(const QString& chave, const QString& emitente);

    // Texts shown on the invoice page.
    QString Ambiente() const;   // "PRODUÇÃO" / "HOMOLOGAÇÃO"
    QString Finalidade() const;
    QString FormaPagamento() const;
    QString Frete() const;
    bool Producao() const { return sTpAmb.trimmed() == QLatin1String("1"); }
};
