#pragma once
// The NF-e reader: the text of one NFe or nfeProc (with its protocol) read back into a TNFe,
// group by group through the text reader. It does not validate the document: missing or unknown
// values read as empty, zero or the code tables' first value (an item's unknown tax code is
// listed too: CodigosNaoLidos). A broken XML, a missing Id or versao,
// a malformed item number or retTransp municipality raise EZvDFeException, and then the document
// is left exactly as it was: the text is read into a copy that replaces it only when complete.
#include "dfe/core/Leitor.h"
#include "dfe/nfe/NFe.h"

#include <QStringList>

class TNFeR {
public:
    explicit TNFeR(TNFe& nfe);

    // Reads Leitor().Arquivo (8-bit text) into the document; true when done.
    bool LerXml();
    TLeitor& Leitor() { return m_leitor; }
    TNFe& NFe() { return m_nfe; }
    // The items' tax codes (ICMS, IPI, PIS, COFINS, ISSQN) the last read met and its tables do not
    // know, each "item N: tag code"; such a code was read as its table's fallback, so the document
    // is not to be taken as it reads.
    const QStringList& CodigosNaoLidos() const { return m_codigosNaoLidos; }

private:
    void lerIdentificacao(TNFe& nfe);
    void lerIde(TNFe& nfe);
    void lerPartes(TNFe& nfe);
    void lerItens(TNFe& nfe);
    void lerItem(TNFe& nfe, TLeitor& item);
    void lerImpostoItem(const TNFe& nfe, TLeitor& item, TDetCollectionItem& det);
    void lerTotalTranspCobr(TNFe& nfe);
    void lerPagamentosAdicionais(TNFe& nfe);
    void lerAssinaturaProtocolo(TNFe& nfe);

    TLeitor m_leitor;
    TNFe& m_nfe;
    QStringList m_codigosNaoLidos;
};
