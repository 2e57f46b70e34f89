#pragma once
// The customer quick finder's work: the list by code, by name or trade name, or by CPF/CNPJ, the
// customer chosen (a TClienteBusca, the window's choice), and the search of a finger
// among the fingerprints of customers and of their representatives. Typed text is always a bound
// parameter; the user's own "%" and "_" still act as LIKE wildcards.
#include "context/ClienteBusca.h"
#include "context/FiltroLike.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QVariantList>

#include <optional>

class ILeitorDigital;
class QSqlQuery;
class QSqlQueryModel;
class TDMPrincipal;

class TLocCli {
public:
    enum class TModo {
        Tem,      // contains
        ComecaCom // starts with
    };
    struct TFiltro {
        QString sCod;  // code box, as typed
        QString sNome; // name or trade name box, as typed (upper case)
        QString sCPF;  // CPF/CNPJ box, as typed
        TModo modo = TModo::Tem;
        bool bInativos = false; // "Mostrar inativos"
        bool bBalcao = false;   // the counter customer 1 may be listed
    };
    enum class TCriterio { Nenhum, Codigo, Nome, CPF };
    // Columns of the list, in the grid's order.
    enum TColuna { colCodigo, colCliente, colFantasia, colCNPJ, colEndereco };

    explicit TLocCli(TDMPrincipal& principal) : m_p(principal) {}

    // Where typed text goes in the finders' SQL: a parameter of its own type, so a text longer
    // than the column it is compared with finds nothing instead of raising the engine's
    // truncation error. The index of the column is still used.
    static inline const QString kParametro = FiltroLike::kParametro;
    // Binds the values in order, texts cut to what kParametro holds.
    static void Liga(QSqlQuery& q, const QVariantList& valores);
    // "coluna contains the typed text" (LIKE "%text%", the user's wildcards working), for a
    // column of iTamanho characters that has an index per starting place (the column itself and
    // SUBSTRING(coluna FROM 2 .. iTamanho)): the fixed start of a text of three characters or
    // more is looked up in those indexes, and only the rows found go through the LIKE.
    static QString CondicaoContem(const QString& coluna, int iTamanho, const QString& sTexto, QVariantList& valores);
    // The columns with those indexes (schema scripts 0264 and 0265), by their width: every
    // starting place must have its index, or a part found only from a later one would be missed.
    static constexpr int kTamanhoPlaca = 10;      // TAB_CTR_CLI_VEC.CM_PLC_VEC
    static constexpr int kTamanhoDocumento = 20;  // TAB_CAD_CLI.CM_CNPJ_CLI

    // The three-character pieces of the typed name that the piece table (TAB_CLI_TRI, kept by the
    // database's triggers from CM_RAZ_SOC and CM_FAN_TAS as stored) can look up: every piece of
    // every run of three or more characters between the user's own "%" and "_", once each, in
    // the order met. Empty when there is no such run, or when a run holds a character the name
    // columns cannot store (the plain search answers those).
    static QStringList Trigramas(const QString& sTexto);
    // Whether a "contains" name search goes through the pieces is judged on a sample, the
    // kAmostra customers from the lowest code on: when at least dDensa of them match, the walk of
    // the name index fills the grid's first page soon and is kept; otherwise the rarest piece in
    // the sample gives the customers to read. (Tests set dDensa above 1 to always take the pieces.)
    static constexpr int kAmostra = 2000;
    double dDensa = 0.025;

    // The criterion that applies: the first box whose trimmed text is not empty, in the order
    // code, name, CPF/CNPJ.
    static TCriterio Criterio(const TFiltro& filtro);
    // The LIKE pattern of the typed text for the mode ("%x%" or "x%").
    static QString Padrao(const QString& sTexto, TModo modo);

    // Reopens the list on the filter's rows (TFrmLoccli.Pesquisa). Raises TErroBanco.
    TCriterio Pesquisa(const TFiltro& filtro, QSqlQueryModel& modelo);
    // The list as the finder opens: the active customers but the counter one, by name.
    void Abertura(QSqlQueryModel& modelo);

    // The row chosen in the list: its code and name. Nothing when the list has no such row; with
    // bAvisa the user is told so.
    std::optional<TClienteBusca> Seleciona(const QSqlQueryModel& modelo, int iLinha, bool bAvisa);

    // ---- fingerprints ------------------------------------------------------------------------
    // Whether a reader answers on this PC (what the reader-detection window finds out).
    static bool TemLeitora(ILeitorDigital* leitor);
    // This PC's reader as the program's notices know it (the one sign-ins by finger use), for
    // the windows opened through the window registry; null when there is none.
    static ILeitorDigital* LeitorDoPC(TDMPrincipal& principal);
    // Looks the sample up among the stored fingerprints: the customers' (TAB_CAD_CLI) and then
    // their representatives' (TAB_CAD_REP, which gives the customer it belongs to). Among the
    // templates the reader verifies the closest wins; on a tie the first in that order. Found:
    // the customer's code. Not found: "A digital não foi encontrada." and nothing. Raises
    // TErroBanco, and what the reader raises.
    std::optional<int> BuscaDigital(ILeitorDigital& leitor, const QByteArray& amostra);
    // After a fingerprint choice: the customer found, with his name. Raises TErroBanco.
    TClienteBusca SelecionaDigital(int iCodCli);

private:
    // The pieces of Trigramas(padrao) to look the name up by, the rarest in the sample first, or
    // none for the plain search (see dDensa). condicoes/valores: the plain search's condition.
    QStringList EscolheTrigramas(const QString& padrao, const QStringList& condicoes, const QVariantList& valores);
    // "the customer of the piece row T also has the k-th piece" (a bound parameter).
    static QString Existe(qsizetype k);

    TDMPrincipal& m_p;
};
