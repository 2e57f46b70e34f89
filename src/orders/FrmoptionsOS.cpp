/*
 * Offers the ways to output one service order: ink, matrix and thermal printing, PDF, e-mail, the
 * insurer's copy and the fiscal documents. The constructor builds the pages and restores the
 * remembered options; the first show loads the order, whose code the caller has set by then. The
 * remark and declarant live in the widgets until gravaOs stores them, so the output paths call it
 * before they read the order. The three printer buttons meet in Imprimir, which confirms, checks
 * the daily value, saves, prints and marks the order; the insurer's print joins it there.
 */
#include "orders/FrmoptionsOS.h"

#include "orders/SmsOs.h"

#include "database/Sql.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "orders/FrmDMImpOs.h"
#include "orders/ImpOs.h"
#include "orders/ImpOsJanela.h"
#include "orders/ImpOsTermica.h"
#include "orders/ManualOs.h"
#include "orders/PrepDocDanfeOs.h"
#include "orders/PrepNFSeOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmoptionsOS);

namespace {

// Used on the first show and again after the Bematech settings window closes, so both loads ask
// for the same type of document.
const QString kTipoTermica = QStringLiteral("ORDEM DE SERVIÇO");

// The remembered options: window "FrmoptionsOS", stored for every user and computer alike.
QList<TDMPrincipal::TItemStorage> itensStorage()
{
    // One list serves both RestauraStorage and GuardaStorage, so an item added here is restored as
    // well as saved. The first text of an entry is the name its widget gets when the page is
    // built; change one without the other and the stored option no longer finds its widget.
    QList<TDMPrincipal::TItemStorage> l;
    for (const char* n : {"edtvaldia", "EdtPulaLinhas", "cmbImpressora"})
        l.append({s(n), s("tedit"), s("Text")});
    for (const char* n : {"chkremov", "ChkObs", "chkOculta", "ChkOcultaEnd", "chkDeclara", "chkImpcodProd", "ChkPercentual",
                          "ChkRepresentante", "chkImpLoc", "ChkFotos", "chkReceb"})
        l.append({s(n), s("tcheckbox"), s("Checked")});
    for (const char* n : {"Rad80", "Rad89", "RadBema", "RadDaruma", "RadBobina", "RadBobina2", "RadImpFun", "RadImpTipoSv",
                          "RadInterna", "RadioEco", "RadioInteira", "RadioMatriz", "RadioReduz", "RadMatriz2", "radMatrizRedu"})
        l.append({s(n), s("tradiobutton"), s("Checked")});
    l.append({s("PageControl"), s("tcxpagecontrol"), s("ActivePageIndex")});
    return l;
}

// [optorc] shared with the budget's print options (ImpOsJanela)
template <class W>
W* nomeado(W* w, const char* nome)
{
    return ImpOsJanela::Nomeado(w, nome);
}
constexpr auto botaoOpcoesOs = ImpOsJanela::Botao;

} // namespace

