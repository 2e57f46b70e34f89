#pragma once
// The municipality picker's work (TFrmSelMunicipio): the search over TAB_MUN_CIP by state, IBGE
// code or name, and the row chosen, which the window returns to its opener.
#include "context/Enderecos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDMPrincipal;

class TSelMunicipio {
public:
    explicit TSelMunicipio(TDMPrincipal& principal) : m_p(principal) {}

    using TMunicipio = ::TMunicipio;

    // The 27 state abbreviations, AC to TO.
    static const QStringList& UFs();
    // The state searched: the state box trimmed, else the caller's sUF, else "SP".
    static QString UFDaPesquisa(const QString& sCmbUF, const QString& sUF);
    // A code (contained in CM_COD_IBGE, ordered by code) wins over a name (contained in the name
    // or in the unaccented name, ordered by name); neither lists the whole state by name. The
    // typed texts are bound, "%" and "_" acting as wildcards as typed.
    QList<TMunicipio> Pesquisa(const QString& sUFPesq, const QString& sCod, const QString& sDescricao);
    // The row chosen; no row shows "Nenhum município selecionado." and chooses nothing.
    std::optional<TMunicipio> Seleciona(const TMunicipio* municipio);

private:
    TDMPrincipal& m_p;
};
