/*
 * Drives the custom finance report window and the three dialogs that define such a report. The
 * main window copies period, account and chosen definition into TRelatFinanc, which runs the
 * report; its rows go into a grid that stays behind a cover until "Gerar Relatório" succeeds. The
 * definition dialog edits one report through TNovoRelatFinanc, and both pickers receive that same
 * object by reference, so what they add shows when the dialog rereads its items. Closing the
 * definition dialog makes the main window reread its list and choose the first report again.
 * Database errors in steps run through tentaRF become messages.
 */
#include "statistics/FrmRelatFinanc.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "statistics/NovoRelatFinanc.h"
#include "statistics/RelatFinanc.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatFinanc);

namespace {

// PartiallyChecked serves as "no check box": only Checked or Unchecked makes the cell checkable,
// so plain text cells can leave the argument out.
QTableWidgetItem* celulaRF(const QString& t, bool bDireita = false, Qt::CheckState marca = Qt::PartiallyChecked)
{
    auto* it = new QTableWidgetItem(t);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (marca != Qt::PartiallyChecked) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(marca);
    }
    if (bDireita)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// Runs a step of a window, telling a refusal of the database instead of leaving it unhandled.
template <typename F>
void tentaRF(TDMPrincipal& p, F&& f)
{
    // Only TErroBanco is caught; other exceptions pass through. Execution goes on after the call
    // even when the step failed, which is why callers keep a flag that starts false or a pointer
    // that starts empty.
    try {
        f();
    } catch (const TErroBanco& erro) {
        p.Mensagens().Erro(erro.Mensagem());
    }
}

} // namespace

// ---- TFrmRelatFinanc -------------------------------------------------------------------------