TFrmoptionsOS::TFrmoptionsOS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmoptionsOS"));
    setWindowTitle(s("OPÇÕES DE IMPRESSÃO DA ORDEM DE SERVIÇO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* lay = new QVBoxLayout(this);
    auto* grpTipos = nomeado(new QGroupBox(s("  IMPRESSÃO POR TIPO DE IMPRESSORA  "), this), "GrpTipos");
    auto* layTipos = new QVBoxLayout(grpTipos);
    PageControl = nomeado(new QTabWidget(grpTipos), "PageControl");
    layTipos->addWidget(PageControl);
    auto* pgTinta = nomeado(new QWidget(PageControl), "TabTinta");
    auto* pgMatricial = nomeado(new QWidget(PageControl), "TabMatricial");
    auto* pgTermica = nomeado(new QWidget(PageControl), "TabTermica");
    PageControl->addTab(pgTinta, s("Jato de Tinta/Laser"));
    PageControl->addTab(pgMatricial, s("Matricial"));
    PageControl->addTab(pgTermica, s("Térmica (cupom)"));
    auto* pgSeguradora = nomeado(new QWidget(PageControl), "TabSeguradora");
    PageControl->addTab(pgSeguradora, s("Seguradora"));
    // The pages and the options group come before RestauraStorage, because the restored values are
    // put into the widgets created here.
    montaTinta(pgTinta);
    montaMatricial(pgMatricial);
    montaTermica(pgTermica);
    montaSeguradora(pgSeguradora);
    lay->addWidget(grpTipos, 1);
    lay->addWidget(montaOpcoes());

    TimerImpSv = nomeado(new QTimer(this), "TimerImpSv");
    TimerImpSv->setSingleShot(true);
    TimerImpSv->setInterval(500);
    connect(TimerImpSv, &QTimer::timeout, this, &TFrmoptionsOS::TimerImpSvTimer);

    const auto atalho = [this](const char* teclas, std::function<void()> f) {
        connect(new QShortcut(QKeySequence(s(teclas)), this), &QShortcut::activated, this, std::move(f));
    };
    atalho("Alt+M", [this] { chkremov->toggle(); });
    atalho("Alt+E", [this] { btnenviaOs->setFocus(); btnenviaOsClick(); });
    atalho("Alt+I", [this] { RadioInteira->setChecked(true); });
    atalho("Alt+C", [this] { RadioEco->setChecked(true); });
    atalho("Alt+R", [this] { RadioReduz->setChecked(true); });
    atalho("Alt+V", [this] { edtvaldia->setFocus(); });

    // Both PDF exports ask for their path through this member, so replacing it changes the
    // question for both. getSaveFileName returns an empty string when the user cancels.
    EscolheArquivoPDF = [this](const QString& sSugerido) {
        return QFileDialog::getSaveFileName(this, s("Salvar OS em PDF"), sSugerido, s("Documento *.pdf (*.pdf)"));
    };

    // The list also contains edtvaldia, RadImpFun and RadImpTipoSv. The two statements below must
    // therefore stay after this call, or the remembered values would win over the program-wide
    // setting and the fresh zero.
    m_p.RestauraStorage(this, itensStorage());
    // The service column is the program-wide setting, and the daily value is typed for each print.
    (OpcoesOs::ImprimeProfissional(m_p) ? RadImpFun : RadImpTipoSv)->setChecked(true);
    edtvaldia->setText(s("0"));
}

void TFrmoptionsOS::montaTinta(QWidget* pg)
{
    auto* lay = new QGridLayout(pg);
    auto* grpModelo = nomeado(new QGroupBox(s("MODELO"), pg), "GrpModeloTinta");
    auto* lm = new QVBoxLayout(grpModelo);
    RadioInteira = nomeado(new QRadioButton(s("Folha &Inteira"), grpModelo), "RadioInteira");
    RadioEco = nomeado(new QRadioButton(s("&Econômica"), grpModelo), "RadioEco");
    RadInterna = nomeado(new QRadioButton(s("I&nterna     (sem valores)"), grpModelo), "RadInterna");
    RadioReduz = nomeado(new QRadioButton(s("&Reduzida"), grpModelo), "RadioReduz");
    // The choice when nothing is remembered; RestauraStorage runs later and can replace it.
    RadioEco->setChecked(true);
    for (QRadioButton* r : {RadioInteira, RadioEco, RadInterna, RadioReduz})
        lm->addWidget(r);
    BtnImprimirTinta = botaoOpcoesOs(grpModelo, "BtnImprimirTinta", s("Imprimir"));
    lm->addWidget(BtnImprimirTinta);
    connect(BtnImprimirTinta, &QPushButton::clicked, this, &TFrmoptionsOS::BtnImprimirTintaClick);
    lay->addWidget(grpModelo, 0, 0, 2, 1);

    auto* grpImprimir = nomeado(new QGroupBox(s("IMPRIMIR"), pg), "GrpImprimir");
    auto* li = new QGridLayout(grpImprimir);
    const auto chk = [grpImprimir](const char* nome, const char* texto) {
        return nomeado(new QCheckBox(s(texto), grpImprimir), nome);
    };
    ChkObs = chk("ChkObs", "Observações*");
    chkImpcodProd = chk("chkImpcodProd", "Código dos produtos");
    chkDeclara = chk("chkDeclara", "Declaração adicional*");
    // A ticked box stands for printing the item, as the group title says, although this name and
    // chkOculta suggest hiding: Opcoes copies them to bEndereco and bDocumentos. The names are
    // also the keys of itensStorage, so renaming them has to be done in both places.
    ChkOcultaEnd = chk("ChkOcultaEnd", "Endereço*");
    chkOculta = chk("chkOculta", "CPF/CNPJ e RG/IE*");
    chkremov = chk("chkremov", "Mensagem do rodapé*");
    ChkPercentual = chk("ChkPercentual", "Percentual de desconto*");
    chkReceb = chk("chkReceb", "Recebimentos*");
    ChkRepresentante = chk("ChkRepresentante", "Representante*");
    ChkFotos = chk("ChkFotos", "Fotos*");
    const QList<QCheckBox*> caixas = {ChkObs, chkImpcodProd, chkDeclara, ChkOcultaEnd, chkOculta,
                                      chkremov, ChkPercentual, chkReceb, ChkRepresentante, ChkFotos};
    // Two boxes per row in list order: index 5, chkremov, lands in row 2, column 1. The ten boxes
    // fill rows 0 to 4, which is why the note below sits in row 5; two more boxes would need it
    // moved down.
    for (int i = 0; i < caixas.size(); ++i)
        li->addWidget(caixas[i], i / 2, i % 2);
    li->addWidget(nomeado(new QLabel(s("* Apenas para modelos Folha Inteira e Econômica."), grpImprimir), "LblNota"), 5, 0, 1, 2);
    lay->addWidget(grpImprimir, 0, 1);

    auto* grpObs = nomeado(new QGroupBox(pg), "GrpObsImp");
    auto* lo = new QGridLayout(grpObs);
    lo->addWidget(new QLabel(s("Observações que podem ser Impressas"), grpObs), 0, 0);
    BtnObsPadrao = botaoOpcoesOs(grpObs, "BtnObsPadrao", s("..."));
    BtnObsPadrao->setToolTip(s("Selecionar Gerente"));
    lo->addWidget(BtnObsPadrao, 0, 1);
    DbRichObs = ImpOsJanela::MontaObs(grpObs, "DbRichObs"); // [optorc] shared with the budget's print options (ImpOsJanela)
    // Lets eventFilter hold back typing when the order is closed. The box itself stays editable,
    // since the status is not known until carregaOs has run.
    DbRichObs->installEventFilter(this);
    lo->addWidget(DbRichObs, 1, 0, 1, 2);
    connect(BtnObsPadrao, &QPushButton::clicked, this, &TFrmoptionsOS::BtnObsPadraoClick);
    lay->addWidget(grpObs, 1, 1);

    auto* grpDecl = nomeado(new QGroupBox(s("DECLARAÇÃO ADICIONAL"), pg), "GrpDeclaracao");
    auto* ld = new QHBoxLayout(grpDecl);
    ld->addWidget(new QLabel(s("Nome"), grpDecl));
    EdtNomeDeclaracao = nomeado(new QLineEdit(grpDecl), "EdtNomeDeclaracao");
    EdtNomeDeclaracao->setMaxLength(150);
    ld->addWidget(EdtNomeDeclaracao, 2);
    ld->addWidget(new QLabel(s("CPF"), grpDecl));
    EdtCpfDeclaracao = nomeado(new QLineEdit(grpDecl), "EdtCpfDeclaracao");
    EdtCpfDeclaracao->setMaxLength(20);
    ld->addWidget(EdtCpfDeclaracao, 1);
    BtnRepDeclaracao = nomeado(new QToolButton(grpDecl), "BtnRepDeclaracao");
    BtnRepDeclaracao->setText(s("..."));
    BtnRepDeclaracao->setToolTip(s("Selecionar representante"));
    ld->addWidget(BtnRepDeclaracao);
    connect(BtnRepDeclaracao, &QToolButton::clicked, this, &TFrmoptionsOS::BtnRepDeclaracaoClick);
    BtnDeclaracao = botaoOpcoesOs(grpDecl, "BtnDeclaracao", s("Visualizar/Alterar declaração"));
    ld->addWidget(BtnDeclaracao);
    connect(BtnDeclaracao, &QPushButton::clicked, this, &TFrmoptionsOS::BtnDeclaracaoClick);
    lay->addWidget(grpDecl, 2, 0, 1, 2);
}

void TFrmoptionsOS::montaMatricial(QWidget* pg)
{
    // [optorc] shared with the budget's print options (ImpOsJanela)
    RadioMatriz = nomeado(new QRadioButton(s("&Matricial"), pg), "RadioMatriz");
    RadMatriz2 = nomeado(new QRadioButton(s("Ma&tricial 2"), pg), "RadMatriz2");
    RadBobina = nomeado(new QRadioButton(s("&Bobina"), pg), "RadBobina");
    RadBobina2 = nomeado(new QRadioButton(s("Bobina 2"), pg), "RadBobina2");
    radMatrizRedu = nomeado(new QRadioButton(s("Reduzida"), pg), "radMatrizRedu");
    RadioMatriz->setChecked(true);
    // MontaMatricial returns a set of widget pointers, and assigning it to the base part of this
    // object fills the members in one go. The lines that use EdtImpMatricial and the two buttons
    // must follow it. CaminhoMatriz writes to EdtImpMatricial, so the callback relies on this
    // assignment too.
    static_cast<ImpOsJanela::TPaginaMatricial&>(*this) =
        ImpOsJanela::MontaMatricial(pg, {RadioMatriz, RadMatriz2, RadBobina, RadBobina2, radMatrizRedu},
                                    s("Para impressões do tipo MATRICIAL é necessário informar em qual impressora será impressa a OS."),
                                    [this] { CaminhoMatriz(); });
    EdtImpMatricial->installEventFilter(this);
    connect(BtnSelMatricial, &QPushButton::clicked, this, &TFrmoptionsOS::BtnSelMatricialClick);
    connect(BtnImprimirMatricial, &QPushButton::clicked, this, &TFrmoptionsOS::BtnImprimirMatricialClick);
}

void TFrmoptionsOS::montaTermica(QWidget* pg)
{
    // [optorc] shared with the budget's print options (ImpOsJanela)
    static_cast<ImpOsJanela::TPaginaTermica&>(*this) = ImpOsJanela::MontaTermica(pg, [this] {
        // AbreModal returns once the settings window is closed, and the list is then read again so
        // that configurations added or changed there show up in CmbConfigMp.
        Janelas::AbreModal(s("TFrmConfigsBematech"), m_p, this);
        CarregaConfigMP(kTipoTermica);
    });
    connect(BtnImprimirTermica, &QPushButton::clicked, this, &TFrmoptionsOS::BtnImprimirTermicaClick);
}

void TFrmoptionsOS::montaSeguradora(QWidget* pg)
{
    auto* lay = new QGridLayout(pg);
    // Makes one labelled, read-only line at grid row l, with the field spanning columns 1 to 3
    // above the three buttons. The contents come from carregaOs and are not written back by this
    // window.
    const auto campo = [&](int l, const char* rotulo, const char* nome) {
        auto* e = nomeado(new QLineEdit(pg), nome);
        e->setReadOnly(true);
        lay->addWidget(new QLabel(s(rotulo), pg), l, 0);
        lay->addWidget(e, l, 1, 1, 3);
        return e;
    };
    EdtSeguradora = campo(0, "Razão Social", "EdtSeguradora");
    EdtApolice = campo(1, "Apólice Nº", "EdtApolice");
    EdtSinistro = campo(2, "Sinistro", "EdtSinistro");
    EdtSeguradora->installEventFilter(this);
    BtnImpOsSeg = botaoOpcoesOs(pg, "BtnImpOsSeg", s("Imprimir"));
    BtnEnviaOSSeg = botaoOpcoesOs(pg, "BtnEnviaOSSeg", s("Enviar por e-mail"));
    BtnPdfSeg = botaoOpcoesOs(pg, "BtnPdfSeg", s("Salvar em *.PDF"));
    BtnPdfSeg->setToolTip(s("Salva OS em arquivo pdf para que você possar anexar a um email manualmente e ou armazenar no "
                            "computador"));
    lay->addWidget(BtnImpOsSeg, 3, 1);
    lay->addWidget(BtnEnviaOSSeg, 3, 2);
    lay->addWidget(BtnPdfSeg, 3, 3);
    lay->setRowStretch(4, 1);
    lay->setColumnStretch(1, 1);
    connect(BtnImpOsSeg, &QPushButton::clicked, this, &TFrmoptionsOS::BtnImpOsSegClick);
    connect(BtnEnviaOSSeg, &QPushButton::clicked, this, &TFrmoptionsOS::BtnEnviaOSSegClick);
    connect(BtnPdfSeg, &QPushButton::clicked, this, &TFrmoptionsOS::BtnPdfSegClick);
}

QGroupBox* TFrmoptionsOS::montaOpcoes()
{
    auto* grp = nomeado(new QGroupBox(s("  OPÇÕES  "), this), "GrpOpcoes");
    auto* lay = new QGridLayout(grp);
    auto* lblDiaria = new QLabel(s("&Valor da Diária"), grp);
    lay->addWidget(lblDiaria, 0, 0);
    edtvaldia = nomeado(new QLineEdit(grp), "edtvaldia");
    lblDiaria->setBuddy(edtvaldia);
    edtvaldia->installEventFilter(this);
    edtvaldia->setMaximumWidth(100);
    lay->addWidget(edtvaldia, 0, 1);

    auto* grpSv = nomeado(new QGroupBox(s("  SERVIÇOS - IMPRIMIR  "), grp), "GrpServicos");
    auto* ls = new QVBoxLayout(grpSv);
    RadImpFun = nomeado(new QRadioButton(s("Profissional que executou o serviço"), grpSv), "RadImpFun");
    RadImpTipoSv = nomeado(new QRadioButton(s("Tipo do serviço"), grpSv), "RadImpTipoSv");
    ls->addWidget(RadImpFun);
    ls->addWidget(RadImpTipoSv);
    // Connected to clicked, which setChecked does not emit, so restoring the options or applying
    // the program-wide setting in the constructor does not cause a write. start restarts a running
    // timer: with clicks at 0 and 200 ms, the single write comes at about 700 ms and stores the
    // final choice.
    for (QRadioButton* r : {RadImpFun, RadImpTipoSv})
        connect(r, &QRadioButton::clicked, this, [this] { TimerImpSv->start(); });
    lay->addWidget(grpSv, 1, 0, 2, 2);

    BtnNFS = botaoOpcoesOs(grp, "BtnNFS", s("Imprimir NFS (matricial)"));
    btnenviaOs = botaoOpcoesOs(grp, "btnenviaOs", s("&Enviar OS por e-mail         "));
    BtnSalvaPDF = botaoOpcoesOs(grp, "BtnSalvaPDF", s("Salvar OS em PDF            "));
    BtnSMS = botaoOpcoesOs(grp, "BtnSMS", s("Enviar SMS para o Cliente"));
    BtnSMS->setToolTip(s("Envia SMS sobre veículo pronto"));
    lay->addWidget(BtnNFS, 0, 2);
    lay->addWidget(btnenviaOs, 1, 2);
    lay->addWidget(BtnSalvaPDF, 2, 2);
    lay->addWidget(BtnSMS, 0, 3);
    BtnReqProd = botaoOpcoesOs(grp, "BtnReqProd", s("Requisição de produtos"));
    lay->addWidget(BtnReqProd, 3, 2);
    BtnPrepDocDanfe = botaoOpcoesOs(grp, "BtnPrepDocDanfe", s("Preparar doc. NFE/DANFE"));
    lay->addWidget(BtnPrepDocDanfe, 3, 3);
    connect(BtnPrepDocDanfe, &QPushButton::clicked, this, &TFrmoptionsOS::BtnPrepDocDanfeClick);
    BtnPrepNFSe = botaoOpcoesOs(grp, "BtnPrepNFSe", s("Preparar NFS-e                  "));
    lay->addWidget(BtnPrepNFSe, 3, 0, 1, 2);
    connect(BtnPrepNFSe, &QPushButton::clicked, this, &TFrmoptionsOS::BtnPrepNFSeClick);
    connect(BtnReqProd, &QPushButton::clicked, this, [this] {
        if (iCodOS <= 0)
            return;
        // The remark and declarant may have been edited since they were loaded; saving first puts
        // them in the database before another window opens on the same order.
        gravaOs();
        ImpOsJanela::AbreRequisicao(m_p, this, iCodOS, false);
    });
    lay->addWidget(ManualOs::CriaBotao(m_p, grp, ManualOs::MenuOpcoesOs()), 1, 3);
    connect(btnenviaOs, &QPushButton::clicked, this, &TFrmoptionsOS::btnenviaOsClick);
    connect(BtnSalvaPDF, &QPushButton::clicked, this, &TFrmoptionsOS::BtnSalvaPDFClick);
    // ---- air-conditioning data: the order's remark saved first, then its measurements (Alt+A) ----
    auto* BtnArCond = botaoOpcoesOs(grp, "BtnArCond", s("Dados para &ar condicionado"));
    lay->addWidget(BtnArCond, 2, 3);
    connect(BtnArCond, &QPushButton::clicked, this, [this] {
        // The order window saves a new order before it opens this one: the order is always stored.
        if (iCodOS <= 0)
            return;
        gravaOs();
        Janelas::AbreModal(s("TFrmArcond"), m_p, this, {{"icodOS", iCodOS}});
    });
    // ---- end of air-conditioning data ----
    // The paper service invoice: its model ("Configurar impressão") and its print for this order.
    auto* menuNFS = new QMenu(BtnNFS);
    menuNFS->setObjectName(s("PopNFS"));
    QAction* Configurarimpresso1 = menuNFS->addAction(s("Configurar impressão"));
    Configurarimpresso1->setObjectName(s("Configurarimpresso1"));
    QAction* Impresso1 = menuNFS->addAction(s("Imprimir"));
    Impresso1->setObjectName(s("Impresso1"));
    BtnNFS->setMenu(menuNFS);
    connect(Configurarimpresso1, &QAction::triggered, this, [this] { Janelas::AbreModal(s("TFrmCadModeloNFS"), m_p, this); });
    connect(Impresso1, &QAction::triggered, this, [this] {
        if (iCodOS <= 0)
            return;
        gravaOs();
        // The customer is read from the order row at the moment of use, as this window keeps no
        // copy of it. A missing value becomes 0 through toInt.
        const int iCodCli = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS}).toInt();
        Janelas::AbreModal(s("TFrmPrepNFS"), m_p, this, {{"iCodOs", iCodOS}, {"icodCli", iCodCli}});
    });
    connect(BtnSMS, &QPushButton::clicked, this, [this] { TSmsOs(m_p).MostraMenu(this, iCodOS, -1, false); });
    return grp;
}

