// "IMPRIMIR NFSE": the issued note's XML taken apart into its staging row, the report's texts,
// and the PDF read back.
#include "fiscal/nfse/FrmDMImpNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An issued ABRASF note as a provider returns it; the parts a case changes are arguments.
QString notaAbrasf(const QString& sData, const QString& sAliquota, const QString& sTomadorDoc, const QString& sValorServicos,
                   const QString& sDiscr)
{
    return s("<CompNfse><Nfse><InfNfse><Numero>121846</Numero><CodigoVerificacao>AB12-CD34</CodigoVerificacao>"
             "<DataEmissao>%1</DataEmissao>\r\n"
             "<IdentificacaoRps><Numero>15</Numero><Serie>8</Serie><Tipo>1</Tipo></IdentificacaoRps>"
             "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
             "<Servico><Valores><ValorServicos>%4</ValorServicos><ValorDeducoes>0</ValorDeducoes><ValorPis>1.10</ValorPis>"
             "<ValorCofins></ValorCofins><IssRetido>2</IssRetido><ValorIss>17.52</ValorIss><BaseCalculo>350.40</BaseCalculo>"
             "<Aliquota>%2</Aliquota><ValorLiquidoNfse>330.25</ValorLiquidoNfse>"
             "<DescontoIncondicionado>10.00</DescontoIncondicionado><DescontoCondicionado>10.15</DescontoCondicionado>"
             "</Valores><ItemListaServico>14.01</ItemListaServico><Discriminacao>%5</Discriminacao></Servico>"
             "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>4455</InscricaoMunicipal>"
             "</IdentificacaoPrestador><RazaoSocial>OFICINA QUELLOX LTDA</RazaoSocial><NomeFantasia>QUELLOX</NomeFantasia>"
             "<Endereco><Endereco>RUA DAS OFICINAS</Endereco><Numero>100</Numero><Bairro>CENTRO</Bairro>"
             "<CodigoMunicipio>3509502</CodigoMunicipio><Uf>SP</Uf><Cep>13010000</Cep></Endereco>"
             "<Contato><Telefone>(19) 3333-4444</Telefone><Email>oficina@quellox.com.br</Email></Contato></PrestadorServico>"
             "<TomadorServico><IdentificacaoTomador><CpfCnpj>%3</CpfCnpj></IdentificacaoTomador>"
             "<RazaoSocial>JOSE DA SILVA</RazaoSocial><Endereco><Endereco>AV BRASIL</Endereco><Numero>7</Numero>"
             "<Bairro>JARDIM</Bairro><CodigoMunicipio>3509502</CodigoMunicipio><Uf>SP</Uf><Cep>13020000</Cep></Endereco>"
             "</TomadorServico></InfNfse></Nfse></CompNfse>")
        .arg(sData, sAliquota, sTomadorDoc, sValorServicos, sDiscr);
}

struct ImpNFSe : ::testing::Test {
    TTesteBanco b;
    ImpNFSe()
    {
        b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_RAZ_SOC, CM_COD_MUN, CM_CID, CM_UF, CM_END, CM_NUM_END, "
                "CM_CMPL, CM_BAI, CM_TELS, CM_CEP, CM_IE) VALUES (1, 'OFICINA', '3509502', 'CAMPINAS', 'SP', 'RUA DAS OFICINAS', "
                "'100', 'FUNDOS', 'CENTRO', '1933334444', '13010000', 'ISENTO') MATCHING (CM_COD_AUT)"));
        b.Sql(s("INSERT INTO TAB_LC_SV (CM_COD_LC_SV, CM_DES_SV) VALUES ('14.01', 'Lubrificação, limpeza e revisão de máquinas')"));
    }
    void rps(int chave, const char* situ, const QString& xml)
    {
        b.Sql(s("UPDATE OR INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_SITU_RPS, CM_XML) VALUES (?, 70, ?, ?) "
                "MATCHING (CM_COD_RPS_ZV)"),
              {chave, s(situ), xml.toUtf8()});
    }
    QVariantMap carrega(int chave, const QString& provedor = s("issnet"))
    {
        TFrmDMImpNFSe m(*b.dm);
        m.iCodRps = chave;
        EXPECT_TRUE(m.CarregaDadosXML(provedor));
        return m.Nota();
    }
};

} // namespace

