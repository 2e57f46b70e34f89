/*
 * Builds the requisition window, keeps its two grids in step and starts the write-off, CSV and
 * print actions. Filtra turns the state of the widgets into a filter, stores the query result in
 * m_linhas and rebuilds ModReq from it row by row. Atual maps the current grid row back to a key
 * through that list, and the items, the write-off and the printing start from that key. The first
 * showEvent prepares the period and the name lists before it runs the first query. The printer
 * choice and the Bematech configuration are saved in done.
 */
#include "purchasing/FrmCtrReqProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "orders/ImpOsJanela.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/BotaoAjuda.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"
#include "purchasing/ReqProd.h"
#include "purchasing/ReqProdImp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrReqProd);


namespace {

// Returns the pointer it was given, so a widget is created, named and assigned in one expression.
template <class W>
W* nomeadoCtrReq(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// One list serves both the restore in the constructor and the save in done, so the two handle the
// same settings. The names are the object names given to the three printer radio buttons.
QList<TDMPrincipal::TItemStorage> storageCtrReq()
{
    QList<TDMPrincipal::TItemStorage> l;
    for (const char* n : {"RadTinta", "RadBema", "RadDaruma"})
        l.append({s(n), s("tradiobutton"), s("Checked")});
    return l;
}

// A null or invalid value gives an empty cell. In the format, MM is the month; mm would mean
// minutes.
QString dataCtrReq(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(s("dd/MM/yyyy")) : QString(); }

} // namespace

// m_ctr is declared before m_p and so is initialised first. It therefore takes the parameter,
// because m_p is not bound yet at that point.
TFrmCtrReqProd::TFrmCtrReqProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_ctr(principal), m_p(principal)
{
    setObjectName(s("FrmCtrReqProd"));
    setWindowTitle(s("CONTROLE DE REQUISICÕES DE PRODUTOS"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QVBoxLayout(grpFiltro);
    RadTodas = nomeadoCtrReq(new QRadioButton(s("Todas"), grpFiltro), "RadTodas");
    RadAberto = nomeadoCtrReq(new QRadioButton(s("Em Aberto"), grpFiltro), "RadAberto");
    RadBaixadas = nomeadoCtrReq(new QRadioButton(s("Baixadas"), grpFiltro), "RadBaixadas");
    RadRequisitadas = nomeadoCtrReq(new QRadioButton(s("Requisitadas"), grpFiltro), "RadRequisitadas");
    // The default filter. The buttons are connected to clicked, which a setChecked does not emit,
    // so setting it here does not start a query while the grids are still missing.
    RadRequisitadas->setChecked(true);
    for (QRadioButton* r : {RadTodas, RadAberto, RadBaixadas, RadRequisitadas}) {
        lf->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFrmCtrReqProd::Filtra);
    }
    topo->addWidget(grpFiltro);

    GrpPeriodo = new TGrupoPeriodo(m_p, this, false, s("até"));
    GrpPeriodo->setObjectName(s("GrpPeriodo"));
    ChkDataBaixa = nomeadoCtrReq(new QCheckBox(s("Com base na data de baixa"), GrpPeriodo), "ChkDataBaixa");
    ChkIgnorar = nomeadoCtrReq(new QCheckBox(s("Ignorar período"), GrpPeriodo), "ChkIgnorar");
    auto* lp = new QVBoxLayout;
    lp->addWidget(GrpPeriodo);
    lp->addWidget(ChkDataBaixa);
    lp->addWidget(ChkIgnorar);
    topo->addLayout(lp);
    for (QCheckBox* c : {ChkDataBaixa, ChkIgnorar})
        connect(c, &QCheckBox::clicked, this, &TFrmCtrReqProd::Filtra);
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmCtrReqProd::Filtra);

    auto* grpPesq = new QGroupBox(s("PESQUISA"), this);
    auto* lq = new QFormLayout(grpPesq);
    EdtNumReq = nomeadoCtrReq(new QLineEdit(grpPesq), "EdtNumReq");
    EdtNumOs = nomeadoCtrReq(new QLineEdit(grpPesq), "EdtNumOs");
    CmbRequerente = nomeadoCtrReq(new QComboBox(grpPesq), "CmbRequerente");
    CmbRetPor = nomeadoCtrReq(new QComboBox(grpPesq), "CmbRetPor");
    CmbBaixadaPor = nomeadoCtrReq(new QComboBox(grpPesq), "CmbBaixadaPor");
    lq->addRow(s("Nº da requisição"), EdtNumReq);
    lq->addRow(s("Nº da OS"), EdtNumOs);
    lq->addRow(s("Requerente"), CmbRequerente);
    lq->addRow(s("Retirada Por"), CmbRetPor);
    lq->addRow(s("Baixada Por"), CmbBaixadaPor);
    for (QLineEdit* e : {EdtNumReq, EdtNumOs})
        connect(e, &QLineEdit::returnPressed, this, &TFrmCtrReqProd::Filtra);
    for (QComboBox* c : {CmbRequerente, CmbRetPor, CmbBaixadaPor}) {
        c->setMinimumWidth(160);
        // activated comes only from a choice by the user, so filling the lists and setting index 0
        // in showEvent does not run Filtra once per combo.
        connect(c, &QComboBox::activated, this, &TFrmCtrReqProd::Filtra);
    }
    topo->addWidget(grpPesq);
    lay->addLayout(topo);

    // The order of these twelve headers must match the order of the cells that Filtra appends.
    ModReq = new QStandardItemModel(0, 12, this);
    ModReq->setHorizontalHeaderLabels({s("Nº"), s("Data Requisição"), s("Data Baixa"), s("Nº OS/Venda"), s("Situação"), s("Requerente"),
                                       s("Retirada Por"), s("Baixada Por"), s("Observação"), s("Veículo"), s("Placa"), s("Tipo")});
    GrdReq = nomeadoCtrReq(new QTableView(this), "GrdReq");
    GrdReq->setModel(ModReq);
    GrdReq->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdReq->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdReq->verticalHeader()->hide();
    // Column 11 is "Tipo". It is hidden in the grid only and stays in ModReq, the model that the
    // CSV button hands over.
    GrdReq->setColumnHidden(11, true);
    lay->addWidget(GrdReq, 3);
    // Has to come after GrdReq is created, since the pointer is null until then.
    GrpPeriodo->DefineDestinoEnter(GrdReq);

    ModItens = new QStandardItemModel(0, 5, this);
    ModItens->setHorizontalHeaderLabels({s("Qtd. Requisitada"), s("Qtd. Retirada"), s("Un."), s("Código"), s("Descrição")});
    GrdItens = nomeadoCtrReq(new QTableView(this), "GrdItens");
    GrdItens->setModel(ModItens);
    GrdItens->verticalHeader()->hide();
    GrdItens->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(GrdItens, 2);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to a different object.
    connect(GrdReq->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraItens(); });
    connect(GrdReq, &QTableView::doubleClicked, this, &TFrmCtrReqProd::BtnBaixarClick);