// Opens the preparation of the NF-e for this order. Without a linked document the user picks
// products, services or both, and a new one is generated. With a linked document that one is
// opened, unless it was cancelled or denied and the user agrees to replace it, in which case the
// order is unlinked and goes through the generation again.
void TFrmoptionsOS::BtnPrepDocDanfeClick()
{
    BtnPrepDocDanfe->setEnabled(false);
    // The method has many early returns; the guard enables the button again on whichever one is
    // taken, so a second click cannot start while the first is at work.
    const auto fim = qScopeGuard([this] { BtnPrepDocDanfe->setEnabled(true); });
    // After the settings window closes the method still returns, so the user has to click again to
    // go on with the document.
    if (!NFeConfigurada(m_p.DBAUTO())) {
        m_p.Mensagens().Informacao(kNFeNaoConfigurada, kInformacao);
        Janelas::AbreModal(s("TFrmConfigDanfe"), m_p, this);
        return;
    }
    IMensagens& msg = m_p.Mensagens();
    QSqlDatabase db = m_p.DBAUTO();
    const PrepDocDanfeOs::TOrdem os = PrepDocDanfeOs::LeOrdem(db, iCodOS);
    // The preparation window is the fiscal side's, opened by class name and reached through its
    // interface; it frees itself when this ends.
    const auto criaJanela = [this](IJanelaPrepNFe*& prep) {
        // The interface pointer refers to the dialog held by the returned unique_ptr and is valid
        // no longer than it. If the dialog does not offer the interface it is dropped, so a
        // non-null janela implies a non-null prep, and the callers need to test janela alone.
        std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), m_p, this);
        prep = janela ? JanelaPrepNFe(janela.get()) : nullptr;
        if (!prep)
            janela.reset();
        else
            prep->Prep().bDevolucao = false; // an exit document
        return janela;
    };
    // Fills the preparation from the order and shows it. The customer and insurer are set before
    // ProblemaIni and GeraNFeOS, and the queries are loaded after the generation so that the
    // window shows what was generated. A problem at the start or a failed generation returns
    // without showing the window.
    const auto prepara = [&](QDialog& janela, IJanelaPrepNFe& prep, bool bProd, bool bServ) {
        prep.Prep().sPadrao = s("SAÍDA");
        prep.Prep().iCodCli = os.iCodCli;
        if (os.iCodSeg > 0)
            prep.Prep().iCodSeg = os.iCodSeg;
        if (prep.ProblemaIni())
            return;
        // Products first, then services: the order of the preparation's own arguments.
        if (!GeraNFeOS(prep.Prep(), iCodOS, false, bProd, bServ))
            return;
        prep.CarregaQrys();
        janela.exec();
    };

    const int iCodDanfe = PrepDocDanfeOs::DocumentoDaOs(db, iCodOS);
    bool bProd = false, bServ = false;
    if (iCodDanfe <= 0) {
        // The lines are chosen before the window is created, so giving up here costs nothing and
        // leaves nothing to close. The false argument marks the first document; the replacement
        // further down passes true.
        if (!PrepDocDanfeOs::EscolheLinhas(msg, db, os, false, bProd, bServ))
            return;
        IJanelaPrepNFe* prep = nullptr;
        const std::unique_ptr<QDialog> janela = criaJanela(prep);
        if (janela)
            prepara(*janela, *prep, bProd, bServ);
        return;
    }

    IJanelaPrepNFe* prep = nullptr;
    const std::unique_ptr<QDialog> janela = criaJanela(prep);
    if (!janela)
        return;
    prep->Prep().sPadrao = s("SAÍDA");
    prep->Prep().iCodCli = os.iCodCli;
    if (prep->ProblemaIni())
        return;
    // The question is put only when the document is cancelled or denied, because && stops at a
    // false left side. Answering no falls through to AbreDocumento, which shows the existing
    // document just as for a valid one.
    if (PrepDocDanfeOs::CanceladoOuDenegado(db, iCodDanfe)
        && msg.Pergunta(s("Essa NFe foi cancelada ou delegada. Deseja criar um novo documento de NFE para essa OS e reenviá-la(com um "
                          "novo número/correções etc)."),
                        kAviso)) {
        PrepDocDanfeOs::DesvinculaOs(db, iCodOS);
        if (!PrepDocDanfeOs::EscolheLinhas(msg, db, os, true, bProd, bServ))
            return;
        prepara(*janela, *prep, bProd, bServ);
        return;
    }
    prep->AbreDocumento(iCodDanfe);
    janela->exec();
}

