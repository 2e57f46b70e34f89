#include "dfe/nfse/NFSeRSP.h"

#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeRCampos.h"

#include <QDateTime>

namespace zvnfs {

namespace {

// "false" first: a text outside the list is the ISS not withheld.
TnfseSituacaoTributaria IssRetidoSP(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseSituacaoTributaria> t[] = {
        {"false", TnfseSituacaoTributaria::stNormal}, {"true", TnfseSituacaoTributaria::stRetencao}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

// The current group made the one found last at that level again.
void Volta(TLeitor& l, int nivel)
{
    l.Grupo = l.Nivel(nivel);
}

void LerEndereco(const TCamposNFSeR& c, TEndereco& e, bool comTipo)
{
    if (comTipo)
        e.TipoLogradouro = c.str("TipoLogradouro");
    e.Endereco = c.str("Logradouro");
    e.Numero = c.str("NumeroEndereco");
    e.Complemento = c.str("ComplementoEndereco");
    e.Bairro = c.str("Bairro");
    e.CodigoMunicipio = c.str("Cidade");
    e.UF = c.str("UF");
    e.CEP = c.str("CEP");
    bool ok = false;
    const int codigo = e.CodigoMunicipio.trimmed().toInt(&ok);
    e.xMunicipio = CityCodeToCityName(ok ? codigo : 0);
}

QString CnpjOuCpf(const TCamposNFSeR& c)
{
    const QString cnpj = c.str("CNPJ");
    return cnpj.trimmed().isEmpty() ? c.str("CPF") : cnpj;
}

} // namespace

bool LerRPS_SP(TLeitor& Leitor, TNFSe& n)
{
    const TCamposNFSeR c{Leitor};
    const bool temRps = c.grupo(1, "RPS");
    if (temRps) {
        n.DataEmissaoRps = c.dat("DataEmissao");
        n.Status = c.codigo(LetraToStatusRPS, "StatusRPS");
        n.TipoTributacaoRPS = c.codigo(LetterToTributacaoRPS, "TributacaoRPS");
        TValores& v = n.Servico.Valores;
        v.ValorServicos = c.dec("ValorServicos");
        v.ValorDeducoes = c.dec("ValorDeducoes");
        n.Servico.CodigoTributacaoMunicipio = c.str("CodigoServico");
        // The fraction the layout carries, as it stands.
        v.Aliquota = c.dec("AliquotaServicos");
        v.IssRetido = c.codigo(IssRetidoSP, "ISSRetido");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = c.str("InscricaoMunicipalTomador");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = c.str("InscricaoEstadualTomador");
        n.Tomador.RazaoSocial = c.str("RazaoSocialTomador");
        n.Tomador.Contato.Email = c.str("EmailTomador");
        n.OutrasInformacoes = n.Servico.Discriminacao = c.str("Discriminacao");
        LerTributosFederaisNFSeR(c, v);
        if (c.grupo(2, "EnderecoTomador")) {
            TEndereco& e = n.Tomador.Endereco;
            e.Endereco = c.str("Logradouro");
            e.Numero = c.str("NumeroEndereco");
            e.Complemento = c.str("ComplementoEndereco");
            e.Bairro = c.str("Bairro");
            e.UF = c.str("UF");
            e.CodigoMunicipio = c.str("Cidade");
            e.CEP = c.str("CEP");
        }
    }
    if (c.grupo(1, "ChaveRPS")) {
        n.Prestador.InscricaoMunicipal = c.str("InscricaoPrestador");
        n.IdentificacaoRps.Serie = c.str("SerieRPS");
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRPS;
        n.IdentificacaoRps.Numero = c.str("NumeroRPS");
        n.InfID.ID = ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero);
    }
    if (c.grupo(1, "CPFCNPJTomador"))
        n.Tomador.IdentificacaoTomador.CpfCnpj = CnpjOuCpf(c);
    if (temRps)
        c.grupo(1, "RPS");
    return true;
}

bool LerNFSe_SP(TLeitor& Leitor, TNFSe& n)
{
    const TCamposNFSeR c{Leitor};
    if (!c.grupo(1, "NFe") && !c.grupo(1, "CompNfse"))
        return false;
    n.dhRecebimento = ZvUtil::DateTimeToDays(QDateTime::currentDateTime());
    n.NumeroLote = n.Protocolo = c.str("NumeroLote");
    n.DataEmissao = c.datOuDatHor("DataEmissaoNFe");
    n.DataEmissaoRps = c.dat("DataEmissaoRPS");
    const bool cancelada = c.str("StatusNFe") == QLatin1String("C");
    n.Status = cancelada ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
    n.Cancelada = cancelada ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    n.TipoTributacaoRPS = c.codigo(LetterToTributacaoRPS, "TributacaoNFe");
    n.OptanteSimplesNacional = c.str("OpcaoSimples") == QLatin1String("0") ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    const TDecimal4 valor = c.dec("ValorServicos");
    const TDecimal4 aliquota = c.dec("AliquotaServicos");
    const TDecimal4 iss = c.dec("ValorISS");
    n.ValoresNfse.ValorLiquidoNfse = n.ValoresNfse.BaseCalculo = valor;
    n.ValoresNfse.Aliquota = aliquota;
    n.ValoresNfse.ValorIss = iss;
    n.Servico.ItemListaServico = c.str("CodigoServico");
    n.Servico.Discriminacao = c.str("Discriminacao");
    TValores& v = n.Servico.Valores;
    v.ValorLiquidoNfse = v.ValorServicos = v.BaseCalculo = valor;
    v.Aliquota = aliquota;
    v.ValorIss = iss;
    v.IssRetido = c.str("ISSRetido") == QLatin1String("false") ? TnfseSituacaoTributaria::stNormal
                                                               : TnfseSituacaoTributaria::stRetencao;
    n.PrestadorServico.RazaoSocial = c.str("RazaoSocialPrestador");
    n.PrestadorServico.Contato.Email = c.str("EmailPrestador");
    n.Tomador.RazaoSocial = c.str("RazaoSocialTomador");
    n.Tomador.Contato.Email = c.str("EmailTomador");

    TIdentificacaoPrestador& prestador = n.PrestadorServico.IdentificacaoPrestador;
    if (c.grupo(2, "ChaveNFe")) {
        prestador.InscricaoMunicipal = c.str("InscricaoPrestador");
        n.Numero = c.str("NumeroNFe");
        n.CodigoVerificacao = c.str("CodigoVerificacao");
    }
    if (c.grupo(2, "ChaveRPS")) {
        prestador.InscricaoMunicipal = c.str("InscricaoPrestador");
        n.IdentificacaoRps.Numero = c.str("NumeroRPS");
        n.IdentificacaoRps.Serie = c.str("SerieRPS");
        n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRPS;
        if (n.InfID.ID.isEmpty())
            n.InfID.ID = ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    }
    if (c.grupo(2, "CPFCNPJPrestador"))
        prestador.Cnpj = c.str("CNPJ");
    if (c.grupo(2, "EnderecoPrestador"))
        LerEndereco(c, n.PrestadorServico.Endereco, true);
    if (c.grupo(2, "CPFCNPJTomador"))
        n.Tomador.IdentificacaoTomador.CpfCnpj = CnpjOuCpf(c);
    if (c.grupo(2, "EnderecoTomador"))
        LerEndereco(c, n.Tomador.Endereco, false);
    Volta(Leitor, 1);
    return true;
}

} // namespace zvnfs
