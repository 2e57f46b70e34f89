/*
 * Builds the utility's main window and connects it to TAjuda, which does the checking and
 * repairing. Control goes from a button or the edition list to a TAjuda call, and the choice,
 * check and repair handlers then run mostraEstado, which redraws the pictures from Estado(). In
 * the other direction TAjuda reaches the window through callbacks set in the constructor, for
 * progress text, event processing, closing and the two correction dialogs. The constructor ends by
 * running the first choice of edition, so widgets and callbacks have to be ready before that
 * point.
 */
#include "app/zavorhelp/FrmPrincipal.h"

#include "app/zavorhelp/Ajuda.h"
#include "app/zavorhelp/FrmCorrige.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <tuple>

namespace ZavorHelp {

namespace {

// The desktop programs behind each panel button, tried in order.
const QHash<QString, QList<QStringList>>& paineis()
{
    // The keys are the object names the constructor gives the buttons through botao(), so renaming
    // a button there breaks its lookup in AbrePainel. Being static, the table is built once, on
    // the first call.
    static const QHash<QString, QList<QStringList>> p = {
        {QStringLiteral("BtnVideo"), PainelTela()},
        {QStringLiteral("BtnMouse"),
         {{QStringLiteral("gnome-control-center"), QStringLiteral("mouse")},
          {QStringLiteral("kcmshell6"), QStringLiteral("kcm_mouse")},
          {QStringLiteral("kcmshell5"), QStringLiteral("kcm_mouse")},
          {QStringLiteral("xfce4-mouse-settings")}}},
        {QStringLiteral("Btnfirewall"), {{QStringLiteral("gufw")}, {QStringLiteral("firewall-config")}}},
        {QStringLiteral("BtnCentrSecurty"),
         {{QStringLiteral("gnome-control-center"), QStringLiteral("privacy")}, {QStringLiteral("systemsettings")}}},
        // The engine's state as the service manager tells it.
        {QStringLiteral("BtnFirebird"),
         {{QStringLiteral("gnome-system-monitor"), QStringLiteral("--show-resources-tab")},
          {QStringLiteral("x-terminal-emulator"), QStringLiteral("-e"), QStringLiteral("systemctl"), QStringLiteral("status"),
           QStringLiteral("firebird3.0")}}},
    };
    return p;
}

QLabel* figura(QWidget* pai, const char* nome, bool bOk)
{
    // Explicitly hidden, the picture stays hidden when the window is shown, until mostraPar makes
    // it visible. Otherwise both pictures of a pair would appear together.
    auto* l = new QLabel(pai);
    l->setObjectName(s(nome));
    l->setPixmap(pai->style()->standardIcon(bOk ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical).pixmap(20, 20));
    l->hide();
    return l;
}

// With bVisivel false both pictures are hidden; otherwise exactly one shows. For example, bVisivel
// true and bProblema true hides ok and shows erro.
void mostraPar(QLabel* ok, QLabel* erro, bool bVisivel, bool bProblema)
{
    ok->setVisible(bVisivel && !bProblema);
    erro->setVisible(bVisivel && bProblema);
}

} // namespace

QPushButton* TFrmPrincipal::botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = new QPushButton(s(texto), pai);
    b->setObjectName(s(nome));
    return b;
}

