#pragma once
// A window opened to choose something keeps its choice itself and hands it to its opener: it shows
// it as the read-only Qt property "escolha" (Q_PROPERTY(QVariant escolha READ ...)), empty until it
// closes with OK, and the opener reads it with AbreEscolha before the window is freed. Nothing of
// the choice passes through the shared module, so a cancelled window leaves nothing behind and two
// openers never read each other's choice.
//
// A choice of several parts is a small struct declared beside the logic it belongs to (never in a
// window's header, which other folders may not include) and made a Qt metatype
// (Q_DECLARE_METATYPE) so it travels in the property. An opener whose tests stand in for the window
// takes a hook returning a TResposta: a hook that returns only the dialog's result (an int) still
// fits, and gives no choice.
#include "context/Janelas.h"

#include <QList>
#include <QVariant>

#include <optional>

namespace Janelas {

inline constexpr const char* kPropriedadeEscolha = "escolha";

struct TResposta {
    TResposta(int iResultado = -1, QVariant escolha = {}) : iResultado(iResultado), escolha(std::move(escolha)) {}

    int iResultado;   // the dialog's result; -1 when the class is not built
    QVariant escolha; // what the window chose, read before it was freed

    // Closed with OK and chose something.
    bool Escolheu() const;
    // The choice as T when there is one; nothing when the window was cancelled or chose nothing.
    template <class T>
    std::optional<T> Escolha() const
    {
        if (!Escolheu() || !escolha.canConvert<T>())
            return std::nullopt;
        return escolha.value<T>();
    }
    // The picks of a window that takes several, each confirmed where it was made (a finder's list
    // with its quantities): they stand however the window closed, OK, Esc or its close button, as
    // the finder's user expects; empty when it picked nothing or the class is not built.
    template <class T>
    QList<T> Escolhidos() const
    {
        if (!escolha.canConvert<QList<T>>())
            return {};
        return escolha.value<QList<T>>();
    }
};

// The window shown modally and freed, as AbreModal, with its choice.
TResposta AbreEscolha(const QString& classe, TDMPrincipal& principal, QWidget* pai, const Propriedades& propriedades = {},
                      const QString& sAviso = kIndisponivel);
// AbreEscolha over the window of `pai`, which is dimmed while the child is open.
TResposta AbreEscolhaEsmaecido(const QString& classe, TDMPrincipal& principal, QWidget* pai,
                               const Propriedades& propriedades = {}, const QString& sAviso = kIndisponivel);

// What a window shows in its property: the value, or an empty variant when it chose nothing.
template <class T>
QVariant Variante(const std::optional<T>& escolha)
{
    return escolha ? QVariant::fromValue(*escolha) : QVariant();
}

} // namespace Janelas
