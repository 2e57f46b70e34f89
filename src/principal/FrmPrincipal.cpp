/*
 * Builds the main window and takes the program through its start. The constructor lays out the
 * panels, then FormCreate fills the shared state in TDMPrincipal, makes the modules, status bar
 * and launcher, and runs login, migration and the return of unsaved stock in that order. A refused
 * login or failed migration does not leave the method: it sets bProblemas, which the later steps
 * test before touching the database, and CodigoSaida turns that flag into the exit code.
 * PreencheStatusBar writes to the status bar that FormCreate makes, so it depends on that step.
 */
#include "principal/FrmPrincipal.h"

#include "maintenance/AtualizaVersao.h"
#include "maintenance/Migracoes.h"
#include "maintenance/PreparaPasta.h"

#include "access/FrmLogin.h"
#include "orders/Os.h"
#include "platform/Plataforma.h"
#include "sales/Venda.h"
#include "context/DMPrincipal.h"
#include "principal/FrmBotoes.h"
#include "ui/FrmFuncoes.h"
#include "principal/FrmSplash2.h"
#include "principal/CicloAtualizacao.h"
#include "principal/FrmStatusBar.h"
#include "principal/FrmAuxPesq.h"
#include "principal/MenuSuporte.h"
#include "principal/PaineisLembretes.h"
#include "core/Instalacao.h"
#include "core/NomeFantasia.h"
#include "posting/Querys1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

// Only the frame is made here. StatusBar, Atualizacao and BTNS wait for FormCreate, so code that
// runs between the two calls must expect them to be null.
TfrmPrincipal::TfrmPrincipal(TDMPrincipal& principal, QWidget* parent) : QMainWindow(parent), m_p(principal)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Sistema Zavor"));
    auto* centro = new QWidget(this);
    auto* lay = new QVBoxLayout(centro);
    lay->setContentsMargins(0, 0, 0, 0);
    PnlBotoes = new QWidget(centro);
    PnlBotoes->setObjectName(QStringLiteral("PnlBotoes"));
    auto* layBotoes = new QVBoxLayout(PnlBotoes);
    lblFantasia = new QLabel(PnlBotoes);
    lblFantasia->setObjectName(QStringLiteral("lblFantasia"));
    lblFantasia->setAlignment(Qt::AlignCenter);
    QFont f = lblFantasia->font();
    f.setPointSize(28);
    f.setBold(true);
    lblFantasia->setFont(f);
    layBotoes->addWidget(lblFantasia);
    // The quick search, then the support menu and the suggestion button, along the top of the
    // launcher panel.
    auto* pesquisa = new TPesquisaRapida(m_p, PnlBotoes);
    auto* suporte = Suporte = new TMenuSuporte(m_p, PnlBotoes);
    auto* laySuporte = new QHBoxLayout;
    laySuporte->addWidget(pesquisa->Edtpesquisa);
    laySuporte->addWidget(pesquisa->Btnpesq);
    laySuporte->addStretch();
    laySuporte->addWidget(suporte->btnenviasugest);
    laySuporte->addWidget(suporte->BitBtn3);
    BtnFundo = new QToolButton(PnlBotoes);
    BtnFundo->setObjectName(QStringLiteral("BtnFundo"));
    BtnFundo->setText(QStringLiteral("Fundo"));
    connect(BtnFundo, &QToolButton::clicked, this, &TfrmPrincipal::BtnFundoClick);
    laySuporte->addWidget(BtnFundo);
    // Index 0 puts this row above lblFantasia, which is already in the layout. FormCreate later
    // inserts the launcher at 0 as well, so the final order from the top is launcher, this row,
    // title.
    layBotoes->insertLayout(0, laySuporte);
    PnlstatusBar = new QWidget(centro);
    PnlstatusBar->setObjectName(QStringLiteral("PnlstatusBar"));
    auto* layStatus = new QVBoxLayout(PnlstatusBar);
    layStatus->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the launcher panel the spare height, while the status panel, with stretch 0,
    // keeps to its own size.
    lay->addWidget(PnlBotoes, 1);
    lay->addWidget(PnlstatusBar);
    setCentralWidget(centro);
    Lembretes = new TPaineisLembretes(m_p, centro, PnlstatusBar, this);
    resize(1024, 700);
    CriaComponentesInicio();
    CriaEventos();
    LigaLancador();
}