    auto* lb = new QHBoxLayout;
    BtnBaixar = nomeadoCtrReq(new QPushButton(s(" Baixar selecionada"), this), "BtnBaixar");
    BtnCSV = nomeadoCtrReq(new QPushButton(s("Salvar em CSV      "), this), "BtnCSV");
    lb->addWidget(BtnBaixar);
    lb->addWidget(BtnCSV);
    lb->addStretch();
    RadTinta = nomeadoCtrReq(new QRadioButton(s("Jato de Tinta/Laser"), this), "RadTinta");
    RadBema = nomeadoCtrReq(new QRadioButton(s("Bematech"), this), "RadBema");
    RadDaruma = nomeadoCtrReq(new QRadioButton(s("Daruma"), this), "RadDaruma");
    // These three have the window as parent while the status buttons belong to grpFiltro, so Qt
    // keeps the two sets exclusive independently. The restore at the end of the constructor comes
    // later and can replace this default.
    RadTinta->setChecked(true);
    CmbConfigMp = nomeadoCtrReq(new QComboBox(this), "CmbConfigMp");
    CmbConfigMp->setMinimumWidth(150);
    Button1 = nomeadoCtrReq(new QPushButton(s("..."), this), "Button1");
    Button1->setFixedWidth(Button1->fontMetrics().horizontalAdvance(Button1->text()) + 24);
    btnimp = nomeadoCtrReq(new QPushButton(s("Imprimir selecionada "), this), "btnimp");
    for (QWidget* w : std::initializer_list<QWidget*>{RadTinta, RadBema, RadDaruma, CmbConfigMp, Button1, btnimp})
        lb->addWidget(w);
    lb->addWidget(CriaBotaoAjuda(m_p, this, {163}));
    lay->addLayout(lb);
    // Push buttons in a QDialog are auto-default. Without this, Enter in a number field would run
    // the filter and could also press one of these buttons.
    for (QPushButton* b : {BtnBaixar, BtnCSV, Button1, btnimp})
        b->setAutoDefault(false);
    resize(1000, 640);

