// The pre-send rejection rules of the NF-e and NFC-e: a sound document of each model passes; each
// case changes what one rule (or rules sharing one condition) looks at and must get exactly those
// rules' messages, in the order of the rules, under the note's header line.
#include "dfe/nfe/NFeRegras.h"

#include "NFeExemplo.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Rotinas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kMinutoRegras = 1.0 / (24 * 60);

double diasRegras(const QDateTime& momento)
{
    return ZvUtil::DateTimeToDays(momento);
}

TDecimal4 d4Regras(const char* texto)
{
    TDecimal4 d;
    EXPECT_TRUE(TDecimal4::DeTexto(s(texto), d)) << texto;
    return d;
}

// The value moved by a signed amount ("-0.01").
TDecimal4 maisRegras(const TDecimal4& valor, const char* diferenca)
{
    return TDecimal4::DeBruto(valor.Bruto() + d4Regras(diferenca).Bruto());
}

// The Id made of the header, as the writer makes it.
void refazChaveRegras(TNFe& nfe)
{
    QString chave;
    const QString emitente = nfe.Avulsa.CNPJ.isEmpty() ? nfe.Emit.CNPJCPF : nfe.Avulsa.CNPJ;
    ASSERT_TRUE(zvAuxiliar::MontarChaveNFe(chave, nfe.Ide.cUF, nfe.Ide.cNF, nfe.Ide.modelo, nfe.Ide.serie,
                                           nfe.Ide.nNF, zvConversao::TipoEmissaoToStr(nfe.Ide.tpEmis).toInt(),
                                           ZvUtil::DaysToDateTime(nfe.Ide.dEmi), emitente));
    nfe.infNFe.ID = chave;
}

// The shared sale of brake pads, with the Id its writer would give it.
TNFe nfeRegrasValida(int modelo, int itens = 1)
{
    TNFe nfe = NFeExemplo(itens, modelo);
    refazChaveRegras(nfe);
    return nfe;
}

// The check runs a minute after the shared document was issued.
const QDateTime& agoraRegras()
{
    static const QDateTime agora = ZvUtil::DaysToDateTime(NFeExemplo().Ide.dEmi).addSecs(60);
    return agora;
}

TContextoRegrasNFe contextoRegras()
{
    TContextoRegrasNFe ctx;
    ctx.Ambiente = TpcnTipoAmbiente::taProducao;
    ctx.UFCodigo = 35;
    ctx.FormaEmissao = TpcnTipoEmissao::teNormal;
    ctx.Agora = agoraRegras();
    return ctx;
}

