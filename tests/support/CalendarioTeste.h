#pragma once
// Test support: an installation's own calendar file, the road a shop takes to follow a date the
// authority moved or a layout published after the release, and a calendar of the program's own
// for the tests of the calendar's choices.
#include "support/Ambiente.h"

#include <QByteArray>
#include <QString>

namespace CalendarioTeste {

// Writes the installation's Calendario.csv with the rows given ("regra;documento;de;ate;ambiente;
// valor;fonte" lines) after what the file already holds (the header when it is new). Each row
// amends the days it names; sRegra names the rule they are of, for the reader.
void Acrescenta(const TTesteInstalacao& inst, const QString& sRegra, const QByteArray& linhas);

// São Paulo's voiding of number ranges still answered, as an installation's rows say for the NF-e
// and the NFC-e (the shipped calendar ends it on 2026-11-11): for the tests of the voiding
// itself, whatever day the clock reads.
void InutilizacaoAtende(const TTesteInstalacao& inst);

// The layout code of a SPED year, as a shop adds it once its act is published.
void LeiauteSped(const TTesteInstalacao& inst, int iAno, const char* codigo);

// While it lives, the program's shipped rows are the given calendar text.
class TCalendarioDoPrograma {
public:
    explicit TCalendarioDoPrograma(const QByteArray& texto);
    ~TCalendarioDoPrograma();
    TCalendarioDoPrograma(const TCalendarioDoPrograma&) = delete;
    TCalendarioDoPrograma& operator=(const TCalendarioDoPrograma&) = delete;
};

} // namespace CalendarioTeste