    connect(BtnBaixar, &QPushButton::clicked, this, &TFrmCtrReqProd::BtnBaixarClick);
    connect(btnimp, &QPushButton::clicked, this, &TFrmCtrReqProd::btnimpClick);
    connect(BtnCSV, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*ModReq, m_p.Mensagens(), this); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        Janelas::AbreModal(s("TFrmConfigsBematech"), m_p, this);
        // The configurations may have changed in the window just closed, so the combo is loaded
        // again and the code that done passes on is renewed with it.
        iCodCtrImpMP = ImpOsJanela::CarregaConfigMP(m_p, ReqProdImp::kTipoImpressao, CmbConfigMp);
    });
    m_p.RestauraStorage(this, storageCtrReq());
}

TFrmCtrReqProd::~TFrmCtrReqProd() = default;

// Prepares the data once, at the first display. Later shows return early, because addItems appends
// and would repeat each name in the combos.
void TFrmCtrReqProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    iCodCtrImpMP = ImpOsJanela::CarregaConfigMP(m_p, ReqProdImp::kTipoImpressao, CmbConfigMp);
    GrpPeriodo->Inicia();
    const QList<QPair<QComboBox*, const char*>> nomes = {
        {CmbRequerente, "CM_NOM_USR_REQ"}, {CmbRetPor, "CM_RET_POR"}, {CmbBaixadaPor, "CM_NOM_USR_BAX"}};
    for (const auto& [cmb, coluna] : nomes) {
        cmb->addItems(m_ctr.Nomes(s(coluna)));
        cmb->setCurrentIndex(0);
    }
    // Comes last because the filter reads the period and the current text of the three combos
    // prepared above.
    Filtra();
}

// Runs the query and rebuilds the requisition grid. m_filtrando makes a call that arrives during a
// running one return at once, so the list and the model are not rebuilt halfway through. Each path
// after the flag is set must reach the line that clears it.
void TFrmCtrReqProd::Filtra()
{
    if (m_filtrando)
        return;
    m_filtrando = true;
    CtrReqProd::TFiltro f;
    // Requisitadas is the fallback: it is chosen whenever none of the other three buttons is
    // checked.
    f.situacao = RadTodas->isChecked()      ? CtrReqProd::TSituacao::Todas
                 : RadAberto->isChecked()   ? CtrReqProd::TSituacao::EmAberto
                 : RadBaixadas->isChecked() ? CtrReqProd::TSituacao::Baixadas
                                            : CtrReqProd::TSituacao::Requisitadas;
    f.sNumReq = EdtNumReq->text();
    f.sNumOs = EdtNumOs->text();
    f.sRequerente = CmbRequerente->currentText();
    f.sRetiradaPor = CmbRetPor->currentText();
    f.sBaixadaPor = CmbBaixadaPor->currentText();
    f.bIgnorarPeriodo = ChkIgnorar->isChecked();
    f.bDataBaixa = ChkDataBaixa->isChecked();
    f.de = GrpPeriodo->Inicio();
    f.ate = GrpPeriodo->Fim();
    m_linhas = m_ctr.Filtra(f);
    // Written back from f after the query, so the fields show the numbers as the filter holds them
    // at that moment.
    EdtNumReq->setText(f.sNumReq);
    EdtNumOs->setText(f.sNumOs);
    ModReq->removeRows(0, ModReq->rowCount());
    for (const QVariantMap& m : m_linhas) {
        // Row n of the model is entry n of m_linhas, which Atual depends on; sorting or skipping
        // rows in only one of them would select the wrong key. The last cell tells the origin: a
        // CM_COD_OS of 57 gives "OS", while 0 or null gives "VENDA".
        ModReq->appendRow(
            {CriaCelulaLeitura(m.value(s("CM_COD_REQ")).toString(), true),
             CriaCelulaLeitura(dataCtrReq(m.value(s("CM_DAT_REQ")))), CriaCelulaLeitura(dataCtrReq(m.value(s("CM_DAT_BAX")))),
             CriaCelulaLeitura(m.value(s("NUMERO")).toString(), true), CriaCelulaLeitura(m.value(s("SITUACAO")).toString()),
             CriaCelulaLeitura(m.value(s("CM_NOM_USR_REQ")).toString()), CriaCelulaLeitura(m.value(s("CM_RET_POR")).toString()),
             CriaCelulaLeitura(m.value(s("CM_NOM_USR_BAX")).toString()), CriaCelulaLeitura(m.value(s("CM_OBS")).toString()),
             CriaCelulaLeitura(m.value(s("CM_VEC")).toString()), CriaCelulaLeitura(m.value(s("CM_PLC_VEC")).toString()),
             CriaCelulaLeitura(m.value(s("CM_COD_OS")).toInt() > 0 ? s("OS") : s("VENDA"))});
    }
    if (!m_linhas.isEmpty())
        GrdReq->setCurrentIndex(ModReq->index(0, 0));
    // Also needed when the result is empty: no row becomes current then, and this call clears the
    // items of the previous selection.
    mostraItens();
    m_filtrando = false;
}

