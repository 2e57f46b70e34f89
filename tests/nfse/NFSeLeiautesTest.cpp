// The eight layouts of their own (ISSDSF and CTA, Infisc 1.00 and 1.1, Agili 1.00 and 2.00, EL,
// Equiplano, Governa, CONAM, EGoverneISS): one note of each written, compared with its golden file
// and checked by xmllint against the family's shipped schema where there is one (by the program's
// own check too); the note read back by the layout's reader; a reply of the provider read.
// NFSE_GRAVAR_GOLDEN=1 writes the golden files anew (to be read before they are committed).
#include "NFSeWTeste.h"

#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeWCONAM.h"
#include "dfe/nfse/NFSeWISSDSF.h"
#include "dfe/nfse/NFSeWInfisc.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/ServidorSoap.h"

#include <QFileInfo>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;
using NFSeWTeste::XmllintRps;
using P = TnfseProvedor;

namespace {

const QString kGabaritosLeiaute = QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfse_rps/");
const QString kSchemasLeiaute = QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/");

TDecimal4 D(double v)
{
    return TDecimal4::DeDouble(v);
}

// RPS 123 series 1 of 14/12/2026 10:30 of a shop in Caxias do Sul, R$ 1,500.00 of item 14.01
// at 5 % in one service line, to a taker with a CPF.
void PreencheNotaLeiaute(TNFSe& n)
{
    n.IdentificacaoRps.Numero = QStringLiteral("123");
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    n.DataEmissao = n.DataEmissaoRps = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    n.Competencia = QStringLiteral("14/12/2026");
    n.Prestador.Cnpj = QStringLiteral("11222333000181");
    n.Prestador.InscricaoMunicipal = QStringLiteral("123456");
    n.Prestador.InscricaoEstadual = QStringLiteral("0960012345");
    TDadosPrestador& p = n.PrestadorServico;
    p.RazaoSocial = QStringLiteral("Oficina São João Ltda");
    p.NomeFantasia = QStringLiteral("Oficina São João");
    p.Endereco.Endereco = QStringLiteral("Rua Sinimbu");
    p.Endereco.Numero = QStringLiteral("500");
    p.Endereco.Complemento = QStringLiteral("Sala 2");
    p.Endereco.Bairro = QStringLiteral("Centro");
    p.Endereco.CodigoMunicipio = QStringLiteral("4305108");
    p.Endereco.xMunicipio = QStringLiteral("Caxias do Sul");
    p.Endereco.UF = QStringLiteral("RS");
    p.Endereco.CEP = QStringLiteral("95020000");
    p.Endereco.CodigoPais = 1058;
    p.Endereco.xPais = QStringLiteral("BRASIL");
    p.Contato.Telefone = QStringLiteral("5432221234");
    p.Contato.Email = QStringLiteral("oficina@exemplo.com.br");
    TDadosServico& s = n.Servico;
    s.ItemListaServico = QStringLiteral("14.01");
    s.CodigoCnae = QStringLiteral("4520001");
    s.CodigoTributacaoMunicipio = QStringLiteral("1401");
    s.Discriminacao = QStringLiteral("Troca de óleo;Alinhamento");
    s.CodigoMunicipio = QStringLiteral("4305108");
    s.MunicipioIncidencia = 4305108;
    s.Tributacao = TTributacao::ttTributavel;
    s.Operacao = TOperacao::toSemDeducao;
    TValores& v = s.Valores;
    v.ValorServicos = v.BaseCalculo = v.ValorLiquidoNfse = D(1500);
    v.Aliquota = D(5);
    v.ValorIss = D(75);
    TItemServicoCollectionItem& it = s.ItemServico.Add();
    it.Codigo = it.CodServ = QStringLiteral("1");
    it.CodLCServ = QStringLiteral("1401");
    it.Descricao = it.Discriminacao = QStringLiteral("Troca de óleo e alinhamento");
    it.Quantidade = D(2);
    it.ValorUnitario = D(750);
    it.ValorTotal = it.ValorServicos = it.BaseCalculo = D(1500);
    it.Aliquota = D(5);
    it.ValorIss = D(75);
    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("11144477735");
    t.IdentificacaoTomador.InscricaoMunicipal = QStringLiteral("7770001");
    t.RazaoSocial = QStringLiteral("João da Silva");
    t.Endereco.TipoLogradouro = QStringLiteral("Rua");
    t.Endereco.Endereco = QStringLiteral("Rua das Flores");
    t.Endereco.Numero = QStringLiteral("100");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("4305108");
    t.Endereco.xMunicipio = QStringLiteral("Caxias do Sul");
    t.Endereco.UF = QStringLiteral("RS");
    t.Endereco.CEP = QStringLiteral("95010000");
    t.Endereco.Complemento = QStringLiteral("Casa");
    t.IdentificacaoTomador.InscricaoEstadual = QStringLiteral("1234567");
    t.Endereco.CodigoPais = 1058;
    t.Endereco.xPais = QStringLiteral("BRASIL");
    t.Contato.Telefone = QStringLiteral("54999991234");
    t.Contato.Email = QStringLiteral("joao@exemplo.com.br");
    // What some layouts carry: the key and number of a note the provider numbers itself
    // (Infisc), the access keys of Governa and Agili, the collection kind of Governa.
    n.Numero = QStringLiteral("15");
    n.SeriePrestacao = QStringLiteral("1");
    n.ModeloNFSe = QStringLiteral("98");
    n.ChaveNFSe = QStringLiteral("431226112223330001819800100000") + QStringLiteral("000121846");
    n.TipoRecolhimento = QStringLiteral("A");
    n.CodigoVerificacao = QStringLiteral("AB12");
    n.OutrasInformacoes = QStringLiteral("Ordem de serviço 4521");
}

// What a layout's provider asks of the note beyond the shared one.
void PreencheProvedorLeiaute(TNFSe& n, P provedor)
{
    switch (provedor) {
    case P::proIssDSF:
    case P::proCTA:
        // The series of the layout is "NF"; its activity code has nine digits.
        n.IdentificacaoRps.Serie.clear();
        n.Servico.CodigoCnae = QStringLiteral("452000100");
        break;
    case P::proGoverna: n.Servico.Valores.DescricaoOutrasRetencoes = QStringLiteral("Nenhuma"); break;
    case P::proCONAM: n.Servico.Valores.JustificativaDeducao = QStringLiteral("Sem deduções"); break;
    case P::proInfiscv11:
        // Version 1.1's one published schema is Sapucaia do Sul's, which wants the regime.
        n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4320008");
        n.PrestadorServico.Endereco.CEP = QStringLiteral("93210000");
        n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retSimplesNacional;
        break;
    default: break;
    }
}

struct TCasoLeiaute {
    P provedor;
    TVersaoNFSe versao;
    const char* url;
    const char* servicoEnviar;
    const char* prefixo3;
    const char* prefixo4;
    const char* identificador;
    const char* chaveAcesso;
    const char* arquivo; // golden file
};

const TCasoLeiaute kCasosLeiaute[] = {
    {P::proIssDSF, TVersaoNFSe::ve100, "http://localhost:8080/WsNFe2/lote", "ReqEnvioLoteRPS.xsd", "", "", "Id", "",
     "issdsf.xml"},
    {P::proCTA, TVersaoNFSe::ve100, "http://localhost:8080/WsNFe2/lote", "ReqEnvioLoteRPS.xsd", "", "", "Id", "",
     "cta.xml"},
    {P::proInfisc, TVersaoNFSe::ve100, "http://ws.pc.gif.com.br/", "NFSe-Infisc-v1.xsd", "", "", "Id", "",
     "infisc.xml"},
    {P::proInfiscv11, TVersaoNFSe::ve110, "http://ws.pc.gif.com.br/", "NFSe-Infisc-v1.xsd", "", "", "Id", "",
     "infisc_v11.xml"},
    {P::proAgili, TVersaoNFSe::ve100, "", "", "", "", "", "0123456789abcdef0123456789abcdef", "agili.xml"},
    {P::proAgiliv2, TVersaoNFSe::ve200, "", "", "", "", "Id", "0123456789abcdef0123456789abcdef", "agili_v2.xml"},
    {P::proEL, TVersaoNFSe::ve100, "http://www.el.com.br/nfse/xsd/el-nfse.xsd", "el-nfse.xsd", "", "", "Id", "",
     "el.xml"},
    {P::proEquiplano, TVersaoNFSe::ve100, "http://www.equiplano.com.br/esnfs", "esRecepcionarLoteRpsEnvio_v01.xsd", "",
     "", "Id", "", "equiplano.xml"},
    {P::proGoverna, TVersaoNFSe::ve100, "", "", "ts", "tc", "", "0123456789abcdef0123456789abcd", "governa.xml"},
    {P::proCONAM, TVersaoNFSe::ve100, "", "", "", "", "", "", "conam.xml"},
    {P::proEgoverneISS, TVersaoNFSe::ve100, "", "", "", "", "Id", "chave-egoverne", "egoverneiss.xml"},
};

void ConfiguraLeiaute(TNFSeW& w, const TCasoLeiaute& c)
{
    w.ApplyLayOutXML(ProvedorToLayOutXML(c.provedor));
    TNFSeWClass& k = w.NFSeWClass();
    k.Provedor = c.provedor;
    k.VersaoNFSe = c.versao;
    k.URL = QString::fromLatin1(c.url);
    k.ServicoEnviar = QString::fromLatin1(c.servicoEnviar);
    k.Prefixo3 = QString::fromLatin1(c.prefixo3);
    k.Prefixo4 = QString::fromLatin1(c.prefixo4);
    k.Identificador = QString::fromLatin1(c.identificador);
    k.QuebradeLinha = QStringLiteral("\\n");
}

QByteArray GeraLeiaute(const TCasoLeiaute& c, TNFSe& n, QStringList* alertas = nullptr)
{
    TNFSeW w(n);
    ConfiguraLeiaute(w, c);
    w.GerarXml();
    if (alertas)
        *alertas = w.NFSeWClass().Gerador.ListaDeAlertas;
    return w.NFSeWClass().Gerador.ArquivoFormatoXML;
}

QByteArray GeraLeiaute(const TCasoLeiaute& c, QStringList* alertas = nullptr)
{
    TNFSe n;
    PreencheNotaLeiaute(n);
    n.Prestador.ChaveAcesso = QString::fromLatin1(c.chaveAcesso);
    PreencheProvedorLeiaute(n, c.provedor);
    return GeraLeiaute(c, n, alertas);
}

// Equiplano's schema takes only a signed batch: its placeholder signature is not checked by
// xmllint, only its place.
class NFSeLeiautes : public ::testing::TestWithParam<TCasoLeiaute> {};

TEST_P(NFSeLeiautes, IgualAoGabaritoEAceitoPeloSchemaDaFamilia)
{
    const TCasoLeiaute& c = GetParam();
    QStringList alertas;
    const QByteArray rps = GeraLeiaute(c, &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
    NFSeWTeste::ConfereGabarito(rps, kGabaritosLeiaute + QLatin1String(c.arquivo));

    QString msg;
    EXPECT_TRUE(TLeitor::XmlBemFormado(rps, msg)) << msg.toStdString();
    TFamiliaSchemaNFSe familia;
    if (!FamiliaSchemaNFSe(c.provedor, familia))
        return;
    const QString schema = kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.provedor, rps), schema).toStdString(), "");
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    EXPECT_TRUE(ValidarRpsNFSe(ssl, c.provedor, rps, kSchemasLeiaute, msg)) << msg.toStdString();
}