TFrmPrincipal::TFrmPrincipal(const TAmbiente& ambiente, IRespostas& respostas, const TFabricante& fabricante,
                             const QStringList& argumentos, QWidget* parent)
    : QDialog(parent), m_ajuda(std::make_unique<TAjuda>(ambiente, respostas, fabricante))
{
    setObjectName(s("FrmPrincipal"));
    setWindowTitle(s("ZAVOR HELP"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* lay = new QVBoxLayout(this);
    lblFazendo = new QLabel(this);
    lblFazendo->setObjectName(s("lblFazendo"));
    QFont negrito = lblFazendo->font();
    negrito.setBold(true);
    lblFazendo->setFont(negrito);
    // Stays out of sight until TAjuda sends a text through the fazendo callback; an empty text
    // hides it again.
    lblFazendo->hide();
    lay->addWidget(lblFazendo);

    auto* cfg = new QGroupBox(s("CONFIGURAÇÕES"), this);
    auto* g = new QGridLayout(cfg);
    LblFireRodando = new QLabel(s("Firebird rodando"), cfg);
    LblFireRodando->setObjectName(s("LblFireRodando"));
    LblVersaoFire = new QLabel(s("Versão do firebird instalada"), cfg);
    LblVersaoFire->setObjectName(s("LblVersaoFire"));
    ImgDataOk = figura(cfg, "ImgDataOk", true);
    ImgDataErro = figura(cfg, "ImgDataErro", false);
    ImgMonitOk = figura(cfg, "ImgMonitOk", true);
    ImgMonitErro = figura(cfg, "ImgMonitErro", false);
    ImgFirebirdOk = figura(cfg, "ImgFirebirdOk", true);
    ImgFirebirdErro = figura(cfg, "ImgFirebirdErro", false);
    ImgVersFireOk = figura(cfg, "ImgVersFireOk", true);
    ImgVerFireErro = figura(cfg, "ImgVerFireErro", false);
    // These four checks take grid rows 0 to 3. The widgets below use the fixed rows 4 to 7, so a
    // further check here means moving those down.
    const QList<std::tuple<QLabel*, QLabel*, QLabel*>> linhas = {
        {new QLabel(s("Formato de data do sistema"), cfg), ImgDataOk, ImgDataErro},
        {new QLabel(s("Resolução do monitor"), cfg), ImgMonitOk, ImgMonitErro},
        {LblFireRodando, ImgFirebirdOk, ImgFirebirdErro},
        {LblVersaoFire, ImgVersFireOk, ImgVerFireErro},
    };
    for (int i = 0; i < linhas.size(); ++i) {
        g->addWidget(std::get<0>(linhas[i]), i, 0);
        g->addWidget(std::get<1>(linhas[i]), i, 1);
        g->addWidget(std::get<2>(linhas[i]), i, 2);
    }
    g->addWidget(new QLabel(s("Selecione o seu sistema:"), cfg), 4, 0, 1, 3);
    CmbSistema = new QComboBox(cfg);
    CmbSistema->setObjectName(s("CmbSistema"));
    CmbSistema->setEditable(false);
    g->addWidget(CmbSistema, 5, 0, 1, 3);
    btnVerificar = botao(cfg, "btnVerificar", "Verificar configurações acima");
    BtnCorrigir = botao(cfg, "BtnCorrigir", "Corrigir problemas encontrados");
    // Offered once mostraEstado finds a problem.
    BtnCorrigir->hide();
    g->addWidget(btnVerificar, 6, 0, 1, 3);
    g->addWidget(BtnCorrigir, 7, 0, 1, 3);
    lay->addWidget(cfg);

    auto* opc = new QGroupBox(s("OPÇÕES"), this);
    auto* lo = new QGridLayout(opc);
    Btnabridir = botao(opc, "Btnabridir", "Abrir pasta do sistema");
    // There is no folder to open before an edition is chosen; CmbSistemaChange then names the
    // button and shows it.
    Btnabridir->hide();
    BtnFirebird = botao(opc, "BtnFirebird", "Informações do Firebird 2.0");
    BtnFirebirdEmbutido = botao(opc, "BtnFirebirdEmbutido", "Usar Firebird Embutido");
    btnApagazvnetwork = botao(opc, "btnApagazvnetwork", "Apagar zvnetwork.net");
    btnOnLine = botao(opc, "btnOnLine", "Manual online");
    BtnOutras = botao(opc, "BtnOutras", "Outras Opções");
    // Six buttons fill rows 0 to 5 of the left column, GrpBoxInfo spans the same six rows beside
    // them, and the panel buttons go in row 6. Adding a button here means changing both of those
    // numbers too.
    const QList<QPushButton*> esquerda = {Btnabridir, BtnFirebird, BtnFirebirdEmbutido, btnApagazvnetwork, btnOnLine, BtnOutras};
    for (int i = 0; i < esquerda.size(); ++i)
        lo->addWidget(esquerda[i], i, 0);
    GrpBoxInfo = new QGroupBox(s("ZAVOR HELP"), opc);
    GrpBoxInfo->setObjectName(s("GrpBoxInfo"));
    auto* li = new QVBoxLayout(GrpBoxInfo);
    lblinfo = new QLabel(s("O ZAVOR - HELP é uma solução criada pela ZAVOR Informática, para reduzir e resolver imprevistos que "
                           "possam vir a ocorrer. Ele também verifica as principais áreas de configuração do computador que possam "
                           "interferir no funcionamento do sistema ZAVOR, facilitando assim, o atendimento ao cliente."),
                         GrpBoxInfo);
    lblinfo->setObjectName(s("lblinfo"));
    lblinfo->setWordWrap(true);
    lblinfo->setMinimumWidth(320);
    li->addWidget(lblinfo);
    lo->addWidget(GrpBoxInfo, 0, 1, 6, 1);
    Btnfirewall = botao(opc, "Btnfirewall", "Firewall do Windows");
    BtnCentrSecurty = botao(opc, "BtnCentrSecurty", "Central de Segurança");
    BtnMouse = botao(opc, "BtnMouse", "Mouse");
    BtnVideo = botao(opc, "BtnVideo", "Vídeo");
    auto* baixo = new QHBoxLayout;
    for (QPushButton* b : {Btnfirewall, BtnCentrSecurty, BtnMouse, BtnVideo})
        baixo->addWidget(b);
    lo->addLayout(baixo, 6, 0, 1, 2);
    lay->addWidget(opc);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(s("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const QString& t : {s("ZAVOR - HELP"), s("Versão: 7.1"), fabricante.sEmpresa})
        StatusBar1->addWidget(new QLabel(t, StatusBar1), 1);
    lay->addWidget(StatusBar1);

    PopManual = new QMenu(this);
    PopManual->setObjectName(s("PopManual"));
    PopManual->addAction(s("Manual passo-a-passo"), this, &TFrmPrincipal::Manualpassoapasso1Click);
    PopManual->addAction(s("Guia de referências"), this, &TFrmPrincipal::Guiadereferncias1Click);
    PopOpcoes = new QMenu(this);
    PopOpcoes->setObjectName(s("PopOpcoes"));
    // The entries of this menu call TAjuda directly and do not run mostraEstado, so the pictures
    // stay as the last check or repair left them.
    PopOpcoes->addAction(s("Localizar e restaurar o executável antigo do sistema ZAVOR"), this, [this] { m_ajuda->RestauraExecutavel(); });
    PopOpcoes->addAction(s("Restaurei backup incorreto"), this, [this] { m_ajuda->DesfazRestauracao(); });
    // The argument picks the marker: false for 2.0, true for 2.1.
    PopOpcoes->addAction(s("Criar arquivo Firebird 2.0"), this, [this] { m_ajuda->CriaMarcador(false); });
    PopOpcoes->addAction(s("Criar arquivo Firebird 2.1"), this, [this] { m_ajuda->CriaMarcador(true); });

    // The information box's texts, shown as the mouse passes over their buttons.
    const QList<std::tuple<QPushButton*, const char*, const char*>> info = {
        {BtnFirebirdEmbutido, "Usar Firebird embutido",
         "O Firebird embutido é uma solução para algumas incompatibilidades que podem afetar o funcionamento do sistema ZAVOR, "
         "porém, essa opção não permite o funcionamento do sistema ZAVOR em rede.\rCaso você utilize ou pretenda utilizar o "
         "sistema ZAVOR em rede, não utilize essa opção.\rCaso o seu sistema esteja configurado para uso em rede, essa opção irá "
         "desconfigurar o acesso das estações.\rUtilize essa função APENAS COM ORIENTAÇÃO de um técnico da ZAVOR."},
        {BtnFirebird, "Informações firebird 2.0",
         "Essa opção acessa as informações do Firebird 2.0, que é o gerenciador de banco de dados utilizado pelo sistema ZAVOR. "
         "Por meio dessas informações será possível saber se o firebird está funcionando corretamente e/ou se necessita de "
         "alguma alteração.\r\rOBS.: AS INFORMAÇÕES SÓ APARECERÃO CASO VOCÊ TENHA O FIREBIRD INSTALADO!"},
        {BtnVideo, "Vídeo",
         "Abrirá a janela de configuração de Vídeo do monitor, onde será possível alterar a resolução, esquema de cores, etc. "
         "O sistema ZAVOR precisa que a resolução mínima seja de: 1024 X 768."},
        {Btnfirewall, "Firewall do windows",
         "Abrirá a janela de configuração do Firewall do windows. O Firewall é um programa de defesa do windows, porém, se não "
         "for configurado corretamente, poderá impedir o funcionamento do sistema ZAVOR, impedindo atualizações e envio de "
         "e-mails."},
        {BtnMouse, "Mouse", "Abrirá a janela de configuração do mouse."},
        {btnOnLine, "Manual online",
         "Acessa os manuais do sistema ZAVOR.\r\rMANUAL PASSO-A-PASSO, de diversas funções do sistema ZAVOR.\rPor meio de uma "
         "didática simples e prática, o manual auxilia na solução de dúvidas sobre funções do sistema ZAVOR.\r\rGUIA DE "
         "REFERÊNCIAS sobre as funcionalidades oferecidas pelo sistema ZAVOR, além de algumas videoaulas que facilitarão\rainda "
         "mais a compreensão sobre diversas áreas do sistema."},
        {BtnOutras, "Outras opções", "Localize outras opções."},
        {Btnabridir, "Abrir pasta", "Acesse a pasta do sistema ZAVOR."},
        {btnApagazvnetwork, "Apagar o arquivo zvnetwork.net",
         "Apagará o aquivo: zvnetwork.net que auxilia a configuração para: REDE."},
        {BtnCentrSecurty, "Central de segurança",
         "Abrirá a janela CENTRAL DE AÇÕES do windows, onde será possível verificar se existem antivirus ativos, se o firewall "
         "do windows está funcionando corretamente, entre outras questões relacionadas à segurança do computador."},
    };
    // The texts above mark their line breaks with carriage returns, which become line feeds for
    // the label, so a double one gives an empty line. Mouse tracking makes Qt send MouseMove even
    // with no button pressed, and the installed filter brings these events to eventFilter.
    for (const auto& [b, titulo, texto] : info) {
        m_info.insert(b, {s(titulo), s(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'))});
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    btnVerificar->installEventFilter(this); // its mouse press is the user's request

    connect(CmbSistema, &QComboBox::currentIndexChanged, this, [this] { CmbSistemaChange(); });
    connect(btnVerificar, &QPushButton::clicked, this, &TFrmPrincipal::btnVerificarClick);
    connect(BtnCorrigir, &QPushButton::clicked, this, &TFrmPrincipal::BtnCorrigirClick);
    connect(btnOnLine, &QPushButton::clicked, this, [this] { PopManual->popup(QCursor::pos()); });
    connect(BtnOutras, &QPushButton::clicked, this, [this] { PopOpcoes->popup(QCursor::pos()); });
    connect(Btnabridir, &QPushButton::clicked, this, [this] {
        // A click() called from code reaches a hidden button as well. isHidden() looks at the
        // button's own state, whereas isVisible() would also be false while the window itself is
        // not yet shown.
        if (!Btnabridir->isHidden())
            m_ajuda->AbrePasta();
    });
    connect(BtnFirebirdEmbutido, &QPushButton::clicked, this, [this] { m_ajuda->UsaFirebirdEmbutido(); });
    connect(btnApagazvnetwork, &QPushButton::clicked, this, [this] { m_ajuda->ApagaZvnetwork(); });
    // The lambda copies the pointer b, since the loop variable is gone by the time of a click. The
    // object name is then the key into paineis().
    for (QPushButton* b : {BtnFirebird, BtnVideo, Btnfirewall, BtnMouse, BtnCentrSecurty})
        connect(b, &QPushButton::clicked, this, [this, b] { AbrePainel(b->objectName()); });

    // The callbacks are set before Inicia and CmbSistemaChange run below, so whatever TAjuda
    // reports or asks for during the start already has a receiver. They may capture this because
    // the window owns m_ajuda.
    m_ajuda->fazendo = [this](const QString& t) {
        lblFazendo->setText(t);
        lblFazendo->setVisible(!t.isEmpty());
    };
    m_ajuda->processaEventos = [] { QCoreApplication::processEvents(); };
    m_ajuda->encerra = [] {
        QCoreApplication::processEvents();
        QThread::msleep(5);
        // Asked of the running loop; at start, main() sees Encerrar() before entering it.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    // exec() blocks, so the caller in TAjuda goes on only after the user has closed the dialog,
    // which is then destroyed with this scope.
    m_ajuda->abreJanelaData = [this] {
        TFrmCorrigiData j(*m_ajuda, this);
        j.exec();
    };
    m_ajuda->abreJanelaResolucao = [this] {
        TFrmCorrigeResolucao j(*m_ajuda, this);
        j.exec();
    };

    // Program start: the editions found, the last one chosen and checked.
    const QStringList achadas = m_ajuda->Inicia(argumentos);
    {
        // Filling an empty combo box makes its first item current, and setCurrentIndex may change
        // it again; each change would run CmbSistemaChange and with it Escolhe. With three
        // editions that would be a run for index 0 and another for index 2. The blocker holds the
        // signals back until this scope ends, and the explicit call below does the work once. With
        // no editions the index is -1 and that call runs with an empty text.
        const QSignalBlocker bloqueio(CmbSistema);
        CmbSistema->addItems(achadas);
        CmbSistema->setCurrentIndex(achadas.size() - 1);
    }
    CmbSistemaChange();
}

// Defaulted here and not in the header, because unique_ptr needs the complete TAjuda to delete it
// and the header only declares the class.
TFrmPrincipal::~TFrmPrincipal() = default;

void TFrmPrincipal::CmbSistemaChange()
{
    const QString texto = CmbSistema->currentText();
    // With an empty text the folder button keeps its caption and visibility, yet Escolhe is still
    // told of the empty choice.
    if (!texto.isEmpty()) {
        Btnabridir->setText(s("Abrir pasta do ") + texto);
        Btnabridir->show();
    }
    // Escolhe comes first, since mostraEstado draws whatever Estado() holds at that moment.
    m_ajuda->Escolhe(texto);
    mostraEstado();
}

void TFrmPrincipal::btnVerificarClick()
{
    // For a mouse click, eventFilter has already set bBotao on the press, before the clicked
    // signal leads here.
    m_ajuda->Verifica();
    mostraEstado();
}

void TFrmPrincipal::BtnCorrigirClick()
{
    // The pictures are redrawn afterwards so that they follow what the repair left in Estado().
    m_ajuda->Corrige();
    mostraEstado();
}

void TFrmPrincipal::mostraEstado()
{
    // In this state a true flag means a problem, so bData true shows ImgDataErro. The date and
    // monitor pairs are always drawn, while the two Firebird rows, captions included, appear only
    // when bFirebirdVisivel is set. With bFirebirdVisivel and bVersao true, for instance,
    // ImgVerFireErro shows and ImgVersFireOk does not.
    const TAjuda::TEstado& e = m_ajuda->Estado();
    mostraPar(ImgDataOk, ImgDataErro, true, e.bData);
    mostraPar(ImgMonitOk, ImgMonitErro, true, e.bMonitor);
    LblFireRodando->setVisible(e.bFirebirdVisivel);
    LblVersaoFire->setVisible(e.bFirebirdVisivel);
    mostraPar(ImgFirebirdOk, ImgFirebirdErro, e.bFirebirdVisivel, e.bFirebird);
    mostraPar(ImgVersFireOk, ImgVerFireErro, e.bFirebirdVisivel, e.bVersao);
    if (e.Problemas()) {
        btnVerificar->setEnabled(true);
        BtnCorrigir->show();
    }
}

void TFrmPrincipal::AbrePainel(const QString& sBotao)
{
    // An unknown button name gives an empty list, so the loop is skipped and the notice below
    // appears. Each candidate is taken by value because the service name is replaced in it, and
    // the shared static table must keep its original text. With sServico "fb", the terminal entry
    // ends in "systemctl status fb"; entries without the text to replace stay as they are.
    for (QStringList c : paineis().value(sBotao)) {
        // The engine's state is asked of the service this machine runs it as.
        c.replaceInStrings(QStringLiteral("firebird3.0"), m_ajuda->Ambiente().sServico);
        // Looked up after the replacement, so the arguments passed on by mid(1) already carry this
        // machine's service name. A candidate that is missing or does not start gives way to the
        // next.
        const QString programa = QStandardPaths::findExecutable(c.first());
        if (!programa.isEmpty() && m_ajuda->Ambiente().solta(programa, c.mid(1)))
            return;
    }
    m_ajuda->Respostas().Aviso(s("Não foi possível localizar a janela."), s("Aviso"));
}

void TFrmPrincipal::Manualpassoapasso1Click()
{
    // An empty address makes an invalid QUrl, so the notice comes without a try at opening it. An
    // address the desktop cannot open ends in the same notice.
    const QUrl u(m_ajuda->Fabricante().sManualPassoAPasso);
    if (!u.isValid() || !QDesktopServices::openUrl(u))
        m_ajuda->Respostas().Aviso(s("Não foi possível abrir o Manual passo-a-passo."), s("Aviso"));
}

void TFrmPrincipal::Guiadereferncias1Click()
{
    // Same path as the step-by-step manual, with its own address and notice.
    const QUrl u(m_ajuda->Fabricante().sGuiaReferencias);
    if (!u.isValid() || !QDesktopServices::openUrl(u))
        m_ajuda->Respostas().Aviso(s("Não foi possível abrir o Guia de referência onine."), s("Aviso"));
}

bool TFrmPrincipal::eventFilter(QObject* o, QEvent* e)
{
    // Noted on the press because it precedes the clicked signal. Pressing the button from the
    // keyboard sends no mouse press, so the flag is not set by that route.
    if (o == btnVerificar && e->type() == QEvent::MouseButtonPress)
        m_ajuda->bBotao = true;
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        // Widgets without an entry, such as btnVerificar, leave the box unchanged. Nothing reacts
        // to the mouse leaving, so the last text stays until another button is passed over.
        const auto it = m_info.constFind(o);
        if (it != m_info.constEnd()) {
            GrpBoxInfo->setTitle(it->first);
            lblinfo->setText(it->second);
        }
    }
    // The events are only observed: handing them to the base class lets the buttons go on to
    // handle their own presses and moves.
    return QDialog::eventFilter(o, e);
}

} // namespace ZavorHelp