TEST(DevolveValorUltraNode, Paths)
{
    const QString x = s("<a><PrestadorServico><Cnpj>1</Cnpj></PrestadorServico><TomadorServico><Cnpj>2</Cnpj></TomadorServico>"
                        "<Servico id=\"x\"><Valor>3</Valor></Servico></a>");
    const struct {
        const char* caminho;
        const char* valor;
    } casos[] = {{"PrestadorServico|Cnpj", "1"}, {"TomadorServico|Cnpj", "2"}, {"Servico|Valor", "3"},
                 {"Cnpj", "1"},                  {"Servico|Cnpj", ""},         {"Nada|Cnpj", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        EXPECT_EQ(TFrmDMImpNFSe::DevolveValorUltraNode(s(c.caminho), x), s(c.valor));
    }
}

TEST_F(ImpNFSe, TheStagingRow)
{
    rps(1, "EM", notaAbrasf(s("2017-05-22T14:30:05-03:00"), s("0.05"), s("<Cnpj>99888777000166</Cnpj><InscricaoMunicipal>77</InscricaoMunicipal>"),
                            s("350.40"), s("TROCA DE OLEO")));
    const QVariantMap n = carrega(1);
    EXPECT_EQ(n.value(s("CM_DAT_EMI")).toDate(), QDate(2017, 5, 22));
    EXPECT_EQ(n.value(s("CM_HOR_EMI")).toString(), s("14:30:05"));
    EXPECT_EQ(n.value(s("DataHora")).toString(), s("22/05/2017 - 14:30:05"));
    EXPECT_EQ(n.value(s("CM_NUM_ERO")).toString(), s("121846"));
    EXPECT_EQ(n.value(s("CM_COD_VERIF")).toString(), s("AB12-CD34"));
    EXPECT_EQ(n.value(s("CM_SER_IE")).toString(), s("8"));
    EXPECT_EQ(n.value(s("CM_PREST_CNPJ")).toString(), s("11222333000181"));
    EXPECT_EQ(n.value(s("CM_PREST_END")).toString(), s("RUA DAS OFICINAS"));
    EXPECT_EQ(n.value(s("CM_PREST_TEL")).toString(), s("1933334444"));
    EXPECT_EQ(n.value(s("CM_PREST_CEP")).toInt(), 13010000);
    EXPECT_EQ(n.value(s("CM_TOMAD_CNPJ_CPF")).toString(), s("99888777000166"));
    EXPECT_EQ(n.value(s("CM_TOMAD_IM")).toString(), s("77"));
    EXPECT_EQ(n.value(s("CM_TOMAD_END")).toString(), s("AV BRASIL"));
    EXPECT_EQ(n.value(s("TomadorCidade")).toString(), s("CAMPINAS"));
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_SERV")).toDouble(), 350.40);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_COFINS")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_DESC")).toDouble(), 20.15);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 330.25);
    EXPECT_EQ(n.value(s("CM_COD_LIST_SERV")).toString(), s("1401"));
    EXPECT_EQ(n.value(s("DescItemListaServico")).toString(), s("1401 - Lubrificação, limpeza e revisão de máquinas"));
    EXPECT_EQ(n.value(s("NaturezaOperacao")).toString(), s("Tributação no município"));
    EXPECT_EQ(n.value(s("CM_DISCR_SV")).toString(), s("TROCA DE OLEO"));

    // Loading again replaces the row.
    carrega(1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = 1")).toInt(), 1);
}

// The rates, dates and takers that read differently.
TEST_F(ImpNFSe, RatesDatesAndTakers)
{
    const struct {
        const char* data;
        const char* aliquota;
        const char* tomador;
        double alq;
        const char* hora;
        const char* rotulo;
        const char* doc;
        const char* im;
    } casos[] = {
        {"2017-05-22T14:30:05-03:00", "0.05", "<Cnpj>99888777000166</Cnpj><InscricaoMunicipal>77</InscricaoMunicipal>", 5.00,
         "14:30:05", "Data/Hora da emissão", "99888777000166", "77"},
        {"2017-05-22", "5.00", "<Cpf>12345678909</Cpf><InscricaoMunicipal>77</InscricaoMunicipal>", 5.00, "", "Data da emissão",
         "12345678909", ""},
        {"2017-05-22", "0.5", "<Cpf>12345678909</Cpf>", 0.50, "", "Data da emissão", "12345678909", ""},
    };
    int k = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aliquota);
        rps(++k, "EM", notaAbrasf(s(c.data), s(c.aliquota), s(c.tomador), s("100"), s("X")));
        TFrmDMImpNFSe m(*b.dm);
        m.iCodRps = k;
        ASSERT_TRUE(m.CarregaDadosXML(s("issnet")));
        const QVariantMap n = m.Nota();
        EXPECT_DOUBLE_EQ(n.value(s("CM_ALQ_SV")).toDouble(), c.alq);
        EXPECT_EQ(n.value(s("CM_HOR_EMI")).toString(), s(c.hora));
        EXPECT_EQ(m.LabelData(), s(c.rotulo));
        EXPECT_EQ(n.value(s("CM_TOMAD_CNPJ_CPF")).toString(), s(c.doc));
        EXPECT_EQ(n.value(s("CM_TOMAD_IM")).toString(), s(c.im));
    }
}

