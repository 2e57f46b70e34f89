// The settings reader the other windows use: a missing row, blank certificate, state or version
// (blanks only count as blank) leave the NF-e unconfigured; the secrets come back decrypted,
// older clear values as they were; the NFC-e's CSC pendencies are told in their order.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/ConfigNFe.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class ConfigNFeLeitura : public ::testing::Test {
protected:
    TTesteBanco b;
    void linha(const QVariant& cert, const QVariant& uf, const QVariant& versao)
    {
        b.Sql(s("DELETE FROM TAB_NFE_CFG"));
        b.Sql(s("INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_CERT_SEL, CM_UF_EMI, CM_VER_NFE) VALUES (1, ?, ?, ?)"),
              {cert, uf, versao});
    }
};

TEST_F(ConfigNFeLeitura, SoConfiguradaComCertificadoUFEVersao)
{
    EXPECT_FALSE(NFeConfigurada(b.dm->DBAUTO()));
    EXPECT_FALSE(CarregaConfigNFe(b.dm->DBAUTO()).bExiste);

    struct Caso {
        QVariant cert, uf, versao;
        bool configurada;
    };
    const QVariant nulo = QVariant(QMetaType(QMetaType::QString));
    const QList<Caso> casos = {
        {s("CERT - Vencimento: 01/01/2030"), s("SP"), s("3.10"), true},
        {s("   "), s("SP"), s("3.10"), false},
        {nulo, s("SP"), s("3.10"), false},
        {s("CERT"), s(" "), s("3.10"), false},
        {s("CERT"), s("SP"), nulo, false},
        {s("CERT"), s("SP"), s("  "), false},
    };
    for (const Caso& c : casos) {
        linha(c.cert, c.uf, c.versao);
        EXPECT_EQ(NFeConfigurada(b.dm->DBAUTO()), c.configurada) << c.cert.toString().toStdString() << "|"
                                                                   << c.uf.toString().toStdString() << "|"
                                                                   << c.versao.toString().toStdString();
    }
}

TEST_F(ConfigNFeLeitura, SegredosDecifradosEValoresAntigosEmClaro)
{
    linha(s("CERT"), s("SP"), s("3.10"));
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SENHA_CERT = ?, CM_CSC = ?, CM_ID_CSC = ?"),
          {Instalacao::Cifra(s("s3nh@ção")), s("CSC-EM-CLARO"), s("000001")});
    TConfigNFe c = CarregaConfigNFe(b.dm->DBAUTO());
    EXPECT_TRUE(c.bExiste);
    EXPECT_EQ(c.sSenhaCert, s("s3nh@ção"));
    EXPECT_EQ(c.sCSC, s("CSC-EM-CLARO"));
    EXPECT_TRUE(PendenciaNFCe(c).isEmpty());

    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_CSC = NULL"));
    c = CarregaConfigNFe(b.dm->DBAUTO());
    EXPECT_EQ(PendenciaNFCe(c), s("Necessário configurar a NF-e/NFC-e antes de utilizar essa função. [Informar NFC-e: CSC]"));
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_ID_CSC = ' '"));
    c = CarregaConfigNFe(b.dm->DBAUTO());
    EXPECT_EQ(PendenciaNFCe(c), s("Necessário configurar a NF-e/NFC-e antes de utilizar essa função. [Informar NFC-e: Id CSC]"));
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_UF_EMI = NULL"));
    EXPECT_EQ(PendenciaNFCe(CarregaConfigNFe(b.dm->DBAUTO())), s("Necessário configurar a NF-e/NFC-e antes de utilizar essa função."));
}

// A setting read alone is the one the whole row gives: trimmed, the printer in capitals, the
// e-mail question asked unless it says "N"; and nothing when there is no row.
TEST_F(ConfigNFeLeitura, UmAjusteLidoSozinhoEhODaLinhaInteira)
{
    const auto confere = [&](const char* caso) {
        SCOPED_TRACE(caso);
        const TConfigNFe c = CarregaConfigNFe(b.dm->DBAUTO());
        EXPECT_EQ(AmbienteConfigNFe(b.dm->DBAUTO()), c.sAmbiente);
        EXPECT_EQ(AmbienteNFCeConfigNFe(b.dm->DBAUTO()), c.sAmbienteNFCe);
        EXPECT_EQ(ImpressoraNFCeConfigNFe(b.dm->DBAUTO()), c.sImpNFCe);
        EXPECT_EQ(PerguntaEmailNFCeConfigNFe(b.dm->DBAUTO()), c.bPerguntaEmailNFCe);
    };
    b.Sql(s("DELETE FROM TAB_NFE_CFG"));
    confere("sem linha");
    linha(s("CERT"), s("SP"), s("4.00"));
    confere("linha sem os ajustes");
    EXPECT_TRUE(PerguntaEmailNFCeConfigNFe(b.dm->DBAUTO()));
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1', CM_TIP_AMB_NFCE = '2', CM_IMP_NFCE = ' bob80 ', CM_PERG_EMAIL_NFCE = 'n'"));
    confere("ajustes com espaços e minúsculas");
    EXPECT_EQ(AmbienteConfigNFe(b.dm->DBAUTO()), s("1"));
    EXPECT_EQ(ImpressoraNFCeConfigNFe(b.dm->DBAUTO()), s("BOB80"));
    EXPECT_FALSE(PerguntaEmailNFCeConfigNFe(b.dm->DBAUTO()));
}

} // namespace
