#pragma once
// The customer record: one TAB_CAD_CLI row at a time, browsed, edited or inserted, with the rules
// every save of a customer in the register goes through (defaults of a new customer, the start of
// an edit, the checks before the post, the key, the derived columns, the hand-back to the main
// module and the change log TAB_0175 of participant data for the tax books), the CPF/CNPJ check
// digits, the navigation by code and the quick searches. The register window TFrmNovoCadcli only
// shows what this class holds and calls it.
#include "context/ClienteEscolhido.h"
#include "context/Enderecos.h"
#include "database/Colunas.h"
#include "ui/CamposExterior.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QAbstractItemModel;
class TDMPrincipal;

class TCadCli {
public:
    enum class TEstado { Navegando, Editando, Inserindo };

    explicit TCadCli(TDMPrincipal& principal);

    // ---- the row -----------------------------------------------------------------------------
    // Loads the customer of that code (the dataset's CODCLI). False when there is none: the
    // window is then empty (no customer shown), which is not an error.
    bool Abre(int iCodCli);
    bool TemCliente() const { return m_estado != TEstado::Navegando || !m_linha.isEmpty(); }
    int Codigo() const; // the shown customer's code, 0 when none (or a new one not saved yet)
    int CodigoAberto() const { return m_codAberto; } // the code last opened, found or not
    TEstado Estado() const { return m_estado; }
    bool Navegando() const { return m_estado == TEstado::Navegando; }
    // Unsaved changes: in edit or insert.
    bool Pendente() const { return m_estado != TEstado::Navegando; }
    QVariant Valor(const QString& coluna) const;
    QString Texto(const QString& coluna) const { return Valor(coluna).toString(); }
    bool Ativo() const { return Texto(QStringLiteral("CM_ATI_VO")) != QLatin1String("False"); }
    // Sets a column as the user typed it; a browsing record goes into edit first (which may be
    // refused: false, nothing changed).
    bool DefineCampo(const QString& coluna, const QVariant& valor);
    // Several columns at once, all or none: each is checked before any is set, and the first
    // that does not fit is the one notice.
    bool DefineCampos(const QList<QPair<QString, QVariant>>& campos);

    // ---- dataset events ------------------------------------------------------------------------
    // "Novo": a new row with the defaults (QryCadCliAfterInsert), and the name (in capitals) and
    // CPF/CNPJ the repeated-customer check typed for it, if any. Only from browsing.
    bool Insere(const QString& sNome = {}, const QString& sCNPJ = {});
    // Starts an edit (QryCadCliBeforeEdit, QryCadCliAfterEdit); false when refused. Customer 1
    // asks whether to start a new one instead: bNovoCli then tells the window to do so.
    bool Edita();
    // The post: the checks in order, the key, the derived columns, the row, then the after-post
    // steps. False when a rule or the database refused it; the record stays in edit or insert.
    bool Salva();
    // Called once the checks passed, right before the row is written: another station may store
    // the same customer there, as when two stations check at the same moment (the database's
    // index of the rule refuses the second row then). Tests put that station's save here.
    std::function<void()> AntesDeGravar;
    void Cancela();

    // ---- CPF/CNPJ and person kind -------------------------------------------------------------
    static bool ValidaCPF(const QString& sCPF);
    static bool ValidaCNPJ(const QString& sCNPJ);
    // Leaving the CPF/CNPJ field (wwDbedtcpfcliExit), under CM_VAL_CPF: whether the information
    // note is to be shown (CM_INF_CPF), the notice (empty for none) and whether the field's edit
    // mask is to be removed (the value holds letters or separators).
    struct TSaidaCPF {
        bool bInformacao = false;
        QString sAviso;
        bool bRemoveMascara = false;
    };
    TSaidaCPF SaidaCPFCNPJ();
    static QStringList LinhasInformacaoCPF(); // the note's lines
    // The person kind list was closed with that kind (TimerVerifPesTimer): with a CPF/CNPJ typed
    // the user is asked; Yes empties the document, No switches the kind back. An IE indicator
    // still at the old kind's default (or empty) takes the new kind's.
    void MudaPessoa(const QString& sNovo);
    // The IE indicator a new customer of the kind starts with: 1 "Contribuinte ICMS" for a company
    // ("J"), 9 "Não contribuinte" for a person or a kind not given.
    static int IndIEPadrao(const QString& sPessoa);
    void EntraPessoa() { sPessoaAnt = Texto(QStringLiteral("CM_PES_SOA")); }
    bool PessoaFisica() const { return Texto(QStringLiteral("CM_PES_SOA")) == QLatin1String("F"); }
    // Abroad (state "EX"): the document box holds the country's tax number, the CEP box the postal code.
    bool Exterior() const { return EnderecoExterior::Eh(Texto(QStringLiteral("CM_UF_CLI"))); }
    // The CPF/CNPJ as the column keeps it, as the field's masks store it: a text of digits and the
    // masks' points, slash, dash and blanks keeps just its digits; one that makes the form of an
    // alphanumeric CNPJ (twelve digits or letters, two digits) keeps those, its letters in
    // capitals. A text with anything else (a comma, a word: an older value being put right) stays
    // as it is, for the check on leaving the field to point out. Every value set in CM_CNPJ_CLI
    // goes through it.
    static QString DocumentoGuardado(const QString& sDoc);