// The tax authority's wording, keyed by code (559 has two rules: "559T" is the carrier's).
const std::map<std::string, const char*>& mensagensRegras()
{
    static const std::map<std::string, const char*> m = {
        {"701", "701-Rejeição: Versão inválida"},
        {"502", "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
        {"226", "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
        {"503", "503-Rejeição: Série utilizada fora da faixa permitida no SCAN (900-999)"},
        {"703", "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
        {"228", "228-Rejeição: Data de Emissão muito atrasada"},
        {"253", "253-Rejeição: Digito Verificador da chave de acesso composta inválida"},
        {"270", "270-Rejeição: Código Município do Fato Gerador: dígito inválido"},
        {"271", "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente"},
        {"570", "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"},
        {"571", "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN"},
        {"713", "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada"},
        {"252", "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do ambiente do Web Service)"},
        {"266", "266-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)"},
        {"451", "451-Rejeição: Processo de emissão informado inválido"},
        {"370", "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido"},
        {"556", "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"},
        {"557", "557-A Justificativa de entrada em contingência deve ser informada"},
        {"558", "558-Rejeição: Data de entrada em contingência posterior a data de recebimento"},
        {"559", "559-Rejeição: Data de entrada em contingência muito atrasada"},
        {"207", "207-Rejeição: CNPJ do emitente inválido"},
        {"272", "272-Rejeição: Código Município do Emitente: dígito inválido"},
        {"273", "273-Rejeição: Código Município do Emitente: difere da UF do emitente"},
        {"229", "229-Rejeição: IE do emitente não informada"},
        {"209", "209-Rejeição: IE do emitente inválida "},
        {"208", "208-Rejeição: CNPJ do destinatário inválido"},
        {"513", "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\""},
        {"276", "276-Rejeição: Código Município do Local de Retirada: dígito inválido"},
        {"277", "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"},
        {"515", "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\""},
        {"278", "278-Rejeição: Código Município do Local de Entrega: dígito inválido"},
        {"279", "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"},
        {"542", "542-Rejeição: CNPJ do Transportador inválido"},
        {"543", "543-Rejeição: CPF do Transportador inválido"},
        {"559T", "559-Rejeição: UF do Transportador não informada"},
        {"544", "544-Rejeição: IE do Transportador inválida"},
        {"704", "704-Rejeição: NFC-e com Data-Hora de emissão atrasada"},
        {"705", "705-Rejeição: NFC-e com data de entrada/saída"},
        {"706", "706-Rejeição: NFC-e para operação de entrada"},
        {"707", "707-NFC-e para operação interestadual ou com o exterior"},
        {"709", "709-Rejeição: NFC-e com formato de DANFE inválido"},
        {"712", "712-Rejeição: NF-e com contingência off-line"},
        {"782", "782-Rejeição: NFC-e não é autorizada pelo SCAN"},
        {"783", "783-Rejeição: NFC-e não é autorizada pela SVC"},
        {"715", "715-Rejeição: Rejeição: NFC-e com finalidade inválida"},
        {"716", "716-Rejeição: NFC-e em operação não destinada a consumidor final"},
        {"717", "717-Rejeição: NFC-e em operação não presencial"},
        {"708", "708-Rejeição: NFC-e não pode referenciar documento fiscal"},
        {"718", "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário"},
        {"787", "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário"},
        {"789", "789-Rejeição: NFC-e para destinatário contribuinte de ICMS"},
        {"729", "729-Rejeição: NFC-e com informação da IE do destinatário"},
        {"730", "730-Rejeição: NFC-e com Inscrição Suframa"},
        {"753", "753-Rejeição: NFC-e com Frete"},
        {"754", "754-Rejeição: NFC-e com dados do Transportador"},
        {"786", "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador"},
        {"755", "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte"},
        {"756", "756-Rejeição: NFC-e com dados do veículo de Transporte"},
        {"757", "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte"},
        {"758", "758-Rejeição: NFC-e com dados do Vagão de Transporte"},
        {"759", "759-Rejeição: NFC-e com dados da Balsa de Transporte"},
        {"760", "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"},
        {"769", "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento"},
        {"762", "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)"},
        {"763", "763-Rejeição: NFC-e com dados de aquisição de Cana"},
        {"504", "504-Rejeição: Data de Entrada/Saída posterior ao permitido"},
        {"505", "505-Rejeição: Data de Entrada/Saída anterior ao permitido"},
        {"506", "506-Rejeição: Data de Saída menor que a Data de Emissão"},
        {"710", "710-Rejeição: NF-e com formato de DANFE inválido"},
        {"711", "711-Rejeição: NF-e com contingência off-line"},
        {"254", "254-Rejeição: NF-e complementar não possui NF referenciada"},
        {"255", "255-Rejeição: NF-e complementar possui mais de uma NF referenciada"},
        {"269", "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada"},
        {"678", "678-Rejeição: NF referenciada com UF diferente da NF-e complementar"},
        {"321", "321-Rejeição: NF-e devolução não possui NF referenciada"},
        {"794", "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio"},
        {"237", "237-Rejeição: CPF do destinatário inválido"},
        {"721", "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF"},
        {"723", "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final"},
        {"724", "724-Rejeição: NF-e sem o nome do destinatário"},
        {"726", "726-Rejeição: NF-e sem a informação de endereço do destinatário"},
        {"509", "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"},
        {"727", "727-Rejeição: Operação com Exterior e UF diferente de EX"},
        {"771", "771-Rejeição: Operação Interestadual e UF de destino com EX"},
        {"772", "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"},
        {"773", "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial"},
        {"790", "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"},
        {"768", "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"},
        {"325", "325-Rejeição: CPF autorizado para download inválido"},
        {"323", "323-Rejeição: CNPJ autorizado para download inválido"},
        {"777", "777-Rejeição: Obrigatória a informação do NCM completo"},
        {"725", "725-Rejeição: NFC-e com CFOP inválido"},
        {"774", "774-Rejeição: NFC-e com indicador de item não participante do total"},
        {"736", "736-Rejeição: NFC-e com grupo de Veículos novos"},
        {"737", "737-Rejeição: NFC-e com grupo de Medicamentos"},
        {"738", "738-Rejeição: NFC-e com grupo de Armamentos"},
        {"348", "348-Rejeição: NFC-e com grupo RECOPI"},
        {"766", "766-Rejeição: NFC-e com CST 50-Suspensão"},
        {"740", "740-Rejeição: NFC-e com CST 51-Diferimento"},
        {"741", "741-Rejeição: NFC-e com Partilha de ICMS entre UF"},
        {"742", "742-Rejeição: NFC-e com grupo do IPI"},
        {"743", "743-Rejeição: NFC-e com grupo do II"},
        {"746", "746-Rejeição: NFC-e com grupo do PIS-ST"},
        {"749", "749-Rejeição: NFC-e com grupo da COFINS-ST"},
        {"528", "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota"},
        {"625", "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM"},
        {"530", "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal"},
        {"287", "287-Rejeição: Código Município do FG - ISSQN: dígito inválido"},
        {"531", "531-Rejeição: Total da BC ICMS difere do somatório dos itens"},
        {"532", "532-Rejeição: Total do ICMS difere do somatório dos itens"},
        {"795", "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
        {"533", "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
        {"534", "534-Rejeição: Total do ICMS-ST difere do somatório dos itens"},
        {"564", "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {"535", "535-Rejeição: Total do Frete difere do somatório dos itens"},
        {"536", "536-Rejeição: Total do Seguro difere do somatório dos itens"},
        {"537", "537-Rejeição: Total do Desconto difere do somatório dos itens"},
        {"601", "601-Rejeição: Total do II difere do somatório dos itens"},
        {"538", "538-Rejeição: Total do IPI difere do somatório dos itens"},
        {"602", "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
        {"603", "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
        {"604", "604-Rejeição: Total do vOutro difere do somatório dos itens"},
        {"610", "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
        {"685", "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens"},
        {"767", "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"},
        {"865", "865-Rejeição: Total dos pagamentos menor que o total da nota"},
        {"866", "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"},
        {"869", "869-Rejeição: Valor do troco incorreto"},
    };
    return m;
}

QString textoEsperadoRegras(const TNFe& nfe, const std::vector<std::string>& codigos)
{
    if (codigos.empty())
        return {};
    QString texto = s("Erro(s) nas Regras de negócios da nota: ") + QString::number(nfe.Ide.nNF) + s("\r\n");
    for (const std::string& codigo : codigos) {
        const auto it = mensagensRegras().find(codigo);
        EXPECT_NE(it, mensagensRegras().end()) << codigo;
        if (it != mensagensRegras().end())
            texto += s(it->second) + s("\r\n");
    }
    return texto;
}

using AlteraRegras = std::function<void(TNFe&, TContextoRegrasNFe&)>;

struct CasoRegras {
    const char* nome;
    int modelo;
    AlteraRegras altera;
    std::vector<std::string> esperados;
    // Most cases keep the Id made of the header they changed; the key cases do not.
    bool refazChave = true;
};

void confereCasosRegras(const std::vector<CasoRegras>& casos)
{
    for (const CasoRegras& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TNFe nfe = nfeRegrasValida(caso.modelo);
        TContextoRegrasNFe ctx = contextoRegras();
        caso.altera(nfe, ctx);
        if (caso.refazChave)
            refazChaveRegras(nfe);
        QString erro = s("texto de uma verificação anterior");
        const bool ok = ValidarRegrasdeNegociosNFe(nfe, ctx, erro);
        EXPECT_EQ(erro.toStdString(), textoEsperadoRegras(nfe, caso.esperados).toStdString());
        EXPECT_EQ(ok, caso.esperados.empty());
    }
}

TNFrefCollectionItem& referenciaRegras(TNFe& nfe)
{
    return nfe.Ide.NFref.Add();
}

} // namespace

TEST(NFeRegras, DocumentoCorretoDeCadaModeloPassaComTextoVazio)
{
    for (int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        const TNFe nfe = nfeRegrasValida(modelo);
        QString erro = s("texto de uma verificação anterior");
        EXPECT_TRUE(ValidarRegrasdeNegociosNFe(nfe, contextoRegras(), erro));
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_TRUE(ValidarConcatChave(nfe));
    }
}

TEST(NFeRegras, ChaveConfereCampoACampoComOCabecalho)
{
    const struct {
        const char* campo;
        std::function<void(TNFe&)> altera;
    } casos[] = {
        {"cUF", [](TNFe& n) { n.Ide.cUF = 31; }},
        {"mês da emissão", [](TNFe& n) { n.Ide.dEmi -= 40; }},
        {"ano da emissão", [](TNFe& n) { n.Ide.dEmi -= 365; }},
        {"CNPJ do emitente", [](TNFe& n) { n.Emit.CNPJCPF = s("11444777000161"); }},
        {"modelo", [](TNFe& n) { n.Ide.modelo = 65; }},
        {"série", [](TNFe& n) { n.Ide.serie = 2; }},
        {"número", [](TNFe& n) { n.Ide.nNF = 1235; }},
        // The key keeps the last nine digits of a wider number: the same digits are no match.
        {"número largo demais para a chave", [](TNFe& n) { n.Ide.nNF = 1000001234; refazChaveRegras(n); }},
        {"tipo de emissão", [](TNFe& n) { n.Ide.tpEmis = TpcnTipoEmissao::teContingencia; }},
        {"código numérico", [](TNFe& n) { n.Ide.cNF = 12345679; }},
        {"Id curto", [](TNFe& n) { n.infNFe.ID.chop(10); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        TNFe nfe = nfeRegrasValida(55);
        caso.altera(nfe);
        EXPECT_FALSE(ValidarConcatChave(nfe));
    }

    TNFe pontuado = nfeRegrasValida(55);
    pontuado.Emit.CNPJCPF = s("11.222.333/0001-81");
    EXPECT_TRUE(ValidarConcatChave(pontuado));

    // A document issued by the tax office carries the office's CNPJ in its key, as it is written.
    TNFe avulsa = nfeRegrasValida(55);
    avulsa.Avulsa.CNPJ = s("11444777000161");
    EXPECT_FALSE(ValidarConcatChave(avulsa));
    refazChaveRegras(avulsa);
    EXPECT_TRUE(ValidarConcatChave(avulsa));
}

TEST(NFeRegras, RegrasGerais)
{
    using TE = TpcnTipoEmissao;
    using PE = TpcnProcessoEmissao;
    const double agora = diasRegras(agoraRegras());
    confereCasosRegras({
        {"layout 3.00 sem pagamento", 55, [](TNFe& n, auto&) { n.infNFe.Versao = 3.0; n.pag.Clear(); }, {"701"}},
        {"layout 3.10 é aceito", 55, [](TNFe& n, auto&) { n.infNFe.Versao = 3.10; n.pag.Clear(); }, {}},
        {"número mudado depois da chave", 55, [](TNFe& n, auto&) { n.Ide.nNF = 1235; }, {"502"}, false},
        {"dígito da chave errado", 55,
         [](TNFe& n, auto&) { n.infNFe.ID.back() = n.infNFe.ID.back() == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0'); },
         {"253"}, false},
        {"UF autorizadora de outro estado", 55, [](TNFe&, TContextoRegrasNFe& c) { c.UFCodigo = 31; }, {"226"}},
        {"série do SCAN em emissão normal", 55, [](TNFe& n, auto&) { n.Ide.serie = 900; }, {"503", "266"}},
        {"série 890 do aplicativo do contribuinte", 55, [](TNFe& n, auto&) { n.Ide.serie = 890; }, {"266"}},
        {"emissão no futuro", 55,
         [agora](TNFe& n, auto&) { n.Ide.dEmi = n.Ide.dSaiEnt = agora + 60 * kMinutoRegras; }, {"703"}},
        {"emissão de 31 dias atrás", 55, [agora](TNFe& n, auto&) { n.Ide.dEmi = agora - 31; }, {"228"}},
        {"emissão de 29 dias atrás", 55, [agora](TNFe& n, auto&) { n.Ide.dEmi = agora - 29; }, {}},
        {"município do fato gerador com dígito errado", 55, [](TNFe& n, auto&) { n.Ide.cMunFG = 3550309; }, {"270"}},
        {"município do fato gerador de MG", 55, [](TNFe& n, auto&) { n.Ide.cMunFG = 3106200; }, {"271"}},
        {"tpEmis SCAN fora da contingência", 55, [](TNFe& n, auto&) { n.Ide.tpEmis = TE::teSCAN; }, {"570"}},
        {"tpEmis SVC-RS fora da contingência", 55, [](TNFe& n, auto&) { n.Ide.tpEmis = TE::teSVCRS; }, {"570"}},
        {"contingência SCAN com tpEmis normal", 55,
         [](TNFe&, TContextoRegrasNFe& c) { c.FormaEmissao = TE::teSCAN; }, {"571"}},
        {"contingência SVC-AN com tpEmis normal", 55,
         [](TNFe&, TContextoRegrasNFe& c) { c.FormaEmissao = TE::teSVCAN; }, {"713"}},
        {"contingência SVC-AN com tpEmis SVC-RS", 55,
         [](TNFe& n, TContextoRegrasNFe& c) { c.FormaEmissao = TE::teSVCAN; n.Ide.tpEmis = TE::teSVCRS; }, {}},
        {"ambiente de homologação nas configurações", 55,
         [](TNFe&, TContextoRegrasNFe& c) { c.Ambiente = TpcnTipoAmbiente::taHomologacao; }, {"252"}},
        {"avulsa fora das séries 890-899", 55, [](TNFe& n, auto&) { n.Ide.procEmi = PE::peAvulsaFisco; }, {"451"}},
        {"avulsa em contingência", 55,
         [agora](TNFe& n, auto&) {
             n.Ide.procEmi = PE::peAvulsaContribuinte;
             n.Ide.serie = 890;
             n.Ide.tpEmis = TE::teContingencia;
             n.Ide.xJust = s("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
             n.Ide.dhCont = agora - 30 * kMinutoRegras;
         },
         {"370"}},
        {"justificativa em emissão normal", 55, [](TNFe& n, auto&) { n.Ide.xJust = s("SEM MOTIVO"); }, {"556"}},
        {"data de contingência em emissão normal", 55, [agora](TNFe& n, auto&) { n.Ide.dhCont = agora - 1; }, {"556"}},
        {"contingência sem justificativa", 55,
         [agora](TNFe& n, auto&) { n.Ide.tpEmis = TE::teFSDA; n.Ide.xJust = s("   "); n.Ide.dhCont = agora - 1; },
         {"557"}},
        {"contingência que começa no futuro", 55,
         [agora](TNFe& n, auto&) {
             n.Ide.tpEmis = TE::teContingencia;
             n.Ide.xJust = s("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
             n.Ide.dhCont = agora + 60 * kMinutoRegras;
         },
         {"558"}},
        {"contingência de 31 dias atrás", 55,
         [agora](TNFe& n, auto&) {
             n.Ide.tpEmis = TE::teContingencia;
             n.Ide.xJust = s("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
             n.Ide.dhCont = agora - 31;
         },
         {"559"}},
        {"CNPJ do emitente inválido", 55, [](TNFe& n, auto&) { n.Emit.CNPJCPF = s("11222333000182"); },
         {"253", "207"}},
        {"município do emitente com dígito errado", 55, [](TNFe& n, auto&) { n.Emit.EnderEmit.cMun = 3550309; }, {"272"}},
        {"emitente de MG com endereço em SP", 55, [](TNFe& n, auto&) { n.Emit.EnderEmit.UF = s("MG"); },
         {"271", "273", "209"}},
        {"IE do emitente em branco", 55, [](TNFe& n, auto&) { n.Emit.IE = s("  "); }, {"229", "209"}},
        {"IE do emitente inválida", 55, [](TNFe& n, auto&) { n.Emit.IE = s("110042490115"); }, {"209"}},
        {"CNPJ do destinatário inválido", 55, [](TNFe& n, auto&) { n.Dest.CNPJCPF = s("11.222.333/0001-82"); }, {"208"}},
        {"CNPJ do destinatário válido", 55, [](TNFe& n, auto&) { n.Dest.CNPJCPF = s("11222333000181"); }, {}},
        {"retirada no exterior sem 9999999", 55, [](TNFe& n, auto&) { n.Retirada.UF = s("EX"); n.Retirada.cMun = 0; },
         {"513"}},
        {"retirada no exterior com 9999999", 55,
         [](TNFe& n, auto&) {
             n.Retirada.UF = s("EX");
             n.Retirada.cMun = 9999999;
             n.Retirada.xMun = s("EXTERIOR");
         },
         {}},
        {"retirada com município de dígito errado", 55,
         [](TNFe& n, auto&) { n.Retirada.UF = s("SP"); n.Retirada.xMun = s("SAO PAULO"); n.Retirada.cMun = 3550309; },
         {"276"}},
        {"retirada com município de outro estado", 55,
         [](TNFe& n, auto&) { n.Retirada.UF = s("RJ"); n.Retirada.xMun = s("SAO PAULO"); n.Retirada.cMun = 3550308; },
         {"277"}},
        {"entrega no exterior sem 9999999", 55, [](TNFe& n, auto&) { n.Entrega.UF = s("EX"); n.Entrega.cMun = 3550308; },
         {"515"}},
        {"entrega com município errado e de outro estado", 55,
         [](TNFe& n, auto&) { n.Entrega.UF = s("RJ"); n.Entrega.xMun = s("SAO PAULO"); n.Entrega.cMun = 3550309; },
         {"278", "279"}},
        {"CNPJ do transportador inválido", 55,
         [](TNFe& n, auto&) { n.Transp.Transporta.CNPJCPF = s("11222333000182"); n.Transp.Transporta.UF = s("SP"); },
         {"542"}},
        {"CPF do transportador inválido", 55, [](TNFe& n, auto&) { n.Transp.Transporta.CNPJCPF = s("111.444.777-36"); },
         {"543"}},
        {"IE do transportador sem UF", 55, [](TNFe& n, auto&) { n.Transp.Transporta.IE = s("110042490114"); },
         {"559T", "544"}},
        {"IE do transportador inválida", 55,
         [](TNFe& n, auto&) { n.Transp.Transporta.IE = s("110042490115"); n.Transp.Transporta.UF = s("SP"); },
         {"544"}},
        {"as duas regras 559 no mesmo documento", 55,
         [agora](TNFe& n, auto&) {
             n.Ide.tpEmis = TE::teContingencia;
             n.Ide.xJust = s("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
             n.Ide.dhCont = agora - 31;
             n.Transp.Transporta.IE = s("ISENTO");
         },
         {"559", "559T", "544"}},
    });
}

TEST(NFeRegras, RegrasSoDaNFCe)
{
    using TE = TpcnTipoEmissao;
    using PC = TpcnPresencaComprador;
    const double agora = diasRegras(agoraRegras());
    auto contingencia = [agora](TNFe& n, TE tipo) {
        n.Ide.dEmi = agora - 6 * kMinutoRegras;
        n.Ide.tpEmis = tipo;
        n.Ide.xJust = s("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
        n.Ide.dhCont = agora - 10 * kMinutoRegras;
    };
    confereCasosRegras({
        {"emitida há seis minutos", 65, [agora](TNFe& n, auto&) { n.Ide.dEmi = agora - 6 * kMinutoRegras; }, {"704"}},
        {"emitida há quatro minutos", 65, [agora](TNFe& n, auto&) { n.Ide.dEmi = agora - 4 * kMinutoRegras; }, {}},
        {"emitida há seis minutos em contingência", 65,
         [contingencia](TNFe& n, auto&) { contingencia(n, TE::teContingencia); }, {}},
        // SP admits the off-line contingency since Portaria SRE 40/2024 (the calendar's rule).
        {"emitida há seis minutos off-line em SP", 65,
         [contingencia](TNFe& n, auto&) { contingencia(n, TE::teOffLine); }, {}},
        {"off-line em SP antes da Portaria SRE 40/2024", 65,
         [contingencia](TNFe& n, TContextoRegrasNFe& ctx) {
             const QDateTime antes(QDate(2024, 7, 9), QTime(10, 30));
             ctx.Agora = antes;
             contingencia(n, TE::teOffLine);
             n.Ide.dEmi = diasRegras(antes) - 6 * kMinutoRegras;
             n.Ide.dhCont = diasRegras(antes) - 10 * kMinutoRegras;
         },
         {"712"}},
        {"com data de saída", 65, [](TNFe& n, auto&) { n.Ide.dSaiEnt = n.Ide.dEmi; }, {"705"}},
        {"de entrada", 65, [](TNFe& n, auto&) { n.Ide.tpNF = TpcnTipoNFe::tnEntrada; }, {"706"}},
        {"interestadual", 65, [](TNFe& n, auto&) { n.Ide.idDest = TpcnDestinoOperacao::doInterestadual; }, {"707"}},
        {"DANFE retrato", 65, [](TNFe& n, auto&) { n.Ide.tpImp = TpcnTipoImpressao::tiRetrato; }, {"709"}},
        {"DANFE NFC-e em A4", 65, [](TNFe& n, auto&) { n.Ide.tpImp = TpcnTipoImpressao::tiNFCeA4; }, {}},
        {"pelo SCAN", 65, [](TNFe& n, auto&) { n.Ide.tpEmis = TE::teSCAN; }, {"570", "782"}},
        {"pela SVC", 65, [](TNFe& n, auto&) { n.Ide.tpEmis = TE::teSVCAN; }, {"570", "783"}},
        {"de devolução", 65, [](TNFe& n, auto&) { n.Ide.finNFe = TpcnFinalidadeNFe::fnDevolucao; }, {"715"}},
        {"para quem não é consumidor final", 65,
         [](TNFe& n, auto&) { n.Ide.indFinal = TpcnConsumidorFinal::cfNao; }, {"716"}},
        {"pela internet", 65, [](TNFe& n, auto&) { n.Ide.indPres = PC::pcInternet; }, {"717"}},
        {"presencial fora do estabelecimento", 65,
         [](TNFe& n, auto&) { n.Ide.indPres = PC::pcPresencialForaEstabelecimento; }, {}},
        {"com nota referenciada", 65,
         [](TNFe& n, auto&) { referenciaRegras(n).refNFe = s("35260311222333000181550010000043211123456789"); },
         {"708"}},
        {"com IE de substituto", 65, [](TNFe& n, auto&) { n.Emit.IEST = s("110042490114"); }, {"718"}},
        {"entrega a domicílio sem endereço nem transportador", 65,
         [](TNFe& n, auto&) { n.Ide.indPres = PC::pcEntregaDomicilio; }, {"787", "786"}},
        {"entrega a domicílio completa, com frete", 65,
         [](TNFe& n, auto&) {
             n.Ide.indPres = PC::pcEntregaDomicilio;
             n.Entrega.xLgr = s("RUA DO CLIENTE");
             n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
             n.Transp.Transporta.CNPJCPF = s("11222333000181");
             n.Transp.Transporta.xNome = s("MOTOBOY DA LOJA");
         },
         {}},
        {"destinatário contribuinte", 65,
         [](TNFe& n, auto&) { n.Dest.indIEDest = TpcnindIEDest::inContribuinte; }, {"789"}},
        {"com IE do destinatário", 65, [](TNFe& n, auto&) { n.Dest.IE = s("110042490114"); }, {"729"}},
        {"com Suframa", 65, [](TNFe& n, auto&) { n.Dest.ISUF = s("100000001"); }, {"730"}},
        {"com frete no balcão", 65,
         [](TNFe& n, auto&) { n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente; }, {"753"}},
        {"com transportador no balcão", 65, [](TNFe& n, auto&) { n.Transp.Transporta.xMun = s("SAO PAULO"); }, {"754"}},
        {"com retenção no transporte (uma só mensagem)", 65,
         [](TNFe& n, auto&) {
             n.Transp.retTransp.vServ = d4Regras("10");
             n.Transp.retTransp.CFOP = s("5353");
             n.Transp.retTransp.cMunFG = 3550308;
         },
         {"755"}},
        {"com veículo (uma só mensagem)", 65,
         [](TNFe& n, auto&) { n.Transp.veicTransp.placa = s("ABC1D23"); n.Transp.veicTransp.UF = s("SP"); }, {"756"}},
        {"com reboque", 65, [](TNFe& n, auto&) { n.Transp.Reboque.Add().placa = s("XYZ9A87"); }, {"757"}},
        {"com vagão e balsa", 65,
         [](TNFe& n, auto&) { n.Transp.vagao = s("V1"); n.Transp.balsa = s("B1"); }, {"758", "759"}},
        {"com duplicata", 65, [](TNFe& n, auto&) { n.Cobr.Dup.Add().nDup = s("001"); }, {"760"}},
        {"com fatura", 65, [](TNFe& n, auto&) { n.Cobr.Fat.vLiq = d4Regras("100"); }, {"760"}},
        {"sem pagamento", 65, [](TNFe& n, auto&) { n.pag.Clear(); }, {"769"}},
        {"com pedido de compra", 65, [](TNFe& n, auto&) { n.compra.xPed = s(" P-77 "); }, {"762"}},
        {"com compra em branco", 65, [](TNFe& n, auto&) { n.compra.xNEmp = s("  "); }, {}},
        {"com cana", 65, [](TNFe& n, auto&) { n.cana.fordia.Add().dia = 1; }, {"763"}},
        {"pagamentos que passam do total sem troco", 65,
         [](TNFe& n, auto&) { n.pag.Add().vPag = d4Regras("0.01"); }, {"866"}},
        {"pagamentos em partes que fecham o total", 65,
         [](TNFe& n, auto&) {
             n.pag[0].vPag = maisRegras(n.pag[0].vPag, "-10");
             n.pag.Add().vPag = d4Regras("10");
         },
         {}},
    });
}

TEST(NFeRegras, RegrasSoDaNFe)
{
    using DO = TpcnDestinoOperacao;
    using FN = TpcnFinalidadeNFe;
    const double agora = diasRegras(agoraRegras());
    auto interestadual = [](TNFe& n) {
        n.Ide.idDest = DO::doInterestadual;
        n.Dest.EnderDest.UF = s("RJ");
        n.Dest.EnderDest.cMun = 3304557;
    };
    auto exterior = [](TNFe& n) {
        n.Ide.idDest = DO::doExterior;
        n.Dest.CNPJCPF.clear();
        n.Dest.idEstrangeiro = s("P123456");
        n.Dest.EnderDest.UF = s("EX");
        n.Dest.EnderDest.cMun = 9999999;
        n.Dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
        n.Dest.IE.clear();
    };
    confereCasosRegras({
        {"saída daqui a 31 dias", 55, [agora](TNFe& n, auto&) { n.Ide.dSaiEnt = agora + 31; }, {"504"}},
        {"saída há 31 dias", 55, [agora](TNFe& n, auto&) { n.Ide.dSaiEnt = agora - 31; }, {"505", "506"}},
        {"saída antes da emissão", 55, [](TNFe& n, auto&) { n.Ide.dSaiEnt = n.Ide.dEmi - kMinutoRegras; }, {"506"}},
        {"saída depois da emissão", 55, [agora](TNFe& n, auto&) { n.Ide.dSaiEnt = agora + 1; }, {}},
        {"DANFE de NFC-e", 55, [](TNFe& n, auto&) { n.Ide.tpImp = TpcnTipoImpressao::tiMsgEletronica; }, {"710"}},
        {"off-line", 55,
         [](TNFe& n, auto&) {
             n.Ide.tpEmis = TpcnTipoEmissao::teOffLine;
             n.Ide.xJust = s("SEFAZ FORA DO AR DESDE AS NOVE HORAS");
         },
         {"711"}},
        {"complementar sem referência", 55, [](TNFe& n, auto&) { n.Ide.finNFe = FN::fnComplementar; }, {"254"}},
        {"complementar com duas referências", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             referenciaRegras(n).refNFe = s("35260311222333000181550010000043211123456789");
             referenciaRegras(n).refNFe = s("35260311222333000181550010000043221123456785");
         },
         {"255"}},
        {"complementar de uma NF-e pela chave", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             referenciaRegras(n).refNFe = s("35260311222333000181550010000043211123456789");
         },
         {}},
        {"complementar de nota de outro CNPJ", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             referenciaRegras(n).RefNF.CNPJ = s("11444777000161");
         },
         {"269"}},
        {"complementar de nota de produtor de outro CPF", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             referenciaRegras(n).RefNFP.CNPJCPF = s("11144477735");
         },
         {"269"}},
        {"complementar de nota do mesmo CNPJ pontuado", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             TRefNF& ref = referenciaRegras(n).RefNF;
             ref.CNPJ = s("11.222.333/0001-81");
             ref.cUF = 35;
             ref.nNF = 77;
         },
         {}},
        {"complementar de nota de outra UF", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             TRefNF& ref = referenciaRegras(n).RefNF;
             ref.CNPJ = s("11222333000181");
             ref.cUF = 31;
             ref.nNF = 77;
         },
         {"678"}},
        {"complementar de nota de produtor de outra UF", 55,
         [](TNFe& n, auto&) {
             n.Ide.finNFe = FN::fnComplementar;
             TRefNFP& ref = referenciaRegras(n).RefNFP;
             ref.cUF = 33;
             ref.nNF = 12;
         },
         {"678"}},
        {"devolução sem referência", 55, [](TNFe& n, auto&) { n.Ide.finNFe = FN::fnDevolucao; }, {"321"}},
        {"entrega a domicílio", 55,
         [](TNFe& n, auto&) { n.Ide.indPres = TpcnPresencaComprador::pcEntregaDomicilio; }, {"794"}},
        {"CPF do destinatário inválido", 55, [](TNFe& n, auto&) { n.Dest.CNPJCPF = s("111.444.777-36"); }, {"237"}},
        {"interestadual sem documento do destinatário", 55,
         [interestadual](TNFe& n, auto&) { interestadual(n); n.Dest.CNPJCPF = s(" "); }, {"721"}},
        {"interestadual correta", 55, [interestadual](TNFe& n, auto&) { interestadual(n); }, {}},
        {"estrangeiro em operação interna para não consumidor final", 55,
         [](TNFe& n, auto&) {
             n.Dest.CNPJCPF.clear();
             n.Dest.idEstrangeiro = s("P123456");
             n.Ide.indFinal = TpcnConsumidorFinal::cfNao;
         },
         {"723"}},
        {"sem nome do destinatário", 55, [](TNFe& n, auto&) { n.Dest.xNome = s(" "); }, {"724"}},
        {"sem endereço do destinatário", 55, [](TNFe& n, auto&) { n.Dest.EnderDest.xLgr.clear(); }, {"726"}},
        {"destinatário no exterior sem 9999999", 55,
         [](TNFe& n, auto&) { n.Dest.EnderDest.UF = s("EX"); n.Dest.EnderDest.cMun = 0; }, {"509"}},
        {"exportação correta", 55, [exterior](TNFe& n, auto&) { exterior(n); }, {}},
        {"exportação para UF do Brasil", 55,
         [exterior](TNFe& n, auto&) {
             exterior(n);
             n.Dest.EnderDest.UF = s("SP");
             n.Dest.EnderDest.cMun = 3550308;
         },
         {"727"}},
        {"interestadual para o exterior", 55,
         [interestadual](TNFe& n, auto&) {
             interestadual(n);
             n.Dest.EnderDest.UF = s("EX");
             n.Dest.EnderDest.cMun = 9999999;
         },
         {"771"}},
        {"interestadual dentro de SP", 55,
         [](TNFe& n, auto&) { n.Ide.idDest = DO::doInterestadual; }, {"772"}},
        {"interna para o RJ não presencial", 55,
         [](TNFe& n, auto&) {
             n.Dest.EnderDest.UF = s("RJ");
             n.Dest.EnderDest.cMun = 3304557;
             n.Ide.indPres = TpcnPresencaComprador::pcTeleatendimento;
         },
         {"773"}},
        {"interna para o RJ presencial", 55,
         [](TNFe& n, auto&) { n.Dest.EnderDest.UF = s("RJ"); n.Dest.EnderDest.cMun = 3304557; }, {}},
        {"exportação para contribuinte", 55,
         [exterior](TNFe& n, auto&) { exterior(n); n.Dest.indIEDest = TpcnindIEDest::inContribuinte; }, {"790"}},
        // The payment group is required from 4.00 on, so only older layouts are refused for it.
        {"pagamento no layout 3.10", 55, [](TNFe& n, auto&) { n.infNFe.Versao = 3.10; }, {"768"}},
        {"pagamento no layout 3.00", 55, [](TNFe& n, auto&) { n.infNFe.Versao = 3.0; }, {"701", "768"}},
        {"pagamento no layout 4.00", 55, [](TNFe&, auto&) {}, {}},
    });
}

TEST(NFeRegras, AutorizadosAoDownload)
{
    confereCasosRegras({
        {"CPF e CNPJ válidos", 55,
         [](TNFe& n, auto&) {
             n.autXML.Add().CNPJCPF = s("111.444.777-35");
             n.autXML.Add().CNPJCPF = s("11222333000181");
         },
         {}},
        {"um vazio, um CNPJ e um CPF inválidos, em ordem", 65,
         [](TNFe& n, auto&) {
             n.autXML.Add().CNPJCPF = s("11222333000181");
             n.autXML.Add().CNPJCPF = s("");
             n.autXML.Add().CNPJCPF = s("11222333000182");
             n.autXML.Add().CNPJCPF = s("11144477736");
         },
         {"325", "323", "325"}},
    });
}

TEST(NFeRegras, RegrasDosItens)
{
    using CST = TpcnCSTIcms;
    auto item = [](TNFe& n) -> TDetCollectionItem& { return n.Det[0]; };
    confereCasosRegras({
        {"NCM incompleto", 55, [item](TNFe& n, auto&) { item(n).Prod.NCM = s("8708"); }, {"777"}},
        {"NCM vazio", 65, [item](TNFe& n, auto&) { item(n).Prod.NCM.clear(); }, {"777"}},
        // A part of a code in the list is no code of the list.
        {"CFOP 510 na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.CFOP = s("510"); }, {"725"}},
        {"CFOP 1,5 na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.CFOP = s("1,5"); }, {"725"}},
        {"CFOP vazio na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.CFOP.clear(); }, {"725"}},
        {"CFOP 6102 na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.CFOP = s("6102"); }, {"725"}},
        {"CFOP 5405 na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.CFOP = s("5405"); }, {}},
        {"CFOP 6102 na NF-e", 55, [item](TNFe& n, auto&) { item(n).Prod.CFOP = s("6102"); }, {}},
        {"item fora do total na NFC-e", 65,
         [item](TNFe& n, auto&) { item(n).Prod.IndTot = TpcnIndicadorTotal::itNaoSomaTotalNFe; },
         {"774", "531", "532", "564", "602", "603", "610"}},
        {"veículo novo na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.veicProd.chassi = s("9BWZZZ377VT004251"); },
         {"736"}},
        {"medicamento na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.med.Add().nLote = s("L1"); }, {"737"}},
        {"arma na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.arma.Add().nSerie = s("S1"); }, {"738"}},
        {"RECOPI na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.nRECOPI = s("20130000000000000001"); }, {"348"}},
        {"CST 50 na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Imposto.ICMS.CST = CST::cst50; }, {"766"}},
        {"CST 51 na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Imposto.ICMS.CST = CST::cst51; }, {"740"}},
        {"partilha na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Imposto.ICMS.CST = CST::cstPart90; }, {"741"}},
        {"IPI na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Imposto.IPI.cEnq = s("999"); }, {"742"}},
        {"II na NFC-e", 65,
         [item](TNFe& n, auto&) {
             item(n).Imposto.II.vII = d4Regras("5");
             n.Total.ICMSTot.vII = d4Regras("5");
             n.Total.ICMSTot.vNF = maisRegras(n.Total.ICMSTot.vNF, "5");
             n.pag[0].vPag = n.Total.ICMSTot.vNF;
         },
         {"743"}},
        {"CFOP de importação na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Prod.CFOP = s("3102"); }, {"725", "743"}},
        {"PIS-ST na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Imposto.PISST.vBc = d4Regras("100"); }, {"746"}},
        {"COFINS-ST na NFC-e", 65, [item](TNFe& n, auto&) { item(n).Imposto.COFINSST.qBCProd = d4Regras("1"); },
         {"749"}},
        {"grupos da NFC-e numa NF-e", 55,
         [item](TNFe& n, auto&) {
             item(n).Prod.med.Add().nLote = s("L1");
             item(n).Imposto.IPI.cEnq = s("999");
             item(n).Imposto.ICMS.CST = CST::cst51;
         },
         {}},
        {"ICMS 0,02 acima de BC x alíquota", 55,
         [item](TNFe& n, auto&) {
             item(n).Imposto.ICMS.vICMS = maisRegras(item(n).Imposto.ICMS.vICMS, "0.02");
             n.Total.ICMSTot.vICMS = item(n).Imposto.ICMS.vICMS;
         },
         {"528"}},
        {"ICMS 0,01 abaixo de BC x alíquota", 55,
         [item](TNFe& n, auto&) {
             item(n).Imposto.ICMS.vICMS = maisRegras(item(n).Imposto.ICMS.vICMS, "-0.01");
             n.Total.ICMSTot.vICMS = item(n).Imposto.ICMS.vICMS;
         },
         {}},
        {"ICMS de CST 10 fora do produto", 65,
         [item](TNFe& n, auto&) {
             item(n).Imposto.ICMS.CST = CST::cst10;
             item(n).Imposto.ICMS.pICMS = d4Regras("12");
         },
         {"528"}},
        {"ICMS fora do produto em nota de ajuste", 55,
         [item](TNFe& n, auto&) {
             n.Ide.finNFe = TpcnFinalidadeNFe::fnAjuste;
             item(n).Imposto.ICMS.pICMS = d4Regras("12");
         },
         {}},
        {"ICMS fora do produto com CST 90", 55,
         [item](TNFe& n, auto&) {
             item(n).Imposto.ICMS.CST = CST::cst90;
             item(n).Imposto.ICMS.pICMS = d4Regras("12");
         },
         {}},
        {"isenção para a ZFM sem Suframa", 55,
         [item](TNFe& n, auto&) { item(n).Imposto.ICMS.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiSuframa; }, {"625"}},
        {"isenção para a ZFM com Suframa", 55,
         [item](TNFe& n, auto&) {
             item(n).Imposto.ICMS.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiSuframa;
             n.Dest.ISUF = s("100000001");
         },
         {}},
        {"ISSQN sem inscrição municipal", 55, [item](TNFe& n, auto&) { item(n).Imposto.ISSQN.cListServ = s("14.01"); },
         {"530"}},
        {"município do ISSQN errado, sem inscrição municipal", 65,
         [item](TNFe& n, auto&) { item(n).Imposto.ISSQN.cMunFG = 3550309; }, {"530", "287"}},
        {"município do ISSQN errado, com inscrição municipal", 55,
         [item](TNFe& n, auto&) {
             n.Emit.IM = s("12345678");
             item(n).Imposto.ISSQN.cMunFG = 3550309;
         },
         {"287"}},
        {"as regras de cada item, item por item", 65,
         [](TNFe& n, auto&) {
             n = nfeRegrasValida(65, 2);
             n.Det[0].Prod.NCM = s("8708");
             n.Det[1].Prod.CFOP = s("5101 ");
             n.Det[1].Prod.arma.Add().nSerie = s("S1");
         },
         {"777", "738"}},
    });
}

TEST(NFeRegras, TotaisConferemExatamenteComOsItens)
{
    const struct {
        const char* campo;
        TDecimal4 TICMSTot::*membro;
        const char* codigo;
    } campos[] = {
        {"vBC", &TICMSTot::vBC, "531"},       {"vICMS", &TICMSTot::vICMS, "532"},
        {"vICMSDeson", &TICMSTot::vICMSDeson, "795"}, {"vBCST", &TICMSTot::vBCST, "533"},
        {"vST", &TICMSTot::vST, "534"},       {"vProd", &TICMSTot::vProd, "564"},
        {"vFrete", &TICMSTot::vFrete, "535"}, {"vSeg", &TICMSTot::vSeg, "536"},
        {"vDesc", &TICMSTot::vDesc, "537"},   {"vII", &TICMSTot::vII, "601"},
        {"vIPI", &TICMSTot::vIPI, "538"},     {"vPIS", &TICMSTot::vPIS, "602"},
        {"vCOFINS", &TICMSTot::vCOFINS, "603"}, {"vOutro", &TICMSTot::vOutro, "604"},
        {"vNF", &TICMSTot::vNF, "610"},       {"vTotTrib", &TICMSTot::vTotTrib, "685"},
    };
    std::vector<CasoRegras> casos;
    for (const auto& c : campos) {
        // One ten-thousandth off is off: the comparison is exact.
        auto membro = c.membro;
        casos.push_back({c.campo, 55,
                         [membro](TNFe& n, auto&) {
                             TDecimal4& v = n.Total.ICMSTot.*membro;
                             v = TDecimal4::DeBruto(v.Bruto() + 1);
                             // The payment follows the note's total, as the program declares it.
                             n.pag[0].vPag = n.Total.ICMSTot.vNF;
                         },
                         {c.codigo}});
    }
    confereCasosRegras(casos);
}

TEST(NFeRegras, ValorDaNotaComposto)
{
    auto item = [](TNFe& n) -> TDetCollectionItem& { return n.Det[0]; };
    // Freight 10, insurance 5, other 2, IPI 10, ICMS-ST 8 and discount 7 on the part: the note is
    // worth the products and the difference given.
    auto composta = [item](TNFe& n, const char* acimaDosProdutos) {
        TProd& p = item(n).Prod;
        p.vFrete = d4Regras("10");
        p.vSeg = d4Regras("5");
        p.vOutro = d4Regras("2");
        p.vDesc = d4Regras("7");
        item(n).Imposto.IPI.vIPI = d4Regras("10");
        item(n).Imposto.ICMS.vBCST = d4Regras("120");
        item(n).Imposto.ICMS.vICMSST = d4Regras("8");
        TICMSTot& t = n.Total.ICMSTot;
        t.vFrete = d4Regras("10");
        t.vSeg = d4Regras("5");
        t.vOutro = d4Regras("2");
        t.vDesc = d4Regras("7");
        t.vIPI = d4Regras("10");
        t.vBCST = d4Regras("120");
        t.vST = d4Regras("8");
        t.vNF = maisRegras(t.vProd, acimaDosProdutos);
        n.pag[0].vPag = t.vNF;
    };
    auto desonerada = [item](TNFe& n, const char* acimaDosProdutos, bool bDeduz = false) {
        item(n).Imposto.ICMS.vICMSDeson = d4Regras("10");
        item(n).Imposto.ICMS.indDeduzDeson = bDeduz;
        n.Total.ICMSTot.vICMSDeson = d4Regras("10");
        n.Total.ICMSTot.vNF = maisRegras(n.Total.ICMSTot.vProd, acimaDosProdutos);
        n.pag[0].vPag = n.Total.ICMSTot.vNF;
    };
    auto servico = [](TNFe& n) {
        n.Emit.IM = s("12345678");
        TDetCollectionItem& sv = n.Det.Add();
        sv.Prod.nItem = 2;
        sv.Prod.NCM = s("00");
        sv.Prod.CFOP = s("5933");
        sv.Prod.vProd = d4Regras("50");
        sv.Imposto.ICMS.CST = TpcnCSTIcms::cst41;
        sv.Imposto.ISSQN.vBC = d4Regras("50");
        sv.Imposto.ISSQN.cMunFG = 3550308;
        sv.Imposto.ISSQN.cListServ = s("14.01");
        n.Total.ISSQNtot.vServ = d4Regras("50");
        n.Total.ICMSTot.vNF = maisRegras(n.Total.ICMSTot.vProd, "50");
        n.pag[0].vPag = n.Total.ICMSTot.vNF;
    };
    confereCasosRegras({
        {"todos os componentes", 55, [composta](TNFe& n, auto&) { composta(n, "28"); }, {}},
        {"total sem o ICMS-ST", 55, [composta](TNFe& n, auto&) { composta(n, "20"); }, {"610"}},
        {"FCP-ST e IPI devolvido no total em 4.00", 55,
         [composta, item](TNFe& n, auto&) {
             composta(n, "31");
             item(n).Imposto.ICMS.vFCPST = d4Regras("2");
             item(n).vIPIDevol = d4Regras("1");
             n.Total.ICMSTot.vFCPST = d4Regras("2");
             n.Total.ICMSTot.vIPIDevol = d4Regras("1");
         },
         {}},
        {"FCP-ST fora do total em 4.00", 55,
         [composta, item](TNFe& n, auto&) {
             composta(n, "28");
             item(n).Imposto.ICMS.vFCPST = d4Regras("2");
             n.Total.ICMSTot.vFCPST = d4Regras("2");
         },
         {"610"}},
        {"veículo de faturamento direto: ICMS-ST fora do total", 55,
         [composta, item](TNFe& n, auto&) {
             composta(n, "20");
             item(n).Prod.veicProd.tpOP = TpcnTipoOperacao::toFaturamentoDireto;
         },
         {}},
        // In 4.00 the relief comes off the total exactly when the item says so (indDeduzDeson).
        {"desoneração abatida do total, item que a deduz", 55, [desonerada](TNFe& n, auto&) { desonerada(n, "-10", true); }, {}},
        {"desoneração abatida do total, item que não a deduz", 55, [desonerada](TNFe& n, auto&) { desonerada(n, "-10"); },
         {"610"}},
        {"desoneração não abatida, item que a deduz", 55, [desonerada](TNFe& n, auto&) { desonerada(n, "0", true); }, {"610"}},
        {"desoneração não abatida do total", 55, [desonerada](TNFe& n, auto&) { desonerada(n, "0"); }, {}},
        {"desoneração abatida pela metade", 55, [desonerada](TNFe& n, auto&) { desonerada(n, "-5", true); }, {"610"}},
        {"importação nunca confere o total", 55,
         [item](TNFe& n, auto&) {
             item(n).Prod.CFOP = s("3102");
             n.Total.ICMSTot.vNF = d4Regras("1");
             n.pag[0].vPag = n.Total.ICMSTot.vNF;
         },
         {}},
        {"serviço fora dos produtos em nota normal", 55, [servico](TNFe& n, auto&) { servico(n); }, {}},
        // The total counts the services as ISSQNtot declares them, an exempt one with no ISSQN base too.
        {"serviço isento de ISSQN no total", 55,
         [servico](TNFe& n, auto&) {
             servico(n);
             n.Det[1].Imposto.ISSQN.vBC = d4Regras("0");
         },
         {}},
        {"serviço entre os produtos em nota de ajuste", 55,
         [servico](TNFe& n, auto&) {
             servico(n);
             n.Ide.finNFe = TpcnFinalidadeNFe::fnAjuste;
         },
         {"564", "610"}},
        {"nota sem itens com totais zerados", 55,
         [](TNFe& n, auto&) {
             n.Det.Clear();
             n.Total.ICMSTot = TICMSTot{};
             n.pag[0].vPag = TDecimal4();
         },
         {}},
        {"nota sem itens com totais", 55, [](TNFe& n, auto&) { n.Det.Clear(); },
         {"531", "532", "564", "602", "603", "610"}},
    });
}

// From layout 4.00 the cash handed over may pass the total by the change given back (vTroco),
// on an NF-e as on an NFC-e; a total paid short, a surplus without change and a change that is
// not the surplus are refused, a note of no payment (90), an adjustment or a return never for
// being short. Below 4.00 an
// NFC-e's payments still sum to its total.
TEST(NFeRegras, PagamentosETrocoDoLeiaute400)
{
    const auto troco = [](TNFe& n, const char* a_mais, const char* vTroco) {
        n.pag[0].vPag = maisRegras(n.pag[0].vPag, a_mais);
        n.pag.vTroco = d4Regras(vTroco);
    };
    std::vector<CasoRegras> casos;
    for (int modelo : {55, 65}) {
        casos.push_back({"dinheiro a mais com o troco", modelo, [troco](TNFe& n, auto&) { troco(n, "20", "20"); }, {}});
        casos.push_back({"dinheiro a mais sem troco", modelo, [troco](TNFe& n, auto&) { troco(n, "20", "0"); }, {"866"}});
        casos.push_back({"troco que não é a sobra", modelo, [troco](TNFe& n, auto&) { troco(n, "20", "19.99"); }, {"869"}});
        casos.push_back({"troco sem sobra", modelo, [troco](TNFe& n, auto&) { troco(n, "0", "5"); }, {"869"}});
        casos.push_back({"pago a menos", modelo, [troco](TNFe& n, auto&) { troco(n, "-0.01", "0"); }, {"865"}});
    }
    casos.push_back({"devolução sem pagamento", 55,
                     [](TNFe& n, auto&) {
                         n.pag[0].tPag = TpcnFormaPagamento::fpSemPagamento;
                         n.pag[0].vPag = TDecimal4();
                     },
                     {}});
    casos.push_back({"ajuste pago a menos", 55,
                     [troco](TNFe& n, auto&) {
                         n.Ide.finNFe = TpcnFinalidadeNFe::fnAjuste;
                         troco(n, "-10", "0");
                     },
                     {}});
    casos.push_back({"NFC-e 3.10 com sobra", 65,
                     [troco](TNFe& n, auto&) {
                         NFeExemploEm310(n);
                         troco(n, "20", "0");
                     },
                     {"767"}});
    confereCasosRegras(casos);
}

TEST(NFeRegras, TodasAsRegrasQueFalhamEmOrdemDeGrupos)
{
    // One failure in each group: general, NFC-e, downloader, item, totals, payment.
    TNFe nfe = nfeRegrasValida(65);
    TContextoRegrasNFe ctx = contextoRegras();
    ctx.Ambiente = TpcnTipoAmbiente::taHomologacao;
    nfe.Ide.dSaiEnt = nfe.Ide.dEmi;
    nfe.autXML.Add().CNPJCPF = s("123");
    nfe.Det[0].Prod.CFOP = s("510");
    nfe.Total.ICMSTot.vSeg = d4Regras("1");
    nfe.pag[0].vPag = maisRegras(nfe.pag[0].vPag, "-0.01");
    QString erro;
    EXPECT_FALSE(ValidarRegrasdeNegociosNFe(nfe, ctx, erro));
    EXPECT_EQ(erro.toStdString(), textoEsperadoRegras(nfe, {"252", "705", "325", "725", "536", "865"}).toStdString());
    EXPECT_TRUE(erro.startsWith(s("Erro(s) nas Regras de negócios da nota: 1234\r\n252-Rejeição: ")));
    EXPECT_TRUE(erro.endsWith(s("\r\n")));
}