TFrmRelatFinanc::TFrmRelatFinanc(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_rel(std::make_unique<TRelatFinanc>(principal))
{
    setObjectName(QStringLiteral("FrmRelatFinanc"));
    setWindowTitle(s("RELATÓRIO FINANCEIRO - GERAL"));
    m_p.LigaPrevineFormHide(this);
    // The group owns the date editors and the month box; the three members below only point at
    // them, so a change through either name is the same change.
    Periodo = new TGrupoPeriodo(m_p, this, false);
    Datapickini = Periodo->datapickini;
    Datapickfim = Periodo->Datapickfim;
    CmbBoxMes = Periodo->CmbBoxMes;
    auto* topo = new QHBoxLayout;
    topo->addWidget(Periodo);
    for (auto [nome, texto, iMeses] : {std::tuple{"BtnVolta", "<", -1}, std::tuple{"BtnAvanca", ">", 1}}) {
        QPushButton* b = CriaBotao(this, nome, QString::fromUtf8(texto));
        b->setToolTip(iMeses < 0 ? s("Retornar um mês") : s("Avançar um mês"));
        topo->addWidget(b);
        // iMeses is a structured binding, so it is copied by an init-capture; the button then
        // keeps its own -1 or 1 after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, iMeses = iMeses] {
            // The day kept, or the month's last day when the month is shorter.
            Datapickini->setDate(Datapickini->date().addMonths(iMeses));
            // Both ends move on their own, so the length of the period can change: 01/04 to 30/04
            // advanced gives 01/05 to 30/05, not 31/05.
            Datapickfim->setDate(Datapickfim->date().addMonths(iMeses));
            // The month list counts from 0: March, month 3, is index 2. It follows the start date,
            // even when the period ends in another month.
            CmbBoxMes->setCurrentIndex(Datapickini->date().month() - 1);
            Filtra();
        });
    }
    auto* conta = new QGroupBox(QStringLiteral("BANCO/CONTA"), this);
    auto* lc = new QHBoxLayout(conta);
    lblBco = new QLabel(s("TODAS AS CONTAS"), conta);
    lblBco->setObjectName(QStringLiteral("lblBco"));
    BtnSelBcoCta = new QToolButton(conta);
    BtnSelBcoCta->setObjectName(QStringLiteral("BtnSelBcoCta"));
    BtnSelBcoCta->setPopupMode(QToolButton::InstantPopup);
    PopBcoCta = new QMenu(this);
    PopBcoCta->setObjectName(QStringLiteral("PopBcoCta"));
    BtnSelBcoCta->setMenu(PopBcoCta);
    lc->addWidget(lblBco, 1);
    lc->addWidget(BtnSelBcoCta);
    topo->addWidget(conta, 1);

    auto* relat = new QHBoxLayout;
    relat->addWidget(new QLabel(s("Relatório"), this));
    dbLookRelat = new QComboBox(this);
    dbLookRelat->setObjectName(QStringLiteral("dbLookRelat"));
    relat->addWidget(dbLookRelat, 1);
    QPushButton* btnNovo = CriaBotao(this, "BtnCriarNovo", QStringLiteral("Criar Novo"));
    QPushButton* btnAlterar = CriaBotao(this, "BtnAlterarRelat", s("Alterar relatório"));
    relat->addWidget(btnNovo);
    relat->addWidget(btnAlterar);

    DbGridFluxo = CriaGradeLeitura(this, "DbGridFluxo", {QStringLiteral("Tipo de Conta"), QStringLiteral("Categoria"), s("Descrição"),
                                                         QStringLiteral("Total R$")});
    pnlOcultaGrade = new QWidget(this);
    pnlOcultaGrade->setObjectName(QStringLiteral("pnlOcultaGrade"));
    auto* lo = new QVBoxLayout(pnlOcultaGrade);
    QPushButton* btnGerar = CriaBotao(pnlOcultaGrade, "BtnGerarRelat", s("Gerar Relatório"));
    lo->addWidget(btnGerar, 0, Qt::AlignCenter);
    // The order of insertion matters: the cover is page 0 and the grid page 1, and the print
    // button is enabled by testing for index 1.
    m_pilha = new QStackedLayout;
    m_pilha->addWidget(pnlOcultaGrade);
    m_pilha->addWidget(DbGridFluxo);
    btnImprimir = CriaBotao(this, "cxButton6", QStringLiteral("Imprimir"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(relat);
    lay->addLayout(m_pilha, 1);
    lay->addWidget(btnImprimir, 0, Qt::AlignLeft);
    resize(900, 600);

    // If opening or reading the accounts fails, the message is shown and the window still opens,
    // with the account menu holding only what was added before the error.
    tentaRF(m_p, [this] {
        m_rel->Abre();
        // Accounts carry their code as the action's data; -1 is the entry for all of them and goes
        // to iCodBcoCta like any other code.
        PopBcoCta->addAction(s("TODAS AS CONTAS"))->setData(-1);
        for (const auto& [codigo, nome] : m_rel->Contas())
            PopBcoCta->addAction(nome)->setData(codigo);
    });
    // The dates come from m_rel and are set before the period signal is connected, so these
    // assignments don't run Filtra.
    Datapickini->setDate(m_rel->dataIni);
    Datapickfim->setDate(m_rel->dataFim);
    CmbBoxMes->setCurrentIndex(m_rel->dataIni.month() - 1);
    // The action's text becomes the label, and the label's text is later handed to Imprimir, so
    // the printed account name is the one picked here.
    connect(PopBcoCta, &QMenu::triggered, this, [this](QAction* a) {
        m_rel->iCodBcoCta = a->data().toInt();
        lblBco->setText(a->text());
        Filtra();
    });
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmRelatFinanc::Filtra);
    // activated comes only from a choice by the user. Filling the box by code stays silent, so
    // LeDefinicoes calls Filtra itself once the list is complete.
    connect(dbLookRelat, &QComboBox::activated, this, &TFrmRelatFinanc::Filtra);
    connect(btnGerar, &QPushButton::clicked, this, &TFrmRelatFinanc::FiltraRelat);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmRelatFinanc::cxButton6Click);
    // -1 asks for a new definition; "Alterar relatório" passes the code stored with the chosen
    // item instead.
    connect(btnNovo, &QPushButton::clicked, this, [this] { abreDefinicao(-1); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] {
        if (dbLookRelat->currentIndex() < 0) {
            m_p.Mensagens().Aviso(s("Nenhum relatório selecionado para ser gerado?"), kAviso);
            return;
        }
        abreDefinicao(dbLookRelat->currentData().toInt());
    });
    // Printing is possible only while the grid is the visible page, so a change of filter, which
    // brings the cover back, also disables the button.
    connect(m_pilha, &QStackedLayout::currentChanged, this, [this](int i) { btnImprimir->setEnabled(i == 1); });
    // The cover became current when it was added, before the connection above existed, so the
    // first state has to be set by hand.
    btnImprimir->setEnabled(false);
}

