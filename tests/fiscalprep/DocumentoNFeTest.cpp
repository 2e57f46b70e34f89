// The document model the preparation rules work on: values kept as their columns keep them, a new
// row inserted with what was set, a saved row updated only in the columns that changed (so another
// station's change to another column survives), undo, reload, and a failed save that can be
// repeated without losing the rows it had rolled back.
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class DocumentoNFeTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QSqlDatabase db = b.dm->DBAUTO();

    // A saved header, as the preparation makes it.
    int NovoDocumento(TDocumentoNFe& doc)
    {
        TRegistroNFe& cab = doc.NovoCabecalho();
        cab.Define(QStringLiteral("CM_COD_DANFE"), b.dm->Incrementa(QStringLiteral("TAB_CAB_DANFE"), QStringLiteral("CM_COD_DANFE")));
        cab.Define(QStringLiteral("CM_MOD_ELO"), QStringLiteral("55"));
        cab.Define(QStringLiteral("CM_NAT_OPE"), QStringLiteral("VENDA"));
        cab.Grava();
        return cab.Chave();
    }
    TRegistroNFe& Linha(TDocumentoNFe& doc, const QString& tipo)
    {
        return doc.NovaLinha(tipo, b.dm->Incrementa(QStringLiteral("TAB_ITEM_DANFE"), QStringLiteral("CM_COD_ITE_DANFE")));
    }
    QVariant Cabecalho(const char* coluna, int iCod)
    {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QLatin1String(coluna)), {iCod});
    }
};

} // namespace

TEST_F(DocumentoNFeTest, ValoresGuardadosComoAColunaGuarda)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    struct Caso {
        const char* coluna;
        QVariant valor;
        double esperado;
    };
    const Caso casos[] = {
        {"CM_VAL_TOT", 10.005, 10.01},      // NUMERIC(18,2): the half cent away from zero
        {"CM_VAL_TOT", -1.005, -1.01},
        {"CM_VAL_TOT", 0.285, 0.29},
        {"CM_TOT_FRETE", 3.334999, 3.33},
        {"CM_QTD_VND", 1.23455, 1.2346},    // NUMERIC(18,4)
        {"CM_VAL_UNI", 0.00004, 0.0},
        {"CM_PERC_ICMS_DIF", 33.33335, 33.3334},
        {"CM_QTD_VND", QStringLiteral("1,5"), 1.5}, // typed in the Brazilian form
        {"CM_NUM_ITE", 2.6, 3.0},           // INTEGER
    };
    for (const Caso& c : casos) {
        const QString col = QString::fromLatin1(c.coluna);
        SCOPED_TRACE(c.coluna + std::string(" ") + c.valor.toString().toStdString());
        TRegistroNFe& l = Linha(doc, kLinhaProduto);
        l.Define(col, c.valor);
        EXPECT_DOUBLE_EQ(l.Numero(col), c.esperado);
        l.Grava();
        // What the rule reads is what the database holds.
        EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT %1 FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?").arg(col), {l.Chave()}).toDouble(),
                         c.esperado);
    }
    TRegistroNFe& l = doc.Produtos().front();
    l.DefineCentavos(QStringLiteral("CM_TOT_DESCONTO"), TCentavos::DeReais(0.1) * 3);
    EXPECT_EQ(l.Centavos(QStringLiteral("CM_TOT_DESCONTO")), TCentavos::DeReais(0.30));
    EXPECT_EQ(doc.CodDanfe(), iCod);
}

