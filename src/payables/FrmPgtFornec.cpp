/*
 * Lets the user build, change and close a payment to a supplier, with further windows that record
 * its parts and pick the entries it covers. The main window keeps one TPgtFornec, changes it
 * through its methods and redraws from it with Mostra. The part windows opened here get the
 * payment's key as a property, load a TPgtFornec of their own with Le() and record through that,
 * so the main window has to read the payment again once they close. Grid rows are tied to model
 * lists by position, so the row order must stay that of the list.
 */
#include "payables/FrmPgtFornec.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/TextoArquivos.h"
#include "payables/FrmDMImpPgtFornec.h"
#include "payables/PgtFornec.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

// The menus and buttons below name windows by class name in plain strings, such as
// "TFrmSelEntradas". Renaming a class therefore means changing its string too, which the compiler
// does not check.
REGISTRA_JANELA(TFrmPgtFornec);
REGISTRA_JANELA(TFrmLancDinFornec);
REGISTRA_JANELA(TFrmLancDebitoFornec);
REGISTRA_JANELA(TFrmLancCreditoFornec);
REGISTRA_JANELA(TFrmLancDepDocTedFornec);
REGISTRA_JANELA(TFrmLancBltFornec);
REGISTRA_JANELA(TFrmParcelaChqFornec);
REGISTRA_JANELA(TFrmUtiCredFornec);
REGISTRA_JANELA(TFrmSelEntradas);

namespace {

// Puts a read-only text cell in the grid. setItem hands the item over to the table, which deletes
// whatever item was in that cell before, so redrawing over old rows does not leak.
void celula(QTableWidget* g, int l, int c, const QString& t)
{
    auto* it = new QTableWidgetItem(t);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    g->setItem(l, c, it);
}

// An invalid date becomes an empty string, so a missing reminder or use date leaves its cell
// blank.
QString dataPgt(const QDate& d)
{
    return d.isValid() ? Texto::DateToStr(d) : QString();
}

// Refills the combo from TAB_CAD_BCO. Names are trimmed and blank ones skipped, so the number of
// items can be smaller than the number of rows read. The order follows CM_DES_BCO, not the account
// name shown.
void encheContas(QComboBox* c, const QSqlDatabase& db)
{
    c->clear();
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_DES_BCO"));
    while (q.next()) {
        const QString n = q.value(0).toString().trimmed();
        if (!n.isEmpty())
            c->addItem(n);
    }
}

// Gives the row that a button should act on. An empty grid gives -1; a filled grid with no current
// row (Qt reports -1) gives 0, so the first row is taken; with row 3 current the result is 3.
// Callers therefore see -1 just when there is nothing to choose from.
int linhaAtual(const QTableWidget* g)
{
    return g->rowCount() == 0 ? -1 : qMax(0, g->currentRow());
}

} // namespace

// ---- the payment window -------------------------------------------------------------------------