// An ABRASF 2.0x note (Betha 2.02's layout): the note's base, rate, ISS and net value stand in
// InfNfse's ValoresNfse, the RPS's declaration under it carries the services value (and, when the
// RPS gave them, its own rate and ISS, which the note's figures overrule).
TEST_F(ImpNFSe, ValoresDaNotaAbrasf2)
{
    const auto nota = [](const QString& sValoresRps) {
        return s("<CompNfse xmlns=\"http://www.betha.com.br/e-nota-contribuinte-ws\"><Nfse versao=\"2.02\"><InfNfse Id=\"n1\">"
                 "<Numero>77</Numero><CodigoVerificacao>XY99</CodigoVerificacao><DataEmissao>2026-12-14T10:30:00</DataEmissao>"
                 "<ValoresNfse><BaseCalculo>1000.00</BaseCalculo><Aliquota>3.00</Aliquota><ValorIss>30.00</ValorIss>"
                 "<ValorLiquidoNfse>1000.00</ValorLiquidoNfse></ValoresNfse>"
                 "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                 "<InscricaoMunicipal>4455</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>OFICINA QUELLOX LTDA</RazaoSocial>"
                 "<Endereco><Endereco>RUA DAS OFICINAS</Endereco><Numero>100</Numero><Bairro>CENTRO</Bairro>"
                 "<CodigoMunicipio>4204608</CodigoMunicipio><Uf>SC</Uf><Cep>88801000</Cep></Endereco></PrestadorServico>"
                 "<OrgaoGerador><CodigoMunicipio>4204608</CodigoMunicipio><Uf>SC</Uf></OrgaoGerador>"
                 "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero>"
                 "<Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-14</DataEmissao><Status>1</Status></Rps>"
                 "<Competencia>2026-12-14</Competencia><Servico><Valores><ValorServicos>1000.00</ValorServicos>%1</Valores>"
                 "<IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico><Discriminacao>TROCA DE OLEO</Discriminacao>"
                 "<CodigoMunicipio>4204608</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
                 "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
                 "<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></IdentificacaoTomador>"
                 "<RazaoSocial>JOSE DA SILVA</RazaoSocial></Tomador><OptanteSimplesNacional>2</OptanteSimplesNacional>"
                 "<IncentivoFiscal>2</IncentivoFiscal></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                 "</InfNfse></Nfse></CompNfse>")
            .arg(sValoresRps);
    };
    const struct {
        const char* caso;
        const char* valoresRps;
    } casos[] = {{"só na nota", ""}, {"o RPS com os seus", "<ValorIss>20.00</ValorIss><Aliquota>2.00</Aliquota>"}};
    int k = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        rps(++k, "EM", nota(s(c.valoresRps)));
        const QVariantMap n = carrega(k, s("betha"));
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_SERV")).toDouble(), 1000.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_BASE_CALC")).toDouble(), 1000.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_ALQ_SV")).toDouble(), 3.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_ISS")).toDouble(), 30.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 1000.00);
        EXPECT_EQ(n.value(s("CM_NUM_ERO")).toString(), s("77"));
    }
}

