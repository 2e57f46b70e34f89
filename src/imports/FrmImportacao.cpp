/*
 * Runs a catalogue import from one dialog: it picks the layout and the file, checks them, makes a
 * restore point, records the import as pending and hands the work to TImportacao. A fresh import
 * (BtnImportaClick) and a resumed one (TimerContinuaTimer) meet in executa, which passes this
 * window as the IRetornoImportacao that receives progress and questions. Those callbacks pump the
 * event loop, so import, undo and resume share m_bRodando, held by a TOcupado for as long as the
 * handler lasts. The undo depends on the restore point that BtnImportaClick makes before the first
 * record is written.
 */
#include "imports/FrmImportacao.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "imports/Catalogos.h"
#include "imports/FrmPergunta.h"
#include "imports/PontoRestauracao.h"
#include "maintenance/Backup.h"
#include "maintenance/BaixaLyt.h"
#include "ui/Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmImportacao);

namespace {
// Asked by a fresh import and by a resume. A No leaves the fresh import unstarted, while on a
// resume it also erases the pending record.
const char* const kConfirmaImportacao =
    "Após iniciada a importação o programa terá que concluir o processo, essa operação pode demorar, dependendo do "
    "tamanho do arquivo selecionado. Caso você utilize o programa em REDE é necessário FECHAR o programa nas ESTAÇÕES "
    "durante a importação. Deseja iniciar a importação agora?";
const char* const kSucessoImportacao =
    "Importação concluida com sucesso.\rIMPORTANTE: Verifique seu cadastro de peças antes de continuar a utilizar o "
    "programa, caso encontre alguma anormalidade retone a essa janela e clique no botão DESFAZER.";
// Takes the place of kSucessoImportacao only when the layout has bAtuPre set and its kind is XLS.
const char* const kSucessoPlanilha =
    "Atualização concluída com sucesso.\rIMPORTANTE: Verifique seu cadastro de peças antes de continuar a utilizar o "
    "programa, caso encontre alguma anormalidade retoner a essa janela e clique no botão DESFAZER.";
} // namespace

