#pragma once
// The register frame: the rows of one table edited one at a time, as every small register of the
// system works (origins, groups, billing addresses ...). A register names its table, key column,
// edited columns and order, states its guards and sets the hooks it needs; a window (a grid in
// FrmCadastro.h, or bound edits of its own) shows the rows and calls Novo/Salva/Cancela/Exclui.
//
//   TCadastro c(principal, {QStringLiteral("TAB_CAD_MKT"), QStringLiteral("CM_COD_MKT"),
//                           {QStringLiteral("CM_DES_CRI")}, QStringLiteral("CM_DES_CRI")});
//   c.Obrigatorio(QStringLiteral("CM_DES_CRI"), QStringLiteral("A descrição deve ser informada."));
//   c.Maiusculas(QStringLiteral("CM_DES_CRI"));
//   c.SemRepetir(QStringLiteral("CM_DES_CRI"), QStringLiteral("Esse marketing já foi cadastrado. ..."));
//   c.Abre();
//   c.Novo(); c.DefineValor(QStringLiteral("CM_DES_CRI"), texto); c.Salva();
//
// States: Navegando (at rest on a stored row, or on none), Inserindo (a new row pending at the end),
// Editando (the current row changed and pending). Values set while at rest start an edit of the
// current row when bAutoEdita (a grid that lets the user type over stored rows).
//
// Salva, in this order, refusing with the notice (caption TituloAviso, "Aviso" by default) and
// leaving the row pending with every typed value:
//   1. each mandatory column that is blank (blanks only count as blank): its message;
//   2. the upper-case columns are upper-cased (the values stay so even when refused later);
//   3. the hook AntesDeSalvar: a register's own checks and defaults; a non-empty answer refuses
//      with that text (an answer of one blank refuses silently, for checks that spoke already);
//   3b. each value against its column (database/Colunas.h): a number beyond the column's range or
//      scale, a text that is no number in a number column ("1.234,56" is read as 1234,56 and kept
//      so), a text longer than the column or with characters Windows-1252 lacks, and a name (Nome,
//      SemRepetir) with control characters: the notice names the field by its Rotulo (a grid
//      window gives its column titles), the column otherwise;
//   4. the unique columns: another row (any on insert, another key on edit) with the same value;
//      the database holds the same rule with a unique index on the column or on its key column
//      (context/RegrasUnicas.h), and that index refusing the post (a station that stored the value
//      after this check) refuses it with the guard's message, as the check would have; then the
//      hook AntesDeGravar;
//   4b. the hook AposGravar, right after the row is written (its key in UltimaChave()) and before
//      the commit: rows that must be stored with it (an account's opening-balance entry). The row
//      and what the hook writes are one unit of work, so a hook that throws leaves neither;
//   5. on insert, the key: TDMPrincipal::Incrementa through the duplicate-safe PostaIncrementa,
//      so a row posted by hand with the same number makes it try the next; a key that is not
//      above 0 (Incrementa failed, a generator below 0, or a table without a generator holding
//      only a reserved row -1) is never stored:
//      MsgChave ("Não foi possível salvar o registro. Tente novamente." by default);
//   6. the engine refusing the insert or update (a value too long, a constraint): MsgErroBanco,
//      the same text by default, with the engine's reason in UltimoErroBanco();
//   7. the commit that keeps the transaction open (TDMPrincipal::Commit), the rows reloaded with
//      the saved row current, and the hook AposSalvar.
// Moving to another row while one is pending saves it first, as a bound dataset does (an untouched
// pending row is cancelled instead); a refused save keeps the cursor where it was.
//
// Edita (and a value typed at rest) asks the hook AntesDeEditar first: a non-empty answer refuses
// the edit with that notice, for rows the user may look at but not change.
//
// Cancela drops the pending change. Exclui deletes the current stored row, commits and reloads;
// the register asks its own question and checks its own uses first. Fecha() is what a window runs
// when it is closed: with a typed change pending it asks PerguntaFechar (Yes saves, No cancels) and
// answers false while a refused save must keep the window open on the refused row.
//
// Table and column names are pasted into statements, so they are checked as plain identifiers;
// every value goes as a bound parameter. Errors of the engine while reading raise TErroBanco.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

class QSqlError;
class QWidget;
class TDMPrincipal;

// Runs a database action of a window, showing the engine's refusal under "ERRO"; false then.
bool TentaCadastro(TDMPrincipal& principal, const std::function<void()>& acao);

// The customer search of a list's customer filter ("TFrmLoccli": every customer, not the walk-in
// one), dimming `janela`: the key chosen, or -1 when closed without one.
int BuscaClienteDoFiltro(TDMPrincipal& principal, QWidget* janela);
// The guard of a record's actions while its changes are pending: "Para usar essa função é preciso
// salvar ou cancelar ... Deseja salvar agora?"; Yes runs the register's save (true when it left
// nothing pending), No answers false.
bool PedeSalvarAntes(TDMPrincipal& principal, const std::function<bool()>& salva);

