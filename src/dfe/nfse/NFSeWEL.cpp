#include "dfe/nfse/NFSeWEL.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::OnlyDigits;

QString IndicacaoEL(const QString& documento)
{
    return DocumentoNFSe(documento).size() > 11 ? QStringLiteral("2") : QStringLiteral("1");
}

// A taker without CPF or CNPJ (one abroad, as a rule) is written as the schema allows it: the
// indicator "3", not informed, over fourteen zeros, the document being required.
const QString kSemDocumentoEL = QStringLiteral("00000000000000");

// The city's name as the table gives it, without "/UF", in upper case.
QString MunicipioEL(const TEndereco& e)
{
    if (!e.xMunicipio.trimmed().isEmpty())
        return e.xMunicipio;
    bool ok = false;
    const int codigo = e.CodigoMunicipio.trimmed().toInt(&ok);
    const QString nome = CityCodeToCityName(ok ? codigo : 0);
    return nome.size() > 3 ? nome.left(nome.size() - 3).toUpper() : QString();
}

} // namespace

QString ChaveRpsEL(const QString& numero, const QString& serie)
{
    return (QString(15, QLatin1Char('0')) + OnlyDigits(numero) + serie).right(15);
}

TNFSeW_EL::TNFSeW_EL(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_EL::ObterNomeArquivo()
{
    return OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_EL::GerarXml()
{
    IniciarGeracao();
    Identificador = QStringLiteral("Id");
    Atributo = AtributoNameSpace(ServicoEnviar); // the batch carries it, not the RPS
    Gerador.wGrupo(QStringLiteral("Rps"));
    NFSe->InfID.ID = ChaveRpsEL(NFSe->IdentificacaoRps.Numero, NFSe->IdentificacaoRps.Serie);
    GerarConteudoRps();
    GerarAssinatura();
    Gerador.wGrupo(QStringLiteral("/Rps"));
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_EL::GerarConteudoRps()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Gerador.wCampoNFSe(tcStr, QStringLiteral("#1"), Identificador, 1, 15, 1, n.InfID.ID, QStringLiteral("Identificador"));
    Campo(tcStr, "#2", "LocalPrestacao", 1, 1, 1,
          n.NaturezaOperacao == TnfseNaturezaOperacao::no2 ? QStringLiteral("1") : QStringLiteral("2"),
          "Local da Prestação");
    Campo(tcStr, "#3", "IssRetido", 1, 1, 1,
          SituacaoRetidaNFSe(n.Servico.Valores.IssRetido) == TnfseSituacaoTributaria::stRetencao ? QStringLiteral("2") : QStringLiteral("1"),
          "ISS Retido");
    Campo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de Emissão");
    GerarIdentificacaoRps("IdentificacaoRps", n.IdentificacaoRps);
    GerarDadosPrestador();
    GerarDadosTomador();
    if (!n.IntermediarioServico.RazaoSocial.isEmpty() || !n.IntermediarioServico.CpfCnpj.isEmpty())
        GerarIntermediarioServico();
    GerarServicos();
    GerarValores();
    if (!n.RpsSubstituido.Numero.isEmpty())
        GerarIdentificacaoRps("RpsSubstituido", n.RpsSubstituido);
    Campo(tcStr, "#12", "Observacao", 1, 255, 0, n.OutrasInformacoes, "Observação");
    Campo(tcStr, "#13", "Status", 1, 1, 1, StatusRPSToCode(n.Status), "Status");
}

void TNFSeW_EL::GerarIdentificacaoRps(const char* grupo, const TIdentificacaoRps& r)
{
    using namespace perfil;
    Grupo(grupo);
    Campo(tcStr, "#5", "Numero", 1, 15, 1, OnlyDigits(r.Numero), "Número do RPS");
    Campo(tcStr, "#6", "Serie", 1, 5, 1, r.Serie, "Série do RPS");
    Campo(tcStr, "#7", "Tipo", 1, 1, 1, TipoRPSToCode(r.Tipo), "Tipo do RPS");
    Grupo(QLatin1Char('/') + QLatin1String(grupo));
}

void TNFSeW_EL::GerarEndereco(const TEndereco& e)
{
    using namespace perfil;
    Grupo("Endereco");
    Campo(tcStr, "#20", "LogradouroTipo", 1, 125, 0, e.TipoLogradouro, "Tipo do Logradouro");
    Campo(tcStr, "#21", "Logradouro", 1, 125, 0, e.Endereco, "Logradouro");
    Campo(tcStr, "#22", "LogradouroNumero", 1, 10, 0, e.Numero, "Número");
    Campo(tcStr, "#23", "LogradouroComplemento", 1, 60, 0, e.Complemento, "Complemento");
    Campo(tcStr, "#24", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
    Campo(tcStr, "#25", "CodigoMunicipio", 7, 7, 0, OnlyDigits(e.CodigoMunicipio), "Código do Município");
    // The schema requires the city's name; abroad the table has none.
    const QString municipio = MunicipioEL(e);
    Campo(tcStr, "#26", "Municipio", 1, 100, 0,
          municipio.isEmpty() && e.UF.trimmed() == QLatin1String("EX") ? QStringLiteral("EXTERIOR") : municipio,
          "Município");
    Campo(tcStr, "#27", "Uf", 2, 2, 0, e.UF, "UF");
    Campo(tcStr, "#28", "Cep", 8, 8, 0, OnlyDigits(e.CEP), "CEP");
    Grupo("/Endereco");
}

void TNFSeW_EL::GerarDadosPrestador()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosPrestador& p = n.PrestadorServico;
    Grupo("DadosPrestador");
    Grupo("IdentificacaoPrestador");
    Campo(tcStr, "#8", "CpfCnpj", 11, 14, 1, DocumentoNFSe(n.Prestador.Cnpj), "CPF/CNPJ do Prestador");
    Campo(tcStr, "#9", "IndicacaoCpfCnpj", 1, 1, 1, QStringLiteral("2"), "Indicação do CPF/CNPJ");
    Campo(tcStr, "#10", "InscricaoMunicipal", 1, 15, 0, n.Prestador.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IdentificacaoPrestador");
    Campo(tcStr, "#11", "RazaoSocial", 1, 115, 0, p.RazaoSocial, "Razão Social do Prestador");
    Campo(tcStr, "#12", "NomeFantasia", 1, 115, 0, p.NomeFantasia, "Nome Fantasia do Prestador");
    Campo(tcStr, "#13", "IncentivadorCultural", 1, 1, 1, SimNaoToCode(n.IncentivadorCultural), "Incentivador Cultural");
    Campo(tcStr, "#14", "OptanteSimplesNacional", 1, 1, 1, SimNaoToCode(n.OptanteSimplesNacional),
          "Optante pelo Simples Nacional");
    Campo(tcStr, "#15", "NaturezaOperacao", 1, 1, 1, NaturezaOperacaoToCode(n.NaturezaOperacao), "Natureza da Operação");
    Campo(tcStr, "#16", "RegimeEspecialTributacao", 1, 1, 0, RegimeEspecialTributacaoToCode(n.RegimeEspecialTributacao),
          "Regime Especial de Tributação");
    GerarEndereco(p.Endereco);
    Grupo("Contato");
    Campo(tcStr, "#17", "Telefone", 1, 11, 0, OnlyDigits(p.Contato.Telefone), "Telefone");
    Campo(tcStr, "#18", "Email", 1, 80, 1, p.Contato.Email, "E-mail");
    Grupo("/Contato");
    Grupo("/DadosPrestador");
}

void TNFSeW_EL::GerarDadosTomador()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    Grupo("DadosTomador");
    Grupo("IdentificacaoTomador");
    const QString documento = DocumentoNFSe(t.IdentificacaoTomador.CpfCnpj);
    Campo(tcStr, "#30", "CpfCnpj", 11, 14, 1, documento.isEmpty() ? kSemDocumentoEL : documento, "CPF/CNPJ do Tomador");
    Campo(tcStr, "#31", "IndicacaoCpfCnpj", 1, 1, 1, documento.isEmpty() ? QStringLiteral("3") : IndicacaoEL(documento),
          "Indicação do CPF/CNPJ");
    Campo(tcStr, "#32", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal,
          "Inscrição Municipal");
    Grupo("/IdentificacaoTomador");
    Campo(tcStr, "#33", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social do Tomador");
    Campo(tcStr, "#34", "NomeFantasia", 1, 115, 0, t.RazaoSocial, "Nome Fantasia do Tomador");
    GerarEndereco(t.Endereco);
    Grupo("Contato");
    Campo(tcStr, "#35", "Telefone", 1, 11, 0, OnlyDigits(t.Contato.Telefone), "Telefone");
    Campo(tcStr, "#36", "Email", 1, 80, 1, t.Contato.Email, "E-mail");
    Grupo("/Contato");
    Grupo("/DadosTomador");
}

void TNFSeW_EL::GerarIntermediarioServico()
{
    using namespace perfil;
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    // The name the family's schema gives the group.
    Grupo("IdentificacaoIntermediario");
    Campo(tcStr, "#40", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social do Intermediário");
    Campo(tcStr, "#41", "CpfCnpj", 14, 14, 1, OnlyDigits(i.CpfCnpj), "CPF/CNPJ do Intermediário");
    Campo(tcStr, "#42", "IndicacaoCpfCnpj", 1, 1, 1, IndicacaoEL(i.CpfCnpj), "Indicação do CPF/CNPJ");
    Campo(tcStr, "#43", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IdentificacaoIntermediario");
}

void TNFSeW_EL::GerarServicos()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    Grupo("Servicos");
    // The schema wants at least one service: a note without items goes as one of its own values.
    TItemServicoCollection daNota;
    if (s.ItemServico.Count() == 0) {
        TItemServicoCollectionItem& it = daNota.Add();
        it.Quantidade = TDecimal4::DeBruto(10000);
        // Within the element's 255 characters, the last line (the approximate taxes') kept whole.
        QString d = s.Discriminacao;
        if (d.size() > 255) {
            const qsizetype q = d.lastIndexOf(QLatin1Char('\r'));
            const QString fim = q >= 0 && d.size() - q < 255 ? d.mid(q) : QString();
            d = d.left(255 - fim.size()) + fim;
        }
        it.Discriminacao = d;
        it.Aliquota = s.Valores.Aliquota;
        it.ValorUnitario = it.ValorServicos = s.Valores.ValorServicos;
        it.ValorIss = s.Valores.ValorIss;
    }
    const TItemServicoCollection& itens = s.ItemServico.Count() == 0 ? daNota : s.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& it = itens[i];
        Grupo("Servico");
        Campo(tcStr, "#50", "CodigoCnae", 1, 7, 0, s.CodigoCnae, "Código CNAE");
        Campo(tcStr, "#51", "CodigoServico116", 1, 5, 1, s.ItemListaServico, "Código do Serviço na LC 116");
        Campo(tcStr, "#52", "CodigoServicoMunicipal", 1, 20, 1, s.CodigoTributacaoMunicipio,
              "Código do Serviço no Município");
        // Two decimals (tsValor2), so half an hour of labour is not written as 0 or 1.
        Campo(tcDe2, "#53", "Quantidade", 1, 15, 1, ValorDe(it.Quantidade), "Quantidade");
        Campo(tcStr, "#54", "Unidade", 1, 20, 1, QStringLiteral("UN"), "Unidade");
        Campo(tcStr, "#55", "Descricao", 1, 255, 1, it.Discriminacao, "Descrição");
        // A fraction of four decimals (tsAliquota): 2,5 % is 0.025, not 0.03.
        Campo(tcDe4, "#56", "Aliquota", 1, 6, 1, ValorDe(it.Aliquota) / 100.0, "Alíquota");
        Campo(tcDe2, "#57", "ValorServico", 1, 15, 1, ValorDe(it.ValorServicos), "Valor do Serviço");
        Campo(tcDe2, "#58", "ValorIssqn", 1, 15, 1, ValorDe(it.ValorIss), "Valor do ISSQN");
        Campo(tcDe2, "#59", "ValorDesconto", 1, 15, 0, ValorDe(it.ValorDeducoes), "Valor do Desconto");
        Grupo("/Servico");
    }
    Grupo("/Servicos");
}

void TNFSeW_EL::GerarValores()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    Grupo("Valores");
    Campo(tcDe2, "#60", "ValorServicos", 1, 15, 1, ValorDe(v.ValorServicos), "Valor dos Serviços");
    Campo(tcDe2, "#61", "ValorDeducoes", 1, 15, 0, ValorDe(v.ValorDeducoes), "Valor das Deduções");
    Campo(tcDe2, "#62", "ValorPis", 1, 15, 0, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#63", "ValorCofins", 1, 15, 0, ValorDe(v.ValorCofins), "Valor da COFINS");
    Campo(tcDe2, "#64", "ValorInss", 1, 15, 0, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#65", "ValorIr", 1, 15, 0, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#66", "ValorCsll", 1, 15, 0, ValorDe(v.ValorCsll), "Valor da CSLL");
    Campo(tcDe2, "#67", "ValorIss", 1, 15, 0, ValorDe(v.ValorIss), "Valor do ISS");
    // Five characters do not hold an amount with its decimals above 99.99.
    Campo(tcDe2, "#68", "ValorOutrasRetencoes", 1, 15, 0, ValorDe(v.OutrasRetencoes), "Outras Retenções");
    Campo(tcDe2, "#69", "ValorLiquidoNfse", 1, 15, 0, ValorDe(v.ValorLiquidoNfse), "Valor Líquido");
    // The withheld ISS, never the ISS of a note whose ISS the issuer collects itself.
    Campo(tcDe2, "#70", "ValorIssRetido", 1, 15, 0, ValorDe(v.ValorIssRetido), "Valor do ISS Retido");
    Grupo("/Valores");
}

} // namespace zvnfs
