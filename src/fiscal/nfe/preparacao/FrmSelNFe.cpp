/*
 * Obtains the access key of an NF-e in one of two ways: from a row of the issued documents or from
 * an XML file. On the first page each filter change runs Filtra, which refills m_docs and the grid
 * together, and each change of row runs mostraOrigens to list that document's origins. On the
 * second page CarregaArquivo fills the fields, and the key is later read back from EdtChave. Both
 * ways store the key in m_chave and then accept the dialog; without a key they warn and leave it
 * open.
 */
#include "fiscal/nfe/preparacao/FrmSelNFe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelNFe);

namespace {

// The view does not take ownership of the model, which the constructor parents to the dialog.
// Sorting stays off, and it must for GridNFe, whose row number is used as an index into m_docs.
QTableView* gradeSelNFe(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A missing date gives an empty cell instead of an error text.
QString dataSelNFe(const QDate& d)
{
    return d.isValid() ? d.toString(s("dd/MM/yyyy")) : QString();
}

} // namespace

// Builds both pages, sets the starting filters, connects the signals and only then queries. The
// initial values of the period and the combos are set before the connections, so they do not each
// start a query through Filtra.
TFrmSelNFe::TFrmSelNFe(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmSelNFe"));
    setWindowTitle(s("Selecionar NF-e"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    PageControl = cria<QTabWidget>(this, "PageControl");

    // ---- "EMITIDA PELO SISTEMA" ----
    auto* pagSistema = new QWidget;
    EdtDestinatario = cria<QLineEdit>(pagSistema, "EdtDestinatario");
    Periodo = new TGrupoPeriodo(m_p, pagSistema, false, s("até"));
    Periodo->sAvisoFim = s("A data de ATÉ não pode ser maior que a data \"DE\".");
    // The cast is unchecked: it holds only while the layout of TGrupoPeriodo is a QBoxLayout.
    static_cast<QBoxLayout*>(Periodo->layout())->insertWidget(0, new QLabel(s("Mês"), Periodo));
    Periodo->datapickini->setToolTip(s("<com base na data de emissão>"));
    Periodo->Datapickfim->setToolTip(s("<com base na data de emissão>"));
    CmbStatus = cria<QComboBox>(pagSistema, "CmbStatus");
    // The position of each item is cast to TStatusFiltro in filtro(), so the order here must
    // follow the enum: "Canceladas", for one, is sent as 2. CmbOperacao is tied to TOperacaoFiltro
    // in the same way.
    CmbStatus->addItems({s("Todas"), s("Autorizadas"), s("Canceladas"), s("Denegadas"), s("Preparadas / Enviadas")});
    CmbOperacao = cria<QComboBox>(pagSistema, "CmbOperacao");
    CmbOperacao->addItems({s("Saída"), s("Entrada"), s("Ambas")});
    CmbOperacao->setCurrentIndex(2);

    // The 12 columns are filled by position in Filtra, so a column added or moved here must be
    // added or moved there too.
    QryCabNFE = new QStandardItemModel(0, 12, this);
    QryCabNFE->setHorizontalHeaderLabels({s("CM_COD_DANFE"), s("Emissão"), s("Ambiente"), s("Destinatário"),
                                          s("Protocolo"), s("Entrada/Saída"), s("Natureza da operação"), s("Nº NF-e"),
                                          s("Série"), s("Total"), s("Chave"), s("Status")});
    GridNFe = gradeSelNFe(pagSistema, "GridNFe", QryCabNFE);
    // The document code stays in the model but out of sight; code that sets the current cell has
    // to use another column.
    GridNFe->hideColumn(0);
    QryDetalhes = new QStandardItemModel(0, 6, this);
    QryDetalhes->setHorizontalHeaderLabels({s("ORIGEM"), s("NUMERO"), s("CLIENTE"), s("VEICULO"), s("PLACA"), s("OBS")});
    GridDetalhes = gradeSelNFe(pagSistema, "GridDetalhes", QryDetalhes);
    BtnSelecionar = CriaBotao(pagSistema, "BtnSelecionar", s("Selecionar"));

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(s("Destinatário:"), pagSistema), 0, 0);
    filtros->addWidget(EdtDestinatario, 0, 1, 1, 3);
    filtros->addWidget(Periodo, 1, 0, 1, 4);
    filtros->addWidget(new QLabel(s("Status:"), pagSistema), 1, 4);
    filtros->addWidget(CmbStatus, 1, 5);
    filtros->addWidget(new QLabel(s("Operação:"), pagSistema), 1, 6);
    filtros->addWidget(CmbOperacao, 1, 7);
    auto* vSistema = new QVBoxLayout(pagSistema);
    vSistema->addLayout(filtros);
    vSistema->addWidget(GridNFe, 3);
    vSistema->addWidget(GridDetalhes, 1);
    auto* bSistema = new QHBoxLayout;
    bSistema->addStretch();
    bSistema->addWidget(BtnSelecionar);
    vSistema->addLayout(bSistema);
    // The page was created without a parent; addTab hands it to the tab widget, which then deletes
    // it.
    PageControl->addTab(pagSistema, s("EMITIDA PELO SISTEMA"));

    // ---- "ARQUIVO XML" ----
    auto* pagXml = new QWidget;
    BtnArquivo = CriaBotao(pagXml, "BtnArquivo", s("Selecione o arquivo XML"));
    MemoXML = cria<QPlainTextEdit>(pagXml, "MemoXML");
    MemoXML->setReadOnly(true);
    auto* campos = new QGridLayout;
    int iCampo = 0;
    // Places three label and field pairs per row, over six grid columns, in the order of the
    // calls. EdtNatOpe is the fifth call, so iCampo is 4: row 4 / 3 = 1, label in column (4 % 3) *
    // 2 = 2, field in column 3. The pointer is taken by reference, so the call also sets the
    // member.
    const auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = CriaSomenteLeitura(pagXml, nome);
        campos->addWidget(new QLabel(rotulo, pagXml), iCampo / 3, (iCampo % 3) * 2);
        campos->addWidget(e, iCampo / 3, (iCampo % 3) * 2 + 1);
        ++iCampo;
    };
    campo(EdtModelo, "EdtModelo", s("Modelo"));
    campo(EdtSerie, "EdtSerie", s("Série"));
    campo(EdtNumero, "EdtNumero", s("Nº NF-e"));
    campo(EdtChave, "EdtChave", s("Chave NF-e"));
    campo(EdtNatOpe, "EdtNatOpe", s("Natureza da Operação"));
    campo(EdtAmbiente, "EdtAmbiente", s("Ambiente"));
    campo(EdtFinalidade, "EdtFinalidade", s("Finalidade"));
    campo(EdtFormaPgt, "EdtFormaPgt", s("Forma de Pagamento"));
    campo(EdtFrete, "EdtFrete", s("Frete"));
    campo(EdtBC, "EdtBC", s("BC ICMS"));
    campo(EdtICMS, "EdtICMS", s("VALOR ICMS"));
    campo(EdtBCST, "EdtBCST", s("BC ICMS ST"));
    campo(EdtST, "EdtST", s("VLR. BC ICMS ST"));
    campo(EdtDesc, "EdtDesc", s("DESCONTOS"));
    campo(EdtSeg, "EdtSeg", s("SEGURO"));
    campo(EdtVFrete, "EdtVFrete", s("FRETE"));
    campo(EdtProd, "EdtProd", s("VLR. PROD + SV"));
    campo(EdtCOFINS, "EdtCOFINS", s("COFINS"));
    campo(EdtPIS, "EdtPIS", s("PIS"));
    campo(EdtIPI, "EdtIPI", s("IPI"));
    campo(EdtII, "EdtII", s("II"));
    campo(EdtNF, "EdtNF", s("TOTAL NF-e"));
    campo(EdtOutro, "EdtOutro", s("OUTROS"));
    BtnSelecionarXml = CriaBotao(pagXml, "BtnSelecionarXml", s("Selecionar"));
    auto* vXml = new QVBoxLayout(pagXml);
    vXml->addWidget(BtnArquivo, 0, Qt::AlignLeft);
    vXml->addWidget(MemoXML, 1);
    vXml->addLayout(campos);
    auto* bXml = new QHBoxLayout;
    bXml->addStretch();
    bXml->addWidget(BtnSelecionarXml);
    vXml->addLayout(bXml);
    PageControl->addTab(pagXml, s("ARQUIVO XML"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl);
    resize(1000, 600);

    // The period starts on the server's month.
    Periodo->Inicia(RelogioFiscal::Hoje(m_p));
    Periodo->DefineDestinoEnter(GridNFe);

    // The recipient does not filter while it is being typed, only on Enter; yet text not confirmed
    // still counts when another filter changes, because filtro() reads the field each time.
    connect(EdtDestinatario, &QLineEdit::returnPressed, this, &TFrmSelNFe::Filtra);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmSelNFe::Filtra);
    connect(CmbStatus, &QComboBox::currentIndexChanged, this, &TFrmSelNFe::Filtra);
    connect(CmbOperacao, &QComboBox::currentIndexChanged, this, &TFrmSelNFe::Filtra);
    connect(GridNFe, &QAbstractItemView::doubleClicked, this, &TFrmSelNFe::BtnSelecionarClick);
    LigaEnterNaGrade(GridNFe, [this] { BtnSelecionarClick(); });
    // The selection model exists only since setModel; giving the grid another model would create a
    // new one and lose this connection.
    connect(GridNFe->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmSelNFe::mostraOrigens);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelNFe::BtnSelecionarClick);
    connect(BtnArquivo, &QPushButton::clicked, this, &TFrmSelNFe::BtnArquivoClick);
    connect(BtnSelecionarXml, &QPushButton::clicked, this, &TFrmSelNFe::BtnSelecionarXmlClick);
    Filtra();
}

