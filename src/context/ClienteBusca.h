#pragma once
// The customer the quick finder "LOCALIZAR CLIENTE" (TFrmLoccli) or its fingerprint window
// (TFrmLocCliDigital) chose: the window's choice (context/Escolha.h), which every opener reads
// from its reply, so a finder closed without a choice leaves nothing behind. Declared here, below
// the registers, because the frames and the SMS list open the finder too.
#include "context/Escolha.h"

#include <QMetaType>
#include <QString>

#include <optional>

class QWidget;
class TDMPrincipal;

struct TClienteBusca {
    int iCodCli = 0; // CM_COD_CLI
    QString sNome;   // CM_RAZ_SOC
};
Q_DECLARE_METATYPE(TClienteBusca)

namespace ClienteBusca {

// The customer a finder's reply holds: nothing when it was cancelled or holds no code above 0.
inline std::optional<TClienteBusca> DaResposta(const Janelas::TResposta& resposta)
{
    const std::optional<TClienteBusca> c = resposta.Escolha<TClienteBusca>();
    return c && c->iCodCli > 0 ? c : std::nullopt;
}

// The quick finder over `pai` (its window dimmed meanwhile with bEsmaecido), opened by class name
// with the opener's options so a test may stand in for it: the customer chosen, or nothing.
inline std::optional<TClienteBusca> Escolhe(TDMPrincipal& principal, QWidget* pai, const Janelas::Propriedades& propriedades,
                                            bool bEsmaecido)
{
    const QString classe = QStringLiteral("TFrmLoccli");
    return DaResposta(bEsmaecido ? Janelas::AbreEscolhaEsmaecido(classe, principal, pai, propriedades)
                                 : Janelas::AbreEscolha(classe, principal, pai, propriedades));
}

} // namespace ClienteBusca
