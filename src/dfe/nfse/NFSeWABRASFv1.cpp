#include "dfe/nfse/NFSeWABRASFv1.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"

#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::OnlyDigits;

// How the rate is written: the model keeps a percentage.
enum class TAliquotaV1 { De4, De4Obrigatoria, De4Fracao, De4Recife, De2, De2Centesimos };

// What sets a provider of the layout apart; every other provider has the plain ABRASF form.
struct TPerfilV1 {
    enum class TSchema { DefTipos, ServicoEnviar, Nenhum } schema = TSchema::DefTipos;
    bool rpsSemNameSpace = false;      // Rps carries no xmlns
    bool idComRPS = false;              // InfID.ID is "RPS" + the number's digits
    bool idInfRpsNumero = false;        // the InfRps identifier holds the bare number
    bool outrasInformacoes = false;     // OutrasInformacoes in the header
    bool outrasAntesDoStatus = false;   // ... before Status, where the family's schema puts it
    bool semRegime = false;             // RegimeEspecialTributacao never written
    bool semSimplesIncentivo = false;   // no OptanteSimplesNacional nor IncentivadorCultural
    bool valoresObrigatorios = false;   // deductions and federal taxes always written
    bool issRetidoAoFim = false;        // ValorIssRetido after ValorLiquidoNfse
    bool condicionadoPrimeiro = false;  // DescontoCondicionado before DescontoIncondicionado
    bool outrasRetencoesObrigatorias = false;
    bool baseObrigatoria = false;
    bool nfseBrasil = false;            // its own order of codes, no base, no net value, contact inline
    TAliquotaV1 aliquota = TAliquotaV1::De4;
    bool itemSoDigitos = false;
    bool semCnaeTributacao = false;     // proPublica: no codes, the remarks in the service
    bool municipioPrestacao = false;    // proISSNET's MunicipioPrestacaoServico, Cidade/Estado, CpfCnpj of the issuer
    bool itensServico = false;          // proSimplISS's items
    bool identificacaoTomadorSempre = false;
    bool inscricaoEstadualTomador = false;
    bool condicaoPagamento = false;     // proBetha's payment condition
};

TPerfilV1 PerfilV1(perfil::P p)
{
    using namespace perfil;
    TPerfilV1 f;
    if (Em(p, {P::proProdemge, P::proBHISS, P::proNatal, P::proPronim, P::proNFSeBrasil, P::proTinus}))
        f.schema = TPerfilV1::TSchema::ServicoEnviar;
    else if (p == P::proWebISS)
        f.schema = TPerfilV1::TSchema::Nenhum;
    f.rpsSemNameSpace = Em(p, {P::proBetha, P::proNFSeBrasil});
    f.idComRPS = Em(p, {P::proRecife, P::proSalvador});
    f.nfseBrasil = p == P::proNFSeBrasil;
    f.idInfRpsNumero = f.semSimplesIncentivo = f.outrasRetencoesObrigatorias = f.nfseBrasil;
    f.outrasInformacoes = Em(p, {P::proBetha, P::proSimplISS, P::proFISSLEX});
    f.outrasAntesDoStatus = p == P::proBetha;
    f.semRegime = Em(p, {P::proPublica, P::proDBSeller});
    f.valoresObrigatorios = Em(p, {P::proISSNET, P::proGINFES, P::proRecife, P::proPronim, P::proNFSeBrasil});
    // Where the families' schemas put them: Pronim's keeps ValorIssRetido after ValorIss.
    f.issRetidoAoFim = Em(p, {P::proBetha, P::proGovBR});
    f.condicionadoPrimeiro = p == P::proBetha;
    f.outrasRetencoesObrigatorias = f.outrasRetencoesObrigatorias || p == P::proPronim;
    f.baseObrigatoria = p == P::proPronim;
    if (Em(p, {P::proISSNET, P::proWebISS, P::proGovBR, P::proPronim}))
        f.aliquota = TAliquotaV1::De4Obrigatoria;
    else if (Em(p, {P::proGINFES, P::proRJ, P::proPublica}))
        f.aliquota = TAliquotaV1::De4Fracao;
    else if (p == P::proRecife)
        f.aliquota = TAliquotaV1::De4Recife;
    else if (p == P::proSimplISS)
        f.aliquota = TAliquotaV1::De2;
    else if (f.nfseBrasil)
        f.aliquota = TAliquotaV1::De2Centesimos;
    f.itemSoDigitos = Em(p, {P::proISSNET, P::proWebISS, P::proAbaco, P::proBetha, P::proRecife, P::proIssCuritiba});
    f.semCnaeTributacao = p == P::proPublica;
    f.municipioPrestacao = p == P::proISSNET;
    f.itensServico = p == P::proSimplISS;
    f.identificacaoTomadorSempre = Em(p, {P::proISSNET, P::proSimplISS});
    f.inscricaoEstadualTomador = Em(p, {P::proBetha, P::proSimplISS});
    f.condicaoPagamento = p == P::proBetha;
    return f;
}

} // namespace