// With no current index the row is -1 and the result is 0, which the callers treat as no
// selection. With three rows loaded, row 2 gives the key of the third entry.
int TFrmCtrReqProd::Atual() const
{
    const int linha = GrdReq->currentIndex().row();
    return linha >= 0 && linha < m_linhas.size() ? m_linhas.at(linha).value(s("CM_COD_REQ")).toInt() : 0;
}

// Runs on each change of the current row and at the end of Filtra. The old items go first, so with
// no current requisition the lower grid stays empty.
void TFrmCtrReqProd::mostraItens()
{
    ModItens->removeRows(0, ModItens->rowCount());
    const int k = Atual();
    if (k <= 0)
        return;
    for (const ReqProd::TItem& i : ReqProd::TReqProd(m_p).Itens(k))
        ModItens->appendRow({CriaCelulaLeitura(Texto::FormatFloat(s("#,##0.00"), i.dReq), true),
                             CriaCelulaLeitura(Texto::FormatFloat(s("#,##0.00"), i.dBax), true), CriaCelulaLeitura(i.sUnidade),
                             CriaCelulaLeitura(i.sCodigo), CriaCelulaLeitura(i.sDescricao)});
}

// Reached from the button and from a double click on the grid.
void TFrmCtrReqProd::BtnBaixarClick()
{
    const int k = Atual();
    if (k <= 0) {
        m_p.Mensagens().Informacao(s("Nenhuma requisição selecionada."), kInformacao);
        return;
    }
    // Read again by key instead of trusting the grid, whose row may be older than a write-off made
    // elsewhere. A requisition that can't be read gets the same message as one already written
    // off.
    const std::optional<ReqProd::TRequisicao> req = ReqProd::TReqProd(m_p).Le(k);
    if (!req || req->sStatus == ReqProd::kBaixada) {
        m_p.Mensagens().Informacao(s(ReqProd::TReqProd::kJaBaixada), kInformacao);
        return;
    }
    if (!m_p.TemAutorizacao(121))
        return;
    Janelas::AbreModal(s("TFrmBaixaReqProd"), m_p, this, {{"iCodReq", k}});
    // The list is queried again however the modal window was closed.
    Filtra();
}

// Applies the status rule first, then chooses the printer path. Only kRequisitada passes, also
// under the filters that list other statuses.
void TFrmCtrReqProd::btnimpClick()
{
    IMensagens& msg = m_p.Mensagens();
    const int k = Atual();
    if (k <= 0) {
        msg.Informacao(s("Nenhuma requisição selecionada para ser impressa."), kInformacao);
        return;
    }
    const std::optional<ReqProd::TRequisicao> req = ReqProd::TReqProd(m_p).Le(k);
    if (!req || req->sStatus != ReqProd::kRequisitada) {
        msg.Informacao(s("Você só pode imprimir requisições marcadas como \"REQUISITADA\"."), kInformacao);
        return;
    }
    const auto janela = ReqProdImp::TJanela::Controle;
    // Only the Bematech path needs a configuration name, so an empty combo stops the printing here
    // and not for the other two printers.
    if (RadBema->isChecked()) {
        if (CmbConfigMp->currentText().trimmed().isEmpty()) {
            msg.Aviso(s("Selecione a configuração(Bematech) desse computador."), kAviso);
            CmbConfigMp->setFocus();
            return;
        }
        // The same janela value goes to the loading and to the printing, so both work for this
        // window.
        ReqProdImp::ImprimeBematech(m_p, ReqProdImp::Carrega(m_p, k, janela), janela, CmbConfigMp->currentText());
    } else if (RadDaruma->isChecked())
        ReqProdImp::ImprimeDaruma(m_p, ReqProdImp::Carrega(m_p, k, janela));
    else
        ReqProdImp::ImprimeTinta(m_p, k, this);
}

// accept and reject both end here in a QDialog, so the settings are saved however the window is
// closed. The code loaded with the configurations goes back together with the chosen name.
void TFrmCtrReqProd::done(int r)
{
    ImpOsJanela::GravaConfigMP(m_p, CmbConfigMp->currentText().trimmed(), iCodCtrImpMP);
    m_p.GuardaStorage(this, storageCtrReq());
    QDialog::done(r);
}
