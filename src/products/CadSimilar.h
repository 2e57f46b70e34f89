#pragma once
// Similar products (TAB_CAD_SIM): parts that can be sold in each other's place. Adding S to P's
// list links both ways (S in P's list, P in S's) and may give both the union of their fitting
// vehicles of the older model list (TAB_VEC_PROD); the relation is not transitive, and removing
// takes out one direction only. Each addition or removal is one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDMPrincipal;

// A typed "starts with" text as bound values: the part before the user's first wildcard goes to
// STARTING WITH (which walks an index); when the text has its own % or _ it is also matched as
// the LIKE pattern text + "%".
struct TIniciaCom {
    QString prefixo;
    QString padrao; // empty when the text has no wildcard
    static TIniciaCom De(const QString& texto);
    // "(coluna STARTING WITH :P [AND coluna LIKE :L])" with the parameter names given.
    QString Condicao(const QString& coluna, const QString& sParPrefixo, const QString& sParPadrao) const;
    void Vincula(QVariantMap& parametros, const QString& sParPrefixo, const QString& sParPadrao) const;
};

class TCadSimilar {
public:
    explicit TCadSimilar(TDMPrincipal& principal) : m_p(principal) {}

    int iCodEst = -1; // P, the product whose list is edited

    // The fields of the group "PRODUTO".
    struct TProduto {
        int iCodEst = -1;
        QString sDescricao, sUnidade, sCodAut, sCodFor, sCodBar, sCodOrg, sFabricante;
    };
    // False when there is no such product.
    bool LeProduto(int iCod, TProduto& produto) const;

    QList<int> Similares(int iCodPai) const;  // the keys in a product's list, in link order
    QList<int> Veiculos(int iCod) const;      // its models in TAB_VEC_PROD, in the order read

    // Adds S to P's list: "Esse item já está cadastrado na lista de similares." and "Você não pode
    // cadastrar o produto na sua lista de similares." refuse (caption "Aviso"); when S fits models
    // the vehicle merge is asked. True when the links were written and committed.
    bool Adiciona(int iCodSim);
    // Takes S out of P's list (P stays in S's). True when a row was deleted.
    bool Remove(int iCodSim);

    // The product grid's statement for the filters: a text starting the description or a code
    // (the makers and model then ignored), else a maker ("" or "Todas": every product) and
    // optionally a model of it. Its values go in parametros.
    static QString SqlFiltra(const QString& texto, const QString& sMontadora, int iCodVec, QVariantMap& parametros);
    // The similar grid's statement, for :CODPAI.
    static QString SqlLista();

    // "Todas" and every distinct maker of the model list.
    QStringList Montadoras() const;
    struct TModelo {
        int iCodVec = -1;
        QString sNome, sMontadora;
    };
    QList<TModelo> Modelos() const; // by name

private:
    bool inserePar(int iCodPai, int iCodFilho, const QString& sCodOrg, const QString& sDescricao);
    void copiaVeiculos(int iDe, int iPara);

    TDMPrincipal& m_p;
};