TFrmRelatFinanc::~TFrmRelatFinanc()
{
    // m_rel is destroyed before QDialog deletes the child widgets. A signal sent by a child during
    // that deletion would run a slot on members already gone, so the connections to this window
    // are cut first.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void TFrmRelatFinanc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs at each show event, not just the first, so a window shown again lists the current
    // definitions, with the first one selected and the grid covered.
    LeDefinicoes();
}

void TFrmRelatFinanc::LeDefinicoes()
{
    // The box is cleared before the read, so a failed read leaves it empty rather than with old
    // entries.
    tentaRF(m_p, [this] {
        dbLookRelat->clear();
        for (const auto& [codigo, nome] : m_rel->Definicoes())
            dbLookRelat->addItem(nome, codigo);
    });
    // An empty list gives index -1, which Filtra turns into report code 0.
    dbLookRelat->setCurrentIndex(dbLookRelat->count() > 0 ? 0 : -1);
    Filtra();
}

void TFrmRelatFinanc::abreDefinicao(int iCodRelat)
{
    std::unique_ptr<TFrmNovoRelatFinanc> f;
    // The dialog reads the database while it is being built. If that throws, f stays empty and
    // exec is skipped.
    tentaRF(m_p, [&] { f = std::make_unique<TFrmNovoRelatFinanc>(m_p, iCodRelat, this); });
    if (f)
        f->exec();
    // The list is reread however the dialog ended, since the report may have been created, renamed
    // or deleted there. The earlier selection is not restored.
    LeDefinicoes();
}

// Copies the screen into m_rel without querying anything, so it is cheap enough to be run at each
// change of date, account or report.
void TFrmRelatFinanc::Filtra()
{
    // Every change covers the grid until "Gerar Relatório".
    m_pilha->setCurrentWidget(pnlOcultaGrade);
    m_rel->dataIni = Datapickini->date();
    m_rel->dataFim = Datapickfim->date();
    m_rel->iCodRelat = dbLookRelat->currentIndex() < 0 ? 0 : dbLookRelat->currentData().toInt();
}

void TFrmRelatFinanc::FiltraRelat()
{
    // Run again here so that m_rel has exactly what the controls show, and so that the grid is
    // covered while the report is built.
    Filtra();
    bool ok = false;
    tentaRF(m_p, [&] { ok = m_rel->FiltraRelat(); });
    // A refusal by m_rel and a database error end alike: the cover stays and the grid's former
    // rows remain hidden behind it.
    if (!ok)
        return;
    // Rows beyond the new count are dropped; in the others setItem deletes the old cell and takes
    // ownership of the new one.
    DbGridFluxo->setRowCount(static_cast<int>(m_rel->Linhas.size()));
    for (int i = 0; i < m_rel->Linhas.size(); ++i) {
        const TRelatFinanc::TLinha& l = m_rel->Linhas.at(i);
        DbGridFluxo->setItem(i, 0, celulaRF(l.sTipoCta));
        DbGridFluxo->setItem(i, 1, celulaRF(l.sCategoria));
        DbGridFluxo->setItem(i, 2, celulaRF(l.sDescricao));
        DbGridFluxo->setItem(i, 3, celulaRF(l.valor.Texto(), true));
    }
    m_pilha->setCurrentWidget(DbGridFluxo);
}

void TFrmRelatFinanc::cxButton6Click()
{
    QString erro;
    tentaRF(m_p, [&] {
        // A false result with no text in erro ends quietly; only a failure that brings a message
        // is told.
        if (!m_rel->Imprimir(lblBco->text(), erro) && !erro.isEmpty())
            m_p.Mensagens().Erro(erro);
    });
}

// ---- TFrmNovoRelatFinanc ---------------------------------------------------------------------

