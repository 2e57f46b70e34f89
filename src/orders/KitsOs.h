#pragma once
// Kits on an order: the four operations the kit picker calls for each item it adds (a free or
// catalogue product, a free or catalogue service). Each reads its quantity, shows its own notices,
// writes and commits its line and brings the order's totals and net values in line before it
// returns, so a skipped item never stops the next ones. A catalogue product or service already on
// the order grows in quantity instead of getting a second line; free service lines never merge.
#include "core/Dinheiro.h"

#include <QString>

#include <functional>

class TDMPrincipal;
class TOs;

class TKitsOs {
public:
    TKitsOs(TDMPrincipal& principal, TOs& os);

    // True when a line was written.
    bool IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos dValor);
    bool IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos dValor, bool bAtuVal);
    bool IncluiItemKitSv(const QString& sQtd, const QString& sDescr, TCentavos dValor);
    bool IncluiItemKitCadSv(const QString& sQtd, int iCodSv, TCentavos dValor, bool bAtuVal);

    // "Incluir KIT": the edit and correction guards, the blocked-order question, a kit to offer.
    // True when the picker may open.
    bool PodeAbrir();

    // Called after a line was written, for the window to show the lines again.
    std::function<void(bool bServico)> Alterou;

private:
    bool leQtd(const QString& sQtd, double& dQtd);
    QString pagador() const;
    void depois(bool bServico);
    // The line written by `escrita` (false: skipped, its notice given) committed, then the order
    // brought in line; an engine refusal is told and skips the item.
    bool grava(bool bServico, const std::function<bool()>& escrita);

    TDMPrincipal& m_p;
    TOs& m_os;
};

#include "pickers/DestinoKit.h"

// The order as the kit picker's document: every item goes to the order's kit operations, and
// services are taken.
class TDestinoKitOs : public IDestinoKit {
public:
    explicit TDestinoKitOs(TKitsOs& kits) : m_kits(kits) {}
    bool IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos valor) override
    {
        return m_kits.IncluiItemKit(sQtd, sDescr, valor);
    }
    bool IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos valor, bool bAtuVal) override
    {
        return m_kits.IncluiItemKitCad(sQtd, iCodEst, valor, bAtuVal);
    }
    bool AceitaServicos() const override { return true; }
    bool IncluiItemKitSv(const QString& sQtd, const QString& sDescr, TCentavos valor) override
    {
        return m_kits.IncluiItemKitSv(sQtd, sDescr, valor);
    }
    bool IncluiItemKitCadSv(const QString& sQtd, int iCodSv, TCentavos valor, bool bAtuVal) override
    {
        return m_kits.IncluiItemKitCadSv(sQtd, iCodSv, valor, bAtuVal);
    }

private:
    TKitsOs& m_kits;
};
