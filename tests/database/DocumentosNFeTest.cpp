// The NF-e and NFC-e document tables as a new database has them: every column of each table with
// its kind, the keys drawn from generators past any key a row already holds, the NFC-e links
// without a key of their own, one batch row per document and the batch numbers' own generator.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// "NAME kind" of every column of a table in order; the kind as the scripts write it.
QStringList colunasDocumentosNFe(TTesteBanco& b, const QString& tabela)
{
    QStringList r;
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(s("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
                "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
    q.addBindValue(tabela);
    EXPECT_TRUE(q.exec());
    while (q.next()) {
        QString tipo;
        switch (q.value(1).toInt()) {
        case 8: tipo = s("INTEGER"); break;
        case 12: tipo = s("DATE"); break;
        case 13: tipo = s("TIME"); break;
        case 37: tipo = s("VARCHAR(%1)").arg(q.value(4).toInt()); break;
        case 261: tipo = s("BLOB %1").arg(q.value(5).toInt()); break;
        case 16: tipo = s("NUMERIC(%1,%2)").arg(q.value(3).toInt()).arg(-q.value(2).toInt()); break;
        default: tipo = s("?%1").arg(q.value(1).toInt());
        }
        r << q.value(0).toString() + QLatin1Char(' ') + tipo;
    }
    return r;
}

} // namespace

TEST(DocumentosNFe, CadaTabelaTemAsColunasEOsTiposDoDocumento)
{
    TTesteBanco b;
    const struct {
        const char* tabela;
        int colunas;
        QStringList algumas; // columns whose kind matters to their readers
    } casos[] = {
        {"TAB_CAB_DANFE", 130,
         {s("CM_COD_DANFE INTEGER"), s("CM_MOD_ELO VARCHAR(10)"), s("CM_NUM_NF NUMERIC(18,2)"), s("CM_CHA_VE_NFE VARCHAR(100)"),
          s("CM_HOR_EMI TIME"), s("CM_DAT_ENT_SAI DATE"), s("CM_RAZ_SOC VARCHAR(150)"), s("CM_PESO_BRU NUMERIC(18,3)"),
          s("CM_TOT_NF NUMERIC(18,2)"), s("CM_INFO_ADI_CONTRIBUINTE VARCHAR(5000)"), s("CM_XML_ENTRG BLOB 0"),
          s("CM_JUST_DPEC VARCHAR(255)"), s("CM_STA_MAIL INTEGER"), s("CM_TOT_IBS NUMERIC(18,2)"),
          s("CM_TOT_CBS NUMERIC(18,2)"), s("CM_TOT_NF_TOT NUMERIC(18,2)"), s("CM_REC_OFFLINE VARCHAR(400)"),
          s("CM_IND_INTERMED INTEGER"), s("CM_CNPJ_INTERMED VARCHAR(18)"), s("CM_ID_INTERMED VARCHAR(60)")}},
        {"TAB_ITEM_DANFE", 175,
         {s("CM_COD_ITE_DANFE INTEGER"), s("CM_PC_SV VARCHAR(2)"), s("CM_QTD_VND NUMERIC(18,4)"), s("CM_VAL_UNI NUMERIC(18,4)"),
          s("CM_QTD_TRIB NUMERIC(18,4)"), s("CM_CST VARCHAR(3)"), s("CM_CSOSN INTEGER"), s("CM_PERC_ICMS_DIF NUMERIC(18,4)"),
          s("CM_QTD_CONFIS_ST NUMERIC(18,4)"), s("CM_MIX_GN NUMERIC(18,4)"), s("CM_DAT_DESMB_II DATE"),
          s("CM_ITEM_PED_CMP_ADI INTEGER"), s("CM_CST_IBSCBS VARCHAR(3)"), s("CM_CCLASSTRIB VARCHAR(6)"),
          s("CM_ALQ_ICMS_ST_RET_ANT NUMERIC(18,4)"), s("CM_VAL_ICMS_SUBSTITUTO NUMERIC(18,2)"),
          s("CM_VAL_DESO_ICMS_ST NUMERIC(18,2)"), s("CM_MOT_DESON_ICMS_ST INTEGER"), s("CM_BENEF_RBC VARCHAR(10)")}},
        {"TAB_CTR_DANFE", 6, {s("CM_COD_CTR_DANFE INTEGER"), s("CM_COD_NF INTEGER")}},
        {"TAB_CTR_NFCE", 4, {s("CM_COD_DANFE INTEGER"), s("CM_COD_FATURA INTEGER"), s("CM_COD_VND INTEGER")}},
        {"TAB_LOTE_DANFE", 7, {s("CM_STA_TUS VARCHAR(2)"), s("CM_ID_LOTE NUMERIC(18,2)"), s("CM_HOR_RCB TIME")}},
        {"TAB_PGTS_NFE", 12,
         {s("CM_COD_PGT_NFE INTEGER"), s("CM_VAL_PGT NUMERIC(18,2)"), s("CM_CNPJ_CRED VARCHAR(20)"), s("CM_VAL_TROCO NUMERIC(18,2)"),
          s("CM_DES_PGT VARCHAR(60)")}},
        {"TAB_CAD_VOL", 8, {s("CM_QTD_VOL NUMERIC(18,2)"), s("CM_ESP_CIE VARCHAR(60)"), s("CM_PES_BRT NUMERIC(18,3)")}},
    };
    for (const auto& c : casos) {
        const QStringList colunas = colunasDocumentosNFe(b, QString::fromLatin1(c.tabela));
        EXPECT_EQ(colunas.size(), c.colunas) << c.tabela;
        for (const QString& a : c.algumas)
            EXPECT_TRUE(colunas.contains(a)) << c.tabela << ": " << a.toStdString();
        // No name twice (a pasted line would be refused by the engine, a renamed one would not).
        EXPECT_EQ(QSet<QString>(colunas.begin(), colunas.end()).size(), colunas.size()) << c.tabela;
    }
}

// Each keyed table draws its keys from a generator: 1 in an empty table, and past a key posted by
// hand; the link table of the NFC-e has none and takes any number of rows of one document.
TEST(DocumentosNFe, ChavesDeGeradoresENenhumaNosVinculosDaNFCe)
{
    TTesteBanco b;
    const struct {
        const char* tabela;
        const char* chave;
    } casos[] = {{"TAB_CAB_DANFE", "CM_COD_DANFE"},     {"TAB_ITEM_DANFE", "CM_COD_ITE_DANFE"},
                 {"TAB_CTR_DANFE", "CM_COD_CTR_DANFE"}, {"TAB_LOTE_DANFE", "CM_COD_LOTE"},
                 {"TAB_PGTS_NFE", "CM_COD_PGT_NFE"},    {"TAB_CAD_VOL", "CM_COD_VOL"}};
    for (const auto& c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela), chave = QString::fromLatin1(c.chave);
        EXPECT_FALSE(b.Valor(s("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = ?"), {tabela}).toString().trimmed().isEmpty())
            << c.tabela;
        EXPECT_EQ(b.dm->Incrementa(tabela, chave), 1) << c.tabela;
        // A row posted with its own key moves the generator past it.
        b.Sql(s("INSERT INTO %1 (%2, %3) VALUES (40, 1)").arg(tabela, chave,
                                                               tabela == s("TAB_CAB_DANFE") ? s("CM_COD_CLI") : s("CM_COD_DANFE")));
        EXPECT_EQ(b.dm->Incrementa(tabela, chave), 41) << c.tabela;
    }
    EXPECT_TRUE(b.Valor(s("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = 'TAB_CTR_NFCE'")).isNull());
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) VALUES (7, 3, 12, -1)"));
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) VALUES (7, 3, -1, 9)"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = 7")).toInt(), 2);

    // The batch numbers have their own generator, and a document has one batch row.
    const qint64 lote1 = b.Valor(s("SELECT GEN_ID(GEN_ID_LOTE_DANFE, 1) FROM RDB$DATABASE")).toLongLong();
    EXPECT_EQ(b.Valor(s("SELECT GEN_ID(GEN_ID_LOTE_DANFE, 1) FROM RDB$DATABASE")).toLongLong(), lote1 + 1);
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (100, 5, 'PR')"));
    QSqlQuery q(b.dm->DBAUTO());
    EXPECT_FALSE(q.exec(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (101, 5, 'EV')")));
}
