/*
 * Turns the inherited sale window into the quote window: the constructor hands the base a
 * TOrcamento, then relabels, hides and adds widgets on what the base has built. Handlers that
 * write to the record run through TentaCadastro and end in Mostra, which reads the record again
 * and sets the fields and buttons by its status. Edits pass podeAlterar first. Conversion works
 * through a set of callbacks into this window, and closing or printing settles a pending quote
 * before going on.
 */
#include "sales/FrmNovoOrcamento.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "sales/Orcamento.h"
#include "sales/OrcamentoConversao.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

REGISTRA_JANELA(TFrmNovoOrcamento);

namespace {

// The unnamed label of the sale's layout that reads sTexto.
QLabel* rotuloFrmNovoOrcamento(QWidget* janela, const QString& sTexto)
{
    // The match is on the exact text, accents and colon included, and the first hit wins. A
    // caption changed in the base window makes this return null, and the callers then leave that
    // label as it is.
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->text() == sTexto)
            return l;
    return nullptr;
}

// The box layout under `raiz` that holds `w`, null when none does.
QBoxLayout* layoutComFrmNovoOrcamento(QLayout* raiz, QWidget* w)
{
    // Items that are widgets or spacers have no layout, so the recursion below passes null here
    // and comes back at once.
    if (!raiz)
        return nullptr;
    // A direct hit ends the search even when the layout is not a box: the cast then gives null, as
    // for not found.
    if (raiz->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = layoutComFrmNovoOrcamento(raiz->itemAt(i)->layout(), w))
            return l;
    return nullptr;
}

} // namespace

TFrmNovoOrcamento::TFrmNovoOrcamento(TDMPrincipal& principal, QWidget* parent)
    : TFrmNovoVenda(principal, std::make_unique<TOrcamento>(principal), parent)
{
    setObjectName(QStringLiteral("FrmNovoOrcamento"));
    setWindowTitle(s("ORÇAMENTO DE VENDA"));
    GrpDadosVenda->setTitle(s("DADOS DO ORÇAMENTO"));
    ChkSoCliente->setText(s("Visualizar somente ORÇAMENTOS desse cliente"));
    if (QLabel* l = rotuloFrmNovoOrcamento(this, s("Caso não seja definido um cliente, essa VENDA será considerada para o cliente BALCÃO.")))
        l->setText(s("Caso não seja definido um cliente, esse ORÇAMENTO será considerado para o cliente BALCÃO."));
    if (QLabel* l = rotuloFrmNovoOrcamento(this, s("Localizar venda Nº:")))
        l->setText(s("Localizar Orçamento Nº:"));
    // BtnEnviaCaixa is a second pointer to the base's BtnReceber, not a new button. Hiding or
    // renaming one does the same to the other, and the work behind it is in BtnReceberClick.
    BtnEnviaCaixa = BtnReceber;
    BtnEnviaCaixa->setObjectName(QStringLiteral("BtnEnviaCaixa"));
    BtnEnviaCaixa->setText(QStringLiteral("Converter..."));
    BtnCancelarVenda->setText(s("Cancelar orçamento"));
    BtnReabrirVenda->setText(s("Reabrir orçamento"));
    Removerclientedavenda1->setText(s("Remover cliente do Orçamento"));

    // What a quote does not have: returns, payments, the deposit, fiscal numbers, corrections,
    // the invoice and the stock-room requests.
    for (QWidget* aba : {TabDevolucoes, TabRecebimentos})
        PgcVenda->removeTab(PgcVenda->indexOf(aba));
    // The casts give the braced list one element type, since the widgets are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(EdtSinal), static_cast<QWidget*>(ImgLocCli), static_cast<QWidget*>(imgEstornaSinal),
                       static_cast<QWidget*>(EdtNFe), static_cast<QWidget*>(EdtNFCe), static_cast<QWidget*>(BtnCorrigir),
                       static_cast<QWidget*>(BtnConcluirCorrecao), static_cast<QWidget*>(BtnVisualizarFatura)})
        if (w)
            w->hide();
    for (const char* t : {"SINAL R$:", "NF-e", "NFC-e"})
        if (QLabel* l = rotuloFrmNovoOrcamento(this, QString::fromLatin1(t)))
            l->hide();
    // The submenu's own action is hidden, so the whole entry leaves the parent menu rather than
    // opening on items a quote cannot use.
    if (auto* sol = qobject_cast<QMenu*>(ActSolicitar->parent()))
        sol->menuAction()->setVisible(false);

    EdtDatValid = new QLineEdit;
    EdtDatValid->setObjectName(QStringLiteral("EdtDatValid"));
    EdtDatValid->setReadOnly(true);
    Image1 = new QPushButton(s("Alterar válidade do orçamento"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoDefault(false);
    if (auto* g = qobject_cast<QGridLayout*>(GrpDadosVenda->layout())) {
        // rowCount is one past the last row in use, so the validity row lands below what the base
        // laid out.
        const int linha = g->rowCount();
        g->addWidget(new QLabel(s("Válido até")), linha, 0);
        g->addWidget(EdtDatValid, linha, 1);
        g->addWidget(Image1, linha, 2, 1, 2);
    }
    Image5 = new QPushButton(QStringLiteral("Atualizar valor dos produtos"));
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setAutoDefault(false);
    if (QBoxLayout* l = layoutComFrmNovoOrcamento(layout(), EdtTotProd))
        l->addWidget(Image5);
    // The items grid and its menu are entered only while the quote may change; so are the
    // seller's and deliverer's code boxes, key by key.
    disconnect(GrdItens, SIGNAL(customContextMenuRequested(QPoint)), this, nullptr);
    // The disconnect above drops all of this window's earlier slots for the signal. Without it the
    // earlier handler would still run next to this one, outside the guard.
    connect(GrdItens, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (podeAlterar())
            MenuItens->popup(GrdItens->viewport()->mapToGlobal(p));
    });
    GrdItens->installEventFilter(this);
    EdtCodVendedor->installEventFilter(this);
    if (EdtCodEntregador)
        EdtCodEntregador->installEventFilter(this);
    connect(Image1, &QPushButton::clicked, this, &TFrmNovoOrcamento::Image1Click);
    connect(Image5, &QPushButton::clicked, this, &TFrmNovoOrcamento::Image5Click);

    Orcamento().LeLimites();
    try {
        TVenda::RemoveAbandonadas(m_p, EfetivacaoOrcamento::kTipoOrcamento);
    } catch (const TErroBanco&) {
        // Left for the next opening.
    }
}