// ---- the order row -----------------------------------------------------------------------------

void TFrmoptionsOS::carregaOs()
{
    // Loads the order row into the window. When the row is not found nothing is touched, so the
    // fields, the status and the number keep their earlier contents.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_STA_TUS, CM_NUM_OS, CM_OBS_IMP, CM_NOM_DECLARACAO, CM_CPF_DECLARACAO "
                                  "FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                                {iCodOS});
    if (!q.next())
        return;
    // The insurer page: the insurer's name ("Não selecionada" when its row is gone), policy, claim.
    QSqlQuery seg = Sql::Consulta(m_p.DBAUTO(),
                                  s("SELECT O.CM_COD_SEG, S.CM_NOM_SEG, O.CM_APO_LIC, O.CM_SINS_TRO FROM TAB_CAD_OS O "
                                    "LEFT JOIN TAB_CAD_SEG S ON S.CM_COD_SEG = O.CM_COD_SEG WHERE O.CM_COD_OS = ?"),
                                  {iCodOS});
    if (seg.next()) {
        // A null or missing insurer code becomes 0: the name is then left blank, and eventFilter
        // answers a double click on it by telling where the insurer is set. With code 7 the name
        // shown is that of row 7.
        m_codSeg = seg.value(0).toInt();
        EdtSeguradora->setText(m_codSeg > 0 ? (seg.value(1).isNull() ? s("Não selecionada") : seg.value(1).toString())
                                            : QString());
        EdtApolice->setText(seg.value(2).toString());
        EdtSinistro->setText(seg.value(3).toString());
    }
    // The status decides in eventFilter whether the remark may be typed into, and the number forms
    // the proposed file name, so both must be loaded before the user can act.
    m_status = q.value(0).toString().trimmed();
    m_numOs = q.value(1).toString().trimmed();
    // Keeps the box from announcing a text change while the stored remark is put in; loading is
    // not an edit by the user.
    const QSignalBlocker b(DbRichObs);
    DbRichObs->setPlainText(q.value(2).toString());
    EdtNomeDeclaracao->setText(q.value(3).toString());
    EdtCpfDeclaracao->setText(q.value(4).toString());
}