TEST_F(DocumentoNFeTest, ValorRecusado)
{
    TDocumentoNFe doc(db);
    NovoDocumento(doc);
    TRegistroNFe& l = Linha(doc, kLinhaProduto);
    // A column the table lacks, and a text that is no number, are the caller's fault: never
    // stored, never taken as 0.
    EXPECT_THROW(l.Define(QStringLiteral("CM_NAO_EXISTE"), 1), TErroProgramacao);
    EXPECT_THROW(l.Define(QStringLiteral("CM_QTD_VND"), QStringLiteral("abc")), TErroProgramacao);
    EXPECT_TRUE(l.Nulo(QStringLiteral("CM_QTD_VND")));
    EXPECT_FALSE(l.Alteradas().contains(QStringLiteral("CM_QTD_VND")));

    TDocumentoNFe semCabecalho(db);
    semCabecalho.NovoCabecalho();
    EXPECT_THROW(semCabecalho.NovaLinha(kLinhaProduto, 99), TErroProgramacao);
    EXPECT_TRUE(semCabecalho.Produtos().empty());
}

TEST_F(DocumentoNFeTest, NovoInsereSoOQueFoiDefinido)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    EXPECT_FALSE(doc.Cabecalho().Novo());
    EXPECT_FALSE(doc.Cabecalho().Alterado());
    const QVariantMap cab = b.Linha(QStringLiteral("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_EQ(cab.value("CM_MOD_ELO").toString(), QStringLiteral("55"));
    EXPECT_EQ(cab.value("CM_NAT_OPE").toString(), QStringLiteral("VENDA"));
    EXPECT_TRUE(cab.value("CM_TOT_NF").isNull());

    TRegistroNFe& l = Linha(doc, kLinhaServico);
    l.Define(QStringLiteral("CM_DES_PROD"), QStringLiteral("MÃO DE OBRA"));
    l.Define(QStringLiteral("CM_VAL_TOT"), 150.0);
    doc.Grava();
    const QVariantMap linha = b.Linha(QStringLiteral("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()});
    EXPECT_EQ(linha.value("CM_COD_DANFE").toInt(), iCod);
    EXPECT_EQ(linha.value("CM_PC_SV").toString(), kLinhaServico);
    EXPECT_EQ(linha.value("CM_DES_PROD").toString(), QStringLiteral("MÃO DE OBRA"));
    EXPECT_EQ(TCentavos::DeColuna(linha.value("CM_VAL_TOT")), TCentavos::DeReais(150));
    EXPECT_TRUE(linha.value("CM_QTD_VND").isNull());
}

TEST_F(DocumentoNFeTest, AlteracaoGravaSoAsColunasAlteradas)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    ASSERT_TRUE(doc.Carrega(iCod));
    // Another station changes the nature while this one holds the document.
    b.Sql(QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_NAT_OPE = 'REMESSA' WHERE CM_COD_DANFE = ?"), {iCod});

    TRegistroNFe& cab = doc.Cabecalho();
    cab.Define(QStringLiteral("CM_MOD_ELO"), QStringLiteral("55")); // the same value: nothing to write
    EXPECT_FALSE(cab.Alterado());
    cab.DefineCentavos(QStringLiteral("CM_TOT_NF"), TCentavos::DeReais(163));
    EXPECT_EQ(cab.Alteradas(), QSet<QString>{QStringLiteral("CM_TOT_NF")});
    doc.Grava();
    EXPECT_EQ(TCentavos::DeColuna(Cabecalho("CM_TOT_NF", iCod)), TCentavos::DeReais(163));
    EXPECT_EQ(Cabecalho("CM_NAT_OPE", iCod).toString(), QStringLiteral("REMESSA"));
    EXPECT_FALSE(cab.Alterado());
}

TEST_F(DocumentoNFeTest, DesfazVoltaAoUltimoGravado)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    TRegistroNFe& cab = doc.Cabecalho();
    cab.Define(QStringLiteral("CM_NAT_OPE"), QStringLiteral("DEVOLUÇÃO"));
    cab.DefineNumero(QStringLiteral("CM_TOT_NF"), 99.99);
    cab.Desfaz();
    EXPECT_FALSE(cab.Alterado());
    EXPECT_EQ(cab.Texto(QStringLiteral("CM_NAT_OPE")), QStringLiteral("VENDA"));
    EXPECT_TRUE(cab.Nulo(QStringLiteral("CM_TOT_NF")));
    // Nothing left to write: another station's change stays.
    b.Sql(QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_NAT_OPE = 'REMESSA' WHERE CM_COD_DANFE = ?"), {iCod});
    doc.Grava();
    EXPECT_EQ(Cabecalho("CM_NAT_OPE", iCod).toString(), QStringLiteral("REMESSA"));
}

TEST_F(DocumentoNFeTest, CarregaERecarregaAsLinhas)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    Linha(doc, kLinhaProduto).Define(QStringLiteral("CM_DES_PROD"), QStringLiteral("FILTRO"));
    Linha(doc, kLinhaServico).Define(QStringLiteral("CM_DES_PROD"), QStringLiteral("TROCA"));
    Linha(doc, kLinhaProduto).Define(QStringLiteral("CM_DES_PROD"), QStringLiteral("ÓLEO"));
    doc.Grava();

    TDocumentoNFe outro(db);
    ASSERT_TRUE(outro.Carrega(iCod));
    EXPECT_EQ(outro.Cabecalho().Texto(QStringLiteral("CM_NAT_OPE")), QStringLiteral("VENDA"));
    ASSERT_EQ(outro.Produtos().size(), 2u);
    ASSERT_EQ(outro.Servicos().size(), 1u);
    EXPECT_EQ(outro.Produtos()[0].Texto(QStringLiteral("CM_DES_PROD")), QStringLiteral("FILTRO"));
    EXPECT_EQ(outro.Produtos()[1].Texto(QStringLiteral("CM_DES_PROD")), QStringLiteral("ÓLEO"));
    EXPECT_LT(outro.Produtos()[0].Chave(), outro.Produtos()[1].Chave());
    EXPECT_FALSE(outro.Produtos()[0].Novo());

    // A line another writer removed, and one it added, are seen after RecarregaLinhas.
    doc.RemoveLinha(kLinhaProduto, doc.Produtos()[0].Chave());
    EXPECT_EQ(doc.Produtos().size(), 1u);
    Linha(doc, kLinhaServico).Define(QStringLiteral("CM_DES_PROD"), QStringLiteral("ALINHAMENTO"));
    doc.Grava();
    outro.RecarregaLinhas();
    ASSERT_EQ(outro.Produtos().size(), 1u);
    EXPECT_EQ(outro.Produtos()[0].Texto(QStringLiteral("CM_DES_PROD")), QStringLiteral("ÓLEO"));
    ASSERT_EQ(outro.Servicos().size(), 2u);
    EXPECT_EQ(outro.Servicos()[1].Texto(QStringLiteral("CM_DES_PROD")), QStringLiteral("ALINHAMENTO"));

    EXPECT_FALSE(outro.Carrega(iCod + 1000));
    EXPECT_TRUE(outro.Produtos().empty());
    EXPECT_TRUE(outro.Servicos().empty());
}

TEST_F(DocumentoNFeTest, GravacaoQueFalhaPodeSerRepetida)
{
    TDocumentoNFe doc(db);
    TRegistroNFe& cab = doc.NovoCabecalho();
    const int iCod = b.dm->Incrementa(QStringLiteral("TAB_CAB_DANFE"), QStringLiteral("CM_COD_DANFE"));
    cab.Define(QStringLiteral("CM_COD_DANFE"), iCod);
    cab.Define(QStringLiteral("CM_NAT_OPE"), QStringLiteral("VENDA"));
    cab.Grava();
    cab.DefineCentavos(QStringLiteral("CM_TOT_NF"), TCentavos::DeReais(50));
    TRegistroNFe& l = Linha(doc, kLinhaProduto);
    l.Define(QStringLiteral("CM_VAL_TOT"), 50.0);
    l.Define(QStringLiteral("CM_CFOP"), QStringLiteral("51020")); // one character too long
    EXPECT_THROW(doc.Grava(), TErroBanco);
    // Nothing of the save stayed, and the rows still hold what is to be written.
    EXPECT_TRUE(Cabecalho("CM_TOT_NF", iCod).isNull());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 0);
    EXPECT_TRUE(doc.Cabecalho().Alteradas().contains(QStringLiteral("CM_TOT_NF")));
    EXPECT_TRUE(l.Novo());

    l.Define(QStringLiteral("CM_CFOP"), QStringLiteral("5102"));
    doc.Grava();
    EXPECT_EQ(TCentavos::DeColuna(Cabecalho("CM_TOT_NF", iCod)), TCentavos::DeReais(50));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(),
              QStringLiteral("5102"));
}

