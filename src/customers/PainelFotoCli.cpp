/*
 * Shows the photo of a customer or representative and lets the menu replace or delete it. The code
 * in m_iCodCli and the owner in m_dono decide which folder and file are read. A menu click builds
 * a TAcoesFoto from that state, runs one action and hands its answer to termina, which reads the
 * photo from disk again before it emits FotoAlterada. The photo, the placeholder and the live
 * video share one stacked panel, and m_camera points to the camera whether the panel or the caller
 * owns it.
 */
#include "customers/PainelFotoCli.h"

#include "customers/FotoCli.h"
#include "pickers/FrmSelcionaDispositivo.h"
#include "platform/Camera.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The picture that stands for a missing photo: a grey figure on a light face.
QPixmap semFoto()
{
    // Drawn at the size of the box: the body spans 20 to 110 of 130 across and ends at 96 + 76 =
    // 172, flush with the lower edge.
    QPixmap p(130, 172);
    p.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xB0, 0xB0, 0xB0));
    g.drawEllipse(QRect(40, 30, 50, 56));
    g.drawRoundedRect(QRect(20, 96, 90, 76), 30, 30);
    return p;
}

} // namespace

TPainelFotoCli::TPainelFotoCli(TDMPrincipal& principal, QWidget* pai, ICamera* camera)
    : QWidget(pai), m_p(principal), m_camera(camera)
{
    setObjectName(QStringLiteral("PainelFotoCli"));
    // A camera passed in stays the caller's. Without one, m_cameraPropria owns the default. Either
    // way m_camera must be set before CriaJanelaVideo is called on it below.
    if (!m_camera) {
        m_cameraPropria = Camera::Padrao();
        m_camera = m_cameraPropria.get();
    }

    GrpFoto = cria<QGroupBox>(this, "GrpFoto");
    GrpFoto->setTitle(s("FOTO (130x172)"));
    PnlFoto = cria<QStackedWidget>(GrpFoto, "PnlFoto");
    PnlFoto->setMinimumSize(130, 172);
    Imgcli = cria<QLabel>(PnlFoto, "Imgcli");
    Imgcli->setAlignment(Qt::AlignCenter);
    imgnotfound = cria<QLabel>(PnlFoto, "imgnotfound");
    imgnotfound->setScaledContents(true);
    imgnotfound->setPixmap(semFoto());
    VideoWindow = m_camera->CriaJanelaVideo(PnlFoto);
    VideoWindow->setObjectName(QStringLiteral("VideoWindow"));
    PnlFoto->addWidget(imgnotfound);
    PnlFoto->addWidget(Imgcli);
    PnlFoto->addWidget(VideoWindow);

    BtnFotoCli = cria<QPushButton>(GrpFoto, "BtnFotoCli");
    BtnFotoCli->setText(s("Foto do Cliente"));
    PopupFoto = cria<QMenu>(this, "PopupFoto");
    const auto item = [this](const char* nome, const QString& texto, void (TPainelFotoCli::*slot)()) {
        QAction* a = PopupFoto->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    CapturarFotoWebcam = item("CapturarFotoWebcam", s("Capturar foto(webcam)"), &TPainelFotoCli::CapturarFotoWebcamClick);
    CapturarPeloCelular = item("CapturarPeloCelular", s("Capturar pelo celular"), &TPainelFotoCli::CapturarPeloCelularClick);
    SelecionarFoto = item("SelecionarFoto", s("Selecionar foto"), &TPainelFotoCli::SelecionarFotoClick);
    PopupFoto->addSeparator();
    ExcluirFoto = item("ExcluirFoto", s("Excluir foto"), &TPainelFotoCli::ExcluirFotoClick);

    auto* lg = new QVBoxLayout(GrpFoto);
    lg->addWidget(PnlFoto, 1);
    lg->addWidget(BtnFotoCli);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(GrpFoto);

    connect(BtnFotoCli, &QPushButton::clicked, this, &TPainelFotoCli::BtnFotoCliClick);

    // Defaults for the replaceable dialogs. acoes() copies them at each click, so a replacement
    // set later takes effect at the next action.
    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(window(), TAcoesFoto::TituloDialogo(), QString(), TAcoesFoto::FiltroDialogo());
    };
    EscolheDispositivo = [this](const QStringList& nomes) {
        // m_dono is read when the picker opens, not when this function is stored, so a later
        // DefineRepresentante changes the mode from "bCli" to "bRep".
        iDisptv = TFrmSelcionaDispositivo::Escolhe(m_p, window(), nomes,
                                                   m_dono == TAcoesFoto::TDono::Cliente ? "bCli" : "bRep");
        return iDisptv;
    };
    RecebeDoCelular = [this] { return FotoPeloCelular(m_p, window()); };

    TFotoCli::CriaPasta(TFotoCli::kPastaClientes);
    PreparaCamera();
    MostraCliente(-1);
}

// This body runs before m_cameraPropria is destroyed and before QWidget deletes its children, so
// the camera is let go while it and its video widget still exist.
TPainelFotoCli::~TPainelFotoCli()
{
    if (m_camera)
        m_camera->Libera();
}

void TPainelFotoCli::DefineRepresentante()
{
    // Set first, because pasta() and mostraFoto() below pick the folder from it.
    m_dono = TAcoesFoto::TDono::Representante;
    BtnFotoCli->setText(s("Capturar &Foto"));
    TFotoCli::CriaPasta(pasta());
    mostraFoto();
}

