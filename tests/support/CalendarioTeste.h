#pragma once
// Test support: an installation's own calendar file, the road a shop takes to follow a date the
// authority moved or a layout published after the release.
#include "support/Ambiente.h"

#include <QByteArray>
#include <QString>

namespace CalendarioTeste {

// Writes the installation's Calendario.csv with the shipped rows of the rule (the file replaces a
// rule whole, so a shop copies them) and the rows given ("regra;documento;de;ate;ambiente;valor;fonte"
// lines), after what the file already holds.
void Acrescenta(const TTesteInstalacao& inst, const QString& sRegra, const QByteArray& linhas);

// São Paulo's voiding of number ranges still answered, as an installation's rows say for the NF-e
// and the NFC-e (the shipped calendar ends it on 2026-11-11): for the tests of the voiding
// itself, whatever day the clock reads.
void InutilizacaoAtende(const TTesteInstalacao& inst);

// The layout code of a SPED period not yet published when the program shipped, as a shop adds it.
void LeiauteSped(const TTesteInstalacao& inst, int iAno, const char* codigo);

} // namespace CalendarioTeste