TEST_F(DocumentoNFeTest, NovoCabecalhoDesfeitoPelaFalhaDeUmaLinha)
{
    // Header and first line saved as one: the line's refusal leaves no header behind, and the
    // next save inserts both (a header taken for saved would be updated into nothing).
    TDocumentoNFe doc(db);
    TRegistroNFe& cab = doc.NovoCabecalho();
    const int iCod = b.dm->Incrementa(QStringLiteral("TAB_CAB_DANFE"), QStringLiteral("CM_COD_DANFE"));
    cab.Define(QStringLiteral("CM_COD_DANFE"), iCod);
    cab.Define(QStringLiteral("CM_NAT_OPE"), QStringLiteral("VENDA"));
    TRegistroNFe& l = Linha(doc, kLinhaProduto);
    l.Define(QStringLiteral("CM_UNI_DAD"), QStringLiteral("UNIDADE")); // one character too long
    EXPECT_THROW(doc.Grava(), TErroBanco);
    EXPECT_FALSE(Cabecalho("CM_COD_DANFE", iCod).isValid());
    EXPECT_TRUE(doc.Cabecalho().Novo());

    doc.Produtos().front().Define(QStringLiteral("CM_UNI_DAD"), QStringLiteral("UN"));
    doc.Grava();
    EXPECT_EQ(Cabecalho("CM_NAT_OPE", iCod).toString(), QStringLiteral("VENDA"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_UNI_DAD FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(),
              QStringLiteral("UN"));
}

TEST_F(DocumentoNFeTest, RegistroExcluidoPorOutraEstacao)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    b.Sql(QStringLiteral("DELETE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    // Updating a header another station deleted is told, not taken as saved.
    doc.Cabecalho().Define(QStringLiteral("CM_NAT_OPE"), QStringLiteral("REMESSA"));
    EXPECT_THROW(doc.Cabecalho().Grava(), TErroBanco);
    EXPECT_TRUE(doc.Cabecalho().Alterado());
}

TEST_F(DocumentoNFeTest, GravaDentroDaUnidadeDoChamador)
{
    TDocumentoNFe doc(db);
    const int iCod = NovoDocumento(doc);
    {
        TUnitOfWork uow(db);
        doc.Cabecalho().DefineCentavos(QStringLiteral("CM_TOT_NF"), TCentavos::DeReais(10));
        Linha(doc, kLinhaProduto).Define(QStringLiteral("CM_VAL_TOT"), 10.0);
        doc.Grava();
        // the caller's unit did not commit: nothing is kept
    }
    EXPECT_TRUE(Cabecalho("CM_TOT_NF", iCod).isNull());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 0);
}

TEST(DocumentoNFeBase, BaseDaLinha)
{
    TTesteBanco b;
    TRegistroNFe l(b.dm->DBAUTO(), QStringLiteral("TAB_ITEM_DANFE"), QStringLiteral("CM_COD_ITE_DANFE"));
    l.Define(QStringLiteral("CM_VAL_TOT"), 100.0);
    l.Define(QStringLiteral("CM_TOT_SEGURO"), 5.0);
    l.Define(QStringLiteral("CM_TOT_FRETE"), 10.0);
    l.Define(QStringLiteral("CM_TOT_OUTRAS"), 2.0);
    l.Define(QStringLiteral("CM_TOT_DESCONTO"), 7.01);
    EXPECT_EQ(BaseLinhaNFe(l), TCentavos::DeReais(109.99));
}