// What this window changes of the order: the remark (without tabs) and the declarant.
void TFrmoptionsOS::gravaOs()
{
    ImpOsJanela::GravaObsDeclaracao(m_p, iCodOS, DbRichObs, EdtNomeDeclaracao, EdtCpfDeclaracao);
}

QString TFrmoptionsOS::status() const { return m_status; }

// The order's data cannot be loaded in the constructor, because iCodOS is set by the caller
// afterwards. m_mostrada limits this to the first show; a repeat would overwrite what the user has
// typed since.
void TFrmoptionsOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    CaminhoMatriz();
    CarregaConfigMP(kTipoTermica);
    // Has to run before carregaOs, which then reads the declarant's name and CPF from the order
    // row into the fields.
    OpcoesOs::PreencheDeclarante(m_p, iCodOS);
    carregaOs();
}

// QDialog brings accept, reject, Esc and the title bar's close button here, so the remark, the
// declarant and the options are stored however the window is left. Both saves come before the base
// call, which ends the dialog.
void TFrmoptionsOS::done(int r)
{
    gravaOs();
    CarregaStorage();
    QDialog::done(r);
}

// Writes, although the name speaks of loading: the thermal configuration chosen in CmbConfigMp and
// then the options of itensStorage. It relies on iCodCtrImpMP from an earlier CarregaConfigMP,
// which the first show takes care of.
void TFrmoptionsOS::CarregaStorage()
{
    // [optorc] shared with the budget's print options (ImpOsJanela)
    ImpOsJanela::GravaConfigMP(m_p, CmbConfigMp->currentText(), iCodCtrImpMP);
    m_p.GuardaStorage(this, itensStorage());
}

void TFrmoptionsOS::CarregaConfigMP(const QString& sTipo)
{
    // The returned code is kept because CarregaStorage hands it back to GravaConfigMP when the
    // window closes.
    iCodCtrImpMP = ImpOsJanela::CarregaConfigMP(m_p, sTipo, CmbConfigMp);
}

bool TFrmoptionsOS::PodeAlterarOS(int iCodOs)
{
    if (OpcoesOs::PodeAlterarOS(m_p, iCodOs))
        return true;
    // On a refusal the order is read again: the status is brought up to date, and unsaved text in
    // the remark and declarant fields gives way to what is stored.
    carregaOs();
    return false;
}

