// Documents whose items carry every situation code the preparation gives (the 14 CST on a
// company of the normal regime, the 10 CSOSN on one of the Simples), the interstate share, IPI,
// import tax, PIS/COFINS with their ST groups and a service with its ISSQN, built by MontaNFE and
// signed with the test certificate: each must validate against the shipped nfe_v4.00.xsd.
#include "MontagemNFeTeste.h"

#include "dfe/nfe/ConfiguracoesNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "support/PkiFiscal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString pastaMontagemImpostosSchema() { return QStringLiteral(QUELLOX_SOURCE_DIR "/src/fiscal/nfe/preparacao/schemas/"); }

// The ICMS columns a line's situation code fills, copied from the preparation's line.
const char* const kColunasICMSMontagemImpostosSchema[] = {
    "CM_REG_TRI", "CM_CST", "CM_CSOSN", "CM_MOD_BC", "CM_BC_ICMS", "CM_PER_REDU_BC_ICMS", "CM_ALQ_ICMS", "CM_TOT_ICMS",
    "CM_PER_BC_OPE_PROPRIA", "CM_MOD_BC_ST", "CM_PER_MRG_ICMS_ST", "CM_PER_REDU_BC_ICMS_ST", "CM_BC_ICMS_ST",
    "CM_ALQ_ICMS_ST", "CM_TOT_ICMS_ST", "CM_UF_DEV_ICMS_ST", "CM_BC_ICMS_ST_RET_ANT", "CM_TOT_ICMS_ST_RET_ANT",
    "CM_MOT_DESON_ICMS", "CM_VAL_DESO_ICMS", "CM_ALQ_CRED_SN", "CM_VAL_CRED_ICMS_SN"};

class MontagemImpostosSchema : public MontagemTeste::TMontagemNFeTeste {
protected:
    MontagemImpostosSchema()
    {
        // The test certificate's company issues the documents.
        Atualiza(s("UPDATE TAB_CAD_AUT SET CM_CNPJ = ? WHERE CM_COD_AUT = 1"), {s("12.345.678/0001-95")});
        TConfiguracoesNFe& c = modulo->ZvNFe1().Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetDadosPFX(PkiFiscal().clientePfx);
        c.Certificados().SetSenha(PkiFiscal().senha);
        c.Arquivos().SetPathSchemas(pastaMontagemImpostosSchema());
        if (banco.Valor(s("SELECT COUNT(*) FROM TAB_PADROES_NFE")).toInt() == 0)
            FixturaNFe::Padroes(*banco.dm);
        m_prep = std::make_unique<TPrepNFe>(*banco.dm);
        m_prep->CarregaEmpresa();
        TRegistroNFe& cab = m_prep->NovoCabecalho();
        cab.Define(s("CM_MOD_ELO"), s("55"));
        cab.Define(s("CM_COD_CLI"), base.iCodCliMG);
        cab.Define(s("CM_DES_TINO"), 2);
        if (!m_prep->GravaCabecalho())
            throw std::runtime_error("cabeçalho não gravado");
        m_iProd = FixturaNFe::FichaICMS(*banco.dm);
    }

    // A sale to the consumer in MG who pays no ICMS: interstate, final consumer.
    int CabecalhoInterestadual()
    {
        return Cabecalho({{"CM_NUM_NF", 321}, {"CM_COD_CLI", base.iCodCliMG}, {"CM_DES_TINO", 2}, {"CM_CONSU_FINAL", 1}});
    }

    // A product line of the document with the ICMS the preparation fills for that code (a line
    // of 100 with IPI 10 and margin 40 to MG), and any other columns set after.
    int ItemDoCodigo(int iCodDanfe, const QString& sCodigo, const QVariantMap& outras = {})
    {
        FixturaNFe::DefineICMSPadrao(*banco.dm, m_iProd, sCodigo);
        m_prep->bPermiteInsert = true;
        TRegistroNFe& l = m_prep->NovoProduto();
        m_prep->bPermiteInsert = false;
        l.Define(s("CM_COD_EST"), m_iProd);
        l.Define(s("CM_ORI_GEM"), s("0"));
        l.Define(s("CM_QTD_VND"), 1);
        l.DefineNumero(s("CM_VAL_TOT"), 100);
        l.DefineNumero(s("CM_TOT_IPI"), 10);
        l.DefineNumero(s("CM_VAL_IVA"), 40);
        l.Define(s("CM_CALC_AUTO"), s("N"));
        const int iPrep = l.Chave();
        m_prep->ICMS().PreencheICMS(l);
        const QVariantMap prep = banco.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {iPrep});

