#pragma once
// The service-order record: one TAB_CAD_OS row of kind "OS" at a time, read by its key, with the
// rules every order goes through. "Novo" creates the row at once (key, defaults, "EM ABERTO", no
// number); the first save numbers it from GER_OC_NUM only after every check passed, and a save
// writes the row, the lines' number and delivery-date copies, the removal of empty lines and the
// payment-control row in one unit of work. "Cancelar" of an unsaved order removes it with all its
// lines. RecalcOs brings the totals and the insurer's shares in line with the lines; PodeAlterarOS
// refuses closed orders; Verificacoes guards sending an order on. Another station's change of the
// stored row is found before a write, told, and the order read again.
// The order window TFrmOs only shows this record and calls it.
//
// The same record serves the customer budget ("ORÇAMENTO DE SERVIÇO"): a TAB_CAD_OS row of kind
// "OC" with origin "CLI", made with TOs(principal, TOs::Orcamento). Its browsing, numbering
// (GER_OC_CLI_NUM), texts and guards follow the kind; it writes no payment-control row (that
// comes with its conversion into an order), and a converted budget (TAB_CTR_EFT) refuses every
// change.
//
// And the walk-in budget ("ORÇAMENTO DE SERVIÇO - NÃO CLIENTES"), TOs::OrcamentoAvulso: a budget of
// origin "AVU" for a person with no customer record, numbered from GER_OC_AV_NUM. It is made for
// customer 1 with no vehicle; the person is typed into the row (CM_NOM_CLI, CM_PES_SOA,
// CM_CNPJ_CLI, phones, e-mail) and the vehicle is a TAB_CTR_CLI_VEC row of its own, tied by
// CM_NUM_ORC (VeiculoAvulso), copied into the row at every post. Its conversion registers the
// person as a customer (EfetivaOrc.h).
#include "core/Dinheiro.h"
#include "orders/SqlLinhasOs.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>

class TDMPrincipal;

class TOs {
public:
    // What the row is: a service order ("OS"), a customer budget ("OC", origin "CLI") or a
    // walk-in budget ("OC", origin "AVU").
    enum TTipo { OrdemServico, Orcamento, OrcamentoAvulso };
    explicit TOs(TDMPrincipal& principal, TTipo tipo = OrdemServico);
    TTipo Tipo() const { return m_tipo; }
    bool EhOrcamento() const { return m_tipo != OrdemServico; }
    bool EhAvulso() const { return m_tipo == OrcamentoAvulso; }
    // The origin CM_TIP_ORC of the kind's rows: "CLI", "AVU", empty for an order.
    QString OrigemOrcamento() const;
    // CM_TIP of the row and of its product and service lines: "OS", or "OC" (lines that move no
    // stock).
    QString TipoLinhas() const;
    // The number series of the kind: GER_OC_NUM, GER_OC_CLI_NUM, GER_OC_AV_NUM.
    QString Gerador() const;

    // ---- budget guards -----------------------------------------------------------------------
    // The budget was turned into a service order: TAB_CTR_EFT holds its key.
    bool OrcEfetivado(int iCodOs);
    // "Esse orçamento já foi efetivado e transformado em OS.", then the last budget of the range
    // is shown; the caller stops what it was doing.
    void OrcJaEfetivado();
    // CM_NAO_APR "True": the budget is marked "NÃO APROVADO" and its lines and header refuse
    // changes (with the notice; false then).
    bool NaoAprovado() const;
    // sTexto: the notice of the place asking; none: the general one.
    bool RecusaNaoAprovado(const char* sTexto = nullptr);

    // ---- hooks the window answers ------------------------------------------------------------
    // The blocked-customer notice (TFrmCliBloq for the customer): true when it released him.
    // Without a hook a blocked customer gets no new order.
    std::function<bool(int iCodCli)> LiberaClienteBloqueado;
    // The price list of the order changed and the user asked to reprice its product lines.
    std::function<void()> AtualizaPrecosProdutos;
    // Called when a post that had repriced the product lines was refused and rolled back, so
    // whoever shows the lines reads them again.
    std::function<void()> PrecosDesfeitos;
    // The discount check cleared the discounts and set every line's net value back to its total,
    // or the totals lowered discounts past what they apply to: whoever shows lines of either kind,
    // or commissions on them, reads them again.
    std::function<void()> DescontoZerado;

