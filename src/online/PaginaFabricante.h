#pragma once
// Pages of the maker that the program opens: only in the outside browser, and only an http or
// https address on the host of the maker's site (Online/Site) or of its online-service server
// (Suporte/Host), or below them, so that a row of the maker's database cannot send the shop to
// any page at all.
#include <QString>
#include <QUrl>

namespace PaginaFabricante {

// A page of the maker's online-service server (Suporte/Host) at that path (and query); invalid
// without the setting.
QUrl DoServico(const QString& sCaminho);
// The address when it is the maker's (under the host of Online/Site or of Suporte/Host); invalid
// otherwise.
QUrl DoFabricante(const QString& sEndereco);
// Opens it in the outside browser; false when it is not the maker's or the browser did not open.
bool Abre(const QString& sEndereco);

} // namespace PaginaFabricante
