#pragma once
// One NF-e from several service orders and counter sales of one customer (the customer history's
// "Prepara Doc. Danfe"): one header with the exit defaults, one link row per source in
// TAB_CTR_DANFE (the other source codes -1), and each source's lines added by AdcionaOS or
// AdcionaVenda, a product or service of one unit price met again merged into one line.
//
// The list is text: each entry "OS:" or "VND:", the decimal code and ";" ("OS:12;OS:15;VND:7;").
// An entry whose kind contains "OS" is a service order; any other is a sale.
#include <QList>
#include <QString>

class TPrepNFe;

struct TEntradaLoteNFe {
    bool bOS = false; // a service order (CM_COD_OS), else a sale (CM_COD_VND)
    int iCodigo = 0;
};

// The entries of the list in their order.
QList<TEntradaLoteNFe> LeListaLoteNFe(const QString& sLista);
// The list as GeraLoteNFe takes it.
QString MontaListaLoteNFe(const QList<TEntradaLoteNFe>& entradas);

// One unit of work: true with the document in prep (iCodDanfeCriada); false when nothing was made
// (the reason shown), and nothing stays in the database. A sale enters only when bProd. The
// caller clears prep.bDevolucao and sets sPadrao "SAÍDA" and iCodCli first.
bool GeraLoteNFe(TPrepNFe& prep, const QString& sLista, bool bSaida, bool bProd, bool bServ, int iSelCli);
