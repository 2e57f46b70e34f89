#pragma once
// The state's tax benefit code of an NF-e or NFC-e item (cBenef, I05f; NT 2019.001): a state that
// requires it names, in the calendar (rule "nfe.cbenef.<uf>"), the ICMS CSTs whose items must carry
// a code from a day on (rule N12-85, rejection 930); a code given with a CST of no benefit is
// refused there too (rule I05f-10, rejection 928). CST 90 ("other") may go either way. A code is
// the state's two letters and six or eight characters, or "SEM CBENEF" (the schema's pattern);
// where the installation keeps the state's table (cBenef.csv in the installation folder:
// uf;cbenef;csts;descricao, see referencia/cbenef), the code must be one of its rows for that CST.
#include <QDate>
#include <QString>
#include <QStringList>

namespace BeneficioFiscal {

// The CSTs that require a code in the state on that day and environment ("P", "H", empty for
// either); empty when the state requires none.
QStringList CstsComCodigo(const QString& sUF, const QDate& dia, const QString& sAmbiente = {});

// Why the code (empty for none) cannot go with an item of that CST issued in the state that day;
// empty when it can. sItem names the item in the sentence ("O produto PASTILHA").
QString Recusa(const QString& sUF, const QString& sCST, const QString& sCodigo, const QDate& dia,
               const QString& sAmbiente = {}, const QString& sItem = {});

// The codes the installation's table lists for the state and CST (each "code - description").
QStringList Codigos(const QString& sUF, const QString& sCST);

} // namespace BeneficioFiscal
