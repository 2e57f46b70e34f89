// The preparation's base fixture: the company it makes is ready to issue and every party it makes
// passes the recipient's checks of its register (document, municipality of its state, address),
// so that a test of a rule starts from a document the validation would let through.
#include "core/Texto.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

namespace {

int MunicipiosFixturaNFe(TTesteBanco& b, const QVariant& uf, const QVariant& ibge)
{
    return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_UF = ? AND CM_COD_IBGE = ?"), {uf, ibge}).toInt();
}

} // namespace

TEST(FixturaNFe, EmpresaProntaParaEmitir)
{
    TTesteBanco b;
    const FixturaNFe::TBaseNFe base = FixturaNFe::Base(*b.dm);
    const QVariantMap aut = b.Linha(QStringLiteral("SELECT * FROM TAB_CAD_AUT WHERE CM_COD_AUT = ?"), {base.iCodEmpresa});
    EXPECT_EQ(aut.value("CM_REG_TRI").toInt(), FixturaNFe::kRegimeNormal);
    EXPECT_TRUE(Texto::Cnpj(Texto::LimpaString(aut.value("CM_CNPJ").toString())));
    EXPECT_EQ(MunicipiosFixturaNFe(b, aut.value("CM_UF"), aut.value("CM_COD_MUN")), 1);
    EXPECT_EQ(aut.value("CM_TEL_NFE").toString().size(), 10);
    EXPECT_EQ(aut.value("CM_CNAE").toString().size(), 7);

    TPrepNFe prep(*b.dm);
    EXPECT_EQ(prep.ProblemasEmpresa(), QString());
    prep.CarregaEmpresa();
    EXPECT_EQ(prep.sUFEmitente, FixturaNFe::kUFEmpresa);
    EXPECT_EQ(prep.sCodMunEmitente, FixturaNFe::kMunEmpresa);
    for (const char* tipo : {"SAÍDA", "ENTRADA", "DEVOLUÇÃO"}) {
        prep.sPadrao = QString::fromUtf8(tipo);
        EXPECT_TRUE(prep.CarregaPadrao()) << tipo;
    }

    const QVariantMap cfg = b.Linha(QStringLiteral("SELECT * FROM TAB_NFE_CFG WHERE CM_COD_CFG = ?"), {base.iCodCfg});
    EXPECT_EQ(cfg.value("CM_UF_EMI").toString(), QStringLiteral("SP"));
    EXPECT_EQ(cfg.value("CM_VER_NFE").toString(), QStringLiteral("4.00"));
    EXPECT_EQ(cfg.value("CM_MULTI_NUM_ITEM").toInt(), 1);
    EXPECT_FALSE(cfg.value("CM_CERT_SEL").toString().trimmed().isEmpty());
}

TEST(FixturaNFe, PartesCompletasNosSeusEstados)
{
    TTesteBanco b;
    const FixturaNFe::TBaseNFe base = FixturaNFe::Base(*b.dm, FixturaNFe::kRegimeSimples);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_REG_TRI FROM TAB_CAD_AUT WHERE CM_COD_AUT = ?"), {base.iCodEmpresa}).toInt(),
              FixturaNFe::kRegimeSimples);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CST_CSOSN FROM TAB_PADROES_NFE WHERE CM_TIPO = ?"), {QStringLiteral("SAÍDA")}).toString(),
              QStringLiteral("102"));

    struct Caso {
        int iCod;
        const char* sql;
        const char* uf;
        int indIE;
    };
    const Caso casos[] = {
        {base.iCodCliSP, "SELECT CM_CNPJ_CLI AS DOC, CM_PES_SOA AS PES, CM_UF_CLI AS UF, CM_COD_MUN AS MUN, CM_IND_IE AS IND, "
                         "CM_END_CLI AS LOGR, CM_NUM_END AS NUM, CM_CEP_CLI AS CEP, CM_COD_PAIS AS PAIS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?",
         "SP", 1},
        {base.iCodCliMG, "SELECT CM_CNPJ_CLI AS DOC, CM_PES_SOA AS PES, CM_UF_CLI AS UF, CM_COD_MUN AS MUN, CM_IND_IE AS IND, "
                         "CM_END_CLI AS LOGR, CM_NUM_END AS NUM, CM_CEP_CLI AS CEP, CM_COD_PAIS AS PAIS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?",
         "MG", 9},
        {base.iCodCliIsento, "SELECT CM_CNPJ_CLI AS DOC, CM_PES_SOA AS PES, CM_UF_CLI AS UF, CM_COD_MUN AS MUN, CM_IND_IE AS IND, "
                             "CM_END_CLI AS LOGR, CM_NUM_END AS NUM, CM_CEP_CLI AS CEP, CM_COD_PAIS AS PAIS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?",
         "SP", 2},
        {base.iCodSeg, "SELECT CM_CNPJ AS DOC, 'J' AS PES, CM_UF AS UF, CM_COD_MUN AS MUN, CM_IND_IE AS IND, "
                       "CM_END AS LOGR, CM_NUM_END AS NUM, CM_CEP AS CEP, CM_COD_PAIS AS PAIS FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?",
         "RJ", 1},
        {base.iCodFor, "SELECT CM_CNPJ_FOR AS DOC, CM_PES_SOA AS PES, CM_UF_FOR AS UF, CM_COD_MUN AS MUN, CM_IND_IE AS IND, "
                       "CM_END_FOR AS LOGR, CM_NUM_END AS NUM, CM_CEP_FOR AS CEP, CM_COD_PAIS AS PAIS FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?",
         "SP", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        ASSERT_GT(c.iCod, 0);
        const QVariantMap p = b.Linha(QString::fromUtf8(c.sql), {c.iCod});
        ASSERT_FALSE(p.isEmpty());
        const QString doc = p.value("DOC").toString();
        EXPECT_TRUE(p.value("PES").toString() == QLatin1String("F") ? Texto::Cpf(doc) : Texto::Cnpj(doc)) << doc.toStdString();
        EXPECT_EQ(p.value("UF").toString(), QString::fromLatin1(c.uf));
        EXPECT_EQ(MunicipiosFixturaNFe(b, p.value("UF"), p.value("MUN")), 1);
        EXPECT_EQ(p.value("IND").toInt(), c.indIE);
        for (const char* col : {"LOGR", "NUM", "CEP", "PAIS"})
            EXPECT_FALSE(p.value(col).toString().trimmed().isEmpty()) << col;
    }
}
