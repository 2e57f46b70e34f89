#pragma once
// The PIS and COFINS settings, normal and substitution (ST), of every product (the standard row of
// TAB_PIS_PDR ...) and of one product (TAB_PIS_PROD ...): one design, eight tables; the services
// keep eight more of the same design (their variants are services' data: the service's column
// CM_COD_SV and register, the situation chosen in the ST variants too, a new row refused when
// another station stored it meanwhile). A row holds the tax situation (where chosen:
// CM_COD_PIS_COFINS, the key of TAB_SITU_TRIB_PIS_COFINS, and CM_COD_SITU, its CST), the
// calculation ("PR" a percentage, "VL" reais per unit) and both rates, each kept whatever the
// calculation: only the one of the chosen kind is edited.
//
// Saving checks, in this order (notice under "Aviso", the save stops):
//   1. (with a situation) the list text blank: "Necessário selecionar uma situação tributária.";
//   2. (with a situation) no situation chosen, or none whose description is the list text:
//      "Favor re-selecionar a situação tributária."; the situation's key and CST are then both
//      taken from the row found, so they never disagree;
//   3. the percent rate below zero: "A alíquota em percentual não pode ser menor que zero.", and
//      the rate becomes 0;
//   4. the reais rate below zero: "A alíquota em reais não pode ser menor que zero.", and it
//      becomes 0;
// then TLinhaTributo's own (the item, the columns, the key).
#include "taxes/LinhaTributo.h"

#include <QList>
#include <QString>
#include <QVariant>

class TDMPrincipal;

struct TDefPisCofins {
    const char* sClasse;  // the window's class name
    const char* sTitulo;  // its caption
    const char* sTabela;
    const char* sChave;
    bool bPorItem;        // an item's row (sColunaItem) rather than the standard
    bool bSituacao;       // the tax situation is chosen (not in the products' ST variants)
    bool bCofins;         // COFINS rate columns rather than PIS
    const char* sColunaItem = "CM_COD_EST";
    const char* sTabelaItem = "TAB_CAD_PROD"; // the register the item is in
    const char* sSemItem = "Cadastre um produto antes de utilizar essa função.";
    const char* sColunaNomeItem = nullptr; // the item's name, shown alone in place of the product's group
    const char* sOutraEstacao = nullptr;   // see TDefLinhaTributo

    QString Classe() const { return QString::fromLatin1(sClasse); }
    QString Tabela() const { return QString::fromLatin1(sTabela); }
    QString Chave() const { return QString::fromLatin1(sChave); }
    QString ColunaPercentual() const;
    QString ColunaReais() const;
};

class TPisCofins {
public:
    // The eight variants of products, standard ones first.
    static const QList<TDefPisCofins>& Variantes();
    // The eight of services, in the same order.
    static const QList<TDefPisCofins>& VariantesServicos();
    // The variant of a window class (of products or services); null when none.
    static const TDefPisCofins* Variante(const QString& sClasse);

    TPisCofins(TDMPrincipal& principal, const TDefPisCofins& def);

    const TDefPisCofins& Def() const { return m_def; }
    TLinhaTributo& Linha() { return m_linha; }
    QString ColunaPercentual() const;
    QString ColunaReais() const;

    struct TSituacao {
        int iCodigo = 0;    // CM_COD_SITU_PIS_COFINS
        QString sCst;       // CM_COD_SITU
        QString sDescricao; // CM_DES_CRI, as the list shows it
    };
    // The tax situations in key order.
    QList<TSituacao> Situacoes();

    void Abre(int iCodEst = 0);
    // The item's name (sColunaNomeItem of its register), empty when it has none.
    QString NomeItem();
    bool Percentual() const; // "PR"
    void DefinePercentual(bool bPercentual);
    // A situation picked from the list (its key), whose description becomes TextoSituacao.
    void EscolheSituacao(int iCodigo);
    // The list's text: a situation's exact description chooses it, as picking it does; another
    // text leaves the choice as it was and is refused when saved.
    void DefineTextoSituacao(const QString& sTexto);
    QString TextoSituacao;

    QVariant AliquotaPercentual() const { return m_linha.Valor(ColunaPercentual()); }
    QVariant AliquotaReais() const { return m_linha.Valor(ColunaReais()); }
    void DefineAliquotaPercentual(const QVariant& v) { m_linha.DefineValor(ColunaPercentual(), v); }
    void DefineAliquotaReais(const QVariant& v) { m_linha.DefineValor(ColunaReais(), v); }

    bool Salva();
    // What a refusal is about: kCampoSituacao or a column.
    QString CampoRecusado() const { return m_linha.CampoRecusado(); }
    static inline const QString kCampoSituacao = QStringLiteral("SITUACAO");

private:
    QString verifica();

    TDMPrincipal& m_p;
    TDefPisCofins m_def;
    TLinhaTributo m_linha;
};