TFrmNovoRelatFinanc::TFrmNovoRelatFinanc(TDMPrincipal& principal, int iCodRelat, QWidget* parent)
    : QDialog(parent), m_p(principal), m_def(std::make_unique<TNovoRelatFinanc>(principal, iCodRelat))
{
    setObjectName(QStringLiteral("FrmNovoRelatFinanc"));
    setWindowTitle(s("CADASTRO DE RELATÓRIO FINANCEIRO"));
    // With CustomizeWindowHint only the listed parts of the frame are asked for: a title, but no
    // system menu or close button. Leaving goes through Salvar or Excluir Relatório, see reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EdtNome = new QLineEdit(m_def->sNome, this);
    EdtNome->setObjectName(QStringLiteral("EdtNome"));
    EdtNome->setMaxLength(50);
    auto* incluir = new QGroupBox(QStringLiteral("INCLUIR"), this);
    auto* li = new QHBoxLayout(incluir);
    // One row per button. menu is the address of the member that receives the new menu, and iAcao
    // chooses what its entries do: 0 adds the whole type, 1 opens the category picker, 2 the
    // category and description picker.
    const struct {
        const char* nome;
        const char* texto;
        QMenu** menu;
        int iAcao;
    } botoes[] = {{"BtnTipoConta", "Tipo de Conta", &PopTipoCta, 0},
                  {"BtnCategoria", "Categoria", &PopTipoCateg, 1},
                  {"BtnCategDescr", "Categoria + Descrição", &PopTipoDescr, 2}};
    // Read once for the three menus and outside tentaRF: a database error here leaves the
    // constructor and is told by abreDefinicao.
    const auto tipos = m_def->Tipos();
    for (const auto& b : botoes) {
        auto* menu = new QMenu(this);
        *b.menu = menu;
        for (const auto& [iTipo, sNome] : tipos) {
            // Copied to a local because the lambda outlives botoes, which ends with the
            // constructor.
            const int iAcao = b.iAcao;
            menu->addAction(sNome, this, [this, iTipo = iTipo, iAcao] {
                // Also covers the building of the pickers, which read their categories in their
                // constructors. A type for which PodeIncluirPartes returns false opens no picker.
                tentaRF(m_p, [&] {
                    if (iAcao == 0) {
                        m_def->IncluiTipo(iTipo);
                    } else if (m_def->PodeIncluirPartes(iTipo)) {
                        if (iAcao == 1)
                            TFrmSelCategorias(m_p, *m_def, iTipo, this).exec();
                        else
                            TFrmSelCategDescr(m_p, *m_def, iTipo, this).exec();
                    }
                });
                // Runs after a cancelled picker or an error too, as a picker may have added items
                // before it was closed.
                MostraItens();
            });
        }
        QPushButton* btn = CriaBotao(incluir, b.nome, QString::fromUtf8(b.texto));
        connect(btn, &QPushButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
        li->addWidget(btn);
    }
    DbGridReceb = CriaGradeLeitura(this, "DbGridReceb", {QStringLiteral("Tipo de Conta"), QStringLiteral("Categoria"), s("Descrição")});
    QPushButton* btnExcItem = CriaBotao(this, "BtnExcluirItem", s("Excluir item"));
    QPushButton* btnSalvar = CriaBotao(this, "BtnSalvar", QStringLiteral("Salvar"));
    QPushButton* btnExcRel = CriaBotao(this, "BtnExcluirRelat", s("Excluir Relatório"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(btnExcItem);
    baixo->addStretch(1);
    baixo->addWidget(btnSalvar);
    baixo->addWidget(btnExcRel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("NOME DO RELATÓRIO"), this));
    lay->addWidget(EdtNome);
    lay->addWidget(incluir);
    lay->addWidget(DbGridReceb, 1);
    lay->addLayout(baixo);
    resize(700, 500);
    connect(btnExcItem, &QPushButton::clicked, this, [this] {
        // The grid lists Itens in order, so a row number is also the item's index. With no current
        // row, the first item is taken; with no rows at all, -1 is passed. Three items and none
        // selected gives 0.
        tentaRF(m_p, [this] { m_def->ExcluiItem(DbGridReceb->currentRow() < 0 ? (DbGridReceb->rowCount() > 0 ? 0 : -1)
                                                                               : DbGridReceb->currentRow()); });
        MostraItens();
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmNovoRelatFinanc::Salvar);
    connect(btnExcRel, &QPushButton::clicked, this, &TFrmNovoRelatFinanc::ExcluiRelatorio);
    MostraItens();
}

TFrmNovoRelatFinanc::~TFrmNovoRelatFinanc()
{
    // As in the main window: m_def goes before the child widgets do, so their signals must no
    // longer reach this object.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void TFrmNovoRelatFinanc::MostraItens()
{
    // Items are reread from m_def at each call; if the read fails, the grid shows what Itens holds
    // at that moment.
    tentaRF(m_p, [this] { m_def->LeItens(); });
    DbGridReceb->setRowCount(static_cast<int>(m_def->Itens.size()));
    for (int i = 0; i < m_def->Itens.size(); ++i) {
        const auto& it = m_def->Itens.at(i);
        DbGridReceb->setItem(i, 0, celulaRF(it.sTipoCta));
        DbGridReceb->setItem(i, 1, celulaRF(it.sCategoria));
        DbGridReceb->setItem(i, 2, celulaRF(it.sDescricao));
    }
}

void TFrmNovoRelatFinanc::Salvar()
{
    m_def->sNome = EdtNome->text();
    bool ok = false;
    tentaRF(m_p, [&] { ok = m_def->Salvar(); });
    // The name is taken back from m_def, whatever the result, so the box shows the name as Salvar
    // left it.
    EdtNome->setText(m_def->sNome);
    MostraItens();
    // A failed or refused save keeps the dialog open with its items refreshed. accept() does not
    // pass through reject(), so it can close the window.
    if (ok)
        accept();
}

void TFrmNovoRelatFinanc::ExcluiRelatorio()
{
    bool ok = false;
    tentaRF(m_p, [&] { ok = m_def->ExcluiRelatorio(); });
    if (ok)
        accept();
}

void TFrmNovoRelatFinanc::reject()
{
    // QDialog::reject is deliberately not called. Esc and a close request both arrive here, and
    // without that call the dialog stays open.
    m_p.Mensagens().Aviso(s("Utilize os botões: SALVAR ou EXCLUIR RELATÓRIO."), kAviso);
}

// ---- TFrmSelCategorias -----------------------------------------------------------------------

TFrmSelCategorias::TFrmSelCategorias(TDMPrincipal& principal, TNovoRelatFinanc& def, int iTipoConta, QWidget* parent)
    : QDialog(parent), m_def(def), m_iTipo(iTipoConta)
{
    Q_UNUSED(principal);
    setObjectName(QStringLiteral("FrmSelCategorias"));
    setWindowTitle(s("SELECIONAR CATEGORIAS"));
    auto* tipo = new QLineEdit(def.NomeTipo(iTipoConta), this);
    tipo->setReadOnly(true);
    EdtPesquisa = new QLineEdit(this);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    DbGrid = CriaGradeLeitura(this, "DbGrid", {QStringLiteral("Marcado"), QStringLiteral("Categoria")});
    QPushButton* btnAdic = CriaBotao(this, "BtnAdicionar", QStringLiteral("Adicionar marcadas"));
    QPushButton* btnAdicFecha = CriaBotao(this, "BtnAdicionarFechar", QStringLiteral("Adicionar marcadas e fechar"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tipo);
    lay->addWidget(EdtPesquisa);
    lay->addWidget(DbGrid, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(btnAdic);
    baixo->addWidget(btnAdicFecha);
    lay->addLayout(baixo);
    // Enter searches, then moves to the grid only if something was found; otherwise the cursor
    // stays in the search box for another try.
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] {
        Pesquisa();
        if (DbGrid->rowCount() > 0)
            DbGrid->setFocus();
    });
    connect(btnAdic, &QPushButton::clicked, this, [this] { Adiciona(false); });
    connect(btnAdicFecha, &QPushButton::clicked, this, [this] { Adiciona(true); });
    Pesquisa();
}

// Rebuilds the rows with new unchecked cells, so marks not yet added are lost at the next search.
void TFrmSelCategorias::Pesquisa()
{
    const auto categ = m_def.Categorias(m_iTipo, EdtPesquisa->text());
    DbGrid->setRowCount(static_cast<int>(categ.size()));
    for (int i = 0; i < categ.size(); ++i) {
        QTableWidgetItem* marca = celulaRF(QString(), false, Qt::Unchecked);
        // The category code travels in the check box cell, hidden from view; Adiciona reads it
        // from there, so the mark and its code must stay in column 0.
        marca->setData(Qt::UserRole, categ.at(i).first);
        DbGrid->setItem(i, 0, marca);
        DbGrid->setItem(i, 1, celulaRF(categ.at(i).second));
    }
}

void TFrmSelCategorias::Adiciona(bool bFecha)
{
    QList<int> marcadas;
    for (int i = 0; i < DbGrid->rowCount(); ++i)
        if (DbGrid->item(i, 0)->checkState() == Qt::Checked)
            marcadas << DbGrid->item(i, 0)->data(Qt::UserRole).toInt();
    m_def.AdicionaCategorias(m_iTipo, marcadas);
    if (bFecha) {
        accept();
        return;
    }
    // The dialog stays open for more choices. Clearing the marks keeps the next click from sending
    // the same categories again.
    for (int i = 0; i < DbGrid->rowCount(); ++i)
        DbGrid->item(i, 0)->setCheckState(Qt::Unchecked);
}

// ---- TFrmSelCategDescr -----------------------------------------------------------------------

TFrmSelCategDescr::TFrmSelCategDescr(TDMPrincipal& principal, TNovoRelatFinanc& def, int iTipoDespesa, QWidget* parent)
    : QDialog(parent), m_p(principal), m_def(def), m_iTipo(iTipoDespesa)
{
    setObjectName(QStringLiteral("FrmSelCategDescr"));
    setWindowTitle(s("SELECIONAR CATEGORIA & DESCRIÇÃO"));
    auto* tipo = new QLineEdit(def.NomeTipo(iTipoDespesa), this);
    tipo->setReadOnly(true);
    DbCmbCategoria = new QComboBox(this);
    DbCmbCategoria->setObjectName(QStringLiteral("DbCmbCategoria"));
    DbCmbDescricao = new QComboBox(this);
    DbCmbDescricao->setObjectName(QStringLiteral("DbCmbDescricao"));
    for (const auto& [iCod, sNome] : def.Categorias(iTipoDespesa))
        DbCmbCategoria->addItem(sNome, iCod);
    // The box selects its first item as soon as one is added. Going back to -1 makes the user
    // choose, and that choice is what fills the descriptions.
    DbCmbCategoria->setCurrentIndex(-1);
    QPushButton* btnSel = CriaBotao(this, "BtnSelecionar", QStringLiteral("Selecionar"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tipo);
    lay->addWidget(new QLabel(QStringLiteral("Categoria"), this));
    lay->addWidget(DbCmbCategoria);
    lay->addWidget(new QLabel(s("Descrição"), this));
    lay->addWidget(DbCmbDescricao);
    lay->addWidget(btnSel, 0, Qt::AlignRight);
    connect(DbCmbCategoria, &QComboBox::activated, this, &TFrmSelCategDescr::EncheDescricoes);
    connect(btnSel, &QPushButton::clicked, this, &TFrmSelCategDescr::Selecionar);
}

void TFrmSelCategDescr::EncheDescricoes()
{
    // Cleared before the test, so descriptions of another category never remain when no category
    // is chosen.
    DbCmbDescricao->clear();
    if (DbCmbCategoria->currentIndex() < 0)
        return;
    for (const auto& [iCod, sTexto] : m_def.Descricoes(m_iTipo, DbCmbCategoria->currentData().toInt()))
        DbCmbDescricao->addItem(sTexto, iCod);
    DbCmbDescricao->setCurrentIndex(-1);
}

void TFrmSelCategDescr::Selecionar()
{
    // 0 stands for "nothing chosen" in both codes and is passed on as such; SelecionaCategDescr
    // decides whether the pair is accepted.
    const int iCateg = DbCmbCategoria->currentIndex() < 0 ? 0 : DbCmbCategoria->currentData().toInt();
    const int iDescr = DbCmbDescricao->currentIndex() < 0 ? 0 : DbCmbDescricao->currentData().toInt();
    bool ok = false;
    tentaRF(m_p, [&] { ok = m_def.SelecionaCategDescr(m_iTipo, iCateg, iDescr); });
    // If both were chosen and still not accepted, the descriptions are reloaded and the choice
    // cleared. With one of them missing, what was already picked is kept.
    if (ok)
        accept();
    else if (iDescr > 0 && iCateg > 0)
        EncheDescricoes();
}