TNFSeW_ABRASFv1::TNFSeW_ABRASFv1(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_ABRASFv1::ObterNomeArquivo()
{
    return OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

QString TNFSeW_ABRASFv1::Municipio(const char* ID, const char* TAG, const QString& codigo)
{
    if (!codigo.trimmed().startsWith(QLatin1Char('-')))
        return OnlyDigits(codigo);
    Gerador.wAlerta(QLatin1String(ID), Gerador.Prefixo + QLatin1String(TAG), QStringLiteral("Código do Município"),
                    QStringLiteral("Município desconhecido [") + codigo.trimmed() + QLatin1Char(']'));
    return {};
}

int TNFSeW_ABRASFv1::Municipio(const char* ID, const char* TAG, int codigo)
{
    return codigo < 0 ? Municipio(ID, TAG, QString::number(codigo)).toInt() : codigo;
}

bool TNFSeW_ABRASFv1::ConcluirGeracao()
{
    GerarAssinatura();
    Gerador.wGrupo(QStringLiteral("/Rps"));
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TNFSeW_ABRASFv1::GerarXml()
{
    const TPerfilV1 f = PerfilV1(Provedor);
    IniciarGeracao();
    Atributo = AtributoNameSpace(f.schema == TPerfilV1::TSchema::ServicoEnviar ? ServicoEnviar
                                 : f.schema == TPerfilV1::TSchema::Nenhum     ? QString()
                                                                              : DefTipos);
    Gerador.wGrupo(f.rpsSemNameSpace ? QStringLiteral("Rps") : QStringLiteral("Rps") + Atributo);
    const QString digitos = OnlyDigits(NFSe->IdentificacaoRps.Numero);
    NFSe->InfID.ID = f.idComRPS ? QStringLiteral("RPS") + digitos : digitos + NFSe->IdentificacaoRps.Serie;
    GerarInfRps();
    return ConcluirGeracao();
}

void TNFSeW_ABRASFv1::GerarInfRps()
{
    using namespace perfil;
    const TPerfilV1 f = PerfilV1(Provedor);
    TNFSe& n = *NFSe;
    if (!Identificador.isEmpty())
        Grupo(QStringLiteral("InfRps ") + Identificador + QStringLiteral("=\"") +
              (f.idInfRpsNumero ? n.IdentificacaoRps.Numero : n.InfID.ID) + QLatin1Char('"'));
    else
        Grupo("InfRps");
    GerarIdentificacaoRps();
    Campo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
    // Up to three characters: the list holds the two- and three-digit natures some cities use.
    Campo(tcStr, "#5", "NaturezaOperacao", 1, 3, 1, NaturezaOperacaoToCode(n.NaturezaOperacao),
          "Indicador de Natureza de Operação");
    if (const QString regime = RegimeEspecialNoLeiauteNFSe(Provedor, n.RegimeEspecialTributacao); !regime.isEmpty() && !f.semRegime)
        Campo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0, regime, "Regime Especial de Tributação do ISSQN");
    if (!f.semSimplesIncentivo) {
        Campo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, SimNaoToCode(n.OptanteSimplesNacional),
              "Indicador do Optante pelo Simples Nacional");
        Campo(tcStr, "#8", "IncentivadorCultural", 1, 1, 1, SimNaoToCode(n.IncentivadorCultural),
              "Indicador de Incentivador Cultural");
    }
    const auto outras = [&] {
        Campo(tcStr, "#11", "OutrasInformacoes", 1, 255, 0, n.OutrasInformacoes, "Outras Informações");
    };
    if (f.outrasInformacoes && f.outrasAntesDoStatus)
        outras();
    Campo(tcStr, "#9", "Status", 1, 1, 1, StatusRPSToCode(n.Status), "Indicador de Status");
    if (f.outrasInformacoes && !f.outrasAntesDoStatus)
        outras();
    GerarRpsSubstituido();
    GerarServico();
    GerarPrestador();
    GerarTomador();
    GerarIntermediarioServico();
    GerarConstrucaoCivil();
    if (f.condicaoPagamento)
        GerarCondicaoPagamento();
    Grupo("/InfRps");
}

void TNFSeW_ABRASFv1::GerarIdentificacaoRps()
{
    GerarIdentificacao(NFSe->IdentificacaoRps, false);
}

void TNFSeW_ABRASFv1::GerarRpsSubstituido()
{
    if (!NFSe->RpsSubstituido.Numero.isEmpty())
        GerarIdentificacao(NFSe->RpsSubstituido, true);
}

void TNFSeW_ABRASFv1::GerarIdentificacao(const TIdentificacaoRps& r, bool substituido)
{
    using namespace perfil;
    Grupo(substituido ? "RpsSubstituido" : "IdentificacaoRps");
    Campo(tcStr, substituido ? "#10" : "#1", "Numero", 1, 15, 1, OnlyDigits(r.Numero),
          substituido ? "Numero do RPS Substituido" : "Numero do RPS");
    Campo(tcStr, substituido ? "#11" : "#2", "Serie", 1, 5, 1, r.Serie,
          substituido ? "Serie do RPS Substituido" : "Serie do RPS");
    Campo(tcStr, substituido ? "#12" : "#3", "Tipo", 1, 1, 1, TipoRPSToCode(r.Tipo),
          substituido ? "Tipo do RPS Substituido" : "Tipo do RPS");
    Grupo(substituido ? "/RpsSubstituido" : "/IdentificacaoRps");
}

void TNFSeW_ABRASFv1::GerarValores()
{
    using namespace perfil;
    const TPerfilV1 f = PerfilV1(Provedor);
    const TValores& v = NFSe->Servico.Valores;
    const int obrig = f.valoresObrigatorios ? 1 : 0;
    Grupo("Valores");
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, ValorDe(v.ValorServicos), "Valor do Serviço");
    Campo(tcDe2, "#14", "ValorDeducoes", 1, 15, obrig, ValorDe(v.ValorDeducoes), "Valor das deduções para ISSQN");
    Campo(tcDe2, "#15", "ValorPis", 1, 15, obrig, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#16", "ValorCofins", 1, 15, obrig, ValorDe(v.ValorCofins), "Valor do COFINS");
    Campo(tcDe2, "#17", "ValorInss", 1, 15, obrig, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#18", "ValorIr", 1, 15, obrig, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#19", "ValorCsll", 1, 15, obrig, ValorDe(v.ValorCsll), "Valor do CSLL");
    Campo(tcStr, "#20", "IssRetido", 1, 1, 1, IssRetidoNoLeiauteNFSe(Provedor, v.IssRetido), "Indicador de ISS Retido");
    Campo(tcDe2, "#21", "ValorIss", 1, 15, obrig, ValorDe(v.ValorIss), "Valor do Imposto sobre Serviço");
    if (!f.issRetidoAoFim)
        Campo(tcDe2, "#22", "ValorIssRetido", 1, 15, 0, ValorDe(v.ValorIssRetido), "Valor Retenção ISS");
    Campo(tcDe2, "#23", "OutrasRetencoes", 1, 15, f.outrasRetencoesObrigatorias ? 1 : 0, ValorDe(v.OutrasRetencoes),
          "Valor de Outras Retenções");
    if (!f.nfseBrasil)
        Campo(tcDe2, "#24", "BaseCalculo", 1, 15, f.baseObrigatoria ? 1 : 0, ValorDe(v.BaseCalculo),
              "Valor da Base de Cálculo do ISSQN");
    const double aliquota = ValorDe(v.Aliquota);
    switch (f.aliquota) {
    case TAliquotaV1::De4: Campo(tcDe4, "#25", "Aliquota", 1, 5, 0, aliquota, "Alíquota"); break;
    case TAliquotaV1::De4Obrigatoria: Campo(tcDe4, "#25", "Aliquota", 1, 5, 1, aliquota, "Alíquota"); break;
    case TAliquotaV1::De4Fracao: Campo(tcDe4, "#25", "Aliquota", 1, 5, 0, aliquota / 100.0, "Alíquota"); break;
    case TAliquotaV1::De4Recife:
        Campo(tcDe4, "#25", "Aliquota", 1, 5, NFSe->OptanteSimplesNacional == TnfseSimNao::snNao ? 1 : 0, aliquota,
              "Alíquota");
        break;
    case TAliquotaV1::De2: Campo(tcDe2, "#25", "Aliquota", 1, 5, 0, aliquota, "Alíquota"); break;
    case TAliquotaV1::De2Centesimos: Campo(tcDe2, "#25", "Aliquota", 1, 5, 1, aliquota * 100.0, "Alíquota"); break;
    }
    if (!f.nfseBrasil)
        Campo(tcDe2, "#26", "ValorLiquidoNfse", 1, 15, 0, ValorDe(v.ValorLiquidoNfse), "Valor Liquido da NFS-e");
    if (f.issRetidoAoFim)
        Campo(tcDe2, "#22", "ValorIssRetido", 1, 15, 0, ValorDe(v.ValorIssRetido), "Valor Retenção ISS");
    const int descontos = f.nfseBrasil ? 1 : 0;
    const auto condicionado = [&] {
        Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, descontos, ValorDe(v.DescontoCondicionado),
              "Valor Desconto Condicionado");
    };
    if (f.condicionadoPrimeiro)
        condicionado();
    Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, descontos, ValorDe(v.DescontoIncondicionado),
          "Valor Desconto Incondicionado");
    if (!f.condicionadoPrimeiro)
        condicionado();
    Grupo("/Valores");
}