// The widget pointers have no default value in the header, so none of them may be used before the
// line here that creates it.
TFrmImportacao::TFrmImportacao(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmImportacao"));
    setWindowTitle(s("IMPORTAÇÃO DE DADOS"));
    principal.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    CmbLyts = cria<QComboBox>(this, "CmbLyts");
    BtnCriaLayOut = CriaBotao(this, "BtnCriaLayOut", s("Criar um modelo"));
    auto* linhaLyt = new QHBoxLayout;
    linhaLyt->addWidget(CmbLyts, 1);
    linhaLyt->addWidget(BtnCriaLayOut);
    form->addRow(s("Selecione o modelo"), linhaLyt);
    EdtCaminho = CriaSomenteLeitura(this, "EdtCaminho");
    Btnopen = CriaBotao(this, "Btnopen", s("..."));
    auto* linhaArq = new QHBoxLayout;
    linhaArq->addWidget(EdtCaminho, 1);
    linhaArq->addWidget(Btnopen);
    form->addRow(s("Selecione o arq. do qual serão importados os dados (*.txt, *.xls, *.csv)"), linhaArq);
    lay->addLayout(form);
    ChkInat = cria<QCheckBox>(this, "ChkInat");
    ChkInat->setText(s("Importar as peças novas como inativas"));
    lay->addWidget(ChkInat);

    auto* botoes = new QHBoxLayout;
    BtnImporta = CriaBotao(this, "BtnImporta", s("Importar"));
    BtnDesfaz = CriaBotao(this, "BtnDesfaz", s("Desfazer"));
    BtnZAVOR = CriaBotao(this, "BtnZAVOR", s("Catálogo ZAVOR"));
    BtnCHG = CriaBotao(this, "BtnCHG", s("Catálogo CHG"));
    auto* menuChg = new QMenu(BtnCHG);
    QAction* importarChg = menuChg->addAction(s("Importar produtos"));
    importarChg->setObjectName(s("Importarprodutos1"));
    // With a menu set, pressing the button opens the menu; the work therefore hangs on the
    // action's triggered signal, and BtnCHG itself has no clicked connection.
    BtnCHG->setMenu(menuChg);
    botoes->addWidget(BtnImporta);
    botoes->addWidget(BtnDesfaz);
    botoes->addStretch(1);
    botoes->addWidget(BtnZAVOR);
    botoes->addWidget(BtnCHG);
    lay->addLayout(botoes);

    lblAgora = cria<QLabel>(this, "lblAgora");
    Gauge1 = cria<QProgressBar>(this, "Gauge1");
    // Progress is counted in thousandths: 250 fills a quarter of the bar, and Registro takes 1000
    // as the end of the run.
    Gauge1->setRange(0, 1000);
    Gauge1->setValue(0);
    lay->addWidget(lblAgora);
    lay->addWidget(Gauge1);
    auto* qtd = new QGroupBox(s("QUANTIDADES"), this);
    auto* fq = new QFormLayout(qtd);
    lblQtdGer = cria<QLabel>(qtd, "lblQtdGer");
    lblTransf = cria<QLabel>(qtd, "lblTransf");
    lblFalha = cria<QLabel>(qtd, "lblFalha");
    for (QLabel* l : {lblQtdGer, lblTransf, lblFalha})
        l->setText(QStringLiteral("0"));
    fq->addRow(s("REGISTROS NO ARQUIVO: "), lblQtdGer);
    fq->addRow(s("REGISTROS IMPORTADOS: "), lblTransf);
    fq->addRow(s("REGISTROS NÃO IMPORTADOS:"), lblFalha);
    lay->addWidget(qtd);
    Memo1 = cria<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    // Beyond 2000 lines QPlainTextEdit drops the oldest, which bounds the log that a long run
    // appends.
    Memo1->setMaximumBlockCount(2000);
    lay->addWidget(Memo1, 1);
    resize(640, 520);

    connect(BtnCriaLayOut, &QPushButton::clicked, this, &TFrmImportacao::BtnCriaLayOutClick);
    connect(Btnopen, &QPushButton::clicked, this, &TFrmImportacao::BtnopenClick);
    connect(BtnImporta, &QPushButton::clicked, this, &TFrmImportacao::BtnImportaClick);
    connect(BtnDesfaz, &QPushButton::clicked, this, &TFrmImportacao::BtnDesfazClick);
    connect(BtnZAVOR, &QPushButton::clicked, this, &TFrmImportacao::BtnZAVORClick);
    connect(importarChg, &QAction::triggered, this, &TFrmImportacao::Importarprodutos1Click);
    CmbLytsDropDown();
}

// Looks for a pending import on the first show only. The flag is set before the reading, so hiding
// and showing the window again does not repeat the offer. A station never gets it. The one-second
// delay lets the window appear before the question does.
void TFrmImportacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_pendenteVisto)
        return;
    m_pendenteVisto = true;
    TImportacaoPendente pend;
    if (!m_p.bEstacao && TImportacaoPendente::Le(m_p, pend))
        QTimer::singleShot(1000, this, &TFrmImportacao::TimerContinuaTimer);
}

// Rebuilds the list from the database and keeps the selection by its text, since an index may
// point to another layout after a change. If "B" was selected and is gone, the first name is
// taken; with no layouts at all the index is -1 and the current text is empty, which
// BtnImportaClick refuses.
void TFrmImportacao::CmbLytsDropDown()
{
    const QString atual = CmbLyts->currentText();
    CmbLyts->clear();
    CmbLyts->addItems(TLayoutImportacao::Nomes(m_p.DBAUTO()));
    const int i = CmbLyts->findText(atual);
    CmbLyts->setCurrentIndex(i >= 0 ? i : (CmbLyts->count() ? 0 : -1));
}

void TFrmImportacao::BtnZAVORClick()
{
    pedeCatalogo(static_cast<int>(Catalogos::TCatalogo::Zavor));
}

void TFrmImportacao::Importarprodutos1Click()
{
    pedeCatalogo(static_cast<int>(Catalogos::TCatalogo::Chg));
}