// ISS by tax substitution (the taker pays it): every layout writes it without an alert and its
// schema takes it; a layout whose indicator is only retained or not says retained. DSF's letters
// have none for it: there an alert stops the RPS (its own test).
TEST(NFSeLeiautesSubstituicao, IssPorSubstituicaoEmCadaLeiaute)
{
    for (const TCasoLeiaute& c : kCasosLeiaute) {
        if (c.provedor == P::proIssDSF || c.provedor == P::proCTA)
            continue;
        SCOPED_TRACE(c.arquivo);
        TNFSe n;
        PreencheNotaLeiaute(n);
        n.Prestador.ChaveAcesso = QString::fromLatin1(c.chaveAcesso);
        PreencheProvedorLeiaute(n, c.provedor);
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
        n.Servico.Valores.ValorIssRetido = n.Servico.Valores.ValorIss;
        QStringList alertas;
        const QByteArray rps = GeraLeiaute(c, n, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
        EXPECT_EQ(GeraLeiaute(c, n).toStdString(), rps.toStdString());
        TFamiliaSchemaNFSe familia;
        if (!FamiliaSchemaNFSe(c.provedor, familia))
            continue;
        const QString schema = kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
        EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.provedor, rps), schema).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Leiautes, NFSeLeiautes, ::testing::ValuesIn(kCasosLeiaute),
                         [](const ::testing::TestParamInfo<TCasoLeiaute>& i) {
                             return QString::fromLatin1(i.param.arquivo).section(QLatin1Char('.'), 0, 0).toStdString();
                         });

// A text read by the reader frame for a provider; false with the reader's message.
bool Le(P provedor, const QByteArray& xml, TNFSe& n, QString* erro = nullptr)
{
    TNFSeR r(n);
    r.Leitor.Arquivo = TLeitor::TextoDeArquivo(xml);
    r.Provedor = r.ProvedorConf = provedor;
    const bool lido = r.LerXml();
    if (erro)
        *erro = r.MsgErro;
    return lido;
}

} // namespace

// Each written note read back by its layout's reader: what the reader takes comes back as it was
// written. Infisc and CONAM write what their readers take for an issued note; EGoverneISS has no
// reader at all.
TEST(NFSeLeiautesLeitura, CadaNotaEscritaVoltaPeloLeitorDoLeiaute)
{
    for (const TCasoLeiaute& c : kCasosLeiaute) {
        SCOPED_TRACE(c.arquivo);
        const QByteArray xml = GeraLeiaute(c);
        TNFSe n;
        QString erro;
        const bool lido = Le(c.provedor, xml, n, &erro);
        if (c.provedor == P::proEgoverneISS) {
            EXPECT_FALSE(lido);
            EXPECT_FALSE(erro.isEmpty());
            continue;
        }
        ASSERT_TRUE(lido) << erro.toStdString();
        const TValores& v = n.Servico.Valores;
        switch (c.provedor) {
        case P::proIssDSF:
        case P::proCTA:
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
            EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
            EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, QStringLiteral("4305108"));
            EXPECT_EQ(n.Tomador.Contato.Telefone, QStringLiteral("54999991234"));
            EXPECT_EQ(n.Servico.Tributacao, TTributacao::ttTributavel);
            EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
            ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
            EXPECT_EQ(v.ValorServicos, D(1500));
            EXPECT_EQ(v.ValorLiquidoNfse, D(1500));
            break;
        case P::proInfisc:
        case P::proInfiscv11:
            EXPECT_EQ(n.Numero, QStringLiteral("15"));
            EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("000121846"));
            EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao), QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
            EXPECT_EQ(n.Prestador.Cnpj, QStringLiteral("11222333000181"));
            EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
            ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
            EXPECT_EQ(n.Servico.ItemServico[0].ValorServicos, D(1500));
            EXPECT_EQ(v.ValorServicos, D(1500));
            EXPECT_EQ(v.ValorIss, D(75));
            EXPECT_EQ(v.BaseCalculo, D(1500));
            break;
        case P::proAgili:
        case P::proAgiliv2:
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
            EXPECT_EQ(n.InfID.ID, QStringLiteral("1231"));
            EXPECT_EQ(n.Prestador.Cnpj, QStringLiteral("11222333000181"));
            EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
            EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, QStringLiteral("4305108"));
            EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("14.01"));
            EXPECT_EQ(n.Servico.MunicipioIncidencia, 4305108);
            EXPECT_EQ(v.ValorServicos, D(1500));
            EXPECT_EQ(v.ValorIss, D(75));
            EXPECT_EQ(v.Aliquota, D(5));
            break;
        case P::proEL:
            EXPECT_EQ(n.InfID.ID, QStringLiteral("000000000001231"));
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
            EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
            EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("1401"));
            ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
            EXPECT_EQ(n.Servico.ItemServico[0].Unidade, QStringLiteral("UN"));
            EXPECT_EQ(n.Servico.ItemServico[0].Aliquota, D(0.05));
            EXPECT_EQ(v.ValorServicos, D(1500));
            break;
        case P::proEquiplano:
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
            EXPECT_EQ(n.Servico.ItemListaServico, QStringLiteral("14.01"));
            EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
            EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
            EXPECT_EQ(v.ValorServicos, D(1500));
            EXPECT_EQ(v.ValorIss, D(75));
            break;
        case P::proGoverna:
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
            EXPECT_EQ(n.Prestador.InscricaoMunicipal, QStringLiteral("123456"));
            EXPECT_EQ(n.Prestador.ChaveAcesso, QStringLiteral("0123456789abcdef0123456789abcd"));
            EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("AB12"));
            break;
        case P::proCONAM:
            EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
            EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("11144477735"));
            EXPECT_EQ(v.ValorServicos, D(1500));
            EXPECT_EQ(v.Aliquota, D(5));
            EXPECT_EQ(v.ValorIss, D(75));
            EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao).date(), QDate(2026, 12, 14));
            break;
        default: break;
        }
    }
}

