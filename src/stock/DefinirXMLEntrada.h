#pragma once
// Attaching a supplier's NF-e XML to a purchase entry: each entry line is tied to its XML item by
// the item's position (CM_NUM_ITE_XML) and given a CFOP of entry for the tax books; the header
// takes the XML, its access key and CM_TEM_NFE "S" only once every line checks.
#include "stock/NFeCompra.h"

#include <QList>
#include <QString>

class TDMPrincipal;

// A supplier's NF-e as an entry's windows read it (attaching it, returning from it): only the
// product blocks with a quantity above 0, each keeping its position in the file; the code in
// capitals, the description and unit cut to the entry's columns. False with the refusal in sErro
// (nfe untouched).
bool LeNFeDaEntrada(const QString& sXML, TNFeCompra& nfe, QString& sErro);

class TDefinirXMLEntrada {
public:
    struct TLinhaEntrada {
        int iCodIte = -1;
        int iNumIteXml = 0; // 0: not tied yet
        QString sCfop;
        double dQtd = 0;
        QString sCodPec, sDesIte, sNcm;
        double dValUni = 0, dDesc = 0, dCustoUni = 0;
    };

    explicit TDefinirXMLEntrada(TDMPrincipal& principal);

    // Reads the XML; false with the notice told (nothing is written).
    bool Carrega(int iCodEntrada, const QString& sXML);
    const TNFeCompra& NFe() const { return m_nfe; }
    const QList<TLinhaEntrada>& Linhas() const { return m_linhas; }
    void ReleLinhas();

    // The checks of a line's "CFOP SPED" (empty passes): its notice, or empty.
    static QString ConfereCfop(const QString& sCfop);
    // Saves a line's item number and CFOP (each saved line stays saved); false with the notice.
    bool SalvaLinha(int iCodIte, int iNumIteXml, const QString& sCfop);
    // "Concluir": checks every line in order, then writes the header. False with the notice.
    bool Conclui();

private:
    TDMPrincipal& m_p;
    int m_iCodEntrada = -1;
    QString m_sXML;
    TNFeCompra m_nfe;
    QList<TLinhaEntrada> m_linhas;
};