// The catalogue travels as an int and is cast back to the enum here, so callers must pass a
// TCatalogo value. A file already on disk goes on through the same timer handler as a pending
// import, a requested download closes this window, and any other result just leaves the list
// refreshed.
void TFrmImportacao::pedeCatalogo(int iCatalogo)
{
    // BtnZAVOR and BtnCHG are not among the controls TOcupado disables, so this check is what
    // turns their clicks away during a run.
    if (m_bRodando)
        return;
    Catalogos::TResultado r = Catalogos::TResultado::Nada;
    try {
        r = Catalogos::Pede(m_p, static_cast<Catalogos::TCatalogo>(iCatalogo));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Aviso(s("Não foi possível gravar o modelo do catálogo:\r") + e.Mensagem(), s("Aviso"));
        return;
    }
    // Pede may have written a layout, and the list has to offer it before the resume selects it by
    // name.
    CmbLytsDropDown();
    if (r == Catalogos::TResultado::ArquivoNoDisco)
        QTimer::singleShot(1000, this, &TFrmImportacao::TimerContinuaTimer);
    else if (r == Catalogos::TResultado::DownloadPedido)
        reject();
}

void TFrmImportacao::BtnCriaLayOutClick()
{
    // The layout register is a window of its own, opened by its class name.
    Janelas::AbreModal(s("TFrmCriaLayout"), m_p, this);
    // Layouts may have been added or deleted in that window; the previous choice survives if its
    // name still exists.
    CmbLytsDropDown();
}

void TFrmImportacao::BtnopenClick()
{
    TLayoutImportacao lyt;
    TLayoutImportacao::Le(m_p.DBAUTO(), CmbLyts->currentText(), lyt);
    // The CSV name and filter are the fallback for any kind other than SPC and XLS. The kind only
    // narrows what the dialog lists; the file chosen is not checked against it here.
    QString nome = s("OpenCsv"), filtro = s("arquivo separado por ; (*.txt)(*.csv) (*.txt *.csv)");
    if (lyt.sTipo == QLatin1String("SPC")) {
        nome = s("Opentxt");
        filtro = s("arquivo de texto(*.txt) (*.txt)");
    } else if (lyt.sTipo == QLatin1String("XLS")) {
        nome = s("OpenXls");
        filtro = s("planilha excel(*.xls) (*.xls *.xlsx)");
    }
    QFileDialog dlg(this, s("Selecione o arquivo"));
    dlg.setObjectName(nome);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(filtro);
    // A cancel leaves the path chosen earlier in EdtCaminho.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    EdtCaminho->setText(dlg.selectedFiles().constFirst());
}

// The run holds the event loop, so without processEvents the label would not repaint until the
// end. The same call also delivers clicks and timers, which is why the handlers test m_bRodando
// first.
void TFrmImportacao::Estado(const QString& sEstado)
{
    lblAgora->setText(sEstado);
    QCoreApplication::processEvents();
}

void TFrmImportacao::Registro(qint64 lidos, qint64 importados, qint64 falhas, int progresso, const QString& sLinha)
{
    // Kept up to date on each call, before the early return below, so it does not lag behind like
    // the labels. At 399 records read and progress 500 the method stops after this line; at 400
    // the labels, the bar and the memo are refreshed too.
    iNmigrados = falhas;
    // Repainted every so many records: the screen costs more than the record.
    if (lidos % 200 != 0 && progresso < 1000)
        return;
    lblQtdGer->setText(QString::number(lidos));
    lblTransf->setText(QString::number(importados));
    lblFalha->setText(QString::number(falhas));
    Gauge1->setValue(progresso);
    Memo1->appendPlainText(sLinha);
    QCoreApplication::processEvents();
}

// The import waits inside this call until the dialog closes. The answers 1 to 4 follow the button
// order set in TFrmPergunta: skip this part, skip all, replace this part, replace all.
int TFrmImportacao::Pergunta(const TPecaPergunta& noEstoque, const TPecaPergunta& noArquivo)
{
    TFrmPergunta perg(noEstoque, noArquivo, this);
    perg.exec();
    iResposta = perg.iResposta;
    return iResposta;
}