namespace {

const TCasoLeiaute& CasoDe(P provedor)
{
    for (const TCasoLeiaute& c : kCasosLeiaute)
        if (c.provedor == provedor)
            return c;
    return kCasosLeiaute[0];
}

struct TFiguraLeiaute {
    const char* nome;
    P provedor;
    void (*muda)(TNFSe&);
    const char* tag;      // the element looked at, as written (with its prefix)
    const char* esperado; // its text, "(ausente)" when it must not be there
};

// The layouts' figures and rules, one line each: a change to the shared note and the element it
// shows in.
const TFiguraLeiaute kFigurasLeiaute[] = {
    // ISSDSF
    {"ISSDSF série vazia", P::proIssDSF, [](TNFSe&) {}, "SerieRPS", "NF"},
    {"ISSDSF série da prestação vazia", P::proIssDSF, [](TNFSe& n) { n.SeriePrestacao.clear(); }, "SeriePrestacao",
     "99"},
    {"ISSDSF telefone de 9 dígitos", P::proIssDSF,
     [](TNFSe& n) { n.PrestadorServico.Contato.Telefone = QStringLiteral("9.8765-4321"); }, "DDDPrestador", ""},
    {"ISSDSF telefone de 9 dígitos, número", P::proIssDSF,
     [](TNFSe& n) { n.PrestadorServico.Contato.Telefone = QStringLiteral("9.8765-4321"); }, "TelefonePrestador",
     "87654321"},
    {"ISSDSF sem substituído", P::proIssDSF, [](TNFSe&) {}, "NumeroRPSSubstituido", "(ausente)"},
    {"ISSDSF substituído", P::proIssDSF, [](TNFSe& n) { n.RpsSubstituido.Numero = QStringLiteral("9"); },
     "NumeroNFSeSubstituida", "9"},
    {"ISSDSF cancelado escreve o motivo mesmo vazio", P::proIssDSF,
     [](TNFSe& n) { n.Status = TnfseStatusRPS::srCancelado; }, "SituacaoRPS", "C"},
    {"ISSDSF normal sem motivo", P::proIssDSF, [](TNFSe&) {}, "MotCancelamento", "(ausente)"},
    {"ISSDSF retido", P::proIssDSF,
     [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, "TipoRecolhimento", "R"},
    {"ISSDSF da CTA sem documento estrangeiro", P::proCTA, [](TNFSe&) {}, "DocTomadorEstrangeiro", "(ausente)"},
    {"ISSDSF da CTA com código do serviço", P::proCTA, [](TNFSe&) {}, "CodigoServico", "1401"},
    {"ISSDSF município sem código do provedor", P::proIssDSF,
     [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999"); }, "CidadeTomador", ""},
    {"ISSDSF município que não é número", P::proIssDSF,
     [](TNFSe& n) { n.Servico.CodigoMunicipio = QStringLiteral("Caxias"); }, "MunicipioPrestacao", ""},
    // Infisc
    {"Infisc 1.00 natureza", P::proInfisc, [](TNFSe&) {}, "natOp", "1"},
    {"Infisc 1.00 chave curta", P::proInfisc, [](TNFSe& n) { n.ChaveNFSe = QStringLiteral("4312"); }, "cNFS-e", ""},
    {"Infisc 1.00 CPF com pontos vai como CNPJ", P::proInfisc,
     [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("111.444.777-35"); }, "CPF", "(ausente)"},
    {"Infisc 1.00 município do prestador sem UF", P::proInfisc, [](TNFSe&) {}, "xMun", "Caxias Do Sul"},
    {"Infisc 1.00 Campo Bom", P::proInfisc, [](TNFSe& n) { n.Servico.MunicipioIncidencia = 4303905; }, "Praca",
     "Campo Bom-RS"},
    {"Infisc 1.00 sem incidência sem praça", P::proInfisc, [](TNFSe& n) { n.Servico.MunicipioIncidencia = 0; },
     "Praca", "(ausente)"},
    {"Infisc 1.00 lucro presumido sem regime, que o schema não tem", P::proInfisc,
     [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retLucroPresumido; }, "regimeTrib",
     "(ausente)"},
    {"Infisc 1.1 lucro presumido", P::proInfiscv11,
     [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retLucroPresumido; }, "regimeTrib",
     "3"},
    {"Infisc 1.1 sem regime", P::proInfiscv11,
     [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum; }, "regimeTrib",
     "(ausente)"},
    {"Infisc 1.00 sem regime", P::proInfisc, [](TNFSe&) {}, "regimeTrib", "(ausente)"},
    {"Infisc 1.1 sem natureza", P::proInfiscv11, [](TNFSe&) {}, "natOp", "(ausente)"},
    {"Infisc 1.1 Garibaldi sem ambiente", P::proInfiscv11,
     [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4308607"); }, "ambienteEmi",
     "(ausente)"},
    {"Infisc 1.1 Sapucaia do Sul sem forma de emissão", P::proInfiscv11, [](TNFSe&) {}, "formaEmi", "(ausente)"},
    {"Infisc 1.1 Caxias do Sul com ambiente", P::proInfiscv11,
     [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4305108"); }, "ambienteEmi", "1"},
    {"Infisc 1.1 Caxias do Sul em homologação", P::proInfiscv11,
     [](TNFSe& n) {
         n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("4305108");
         n.Producao = TnfseSimNao::snNao;
     },
     "ambienteEmi", "2"},
    {"Infisc 1.1 regime", P::proInfiscv11, [](TNFSe&) {}, "regimeTrib", "1"},
    {"Infisc 1.1 retido", P::proInfiscv11,
     [](TNFSe& n) {
         n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
         n.Servico.Valores.ValorIssRetido = TDecimal4::DeDouble(75);
     },
     "vSTISS", "75.00"},
    {"Infisc 1.1 retido sem ISS no item", P::proInfiscv11,
     [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; }, "pISS", "(ausente)"},
    {"Infisc 1.1 faturas", P::proInfiscv11,
     [](TNFSe& n) {
         for (int i = 1; i <= 2; ++i) {
             TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.Add();
             p.Parcela = i;
             p.DataVencimento = n.DataEmissao + 30 * i;
             p.Valor = TDecimal4::DeDouble(750);
         }
     },
     "vtLiqFaturas", "1500.00"},
    {"Infisc obra antes da transportadora", P::proInfisc,
     [](TNFSe& n) { n.EmpreitadaGlobal = TnfseTEmpreitadaGlobal::EgConstrucaoCivil; }, "numeroArt", "(ausente)"},
    // Agili
    {"Agili 1.00 cooperativa", P::proAgili,
     [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retCooperativa; }, "Codigo", "-4"},
    {"Agili 2.00 cooperativa", P::proAgiliv2,
     [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retCooperativa; },
     "RegimeEspecialTributacao", "4"},
    {"Agili 2.00 CNAE sem máscara", P::proAgiliv2, [](TNFSe&) {}, "CodigoAtividadeEconomica", "4520001"},
    {"Agili 2.00 CNAE em dígitos", P::proAgiliv2,
     [](TNFSe& n) { n.Servico.CodigoCnae = QStringLiteral("4520-0/01"); }, "CodigoCnae", "4520001"},
    {"Agili 1.00 CNAE de 6 dígitos", P::proAgili, [](TNFSe& n) { n.Servico.CodigoCnae = QStringLiteral("452000"); },
     "CodigoAtividadeEconomica", "452000"},
    {"Agili item 107", P::proAgiliv2, [](TNFSe& n) { n.Servico.ItemServico[0].CodLCServ = QStringLiteral("107"); },
     "ItemLei116", "1.07"},
    {"Agili item 7", P::proAgiliv2, [](TNFSe& n) { n.Servico.ItemServico[0].CodLCServ = QStringLiteral("7"); },
     "ItemLei116", "7"},
    {"Agili 2.00 sem versão", P::proAgiliv2, [](TNFSe&) {}, "Versao", "(ausente)"},
    {"Agili 2.00 sem responsável quando não retido", P::proAgiliv2, [](TNFSe&) {}, "ResponsavelRetencao",
     "(ausente)"},
    {"Agili 1.00 optante não recolhe", P::proAgili,
     [](TNFSe& n) { n.OptanteSimplesNacional = TnfseSimNao::snSim; }, "ValorISSQNRecolher", "(ausente)"},
    {"Agili tomador exterior", P::proAgiliv2, [](TNFSe& n) { n.Tomador.Endereco.UF = QStringLiteral("EX"); },
     "LocalEndereco", "2"},
    {"Agili tomador exterior sem identificação", P::proAgiliv2,
     [](TNFSe& n) { n.Tomador.Endereco.UF = QStringLiteral("EX"); }, "IdentificacaoTomador", "(ausente)"},
    {"Agili sem tomador", P::proAgiliv2, [](TNFSe& n) { n.Tomador = TDadosTomador(); }, "DadosTomador", "(ausente)"},
    // EL
    {"EL natureza 2 é local 1", P::proEL, [](TNFSe& n) { n.NaturezaOperacao = TnfseNaturezaOperacao::no2; },
     "LocalPrestacao", "1"},
    {"EL retido", P::proEL,
     [](TNFSe& n) {
         n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
         n.Servico.Valores.ValorIssRetido = TDecimal4::DeDouble(75);
     },
     "IssRetido", "2"},
    {"EL não retido sem ISS retido", P::proEL, [](TNFSe&) {}, "ValorIssRetido", "(ausente)"},
    {"EL município pela tabela", P::proEL,
     [](TNFSe& n) {
         n.PrestadorServico.Endereco.xMunicipio.clear();
         n.Tomador.Endereco.xMunicipio.clear();
     },
     "Municipio", "CAXIAS DO SUL"},
    {"EL chave de série de 1 e número de 16", P::proEL,
     [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("1234567890123456"); }, "Id", "345678901234561"},
    {"EL sem intermediário", P::proEL, [](TNFSe&) {}, "IdentificacaoIntermediario", "(ausente)"},
    {"EL sem alvará", P::proEL, [](TNFSe&) {}, "NumeroAlvara", "(ausente)"},
    // Equiplano
    {"Equiplano item 14.01", P::proEquiplano, [](TNFSe&) {}, "nrServicoSubItem", "1"},
    {"Equiplano item 7.02", P::proEquiplano, [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("7.02"); },
     "nrServicoItem", "7"},
    {"Equiplano sem item", P::proEquiplano, [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("x"); },
     "nrServicoItem", ""},
    {"Equiplano documento estrangeiro", P::proEquiplano,
     [](TNFSe& n) { n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro = QStringLiteral("P123"); }, "tpDocumento",
     "3"},
    {"Equiplano CNPJ", P::proEquiplano,
     [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11.222.333/0001-81"); }, "tpDocumento",
     "2"},
    {"Equiplano sem dedução", P::proEquiplano, [](TNFSe&) {}, "deducao", "(ausente)"},
    {"Equiplano ISS retido em vlIss", P::proEquiplano,
     [](TNFSe& n) { n.Servico.Valores.ValorIssRetido = TDecimal4::DeDouble(75); }, "vlIss", "75.00"},
    // Governa
    {"Governa Araxá", P::proGoverna,
     [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("3104007"); }, "tcVrsArq", "4"},
    {"Governa Araxá importador", P::proGoverna,
     [](TNFSe& n) { n.PrestadorServico.Endereco.CodigoMunicipio = QStringLiteral("3104007"); }, "tsVrsImp", "5"},
    {"Governa vírgula decimal", P::proGoverna, [](TNFSe&) {}, "tsPerAlq", "5,00"},
    {"Governa sem regime não tem competência", P::proGoverna, [](TNFSe&) {}, "tsAnoCpt", "(ausente)"},
    {"Governa com regime e competência inválida", P::proGoverna,
     [](TNFSe& n) {
         n.RegRec = TnfseRegRec::regMovimento;
         n.Competencia = QStringLiteral("dezembro");
     },
     "tsMesCpt", "12"},
    {"Governa UF do tomador", P::proGoverna, [](TNFSe& n) { n.RegRec = TnfseRegRec::regMovimento; }, "tsEstServ",
     "RS"},
    // CONAM
    {"CONAM conjugada", P::proCONAM,
     [](TNFSe& n) { n.IdentificacaoRps.Tipo = TnfseTipoRPS::trNFConjugada; }, "TipoNFS", "RPC"},
    {"CONAM série vazia", P::proCONAM, [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); }, "SerRps", "001"},
    {"CONAM substituído retém", P::proCONAM,
     [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; }, "RetFonte", "SIM"},
    {"CONAM documento sem pontuação", P::proCONAM,
     [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("111.444.777-35"); }, "CpfCnpTom",
     "11144477735"},
    {"CONAM consumidor na cidade do prestador", P::proCONAM,
     [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("Consumidor");
         n.Tomador.Endereco.xMunicipio = QStringLiteral("Outra");
         n.PrestadorServico.Endereco.xMunicipio = QStringLiteral("Farroupilha");
     },
     "MunTom", "FARROUPILHA"},
    {"CONAM e-mails", P::proCONAM,
     [](TNFSe& n) {
         n.email.Add().emailCC = QStringLiteral("a@exemplo.com");
         n.email.Add().emailCC = QStringLiteral("b@exemplo.com");
     },
     "Email3", "b@exemplo.com"},
    {"CONAM IR", P::proCONAM,
     [](TNFSe& n) {
         n.Servico.Valores.AliquotaIr = TDecimal4::DeDouble(1.5);
         n.Servico.Valores.ValorIr = TDecimal4::DeDouble(22.5);
     },
     "TributoSigla", "IR"},
    {"CONAM sem tributos", P::proCONAM, [](TNFSe&) {}, "Reg30", "(ausente)"},
    // EGoverneISS
    {"EGoverneISS CNPJ", P::proEgoverneISS,
     [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11222333000181"); }, "rgm2:CNPJ",
     "11222333000181"},
    {"EGoverneISS CNPJ formatado", P::proEgoverneISS,
     [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("11.222.333/0001-81"); }, "rgm2:CNPJ",
     "11.222.333/0001-81"},
    {"EGoverneISS DDD de 10 dígitos", P::proEgoverneISS,
     [](TNFSe& n) { n.Tomador.Contato.Telefone = QStringLiteral("5432221234"); }, "rgm2:DDD", "54"},
    {"EGoverneISS estrangeiro", P::proEgoverneISS, [](TNFSe& n) { n.Tomador.Endereco.xPais = QStringLiteral("Brasil"); },
     "rgm1:TomadorEstrangeiro", "true"},
    {"EGoverneISS homologação", P::proEgoverneISS, [](TNFSe& n) { n.Producao = TnfseSimNao::snNao; },
     "rgm1:Homologacao", "true"},
    {"EGoverneISS sem PIS", P::proEgoverneISS, [](TNFSe&) {}, "rgm1:ValorPisPasep", "(ausente)"},
};

} // namespace

// An element's text; empty for an empty element, "(ausente)" when there is none.
std::string CampoLeiaute(const QByteArray& xml, const char* tag)
{
    if (xml.contains(QByteArray("<") + tag + "/>"))
        return {};
    return NFSeWTeste::CampoRps(xml, tag).toStdString();
}

// A taker abroad as the shop registers one: no CPF/CNPJ, municipal registration or postal code,
// the city "9999999" of the state "EX", a country, a foreign document.
static void TomadorNoExterior(TNFSe& n)
{
    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj.clear();
    t.IdentificacaoTomador.InscricaoMunicipal.clear();
    t.IdentificacaoTomador.InscricaoEstadual.clear();
    t.IdentificacaoTomador.DocTomadorEstrangeiro = QStringLiteral("P1234567");
    t.RazaoSocial = QStringLiteral("John Smith");
    t.Endereco.Endereco = QStringLiteral("Ocean Drive");
    t.Endereco.Numero = QStringLiteral("1200");
    t.Endereco.Bairro = QStringLiteral("South Beach");
    t.Endereco.CodigoMunicipio = QStringLiteral("9999999");
    t.Endereco.xMunicipio = QStringLiteral("Miami");
    t.Endereco.UF = QStringLiteral("EX");
    t.Endereco.CEP.clear();
    t.Endereco.CodigoPais = 2496;
    t.Endereco.xPais = QStringLiteral("ESTADOS UNIDOS");
    t.Contato.Telefone.clear();
}

// What the writers of ISSDSF (CTA's variant too) and Equiplano write for a taker abroad, and what
// they no longer demand that their schema leaves out: each RPS has the values the case names and
// passes the family's schema, where it has one, by xmllint and by the program's own check.
TEST(NFSeLeiautesTomador, ExteriorESemOQueOSchemaDispensa)
{
    const struct {
        const char* nome;
        P provedor;
        void (*muda)(TNFSe&);
        std::vector<std::pair<const char*, const char*>> campos; // element, text ("(ausente)": none)
    } casos[] = {
        {"ISSDSF no exterior", P::proIssDSF, TomadorNoExterior,
         {{"CPFCNPJTomador", "00000000000000"}, {"DocTomadorEstrangeiro", "P1234567"}, {"CidadeTomador", "0009999"},
          {"CidadeTomadorDescricao", "Miami"}, {"InscricaoMunicipalTomador", ""}, {"CEPTomador", "00000000"}}},
        {"ISSDSF da CTA no exterior", P::proCTA, TomadorNoExterior,
         {{"CPFCNPJTomador", "00000000000000"}, {"CidadeTomador", "0009999"}, {"CEPTomador", "00000000"},
          {"DocTomadorEstrangeiro", "(ausente)"}}},
        {"ISSDSF sem inscrição municipal do tomador", P::proIssDSF,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.InscricaoMunicipal.clear(); },
         {{"InscricaoMunicipalTomador", ""}, {"CPFCNPJTomador", "11144477735"}, {"CidadeTomador", "8599"}}},
        {"ISSDSF atividade com máscara", P::proIssDSF,
         [](TNFSe& n) { n.Servico.CodigoCnae = QStringLiteral("4520-0/01-00"); }, {{"CodigoAtividade", "452000100"}}},
        {"Equiplano no exterior", P::proEquiplano, TomadorNoExterior,
         {{"nrDocumento", "P1234567"}, {"tpDocumento", "3"}, {"nmCidadeEstrangeira", "Miami"},
          {"nrCidadeIbge", "(ausente)"}, {"nmUf", "(ausente)"}, {"nmPais", "ESTADOS UNIDOS"}, {"nrCep", "(ausente)"}}},
        {"Equiplano no exterior sem documento", P::proEquiplano,
         [](TNFSe& n) {
             TomadorNoExterior(n);
             n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro.clear();
         },
         {{"nrDocumento", ""}, {"tpDocumento", "3"}}},
        {"Equiplano no Brasil", P::proEquiplano, [](TNFSe&) {},
         {{"nrDocumento", "11144477735"}, {"tpDocumento", "1"}, {"nrCidadeIbge", "4305108"}, {"nmUf", "RS"},
          {"nmCidadeEstrangeira", "(ausente)"}, {"nrCep", "95010000"}}},
        {"Equiplano sem e-mail nem telefone", P::proEquiplano,
         [](TNFSe& n) {
             n.Tomador.Contato.Email.clear();
             n.Tomador.Contato.Telefone.clear();
         },
         {{"dsEmail", "(ausente)"}, {"nrTelefone", "(ausente)"}}},
    };
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        PreencheNotaLeiaute(n);
        PreencheProvedorLeiaute(n, c.provedor);
        c.muda(n);
        QStringList alertas;
        const QByteArray rps = GeraLeiaute(CasoDe(c.provedor), n, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
        for (const auto& [tag, esperado] : c.campos)
            EXPECT_EQ(CampoLeiaute(rps, tag), std::string(esperado)) << tag;
        TFamiliaSchemaNFSe familia;
        if (!FamiliaSchemaNFSe(c.provedor, familia))
            continue;
        const QString schema = kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
        EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.provedor, rps), schema).toStdString(), "") << rps.toStdString();
        QString msg;
        EXPECT_TRUE(ValidarRpsNFSe(ssl, c.provedor, rps, kSchemasLeiaute, msg)) << msg.toStdString();
    }
    // A CNAE of seven digits is no activity code of the provider: the writer says so before it goes.
    TNFSe n;
    PreencheNotaLeiaute(n);
    PreencheProvedorLeiaute(n, P::proIssDSF);
    n.Servico.CodigoCnae = QStringLiteral("4520001");
    QStringList alertas;
    GeraLeiaute(CasoDe(P::proIssDSF), n, &alertas);
    EXPECT_TRUE(alertas.join(QLatin1Char('\n')).contains(QLatin1String("CodigoAtividade"))) << alertas.join(QLatin1Char('\n')).toStdString();
}

TEST(NFSeLeiautesFiguras, CadaRegraNoElementoQueEscreve)
{
    for (const TFiguraLeiaute& f : kFigurasLeiaute) {
        TNFSe n;
        PreencheNotaLeiaute(n);
        PreencheProvedorLeiaute(n, f.provedor);
        f.muda(n);
        const QByteArray xml = GeraLeiaute(CasoDe(f.provedor), n);
        EXPECT_EQ(CampoLeiaute(xml, f.tag), std::string(f.esperado)) << f.nome;
    }
}

// EL's taker abroad, without CPF or CNPJ and without a city of the table, is written as the
// family's schema allows it: the document not informed (indicator 3 over fourteen zeros) and the
// city's name "EXTERIOR"; so is an intermediary.
TEST(NFSeLeiautesFiguras, TomadorDoELNoExteriorEIntermediarioPassamNoSchema)
{
    TNFSe n;
    PreencheNotaLeiaute(n);
    PreencheProvedorLeiaute(n, P::proEL);
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
    n.Tomador.Endereco.xMunicipio.clear();
    n.Tomador.Endereco.UF = QStringLiteral("EX");
    n.Tomador.Endereco.CEP.clear();
    const QByteArray xml = GeraLeiaute(CasoDe(P::proEL), n);
    const QByteArray tomador = TServidorSoap::Elemento(xml, "DadosTomador");
    EXPECT_TRUE(tomador.contains("<IdentificacaoTomador><CpfCnpj>00000000000000</CpfCnpj>"
                                 "<IndicacaoCpfCnpj>3</IndicacaoCpfCnpj>"))
        << tomador.toStdString();
    EXPECT_TRUE(tomador.contains("<Municipio>EXTERIOR</Municipio><Uf>EX</Uf>")) << tomador.toStdString();
    TFamiliaSchemaNFSe familia;
    ASSERT_TRUE(FamiliaSchemaNFSe(P::proEL, familia));
    const QString schema = kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(P::proEL, xml), schema).toStdString(), "") << xml.toStdString();

    // An intermediary goes in the group the schema names.
    n.IntermediarioServico.RazaoSocial = QStringLiteral("Corretora de Seguros Ltda");
    n.IntermediarioServico.CpfCnpj = QStringLiteral("11.444.777/0001-61");
    const QByteArray comIntermediario = GeraLeiaute(CasoDe(P::proEL), n);
    EXPECT_TRUE(NFSeWTeste::CampoRps(comIntermediario, "IdentificacaoIntermediario")
                    .startsWith(QStringLiteral("<RazaoSocial>Corretora de Seguros Ltda</RazaoSocial><CpfCnpj>")));
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(P::proEL, comIntermediario), schema).toStdString(), "")
        << comIntermediario.toStdString();
}

