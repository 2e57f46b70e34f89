/*
 * Lists the service orders of one insurer, or of all, for a period and a situation, and sums,
 * details, exports and prints them. Filtra is the centre: it turns the controls into a filter,
 * loads the query into the model, totals those rows and refreshes the details of the current
 * order. The product and service grids are loaded only while ticked. Printing reuses the last
 * query and the texts in the total boxes, so the paper follows the screen. A click on a title
 * sorts by running a new query, which keeps row numbers equal in the view and the model.
 */
#include "statistics/FrmRelatOSSeg.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "statistics/FrmDMCtrOSseg.h"
#include "ui/BotaoAjuda.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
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
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatOSSeg);

namespace {

// Formats money for display only. Other roles, and the records read for the totals, keep the raw
// values.
class TModeloOSSeg : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Column numbers to show as money, counted in the query's own order.
    QList<int> dinheiro;
    QVariant data(const QModelIndex& i, int papel) const override
    {
        const QVariant v = QSqlQueryModel::data(i, papel);
        // A null amount is left blank instead of being shown as zero.
        if (papel == Qt::DisplayRole && dinheiro.contains(i.column()) && !v.isNull())
            return Texto::FormatFloat(s("#,##0.00"), v.toDouble());
        return v;
    }
};

// Cuts off the columns from kColunasGrade onwards while they stay readable in the source model.
// Only the tail is removed and rows are neither filtered nor sorted, so row and column numbers
// mean the same on both sides; MostraLinhas and the title click rely on it.
class TColunasOSSeg : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsColumn(int c, const QModelIndex&) const override { return c < RelatOSSeg::kColunasGrade; }
};

QTableView* gradeOSSeg(QWidget* pai, const char* nome, QAbstractItemModel* m)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(m);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QString valorOSSeg(TCentavos v) { return Texto::FormatFloat(s("#,##0.00"), v.Reais()); }

// In the order of the query's columns, as they are applied by position. There must be at least
// kColunasGrade of them, since Filtra reads one for each visible column.
const char* const kTitulosOSSeg[] = {"Nrº", "Veículo", "Montadora", "Placa", "Apólice", "Sinistro", "Entrada", "Saída", "Total", "Franquia",
                                     "Seguradora", "Nº NF-e", "Cliente", "Observações", "Produtos", "Serviços"};

} // namespace

