/*
 * Lists the products without movement since a chosen date, prints or exports them, and inactivates
 * or deletes them in bulk. A stacked widget shows either the grid or a panel whose button loads
 * the list; a filter change turns to the panel instead of loading at once. Filtra turns the
 * controls into a TFiltro, keeps the resulting query in m_consulta, loads it into m_modelo and
 * counts the products. Print and PDF take m_consulta, the CSV takes the grid's model, and the bulk
 * actions take the keys in m_modelo. m_carregando silences the filter signals while the lists are
 * being filled.
 */
#include "statistics/FrmProdSemMovimento.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "statistics/FrmDMProdSemMovimento.h"
#include "statistics/VerifProd.h"
#include "ui/BotaoAjuda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmProdSemMovimento);

namespace {

template <class W>
W* nomeadoSemMov(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The grid's columns only (the list's query carries the key and status after them).
class TColunasSemMov : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // The extra columns stand last, so a column has the same number here as in the source model.
    bool filterAcceptsColumn(int c, const QModelIndex&) const override { return c < ProdSemMovimento::kColunasGrade; }
};

// The stock in the system's picture.
class TModeloSemMov : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Formats column 0 for display only, so other roles keep the raw number: 1234.5 shows with a
    // thousands separator and two decimals. A null stays null and shows blank instead of a zero.
    QVariant data(const QModelIndex& i, int papel) const override
    {
        const QVariant v = QSqlQueryModel::data(i, papel);
        if (papel == Qt::DisplayRole && i.column() == 0 && !v.isNull())
            return Texto::FormatFloat(s("#,##0.00"), v.toDouble());
        return v;
    }
};

const char* const kTitulosSemMov[] = {"Qtde.\nEstoque", "Descrição", "Código\nFabricante", "Código\nLoja", "Fabricante", "Grupo",
                                      "Subgrupo"};
// The sort index of each grid column.
const int kOrdemColunaSemMov[] = {0, 1, 3, 2, 4, 5, 6};

} // namespace