// The rules that are not one element: the ISSDSF digest text, Infisc's totals and pieces of the
// additional information, CONAM's tax count, the alerts where the writers used to stop.
TEST(NFSeLeiautesFiguras, RegrasDeMaisDeUmElemento)
{
    TNFSe n;
    PreencheNotaLeiaute(n);
    PreencheProvedorLeiaute(n, P::proIssDSF);
    n.Prestador.InscricaoMunicipal = QStringLiteral("24680");
    QString texto = TextoAssinaturaISSDSF(n);
    EXPECT_EQ(texto.size(), 94);
    EXPECT_EQ(texto.toStdString(), std::string("00000024680") + "     " + "000000000123" + "20261214" + "T " + "N" + "N" +
                                       "000000000150000" + "000000000000000" + "0452000100" + "00011144477735");
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
    EXPECT_EQ(TextoAssinaturaISSDSF(n).size(), 93);
    EXPECT_EQ(NFSeWTeste::CampoRps(GeraLeiaute(CasoDe(P::proIssDSF), n), "Assinatura"), AssinaturaISSDSF(n));

    TNFSe i;
    PreencheNotaLeiaute(i);
    TItemServicoCollectionItem& segundo = i.Servico.ItemServico.Add();
    segundo.BaseCalculo = D(50);
    segundo.ValorIss = D(2.5);
    i.Servico.ItemServico[0].BaseCalculo = D(100);
    i.OutrasInformacoes = QString(600, QLatin1Char('x'));
    TNFSeW w(i);
    ConfiguraLeiaute(w, CasoDe(P::proInfiscv11));
    w.GerarXml();
    const QByteArray v11 = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_EQ(v11.count("<infAdic>"), 3);
    EXPECT_TRUE(v11.contains("<ISS><vBCISS>150.00</vBCISS>")) << v11.toStdString();
    EXPECT_DOUBLE_EQ(static_cast<TNFSeW_Infisc&>(w.NFSeWClass()).dTotBCISS, 150.0);
    i.OutrasInformacoes = QString(500, QLatin1Char('x'));
    w.GerarXml();
    EXPECT_EQ(w.NFSeWClass().Gerador.ArquivoFormatoXML.count("<infAdic>"), 2);

    TNFSe c;
    PreencheNotaLeiaute(c);
    TNFSeW wc(c);
    ConfiguraLeiaute(wc, CasoDe(P::proCONAM));
    wc.GerarXml();
    auto& conam = static_cast<TNFSeW_CONAM&>(wc.NFSeWClass());
    EXPECT_EQ(conam.QtdReg30, 0);
    c.Servico.Valores.AliquotaIr = D(1.5);
    c.Servico.Valores.ValorIr = D(22.5);
    wc.GerarXml();
    EXPECT_EQ(conam.QtdReg30, 1);
    EXPECT_DOUBLE_EQ(conam.ValReg30, 22.5);
    EXPECT_EQ(wc.NFSeWClass().Gerador.ArquivoFormatoXML.count("<Reg20Item>"), 1);
    c.Servico.Valores.AliquotaIr = D(0);
    wc.GerarXml();
    EXPECT_EQ(conam.QtdReg30, 1) << "um RPS sem Reg30 mantém a contagem anterior";

    // A municipality or an item the layout cannot convert is an alert, the RPS complete all the same.
    TNFSe m;
    PreencheNotaLeiaute(m);
    m.Servico.CodigoMunicipio = QStringLiteral("Caxias");
    QStringList alertas;
    const QByteArray dsf = GeraLeiaute(CasoDe(P::proIssDSF), m, &alertas);
    EXPECT_TRUE(dsf.endsWith("</RPS>"));
    EXPECT_FALSE(alertas.filter(QStringLiteral("MunicipioPrestacao")).isEmpty()) << alertas.join('\n').toStdString();
    m.Servico.ItemListaServico = QStringLiteral("7");
    const QByteArray equiplano = GeraLeiaute(CasoDe(P::proEquiplano), m, &alertas);
    EXPECT_TRUE(equiplano.endsWith("</rps>"));
    EXPECT_FALSE(alertas.filter(QStringLiteral("nrServicoItem")).isEmpty()) << alertas.join('\n').toStdString();
}