void TNFSeW_ABRASFv1::GerarServico()
{
    using namespace perfil;
    const TPerfilV1 f = PerfilV1(Provedor);
    const TDadosServico& s = NFSe->Servico;
    Grupo("Servico");
    GerarValores();
    if (!f.nfseBrasil)
        Campo(tcStr, "#29", "ItemListaServico", 1, 5, 1,
              f.itemSoDigitos ? OnlyDigits(s.ItemListaServico) : s.ItemListaServico, "Lista Prestação de Serviços");
    const char* descTributacao = "Codigo de tributação pelo ISSQN do municipio";
    const char* descCnae = "Classificação Nacional de Atividades Econômicas";
    if (f.nfseBrasil) {
        Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio, descTributacao);
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, 1, OnlyDigits(s.CodigoCnae), descCnae);
    } else if (!f.semCnaeTributacao) {
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, 0, OnlyDigits(s.CodigoCnae), descCnae);
        Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio, descTributacao);
    }
    Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, ComQuebras(s.Discriminacao), "Discriminação do Serviço");
    if (f.semCnaeTributacao)
        Campo(tcStr, "", "InformacoesComplementares", 1, 255, 0, NFSe->OutrasInformacoes);
    const char* tagMunicipio = f.municipioPrestacao ? "MunicipioPrestacaoServico" : "CodigoMunicipio";
    Campo(tcStr, "#33", tagMunicipio, 1, 7, 1, Municipio("#33", tagMunicipio, s.CodigoMunicipio),
          "Código do Município");
    if (f.itensServico)
        GerarItensSimplISS();
    Grupo("/Servico");
}

