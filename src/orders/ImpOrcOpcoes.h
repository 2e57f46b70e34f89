#pragma once
// The work of the budget's print and send options (TFrmNovoOptionSvOrc): what each output asks
// of the report module, the texts it carries (footer, warranty, delivery days, the "OC"
// declaration) and the budget's edit guard. What is the order's rule is the order's code
// (OpcoesOs): declarant, printable remark, product place, services column, printer kinds.
#include <QString>

class TDMPrincipal;
class TFrmDMImpOS;

namespace OpcoesOrc {

inline constexpr const char* kJanelaMatricial = "OFICINA>ORÇAMENTO CLIENTES";
inline constexpr const char* kTipoTermica = "ORÇAMENTO DE SERVIÇO - CLIENTES";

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
// The report module's fields for that output of the budget.
void PreencheRelatorio(TDMPrincipal& principal, int iCodOs, const TOpcoes& op, TSaida saida, TFrmDMImpOS& rel);

// The budget may still be changed; otherwise its notice is shown and false returned.
bool PodeAlterarOS(TDMPrincipal& principal, int iCodOs);

} // namespace OpcoesOrc