namespace {
// The window's work is one at a time: the run lets the screen repaint, and a click or the
// resume's timer then must not start a second one.
struct TOcupado {
    // Refers to the window's own m_bRodando, so the window must outlive this object.
    bool& b;
    QList<QWidget*> controles;
    // Does not nest: an inner instance would clear the flag on its way out while the outer work
    // still ran. Each handler therefore tests the flag and returns before it creates one.
    explicit TOcupado(bool& flag, QList<QWidget*> c) : b(flag), controles(std::move(c))
    {
        b = true;
        for (QWidget* w : controles)
            w->setEnabled(false);
    }
    // Runs on every way out of a handler, early returns and exceptions included, so no path can
    // leave the window locked. The controls are enabled whatever their state was before.
    ~TOcupado()
    {
        b = false;
        for (QWidget* w : controles)
            w->setEnabled(true);
    }
};
} // namespace

// Needs sArquivo set and a TOcupado held by the caller. A fresh import passes 0 for both numbers;
// a resume passes the saved line and the saved answer for all repeated parts. Refused lines alone
// do not make the result false: an interruption, an error or a cancelled row dialog does.
bool TFrmImportacao::executa(const TLayoutImportacao& lyt, qint64 iDesde, int iRespostaTodas)
{
    // A resumed spreadsheet asks for its rows again, because the caller hands over only the line
    // and the answer.
    if (lyt.sTipo == QLatin1String("XLS")) {
        // The row-count dialog of the spreadsheet reader: the rows to read and the title row, as
        // its properties iQtdLin and bTitulo; cancelled, nothing runs.
        std::unique_ptr<QDialog> dados = Janelas::CriaModal(s("TFrmDadosExcel"), m_p, this);
        if (!dados || dados->exec() != QDialog::Accepted)
            return false;
        // property() finds the values by name, and a name that matches nothing yields 0 or false
        // without any error. The strings here and the Q_PROPERTY names in TFrmDadosExcel must
        // change together.
        iQtdLin = dados->property("iQtdLin").toInt();
        bTitulo = dados->property("bTitulo").toBool();
    }
    TImportacao imp(m_p, lyt);
    // ChkInat stays enabled during the run but is read just once, here, so ticking it later does
    // not affect the import under way.
    imp.bInativos = ChkInat->isChecked();
    imp.iQtdLin = iQtdLin;
    imp.bTitulo = bTitulo;
    Memo1->clear();
    setCursor(Qt::WaitCursor);
    // While this line runs, the import calls Estado, Registro, Pergunta and Interrompe back on
    // this window.
    const TImportacao::TResultado r = imp.Executa(sArquivo, *this, iDesde, iRespostaTodas);
    unsetCursor();
    // Registro repaints at multiples of 200, so its last figures can be behind: after 450 records
    // the labels may still show 400. The totals of the result replace them.
    lblQtdGer->setText(QString::number(r.iLidos));
    lblTransf->setText(QString::number(r.iImportados));
    lblFalha->setText(QString::number(r.iNaoImportados));
    iNmigrados = r.iNaoImportados;
    // Tested before bOk so that an interrupted run ends with no error message and no notice of
    // success.
    if (r.bInterrompido)
        return false;
    if (!r.bOk) {
        lblAgora->setText(s("PARADO"));
        m_p.Mensagens().Aviso(r.sErro, s("Aviso"));
        return false;
    }
    Gauge1->setValue(1000);
    // A layout with bAtuPre set skips the stock recalculation. For the others it comes before the
    // lists and notices below.
    if (!lyt.bAtuPre) {
        lblAgora->setText(s("CONCLUÍDO"));
        Janelas::AbreModal(s("TFrmManut"), m_p, this, {{"bManut", true}});
    }
    Memo1->clear();
    // Each refused line with its reason, so the file can be mended and imported again, and each
    // line that came in short of the layout's fields; the memo keeps them all after the notices.
    constexpr int kMostradas = 30;
    // Keeps a message box to a readable size: 45 lines become the first 30 plus "... e mais 15
    // linha(s).", while 30 or fewer are shown whole.
    const auto resumo = [](const QStringList& linhas) {
        QStringList lista = linhas.mid(0, kMostradas);
        if (linhas.size() > kMostradas)
            lista << s("... e mais %1 linha(s).").arg(linhas.size() - kMostradas);
        return lista.join(QLatin1Char('\n'));
    };
    QStringList memo;
    if (!r.recusadas.isEmpty())
        memo << s("Linhas recusadas:") << r.recusadas;
    if (!r.incompletas.isEmpty())
        memo << s("Linhas importadas com campos a menos:") << r.incompletas;
    Memo1->setPlainText(memo.join(QLatin1Char('\n')));
    // The list goes in with the last arg(), after the count, so a "%1" inside a line of the file
    // is not taken for a marker.
    if (!r.recusadas.isEmpty())
        m_p.Mensagens().Aviso(s("%1 linha(s) do arquivo não foram importadas:\n\n%2").arg(r.recusadas.size()).arg(resumo(r.recusadas)),
                              s("Linhas recusadas"));
    if (!r.incompletas.isEmpty())
        m_p.Mensagens().Aviso(s("%1 linha(s) do arquivo têm menos campos que o modelo e foram importadas com os campos que "
                                "faltam vazios:\n\n%2")
                                  .arg(r.incompletas.size())
                                  .arg(resumo(r.incompletas)),
                              s("Linhas com campos a menos"));
    // Also shown when lines were refused, since r.bOk speaks for the run as a whole; the warnings
    // above come first.
    m_p.Mensagens().Informacao(s(lyt.bAtuPre && lyt.sTipo == QLatin1String("XLS") ? kSucessoPlanilha : kSucessoImportacao),
                               s("INFORMAÇÃO - LEIA COM ATENÇÃO"));
    // The window stays open: its counts and its lists are read after the notice, and "DESFAZER"
    // is at hand.
    return true;
}

