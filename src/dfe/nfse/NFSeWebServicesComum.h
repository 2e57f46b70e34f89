#pragma once
// Small helpers the NFS-e operations' sources share.
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

#include <initializer_list>

namespace zvnfs::operacoes {

template <class T>
inline bool Em(T valor, std::initializer_list<T> lista)
{
    for (T x : lista)
        if (valor == x)
            return true;
    return false;
}

inline QString DeclaracaoUtf8() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

// A day count as the summaries show it; empty for none.
inline QString DataHoraTexto(double dias)
{
    return dias == 0 ? QString() : ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(dias));
}

// Frees the operation's message builder when the step that made it ends, whatever happens.
template <class Ptr>
struct TLiberaGerador {
    Ptr& g;
    ~TLiberaGerador() { g.reset(); }
};

} // namespace zvnfs::operacoes