// The cast is unchecked and holds because the constructor gave the base a TOrcamento; m_venda must
// stay one for the window's whole life.
TOrcamento& TFrmNovoOrcamento::Orcamento() { return static_cast<TOrcamento&>(m_venda); }

void TFrmNovoOrcamento::Mostra()
{
    // The base runs first so that the visibility and the status text set below have the last word.
    TFrmNovoVenda::Mostra();
    TOrcamento& o = Orcamento();
    const bool tem = o.TemVenda();
    EdtDatValid->setText(tem ? o.Valor(QStringLiteral("CM_DAT_VALID")).toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // The buttons follow the status: only an open quote is cancelled or converted, only a
    // cancelled one reopened.
    const QString st = tem ? o.Status() : QString();
    // An open status is not enough: with iMaxCod at 0 the quote counts as neither open nor
    // cancelled, so all three buttons are hidden and the status label is empty.
    const bool aberto = st == ::Codigo(TStatusDocumento::EmAberto) && o.iMaxCod != 0;
    const bool cancelado = st == ::Codigo(TStatusDocumento::Cancelada);
    BtnEnviaCaixa->setVisible(aberto);
    BtnCancelarVenda->setVisible(aberto);
    BtnReabrirVenda->setVisible(cancelado);
    for (QWidget* w : {static_cast<QWidget*>(BtnCorrigir), static_cast<QWidget*>(BtnConcluirCorrecao), static_cast<QWidget*>(BtnVisualizarFatura)})
        w->hide();
    LblStatus->setText(aberto || cancelado ? st : QString());
}

// Packs what the conversion needs from this window into callbacks. They hold this and a reference
// to the window's record, so the result must not outlive the window.
TVendaNaJanela TFrmNovoOrcamento::janela()
{
    TOrcamento& o = Orcamento();
    TVendaNaJanela j;
    j.Codigo = [&o] { return o.TemVenda() ? o.Codigo() : -1; };
    j.Pendente = [&o] { return o.EmAndamento() || o.Editando(); };
    // Success is read from the state after the click handler: a quote still unnumbered or still
    // being edited means the save did not go through.
    j.Salva = [this, &o] {
        BtnPostClick();
        return !o.EmAndamento() && !o.Editando();
    };
    j.CancelaEmAndamento = [this] { BtnCancelClick(); };
    // Opening the same code again fetches the row anew, so the window shows what the conversion
    // left behind.
    j.Rele = [this, &o] {
        if (o.TemVenda())
            o.Abre(o.Codigo());
        Mostra();
    };
    j.PodeAlterar = [this, &o] {
        if (o.PodeAlterarVenda(o.Codigo()))
            return true;
        Mostra();
        return false;
    };
    j.FocaVendedor = [this] {
        EdtCodVendedor->setFocus();
        EdtCodVendedor->selectAll();
    };
    j.pai = this;
    return j;
}

void TFrmNovoOrcamento::BtnReceberClick()
{
    // Taken before Converter runs, because the pointer may have moved by the time the menu opens.
    const QPoint pos = QCursor::pos();
    TConversaoOrcamento c(m_p, janela());
    // Nada stands until Converter returns, so a run that ends in an exception cannot pass for a
    // conversion.
    TConversaoOrcamento::TResultado r = TConversaoOrcamento::TResultado::Nada;
    TentaCadastro(m_p, [&] { r = c.Converter(); });
    if (r == TConversaoOrcamento::TResultado::Menu) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("PopEnvCaixa"));
        const struct {
            const char* nome;
            QString texto;
            std::function<bool()> acao;
        } itens[] = {
            {"Enviareabrircaixa1", s("Em venda e enviar ao caixa"), [&c] { return c.EmVendaEEnviarAoCaixa(); }},
            {"Faturar1", s("Em venda e faturar"), [&c] { return c.EmVendaEFaturar(); }},
            {"Enviarparacarteira1", s("Em venda e enviar para carteira"), [&c] { return c.EmVendaEEnviarParaCarteira(); }},
            {"emvendaeEnviaraocaixaeabrirocaixa1", s("Em venda e abrir o caixa"), [&c] { return c.EmVendaEAbrirCaixa(); }},
            {nullptr, QString(), {}},
            {"ApenasEnviar1", s("Em venda"), [&c] { return c.EmVenda(); }},
        };
        // An entry with a null name becomes a separator.
        for (const auto& i : itens) {
            if (!i.nome) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(i.texto);
            a->setObjectName(QString::fromLatin1(i.nome));
            const std::function<bool()> acao = i.acao;
            // The slot borrows r and c from this function's stack. That works because exec blocks
            // until the menu closes, so the menu must not be turned into a non-blocking popup.
            connect(a, &QAction::triggered, &menu, [this, acao, &r] {
                TentaCadastro(m_p, [&] {
                    if (acao())
                        r = TConversaoOrcamento::TResultado::Convertido;
                });
            });
        }
        menu.exec(pos);
    }
    // Convertido comes either straight from Converter or from a menu action that returned true. A
    // menu dismissed without a choice leaves r at Menu and only redraws, and a window closed
    // meanwhile is left alone.
    if (r == TConversaoOrcamento::TResultado::Convertido)
        aposConverter();
    else if (isVisible())
        Mostra();
}

