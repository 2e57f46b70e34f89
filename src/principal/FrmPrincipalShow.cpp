// What follows the main window's show: the stored appearance, the background picture, the
// customer code, and the two one-shot timers that finish the start once the window is painted.
#include "principal/FrmPrincipal.h"

#include "principal/CicloAtualizacao.h"
#include "principal/PaineisLembretes.h"

#include "devices/TEF.h"
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "imports/Importacao.h"
#include "online/ConectaMYSQL.h"
#include "principal/FrmBotoes.h"
#include "principal/FrmStatusBar.h"
#include "products/FilaSufixos.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace {

const QString kArquivoFundo = QStringLiteral("IMG_FUNDO.BMP");

const QString kTextoFundo = QStringLiteral(
    "Problemas ao carregar a imagem de fundo. Você pode selecionar uma imagem novamente clicando no botão: "
    "FUNDO; localizado no canto superior direito da janela principal.");

const QString kTextoIP = QStringLiteral(
    "O IP do arquivo de configuração difere do IP do computador.\r"
    "Essa situação pode causar lentidão na abertura e utilização do sistema. Entre em contato com o suporte Zavor.");

// The picture chosen in the composer is written under a temporary name and renamed into place,
// so that a copy cut short never stands as the background.
void copiaNoLugar(const QString& origem, const QString& destino)
{
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly))
        throw std::runtime_error("origem");
    QSaveFile para(destino);
    if (!para.open(QIODevice::WriteOnly) || para.write(de.readAll()) < 0 || !para.commit())
        throw std::runtime_error("destino");
}

// The maker's page with the remedy for a wrong address; empty without a support host.
QString paginaSolucaoIP()
{
    const QString host = Instalacao::Config(QStringLiteral("Suporte/Host")).toString().trimmed();
    if (host.isEmpty())
        return {};
    QUrl url = QUrl::fromUserInput(host);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    url.setPath(QStringLiteral("/chat/NovoChat/areaonline/mostrasolu.php"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("cod"), QStringLiteral("529"));
    url.setQuery(consulta);
    return url.toString(QUrl::FullyEncoded);
}

// Every control of those names inside the window: its own and the docked launcher's.
void defineVisiveis(QWidget* janela, std::initializer_list<const char*> nomes, bool visivel)
{
    for (const char* nome : nomes)
        for (QWidget* w : janela->findChildren<QWidget*>(QString::fromLatin1(nome)))
            w->setVisible(visivel);
}

} // namespace

// ---- the work, apart from the widgets ----------------------------------------------------------

int TfrmPrincipal::TInicio::LeCodCliAdm()
{
    m_p.RegistraAbertura(QStringLiteral("DEFINIR CC CLIENTE"));
    int codigo = -1;
    try {
        if (Instalacao::Existe(QStringLiteral("CodCli.txt"))) {
            QFile f(Instalacao::Arquivo(QStringLiteral("CodCli.txt")));
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("CodCli.txt");
            bool ok = false;
            codigo = QString::fromLatin1(f.readAll()).trimmed().toInt(&ok);
            if (!ok)
                throw std::runtime_error("CodCli.txt");
        }
        m_p.RegistraAbertura(QStringLiteral("DEFINIR CC CLIENTE [OK][") + QString::number(codigo) + QLatin1Char(']'));
    } catch (const std::exception&) {
        m_p.RegistraAbertura(QStringLiteral("DEFINIR CC CLIENTE EXCPT"));
        codigo = -1;
    }
    return codigo;
}

QString TfrmPrincipal::TInicio::TextoCC(int iCodCliAdm)
{
    return iCodCliAdm == -1 ? QStringLiteral("CC: ----") : QStringLiteral("CC: ") + QString::number(iCodCliAdm);
}

