#pragma once
// The RPS number of every NFS-e family, one rule: in one unit of work the settings row's counter
// goes up by one (the row stays held by the update, so one station at a time gets a number and
// none is given twice) and the RPS takes it, with the day (and time) of issue and the family's
// batch, only while it still has no number. An RPS another station numbered meanwhile keeps its
// own and the counter goes back: no number is spent without an RPS, none left as a gap.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

// How a family numbers: its tables, the columns that take the number and its batch.
struct TNumeracaoRpsNFSe {
    QString sTabelaCfg; // one settings row, whose key sChaveCfg is 1
    QString sChaveCfg;
    QString sTabelaRps;
    QString sChaveRps;
    QStringList colunasNumero = {QStringLiteral("CM_NUM_RPS")};
    // The counter: CM_NUM_RPS_ATU, or FGMAISS's CM_NUM_CTR kept as text.
    QString sContador = QStringLiteral("CM_NUM_RPS_ATU");
    bool bContadorTexto = false;
    // The row still without a number (an INTEGER column: IS NULL).
    QString sSemNumero = QStringLiteral("COALESCE(TRIM(CM_NUM_RPS), '') = ''");
    bool bData = true; // CM_DAT_EMI written with the number
    bool bHora = true; // and CM_HOR_EMI
    // The batch (CM_NUM_LOTE) given with the number, in the same unit while the settings row is
    // held; empty when there is none. A batch that could not be given (empty text) numbers nothing.
    std::function<QString(const QDate& dia)> lote = {};
};

enum class TNumeroRps {
    Numerado,        // the RPS took the next number
    NumeradoEmOutra, // another station numbered it first: its number stands, the counter kept
    SemContador,     // no settings row (or a counter that is not a number), or no batch given
};

// The RPS numbered; a database error goes to the caller, nothing of it written.
TNumeroRps NumeraRps(TDMPrincipal& principal, const TNumeracaoRpsNFSe& numeracao, int iCodRps);
