// The readers of the EL layout: its RPS, and the provider's note lists (notasFiscais,
// nfeRpsNotaFiscal), of which the first note is read.
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"

namespace zvnfs {

namespace {

void EnderecoELR(TLeitor& l, int nivel, TEndereco& e, bool comMunicipio)
{
    const TCamposNFSeR c{l};
    if (!c.grupo(nivel, "Endereco"))
        return;
    e.TipoLogradouro = c.str("LogradouroTipo");
    e.Endereco = c.str("Logradouro");
    e.Numero = c.str("LogradouroNumero");
    e.Complemento = c.str("LogradouroComplemento");
    e.Bairro = c.str("Bairro");
    e.CodigoMunicipio = c.str("CodigoMunicipio");
    if (comMunicipio)
        e.xMunicipio = c.str("Municipio");
    e.UF = c.str("Uf");
    e.CEP = c.str("Cep");
}

void ContatoELR(TLeitor& l, int nivel, TContato& contato)
{
    const TCamposNFSeR c{l};
    if (!c.grupo(nivel, "Contato"))
        return;
    contato.Telefone = c.str("Telefone");
    contato.Email = c.str("Email");
}

} // namespace

bool LerRPS_EL(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    if (!c.grupo(1, "Rps"))
        return true;
    n.InfID.ID = c.str("Id");
    n.DataEmissao = c.datHor("DataEmissao");
    if (c.grupo(2, "IdentificacaoRps")) {
        n.IdentificacaoRps.Numero = c.str("Numero");
        n.IdentificacaoRps.Serie = c.str("Serie");
        n.IdentificacaoRps.Tipo = c.codigo(CodeToTipoRPS, "Tipo");
    }
    if (c.grupo(2, "DadosPrestador")) {
        TDadosPrestador& p = n.PrestadorServico;
        p.RazaoSocial = c.str("RazaoSocial");
        p.NomeFantasia = c.str("NomeFantasia");
        n.IncentivadorCultural = c.codigo(CodeToSimNao, "IncentivadorCultural");
        n.OptanteSimplesNacional = c.codigo(CodeToSimNao, "OptanteSimplesNacional");
        n.NaturezaOperacao = c.codigo(CodeToNaturezaOperacao, "NaturezaOperacao");
        n.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
        if (c.grupo(3, "IdentificacaoPrestador")) {
            p.IdentificacaoPrestador.Cnpj = c.str("CpfCnpj");
            p.IdentificacaoPrestador.InscricaoMunicipal = c.str("InscricaoMunicipal");
        }
        EnderecoELR(l, 3, p.Endereco, false);
        ContatoELR(l, 3, p.Contato);
    }
    if (c.grupo(2, "DadosTomador")) {
        TDadosTomador& t = n.Tomador;
        t.RazaoSocial = c.str("RazaoSocial");
        if (c.grupo(3, "IdentificacaoTomador")) {
            t.IdentificacaoTomador.CpfCnpj = c.str("CpfCnpj");
            t.IdentificacaoTomador.InscricaoMunicipal = c.str("InscricaoMunicipal");
        }
        EnderecoELR(l, 3, t.Endereco, true);
        ContatoELR(l, 3, t.Contato);
    }
    if (c.grupo(2, "Servicos") && c.grupo(3, "Servico")) {
        n.Servico.ItemListaServico = ZvUtil::OnlyDigits(c.str("CodigoServico116"));
        TItemServicoCollectionItem& it = n.Servico.ItemServico.Add();
        it.Quantidade = c.dec("Quantidade");
        // The unit is a text of the layout, and the amounts carry a point: all read as written.
        it.Unidade = c.str("Unidade");
        it.ValorUnitario = c.dec("ValorUnitario");
        it.Descricao = c.str("Descricao");
        it.Aliquota = c.dec("Aliquota");
        it.ValorServicos = c.dec("ValorServico");
        it.ValorIss = c.dec("ValorIssqn");
    }
    if (!c.grupo(2, "Valores"))
        return true;
    TValores& v = n.Servico.Valores;
    v.ValorServicos = c.dec("ValorServicos");
    v.ValorIss = c.dec("ValorIss");
    v.ValorLiquidoNfse = c.dec("ValorLiquidoNfse");
    v.ValorDeducoes = c.dec("ValorDeducoes");
    v.ValorPis = c.dec("ValorPis");
    v.ValorCofins = c.dec("ValorCofins");
    v.ValorInss = c.dec("ValorInss");
    v.ValorIr = c.dec("ValorIr");
    v.ValorCsll = c.dec("ValorCsll");
    v.OutrasRetencoes = c.dec("ValorOutrasRetencoes");
    v.ValorIssRetido = c.dec("ValorIssRetido");
    return true;
}

bool LerNFSe_EL(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    if (!l.Arquivo.contains("<notasFiscais>") && !l.Arquivo.contains("<nfeRpsNotaFiscal>"))
        return false;
    n.Numero = c.str("numero");
    n.CodigoVerificacao = c.str("idRps");
    n.DataEmissao = c.datHor("dataProcessamento");
    n.IdentificacaoRps.Numero = c.str("rpsNumero");
    const QString idNota = c.str("idNota");
    if (!idNota.isEmpty())
        n.CodigoVerificacao = idNota;
    if (c.str("situacao") != QLatin1String("A")) {
        n.Cancelada = TnfseSimNao::snSim;
        n.Status = TnfseStatusRPS::srCancelado;
    }
    return true;
}

} // namespace zvnfs