TFrmPgtFornec::TFrmPgtFornec(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_pgt(std::make_unique<TPgtFornec>(principal))
{
    setObjectName(QStringLiteral("FrmPgtFornec"));
    setWindowTitle(QStringLiteral("PAGAMENTO DE FORNECEDOR"));
    // CustomizeWindowHint with just the title hint leaves out the close button, in line with
    // reject() and closeEvent(), which keep the window open until the payment is concluded or
    // cancelled.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);

    auto* dados = new QGroupBox(QStringLiteral("DADOS DO FORNECEDOR"), this);
    auto* fd = new QHBoxLayout(dados);
    EdtCodigo = CriaSomenteLeitura(dados, "EdtCodigo");
    EdtFornecedor = CriaSomenteLeitura(dados, "EdtFornecedor");
    EdtFantasia = CriaSomenteLeitura(dados, "EdtFantasia");
    EdtCnpj = CriaSomenteLeitura(dados, "EdtCnpj");
    for (auto [r, e] : {std::pair{s("Código"), EdtCodigo}, std::pair{QStringLiteral("Fornecedor"), EdtFornecedor},
                        std::pair{QStringLiteral("Fantasia"), EdtFantasia}, std::pair{QStringLiteral("CNPJ / CPF"), EdtCnpj}}) {
        fd->addWidget(new QLabel(r, dados));
        fd->addWidget(e);
    }

    auto* entradas = new QGroupBox(QStringLiteral("ENTRADAS SENDO PAGAS"), this);
    auto* le = new QVBoxLayout(entradas);
    GrdEntradas = CriaGradeLeitura(entradas, "GrdEntradas",
                                   {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Produtos"), QStringLiteral("Sub. Trib."),
                                    QStringLiteral("Frete"), QStringLiteral("Seguro"), QStringLiteral("Outros"), QStringLiteral("Desconto"),
                                    QStringLiteral("Geral")});
    BtnAddEntrada = CriaBotao(entradas, "BtnAddEntrada", QStringLiteral("Adicionar"));
    BtnRemEntrada = CriaBotao(entradas, "BtnRemEntrada", QStringLiteral("Remover"));
    auto* be = new QHBoxLayout;
    be->addWidget(BtnAddEntrada);
    be->addWidget(BtnRemEntrada);
    be->addStretch();
    le->addLayout(be);
    le->addWidget(GrdEntradas);

    auto* formas = new QGroupBox(QStringLiteral("FORMAS DE PAGAMENTO"), this);
    auto* lf = new QVBoxLayout(formas);
    GrdPartes = CriaGradeLeitura(formas, "GrdPartes",
                                 {QStringLiteral("Data"), QStringLiteral("Bom para"), QStringLiteral("Lembrete"), QStringLiteral("Forma"),
                                  QStringLiteral("Valor"), QStringLiteral("Parcela"), s("Número"), QStringLiteral("Baixa"),
                                  QStringLiteral("Fluxo"), s("Agência"), QStringLiteral("Banco"), QStringLiteral("Banco/Conta")});
    BtnAddParte = CriaBotao(formas, "BtnAddParte", QStringLiteral("Adicionar"));
    BtnRemParte = CriaBotao(formas, "BtnRemParte", QStringLiteral("Remover"));
    auto* bp = new QHBoxLayout;
    bp->addWidget(BtnAddParte);
    bp->addWidget(BtnRemParte);
    bp->addStretch();
    lf->addLayout(bp);
    lf->addWidget(GrdPartes);

    auto* totais = new QGroupBox(QStringLiteral("TOTAIS"), this);
    auto* ft = new QFormLayout(totais);
    EdtSendoPago = CriaSomenteLeitura(totais, "EdtSendoPago", true);
    EdtDesconto = CriaSomenteLeitura(totais, "EdtDesconto", true);
    EdtAcrescimo = CriaSomenteLeitura(totais, "EdtAcrescimo", true);
    EdtAPagar = CriaSomenteLeitura(totais, "EdtAPagar", true);
    EdtLancado = CriaSomenteLeitura(totais, "EdtLancado", true);
    EdtRestante = CriaSomenteLeitura(totais, "EdtRestante", true);
    BtnDesconto = CriaBotao(totais, "BtnDesconto", QStringLiteral("+"));
    BtnAcrescimo = CriaBotao(totais, "BtnAcrescimo", QStringLiteral("+"));
    // Places a total and its "+" button in one form row. The layout is made without a parent
    // because addRow takes it over.
    const auto comBotao = [&](QLineEdit* e, QPushButton* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(b);
        return h;
    };
    ft->addRow(QStringLiteral("Entradas sendo pagas"), EdtSendoPago);
    ft->addRow(QStringLiteral("Desconto"), comBotao(EdtDesconto, BtnDesconto));
    ft->addRow(s("Acréscimos"), comBotao(EdtAcrescimo, BtnAcrescimo));
    ft->addRow(QStringLiteral("A pagar"), EdtAPagar);
    ft->addRow(s("Lançado"), EdtLancado);
    ft->addRow(s("Dívida Restante"), EdtRestante);

    BtnConcluir = CriaBotao(this, "BtnConcluir", QStringLiteral("Concluir Pagamento"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", QStringLiteral("Cancelar Pagamento"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", QStringLiteral("Imprimir"));
    BtnSalvarPDF = CriaBotao(this, "BtnSalvarPDF", QStringLiteral("Salvar em *.pdf"));
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(totais);
    botoes->addWidget(BtnConcluir);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnSalvarPDF);
    botoes->addStretch();
    auto* meio = new QVBoxLayout;
    meio->addWidget(entradas);
    meio->addWidget(formas);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(meio, 3);
    corpo->addLayout(botoes, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(dados);
    lay->addLayout(corpo);
    resize(1000, 640);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopFormas"));
    // The lambdas differ only in the class name they pass; AbreParte does the rest for each form
    // of payment, including the refresh afterwards.
    menu->addAction(QStringLiteral("Dinheiro"), this, [this] { AbreParte(QStringLiteral("TFrmLancDinFornec")); });
    QMenu* cartao = menu->addMenu(s("Cartão"));
    cartao->addAction(s("Débito"), this, [this] { AbreParte(QStringLiteral("TFrmLancDebitoFornec")); });
    cartao->addAction(s("Crédito"), this, [this] { AbreParte(QStringLiteral("TFrmLancCreditoFornec")); });
    QMenu* cheque = menu->addMenu(QStringLiteral("Cheque"));
    cheque->addAction(s("Próprio"), this, [this] { AbreParte(QStringLiteral("TFrmParcelaChqFornec")); });
    cheque->addAction(QStringLiteral("Terceiro"), this, [this] { AbreParte(QStringLiteral("TFrmSelChqCli")); });
    menu->addAction(QStringLiteral("Boleto"), this, [this] { AbreParte(QStringLiteral("TFrmLancBltFornec")); });
    menu->addAction(s("Depósito DOC. TED."), this, [this] { AbreParte(QStringLiteral("TFrmLancDepDocTedFornec")); });
    menu->addAction(s("Utilizar Crédito"), this, [this] { AbreParte(QStringLiteral("TFrmUtiCredFornec")); });
    // The menu is captured as a pointer and belongs to this window, so it is still there when the
    // button is clicked long after the constructor has ended.
    connect(BtnAddParte, &QPushButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
    connect(BtnRemParte, &QPushButton::clicked, this, [this] {
        m_pgt->RemoveParte(linhaAtual(GrdPartes));
        Mostra();
    });
    // A part's value, dates, number and account are changed in place, not removed and entered again.
    PopPartes = new QMenu(this);
    PopPartes->setObjectName(QStringLiteral("PopPartes"));
    // Goes through the button's own click, so removing from the menu and from the button share one
    // path, redraw included.
    PopPartes->addAction(QStringLiteral("Remover selecionado"), BtnRemParte, &QPushButton::click);
    PopPartes->addAction(QStringLiteral("Alterar Valor"), this, &TFrmPgtFornec::AlteraValorClick);
    PopPartes->addAction(QStringLiteral("Alterar Bom Para"), this, [this] { AlteraDataClick(false); });
    PopPartes->addAction(QStringLiteral("Alterar Lembrete"), this, [this] { AlteraDataClick(true); });
    PopPartes->addAction(s("Alterar Número"), this, &TFrmPgtFornec::AlteraNumeroClick);
    PopPartes->addAction(QStringLiteral("Alterar Banco/Conta"), this, &TFrmPgtFornec::AlteraBancoContaClick);
    GrdPartes->setContextMenuPolicy(Qt::CustomContextMenu);
    // Moves the current cell to the row under the mouse before showing the menu, because the
    // menu's actions find their part through linhaAtual. Without it a right click on row 4 could
    // change the part in the row selected earlier. A click below the last row leaves the selection
    // as it was.
    connect(GrdPartes, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex i = GrdPartes->indexAt(pos);
        if (i.isValid())
            GrdPartes->setCurrentCell(i.row(), i.column());
        PopPartes->popup(GrdPartes->viewport()->mapToGlobal(pos));
    });
    connect(BtnAddEntrada, &QPushButton::clicked, this, [this] {
        // The picker is created here and run with exec() because its answer is read from the
        // window itself: sEntradasSel is fetched while sel still owns the dialog. The property is
        // spelled iCodfor, with a small f, as in TFrmSelEntradas; Qt property names are
        // case-sensitive.
        const std::unique_ptr<QDialog> sel = Janelas::CriaModal(QStringLiteral("TFrmSelEntradas"), m_p, this, {{"iCodfor", m_pgt->iCodFor}});
        if (sel && sel->exec() == QDialog::Accepted) {
            const QString lista = sel->property("sEntradasSel").toString();
            if (!lista.trimmed().isEmpty())
                m_pgt->IncluiEntradas(lista);
        }
        Mostra();
    });
    connect(BtnRemEntrada, &QPushButton::clicked, this, [this] {
        m_pgt->RemoveEntrada(linhaAtual(GrdEntradas));
        Mostra();
    });
    // Shared by the discount and surcharge buttons. The answer comes back through
    // m_p.dValorInformado, not through a return value, so the field is set to -1 first; otherwise
    // an amount left from an earlier use could be applied. Since the test is >= 0, an informed 0
    // is a real answer and sets the discount or surcharge to zero, while a value still at -1
    // changes nothing.
    const auto valor = [this](bool bAcrescimo) {
        m_p.dValorInformado = -1;
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmDefAcreDesc"), m_p, this,
                                    {{"windowTitle", bAcrescimo ? s("INFORME O ACRÉSCIMO") : QStringLiteral("INFORME O DESCONTO")},
                                     {"sGrpDefine", QString()},
                                     {"sLblTotal", QStringLiteral("Total do Pagto.")},
                                     {"sLblTotalDef", bAcrescimo ? s("Total do acréscimo") : QStringLiteral("Total do desconto")},
                                     {"sTipo", bAcrescimo ? s("acréscimo") : QStringLiteral("desconto")},
                                     {"dTotal", m_pgt->sendoPago.ParaColuna()}});
        if (m_p.dValorInformado >= 0) {
            const TCentavos v = TCentavos::DeReais(m_p.dValorInformado);
            bAcrescimo ? m_pgt->DefineAcrescimo(v) : m_pgt->DefineDesconto(v);
        }
        Mostra();
    };
    // valor is copied into both slots, as the local lambda is gone once the constructor returns.
    connect(BtnDesconto, &QPushButton::clicked, this, [valor] { valor(false); });
    connect(BtnAcrescimo, &QPushButton::clicked, this, [valor] { valor(true); });
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmPgtFornec::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmPgtFornec::BtnCancelarClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPgtFornec::BtnImprimirClick);
    connect(BtnSalvarPDF, &QPushButton::clicked, this, &TFrmPgtFornec::BtnSalvarPDFClick);
    // Makes the Baixa and Fluxo cells work as switches. Columns 7 and 8 are their positions in the
    // GrdPartes header, counted from 0, so inserting a column before them means changing these
    // numbers as well as the list in Mostra. AlteraFlags takes both flags, so the one not clicked
    // is passed unchanged: a click on column 7 of a part with S/N sends false for Baixa and false
    // for Fluxo.
    connect(GrdPartes, &QTableWidget::cellClicked, this, [this](int l, int c) {
        if (l < 0 || l >= m_pgt->Partes.size() || (c != 7 && c != 8))
            return;
        const TPartePgtFornec& t = m_pgt->Partes.at(l);
        m_pgt->AlteraFlags(l, c == 7 ? !t.bBaixa : t.bBaixa, c == 8 ? !t.bFluxo : t.bFluxo);
        Mostra();
    });
}