        const int iItem = Item(iCodDanfe, {{"CM_CFOP", s("6102")}});
        QVariantMap colunas = outras;
        for (const char* c : kColunasICMSMontagemImpostosSchema)
            if (!colunas.contains(s(c)))
                colunas.insert(s(c), prep.value(s(c)));
        Altera(iItem, colunas);
        return iItem;
    }
    void Altera(int iItem, const QVariantMap& colunas)
    {
        QStringList sets;
        QVariantList valores;
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            sets << it.key() + s(" = ?");
            valores << it.value();
        }
        valores << iItem;
        Atualiza(s("UPDATE TAB_ITEM_DANFE SET ") + sets.join(s(", ")) + s(" WHERE CM_COD_ITE_DANFE = ?"), valores);
    }

    // The document built for sending, signed; "" when the engine and xmllint both validate it.
    QString Valida(int iCodDanfe, QString& xml)
    {
        xml = Monta(iCodDanfe, TModoEnvioNFe::Envio);
        NotaFiscal& n = modulo->ZvNFe1().NotasFiscais()[0];
        n.Assinar();
        const QByteArray assinado = n.XMLAssinado();
        QString erro;
        if (!n.Validar())
            erro = s("motor: ") + n.ErroValidacaoCompleto();
        QTemporaryDir d;
        QFile f(d.filePath(s("nfe.xml")));
        if (!f.open(QIODevice::WriteOnly) || f.write(assinado) != assinado.size())
            return s("não gravou");
        f.close();
        QProcess p;
        p.start(s("xmllint"), {s("--noout"), s("--schema"), pastaMontagemImpostosSchema() + s("nfe_v4.00.xsd"), f.fileName()});
        if (!p.waitForFinished(60000))
            return s("xmllint não terminou");
        if (p.exitCode() != 0)
            erro += s(" xmllint: ") + QString::fromUtf8(p.readAllStandardError());
        return erro;
    }

    std::unique_ptr<TPrepNFe> m_prep;
    int m_iProd = 0;
};

QVariantMap partilhaMontagemImpostosSchema()
{
    return {{s("CM_BC_ICMS_INTER"), 100.0},          {s("CM_PERC_FCP"), 2.0},         {s("CM_ALQ_ICMS_INTERNA_INTER"), 18.0},
            {s("CM_ALQ_ICMS_INTER"), 12.0},          {s("CM_PERC_PARTILHA_INTER"), 100.0}, {s("CM_TOT_FCP_INTER"), 2.0},
            {s("CM_TOT_PART_DEST_INTER"), 6.0},      {s("CM_TOT_PART_ORIG_INTER"), 0.0}};
}

} // namespace

