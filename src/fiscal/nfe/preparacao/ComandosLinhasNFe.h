#pragma once
// What the product and service pages of the NF-e window do to the document's lines, without the
// window: a line removed with its import additions, a service of the register added as a line,
// the ISSQN amount of a typed base and rate, the municipality of the document's party for the
// ISSQN fields, and the import additions of a line listed and removed.
//
// The checks the user sees (the edit guard, the questions) are the window's; these write and
// return. Every change that writes several rows is one unit of work; they throw TErroBanco.
#include <QList>
#include <QString>
#include <QVariantMap>

class QWidget;
class TDMPrincipal;
class TPrepNFe;
class TRegistroNFe;

namespace ComandosLinhasNFe {

// Deletes the line iCodItem of the kind (kLinhaProduto: its TAB_ADICOES_II rows too) from the
// database and the document, then the totals that follow the lines and the payments that passed
// the new total (the line takes its share of them: PagamentosNota::AjustaAoTotal), all or none.
void RemoveLinha(TPrepNFe& prep, const QString& sTipo, int iCodItem);

// A service line made from the register's service iCodSv (TAB_CAD_SV): quantity 1 at the
// service's value, its codes and indicators, then its ISSQN, CFOP, PIS and COFINS filled in and
// the line saved with the totals, all or none. The new line's key; 0 (nothing written) when
// there is no such service.
int IncluiServico(TPrepNFe& prep, int iCodSv);

// CM_TOT_ISSQN := CM_BC_ISSQN x CM_ALQ_ISSQN / 100 when both are above 0; else nothing. True when
// it was written.
bool ValorISSQN(TRegistroNFe& linha);

// The IBGE municipality of the document's party for a service line's ISSQN: for the place of
// occurrence the insurer's, else the supplier's, else the customer's (the last party of the
// header that is present); for the place where the tax is due the customer's, else the
// supplier's. Empty when the header has no such party or its register has no code.
QString MunicipioDestinatario(TPrepNFe& prep, bool bIncidencia);

// The import additions of a product line, in key order (every column of TAB_ADICOES_II).
QList<QVariantMap> Adicoes(TPrepNFe& prep, int iCodDanfe, int iCodItem);
// Deletes one addition of the line; false when it was no longer there.
bool RemoveAdicao(TPrepNFe& prep, int iCodAdi, int iCodDanfe, int iCodItem);

} // namespace ComandosLinhasNFe

// "Cadastro desse produto" / "desse serviço": the register of the line's catalogue entry (screen
// 20 or 33 checked first), opened over janela, dimmed when bEsmaecido.
void AbreCadastroLinhaNFe(TDMPrincipal& principal, QWidget* janela, const TRegistroNFe& linha, bool bServico, bool bEsmaecido);