// ---- printer path --------------------------------------------------------------------------------

OpcoesOs::TModeloTexto TFrmoptionsOS::ModeloTexto() const
{
    using M = OpcoesOs::TModeloTexto;
    return ImpOsJanela::ModeloMarcado({{RadioMatriz, M::Matricial}, {RadMatriz2, M::Matricial2}, {RadBobina, M::Bobina},
                                       {RadBobina2, M::Bobina2}, {radMatrizRedu, M::Reduzida}}); // [optorc] shared with the budget's print options (ImpOsJanela)
}

void TFrmoptionsOS::CaminhoMatriz()
{
    // [optorc] shared with the budget's print options (ImpOsJanela)
    EdtImpMatricial->clear();
    // The path depends on the printer text, the marked model and the Rad80 choice, so it is worked
    // out anew instead of being remembered. That happens on the first show, after the printer
    // settings close, through the matrix page's callback and once more just before a matrix print.
    EdtImpMatricial->setText(
        ImpOsJanela::CaminhoMatriz(m_p, s(OpcoesOs::kJanelaMatricial), cmbImpressora->text(), ModeloTexto(), Rad80->isChecked()));
}

void TFrmoptionsOS::BtnSelMatricialClick()
{
    Janelas::AbreModal(s("TFrmCfgImpMatricial"), m_p, this, {{"sJanela", s(OpcoesOs::kJanelaMatricial)}});
    CaminhoMatriz();
}

// ---- remarks, declaration, daily value, service column --------------------------------------------

bool TFrmoptionsOS::eventFilter(QObject* o, QEvent* e)
{
    // The field is read-only, so a double click without an insurer gets directions instead; with
    // one, the event goes on to the normal handling.
    if (o == EdtSeguradora && e->type() == QEvent::MouseButtonDblClick && m_codSeg <= 0) {
        m_p.Mensagens().Aviso(s("Para definir a seguradora, volte na OS e acesse a aba: EXTRAS > SEGURADORA."), s("Aviso"));
        return true;
    }
    // An open order skips this whole block and is edited in place, its text being stored by
    // gravaOs. For a closed one an arrow key passes through, while typing "a" leads to the
    // question, the authorization check and a separate editor.
    if (o == DbRichObs && e->type() == QEvent::KeyPress && OpcoesOs::StatusFechado(m_status)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Moving around the text changes nothing; any other key of a closed order is only a request.
        if (k->text().isEmpty() && k->key() != Qt::Key_Delete && k->key() != Qt::Key_Backspace)
            return false;
        // From here on each path returns true, so the key that was pressed never reaches
        // DbRichObs; it serves just to start the request.
        if (!m_p.Mensagens().Pergunta(s("Deseja alterar a observação dessa OS."), s("Pergunta")))
            return true;
        if (!m_p.TemAutorizacao(179)) {
            m_p.Mensagens().Aviso(s("O usuário não tem autorização para alterar a Obs. de uma ORDEM DE SERVIÇO com esse status."),
                                  s("Aviso"));
            return true;
        }
        QDialog dlg(this);
        dlg.setObjectName(s("FrmAltObs"));
        dlg.setWindowTitle(s("Observação"));
        auto* l = new QVBoxLayout(&dlg);
        // The user edits a copy in this dialog, and the remark on the page changes only after OK.
        // The memo belongs to dlg, which lives on the stack, so its text has to be read before the
        // block ends.
        auto* memo = nomeado(new QPlainTextEdit(DbRichObs->toPlainText(), &dlg), "MemoObs");
        l->addWidget(memo);
        auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        l->addWidget(bb);
        const bool ok = dlg.exec() == QDialog::Accepted;
        BtnObsPadrao->setFocus();
        // Anything beyond kMaxObs characters is cut off without a message before the text is shown
        // and stored.
        const QString t = memo->toPlainText().left(OpcoesOs::kMaxObs);
        // Cancel and a blank text both leave the remark as it was, so this route can replace a
        // closed order's remark but not empty it.
        if (ok && !t.trimmed().isEmpty()) {
            const QSignalBlocker b(DbRichObs);
            DbRichObs->setPlainText(t);
            gravaOs();
        }
        return true;
    }
    if (o == EdtImpMatricial && e->type() == QEvent::MouseButtonDblClick) {
        BtnSelMatricialClick();
        return true;
    }
    // The value is tidied when the field loses focus, but the event is not consumed: QLineEdit
    // still needs it for its own focus handling.
    if (o == edtvaldia && e->type() == QEvent::FocusOut)
        edtvaldiaExit();
    return QDialog::eventFilter(o, e);
}

void TFrmoptionsOS::BtnObsPadraoClick()
{
    // When the order may not be changed, PodeAlterarOS has already reloaded it, and the focus is
    // moved away to the model choice.
    if (!PodeAlterarOS(iCodOS)) {
        RadioEco->setFocus();
        return;
    }
    ImpOsJanela::EscolheObsPadrao(m_p, this, DbRichObs); // [optorc] shared with the budget's print options (ImpOsJanela)
}

void TFrmoptionsOS::BtnDeclaracaoClick()
{
    gravaOs();
    Janelas::AbreModalEsmaecido(s("TFrmCadDeclaracao"), m_p, this, {{"sTipo", s("OS")}});
}

void TFrmoptionsOS::BtnRepDeclaracaoClick()
{
    const int iCodCli = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS}).toInt();
    // A declarant taken from the representative is stored at once, while a false result leaves the
    // order row alone.
    if (ImpOsJanela::DeclaranteDoRepresentante(m_p, this, iCodCli, EdtNomeDeclaracao, EdtCpfDeclaracao))
        gravaOs();
}

void TFrmoptionsOS::BtnPrepNFSeClick()
{
    if (iCodOS <= 0)
        return;
    BtnPrepNFSe->setEnabled(false);
    const auto fim = qScopeGuard([this] { BtnPrepNFSe->setEnabled(true); });
    gravaOs();
    TPrepNFSeOs prep(m_p, this);
    // A question function set on this window takes the place of the one in TPrepNFSeOs; when none
    // is set, that object keeps its own.
    if (PedeTextoNFSe)
        prep.PedeTexto = PedeTextoNFSe;
    prep.Executa(iCodOS);
}