    // ---- the row ---------------------------------------------------------------------------
    // Loads the order of that key (CM_COD_OS = :CODOS); false, with no order current, when none.
    bool Abre(int iCodOs);
    bool TemOS() const { return !m_linha.isEmpty(); }
    int Codigo() const;   // CM_COD_OS, 0 without an order
    int Numero() const;   // CM_NUM_OS, 0 while the order has none
    // Created by "Novo" and never saved with a number.
    bool NaoSalva() const { return TemOS() && Valor(QStringLiteral("CM_NUM_OS")).isNull(); }
    bool Pendente() const { return m_editando; }
    QVariant Valor(const QString& coluna) const;
    // Null reads as empty text (a null number would read "0").
    QString Texto(const QString& coluna) const
    {
        const QVariant v = Valor(coluna);
        return v.isNull() ? QString() : v.toString();
    }
    QString Status() const { return Texto(QStringLiteral("CM_STA_TUS")).trimmed(); }
    // Sets a column as typed; a browsing order goes through the edit check first (false when it
    // refuses or the column is not one of the order's). A value the column cannot keep
    // (Colunas.h) is refused first, with the notice naming the field; a number typed as text is
    // read in the Brazilian form.
    bool DefineCampo(const QString& coluna, const QVariant& valor);
    // The edit check: unless bReabreOS, PodeAlterarOS; then the snapshot of the price list, the
    // six values and the exit date and time.
    bool Edita();

    bool bReabreOS = false;   // the next edit skips PodeAlterarOS (guarded dialogs, RecalcOs)
    bool bNavigator = false;  // on while RecalcOs works
    // A database error of the order's post is passed on (TErroBanco) instead of shown: the
    // caller tells the user what it means there (a line already stored, say).
    bool bRepassaErros = false;
    bool bCorrigindo = false; // the order is "CORRIGINDO"
    bool bOSbloq = false;     // CM_BLO_QUE neither "N" nor empty
    int iQtdProdOS = 0;       // product and service lines when the order was opened
    int iQtdSvOS = 0;
    // The control to focus after a refusal: "EdtNumOS" the order number, "EdtPesq" the
    // products' search box.
    QString sCampoFoco;

    // ---- shown values ----------------------------------------------------------------------
    TCentavos SubTotal() const;  // CM_VAL_DES + CM_VAL_TOT + CM_DES_SV + CM_DES_PC
    TCentavos Descontos() const; // CM_DES_SV + CM_VAL_DES + CM_DES_PC
    double PorcGer() const;
    double PorcPc() const;
    double PorcSv() const;
    QString Gerente() const;  // nickname of the manager, "Não selecionado" without one
    int KmExibido() const;    // CM_KM_OS as a whole number, as typed; 0 when it is none
    // Hints of the two dates, in whole days up to hoje: "Essa OS foi aberta a: N dias." always,
    // "Essa OS saiu a: N dias." only with an exit date (empty otherwise).
    QString HintEntrada(const QDate& hoje) const;
    QString HintSaida(const QDate& hoje) const;
    // The whole part of a quantity as the windows read it: formatted with two decimals first.
    static int FloatToInt(double dValor);
    // "CANCELADA", "CAIXA", "CARTEIRA", "FATURADA" and "QUITADA" close an order against changes.
    static bool StatusFechado(const QString& sStatus);
    // Empty, or the zero date 30/12/1899: no date.
    static bool DataVazia(const QVariant& data);

    // ---- navigation by number --------------------------------------------------------------
    int iMinCod = 0; // lowest and highest CM_NUM_OS of the range
    int iMaxCod = 0;
    bool bSoCliente = false; // "Visualizar somente OS desse cliente": the range is his orders
    void LeLimites(bool bTodos = false);
    // Each refuses to leave an unsaved order with its notice; false when nothing moved.
    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();
    // "Atualizar (Rede)": the same order read again, the range over all numbered orders.
    bool Atualizar();
    // After the order shown went (or a chooser of "Novo" was left): the last order of the range,
    // of all orders when the customer has none (the per-customer range then switched off). False
    // when there is no numbered order at all.
    bool UltimaAposExcluir();
    // "Localizar OS Nº:" with the typed text; the found order is opened and its totals recomputed.
    bool Localiza(const QString& sNumero);