enum class TEstadoCadastro { Navegando, Inserindo, Editando };

struct TDefCadastro {
    QString sTabela;
    QString sChave;         // integer key column, from Incrementa on insert
    QStringList campos;     // the columns the register reads and writes, besides the key
    QString sOrdem;         // ORDER BY columns, the key when empty
    // The optional members below carry {} so that a definition naming only the first four is complete.
    QString sFiltro{};      // an optional WHERE condition with named parameters (":COD"), the code's own
    QVariantMap parametros{}; // values bound to the filter's parameters
    // Columns read with the rows and shown, never written: states other windows change (a
    // register's open status), which a save of the edited columns must not put back.
    QStringList somenteLeitura{};
};

class TCadastro : public QObject {
    Q_OBJECT
public:
    TCadastro(TDMPrincipal& principal, TDefCadastro def, QObject* parent = nullptr);

    TDMPrincipal& Principal() { return m_p; }
    const TDefCadastro& Definicao() const { return m_def; }
    // A new filter value (the customer whose rows are listed ...); takes effect at the next Abre.
    void DefineParametro(const QString& nome, const QVariant& valor) { m_def.parametros.insert(nome, valor); }
    // Another order of the rows (columns of the table only); takes effect at the next Abre.
    void DefineOrdem(const QString& ordem) { m_def.sOrdem = ordem; }

    // ---- guards, set once by the register ----------------------------------------------------
    void Obrigatorio(const QString& campo, const QString& mensagem);
    void Maiusculas(const QString& campo);
    // A column that may not repeat is the register's name as well (see Nome).
    void SemRepetir(const QString& campo, const QString& mensagem);
    // A name: its text may hold no control characters (Colunas::TRegra::Nome).
    void Nome(const QString& campo);
    // The field's name in the notices of a value its column cannot keep.
    void Rotulo(const QString& campo, const QString& titulo);
    QString TituloAviso = QStringLiteral("Aviso");
    QString MsgChave;       // key not above 0
    QString MsgErroBanco;   // the engine refused the row
    QString PerguntaFechar; // asked by Fecha with a change pending
    bool bAutoEdita = true; // a value set at rest starts an edit of the current row

    // ---- hooks ------------------------------------------------------------------------------
    std::function<void(TCadastro&)> AposInserir;      // defaults of a new row
    std::function<QString(TCadastro&)> AntesDeSalvar; // a refusal text, empty to go on
    // AntesDeSalvar names the column its refusal is about (for the focus); cleared before each save.
    void RecusaNoCampo(const QString& campo) { m_campoHook = campo; }
    std::function<QString(TCadastro&)> AntesDeEditar; // a refusal text, empty to let the edit start
    // Once the guards passed, right before the row is written: another station may store the same
    // value there, as when two stations check at the same moment (tests put its save here).
    std::function<void(TCadastro&)> AntesDeGravar;
    // Right after the row is written, before the commit; what it writes commits with the row.
    std::function<void(TCadastro&)> AposGravar;
    std::function<void(TCadastro&)> AposSalvar;
    // A table that has one writer of its own (the payment rows: money/PagamentosVenda.h) is
    // written by it: the frame hands over the edited columns, in order, instead of writing them.
    // InsereLinha answers as RegrasUnicas::InsereIncrementa (the key stored, or -1 with the
    // engine's text in *erro, left empty when no key could be had, and its error in *recusa);
    // AlteraLinha writes the columns of the stored key and throws TErroBanco when refused.
    using TColunasCadastro = QList<QPair<QString, QVariant>>;
    std::function<int(const TColunasCadastro& colunas, QString* erro, QSqlError* recusa)> InsereLinha;
    std::function<void(int chave, const TColunasCadastro& colunas)> AlteraLinha;

    // ---- rows -------------------------------------------------------------------------------
    // Reads the rows (the pending change is dropped). The current row stays on the same key when
    // it is still there, on the first row otherwise.
    void Abre();
    // Abre keeping the pending change, for a register that reads its rows again after another
    // window (the brands or operators a card names) changed what they show: a new row stays new
    // with every value typed, an edited row still there stays in edit with the values the user
    // changed over what is stored now. An edited row another window removed is lost with it.
    void Rele();
    // Reads again only the stored row of that key and makes it current (the pending change is
    // dropped): a register of many rows in key order shows one without reading them all. A row
    // no longer stored (or outside the filter) leaves the rows held; false then.
    bool ReleLinha(int chave);
    // A save reads again only the saved row (ReleLinha) instead of every row: rows other stations
    // stored meanwhile wait for the next Abre.
    bool bReleSoGravada = false;
    // Rows shown: the stored ones, plus the pending new row at the end while inserting.
    int Quantidade() const;
    int QuantidadeGravada() const { return m_linhas.size(); }
    bool Vazio() const { return Quantidade() == 0; }
    int Atual() const { return m_atual; } // -1 when there is no row
    // The current row's value (the pending one while editing); a column of another row as stored.
    QVariant Valor(const QString& campo) const;
    QVariant ValorEm(int linha, const QString& campo) const;
    int Chave() const; // the current row's key, -1 for none or a new row
    int ChaveEm(int linha) const;
    int UltimaChave() const { return m_ultimaChave; } // the key the last save wrote
    // Sets a value of the current row; false when there is no row to change (or not at rest
    // without bAutoEdita).
    bool DefineValor(const QString& campo, const QVariant& valor);
    // Whether the value of that row may be typed over now.
    bool Editavel(int linha) const;

