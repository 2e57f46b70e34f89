/*
 * Makes and restores backups through a set of windows around TBackup, which does the real work. A
 * new backup goes from TFrmNovoBackup to FazBackup, which fills in a progress window, starts its
 * timer and reads bOk after exec(). A restore unpacks the chosen container into the RESTAURAR
 * folder, shows live and stored data side by side in TFrmComparaBck and, once confirmed, passes
 * through RestauraERegistra and RestauraBck to TFrmAuxRestore. The work runs on the interface
 * thread, so callbacks process events to keep the windows painted. Fields of a work window have to
 * be set before its timer fires, and a successful restore asks the program to end.
 */
#include "maintenance/FrmBackup.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/FbApi.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"
#include "ui/Controles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoBackup);

// ---- TFrmFazBackup ------------------------------------------------------------------------------

TFrmFazBackup::TFrmFazBackup(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmFazBackup"));
    setWindowTitle(s("Fazendo Backup"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    LblEtapa = cria<QLabel>(this, "LblEtapa");
    LblEtapa->setText(s("Preparando"));
    Progress = cria<QProgressBar>(this, "Progress");
    // This instance serves only to supply the first maximum of the bar; the run itself uses
    // another one, and its callback sets the maximum again.
    TBackup b(m_p);
    Progress->setRange(0, b.QtdLinhasProgresso());
    Progress->setValue(0);
    auto* lay = new QVBoxLayout(this);
    auto* titulo = new QLabel(s("Fazendo Backup"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(12);
    titulo->setFont(f);
    lay->addWidget(titulo);
    lay->addWidget(LblEtapa);
    lay->addWidget(Progress);
    resize(320, 130);
    // The job starts from a single-shot timer, so exec() is already running and the window can be
    // painted before the long work begins. FazBackup starts it after filling in the fields; the
    // lambda reads sDestino when the timer fires, not when it is connected.
    TimerInicia = new QTimer(this);
    TimerInicia->setObjectName(s("TimerInicia"));
    TimerInicia->setSingleShot(true);
    TimerInicia->setInterval(500);
    connect(TimerInicia, &QTimer::timeout, this, [this] { CriaBackup(sDestino, bZipa); });
}

// Copies the window's fields into the run, does the backup within this call and leaves the outcome
// in bOk and sErro. The window is accepted on failure as well, so the caller has to look at bOk
// and not at the dialog's result.
void TFrmFazBackup::CriaBackup(const QString& destino, bool)
{
    TBackup b(m_p);
    TBackup::TRun run;
    run.sDestino = destino;
    run.sTipo = sTipo;
    run.bPeriodico = bPeriodico;
    // The maximum is set before the value because QProgressBar ignores a value outside its range:
    // going from 100 to 250 steps at position 180, the opposite order would lose the 180.
    // processEvents then repaints the window while the backup holds the thread.
    const TBackup::TResultado r = b.CriaBackup(run, [this](const QString& rotulo, int pos, int maximo) {
        LblEtapa->setText(rotulo);
        Progress->setMaximum(maximo);
        Progress->setValue(pos);
        QApplication::processEvents();
    });
    bOk = r.bOk;
    sErro = r.sErro;
    accept();
}

// Runs a backup from start to end behind a modal progress window and returns whether it succeeded.
// The type decides the final path through DestinoDoTipo and sets the periodic and update flags of
// the window.
bool FazBackup(TDMPrincipal& principal, QWidget* pai, const QString& sTipo, const QString& sDestino, bool bEnviodebackup,
               QString* sFeito)
{
    TBackup b(principal);
    const QString destino = b.DestinoDoTipo(sTipo, sDestino);
    TFrmFazBackup janela(principal, pai);
    janela.sDestino = destino;
    janela.sTipo = sTipo;
    janela.bPeriodico = sTipo == TBackup::kPeriodico;
    janela.bAtualizando = sTipo == TBackup::kAtualizacao;
    janela.bEnviodebackup = bEnviodebackup;
    janela.bZipa = true;
    janela.TimerInicia->start();
    janela.exec();
    // Written before the outcome is tested, so the caller learns the resolved path even when the
    // backup failed.
    if (sFeito)
        *sFeito = destino;
    if (!janela.bOk) {
        // The run has said it could not save; a failure before that is told here.
        if (!janela.sErro.isEmpty() && QFileInfo::exists(destino + QStringLiteral(".tmp")) == false)
            principal.Mensagens().Aviso(s("Não foi possível fazer o backup.\r") + janela.sErro, kAviso);
        return false;
    }
    // Only an embedded installation ends here, and not for an update backup, one made to be sent
    // or the one taken before a restore: those return true with the program still running, so
    // their caller can go on. On a server the decision stays with the caller, as in
    // cxButton1Click.
    if (principal.bEmbarcado && !janela.bAtualizando && !janela.bEnviodebackup && sTipo != TBackup::kBeforeRest) {
        principal.Mensagens().Informacao(s("Backup concluído com sucesso. Sistema será finalizado."), kAviso);
        Manutencao::PedeFimDoPrograma();
    }
    return true;
}

// ---- TFrmAuxRestore -----------------------------------------------------------------------------

TFrmAuxRestore::TFrmAuxRestore(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmAuxRestore"));
    setWindowTitle(s("Restaurando Backup"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    LblEtapa = cria<QLabel>(this, "LblEtapa");
    LblEtapa->setText(s("Preparando"));
    Progress = cria<QProgressBar>(this, "Progress");
    // A range of 0 to 0 makes QProgressBar show a busy indicator; the restore's callback below
    // reports a text but no position.
    Progress->setRange(0, 0);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Restaurando Backup"), this));
    lay->addWidget(LblEtapa);
    lay->addWidget(Progress);
    resize(320, 130);
    TimerInicia = new QTimer(this);
    TimerInicia->setObjectName(s("TimerInicia"));
    TimerInicia->setSingleShot(true);
    TimerInicia->setInterval(500);
    // As in the backup window, the path is read when the timer fires, so RestauraBck can set
    // sBackup after construction and before starting it.
    connect(TimerInicia, &QTimer::timeout, this, [this] { RestauraBackup(sBackup); });
}

// Does the restore within this call, tells the user how it went and closes in both cases, with the
// outcome in bOk. The success notice announces the end of the program, but the request for it
// comes from RestauraBck after exec() returns.
void TFrmAuxRestore::RestauraBackup(const QString& backup)
{
    LblEtapa->setText(s("Restaurando Backup"));
    QApplication::processEvents();
    TBackup b(m_p);
    QString erro;
    // The callback drops the step's text and just lets the window repaint while the restore holds
    // the thread.
    bOk = b.RestauraBck(backup, sInfoBck, erro, [](const QString&) { QApplication::processEvents(); });
    if (!bOk) {
        m_p.Mensagens().Aviso(s("Não foi possível restaurar o backup. O banco de dados atual não foi alterado.\r") + erro,
                              kAviso);
        accept();
        return;
    }
    m_p.Mensagens().Informacao(s("Restauração Efetuada com Sucesso.\rO programa será finalizado. Abra-o novamente "
                                 "para atualizar as informações."),
                               kAviso);
    accept();
}

// Runs the restore window and asks the program to end if it succeeded. After a failure the program
// goes on. It writes no log line itself; callers that want one use RestauraERegistra.
bool RestauraBck(TDMPrincipal& principal, QWidget* pai, const QString& sArquivo, const QString& sInfoBck)
{
    TFrmAuxRestore janela(principal, pai);
    janela.sBackup = sArquivo;
    janela.sInfoBck = sInfoBck;
    janela.TimerInicia->start();
    janela.exec();
    if (janela.bOk)
        Manutencao::PedeFimDoPrograma();
    return janela.bOk;
}

// ---- TFrmComparaBck -----------------------------------------------------------------------------

namespace {
// Builds a read-only table for one side of the comparison. Whole-row, single selection is what
// lets localiza mark the matching line with one setCurrentIndex. setModel does not take ownership;
// the models belong to the window.
QTableView* gradeCompara(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

// Takes over a count the caller has already started, so its time overlaps with the unpacking.
// Without one, the null check below creates it, and from there on the two cases are alike.
// sInfoBck and sPathBck are not parameters: the caller sets them before the event loop runs.
TFrmComparaBck::TFrmComparaBck(TDMPrincipal& principal, QWidget* parent, std::shared_ptr<TContagemAtual> contagem)
    : QDialog(parent), m_p(principal), m_contagem(std::move(contagem))
{
    // Counted while the window waits for its timer, when the caller has not started them.
    if (!m_contagem)
        m_contagem = std::make_shared<TContagemAtual>(m_p);
    setObjectName(s("FrmComparaBck"));
    setWindowTitle(s("Pré-Restauração de Backup"));
    m_p.LigaPrevineFormHide(this);
    m_atual = new QStandardItemModel(0, 2, this);
    m_backup = new QStandardItemModel(0, 2, this);
    for (auto* m : {m_atual, m_backup})
        m->setHorizontalHeaderLabels({s("Tabela"), s("Registros")});

    auto* grpAtual = new QGroupBox(s("INFORMAÇÕES DO BANCO DE DADOS ATUAL"), this);
    LblVersaoAtual = cria<QLabel>(grpAtual, "LblVersaoAtual");
    LblLoginAtual = cria<QLabel>(grpAtual, "LblLoginAtual");
    LblFbAtual = cria<QLabel>(grpAtual, "LblFbAtual");
    GradeAtual = gradeCompara(grpAtual, "GradeAtual", m_atual);
    auto* fa = new QFormLayout;
    fa->addRow(s("Versão do Sistema:"), LblVersaoAtual);
    fa->addRow(s("Login:"), LblLoginAtual);
    fa->addRow(s("Versão do Firebird:"), LblFbAtual);
    auto* la = new QVBoxLayout(grpAtual);
    la->addLayout(fa);
    la->addWidget(new QLabel(s("CONTAGEM DAS TABELAS"), grpAtual));
    la->addWidget(GradeAtual, 1);

    auto* grpBck = new QGroupBox(s("INFORMAÇÕES DO BACKUP"), this);
    LblVersaoBck = cria<QLabel>(grpBck, "LblVersaoBck");
    LblLoginBck = cria<QLabel>(grpBck, "LblLoginBck");
    LblFbBck = cria<QLabel>(grpBck, "LblFbBck");
    LblRazaoBck = cria<QLabel>(grpBck, "LblRazaoBck");
    LblCnpjBck = cria<QLabel>(grpBck, "LblCnpjBck");
    LblDataBck = cria<QLabel>(grpBck, "LblDataBck");
    LblHoraBck = cria<QLabel>(grpBck, "LblHoraBck");
    GradeBackup = gradeCompara(grpBck, "GradeBackup", m_backup);
    auto* fb = new QFormLayout;
    fb->addRow(s("Versão do Sistema:"), LblVersaoBck);
    fb->addRow(s("Login:"), LblLoginBck);
    fb->addRow(s("Versão do Firebird:"), LblFbBck);
    fb->addRow(s("Razão social:"), LblRazaoBck);
    fb->addRow(s("CNPJ:"), LblCnpjBck);
    fb->addRow(s("Data:"), LblDataBck);
    fb->addRow(s("Hora:"), LblHoraBck);
    auto* lb = new QVBoxLayout(grpBck);
    lb->addLayout(fb);
    lb->addWidget(new QLabel(s("CONTAGEM DAS TABELAS"), grpBck));
    lb->addWidget(GradeBackup, 1);

    BitBtn1 = CriaBotao(this, "BitBtn1", s("Restaurar esse backup"));
    BitBtn2 = CriaBotao(this, "BitBtn2", s("Cancelar"));
    // Nothing to restore before the user has both sides to compare.
    BitBtn1->setEnabled(false);
    LblAguarde = cria<QLabel>(this, "LblAguarde");
    LblAguarde->setText(s("Carregando..."));
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(grpAtual);
    paineis->addWidget(grpBck);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LblAguarde);
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(paineis, 1);
    lay->addLayout(botoes);
    resize(900, 600);

    // Cancel also calls accept(), so the dialog's result does not tell whether a restore took
    // place.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmComparaBck::BitBtn1Click);
    // The selection model exists because gradeCompara has already called setModel. Replacing the
    // model would create another selection model and lose this connection, so the counts are
    // reloaded into the same one.
    connect(GradeAtual->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { localiza(); });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(s("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmComparaBck::Carrega);
    // Unlike the timers of the work windows, this one starts in the constructor. The caller sets
    // the paths between construction and exec(), ahead of the moment when Carrega reads sInfoBck.
    Timer1->start();
}

TFrmComparaBck::~TFrmComparaBck() = default;

namespace {
// The description row `codigo` of TAB_CMP_BCK into its labels (razao and the rest only for the backup).
void mostraCabecalho(TDMPrincipal& p, int codigo, QLabel* versao, QLabel* login, QLabel* fbv, QLabel* razao = nullptr,
                     QLabel* cnpj = nullptr, QLabel* dia = nullptr, QLabel* hora = nullptr)
{
    QSqlQuery q(p.DBAUTO());
    q.prepare(QStringLiteral("select * from TAB_CMP_BCK where CM_COD_CMP = ?"));
    q.addBindValue(codigo);
    // With no such row the labels keep what they had.
    if (!q.exec() || !q.next())
        return;
    versao->setText(q.value(QStringLiteral("CM_VER_SAO")).toString());
    login->setText(q.value(QStringLiteral("CM_LOGIN")).toString());
    fbv->setText(q.value(QStringLiteral("CM_VER_FB")).toString());
    // razao stands for the whole optional group: a caller that passes it has to pass cnpj, dia and
    // hora too, as they are used without a test of their own.
    if (razao) {
        razao->setText(q.value(QStringLiteral("CM_RAZ_SOC")).toString());
        cnpj->setText(q.value(QStringLiteral("CM_CNPJ")).toString());
        dia->setText(q.value(QStringLiteral("CM_DAT_BCK")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        hora->setText(q.value(QStringLiteral("CM_HOR_BCK")).toString());
    }
}

// The count rows of `codigo`, ordered by table name, with the catalogue's descriptions.
void mostraContagens(TDMPrincipal& p, int codigo, QStandardItemModel* m)
{
    m->removeRows(0, m->rowCount());
    QSqlQuery q(p.DBAUTO());
    // The left join keeps tables that the catalogue TAB_TABS_BD does not list; their description
    // is null and the table name is shown in its place.
    q.prepare(QStringLiteral("select c.CM_NOM_TAB, c.CM_QTD_LIN, t.CM_DES_CRI from TAB_CONT_TAB_BCK c "
                             "left join TAB_TABS_BD t on t.CM_NOM_TAB = c.CM_NOM_TAB "
                             "where c.CM_COD_CMP = ? order by c.CM_NOM_TAB"));
    q.addBindValue(codigo);
    if (!q.exec())
        return;
    while (q.next()) {
        const QString nome = q.value(0).toString().trimmed();
        const QString descr = q.value(2).toString().trimmed();
        auto* item = new QStandardItem(descr.isEmpty() ? nome : descr);
        // The real table name travels in UserRole because the visible text may be a description.
        // localiza matches the two grids by this hidden name.
        item->setData(nome, Qt::UserRole);
        auto* n = new QStandardItem(q.value(1).toString());
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->appendRow({item, n});
    }
}
} // namespace

// Fills the backup side first, since its data is already on disk, then arranges for the live side
// to follow once the counts end. If loading fails, m_bBackupMostrado stays false and the restore
// button stays disabled, which leaves the user with Cancel.
void TFrmComparaBck::Carrega()
{
    Timer1->stop();
    if (m_bBackupMostrado)
        return;
    try {
        TBackup(m_p).CarregaDadosBackup(sInfoBck, QStringLiteral("BACKUP"));
    } catch (const std::exception& e) {
        m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
        return;
    }
    m_bBackupMostrado = true;
    // Description 2 holds the backup and 1 the live database, matching the "BACKUP" and "ATUAL"
    // loads; the same codes select the count rows.
    mostraCabecalho(m_p, 2, LblVersaoBck, LblLoginBck, LblFbBck, LblRazaoBck, LblCnpjBck, LblDataBck, LblHoraBck);
    mostraContagens(m_p, 2, m_backup);
    if (m_backup->rowCount() > 0)
        GradeBackup->setCurrentIndex(m_backup->index(0, 0));
    // Connected before the look, so counts that end in between are not missed; shown once.
    connect(m_contagem->Trabalho(), &QThread::finished, this, &TFrmComparaBck::mostraAtual, Qt::QueuedConnection);
    // A thread that ended before the connection sends no further signal, so the state is also
    // looked at directly. If it ends between the two lines, mostraAtual is reached twice and the
    // second call returns at bCarregado.
    if (m_contagem->Pronta())
        mostraAtual();
}

// Fills the live side and opens the way to the restore. It does nothing until the backup side is
// shown, nor after it has succeeded once. The button is enabled at the end alone, so an error on
// the way leaves it disabled.
void TFrmComparaBck::mostraAtual()
{
    if (bCarregado || !m_bBackupMostrado)
        return;
    disconnect(m_contagem->Trabalho(), &QThread::finished, this, &TFrmComparaBck::mostraAtual);
    TBackup b(m_p);
    const QString atual = Instalacao::Arquivo(QStringLiteral("InfoAtual.ini"));
    try {
        // The live data is written to an ini file and read back by the same loader as the
        // backup's, so both sides reach the grids through the same tables and can be compared line
        // by line.
        b.DadosDoBackup(atual, *m_contagem);
        b.CarregaDadosBackup(atual, QStringLiteral("ATUAL"));
    } catch (const std::exception& e) {
        LblAguarde->clear();
        m_p.Mensagens().Aviso(QString::fromUtf8(e.what()), kAviso);
        return;
    }
    mostraCabecalho(m_p, 1, LblVersaoAtual, LblLoginAtual, LblFbAtual);
    mostraContagens(m_p, 1, m_atual);
    LblAguarde->setText(s("Concluido"));
    BitBtn1->setEnabled(true);
    // Set before the signal, so whoever receives Carregado already finds the flag true.
    bCarregado = true;
    emit Carregado();
}

// Follows the selection of the live grid: finds the row of the backup grid with the same table
// name and selects it. A table the backup does not have leaves the backup grid's selection where
// it was. The two grids may hold different tables, so row numbers cannot be used to match them.
void TFrmComparaBck::localiza()
{
    const QModelIndex i = GradeAtual->currentIndex();
    if (!i.isValid())
        return;
    const QString nome = m_atual->item(i.row(), 0)->data(Qt::UserRole).toString();
    for (int r = 0; r < m_backup->rowCount(); ++r)
        if (m_backup->item(r, 0)->data(Qt::UserRole).toString() == nome) {
            GradeBackup->setCurrentIndex(m_backup->index(r, 0));
            return;
        }
}

void TFrmComparaBck::BitBtn1Click()
{
    IMensagens& msg = m_p.Mensagens();
    // The versions are compared as the labels show them, and the extra question appears only when
    // they differ. If one side has no version to show and the other does, that counts as a
    // difference as well.
    if (LblFbAtual->text() != LblFbBck->text()
        && !msg.Pergunta(s("Esse backup foi feito em uma versão diferente do firebird. Deseja continuar?"), kPergunta))
        return;
    if (!msg.Pergunta(s("Confirma restauração do backup?"), kPergunta))
        return;
    // A "no" to either question returns above with the window still open. From here the window
    // closes whether the restore worked or not, TFrmAuxRestore having told the result.
    RestauraERegistra(m_p, this, sPathBck, sInfoBck);
    accept();
}

// Restores and, on success alone, adds a line to the text log with the signed-in user's name, the
// file and the time. Both the comparison window and RestauraAntigo restore through here, so each
// way leaves the same trace.
bool RestauraERegistra(TDMPrincipal& principal, QWidget* pai, const QString& sArquivo, const QString& sInfoBck)
{
    // The server's time is read while the database is still open: the restore closes it.
    const QDateTime quando = [&] {
        try {
            // If the server cannot give its time, the clock of this computer is used, so a missing
            // time does not stop the restore.
            return principal.DataHoraServidor();
        } catch (const std::exception&) {
            return QDateTime::currentDateTime();
        }
    }();
    const bool ok = RestauraBck(principal, pai, sArquivo, sInfoBck);
    if (ok)
        Instalacao::AcrescentaLogTxt(TBackup::LinhaLogRestauracao(principal.sLogado, sArquivo, quando));
    return ok;
}

// ---- TFrmNovoBackup -----------------------------------------------------------------------------

TFrmNovoBackup::TFrmNovoBackup(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmNovoBackup"));
    setWindowTitle(s("Backup"));
    m_p.LigaPrevineFormHide(this);
    cxButton1 = CriaBotao(this, "cxButton1", s("Criar Backup"));
    cxButton2 = CriaBotao(this, "cxButton2", s("Restaurar Backup"));
    auto* aviso1 = new QLabel(s("Atenção! Para evitar problemas, ao criar backups direto no pen-drive certifique-se de "
                                "não usar um nome de arquivo que ja exista no pen-drive."),
                              this);
    auto* aviso2 = new QLabel(s("Ao RESTAURAR um backup, lembre-se que os dados NÃO serão adicionados ao dados atuais. "
                                "Os dados atuais serão SUBSTITUIDOS pelos dados contidos no backup."),
                              this);
    aviso1->setWordWrap(true);
    aviso2->setWordWrap(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cxButton1);
    botoes->addWidget(cxButton2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(botoes);
    lay->addWidget(aviso1);
    lay->addWidget(aviso2);
    resize(520, 220);
    // The file pickers and the Ctrl test are held in replaceable function fields, and the click
    // handlers treat an unset one as a cancelled choice or a key not pressed. This picker does not
    // ask about overwriting, because cxButton1Click asks after completing the name: a typed
    // "copia" becomes "copia.zqv", which is the file that matters.
    EscolheDestino = [this] {
        return QFileDialog::getSaveFileName(this, s("Selecione o local onde criar o backup"),
                                            QDir::home().filePath(QStringLiteral("bckZavor.zqv")),
                                            s("Arquivos de backup (*.zqv)"), nullptr, QFileDialog::DontConfirmOverwrite);
    };
    EscolheBackupAntigo = [this] {
        return QFileDialog::getOpenFileName(this, s("Selecione o arquivo de backup a ser restaurado"), QString(),
                                            s("Arquivos de backup (*.zqv *.fbk)"));
    };
    // queryKeyboardModifiers reads the keyboard at the moment of the call, rather than the state
    // kept from the last event received.
    CtrlPressionado = [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); };
    EscolheBackup = [this] {
        return QFileDialog::getOpenFileName(this, s("Selecione o arquivo de backup a ser restaurado"), QString(),
                                            s("Arquivos de backup zipados (*.zqv)"));
    };
    connect(cxButton1, &QPushButton::clicked, this, &TFrmNovoBackup::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmNovoBackup::BtnRestaurarBackupClick);
}

// Leads the user from the warning to the finished backup. Refusing the warning, choosing no file
// or declining to replace an existing one returns with nothing written and this window still open;
// once the backup has run, the window closes even if it failed.
void TFrmNovoBackup::cxButton1Click()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Antes de criar um backup verifique se não existe nenhuma janela do sistema aberta. Logo após o "
                        "backup ser criado o sistema será finalizado. Deseja criar um backup agora?\r"
                        "IMPORTANTE: O backup NÃO armazenará FOTOS e IMAGENS.\r"
                        "Se desejar, faça o backup das imagens manualmente copiando as pastas: CATFOTOS, "
                        "FOTOS_CLIENTES e FOTOS_PROFISSIONAIS."),
                      kPergunta))
        return;
    QString destino = EscolheDestino ? EscolheDestino() : QString();
    if (destino.isEmpty())
        return;
    // The comparison ignores case, so "copia.ZQV" is kept as it is and "copia" gets the extension.
    if (!destino.endsWith(QLatin1String(".zqv"), Qt::CaseInsensitive))
        destino += QStringLiteral(".zqv");
    // Tests the path given by DestinoDoTipo, which FazBackup also uses, so the question is about
    // the very file that will be written.
    if (QFileInfo::exists(TBackup(m_p).DestinoDoTipo(TBackup::kManual, destino))
        && !msg.Pergunta(s("Já existe um arquivo com esse nome no local selecionado. Deseja substitui-lo ?"), kPergunta))
        return;
    // The older file stays until the new one is complete.
    // Embedded, the run itself tells and ends; on the server the program ends all the same.
    if (FazBackup(m_p, this, TBackup::kManual, destino) && !m_p.bEmbarcado)
        Manutencao::PedeFimDoPrograma();
    accept();
}

// With Ctrl held the click goes to RestauraAntigo, which also takes .fbk files and skips the
// comparison. Otherwise the container is unpacked into RESTAURAR and handed to the comparison
// window, where the user decides.
void TFrmNovoBackup::BtnRestaurarBackupClick()
{
    if (CtrlPressionado && CtrlPressionado()) {
        RestauraAntigo();
        return;
    }
    IMensagens& msg = m_p.Mensagens();
    const QString arquivo = EscolheBackup ? EscolheBackup() : QString();
    if (arquivo.isEmpty())
        return;
    const QString pasta = Instalacao::Arquivo(QStringLiteral("RESTAURAR"));
    QDir().mkpath(pasta);
    // The live counts run while the container unpacks.
    auto contagem = std::make_shared<TContagemAtual>(m_p);
    QString fbk, erro;
    // The name is tested only after a successful unpacking. It is put in upper case first, so
    // "dados.fbk" passes as well as "DADOS.FBK".
    if (!Containers::AbreBackupZQV(arquivo, pasta, fbk, erro) || !fbk.toUpper().contains(QLatin1String(".FBK"))) {
        msg.Aviso(s("Arquivo descompactado não é um backup do sistema."), kAviso);
        return;
    }
    TFrmComparaBck compara(m_p, this, contagem);
    // Both paths are set before exec(), where the window's timer can fire: Carrega needs the
    // first, and the confirmed restore needs both.
    compara.sInfoBck = QDir(pasta).filePath(Containers::kInfoBck);
    compara.sPathBck = fbk;
    compara.exec();
}

// Restores a .fbk directly or a .zqv after unpacking it, without the comparison window and its
// questions: once a file is chosen, the restore goes ahead. This window closes afterwards whatever
// the result.
void TFrmNovoBackup::RestauraAntigo()
{
    const QString arquivo = EscolheBackupAntigo ? EscolheBackupAntigo() : QString();
    if (arquivo.isEmpty())
        return;
    QString fbk = arquivo;
    if (arquivo.contains(QLatin1String(".zqv"), Qt::CaseInsensitive)) {
        // Into RESTAURAR, never beside the program: the stored name may be the live database's.
        const QString pasta = Instalacao::Arquivo(QStringLiteral("RESTAURAR"));
        QString descompactado, erro;
        if (Containers::Descompact(arquivo, pasta, true, descompactado, erro)) {
            if (!descompactado.toUpper().contains(QLatin1String(".FBK"))) {
                // The unpacked file is removed because it is of no use for a restore; the
                // container the user chose stays untouched.
                QFile::remove(descompactado);
                m_p.Mensagens().Aviso(s("Arquivo descompactado não é um backup do sistema."), kAviso);
                return;
            }
            // From here the restore works on the unpacked copy. For a .fbk, or a container that
            // could not be unpacked, fbk still names the file the user chose.
            fbk = descompactado;
        }
        // Not a one-file container: the file itself goes to the restore, which refuses what is
        // no backup and leaves the live database as it was.
    }
    RestauraERegistra(m_p, this, fbk, QString());
    accept();
}

// ---- TFrmAuxBackup ------------------------------------------------------------------------------

TFrmAuxBackup::TFrmAuxBackup(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmAuxBackup"));
    setWindowTitle(s("Auxilia backup"));
    m_p.LigaPrevineFormHide(this);
}

// Turns the exceptions of fb::Backup into a plain result: true on success, with erro left as it
// was, or false with the message in erro. It shows nothing to the user, so telling about a failure
// is up to the caller. The connection uses the SYSDBA account with the password kept by the
// installation.
bool TFrmAuxBackup::Backup(const QString& servidor, const QString& banco, const QString& arquivo, QString& erro)
{
    try {
        fb::Backup(servidor, banco, arquivo, {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()});
        return true;
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
}