    struct TBotoes {
        bool bPrimeiro = false, bAnterior = false, bProximo = false, bUltimo = false;
        bool bNovo = true, bSalvar = false, bCancelar = false, bImprimir = true, bAtualizar = true;
        bool bSoCliente = true;
    };
    TBotoes Botoes() const;
    struct TBotoesStatus {
        bool bReabrir = false, bCancelarOS = false, bVisualizarFatura = false, bCorrigir = false;
        bool bConcluirCorrecao = false;
        int iReceber = 0;          // 1 shown, -1 hidden, 0 as it was
        QString sImagem;           // the status picture shown, empty for none
        bool bNotaSemLogin = false; // the discount was given with nobody signed in
    };
    // The status buttons of the order; bPodeReabrir tells whether its invoice may be reopened.
    TBotoesStatus BotoesStatus(bool bPodeReabrir) const;
    // The same with the order's invoice asked whether it may be reopened (OsStatus.cpp).
    TBotoesStatus BotoesDoStatus();
    // CM_COD_FATURA of the order's first invoice item, -1 without one.
    int CodigoFatura();

    // ---- new, save, cancel -----------------------------------------------------------------
    // How "Novo" gets its customer and vehicle from the order shown.
    enum class TEscolha { Recusada, Atuais, ClienteEVeiculo, Veiculo };
    // Steps before the insert: the unsaved-order refusal, and the choice the window makes (the
    // order's customer and vehicle, which it leaves in iCodCliNovo and iCodCtrNovo; the
    // customer-and-vehicle chooser; or the vehicle chooser for the order's customer, left in
    // iCodCliNovo).
    TEscolha EscolhaNovo();
    // The customer and vehicle (CM_COD_CTR) the next "Novo" is for: what the window chose.
    int iCodCliNovo = 0;
    int iCodCtrNovo = 0;
    // The new row for iCodCliNovo and iCodCtrNovo. False when a check or the same-day question
    // abandoned it (No opens the order found that day).
    bool Novo();
    // "Salvar": the checks, then everything in one unit of work. False with the order pending.
    bool Salva();
    // "Cancelar": an unsaved order after its question goes with every line; edits are dropped.
    bool Cancela();
    // An order's three discounts, each bounded by what it applies to: the parts' discount by the
    // parts' total, the services' by the services' and the general one by what both leave, so no
    // total goes below zero when lines go after the discount was given.
    struct TDescontosOs {
        TCentavos pc, sv, geral;
        bool operator==(const TDescontosOs&) const = default;
    };
    static TDescontosOs LimitaDescontos(TCentavos pcs, TCentavos svs, const TDescontosOs& dados);
    // The notice of what LimitaDescontos lowered ("" when nothing).
    static QString AvisoDescontosLimitados(const TDescontosOs& dados, const TDescontosOs& limitados);
    // The order's payment-control row (TAB_CTR_PGT) for its total: made, or brought to the total
    // with what was paid kept. Inside the caller's unit of work; raises TErroBanco.
    static void GravaControlePagamento(TDMPrincipal& principal, int iCodOs, const QVariant& codCli, TCentavos dTotal);
    // Removes the order's payment-control rows: an order deleted or cancelled owes nothing, and a
    // row left behind would still show what it owed. Inside the caller's unit of work; raises
    // TErroBanco.
    static void ApagaControlePagamento(TDMPrincipal& principal, int iCodOs);

