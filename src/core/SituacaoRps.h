#pragma once
// The state of an NFS-e's RPS, one for every family, and the code each family's table stores for
// it, as data beside the state: most families (TAB_RPS_ZV and the others' CM_SITU_RPS, SigCorp's
// CM_STA_TUS) two letters, São Paulo (TAB_CAD_NFSE.CM_STA_TUS) three, FGMAISS
// (TAB_RPS_FGMAISS.CM_STA_TUS) words, where rows marked by hand in older versions may hold
// "CANCELADA", read as cancelled too. "PR" and "EV" are letters of the NF-e batch status too, which
// the source check reads in fiscal/: the RPS code goes through this table.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TSituacaoRps {
    Preparado, // made and not sent
    Enviado,   // sent, its note not there yet (São Paulo: the lot accepted, the note's number and
               // code not fetched yet)
    Emitido,   // the note issued
    Cancelado,
};

// The codes one family's table stores: a column of the state table.
class TCodigosRps {
public:
    enum class TColuna { DuasLetras, SaoPaulo, FgMaiss };
    constexpr explicit TCodigosRps(TColuna coluna) : m_coluna(coluna) {}

    QString Codigo(TSituacaoRps situacao) const;
    // The state of a column's text (padding taken off); ok false for a text the family lacks.
    TSituacaoRps Situacao(bool& ok, const QString& texto) const;
    // True when the text is that state's code.
    bool Eh(const QString& texto, TSituacaoRps situacao) const;
    // Every state's code, in the enumeration's order.
    QStringList Todos() const;
    // Every code read as that state: the one written, then the older ones still read.
    QStringList Lidos(TSituacaoRps situacao) const;
    // "PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"; empty for a code the family lacks.
    QString Texto(const QString& sCodigo) const;

    bool operator==(const TCodigosRps&) const = default;

private:
    TColuna m_coluna;
};

namespace CodigosRps {
inline constexpr TCodigosRps kDuasLetras{TCodigosRps::TColuna::DuasLetras}; // "PR", "EV", "EM", "CA"
inline constexpr TCodigosRps kSaoPaulo{TCodigosRps::TColuna::SaoPaulo};     // "PRE", "ENV", "EMT", "CAN"
inline constexpr TCodigosRps kFgMaiss{TCodigosRps::TColuna::FgMaiss}; // "PREPARADA", "ENVIADO", "EMITIDO", "CANCELADO"
} // namespace CodigosRps

// The two-letter code most families store (CodigosRps::kDuasLetras), for Codigos() and its kin.
QString Codigo(TSituacaoRps situacao);
