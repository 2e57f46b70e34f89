#pragma once
// The pages of the maker's online manual. The site is a setting (Instalacao::PaginaDoSite); only
// the paths are the program's. Kept here, below the windows, since the functions module points to
// a topic too, not only the settings window.
#include <QUrl>

namespace Manual {

// The step-by-step page of one topic; invalid without the maker's site in the settings.
QUrl Pagina(int iTopico);
// The video lessons.
QUrl GuiaReferencia();

} // namespace Manual