void TNFSeW_ABRASFv1::GerarItensSimplISS()
{
    using namespace perfil;
    const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    // Written without the provider's prefix.
    const QString prefixo = Gerador.Prefixo;
    Gerador.Prefixo.clear();
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& item = itens.GetItem(i);
        Grupo("ItensServico");
        Campo(tcStr, "#33a", "Descricao", 1, 100, 1, item.Descricao, "Descrição do serviço");
        Campo(tcDe2, "#33b", "Quantidade", 1, 15, 1, ValorDe(item.Quantidade), "Quantidade");
        Campo(tcDe4, "#33c", "ValorUnitario", 1, 15, 1, ValorDe(item.ValorUnitario), "Valor Unitário");
        Grupo("/ItensServico");
    }
    if (itens.Count() > 10)
        Gerador.wAlerta(QStringLiteral("#33a"), QStringLiteral("ItensServico"),
                        QStringLiteral("Quantidade de Itens na lista"),
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    Gerador.Prefixo = prefixo;
}

void TNFSeW_ABRASFv1::GerarCpfCnpj(const char* ID, const QString& numero)
{
    using namespace perfil;
    // A CNPJ keeps the letters of an alphanumeric one; a CPF is digits.
    const QString documento = DocumentoNFSe(numero);
    Grupo("CpfCnpj");
    if (documento.size() > 11)
        Campo(tcStr, ID, "Cnpj", 14, 14, 1, documento, "CNPJ(MF)");
    else
        Campo(tcStr, ID, "Cpf", 11, 11, 1, OnlyDigits(numero), "CPF");
    Grupo("/CpfCnpj");
}