TFrmProdSemMovimento::TFrmProdSemMovimento(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmProdSemMovimento"));
    setWindowTitle(s("RELAÇÃO DE PRODUTOS SEM MOVIMENTAÇÃO"));
    auto* lay = new QVBoxLayout(this);
    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QGridLayout(grpFiltro);
    DbLookFabricantes = nomeadoSemMov(new QComboBox(grpFiltro), "DbLookFabricantes");
    DbLookGrupo = nomeadoSemMov(new QComboBox(grpFiltro), "DbLookGrupo");
    DbLookSubGrupo = nomeadoSemMov(new QComboBox(grpFiltro), "DbLookSubGrupo");
    RadComeca = nomeadoSemMov(new QRadioButton(s("Começa com"), grpFiltro), "RadComeca");
    RadTem = nomeadoSemMov(new QRadioButton(s("Tem"), grpFiltro), "RadTem");
    RadTem->setChecked(true);
    // Radio buttons exclude each other within one parent. Adding the pair to this widget's layout
    // reparents them, so the description mode and the stock choice further down are separate
    // groups.
    auto* tipo = new QWidget(grpFiltro);
    auto* lTipo = new QHBoxLayout(tipo);
    lTipo->setContentsMargins(0, 0, 0, 0);
    lTipo->addWidget(RadComeca);
    lTipo->addWidget(RadTem);
    Edtdescr = nomeadoSemMov(new QLineEdit(grpFiltro), "Edtdescr");
    Edtdescr->setToolTip(s("<enter>"));
    ChkInativ = nomeadoSemMov(new QCheckBox(s("Incluir inativos"), grpFiltro), "ChkInativ");
    Raddisp = nomeadoSemMov(new QRadioButton(s("Disponível"), grpFiltro), "Raddisp");
    RadAmbos = nomeadoSemMov(new QRadioButton(s("Todos"), grpFiltro), "RadAmbos");
    Radzero = nomeadoSemMov(new QRadioButton(s("Zerado"), grpFiltro), "Radzero");
    // The description pair already belongs to its own widget here; otherwise checking this button
    // would uncheck RadTem.
    RadAmbos->setChecked(true);
    auto* est = new QWidget(grpFiltro);
    auto* lEst = new QHBoxLayout(est);
    lEst->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* r : {Raddisp, RadAmbos, Radzero})
        lEst->addWidget(r);
    auto* grpPeriodo = new QGroupBox(s("PERÍODO"), grpFiltro);
    auto* lPer = new QHBoxLayout(grpPeriodo);
    Datapickini = nomeadoSemMov(new QDateEdit(grpPeriodo), "Datapickini");
    Datapickini->setCalendarPopup(true);
    Datapickini->setDisplayFormat(s("dd/MM/yyyy"));
    lPer->addWidget(new QLabel(s("A partir de"), grpPeriodo));
    lPer->addWidget(Datapickini);
    lf->addWidget(new QLabel(s("Fabricante"), grpFiltro), 0, 0);
    lf->addWidget(DbLookFabricantes, 0, 1);
    lf->addWidget(new QLabel(s("Grupo"), grpFiltro), 0, 2);
    lf->addWidget(DbLookGrupo, 0, 3);
    lf->addWidget(new QLabel(s("Subgrupo"), grpFiltro), 0, 4);
    lf->addWidget(DbLookSubGrupo, 0, 5);
    lf->addWidget(new QLabel(s("Descrição"), grpFiltro), 1, 0);
    lf->addWidget(Edtdescr, 1, 1, 1, 3);
    lf->addWidget(tipo, 1, 4, 1, 2);
    lf->addWidget(est, 2, 0, 1, 3);
    lf->addWidget(ChkInativ, 2, 3);
    lf->addWidget(grpPeriodo, 2, 4, 1, 2);
    lay->addWidget(grpFiltro);

    PnlGrade = nomeadoSemMov(new QStackedWidget(this), "PnlGrade");
    DbgridProd = nomeadoSemMov(new QTableView(PnlGrade), "DbgridProd");
    DbgridProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgridProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgridProd->setAlternatingRowColors(true);
    DbgridProd->verticalHeader()->hide();
    QFont negrito = DbgridProd->horizontalHeader()->font();
    negrito.setBold(true);
    DbgridProd->horizontalHeader()->setFont(negrito);
    // Source model, column filter, view: DbgridProd->model() is the filter, while row counts and
    // keys are read from m_modelo.
    m_modelo = new TModeloSemMov(this);
    auto* colunas = new TColunasSemMov(this);
    colunas->setSourceModel(m_modelo);
    DbgridProd->setModel(colunas);
    Pnlfiltra = nomeadoSemMov(new QWidget(PnlGrade), "Pnlfiltra");
    auto* lp = new QVBoxLayout(Pnlfiltra);
    lp->addStretch();
    auto* aviso = new QLabel(s("Essa função poderá levar algum tempo para ser carregada dependendo do filtro selecionado."), Pnlfiltra);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    btncarregar = nomeadoSemMov(new QPushButton(s("Carregar Grade"), Pnlfiltra), "btncarregar");
    lp->addWidget(aviso);
    lp->addWidget(btncarregar, 0, Qt::AlignCenter);
    lp->addStretch();
    PnlGrade->addWidget(DbgridProd);
    PnlGrade->addWidget(Pnlfiltra);
    lay->addWidget(PnlGrade, 1);

    auto* rodape = new QHBoxLayout;
    auto* grpTotal = new QGroupBox(s("PRODUTOS NA GRADE"), this);
    auto* lt = new QHBoxLayout(grpTotal);
    lblTotal = nomeadoSemMov(new QLabel(s("000000"), grpTotal), "lblTotal");
    lt->addWidget(lblTotal);
    BtnOpcoes = nomeadoSemMov(new QToolButton(grpTotal), "BtnOpcoes");
    BtnOpcoes->setText(s("Opções"));
    BtnOpcoes->setPopupMode(QToolButton::InstantPopup);
    PopOpcoes = new QMenu(BtnOpcoes);
    PopOpcoes->addAction(s("Inativar"), this, &TFrmProdSemMovimento::Inativar1Click)->setObjectName(s("Inativar1"));
    PopOpcoes->addAction(s("Excluir"), this, &TFrmProdSemMovimento::Excluir1Click)->setObjectName(s("Excluir1"));
    BtnOpcoes->setMenu(PopOpcoes);
    lt->addWidget(BtnOpcoes);
    rodape->addWidget(grpTotal);
    rodape->addStretch();
    BtnImprimir = nomeadoSemMov(new QPushButton(s("Imprimir"), this), "BtnImprimir");
    BtnImprimir->setAutoDefault(false);
    PopImprimir = new QMenu(this);
    PopImprimir->addAction(s("Imprimir"), this, &TFrmProdSemMovimento::Imprimir1Click)->setObjectName(s("Imprimir1"));
    PopImprimir->addAction(s("Salvar em *.PDF"), this, [this] { SalvaremPDF1Click(); })->setObjectName(s("SalvaremPDF1"));
    // Takes the view's model, so the key and status columns stay out of the file.
    PopImprimir->addAction(s("Salvar em *.CSV"), this, [this] { Texto::GeraCSV(*DbgridProd->model(), m_p.Mensagens(), this); })
        ->setObjectName(s("SalvaremCSV1"));
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {{s("Relação de produtos sem movimentação"), 186}}, s("Guia de referência")));
    lay->addLayout(rodape);
    resize(1000, 680);

    // FormShow: the lists, "TODOS" in each, the start date a year back, the reload panel.
    m_carregando = true;
    preencheLista(DbLookFabricantes, ProdSemMovimento::Fabricantes(m_p));
    preencheLista(DbLookGrupo, ProdSemMovimento::Grupos(m_p));
    preencheLista(DbLookSubGrupo, {{-1, ProdSemMovimento::kTodos}});
    // One year back from the server's date, not the workstation's.
    Datapickini->setDate(m_p.DataServidor().addYears(-1));
    // Must be cleared before EscondePnl, which returns at once while it is set.
    m_carregando = false;
    EscondePnl();

    connect(btncarregar, &QPushButton::clicked, this, &TFrmProdSemMovimento::btncarregarClick);
    connect(DbgridProd->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmProdSemMovimento::DbgridProdTitleButtonClick);
    for (QRadioButton* r : {RadComeca, RadTem, Raddisp, RadAmbos, Radzero})
        connect(r, &QRadioButton::clicked, this, &TFrmProdSemMovimento::EscondePnl);
    connect(ChkInativ, &QCheckBox::clicked, this, &TFrmProdSemMovimento::EscondePnl);
    // Upper-cases while typing. setText does not emit textEdited, so the handler does not call
    // itself. Typing alone leaves the grid in view; Enter turns to the reload panel.
    connect(Edtdescr, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up != t)
            Edtdescr->setText(up);
    });
    connect(Edtdescr, &QLineEdit::returnPressed, this, &TFrmProdSemMovimento::EscondePnl);
    connect(Datapickini, &QDateEdit::dateChanged, this, &TFrmProdSemMovimento::EscondePnl);
    connect(DbLookFabricantes, &QComboBox::currentIndexChanged, this, &TFrmProdSemMovimento::EscondePnl);
    // The subgroups depend on the group, so they are refilled first; the panel then comes up once
    // for the whole change.
    connect(DbLookGrupo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregando)
            return;
        carregaSubGrupos();
        EscondePnl();
    });
    connect(DbLookSubGrupo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            EscondePnl();
    });
}