TfrmPrincipal::TInicio::TFundo TfrmPrincipal::TInicio::CarregaFundo(const QString& sEdtImgFundo)
{
    TFundo r;
    m_p.AbreCfgGer();
    const bool bServidor = m_p.QryCfgGer.Texto(QStringLiteral("CM_PLA_NO_FUNDO")) == QLatin1String("SERVIDOR");
    const QString passo = bServidor ? QStringLiteral("CARREGA FUNDO SERVIDOR") : QStringLiteral("CARREGA FUNDO LOCAL");
    m_p.RegistraAbertura(passo);
    // The per-PC picture and the shared one are both the installation folder's file: it is
    // the folder this program keeps its files in.
    const QString arquivo = Instalacao::Arquivo(kArquivoFundo);
    try {
        if (bServidor) {
            const QString escolhida = sEdtImgFundo.trimmed();
            if (!escolhida.isEmpty() && QFileInfo(escolhida).isFile() && !QFileInfo::exists(arquivo)) {
                copiaNoLugar(escolhida, arquivo);
                r.bCopiou = true;
            }
        }
        if (QFileInfo::exists(arquivo) && !r.imagem.load(arquivo))
            throw std::runtime_error("IMG_FUNDO.BMP");
        m_p.RegistraAbertura(passo + QStringLiteral(" [OK]"));
    } catch (const std::exception&) {
        m_p.RegistraAbertura(passo + QStringLiteral(" [FALHA]"));
        r = TFundo{};
        r.bFalhou = true;
        QFile::remove(arquivo);
        m_p.Mensagens().Informacao(kTextoFundo, QStringLiteral("Aviso"));
    }
    return r;
}

bool TfrmPrincipal::TInicio::VerificaResolucao(const QSize& tela)
{
    if (!tela.isValid() || (tela.height() > 767 && tela.width() > 1023))
        return false;
    m_p.RegistraAbertura(QStringLiteral("PROBLEMA RESOLUCAO"));
    m_p.Mensagens().Informacao(
        QStringLiteral("A resolução da tela recomendada para uso do sistema é de no mínimo: 1024 x 768 .\r"
                       "A resolução atual do seu sistema é de ")
            + QString::number(tela.width()) + QLatin1Char('X') + QString::number(tela.height()) + QLatin1Char('\r')
            + QStringLiteral("Pode ser que alguns botões ou campos do sistema não fiquem visíveis.\r")
            + QStringLiteral("Para ter acesso a todos os botões e campos configure seu monitor para resolução para no mínimo: 1024 x 768"),
        QStringLiteral("Aviso"));
    return true;
}

void TfrmPrincipal::TInicio::PerguntaVeiculos()
{
    try {
        m_p.AbreCfgGer();
        if (m_p.QryCfgGer.Texto(QStringLiteral("CM_PERG_VEC")) == QLatin1String("S"))
            m_p.Mensagens().PergVec(m_p);
        m_p.AbreCfgGer();
    } catch (const std::exception&) {
        // the question comes again at the next start
    }
}

void TfrmPrincipal::TInicio::ApagaTempXml()
{
    m_p.RegistraAbertura(QStringLiteral("APAGA XML"));
    try {
        for (int n = 1; n <= 50; ++n) {
            const QString nome = QStringLiteral("temp[") + QString::number(n) + QStringLiteral("].xml");
            if (Instalacao::Existe(nome))
                QFile::remove(Instalacao::Arquivo(nome));
            QApplication::processEvents();
        }
    } catch (const std::exception&) {
        // left for the next start
    }
    m_p.RegistraAbertura(QStringLiteral("APAGA XML [OK]"));
}

void TfrmPrincipal::TInicio::VerificaIP(bool bAlertaIP)
{
    m_p.RegistraAbertura(QStringLiteral("VERIFICAR IP ERRADO"));
    if (bAlertaIP && !Instalacao::Existe(QStringLiteral("IPOK.INI"))) {
        const QString pagina = m_p.bXP ? QString() : paginaSolucaoIP();
        if (pagina.isEmpty()) {
            m_p.Mensagens().Informacao(kTextoIP, QStringLiteral("Aviso"));
        } else {
            // The message box shows this as rich text, the link opening the maker's page.
            m_p.Mensagens().Informacao(
                QStringLiteral("O IP do arquivo de configuração difere do IP do computador.<br>"
                               "Essa situação pode causar lentidão na abertura e utilização do sistema.<br>"
                               "Entre em contato com o suporte Zavor ou tente essa <a href=\"")
                    + pagina.toHtmlEscaped() + QStringLiteral("\">solução(clique aqui)</a>"),
                QStringLiteral("PROBLEMA COM IP"));
        }
    }
    m_p.RegistraAbertura(QStringLiteral("VERIFICAR IP ERRADO [OK]"));
}

// ---- the window ---------------------------------------------------------------------------------

void TfrmPrincipal::Alterarfonte1Click()
{
    QFont f = lblFantasia->font();
    if (!EscolheFonte || !EscolheFonte(f))
        return;
    f.setPointSize(qBound(24, f.pointSize() > 0 ? f.pointSize() : 24, 100));
    lblFantasia->setFont(f);
}

