/*
 * Runs a window that lists purchase vouchers under a filter, totals them, and prints, exports,
 * cancels or issues them. Filtro reads the controls, Filtra loads the list and its total from that
 * filter through Logica, and a successful load is kept in UltimoFiltro. The list's printouts
 * rebuild their statement from UltimoFiltro and not from the controls, so a filter typed but not
 * yet applied does not reach them. The first showEvent must start the period before the first
 * load. Cancelling a listed voucher or returning from the issue window loads the list again.
 */
#include "receivables/FrmCtrValeCompra.h"

#include "invoicing/FrmDMImpValeCompra.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "customers/BuscaCliente.h"
#include "database/ErroBanco.h"
#include "finance/AjudaFinanceiro.h"
#include "receivables/FrmDMImpCtrValeCompra.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrValeCompra);
// Formatting is chosen by the column's field name, so the query may reorder its columns without
// breaking it. Anything not handled here falls through to TModeloConsulta.
QVariant TModeloCtrValeCompra::data(const QModelIndex& item, int role) const
{
    if (!item.isValid())
        return {};
    const QString campo = record().fieldName(item.column());
    const bool valor = campo == QLatin1String("CM_VALOR") || campo == QLatin1String("CM_VALOR_UTI")
                       || campo == QLatin1String("CM_VAL_TROCO");
    // Alignment is answered before the role test below, which would otherwise pass it to the base
    // class. The int cast is needed because the combined flags must travel inside a QVariant.
    if (role == Qt::TextAlignmentRole && valor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return TModeloConsulta::data(item, role);
    const QVariant v = TModeloConsulta::data(item, role);
    // A null amount shows as an empty cell, so a voucher without change is told apart from one
    // whose change is zero.
    if (valor)
        return v.isNull() ? QString() : TCentavos::DeColuna(v).Texto();
    // A null date also gives an empty cell, as with a voucher that has no date of use. toDate
    // drops any time part before formatting.
    if (campo == QLatin1String("CM_DAT_EMI") || campo == QLatin1String("CM_DAT_USO"))
        return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Only texts are trimmed and turned into strings; numbers and other types keep their own type
    // for the view.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return v;
}

namespace {

// The grid's shown columns, in order, with their titles; the change's two under "Troco".
const QList<QPair<const char*, const char*>>& camposFrmCtrValeCompra()
{
    // Built once and then shared by reference. Filtra shows these columns in the grid and
    // BtnSalvaEmCSVClick exports them, so a change here alters both, and each name has to be a
    // field of the list's query.
    static const QList<QPair<const char*, const char*>> c{
        {"CM_NUM_VALE", "Número"}, {"CM_DAT_EMI", "Emissão"}, {"CM_DAT_USO", "Uso"},          {"CM_VALOR", "Vale"},
        {"CM_VALOR_UTI", "Utilizado"}, {"CM_VAL_TROCO", "Valor"}, {"CM_TROCO", "Forma"}, {"CM_STA_TUS", "Situação"},
        {"CM_NOM_CLI", "Cliente"}, {"CM_CNPJ", "CPF - CNPJ"}};
    return c;
}

} // namespace

TFrmCtrValeCompra::TFrmCtrValeCompra(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrValeCompra"));
    setWindowTitle(s("CONTROLE DE VALE COMPRAS"));
    m_p.LigaPrevineFormHide(this);

    Periodo = new TGrupoPeriodo(m_p, this, true);
    Periodo->sAvisoFim = s("A data \"DE\" não pode ser maior que a data \"ATÉ\".");
    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] { Filtra(); });
    RadEmi = cria<QRadioButton>(Periodo, "RadEmi");
    RadEmi->setText(s("Data de emissão"));
    RadEmi->setChecked(true);
    radUso = cria<QRadioButton>(Periodo, "radUso");
    radUso->setText(s("Data de uso"));
    auto* datas = new QVBoxLayout;
    datas->setSpacing(0);
    datas->addWidget(RadEmi);
    datas->addWidget(radUso);
    if (auto* lp = qobject_cast<QBoxLayout*>(Periodo->layout()))
        lp->addLayout(datas);
    // The filter buttons listen to clicked, which setChecked does not emit. Defaults can therefore
    // be set here before m_lista exists, and Filtra can switch back to RadEmi without calling
    // itself again.
    connect(RadEmi, &QRadioButton::clicked, this, [this] { Filtra(); });
    connect(radUso, &QRadioButton::clicked, this, &TFrmCtrValeCompra::radUsoMouseUp);

    auto* filtro = new QGroupBox(s("FILTRO"), this);
    filtro->setObjectName(QStringLiteral("GrpFiltro"));
    RadCancelados = cria<QRadioButton>(filtro, "RadCancelados");
    RadCancelados->setText(s("Cancelados"));
    RadUtilizados = cria<QRadioButton>(filtro, "RadUtilizados");
    RadUtilizados->setText(s("Utilizados"));
    RadEmitidos = cria<QRadioButton>(filtro, "RadEmitidos");
    RadEmitidos->setText(s("Emitidos"));
    RadTodos = cria<QRadioButton>(filtro, "RadTodos");
    RadTodos->setText(s("Todos"));
    RadTodos->setChecked(true);
    auto* lf = new QHBoxLayout(filtro);
    lf->setContentsMargins(6, 2, 6, 4);
    // Adding the four buttons to this layout gives them the same parent, so Qt keeps them
    // exclusive among themselves and apart from the date choice in Periodo.
    for (QRadioButton* r : {RadCancelados, RadUtilizados, RadEmitidos, RadTodos}) {
        lf->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { Filtra(); });
    }

    auto* pesquisar = new QGroupBox(s("PESQUISAR"), this);
    pesquisar->setObjectName(QStringLiteral("GrpPesquisar"));
    edtPesq = cria<QLineEdit>(pesquisar, "edtPesq");
    edtPesq->setToolTip(s("Pesquisa por: Número do vale compra, Nome do cliente , CPF ou CNPJ"));
    edtPesq->setPlaceholderText(s("Número, cliente, CPF ou CNPJ"));
    edtPesq->setMinimumWidth(200);
    // textEdited fires for the user's typing but not for setText, so the correction does not loop.
    // setText moves the cursor to the end, hence the restore: typing "b" between "A" and "C" gives
    // "AbC" with the cursor at 2, and it is still at 2 once the text is "ABC".
    connect(edtPesq, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = edtPesq->cursorPosition();
            edtPesq->setText(t.toUpper());
            edtPesq->setCursorPosition(c);
        }
    });
    // Typing alone does not query the database; the search text takes effect on Enter or when
    // another control reloads the list.
    connect(edtPesq, &QLineEdit::returnPressed, this, [this] { Filtra(); });
    auto* lpq = new QHBoxLayout(pesquisar);
    lpq->setContentsMargins(6, 2, 6, 4);
    lpq->addWidget(edtPesq, 1);
    lpq->addWidget(new QLabel(s("<enter>"), pesquisar));

    EdtTotal = CriaSomenteLeitura(this, "EdtTotal", true);
    EdtTotal->setText(s("0,00"));
    auto* total = new QGroupBox(s("TOTAL NA GRADE"), this);
    total->setObjectName(QStringLiteral("GrpTotal"));
    auto* lt = new QHBoxLayout(total);
    lt->setContentsMargins(6, 2, 6, 4);
    lt->addWidget(EdtTotal);

    m_lista = new TModeloCtrValeCompra(this);
    DbgridPgtcard = CriaGradeLista(this, "DbgridPgtcard", m_lista);
    // The custom header must be installed before the calls below, because they act on whatever
    // horizontalHeader returns at that moment.
    DbgridPgtcard->setHorizontalHeader(new TCabecalhoGrupos({{6, 2, s("Troco")}}, DbgridPgtcard));
    // A header view created by hand is not clickable by default, unlike the one a QTableView makes
    // for itself. Without this, sectionClicked would not arrive and sorting by title would stop
    // working.
    DbgridPgtcard->horizontalHeader()->setSectionsClickable(true);
    DbgridPgtcard->horizontalHeader()->setStretchLastSection(true);
    connect(DbgridPgtcard->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrValeCompra::DbgridPgtcardTitleButtonClick);
    Periodo->DefineDestinoEnter(DbgridPgtcard);

    auto* obs = new QGroupBox(s("OBSERVAÇÕES"), this);
    obs->setObjectName(QStringLiteral("GrpObs"));
    MemoObs = cria<QPlainTextEdit>(obs, "MemoObs");
    MemoObs->setReadOnly(true);
    MemoObs->setMaximumHeight(60);
    auto* lo = new QHBoxLayout(obs);
    lo->setContentsMargins(6, 2, 6, 4);
    lo->addWidget(MemoObs);

    auto* selecionado = new QGroupBox(s("COM SELECIONADO"), this);
    selecionado->setObjectName(QStringLiteral("GrpSelecionado"));
    cxButton4 = CriaBotao(selecionado, "cxButton4", s("Imprimir"));
    cxButton6 = CriaBotao(selecionado, "cxButton6", s("Cancelar"));
    auto* ls = new QHBoxLayout(selecionado);
    ls->setContentsMargins(6, 2, 6, 4);
    ls->addWidget(cxButton4);
    ls->addWidget(cxButton6);
    connect(cxButton4, &QPushButton::clicked, this, &TFrmCtrValeCompra::cxButton4Click);
    connect(cxButton6, &QPushButton::clicked, this, [this] { cxButton6Click(); });

    BtnSalvaEmCSV = CriaBotao(this, "BtnSalvaEmCSV", s("Salvar em *.CSV"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    btnGerarValeCompra = CriaBotao(this, "btnGerarValeCompra", s("Gerar vale-compra"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    QAction* imprimir = PopImprimir->addAction(s("Imprimir"));
    imprimir->setObjectName(QStringLiteral("Imprimir1"));
    QAction* pdf = PopImprimir->addAction(s("Salvar em *.PDF"));
    pdf->setObjectName(QStringLiteral("SalvaremPDF1"));
    connect(imprimir, &QAction::triggered, this, [this] { BtnImprimirClick(); });
    // The lambda drops the signal's bool and calls with the default empty name, which makes the
    // method ask for the path. The CSV button below works the same way.
    connect(pdf, &QAction::triggered, this, [this] { SalvaremPDF1Click(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { BtnSalvaEmCSVClick(); });
    connect(btnGerarValeCompra, &QPushButton::clicked, this, &TFrmCtrValeCompra::btnGerarValeCompraClick);
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(s("Gerar/Cancelar vale compra"), 360),
           AjudaFinanceiro::PassoAPasso(s("Consultar/Visualizar/Imprimir controle de vale compras"), 361)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});
    ajuda->setToolTip(s("Instruções"));

    // This listens to the selection model the grid has now. Giving the grid another model would
    // create a new selection model and leave this connection on the old one.
    connect(DbgridPgtcard->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraObs(); });
    // A model reset clears the selection model without emitting currentRowChanged, so an emptied
    // list would keep the old voucher's notes on screen if this were missing.
    connect(m_lista, &QAbstractItemModel::modelReset, this, [this] { mostraObs(); });

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(Periodo);
    filtros->addWidget(filtro);
    filtros->addStretch(1);
    auto* filtros2 = new QHBoxLayout;
    filtros2->addWidget(pesquisar, 1);
    filtros2->addWidget(total);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(obs, 1);
    baixo->addWidget(selecionado);
    baixo->addWidget(BtnSalvaEmCSV, 0, Qt::AlignBottom);
    baixo->addWidget(BtnImprimir, 0, Qt::AlignBottom);
    baixo->addWidget(btnGerarValeCompra, 0, Qt::AlignBottom);
    baixo->addWidget(ajuda, 0, Qt::AlignBottom);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(filtros);
    lay->addLayout(filtros2);
    lay->addWidget(DbgridPgtcard, 1);
    lay->addLayout(baixo);
    resize(1000, 640);
}

TFrmCtrValeCompra::~TFrmCtrValeCompra() = default;

// Qt sends this event each time the window is shown, but the setup runs only once, so showing it
// again keeps the user's filters, order and list.
void TFrmCtrValeCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // The period is started first because Filtra reads its dates straight away.
    Periodo->Inicia();
    sTipoOrder = QStringLiteral("CM_NUM_VALE");
    Filtra();
}

// Only reads the controls and the current order; it neither queries nor changes anything. The
// order comes from sTipoOrder, which the title clicks set.
TFiltroValeCompra TFrmCtrValeCompra::Filtro() const
{
    using S = TFiltroValeCompra::TSituacao;
    TFiltroValeCompra f;
    f.sPesquisa = edtPesq->text();
    f.situacao = RadEmitidos->isChecked()     ? S::Emitidos
                 : RadUtilizados->isChecked() ? S::Utilizados
                 : RadCancelados->isChecked() ? S::Cancelados
                                              : S::Todos;
    f.bDataUso = radUso->isChecked();
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.sOrdem = sTipoOrder;
    return f;
}

bool TFrmCtrValeCompra::Filtra()
{
    // Vouchers cancelled or not yet used are never filtered by a date of use.
    if (radUso->isChecked() && (RadEmitidos->isChecked() || RadCancelados->isChecked()))
        RadEmi->setChecked(true);
    // Read after the possible switch to RadEmi above, so bDataUso already matches the button. The
    // list and the total then use this same copy and cannot describe different filters.
    const TFiltroValeCompra f = Filtro();
    // Both queries share one try block: if the total fails after the list has loaded, the list is
    // cleared too, so rows are not left beside a total that does not belong to them.
    try {
        m_lista->setQuery(Logica.AbreLista(f));
        EdtTotal->setText(Logica.Total(f).Texto());
    } catch (const TErroBanco& e) {
        m_lista->clear();
        EdtTotal->setText(s("0,00"));
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Reached only when both queries succeeded, so after a failure UltimoFiltro still holds the
    // previous good filter.
    UltimoFiltro = f;
    MostraCampos(DbgridPgtcard, camposFrmCtrValeCompra());
    LarguraPelosTitulos(DbgridPgtcard, QStringLiteral("CM_NOM_CLI"));
    // The first row becomes current after each load, which also updates the notes. cxButton6Click
    // relies on this as the starting selection before it looks for its voucher.
    if (m_lista->rowCount() > 0)
        DbgridPgtcard->setCurrentIndex(m_lista->index(0, m_lista->Coluna(QStringLiteral("CM_NUM_VALE"))));
    mostraObs();
    return true;
}

// Handles the date of use being clicked while a status that excludes it is already chosen. Here
// the user is warned, while in the opposite order, status after date, Filtra makes the same switch
// without a message.
void TFrmCtrValeCompra::radUsoMouseUp()
{
    if (RadEmitidos->isChecked() || RadCancelados->isChecked()) {
        m_p.Mensagens().Aviso(s("Opção não disponível para filtro marcado como: EMITIDO ou CANCELADO"), kAviso);
        // The click has already checked radUso by now, so checking RadEmi is what undoes it. The
        // list is loaded afterwards either way.
        RadEmi->setChecked(true);
    }
    Filtra();
}

// iColuna is the logical section, which equals the field's position in the query's record even if
// the section is displayed elsewhere.
void TFrmCtrValeCompra::DbgridPgtcardTitleButtonClick(int iColuna)
{
    const QString campo = m_lista->record().fieldName(iColuna);
    // The field name goes on to the query as its order, so only names accepted by TCtrValeCompra
    // get through. A click on any other title leaves the order and the list as they were.
    if (!TCtrValeCompra::OrdemValida(campo))
        return;
    sTipoOrder = campo;
    Filtra();
}

// Returns -1 only for an empty list. If rows exist but none is current, currentIndex().row() is -1
// and row 0 is used instead, so the actions and the notes agree on the same voucher.
int TFrmCtrValeCompra::linhaAtual() const
{
    if (m_lista->rowCount() == 0)
        return -1;
    const int l = DbgridPgtcard->currentIndex().row();
    return l >= 0 ? l : 0;
}

void TFrmCtrValeCompra::mostraObs()
{
    const int l = linhaAtual();
    // An empty list clears the notes instead of leaving those of the last voucher.
    MemoObs->setPlainText(l < 0 ? QString() : m_lista->Campo(l, QStringLiteral("CM_OBS")).toString().trimmed());
}

void TFrmCtrValeCompra::cxButton4Click()
{
    const int l = linhaAtual();
    // The code is -1 when the list is empty. Whether the voucher may be printed is decided by
    // PodeImprimir, from this code and the status as listed.
    const int cod = l < 0 ? -1 : m_lista->Campo(l, QStringLiteral("CM_COD_VALE_COMPRA")).toInt();
    if (!Logica.PodeImprimir(cod, m_lista->Campo(l, QStringLiteral("CM_STA_TUS")).toString()))
        return;
    try {
        TFrmDMImpValeCompra imp(m_p);
        imp.bPergunta = true;
        imp.iCodValeCompra = cod;
        // The print is started only if the voucher's data could be loaded.
        if (imp.CarregaInfo())
            imp.ChamaImpressao();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    } catch (const std::exception& e) {
        m_p.Mensagens().Erro(s("Não foi possível imprimir o VALE COMPRA: ") + QString::fromUtf8(e.what()), QStringLiteral("ERRO"));
    }
}

bool TFrmCtrValeCompra::cxButton6Click()
{
    const int l = linhaAtual();
    const int cod = l < 0 ? -1 : m_lista->Campo(l, QStringLiteral("CM_COD_VALE_COMPRA")).toInt();
    bool ok = false;
    try {
        // The number and status passed are those on screen, which may be older than the database;
        // the reload below brings the row up to date.
        ok = Logica.Cancela(cod, m_lista->Campo(l, QStringLiteral("CM_NUM_VALE")).toString(),
                            m_lista->Campo(l, QStringLiteral("CM_STA_TUS")).toString());
    } catch (const TErroBanco& e) {
        // After a database error the method leaves before the reload, so the list and the
        // selection stay as they were.
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (cod > 0 && l >= 0) {
        // The list shows the voucher as it is now (cancelled here, or changed by another
        // station), kept selected while it is still listed.
        Filtra();
        // The voucher is looked up by its code because its row can move or vanish on reload. If
        // code 57 was in row 4 and is now in row 2, row 2 is selected; if the filter no longer
        // lists it, the first row chosen by Filtra stays current.
        for (int i = 0; i < m_lista->rowCount(); ++i)
            if (m_lista->Campo(i, QStringLiteral("CM_COD_VALE_COMPRA")).toInt() == cod) {
                DbgridPgtcard->setCurrentIndex(m_lista->index(i, m_lista->Coluna(QStringLiteral("CM_NUM_VALE"))));
                break;
            }
    }
    // The result is that of Cancela alone; a failed reload after a successful cancellation still
    // returns true.
    return ok;
}

// Without the authorisation nothing opens and the list is not reloaded.
void TFrmCtrValeCompra::btnGerarValeCompraClick()
{
    if (!m_p.TemAutorizacao(161))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoValeCompra"), m_p, this, {{"iCodCli", -1}});
    // The window's outcome is not examined, so the list is loaded again whether or not a voucher
    // was issued.
    Filtra();
}

// Fills the report module for both the preview and the PDF, so the two cannot differ in rows or
// header.
void TFrmCtrValeCompra::PreparaImpressao(TFrmDMImpCtrValeCompra& imp)
{
    using S = TFiltroValeCompra::TSituacao;
    // The statement is built again from the filter of the last successful load. The report runs it
    // anew, so it can include changes made in the database since the grid was filled.
    const TCtrValeCompra::TConsulta c = TCtrValeCompra::Lista(UltimoFiltro);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sDataPeriodo = UltimoFiltro.bSemPeriodo ? s("Sem Filtro")
                                                : UltimoFiltro.dIni.toString(QStringLiteral("dd/MM/yyyy")) + s(" à ")
                                                      + UltimoFiltro.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    imp.sTipoFiltro = UltimoFiltro.situacao == S::Emitidos     ? s("Emitidos")
                      : UltimoFiltro.situacao == S::Utilizados ? s("Utilizados")
                      : UltimoFiltro.situacao == S::Cancelados ? s("Cancelado")
                                                               : s("Todos");
    // The total is copied from the box as text and not calculated again, so it is the figure from
    // the time of the last load.
    imp.sTotal = EdtTotal->text();
    imp.iQtdCop = 1;
}

bool TFrmCtrValeCompra::BtnImprimirClick()
{
    TFrmDMImpCtrValeCompra imp(m_p);
    PreparaImpressao(imp);
    if (imp.Imprimir(this))
        return true;
    // A false result with an empty Erro ends without a message; only a failure that has a text is
    // reported. The PDF export below follows the same rule.
    if (!imp.Erro().isEmpty())
        m_p.Mensagens().Erro(s("Não foi possível imprimir o relatório: ") + imp.Erro(), QStringLiteral("ERRO"));
    return false;
}

bool TFrmCtrValeCompra::SalvaremPDF1Click(const QString& sArquivo)
{
    // A name given by the caller skips the dialog.
    const QString caminho = sArquivo.isEmpty() ? Texto::PedeCaminhoSalvaPDF(s("VALECOMPRAS"), m_p.Mensagens(), this) : sArquivo;
    // A cancelled dialog writes nothing.
    if (caminho.trimmed().isEmpty())
        return false;
    TFrmDMImpCtrValeCompra imp(m_p);
    PreparaImpressao(imp);
    if (imp.GerarPDF(caminho))
        return true;
    if (!imp.Erro().isEmpty())
        m_p.Mensagens().Erro(s("Não foi possível gerar o PDF: ") + imp.Erro(), QStringLiteral("ERRO"));
    return false;
}

bool TFrmCtrValeCompra::BtnSalvaEmCSVClick(const QString& sArquivo)
{
    QList<int> colunas;
    // Columns are collected in the order of the shared list, by their position in the model, so
    // fields outside that list stay out of the file.
    for (const auto& c : camposFrmCtrValeCompra())
        colunas << m_lista->Coluna(QString::fromLatin1(c.first));
    // The column view sits on top of the model already loaded, so no new statement is built here.
    // Being local, it lasts just long enough for GeraCSV to read it.
    TColunasVisiveis grade(colunas);
    grade.setSourceModel(m_lista);
    return sArquivo.isEmpty() ? Texto::GeraCSV(grade, m_p.Mensagens(), this) : Texto::GeraCSV(grade, sArquivo, m_p.Mensagens());
}
