#pragma once
// How ICMS is levied on a product: the rows of TAB_TRIB_PROD, one per situation code (CSOSN of
// Simples Nacional, CST of the normal regime), each holding only the columns its code uses.
//
// The groups of fields a code uses are written once, in GruposDoCodigo; the window shows them,
// Guarda checks and writes them, Carrega reads them back, all from that one table.
//
// Four ways to write (TFrmCadTributosProd's modes):
// - add a row of a code to a product, or to the standard for new products (product -5);
// - change a row: only the new code's columns are written, the others keep what they held;
// - the all-products run: every product gets a standard row (CM_ICMS_PDR "S") of the code, in
//   one unit of work, and never a second row of a code it already holds.
// Rates are NUMERIC(18,2): typed texts are read as the exact hundredths they stand for.
#include "taxes/IbsCbs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;

namespace TributosIcms {

inline const QString kSimples = QStringLiteral("SIMPLES");
inline const QString kNormal = QStringLiteral("NORMAL");
// The product whose rows are copied to each product created later.
constexpr int kProdutoNovos = -5;

enum class TGrupo {
    Credito,         // "Alíquota aplicável de cálculo do crédito:"
    ModoIcms,        // "Modalid. de determ. da BC ICMS:"
    ReducaoIcms,     // "% redução da BC ICMS:"
    AliquotaIcms,    // "Alíquota do ICMS:"
    OperacaoPropria, // "% BC da operação própria:"
    Desoneracao,     // "Motivo da desoneração do ICMS:"
    BlocoSt,         // the four ST fields
    UfSt,            // "UF do ICMS ST devido na operação:"
    Par500,          // CSOSN 500: "Alíquota interna:" and "Alíquota da operação própria:"
};
using TGrupos = QList<TGrupo>;

// The ten CSOSN and the fourteen CST, in the order of their lists.
const QStringList& CodigosSimples();
const QStringList& CodigosNormal();
// The groups a code shows, checks, stores and loads; none for an unknown code.
TGrupos GruposDoCodigo(const QString& sCodigo);
// The code of a list entry ("101 - Tributada com ..."): the text before the first "-", trimmed;
// empty for a text without "-".
QString DevolveCodigoSituTrib(const QString& sSituacao);

// The list captions.
const QStringList& ModosBcIcms();
const QStringList& ModosBcIcmsSt();
const QStringList& MotivosDesoneracao();
// The reasons the layout takes for the ST's relief (motDesICMSST), by their codes (3, 9, 12),
// with their captions.
const QList<QPair<int, QString>>& MotivosDesoneracaoST();
bool MotivoDesoneracaoST(int iCodigo);
const QStringList& UFs();

// What the fill-in page holds: numbers as typed ("0,00" at first), list choices as their index
// (-1 for none chosen), the ST state as typed.
struct TCampos {
    QString sAlqCred = QStringLiteral("0,00");
    int iModBcIcms = -1;
    QString sPerReduBcIcms = QStringLiteral("0,00");
    QString sAlqIcms = QStringLiteral("0,00");
    QString sBcOpeProp = QStringLiteral("0,00");
    int iMotDeso = -1;
    int iModBcSt = -1;
    QString sPerReduSt = QStringLiteral("0,00");
    QString sPerAdiSt = QStringLiteral("0,00");
    QString sAlqSt = QStringLiteral("0,00");
    QString sUfSt;
    QString sAlqInterna = QStringLiteral("0,00");
    QString sAlqOpePropria = QStringLiteral("0,00");
    // The row's IBS/CBS codes, for every situation code: a class of the shipped table and its CST.
    QString sCstIbsCbs = IbsCbs::kCstPadrao;
    QString sCClassTrib = IbsCbs::kClassPadrao;
};

// A typed rate as the hundredths its column keeps; false for a text that is not a number (an
// empty one included), a negative one or one beyond NUMERIC(18,2).
bool LeTaxa(const QString& sTexto, qint64& centesimos);
// Hundredths as the column takes them and as the fields show them ("#0.00").
QVariant TaxaParaColuna(qint64 centesimos);
QString TaxaTexto(const QVariant& coluna);

class TTributosIcms {
public:
    explicit TTributosIcms(TDMPrincipal& principal);

    // The entries of a list: CM_DES_CRI of TAB_SITU_TRIB of that regime, by code.
    QStringList Situacoes(const QString& sTipo);

    // The regime the wizard starts on: the company's (CM_REG_TRI 1, Simples Nacional, and 4, MEI,
    // take a CSOSN; any other regime a CST), so a code of the other regime is not picked by default.
    bool EmpresaSimples();

    // Whether the product already holds a row of the code.
    bool JaPossui(int iCodEst, const QString& sCodSitu);

    // Checks the fields of the code's groups in the fixed order; the first failure is told
    // ("Aviso") and answers false. With `colunas` the checked values are written into it, group
    // by group, as the row takes them. sCampo names the field that failed, for the focus.
    bool Guarda(const QString& sCodSitu, const TCampos& campos, QVariantMap* colunas, QString* sCampo = nullptr);
    bool ValidaValores(const QString& sCodSitu, const TCampos& campos, QString* sCampo = nullptr)
    {
        return Guarda(sCodSitu, campos, nullptr, sCampo);
    }

    // Opens the product's row of the code for a change; false when there is none.
    bool CarregaSituTrib(int iCodEst, const QString& sCodSitu);
    bool Carregado() const { return m_chave > 0; }
    int ChaveCarregada() const { return m_chave; }
    // "SIMPLES" selects Simples Nacional; anything else the normal regime.
    bool CarregadoSimples() const;
    // The loaded row's columns of that code's groups as the fields show them; the rest default.
    TCampos CarregaValores(const QString& sCodSitu) const;

    // One product's row: the loaded one changed (after CarregaSituTrib) or a new one. False,
    // with the notice told, when a check refused or another station took the row or the code
    // meanwhile; nothing is written then.
    bool Salva(int iCodEst, bool bSimples, const QString& sCodSitu, const TCampos& campos, bool bAltera);

    // The all-products run, one unit of work. Products without a standard row get one; with one,
    // bSubstitui replaces it and otherwise leaves the product alone. A product that already holds
    // a row of the code (besides the standard row being replaced) is left as it is, so no product
    // ends with two rows of one code. The rows of product -5 are never touched. `progresso` gets
    // "n/total" as it goes. Answers how many products got the row; throws TErroBanco on a
    // refusal of the engine, with nothing changed.
    struct TResultadoTodos {
        int iGravados = 0;
        int iMantidos = 0; // a standard row kept, or a row of the code already there
    };
    TResultadoTodos SalvaTodos(bool bSimples, const QString& sCodSitu, const TCampos& campos, bool bSubstitui,
                               const std::function<void(const QString&)>& progresso = {});

private:
    QVariantMap linhaDaSituacao(const QString& sCodSitu, bool bSimples, const QVariantMap& valores) const;

    TDMPrincipal& m_p;
    int m_chave = -1;
    QVariantMap m_linha;
};

} // namespace TributosIcms
