/*
 * Lists the stock requests of service orders and sales, shows the history of the current one, and
 * lets the user mark it as delivered or returned, or delete it. Filtra reads the widgets, keeps
 * the result in m_linhas and fills ModLinhas in the same order, so atual can find the record
 * behind the current grid row. The three menu actions start from that record and check it before
 * asking for the authorization. Delivery and return share abreSolicitacao, which opens the entry
 * window; deletion calls CtrSolicitacoes directly. Once an action has gone through, Filtra runs
 * again to refresh both grids.
 */
#include "purchasing/FrmCtrSolicitacoesEstoque.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/BotaoAjuda.h"
#include "ui/GrupoPeriodo.h"
#include "purchasing/CtrSolicitacoesEstoque.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrSolicitacoesEstoque);


namespace {

template <class W>
W* nomeadoCtrSol(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Items of a QStandardItemModel are editable by default. Turning that off keeps the user from
// typing over a cell, a change that would never reach m_linhas.
QStandardItem* celulaCtrSol(const QString& t)
{
    auto* c = new QStandardItem(t);
    c->setEditable(false);
    return c;
}

// Null and invalid dates become an empty cell.
QString dataCtrSol(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(s("dd/MM/yyyy")) : QString(); }

} // namespace

TFrmCtrSolicitacoesEstoque::TFrmCtrSolicitacoesEstoque(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmCtrSolicitacoesEstoque"));
    setWindowTitle(s("CONTROLE DE SOLICITAÇÕES AO ESTOQUE"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QVBoxLayout(grpFiltro);
    RadSolicitado = nomeadoCtrSol(new QRadioButton(s("Solicitado"), grpFiltro), "RadSolicitado");
    RadEntregue = nomeadoCtrSol(new QRadioButton(s("Entregue"), grpFiltro), "RadEntregue");
    RadDevolvido = nomeadoCtrSol(new QRadioButton(s("Devolvido"), grpFiltro), "RadDevolvido");
    RadTodas = nomeadoCtrSol(new QRadioButton(s("Todas"), grpFiltro), "RadTodas");
    // Starts with the requests still to be delivered. clicked is not emitted by setChecked, so no
    // query runs before the models exist.
    RadSolicitado->setChecked(true);
    for (QRadioButton* r : {RadSolicitado, RadEntregue, RadDevolvido, RadTodas}) {
        lf->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFrmCtrSolicitacoesEstoque::Filtra);
    }
    topo->addWidget(grpFiltro);
    GrpPeriodo = new TGrupoPeriodo(m_p, this, false, s("até"));
    GrpPeriodo->setObjectName(s("GrpPeriodo"));
    ChkIgnorar = nomeadoCtrSol(new QCheckBox(s("Ignorar período"), this), "ChkIgnorar");
    // Checked at the start, so the first listing asks for the period to be ignored until the user
    // clears the box.
    ChkIgnorar->setChecked(true);
    auto* lp = new QVBoxLayout;
    lp->addWidget(GrpPeriodo);
    lp->addWidget(ChkIgnorar);
    topo->addLayout(lp);
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmCtrSolicitacoesEstoque::Filtra);
    connect(ChkIgnorar, &QCheckBox::clicked, this, &TFrmCtrSolicitacoesEstoque::Filtra);
    auto* grpPesq = new QGroupBox(s("PESQUISA"), this);
    auto* lq = new QFormLayout(grpPesq);
    EdtNumero = nomeadoCtrSol(new QLineEdit(grpPesq), "EdtNumero");
    lq->addRow(s("Nº da OS/Venda"), EdtNumero);
    connect(EdtNumero, &QLineEdit::returnPressed, this, &TFrmCtrSolicitacoesEstoque::Filtra);
    topo->addWidget(grpPesq);
    topo->addStretch();
    lay->addLayout(topo);

    ModLinhas = new QStandardItemModel(0, 8, this);
    // Eight columns in the order in which Filtra appends its cells; the first one, "Detalhes",
    // receives the key CHAVE.
    ModLinhas->setHorizontalHeaderLabels({s("Detalhes"), s("Tipo"), s("Nº"), s("Qtde."), s("Código"), s("Descrição"), s("Situação"), s("Data")});
    GrdLinhas = nomeadoCtrSol(new QTableView(this), "GrdLinhas");
    GrdLinhas->setModel(ModLinhas);
    GrdLinhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdLinhas->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdLinhas->verticalHeader()->hide();
    // Column 5 is the description, which takes the width left over by the others.
    GrdLinhas->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    lay->addWidget(GrdLinhas, 3);
    GrpPeriodo->DefineDestinoEnter(GrdLinhas);
    ModDetalhes = new QStandardItemModel(0, 4, this);
    ModDetalhes->setHorizontalHeaderLabels({s("Data"), s("Tipo"), s("Por"), s("Para")});
    GrdDetalhes = nomeadoCtrSol(new QTableView(this), "GrdDetalhes");
    GrdDetalhes->setModel(ModDetalhes);
    GrdDetalhes->verticalHeader()->hide();
    GrdDetalhes->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GrdDetalhes, 1);
    // Connected after setModel, since that call gives the view a new selection model.
    connect(GrdLinhas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraDetalhes(); });

    auto* lb = new QHBoxLayout;
    BtnComSelecionada = nomeadoCtrSol(new QToolButton(this), "BtnComSelecionada");
    BtnComSelecionada->setText(s(" Com selecionada"));
    // The button has no action of its own; a press opens the menu straight away.
    BtnComSelecionada->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the button is made the parent and deletes the menu with
    // itself.
    auto* menu = new QMenu(BtnComSelecionada);
    menu->addAction(s("Entregue"), this, &TFrmCtrSolicitacoesEstoque::Entregue);
    menu->addAction(s("Devolvido"), this, &TFrmCtrSolicitacoesEstoque::Devolvido);
    menu->addAction(s("Apagar"), this, &TFrmCtrSolicitacoesEstoque::Apagar);
    BtnComSelecionada->setMenu(menu);
    lb->addWidget(BtnComSelecionada);
    lb->addStretch();
    lb->addWidget(CriaBotaoAjuda(m_p, this, {360}));
    lay->addLayout(lb);
    resize(960, 600);
}

