// The album of an order: its photos one at a time, in the order they were added, the title as
// the caption; the ends of the album keep the photo shown; a file that is not a picture says so
// instead of showing the previous one; another order's photos never show; and the order
// window's "Álbum" opens it only when there is a photo.
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "orders/FotosOs.h"
#include "orders/FrmAlbum.h"
#include "orders/FrmDetvec.h"
#include "orders/FrmEstadoVEC.h"
#include "orders/FrmOs.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QFile>
#include <QImage>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTimer>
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

// The dialog the order window opens, once it is up: what it was given read, then closed.
template <class T>
void AoAbrirJanela(std::function<void(T*)> resposta)
{
    QTimer::singleShot(0, [resposta] {
        T* d = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        resposta(d);
        d->reject();
    });
}

// The order window opens the real album, vehicle state and vehicle history for its own order.
TEST(FrmAlbum, JanelaDaOsAbreAlbumEstadoEHistoricoDaPropriaOs)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PLC_VEC, CM_VEC, CM_STA_TUS, CM_DAT_ENT, "
            "CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE, CM_KM_OS) VALUES (101, 'OS', "
            "101, 2, 'JOÃO DA SILVA', 'ABC1D23', 'GOL', 'EM ABERTO', DATE '2026-01-10', 0, 0, 0, 0, 0, 0, 'N', 'N', '45000')"));
    QTemporaryDir dir;
    TFotosOs fotos(*b.dm, 101);
    ASSERT_TRUE(fotos.Conecta());
    ASSERT_GT(fotos.Adiciona(s("FRENTE"), foto(dir, "a.jpg", 80, Qt::red)), 0);
    ASSERT_GT(fotos.Adiciona(s("LATERAL"), foto(dir, "b.jpg", 120, Qt::blue)), 0);

    std::unique_ptr<QDialog> j;
    auto* os = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 101}});
    ASSERT_NE(os, nullptr);

    bool viuAlbum = false;
    AoAbrirJanela<TFrmAlbum>([&](TFrmAlbum* a) {
        viuAlbum = true;
        EXPECT_EQ(a->Quantidade(), 2);
        EXPECT_EQ(a->windowTitle(), s("FRENTE"));
    });
    os->AlbumClick();
    EXPECT_TRUE(viuAlbum);

    bool viuEstado = false;
    b.msg.respostas = {false}; // the copied mileage is not kept on close
    AoAbrirJanela<TFrmEstadoVEC>([&](TFrmEstadoVEC* e) {
        viuEstado = true;
        EXPECT_EQ(e->iCodOs, 101);
        EXPECT_EQ(e->EdtNome->text(), s("JOÃO DA SILVA"));
        EXPECT_EQ(e->EdtKm->text(), s("45000"));
    });
    os->btnestvecClick();
    EXPECT_TRUE(viuEstado);

    bool viuHistorico = false;
    AoAbrirJanela<TFrmDetvec>([&](TFrmDetvec* h) {
        viuHistorico = true;
        EXPECT_EQ(h->iCodCli, 2);
        EXPECT_EQ(h->sPlaca, s("ABC1D23"));
        EXPECT_EQ(h->LblCliente->text(), s("JOÃO DA SILVA"));
    });
    for (QAction* a : os->PopHistorico->actions())
        if (a->text() == s("Com esse cliente"))
            a->trigger();
    EXPECT_TRUE(viuHistorico);
}

} // namespace