    // ---- drafts whose program is gone (OsRascunhos.cpp) --------------------------------------
    // "Novo" stamps the order with the computer (CM_PC_NOVO) and the process (CM_PID_NOVO) that
    // made it. A program killed before saving or discarding its order left it without a number,
    // its product lines holding their stock. This station's start and each opening of the order
    // window remove such drafts of this computer whose process runs no more, each as "Cancelar"
    // removes an unsaved order (lines first, so their stock goes back; one unit of work each,
    // after claiming the row still a draft of that process). Drafts of other computers, and of
    // this computer's programs still running (this one's open order window among them), are
    // never touched: the computer knows its own processes, while a heartbeat only says that a
    // program beat lately. The number of drafts removed.
    static int RemoveAbandonadas(TDMPrincipal& principal);
    // The computer's name as the drafts carry it.
    static QString Estacao(TDMPrincipal& principal);
    // Closing the window: an unsaved order asks "A OS não foi salva. Deseja salvar essa OS?"
    // (Yes: the mileage check, the pending lines posted, the save; No: "Cancelar"), then the
    // pending lines are posted, then an order with typed changes asks the same (Yes saves, No
    // drops them). Fica while the window must stay open: the save was refused (the mileage
    // missing, say) or the discard declined, so nothing typed is lost silently. Answered, the
    // window closes with nothing more done (SoFecha); otherwise it is an ordinary close, which
    // keeps the window's settings.
    enum class TFecho { Fica, SoFecha, Fecha };
    // postaLinhas posts what is typed in the line grids; false (a line refused, its notice given)
    // keeps the window open, so the typed line is not lost.
    TFecho Fechamento(const std::function<bool()>& postaLinhas = {});
    bool Fecha() { return Fechamento() != TFecho::Fica; }
    // The totals after line changes. When the subtotal dropped, the discount check follows
    // (VerificaDesconto) and true is returned.
    bool RecalcOs();
    // The order's discount percent against the limit of who is working (another user may allow
    // it): allowed, CM_USER_DESC names who did; refused, the three discounts go back to 0 with
    // the lines' net values.
    void VerificaDesconto();
    // A line's product or service was replaced: its commission rows of that kind ("PROD",
    // "SERV") lose percent, value and amount, with a notice; nothing happens without rows.
    void ZeraComissoes(int iCodPk, int iCodOs, const QString& sTipo);
    bool Verificacoes();
    // Before the output window: the empty lines go, the totals are worked out again, and the
    // settings that want an employee on every own service and a seller on every product are met
    // (told under "Aviso" when not).
    bool PreparaImpressao();
    bool PodeAlterarOS(int iCodOs);
    // The guards of a change of the lines or the header: for a budget, converted (OrcJaEfetivado),
    // then PodeAlterarOS, then "NÃO APROVADO" (its notice); for an order, PodeAlterarOS. When
    // false, sCampoFoco is "EdtNumOS".
    bool PodeMudar(const char* sNaoAprovado = nullptr);

    // ---- header fields (OsCabecalho.cpp) -----------------------------------------------------
    // The dialogs the header fields open, answered by the window: the block switch of the order
    // (true when it was unblocked), the text dialog TFrmAltObs (the text within the limit), the
    // one-line input box with its caption, and the date dialog TFrmAltBomParaPgt. Each returns
    // false when cancelled.
    std::function<bool()> DesbloqueiaOS;
    // CM_BLO_QUE "S": the header fields and the lines ask to unblock before any change.
    bool Bloqueada() const;
    // "Bloquear OS" / "Desbloquear OS" (OsBloqueio.cpp): an unsaved order is saved first, pending
    // changes are posted, then the flag is switched (unblocking needs screen 80, or another
    // user's authorisation). True when it was switched; sCampoFoco names where the focus goes
    // after a refusal ("EdtPesq" = the products' search box, "EdtNumOS").
    bool BloqueiaOS();
    std::function<bool(QString& sTexto, int iLimite)> AlteraTexto;
    std::function<bool(const QString& sTitulo, QString& sValor)> InformeTexto;
    std::function<bool(QDate& data)> AlteraData;
    enum class TCampo { DatEnt, HorEnt, DatSai, HorSai, DatPrv, HorPrv, KmGar, MesGar, Prisma, Mensagem,
                        NumNF, NumNFE, NumNFCE, ObsInt, ObsImp };
    // The user enters a header field (or, for the observations, types into it): true when he may
    // type there. Otherwise the guards have spoken (closed order, blocked order, rights) and
    // sCampoFoco names where the focus goes; a closed order's prism, fiscal numbers, observations
    // and exit date are changed through their dialogs here and stored at once.
    bool EntraCampo(TCampo campo);
    // Keys the NF-e and NFC-e number fields take: digits, backspace and Enter.
    static bool TeclaNumeroFiscal(QChar tecla);

    // The vehicle columns chosen in the vehicle change, written into the order as it stands and
    // posted with whatever was typed in the header meanwhile. False when the post was refused.
    bool GravaVeiculo(const QVariantMap& colunas);