TFrmRelatOSSeg::TFrmRelatOSSeg(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmRelatOSSeg"));
    setWindowTitle(s("RELATÓRIO DE OS x SEGURADORA"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpSeg = new QGroupBox(s("SEGURADORA"), this);
    auto* ls = new QHBoxLayout(grpSeg);
    EdtSeguradora = new QLineEdit(s("TODOS"), grpSeg);
    EdtSeguradora->setObjectName(s("EdtSeguradora"));
    EdtSeguradora->setReadOnly(true);
    ImgSeg = new QPushButton(s("..."), grpSeg);
    ImgSeg->setObjectName(s("ImgSeg"));
    BtnTodos = new QPushButton(s("Todos"), grpSeg);
    BtnTodos->setObjectName(s("BtnTodos"));
    ls->addWidget(EdtSeguradora, 1);
    ls->addWidget(ImgSeg);
    ls->addWidget(BtnTodos);
    ls->addWidget(new QLabel(s("Situação:"), grpSeg));
    CmbSituacao = new QComboBox(grpSeg);
    CmbSituacao->setObjectName(s("CmbSituacao"));
    CmbSituacao->addItems(RelatOSSeg::Situacoes(m_p));
    ls->addWidget(CmbSituacao);
    topo->addWidget(grpSeg, 1);
    Periodo = new TGrupoPeriodo(m_p, this, false);
    Periodo->sAvisoFim = s("A data de ATÉ não pode ser maior que a data \"DE\".");
    RadEntrada = new QRadioButton(s("Data de Entrada"), Periodo);
    RadEntrada->setObjectName(s("RadEntrada"));
    RadEntrada->setChecked(true);
    RadSaida = new QRadioButton(s("Data de Saída"), Periodo);
    RadSaida->setObjectName(s("RadSaida"));
    // Both buttons have the same parent, which is what makes them exclude each other; together
    // they say which date the period applies to.
    Periodo->layout()->addWidget(RadEntrada);
    Periodo->layout()->addWidget(RadSaida);
    auto* grpGrades = new QGroupBox(s("GRADES"), this);
    auto* lg = new QHBoxLayout(grpGrades);
    ChkPc = new QCheckBox(s("Produtos"), grpGrades);
    ChkPc->setObjectName(s("ChkPc"));
    ChkSv = new QCheckBox(s("Serviços"), grpGrades);
    ChkSv->setObjectName(s("ChkSv"));
    lg->addWidget(ChkPc);
    lg->addWidget(ChkSv);
    topo->addWidget(grpGrades);
    lay->addLayout(topo);
    auto* linhaPeriodo = new QHBoxLayout;
    linhaPeriodo->addWidget(Periodo);
    linhaPeriodo->addStretch();
    lay->addLayout(linhaPeriodo);

    m_modelo = new TModeloOSSeg(this);
    // By the titles above these are Total, Franquia, Seguradora, Produtos and Serviços. A change
    // in the order of the query's columns must be repeated here, in the titles and in
    // DbGridOSTitleButtonClick.
    static_cast<TModeloOSSeg*>(m_modelo)->dinheiro = {8, 9, 10, 14, 15};
    auto* colunas = new TColunasOSSeg(this);
    colunas->setSourceModel(m_modelo);
    DbGridOS = gradeOSSeg(this, "DbGridOS", colunas);
    m_pecas = new TModeloOSSeg(this);
    // Unit value and total, at the same positions in products and services although their other
    // columns differ.
    static_cast<TModeloOSSeg*>(m_pecas)->dinheiro = {5, 6};
    m_servicos = new TModeloOSSeg(this);
    static_cast<TModeloOSSeg*>(m_servicos)->dinheiro = {5, 6};
    DbGridPeca = gradeOSSeg(this, "DbGridPeca", m_pecas);
    DbGridSv = gradeOSSeg(this, "DbGridSv", m_servicos);
    DbGridPeca->hide();
    DbGridSv->hide();
    lay->addWidget(DbGridOS, 52);
    lay->addWidget(DbGridPeca, 21);
    lay->addWidget(DbGridSv, 21);

    auto* grpTot = new QGroupBox(s("TOTAIS"), this);
    auto* lt = new QGridLayout(grpTot);
    int i = 0;
    // Places label and box side by side, four pairs to a row. The sixth box, i = 5, goes to row 1,
    // label in column 2 and box in column 3. The order of the calls below is therefore the layout.
    auto caixa = [&](const char* nome, const char* rotulo) {
        auto* e = new QLineEdit(grpTot);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        lt->addWidget(new QLabel(s(rotulo), grpTot), i / 4, (i % 4) * 2);
        lt->addWidget(e, i / 4, (i % 4) * 2 + 1);
        ++i;
        return e;
    };
    EdtQtdOs = caixa("EdtQtdOs", "Quantidade de OS");
    EdtTotpc = caixa("EdtTotpc", "Produtos");
    EdtTotServ = caixa("EdtTotServ", "Serviços");
    EdtSubTot = caixa("EdtSubTot", "Subtotal");
    EdtDesc = caixa("EdtDesc", "Descontos");
    EdtTotGeral = caixa("EdtTotGeral", "Total Geral");
    EdtTotFranquia = caixa("EdtTotFranquia", "Total Franquias");
    EdtTotSeguradora = caixa("EdtTotSeguradora", "Total Seguradora");
    lay->addWidget(grpTot);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnImprimir = new QPushButton(s("Imprimir"), this);
    BtnImprimir->setObjectName(s("BtnImprimir"));
    auto* pop = new QMenu(this);
    pop->setObjectName(s("PopImprimir"));
    pop->addAction(s("Imprimir"), this, &TFrmRelatOSSeg::Imprimir1Click);
    pop->addAction(s("Salvar em *.pdf"), this, [this] { Salvarempdf1Click(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [pop] { pop->popup(QCursor::pos()); });
    BtnCSV = new QPushButton(s("Salvar em *.CSV"), this);
    BtnCSV->setObjectName(s("BtnCSV"));
    // In a dialog, push buttons are pressed by Enter unless this is off; Enter in a field must not
    // open the insurer choice or start an export.
    for (QPushButton* b : {ImgSeg, BtnTodos, BtnImprimir, BtnCSV})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnCSV);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {{s("Consultar/gerar relatório de Ordem de Serviço com seguradora"), 356}}, s("Vídeo aula")));
    lay->addLayout(rodape);
    resize(1000, 700);

    // Done before the signals are connected, so setting the initial period doesn't query; the
    // single Filtra at the end makes the first load.
    Periodo->Inicia();
    Periodo->DefineDestinoEnter(DbGridOS);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmRelatOSSeg::Filtra);
    for (QRadioButton* r : {RadEntrada, RadSaida})
        connect(r, &QRadioButton::clicked, this, &TFrmRelatOSSeg::Filtra);
    for (QCheckBox* c : {ChkPc, ChkSv})
        connect(c, &QCheckBox::clicked, this, &TFrmRelatOSSeg::Filtra);
    connect(CmbSituacao, QOverload<int>::of(&QComboBox::activated), this, &TFrmRelatOSSeg::Filtra);
    connect(ImgSeg, &QPushButton::clicked, this, [this] {
        if (const int iCodSeg = Janelas::AbreEscolha(s("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1); iCodSeg > 0)
            EscolheSeguradora(iCodSeg);
    });
    connect(BtnTodos, &QPushButton::clicked, this, [this] { EscolheSeguradora(0); });
    connect(DbGridOS->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmRelatOSSeg::DbGridOSTitleButtonClick);
    // The selection model was created when gradeOSSeg set the model. Setting another model on the
    // grid would replace it and lose this connection.
    connect(DbGridOS->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ind) { MostraLinhas(ind.row()); });
    // The grid's model is the one with the columns cut, so the file has just the columns on
    // screen, not the extra ones of the query.
    connect(BtnCSV, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*DbGridOS->model(), m_p.Mensagens(), this); });
    Filtra();
}

