#include "products/PainelFotoProd.h"

#include "pickers/FrmSelcionaDispositivo.h"
#include "customers/PainelFotoCli.h"
#include "platform/Camera.h"
#include "products/FrmFotopeca.h"
#include "products/FrmMostraFoto.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
} // namespace

TPainelFotoProd::TPainelFotoProd(TDMPrincipal& principal, QWidget* pai, ICamera* camera)
    : QWidget(pai), m_p(principal), m_camera(camera), m_foto(principal)
{
    setObjectName(QStringLiteral("PainelFotoProd"));
    if (!m_camera) {
        m_cameraPropria = Camera::Padrao();
        m_camera = m_cameraPropria.get();
    }

    GrpImagem = cria<QGroupBox>(this, "GrpImagem");
    GrpImagem->setTitle(QStringLiteral("IMAGEM DO PRODUTO"));
    LblTamanho = cria<QLabel>(GrpImagem, "LblTamanho");
    LblTamanho->setText(QStringLiteral("238 x 177"));
    PnlFoto = cria<QStackedWidget>(GrpImagem, "PnlFoto");
    PnlFoto->setMinimumSize(238, 177);
    Image12 = cria<QLabel>(PnlFoto, "Image12");
    Image12->setAlignment(Qt::AlignCenter);
    Image12->setToolTip(QStringLiteral("Duplo clique para ampliar"));
    ImgBmp = cria<QLabel>(PnlFoto, "ImgBmp");
    ImgBmp->setAlignment(Qt::AlignCenter);
    ImgBmp->setToolTip(QStringLiteral("Duplo clique para ampliar"));
    VideoWindow = m_camera->CriaJanelaVideo(PnlFoto);
    VideoWindow->setObjectName(QStringLiteral("VideoWindow"));
    PnlFoto->addWidget(Image12);
    PnlFoto->addWidget(ImgBmp);
    PnlFoto->addWidget(VideoWindow);
    Image12->installEventFilter(this);
    ImgBmp->installEventFilter(this);

    LblAmpliar = cria<QLabel>(GrpImagem, "LblAmpliar");
    LblAmpliar->setText(QStringLiteral("<a href=\"#\">Ampliar</a>"));
    connect(LblAmpliar, &QLabel::linkActivated, this, &TPainelFotoProd::LblAmpliarClick);

    BtnOpFotos = cria<QPushButton>(GrpImagem, "BtnOpFotos");
    BtnOpFotos->setText(QStringLiteral("Foto do produto"));
    PopFotos = cria<QMenu>(this, "PopFotos");
    const auto item = [this](const char* nome, const QString& texto, void (TPainelFotoProd::*slot)()) {
        QAction* a = PopFotos->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    BtnFoto = item("BtnFoto", s("Capturar foto(webcam)"), &TPainelFotoProd::BtnFotoClick);
    Capturarpelocelular1 = item("Capturarpelocelular1", s("Capturar pelo celular"), &TPainelFotoProd::Capturarpelocelular1Click);
    BtnSelFoto = item("BtnSelFoto", s("Selecionar foto"), &TPainelFotoProd::BtnSelFotoClick);
    PopFotos->addSeparator();
    Excluirfoto1 = item("Excluirfoto1", s("Excluir foto"), &TPainelFotoProd::Excluirfoto1Click);

    auto* topo = new QHBoxLayout;
    topo->addStretch(1);
    topo->addWidget(LblTamanho);
    auto* base = new QHBoxLayout;
    base->addWidget(BtnOpFotos);
    base->addStretch(1);
    base->addWidget(LblAmpliar);
    auto* lg = new QVBoxLayout(GrpImagem);
    lg->addLayout(topo);
    lg->addWidget(PnlFoto, 1);
    lg->addLayout(base);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(GrpImagem);

    // The button acts when the mouse is released, as the menu opens at the mouse.
    connect(BtnOpFotos, &QPushButton::clicked, this, &TPainelFotoProd::BtnOpFotosClick);

    m_foto.PedeNome = [this](const QString& sCodFor, const QString& sDescricao) {
        return TFrmFotopeca::PedeNome(m_p, window(), sCodFor, sDescricao);
    };
    m_foto.EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(window(), TFotoProd::TituloDialogo(), QString(), TFotoProd::FiltroDialogo());
    };
    m_foto.EscolheDispositivo = [this](const QStringList& nomes) {
        iDispTv = TFrmSelcionaDispositivo::Escolhe(m_p, window(), nomes, "bPeca");
        return iDispTv;
    };
    m_foto.RecebeDoCelular = [this] { return TPainelFotoCli::FotoPeloCelular(m_p, window()); };
    m_foto.MostraVideo = [this](bool b) { mostraVideo(b); };
    m_foto.PedeSalvar = [this] { return !PedeSalvar || PedeSalvar(); };
    m_foto.Editando = [this] { return Editando && Editando(); };

    PreparaCamera();
    SemProduto();
}

