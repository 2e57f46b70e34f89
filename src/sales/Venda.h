#pragma once
// The counter-sale record: one TAB_VND_BAL row of kind "VENDA" at a time, read by its key, with
// the rules of its life. "Novo" stores the row at once (key from GEN_COD_VND, "EM ABERTO", the
// counter customer, no number): a sale in progress, which navigation, the number search and the
// lists never show. "Salvar" numbers it from GEN_NUM_VND (claimed by a conditional update, so a
// sale is numbered once) and writes the pending header edits with the total in one unit of work.
// "Cancelar" of a sale in progress deletes it with its lines, supplies and situation history in
// one unit of work, once the stored row is read again and still has no number. Every change goes
// through the status guard (PodeAlterarVenda), which reads the stored status fresh.
// The window TFrmNovoVenda only shows this record and calls it; the lines are TItensVenda's.
#include "core/Dinheiro.h"

#include <QHash>
#include <QSqlRecord>

#include <functional>
#include <QPair>
#include <QString>
#include <QVariant>

class TDMPrincipal;

class TVenda {
public:
    explicit TVenda(TDMPrincipal& principal);
    virtual ~TVenda() = default;

    // The row kind this record shows ("VENDA"; the sales quote's record shows "ORÇAMENTO").
    const QString& Tipo() const { return m_sTipo; }
    bool EhOrcamento() const;

    // ---- the row ---------------------------------------------------------------------------
    // Loads the sale of that key; false, with no sale current, when there is none.
    bool Abre(int iCodVnd);
    bool TemVenda() const { return !m_linha.isEmpty(); }
    int Codigo() const;
    int Numero() const; // CM_NUM_ORC, 0 while the sale has none
    // Stored by "Novo" and not yet numbered by "Salvar".
    bool EmAndamento() const { return TemVenda() && Numero() <= 0; }
    // The header has typed changes not yet stored.
    bool Editando() const { return m_editando; }
    QVariant Valor(const QString& coluna) const;
    QString Texto(const QString& coluna) const;
    QString Status() const { return Texto(QStringLiteral("CM_STA_TUS")).trimmed(); }
    TCentavos Centavos(const QString& coluna) const;
    // Reads the shown sale again from the database, its typed changes dropped.
    bool Rele();

    // Sets a header column as typed: the edit guard first (unless bReabreVnd), then the value
    // checked against its column (Colunas.h), a number typed as text read in the Brazilian form.
    // False, after the notice, when either refuses.
    bool DefineCampo(const QString& coluna, const QVariant& valor);
    // The edit guard alone (QryVndBeforeEdit): keeps what a correction may not change.
    bool Edita();
    // Stores the typed changes with the total worked out again (QryVndBeforePost). False when the
    // engine refused; nothing is then stored and the changes stay typed.
    virtual bool Posta();
    // Drops the typed changes.
    void DescartaEdicao();
    // Brings the stored total in line with the stored lines, inside the caller's unit of work
    // (RecalcVnd for the line operations, which passed the guard already).
    static void GravaTotal(TDMPrincipal& principal, int iCodVnd);

    bool bReabreVnd = false; // the next edit skips the status guard (remarks, fiscal numbers)
    bool bVerificaDesconto = false;
    QString sCampoFoco; // the control to focus after a refusal

    // ---- shown values ------------------------------------------------------------------------
    TCentavos TotProd();     // the stored sum of the lines' totals
    TCentavos Subtotal() const; // CM_VAL_TOT + CM_VAL_DES
    QString TabPreco() const;   // "VENDA 2" for "S", else "VENDA"
    QString NomeVendedor(); // the seller's name, "Não selecionado" without one
    // The representative's name and CPF: "O PRÓPRIO" and "99999999999" for the customer himself
    // (-1); empty for none or one of another customer.
    QPair<QString, QString> Representante();
    QString NomeEntregador(); // the deliverer's short name, "Não selecionado" without one
    bool ClienteBalcao() const { return Valor(QStringLiteral("CM_COD_CLI")).toInt() < 2; }

    // ---- guards ------------------------------------------------------------------------------
    // "CANCELADA", "CAIXA", "CARTEIRA", "FATURADA" and "QUITADA" lock a sale against changes.
    static bool StatusFechado(const QString& sStatus);
    // Reads the sale's status fresh; a locked one is told ("Essa VENDA está marcada como: ...")
    // and the sale read again (its typed changes dropped): false.
    virtual bool PodeAlterarVenda(int iCodVnd);
    // Inside a unit, before lines are written after a finder, picker or prompt was open: the row
    // is held while it is still open to changes and of this window's type; false has told why.
    bool TomaDocumento();
    // Before a sale is sent on: the seller when the setting asks for one, and "EM ABERTO".
    bool Verificacoes();
    // The correction check: true while the stored sale is "CORRIGINDO", after the notice of what
    // a correction may change (the line changes then do nothing).
    bool Corrigindo(int iCodVnd);
    bool bCorrigindo = false;

