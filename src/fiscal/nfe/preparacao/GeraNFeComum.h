#pragma once
// What the methods that make an NF-e from a source (a service order, a sale, a stock entry or a
// return) do alike: the settings the lines take, the buyer's-order item numbers, the CEST of a
// catalogue product, the tax fill-ins of a product line in their order, the progress text, and
// the one run that keeps nothing when it fails.
#include <QElapsedTimer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <utility>

class QSqlDatabase;
class TDMPrincipal;
class TPrepNFe;
class TRegistroNFe;

namespace GeraNFeComum {

// CM_MULTI_NUM_ITEM (0: the plain running number, also when it cannot be read) and CM_ZERO_NCM
// "S" (an empty NCM is sent as "00") of the NF-e settings.
struct TConfigLinhas {
    int iMultiplicador = 0;
    bool bZeraNCM = false;
};
TConfigLinhas LeConfigLinhas(const QSqlDatabase& db);

// The next buyer's-order item number as text (the multiplier times prep.iItemPed, or
// prep.iItemPed alone), prep.iItemPed advanced.
QString NumeroItem(TPrepNFe& prep, const TConfigLinhas& cfg);

// Columns of a document line copied from a source row: each pair is (line column, source column).
void CopiaColunas(TRegistroNFe& linha, const QVariantMap& origem, std::initializer_list<std::pair<const char*, const char*>> colunas);

// A catalogue product's CEST: its own when filled; otherwise, when it has an NCM, the CEST
// table's for that NCM, never asking (several candidates give none); empty without either.
QString CestDoProduto(TPrepNFe& prep, const QVariantMap& produto);
QString CestDoProduto(TDMPrincipal& principal, const QVariantMap& produto);

// A line of the document by its key: the rules may reload the lists, so it is found again each time.
TRegistroNFe& Linha(TPrepNFe& prep, const QString& sTipo, int iChave);

// The rest of a product line once its first save is done: NCM "00" for an empty one when the
// settings ask; then the item number (when sNumeroItem is not empty), PIS, COFINS, fuel, CFOP,
// IPI and, for an interstate document (CM_DES_TINO 2), the interstate sharing, saved without the
// line's recompute; then ICMS, whose save recomputes the line. An NFC-e line (its CFOP set when
// it was made) takes PIS, COFINS and fuel, then ICMS only when the company is in the normal
// regime (prep.iRegTriEmpresa 3).
void CompletaProduto(TPrepNFe& prep, int iChave, const TConfigLinhas& cfg, const QString& sNumeroItem);

// The header just saved read again as the window reads it: the party's state, the destination
// (VerificaDestinoNFe) and the recipient's state the fill-ins take.
void AbreCriado(TPrepNFe& prep);

// "Gerando...(k/n)" while a document's lines are made: shown from line 1 on creation, moved on
// by Avanca after each line (the screen repainted now and then, what the user types kept
// waiting), closed when it ends whatever happens.
class TProgresso {
public:
    TProgresso(TPrepNFe& prep, int iTotal);
    ~TProgresso();
    TProgresso(const TProgresso&) = delete;
    TProgresso& operator=(const TProgresso&) = delete;
    void Avanca();

private:
    TPrepNFe& m_prep;
    int m_iLinha = 1;
    int m_iTotal;
    QElapsedTimer m_desdeRepintura;
};

// Runs gera, the making of a whole document in its one unit of work: the preparation's flags are
// cleared afterwards whatever happens; a database failure is told under "ERRO" (sFalha, then the
// database's message) and gives false. On false the preparation goes back to the document it had
// (nothing new was kept); on true it holds the new one (iCodDanfeCriada) as the database has it.
bool GeraDocumento(TPrepNFe& prep, const QString& sFalha, const std::function<bool()>& gera);

} // namespace GeraNFeComum