// Not issued, no row, a value that is no number: a notice and no staging row.
TEST_F(ImpNFSe, WhatIsNotPrinted)
{
    rps(2, "PR", notaAbrasf(s("2017-05-22"), s("5"), s("<Cpf>1</Cpf>"), s("100"), s("X")));
    rps(3, "EV", notaAbrasf(s("2017-05-22"), s("5"), s("<Cpf>1</Cpf>"), s("100"), s("X")));
    rps(4, "EM", notaAbrasf(s("2017-05-22"), s("5"), s("<Cpf>1</Cpf>"), s("1O0"), s("X")));
    const struct {
        int chave;
        const char* texto;
    } casos[] = {{2, "Só é possível imprimir uma NFS-e emitida."},
                 {3, "Só é possível imprimir uma NFS-e emitida."},
                 {99, "Não foi encontrado o xml"},
                 {4, "Valor inválido no XML da NFS-e: Servico|ValorServicos"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        b.msg.ditas.clear();
        TFrmDMImpNFSe m(*b.dm);
        m.iCodRps = c.chave;
        EXPECT_FALSE(m.CarregaDadosXML(s("issnet")));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.texto)});
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NFSE_IMP")).toInt(), 0);
}

// A description stops at 2000 characters; PULO.INI's mark makes line breaks in the caller's text.
TEST_F(ImpNFSe, TheDescription)
{
    rps(5, "EM", notaAbrasf(s("2017-05-22"), s("5"), s("<Cpf>1</Cpf>"), s("100"), QString(2100, QLatin1Char('A'))));
    EXPECT_EQ(carrega(5).value(s("CM_DISCR_SV")).toString().size(), 2000);

    QFile pulo(Instalacao::Arquivo(s("PULO.INI")));
    ASSERT_TRUE(pulo.open(QIODevice::WriteOnly));
    pulo.write("[PULO]\nSUBSTITUIR=;\n");
    pulo.close();
    TFrmDMImpNFSe m(*b.dm);
    m.iCodRps = 5;
    m.sDescricao = s("A;B");
    ASSERT_TRUE(m.CarregaDadosXML(s("issnet")));
    EXPECT_EQ(m.Nota().value(s("CM_DISCR_SV")).toString(), s("A\nB"));
    QFile::remove(pulo.fileName());
}

// The PDF: the note's texts, the total, the authenticity sentence only with an address.
TEST_F(ImpNFSe, ThePdf)
{
    QTemporaryDir pasta;
    rps(6, "EM", notaAbrasf(s("2017-05-22T14:30:05-03:00"), s("0.05"), s("<Cpf>12345678909</Cpf>"), s("350.40"),
                            s("TROCA DE OLEO E FILTRO")));
    const struct {
        const char* url;
        bool frase;
    } casos[] = {{"ab", false}, {"https://nfse.campinas.sp.gov.br/autenticidade", true}};
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url);
        b.Sql(s("UPDATE OR INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV, CM_URL_CONS) VALUES (1, ?) MATCHING (CM_COD_CFG_ZV)"), {s(c.url)});
        TFrmDMImpNFSe m(*b.dm);
        m.iCodRps = 6;
        ASSERT_TRUE(m.CarregaDadosXML(s("issnet")));
        const QString arquivo = pasta.filePath(s("nota%1").arg(++i));
        ASSERT_TRUE(m.GerarPDF(arquivo)) << m.Erro().toStdString();
        ASSERT_TRUE(QFile::exists(arquivo + s(".PDF")));
        const QString t = Pdf::Texto(arquivo + s(".PDF"));
        EXPECT_TRUE(t.contains(s("121846")));
        EXPECT_TRUE(t.contains(s("TROCA DE OLEO E FILTRO")));
        EXPECT_TRUE(t.contains(s("VALOR TOTAL DA NOTA = R$ 330,25")));
        EXPECT_TRUE(t.contains(s("Data/Hora da emissão")));
        EXPECT_TRUE(t.contains(s("22/05/2017 - 14:30:05")));
        EXPECT_TRUE(t.contains(s("JOSE DA SILVA")));
        EXPECT_EQ(t.contains(s("A autenticidade desta nota pode ser confirmada em")), c.frase);
    }
}

