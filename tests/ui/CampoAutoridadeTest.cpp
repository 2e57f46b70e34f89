// The installation setting of a PEM file of certification authorities, set from a window: a file
// picked or typed is written when it can be read, refused (the setting as it was) when it cannot,
// and an empty field goes back to the system's store.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "ui/CampoAutoridade.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(CampoAutoridade, UmArquivoLegivelEGravadoOutroRecusadoEVazioVoltaAoSistema)
{
    TTesteInstalacao inst;
    const QString pem = inst.Caminho(s("ac.pem"));
    {
        QFile f(pem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN CERTIFICATE-----\n");
    }
    for (const char* chave : {"Email/CA", "Ftp/CA"}) {
        SCOPED_TRACE(chave);
        Instalacao::GravaConfig(s(chave), QString());
        TCampoAutoridade c(s(chave), "EdtCA", nullptr);
        EXPECT_TRUE(c.Edt->text().isEmpty());
        c.EscolheArquivo = [&] { return pem; };
        c.Btn->click();
        EXPECT_EQ(c.Edt->text(), pem);
        EXPECT_EQ(c.Grava(), QString());
        EXPECT_EQ(Instalacao::Config(s(chave)).toString(), pem);

        c.Edt->setText(inst.Caminho(s("nenhum.pem")));
        EXPECT_TRUE(c.Grava().startsWith(s("O arquivo das autoridades certificadoras (%1) não pôde ser lido").arg(s(chave))));
        EXPECT_EQ(Instalacao::Config(s(chave)).toString(), pem);

        TCampoAutoridade outra(s(chave), "EdtCA", nullptr);
        EXPECT_EQ(outra.Edt->text(), pem);
        outra.Edt->clear();
        EXPECT_EQ(outra.Grava(), QString());
        EXPECT_TRUE(Instalacao::Config(s(chave)).toString().isEmpty());
    }
}

} // namespace