// The order matters: the checks come first, then the confirmation, the restore point, the pending
// record and the run. Each step that fails returns before the next one, so nothing is recorded as
// pending without a restore point behind it.
void TFrmImportacao::BtnImportaClick()
{
    if (m_bRodando)
        return;
    TOcupado ocupado(m_bRodando, {BtnImporta, BtnDesfaz, BtnCriaLayOut, Btnopen, CmbLyts});
    IMensagens& msg = m_p.Mensagens();
    if (CmbLyts->currentText().trimmed().isEmpty()) {
        msg.Aviso(s("Selecione um modelo, antes de importar os dados."), s("Aviso"));
        CmbLyts->setFocus();
        return;
    }
    if (EdtCaminho->text().trimmed().isEmpty()) {
        msg.Aviso(s("Selecione o arquivo do qual serão importados os dados."), s("Aviso"));
        EdtCaminho->setFocus();
        return;
    }
    sArquivo = EdtCaminho->text().trimmed();
    TLayoutImportacao lyt;
    if (!TLayoutImportacao::Le(m_p.DBAUTO(), CmbLyts->currentText(), lyt)) {
        msg.Aviso(s("O modelo %1 não foi encontrado.").arg(CmbLyts->currentText()), s("Aviso"));
        return;
    }
    // The layout and the file are checked before anything is written or backed up.
    const TImportacao::TRecusa recusa = TImportacao(m_p, lyt).Verifica();
    // An empty sMensagem means the layout was accepted; bParado only decides whether the status
    // label changes too.
    if (!recusa.sMensagem.isEmpty()) {
        if (recusa.bParado)
            lblAgora->setText(s("PARADO"));
        msg.Informacao(recusa.sMensagem, recusa.sTitulo);
        return;
    }
    // isFile() is false for a folder as well as for a missing path, and both get this message.
    if (!QFileInfo(sArquivo).isFile()) {
        msg.Aviso(s("O arquivo %1 não existe.").arg(sArquivo), s("Aviso"));
        return;
    }
    if (QFileInfo(sArquivo).size() == 0) {
        msg.Aviso(s("O arquivo %1 está vazio: nenhuma linha para importar.").arg(sArquivo), s("Aviso"));
        return;
    }
    // Asked after the checks, so nobody confirms an import that would be refused, and before the
    // restore point, so a No leaves nothing written.
    if (!msg.Pergunta(s(kConfirmaImportacao), s("PERGUNTA")))
        return;
    lblAgora->setText(s("GERANDO PONTO DE RESTAURAÇÃO"));
    Memo1->clear();
    QCoreApplication::processEvents();
    QString erro;
    // Must succeed before the first record changes, because BtnDesfazClick has only this point to
    // go back to.
    if (!PontoRestauracao::Gera(m_p, erro)) {
        lblAgora->setText(s("PARADO"));
        msg.Erro(erro + s("\rA importação não foi iniciada."), s("ERRO"));
        return;
    }
    lblAgora->clear();
    // The pending import, from its first line: a run killed half-way goes on at the next start.
    BaixaLyt::RegistraImportacao(m_p, lyt.sNome, sArquivo);
    executa(lyt, 0, 0);
}

