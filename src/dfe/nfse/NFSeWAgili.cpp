#include "dfe/nfse/NFSeWAgili.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::OnlyDigits;

bool TomadorVazioAgili(const TDadosTomador& t)
{
    return t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && t.Endereco.Endereco.isEmpty() &&
           t.Contato.Telefone.isEmpty() && t.Contato.Email.isEmpty();
}

QString IssRetidoAgili(const TValores& v)
{
    return SituacaoRetidaNFSe(v.IssRetido) == TnfseSituacaoTributaria::stRetencao ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString SimNaoToAgiliCode(TnfseSimNao t)
{
    return t == TnfseSimNao::snSim ? QStringLiteral("1") : QStringLiteral("0");
}

QString FormatarCnae(const QString& cnae)
{
    const QString d = OnlyDigits(cnae);
    if (d.size() != 7)
        return d;
    return d.left(2) + QLatin1Char('.') + d.mid(2, 1) + QLatin1Char('.') + d.mid(3, 1) + QLatin1Char('-') +
           d.mid(4, 1) + QLatin1Char('.') + d.mid(5, 2);
}

QString ItemLei116Agili(const QString& codigo)
{
    bool ok = false;
    const qint64 n = OnlyDigits(codigo).toLongLong(&ok);
    QString t = QString::number(ok ? n : 0);
    if (t.size() > 2)
        t.insert(t.size() - 2, QLatin1Char('.'));
    return t;
}

TNFSeW_Agili::TNFSeW_Agili(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_Agili::ObterNomeArquivo()
{
    return OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_Agili::GerarXml()
{
    IniciarGeracao();
    Atributo = AtributoNameSpace(ServicoEnviar);
    Gerador.wGrupo(QStringLiteral("Rps") + Atributo);
    NFSe->InfID.ID = OnlyDigits(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
    GerarDeclaracao();
    GerarAssinatura();
    Gerador.wGrupo(QStringLiteral("/Rps"));
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_Agili::GerarCpfCnpj(const QString& documento)
{
    using namespace perfil;
    const QString d = OnlyDigits(documento);
    Grupo("CpfCnpj");
    if (d.size() > 11)
        Campo(tcStr, "", "Cnpj", 14, 14, 1, d, "CNPJ");
    else
        Campo(tcStr, "", "Cpf", 11, 11, 1, d, "CPF");
    Grupo("/CpfCnpj");
}

// The codes are two characters where the provider's files allow one; their limits here fit them.
void TNFSeW_Agili::GerarCodigo(const char* grupo, const QString& codigo)
{
    using namespace perfil;
    Grupo(grupo);
    Campo(tcStr, "", "Codigo", 1, 2, 1, codigo, "Código");
    Grupo(QLatin1Char('/') + QLatin1String(grupo));
}

void TNFSeW_Agili::GerarDeclaracao()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    Grupo("InfDeclaracaoPrestacaoServico");
    if (V1()) {
        GerarIdentificacaoPrestador();
        Campo(tcStr, "", "NfseSubstituida", 1, 15, 0, OnlyDigits(n.NfseSubstituida), "NFS-e Substituída");
        GerarRps();
    } else {
        GerarRps();
        GerarIdentificacaoPrestador();
    }
    GerarDadosTomador();
    GerarIntermediario();
    GerarConstrucaoCivil();
    GerarRegimeEspecialTributacao();
    Campo(tcStr, "", "OptanteSimplesNacional", 1, 1, 1, SimNaoToAgiliCode(n.OptanteSimplesNacional),
          "Optante pelo Simples Nacional");
    if (V1()) {
        Campo(tcStr, "", "OptanteMEISimei", 1, 1, 1, QStringLiteral("0"), "Optante MEI/SIMEI");
        Campo(tcStr, "", "ISSQNRetido", 1, 1, 1, IssRetidoAgili(s.Valores), "ISSQN Retido");
    } else {
        Campo(tcStr, "", "IssRetido", 1, 1, 1, IssRetidoAgili(s.Valores), "ISS Retido");
    }
    GerarResponsavelRetencao();
    Campo(tcStr, "", "CodigoAtividadeEconomica", 1, 140, 1, V1() ? FormatarCnae(s.CodigoCnae) : s.CodigoCnae,
          "Código da Atividade Econômica");
    if (VersaoNFSe == TVersaoNFSe::ve200)
        Campo(tcStr, "", "CodigoCnae", 1, 15, 0, OnlyDigits(s.CodigoCnae), "Código CNAE");
    GerarExigibilidade();
    Campo(tcStr, "", "BeneficioProcesso", 1, 30, 0, s.NumeroProcesso, "Benefício do Processo");
    if (V1()) {
        Gerador.wGrupo(QStringLiteral("MunicipioIncidencia"));
        Campo(tcInt, "", "CodigoMunicipioIBGE", 7, 7, 1, s.MunicipioIncidencia, "Município de Incidência");
        Gerador.wGrupo(QStringLiteral("/MunicipioIncidencia"));
    } else {
        Campo(tcStr, "", "MunicipioIncidencia", 7, 7, 1, QString::number(s.MunicipioIncidencia),
              "Município de Incidência");
    }
    GerarValores();
    GerarListaServico();
    if (V1())
        Campo(tcStr, "", "Versao", 4, 4, 1, QStringLiteral("1.00"), "Versão");
    Grupo("/InfDeclaracaoPrestacaoServico");
}

void TNFSeW_Agili::GerarRps()
{
    using namespace perfil;
    if (!Identificador.isEmpty())
        Grupo(QStringLiteral("Rps ") + Identificador + QStringLiteral("=\"rps") + NFSe->InfID.ID + QLatin1Char('"'));
    else
        Grupo("Rps");
    GerarIdentificacaoRps();
    Campo(tcDat, "", "DataEmissao", 10, 10, 1, NFSe->DataEmissao, "Data de emissão");
    Grupo("/Rps");
}

void TNFSeW_Agili::GerarIdentificacaoRps()
{
    using namespace perfil;
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    Grupo("IdentificacaoRps");
    Campo(tcStr, "", "Numero", 1, 15, 1, OnlyDigits(r.Numero), "Número do RPS");
    Campo(tcStr, "", "Serie", 1, 5, 1, r.Serie, "Série do RPS");
    Campo(tcStr, "", "Tipo", 1, 2, 1, V1() ? TipoRPSToAgiliCode(r.Tipo) : TipoRPSToCode(r.Tipo), "Tipo do RPS");
    Grupo("/IdentificacaoRps");
}

void TNFSeW_Agili::GerarIdentificacaoPrestador()
{
    using namespace perfil;
    const TIdentificacaoPrestador& p = NFSe->Prestador;
    Grupo("IdentificacaoPrestador");
    Campo(tcStr, "", "ChaveDigital", 32, 32, 1, p.ChaveAcesso, "Chave Digital");
    GerarCpfCnpj(p.Cnpj);
    Campo(tcStr, "", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IdentificacaoPrestador");
}

void TNFSeW_Agili::GerarDadosTomador()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    if (TomadorVazioAgili(t)) {
        Campo(tcStr, "", "Tomador", 0, 1, 1, QString(), "Tomador");
        return;
    }
    const bool exterior = e.UF == QLatin1String("EX");
    Grupo("DadosTomador");
    if (!exterior) {
        Grupo("IdentificacaoTomador");
        GerarCpfCnpj(t.IdentificacaoTomador.CpfCnpj);
        Campo(tcStr, "", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal,
              "Inscrição Municipal do Tomador");
        Grupo("/IdentificacaoTomador");
    }
    Campo(tcStr, "", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social do Tomador");
    if (!exterior) {
        Campo(tcStr, "", "LocalEndereco", 1, 1, 1, QStringLiteral("1"), "Local do Endereço");
        Grupo("Endereco");
        Campo(tcStr, "", "TipoLogradouro", 1, V1() ? 120 : 30, 1, e.TipoLogradouro, "Tipo do Logradouro");
        Campo(tcStr, "", "Logradouro", 1, 120, 1, e.Endereco, "Logradouro");
        Campo(tcStr, "", "Numero", 1, V1() ? 10 : 15, V1() ? 0 : 1, e.Numero, "Número");
        Campo(tcStr, "", "Complemento", 1, V1() ? 300 : 30, 0, e.Complemento, "Complemento");
        Campo(tcStr, "", "Bairro", 1, V1() ? 120 : 30, 0, e.Bairro, "Bairro");
        if (V1()) {
            Grupo("Municipio");
            Campo(tcStr, "", "CodigoMunicipioIBGE", 7, 7, 0, OnlyDigits(e.CodigoMunicipio), "Código do Município");
            Campo(tcStr, "", "Descricao", 1, 300, 0, e.xMunicipio, "Município");
            Campo(tcStr, "", "Uf", 2, 2, 0, e.UF, "UF");
            Grupo("/Municipio");
            Grupo("Pais");
            Campo(tcStr, "", "CodigoPaisBacen", 4, 4, 1, QString::number(e.CodigoPais), "Código do País");
            Campo(tcStr, "", "Descricao", 0, 300, 0, e.xPais, "País");
            Grupo("/Pais");
        } else {
            Campo(tcStr, "", "CodigoMunicipio", 7, 7, 0, OnlyDigits(e.CodigoMunicipio), "Código do Município");
            Campo(tcStr, "", "Uf", 2, 2, 0, e.UF, "UF");
            Campo(tcStr, "", "CodigoPais", 4, 4, 1, QString::number(e.CodigoPais), "Código do País");
        }
        Campo(tcStr, "", "Cep", 8, 8, 0, OnlyDigits(e.CEP), "CEP");
        Grupo("/Endereco");
    } else {
        Campo(tcStr, "", "LocalEndereco", 1, 1, 1, QStringLiteral("2"), "Local do Endereço");
        Grupo("EnderecoExterior");
        Campo(tcStr, "", "Descricao", 1, 125, 0, e.Endereco, "Endereço no Exterior");
        Grupo("Pais");
        Campo(tcStr, "", "CodigoPaisBacen", 4, 4, 1, QString::number(e.CodigoPais), "Código do País");
        Campo(tcStr, "", "Descricao", 0, 300, 0, e.xPais, "País");
        Grupo("/Pais");
        Grupo("/EnderecoExterior");
    }
    if (!t.Contato.Telefone.isEmpty() || !t.Contato.Email.isEmpty()) {
        Grupo("Contato");
        if (V1()) {
            Campo(tcStr, "", "Telefone", 1, 14, 0, t.Contato.Telefone, "Telefone");
            Campo(tcStr, "", "Email", 1, 300, 0, t.Contato.Email, "E-mail");
        } else {
            Campo(tcStr, "", "Telefone", 1, 11, 0, OnlyDigits(t.Contato.Telefone), "Telefone");
            Campo(tcStr, "", "Email", 1, 120, 0, t.Contato.Email, "E-mail");
        }
        Grupo("/Contato");
    }
    Grupo("/DadosTomador");
}

void TNFSeW_Agili::GerarIntermediario()
{
    using namespace perfil;
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty())
        return;
    Grupo("IdentificacaoIntermediario");
    GerarCpfCnpj(i.CpfCnpj);
    Campo(tcStr, "", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal do Intermediário");
    Grupo("/IdentificacaoIntermediario");
    Campo(tcStr, "", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social do Intermediário");
}

void TNFSeW_Agili::GerarConstrucaoCivil()
{
    using namespace perfil;
    const TDadosConstrucaoCivil& o = NFSe->ConstrucaoCivil;
    if (o.CodigoObra.isEmpty())
        return;
    Campo(tcStr, "", "CodigoObra", 1, 15, 1, o.CodigoObra, "Código da Obra");
    Campo(tcStr, "", "Art", 1, 15, 1, o.Art, "ART");
}

void TNFSeW_Agili::GerarRegimeEspecialTributacao()
{
    using namespace perfil;
    if (V1())
        GerarCodigo("RegimeEspecialTributacao", RegimeEspecialTributacaoToAgiliCode(NFSe->RegimeEspecialTributacao));
    else
        Campo(tcStr, "", "RegimeEspecialTributacao", 1, 1, 1,
              RegimeEspecialTributacaoToCode(NFSe->RegimeEspecialTributacao), "Regime Especial de Tributação");
}

void TNFSeW_Agili::GerarResponsavelRetencao()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    if (V1()) {
        Grupo("ResponsavelISSQN");
        Campo(tcStr, "", "Codigo", 1, 2, 0, QStringLiteral("-3"), "Código");
        Grupo("/ResponsavelISSQN");
    } else if (s.Valores.IssRetido != TnfseSituacaoTributaria::stNormal) {
        Campo(tcStr, "", "ResponsavelRetencao", 1, 1, 0, ResponsavelRetencaoToCode(s.ResponsavelRetencao),
              "Responsável pela Retenção");
    }
}

void TNFSeW_Agili::GerarExigibilidade()
{
    using namespace perfil;
    if (V1())
        GerarCodigo("ExigibilidadeISSQN", ExigibilidadeISSToAgiliCode(NFSe->Servico.ExigibilidadeISS));
    else
        Campo(tcStr, "", "ExigibilidadeIss", 1, 1, 1, ExigibilidadeISSToCode(NFSe->Servico.ExigibilidadeISS),
              "Exigibilidade do ISS");
}

void TNFSeW_Agili::GerarValores()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    Campo(tcDe2, "", "ValorServicos", 1, 15, 1, ValorDe(v.ValorServicos), "Valor dos Serviços");
    Campo(tcDe2, "", "ValorDescontos", 1, 15, 1, ValorDe(v.DescontoIncondicionado), "Valor dos Descontos");
    Campo(tcDe2, "", "ValorPis", 1, 15, 1, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "", "ValorCofins", 1, 15, 1, ValorDe(v.ValorCofins), "Valor da COFINS");
    Campo(tcDe2, "", "ValorInss", 1, 15, 1, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "", V1() ? "ValorIrrf" : "ValorIr", 1, 15, 1, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "", "ValorCsll", 1, 15, 1, ValorDe(v.ValorCsll), "Valor da CSLL");
    Campo(tcDe2, "", "ValorOutrasRetencoes", 1, 15, 1, ValorDe(v.OutrasRetencoes), "Outras Retenções");
    if (V1()) {
        Campo(tcDe2, "", "ValorBaseCalculoISSQN", 1, 15, 0, ValorDe(v.BaseCalculo), "Base de Cálculo do ISSQN");
        Campo(tcDe2, "", "AliquotaISSQN", 1, 5, 0, ValorDe(v.Aliquota), "Alíquota do ISSQN");
        Campo(tcDe2, "", "ValorISSQNCalculado", 1, 15, 0, ValorDe(v.ValorIss), "ISSQN Calculado");
        if (NFSe->OptanteSimplesNacional == TnfseSimNao::snNao)
            Campo(tcDe2, "", "ValorISSQNRecolher", 1, 15, 0, ValorDe(v.ValorIss), "ISSQN a Recolher");
    } else {
        Campo(tcDe2, "", "ValorBaseCalculoIss", 1, 15, 0, ValorDe(v.BaseCalculo), "Base de Cálculo do ISS");
        Campo(tcDe2, "", "Aliquota", 1, 5, 0, ValorDe(v.Aliquota), "Alíquota");
        Campo(tcDe2, "", "ValorIss", 1, 15, 0, ValorDe(v.ValorIss), "Valor do ISS");
    }
    Campo(tcDe2, "", "ValorDeducaoConstCivil", 1, 15, 1, 0.0, "Dedução da Construção Civil");
    Campo(tcDe2, "", "ValorLiquido", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Líquido");
    if (V1())
        Campo(tcStr, "", "Observacao", 1, 4000, 0, NFSe->OutrasInformacoes, "Observação");
}

void TNFSeW_Agili::GerarListaServico()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    Grupo("ListaServico");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("DadosServico");
        Campo(tcStr, "", "Discriminacao", 1, 2000, 1, ComQuebras(it.Discriminacao), "Discriminação");
        if (V1()) {
            // A formatted CNAE has 11 characters where the provider's files allow 7.
            Campo(tcStr, "", "CodigoCnae", 1, 11, 0, FormatarCnae(s.CodigoCnae), "Código CNAE");
            Campo(tcStr, "", "ItemLei116", 1, 140, 1, ItemLei116Agili(it.CodLCServ), "Item da LC 116");
            Campo(tcDe4, "", "Quantidade", 1, 17, 1, ValorDe(it.Quantidade), "Quantidade");
        } else {
            Campo(tcStr, "", "ItemLei116", 1, 15, 0, ItemLei116Agili(it.CodLCServ), "Item da LC 116");
            Campo(tcDe2, "", "Quantidade", 1, 17, 1, ValorDe(it.Quantidade), "Quantidade");
        }
        Campo(tcDe2, "", "ValorServico", 1, 15, 1, ValorDe(it.ValorUnitario), "Valor do Serviço");
        Campo(tcDe2, "", "ValorDesconto", 1, 15, 1, ValorDe(it.DescontoIncondicionado), "Valor do Desconto");
        Grupo("/DadosServico");
    }
    Grupo("/ListaServico");
}

} // namespace zvnfs