    // ---- the parties (PartesVenda.h, NomeClienteVenda.h) --------------------------------------
    // The texts of the customer, representative and deliverer actions, named after the document.
    struct TTextosPartes {
        QString sSalvarAntes, sSalvarAntesNome; // "save first" of the transfer and of the name update
        QString sBloqueadoDefinir, sDefinido;
        QString sPerguntaTransferir, sBloqueadoTransferir, sTransferido;
        QString sPerguntaRemover, sRemovido;
        QString sPerguntaNome, sNomeDiferente, sComoAlterarNome;
        QString sEventoTransferiu, sEventoNome, sTextoLog; // audit lines: event + codes or names, text + number
        bool bLogAntesDaTransferencia = false; // the transfer's audit line goes before the change
        QString sNenhumRepresentante, sPerguntaRepresentante;
        QString sNenhumEntregador, sPerguntaEntregador, sEntregadorInexistente, sEntregadorInativo;
    };
    const TTextosPartes& TextosPartes() const { return m_textosPartes; }
    // "Definir": the sale refuses only a cancelled one, so that a sale already paid can still be
    // put in a customer's name.
    virtual bool PodeDefinirCliente();
    // The sale's payments, their finance entries and invoices follow its customer; a quote has none.
    virtual bool ClienteLevaDinheiro() const { return true; }
    // The deliverer chosen or removed on the shown row. bReabre: the edit then skips the change
    // guard (the sale: removal in every status, a choice on a locked sale with right 217).
    virtual bool PodeMudarEntregador(bool bRemover, bool& bReabre);

    // ---- navigation over numbered sales, by number ---------------------------------------------
    int iMinCod = 0, iMaxCod = 0; // keys of the first and last numbered sale of the range
    int iMinNum = 0, iMaxNum = 0; // their numbers, which the guards compare
    bool bSoCliente = false;      // "Visualizar somente VENDAS desse cliente"
    void LeLimites();
    // Each refuses a sale in progress with its notice; false when nothing moved.
    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();
    bool Atualizar();
    // "Localizar venda Nº:".
    bool Localiza(const QString& sTexto);
    struct TBotoes {
        bool bPrimeiro = false, bAnterior = false, bProximo = false, bUltimo = false;
        bool bNovo = true, bSalvar = false, bCancelar = false, bImprimir = true, bAtualizar = true, bSoCliente = true;
    };
    TBotoes Botoes() const;
    struct TBotoesStatus {
        bool bReceber = false, bCancelarVenda = false, bReabrir = false, bCorrigir = false;
        bool bConcluirCorrecao = false, bVisualizarFatura = false, bNotaSemLogin = false;
        QString sImagem; // the status shown by its picture
    };
    TBotoesStatus BotoesStatus();
    int CodigoFatura(); // the sale's first invoice, -1 without one

    // ---- new, save, discard ------------------------------------------------------------------
    virtual bool Novo();
    virtual bool Salva();
    // What "Cancelar" left: nothing done, the changes dropped, the sale deleted and another one
    // (or none: bPedeFechar when the user chose not to start one) shown.
    enum class TCancela { Nada, Descartou, Apagou, Fechar };
    // bFechando: the window closes afterwards, so no other sale is shown or started.
    TCancela Cancela(bool bFechando = false);
    // Deletes the sale in progress with all its rows in one unit of work, only while it still
    // has no number; false when another station numbered it meanwhile.
    static bool ApagaEmAndamento(TDMPrincipal& principal, int iCodVnd);
    // Sales in progress of this computer whose program is gone, deleted as "Cancelar" would;
    // the count deleted.
    static int RemoveAbandonadas(TDMPrincipal& principal, const QString& sTipo = QStringLiteral("VENDA"));

protected:
    // The texts that name the document, in the gender of its word.
    struct TTextos {
        QString sEmAndamento;        // the notice of a document in progress
        QString sNaoEncontrado;      // the number search found nothing
        QString sSalveAntesPesquisa; // the number search with typed changes
        QString sJaSalvaOutro;       // "Cancelar" of a document another station saved
        QString sPerguntaCancelar;   // "Cancelar" of a document in progress
        QString sEventoCancelar, sTextoCancelar; // its audit line
        QString sNenhumDocumento;    // none left after "Cancelar": start a new one?
        bool bSemprePerguntaCancelar = false; // asked with no line too
    };
    TVenda(TDMPrincipal& principal, const QString& sTipo, TTextos textos);
    // The situation and validity of a new row.
    virtual QVariant SituacaoNova() const { return -1; }
    virtual QVariant ValidadeNova() { return QVariant(); }

    TDMPrincipal& m_p;
    QString m_sTipo;
    TTextos m_textos;
    TTextosPartes m_textosPartes;
    QSqlRecord m_linha;
    QHash<QString, QVariant> m_pendentes;
    bool m_editando = false;
    bool m_semGuarda = false; // the edit began with bReabreVnd (a locked sale's remark, its fiscal numbers)
    // The values a correction may not change, kept at the edit.
    QVariant m_totAnt, m_descAnt, m_entregaAnt, m_tabAnt;
    TCentavos m_valorAnt; // items total at the edit

    bool emAndamentoAviso();
    int ultimaAposApagar();
    QSqlRecord leLinha(int iCodVnd);
    bool poeLinha(const QSqlRecord& linha);

    // How "Salvar" numbers a document in progress: its number's sequence, its notices ("%1" the
    // number) and its audit line, written once the commit is made.
    struct TNumeracao {
        QString sSequencia;
        QString sSemNumero;     // the sequence gave no number
        QString sSalvaPorOutro; // another station numbered it first
        QString sJaSalva;       // this window's earlier save, whose reply was lost, had numbered it
        std::function<void(TDMPrincipal&, int iNum, int iCod, const QString& sCodCli)> log;
    };
    // Numbers the document in progress and stores its typed changes in one unit of work (a
    // numbered one is only posted). False after the notice; a unit undone leaves the window as it
    // was before, the typed changes kept.
    bool salvaNumerando(const TNumeracao& n);

private:
    bool abreLimite(bool bPrimeiro);
    bool abreVizinho(bool bAbaixo);
    bool jaNumerada(int iCod, const TNumeracao& n);
};