// Queries again on each show, so documents issued since the window was built or last shown appear.
void TFrmSelNFe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Filtra();
    TrazAFrenteDepois(this, 100);
}

// Reads the widgets only; sAmbiente is left for Filtra to fill, since it comes from the database.
SelNFe::TFiltro TFrmSelNFe::filtro() const
{
    SelNFe::TFiltro f;
    f.sDestinatario = EdtDestinatario->text();
    f.dDe = Periodo->Inicio();
    f.dAte = Periodo->Fim();
    f.status = static_cast<SelNFe::TStatusFiltro>(CmbStatus->currentIndex());
    f.operacao = static_cast<SelNFe::TOperacaoFiltro>(CmbOperacao->currentIndex());
    return f;
}

// Runs the query, then rebuilds the grid so that row n always shows m_docs[n]. The selection code
// depends on that match.
void TFrmSelNFe::Filtra()
{
    SelNFe::TFiltro f = filtro();
    // Emptied before the query, so if the lambda stops before its last assignment the grid ends up
    // empty and not with results of the earlier filter.
    m_docs.clear();
    TentaCadastro(m_p, [&] {
        // The environment is read from the configuration on each query, so a change to it takes
        // effect without reopening the window.
        f.sAmbiente = CarregaConfigNFe(m_p.DBAUTO()).sAmbiente;
        m_docs = SelNFe::Filtra(m_p.DBAUTO(), f);
    });
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QryCabNFE->setRowCount(0);
    for (const SelNFe::TDocumento& d : std::as_const(m_docs)) {
        // A null total leaves the cell blank, while zero shows as 0,00; 1234.5 becomes 1.234,50.
        // The conversion to double serves display only.
        const QString sTotal = d.vTotal.isNull() ? QString() : br.toString(d.vTotal.toDouble(), 'f', 2);
        QryCabNFE->appendRow({CriaCelulaLeitura(QString::number(d.iCodDanfe), true), CriaCelulaLeitura(dataSelNFe(d.dEmissao)),
                              CriaCelulaLeitura(QString::number(d.iTipAmb)), CriaCelulaLeitura(d.sRazao),
                              CriaCelulaLeitura(dataSelNFe(d.dProtocolo)), CriaCelulaLeitura(dataSelNFe(d.dEntSai)),
                              CriaCelulaLeitura(d.sNatOpe), CriaCelulaLeitura(d.iNumero > 0 ? QString::number(d.iNumero) : QString(), true),
                              CriaCelulaLeitura(d.sSerie), CriaCelulaLeitura(sTotal, true), CriaCelulaLeitura(d.sChave),
                              CriaCelulaLeitura(d.sStatus)});
    }
    if (!m_docs.isEmpty())
        GridNFe->setCurrentIndex(QryCabNFE->index(0, 1));
    // Needed when nothing was found: no row becomes current then, and this call leaves the origins
    // grid empty.
    mostraOrigens();
}

