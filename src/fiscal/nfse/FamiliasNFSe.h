#pragma once
// The NFS-e families: a municipality's system name (TFrmFuncoes::DevolveSistemaNFSE: "ZV" for the
// NFS-e engine's cities, "NAODISP" for a city without a row, else the family of TAB_CAD_MUN_NFSE's
// CM_SIS_TMA) gives its settings table and window, its preparation window, its RPS table and its
// control list. A family whose windows are not in this program yet is told as unavailable with
// its name, never passed over in silence.
#include <QString>

class QWidget;
class TDMPrincipal;

namespace FamiliasNFSe {

inline const QString kSemSistema = QStringLiteral("NAODISP");
inline const QString kMotor = QStringLiteral("ZV");

struct TFamilia {
    const char* sSistema;
    const char* sTabelaCfg;
    const char* sJanelaCfg;
    const char* sJanelaPrep;
    const char* sTabelaRps;
    const char* sChaveRps; // the table's state column and codes are the state writer's (TabelasRpsNFSe)
    bool bDesconto; // the RPS carries the services discount (else it is given what is paid, no discount)
    const char* sJanelaLista;
    // The preparation window finds the order's RPS itself, and asks itself about a cancelled one
    // (the engine's TFrmPrepNFSeZv); for the others the dispatch does.
    bool bRpsNaJanela = false;
};

// The family of a system name (compared exactly); null for a name no family has.
const TFamilia* Familia(const QString& sSistema);

// The system of the company's municipality (TAB_CAD_AUT.CM_COD_MUN).
QString SistemaDaEmpresa(TDMPrincipal& principal);

// "Essa função não está disponível…" and the line "Sistema de NFS-e do município: " + the name.
QString TextoIndisponivel(const QString& sSistema);
// That notice, under "Aviso".
void AvisaIndisponivel(TDMPrincipal& principal, const QString& sSistema);

// The question for a city without an NFS-e system; Yes shows the municipality list
// TFrmListaCidNFSe. True when the list was shown.
bool OfereceListaCidades(TDMPrincipal& principal, QWidget* pai);

// What a preparation window is given: the order, its customer, its services total and (for the
// families that take it) its services discount in cents, and the RPS row to open (-1: a new one,
// which the window inserts and fills). The window registered under the family's class name gets
// them as the properties iCodOs, iCodCli, iTotSv, iTotDesc and iCodRps, and is shown modally.
struct TPedidoPrep {
    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;
    qint64 iTotDesc = 0;
    int iCodRps = -1;
};
// False, after the unavailable notice, when the window is not in this program.
bool AbrePreparacao(TDMPrincipal& principal, QWidget* pai, const TFamilia& familia, const TPedidoPrep& pedido);

} // namespace FamiliasNFSe
