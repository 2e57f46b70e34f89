// The service invoice's logo file in the installation folder.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

TEST(LogoNFSe, ArquivoNaPastaDaInstalacaoOuNenhum)
{
    TTesteBanco b;
    EXPECT_EQ(b.dm->DevolvePathLogoNFSE(), QString());
    b.inst.Escreve(s("LOGONFSE.bmp"), "BM");
    EXPECT_EQ(b.dm->DevolvePathLogoNFSE(), b.inst.Caminho(s("LOGONFSE.bmp")));
}