TFrmRelatOSSeg::~TFrmRelatOSSeg() = default;

RelatOSSeg::TFiltro TFrmRelatOSSeg::Filtro() const
{
    RelatOSSeg::TFiltro f;
    f.iCodSeg = iCodSeg;
    f.sSituacao = CmbSituacao->currentText();
    f.bSaida = RadSaida->isChecked();
    f.de = Periodo->Inicio();
    f.ate = Periodo->Fim();
    f.ordem = ordem;
    return f;
}

int TFrmRelatOSSeg::Linhas() const { return m_modelo->rowCount(); }

void TFrmRelatOSSeg::EscolheSeguradora(int iCod)
{
    // Negative codes fall to 0, all insurers, so the name shown and the filter agree.
    iCodSeg = std::max(0, iCod);
    EdtSeguradora->setText(RelatOSSeg::NomeSeguradora(m_p, iCodSeg));
    Filtra();
}

void TFrmRelatOSSeg::Filtra()
{
    try {
        // Kept in a member because Prepara hands the same query to the print module.
        m_consulta = RelatOSSeg::Consulta(m_p, Filtro());
        RelatEst::CarregaModelo(*m_modelo, m_p, m_consulta);
        // Titles come after the load, as QSqlQueryModel refuses a title for a column it doesn't
        // have yet.
        for (int c = 0; c < RelatOSSeg::kColunasGrade; ++c)
            m_modelo->setHeaderData(c, Qt::Horizontal, s(kTitulosOSSeg[c]));
        // The totals of exactly the rows the grid lists.
        QList<QVariantMap> linhas;
        for (int r = 0; r < m_modelo->rowCount(); ++r) {
            const QSqlRecord rec = m_modelo->record(r);
            // Rows go to Totais keyed by field name, with all fields of the query and not only the
            // visible ones.
            QVariantMap l;
            for (int c = 0; c < rec.count(); ++c)
                l.insert(rec.fieldName(c), rec.value(c));
            linhas << l;
        }
        const RelatOSSeg::TTotais t = RelatOSSeg::Totais(linhas);
        EdtQtdOs->setText(QString::number(t.iQtd));
        EdtTotpc->setText(valorOSSeg(t.produtos));
        EdtTotServ->setText(valorOSSeg(t.servicos));
        EdtSubTot->setText(valorOSSeg(t.subtotal));
        EdtDesc->setText(valorOSSeg(t.descontos));
        EdtTotGeral->setText(valorOSSeg(t.geral));
        EdtTotFranquia->setText(valorOSSeg(t.franquia));
        EdtTotSeguradora->setText(valorOSSeg(t.seguradora));
    } catch (const TErroBanco& e) {
        // An error skips the rest of the block, so total boxes not yet reached keep their former
        // texts; the detail grids below are still refreshed.
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DbGridPeca->setVisible(ChkPc->isChecked());
    DbGridSv->setVisible(ChkSv->isChecked());
    // Reloading can leave the grid without a current row; the details then show the first order of
    // the list.
    MostraLinhas(DbGridOS->currentIndex().isValid() ? DbGridOS->currentIndex().row() : 0);
}

void TFrmRelatOSSeg::MostraLinhas(int iLinha)
{
    // Read from the full model, not from the grid's. With an empty list or a row out of range the
    // code is -1, and the detail queries still run with it instead of leaving the previous order's
    // lines in place.
    const int iCodOs = iLinha >= 0 && iLinha < m_modelo->rowCount() ? m_modelo->record(iLinha).value(s("CM_COD_OS")).toInt() : -1;
    try {
        // A hidden grid costs no query. Ticking its box calls Filtra, which comes back here and
        // loads it.
        if (ChkPc->isChecked())
            RelatEst::CarregaModelo(*m_pecas, m_p, RelatOSSeg::Produtos(iCodOs));
        if (ChkSv->isChecked())
            RelatEst::CarregaModelo(*m_servicos, m_p, RelatOSSeg::Servicos(iCodOs));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    const QStringList pecas{s("Qtde"), s("Un."), s("Código"), s("Descrição dos PRODUTOS"), s("Vendedor"), s("Valor unit"), s("Total")};
    const QStringList servicos{s("Qtde"),        s("Código"),     s("Descrição dos SERVIÇOS"), s("Tipo de serviço"),
                               s("Funcionário"), s("Valor unit"), s("Total")};
    // Both lists have seven columns. For a grid that has never been loaded these calls change
    // nothing, as its model has no columns yet.
    for (int c = 0; c < 7; ++c) {
        m_pecas->setHeaderData(c, Qt::Horizontal, pecas[c]);
        m_servicos->setHeaderData(c, Qt::Horizontal, servicos[c]);
    }
}

void TFrmRelatOSSeg::DbGridOSTitleButtonClick(int iColuna)
{
    using RelatOSSeg::TOrdem;
    // The numbers are positions in kTitulosOSSeg: 12 is Cliente, 6 Entrada, 7 Saída, 0 the order
    // number and 1 Veículo.
    switch (iColuna) {
    case 12:
        ordem = TOrdem::Cliente;
        break;
    case 6:
        ordem = TOrdem::Entrada;
        break;
    case 7:
        ordem = TOrdem::Saida;
        break;
    case 0:
        ordem = TOrdem::NumOs;
        break;
    case 1:
        ordem = TOrdem::Veiculo;
        break;
    default:
        // Another title: the order number at the next reload.
        ordem = TOrdem::NumOs;
        // Leaves without Filtra: a click on Total, column 8, changes nothing on screen until
        // something else reloads the list.
        return;
    }
    Filtra();
}

// Gives the print module ready to run, or null after a warning when the list is empty; both
// callers must test for null.
std::unique_ptr<TFrmDMCtrOSseg> TFrmRelatOSSeg::Prepara()
{
    if (Linhas() == 0) {
        m_p.Mensagens().Aviso(s("Nenhuma informação na grade para ser impressa"), kAviso);
        return {};
    }
    auto dm = std::make_unique<TFrmDMCtrOSseg>(m_p);
    dm->iCodSeg = iCodSeg;
    dm->sIni = Texto::DateToStr(Periodo->Inicio());
    dm->sFim = Texto::DateToStr(Periodo->Fim());
    dm->sSeguradora = iCodSeg > 0 ? EdtSeguradora->text() : s("TODAS");
    dm->sSituacao = CmbSituacao->currentText();
    // The totals are copied as already formatted text, not summed again.
    dm->sQtdOS = EdtQtdOs->text();
    dm->sTotPc = EdtTotpc->text();
    dm->sTotServ = EdtTotServ->text();
    dm->sSubTot = EdtSubTot->text();
    dm->sDesc = EdtDesc->text();
    dm->sTotGeral = EdtTotGeral->text();
    dm->sTotFranquia = EdtTotFranquia->text();
    dm->sTotSeguradora = EdtTotSeguradora->text();
    dm->QryOs = m_consulta;
    return dm;
}

void TFrmRelatOSSeg::Imprimir1Click()
{
    auto dm = Prepara();
    // A null module was already explained by Prepara, and a false result without an error text
    // ends in silence.
    if (dm && !dm->Imprimir(this) && !dm->Erro().isEmpty())
        m_p.Mensagens().Erro(dm->Erro());
}

void TFrmRelatOSSeg::Salvarempdf1Click(const QString& sCaminho)
{
    // Prepared before the path is asked for, so an empty list warns at once and no file dialog
    // opens.
    auto dm = Prepara();
    if (!dm)
        return;
    // A path given by the caller skips the dialog. A blank result, as when no file is chosen, ends
    // without a message.
    const QString caminho = sCaminho.isEmpty() ? Texto::PedeCaminhoSalvaPDF(s("CTROSSEG"), m_p.Mensagens(), this) : sCaminho;
    if (caminho.trimmed().isEmpty())
        return;
    if (dm->GerarPDF(caminho))
        m_p.Mensagens().Informacao(s("Arquivo gerado com sucesso!"), s("Informação"));
    else
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
}