TFrmProdSemMovimento::~TFrmProdSemMovimento() = default;

void TFrmProdSemMovimento::preencheLista(QComboBox* c, const QList<ProdSemMovimento::TItem>& itens)
{
    c->clear();
    for (const ProdSemMovimento::TItem& i : itens)
        c->addItem(i.sNome, i.iCod);
    c->setCurrentIndex(0);
}

// Refilling the combo changes its index, which would signal a filter change; the flag blocks that.
// The earlier value is put back rather than false, so a call made during another load does not end
// that load's silence.
void TFrmProdSemMovimento::carregaSubGrupos()
{
    const bool antes = m_carregando;
    m_carregando = true;
    const int grupo = DbLookGrupo->currentData().toInt();
    preencheLista(DbLookSubGrupo, grupo >= 0 ? ProdSemMovimento::SubGrupos(m_p, grupo)
                                             : QList<ProdSemMovimento::TItem>{{-1, ProdSemMovimento::kTodos}});
    m_carregando = antes;
}

// In the three codes -1 means no restriction. The position decides: at position 0 the item data is
// not read, and from position 1 on the code stored with the entry is used.
ProdSemMovimento::TFiltro TFrmProdSemMovimento::Filtro() const
{
    ProdSemMovimento::TFiltro f;
    f.sDescricao = Edtdescr->text();
    f.bComeca = RadComeca->isChecked();
    f.iFabricante = DbLookFabricantes->currentIndex() > 0 ? DbLookFabricantes->currentData().toInt() : -1;
    f.iGrupo = DbLookGrupo->currentIndex() > 0 ? DbLookGrupo->currentData().toInt() : -1;
    f.iSubGrupo = DbLookSubGrupo->currentIndex() > 0 ? DbLookSubGrupo->currentData().toInt() : -1;
    f.estoque = Raddisp->isChecked()   ? ProdSemMovimento::TEstoque::Disponivel
                : Radzero->isChecked() ? ProdSemMovimento::TEstoque::Zerado
                                       : ProdSemMovimento::TEstoque::Todos;
    f.bInativos = ChkInativ->isChecked();
    f.dataIni = Datapickini->date();
    return f;
}

