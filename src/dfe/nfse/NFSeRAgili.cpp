// The readers of the Agili layout: its RPS and its issued notes, of version 1.00 (proAgili) or
// 2.00 (proAgiliv2) by the reader's VersaoNFSe. Fields are the first of their name inside the
// group named; a missing group leaves its fields as they were.
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"

namespace zvnfs {

namespace {

int InteiroAgiliR(const QString& texto)
{
    bool ok = false;
    const int n = ZvUtil::OnlyDigits(texto).toInt(&ok);
    return ok ? n : 0;
}

// An item code as 01.07: a bare group number is its first item (7 is 07.01).
QString ItemAgiliR(const QString& codigo)
{
    int n = InteiroAgiliR(codigo);
    if (n < 100)
        n = n * 100 + 1;
    const QString q = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    return q.left(2) + QLatin1Char('.') + q.right(2);
}

// The group searched in the whole text, made the current one.
bool NoDocumentoAgiliR(TLeitor& l, const char* tag)
{
    l.Grupo = l.Arquivo;
    return !l.rExtrai(1, QLatin1String(tag)).isEmpty();
}

// The group searched inside another one (itself found in the whole text).
bool DentroAgiliR(TLeitor& l, const char* fora, const char* tag)
{
    return NoDocumentoAgiliR(l, fora) && !l.rExtrai(2, QLatin1String(tag)).isEmpty();
}

// The coded groups of version 1.00, each searched in the whole text.
void CodigosV1AgiliR(TLeitor& l, TNFSe& n, bool codigoMunicipioDaIncidencia)
{
    const TCamposNFSeR c{l};
    if (NoDocumentoAgiliR(l, "ResponsavelISSQN"))
        n.Servico.ResponsavelRetencao = c.codigo(AgiliCodeToResponsavelRetencao, "Codigo");
    if (NoDocumentoAgiliR(l, "RegimeEspecialTributacao"))
        n.RegimeEspecialTributacao = c.codigo(AgiliCodeToRegimeEspecialTributacao, "Codigo");
    if (NoDocumentoAgiliR(l, "ExigibilidadeISSQN"))
        n.Servico.ExigibilidadeISS = c.codigo(AgiliCodeToExigibilidadeISS, "Codigo");
    if (NoDocumentoAgiliR(l, "MunicipioIncidencia")) {
        n.Servico.MunicipioIncidencia = InteiroAgiliR(c.str("CodigoMunicipioIBGE"));
        n.Servico.CodigoMunicipio = QString::number(n.Servico.MunicipioIncidencia);
        if (!codigoMunicipioDaIncidencia)
            n.Servico.CodigoPais = 1058;
    }
}

// The municipality of an address: completed to seven characters, the state from the issuer when
// empty, the name from the table.
void MunicipioAgiliR(TEndereco& e, const QString& ufPrestador, const char* grupo)
{
    e.CodigoMunicipio = CodigoMunicipioCompleto(e.CodigoMunicipio, "CodigoMunicipio", grupo);
    if (e.UF.isEmpty())
        e.UF = ufPrestador;
    e.xMunicipio = CityCodeToCityName(InteiroAgiliR(e.CodigoMunicipio));
}

void EnderecoAgiliR(const TCamposNFSeR& c, TEndereco& e, bool v1)
{
    e.TipoLogradouro = c.str("TipoLogradouro");
    e.Endereco = c.str("Logradouro");
    e.Numero = c.str("Numero");
    e.Complemento = c.str("Complemento");
    e.Bairro = c.str("Bairro");
    e.CodigoMunicipio = c.str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
    e.UF = c.str("Uf");
    e.CEP = c.str("Cep");
}

QString CpfOuCnpjAgiliR(const TCamposNFSeR& c)
{
    const QString cpf = c.str("Cpf");
    return cpf.isEmpty() ? c.str("Cnpj") : cpf;
}

void RpsAgiliR(TLeitor& l, TNFSe& n, bool v1, bool soSemId, bool dataDaNota)
{
    const TCamposNFSeR c{l};
    if (!DentroAgiliR(l, "InfDeclaracaoPrestacaoServico", "Rps"))
        return;
    n.DataEmissaoRps = c.dat("DataEmissao");
    if (dataDaNota)
        n.DataEmissao = n.DataEmissaoRps;
    if (l.rExtrai(3, QStringLiteral("IdentificacaoRps")).isEmpty())
        return;
    n.IdentificacaoRps.Numero = c.str("Numero");
    n.IdentificacaoRps.Serie = c.str("Serie");
    n.IdentificacaoRps.Tipo = c.codigo(v1 ? AgiliCodeToTipoRPS : CodeToTipoRPS, "Tipo");
    if (!soSemId || n.InfID.ID.isEmpty())
        n.InfID.ID = ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
}

// The DadosServico items of ListaServico; the code of the first one comes back. An RPS gives the
// item's amount and a code made 01.07; an issued note the unit value (the amount is that times
// the quantity) and the code as written.
QString ItensAgiliR(TLeitor& l, TNFSe& n, bool nota)
{
    const TCamposNFSeR c{l};
    QString primeiro;
    if (!NoDocumentoAgiliR(l, "ListaServico"))
        return primeiro;
    for (int i = 1; !l.rExtrai(2, QStringLiteral("DadosServico"), {}, i).isEmpty(); ++i) {
        TItemServicoCollectionItem& it = n.Servico.ItemServico.Add();
        it.Descricao = it.Discriminacao = c.str("Discriminacao");
        it.DescontoIncondicionado = c.dec("ValorDesconto");
        it.Quantidade = c.dec("Quantidade");
        if (nota) {
            const double q = it.Quantidade.ParaDouble();
            it.ValorTotal = it.ValorServicos = TDecimal4::DeDouble(c.dec("ValorServico").ParaDouble() * q);
            it.ValorUnitario = q == 0 ? TDecimal4() : TDecimal4::DeDouble(it.ValorServicos.ParaDouble() / q);
            it.CodLCServ = c.str("ItemLei116");
        } else {
            it.ValorServicos = c.dec("ValorServico");
            it.CodLCServ = ItemAgiliR(c.str("ItemLei116"));
        }
        if (i == 1)
            primeiro = it.CodLCServ;
    }
    return primeiro;
}

// The values block the RPS and the note share, in both versions' names.
void ValoresAgiliR(const TCamposNFSeR& c, TValores& v, bool v1)
{
    v.ValorServicos = c.dec("ValorServicos");
    v.DescontoIncondicionado = c.dec("ValorDescontos");
    v.ValorPis = c.dec("ValorPis");
    v.ValorCofins = c.dec("ValorCofins");
    v.ValorInss = c.dec("ValorInss");
    v.ValorIr = c.dec(v1 ? "ValorIrrf" : "ValorIr");
    v.ValorCsll = c.dec("ValorCsll");
    v.BaseCalculo = c.dec(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
    v.Aliquota = c.dec(v1 ? "AliquotaISSQN" : "Aliquota");
    v.ValorIss = c.dec(v1 ? "ValorISSQNCalculado" : "ValorIss");
}

} // namespace

bool LerRPS_Agili(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    const bool v1 = r.VersaoNFSe == TVersaoNFSe::ve100;
    const QString primeiroItem = ItensAgiliR(l, n, false);
    if (v1)
        CodigosV1AgiliR(l, n, false);
    if (!NoDocumentoAgiliR(l, "InfDeclaracaoPrestacaoServico"))
        return true;
    n.OptanteSimplesNacional = c.codigo(AgiliCodeToSimNao, "OptanteSimplesNacional");
    if (!v1) {
        n.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
        n.Servico.ResponsavelRetencao = c.codigo(CodeToResponsavelRetencao, "ResponsavelRetencao");
        n.Servico.ExigibilidadeISS = c.codigo(CodeToExigibilidadeISS, "ExigibilidadeIss");
        n.Servico.MunicipioIncidencia = InteiroAgiliR(c.str("MunicipioIncidencia"));
        n.Servico.CodigoMunicipio = QString::number(n.Servico.MunicipioIncidencia);
    } else {
        n.NfseSubstituida = c.str("NfseSubstituida");
        n.IncentivadorCultural = c.codigo(AgiliCodeToSimNao, "IncentivoFiscal");
    }
    n.Producao = c.codigo(AgiliCodeToSimNao, "Producao");
    n.Servico.CodigoCnae = c.str("CodigoAtividadeEconomica");
    n.Servico.ItemListaServico = primeiroItem;
    n.Servico.xItemListaServico =
        primeiroItem.isEmpty() ? QString() : DescricaoItemServicoNFSeR(r, ZvUtil::OnlyDigits(primeiroItem));
    TValores& v = n.Servico.Valores;
    n.Servico.NumeroProcesso = c.str(v1 ? "BeneficioProcesso" : "NumeroProcesso");
    ValoresAgiliR(c, v, v1);
    v.valorOutrasRetencoes = c.dec("ValorOutrasRetencoes");
    // The enumeration stays; only the withheld amount follows the flag.
    v.ValorIssRetido = c.codigo(AgiliCodeToSimNao, v1 ? "ISSQNRetido" : "IssRetido") == TnfseSimNao::snSim
                           ? v.ValorIss
                           : TDecimal4();
    v.ValorLiquidoNfse = c.dec("ValorLiquido");
    if (v1)
        n.OutrasInformacoes = c.str("Observacao");
    RpsAgiliR(l, n, v1, false, true);
    if (DentroAgiliR(l, "InfDeclaracaoPrestacaoServico", "IdentificacaoPrestador")) {
        TIdentificacaoPrestador& p = n.PrestadorServico.IdentificacaoPrestador;
        n.Prestador.InscricaoMunicipal = p.InscricaoMunicipal = c.str("InscricaoMunicipal");
        n.Prestador.ChaveAcesso = p.ChaveAcesso = c.str("ChaveDigital");
        n.Prestador.Cnpj = p.Cnpj = CpfOuCnpjAgiliR(c);
    }
    if (!DentroAgiliR(l, "InfDeclaracaoPrestacaoServico", "DadosTomador"))
        return true;
    TDadosTomador& t = n.Tomador;
    const QByteArray tomador = l.Grupo;
    t.RazaoSocial = c.str("RazaoSocial");
    t.IdentificacaoTomador.InscricaoEstadual = c.str("InscricaoEstadual");
    EnderecoAgiliR(c, t.Endereco, true);
    if (t.Endereco.CodigoMunicipio.isEmpty())
        t.Endereco.CodigoMunicipio = c.str("CodigoMunicipio");
    MunicipioAgiliR(t.Endereco, n.PrestadorServico.Endereco.UF, "DadosTomador");
    if (!l.rExtrai(3, QStringLiteral("IdentificacaoTomador")).isEmpty()) {
        t.IdentificacaoTomador.InscricaoMunicipal = c.str("InscricaoMunicipal");
        t.IdentificacaoTomador.CpfCnpj = CpfOuCnpjAgiliR(c);
    }
    l.Grupo = tomador;
    if (!l.rExtrai(3, QStringLiteral("Contato")).isEmpty()) {
        t.Contato.Telefone = c.str("Telefone");
        t.Contato.Email = c.str("Email");
    }
    return true;
}

bool LerNFSe_Agili(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    const bool v1 = r.VersaoNFSe == TVersaoNFSe::ve100;
    const bool v2 = r.VersaoNFSe == TVersaoNFSe::ve200;
    const QString primeiroItem = ItensAgiliR(l, n, true);
    if (NoDocumentoAgiliR(l, "Nfse")) {
        n.Numero = c.str("Numero");
        n.CodigoVerificacao = c.str("CodigoAutenticidade");
        n.DataEmissao = c.datOuDatHor("DataEmissao");
        if (v2) {
            n.NfseSubstituida = c.str("NfseSubstituida");
            n.OutrasInformacoes = c.str("Observacao");
        }
    }
    if (NoDocumentoAgiliR(l, "SituacaoNfse")) {
        const QString codigo = c.str("Codigo");
        n.Situacao = codigo;
        bool ok = false;
        const int situacao = codigo.trimmed().toInt(&ok);
        if (!ok)
            throw EZvDFeException(s("O código da situação da NFS-e não é um número: '%1'").arg(codigo));
        if (situacao == -8) {
            n.Cancelada = TnfseSimNao::snNao;
        } else if (situacao == -2) {
            n.Cancelada = TnfseSimNao::snSim;
            n.MotivoCancelamento = c.str("MotivoCancelamento");
        }
    }
    if (NoDocumentoAgiliR(l, "IdentificacaoOrgaoGerador")) {
        n.OrgaoGerador.CodigoMunicipio = c.str(v1 ? "CodigoMunicipioIBGE" : "CodigoMunicipio");
        n.OrgaoGerador.Uf = c.str("Uf");
    }
    if (NoDocumentoAgiliR(l, "DadosPrestador")) {
        TDadosPrestador& p = n.PrestadorServico;
        const QByteArray prestador = l.Grupo;
        p.RazaoSocial = c.str("RazaoSocial");
        p.NomeFantasia = c.str("NomeFantasia");
        EnderecoAgiliR(c, p.Endereco, v1);
        p.Endereco.CodigoPais = InteiroAgiliR(c.str(v1 ? "CodigoPaisBacen" : "CodigoPais"));
        MunicipioAgiliR(p.Endereco, p.Endereco.UF, "DadosPrestador");
        l.Grupo = prestador;
        if (!l.rExtrai(2, QStringLiteral("Contato")).isEmpty()) {
            p.Contato.Telefone = c.str("Telefone");
            p.Contato.Email = c.str("Email");
        }
    }
    TIdentificacaoPrestador& ip = n.PrestadorServico.IdentificacaoPrestador;
    if (NoDocumentoAgiliR(l, "IdentificacaoPrestador")) {
        // The provider never gives the issuer's key back.
        ip.ChaveAcesso = QString(32, QLatin1Char('*'));
        ip.InscricaoMunicipal = c.str("InscricaoMunicipal");
        ip.Cnpj = c.str("Cnpj");
        if (ip.Cnpj.isEmpty() && !l.rExtrai(2, QStringLiteral("CpfCnpj")).isEmpty())
            ip.Cnpj = CpfOuCnpjAgiliR(c);
    }
    n.Prestador = ip;
    if (v1)
        CodigosV1AgiliR(l, n, true);
    const bool declaracao = NoDocumentoAgiliR(l, "InfDeclaracaoPrestacaoServico") ||
                            NoDocumentoAgiliR(l, "DeclaracaoPrestacaoServico");
    if (declaracao) {
        if (!v1) {
            n.RegimeEspecialTributacao = c.codigo(CodeToRegimeEspecialTributacao, "RegimeEspecialTributacao");
            n.Servico.ResponsavelRetencao = c.codigo(CodeToResponsavelRetencao, "ResponsavelRetencao");
            n.Servico.ExigibilidadeISS = c.codigo(CodeToExigibilidadeISS, "ExigibilidadeIss");
            n.Servico.MunicipioIncidencia = InteiroAgiliR(c.str("MunicipioIncidencia"));
            n.Servico.CodigoMunicipio = QString::number(n.Servico.MunicipioIncidencia);
        } else {
            n.NfseSubstituida = c.str("NfseSubstituida");
        }
        n.Servico.CodigoCnae = c.str("CodigoAtividadeEconomica");
        n.Servico.ItemListaServico = primeiroItem;
        n.Servico.xItemListaServico =
            primeiroItem.isEmpty() ? QString() : DescricaoItemServicoNFSeR(r, ZvUtil::OnlyDigits(primeiroItem));
        TValoresNfse& vn = n.ValoresNfse;
        vn.BaseCalculo = c.dec(v1 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss");
        vn.Aliquota = c.dec(v1 ? "AliquotaISSQN" : "Aliquota");
        vn.ValorIss = c.dec(v1 ? "ValorISSQNRecolher" : "ValorIss");
        vn.ValorLiquidoNfse = c.dec("ValorLiquido");
        n.Servico.NumeroProcesso = c.str(v1 ? "BeneficioProcesso" : "NumeroProcesso");
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i)
            n.Servico.ItemServico[i].Aliquota = vn.Aliquota;
        TValores& v = n.Servico.Valores;
        ValoresAgiliR(c, v, v1);
        v.DescontoCondicionado = TDecimal4();
        v.ValorDeducoes = TDecimal4();
        v.OutrasRetencoes = c.dec("ValorOutrasRetencoes");
        v.ValorLiquidoNfse = c.dec("ValorLiquido");
        v.ValorIssRetido = TDecimal4();
        if ((v1 || v2) && c.codigo(AgiliCodeToSimNao, v1 ? "ISSQNRetido" : "IssRetido") == TnfseSimNao::snSim)
            v.ValorIssRetido = v.ValorIss;
        if (v.ValorLiquidoNfse.Bruto() == 0)
            v.ValorLiquidoNfse = TDecimal4::DeBruto(
                v.ValorServicos.Bruto() - v.DescontoIncondicionado.Bruto() - v.DescontoCondicionado.Bruto() -
                v.ValorPis.Bruto() - v.ValorCofins.Bruto() - v.ValorIr.Bruto() - v.ValorInss.Bruto() -
                v.ValorCsll.Bruto() - v.OutrasRetencoes.Bruto() - v.ValorIssRetido.Bruto());
        if (v.BaseCalculo.Bruto() == 0)
            v.BaseCalculo = TDecimal4::DeBruto(v.ValorServicos.Bruto() - v.ValorDeducoes.Bruto() -
                                               v.DescontoIncondicionado.Bruto());
        n.Competencia = ZvUtil::DaysToDateTime(n.DataEmissao).date().toString(QStringLiteral("MM/yyyy"));
        n.OptanteSimplesNacional = c.codigo(AgiliCodeToSimNao, "OptanteSimplesNacional");
        if (v1)
            n.OutrasInformacoes = c.str("Observacao");
    }
    RpsAgiliR(l, n, v1, true, false);
    if (DentroAgiliR(l, "InfDeclaracaoPrestacaoServico", "DadosTomador")) {
        TDadosTomador& t = n.Tomador;
        t.RazaoSocial = c.str("RazaoSocial");
        EnderecoAgiliR(c, t.Endereco, v1);
        MunicipioAgiliR(t.Endereco, n.PrestadorServico.Endereco.UF, "DadosTomador");
        if (DentroAgiliR(l, "InfDeclaracaoPrestacaoServico", "IdentificacaoTomador")) {
            t.IdentificacaoTomador.InscricaoMunicipal = c.str("InscricaoMunicipal");
            t.IdentificacaoTomador.CpfCnpj = CpfOuCnpjAgiliR(c);
        }
        if (DentroAgiliR(l, "InfDeclaracaoPrestacaoServico", "Contato")) {
            t.Contato.Telefone = c.str("Telefone");
            t.Contato.Email = c.str("Email");
        }
    }
    return true;
}

} // namespace zvnfs