TPainelFotoProd::~TPainelFotoProd()
{
    if (m_camera)
        m_camera->Libera();
}

void TPainelFotoProd::PreparaCamera()
{
    // bFoto off (SemFoto.txt, or no camera layer on this PC) keeps the item off.
    bool pode = m_p.bFoto && m_camera;
    if (pode && m_camera->Dispositivos().isEmpty()) {
        pode = false;
        VideoWindow->hide();
    }
    BtnFoto->setEnabled(pode);
}

void TPainelFotoProd::LiberaCamera()
{
    // The capture's own questions take the focus from the register, whose deactivation would
    // otherwise stop the camera under it; the capture settles the camera itself.
    if (m_bCapturando)
        return;
    m_camera->Libera();
    if (PnlFoto->currentWidget() == VideoWindow)
        mostraFoto();
}

void TPainelFotoProd::Carrega(const QString& sCodOrg, const QString& sCodFor, const QString& sDescricao)
{
    m_foto.Carrega(sCodOrg, sCodFor, sDescricao);
    mostraFoto();
}

void TPainelFotoProd::SemProduto()
{
    m_foto.SemProduto();
    mostraFoto();
}

void TPainelFotoProd::mostraFoto()
{
    QImageReader leitor(m_foto.sArquivoFoto);
    leitor.setDecideFormatFromContent(true);
    m_pixmap = QPixmap::fromImage(leitor.read());
    m_captura = QPixmap();
    VideoWindow->setEnabled(false);
    PnlFoto->setCurrentWidget(Image12);
    ajusta();
}

void TPainelFotoProd::mostraVideo(bool bVideo)
{
    if (bVideo) {
        VideoWindow->setEnabled(true);
        VideoWindow->show();
        PnlFoto->setCurrentWidget(VideoWindow);
        return;
    }
    mostraFoto();
}

void TPainelFotoProd::ajusta()
{
    const QSize area = PnlFoto->size().expandedTo(QSize(1, 1));
    const auto poe = [&](QLabel* rotulo, const QPixmap& p) {
        if (p.isNull())
            rotulo->clear();
        else
            rotulo->setPixmap(p.scaled(area.boundedTo(p.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    poe(Image12, m_pixmap);
    poe(ImgBmp, m_captura);
}

void TPainelFotoProd::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ajusta();
}

bool TPainelFotoProd::eventFilter(QObject* obj, QEvent* e)
{
    if ((obj == Image12 || obj == ImgBmp) && e->type() == QEvent::MouseButtonDblClick) {
        LblAmpliarClick();
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

void TPainelFotoProd::LblAmpliarClick()
{
    TFrmMostraFoto::Mostra(m_p, window(), m_foto.sArquivoFoto);
}

void TPainelFotoProd::BtnOpFotosClick()
{
    if (PedeSalvar && !PedeSalvar())
        return;
    PopFotos->popup(QCursor::pos());
}

void TPainelFotoProd::BtnFotoClick()
{
    m_bCapturando = true;
    const bool feito = m_foto.CapturaWebcam(*m_camera, VideoWindow);
    m_bCapturando = false;
    if (feito) {
        // The frame just taken is shown instead of the preview; the camera stays claimed.
        m_captura = QPixmap::fromImage(m_foto.UltimaCaptura);
        PnlFoto->setCurrentWidget(ImgBmp);
        ajusta();
        emit FotoAlterada();
    }
}

void TPainelFotoProd::Capturarpelocelular1Click()
{
    if (m_foto.CapturaPeloCelular()) {
        mostraFoto();
        emit FotoAlterada();
    }
}

void TPainelFotoProd::BtnSelFotoClick()
{
    if (m_foto.SelecionaFoto()) {
        mostraFoto();
        emit FotoAlterada();
    }
}

void TPainelFotoProd::Excluirfoto1Click()
{
    if (m_foto.ExcluiFoto()) {
        mostraFoto();
        emit FotoAlterada();
    }
}