// A cancelled note still prints (the shop keeps its copy), marked as cancelled: handed over it
// must not pass for a valid one. An issued note bears no such mark.
TEST_F(ImpNFSe, ACancelledNotePrintsAsCancelled)
{
    QTemporaryDir pasta;
    const QString nota = notaAbrasf(s("2017-05-22"), s("5"), s("<Cpf>12345678909</Cpf>"), s("350.40"), s("TROCA DE OLEO"));
    const struct {
        int chave;
        const char* situ;
        bool cancelada;
    } casos[] = {{7, "EM", false}, {8, "CA", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situ);
        rps(c.chave, c.situ, nota);
        TFrmDMImpNFSe m(*b.dm);
        m.iCodRps = c.chave;
        ASSERT_TRUE(m.CarregaDadosXML(s("issnet")));
        const QString arquivo = pasta.filePath(s("nota%1").arg(c.chave));
        ASSERT_TRUE(m.GerarPDF(arquivo)) << m.Erro().toStdString();
        const QString t = Pdf::Texto(arquivo + s(".PDF"));
        EXPECT_TRUE(t.contains(s("121846")));
        EXPECT_EQ(t.contains(s("NFS-e CANCELADA")), c.cancelada) << t.toStdString();
    }
}

// An Infisc note (Caxias do Sul, Sapucaia do Sul) has short names of its own; the print reads
// them as it reads an ABRASF note's, in both versions of the layout.
TEST_F(ImpNFSe, AnInfiscNote)
{
    const struct {
        const char* arquivo;
        const char* provedor;
        const char* email;
        const char* complemento;
        const char* natureza;
        int municipio; // the provider's: Caxias do Sul's 1.00 note, Sapucaia do Sul's 1.1 one
        int cep;
    } casos[] = {{"infisc.xml", "infisc", "", "Sala 2", "Tributação no município", 4305108, 95020000},
                 {"infisc_v11.xml", "infisc-v11", "oficina@exemplo.com.br", "", "Simples Nacional", 4320008, 93210000}};
    QTemporaryDir pasta;
    int k = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfse_rps/") + s(c.arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        rps(++k, "EM", QString::fromUtf8(f.readAll()));
        const QVariantMap n = carrega(k, s(c.provedor));
        EXPECT_EQ(n.value(s("CM_NUM_ERO")).toString(), s("15"));
        EXPECT_EQ(n.value(s("CM_COD_VERIF")).toString(), s("000121846"));
        EXPECT_EQ(n.value(s("CM_SER_IE")).toString(), s("1"));
        EXPECT_EQ(n.value(s("CM_DAT_EMI")).toDate(), QDate(2026, 12, 14));
        EXPECT_EQ(n.value(s("DataHora")).toString(), s("14/12/2026 - 10:30"));
        EXPECT_EQ(n.value(s("CM_PREST_CNPJ")).toString(), s("11222333000181"));
        EXPECT_EQ(n.value(s("CM_PREST_IM")).toString(), s("123456"));
        EXPECT_EQ(n.value(s("CM_PREST_RAZ_SOC")).toString(), s("Oficina Sao Joao Ltda"));
        EXPECT_EQ(n.value(s("CM_PREST_FAN_TAS")).toString(), s("Oficina Sao Joao"));
        EXPECT_EQ(n.value(s("CM_PREST_END")).toString(), s("Rua Sinimbu"));
        EXPECT_EQ(n.value(s("CM_PREST_NUM")).toString(), s("500"));
        EXPECT_EQ(n.value(s("CM_PREST_COM_PLE")).toString(), s(c.complemento));
        EXPECT_EQ(n.value(s("CM_PREST_BAI")).toString(), s("Centro"));
        EXPECT_EQ(n.value(s("CM_PREST_COD_MUN")).toInt(), c.municipio);
        EXPECT_EQ(n.value(s("CM_PREST_UF")).toString(), s("RS"));
        EXPECT_EQ(n.value(s("CM_PREST_CEP")).toInt(), c.cep);
        EXPECT_EQ(n.value(s("CM_PREST_TEL")).toString(), s("5432221234"));
        EXPECT_EQ(n.value(s("CM_PREST_EMAIL")).toString(), s(c.email));
        EXPECT_EQ(n.value(s("CM_TOMAD_CNPJ_CPF")).toString(), s("11144477735"));
        EXPECT_EQ(n.value(s("CM_TOMAD_RAZ_SOC")).toString(), s("Joao da Silva"));
        EXPECT_EQ(n.value(s("CM_TOMAD_END")).toString(), s("Rua das Flores"));
        EXPECT_EQ(n.value(s("CM_TOMAD_NUM")).toString(), s("100"));
        EXPECT_EQ(n.value(s("CM_TOMAD_COM_PLE")).toString(), s("Casa"));
        EXPECT_EQ(n.value(s("CM_TOMAD_CEP")).toInt(), 95010000);
        EXPECT_EQ(n.value(s("CM_TOMAD_TEL")).toString(), s("54999991234"));
        EXPECT_EQ(n.value(s("CM_TOMAD_EMAIL")).toString(), s("joao@exemplo.com.br"));
        EXPECT_EQ(n.value(s("TomadorCidade")).toString(), s("CAXIAS DO SUL"));
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_SERV")).toDouble(), 1500.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_BASE_CALC")).toDouble(), 1500.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_ISS")).toDouble(), 75.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_ALQ_SV")).toDouble(), 5.00);
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 1500.00);
        EXPECT_EQ(n.value(s("CM_ISS_RET")).toString(), s("2"));
        EXPECT_EQ(n.value(s("CM_COD_LIST_SERV")).toString(), s("1401"));
        EXPECT_EQ(n.value(s("DescItemListaServico")).toString(), s("1401 - Lubrificação, limpeza e revisão de máquinas"));
        EXPECT_TRUE(n.value(s("CM_DISCR_SV")).toString().startsWith(s("Troca de oleo e alinhamento")));
        EXPECT_EQ(n.value(s("NaturezaOperacao")).toString(), s(c.natureza));

        TFrmDMImpNFSe m(*b.dm);
        m.iCodRps = k;
        ASSERT_TRUE(m.CarregaDadosXML(s(c.provedor)));
        const QString arquivo = pasta.filePath(s(c.provedor));
        ASSERT_TRUE(m.GerarPDF(arquivo)) << m.Erro().toStdString();
        const QString t = Pdf::Texto(arquivo + s(".PDF"));
        for (const char* texto : {"Oficina Sao Joao Ltda", "Joao da Silva", "Rua das Flores", "000121846", "14/12/2026 - 10:30",
                                  "VALOR TOTAL DA NOTA = R$ 1500,00"}) {
            SCOPED_TRACE(texto);
            EXPECT_TRUE(t.contains(s(texto)));
        }
    }
}

