#pragma once
// The two ready-made catalogues the import window offers: the maker's ("ZAVOR") and the parts
// distributor CHG's ("CHG"). Each is a ";"-separated file N.csv beside the program, read by a
// layout of the same name that the program writes itself. Asking for one either takes the file
// already on disk as the pending import, or writes the layout and hands the download of N.csv
// to the main window (its "LYT" state), which reports "LYTOK" or "LYTFAIL".
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class TDMPrincipal;

namespace Catalogos {

enum class TCatalogo { Zavor, Chg };

struct TDefCatalogo {
    QString sNome;              // the layout's name and the file's N
    QString sPerguntaArquivo;   // asked when N.csv is already on disk
    QString sDescricao;         // confirmed before anything is written
    QString sPerguntaSubstitui; // asked when the layout exists
    QList<QPair<QString, int>> campos; // field code and position, in order
};
const TDefCatalogo& Definicao(TCatalogo c);

// The layout N written with the catalogue's fields ("CSV", register "PROD", not a price update):
// made when missing, its fields replaced when it exists, in one unit. Its key. Throws TErroBanco.
int GravaLayout(TDMPrincipal& p, TCatalogo c);
// The key of the layout of that name, or -1.
int ChaveLayout(TDMPrincipal& p, const QString& sNome);

enum class TResultado {
    Nada,            // the user stopped it
    ArquivoNoDisco,  // the file on disk is the pending import: the import window resumes it
    DownloadPedido,  // the layout is written and the download asked: the import window closes
};

// The whole request, its questions through the notices of p (caption "Pergunta"): the file on
// disk, the description, the layout. The file on disk is never deleted here: a download that
// arrives complete takes its place and keeps it as N.csv.OLD. Throws TErroBanco.
TResultado Pede(TDMPrincipal& p, TCatalogo c);

// How the import window hands the download to the main window: the main window plugs it in
// (the layout's name to download, "LYT", the update timer). Unset, a request only writes the layout.
std::function<void(const QString& sNome)>& PedeDownload();

} // namespace Catalogos
