// "NFS-e": the note's page handed to the browser once per show, after the window is painted; a
// window closed first asks for nothing. The timer is fired by hand: no test waits for it.
#include "fiscal/nfse/FrmImpNFSE.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QTimer>

#include <gtest/gtest.h>

TEST(FrmImpNFSE, ThePageOncePerShow)
{
    TTesteBanco b;
    TFrmImpNFSE w(*b.dm);
    QStringList abertos;
    bool bAbre = true;
    w.AbreNavegador = [&](const QString& sURL) {
        abertos << sURL;
        return bAbre;
    };
    w.sURL = s("https://nfse.campinas.test/nota?c=AB12");
    EXPECT_FALSE(w.TimerAbre->isActive());
    w.show();
    EXPECT_TRUE(w.TimerAbre->isActive());
    EXPECT_EQ(w.TimerAbre->interval(), 1000);
    EXPECT_TRUE(abertos.isEmpty());
    w.TimerAbreTimer(); // what the timer runs when it fires
    EXPECT_EQ(abertos, QStringList{w.sURL});
    EXPECT_FALSE(w.TimerAbre->isActive());

    // Closed within the second: nothing; shown again: once more.
    w.hide();
    w.show();
    w.hide();
    EXPECT_FALSE(w.TimerAbre->isActive());
    EXPECT_EQ(abertos.size(), 1);
    w.show();
    bAbre = false;
    w.TimerAbreTimer(); // what the timer runs when it fires
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível abrir o browser(navegador) para visualizar a NFS-e.")});
}

// An address that is no web page (a local file, another program's scheme, none) is never handed
// to the desktop: the note has no address to print.
TEST(FrmImpNFSE, OnlyAWebAddressIsOpened)
{
    TTesteBanco b;
    for (const char* endereco : {"file:///C:/Windows/System32/calc.exe", "javascript:alert(1)", "ms-settings:", "nota.html", ""}) {
        SCOPED_TRACE(endereco);
        TFrmImpNFSE w(*b.dm);
        QStringList abertos;
        w.AbreNavegador = [&](const QString& sURL) {
            abertos << sURL;
            return true;
        };
        w.sURL = s(endereco);
        b.msg.ditas.clear();
        w.show();
        w.TimerAbreTimer();
        EXPECT_TRUE(abertos.isEmpty());
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!")});
    }
}