void TfrmPrincipal::Alterarsombra1Click()
{
    auto* sombra = qobject_cast<QGraphicsDropShadowEffect*>(lblFantasia->graphicsEffect());
    if (!sombra)
        return;
    QColor c = sombra->color();
    if (!EscolheCor || !EscolheCor(c))
        return;
    sombra->setColor(c);
}

void TfrmPrincipal::Restaurarinicial1Click()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(100);
    lblFantasia->setFont(f);
    QPalette pal = lblFantasia->palette();
    pal.setColor(lblFantasia->foregroundRole(), Qt::white);
    lblFantasia->setPalette(pal);
    if (auto* sombra = qobject_cast<QGraphicsDropShadowEffect*>(lblFantasia->graphicsEffect()))
        sombra->setColor(Qt::black);
}

void TfrmPrincipal::CriaComponentesInicio()
{
    Edtversaomanual = new QLineEdit(this);
    Edtversaomanual->setObjectName(QStringLiteral("Edtversaomanual"));
    Edtversaomanual->setVisible(false);
    EdtImgFundo = new QLineEdit(this);
    EdtImgFundo->setObjectName(QStringLiteral("EdtImgFundo"));
    EdtImgFundo->setVisible(false);

    Imgfundo = new QLabel(PnlBotoes);
    Imgfundo->setObjectName(QStringLiteral("Imgfundo"));
    Imgfundo->setScaledContents(true);
    // However large the picture, it is stretched over the panel and never sizes the window.
    Imgfundo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Imgfundo->setVisible(false);
    PnlBotoes->layout()->addWidget(Imgfundo);
    // The title's shadow, and its menu.
    auto* sombra = new QGraphicsDropShadowEffect(lblFantasia);
    sombra->setOffset(2, 2);
    sombra->setBlurRadius(0);
    sombra->setColor(Qt::black);
    lblFantasia->setGraphicsEffect(sombra);
    auto* popupFantas = new QMenu(lblFantasia);
    popupFantas->setObjectName(QStringLiteral("Popupfantas"));
    popupFantas->addAction(QStringLiteral("Alterar fonte"), this, &TfrmPrincipal::Alterarfonte1Click)
        ->setObjectName(QStringLiteral("Alterarfonte1"));
    popupFantas->addAction(QStringLiteral("Alterar sombra"), this, &TfrmPrincipal::Alterarsombra1Click)
        ->setObjectName(QStringLiteral("Alterarsombra1"));
    popupFantas->addAction(QString::fromUtf8("Restaurar padrão"), this, &TfrmPrincipal::Restaurarinicial1Click)
        ->setObjectName(QStringLiteral("Restaurarinicial1"));
    lblFantasia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblFantasia, &QLabel::customContextMenuRequested, this,
            [this, popupFantas](const QPoint& pos) { popupFantas->popup(lblFantasia->mapToGlobal(pos)); });
    EscolheFonte = [this](QFont& fonte) {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, fonte, this);
        if (ok)
            fonte = f;
        return ok;
    };
    EscolheCor = [this](QColor& cor) {
        const QColor c = QColorDialog::getColor(cor, this);
        if (!c.isValid())
            return false;
        cor = c;
        return true;
    };

    popImg = new QMenu(Imgfundo);
    popImg->setObjectName(QStringLiteral("popImg"));
    popImg->addAction(QStringLiteral("Remover imagem"), this, &TfrmPrincipal::BtnDelImgClick);
    Imgfundo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Imgfundo, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& pos) { popImg->popup(Imgfundo->mapToGlobal(pos)); });

    TimerStart = new QTimer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setInterval(100);
    TimerStart->setSingleShot(true);
    connect(TimerStart, &QTimer::timeout, this, &TfrmPrincipal::TimerStartTimer);
    TimerShow = new QTimer(this);
    TimerShow->setObjectName(QStringLiteral("TimerShow"));
    TimerShow->setInterval(1000);
    TimerShow->setSingleShot(true);
    connect(TimerShow, &QTimer::timeout, this, &TfrmPrincipal::TimerShowTimer);

    FimDoPrograma = [](int codigo) { QApplication::exit(codigo); };
}

void TfrmPrincipal::Encerra(int codigo)
{
    m_encerrando = true;
    // The suffix worker ends its batch; the rows left are written at the next start.
    FilaSufixos::Para();
    if (FimDoPrograma)
        FimDoPrograma(codigo);
}

void TfrmPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_mostrou || e->spontaneous())
        return;
    m_mostrou = true;
    FormShow();
    // Offscreen and minimal platforms never activate a window, so the first show stands for
    // the first activation.
    QTimer::singleShot(0, this, [this] {
        if (!m_ativou)
            FormActivate();
    });
}

void TfrmPrincipal::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmPrincipal::FormActivate()
{
    const bool primeira = !m_ativou;
    m_ativou = true;
    // The reasons of a failed start were shown by the step that found them: it ends silently.
    if (primeira && (m_p.bProblemas || m_p.bScriptsOnly)) {
        Encerra(CodigoSaida());
        return;
    }
    update();
}

void TfrmPrincipal::FormShow()
{
    TDMPrincipal& p = m_p;
    // A start that ends at the first activation has nothing to show, and a failed one may have
    // no database to read the stored appearance from.
    if (p.bProblemas || p.bScriptsOnly)
        return;
    TInicio inicio(p);

    p.RegistraAbertura(QStringLiteral("CARREGA STORAGE"));
    try {
        p.RestauraStoragePrincipal(this);
    } catch (const std::exception& e) {
        // the skin's database errors are shown; the start goes on
        p.ManipulaExcecoes(this, e);
    }
    p.RegistraAbertura(QStringLiteral("CARREGA STORAGE [OK]"));

    // Holding Ctrl while the window first shows skips the picture: the way out of one that
    // keeps the program from showing.
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        AplicaFundo();
    // Writing the file-shifting tool out again with Ctrl held (ExtraiFileShift) comes with the
    // embedded files.

    iCodCliAdm = inicio.LeCodCliAdm();
    if (StatusBar)
        StatusBar->PnlCC->setText(TInicio::TextoCC(iCodCliAdm));
    // A code typed later (a backup sent to the maker, the utilities' code change) is this run's.
    TFrmConexaoMYSQL::CodCliGuardado = [janela = QPointer<TfrmPrincipal>(this)](int iCodigo) {
        if (janela)
            janela->iCodCliAdm = iCodigo;
    };

    // On the server the version check, on a worker: the start goes on without waiting for it.
    if (Atualizacao && !p.bEstacao) {
        p.RegistraAbertura(QStringLiteral("THREAD VERSAO"));
        Atualizacao->ChamaAtualizacao();
    }

    if (QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QSize moldura = frameGeometry().size() - geometry().size();
        move(area.topLeft());
        resize(area.size() - moldura);
    }
    QApplication::processEvents();
    update();

    p.RegistraAbertura(QStringLiteral("TMSTART"));
    TimerStart->start();
}

void TfrmPrincipal::TimerStartTimer()
{
    TDMPrincipal& p = m_p;
    TimerStart->stop();
    QApplication::processEvents();
    try {
        p.VerificaLogProdOS();
    } catch (const std::exception& e) {
        p.ManipulaExcecoes(this, e);
    }
    // A card payment this PC's terminal authorised but never confirmed (the program stopped in
    // between) is confirmed and booked now.
    p.RegistraAbertura(QStringLiteral("VERIFICA TEF"));
    try {
        TFrmTEF tef(p);
        tef.TransacoesPendentes();
    } catch (const std::exception& e) {
        p.ManipulaExcecoes(this, e);
    }
    p.RegistraAbertura(QStringLiteral("VERIFICA TEF [OK]"));
    // A voiding the authority made whose answer the database could not take in time, kept on
    // this PC, is recorded now.
    try {
        TInutilizacaoNFe::RegistraGuardadas(p, p.Mensagens());
        TInutilizacaoNFe::RegistraGuardadasAoGravar(p);
    } catch (const std::exception& e) {
        p.ManipulaExcecoes(this, e);
    }

    // The built-in user cannot log off nor edit himself: the window's own buttons and the
    // launcher's.
    if (p.iCodLogado == -1)
        defineVisiveis(this, {"BtnLogOff", "BtnUsrLog"}, false);

    if (StatusBar) {
        StatusBar->PnlServidor->setText(p.bInternet ? QStringLiteral("SERVIDOR.") : QStringLiteral("SERVIDOR"));
        if (p.bEstacao)
            StatusBar->PnlServidor->setText(QStringLiteral("ESTAÇÃO"));
    }

    // On the server an unfinished catalogue import is offered again; the window goes on after the
    // last line it committed.
    if (!p.bEstacao) {
        try {
            TImportacaoPendente pend;
            if (TImportacaoPendente::Le(p, pend)) {
                if (p.Mensagens().Pergunta(QString::fromUtf8("Você iniciou um processo de importação. Deseja continuá-lo?\r"
                                                             "Obs: CASO VOCÊ TENHA ACABADO DE DESFAZER UMA IMPORTAÇÃO "
                                                             "RESPONDA NÃO."),
                                           QStringLiteral("Pergunta"))) {
                    if (QDialog* imp = Janelas::Cria(QStringLiteral("TFrmImportacao"), p, this)) {
                        imp->setAttribute(Qt::WA_DeleteOnClose);
                        imp->setWindowModality(Qt::NonModal);
                        imp->show();
                    }
                } else {
                    TImportacaoPendente::Apaga(p);
                }
            }
        } catch (const std::exception& e) {
            p.ManipulaExcecoes(this, e);
        }
    }

    p.RegistraAbertura(QStringLiteral("CRIA ACESSO RAPIDO"));
    if (BTNS)
        BTNS->CriaAcessoRapido();
    p.RegistraAbertura(QStringLiteral("CRIA ACESSO RAPIDO [OK]"));

    p.RegistraAbertura(QStringLiteral("TMSHOW"));
    TimerShow->start();
}