    TEstadoCadastro Estado() const { return m_estado; }
    bool Pendente() const { return m_estado != TEstadoCadastro::Navegando; }
    // Whether a value was set since the row became pending (the defaults of AposInserir aside).
    // Leaving an untouched pending row, by moving, a new row or closing, cancels it unasked.
    bool Modificado() const { return m_modificado; }

    // ---- actions ----------------------------------------------------------------------------
    bool Novo();     // a new row at the end (saving a pending one first); false when refused
    bool Edita();    // the current stored row into edit
    bool Salva();    // true when nothing is pending afterwards
    void Cancela();
    bool Exclui();   // false without a stored current row, or when the engine refused (notice shown)
    bool Fecha();    // whether the window may close
    // The usual "Excluir" of a register whose rows other tables point at: while a row of
    // sTabelaUso has the current key in sColunaUso, sMsgUso (caption "Aviso") and nothing more;
    // otherwise sPergunta (caption "Pergunta"), and on Yes the deletion and sMsgExcluido
    // (caption "Informação").
    bool ExcluiSemUso(const QString& sTabelaUso, const QString& sColunaUso, const QString& sMsgUso,
                      const QString& sPergunta, const QString& sMsgExcluido);

    // Whether another of the register's rows (any while inserting, one of another key while
    // editing) holds the value in the column; bMaiusculas compares the column in capitals (the
    // value is given so). A register with a filter compares among the filter's rows only: the
    // CFOPs of one product never refuse the same CFOP to another. The unique guards (SemRepetir)
    // compare the whole table instead, as the unique index that holds their rule does.
    bool OutraLinhaCom(const QString& campo, const QVariant& valor, bool bMaiusculas = false) const;

    bool Posiciona(int linha); // false when a pending save was refused
    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();

    QString UltimaRecusa() const { return m_recusa; }       // the text of the last refusal
    QString CampoRecusado() const { return m_campoRecusa; } // its column, for the focus
    QString UltimoErroBanco() const { return m_erroBanco; }

signals:
    void EstadoMudou();        // state or current row changed
    void LinhasMudaram();      // rows reloaded, added or removed
    void ValorMudou(int linha); // a value of that row changed

private:
    struct TObrigatorio {
        QString campo;
        QString mensagem;
    };
    bool recusa(const QString& texto, const QString& campo = QString());
    bool grava();
    void lembraAntesDeGravar();
    TColunasCadastro colunasGravadas() const; // the edited columns and their pending values
    // The guard of a column that may not repeat whose unique index refused the post (another
    // station stored the value after the check), null for any other refusal.
    const TObrigatorio* guardaRecusada(const class QSqlError& erro) const;
    bool outraLinhaCom(const QString& campo, const QVariant& valor, bool bMaiusculas, bool bSoDoFiltro) const;
    bool deixa(); // leaves the pending row: saved when typed in, cancelled when untouched
    int indice(const QString& campo) const;
    // The rows of the filter, key first, under the extra condition when given (bound :CHAVE_SEL).
    QVector<QVariantList> leLinhas(const QVariant& chave = QVariant()) const;
    bool emOrdemDeChave() const;
    QString lista(const QString& sep, const QString& prefixo = QString()) const;

    TDMPrincipal& m_p;
    TDefCadastro m_def;
    QVector<TObrigatorio> m_obrigatorios;
    QStringList m_maiusculas;
    QVector<TObrigatorio> m_unicos;
    QStringList m_nomes; // upper case
    QHash<QString, QString> m_rotulos; // by column, in upper case

    QVector<QVariantList> m_linhas; // key first, then the columns in order
    QVariantList m_buffer;          // the pending row while inserting or editing
    int m_atual = -1;
    TEstadoCadastro m_estado = TEstadoCadastro::Navegando;
    int m_ultimaChave = -1;
    bool m_modificado = false;
    QString m_recusa, m_campoRecusa, m_erroBanco;
    QString m_campoHook; // the column AntesDeSalvar's refusal names
};