    // ---- hand-back -----------------------------------------------------------------------------
    // The current vehicle of the shown customer, as the vehicles panel has it; none set: no vehicle.
    struct TVeiculoAtual {
        int iCodCtr = 0;
        QString sModelo;
        QString sPlaca;
        int iQuantidade = 0;
    };
    std::function<TVeiculoAtual()> VeiculoAtual;
    // Writes the current customer to the main module and to Devolvido: code and vehicle (-1 both
    // for an inactive customer, and at closing for one without vehicles), and with bRotulo the
    // name. Nothing when no customer is shown.
    void Devolve(bool bRotulo, bool bFechando = false);
    TClienteEscolhido Devolvido; // what Devolve wrote last

    // ---- navigation by code ------------------------------------------------------------------
    struct TBotoes {
        bool bPrimeiro = true, bAnterior = true, bProximo = true, bUltimo = true;
    };
    TBotoes Botoes;
    int iMaxCod = 0;
    int LeMaxCod();
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    void AtualizarRede();
    // The customer the window opens on: that one when above 0, otherwise the highest code.
    void AbreEm(int iCodCli);

    // ---- quick search ("BUSCA RÁPIDA") ---------------------------------------------------------
    // Each opens the customer found and says so; false with the notice when none.
    bool BuscaNome(const QString& sTexto);
    bool BuscaPlaca(const QString& sTexto);
    // sTexto may be emptied (not a number).
    bool BuscaCodigo(QString& sTexto);

    // ---- address ------------------------------------------------------------------------------
    // The main module's postal-code and municipality services; the register calls them through
    // these, so a test can answer for the web service.
    struct TServicosEndereco {
        std::function<std::optional<TEnderecoCEP>(const QString& sCEP)> PesquisaCEP;
        std::function<std::optional<TMunicipio>(const QString& sCidade, const QString& sUF)> DevolveCodMunIBGE;
        std::function<QString(const QString& sRua)> DevolveTipoLogradouro;
        std::function<QString(const QString& sRua)> LimpaTipoLogradouro;
    };
    TServicosEndereco Enderecos;
    // The CEP lookup (the image beside "CEP", Enter in it, Alt+C): true when the address was
    // filled from the answer; sCampoFoco names where the focus goes.
    bool PesquisaCEP();
    // An OK of the municipality picker: state, city and IBGE code of the municipality chosen.
    bool AplicaMunicipio(const TMunicipio& municipio);

    // ---- other services of the register ------------------------------------------------------
    // The change-log row of one field of the shown customer (committed at once).
    void Registar0175(const QString& sAnterior, const QString& sNumCampo);
    // The remembered person kind (the hidden edit EdtPessoa), "J" until a customer is saved.
    void RestauraPessoa();
    void GuardaPessoa();
    // Active customers for "Gerar *.CSV de todos clientes ativos", the columns in their order.
    std::unique_ptr<QAbstractItemModel> ClientesAtivosCSV();
    // The portfolio fields of the record's box: the limit as "#,##0.00" and the due days.
    QString TextoLimite() const;

    // ---- working state (fields of the register) -----------------------------------------------
    bool bInsert = false;
    bool bEdita = false;
    bool bAtiva = false;
    bool bchkbox = false;
    bool bNovoCli = false;
    QString sPessoa = QStringLiteral("J"); // EdtPessoa
    QString sPessoaAnt;
    // Where the window puts the focus after a refused post: the column and, for the marketing
    // origin, the address page's tab ("Marketing").
    QString sCampoFoco;
    QString sAbaFoco;

    // The address page's street-type list, in its order.
    static const QStringList& TiposEndereco();
    // "AC" .. "TO", then "EX".
    static const QStringList& UFs();
    static const QStringList& Operadoras();

private:
    bool antesDoPost();
    bool cabe(const QSqlRecord& linha); // every value fits its column; otherwise the notice
    // The register's own rule of the column on the value (limits, names, birth date).
    Colunas::TResultado confere(const QString& coluna, const QVariant& valor);
    void depoisDoPost(bool bFoiInsercao);
    // bRecusaRegra: a rule's unique index refused the row, and its notice was given.
    bool grava(QString& erro, bool& bRecusaRegra);
    bool duplicados(bool bInsercao, bool bPedeCPF);
    void recusaRepetido(bool bPedeCPF);
    // A refusal of one of the two rules' indexes: its notice, true; false for any other error.
    bool recusaRegraUnica(const class QSqlError& e);
    void guardaAnteriores();
    QVariant nulo(const QString& coluna) const;
    // A value as the column keeps it when set: the register's case, the document's digits, an
    // empty text as no value.
    QVariant guardado(const QString& coluna, const QVariant& valor) const;
    bool bandeira(const char* coluna);

    TDMPrincipal& m_p;
    TEstado m_estado = TEstado::Navegando;
    QSqlRecord m_vazio;    // the table's columns, no values
    QSqlRecord m_linha;    // as shown and edited
    QSqlRecord m_gravada;  // as last read from the database
    int m_codAberto = 0;
    QHash<QString, QString> m_anteriores; // sRazSocAnt .. sBairroAnt, by column
};