void TFrmImportacao::BtnDesfazClick()
{
    if (m_bRodando)
        return;
    TOcupado ocupado(m_bRodando, {BtnImporta, BtnDesfaz, BtnCriaLayOut, Btnopen, CmbLyts});
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Essa operação irá retornar seu banco de dados para o momento antes da última importação de dados. "
                        "Todas as informações cadastradas após a importação serão PERDIDAS. DESEJA CONTINUAR?"),
                      s("PERGUNTA")))
        return;
    // With no restore file the undo ends here, before the database is touched.
    if (!QFileInfo::exists(PontoRestauracao::Arquivo())) {
        msg.Aviso(s("Nenhum ponto de restauração encontrado."), s("Aviso"));
        return;
    }
    Memo1->clear();
    lblAgora->setText(s("DESFAZENDO..."));
    QCoreApplication::processEvents();
    QString erro;
    // The lambda logs each line the restore reports and pumps events so that the memo repaints
    // while Desfaz is still running.
    const bool ok = PontoRestauracao::Desfaz(m_p, erro, [this](const QString& l) {
        Memo1->appendPlainText(l);
        QCoreApplication::processEvents();
    });
    if (!ok) {
        lblAgora->setText(s("PARADO"));
        msg.Erro(s("Não foi possível desfazer a importação: ") + erro, s("ERRO"));
        return;
    }
    msg.Aviso(s("Restauração Efetuada com Sucesso.\rO programa será finalizado. Abra-o novamente para atualizar as "
                "informações."),
              s("Aviso"));
    // Reached only after a successful undo. If the file cannot be opened the step is skipped and
    // the program is still asked to end.
    QFile scan(Instalacao::Arquivo(s("Scan.Txt")));
    if (scan.open(QIODevice::WriteOnly | QIODevice::Truncate))
        scan.write("NotScan\r\n");
    Manutencao::PedeFimDoPrograma();
}

// Reached from showEvent and from pedeCatalogo, a second after either asked for it. The pending
// record is read again because it may have gone in the meantime. No restore point is made here: on
// an import stopped half-way, one taken now would already contain the lines imported before the
// stop.
void TFrmImportacao::TimerContinuaTimer()
{
    if (m_bRodando)
        return;
    TOcupado ocupado(m_bRodando, {BtnImporta, BtnDesfaz, BtnCriaLayOut, Btnopen, CmbLyts});
    IMensagens& msg = m_p.Mensagens();
    TImportacaoPendente pend;
    if (!TImportacaoPendente::Le(m_p, pend))
        return;
    CmbLytsDropDown();
    // A layout deleted since then gives index -1 and an empty selection; the load below goes by
    // pend.sModelo, not by the combo, and reports the problem.
    CmbLyts->setCurrentIndex(CmbLyts->findText(pend.sModelo));
    EdtCaminho->setText(pend.sArquivo);
    // The field shows the path as stored, while the run opens the one Caminho() returns.
    sArquivo = pend.Caminho();
    TLayoutImportacao lyt;
    if (!TLayoutImportacao::Le(m_p.DBAUTO(), pend.sModelo, lyt) || lyt.campos.isEmpty()) {
        // The pending import stays: the next start asks again.
        msg.Aviso(s("Não é possivel importar peças com um modelo sem campos."), s("Aviso"));
        return;
    }
    if (!msg.Pergunta(s(kConfirmaImportacao), s("PERGUNTA"))) {
        // A No is final: without the record, the next showing of the window has nothing to offer.
        TImportacaoPendente::Apaga(m_p);
        return;
    }
    // Goes on from the saved line, and the answer already given for all repeated parts is carried
    // over instead of starting from 0.
    executa(lyt, pend.iLinha, pend.iRespostaTodas);
}
