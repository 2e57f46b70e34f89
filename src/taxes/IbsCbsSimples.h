#pragma once
// The Simples Nacional issuer's IBS and CBS on the NF-e and NFC-e (NT 2026.005, package PL_010h),
// from the calendar's day of its rule ibscbs.simples (2027, when the Simples pays them inside its
// monthly DAS). What a note carries is decided by the issuer's CRT and its regime for the IBS/CBS
// (the shop's setting, written as emit/tpRegimeIBSCBS):
//
//   CRT  regime  tpRegimeIBSCBS  gIBSCBS (regular)         gTribSN              cAtivSN
//   1    none    -               no                        gIBSSN and gCBSSN    yes
//   2    none    -               yes, the CBS at zero      gCBSSN               yes
//   1/2  1       1               yes                       no                   yes
//   3    none    -               yes                       no                   no
//   3    2       2               yes                       gIBSSN and gCBSSN    yes
//   3    3       3               yes                       gCBSSN               yes
//   3    4       4               yes                       no                   yes
//   4    -       -               no IBSCBS group at all, no IBSCBSTot, no vNFTot
//
// A line of CST 620 (fuel taxed once) keeps the regular treatment; a return (finNFe 4) mirrors the
// group of the item it returns. gTribSN's rates are the effective ones the shop's accountant gives
// (the settings), on the line's IBS/CBS base; each value rounded once to the cent; an item of
// activity 90 (not taxable) carries them at zero. Rates in ten-thousandths of a percent.
#include "core/Dinheiro.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace IbsCbsSimples {

// The calendar's rule of the matrix above.
inline const QString kRegra = QStringLiteral("ibscbs.simples");
// The road to the settings window, as the messages name it.
inline const QString kJanela = QStringLiteral(
    "Produtos > Cad. de Produtos > FISCAL > TRIBUTAÇÃO > ICMS > Incluir ou Alterar > IBS/CBS do Simples");
// The product's activity when its row says none.
inline const QString kAtividadePadrao = QStringLiteral("01");

struct TConfig {
    QString sTpRegime; // "", "1" to "4"
    qint64 pIbsSN = 0, pCbsSN = 0;
};
// The settings row; none when the shop never saved it.
std::optional<TConfig> Le(const QSqlDatabase& db);
// Written in one unit of work.
void Grava(const QSqlDatabase& db, const TConfig& c);

// The regimes (code, text as the windows show it): "" none and the layout's 1 to 4.
const QList<QPair<QString, QString>>& Regimes();
// The activities of the Simples (code, text).
const QList<QPair<QString, QString>>& Atividades();
// A product's activity (kAtividadePadrao when its row has none).
QString AtividadeDoProduto(const QSqlDatabase& db, int iCodEst);

// What the items of a note carry.
struct TGrupos {
    bool bNenhum = false;   // no IBSCBS at all (the MEI)
    bool bRegular = true;   // gIBSCBS
    bool bCbsZero = false;  // its CBS at a zero rate
    bool bTribSN = false;   // gTribSN with gCBSSN
    bool bIbsSN = false;    // and gIBSSN
    bool bAtividade = false; // prod/cAtivSN
    QString sTpRegime;      // emit/tpRegimeIBSCBS ("" not written)
};
// The matrix for the issuer's CRT (1 to 4) and regime; none, with the refusal in the user's words
// (sErro), for a regime that CRT cannot have.
std::optional<TGrupos> Grupos(int iCrt, const QString& sTpRegime, QString& sErro);

// An item's Simples values on its base.
struct TValores {
    qint64 pIbsSN = 0, pCbsSN = 0;
    TCentavos vIbsSN, vCbsSN;
};
TValores Calcula(TCentavos vBC, const TConfig& c, const QString& sAtividade);

} // namespace IbsCbsSimples