// The provider's replies that hold an issued note, one or two of each layout, as its web service
// gives them: what the engine stores of a note (number, verification code, date, cancellation,
// values) comes out of each.
TEST(NFSeLeiautesRespostas, NotaEmitidaDeCadaLeiaute)
{
    const QDateTime emissao(QDate(2026, 12, 14), QTime(10, 30));
    {
        SCOPED_TRACE("ISSDSF");
        const QByteArray xml =
            "<ns1:RetornoConsultaLote xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><ListaNFSe><ConsultaNFSe>"
            "<NumeroNFe>4521</NumeroNFe><CodigoVerificao>ab12cd34</CodigoVerificao><NumeroLote>1412261</NumeroLote>"
            "<NumeroRPS>123</NumeroRPS><SerieRPS>NF</SerieRPS><DataEmissaoRPS>2026-12-14T10:30:00</DataEmissaoRPS>"
            "<SituacaoRPS>C</SituacaoRPS><CPFCNPJTomador>11144477735</CPFCNPJTomador><CidadeTomador>8599</CidadeTomador>"
            "<MunicipioPrestacao>8599</MunicipioPrestacao><Operacao>b</Operacao><Tributacao>H</Tributacao>"
            "<TipoRecolhimento>R</TipoRecolhimento><DescricaoRPS>Troca de óleo</DescricaoRPS>"
            "<DDDTomador>54</DDDTomador><TelefoneTomador>32221234</TelefoneTomador><Itens><Item>"
            "<DiscriminacaoServico>Troca</DiscriminacaoServico><Quantidade>2</Quantidade>"
            "<ValorUnitario>750.00</ValorUnitario><ValorTotal>1500.00</ValorTotal><Tributavel>S</Tributavel></Item>"
            "</Itens></ConsultaNFSe></ListaNFSe></ns1:RetornoConsultaLote>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proIssDSF, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("4521"));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("ab12cd34"));
        EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
        EXPECT_EQ(n.Competencia, QStringLiteral("202612"));
        EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao), emissao);
        EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, QStringLiteral("4305108"));
        EXPECT_EQ(n.Tomador.Endereco.UF, QStringLiteral("RS"));
        EXPECT_EQ(n.Tomador.Contato.Telefone, QStringLiteral("5432221234"));
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
        EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
        EXPECT_EQ(n.Servico.Discriminacao, QStringLiteral("Troca de óleo"));
        EXPECT_EQ(n.Servico.Valores.ValorServicos, D(1500));
        EXPECT_EQ(n.Servico.Valores.BaseCalculo, D(1500));
    }
    {
        SCOPED_TRACE("Infisc 1.00");
        const QByteArray xml =
            "<NFS-e><infNFSe versao=\"1.00\"><Id><cNFS-e>000121846</cNFS-e><natOp>1</natOp><mod>98</mod>"
            "<serie>1</serie><nNFS-e>15</nNFS-e><dEmi>2026-12-14</dEmi><hEmi>10:30</hEmi><cMunFG>4305108</cMunFG>"
            "<anulada>S</anulada></Id><TomS><CPF>11144477735</CPF><xNome>João</xNome><ender><cMun>4305108</cMun>"
            "</ender></TomS><det><nItem>1</nItem><serv><cServ>1</cServ><xServ>Troca</xServ><qTrib>2.0000</qTrib>"
            "<vUnit>750.000</vUnit><vServ>1500.00</vServ></serv></det><total><vServ>1500.00</vServ>"
            "<vtLiq>1487.50</vtLiq><ISS><vBCISS>1500.00</vBCISS><vISS>75.00</vISS><vSTISS>12.50</vSTISS></ISS>"
            "</total><Observacoes><xinf>Ordem 4521</xinf></Observacoes></infNFSe></NFS-e>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proInfisc, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("15"));
        EXPECT_EQ(n.InfID.ID, QStringLiteral("000121846"));
        EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(n.Servico.Valores.ValorIssRetido, D(12.5));
        EXPECT_EQ(n.Servico.MunicipioIncidencia, 4305108);
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        EXPECT_EQ(n.Servico.ItemServico[0].Discriminacao, QStringLiteral("1 - Troca"));
        EXPECT_EQ(n.Servico.ItemServico[0].ValorUnitario, D(750));
        EXPECT_EQ(n.OutrasInformacoes, QStringLiteral("Ordem 4521"));
        // The root element with an attribute is not the layout's note.
        QByteArray comAtributo = xml;
        comAtributo.replace("<NFS-e>", "<NFS-e a=\"1\">");
        TNFSe outra;
        EXPECT_FALSE(Le(P::proInfisc, comAtributo, outra));
    }
    {
        SCOPED_TRACE("Infisc 1.1");
        const QByteArray xml =
            "<NFS-e><infNFSe versao=\"1.1\"><Id><cNFS-e>000121846</cNFS-e><serie>1</serie><nNFS-e>15</nNFS-e>"
            "<dEmi>2026-12-14</dEmi><hEmi>10:30</hEmi><cancelada>S</cancelada><motCanc>Erro de valor</motCanc></Id>"
            "<prest><CNPJ>11222333000181</CNPJ><IM>123456</IM></prest><transportadora><xNomeTrans>T</xNomeTrans>"
            "<cMunTrans>4305108</cMunTrans><cPaisTrans>1058</cPaisTrans><vTipoFreteTrans>1</vTipoFreteTrans>"
            "</transportadora><faturas><fat><nItem>1</nItem><nFat>1</nFat><dVenc>2027-01-13</dVenc><vFat>750.00</vFat>"
            "</fat><fat><nItem>2</nItem><nFat>2</nFat><dVenc>2027-02-12</dVenc><vFat>750.00</vFat></fat></faturas>"
            "<infAdicLT>4305108</infAdicLT><infAdic>abc</infAdic><infAdic>def</infAdic><infAdic>g</infAdic>"
            "</infNFSe></NFS-e>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proInfiscv11, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
        EXPECT_EQ(n.MotivoCancelamento, QStringLiteral("Erro de valor"));
        EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(n.Transportadora.vTipoFreteTrans, TnfseFrete::tfTomador);
        EXPECT_EQ(n.CondicaoPagamento.Parcelas.Count(), 2);
        EXPECT_EQ(n.Servico.CodigoMunicipio, QStringLiteral("4305108"));
        EXPECT_EQ(n.OutrasInformacoes, QStringLiteral("abcdefg"));
    }
    {
        SCOPED_TRACE("Agili");
        const QByteArray xml =
            "<ConsultarNfseResposta><ListaNfse><CompNfse><Nfse><Numero>77</Numero>"
            "<CodigoAutenticidade>XYZ9</CodigoAutenticidade><DataEmissao>2026-12-14T10:30:00</DataEmissao>"
            "<SituacaoNfse><Codigo>-2</Codigo><MotivoCancelamento>Erro</MotivoCancelamento></SituacaoNfse>"
            "<DadosPrestador><RazaoSocial>Oficina</RazaoSocial><Endereco><Logradouro>Rua Sinimbu</Logradouro>"
            "<CodigoMunicipioIBGE>4305108</CodigoMunicipioIBGE><Uf>RS</Uf></Endereco></DadosPrestador>"
            "<IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
            "<InscricaoMunicipal>123456</InscricaoMunicipal></IdentificacaoPrestador><InfDeclaracaoPrestacaoServico>"
            "<Rps><IdentificacaoRps><Numero>123</Numero><Serie>1</Serie><Tipo>-2</Tipo></IdentificacaoRps>"
            "<DataEmissao>2026-12-14</DataEmissao></Rps><DadosTomador><RazaoSocial>João</RazaoSocial>"
            "<Endereco><CodigoMunicipioIBGE>4305108</CodigoMunicipioIBGE></Endereco></DadosTomador>"
            "<ValorServicos>30.00</ValorServicos><AliquotaISSQN>5.00</AliquotaISSQN>"
            "<ValorISSQNCalculado>1.50</ValorISSQNCalculado><ISSQNRetido>0</ISSQNRetido><ValorLiquido>0.00</ValorLiquido>"
            "<ListaServico><DadosServico><Discriminacao>Troca</Discriminacao><ItemLei116>1.07</ItemLei116>"
            "<Quantidade>3</Quantidade><ValorServico>10.00</ValorServico></DadosServico></ListaServico>"
            "</InfDeclaracaoPrestacaoServico></Nfse></CompNfse></ListaNfse></ConsultarNfseResposta>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proAgili, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("77"));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("XYZ9"));
        EXPECT_EQ(n.Cancelada, TnfseSimNao::snSim);
        EXPECT_EQ(n.MotivoCancelamento, QStringLiteral("Erro"));
        EXPECT_EQ(n.Prestador.ChaveAcesso, QString(32, QLatin1Char('*')));
        EXPECT_EQ(n.Prestador.Cnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("123"));
        EXPECT_EQ(n.Tomador.Endereco.UF, QStringLiteral("RS"));
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        EXPECT_EQ(n.Servico.ItemServico[0].ValorServicos, D(30));
        EXPECT_EQ(n.Servico.ItemServico[0].ValorUnitario, D(10));
        EXPECT_EQ(n.Servico.ItemServico[0].Aliquota, D(5));
        EXPECT_EQ(n.Servico.Valores.ValorIssRetido, D(0));
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, D(30));
        EXPECT_EQ(n.Competencia, QStringLiteral("12/2026"));
    }
    {
        SCOPED_TRACE("EL");
        QByteArray xml = "<notasFiscais><nfeRpsNotaFiscal><numero>88</numero><idRps>000000000001231</idRps>"
                         "<idNota>ABCDEF</idNota><dataProcessamento>2026-12-14T10:30:00</dataProcessamento>"
                         "<rpsNumero>123</rpsNumero><situacao>A</situacao></nfeRpsNotaFiscal></notasFiscais>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proEL, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("88"));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("ABCDEF"));
        EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
        xml.replace("<situacao>A</situacao>", "<situacao>C</situacao>");
        TNFSe c;
        ASSERT_TRUE(Le(P::proEL, xml, c));
        EXPECT_EQ(c.Cancelada, TnfseSimNao::snSim);
        EXPECT_EQ(c.Status, TnfseStatusRPS::srCancelado);
    }
    {
        SCOPED_TRACE("Equiplano");
        QByteArray xml = "<es:esConsultarNfsePorRpsResposta xmlns:es=\"http://www.equiplano.com.br/esnfs\"><nfse>"
                         "<nrNfse>99</nrNfse><cdAutenticacao>QWE1</cdAutenticacao>"
                         "<dtEmissaoNfs>2026-12-14T10:30:00</dtEmissaoNfs><nrRps>123</nrRps><cancelamento>"
                         "<dtCancelamento>2026-12-15T09:00:00</dtCancelamento><dsCancelamento>Erro</dsCancelamento>"
                         "</cancelamento></nfse></es:esConsultarNfsePorRpsResposta>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proEquiplano, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("99"));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("QWE1"));
        EXPECT_EQ(n.Status, TnfseStatusRPS::srCancelado);
        EXPECT_EQ(ZvUtil::DaysToDateTime(n.NfseCancelamento.DataHora), QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        EXPECT_EQ(n.MotivoCancelamento, QStringLiteral("Erro"));
    }
    {
        SCOPED_TRACE("Governa");
        const QByteArray xml = "<tcRetornoConsultaRPS><tsCodCadBic>123456</tsCodCadBic><tsNumNot>55</tsNumNot>"
                               "<tcNfse><tsNumNot>55</tsNumNot><tsNumRps>123</tsNumRps><tsCodVer>VER1</tsCodVer>"
                               "<tsRzSocialPr>Oficina</tsRzSocialPr><tsVlrPIS>9,75</tsVlrPIS>"
                               "<tsDtemiNfse>2026-12-14</tsDtemiNfse><tsNomTmd>João</tsNomTmd></tcNfse>"
                               "<tcItemNfse><tsDesSvc>Troca</tsDesSvc><tsQdeSvc>2</tsQdeSvc><tsVlrUnt>10,00</tsVlrUnt>"
                               "</tcItemNfse><tcItemNfse><tsDesSvc>Alinhamento</tsDesSvc><tsQdeSvc>2</tsQdeSvc>"
                               "<tsVlrUnt>10,00</tsVlrUnt></tcItemNfse></tcRetornoConsultaRPS>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proGoverna, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("55"));
        EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("VER1"));
        EXPECT_EQ(n.Prestador.InscricaoMunicipal, QStringLiteral("123456"));
        EXPECT_EQ(n.Servico.Valores.ValorPis, D(9.75));
        ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, D(40));
        // An item without a quantity cannot be read: the note stays as it was.
        QByteArray semQuantidade = xml;
        semQuantidade.replace("<tsQdeSvc>2</tsQdeSvc><tsVlrUnt>10,00</tsVlrUnt></tcItemNfse></tc", "<tsQdeSvc></tsQdeSvc>"
                                                                                                  "<tsVlrUnt>10,00</tsVlrUnt></tcItemNfse></tc");
        TNFSe intacta;
        EXPECT_FALSE(Le(P::proGoverna, semQuantidade, intacta, &erro));
        EXPECT_TRUE(erro.contains(QLatin1String("QdeSvc"))) << erro.toStdString();
        EXPECT_TRUE(intacta.Numero.isEmpty());
    }
    {
        SCOPED_TRACE("CONAM");
        const QByteArray xml =
            "<Sdt_consultanotasprotocoloout><XML_Notas><Reg20><Reg20Item><NumNf>321</NumNf><SerNf>A</SerNf>"
            "<DtEmi></DtEmi><DtEmiNf>14/12/2026</DtEmiNf><NumRps>123</NumRps><SerRps>1</SerRps><CodVernf>X1</CodVernf>"
            "<TipoTribPre>SN</TipoTribPre><DtAdeSN>/  /</DtAdeSN><VlNFS>1000,00</VlNFS><VlBasCalc>1000,00</VlBasCalc>"
            "<AlqIss>5,00</AlqIss><VlIss>50,00</VlIss><VlIssRet>15,00</VlIssRet><CpfCnpjTom>11144477735</CpfCnpjTom>"
            "<Reg30><Reg30Item><TributoSigla>IR</TributoSigla><TributoAliquota>1,50</TributoAliquota>"
            "<TributoValor>15,00</TributoValor></Reg30Item></Reg30></Reg20Item></Reg20></XML_Notas>"
            "</Sdt_consultanotasprotocoloout>";
        TNFSe n;
        QString erro;
        ASSERT_TRUE(Le(P::proCONAM, xml, n, &erro)) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("321"));
        EXPECT_EQ(ZvUtil::DaysToDateTime(n.DataEmissao).date(), QDate(2026, 12, 14));
        EXPECT_EQ(n.Competencia, QStringLiteral("12/2026"));
        EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        EXPECT_EQ(n.Servico.Valores.ValorIss, D(0));
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, D(985));
        EXPECT_EQ(n.Servico.Valores.AliquotaIr, D(1.5));
        EXPECT_EQ(n.Servico.Valores.ValorIr, D(15));
        EXPECT_EQ(n.InfID.ID, QStringLiteral("1231"));
    }
}

