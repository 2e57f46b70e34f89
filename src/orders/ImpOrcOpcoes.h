#pragma once
// The work of the budget's print and send options (TFrmNovoOptionSvOrc): what each output asks
// of the report module, the texts it carries (footer, warranty, delivery days, the "OC"
// declaration) and the budget's edit guard. What is the order's rule is the order's code
// (OpcoesOs): declarant, printable remark, product place, services column, printer kinds.
//
// The walk-in budget's window (TFrmNovoOptionSvOrcAvulso) is the same window under its own
// printer keys, without the insurer and without the address.
#include "orders/OpcoesOs.h"

#include <QString>

class TDMPrincipal;
class TFrmDMImpOS;

namespace OpcoesOrc {

inline constexpr const char* kJanelaMatricial = "OFICINA>ORÇAMENTO CLIENTES";
inline constexpr const char* kTipoTermica = "ORÇAMENTO DE SERVIÇO - CLIENTES";
inline constexpr const char* kJanelaMatricialAvulso = "OFICINA>ORÇAMENTO NÃO CLIENTES";
inline constexpr const char* kTipoTermicaAvulso = "ORÇAMENTO DE SERVIÇO - NÃO CLIENTES";

// The printer kind of a text model of the walk-in budget: the customer budget's, but the first
// roll at 80 mm is "BOBINA". Empty without model.
QString TipoCaminhoAvulso(OpcoesOs::TModeloTexto modelo, bool b80mm);

// The outputs of the window; each asks the report module for its own things.
enum class TSaida { Impressao, ImpressaoSeguradora, PDF, Email, PDFSeguradora, EmailSeguradora };

// The report options of the first tab. iTipo: 0 Folha Inteira, 1 Econômica, 3 Reduzida, -1 none.
struct TOpcoes {
    int iTipo = 1;
    bool bObs = false, bCodProd = false, bDeclaracao = false, bEndereco = false, bDocumentos = false;
    bool bRodape = false, bPercentual = false, bFotos = false, bDiasUteis = false, bProfissional = true;
    QString sDiasUteis; // the number of working days as typed
};

QString Rodape();
QString FraseDiasUteis(const QString& sDias);
// The report module's fields for that output of the budget. A walk-in budget (bAvulso) prints
// the person typed on it and never an address.
void PreencheRelatorio(TDMPrincipal& principal, int iCodOs, const TOpcoes& op, TSaida saida, TFrmDMImpOS& rel, bool bAvulso = false);

// The budget's insurer (CM_COD_SEG; 0 or less: none) and its choice, stored at once (-1 removes
// it). False when the budget is no longer there.
int Seguradora(TDMPrincipal& principal, int iCodOs);
bool DefineSeguradora(TDMPrincipal& principal, int iCodOs, int iCodSeg);
// The insurer's policy and claim numbers as typed.
void GravaApoliceSinistro(TDMPrincipal& principal, int iCodOs, const QString& sApolice, const QString& sSinistro);

// The budget may still be changed; otherwise its notice is shown and false returned.
bool PodeAlterarOS(TDMPrincipal& principal, int iCodOs);

} // namespace OpcoesOrc
