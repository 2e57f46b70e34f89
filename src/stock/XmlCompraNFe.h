#pragma once
// A supplier's NF-e XML as the stock windows read it (the XML of an entry, the return from an
// entry): the document is parsed first without network access or DTD, so that a malformed file
// or one that is no NF-e (no "infNFe", an access key that does not check) is refused whole;
// then header, totals, sender and each product block are read by the fiscal reader, blocks cut
// as the NF-e lays them out, numbers in the XML's own form ("." decimals).
#include <QDate>
#include <QList>
#include <QString>

namespace XmlCompraNFe {

inline const QString kNaoEhNFe = QStringLiteral("O arquivo XML selecionado não é uma NF-e ou está com problemas.");

struct TItem {
    int iNum = 0; // position of the product block, from 1, counting blocks not kept too
    QString cProd, cEAN, cEANTrib, xProd, NCM, uCom, CST, CSOSN;
    double qCom = 0, vUnCom = 0, vProd = 0, vDesc = 0, vFrete = 0, vSeg = 0, vOutro = 0;
    double vIPI = 0, vST = 0, vICMS = 0, pICMS = 0;
};

struct TNFe {
    QString sChave; // the 44 digits
    QString nNF, serie, natOp, tpAmb, modFrete;
    QDate dEmi; // dEmi, or the date of dhEmi in the later layouts; invalid when neither
    // Totals of ICMSTot.
    double vBC = 0, vICMS = 0, vBCST = 0, vST = 0, vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vII = 0, vIPI = 0,
           vPIS = 0, vCOFINS = 0, vOutro = 0, vNF = 0;
    // Sender.
    QString sCnpjCpf, sIE, sRazao, sFantasia, sEndereco, sNumero, sBairro, sMunicipio, sCodMun, sUF, sCEP, sFone;
    // Product blocks with a quantity above 0, in file order.
    QList<TItem> itens;
};

// False with the reason in sErro (kNaoEhNFe for a file that is not an NF-e, or a product block
// whose qCom, vUnCom or vProd is missing or no number); nfe is filled only on true.
bool Le(const QString& sXML, TNFe& nfe, QString& sErro);

} // namespace XmlCompraNFe
