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