// Texts a layout's reader cannot take: the read gives false with the reason in Portuguese and the
// note stays as it was; what is merely absent reads as empty.
TEST(NFSeLeiautesRespostas, TextoQueOLeitorNaoTomaDeixaANotaComoEstava)
{
    const struct {
        const char* caso;
        P provedor;
        const char* xml;
        const char* mensagem;
    } casos[] = {
        {"Infisc com hora que não é hora", P::proInfisc,
         "<NFS-e><infNFSe versao=\"1.00\"><Id><nNFS-e>15</nNFS-e><dEmi>2026-12-14</dEmi><hEmi>xx:30</hEmi></Id>"
         "</infNFSe></NFS-e>",
         "hEmi"},
        {"Infisc com data impossível", P::proInfisc,
         "<NFS-e><infNFSe versao=\"1.00\"><Id><dEmi>2026-02-30</dEmi><hEmi>10:30</hEmi></Id></infNFSe></NFS-e>",
         "2026-02-30"},
        {"Infisc 1.1 com fatura sem número", P::proInfiscv11,
         "<NFS-e><infNFSe versao=\"1.1\"><faturas><fat><nFat></nFat></fat></faturas></infNFSe></NFS-e>", "nFat"},
        {"Agili com situação que não é número", P::proAgili,
         "<Nfse><Numero>1</Numero><SituacaoNfse><Codigo>X</Codigo></SituacaoNfse></Nfse>", "situação"},
        {"CONAM com data que não é data", P::proCONAM, "<Reg20Item><NumNf>1</NumNf><DtEmi>31/02/2026</DtEmi></Reg20Item>",
         "DtEmi"},
        {"ISSDSF com município que não é número", P::proIssDSF,
         "<Notas><Nota><NumeroNota>1</NumeroNota><CidadeTomador>$21</CidadeTomador></Nota></Notas>", "$21"},
        {"EGoverneISS sem leitor", P::proEgoverneISS, "<Rps><Numero>1</Numero></Rps>", "não tem leitor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TNFSe n;
        n.Numero = QStringLiteral("antes");
        QString erro;
        EXPECT_FALSE(Le(c.provedor, c.xml, n, &erro));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(n.Numero, QStringLiteral("antes"));
    }
    // A Governa batch written twice is the same single batch.
    TNFSe g;
    PreencheNotaLeiaute(g);
    TNFSeW w(g);
    ConfiguraLeiaute(w, CasoDe(P::proGoverna));
    w.GerarXml();
    const QByteArray primeiro = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    w.GerarXml();
    EXPECT_EQ(w.NFSeWClass().Gerador.ArquivoFormatoXML, primeiro);
    EXPECT_EQ(primeiro.count("<tcLoteRps>"), 1);
}

// Infisc 1.00 (Caxias do Sul) takes a taker abroad as its published schema allows one: the
// document's choice filled with fourteen zeros, the state "EX" with the foreign city's name and
// the taker's country, no CEP; the RPS passes the provider's own schema. A taker in Brazil keeps
// Brazil.
TEST(NFSeLeiautesTomador, Infisc100TomaUmTomadorNoExterior)
{
    const QString schemaProvedor = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfse-schemas/GIF/NFSe-Infisc-v1.xsd");
    const auto tomador = [](const QByteArray& rps) {
        const qsizetype i = rps.indexOf("<TomS>"), f = rps.indexOf("</TomS>");
        return i < 0 || f < 0 ? QByteArray() : rps.mid(i, f - i + 7);
    };
    for (const bool exterior : {true, false}) {
        SCOPED_TRACE(exterior ? "no exterior" : "no Brasil");
        TNFSe n;
        PreencheNotaLeiaute(n);
        PreencheProvedorLeiaute(n, P::proInfisc);
        if (exterior)
            TomadorNoExterior(n);
        QStringList alertas;
        const QByteArray rps = GeraLeiaute(CasoDe(P::proInfisc), n, &alertas);
        EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
        const QByteArray toms = tomador(rps);
        ASSERT_FALSE(toms.isEmpty()) << rps.toStdString();
        if (exterior) {
            for (const char* esperado : {"<CNPJ>00000000000000</CNPJ>", "<xNome>John Smith</xNome>", "<cMun>9999999</cMun>",
                                         "<xMun>Miami</xMun>", "<UF>EX</UF>", "<cPais>2496</cPais>", "<xPais>ESTADOS UNIDOS</xPais>"})
                EXPECT_TRUE(toms.contains(esperado)) << esperado << "\n" << toms.toStdString();
            EXPECT_FALSE(toms.contains("<CEP")) << toms.toStdString();
        } else {
            EXPECT_TRUE(toms.contains("<cPais>1058</cPais>")) << toms.toStdString();
            EXPECT_TRUE(toms.contains("<xPais>Brasil</xPais>")) << toms.toStdString();
        }
        if (QFileInfo::exists(schemaProvedor))
            EXPECT_EQ(XmllintRps(LoteValidacaoRps(P::proInfisc, rps), schemaProvedor).toStdString(), "") << rps.toStdString();
        else
            ADD_FAILURE() << "sem o schema do provedor: " << schemaProvedor.toStdString();
    }
}

namespace {

// The note of the layouts' table with a general discount of 150,00 given as unconditional: the
// base, the ISS and the net value already on the 1.350,00 paid.
void ComDescontoIncondicionado(TNFSe& n)
{
    TValores& v = n.Servico.Valores;
    v.DescontoIncondicionado = D(150);
    v.BaseCalculo = v.ValorLiquidoNfse = D(1350);
    v.ValorIss = D(67.5);
    TItemServicoCollectionItem& it = n.Servico.ItemServico[0];
    it.DescontoIncondicionado = D(150);
    it.BaseCalculo = D(1350);
    it.ValorIss = D(67.5);
}

} // namespace

// Every layout's RPS of a note with a general discount states what is paid: the layouts with a
// place for the unconditional discount carry it beside the services, the others declare the
// services, their items' totals and unit values less it (DSF's provider sums its items, its
// signature signs the value), and the RPS passes the family's schema where there is one.
TEST(NFSeLeiautesPagos, DescontoGeralNoValorQueOLeiauteDeclara)
{
    const struct {
        const char* arquivo;
        const char* declara; // what the RPS must say
    } esperado[] = {
        {"issdsf.xml", "<ValorTotal>1350.00</ValorTotal>"},   {"cta.xml", "<ValorTotal>1350.00</ValorTotal>"},
        {"infisc.xml", "<vDesc>150.00</vDesc>"},              {"infisc_v11.xml", "<vDesc>150.00</vDesc>"},
        {"agili.xml", "<ValorDescontos>150.00</ValorDescontos>"}, {"agili_v2.xml", "<ValorDescontos>150.00</ValorDescontos>"},
        {"el.xml", "<ValorServicos>1350.00</ValorServicos>"}, {"equiplano.xml", "<vlServico>1350.00</vlServico>"},
        {"governa.xml", ">675,00<"},                          {"conam.xml", "<VlNFS>1350,00</VlNFS>"},
        {"egoverneiss.xml", ">1350.00<"},
    };
    for (const TCasoLeiaute& c : kCasosLeiaute) {
        SCOPED_TRACE(c.arquivo);
        const char* declara = nullptr;
        for (const auto& e : esperado)
            if (qstrcmp(e.arquivo, c.arquivo) == 0)
                declara = e.declara;
        ASSERT_NE(declara, nullptr);
        TNFSe n;
        PreencheNotaLeiaute(n);
        n.Prestador.ChaveAcesso = QString::fromLatin1(c.chaveAcesso);
        PreencheProvedorLeiaute(n, c.provedor);
        ComDescontoIncondicionado(n);
        const QByteArray rps = GeraLeiaute(c, n);
        EXPECT_TRUE(rps.contains(declara)) << rps.toStdString();
        if (!LeiauteLevaDescontoIncondicionado(ProvedorToLayOutXML(c.provedor))) {
            // Nothing of the value before the discount is left: the services, an item's total or unit value.
            for (const char* bruto : {">1500.00<", ">1500,00<", ">750.00<", ">750,00<", ">750.0000<"})
                EXPECT_FALSE(rps.contains(bruto)) << bruto << "\n" << rps.toStdString();
            EXPECT_EQ(n.Servico.Valores.ValorServicos, D(1350));
            EXPECT_EQ(n.Servico.Valores.DescontoIncondicionado, TDecimal4());
            // Written again, the note says the same.
            EXPECT_EQ(GeraLeiaute(c, n), rps);
        }
        TFamiliaSchemaNFSe familia;
        if (!FamiliaSchemaNFSe(c.provedor, familia))
            continue;
        const QString schema = kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
        EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.provedor, rps), schema).toStdString(), "");
    }
}