void TFrmNovoOrcamento::aposConverter()
{
    TOrcamento& o = Orcamento();
    {
        // Unchecking the box would fire its handlers in the middle of the change; they are muted,
        // and bSoCliente is set by hand below. Both must be off before VaiParaUltimo.
        const QSignalBlocker bloqueio(ChkSoCliente);
        ChkSoCliente->setChecked(false);
    }
    o.bSoCliente = false;
    if (!o.VaiParaUltimo()) {
        if (!m_p.Mensagens().Pergunta(s("Não existe nenhum ORÇAMENTO. Nesse caso, para continuar nessa janela é necessário criar um novo "
                                        "ORÇAMENTO. Deseja criar um novo ORÇAMENTO agora?"),
                                      kPergunta)) {
            // Calls QDialog directly, since this class's own reject would first look for a quote
            // to save.
            QDialog::reject();
            return;
        }
        o.Novo();
    }
    iCodVnd = o.TemVenda() ? o.Codigo() : 0;
    Mostra();
}

void TFrmNovoOrcamento::BtnCancelarVendaClick()
{
    TOrcamento& o = Orcamento();
    // A quote still in progress takes the same path as the cancel button; CancelaOrcamento is for
    // a quote already saved.
    if (o.EmAndamento()) {
        BtnCancelClick();
        return;
    }
    TentaCadastro(m_p, [&] { o.CancelaOrcamento(); });
    Mostra();
}

void TFrmNovoOrcamento::BtnReabrirVendaClick()
{
    TentaCadastro(m_p, [&] { Orcamento().ReabreOrcamento(); });
    Mostra();
}

void TFrmNovoOrcamento::Image1Click()
{
    TentaCadastro(m_p, [&] { Orcamento().AlteraValidade(); });
    Mostra();
}

void TFrmNovoOrcamento::Image5Click()
{
    TentaCadastro(m_p, [&] { Orcamento().AtualizaValores(Itens()); });
    Mostra();
}

