#pragma once
// Choosing one service order or one counter sale: the pickers by number (TFrmSelOS,
// TFrmSelecionarVenda) and the searches by period, status, customer and vehicle (TFrmPesquisarOS,
// TFrmPesquisarVenda). Both pairs are twins; the kind of document says which tables and texts
// serve. They only read. The choice is the document's key and number (TDocumentoEscolhido).
//
// Every value the user gives (number, customer, statuses, vehicle text, dates) is a bound
// parameter; the order of the list comes from a fixed list of columns.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class IMensagens;
class TDMPrincipal;
class TModeloConsulta;

enum class TTipoDocumento { OS, Venda };

// The document chosen: its key (CM_COD_OS or CM_COD_VND) and its number (CM_NUM_OS or the sale's
// CM_NUM_ORC).
struct TDocumentoEscolhido {
    int iCodigo = 0;
    int iNumero = 0;
};
Q_DECLARE_METATYPE(TDocumentoEscolhido)

// ---- the pickers by number ------------------------------------------------------------------------

class TSelDocumento {
public:
    TSelDocumento(TDMPrincipal& principal, TTipoDocumento tipo);

    enum class TBusca { Vazio, Achou, NaoAchou, NaoNumero };
    // Enter in the number edit: the document of that number on the panel (Achou), or its notice
    // ("Ordem de serviço não encontrada." / "VENDA não encontrada.", or "Digite apenas números.")
    // with the panel emptied. A blank text does nothing.
    TBusca Procura(const QString& sNumero);
    bool TemDocumento() const { return !m_doc.isEmpty(); }
    // A column of the document on the panel (empty without one).
    QVariant Campo(const QString& coluna) const { return m_doc.value(coluna); }
    // "Selecionar": the panel's document becomes the choice; with none, "Nenhuma OS
    // selecionada." / "Nenhuma VENDA selecionada." and false.
    bool Seleciona();
    // The document chosen; empty until one is.
    std::optional<TDocumentoEscolhido> Escolha() const { return m_escolha; }
    void Limpa() { m_doc = QSqlRecord(); }

private:
    TDMPrincipal& m_p;
    TTipoDocumento m_tipo;
    QSqlRecord m_doc;
    std::optional<TDocumentoEscolhido> m_escolha;
};

// ---- the searches -----------------------------------------------------------------------------------

// The status boxes: "Todas" and one per status.
class TStatusFiltro {
public:
    enum TCaixa { Todas, EmAberto, NoCaixa, Canceladas, EmCarteira, Faturadas, Quitada, kCaixas };
    TStatusFiltro();
    bool Marcada(int caixa) const { return m_marcadas[caixa]; }
    // A click: ticking "Todas" ticks every box, unticking it leaves the others as they are;
    // unticking a status unticks "Todas".
    void Marca(int caixa, bool bMarcada);
    // Before each filtering: all six statuses ticked tick "Todas" again; nothing ticked ticks
    // everything and answers true (the caller's notice is due).
    bool Ajusta();
    // The stored statuses of the ticked boxes, in the filter's order; empty with "Todas" (every
    // status, "CORRIGINDO" and the rest included).
    QStringList Status() const;

private:
    bool m_marcadas[kCaixas];
};

// "De", "Até" and "Mês".
class TPeriodo {
public:
    QDate De, Ate;
    int Mes() const { return De.month(); }
    // "Até" on the day given, "De" on the first of its month.
    void Inicia(const QDate& hoje);
    // A month chosen (1 to 12): its first and last day, in the year of "De".
    void EscolheMes(int iMes);
    // A new "De" or "Até": refused with its notice when it passes the other bound (the date
    // stays as it was); true when taken.
    bool MudaDe(const QDate& data, IMensagens& msg);
    bool MudaAte(const QDate& data, IMensagens& msg);
};

class TPesquisaDocumento {
public:
    TPesquisaDocumento(TDMPrincipal& principal, TTipoDocumento tipo);
    virtual ~TPesquisaDocumento();

    TTipoDocumento Tipo() const { return m_tipo; }
    TStatusFiltro Status;
    TPeriodo Periodo;
    int iCodCliSel = 1;      // 1: every customer
    QString sVeiculo;        // "VEÍCULO - PLACA" (orders only)
    bool bPlaca = false;     // the text is part of the plate, not of the vehicle
    bool bDataSaida = false; // the period is of the exit date, not the entry (orders only)

    // Columns of the list, in their order; the last holds the document's key and is not shown.
    QStringList Titulos() const;
    int ColunaChave() const { return Titulos().size(); }
    // A click on a column title: a sortable one orders by its column and answers true (filter
    // again); any other selects the order by number for the next filtering and answers false.
    bool OrdenaPor(const QString& sTitulo);

    // The statement of the list and its bound values (also what Filtra runs).
    QString Sql(QVariantMap& parametros) const;
    // The status boxes settled (with their notice when none was ticked), then the list read.
    void Filtra();
    TModeloConsulta& Modelo() { return *m_modelo; }
    int Linhas() const;
    // The stored value of a column of a row (by the column's name in the statement).
    QVariant Valor(int linha, const QString& coluna) const;
    // "Selecionar", a double click or Enter: the row's document becomes the choice; with no row
    // its notice and false.
    bool Seleciona(int linha);
    // The document chosen; empty until one is.
    std::optional<TDocumentoEscolhido> Escolha() const { return m_escolha; }

    // "TODOS" for every customer, else the customer's name.
    QString NomeCliente();

private:
    TDMPrincipal& m_p;
    TTipoDocumento m_tipo;
    QString m_ordem;
    std::unique_ptr<TModeloConsulta> m_modelo;
    std::optional<TDocumentoEscolhido> m_escolha;
};

class TPesquisaOS : public TPesquisaDocumento {
public:
    explicit TPesquisaOS(TDMPrincipal& principal) : TPesquisaDocumento(principal, TTipoDocumento::OS) {}
};

class TPesquisaVenda : public TPesquisaDocumento {
public:
    explicit TPesquisaVenda(TDMPrincipal& principal) : TPesquisaDocumento(principal, TTipoDocumento::Venda) {}
};
