// Placeholder: replaced by the support actions' own file.
#include "fiscal/controle/SuporteCtrNF.h"

// Answers the support actions with empty bodies that change nothing, and reads the value of an XML
// element by plain text search.
void TSuporteCtrNF::Semprotocolodeautorizao1Click() {}
void TSuporteCtrNF::Comprotocolodeautorizao1Click() {}
void TSuporteCtrNF::ComXML1Click() {}
void TSuporteCtrNF::RelaodeXMLcomprotocolodeautorizao1Click() {}
void TSuporteCtrNF::AlterarXML1Click() {}
void TSuporteCtrNF::AlterarChavedaNota1Click() {}
void TSuporteCtrNF::AlterarNmero1Click() {}
void TSuporteCtrNF::Alterardatadeemisso1Click() {}
void TSuporteCtrNF::ExcluiressaNFe1Click() {}
void TSuporteCtrNF::DesvincularOSVenda1Click() {}
QString TSuporteCtrNF::DevolveValorNode(const QString& sNode, const QString& sXML)
{
    // Only an opening tag without attributes matches. For "cStat" in "<cStat>100</cStat>" the
    // value starts at 7, the next "<" is at 10, and mid(7, 3) gives "100".
    const qsizetype i = sXML.indexOf(QLatin1Char('<') + sNode + QLatin1Char('>'));
    if (i < 0)
        return QStringLiteral("N/A");
    const qsizetype de = sXML.indexOf(QLatin1Char('>'), i) + 1;
    const qsizetype ate = sXML.indexOf(QLatin1Char('<'), de);
    return sXML.mid(de, ate < 0 ? -1 : ate - de);
}