// Several services in one Infisc note: one line each; withheld ISS and the federal withholdings
// come from the totals.
TEST_F(ImpNFSe, AnInfiscNoteWithTwoServicesAndWithholdings)
{
    rps(40, "EM",
        s("<NFS-e><infNFSe versao=\"1.1\"><Id><cNFS-e>000000007</cNFS-e><serie>1</serie><nNFS-e>7</nNFS-e><dEmi>2026-12-15</dEmi>"
          "<hEmi>09:05</hEmi></Id><prest><CNPJ>11222333000181</CNPJ><xNome>Oficina</xNome><end><xLgr>Rua A</xLgr></end></prest>"
          "<TomS><CNPJ>99888777000166</CNPJ><xNome>Frota Ltda</xNome><IM>42</IM><ender><xLgr>Rua B</xLgr></ender></TomS>"
          "<det><nItem>1</nItem><serv><cServ>1</cServ><cLCServ>1401</cLCServ><xServ>Revisao</xServ><vServ>100.00</vServ>"
          "<pISS>3.00</pISS></serv></det><det><nItem>2</nItem><serv><cServ>2</cServ><cLCServ>1401</cLCServ><xServ>Alinhamento</xServ>"
          "<vServ>50.00</vServ><pISS>3.00</pISS></serv></det><total><vServ>150.00</vServ><vDesc>5.00</vDesc><vtLiq>139.00</vtLiq>"
          "<Ret><vRetIR>1.50</vRetIR><vRetPISPASEP>0.98</vRetPISPASEP><vRetCOFINS>4.50</vRetCOFINS><vRetCSLL>1.50</vRetCSLL>"
          "<vRetINSS>0.00</vRetINSS></Ret><ISS><vBCSTISS>150.00</vBCSTISS><vSTISS>4.50</vSTISS></ISS></total></infNFSe></NFS-e>"));
    const QVariantMap n = carrega(40, s("infisc-v11"));
    EXPECT_EQ(n.value(s("CM_DISCR_SV")).toString(), s("Revisao\nAlinhamento"));
    EXPECT_EQ(n.value(s("CM_TOMAD_CNPJ_CPF")).toString(), s("99888777000166"));
    EXPECT_EQ(n.value(s("CM_TOMAD_IM")).toString(), s("42"));
    EXPECT_EQ(n.value(s("CM_ISS_RET")).toString(), s("1"));
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_ISS_RET")).toDouble(), 4.50);
    EXPECT_DOUBLE_EQ(n.value(s("CM_BASE_CALC")).toDouble(), 150.00);
    EXPECT_DOUBLE_EQ(n.value(s("CM_ALQ_SV")).toDouble(), 3.00);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_IR")).toDouble(), 1.50);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_PIS")).toDouble(), 0.98);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_COFINS")).toDouble(), 4.50);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_CSLL")).toDouble(), 1.50);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_DESC")).toDouble(), 5.00);
    EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 139.00);
    EXPECT_EQ(n.value(s("CM_HOR_EMI")).toString(), s("09:05"));
}

