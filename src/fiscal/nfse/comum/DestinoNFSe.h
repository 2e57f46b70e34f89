#pragma once
// The one answer to "where does this note go, and how": for the company, a day and the settings'
// environment, the family (the national emitter or the provider the city list names for the
// company's municipality), the national DPS's layout, the emitter's address and the
// codes its IBS/CBS group carries. The engine's settings row decides first (CM_PADRAO_NAC, the
// codes of its national tab), then the city list (the installation's own copy in NFSE\ before the
// shipped one); a municipality the list lacks issues in the national standard. The preparation,
// the send, the control list and the print ask it, so they never disagree.
#include "dfe/nfse/NFSeNacional.h"

#include <QDate>
#include <QString>

class QSqlDatabase;

struct TDestinoNFSe {
    QString sCodMun;           // the company's IBGE municipality
    QString sProvedor;         // the city list's provider there, as the list writes it; "Nenhum" when none
    bool bNacional = false;    // the national emitter: chosen in the settings, or no provider listed
    bool bProducao = false;    // the settings' environment
    // The national standard's, for that day and regime:
    QString sLeiaute;          // the DPS layout (one of zvnfs::Nacional::kLeiaute…)
    bool bIbsCbs = false;      // its IBSCBS group goes
    QString sBase;             // the emitter's base address (the installation's host, else the emitter's)
    zvnfs::Nacional::TIbsCbs ibsCbs; // the services' class and its CST, the default operation indicator
    QString sNbs;              // the NBS of a service without its own (nine digits; blank none)
    // Where the municipality's parameters on the national system give the ISS rate (the DPS of a
    // shop outside the Simples then leaves the rate out).
    bool bAliquotaDoMunicipio = false;

    // What the engine's module calls the family: "nacional", or the provider in lower case.
    QString Familia() const;
};

namespace DestinoNFSe {

// dCompet decides the IBS/CBS group (by the regime); dEnvio, the day the DPS goes (invalid: the
// competence), its layout.
TDestinoNFSe Para(const QSqlDatabase& db, const QDate& dCompet, bool bSimples = false, const QDate& dEnvio = {});

// The emitter's base address of the settings' environment, as Para gives it, without the rest of
// the resolution (what each request to the emitter needs).
QString Base(const QSqlDatabase& db);

// The provider the city list names for an IBGE municipality ("Nenhum" when none, or when the
// name is no provider the engine knows); Fortaleza's own name stands for its Ginfes layout.
QString ProvedorDaCidade(const QString& sCodMun);
// Whether the parameters of that municipality on the national system give the ISS rate (as the
// NFS-e settings of a shop there recorded it).
bool AliquotaDoMunicipio(const QSqlDatabase& db, const QString& sCodMun);
// The city list read: the installation's copy (NFSE\Cidades.ini, any case) before the shipped one.
QString ArquivoCidades();

// The national defaults of a blank setting.
inline constexpr const char* kClassePadrao = "000001";
inline constexpr const char* kIndOpPadrao = "100301";

} // namespace DestinoNFSe