void TfrmPrincipal::TimerShowTimer()
{
    TDMPrincipal& p = m_p;
    TimerShow->stop();
    QApplication::processEvents();
    TInicio inicio(p);

    // The reminders due today, and their panels as the user's rights and the settings allow.
    if (Lembretes) {
        Lembretes->CalculaAvisos(p.DataServidor());
        Lembretes->Mostra();
        QApplication::processEvents();
    }

    if (QScreen* tela = screen())
        AjustaResolucao(tela->size());
    inicio.PerguntaVeiculos();
    inicio.ApagaTempXml();
    p.RegistraAbertura(QStringLiteral("MANDA VERSAO"));
    if (Atualizacao) {
        try {
            Atualizacao->MandaVersaoOnline(iCodCliAdm);
        } catch (const std::exception& e) {
            p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
        }
    }
    inicio.VerificaIP(StatusBar && StatusBar->bAlertaIP);
    // Finder suffixes a program that closed or was killed left waiting are written now.
    try {
        FilaSufixos::Retoma(p.DBAUTO());
    } catch (const std::exception& e) {
        p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }
    MostraFilaSufixos();

    p.RegistraAbertura(QStringLiteral("ABERTURA FINALIZADA [OK]"));
    bAberturaFinalizada = true;
    emit InicioConcluido();
    // With the opening log on the program ends by itself once the start is complete.
    if (p.bLogAbertura)
        Encerra(0);
}

void TfrmPrincipal::AjustaResolucao(const QSize& tela)
{
    TInicio(m_p).VerificaResolucao(tela);
    if (tela.height() != 768)
        return;
    // At exactly 768 pixels high the title bar would take the room of the launcher's last row.
    bMostraSair = true;
    setWindowFlag(Qt::FramelessWindowHint, true);
    showMaximized();
    defineVisiveis(this, {"BtnFechar", "btnMinimizar"}, true);
}

void TfrmPrincipal::AplicaFundo()
{
    TInicio inicio(m_p);
    const TInicio::TFundo fundo = inicio.CarregaFundo(EdtImgFundo->text());
    if (fundo.bCopiou || fundo.bFalhou)
        EdtImgFundo->clear();
    if (fundo.bFalhou || fundo.imagem.isNull()) {
        Imgfundo->hide();
        lblFantasia->show();
        lblFantasia->raise();
    } else {
        Imgfundo->setPixmap(QPixmap::fromImage(fundo.imagem));
        Imgfundo->show();
        lblFantasia->hide();
    }
    update();
}

void TfrmPrincipal::BtnFundoClick()
{
    if (!m_p.TemAutorizacao(128))
        return;
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(QStringLiteral("TFrmMontaPlanoDeFundo"), m_p, this);
    if (!janela)
        return;
    const bool aplicou = janela->exec() == QDialog::Accepted;
    if (!aplicou)
        return;
    EdtImgFundo->setText(janela->property("sArquivoFundo").toString());
    AplicaFundo();
}

void TfrmPrincipal::BtnDelImgClick()
{
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Deseja remover a imagem de fundo?"), QStringLiteral("Pergunta")))
        return;
    QFile::remove(Instalacao::Arquivo(kArquivoFundo));
    EdtImgFundo->clear();
    Imgfundo->clear();
    Imgfundo->hide();
    lblFantasia->show();
    update();
}