TEST_F(MontagemImpostosSchema, CadaCSTDoRegimeNormalValidaNoSchema)
{
    const int iCod = CabecalhoInterestadual();
    const QStringList codigos = {s("00"), s("10"), s("010"), s("20"), s("30"), s("40"), s("41"),
                                 s("041"), s("50"), s("51"), s("60"), s("70"), s("90"), s("090")};
    for (const QString& c : codigos)
        ItemDoCodigo(iCod, c);
    // The groups the codes take beyond the preparation's standard figures.
    ItemDoCodigo(iCod, s("40"), {{s("CM_VAL_DESO_ICMS"), 7.5}});
    ItemDoCodigo(iCod, s("041"), {{s("CM_BC_ICMS_ST_RET_UF_REM"), 200.0}, {s("CM_TOT_ICMS_ST_RET_UF_REM"), 24.0},
                                  {s("CM_BC_ICMS_ST_RET_UF_DEST"), 210.0}, {s("CM_TOT_ICMS_ST_RET_UF_DEST"), 37.8}});
    ItemDoCodigo(iCod, s("51"), {{s("CM_VAL_ICMS_OPE"), 10.8}, {s("CM_PERC_ICMS_DIF"), 33.3333}, {s("CM_VAL_ICMS_DIF"), 3.6}});
    ItemDoCodigo(iCod, s("60"), {{s("CM_BC_ICMS_ST_RET_ANT"), 154.0}, {s("CM_TOT_ICMS_ST_RET_ANT"), 14.52},
                                 {s("CM_ALQ_ICMS_ST"), 18.0}});
    QVariantMap outros = partilhaMontagemImpostosSchema();
    outros.insert({{s("CM_CST_IPI"), s("50")}, {s("CM_COD_ENQ_IPI"), s("999")}, {s("CM_CLASSE_ENQ_IPI"), s("ABC12")},
                   {s("CM_TIP_CALC_IPI"), 1}, {s("CM_BC_IPI"), 100.0}, {s("CM_ALQ_IPI"), 10.0}, {s("CM_TOT_IPI"), 10.0},
                   {s("CM_BC_II"), 1000.0}, {s("CM_VAL_DESP_ADUANEIRA"), 85.5}, {s("CM_TOT_II"), 140.0}, {s("CM_TOT_IOF"), 3.8},
                   {s("CM_CST_PIS"), s("03")}, {s("CM_QTD_PIS"), 100.0}, {s("CM_ALQ_REAIS_PIS"), 0.02}, {s("CM_TOT_PIS"), 2.0},
                   {s("CM_TIP_CALC_PIS_ST"), 2}, {s("CM_QTD_PIS_ST"), 4.0}, {s("CM_ALQ_REAIS_PIS_ST"), 0.5},
                   {s("CM_TOT_PIS_ST"), 2.0}, {s("CM_CST_COFINS"), s("99")}, {s("CM_TIP_CALC_COFINS"), 1},
                   {s("CM_BC_COFINS"), 100.0}, {s("CM_ALQ_COFINS"), 7.6}, {s("CM_TOT_COFINS"), 7.6},
                   {s("CM_TIP_CALC_COFINS_ST"), 1}, {s("CM_BC_COFINS_ST"), 100.0}, {s("CM_ALQ_COFINS_ST"), 2.0},
                   {s("CM_TOT_COFINS_ST"), 2.0}});
    ItemDoCodigo(iCod, s("00"), outros);
    // A service: ISSQN, no ICMS.
    const int iSv = Item(iCod, {{"CM_PC_SV", s("SV")}, {"CM_CFOP", s("6933")}, {"CM_COD_PROD", s("SV01")},
                                {"CM_DES_PROD", s("ALINHAMENTO")}});
    Altera(iSv, {{s("CM_BC_ISSQN"), 100.0}, {s("CM_ALQ_ISSQN"), 5.0}, {s("CM_TOT_ISSQN"), 5.0},
                 {s("CM_COD_MUN_IBGE"), FixturaNFe::kMunEmpresa}, {s("CM_ITE_LST_SV_ISSQN"), s("14.01")},
                 {s("CM_DESC_COND_SV"), 12.5}, {s("CM_VAL_ISS_RET_SV"), 4.25}, {s("CM_IND_ISS_SV"), 1},
                 {s("CM_COD_SV"), s("1401")}, {s("CM_COD_MUN_SV"), FixturaNFe::kMunEmpresa}, {s("CM_COD_PAIS_SV_SV"), s("1058")},
                 {s("CM_IND_INCENT_SV"), 2}, {s("CM_CST_PIS"), s("01")}, {s("CM_BC_PIS"), 100.0}, {s("CM_ALQ_PIS"), 0.65},
                 {s("CM_TOT_PIS"), 0.65}, {s("CM_CST_COFINS"), s("01")}, {s("CM_BC_COFINS"), 100.0},
                 {s("CM_ALQ_COFINS"), 3.0}, {s("CM_TOT_COFINS"), 3.0}, {s("CM_REG_TRI"), s("N")}, {s("CM_CST"), QVariant()}});
    Atualiza(s("UPDATE TAB_CAB_DANFE SET CM_BASE_ISSQN = 100, CM_TOT_SV = 100, CM_TOT_ISSQN = 5, CM_DAT_SV = ? "
               "WHERE CM_COD_DANFE = ?"),
             {QDate::currentDate(), iCod});

    QString xml;
    EXPECT_EQ(Valida(iCod, xml).toStdString(), "");
    using MontagemTeste::Valores;
    EXPECT_EQ(Valores(xml, s("ICMS/ICMSPart/CST")), QStringList({s("10")}));
    EXPECT_EQ(Valores(xml, s("ICMS/ICMSST/CST")), QStringList({s("41")}));
    EXPECT_EQ(Valores(xml, s("ICMS/ICMS90/CST")).size(), 2);
    EXPECT_EQ(Valores(xml, s("imposto/ICMSUFDest/vICMSUFDest")), QStringList({s("6.00")}));
    EXPECT_EQ(Valores(xml, s("imposto/ISSQN/cListServ")), QStringList({s("14.01")}));
    EXPECT_EQ(Valores(xml, s("imposto/ICMS")).size(), codigos.size() + 5);
}

TEST_F(MontagemImpostosSchema, CadaCSOSNDoSimplesValidaNoSchema)
{
    Atualiza(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ? WHERE CM_COD_AUT = 1"), {FixturaNFe::kRegimeSimples});
    const int iCod = CabecalhoInterestadual();
    const QStringList codigos = {s("101"), s("102"), s("103"), s("201"), s("202"),
                                 s("203"), s("300"), s("400"), s("500"), s("900")};
    for (const QString& c : codigos)
        ItemDoCodigo(iCod, c);
    ItemDoCodigo(iCod, s("500"), {{s("CM_ALQ_ICMS_ST"), 18.0}});

    QString xml;
    EXPECT_EQ(Valida(iCod, xml).toStdString(), "");
    using MontagemTeste::Valores;
    EXPECT_EQ(Valores(xml, s("ICMS/ICMSSN102/CSOSN")), QStringList({s("102"), s("103"), s("300"), s("400")}));
    EXPECT_EQ(Valores(xml, s("ICMS/ICMSSN500/pST")), QStringList({s("18.0000")}));
    EXPECT_EQ(Valores(xml, s("emit/CRT")), QStringList({s("1")}));
}
