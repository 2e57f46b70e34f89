#pragma once
// The ICMS of a line being prepared: its situation (CST or CSOSN) and rates from the product's
// tax registers, the CFOP, the goods origin, the interstate sharing, ST from the tax standard, and
// the quick fill of every line. Shared by the NF-e and NFC-e preparations (TDocumentoNFe::NFCe
// tells them apart where the rules differ).
//
// The fill-ins set amounts as the rules compute them (base x rate / 100, stored at the column's
// scale); a base or rate that is not above 0 gives an amount of 0, never the line's old one, and
// no ST amount is stored below 0. A whole number the register holds as text (a base modality, a
// relief reason) that is not one is told, naming the product, and left blank on the line; the
// rest of the fill-in goes on.
#include "core/Dinheiro.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class TPrepNFe;
class TRegistroNFe;

// What the emission takes of a document in the Simples Nacional: the sum of the lines' ICMS
// credit and the credit rate of the first line that has one (0 when none has).
struct TCreditoSimplesNFe {
    TCentavos dCredICMS;
    double dAlqCredICMS = 0;
};

class TRegrasICMSNFe {
public:
    explicit TRegrasICMSNFe(TPrepNFe& prep) : m_prep(prep) {}

    // The line's regime, situation code and the code's values from the product's default ICMS
    // row (CM_ICMS_PDR "S" of TAB_TRIB_PROD), else regime and code from the fill-in defaults;
    // saves the line through TPrepNFe::GravaProduto. An NFC-e line takes modality, reduction,
    // base, rate and ICMS from the product's NFC-e ICMS row (or the standard one) and is left
    // for its caller to save.
    void PreencheICMS(TRegistroNFe& linha);
    // Regime and code from the fill-in defaults' CM_CST_CSOSN (no values); saves the line.
    void PreencheICMSPadrao(TRegistroNFe& linha);
    // The values of one situation code from the product's row of that code; the line is left
    // unsaved. Without a code, the line's own (its CSOSN in the Simples, else its CST).
    void CarregaSituTrib(TRegistroNFe& linha);
    void CarregaSituTrib(TRegistroNFe& linha, const QString& sCodSitu);
    // The interstate sharing columns of a product line (interstate document to a final
    // consumer), then the sharing recompute.
    void PreencheICMSInter(TRegistroNFe& linha);
    // The CFOP of a product line: the product's default CFOP, else the defaults by destination
    // (an NFC-e: the NFC-e defaults only).
    void PreencheCFOP(TRegistroNFe& linha);
    // The catalogue's defaults a new line takes, as the NF-e's fill-ins read them: the product's
    // default CFOP (TAB_CFOP_PROD), the service's (TAB_CFOP_SV), and the regime ("SIMPLES" or
    // "NORMAL") and code of the product's default ICMS row (TAB_TRIB_PROD); empty when it has none.
    QString CFOPPadraoProduto(int iCodEst);
    QString CFOPPadraoServico(int iCodSV);
    struct TSituacaoPadrao {
        bool bExiste = false;
        QString sTipo, sCodigo;
    };
    TSituacaoPadrao SituacaoPadraoProduto(int iCodEst);
    // Both of a product at once.
    struct TPadroesProduto {
        QString sCFOP;
        TSituacaoPadrao situacao;
    };
    TPadroesProduto PadroesProduto(int iCodEst);
    void PreencheCFOPPadrao(TRegistroNFe& linha);
    // The CFOP of a service line from the service's default CFOP (iCodSV; by default the line's
    // CM_COD_EST); nothing without one.
    void PreencheCFOPSV(TRegistroNFe& linha);
    void PreencheCFOPSV(TRegistroNFe& linha, int iCodSV);
    // The goods origin from the fill-in defaults.
    void PreencheOrigemPadrao(TRegistroNFe& linha);

    // The internal ICMS rate of the state where ST is due: the issuer's own state for an entry or
    // return (bDevolucao), else the party's; 0 without a row of the state matrix. A document
    // with no party yet is taken as one inside the issuer's state.
    double DevolveAlqIcmsST(const TRegistroNFe& linha);
    // The interstate rate: the product's own for the party's state (TAB_ICMS_PROD), else the
    // single rate of imported goods between two states (AlqInterestadualImportado), else the
    // state matrix from the issuer's state to the party's; 0 without a row.
    double DevolveAlqIcmsInterEstadual(const TRegistroNFe& linha);
    // The rate in force on the document's day for a line of imported goods (origin 1, 2, 3 or 8)
    // of an interstate NF-e (CM_DES_TINO 2) between two different states; none for other
    // origins, within one state, on an NFC-e or before the rule.
    std::optional<double> AlqInterestadualImportado(const TRegistroNFe& linha, const QString& sOrigem, const QString& sDestino);
    inline static const QString kRegraAlqImportados = QStringLiteral("icms.aliquota.interestadual.importados");
    // The party's state: the customer's, then the supplier's, then the insurer's (the last
    // present wins; an NFC-e knows only the customer); empty when there is none.
    QString UFParte();

