/*
 * Lists SAT CF-e documents by period, status and recipient, and offers printing, export, e-mail
 * and cancelling for them. Filtra() reads the filter widgets and calls lista(), which queries
 * through TCtrSAT, fills Grid and, in the same row order, m_chaves with the document keys. The row
 * actions turn the current row into a key with CodSelecionado() and leave the work to TCtrSAT,
 * while the list actions use m_chaves or the grid's contents. lista() also remembers the filter it
 * applied, so that a rejected date can be undone and an export can repeat the same query.
 */
#include "fiscal/sat/FrmCtrSAT.h"

#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/FrmDMImpCtrSAT.h"
#include "fiscal/sat/FrmPrepDocSAT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QUrl>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrSAT);

// Builds the window and ends with the first query, from the first of the current month to today.
// Filtra() has to come last, since it reads the filters and writes to Grid and LblTotal.
TFrmCtrSAT::TFrmCtrSAT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrSAT"));
    setWindowTitle(s("CONTROLE DE SAT CF-e"));
    auto* lay = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    // The server's date, so the starting period does not depend on this computer's clock.
    const QDate hoje = m_p.DataServidor();
    EdtDe = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    EdtDe->setObjectName(QStringLiteral("EdtDe"));
    EdtDe->setCalendarPopup(true);
    EdtAte = new QDateEdit(hoje, this);
    EdtAte->setObjectName(QStringLiteral("EdtAte"));
    EdtAte->setCalendarPopup(true);
    CmbSituacao = new QComboBox(this);
    CmbSituacao->setObjectName(QStringLiteral("CmbSituacao"));
    CmbSituacao->addItem(s("Todos"), QString());
    CmbSituacao->addItem(s("Emitidos"), Codigo(TSituacaoSat::Emitido));
    CmbSituacao->addItem(s("Cancelados"), Codigo(TSituacaoSat::Cancelado));
    CmbSituacao->addItem(s("Preparados"), Codigo(TSituacaoSat::Preparado));
    EdtDestinatario = new QLineEdit(this);
    EdtDestinatario->setObjectName(QStringLiteral("EdtDestinatario"));
    // Upper-cases while typing. setText() moves the cursor to the end, so its position is saved
    // and restored; otherwise a letter inserted mid-word would send the next one to the end.
    // setText() does not emit textEdited, so the handler does not call itself.
    connect(EdtDestinatario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = EdtDestinatario->cursorPosition();
        EdtDestinatario->setText(t.toUpper());
        EdtDestinatario->setCursorPosition(cursor);
    });
    CmbMes = new QComboBox(this);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"), s("Julho"), s("Agosto"),
                      s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    // Items run from 0 and months from 1: March is month 3 and index 2. MesChange() and
    // DataEditada() rely on the same offset.
    CmbMes->setCurrentIndex(hoje.month() - 1);
    filtros->addWidget(new QLabel(s("Mês"), this));
    filtros->addWidget(CmbMes);
    filtros->addWidget(new QLabel(s("De"), this));
    filtros->addWidget(EdtDe);
    filtros->addWidget(new QLabel(s("até"), this));
    filtros->addWidget(EdtAte);
    filtros->addWidget(new QLabel(s("Situação:"), this));
    filtros->addWidget(CmbSituacao);
    filtros->addWidget(new QLabel(s("Destinatário:"), this));
    filtros->addWidget(EdtDestinatario, 1);
    lay->addLayout(filtros);
    // The seven columns match, in order, the seven texts lista() builds for a row; a column added
    // here needs its text there. Sorting is left off, and has to stay so while m_chaves is looked
    // up by row number.
    Grid = new QTableWidget(0, 7, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({s("Nome"), s("CPF/CNPJ"), s("Número"), s("Data"), s("Ambiente"), s("Situação"), s("Valor CF-e")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(Grid, 1);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopGrid = new QMenu(Grid);
    PopGrid->setObjectName(QStringLiteral("PopGrid"));
    connect(PopGrid->addAction(s("Salvar *.XML do SAT CF-e")), &QAction::triggered, this, [this] { SalvaXmlClick(false); });
    connect(PopGrid->addAction(s("Salvar *.XML do CANCELAMENTO do SAT CF-e")), &QAction::triggered, this,
            [this] { SalvaXmlClick(true); });
    connect(PopGrid->addAction(s("Imprimir")), &QAction::triggered, this, &TFrmCtrSAT::BtnImprimirClick);
    // The position arrives in viewport coordinates, which exclude the header, so it is mapped from
    // the viewport and not from Grid.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopGrid->popup(Grid->viewport()->mapToGlobal(p)); });
    LblTotal = new QLabel(this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    lay->addWidget(LblTotal);
    auto* botoes = new QHBoxLayout;
    auto* lista = new QHBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it, names it
    // and puts it in the given row.
    const auto botaoEm = [this](QHBoxLayout* onde, QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        onde->addWidget(b);
    };
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) { botaoEm(botoes, b, nome, texto); };
    const auto botaoLista = [&](QPushButton*& b, const char* nome, const QString& texto) { botaoEm(lista, b, nome, texto); };
    botao(BtnImprimir, "BtnImprimir", s("Imprimir CF-e"));
    botao(BtnSalvarPDF, "BtnSalvarPDF", s("Salvar em PDF"));
    botao(BtnEmail, "BtnEmail", s("Enviar CF-e por e-mail"));
    auto* menuEmail = new QMenu(BtnEmail);
    const QStringList destinos = {s("Para e-mail sped do destinatario"), s("Para e-mail cadastro da empresa"),
                                  s("Para outro e-mail (informar manualmente)")};
    // The position in destinos is what EmailClick() casts to TCtrSAT::TDestino, so the order of
    // these texts must follow that enum. i is captured by value because the loop variable is gone
    // when the action fires.
    for (int i = 0; i < destinos.size(); ++i)
        connect(menuEmail->addAction(destinos[i]), &QAction::triggered, this, [this, i] { EmailClick(i); });
    BtnEmail->setMenu(menuEmail);
    botao(BtnCancelar, "BtnCancelar", s("Cancelar  último CF-e"));
    botao(BtnConfiguracoes, "BtnConfiguracoes", s("Configurações"));
    // Puts the list buttons right below the total. The layout holds the filters at 0, Grid at 1
    // and LblTotal at 2, so the row goes in at 3; botoes is added later and ends up beneath it.
    lay->insertLayout(lay->indexOf(LblTotal) + 1, lista);
    botaoLista(BtnImprimirRelacao, "BtnImprimirRelacao", s("Imprimir Relação"));
    botaoLista(BtnCSV, "BtnCSV", s("Salvar em *. CSV"));
    botaoLista(BtnGerarArquivo, "BtnGerarArquivo", s("Gerar arquivo"));
    botaoLista(BtnExtrairLog, "BtnExtrairLog", s("Extrair LOG"));
    BtnInstrucoes = new QToolButton(this);
    BtnInstrucoes->setObjectName(QStringLiteral("BtnInstrucoes"));
    BtnInstrucoes->setText(s("Instruções"));
    BtnInstrucoes->setPopupMode(QToolButton::InstantPopup);
    auto* menuInstrucoes = new QMenu(BtnInstrucoes);
    const QList<QPair<QString, int>> topicos = {{s("Cancelar um SAT CF-e"), 30},
                                                {s("Configurar o SAT CF-e"), 165},
                                                {s("Consultar/Gerar/Imprimir relatório de controle de SAT CF-e"), 272},
                                                {s("Gerar relação de XML"), 352},
                                                {s("Selecionar/ Definir impressora Bematech para emissão de SAT CF-E"), 193}};
    // The topic number goes into the page address, so 30 gives "?id=30". It is copied by an
    // init-capture because a structured binding cannot be captured by plain name before C++20.
    for (const auto& [texto, topico] : topicos)
        connect(menuInstrucoes->addAction(texto), &QAction::triggered, this, [this, topico = topico] {
            // The maker's site is a setting; a page that does not open is told.
            const QUrl url = Instalacao::PaginaDoSite(s("/passoapasso/passoapasso.php?id=%1").arg(topico));
            if (!url.isValid() || !QDesktopServices::openUrl(url))
                m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
        });
    BtnInstrucoes->setMenu(menuInstrucoes);
    lista->addWidget(BtnInstrucoes);
    lista->addStretch(1);
    botoes->addStretch(1);
    botao(BtnFechar, "BtnFechar", s("Fechar"));
    lay->addLayout(botoes);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrSAT::BtnImprimirClick);
    connect(BtnSalvarPDF, &QPushButton::clicked, this, &TFrmCtrSAT::BtnSalvarPDFClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCtrSAT::BtnCancelarClick);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmCtrSAT::BtnConfiguracoesClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TFrmCtrSAT::GridDblClick);
    connect(BtnGerarArquivo, &QPushButton::clicked, this, &TFrmCtrSAT::BtnGerarArquivoClick);
    connect(BtnExtrairLog, &QPushButton::clicked, this, &TFrmCtrSAT::BtnExtrairLogClick);
    connect(BtnImprimirRelacao, &QPushButton::clicked, this, &TFrmCtrSAT::BtnImprimirRelacaoClick);
    connect(BtnCSV, &QPushButton::clicked, this, &TFrmCtrSAT::BtnCSVClick);
    // activated answers the user's choice and not setCurrentIndex(), which lets DataEditada() move
    // CmbMes without starting MesChange().
    connect(CmbSituacao, &QComboBox::activated, this, &TFrmCtrSAT::Filtra);
    connect(CmbMes, &QComboBox::activated, this, &TFrmCtrSAT::MesChange);
    // editingFinished also comes when the field merely loses focus, so DataEditada() may run with
    // the date unchanged and simply query again.
    connect(EdtDe, &QDateEdit::editingFinished, this, [this] { DataEditada(EdtDe); });
    connect(EdtAte, &QDateEdit::editingFinished, this, [this] { DataEditada(EdtAte); });
    // Typing a recipient does not query by itself. The text takes effect on Enter or with the next
    // call to Filtra() for another reason, so the box can differ from what the grid shows.
    connect(EdtDestinatario, &QLineEdit::returnPressed, this, &TFrmCtrSAT::Filtra);
    resize(980, 560);
    m_p.LigaPrevineFormHide(this);
    Filtra();
}

