#pragma once
// The work of the customer finder with filters (TFrmBuscaCliente): the one search `Fazbusca`
// over TAB_CAD_CLI by code, name, plate or vehicle model, status and group ("CLIENTE"), or by the
// service orders of a period ("ÚLTIMAS OSs"), the vehicles of a customer, the period rules and
// the mailing addresses of a list. Every typed text reaches the database as a bound parameter;
// the SQL is made only of this file's fixed pieces.
#include <QDate>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSqlQueryModel;
class TDMPrincipal;

class TBuscaCliente {
public:
    explicit TBuscaCliente(TDMPrincipal& principal) : m_p(principal) {}

    enum class TTipoBusca { Codigo, Nome, Placa, Veiculo };
    enum class TModo { ComecaCom, Tem, TerminaCom };
    enum class TStatus { Ativos, Inativos, AtivosEInativos };

    struct TFiltro {
        bool bUltimasOS = false; // the "ÚLTIMAS OSs" tab
        TTipoBusca tipo = TTipoBusca::Nome;
        QString sCod, sNome, sPlaca, sVec;
        TModo modo = TModo::Tem;
        TStatus status = TStatus::AtivosEInativos;
        QString sGrupo; // description of the group, "Todos" or empty for every group
        int iOrdena = 0;
        // "ÚLTIMAS OSs"
        bool bSemPeriodo = false;
        QDate de, ate;
        QString sFiltraVec;
    };

    // A statement and its bound values: what the grid, the count and the print module run.
    struct TConsulta {
        QString sql;
        QVariantMap parametros;
    };

    enum class TResultadoBusca {
        Listado,      // the list holds the rows found
        NaoEncontrado, // nothing found: the notice was shown and the list holds every customer
        CodigoInvalido // "Digite apenas numeros.": the list is empty and the code field must be emptied
    };

    // Runs the search into the model. Database errors raise TErroBanco.
    TResultadoBusca Fazbusca(const TFiltro& filtro, QSqlQueryModel& lista);
    // The statement the last search left in the list (the print module runs the same).
    const TConsulta& ConsultaAtual() const { return m_atual; }
    // The statement a filter gives, without running it; nullopt-like empty sql for a code that is
    // no number.
    TConsulta MontaConsulta(const TFiltro& filtro, bool* bCodigoInvalido = nullptr) const;
    // Every customer, unordered, as the list shows at the start and after a search that found
    // nothing.
    static TConsulta TodosOsClientes();
    void ListaTodos(QSqlQueryModel& lista);

    // The vehicles of a customer, with the descriptions of their codes.
    void AbreVeiculos(int iCodCli, QSqlQueryModel& veiculos);

    // The LIKE pattern of the match mode for the typed text.
    static QString Padrao(TModo modo, const QString& sTexto);
    // iOrdena of a column of the list, by its field; 1 (name) for every field not listed.
    static int OrdemDoCampo(const QString& sCampo);
    static QString CampoDaOrdem(int iOrdena);

    // The group descriptions for the group list, "Todos" first (only "Todos" while the group
    // table is missing).
    QStringList Grupos();

    // Period rules: a month's first and last day in the year given; whether "De" after "Até".
    static void PeriodoDoMes(int iMes, int iAno, QDate& de, QDate& ate);
    static bool PeriodoValido(const QDate& de, const QDate& ate) { return de <= ate; }

    // The mass-mailing addresses of the listed rows: CM_MAIL_CLI when it holds "@", else
    // CM_MAIL2_CLI when it does (trimmed); a row with neither gives none.
    static QStringList EmailsDaLista(QSqlQueryModel& lista);

    // "Salvar em *.pdf" once the path is chosen: the list of the last search as a PDF, then
    // "Arquivo gerado com sucesso." with the file's full path, or "Não foi possível gerar o PDF.",
    // under "Informação".
    bool SalvaPDF(const QString& sCaminho);
    // "Enviar por e-mail": the list's PDF under PDFTEMP ("RELAT_CLI_"); its path, or empty after
    // "Não foi possível gerar o PDF.".
    QString GeraPDFEmail();

    // The service-order table is there (the "ÚLTIMAS OSs" tab needs it).
    bool TemOrdensDeServico();

    static QString RotuloTodos() { return QStringLiteral("Todos"); }

    // Grid columns in order: field, title (the OS columns only on "ÚLTIMAS OSs").
    struct TColunaGrade {
        QString campo;
        QString titulo;
    };
    static QList<TColunaGrade> ColunasGrade(bool bUltimasOS);

private:
    TDMPrincipal& m_p;
    TConsulta m_atual;
};

// The columns of a model that a grid shows, in its order, for the CSV of "Salvar em *.CSV".
class TColunasVisiveis : public QSortFilterProxyModel {
public:
    TColunasVisiveis(QList<int> colunas, QObject* pai = nullptr) : QSortFilterProxyModel(pai), m_colunas(std::move(colunas)) {}

protected:
    bool filterAcceptsColumn(int coluna, const QModelIndex&) const override { return m_colunas.contains(coluna); }

private:
    QList<int> m_colunas;
};