// The size test covers the time in Filtra when m_docs is already empty but the grid still holds
// its old rows. In that case, as with no current row, the result is -1.
int TFrmSelNFe::linhaAtual() const
{
    const QModelIndex i = GridNFe->currentIndex();
    return i.isValid() && i.row() < m_docs.size() ? i.row() : -1;
}

// Clears first, so the origins of the previous document never remain beside a new row, even if the
// query gives nothing.
void TFrmSelNFe::mostraOrigens()
{
    QryDetalhes->setRowCount(0);
    const int i = linhaAtual();
    if (i < 0)
        return;
    QList<SelNFe::TOrigem> origens;
    TentaCadastro(m_p, [&] { origens = SelNFe::Origens(m_p.DBAUTO(), m_docs.at(i).iCodDanfe); });
    for (const SelNFe::TOrigem& o : std::as_const(origens))
        QryDetalhes->appendRow({CriaCelulaLeitura(o.sOrigem), CriaCelulaLeitura(o.sNumero, true), CriaCelulaLeitura(o.sCliente),
                                CriaCelulaLeitura(o.sVeiculo), CriaCelulaLeitura(o.sPlaca), CriaCelulaLeitura(o.Obs())});
}

// Reached by the button, a double click or Enter in the grid. A row without a key is refused,
// because the key is all that this window stores of the document.
void TFrmSelNFe::BtnSelecionarClick()
{
    const int i = linhaAtual();
    if (i < 0) {
        m_p.Mensagens().Aviso(s("Nenhuma NF-e na grade para ser selecionada."), kAviso);
        return;
    }
    const QString sChave = m_docs.at(i).sChave;
    if (sChave.isEmpty()) {
        m_p.Mensagens().Aviso(s("A NF-e selecionada está com a chave de acesso em branco.."), kAviso);
        return;
    }
    m_chave = sChave;
    accept();
}