void TFrmCtrSAT::Filtra()
{
    lista(EdtDe->date(), EdtAte->date(), CmbSituacao->currentData().toString(), EdtDestinatario->text());
}

// Runs the query and rebuilds everything derived from it: rows, keys, total and remembered filter.
// These are replaced together so that the actions act on what is displayed.
void TFrmCtrSAT::lista(const QDate& de, const QDate& ate, const QString& sSituacao, const QString& sDestinatario)
{
    const QList<QVariantMap> linhas = TCtrSAT(m_p).Lista(de, ate, sSituacao, sDestinatario);
    m_chaves.clear();
    Grid->setRowCount(int(linhas.size()));
    qint64 total = 0;
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantMap& l = linhas[r];
        m_chaves << l.value(s("CM_COD_SAT_CFE")).toInt();
        // Summed as whole cents, so repeated addition gathers no binary rounding error: 0.10 and
        // 0.20 add up as 10 + 20 = 30. The double below serves the cell's text and not the total.
        total += Dinheiro::Centavos(l.value(s("CM_TOT_CFE")));
        const QStringList c = {l.value(s("CM_NOME_DEST")).toString(), l.value(s("CM_CPF_CNPJ")).toString(),
                               l.value(s("CM_NUM_CFE")).toString(), l.value(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")),
                               TCtrSAT::Ambiente(l.value(s("CM_TIP_AMB")).toString()),
                               TCtrSAT::Situacao(l.value(s("CM_STA_TUS")).toString()),
                               Texto::FormatFloat(s("#,##0.00"), l.value(s("CM_TOT_CFE")).toDouble())};
        for (int k = 0; k < c.size(); ++k)
            Grid->setItem(r, k, new QTableWidgetItem(c[k]));
    }
    LblTotal->setText(s("TOTAL EM CF-e: ") + TextoTotal(total));
    // The filter as applied, kept for DataEditada() and BtnGerarArquivoClick(). The latter passes
    // these same members in by reference; they are read by the query first, and assigning them to
    // themselves changes nothing.
    m_deAnterior = de;
    m_ateAnterior = ate;
    m_sSituacaoAplicada = sSituacao;
    m_sDestinatarioAplicado = sDestinatario;
    m_total = total;
}