void TFrmoptionsOS::edtvaldiaExit()
{
    TCentavos d;
    // A readable value is rewritten in the program's format, while an unreadable one stays as
    // typed so the user can correct it; confereDiaria is what refuses it before an output.
    if (OpcoesOs::LeValor(edtvaldia->text(), d))
        edtvaldia->setText(d.TextoSimples());
}

void TFrmoptionsOS::TimerImpSvTimer()
{
    TimerImpSv->stop();
    OpcoesOs::GravaImpSv(m_p, RadImpFun->isChecked());
}

// ---- outputs ---------------------------------------------------------------------------------------

OpcoesOs::TOpcoes TFrmoptionsOS::Opcoes() const
{
    OpcoesOs::TOpcoes op;
    // The models are numbered 0 whole sheet, 1 economical, 2 internal and 3 reduced. Reduced is
    // also the result when none is marked, which is why BtnImprimirTintaClick checks for a choice
    // first. Number 4, the insurer's copy, has no button and is put in by Imprimir.
    op.iTipo = RadioInteira->isChecked() ? 0 : RadioEco->isChecked() ? 1 : RadInterna->isChecked() ? 2 : 3;
    op.bRecebimentos = chkReceb->isChecked();
    op.bCodProd = chkImpcodProd->isChecked();
    op.bProfissional = RadImpFun->isChecked();
    op.bDeclaracao = chkDeclara->isChecked();
    op.bRodape = chkremov->isChecked();
    op.bObs = ChkObs->isChecked();
    op.bEndereco = ChkOcultaEnd->isChecked();
    op.bDocumentos = chkOculta->isChecked();
    op.bPercentual = ChkPercentual->isChecked();
    op.bFotos = ChkFotos->isChecked();
    op.bRepresentante = ChkRepresentante->isChecked();
    // Passed on as text, so callers run confereDiaria beforehand to make sure it can be read as a
    // value.
    op.sDiaria = edtvaldia->text();
    op.iCodRep = iCodRep;
    return op;
}

// A gate for the outputs: true means that edtvaldia holds a readable value. A blank field counts
// as zero and becomes "0,00". An unreadable text brings the message, is replaced by "0,00" and
// gets the focus, and the output stops so that the user sees the change; repeating the click then
// goes through with zero.
bool TFrmoptionsOS::confereDiaria()
{
    if (edtvaldia->text().trimmed().isEmpty())
        edtvaldia->setText(s("0,00"));
    TCentavos d;
    if (OpcoesOs::LeValor(edtvaldia->text(), d))
        return true;
    m_p.Mensagens().Informacao(s("O valor da diaria definido, não é valído."), s("Aviso"));
    edtvaldia->setText(s("0,00"));
    edtvaldia->setFocus();
    return false;
}

// A print button stays disabled while it works; a refusal tells why and enables it again.
void TFrmoptionsOS::imprimePelo(QPushButton* botao, const QString& sRecusa, const QString& sTipo)
{
    botao->setEnabled(false);
    if (!sRecusa.isEmpty()) {
        m_p.Mensagens().Informacao(sRecusa, s("Aviso"));
        botao->setEnabled(true);
        return;
    }
    // The button is still disabled at this point. Imprimir enables the printer buttons again on
    // its way out, so a new early return there must do the same.
    Imprimir(sTipo);
}

void TFrmoptionsOS::BtnImprimirTintaClick()
{
    const bool bModelo = RadioInteira->isChecked() || RadioEco->isChecked() || RadInterna->isChecked() || RadioReduz->isChecked();
    imprimePelo(BtnImprimirTinta, bModelo ? QString() : s("Necessário selecionar um modelo antes de imprimir."), s("TINTA"));
}

void TFrmoptionsOS::BtnImprimirMatricialClick()
{
    // Read here because Imprimir takes the number of lines from this member when it sends the text
    // to the port.
    iPulaLinhas = ImpOsJanela::PulaLinhas(EdtPulaLinhas); // [optorc] shared with the budget's print options (ImpOsJanela)
    imprimePelo(BtnImprimirMatricial,
                ModeloTexto() == OpcoesOs::TModeloTexto::Nenhum ? s("Necessário selecionar um modelo antes de imprimir.") : QString(),
                s("MATRICIAL"));
}

void TFrmoptionsOS::BtnImprimirTermicaClick()
{
    // A named configuration is required for Bematech alone; with Daruma marked an empty
    // CmbConfigMp is accepted.
    const bool bSemCfg = RadBema->isChecked() && CmbConfigMp->currentText().trimmed().isEmpty();
    imprimePelo(BtnImprimirTermica, bSemCfg ? s("Selecione a configuração(Bematech) desse computador.") : QString(), s("TERMICA"));
}

void TFrmoptionsOS::Imprimir(const QString& sTipo)
{
    // imprimePelo disabled one of these buttons without telling which, so the three are enabled
    // together. The insurer's button is not among them; its own click handler restores it.
    const auto habilita = [this] {
        for (QPushButton* b : {BtnImprimirTinta, BtnImprimirMatricial, BtnImprimirTermica})
            b->setEnabled(true);
    };
    // The insurer's copy is printed without asking about a reprint. For the other types a refusal
    // ends here, before the order is saved or marked as printed.
    if (sTipo != s("SEGURADORA") && !OpcoesOs::ConfirmaReimpressao(m_p, iCodOS)) {
        habilita();
        return;
    }
    if (!confereDiaria()) {
        habilita();
        return;
    }
    gravaOs();
    if (sTipo == s("TINTA") || sTipo == s("SEGURADORA")) {
        TFrmDMImpOS rel(m_p);
        OpcoesOs::TOpcoes op = Opcoes();
        // The flag overrides the model marked on the ink page in this local copy, so the user's
        // choice there is untouched. It is cleared straight away so that a following ink print
        // gets its own model again.
        if (bImpSeguradora)
            op.iTipo = 4;
        bImpSeguradora = false;
        OpcoesOs::PreencheRelatorio(m_p, iCodOS, op, rel);
        // A false result with an empty Erro passes without a message; a warning appears when there
        // is a text to show.
        if (!rel.Imprimir() && !rel.Erro().isEmpty())
            m_p.Mensagens().Aviso(rel.Erro(), s("Aviso"));
    } else if (sTipo == s("MATRICIAL")) {
        // The path is worked out again because the model, width or printer text may have changed
        // since it was last shown. Without a usable printer the method leaves before the order is
        // marked as printed.
        CaminhoMatriz();
        const QString sPorta = EdtImpMatricial->text().trimmed();
        if (!ImpOsJanela::TemImpressora(m_p, sPorta)) { // [optorc] shared with the budget's print options (ImpOsJanela)
            habilita();
            return;
        }
        using L = ImpOs::TLayoutTexto;
        const bool b80 = Rad80->isChecked();
        TCentavos dDiaria;
        // The result is not tested, as confereDiaria has already accepted the same text.
        OpcoesOs::LeValor(edtvaldia->text(), dDiaria);
        L layout = L::Matricial;
        // The width matters for the two roll models alone: Bobina with Rad80 marked gives
        // Bobina80, otherwise Bobina89, and Bobina 2 works alike. The plain matrix model takes the
        // default branch and keeps the layout set above.
        switch (ModeloTexto()) {
        case OpcoesOs::TModeloTexto::Bobina: layout = b80 ? L::Bobina80 : L::Bobina89; break;
        case OpcoesOs::TModeloTexto::Bobina2: layout = b80 ? L::Bobina2_80 : L::Bobina2_89; break;
        case OpcoesOs::TModeloTexto::Matricial2: layout = L::Matricial2; break;
        case OpcoesOs::TModeloTexto::Reduzida: layout = L::Reduzida; break;
        default: break;
        }
        ImpOs::ImprimeNaPorta(m_p, iCodOS, layout, sPorta, dDiaria, iPulaLinhas);
    } else if (sTipo == s("TERMICA")) {
        if (RadBema->isChecked() || RadDaruma->isChecked())
            imprimeTermica();
    }
    habilita();
    OpcoesOs::MarcaImpressa(m_p, iCodOS);
}

