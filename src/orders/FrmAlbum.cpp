/*
 * Shows a list of photos one at a time, scaled to the label that fills the dialog. The first
 * showEvent runs FormShow, which reads the list and sets m_atual; CarregaFoto turns that entry
 * into m_imagem, and ajusta scales the picture into Image1. The buttons move m_atual and load
 * again, while a resize repeats just the scaling. iCodOs must be set before the first show,
 * because FormShow reads it then.
 */
#include "orders/FrmAlbum.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAlbum);

TFrmAlbum::TFrmAlbum(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmAlbum"));
    setWindowTitle(s("ALBUM"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* lay = new QVBoxLayout(this);
    Image1 = cria<QLabel>(this, "Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(320, 240);
    // A label's size hint follows its pixmap; ignoring it keeps a scaled picture from dictating
    // the window's size.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    lay->addWidget(Image1, 1);
    auto* botoes = new QHBoxLayout;
    btnAnterior = cria<QPushButton>(this, "btnAnterior");
    btnAnterior->setText(s("< Anterior"));
    btnProximo = cria<QPushButton>(this, "btnProximo");
    btnProximo->setText(s("Próxima >"));
    for (QPushButton* b : {btnAnterior, btnProximo})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btnAnterior);
    botoes->addWidget(btnProximo);
    botoes->addStretch();
    lay->addLayout(botoes);
    connect(btnAnterior, &QPushButton::clicked, this, &TFrmAlbum::btnAnteriorClick);
    connect(btnProximo, &QPushButton::clicked, this, &TFrmAlbum::btnProximoClick);
    resize(800, 600);
}

void TFrmAlbum::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events come again when a hidden window returns; the flag keeps that from resetting the
    // list and position.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmAlbum::FormShow()
{
    TFotosOs fotos(m_p, iCodOs);
    m_fotos.clear();
    TentaCadastro(m_p, [&] {
        if (fotos.Conecta())
            m_fotos = fotos.Lista();
    });
    m_atual = m_fotos.isEmpty() ? -1 : 0;
    CarregaFoto();
}

void TFrmAlbum::CarregaFoto()
{
    if (m_atual < 0 || m_atual >= m_fotos.size())
        return;
    const TFotosOs::TFoto& f = m_fotos[m_atual];
    // A photo without data leaves the previous picture and caption.
    if (f.conteudo.isEmpty())
        return;
    setWindowTitle(f.sTitulo);
    m_imagem = TFotosOs::Imagem(f);
    if (m_imagem.isNull()) {
        Image1->setPixmap(QPixmap());
        Image1->setText(s("Não foi possível carregar a foto: o arquivo não é uma imagem válida."));
        return;
    }
    Image1->setText(QString());
    ajusta();
}

void TFrmAlbum::ajusta()
{
    if (m_imagem.isNull())
        return;
    // Scales from the full m_imagem, not from the pixmap on screen, so repeated resizing does not
    // blur the picture.
    Image1->setPixmap(QPixmap::fromImage(m_imagem.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFrmAlbum::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    ajusta();
}

void TFrmAlbum::btnAnteriorClick()
{
    if (m_atual > 0)
        --m_atual;
    CarregaFoto();
}

void TFrmAlbum::btnProximoClick()
{
    // With 3 photos the index stops at 2, since 2 + 1 < 3 is false.
    if (m_atual + 1 < m_fotos.size())
        ++m_atual;
    CarregaFoto();
}