// Gives the key of the current row, or -1 when there is none. The upper bound also covers a row
// number beyond the keys now held.
int TFrmCtrSAT::CodSelecionado() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < m_chaves.size() ? m_chaves[r] : -1;
}

// The key may be -1 here; it is passed on as it is, without a message from this window.
void TFrmCtrSAT::BtnImprimirClick() { TCtrSAT(m_p).Imprime(CodSelecionado(), this); }

// A preset sCaminhoPDF skips the dialog. With no row selected the dialog is skipped as well, and
// SalvaPDF() receives -1.
void TFrmCtrSAT::BtnSalvarPDFClick()
{
    const int k = CodSelecionado();
    TCtrSAT ctr(m_p);
    QString caminho = sCaminhoPDF;
    if (caminho.isEmpty() && k >= 0) {
        caminho = QFileDialog::getSaveFileName(this, s("Salvar em PDF"), ctr.NomePDF(k), s("Documento *.pdf (*.pdf)"));
        if (caminho.isEmpty())
            return;
        // The extension is compared without regard to case: "nota.pdf" and "nota.PDF" stay as they
        // are, while "nota" becomes "nota.PDF".
        if (!caminho.endsWith(s(".pdf"), Qt::CaseInsensitive))
            caminho += s(".PDF");
    }
    ctr.SalvaPDF(k, caminho);
}