void TfrmPrincipal::FormCreate(const QStringList& argumentos, TFrmSplash2* splash)
{
    TDMPrincipal& p = m_p;
    p.sIpzvnetwork.clear();
    p.iEmpresa = 1;
    p.sNomeEXE = QStringLiteral("QUELLOX");
    p.bClasseNaoRegistrada = false;
    // The defaults above are set before the arguments are read, so they cannot overwrite what the
    // command line chooses.
    p.LeLinhaDeComando(argumentos);
    if (p.bLogAbertura || p.bLogProduto)
        QFile::remove(Instalacao::Arquivo(QStringLiteral("LOGABERTURA.TXT")));
    // This reaches only QLocale objects default-constructed afterwards: 1234.5 then reads
    // "1.234,5". QString::number ignores it and still writes a plain point.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); // "," decimals, "." thousands

    p.RegistraAbertura(QStringLiteral("SETWINDOWLONG"));
    p.RegistraAbertura(QStringLiteral("SETWINDOWLONG [OK]"));
    // bHotBar stays true until the last line of this method. The constructor has already armed
    // Ctrl+W, and the processEvents calls and the login's own loop can deliver keys, so
    // AbreReacesso must refuse the popup while the start is half done.
    p.bConectaLog = p.bConectaFoto = p.bHotBar = true;
    p.bVencimentoTEF = false;
    p.RegistraAbertura(QStringLiteral("EXECOES"));
    p.InstalaManipuladorExcecoes();
    p.RegistraAbertura(QStringLiteral("EXECOES [OK]"));
    p.iAlphaBlendValue = 128;
    p.RegistraAbertura(QStringLiteral("FUNCOES"));
    if (!p.FP1)
        p.FP1 = new TFrmFuncoes(p, &p);
    p.RegistraAbertura(QStringLiteral("FUNCOES [OK]"));

    p.RegistraAbertura(QStringLiteral("DM1"));
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    p.RegistraAbertura(QStringLiteral("DM1 - INFO"));
    // A standard exception here is logged and the start goes on; bProblemas is not touched.
    try {
        p.DM1->obteminfo();
        p.RegistraAbertura(QStringLiteral("DM1 - INFO [OK]"));
    } catch (const std::exception&) {
        p.RegistraAbertura(QStringLiteral("DM1 - INFO [FALHA]"));
    }

    p.RegistraAbertura(QStringLiteral("STATUSBAR"));
    // Must come before the update cycle, which is handed this pointer, and before the panel texts
    // written further down.
    StatusBar = new TFrmStatusBar(PnlstatusBar);
    PnlstatusBar->layout()->addWidget(StatusBar);
    Atualizacao = new TCicloAtualizacao(p, StatusBar, this);
    connect(Atualizacao, &TCicloAtualizacao::AtualizacaoEntregue, this, [this] { Encerra(0); });
    p.RegistraAbertura(QStringLiteral("STATUSBAR [OK]"));
    p.RegistraAbertura(QStringLiteral("BOTOES"));
    BTNS = new TFrmBotoes(p, PnlBotoes, true);
    // The cast holds because the constructor gives PnlBotoes a QVBoxLayout. Changing that layout
    // to one not derived from QBoxLayout would break this line.
    static_cast<QBoxLayout*>(PnlBotoes->layout())->insertWidget(0, BTNS);
    BTNS->show();
    p.RegistraAbertura(QStringLiteral("BOTOES [OK]"));
    p.bTesteAtu = false;
    p.bFinanceiroNovo = true;

    // Decided before the first test of bEstacao below: a program run from a network path skips the
    // server's folder preparation and the picture clean-up. The flag is only ever raised here, not
    // lowered.
    if (TDMPrincipal::CaminhoDeRede(p.sCaminhoPrograma)) {
        p.RegistraAbertura(QStringLiteral("ESTACAO"));
        p.bEstacao = true;
    }
    // The e-mail's scratch file, inside the installation folder.
    p.sLocalEmail = Instalacao::Arquivo(QStringLiteral("email.eml"));

    // The RESTAURAR folder is itself the marker of a first start. The answer is kept in a variable
    // because mkpath below makes the folder exist, and PreparaPasta::Servidor still needs the
    // earlier state.
    const bool primeira = !Instalacao::Existe(QStringLiteral("RESTAURAR"));
    if (primeira)
        p.RegistraAbertura(QStringLiteral("PRIMEIRA ABERTURA"));
    p.bNaoMostrar = false;
    if (primeira) {
        p.RegistraAbertura(QStringLiteral("CRIA DIRETORIO RESTAURAR"));
        QDir().mkpath(Instalacao::Arquivo(QStringLiteral("RESTAURAR")));
        p.RegistraAbertura(QStringLiteral("CRIA DIRETORIO RESTAURAR [OK]"));
    }
    QApplication::processEvents();
    p.bFTPPAssivo = false;
    p.RegistraAbertura(QStringLiteral("CRIA ARQUIVOS"));
    if (!p.bEstacao)
        PreparaPasta::Servidor(primeira);
    if (PreparaPasta::AssumeBancosAntigos())
        p.AjustaVelnet();
    p.bFTPPAssivo = Instalacao::Existe(QStringLiteral("PassiveFTP.ini"));
    p.RegistraAbertura(QStringLiteral("CRIA ARQUIVOS [OK]"));
    QApplication::processEvents();

    // An empty name is thrown on purpose so that it ends in the same handler as a failing call,
    // and both give the fallback "ARQ".
    try {
        const QString nome = Plataforma::NomeDoComputador();
        if (nome.isEmpty())
            throw std::runtime_error("nome");
        p.sNomePC = TDMPrincipal::LimpaString(nome.toUpper());
        p.RegistraAbertura(QStringLiteral("NOME PC[OK]"));
    } catch (const std::exception&) {
        p.sNomePC = QStringLiteral("ARQ");
        p.RegistraAbertura(QStringLiteral("NOME PC[FALHA]"));
    }
    p.bCancelaRandom = false;
    if (Instalacao::Existe(QStringLiteral("NoDelay.txt"))) {
        p.RegistraAbertura(QStringLiteral("NO DELAY"));
        p.bCancelaRandom = true;
    }
    p.RegistraAbertura(QStringLiteral("APAGA ARQUIVOS RAV"));
    p.RegistraAbertura(QStringLiteral("APAGA ARQUIVOS RAV [OK]"));
    if (splash)
        splash->repaint();
    move(0, 0);
    p.bProblemas = false;
    QApplication::processEvents();

    StatusBar->PnlVersao->setText(TDMPrincipal::VersaoRotulo());
    // Skips nine characters and takes up to twelve. A label of twelve characters gives its last
    // three, and one of nine or fewer gives an empty text.
    p.sVerErro = TDMPrincipal::VersaoRotulo().mid(9, 12);

    if (!p.bEstacao) {
        // The maker's Windows tools are not written out here; the support utility is its own program.
        p.RegistraAbertura(QStringLiteral("SUPORTE.EXE"));
        p.RegistraAbertura(QStringLiteral("SUPORTE.EXE  [OK]"));
        p.RegistraAbertura(QStringLiteral("MANUTDB.EXE"));
        p.RegistraAbertura(QStringLiteral("MANUTDB.EXE  [OK]"));
    }

    p.RegistraAbertura(QStringLiteral("LOGIN"));
    {
        // The inner block destroys the login window before the migration starts. Acceptance also
        // clears bProblemas, and "LOGIN [OK]" after the block marks the step as finished, not as
        // accepted.
        TfrmLogin login(p, this);
        if (login.Executa() == QDialog::Accepted) {
            p.bProblemas = false;
            p.RegistraAbertura(QStringLiteral("LOGIN [TRUE]"));
        } else {
            p.bProblemas = true;
            p.RegistraAbertura(QStringLiteral("LOGIN [FALSE]"));
        }
    }
    p.RegistraAbertura(QStringLiteral("LOGIN [OK]"));

    // A database of the older program's model is migrated here, once, on the server PC; a
    // station waits outside while it runs.
    if (!p.bProblemas) {
        p.RegistraAbertura(QStringLiteral("MIGRACOES"));
        // Set before NaAbertura so that it is in place while the migration runs. The lambda
        // captures nothing, so it does not depend on this window's lifetime. The script is called
        // only if RetornaEXEOLD returns true, and the log gets a line only if that call then
        // fails.
        Migracoes::RetornaExecutavelAnterior = [](TDMPrincipal& principal) {
            // The update script puts the previous version back as the program ends.
            const QString exe = QCoreApplication::applicationFilePath();
            QString erro;
            if (AtualizaVersao::RetornaEXEOLD(exe)
                && !AtualizaVersao::ChamaAtuSistema(Instalacao::Config(QStringLiteral("Atualizacao/Script")).toString(), exe, erro))
                principal.RegistraLOG(QStringLiteral("ERRO AO ATUALIZAR"), erro);
        };
        const bool ok = Migracoes::NaAbertura(p, this);
        p.RegistraAbertura(ok ? QStringLiteral("MIGRACOES [OK]") : QStringLiteral("MIGRACOES [FALSE]"));
        if (!ok)
            p.bProblemas = true;
    }

    // Orders a killed program of this computer left unsaved give their stock back.
    if (!p.bProblemas) {
        p.RegistraAbertura(QStringLiteral("OS NAO SALVAS"));
        // Orders and sales have separate try blocks, so a failure with the orders still lets the
        // sales be handled. Neither failure sets bProblemas. Both run after the migration, on the
        // database as it leaves it.
        try {
            TOs::RemoveAbandonadas(p);
            p.RegistraAbertura(QStringLiteral("OS NAO SALVAS [OK]"));
        } catch (const std::exception&) {
            p.RegistraAbertura(QStringLiteral("OS NAO SALVAS [FALHA]"));
        }
        // So do its counter sales in progress.
        p.RegistraAbertura(QStringLiteral("VENDAS NAO SALVAS"));
        try {
            TVenda::RemoveAbandonadas(p);
            p.RegistraAbertura(QStringLiteral("VENDAS NAO SALVAS [OK]"));
        } catch (const std::exception&) {
            p.RegistraAbertura(QStringLiteral("VENDAS NAO SALVAS [FALHA]"));
        }
    }

    p.bFoto = true;
    if (Instalacao::Existe(QStringLiteral("SemFoto.txt"))) {
        p.RegistraAbertura(QStringLiteral("SETADO SEM FOTO"));
        p.bFoto = false;
    }
    StatusBar->PnlVersao->setText(TDMPrincipal::VersaoRotulo());

    p.RegistraAbertura(QStringLiteral("TESTE INTERNET"));
    // The final dot is the only visible sign of bInternet on a server. On a station the text is
    // replaced below, whatever this test gave.
    if (p.bInternet) {
        p.RegistraAbertura(QStringLiteral("INTERNET [TRUE]"));
        StatusBar->PnlServidor->setText(QStringLiteral("SERVIDOR."));
    } else {
        p.RegistraAbertura(QStringLiteral("INTERNET [FALSE]"));
        StatusBar->PnlServidor->setText(QStringLiteral("SERVIDOR"));
    }
    p.RegistraAbertura(QStringLiteral("TESTE INTERNET [OK]"));
    if (p.bEstacao) {
        p.RegistraAbertura(QStringLiteral("ESTACAO"));
        StatusBar->PnlServidor->setText(QStringLiteral("ESTAÇÃO"));
    }
    p.RegistraAbertura(QStringLiteral("AJUSTA ABA"));
    AjustaBotoesLogin();
    p.RegistraAbertura(QStringLiteral("AJUSTA ABA [OK]"));

    if (!p.bProblemas) {
        p.AbreAut();
        const QString fantasia = p.QryAut.Texto(QStringLiteral("CM_FAN_TAS"));
        // DaEmpresa only decides whether the name counts as empty; the text shown is the stored
        // one. With nothing usable, the title is sNomeEXE.
        lblFantasia->setText(NomeFantasia::DaEmpresa(fantasia).isEmpty() ? p.sNomeEXE : fantasia);
        p.sLoginSIST = TDMPrincipal::DesKripto(p.QryAut.Texto(QStringLiteral("CM_LOGIN")));
    }
    PreencheStatusBar();

    if (!p.bEstacao) {
        p.RegistraAbertura(QStringLiteral("APAGA BMPS"));
        QDir graficos(Instalacao::Arquivo(QStringLiteral("GRAFICOS")));
        bool ok = true;
        // remove stands left of && so that it runs for every file. With three files and the second
        // one locked, ok goes true, false, false, yet the third is still deleted; the other order
        // would stop deleting at the first failure.
        for (const QString& bmp : graficos.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files))
            ok = graficos.remove(bmp) && ok;
        p.RegistraAbertura(ok ? QStringLiteral("APAGA BMPS[OK]") : QStringLiteral("APAGA BMPS[FALHA]"));
    }
    StatusBar->PnlContato->setText(Instalacao::Config(QStringLiteral("Suporte/Contato"),
                                                      QStringLiteral("Suporte: consulte o seu revendedor")).toString());
    if (splash)
        splash->close();
    p.bHotBar = false;
}

