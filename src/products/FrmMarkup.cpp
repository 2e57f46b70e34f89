/*
 * Filters the products, lets three prices be typed in the grid and runs bulk changes over what is
 * listed. Filtra turns the controls into a Markup::TFiltro and TMarkup answers with m_lista;
 * mostraLista draws it so that grid row i stands for m_lista[i], and typed prices, the detail
 * panel and the bulk actions all lean on that match. A price adjustment redraws the same list,
 * while marking and deleting read it again. Two flags, m_bMostrando and bRotina, keep the grid's
 * change signal from being taken for typing.
 */
#include "products/FrmMarkup.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTextEdit>
#include <QEvent>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMarkup);

namespace {
// Grid columns, counted from 0, whose cells accept typing. They follow the header labels and the
// order of the texts in mostraLista, so a column inserted before "Venda" means changing these
// numbers too.
const int kColCompra = 5, kColCusto = 7, kColVenda = 9;
} // namespace

TFrmMarkup::TFrmMarkup(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_dm(principal), m_logica(principal, principal.Mensagens())
{
    setObjectName(QStringLiteral("FrmMarkup"));
    setWindowTitle(s("DEFINIR/AJUSTAR ACRÉSCIMOS E VALORES"));
    // Closing destroys the window, so a pointer kept by the opener dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* raiz = new QVBoxLayout(this);
    auto* pesquisa = new QGroupBox(s("PESQUISA"), this);
    auto* g = new QGridLayout(pesquisa);
    CmbPesq = cria<QComboBox>(pesquisa, "CmbPesq");
    CmbPesq->addItems({s("Descrição"), s("Cod. Loja"), s("Cod. Fabricante")});
    EdtPesquisa = cria<QLineEdit>(pesquisa, "EdtPesquisa");
    Cmbfiltra = cria<QComboBox>(pesquisa, "Cmbfiltra");
    Cmbfiltra->addItems({s("Descrição"), s("Tipo"), s("Cod. Fabricante"), s("Cod. Oficina"), s("Valor de Venda"),
                         s("Valor de Compra")});
    ChkIncluiInat = cria<QCheckBox>(pesquisa, "ChkIncluiInat");
    ChkIncluiInat->setText(s("Incluir Inativos"));
    CmbGrupo = cria<QComboBox>(pesquisa, "CmbGrupo");
    CmbSubgrp = cria<QComboBox>(pesquisa, "CmbSubgrp");
    CmbFabri = cria<QComboBox>(pesquisa, "CmbFabri");
    cmbValor = cria<QComboBox>(pesquisa, "cmbValor");
    cmbValor->addItems({s("Compra"), s("Custo"), s("Venda")});
    EdtValor1 = cria<QLineEdit>(pesquisa, "EdtValor1");
    EdtValor1->setText(s("0,00"));
    EdtValor2 = cria<QLineEdit>(pesquisa, "EdtValor2");
    EdtValor2->setText(s("0,00"));
    ChkValor = cria<QCheckBox>(pesquisa, "ChkValor");
    ChkValor->setText(s("Filtro por valor"));
    g->addWidget(new QLabel(s("Pesquisa por"), pesquisa), 0, 0);
    g->addWidget(CmbPesq, 0, 1);
    g->addWidget(new QLabel(s("Texto para pesquisa"), pesquisa), 0, 2);
    g->addWidget(EdtPesquisa, 0, 3);
    g->addWidget(new QLabel(s("Ordenar por"), pesquisa), 0, 4);
    g->addWidget(Cmbfiltra, 0, 5);
    g->addWidget(ChkIncluiInat, 0, 6);
    g->addWidget(new QLabel(s("Grupo"), pesquisa), 1, 0);
    g->addWidget(CmbGrupo, 1, 1);
    g->addWidget(new QLabel(s("Subgrupo"), pesquisa), 1, 2);
    g->addWidget(CmbSubgrp, 1, 3);
    g->addWidget(new QLabel(s("Fabricante"), pesquisa), 1, 4);
    g->addWidget(CmbFabri, 1, 5);
    g->addWidget(new QLabel(s("Com o valor de"), pesquisa), 2, 0);
    g->addWidget(cmbValor, 2, 1);
    g->addWidget(new QLabel(s("entre R$"), pesquisa), 2, 2);
    g->addWidget(EdtValor1, 2, 3);
    g->addWidget(new QLabel(s("e R$"), pesquisa), 2, 4);
    g->addWidget(EdtValor2, 2, 5);
    g->addWidget(ChkValor, 2, 6);
    raiz->addWidget(pesquisa);

    dbgridBusca = cria<QTableWidget>(this, "dbgridBusca");
    dbgridBusca->setColumnCount(12);
    dbgridBusca->setHorizontalHeaderLabels({s("Un"), s("Descrição"), s("Fabricante"), s("Cód. Fabricante"), s("Cód. Loja"), s("Compra"),
                                            s("%"), s("Custo"), s("%"), s("Venda"), s("%"), s("Venda 2")});
    dbgridBusca->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    // This signal comes for changes made by code as well as by the user, which is why the handler
    // tests m_bMostrando and bRotina first.
    connect(dbgridBusca, &QTableWidget::itemChanged, this, &TFrmMarkup::dbgridBuscaItemChanged);
    dbgridBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(dbgridBusca, 1);

    auto* info = new QGroupBox(s("INFORMAÇÕES ADICIONAIS DO PRODUTO SELECIONADO"), this);
    auto* gi = new QGridLayout(info);
    MemoAplicacao = cria<QTextEdit>(info, "MemoAplicacao");
    MemoAplicacao->setReadOnly(true);
    LblGrupo = cria<QLabel>(info, "LblGrupo");
    LblSubgrupo = cria<QLabel>(info, "LblSubgrupo");
    gi->addWidget(new QLabel(s("Aplicação:"), info), 0, 0);
    gi->addWidget(MemoAplicacao, 0, 1, 2, 1);
    gi->addWidget(new QLabel(s("Grupo:"), info), 0, 2);
    gi->addWidget(LblGrupo, 0, 3);
    gi->addWidget(new QLabel(s("Subgrupo:"), info), 1, 2);
    gi->addWidget(LblSubgrupo, 1, 3);
    raiz->addWidget(info);
    connect(dbgridBusca, &QTableWidget::currentCellChanged, this, &TFrmMarkup::dbgridBuscaCurrentChanged);

    auto* ajuste = new QGroupBox(s("AJUSTE"), this);
    auto* h = new QHBoxLayout(ajuste);
    EdtAcrescimo = cria<QLineEdit>(ajuste, "EdtAcrescimo");
    EdtAcrescimo->setText(s("0,00"));
    BtnAjustar = cria<QPushButton>(ajuste, "BtnAjustar");
    BtnAjustar->setText(s("Ajustar/Definir"));
    h->addWidget(new QLabel(s("Ajuste de:"), ajuste));
    h->addWidget(EdtAcrescimo);
    h->addWidget(new QLabel(s("%"), ajuste));
    h->addWidget(new QLabel(s("para os produtos selecionados na grade."), ajuste));
    h->addWidget(BtnAjustar);
    h->addStretch();
    BtnOpcoes = cria<QPushButton>(ajuste, "BtnOpcoes");
    BtnOpcoes->setText(s("Opções"));
    h->addWidget(BtnOpcoes);
    raiz->addWidget(ajuste);

    MenuOpcoes = cria<QMenu>(this, "MenuOpcoes");
    MarcarInativos = MenuOpcoes->addAction(s("Marcar como inativo todos na grade"));
    MarcarInativos->setObjectName(QStringLiteral("MarcarInativos"));
    MarcarAtivos = MenuOpcoes->addAction(s("Marcar como ativo todos na grade"));
    MarcarAtivos->setObjectName(QStringLiteral("MarcarAtivos"));
    ExcluirProdutos = MenuOpcoes->addAction(s("Excluir produtos selecionados"));
    ExcluirProdutos->setObjectName(QStringLiteral("ExcluirProdutos"));
    connect(MarcarInativos, &QAction::triggered, this, &TFrmMarkup::MarcarInativosClick);
    connect(MarcarAtivos, &QAction::triggered, this, &TFrmMarkup::MarcarAtivosClick);
    connect(ExcluirProdutos, &QAction::triggered, this, &TFrmMarkup::ExcluirProdutosClick);
    connect(BtnOpcoes, &QPushButton::clicked, this, &TFrmMarkup::BtnOpcoesClick);

    MenuAjuste = cria<QMenu>(this, "MenuAjuste");
    const char* const itens[] = {"Ajustar valor de compra", "Ajustar valor de custo", "Ajustar valor de venda",
                                 "Ajustar valor de venda 2", "Definir acréscimo/compra", "Definir acréscimo/custo",
                                 "Definir desconto/venda"};
    // The menu position is cast straight to TOperacao, so the texts above must stay in the order
    // of that enum. For i = 4 the action "Definir acréscimo/compra" is named Ajuste5 and runs
    // TOperacao 4.
    for (int i = 0; i < 7; ++i) {
        QAction* a = MenuAjuste->addAction(s(itens[i]));
        a->setObjectName(QStringLiteral("Ajuste%1").arg(i + 1));
        // Captured by value: the lambda runs long after the loop has ended.
        const auto op = static_cast<Markup::TOperacao>(i);
        connect(a, &QAction::triggered, this, [this, op] { AjusteClick(op); });
        AcoesAjuste << a;
    }

    CmbFabri->setEditable(true);
    // The manufacturer can be typed to find it, but a typed text never becomes a new item of the
    // list.
    CmbFabri->setInsertPolicy(QComboBox::NoInsert);
    CmbFabri->addItem(s("Todos"));
    preencheCombo(CmbFabri, s("SELECT CM_DES_FAB FROM TAB_CAD_FAB WHERE TRIM(COALESCE(CM_DES_FAB, '')) <> '' ORDER BY CM_DES_FAB"), {});
    CmbGrupo->addItem(s("Todos"));
    preencheCombo(CmbGrupo, s("SELECT CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP"), {});
    CmbSubgrp->addItem(s("Todos"));

    // textEdited comes only from the user's typing, so putting the capitals back with setText does
    // not call this lambda again. The list is filtered at each keystroke, with the text already in
    // capitals.
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdtPesquisa->setText(t.toUpper());
        Filtra();
    });
    // activated comes from a choice by the user and not from clear, addItem or setCurrentIndex, so
    // refilling a combo in code does not filter the list halfway through.
    for (QComboBox* c : {CmbPesq, Cmbfiltra, CmbSubgrp, CmbFabri, cmbValor})
        connect(c, &QComboBox::activated, this, &TFrmMarkup::Filtra);
    connect(CmbGrupo, &QComboBox::activated, this, &TFrmMarkup::CmbGrupoChange);
    connect(ChkIncluiInat, &QCheckBox::clicked, this, &TFrmMarkup::Filtra);
    connect(ChkValor, &QCheckBox::clicked, this, &TFrmMarkup::Filtra);
    connect(EdtValor1, &QLineEdit::returnPressed, this, &TFrmMarkup::Filtra);
    connect(EdtValor2, &QLineEdit::returnPressed, this, &TFrmMarkup::EdtValor2ReturnPressed);
    connect(BtnAjustar, &QPushButton::clicked, this, &TFrmMarkup::BtnAjustarClick);
    CmbSubgrp->installEventFilter(this);
    // Only a manufacturer's exact description filters; anything else goes back to "Todos".
    connect(CmbFabri->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (CmbFabri->findText(CmbFabri->currentText(), Qt::MatchExactly) < 0)
            CmbFabri->setCurrentIndex(0);
    });
    m_dm.LigaStorage(this, {{QStringLiteral("ChkIncluiInat"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")}});
    // Last, because it reads the filter controls and fills the grid built above. The window opens
    // with its list already loaded.
    Filtra();
}

void TFrmMarkup::preencheCombo(QComboBox* cmb, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(m_dm.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        return;
    while (q.next())
        cmb->addItem(q.value(0).toString());
}

// Rebuilds the subgroups for the chosen group and then filters. The combo holds only descriptions,
// so the group is looked up by its text: two groups with the same description would bring the
// subgroups of both.
void TFrmMarkup::CmbGrupoChange()
{
    // Drops the former group's subgroups and with them the choice made there; otherwise the filter
    // could join the new group to a subgroup of the old one.
    CmbSubgrp->clear();
    CmbSubgrp->addItem(s("Todos"));
    if (CmbGrupo->currentIndex() > 0)
        preencheCombo(CmbSubgrp,
                      s("SELECT S.CM_DES_SUB FROM TAB_SUB_GRP S JOIN TAB_GRP_PROD G ON G.CM_COD_GRP = S.CM_COD_GRP "
                        "WHERE G.CM_DES_GRP = ? ORDER BY S.CM_DES_SUB"),
                      {CmbGrupo->currentText()});
    Filtra();
}

// Enter on the second limit also switches the value filter on, whereas Enter on the first only
// filters with the box as it stands. setChecked does not emit clicked, so Filtra has to be called
// here and runs once.
void TFrmMarkup::EdtValor2ReturnPressed()
{
    ChkValor->setChecked(true);
    Filtra();
}

// Reads the controls into a filter, fetches the list and draws it. The limits are checked first:
// when they are refused nothing is fetched, and the grid keeps the rows it had.
void TFrmMarkup::Filtra()
{
    Markup::TFiltro f;
    if (ChkValor->isChecked()) {
        bool bNaoNumero = false;
        // The limits land in the members dValor1 and dValor2. On a refusal, bNaoNumero tells a
        // text that is no number, which unticks the value filter, from other refusals, which send
        // the user back to the first limit.
        if (!m_logica.LeLimites(EdtValor1->text(), EdtValor2->text(), dValor1, dValor2, &bNaoNumero)) {
            if (bNaoNumero) {
                ChkValor->setChecked(false);
            } else {
                EdtValor1->setFocus();
                EdtValor1->selectAll();
            }
            return;
        }
        f.bFiltroValor = true;
        // The combo's index is the enum's value here and in the two casts below, so the items
        // added in the constructor must keep the order of TValorPor, TPesquisaPor and TOrdem.
        f.valorPor = static_cast<Markup::TValorPor>(cmbValor->currentIndex());
        f.dValor1 = dValor1;
        f.dValor2 = dValor2;
    }
    f.pesquisaPor = static_cast<Markup::TPesquisaPor>(CmbPesq->currentIndex());
    f.sTexto = EdtPesquisa->text();
    f.ordem = static_cast<Markup::TOrdem>(Cmbfiltra->currentIndex());
    f.bIncluiInativos = ChkIncluiInat->isChecked();
    f.sFabricante = CmbFabri->currentText();
    f.sGrupo = CmbGrupo->currentText();
    f.sSubgrupo = CmbSubgrp->currentText();
    try {
        // The assignment happens only when the query succeeds. After a database error m_lista
        // still holds the former products, in step with the rows on screen.
        m_lista = m_logica.Filtra(f);
    } catch (const TErroBanco& e) {
        m_dm.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return;
    }
    mostraLista();
}

// Redraws the whole grid from m_lista, without touching the database. The flag is up while cells
// are filled, since each new item could otherwise reach dbgridBuscaItemChanged and be saved as a
// typed price.
void TFrmMarkup::mostraLista()
{
    m_bMostrando = true;
    dbgridBusca->setRowCount(m_lista.size());
    const QString sValor = s("#,##0.00"), sPerc = s("#0.00");
    for (int i = 0; i < m_lista.size(); ++i) {
        const Markup::TProduto& p = m_lista[i];
        const Markup::TPrecos& r = p.precos;
        // Same order as the twelve header labels; each percentage sits right after the price on
        // its left.
        const QStringList col = {p.sUnidade, p.sDescricao, p.sFabricante, p.sCodFor, p.sCodAut,
                                 Texto::FormatFloat(sValor, r.P), Texto::FormatFloat(sPerc, r.A),
                                 Texto::FormatFloat(sValor, r.C), Texto::FormatFloat(sPerc, r.L),
                                 Texto::FormatFloat(sValor, r.V), Texto::FormatFloat(sPerc, r.D),
                                 Texto::FormatFloat(sValor, r.V2)};
        for (int c = 0; c < col.size(); ++c) {
            auto* item = new QTableWidgetItem(col[c]);
            if (c != kColCompra && c != kColCusto && c != kColVenda) // only the three prices are typed
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The grid owns the item and deletes the one it replaces, so earlier drawings leave
            // nothing behind.
            dbgridBusca->setItem(i, c, item);
        }
    }
    m_bMostrando = false;
    // Called by hand because the current cell may not move when the list changes: with row 2
    // current before and after, no signal would come and the panel would still describe the former
    // product.
    dbgridBuscaCurrentChanged();
}

void TFrmMarkup::BtnAjustarClick()
{
    MenuAjuste->popup(QCursor::pos());
}

// Runs one of the seven operations over the whole of m_lista, whatever rows are highlighted.
// bRotina holds off the grid's change handler meanwhile and is lowered after the catch, so a
// database error does not leave the grid deaf to typing.
void TFrmMarkup::AjusteClick(Markup::TOperacao op)
{
    bRotina = true;
    bool bFeito = false;
    try {
        bFeito = m_logica.Executa(op, EdtAcrescimo->text(), m_lista);
    } catch (const TErroBanco& e) {
        m_dm.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    bRotina = false;
    // An empty percentage puts the cursor back in its field; other refusals leave the focus alone.
    if (!bFeito && EdtAcrescimo->text().trimmed().isEmpty()) {
        EdtAcrescimo->setFocus();
        EdtAcrescimo->selectAll();
    }
    if (bFeito)
        mostraLista(); // the same rows, with their new prices
}

void TFrmMarkup::BtnOpcoesClick()
{
    if (m_lista.isEmpty()) {
        m_dm.Mensagens().Aviso(s("Nenhum produto selecionado na grade para marcar como inativo."), s("Aviso"));
        return;
    }
    MenuOpcoes->popup(QCursor::pos());
}

// Marks every listed product. When Marca reports true the list is fetched again, because products
// just made inactive drop out of it unless "Incluir Inativos" is ticked.
void TFrmMarkup::marca(bool bInativo)
{
    try {
        if (m_logica.Marca(bInativo, m_lista))
            Filtra();
    } catch (const TErroBanco& e) {
        m_dm.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
}

void TFrmMarkup::MarcarInativosClick()
{
    marca(true);
}

void TFrmMarkup::MarcarAtivosClick()
{
    marca(false);
}

// Deletes every product listed, not just the highlighted rows. The right is tested before any
// question, and the second question is asked only after a yes to the first.
void TFrmMarkup::ExcluirProdutosClick()
{
    IMensagens& msg = m_dm.Mensagens();
    // Deleting in bulk takes the same right wherever it is offered.
    if (!m_dm.TemAutorizacao(95))
        return;
    if (!msg.Pergunta(s("Atenção!!! Essa função apagará todos os produtos selecionados na grade abaixo.\nDeseja Continuar?"),
                      s("AVISO IMPORTANTE"))
        || !msg.Pergunta(s("Tem certeza que deseja executar essa função?"), s("AVISO IMPORTANTE")))
        return;
    // The clean-up window deletes exactly the products listed here, after the database's backup.
    QString sChaves;
    // Each code is followed by a semicolon, the last one too: products 12 and 35 give "12;35;".
    for (const Markup::TProduto& p : m_lista)
        sChaves += QString::number(p.iCodEst) + QLatin1Char(';');
    // Unless the clean-up window closes accepted, nothing is logged or announced and the list
    // stays as it was.
    if (Janelas::AbreModal(s("TFrmVerifProd"), m_dm, this, {{"bMarkup", true}, {"sChaves", sChaves}}) != QDialog::Accepted)
        return;
    Instalacao::AcrescentaLogTxt(
        Instalacao::LinhaLogTxt(s("Apagou produtos(grade markup);"), m_dm.sLogado, s(";Produtos da grade;"), m_dm.DataHoraServidor()));
    msg.Informacao(s("Processo concluído com sucesso."), s("Informação"));
    Filtra();
}

bool TFrmMarkup::eventFilter(QObject* o, QEvent* e)
{
    // A subgroup only means something within a chosen group.
    if (o == CmbSubgrp && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress)
        && CmbGrupo->currentIndex() <= 0) {
        m_dm.Mensagens().Aviso(s("Selecione um grupo antes de selecionar um subgrupo."), s("Aviso"));
        CmbGrupo->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Fills the detail panel from the current row. An empty grid has current row -1, and the panel is
// then blanked.
void TFrmMarkup::dbgridBuscaCurrentChanged()
{
    const int i = dbgridBusca->currentRow();
    const bool bTem = i >= 0 && i < m_lista.size();
    MemoAplicacao->setPlainText(bTem ? m_lista[i].sAplicacao : QString());
    LblGrupo->setText(bTem ? m_lista[i].sGrupo : QString());
    LblSubgrupo->setText(bTem ? m_lista[i].sSubgrupo : QString());
}

// Saves a price typed in the grid and writes it back formatted. Changes made while drawing or
// during a bulk operation are ignored, as is a row beyond the list.
void TFrmMarkup::dbgridBuscaItemChanged(QTableWidgetItem* item)
{
    if (m_bMostrando || bRotina || item->row() >= m_lista.size())
        return;
    const int c = item->column();
    // Whatever is neither purchase nor cost counts as sale. That holds because mostraLista leaves
    // only columns 5, 7 and 9 editable.
    const Markup::TValorPor coluna = c == kColCompra ? Markup::TValorPor::Compra : c == kColCusto ? Markup::TValorPor::Custo : Markup::TValorPor::Venda;
    Markup::TPrecos& r = m_lista[item->row()].precos;
    // A reference into m_lista, so the value stored below updates the list itself and not a copy.
    double& dAtual = c == kColCompra ? r.P : c == kColCusto ? r.C : r.V;
    // Starts as the price in force, so if GravaValor throws before setting it, the old price
    // returns to the cell.
    double d = dAtual;
    try {
        // Points are thousands separators and are taken out first: "1.234,50" goes on as
        // "1234,50".
        m_logica.GravaValor(m_lista[item->row()].iCodEst, coluna, item->text().remove(QLatin1Char('.')), &d);
    } catch (const TErroBanco& e) {
        m_dm.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    dAtual = d;
    // setText emits itemChanged again; without the flag this handler would call itself and save
    // once more.
    m_bMostrando = true;
    item->setText(Texto::FormatFloat(s("#,##0.00"), d)); // a text that is no number goes back
    m_bMostrando = false;
}