// Cancelling returns before CarregaArquivo, so a file loaded earlier stays on the page with its
// key.
void TFrmSelNFe::BtnArquivoClick()
{
    QFileDialog dlg(this, s("Selecione o arquivo XML"));
    dlg.setObjectName(s("OpenDialogXml"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(s("Arquivo XML (*.xml *.XML)"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    CarregaArquivo(dlg.selectedFiles().constFirst());
}

// Returns true only when the file was read as an NF-e and the page filled; each refusal shows its
// own warning and returns false.
bool TFrmSelNFe::CarregaArquivo(const QString& sCaminho)
{
    if (!sCaminho.toLower().contains(s("xml"))) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um arquivo do TIPO *.XML."), kAviso);
        return false;
    }
    QFile f(sCaminho);
    if (!f.exists()) {
        m_p.Mensagens().Aviso(s("O arquivo selecionado não foi encontrado."), kAviso);
        return false;
    }
    m_p.Mensagens().Aguarde(QString());
    // A file that exists but cannot be opened reaches LeXml as an empty array, and its answer
    // decides the outcome.
    const QByteArray xml = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    SelNFe::TDadosXml d;
    QString sErro;
    const bool bOk = SelNFe::LeXml(xml, d, sErro);
    // The wait ends before the result is tested, so both outcomes close it and the warning does
    // not appear under it.
    m_p.Mensagens().FimAguarde();
    if (!bOk) {
        // A file that is no NF-e changes nothing on the page.
        m_p.Mensagens().Aviso(sErro, kAviso);
        return false;
    }
    MemoXML->setPlainText(QString::fromUtf8(xml));
    sChaveNFE = d.sChave;
    // Pairs each field with its value, so the order here need not follow the layout. A field added
    // to the page must be added here as well, or it keeps its old text when another file is
    // loaded. EdtVFrete takes the freight amount and EdtFrete the freight mode.
    const QList<QPair<QLineEdit*, QString>> valores{
        {EdtModelo, d.sModelo},   {EdtChave, d.sChave},       {EdtNatOpe, d.sNatOpe},   {EdtAmbiente, d.sAmbiente},
        {EdtFinalidade, d.sFinalidade}, {EdtFormaPgt, d.sFormaPgt}, {EdtSerie, d.sSerie}, {EdtNumero, d.sNumero},
        {EdtBC, d.sBC},           {EdtICMS, d.sICMS},         {EdtBCST, d.sBCST},       {EdtST, d.sST},
        {EdtProd, d.sProd},       {EdtVFrete, d.sVFrete},     {EdtSeg, d.sSeg},         {EdtDesc, d.sDesc},
        {EdtII, d.sII},           {EdtIPI, d.sIPI},           {EdtPIS, d.sPIS},         {EdtCOFINS, d.sCOFINS},
        {EdtOutro, d.sOutro},     {EdtNF, d.sNF},             {EdtFrete, d.sModFrete}};
    for (const auto& v : valores)
        v.first->setText(v.second);
    return true;
}

// Uses the key on the page, not sChaveNFE. Before a first successful load EdtChave is empty, and
// the warning is shown.
void TFrmSelNFe::BtnSelecionarXmlClick()
{
    const QString sChave = zvAuxiliar::CaracteresDaChave(EdtChave->text());
    if (sChave.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhuma chave de NF-e selecionada."), kAviso);
        return;
    }
    m_chave = sChave;
    accept();
}
