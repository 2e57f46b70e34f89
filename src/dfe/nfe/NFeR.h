#pragma once
// The NF-e reader: the text of one NFe or nfeProc (with its protocol) read back into a TNFe,
// group by group through the text reader. It does not validate the document: missing or unknown
// values read as empty, zero or the code tables' first value. A broken XML, a missing Id or versao,
// a malformed item number or retTransp municipality raise EZvDFeException, and then the document
// is left exactly as it was: the text is read into a copy that replaces it only when complete.
#include "dfe/core/Leitor.h"
#include "dfe/nfe/NFe.h"

class TNFeR {
public:
    explicit TNFeR(TNFe& nfe);

    // Reads Leitor().Arquivo (8-bit text) into the document; true when done.
    bool LerXml();
    TLeitor& Leitor() { return m_leitor; }
    TNFe& NFe() { return m_nfe; }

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
};
