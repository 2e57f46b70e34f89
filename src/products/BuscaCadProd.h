#pragma once
// The quick search of the product register ("BUSCA RÁPIDA"): the statement for each kind of
// search and choice ("Tem" / "Começa com", "Incluir Inativos"), the count and the result rows.
// The typed text is the pattern as typed (its own % and _ stay wildcards) and reaches the
// database only as bound values; the SQL is made of this file's fixed texts.
//
// "Começa com" is written as STARTING WITH on the upper-cased columns (indexed expressions) so a
// prefix reads an index range instead of the whole table; the key, searched as text, becomes the
// ranges of keys whose decimal text has that prefix (12 -> 12, 120-129, 1200-1299 ...). The
// application text of a row (procedure APLICACAO) is read only for the rows a grid asks for. A
// "Tem" reads candidates from the word suffixes of TAB_PROD_SUF while they are few (Consulta).
#include "ui/ModeloConsulta.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

class TDMPrincipal;

class TBuscaCadProd {
public:
    explicit TBuscaCadProd(TDMPrincipal& principal) : m_p(principal) {}

    // CmbPesq, by index.
    enum TTipo {
        CodigosDescricao = 0,
        Descricao = 1,
        CodMontadora = 2,
        CodFabricante = 3,
        CodLoja = 4,
        CodBarras = 5,
        CodSistema = 6,
    };

    struct TFiltro {
        QString sTexto;          // as typed (the edit turns letters into capitals)
        int iTipo = CodigosDescricao; // out of range counts as the first
        bool bTem = true;        // "Tem" (contains); false: "Começa com"
        bool bInativos = false;  // "Incluir Inativos"
    };

    // The WHERE condition of a filter with its bound values (positional, in order).
    struct TCondicao {
        QString sql;
        QVariantList valores;
    };

    // The captions of CmbPesq, in index order.
    static QStringList Tipos();
    // The mark of a product whose searched texts hold small letters (1), as its index has it:
    // such a product has suffix rows in small letters, which a search in capitals cannot find.
    static const QString& MarcaMinusculas();
    // The notice when nothing is found ("Aviso"); empty for "Códigos & Descrição".
    static QString MensagemNaoEncontrado(int iTipo);
    // "%" + text + "%" for "Tem", text + "%" for "Começa com".
    static QString Padrao(const TFiltro& filtro);
    // Keys whose decimal text starts with the prefix, as closed ranges; nullopt when every key
    // does (empty prefix); an empty list when none can.
    static std::optional<std::vector<std::pair<qint64, qint64>>> FaixasDeChave(const QString& sPrefixo);

    TCondicao Condicao(const TFiltro& filtro) const;
    // The result statement: the grid's fields (without the application text), ordered by
    // description. A "Tem" whose text holds a run of three or more letters and digits takes its
    // candidates from the word suffixes of TAB_PROD_SUF (and the few products they cannot vouch
    // for) while they are at most iDensa; the same condition then decides, so the rows are those
    // of reading every product. Database errors raise TErroBanco.
    TCondicao Consulta(const TFiltro& filtro);
    int iDensa = 3000;
    // When the sampled matches lie past dLonge of the description order, the candidates are
    // read up to this many.
    int iDensaLonge = 20000;
    double dLonge = 0.1;
    bool bUsouSufixos = false; // the last Consulta read candidates
    // The run looked up among the suffixes; empty when the suffixes cannot serve the filter.
    static QString TrechoCandidatos(const TFiltro& filtro);

    // Qryconta: the number of products matching. Database errors raise TErroBanco.
    int Conta(const TFiltro& filtro);

    enum class TResultado { Nenhum, Um, Varios };
    // The search of BitBtn2 and of Enter: opens the rows in the model and acts on how many
    // there are; with none, the kind's notice (when it has one) is shown. For exactly one,
    // iCodEst receives its key. Database errors raise TErroBanco.
    TResultado Pesquisa(const TFiltro& filtro, class TModeloBuscaCadProd& modelo, int* iCodEst = nullptr);

    // APLICACAO(codest): the product's application texts as one text; null when none.
    QString Aplicacao(int iCodEst);

private:
    TDMPrincipal& m_p;
    static constexpr int kAmostra = 64;
    QStringList m_amostra; // descriptions of keys spread over the catalogue, sorted
    bool m_bAmostra = false;
    // The rows of the sources (joined by UNION ALL, one bound run), counted up to iLimite + 1.
    int contaAte(const QString& sFontes, const QString& sTrecho, int iLimite);
    const QStringList& amostraCatalogo();
    // The share of the catalogue whose description sorts before this one (from the sample).
    double fracaoAntes(const QString& sDescricao);
    // Whether the first matches of a common run lie far into the description order.
    bool longeNaOrdem(const TCondicao& condicao, const QString& sTrecho);
};

// QryBusca as a grid model: the Data model's columns in order (CM_COD_ORG, CM_COD_AUT,
// CM_COD_FOR, CM_QTD_DSP, CM_DES_PROD, FABRICANTE, CM_VAL_VND, CM_VAL_VRJ, CM_APL_ICA,
// CM_COD_EST), rows fetched a screenful first and more as the view scrolls, the application text
// read per shown row.
class TModeloBuscaCadProd : public TModeloConsulta {
    Q_OBJECT
public:
    explicit TModeloBuscaCadProd(TDMPrincipal& principal, QObject* parent = nullptr);

    enum TColuna {
        ColCodOrg = 0,
        ColCodAut,
        ColCodFor,
        ColQtdDsp,
        ColDesProd,
        ColFabricante,
        ColValVnd,
        ColValVrj,
        ColAplIca,
        ColCodEst,
        NumColunas
    };
    struct TColunaGrade {
        const char* campo;
        const char* titulo; // UTF-8
        int largura;        // in characters
    };
    static const TColunaGrade& Coluna(int iColuna);

    // Runs the statement (raises TErroBanco on a database error) and clears the texts read.
    void Abre(const TBuscaCadProd::TCondicao& consulta);
    void Limpa();
    // The product key of a row read so far (0 outside them).
    int CodEst(int iLinha) const;
    // Reads every remaining row (Abre reads the first page; the grid asks for more as it scrolls).
    void FetchAll();

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TDMPrincipal& m_p;
    mutable QHash<int, QString> m_aplicacoes; // by product key
    mutable std::optional<QSqlQuery> m_qryAplicacao;
    int colunaSql(int iColuna) const;
};