// iDestino is the menu position set in the constructor. Destino() turns the choice into an
// address, and an empty one means nothing is sent.
void TFrmCtrSAT::EmailClick(int iDestino)
{
    const int k = CodSelecionado();
    TCtrSAT ctr(m_p);
    const auto destino = static_cast<TCtrSAT::TDestino>(iDestino);
    QString digitado = sEmailDigitado;
    // The address is asked for just for the manual destination, and not without a selected row.
    // Cancelling the input gives an empty text, which Destino() receives like any other.
    if (destino == TCtrSAT::TDestino::Outro && digitado.isEmpty() && k >= 0)
        digitado = QInputDialog::getText(this, s("Informe o e-mail"), s("INFORMAR"));
    const QString para = ctr.Destino(k, destino, digitado);
    if (!para.isEmpty())
        ctr.EnviaPorEmail(k, para);
}

void TFrmCtrSAT::BtnCancelarClick()
{
    // An empty list refuses it too, though the last issued CF-e is not the selected one.
    if (m_chaves.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum CF-e selecionado."), kAviso);
        return;
    }
    TCtrSAT(m_p).CancelarUltimo();
    // Queried again whatever the outcome, so the grid shows the stored status.
    Filtra();
}

// The permission check belongs to the caller, as the settings window does not make it itself;
// GridDblClick() goes through here for the same reason.
void TFrmCtrSAT::BtnConfiguracoesClick()
{
    if (TConfigSAT::PodeAbrir(m_p))
        Janelas::AbreModal(s("TFrmConfigSAT"), m_p, this);
}

// Opens the preparation window for the current row, once the settings row exists and the document
// is not cancelled. The checks run in that order, and the first that fails ends the action.
void TFrmCtrSAT::GridDblClick()
{
    const int k = CodSelecionado();
    if (k < 0)
        return;
    IMensagens& msg = m_p.Mensagens();
    if (!TConfigSAT::Existe(m_p)) {
        msg.Informacao(s("Necessário configurar o SAT CF-e antes de utilizar essa função."), kInformacao);
        // Opening the settings does not resume the action: the user double-clicks again after
        // configuring.
        BtnConfiguracoesClick();
        return;
    }
    // The status is read from the table and not from the grid, which may be out of date if the
    // document was cancelled elsewhere since the last query. Trimming keeps padding in the column
    // from upsetting the comparison.
    const QString sta =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {k}).toString().trimmed();
    if (sta == Codigo(TSituacaoSat::Cancelado)) {
        msg.Aviso(s("Esse SAT CF-e foi cancelado. Necessário acessar a origem do SAT CF-e para criar um novo documento e "
                    "reenviá-la(com um novo número/correções etc)."),
                  kAviso);
        return;
    }
    TFrmPrepDocSAT w(m_p, this);
    // The key has to be set before exec(), which returns once the window is closed.
    w.DefineCodSAT(k);
    w.exec();
    Filtra();
}

QString TFrmCtrSAT::TextoTotal(qint64 centavos) { return Texto::FormatFloat(s("#,##0.00"), Dinheiro::Reais(centavos)); }

// iMes is the combo's index, from 0; the year comes from EdtDe. Index 1 with 2024 gives
// 01/02/2024, then one month on and one day back gives 29/02/2024, so month lengths and leap years
// need no table. Setting the dates from code does not emit editingFinished, so DataEditada() does
// not see the moment when one date is new and the other old.
void TFrmCtrSAT::MesChange(int iMes)
{
    const QDate ini(EdtDe->date().year(), iMes + 1, 1);
    EdtDe->setDate(ini);
    EdtAte->setDate(ini.addMonths(1).addDays(-1));
    Filtra();
}

// Checks the period after either date is edited; campo tells which one, for the message and for
// the date to restore. Equal dates are accepted as a one-day period.
void TFrmCtrSAT::DataEditada(QDateEdit* campo)
{
    if (EdtDe->date() > EdtAte->date()) {
        m_p.Mensagens().Aviso(campo == EdtDe ? s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")
                                             : s("A data de ATÉ não pode ser maior que a data \"DE\"."),
                              kAviso);
        // Goes back to the date of the last query, so the filters agree with the grid again. With
        // 01/03 to 15/03 listed, entering 20/03 in EdtDe brings back 01/03 and leaves EdtAte
        // alone.
        campo->setDate(campo == EdtDe ? m_deAnterior : m_ateAnterior);
        return;
    }
    // The combo follows the start date, even when the period spans several months: 10/03 to 05/05
    // shows March.
    CmbMes->setCurrentIndex(EdtDe->date().month() - 1);
    Filtra();
}

