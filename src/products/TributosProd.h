#pragma once
// The tax data of a product that the register's "FISCAL" tab keeps besides the product row:
// its ICMS situations (TAB_TRIB_PROD), the per-state tables (ICMS and MVA per state, interstate
// ICMS, FCP), the seven taxes that use either the standard or a row of the product's own (PIS,
// PIS-ST, COFINS, COFINS-ST, IPI, NFC-e and SAT ICMS), the fuel data, and the IBPT lookup of the
// approximate taxes. The dialogs that write the situations and the specific rows belong to the
// tax settings; the register reads, deletes and creates here.
//
// Rates are NUMERIC columns: compared as their exact decimal (hundredths), never as doubles.
// Every action that writes several rows is one unit of work: a failure leaves nothing.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;

class TTributosProd {
public:
    explicit TTributosProd(TDMPrincipal& principal);

    // ---- ICMS situations -----------------------------------------------------------------------
    struct TSituacao {
        int iChave = 0;
        QString sTipo;      // CM_TIP_SITU "SIMPLES" / "NORMAL"
        QString sCodigo;    // CM_COD_SITU
        QString sDescricao; // CM_DES_CRI of TAB_SITU_TRIB, empty when none
        bool bPadrao = false;
    };
    QList<TSituacao> Situacoes(int iCodEst) const;
    // The template rows of new products (CM_COD_EST -5).
    bool TemModeloIcms() const;
    void ExcluiModeloIcms();
    // False when another station removed the row meanwhile.
    bool ExcluiSituacao(int iChave);
    bool DefinePadrao(int iChave);

    // ---- per-state tables ------------------------------------------------------------------------
    enum class TTabelaUF { Icms, Mva, Interestadual, Fcp };
    // Whether the product has the table, judged as the register always did: ICMS and MVA by
    // their states numbered up to 12, FCP by AC to GO, interstate by any row.
    bool TemTabela(TTabelaUF tabela, int iCodEst) const;
    // One row per state of TAB_CAD_UF (ICMS, MVA and FCP at 0, interstate 12 % with a 60 %
    // share), all in one unit of work. False (nothing written) when the table exists.
    bool CriaTabela(TTabelaUF tabela, int iCodEst);
    // Every row of the product in that table, in one statement.
    void ExcluiTabela(TTabelaUF tabela, int iCodEst);
    static QString NomeTabela(TTabelaUF tabela);

    // An FCP percentage: empty when it is one (0 to 100, two decimals), else the notice.
    static QString VerificaFcp(const QVariant& valor);
    // The interstate rate (4, 7, 12) and share (40, 60, 80, 100) offered by their lists.
    static QList<int> AliquotasInterestaduais();
    static QList<int> PartilhasInterestaduais();
    static QString TextoPartilha(int iPartilha); // "60% em 2017" ...

    // ---- IVA of every product --------------------------------------------------------------------
    // CM_VAL_IVA of every product, in one statement.
    void DefineIvaTodos(double dValor);

    // The five lines of "Visualizar: CST, ICMS, CSOSN e Tributação - ANTIGOS <clique>".
    static QString TextoDadosAntigos(const QString& sCst, const QString& sCsosn, const QString& sAliquota,
                                     const QString& sTributacao);
    // The shown text of the old taxation code ("II" "Isento" ...), and of the old rate's key.
    static QString TextoTributacao(const QString& sCodigo);
    QString AliquotaAntiga(const QVariant& vCodAlq) const;

    // ---- the seven taxes -------------------------------------------------------------------------
    enum class TImposto { Pis, PisSt, Cofins, CofinsSt, Ipi, IcmsNfce, IcmsSat };
    struct TDefImposto {
        TImposto imposto;
        const char* sPagina;      // the page of "TRIBUTAÇÃO"
        const char* sSufixo;      // the controls' names end with it (chkUsarPisPadrao ...)
        const char* sFlag;        // the product's use-standard flag
        const char* sTabela;      // the product's own row
        const char* sChave;       // its key
        const char* sCaixa;       // "Usar PIS padrão"
        const char* sBotaoPadrao; // "PIS Padrão"
        const char* sJanelaPadrao;
        const char* sJanelaProduto;
        const char* sMarca;    // TFrmManut's flag that marks every product
        const char* sDesmarca; // and the one that clears it (none for NFC-e and SAT)
        const char* sNome;     // as the notice of "Definir/Alterar" names it (none for NFC-e and SAT)
        const char* sNomeMarca;      // the mark question's names: "usar X padrão" ...
        const char* sNomeEspecifico; // ... "que não possuem Y específico"
    };
    static const QList<TDefImposto>& Impostos();
    static const TDefImposto& Def(TImposto imposto);
    static QString PerguntaMarca(const TDefImposto& d);
    static QString PerguntaDesmarca(const TDefImposto& d);
    static QString AvisoPadrao(const TDefImposto& d);
    // The product's own row, its columns by name; empty when it has none.
    QVariantMap Especifico(TImposto imposto, int iCodEst) const;
    // Deletes it; false when there was none.
    bool ExcluiEspecifico(TImposto imposto, int iCodEst);

    // ---- fuel ------------------------------------------------------------------------------------
    QVariantMap Combustivel(int iCodEst) const; // the TAB_PROD_CMB row, empty when none
    int ChaveCombustivel(int iCodEst) const;    // its key, -1 when none
    bool ExcluiCombustivel(int iCodEst);

    // ---- CFOP --------------------------------------------------------------------------------------
    // Whether any product (the template included) has a CFOP marked standard.
    bool HaCfopPadrao() const;

    // ---- approximate taxes (IBPT) ----------------------------------------------------------------
    // The percentage of TAB_NCM_IBPT for the NCM and origin (TTabIBPT::Percentual, the rule the
    // whole-catalogue load follows too), as its column holds it. False when nothing matches.
    bool PercentualIBPT(const QString& sNCM, const QString& sOrigem, QVariant& percentual) const;

    // The origin typed for every product: empty when it is one of 0 to 7, else the notice.
    static QString VerificaOrigem(const QString& sTexto, int& iOrigem);
    // The percentage typed for every product: empty when it is one (not negative), else the notice.
    static QString VerificaPercentual(const QString& sTexto, double& dPorc);
    // The nine origins of the product's list ("0 - Nacional, exceto ..."), by their codes.
    static QStringList Origens();
    // The SPED item types, "00 - Mercadoria para Revenda" ..., code first.
    static QList<QPair<QString, QString>> TiposItem();

private:
    TDMPrincipal& m_p;
};