// Only the first display starts the period and runs the query; showing the window again keeps the
// list as it was.
void TFrmCtrSolicitacoesEstoque::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    GrpPeriodo->Inicia();
    Filtra();
}

// Replaces m_linhas, so a pointer obtained from atual before this call must not be used after it.
void TFrmCtrSolicitacoesEstoque::Filtra()
{
    CtrSolicitacoes::TFiltro f;
    // With "Todas" checked the situation stays empty, which is how the filter differs from the
    // three named states.
    f.sSituacao = RadSolicitado->isChecked() ? CtrSolicitacoes::kSolicitado
                  : RadEntregue->isChecked() ? CtrSolicitacoes::kEntregue
                  : RadDevolvido->isChecked() ? CtrSolicitacoes::kDevolvido
                                              : QString();
    f.bIgnorarPeriodo = ChkIgnorar->isChecked();
    f.de = GrpPeriodo->Inicio();
    f.ate = GrpPeriodo->Fim();
    f.sNumero = EdtNumero->text();
    m_linhas = CtrSolicitacoes::Lista(m_p, f);
    ModLinhas->removeRows(0, ModLinhas->rowCount());
    // One row for each entry, in list order, because atual uses the grid row as the index into
    // m_linhas.
    for (const QVariantMap& m : m_linhas)
        ModLinhas->appendRow({celulaCtrSol(m.value(s("CHAVE")).toString()), celulaCtrSol(m.value(s("TIPO")).toString()),
                              celulaCtrSol(m.value(s("NUMERO")).toString()),
                              celulaCtrSol(Texto::FormatFloat(s("#,##0.00"), m.value(s("QTD")).toDouble())),
                              celulaCtrSol(m.value(s("CODIGO")).toString()), celulaCtrSol(m.value(s("DESCRICAO")).toString()),
                              celulaCtrSol(m.value(s("SITUACAO")).toString()), celulaCtrSol(dataCtrSol(m.value(s("DATA"))))});
    if (!m_linhas.isEmpty())
        GrdLinhas->setCurrentIndex(ModLinhas->index(0, 0));
    // Called even after a row was selected, because an empty result makes no row current and the
    // old history still has to be cleared.
    mostraDetalhes();
}

// Returns a pointer into m_linhas, valid until the list is replaced, or null with no current row.
// Without a selection the row is -1, which fails the first test.
const QVariantMap* TFrmCtrSolicitacoesEstoque::atual() const
{
    const int linha = GrdLinhas->currentIndex().row();
    return linha >= 0 && linha < m_linhas.size() ? &m_linhas.at(linha) : nullptr;
}