// Exports every document in the list, not just the selected row. Declining the question or the
// folder dialog leaves before anything is queried or written.
void TFrmCtrSAT::BtnGerarArquivoClick()
{
    if (!m_p.Mensagens().Pergunta(s("Essa opção gera a relação de arquivos XML referente aos SAT CF-e \"autorizados\" e "
                                    "\"cancelados\" selecionadas na grade.\rDeseja gerar o arquivo?"),
                                  kPergunta))
        return;
    QString pasta = sPastaArquivos;
    if (pasta.isEmpty())
        pasta = QFileDialog::getExistingDirectory(this, s("Selecione o diretório onde criar os arquivos"));
    if (pasta.isEmpty())
        return;
    // The list's own filter asked again: the rows' state as it is now, but never a search typed
    // and not applied, which would export what the grid does not show.
    lista(m_deAnterior, m_ateAnterior, m_sSituacaoAplicada, m_sDestinatarioAplicado);
    // m_chaves was refilled by the query just above, so the keys belong to the rows now in the
    // grid.
    TCtrSAT(m_p).GerarArquivos(m_chaves, pasta);
}

void TFrmCtrSAT::BtnExtrairLogClick()
{
    QString caminho = sCaminhoLog;
    if (caminho.isEmpty()) {
        // The third argument proposes the file name; with the default suffix below, accepting it
        // gives "LOG_SAT.txt".
        QFileDialog d(this, s("Selecione onde salvar o arquivo"), s("LOG_SAT"), s("Log do sat (*.txt)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(s("txt"));
        // The question about an existing file is the rule's, not the dialog's.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return;
        caminho = d.selectedFiles().first();
    }
    TCtrSAT(m_p).ExtrairLog(caminho);
}

// Prints the whole list. The keys and the total come from the last query, and the period from the
// date fields.
void TFrmCtrSAT::BtnImprimirRelacaoClick()
{
    if (m_chaves.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum SAT CF-e selecionado!"), kAviso);
        return;
    }
    TFrmDMImpCtrSAT imp(m_p);
    imp.codigos = m_chaves;
    imp.sDatIni = EdtDe->date().toString(s("dd/MM/yyyy"));
    imp.sDatFim = EdtAte->date().toString(s("dd/MM/yyyy"));
    imp.sTotal = TextoTotal(m_total);
    // When this callback is set it receives the finished report in place of the printer, and
    // nothing is printed.
    if (MostraRelacao) {
        MostraRelacao(imp);
        return;
    }
    // A false result with no error text is passed over in silence; a warning appears when there is
    // a text to show.
    if (!imp.Imprimir(this) && !imp.Erro().isEmpty())
        m_p.Mensagens().Aviso(imp.Erro(), kAviso);
}

// Writes the grid's model, so the file holds the formatted texts on screen and not the raw column
// values. The path in sCaminhoCSV decides which overload runs.
void TFrmCtrSAT::BtnCSVClick()
{
    if (sCaminhoCSV.isEmpty())
        Texto::GeraCSV(*Grid->model(), m_p.Mensagens(), this);
    else
        Texto::GeraCSV(*Grid->model(), sCaminhoCSV, m_p.Mensagens());
}

// Serves both menu entries: bCancelamento picks the cancellation's XML instead of the document's
// own, and has to go to TemXml(), NomeXml() and SalvaXml() alike so that all three speak of the
// same file.
void TFrmCtrSAT::SalvaXmlClick(bool bCancelamento)
{
    const int k = CodSelecionado();
    TCtrSAT ctr(m_p);
    // Checked before the dialog, so the user is not asked for a place to save an XML that does not
    // exist.
    if (!ctr.TemXml(k, bCancelamento))
        return;
    QString caminho = sCaminhoXml;
    if (caminho.isEmpty()) {
        QFileDialog d(this, s("Selecione onde salvar o arquivo"), ctr.NomeXml(k, bCancelamento), s("Arquivo do SAT CF-e (*.xml)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(s("xml"));
        // As with the log, an existing file raises no question in the dialog; the chosen path goes
        // to SalvaXml() as it is.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return;
        caminho = d.selectedFiles().first();
    }
    ctr.SalvaXml(k, bCancelamento, caminho);
}
