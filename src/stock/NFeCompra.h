#pragma once
// A supplier's NF-e as the purchase import and an entry's XML read it: the access key, the
// header, the sender, the totals and every product block. The file is checked by a real parser
// first (well formed, no DTD, an NFe or nfeProc document), then read by the fiscal core's text
// reader; texts come out with their entities decoded and codes exactly as written, numbers in the
// layout's own form (a point before the decimals, whatever the station's regional settings).
#include "core/Dinheiro.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct TItemNFeCompra {
    int iPosicao = 0;        // ordinal of the product block in the file, counting from 1
    QString sCodProd;        // cProd
    QString sCodEan;         // cEAN; empty for "SEM GTIN"
    QString sCodEanTrib;     // cEANTrib; empty for "SEM GTIN"
    QString sDescricao;      // xProd
    QString sNcm;
    QString sUnidade;        // uCom
    double dQtd = 0;         // qCom
    double dValUni = 0;      // vUnCom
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
    QString sOrigem;         // orig
    QString sCst;            // CST as written (two digits)
    QString sCsosn;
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

    // Reads the document; false, with the refusal in sErro, for a file that is malformed, not an
    // NF-e, whose key is not a valid access key, or whose product block lacks qCom, vUnCom or
    // vProd as a number.
    bool Le(const QByteArray& dados, QString* sErro = nullptr);

    // A 44-digit access key whose check digit, state, month and CNPJ hold (or, for a person's
    // invoice, the zero-filled CPF of the sender).
    static bool ChaveValida(const QString& chave, const QString& cpf);

    // Texts shown on the invoice page.
    QString Ambiente() const;   // "PRODUÇÃO" / "HOMOLOGAÇÃO"
    QString Finalidade() const;
    QString FormaPagamento() const;
    QString Frete() const;
    bool Producao() const { return sTpAmb.trimmed() == QLatin1String("1"); }
};