// Defaulted here, where PgtFornec.h is included, since destroying the unique_ptr needs the
// complete TPgtFornec type.
TFrmPgtFornec::~TFrmPgtFornec() = default;

// Opens the payment on the first show rather than in the constructor, because iCodPgt, iCodFor and
// sEntradas are set on the window after it is built.
void TFrmPgtFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bAberta)
        return;
    // Set before the attempt to open, so a database error is reported once and a later show does
    // not open the payment again.
    m_bAberta = true;
    try {
        m_pgt->Abre(iCodPgt, iCodFor, sEntradas);
        // Takes back the key the model holds after Abre, so this window's property names the
        // payment really being edited.
        iCodPgt = m_pgt->iCodPgt;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    Mostra();
}

// Redraws the whole window from m_pgt and changes nothing in it. Handlers call it after a change,
// and also after a failed one, so the screen goes back to what the model holds. Row i of each grid
// is element i of Entradas or Partes, which is what lets a grid row be used directly as an index
// elsewhere.
void TFrmPgtFornec::Mostra()
{
    TPgtFornec& p = *m_pgt;
    EdtCodigo->setText(QString::number(p.iCodFor));
    EdtFornecedor->setText(p.sFornecedor);
    EdtFantasia->setText(p.sFantasia);
    EdtCnpj->setText(p.sCnpj);
    GrdEntradas->setRowCount(static_cast<int>(p.Entradas.size()));
    for (int i = 0; i < p.Entradas.size(); ++i) {
        const TEntradaPgtFornec& e = p.Entradas.at(i);
        const QStringList l{e.sNr,          dataPgt(e.data),  e.produtos.Texto(), e.st.Texto(), e.frete.Texto(),
                            e.seguro.Texto(), e.outros.Texto(), e.desconto.Texto(), e.geral.Texto()};
        for (int c = 0; c < l.size(); ++c)
            celula(GrdEntradas, i, c, l.at(c));
    }
    GrdPartes->setRowCount(static_cast<int>(p.Partes.size()));
    for (int i = 0; i < p.Partes.size(); ++i) {
        const TPartePgtFornec& t = p.Partes.at(i);
        // The "Bom para" date is shown just for cheque, slip and deposit parts; for the other
        // forms the cell stays empty even if the part carries a date.
        const bool bBomPara = t.sForma == Codigo(TFormaPagamento::Cheque) || t.sForma == Codigo(TFormaPagamento::Boleto)
                              || t.sForma == Codigo(TFormaPagamento::Deposito);
        // The order here must match the GrdPartes header built in the constructor, as cells are
        // filled by position.
        const QStringList l{dataPgt(t.data),     bBomPara ? dataPgt(t.bomPara) : QString(), dataPgt(t.lembrete), TPgtFornec::TextoForma(t.sForma),
                            t.valor.Texto(),     t.sParcela,                                 t.sNumero,          t.bBaixa ? QStringLiteral("S") : QStringLiteral("N"),
                            t.bFluxo ? QStringLiteral("S") : QStringLiteral("N"), t.sAgencia, t.sBanco, t.sConta};
        for (int c = 0; c < l.size(); ++c)
            celula(GrdPartes, i, c, l.at(c));
    }
    EdtSendoPago->setText(p.sendoPago.Texto());
    EdtDesconto->setText(p.desconto.Texto());
    EdtAcrescimo->setText(p.acrescimo.Texto());
    EdtAPagar->setText(p.aPagar.Texto());
    EdtLancado->setText(p.lancado.Texto());
    // A negative remainder is displayed as zero, though divRestante itself keeps its sign. With
    // -20.00 in the model the field reads as zero, while code that uses divRestante still sees
    // -20.00.
    EdtRestante->setText(p.divRestante.Negativo() ? TCentavos().Texto() : p.divRestante.Texto());
}

