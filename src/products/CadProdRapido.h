#pragma once
// The quick product register: a new product with the essential fields in TAB_CAD_PROD, keyed by
// GER_COD_ESTOQUE, its prices kept consistent (the markup is always counted from the purchase
// value) and its shop, manufacturer's and bar codes never repeated among products.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDMPrincipal;

// One entry of a lookup list: the code stored and the text shown.
struct TItemProdRapido {
    int iCodigo = 0;
    QString sTexto;
};

class TCadProdRapido {
public:
    enum class TEstado { Consultando, Inserindo, Editando };

    explicit TCadProdRapido(TDMPrincipal& principal);

    // The row being typed. Codes of the lookups are null when nothing is chosen.
    QString sDescricao, sUnidade, sAplicacao, sObs;
    QString sProducao;   // "T" third parties, "P" own
    QString sTributacao; // II, NN, FF or T
    QVariant vCodFab, vCodGrp, vCodSub, vCodLoc, vCodAlq;
    double dMinima = 0, dMaxima = 0, dPeso = 0;
    QString sCodBar, sCodFor, sCodAut, sCodOrg;
    double dValCmp = 0, dPorLcr = 0, dValVnd = 0;
    QString sCst, sNcm, sCsosn;
    // The purchase (markup) box was entered and the sale not yet recomputed from it.
    bool bValcmp = false, bAcress = false;

    TEstado Estado() const { return m_estado; }
    bool Pendente() const { return m_estado != TEstado::Consultando; }
    // Code of the product saved last; -1 before any.
    int iCodEst() const { return m_iCodEst; }

    // "Novo": a new row with its defaults; refused with a notice while a row is pending.
    bool Novo();
    // Puts the saved row in edit (a price box entered after a save).
    void Edita();
    // "Salvar": the checks, then the insert or update, committed. False leaves the row pending.
    bool Salva();
    void Cancela();

    // Leaving "Valor de Compra" with the text typed: false when it is no number.
    bool SaiValorCompra(const QString& sTexto);
    // Leaving "Acréscimo" with the text typed: false when it is no number.
    bool SaiAcrescimo(const QString& sTexto);
    // Typing in "Acréscimo": false (with the notice) on a saved row with no purchase value.
    bool DigitaAcrescimo();

    QList<TItemProdRapido> Fabricantes() const;
    QList<TItemProdRapido> Grupos() const;
    QList<TItemProdRapido> Subgrupos(const QVariant& vGrupo) const;
    QList<TItemProdRapido> Localizacoes() const;
    QList<TItemProdRapido> Aliquotas() const;
    static QStringList Unidades();
    static QStringList Csosns();
    static QStringList Tributacoes(); // texts in the order of CodigosTributacao
    static QStringList CodigosTributacao();

    // The application text as stored: one line, its lines joined by ", ".
    static QString AplicacaoGravada(const QString& sTexto);

private:
    QString checa();
    bool repetido(const char* coluna, const QString& valor);
    bool grava(int chave);
    QList<TItemProdRapido> lista(const QString& sql, const QVariant& parametro = {}) const;

    TDMPrincipal& m_p;
    TEstado m_estado = TEstado::Consultando;
    int m_iCodEst = -1;
};