// What the note holds escaped is printed as text; what it leaves out is the shop's own
// registration and the net value its parts give.
TEST_F(ImpNFSe, EscapedTextsAndWhatTheNoteLeavesOut)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_INS_MUN = '24680'"));
    const QString base = notaAbrasf(s("2017-05-22T14:30:05"), s("5"), s("<Cnpj>99888777000166</Cnpj>"), s("350.40"),
                                    s("PLACA: ABC1D23 &amp; &lt;REVISAO&gt; &#233;leo &#xE7;"));
    const struct {
        const char* caso;
        QString xml;
        const char* razao;
        const char* discr;
        const char* im;
        double liquido;
    } casos[] = {
        {"escaped texts", QString(base).replace(s("OFICINA QUELLOX LTDA"), s("Oficina &amp; Filhos")), "Oficina & Filhos",
         "PLACA: ABC1D23 & <REVISAO> éleo ç", "4455", 330.25},
        {"no registration of the provider", QString(base).replace(s("<InscricaoMunicipal>4455</InscricaoMunicipal>"), QString()),
         "OFICINA QUELLOX LTDA", "PLACA: ABC1D23 & <REVISAO> éleo ç", "24680", 330.25},
        // 350,40 less PIS 1,10 and the discounts 10,00 and 10,15.
        {"no net value", QString(base).replace(s("<ValorLiquidoNfse>330.25</ValorLiquidoNfse>"), QString()),
         "OFICINA QUELLOX LTDA", "PLACA: ABC1D23 & <REVISAO> éleo ç", "4455", 329.15},
        // The ISS withheld is taken off too.
        {"no net value, ISS withheld",
         QString(base)
             .replace(s("<ValorLiquidoNfse>330.25</ValorLiquidoNfse>"), QString())
             .replace(s("<IssRetido>2</IssRetido>"), s("<IssRetido>1</IssRetido>")),
         "OFICINA QUELLOX LTDA", "PLACA: ABC1D23 & <REVISAO> éleo ç", "4455", 311.63},
    };
    int chave = 40;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        rps(++chave, "EM", c.xml);
        const QVariantMap n = carrega(chave);
        EXPECT_EQ(n.value(s("CM_PREST_RAZ_SOC")).toString(), QString::fromUtf8(c.razao));
        EXPECT_EQ(n.value(s("CM_DISCR_SV")).toString(), QString::fromUtf8(c.discr));
        EXPECT_EQ(n.value(s("CM_PREST_IM")).toString(), QString::fromUtf8(c.im));
        EXPECT_DOUBLE_EQ(n.value(s("CM_VAL_LIQ_NFSE")).toDouble(), c.liquido);
    }
}