void TFrmoptionsOS::BtnSalvaPDFClick()
{
    if (!confereDiaria())
        return;
    gravaOs();
    // The proposed name joins "OS_" and the order number: 123 gives "OS_123". Without a question
    // function the path is empty, and ArquivoLivre decides on it as on any other.
    const QString sEscolhido = EscolheArquivoPDF ? EscolheArquivoPDF(s("OS_") + m_numOs) : QString();
    if (ImpOsJanela::ArquivoLivre(m_p, sEscolhido))
        ImpOsJanela::SalvaPDF(m_p, sEscolhido, [this](TFrmDMImpOS& rel) { OpcoesOs::PreencheRelatorio(m_p, iCodOS, Opcoes(), rel); });
}

void TFrmoptionsOS::btnenviaOsClick()
{
    if (!confereDiaria())
        return;
    gravaOs();
    const int iCodCli = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS}).toInt();
    // The report is filled by the same Opcoes and PreencheRelatorio as the ink print and the PDF,
    // so the mail carries the model and boxes marked on the ink page.
    ImpOsJanela::EnviaPorEmail(m_p, this, s("OS_") + m_numOs, TtipoEmails::tpOS, iCodCli,
                               [this](TFrmDMImpOS& rel) { OpcoesOs::PreencheRelatorio(m_p, iCodOS, Opcoes(), rel); });
}

// The Bematech and Daruma receipts of the order, with the products' places when asked for.
void TFrmoptionsOS::imprimeTermica()
{
    // The order is read once, and both the options and the printer routine work from that one
    // copy.
    const ImpOs::TDadosTexto d = ImpOs::Carrega(m_p, iCodOS);
    const ImpOs::TOpcoesTermica op = ImpOsJanela::OpcoesTermica(m_p, d, chkImpLoc->isChecked()); // [optorc] shared with the budget's print options (ImpOsJanela)
    if (RadBema->isChecked())
        ImpOs::ImprimeBematech(m_p, d, CmbConfigMp->currentText(), op);
    if (RadDaruma->isChecked())
        ImpOs::ImprimeDaruma(m_p, d, op);
}

// ---- the insurer's copy ----------------------------------------------------------------------------

CopiaSeguradoraOs::TOpcoes TFrmoptionsOS::OpcoesSeguradora()
{
    // The texts the ordinary print would carry (service column, footer, warranty), taken from its
    // own request so both copies word them alike; the daily fee as typed, which the copy checks
    // and words itself.
    TFrmDMImpOS rel(m_p);
    // This report is filled but not printed; it serves as the source of the texts and flags copied
    // below and is discarded at the end.
    OpcoesOs::PreencheRelatorio(m_p, iCodOS, Opcoes(), rel);
    CopiaSeguradoraOs::TOpcoes op;
    op.sTituloProfTip = rel.sTituloProfTip;
    op.sRodape = rel.sRodape;
    op.sDiaria = edtvaldia->text();
    op.sGarantia = rel.sGarantia;
    op.bImpObs = rel.bImpObs;
    op.bComFotos = rel.bComFotos;
    op.bOcultaEnd = rel.bOcultaEnd;
    op.bOcultaCNPJ = rel.bOcultaCNPJ;
    return op;
}

void TFrmoptionsOS::BtnImpOsSegClick()
{
    // Must be set before Imprimir, which reads it to switch to the insurer's model.
    bImpSeguradora = true;
    BtnImpOsSeg->setEnabled(false);
    Imprimir(s("SEGURADORA"));
    // Imprimir clears the flag only when it gets as far as the report. If it stops earlier, for
    // example on an unreadable daily value, this line keeps the next ink print from coming out as
    // the insurer's copy.
    bImpSeguradora = false;
    BtnImpOsSeg->setEnabled(true);
}

void TFrmoptionsOS::BtnEnviaOSSegClick()
{
    if (!confereDiaria())
        return;
    gravaOs();
    CopiaSeguradoraOs::EnviaPorEmail(m_p, this, iCodOS, OpcoesSeguradora());
}

void TFrmoptionsOS::BtnPdfSegClick()
{
    if (!confereDiaria())
        return;
    gravaOs();
    if (EscolheArquivoPDF)
        CopiaSeguradoraOs::SalvaPDF(m_p, iCodOS, OpcoesSeguradora(), [this](const QString& sProposto) {
            const QString sEscolhido = EscolheArquivoPDF(sProposto);
            // Cancelling gives an empty path, which is returned as it is without asking
            // ArquivoLivre. A chosen path is returned if ArquivoLivre accepts it and becomes empty
            // if not, so a cancelled question and a refused file look the same to SalvaPDF.
            return sEscolhido.isEmpty() || ImpOsJanela::ArquivoLivre(m_p, sEscolhido) ? sEscolhido : QString();
        });
}