void TNFSeW_ABRASFv1::GerarPrestador()
{
    using namespace perfil;
    const TIdentificacaoPrestador& p = NFSe->Prestador;
    Grupo("Prestador");
    if (PerfilV1(Provedor).municipioPrestacao)
        GerarCpfCnpj("#34", p.Cnpj);
    else
        Campo(tcStr, "#34", "Cnpj", 14, 14, 1, DocumentoNFSe(p.Cnpj), "CNPJ(MF)");
    Campo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/Prestador");
}

void TNFSeW_ABRASFv1::GerarTomador()
{
    using namespace perfil;
    const TPerfilV1 f = PerfilV1(Provedor);
    const TDadosTomador& t = NFSe->Tomador;
    const TIdentificacaoTomador& id = t.IdentificacaoTomador;
    if (id.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && t.Endereco.Endereco.isEmpty() &&
        t.Contato.Telefone.isEmpty() && t.Contato.Email.isEmpty()) {
        Campo(tcStr, "#", "Tomador", 0, 1, 1, QString());
        return;
    }
    Grupo("Tomador");
    const bool identificado = !id.CpfCnpj.isEmpty() || !id.InscricaoMunicipal.isEmpty() ||
                              !id.InscricaoEstadual.isEmpty();
    if ((t.Endereco.UF != QLatin1String("EX") && identificado) || f.identificacaoTomadorSempre) {
        Grupo("IdentificacaoTomador");
        if (!id.CpfCnpj.isEmpty())
            GerarCpfCnpj("#36", id.CpfCnpj);
        Campo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
        if (f.inscricaoEstadualTomador)
            Campo(tcStr, "#38", "InscricaoEstadual", 1, 20, 0, id.InscricaoEstadual, "Inscrição Estadual");
        Grupo("/IdentificacaoTomador");
    }
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");
    const TEndereco& e = t.Endereco;
    Grupo("Endereco");
    Campo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
    Campo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
    Campo(tcStr, "#41", "Complemento", 1, 60, f.nfseBrasil ? 1 : 0, e.Complemento, "Complemento (Endereço)");
    Campo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
    const char* tagCidade = f.municipioPrestacao ? "Cidade" : "CodigoMunicipio";
    Campo(tcStr, "#43", tagCidade, 7, 7, 0, Municipio("#43", tagCidade, e.CodigoMunicipio), "Código do Município");
    Campo(tcStr, "#44", f.municipioPrestacao ? "Estado" : "Uf", 2, 2, 0, e.UF, "Sigla da UF");
    Campo(tcStr, "#45", "Cep", 8, 8, 0, OnlyDigits(e.CEP), "CEP");
    Grupo("/Endereco");
    const TContato& c = t.Contato;
    if (f.nfseBrasil) {
        Campo(tcStr, "#47", "Email", 1, 80, 1, c.Email, "Endereço de Email");
        Campo(tcStr, "#46", "Telefone", 1, 11, 1, OnlyDigits(c.Telefone), "Telefone");
    } else if (!c.Telefone.isEmpty() || !c.Email.isEmpty()) {
        Grupo("Contato");
        Campo(tcStr, "#46", "Telefone", 1, 11, 0, OnlyDigits(c.Telefone), "Telefone");
        Campo(tcStr, "#47", "Email", 1, 80, 0, c.Email, "Endereço de Email");
        Grupo("/Contato");
    }
    Grupo("/Tomador");
}

