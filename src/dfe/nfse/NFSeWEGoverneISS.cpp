#include "dfe/nfse/NFSeWEGoverneISS.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QVariant>

namespace zvnfs {

namespace {

QString SimNaoEGoverne(bool sim)
{
    return sim ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

TNFSeW_EGoverneISS::TNFSeW_EGoverneISS(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_EGoverneISS::ObterNomeArquivo()
{
    return ZvUtil::OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_EGoverneISS::GerarXml()
{
    IniciarGeracao();
    NFSe->InfID.ID = ZvUtil::OnlyDigits(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
    GerarNotaFiscal();
    GerarAssinatura();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_EGoverneISS::GerarNotaFiscal()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosServico& s = n.Servico;
    Gerador.Prefixo = QStringLiteral("rgm:");
    Grupo("NotaFiscal");
    Gerador.Prefixo = QStringLiteral("rgm1:");
    Campo(tcDe4, "", "Aliquota", 1, 15, 1, ValorDe(s.Valores.Aliquota), "Alíquota");
    Campo(tcStr, "", "Atividade", 1, 9, 1, s.CodigoTributacaoMunicipio, "Atividade");
    GerarPrestacaoServico();
    Campo(tcStr, "", "Homologacao", 4, 5, 1, SimNaoEGoverne(n.Producao == TnfseSimNao::snNao), "Homologação");
    Campo(tcStr, "", "InformacoesAdicionais", 0, 2300, 0, n.OutrasInformacoes, "Informações Adicionais");
    Campo(tcStr, "", "NotificarTomadorPorEmail", 5, 5, 1, QStringLiteral("false"), "Notificar o Tomador por E-mail");
    Campo(tcStr, "", "SubstituicaoTributaria", 5, 5, 1, QStringLiteral("false"), "Substituição Tributária");
    GerarTomador();
    const QString pais = n.Tomador.Endereco.xPais;
    Campo(tcStr, "", "TomadorEstrangeiro", 4, 5, 1,
          SimNaoEGoverne(!pais.trimmed().isEmpty() && pais != QLatin1String("BRASIL")), "Tomador Estrangeiro");
    GerarValores();
    Gerador.Prefixo = QStringLiteral("rgm:");
    Grupo("/NotaFiscal");
}

void TNFSeW_EGoverneISS::GerarPrestacaoServico()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TEndereco& e = n.PrestadorServico.Endereco;
    Campo(tcStr, "", "CEPPrestacaoServico", 1, 36, 1, e.CEP, "CEP da Prestação do Serviço");
    Campo(tcStr, "", "ChaveAutenticacao", 1, 36, 1, n.Prestador.ChaveAcesso, "Chave de Autenticação");
    Campo(tcStr, "", "CidadePrestacaoServico", 1, 36, 1, e.xMunicipio, "Cidade da Prestação do Serviço");
    Campo(tcStr, "", "EnderecoPrestacaoServico", 1, 36, 1, e.Endereco, "Endereço da Prestação do Serviço");
    Campo(tcStr, "", "EstadoPrestacaoServico", 1, 36, 1, e.UF, "Estado da Prestação do Serviço");
}

void TNFSeW_EGoverneISS::GerarTomador()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    const QString doc = t.IdentificacaoTomador.CpfCnpj;
    const bool cpf = doc.size() < 12;
    Grupo("Tomador");
    Gerador.Prefixo = QStringLiteral("rgm2:");
    // The document that is not the taker's goes empty.
    Campo(tcStr, "", "CNPJ", 0, 14, 1, cpf ? QString() : doc, "CNPJ do Tomador");
    Campo(tcStr, "", "CPF", 0, 14, 1, cpf ? doc : QString(), "CPF do Tomador");
    Campo(tcStr, "", "DDD", 0, 3, 1, DDD(t.Contato.Telefone), "DDD do Tomador");
    Campo(tcStr, "", "Email", 1, 120, 1, t.Contato.Email, "E-mail do Tomador");
    Grupo("Endereco");
    Campo(tcStr, "", "Bairro", 1, 50, 1, e.Bairro, "Bairro");
    Campo(tcStr, "", "CEP", 1, 8, 1, ZvUtil::OnlyDigits(e.CEP), "CEP");
    Campo(tcStr, "", "Cidade", 1, 50, 1, e.xMunicipio, "Cidade");
    Campo(tcStr, "", "Complemento", 1, 30, 0, e.Complemento, "Complemento");
    Campo(tcStr, "", "Estado", 1, 8, 1, e.UF, "Estado");
    Campo(tcStr, "", "Logradouro", 1, 50, 1, e.Endereco, "Logradouro");
    Campo(tcStr, "", "Numero", 1, 9, 1, e.Numero, "Número");
    Campo(tcStr, "", "Pais", 1, 8, 1, e.xPais, "País");
    Campo(tcStr, "", "TipoLogradouro", 0, 10, 1, e.TipoLogradouro, "Tipo do Logradouro");
    Grupo("/Endereco");
    Campo(tcStr, "", "InscricaoMunicipal", 1, 11, 0, t.IdentificacaoTomador.InscricaoMunicipal,
          "Inscrição Municipal do Tomador");
    Campo(tcStr, "", "Nome", 1, 120, 1, t.RazaoSocial, "Nome do Tomador");
    Campo(tcStr, "", "Telefone", 0, 8, 1, Telefone8(t.Contato.Telefone), "Telefone do Tomador");
    Gerador.Prefixo = QStringLiteral("rgm1:");
    Grupo("/Tomador");
}

void TNFSeW_EGoverneISS::GerarValores()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    Campo(tcDe2, "", "Valor", 1, 15, 1, ValorDe(v.ValorServicos), "Valor");
    Campo(tcDe2, "", "ValorCSLL", 1, 15, 0, ValorDe(v.ValorCsll), "Valor da CSLL");
    Campo(tcDe2, "", "ValorCOFINS", 1, 15, 0, ValorDe(v.ValorCofins), "Valor da COFINS");
    Campo(tcDe2, "", "ValorDeducao", 1, 15, 1, ValorDe(v.ValorDeducoes), "Valor da Dedução");
    Campo(tcDe2, "", "ValorINSS", 1, 15, 0, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "", "ValorIR", 1, 15, 0, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "", "ValorOutrosImpostos", 1, 15, 0, ValorDe(v.OutrasRetencoes), "Outros Impostos");
    Campo(tcDe2, "", "ValorPisPasep", 1, 15, 0, ValorDe(v.ValorPis), "Valor do PIS/PASEP");
}

} // namespace zvnfs
