#include "fiscal/nfse/RpsServicos.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"

#include <QStringList>

namespace {

TDecimal4 decimalRps(TCentavos valor)
{
    return TDecimal4::DeBruto(valor.Centavos() * 100);
}

// servicos / (servicos + produtos) of the general discount, in cents, half a cent away from zero.
TCentavos parteDoDescontoRps(const TFonteNFe& fonte, TCentavos servicos)
{
    if (fonte.vDesconto.Zero() || servicos.Zero())
        return {};
    TCentavos produtos;
    for (const TLinhaFonteNFe& l : fonte.produtos)
        produtos += TCentavos::DeColuna(l.vTotal);
    const qint64 todo = servicos.Centavos() + produtos.Centavos();
    if (produtos.Zero() || todo == 0)
        return fonte.vDesconto;
    const qint64 dobro = 2 * fonte.vDesconto.Centavos() * servicos.Centavos();
    return TCentavos::DeCentavos(dobro >= 0 ? (dobro + todo) / (2 * todo) : -((-dobro + todo) / (2 * todo)));
}

double numeroRps(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

bool MontaRpsServicos(const TFonteNFe& fonte, const TEmitenteRps& emitente, const zvnfs::TDadosTomador& tomador,
                      const TIdentificacaoNovoRps& rps, zvnfs::TNFSe& nota, QString& sErro)
{
    using namespace zvnfs;
    if (!fonte.bExiste) {
        sErro = s("O documento de origem da NFS-e não existe.");
        return false;
    }
    if (fonte.servicos.empty()) {
        sErro = s("O documento %1 não tem serviços para a NFS-e.").arg(fonte.sNumero);
        return false;
    }
    // A town the table does not know would be sent as no town at all.
    const QString cidade = CityCodeToCityName(emitente.iCodigoMunicipio);
    if (cidade.isEmpty()) {
        sErro = s("O município do emitente (%1) não consta da tabela de municípios.").arg(emitente.iCodigoMunicipio);
        return false;
    }

    TNFSe n;
    n.IdentificacaoRps.Numero = rps.sNumero;
    n.IdentificacaoRps.Serie = rps.sSerie;
    n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRPS;
    n.DataEmissao = ZvUtil::DateTimeToDays(rps.dEmissao);
    n.OptanteSimplesNacional = emitente.bOptanteSimplesNacional ? TnfseSimNao::snSim : TnfseSimNao::snNao;

    n.Prestador.Cnpj = emitente.sCnpj;
    n.Prestador.InscricaoMunicipal = emitente.sInscricaoMunicipal;
    TDadosPrestador& p = n.PrestadorServico;
    p.IdentificacaoPrestador.Cnpj = emitente.sCnpj;
    p.IdentificacaoPrestador.InscricaoMunicipal = emitente.sInscricaoMunicipal;
    p.RazaoSocial = emitente.sRazaoSocial;
    p.Endereco.Endereco = emitente.sEndereco;
    p.Endereco.Numero = emitente.sNumero;
    p.Endereco.Bairro = emitente.sBairro;
    p.Endereco.CEP = emitente.sCep;
    p.Endereco.UF = emitente.sUF;
    p.Endereco.CodigoMunicipio = QString::number(emitente.iCodigoMunicipio);
    p.Endereco.xMunicipio = cidade;
    p.Contato.Telefone = emitente.sTelefone;
    p.Contato.Email = emitente.sEmail;

    n.Tomador = tomador;
    const int cidadeTomador = tomador.Endereco.CodigoMunicipio.toInt();
    if (n.Tomador.Endereco.xMunicipio.isEmpty() && cidadeTomador > 0)
        n.Tomador.Endereco.xMunicipio = CityCodeToCityName(cidadeTomador);

    // The lines, each one item; the description lists them, one per line (";" is the writers'
    // line break).
    QStringList linhas;
    linhas << s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: %1").arg(fonte.sNumero);
    if (!fonte.sVeiculo.isEmpty() || !fonte.sPlaca.isEmpty())
        linhas << s("VEICULO: %1 PLACA: %2").arg(fonte.sVeiculo, fonte.sPlaca);
    // The lines' own discounts (vDescontoServicos is their sum, never added again) and the
    // services' share of the order's general discount, by value.
    TCentavos total, descontos;
    for (const TLinhaFonteNFe& l : fonte.servicos) {
        const TCentavos valor = TCentavos::DeColuna(l.vTotal);
        total += valor;
        descontos += l.vDesconto;
        auto& item = n.Servico.ItemServico.Add();
        item.Descricao = l.vDescricao.toString();
        item.Quantidade = TDecimal4::DeDouble(numeroRps(l.vQuantidade));
        item.ValorUnitario = TDecimal4::DeDouble(numeroRps(l.vUnitario));
        item.ValorTotal = decimalRps(valor);
        item.ValorServicos = decimalRps(valor);
        linhas << s("%1 - %2").arg(item.Descricao, valor.TextoSimples());
    }
    descontos += parteDoDescontoRps(fonte, total);
    TDadosServico& sv = n.Servico;
    sv.Discriminacao = linhas.join(QLatin1Char(';'));
    sv.ItemListaServico = emitente.sItemListaServico;
    sv.CodigoTributacaoMunicipio = emitente.sCodigoTributacaoMunicipio;
    sv.CodigoMunicipio = QString::number(emitente.iCodigoMunicipio);
    sv.MunicipioIncidencia = emitente.iCodigoMunicipio;
    sv.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    const TCentavos base = total - descontos;
    const TCentavos iss = base.Percentual(emitente.dAliquota);
    TValores& v = sv.Valores;
    v.ValorServicos = decimalRps(total);
    v.DescontoIncondicionado = decimalRps(descontos);
    v.BaseCalculo = decimalRps(base);
    v.Aliquota = TDecimal4::DeDouble(emitente.dAliquota);
    v.ValorIss = decimalRps(iss);
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorLiquidoNfse = decimalRps(base);
    nota = std::move(n);
    return true;
}