// Opens a part window by class name and brings its result back. That window records through a
// separate TPgtFornec, so m_pgt knows nothing of the new part until Le() reads it, and Recalc()
// has to follow so that the totals count the parts just read. This is done without asking how the
// window was closed; if nothing was recorded, it just reads the payment again.
void TFrmPgtFornec::AbreParte(const QString& sClasse)
{
    try {
        Janelas::AbreModalEsmaecido(sClasse, m_p, this,
                                    {{"iCodPgtFornec", m_pgt->iCodPgt},
                                     {"dValorSugest", m_pgt->divRestante.ParaColuna()},
                                     {"iCodFor", m_pgt->iCodFor}});
        m_pgt->Le();
        m_pgt->Recalc();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Mostra();
}

// Closes the window only if Concluir() returns true. On false or on a database error the window
// stays open with the payment still loaded.
void TFrmPgtFornec::BtnConcluirClick()
{
    try {
        if (m_pgt->Concluir()) {
            // Must be set before accept(): closeEvent refuses to close while this flag is false,
            // and accept() can itself lead to a close event.
            m_bFecha = true;
            accept();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// Follows the same steps as concluding. accept() is used here too, because this window's reject()
// does not close it; the caller's dialog result therefore does not tell a concluded payment from a
// cancelled one.
void TFrmPgtFornec::BtnCancelarClick()
{
    try {
        if (m_pgt->Cancelar()) {
            m_bFecha = true;
            accept();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// Hands the print module the texts now in the total fields instead of computing them again, so the
// paper shows the same figures as the screen, including a negative remainder shown as zero. The
// fields have to be current, which Mostra sees to after each change.
void TFrmPgtFornec::preparaImpressao(TFrmDMImpPgtFornec& modulo) const
{
    modulo.iCodPgt = m_pgt->iCodPgt;
    modulo.iCodFor = m_pgt->iCodFor;
    modulo.sEntradas = EdtSendoPago->text();
    modulo.sDescontos = EdtDesconto->text();
    modulo.sAcrescimo = EdtAcrescimo->text();
    modulo.sPagar = EdtAPagar->text();
    modulo.sLancado = EdtLancado->text();
    modulo.sRestante = EdtRestante->text();
}

void TFrmPgtFornec::BtnImprimirClick()
{
    TentaCadastro(m_p, [this] {
        TFrmDMImpPgtFornec modulo(m_p);
        preparaImpressao(modulo);
        if (!modulo.Imprimir())
            m_p.Mensagens().Erro(s("Não foi possível imprimir o pagamento: ") + modulo.Erro());
    });
}

void TFrmPgtFornec::BtnSalvarPDFClick()
{
    // An empty path means there is nowhere to save, so nothing is generated. The ".pdf" ending is
    // added below to whatever path is returned.
    const QString sCaminho = Texto::PedeCaminhoSalvaPDF(QStringLiteral("PGTFOR"), m_p.Mensagens(), this);
    if (sCaminho.trimmed().isEmpty())
        return;
    TentaCadastro(m_p, [&] {
        TFrmDMImpPgtFornec modulo(m_p);
        preparaImpressao(modulo);
        const bool bGerou = modulo.GerarPDF(sCaminho + QStringLiteral(".pdf"));
        m_p.Mensagens().Informacao(bGerou ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
    });
}

// QDialog sends Esc here, and closeEvent calls it too. Since the base reject() is not called, the
// window stays open and the user is told which buttons end the payment.
void TFrmPgtFornec::reject()
{
    m_p.Mensagens().Aviso(s("Utilize os botões: CONCLUIR PAGAMENTO ou CANCELAR PAGAMENTO para fechar esta janela."), kAviso);
}

// Asks for a new amount, offering the current one. Supplier credits and third-party cheques skip
// the question and go to the last call, as does an index of -1 from an empty grid. If the user
// cancels the question, the part is left alone.
void TFrmPgtFornec::AlteraValorClick()
{
    const int i = linhaAtual(GrdPartes);
    if (i >= 0 && i < m_pgt->Partes.size()) {
        const TPartePgtFornec& t = m_pgt->Partes.at(i);
        if (t.sForma != Codigo(TFormaPagtoFornecedor::Credito) && t.sForma != Codigo(TFormaPagtoFornecedor::ChequeTerceiro)) {
            double d = 0;
            if (!m_p.Mensagens().InformeValorCancelavel(m_p, t.valor.Reais(), d))
                return;
            TentaCadastro(m_p, [&] { m_pgt->AlteraValor(i, TCentavos::DeReais(d)); });
            Mostra();
            return;
        }
    }
    // No part or a form without it: the logic tells which.
    m_pgt->AlteraValor(i, TCentavos());
}

void TFrmPgtFornec::AlteraDataClick(bool bLembrete)
{
    const int i = linhaAtual(GrdPartes);
    const TPgtFornec::TAlteracao a = bLembrete ? TPgtFornec::TAlteracao::Lembrete : TPgtFornec::TAlteracao::BomPara;
    // Has to come before Partes.at(i): i is -1 when the grid is empty, and at() needs a valid
    // index.
    if (!m_pgt->PodeAlterar(i, a))
        return;
    const TPartePgtFornec& t = m_pgt->Partes.at(i);
    const QDate atual = bLembrete ? t.lembrete : t.bomPara;
    const QString sAtual = atual.isValid() ? atual.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // The current date travels as text in sObs and the answer comes back as text, both in
    // dd/MM/yyyy. Title and label are passed only for the reminder; for "Bom para" the window is
    // opened without them.
    Janelas::Propriedades props{{"sObs", sAtual}};
    if (bLembrete) {
        props.append({"sTitulo", QStringLiteral("ALTERAR LEMBRETE")});
        props.append({"sRotulo", QStringLiteral("Lembrete")});
    }
    const std::optional<QString> data = Janelas::AbreEscolha(QStringLiteral("TFrmAltBomParaPgt"), m_p, this, props).Escolha<QString>();
    // No answer means the choice was given up. That case and a text that does not parse as a date
    // both return before the part is touched.
    if (!data)
        return;
    const QDate nova = QDate::fromString(*data, QStringLiteral("dd/MM/yyyy"));
    if (!nova.isValid())
        return;
    TentaCadastro(m_p, [&] { m_pgt->Altera(i, a, nova); });
    Mostra();
}

void TFrmPgtFornec::AlteraNumeroClick()
{
    const int i = linhaAtual(GrdPartes);
    if (!m_pgt->PodeAlterar(i, TPgtFornec::TAlteracao::Numero))
        return;
    bool ok = false;
    const QString sNumero = QInputDialog::getText(this, s("Informe o novo número"), s("Informe o novo número"), QLineEdit::Normal,
                                                  m_pgt->Partes.at(i).sNumero, &ok);
    // ok is what tells Cancel from an empty text: Cancel stops here, whereas an emptied field
    // confirmed with OK goes on to Altera as an empty number.
    if (!ok)
        return;
    TentaCadastro(m_p, [&] { m_pgt->Altera(i, TPgtFornec::TAlteracao::Numero, sNumero); });
    Mostra();
}

void TFrmPgtFornec::AlteraBancoContaClick()
{
    const int i = linhaAtual(GrdPartes);
    if (!m_pgt->PodeAlterar(i, TPgtFornec::TAlteracao::BancoConta))
        return;
    // Opens the account choice with the part's present account. Giving up yields -1 through
    // value_or, and the test below drops it together with 0, so a code has to be positive to reach
    // Altera.
    const int iCodBco =
        Janelas::AbreEscolha(QStringLiteral("TFrmAltBcoCtrPgt"), m_p, this, {{"icodBco", m_pgt->Partes.at(i).iCodBco}}).Escolha<int>().value_or(-1);
    if (iCodBco <= 0)
        return;
    TentaCadastro(m_p, [&] { m_pgt->Altera(i, TPgtFornec::TAlteracao::BancoConta, iCodBco); });
    Mostra();
}

// Lets the window close once concluding or cancelling has set m_bFecha. Any other close request is
// ignored and answered with the message from reject().
void TFrmPgtFornec::closeEvent(QCloseEvent* e)
{
    if (m_bFecha) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    reject();
}

// ---- the single-value parts ---------------------------------------------------------------------

TFrmLancUnicaFornec::TFrmLancUnicaFornec(TDMPrincipal& principal, const QString& forma, QWidget* parent)
    : QDialog(parent), sForma(forma), m_p(principal)
{
    m_p.LigaPrevineFormHide(this);
    // The form of payment decides which fields exist. A credit card gets no account combo, and the
    // second date and the reminder are created for a deposit alone. The other methods test these
    // pointers for null instead of testing the form again, so a new optional field needs the same
    // test wherever it is used.
    const bool bCredito = sForma == Codigo(TFormaPagtoFornecedor::CartaoCredito);
    const bool bDeposito = sForma == Codigo(TFormaPagamento::Deposito);
    auto* grupo = new QGroupBox(QStringLiteral("INFORME"), this);
    auto* f = new QFormLayout(grupo);
    EdtValor = cria<QLineEdit>(grupo, "EdtValor");
    EdtValor->setPlaceholderText(QStringLiteral("<enter>"));
    EdtData = cria<QDateEdit>(grupo, "EdtData");
    EdtData->setCalendarPopup(true);
    f->addRow(QStringLiteral("Valor pago:"), EdtValor);
    f->addRow(QStringLiteral("Data pagamento:"), EdtData);
    if (!bCredito) {
        CmbConta = cria<QComboBox>(grupo, "CmbConta");
        CmbConta->setEditable(true);
        CmbConta->setMinimumContentsLength(24);
        f->addRow(QStringLiteral("Banco/Conta a ser debitado:"), CmbConta);
    } else {
        f->addRow(new QLabel(s("ATENÇÃO!!!\nPara que esse pagamento seja lançado no FLUXO DE CAIXA, use o CONTAS A PAGAR."), grupo));
    }
    if (bDeposito) {
        EdtBomPara = cria<QDateEdit>(grupo, "EdtBomPara");
        EdtBomPara->setCalendarPopup(true);
        ChkLembrete = cria<QCheckBox>(grupo, "ChkLembrete");
        ChkLembrete->setText(QStringLiteral("Com Lembrete"));
        ChkLembrete->setChecked(true);
        EdtLembrete = cria<QDateEdit>(grupo, "EdtLembrete");
        EdtLembrete->setCalendarPopup(true);
        f->addRow(QStringLiteral("Bom para:"), EdtBomPara);
        f->addRow(ChkLembrete);
        f->addRow(QStringLiteral("Lembrete:"), EdtLembrete);
    }
    BtnLancar = CriaBotao(this, "BtnLancar", s("Lançar"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grupo);
    lay->addWidget(BtnLancar);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancUnicaFornec::BtnLancarClick);
    LigaEnter(EdtValor, [this] { BtnLancarClick(); });
}

// Starts from the suggested amount and the server's date, not the workstation's. The values are
// reset on every show, while the accounts are loaded just when the combo is empty. The amount is
// left selected so that typing replaces it.
void TFrmLancUnicaFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const QDate hoje = m_p.DataServidor();
    EdtValor->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dValorSugest));
    EdtData->setDate(hoje);
    if (CmbConta && CmbConta->count() == 0)
        encheContas(CmbConta, m_p.DBAUTO());
    if (EdtBomPara) {
        EdtBomPara->setDate(hoje);
        EdtLembrete->setDate(hoje);
    }
    EdtValor->setFocus();
    EdtValor->selectAll();
}

// Works on a fresh TPgtFornec loaded by key, so iCodPgtFornec must be set before the window is
// used and Le() must run before the part is added. The window closes only when LancaUnica returns
// true; otherwise it stays open with what was typed.
void TFrmLancUnicaFornec::BtnLancarClick()
{
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgtFornec;
    try {
        p.Le();
        // Fields that this form of payment lacks are sent as an empty account or an invalid QDate.
        // For a deposit, an unticked "Com Lembrete" also sends an invalid date, which is how "no
        // reminder" is expressed here.
        if (p.LancaUnica(sForma, EdtValor->text(), EdtData->date(), CmbConta ? CmbConta->currentText() : QString(),
                         EdtBomPara ? EdtBomPara->date() : QDate(),
                         EdtLembrete && ChkLembrete->isChecked() ? EdtLembrete->date() : QDate()))
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// This class and the three after it add just a name and a title; the form code passed to the base
// class selects the fields and is what gets recorded.
TFrmLancDinFornec::TFrmLancDinFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmLancUnicaFornec(principal, Codigo(TFormaPagamento::Dinheiro), parent)
{
    setObjectName(QStringLiteral("FrmLancDinFornec"));
    setWindowTitle(QStringLiteral("DINHEIRO"));
}

TFrmLancDebitoFornec::TFrmLancDebitoFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmLancUnicaFornec(principal, Codigo(TFormaPagamento::Cartao), parent)
{
    setObjectName(QStringLiteral("FrmLancDebitoFornec"));
    setWindowTitle(s("CARTÃO DÉBITO"));
}

TFrmLancCreditoFornec::TFrmLancCreditoFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmLancUnicaFornec(principal, Codigo(TFormaPagtoFornecedor::CartaoCredito), parent)
{
    setObjectName(QStringLiteral("FrmLancCreditoFornec"));
    setWindowTitle(s("CARTÃO DE CRÉDITO"));
}

TFrmLancDepDocTedFornec::TFrmLancDepDocTedFornec(TDMPrincipal& principal, QWidget* parent)
    : TFrmLancUnicaFornec(principal, Codigo(TFormaPagamento::Deposito), parent)
{
    setObjectName(QStringLiteral("FrmLancDepDocTedFornec"));
    setWindowTitle(QStringLiteral("DEP. DOC. TED."));
}

// ---- the splits ----------------------------------------------------------------------------------

TFrmLancBltFornec::TFrmLancBltFornec(TDMPrincipal& principal, QWidget* parent) : TFrmLancBltFornec(principal, false, parent)
{
}

// The cheque window is the slip window built with bCheque true. It is a class of its own so that
// it can be opened by name.
TFrmParcelaChqFornec::TFrmParcelaChqFornec(TDMPrincipal& principal, QWidget* parent) : TFrmLancBltFornec(principal, true, parent)
{
}

// Builds both split windows. bCheque changes the titles and labels, adds bank and agency fields,
// and gives the button the F2 key. EdtBanco and EdtAgencia are created together, so later code
// tests just the first of them.
TFrmLancBltFornec::TFrmLancBltFornec(TDMPrincipal& principal, bool bCheque, QWidget* parent)
    : QDialog(parent), m_p(principal), m_bCheque(bCheque)
{
    setObjectName(bCheque ? QStringLiteral("FrmParcelaChqFornec") : QStringLiteral("FrmLancBltFornec"));
    setWindowTitle(bCheque ? QStringLiteral("CHEQUE") : QStringLiteral("BOLETO"));
    m_p.LigaPrevineFormHide(this);
    auto* f = new QFormLayout;
    EdtParcelas = cria<QLineEdit>(this, "EdtParcelas");
    EdtParcelas->setText(QStringLiteral("1"));
    ChkFluxo = cria<QCheckBox>(this, "ChkFluxo");
    ChkFluxo->setText(s("Lançar no fluxo"));
    ChkFluxo->setChecked(true);
    EdtTotal = cria<QLineEdit>(this, "EdtTotal");
    EdtData = cria<QDateEdit>(this, "EdtData");
    EdtBomPara = cria<QDateEdit>(this, "EdtBomPara");
    ChkLembrete = cria<QCheckBox>(this, "ChkLembrete");
    ChkLembrete->setText(QStringLiteral("Com Lembrete"));
    ChkLembrete->setChecked(true);
    EdtLembrete = cria<QDateEdit>(this, "EdtLembrete");
    for (QDateEdit* d : {EdtData, EdtBomPara, EdtLembrete})
        d->setCalendarPopup(true);
    EdtNumero = cria<QLineEdit>(this, "EdtNumero");
    CmbConta = cria<QComboBox>(this, "CmbConta");
    CmbConta->setEditable(true);
    CmbConta->setMinimumContentsLength(24);
    f->addRow(s("Nº de parcelas:"), EdtParcelas);
    f->addRow(ChkFluxo);
    f->addRow(QStringLiteral("Valor a ser parcelado:"), EdtTotal);
    f->addRow(bCheque ? QStringLiteral("Data do Pagamento:") : QStringLiteral("Data do recebimento:"), EdtData);
    f->addRow(bCheque ? QStringLiteral("Bom para - da primeira parcela:") : QStringLiteral("Bom para da primeira parcela:"), EdtBomPara);
    f->addRow(ChkLembrete);
    f->addRow(QStringLiteral("Lembrete da primeira parcela:"), EdtLembrete);
    if (bCheque) {
        EdtBanco = cria<QLineEdit>(this, "EdtBanco");
        EdtAgencia = cria<QLineEdit>(this, "EdtAgencia");
        EdtNumero->setPlaceholderText(QStringLiteral("<primeira folha>"));
        f->addRow(QStringLiteral("Banco:"), EdtBanco);
        f->addRow(s("Nº agência:"), EdtAgencia);
        f->addRow(s("Nº cheque:"), EdtNumero);
        f->addRow(QStringLiteral("Banco/ Conta a ser debitado:"), CmbConta);
    } else {
        f->addRow(s("Nº Boleto:"), EdtNumero);
        f->addRow(QStringLiteral("Banco/Conta:"), CmbConta);
    }
    BtnLancar = CriaBotao(this, "BtnLancar", bCheque ? s("F2 - Lançar parcelas") : s("Lançar"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addWidget(BtnLancar);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancBltFornec::BtnLancarClick);
    if (bCheque)
        LigaTeclas(this, {{Qt::Key_F2, BtnLancar}});
}

// Sets the three dates to the server's date and the total to the suggested amount on every show.
// The number of instalments, the tick boxes and the number are not reset, so they keep what they
// had if the same window is shown again.
void TFrmLancBltFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const QDate hoje = m_p.DataServidor();
    EdtTotal->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dValorSugest));
    for (QDateEdit* d : {EdtData, EdtBomPara, EdtLembrete})
        d->setDate(hoje);
    if (CmbConta->count() == 0)
        encheContas(CmbConta, m_p.DBAUTO());
}

// Collects the fields into one TParcelamento and lets LancaParcelas read the typed numbers and
// create the parts. Unlike the single-value windows, it sends the reminder date even when
// unticked, with bLembrete saying whether it counts.
void TFrmLancBltFornec::BtnLancarClick()
{
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgtFornec;
    TPgtFornec::TParcelamento t;
    t.sForma = m_bCheque ? Codigo(TFormaPagamento::Cheque) : Codigo(TFormaPagamento::Boleto);
    t.sParcelas = EdtParcelas->text();
    t.sTotal = EdtTotal->text();
    t.data = EdtData->date();
    t.bomPara = EdtBomPara->date();
    t.lembrete = EdtLembrete->date();
    t.bLembrete = ChkLembrete->isChecked();
    t.bFluxo = ChkFluxo->isChecked();
    t.sNumero = EdtNumero->text();
    t.sConta = CmbConta->currentText();
    if (EdtBanco) {
        t.sBanco = EdtBanco->text();
        t.sAgencia = EdtAgencia->text();
    }
    // LancaParcelas writes here how many instalments it made; this decides whether the editing
    // window is opened.
    int n = 0;
    try {
        p.Le();
        if (!p.LancaParcelas(t, &n))
            return;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // With a single instalment there is nothing to share out, so the window just closes. With
    // more, their keys go to the editing window as one string: keys 31, 32 and 33 become
    // "31;32;33;". They come from p.UltimasParcelas, so the same object that made the split must
    // be used.
    if (n > 1) {
        QString chaves;
        for (int k : p.UltimasParcelas)
            chaves += QString::number(k) + QLatin1Char(';');
        double dTotal = 0;
        Texto::LeNumero(t.sTotal, dTotal);
        Janelas::AbreModal(QStringLiteral("TFrmedtParcelaBltFornec"), m_p, this,
                           {{"iCodPgt", iCodPgtFornec}, {"sFormaPgt", t.sForma}, {"dTotal", dTotal}, {"iParcelas", n}, {"sChaves", chaves}});
    }
    // Reached whatever was done in the editing window, since the instalments had already been
    // entered by LancaParcelas before it opened.
    accept();
}

// ---- supplier credits ----------------------------------------------------------------------------

TFrmUtiCredFornec::TFrmUtiCredFornec(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmUtiCredFornec"));
    setWindowTitle(s("UTILIZAR CRÉDITOS"));
    m_p.LigaPrevineFormHide(this);
    auto* g = new QGroupBox(s("CRÉDITOS DISPONÍVEIS"), this);
    GrdCreditos = CriaGradeLeitura(g, "GrdCreditos",
                                   {QStringLiteral("Criado"), QStringLiteral("Utilizado"), s("Situação"), QStringLiteral("Valor"), s("Observação")});
    (new QVBoxLayout(g))->addWidget(GrdCreditos);
    BtnUtilizar = CriaBotao(this, "BtnUtilizar", QStringLiteral("Utilizar"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(g);
    lay->addWidget(BtnUtilizar);
    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmUtiCredFornec::BtnUtilizarClick);
    // The signal carries row and column, which Qt lets the slot leave out; the handler takes the
    // current row, and the double click has just set that.
    connect(GrdCreditos, &QTableWidget::cellDoubleClicked, this, &TFrmUtiCredFornec::BtnUtilizarClick);
}

// Lists the credits of this supplier that are still available, oldest first. Keys and rows are
// cleared together and then added in pairs, so m_chaves.at(l) is the key of row l; sorting the
// grid or skipping a row would break that match.
void TFrmUtiCredFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_chaves.clear();
    GrdCreditos->setRowCount(0);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_CRED_FORNEC, CM_DAT_CRIA, CM_DAT_UTI, CM_STA_TUS, CM_VALOR, CM_OBS "
                                               "FROM TAB_CRED_FORNEC WHERE CM_COD_FOR = ? AND CM_STA_TUS = ? ORDER BY CM_DAT_CRIA"),
                                {iCodFor, Codigo(TStatusCredFornec::Disponivel)});
    while (q.next()) {
        const int l = GrdCreditos->rowCount();
        GrdCreditos->insertRow(l);
        m_chaves << q.value(0).toInt();
        const QStringList t{dataPgt(q.value(1).toDate()), dataPgt(q.value(2).toDate()), q.value(3).toString().trimmed(),
                            TCentavos::DeColuna(q.value(4)).Texto(), q.value(5).toString()};
        for (int c = 0; c < t.size(); ++c)
            celula(GrdCreditos, l, c, t.at(c));
    }
}

// Uses the credit of the current row; with none current, linhaAtual gives row 0, the oldest
// credit. The warning is thus for an empty grid, and the return after it keeps -1 away from
// m_chaves.at().
void TFrmUtiCredFornec::BtnUtilizarClick()
{
    const int l = linhaAtual(GrdCreditos);
    if (l < 0) {
        m_p.Mensagens().Aviso(s("Nenhum crédito selecionado na grade para ser utilizado."), kAviso);
        return;
    }
    TPgtFornec p(m_p);
    p.iCodPgt = iCodPgtFornec;
    try {
        p.Le();
        if (p.UtilizaCredito(m_chaves.at(l)))
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// ---- the entry picker ----------------------------------------------------------------------------

TFrmSelEntradas::TFrmSelEntradas(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelEntradas"));
    setWindowTitle(QStringLiteral("SELECIONAR ENTRADAS"));
    m_p.LigaPrevineFormHide(this);
    auto* g = new QGroupBox(s("ENTRADAS EM ABERTO NO PERÍODO/FILTRO"), this);
    GrdEntradas = CriaGradeLeitura(g, "GrdEntradas", {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Geral")});
    // MultiSelection lets a plain click mark or unmark a row without Ctrl, and SelectRows makes a
    // click take the whole row, which selectedRows() needs in order to report it.
    GrdEntradas->setSelectionMode(QAbstractItemView::MultiSelection);
    GrdEntradas->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(g))->addWidget(GrdEntradas);
    BtnAdicionar = CriaBotao(this, "BtnAdicionar", QStringLiteral("Adicionar Marcadas"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(g);
    lay->addWidget(BtnAdicionar);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmSelEntradas::BtnAdicionarClick);
}

// Lists this supplier's open entries by date, reading them again on every show. The key is kept in
// m_chaves at the same position as the row and is not shown in the grid.
void TFrmSelEntradas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_chaves.clear();
    GrdEntradas->setRowCount(0);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_VAL_NF FROM TAB_CAD_NF "
                                               "WHERE CM_COD_FOR = ? AND CM_STA_TUS = ? ORDER BY CM_DAT_NF"),
                                {iCodfor, Codigo(TStatusEntrada::EmAberto)});
    while (q.next()) {
        const int l = GrdEntradas->rowCount();
        GrdEntradas->insertRow(l);
        m_chaves << q.value(0).toInt();
        celula(GrdEntradas, l, 0, q.value(1).toString().trimmed());
        celula(GrdEntradas, l, 1, dataPgt(q.value(2).toDate()));
        celula(GrdEntradas, l, 2, TCentavos::DeColuna(q.value(3)).Texto());
    }
}

// Turns the marked rows into the key list that the payment window reads from sEntradasSel after
// accept(). With keys 41, 45 and 52 in the grid and rows 2 and 0 marked, the rows are sorted to 0,
// 2 and the result is "41;52;".
void TFrmSelEntradas::BtnAdicionarClick()
{
    // Cleared first, so that a second click does not add to the list from an earlier one.
    sEntradasSel.clear();
    QList<int> linhas;
    for (const QModelIndex& i : GrdEntradas->selectionModel()->selectedRows())
        linhas << i.row();
    // selectedRows() promises no order, so sorting makes the list follow the grid, that is, the
    // entry date.
    std::sort(linhas.begin(), linhas.end());
    for (int l : linhas)
        sEntradasSel += QString::number(m_chaves.at(l)) + QLatin1Char(';');
    // With nothing marked the window stays open after the warning, so an accepted picker has at
    // least one key in its list.
    if (sEntradasSel.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhuma Entrada marcada."), kAviso);
        return;
    }
    accept();
}