int TFrmProdSemMovimento::Linhas() const { return m_modelo->rowCount(); }

bool TFrmProdSemMovimento::PainelVisivel() const { return PnlGrade->currentWidget() == Pnlfiltra; }

// Turns the stack to the reload panel, which hides the grid. The model, m_consulta and lblTotal
// keep the last load, which the PDF and the bulk actions go on using.
void TFrmProdSemMovimento::EscondePnl()
{
    if (m_carregando)
        return;
    PnlGrade->setCurrentWidget(Pnlfiltra);
}

// Loads the list and counts it with the same TFiltro, so both refer to the same choice. A
// TErroBanco is reported, and the steps after the failing one are skipped.
void TFrmProdSemMovimento::Filtra()
{
    const ProdSemMovimento::TFiltro f = Filtro();
    try {
        m_consulta = ProdSemMovimento::Consulta(f, ordem.Proxima());
        RelatEst::CarregaModelo(*m_modelo, m_p, m_consulta);
        // Has to follow the load: QSqlQueryModel refuses a title for a column it does not have
        // yet.
        for (int c = 0; c < ProdSemMovimento::kColunasGrade; ++c)
            m_modelo->setHeaderData(c, Qt::Horizontal, s(kTitulosSemMov[c]));
        // Pads to six digits, so 42 gives "000042"; a longer number is not cut.
        lblTotal->setText(QString::number(ProdSemMovimento::Conta(m_p, f)).rightJustified(6, QLatin1Char('0')));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmProdSemMovimento::btncarregarClick()
{
    PnlGrade->setCurrentWidget(DbgridProd);
    Filtra();
}

// Sorting is done by the query, so a title click loads the list again. Two columns differ from
// their sort index: clicking column 2, the manufacturer's code, gives 3, and column 3, the shop's
// code, gives 2. A column out of range sorts by 0.
void TFrmProdSemMovimento::DbgridProdTitleButtonClick(int iColuna)
{
    ordem.iOrdena = iColuna >= 0 && iColuna < ProdSemMovimento::kColunasGrade ? kOrdemColunaSemMov[iColuna] : 0;
    Filtra();
}

// Loads again first, so that the query, the count and the filter captions handed to the module all
// come from the controls as they are now.
void TFrmProdSemMovimento::Imprimir1Click()
{
    Filtra();
    if (Linhas() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado!"), kAviso);
        return;
    }
    TFrmDMProdSemMovimento dm(m_p);
    dm.QryProd = m_consulta;
    dm.sQtdGrade = lblTotal->text();
    dm.sFabricante = DbLookFabricantes->currentText();
    dm.sGrupo = DbLookGrupo->currentText();
    dm.sSubGrupo = DbLookSubGrupo->currentText();
    dm.sDataIni = Texto::DateToStr(Datapickini->date());
    if (!dm.imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmProdSemMovimento::SalvaremPDF1Click(const QString& sCaminho)
{
    TFrmDMProdSemMovimento dm(m_p);
    // The list as last loaded (before any load, every product without movement), with the start
    // date chosen now.
    ProdSemMovimento::TFiltro f;
    f.bInativos = true;
    f.dataIni = Datapickini->date();
    dm.QryProd = m_consulta.sql.isEmpty() ? ProdSemMovimento::Consulta(f) : m_consulta;
    // Relies on the query taking the start date as its first two parameters. Both are replaced
    // together, or the list would mix two dates; a change of parameter order in Consulta must be
    // followed here.
    dm.QryProd.valores[0] = dm.QryProd.valores[1] = f.dataIni;
    dm.sQtdGrade = lblTotal->text();
    dm.sFabricante = DbLookFabricantes->currentText();
    dm.sGrupo = DbLookGrupo->currentText();
    dm.sSubGrupo = DbLookSubGrupo->currentText();
    dm.sDataIni = Texto::DateToStr(f.dataIni);
    // A null path, the default, asks the user; an empty but non-null one does not ask and ends at
    // the next test.
    const QString caminho = sCaminho.isNull() ? Texto::PedeCaminhoSalvaPDF(s("ProdSemMovimento"), m_p.Mensagens(), this) : sCaminho;
    if (caminho.trimmed().isEmpty())
        return;
    if (dm.GerarPDF(caminho))
        m_p.Mensagens().Informacao(s("Arquivo gerado com sucesso!"), s("Informação"));
    else
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
}

// Opens TFrmVerifProd on the listed products. bInativa chooses which of two parameters is sent,
// "bInativarSemMov" or "bApagaSemMov"; the keys travel as one text together with their count.
void TFrmProdSemMovimento::verifica(bool bInativa)
{
    // The grid's list: the keys of the last load, whatever the filters say now.
    QList<int> chaves;
    // CODEST is outside the grid's columns, so the record comes from m_modelo and not from the
    // view's model.
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        chaves << m_modelo->record(i).value(s("CODEST")).toInt();
    Janelas::AbreModal(s("TFrmVerifProd"), m_p, this,
                       {{bInativa ? "bInativarSemMov" : "bApagaSemMov", true},
                        {"iQtd", int(chaves.size())},
                        {"sChaves", VerifProd::TextoChaves(chaves)}});
}

void TFrmProdSemMovimento::Inativar1Click()
{
    IMensagens& msg = m_p.Mensagens();
    // The second question is asked only after a yes to the first.
    if (msg.Pergunta(s("Atenção!!! Essa função irá INATIVAR todos os produtos da grade.\nDeseja Continuar?"), s("AVISO IMPORTANTE"))
        && msg.Pergunta(s("Tem certeza que deseja executar essa função?"), s("AVISO IMPORTANTE")))
        verifica(true);
    // Runs whatever was answered. After a bulk change the grid would still list the products as
    // they were, so it has to be loaded again.
    EscondePnl();
}

// Three barriers in order: the right, a typed letter, a yes. Failing either of the first two
// returns with the view as it was, while a no to the last still turns to the reload panel.
void TFrmProdSemMovimento::Excluir1Click()
{
    // Deleting in bulk takes the same right here as in the product report.
    if (!m_p.TemAutorizacao(95))
        return;
    if (!m_p.MsgLetra(s("PERGUNTA"), s("Essa função irá excluir todos os produtos da grade. Não é possível desfazer essa exclusão. Deseja "
                                       "excluir todos os produtos da grade? [informe a letra: [LETRA]]")))
        return;
    if (m_p.Mensagens().Pergunta(s("Tem certeza que deseja executar essa função?"), s("AVISO IMPORTANTE")))
        verifica(false);
    EscondePnl();
}