void TNFSeW_ABRASFv1::GerarIntermediarioServico()
{
    using namespace perfil;
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty())
        return;
    Grupo("IntermediarioServico");
    Campo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "Razão Social ou Nome");
    GerarCpfCnpj("#49", i.CpfCnpj);
    Campo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "Inscrição Municipal");
    Grupo("/IntermediarioServico");
}

void TNFSeW_ABRASFv1::GerarConstrucaoCivil()
{
    using namespace perfil;
    const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
    if (c.CodigoObra.isEmpty())
        return;
    Grupo("ConstrucaoCivil");
    Campo(tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
    Campo(tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
    Grupo("/ConstrucaoCivil");
}

void TNFSeW_ABRASFv1::GerarCondicaoPagamento()
{
    using namespace perfil;
    const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    Grupo("CondicaoPagamento");
    if (c.QtdParcela <= 0) {
        Campo(tcStr, "#53", "Condicao", 1, 15, 1, QStringLiteral("A_VISTA"), "Forma de Pagamento");
    } else {
        Campo(tcStr, "#53", "Condicao", 1, 15, 1, CondicaoPagamentoToCode(c.Condicao), "Forma de Pagamento");
        Campo(tcInt, "#54", "QtdParcela", 1, 3, 1, c.QtdParcela, "Quantidade de Parcelas");
        for (int i = 0; i < c.Parcelas.Count(); ++i) {
            const TParcelasCollectionItem& p = c.Parcelas.GetItem(i);
            Grupo("Parcelas");
            Campo(tcInt, "#55", "Parcela", 1, 3, 1, p.Parcela, "Numero da Parcela");
            Campo(tcDatVcto, "#55", "DataVencimento", 10, 10, 1, p.DataVencimento, "Data de vencimento");
            Campo(tcDe2, "#55", "Valor", 1, 18, 1, ValorDe(p.Valor), "Valor da Parcela");
            Grupo("/Parcelas");
        }
    }
    Grupo("/CondicaoPagamento");
}

} // namespace zvnfs