void TfrmPrincipal::PreencheStatusBar()
{
    TDMPrincipal& p = m_p;
    const QString ip = Plataforma::IpLocal();
    // The alert needs a server whose sIpzvnetwork is filled in and differs from the local address
    // after trimming. A station, a blank entry or an equal one shows the plain address. bAlertaIP
    // is set here but not cleared, so calling again does not take an alert back.
    if (ip.isEmpty()) {
        StatusBar->PnlIP->setText(QStringLiteral("IP: NAO OBTIDO"));
    } else if (p.bEstacao || p.sIpzvnetwork.trimmed().isEmpty() || p.sIpzvnetwork.trimmed() == ip.trimmed()) {
        StatusBar->PnlIP->setText(QStringLiteral("IP: ") + ip);
    } else {
        StatusBar->PnlIP->setText(QStringLiteral("IP: ") + ip + QStringLiteral(" [ALERTA]"));
        StatusBar->bAlertaIP = true;
    }
    StatusBar->PnlLog->setText(p.bConectaLog ? QStringLiteral("LOG: Conectado") : QStringLiteral("LOG: Desconectado"));
    StatusBar->PnlFotos->setText(p.bConectaFoto ? QStringLiteral("FOTOS: Conectado") : QStringLiteral("FOTOS: Desconectado"));
    QString usuario;
    // With nobody signed in, a closed database, a failed query or an unknown code, usuario stays
    // empty and the panel is blanked, so no earlier name remains.
    if (p.iCodLogado > 0 && p.DBAUTO().isOpen()) {
        QSqlQuery q(p.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_LOG_USR FROM TAB_CAD_USR WHERE CM_COD_USR = :COD"));
        q.bindValue(QStringLiteral(":COD"), p.iCodLogado);
        if (q.exec() && q.next())
            usuario = QStringLiteral("USUÁRIO: ") + q.value(0).toString();
    }
    StatusBar->PnlUsuario->setText(usuario);
}

int TfrmPrincipal::CodigoSaida() const
{
    // && binds tighter than ?:, so a failed start gives 1 only while m_fimPedido is false; once
    // the end was requested, the same failure gives 0.
    return m_p.bProblemas && !m_fimPedido ? 1 : 0;
}
