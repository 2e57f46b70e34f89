#pragma once
// The kinds of outgoing e-mail. Their names are stored data (the standard texts per kind, the
// send log), so they are spelled exactly as they are stored and never reordered.
#include <QString>
#include <QStringList>

enum class TtipoEmails {
    tpOS, tpSvOrc, tpSvOrcAvu, tpVnd, tpOrc, tpGeral, tpGeralInterno, tpPedidoProd, tpCtrVndCli,
    tpRelatOS, tpHistVec, tpCtrPgtFun, tpExtratoCart, tpPedidoOrc, tpCadEmpresa, tpBoleto, tpCadCli,
    tpRelatCli, tpNFE, tpReciboOS, tpPagtosCli, tpRevisao, tpNFSE, tpCCe, tpSAT
};

namespace EmailTipos {

inline constexpr int kQtdTiposEmail = 25;

// "tpCadCli" ... exactly as stored.
QString TipoEmailToString(TtipoEmails tipo);
// The kind of that exact name (case included); ok false, and tpGeral, for a text that names
// none (such as "tpNFSe", which differs from tpNFSE in case).
TtipoEmails StringToTipoEmail(const QString& sTexto, bool* ok = nullptr);
// The caption users see ("ENVIO FICHA DO CLIENTE"); empty for tpNFSE.
QString DevolveFiltroTipoEmail(TtipoEmails tipo);
// Every name in order, joined with ";".
QString EnumValuesToString();

} // namespace EmailTipos
