#pragma once
// The order as a 48-column receipt on a thermal printer: Bematech MP (by a named configuration of
// TAB_CFG_IMP_MP) or Daruma. The blocks are built from the same data as the roll receipts
// (ImpOs::Carrega); each block is one send to the printer.
#include "orders/ImpOs.h"

#include <QString>
#include <QStringList>

class TDMPrincipal;

namespace ImpOs {

// The product's location, as the output window shows it, meaning it has none.
inline constexpr const char* kSemLocalizacao = "Sem registro de localização";

// What the receipt prints besides the order: locations[i] is the location of d.produtos[i]
// (missing or kSemLocalizacao: none); they print only with bImpLoc.
struct TOpcoesTermica {
    bool bImpLoc = false;
    QStringList localizacoes;
};

// The blocks in program text (the drivers convert them to the Windows ANSI code page).
QStringList BlocosBematech(const TDadosTexto& d, const TOpcoesTermica& op = {});
QStringList BlocosDaruma(const TDadosTexto& d, const TOpcoesTermica& op = {});

// The order printed on the Bematech configuration named sNomeCfg; a missing configuration or a
// printer that does not open is told under "Aviso". True when sent.
bool ImprimeBematech(TDMPrincipal& principal, int iCodOs, const QString& sNomeCfg, const TOpcoesTermica& op = {});
// The order printed on the Daruma printer; a printer that does not answer is told. True when sent.
bool ImprimeDaruma(TDMPrincipal& principal, int iCodOs, const TOpcoesTermica& op = {});
// The same over data already read.
bool ImprimeBematech(TDMPrincipal& principal, const TDadosTexto& d, const QString& sNomeCfg, const TOpcoesTermica& op = {});
bool ImprimeDaruma(TDMPrincipal& principal, const TDadosTexto& d, const TOpcoesTermica& op = {});
// Blocks already built (the budget's receipt too) on the configuration named sNomeCfg.
bool ImprimeBlocosBematech(TDMPrincipal& principal, const QStringList& blocos, const QString& sNomeCfg);

// The Bematech configurations of the list (by name) and the one bound to this PC for the kind
// ("ORDEM DE SERVIÇO"); the binding row is created when missing and its key returned in
// iCodCtrImpMP. sSelecionada is empty when nothing is bound.
struct TConfigsMP {
    int iCodCtrImpMP = 0;
    QStringList nomes;
    QString sSelecionada;
};
TConfigsMP CarregaConfigMP(TDMPrincipal& principal, const QString& sTipo);

} // namespace ImpOs