    // ICMS ST of a product line from its tax standard (the row CarregaSituTrib loaded, or the
    // row of the line's code): with "Sem MVA" on the base plus IPI without margin, else reduced
    // by the standard's reduction and raised by the product's margin for the party's state (or
    // the standard's margin).
    void CalculaICMSST(TRegistroNFe& linha);

    // The NFC-e defaults (TAB_PADROES_NFCE), empty when there is no row or the value is blank.
    QString DevolveCFOPProduto();
    QString DevolveCFOPServico();
    QString DevolveCSTCSOSNPadrao();
    QString DevolveOrigemPadrao();

    // The quick fill: the text typed in the edit, checked, asked and set on every product line
    // in one unit of work; false when the text is empty, refused (with the notice) or not
    // confirmed. The CST and CFOP are trimmed first; the CSOSN is checked as typed.
    bool AplicarCST(const QString& sCST);
    bool AplicarCSOSN(const QString& sCSOSN);
    bool AplicarCSOSN(int iCSOSN) { return AplicarCSOSN(QString::number(iCSOSN)); }
    bool AplicarCFOP(const QString& sCFOP);
    // The 14 CST of the normal regime and the 10 CSOSN of the Simples, as the lines store them.
    static bool ValidaCST(const QString& sCST);
    static bool ValidaCSOSN(const QString& sCSOSN);
    // Four digits, the first 1 to 3 (entries) or 5 to 7 (exits).
    static bool ValidaCFOP(const QString& sCFOP);
    // The CFOP returning goods bought with sCFOPCompra (the shop's entry CFOP, 1xxx/2xxx, or the
    // supplier's sale CFOP, 5xxx/6xxx): a purchase for resale 5202, for industrialisation 5201,
    // under ST 5410-5413, for the fixed assets 5553, for use 5556; 5202 when unknown; 6xxx when
    // bInterestadual.
    static QString CFOPDevolucaoCompra(const QString& sCFOPCompra, bool bInterestadual);

    // The Simples credit of the document's product lines, for the emission.
    TCreditoSimplesNFe CarregaDadosSIMPLES() const;
    // A code as three digits: 0 gives "000", 60 gives "060".
    static QString CSTintToString(int iCST);

    // The ST retained earlier of the product's latest purchase that carries it (StRetidoNFe), in
    // proportion to the line's quantity; false when none does.
    bool RetidoDaCompra(TRegistroNFe& linha);

private:
    // The fill-in defaults row of the window's kind (sPadrao), empty when CarregaPadrao finds none.
    QVariantMap LinhaPadrao();
    QVariantMap LinhaPadraoNFCe();
    QString UFEmpresa();
    double AlqMatriz(const QString& sOrigem, const QString& sDestino);
    // The product's row for a code (QryTribProd), kept for CalculaICMSST.
    void AbreTribProd(int iCodEst, const QString& sCodSitu);
    // A whole number the register keeps as text; blank or not a number gives none (the latter told).
    std::optional<int> InteiroDoRegistro(const TRegistroNFe& linha, const QVariantMap& reg, const QString& sColuna,
                                         const QString& sCampo);
    void DefineInteiroDoRegistro(TRegistroNFe& linha, const QString& sColunaLinha, const QVariantMap& reg,
                                 const QString& sColuna, const QString& sCampo);
    void IcmsProprio(TRegistroNFe& linha, const QVariantMap& reg, bool bReducao);
    void CreditoSimples(TRegistroNFe& linha, const QVariantMap& reg);
    void RetidoAnteriormente(TRegistroNFe& linha, const QVariantMap& reg);
    void PreencheICMSNFCe(TRegistroNFe& linha);
    template <class F>
    bool AplicaATodos(const QString& sQuem, const QString& sCodigo, bool bValido, F&& aplica);

    TPrepNFe& m_prep;
    QVariantMap m_tribProd;
};
