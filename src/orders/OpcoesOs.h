#pragma once
// The work of the order's output options window (TFrmoptionsOS): the declarant filled in from
// the customer or his representative, the printer kind of each text model, the printable remark,
// the report request the module gets, and what a print leaves on the order (printed mark,
// block after print).
#include "core/Dinheiro.h"

#include <QString>

class TDMPrincipal;
class TFrmDMImpOS;

namespace OpcoesOs {

inline constexpr const char* kJanelaMatricial = "OFICINA>ORDEM DE SERVIÇO";
inline constexpr int kMaxObs = 254;

// The text models of page "Matricial".
enum class TModeloTexto { Nenhum, Matricial, Matricial2, Bobina, Bobina2, Reduzida };
// The print kind asked of the printer paths for a model and roll width.
QString TipoCaminho(TModeloTexto modelo, bool b80mm);

// The storage place of a product line's product (TAB_CAD_PROD.CM_COD_EST), as the receipt prints
// it: the free text, or with automatic places (CM_TIP_LOCAL "AT") corridor, bookcase with its
// side, shelf and box; "Sem registro de localização" when there is none.
QString Localizacao(TDMPrincipal& principal, int iCodEst);

// Fills CM_NOM_DECLARACAO / CM_CPF_DECLARACAO while the name is blank: from the representative
// of the order when it has one (and his row exists), else from a person customer. Commits.
void PreencheDeclarante(TDMPrincipal& principal, int iCodOs);

// The remark as stored: no tab characters, at most kMaxObs characters.
QString ObsGravavel(const QString& sObs);
void GravaObs(TDMPrincipal& principal, int iCodOs, const QString& sObs);
// Whether the status lets the remark and the order be changed here.
bool StatusFechado(const QString& sStatus);
// The order may still be changed; otherwise the notice is shown and false returned.
bool PodeAlterarOS(TDMPrincipal& principal, int iCodOs);

// "Profissional que executou o serviço" (FUN) or "Tipo do serviço" (TIP), program-wide.
bool ImprimeProfissional(TDMPrincipal& principal);
void GravaImpSv(TDMPrincipal& principal, bool bProfissional);

// Texts of the report request.
QString Rodape();
QString Garantia(const QString& sMeses, const QString& sKm);
// The daily-fee sentence for the text as typed; empty unless it reads as a number above 0.
QString FraseDiaria(const QString& sDiaria);
// Reads "35,50", "35.50", "1.234,56" or "1,234.56"; false when the text is no amount or below zero.
bool LeValor(const QString& sTexto, TCentavos& dValor);
QString NomeRepresentante(TDMPrincipal& principal, int iCodCli, int iCodRep);

// The options of the window that fill a report request.
struct TOpcoes {
    int iTipo = 1; // 0 full sheet, 1 economy, 2 internal, 3 reduced, 4 insurer
    bool bRecebimentos = false, bCodProd = false, bProfissional = true, bDeclaracao = false;
    bool bRodape = false, bObs = false, bEndereco = false, bDocumentos = false;
    bool bPercentual = false, bFotos = false, bRepresentante = false;
    QString sDiaria;
    int iCodRep = 0;
};
void PreencheRelatorio(TDMPrincipal& principal, int iCodOs, const TOpcoes& op, TFrmDMImpOS& rel);

// Before a print: false when the order was printed, the settings ask to warn and the user says
// no to printing it again.
bool ConfirmaReimpressao(TDMPrincipal& principal, int iCodOs);
// After a print: the printed mark, then the block when the settings ask for it and the order has
// no fiscal coupon. Commits.
void MarcaImpressa(TDMPrincipal& principal, int iCodOs);

} // namespace OpcoesOs