    // ---- the walk-in budget's typed vehicle --------------------------------------------------
    // The key CM_COD_CTR of the vehicle typed for the walk-in budget of that key (TAB_CTR_CLI_VEC
    // with CM_NUM_ORC = the key, no customer yet), -1 without one.
    static int VeiculoAvulso(TDMPrincipal& principal, int iCodOs);
    // The copy columns of the row (CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC, CM_ANO_VEC,
    // CM_MTR_VEC, CM_CMB_VEC) from the vehicle of that key; empty texts and "0" without one.
    static QVariantMap CopiaVeiculo(TDMPrincipal& principal, int iCodCtr);
    // The vehicle text of the row (CM_VEC): model and version, "PADRAO" left out, "NAO DEFINIDA"
    // removed.
    static QString TextoVeiculo(const QString& modelo, QString versao);

    // ---- other stations --------------------------------------------------------------------
    // Before a write: the stored row against the one read. A difference is told, logged and the
    // order read again; true then.
    bool AlteradaEmOutroComputador();
    // Before a line is added: the line counts against those read at opening (same reaction).
    bool LinhasAlteradas();
    // The reaction to another station's change: the notice, then the reload through the window's
    // short timer (TimerRefresh), or at once without one.
    void ConflitoDeRede();
    std::function<void()> TimerRefresh;
    // The reload itself: the "CONFLITO DE REDE" log line and the order read again.
    void RecarregaAposConflito();

private:
    bool profissionaisInformados();
    // The unsaved order's lines, the order and then its pictures, as "Cancelar" removes them;
    // bDono: only while the row is still a draft of that computer and process (claimed first).
    // False when it was no longer there to remove (or the claim failed). Raises TErroBanco.
    struct TDonoRascunho {
        QString sEstacao;
        qint64 iPid = 0;
    };
    static bool apagaNaoSalva(TDMPrincipal& principal, int iCodOs, const TDonoRascunho* dono = nullptr);
    bool posta(bool bSalvar);
    bool antesDoPost();
    void somaLinhas(TCentavos& dPcs, TCentavos& dSvs, TCentavos* dSegPc = nullptr, TCentavos* dSegSv = nullptr) const;
    bool deixaNaoSalva();
    bool novoAvulso();
    bool confereAvulso();
    void copiaVeiculoAvulso();
    bool abrePrimeiroOuUltimo(bool bPrimeiro);
    bool abreVizinho(bool bAbaixo);
    QString condicaoFaixa() const;
    void define(const QString& coluna, const QVariant& valor);
    // Whether the value fits the order's column (valor then as the column keeps a typed number);
    // otherwise the notice, the focus to the number box.
    bool cabe(const QString& coluna, QVariant& valor);
    // An amount of the order's row (every caller's column is money).
    TCentavos num(const QString& coluna) const { return TCentavos::DeColuna(Valor(coluna)); }
    bool kmFalta();
    bool guardaFechada();
    bool guardaBloqueada(bool bTextoData);
    bool gravaFechada(const QString& coluna, const QVariant& valor);

    // The kind's filter of TAB_CAD_OS rows ("CM_TIP = 'OS'" ...), and a text of the kind.
    QString filtroTipo() const;
    // " ORDER BY ..." by number for the kind (descending or ascending).
    QString ordemNumero(bool bDesc) const;
    QString txt(const char* sOs, const char* sOrc) const;

    TDMPrincipal& m_p;
    TTipo m_tipo = OrdemServico;
    QSqlRecord m_linha;    // the row as shown, with the edits
    QSqlRecord m_lida;     // the row as read: the stamp compared before a write
    SqlLinhasOs::TLeituraTabela m_leitura; // the row's columns, looked up once
    bool m_editando = false;
    // "Anterior" / "Próximo" found nothing beyond the number shown: their pair stays disabled
    // until another order comes into view.
    bool m_fimAbaixo = false;
    bool m_fimAcima = false;
    // snapshot taken when editing began
    QString m_sTipoVrj;
    bool m_repreciou = false; // the post running now repriced the product lines
    QVariant m_ant[7];
    QVariant m_datSaiAnt, m_horSaiAnt;
};