void TFrmCtrSolicitacoesEstoque::mostraDetalhes()
{
    ModDetalhes->removeRows(0, ModDetalhes->rowCount());
    const QVariantMap* m = atual();
    if (!m)
        return;
    // The history is looked up with the order key, the sale key and the request's own key.
    for (const QVariantMap& h :
         CtrSolicitacoes::Historico(m_p, m->value(s("COD_OS")).toInt(), m->value(s("COD_VND")).toInt(), m->value(s("CHAVE")).toInt()))
        ModDetalhes->appendRow({celulaCtrSol(dataCtrSol(h.value(s("CM_DATA")))), celulaCtrSol(h.value(s("CM_TIPO")).toString()),
                                celulaCtrSol(h.value(s("CM_USR_POR")).toString()), celulaCtrSol(h.value(s("CM_USR_PARA")).toString())});
}

// Requires a current row: the result of atual is dereferenced without a test, so callers check it
// first. sTipo is the state to record and sExibe the wording passed along for display.
void TFrmCtrSolicitacoesEstoque::abreSolicitacao(const QString& sTipo, const QString& sExibe)
{
    // A copy, not a pointer, so the values do not depend on m_linhas while the modal window is
    // being opened.
    const QVariantMap m = *atual();
    const int iCodOS = m.value(s("COD_OS")).toInt();
    // The origin follows from the order key: 0 or less, which includes a null value, gives
    // "VENDA", and 1 or more gives "OS".
    Janelas::AbreModal(s("TFrmSolicitacaoEstoque"), m_p, this,
                       {{"iCodPk", m.value(s("CHAVE")).toInt()},
                        {"iCodOS", iCodOS},
                        {"iCodVnd", m.value(s("COD_VND")).toInt()},
                        {"iNumOrig", m.value(s("NUMERO")).toInt()},
                        {"sTipo", sTipo},
                        {"sTipoExibe", sExibe},
                        {"sTipoOrig", iCodOS < 1 ? s("VENDA") : s("OS")}});
    Filtra();
}

// Accepts only a request still in kSolicitado, so one already delivered or returned can't be
// delivered again from here.
void TFrmCtrSolicitacoesEstoque::Entregue()
{
    const QVariantMap* m = atual();
    if (!m) {
        m_p.Mensagens().Aviso(s("Nenhuma solicitação selecionda."), kAviso);
        return;
    }
    // Trimmed, so padding around the stored text does not make the comparison fail.
    if (m->value(s("SITUACAO")).toString().trimmed() != CtrSolicitacoes::kSolicitado) {
        m_p.Mensagens().Aviso(
            s("É necessário que o produto esteja com o status: SOLICITADO para ser marcado como entregue(retirado)."), kAviso);
        return;
    }
    if (!m_p.TemAutorizacao(232))
        return;
    abreSolicitacao(CtrSolicitacoes::kEntregue, s("ENTREGAR"));
}

// Refuses only what is already returned. A request can therefore go from requested to returned
// without having been marked as delivered.
void TFrmCtrSolicitacoesEstoque::Devolvido()
{
    const QVariantMap* m = atual();
    if (!m) {
        m_p.Mensagens().Aviso(s("Nenhuma solicitação selecionda."), kAviso);
        return;
    }
    if (m->value(s("SITUACAO")).toString().trimmed() == CtrSolicitacoes::kDevolvido) {
        m_p.Mensagens().Aviso(s("Esse produto já consta como DEVOLVIDO."), kPergunta);
        return;
    }
    if (!m_p.TemAutorizacao(233))
        return;
    abreSolicitacao(CtrSolicitacoes::kDevolvido, s("DEVOLVER"));
}

// Has no condition on the situation: a request in any state can be deleted after the confirmation
// and authorization 234.
void TFrmCtrSolicitacoesEstoque::Apagar()
{
    const QVariantMap* m = atual();
    if (!m) {
        m_p.Mensagens().Aviso(s("Nenhuma solicitação selecionda."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar a solicitação selecionada?"), kPergunta))
        return;
    if (!m_p.TemAutorizacao(234))
        return;
    // The three keys are read through m here, before Filtra replaces the list it points into.
    CtrSolicitacoes::Apaga(m_p, m->value(s("COD_OS")).toInt(), m->value(s("COD_VND")).toInt(), m->value(s("CHAVE")).toInt());
    Filtra();
}
