#pragma once
// The switch of an NF-e's recipient to another customer, supplier or insurer ("ALTERAR
// DESTINATÁRIO PARA"), without the window: the codes the header ends with, the lines the log
// keeps of it, and the switch itself saved at once.
#include <QString>
#include <QStringList>

class TPrepNFe;

// In this order: the log's names are listed by it.
enum class TTipoDestinatarioNFe { Cliente, Fornecedor, Seguradora };

// The header's three party codes (CM_COD_CLI, CM_COD_FOR, CM_COD_SEG); 0 or less is none.
struct TPartesNFe {
    int iCodCli = -1;
    int iCodFor = -1;
    int iCodSeg = -1;
    bool operator==(const TPartesNFe&) const = default;
};

// The codes after the switch: the chosen party, -1 in the two other kinds.
TPartesNFe PartesDestinatarioNFe(TTipoDestinatarioNFe tipo, int iNovo);

// The lines logged under "ALTEROU DEST DA NFE" for document iCodDanfe switched from `antes` to
// party iNovo of that kind: one from the issuer when it had no party at all, else one per earlier
// party of the two other kinds; an earlier party of the same kind writes none.
QStringList LogDestinatarioNFe(TTipoDestinatarioNFe tipo, int iCodDanfe, TPartesNFe antes, int iNovo);

// The switch of the prepared document: the edit guard (false, told, when the document is sent),
// the codes set, the destination worked out from the new party's state and the header saved in one
// unit of work; the log lines once it is stored. Throws TErroBanco.
bool AlteraDestinatarioNFe(TPrepNFe& prep, TTipoDestinatarioNFe tipo, int iNovo);