QString TPainelFotoCli::pasta() const
{
    return m_dono == TAcoesFoto::TDono::Cliente ? TFotoCli::kPastaClientes : TFotoCli::kPastaRepresentantes;
}

void TPainelFotoCli::PreparaCamera()
{
    // bFoto off (no camera layer on this PC) keeps the item off until the program restarts.
    bool pode = m_p.bFoto && m_camera;
    // The devices are asked for only when bFoto is on. The answer is not kept, so a later call can
    // switch the item on again once a device has appeared.
    if (pode && m_camera->Dispositivos().isEmpty()) {
        pode = false;
        VideoWindow->hide();
    }
    CapturarFotoWebcam->setEnabled(pode);
}

void TPainelFotoCli::LiberaCamera()
{
    if (m_bCapturando)
        return;
    m_camera->Libera();
    mostraVideo(false);
}

void TPainelFotoCli::MostraCliente(int iCodCli)
{
    m_iCodCli = iCodCli;
    mostraFoto();
}

// Reads the file anew, so a replaced or deleted photo shows at once. A code of zero or less gives
// a null picture without looking for a file, and a null picture brings the placeholder to the
// front.
void TPainelFotoCli::mostraFoto()
{
    m_foto = m_iCodCli > 0 ? QPixmap::fromImage(TFotoCli(pasta(), m_iCodCli).Imagem()) : QPixmap();
    VideoWindow->setEnabled(false);
    VideoWindow->hide();
    if (m_foto.isNull()) {
        Imgcli->clear();
        PnlFoto->setCurrentWidget(imgnotfound);
        return;
    }
    ajustaFoto();
    PnlFoto->setCurrentWidget(Imgcli);
}

// Scales from the full picture in m_foto, not from the label, so repeated resizing loses no
// quality. The photo is never enlarged: 600x800 in a 130x172 panel becomes 129x172, while 65x86
// stays as it is. The 1x1 minimum keeps the target from being empty.
void TPainelFotoCli::ajustaFoto()
{
    if (m_foto.isNull())
        return;
    const QSize area = PnlFoto->size().boundedTo(m_foto.size()).expandedTo(QSize(1, 1));
    Imgcli->setPixmap(m_foto.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TPainelFotoCli::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ajustaFoto();
}

void TPainelFotoCli::mostraVideo(bool bVideo)
{
    if (bVideo) {
        VideoWindow->setEnabled(true);
        VideoWindow->show();
        PnlFoto->setCurrentWidget(VideoWindow);
        return;
    }
    mostraFoto();
}

TAcoesFoto TPainelFotoCli::acoes()
{
    TAcoesFoto a(m_p, m_dono, m_iCodCli, m_bSalvo);
    a.EscolheArquivo = EscolheArquivo;
    a.EscolheDispositivo = EscolheDispositivo;
    a.RecebeDoCelular = RecebeDoCelular;
    // This callback holds the panel's pointer, so the returned object must not outlive the panel.
    // The click handlers use it as a temporary.
    a.MostraVideo = [this](bool b) { mostraVideo(b); };
    return a;
}

void TPainelFotoCli::BtnFotoCliClick()
{
    PopupFoto->popup(QCursor::pos());
}

void TPainelFotoCli::termina(bool bAlterada)
{
    // Reloads even when nothing changed, since a cancelled capture may have left the video in
    // front.
    mostraFoto();
    if (bAlterada)
        emit FotoAlterada(m_iCodCli);
}

void TPainelFotoCli::CapturarFotoWebcamClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While this is set LiberaCamera returns at once, so a deactivated window cannot stop the
    // camera in mid-capture.
    m_bCapturando = true;
    const bool feito = acoes().CapturaWebcam(*m_camera, VideoWindow);
    m_bCapturando = false;
    QApplication::restoreOverrideCursor();
    termina(feito);
}

void TPainelFotoCli::CapturarPeloCelularClick()
{
    termina(acoes().CapturaPeloCelular());
}

void TPainelFotoCli::SelecionarFotoClick()
{
    termina(acoes().SelecionaFoto());
}

void TPainelFotoCli::ExcluirFotoClick()
{
    termina(acoes().ExcluiFoto());
}

QString TPainelFotoCli::FotoPeloCelular(TDMPrincipal& principal, QWidget* pai)
{
    const QString classe = QStringLiteral("TFrmFotoPeloCelular");
    if (!Janelas::Existe(classe)) {
        principal.Mensagens().Aviso(s("A captura de fotos pelo celular ainda não está disponível nesta versão."));
        return {};
    }
    // The phone window leaves the received file's path in the main module, as sFotoUsada.
    principal.setProperty("sFotoUsada", QString());
    std::unique_ptr<QDialog> frm(Janelas::Cria(classe, principal, pai));
    if (!frm)
        return {};
    // Called by name because the window is known here only as a QDialog, and before exec, which
    // does not return until the window closes.
    QMetaObject::invokeMethod(frm.get(), "OnOff");
    frm->exec();
    // Destroyed before the property is read, so a path written as late as its destructor still
    // counts. The property was emptied beforehand, so an earlier path is not returned again.
    frm.reset();
    return principal.property("sFotoUsada").toString();
}
