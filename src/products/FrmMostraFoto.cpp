/*
 * Shows one picture scaled to fit the window. Each show event reads the file named in sArquivoFoto
 * into m_foto at full size, and each resize scales that copy again, so repeated resizing costs no
 * sharpness.
 */
#include "products/FrmMostraFoto.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

REGISTRA_JANELA(TFrmMostraFoto);

TFrmMostraFoto::TFrmMostraFoto(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmMostraFoto"));
    setWindowTitle(QStringLiteral("FOTO DO PRODUTO"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    ImgFoto = cria<QLabel>(this, "ImgFoto");
    ImgFoto->setAlignment(Qt::AlignCenter);
    // The explicit minimum replaces the one QLabel takes from its pixmap, which would stop the
    // window from shrinking.
    ImgFoto->setMinimumSize(238, 177);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ImgFoto);
    resize(640, 480);
    m_p.LigaPrevineFormHide(this);
}

void TFrmMostraFoto::Mostra(TDMPrincipal& principal, QWidget* pai, const QString& sArquivo)
{
    std::unique_ptr<QDialog> frm(Janelas::Cria(QStringLiteral("TFrmMostraFoto"), principal, pai));
    if (!frm)
        return;
    // Cria hands back a plain QDialog, so the path goes in as a Qt property, before exec() fires
    // the show event that reads it.
    frm->setProperty("sArquivoFoto", sArquivo);
    frm->exec();
}

void TFrmMostraFoto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmMostraFoto::FormShow()
{
    m_foto = {};
    // Opened with no photo named, it shows none.
    if (!sArquivoFoto.isEmpty()) {
        QImageReader leitor(sArquivoFoto);
        leitor.setDecideFormatFromContent(true);
        m_foto = QPixmap::fromImage(leitor.read());
    }
    ajusta();
}

void TFrmMostraFoto::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ajusta();
}

void TFrmMostraFoto::ajusta()
{
    // True both when no file was named and when reading failed.
    if (m_foto.isNull()) {
        ImgFoto->clear();
        return;
    }
    const QSize area = ImgFoto->size().expandedTo(QSize(1, 1));
    ImgFoto->setPixmap(m_foto.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