// EL's services as its schema takes them: a quantity with decimals (tsValor2), the rate as a
// fraction of four decimals (2,5 % is 0.025, where two decimals made it 0.03), and a note without
// items (the engine's own) as one service of its values instead of an empty Servicos the schema
// refuses.
TEST(NFSeLeiautesPagos, ServicosDoELComoOSchema)
{
    const TCasoLeiaute* el = nullptr;
    for (const TCasoLeiaute& c : kCasosLeiaute)
        if (c.provedor == P::proEL)
            el = &c;
    ASSERT_NE(el, nullptr);
    TFamiliaSchemaNFSe familia;
    ASSERT_TRUE(FamiliaSchemaNFSe(P::proEL, familia));
    const QString schema = kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo;

    TNFSe n;
    PreencheNotaLeiaute(n);
    n.Servico.ItemServico[0].Quantidade = D(0.4);
    n.Servico.ItemServico[0].Aliquota = n.Servico.Valores.Aliquota = D(2.5);
    QByteArray rps = GeraLeiaute(*el, n);
    EXPECT_TRUE(rps.contains("<Quantidade>0.40</Quantidade>")) << rps.toStdString();
    EXPECT_TRUE(rps.contains("<Aliquota>0.0250</Aliquota>")) << rps.toStdString();
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(P::proEL, rps), schema).toStdString(), "");

    TNFSe semItens;
    PreencheNotaLeiaute(semItens);
    semItens.Servico.ItemServico.Clear();
    semItens.Servico.Discriminacao = QString(300, QLatin1Char('X')) + QStringLiteral("\r- Valor aprox. de tributos R$ 150,00 (10,00% fonte IBPT)");
    rps = GeraLeiaute(*el, semItens);
    // Cut to the element's 255 characters with the taxes' line whole at its end.
    const qsizetype d = rps.indexOf("<Descricao>") + 11;
    const QByteArray descricao = rps.mid(d, rps.indexOf("</Descricao>") - d);
    EXPECT_EQ(descricao.size(), 255);
    EXPECT_TRUE(descricao.endsWith("- Valor aprox. de tributos R$ 150,00 (10,00% fonte IBPT)")) << descricao.toStdString();
    EXPECT_TRUE(rps.contains("<Quantidade>1.00</Quantidade>")) << rps.toStdString();
    EXPECT_TRUE(rps.contains("<ValorServico>1500.00</ValorServico><ValorIssqn>75.00</ValorIssqn>")) << rps.toStdString();
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(P::proEL, rps), schema).toStdString(), "");
}