void TFrmNovoOrcamento::BtnImprimirClick()
{
    TOrcamento& o = Orcamento();
    if (!o.TemVenda())
        return;
    QString tipo, numero;
    TentaCadastro(m_p, [&] {
        // Type and number are read from the table, not from the window's copy, so a quote
        // converted elsewhere since it was opened is noticed.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_TIPO, CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {o.Codigo()});
        if (q.next()) {
            tipo = q.value(0).toString().trimmed();
            numero = q.value(1).toString();
        }
    });
    if (tipo == EfetivacaoOrcamento::kTipoVenda) {
        m_p.Mensagens().Aviso(s("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:") + numero + QStringLiteral(",") + QStringLiteral(" ")
                                  + s("Portanto não pode ser impresso nessa janela."),
                              kAviso);
        // The row is now a sale, so typed changes are dropped before the move to the last quote.
        // This test comes before the offer to save for the same reason.
        o.DescartaEdicao();
        o.VaiParaUltimo();
        Mostra();
        return;
    }
    if (o.EmAndamento() || o.Editando()) {
        if (!m_p.Mensagens().Pergunta(s("Salve esse ORÇAMENTO antes de utilizar essa função.\rDeseja salvar agora?"), kAviso))
            return;
        BtnPostClick();
        // Still pending after the save handler means it failed or was given up, and nothing is
        // printed.
        if (o.EmAndamento() || o.Editando())
            return;
    }
    // The window and its iCodVnd property are named by text, so the compiler will not notice a
    // rename on either side.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoOptionImpVnd"), m_p, this, {{"iCodVnd", o.Codigo()}});
}

// False without a quote, with no redraw. A refusal by the record's guard redraws, so the window no
// longer shows a state that has passed.
bool TFrmNovoOrcamento::podeAlterar()
{
    TOrcamento& o = Orcamento();
    if (!o.TemVenda())
        return false;
    if (o.PodeAlterarVenda(o.Codigo()))
        return true;
    Mostra();
    return false;
}

void TFrmNovoOrcamento::BtnEntregadorClick()
{
    if (podeAlterar())
        TFrmNovoVenda::BtnEntregadorClick();
}

bool TFrmNovoOrcamento::eventFilter(QObject* o, QEvent* e)
{
    // The tests run left to right, so the guard is asked only when the grid gains focus with a
    // quote loaded. On refusal the focus goes to EdtNumVnd and the event stops here.
    if (o == GrdItens && e->type() == QEvent::FocusIn && Orcamento().TemVenda() && !podeAlterar()) {
        EdtNumVnd->setFocus();
        return true;
    }
    if (o == GrdItens->viewport() && GrdItens->rowCount() == 0 && Orcamento().TemVenda()) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_p.Mensagens().Informacao(s("Utilize o campo: PESQUISAR - para incluir produtos no ORÇAMENTO."), kInformacao);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && !m_bmsgProd) {
            // Set before the question opens, so a further press cannot ask a second time. The flag
            // is never cleared here: later presses on the empty grid go to the base for the rest
            // of the window's life.
            m_bmsgProd = true;
            if (m_p.Mensagens().Pergunta(s("Para incluir produtos, utilize o campo: PESQUISAR ou o botão: INCLUIR PRODUTO AVULSO.\r"
                                           "Deseja pesquisar agora?"),
                                         kPergunta))
                PesquisaGeral();
            return true;
        }
    }
    // Swallowing the key keeps the character out of the box. The null test covers a window without
    // EdtCodEntregador.
    if ((o == EdtCodVendedor || (EdtCodEntregador && o == EdtCodEntregador)) && e->type() == QEvent::KeyPress && Orcamento().TemVenda()
        && !podeAlterar())
        return true;
    return TFrmNovoVenda::eventFilter(o, e);
}

void TFrmNovoOrcamento::keyPressEvent(QKeyEvent* e)
{
    // Only a quote in progress blocks F10; a saved quote with typed changes passes on to the base.
    if (e->key() == Qt::Key_F10 && Orcamento().EmAndamento()) {
        m_p.Mensagens().Aviso(s("Existe um ORÇAMENTO sendo feito. Salve ou cancele esse ORÇAMENTO antes de utilizar essa função."), kAviso);
        return;
    }
    TFrmNovoVenda::keyPressEvent(e);
}

void TFrmNovoOrcamento::reject()
{
    TOrcamento& o = Orcamento();
    // An unnumbered quote, or a numbered one with typed changes, is saved or discarded first.
    if (o.TemVenda() && (o.EmAndamento() || o.Editando())) {
        if (m_p.Mensagens().Pergunta(s("O ORÇAMENTO não foi salvo. Deseja salvar agora?"), kPergunta)) {
            // A failed save keeps the window open with its data.
            if (!o.Salva()) {
                Mostra();
                return;
            }
        } else if (o.EmAndamento()) {
            // Nada means that nothing was cancelled, so the quote is still there and the window
            // stays.
            if (o.Cancela(true) == TVenda::TCancela::Nada) {
                Mostra();
                return;
            }
        } else {
            // Here the quote is already numbered: only the typed changes go, the stored quote
            // remains.
            o.DescartaEdicao();
        }
    }
    // Skips the base window's reject, as the pending quote has been settled above.
    QDialog::reject();
}
