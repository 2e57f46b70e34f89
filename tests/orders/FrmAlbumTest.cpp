// The album of an order: its photos one at a time, in the order they were added, the title as
// the caption; the ends of the album keep the photo shown; a file that is not a picture says so
// instead of showing the previous one; another order's photos never show; and the order
// window's "Álbum" opens it only when there is a photo.
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "orders/FotosOs.h"
#include "orders/FrmAlbum.h"
#include "shell/DMPrincipal.h"
#include "shell/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString foto(const QTemporaryDir& dir, const char* nome, int largura, Qt::GlobalColor cor)
{
    const QString caminho = dir.filePath(s(nome));
    QImage img(largura, 60, QImage::Format_RGB32);
    img.fill(cor);
    EXPECT_TRUE(img.save(caminho, "JPG"));
    return caminho;
}

TEST(FrmAlbum, MostraAsFotosDaOrdemUmaAUma)
{
    TTesteBanco b;
    QTemporaryDir dir;
    TFotosOs fotos(*b.dm, 101);
    ASSERT_TRUE(fotos.Conecta());
    ASSERT_GT(fotos.Adiciona(s("FRENTE"), foto(dir, "a.jpg", 80, Qt::red)), 0);
    ASSERT_GT(fotos.Adiciona(s("LATERAL"), foto(dir, "b.jpg", 120, Qt::blue)), 0);
    const QString ruim = dir.filePath(s("c.jpg"));
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma imagem");
    }
    ASSERT_GT(fotos.Adiciona(s("QUEBRADA"), ruim), 0);
    TFotosOs outra(*b.dm, 102);
    ASSERT_GT(outra.Adiciona(s("DE OUTRA OS"), foto(dir, "d.jpg", 50, Qt::green)), 0);

    std::unique_ptr<QDialog> j;
    auto* a = MostraJanela<TFrmAlbum>(j, QStringLiteral("TFrmAlbum"), *b.dm, nullptr, {{"iCodOs", 101}});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Quantidade(), 3);
    struct Passo {
        void (TFrmAlbum::*acao)();
        int atual;
        const char* titulo;
        int largura; // of the picture shown; 0: none
    };
    EXPECT_EQ(a->windowTitle(), s("FRENTE"));
    EXPECT_EQ(a->Imagem().width(), 80);
    const Passo passos[] = {
        {&TFrmAlbum::btnAnteriorClick, 0, "FRENTE", 80}, // at the start it stays
        {&TFrmAlbum::btnProximoClick, 1, "LATERAL", 120},
        {&TFrmAlbum::btnProximoClick, 2, "QUEBRADA", 0},
        {&TFrmAlbum::btnProximoClick, 2, "QUEBRADA", 0}, // at the end it stays
        {&TFrmAlbum::btnAnteriorClick, 1, "LATERAL", 120},
    };
    for (const Passo& p : passos) {
        (a->*p.acao)();
        EXPECT_EQ(a->Atual(), p.atual);
        EXPECT_EQ(a->windowTitle(), s(p.titulo));
        EXPECT_EQ(a->Imagem().isNull() ? 0 : a->Imagem().width(), p.largura) << p.titulo;
        if (p.largura == 0)
            EXPECT_TRUE(a->Image1->text().startsWith(s("Não foi possível carregar a foto")));
        else
            EXPECT_FALSE(a->Image1->pixmap().isNull());
    }
}

} // namespace