// DSF's provider sums the RPS's items and its signature signs the note's value: an RPS whose value
// was given already less the discount (the settings' "abatido") or typed lower goes with items
// whose totals make that value, each giving its share by its total, its unit value with the four
// decimals the schema takes; the signed value is the same.
TEST(NFSeLeiautesPagos, ItensDoDSFSomamOValorDaNota)
{
    const TCasoLeiaute* dsf = nullptr;
    for (const TCasoLeiaute& c : kCasosLeiaute)
        if (c.provedor == P::proIssDSF)
            dsf = &c;
    ASSERT_NE(dsf, nullptr);
    TNFSe n;
    PreencheNotaLeiaute(n);
    PreencheProvedorLeiaute(n, P::proIssDSF);
    n.Servico.ItemServico[0].Quantidade = D(2);
    n.Servico.ItemServico[0].ValorUnitario = D(400);
    n.Servico.ItemServico[0].ValorTotal = D(800);
    TItemServicoCollectionItem& outro = n.Servico.ItemServico.Add();
    outro.Descricao = QStringLiteral("Balanceamento");
    outro.Quantidade = D(3);
    outro.ValorUnitario = D(233.3333);
    outro.ValorTotal = D(700);
    n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = n.Servico.Valores.ValorLiquidoNfse = D(1350);
    n.Servico.Valores.ValorIss = D(67.5);
    const QByteArray rps = GeraLeiaute(*dsf, n);
    EXPECT_TRUE(rps.contains("<Quantidade>2.0000</Quantidade><ValorUnitario>360.0000</ValorUnitario><ValorTotal>720.00</ValorTotal>"))
        << rps.toStdString();
    EXPECT_TRUE(rps.contains("<Quantidade>3.0000</Quantidade><ValorUnitario>210.0000</ValorUnitario><ValorTotal>630.00</ValorTotal>"))
        << rps.toStdString();
    TFamiliaSchemaNFSe familia;
    ASSERT_TRUE(FamiliaSchemaNFSe(P::proIssDSF, familia));
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(P::proIssDSF, rps), kSchemasLeiaute + familia.Pasta + QLatin1Char('/') + familia.Arquivo)
                  .toStdString(),
              "");
}
