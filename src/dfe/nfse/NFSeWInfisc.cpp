#include "dfe/nfse/NFSeWInfisc.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QDateTime>
#include <QVariant>

namespace zvnfs {

namespace {

inline constexpr auto tcDe3Infisc = TpcnTipoCampo::tcDe3;

// The cities whose version 1.1 carries no ambienteEmi, formaEmi nor empreitadaGlobal: Garibaldi,
// and Sapucaia do Sul, whose published schema has none of the three in Id and refuses a note that
// brings them.
const QStringList kCidadesSemEmissaoV11 = {QStringLiteral("4308607"), QStringLiteral("4320008")};

// The table's text of a municipality ("Caxias do Sul/RS"); a code that is no number is 0.
QString CidadeUFInfisc(const QString& codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return CityCodeToCityName(ok ? n : 0);
}

QString CidadeInfisc(const QString& codigo)
{
    const QString t = CidadeUFInfisc(codigo);
    const int barra = t.indexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : t.left(barra);
}

QString RegimeInfisc(TnfseRegimeEspecialTributacao r)
{
    using R = TnfseRegimeEspecialTributacao;
    switch (r) {
    case R::retSimplesNacional: return QStringLiteral("1");
    case R::retMicroempresarioEmpresaPP: return QStringLiteral("2");
    case R::retLucroReal:
    case R::retLucroPresumido: return QStringLiteral("3");
    default: return {};
    }
}

QDateTime MomentoInfisc(double dias)
{
    return ZvUtil::DaysToDateTime(dias);
}

bool PositivoInfisc(const TDecimal4& d)
{
    return d.Bruto() > 0;
}

} // namespace

TNFSeW_Infisc::TNFSeW_Infisc(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_Infisc::ObterNomeArquivo()
{
    return ZvUtil::OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

QString TNFSeW_Infisc::CodigoIss() const
{
    return SituacaoTributariaToCode(SituacaoRetidaNFSe(NFSe->Servico.Valores.IssRetido));
}

bool TNFSeW_Infisc::GerarXml()
{
    IniciarGeracao();
    NFSe->InfID.ID = NFSe->Numero;
    if (VersaoNFSe != TVersaoNFSe::ve100)
        GerarNFSeV11();
    else
        GerarNFSeV10();
    GerarAssinatura();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_Infisc::GerarCabecalhoId(bool comNatureza)
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Campo(tcStr, "", "cNFS-e", 1, 9, 1, n.ChaveNFSe.mid(30, 9), "Código da NFS-e");
    if (comNatureza)
        Campo(tcStr, "", "natOp", 1, 50, 1, NaturezaOperacaoToCode(n.NaturezaOperacao), "Natureza da Operação");
    Campo(tcStr, "", "mod", 1, 2, 1, n.ModeloNFSe, "Modelo da NFS-e");
    Campo(tcStr, "", "serie", 1, 3, 1, n.SeriePrestacao, "Série da NFS-e");
    Campo(tcStr, "", "nNFS-e", 1, 9, 1, n.Numero, "Número da NFS-e");
    const QDateTime emissao = MomentoInfisc(n.DataEmissao);
    const bool temData = n.DataEmissao != 0;
    Campo(tcStr, "", "dEmi", 1, 10, 1, temData ? emissao.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
          "Data de Emissão");
    Campo(tcStr, "", "hEmi", 1, 10, 1, temData ? emissao.toString(QStringLiteral("HH:mm")) : QString(),
          "Hora de Emissão");
    Campo(tcStr, "", "tpNF", 1, 1, 1, QStringLiteral("1"), "Tipo da Nota");
}

void TNFSeW_Infisc::GerarNFSeV10()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Gerador.Prefixo.clear();
    Grupo("NFS-e");
    Grupo(QStringLiteral("infNFSe versao=\"1.00\""));
    GerarIdV10();
    GerarEmitV10();
    GerarTomSV10();
    if (EmpreitadaGlobalToCode(n.EmpreitadaGlobal) == QLatin1String("1"))
        GerarDadosDaObra();
    if (!n.Transportadora.xCpfCnpjTrans.isEmpty())
        GerarTransportadora();
    GerarDetV10();
    GerarTotalV10();
    if (!n.OutrasInformacoes.trimmed().isEmpty()) {
        Grupo("Observacoes");
        Campo(tcStr, "", "xinf", 1, 100, 1, n.OutrasInformacoes.left(100), "Observações");
        Grupo("/Observacoes");
    }
    Grupo("/infNFSe");
    Grupo("/NFS-e");
}

void TNFSeW_Infisc::GerarIdV10()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Grupo("Id");
    GerarCabecalhoId(true);
    Campo(tcStr, "", "cMunFG", 1, 7, 1, n.Servico.CodigoMunicipio, "Município do Fato Gerador");
    Campo(tcStr, "", "refNF", 1, 39, 1, n.ChaveNFSe, "Chave da NFS-e");
    Campo(tcStr, "", "tpEmis", 1, 1, 1, TEmissaoToLetter(n.TipoEmissao), "Tipo de Emissão");
    Campo(tcStr, "", "anulada", 1, 1, 1, QStringLiteral("N"), "Anulada");
    Grupo("/Id");
}

void TNFSeW_Infisc::GerarIdentificacaoEmitente()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Campo(tcStr, "", "CNPJ", 1, 14, 1, n.Prestador.Cnpj, "CNPJ do Prestador");
    Campo(tcStr, "", "xNome", 1, 100, 1, n.PrestadorServico.RazaoSocial, "Razão Social do Prestador");
    Campo(tcStr, "", "xFant", 1, 60, 1, n.PrestadorServico.NomeFantasia, "Nome Fantasia do Prestador");
    Campo(tcStr, "", "IM", 1, 15, 1, n.Prestador.InscricaoMunicipal, "Inscrição Municipal do Prestador");
}

void TNFSeW_Infisc::GerarRegimeTributacao()
{
    using namespace perfil;
    const QString regime = RegimeInfisc(NFSe->RegimeEspecialTributacao);
    if (!regime.isEmpty())
        Campo(tcStr, "", "regimeTrib", 1, 1, 1, regime, "Regime de Tributação");
}

void TNFSeW_Infisc::GerarEmitV10()
{
    using namespace perfil;
    const TDadosPrestador& p = NFSe->PrestadorServico;
    const TEndereco& e = p.Endereco;
    Grupo("emit");
    GerarIdentificacaoEmitente();
    Grupo("end");
    Campo(tcStr, "", "xLgr", 1, 100, 1, e.Endereco, "Logradouro do Prestador");
    Campo(tcStr, "", "nro", 1, 15, 1, e.Numero, "Número do Prestador");
    Campo(tcStr, "", "xCpl", 1, 100, 1, e.Complemento, "Complemento do Prestador");
    Campo(tcStr, "", "xBairro", 1, 100, 1, e.Bairro, "Bairro do Prestador");
    Campo(tcStr, "", "cMun", 1, 7, 1, e.CodigoMunicipio, "Município do Prestador");
    Campo(tcStr, "", "xMun", 1, 60, 1, CidadeInfisc(e.CodigoMunicipio), "Nome do Município do Prestador");
    Campo(tcStr, "", "UF", 1, 2, 1, e.UF, "UF do Prestador");
    Campo(tcStr, "", "CEP", 1, 8, 1, e.CEP, "CEP do Prestador");
    Campo(tcInt, "", "cPais", 1, 100, 1, e.CodigoPais, "País do Prestador");
    Campo(tcStr, "", "xPais", 1, 100, 1, e.xPais, "Nome do País do Prestador");
    Campo(tcStr, "", "fone", 1, 100, 1, p.Contato.Telefone, "Telefone do Prestador");
    Grupo("/end");
    // Version 1.00's schema has no regimeTrib: a note that brought it would be refused by the
    // check before sending and by the provider.
    Grupo("/emit");
}

void TNFSeW_Infisc::GerarDocumentoTomador()
{
    using namespace perfil;
    const QString doc = NFSe->Tomador.IdentificacaoTomador.CpfCnpj;
    if (doc.size() == 11)
        Campo(tcStr, "", "CPF", 1, 11, 1, doc, "CPF do Tomador");
    else
        Campo(tcStr, "", "CNPJ", 1, 14, 1, doc, "CNPJ do Tomador");
    Campo(tcStr, "", "xNome", 1, 100, 1, NFSe->Tomador.RazaoSocial, "Razão Social do Tomador");
}

void TNFSeW_Infisc::GerarTomSV10()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosTomador& t = n.Tomador;
    const TEndereco& e = t.Endereco;
    Grupo("TomS");
    // A taker abroad, as the schema takes one: its choice of CNPJ or CPF has no place for a
    // foreign document, so fourteen zeros stand for it (the NF-e's rule); the state "EX", the
    // city's own name, no CEP (optional there) and the taker's country.
    const bool exterior = NoExterior(e);
    if (exterior && t.IdentificacaoTomador.CpfCnpj.trimmed().isEmpty()) {
        Campo(tcStr, "", "CNPJ", 14, 14, 1, QString(14, QLatin1Char('0')), "CNPJ do Tomador");
        Campo(tcStr, "", "xNome", 1, 100, 1, t.RazaoSocial, "Razão Social do Tomador");
    } else
        GerarDocumentoTomador();
    Grupo("ender");
    Campo(tcStr, "", "xLgr", 1, 100, 1, e.Endereco, "Logradouro do Tomador");
    Campo(tcStr, "", "nro", 1, 15, 1, e.Numero, "Número do Tomador");
    Campo(tcStr, "", "xCpl", 1, 100, 1, e.Complemento, "Complemento do Tomador");
    Campo(tcStr, "", "xBairro", 1, 100, 1, e.Bairro, "Bairro do Tomador");
    Campo(tcStr, "", "cMun", 1, 7, 1, e.CodigoMunicipio, "Município do Tomador");
    Campo(tcStr, "", "xMun", 1, 60, 1, exterior && !e.xMunicipio.trimmed().isEmpty() ? e.xMunicipio : CidadeUFInfisc(e.CodigoMunicipio),
          "Nome do Município do Tomador");
    Campo(tcStr, "", "UF", 1, 2, 1, e.UF, "UF do Tomador");
    Campo(tcStr, "", "CEP", 1, 8, exterior ? 0 : 1, e.CEP, "CEP do Tomador");
    Campo(tcStr, "", "cPais", 1, 4, 1, exterior && e.CodigoPais > 0 ? QString::number(e.CodigoPais) : QStringLiteral("1058"), "País do Tomador");
    if (exterior) // the country's name is optional in the schema: never "Brasil" for a taker abroad
        Campo(tcStr, "", "xPais", 1, 100, 0, e.xPais, "Nome do País do Tomador");
    else
        Campo(tcStr, "", "xPais", 1, 100, 1, QStringLiteral("Brasil"), "Nome do País do Tomador");
    // The phone and the municipal registration are optional in the schema, and a taker abroad
    // has neither: left out when empty.
    Campo(tcStr, "", "fone", 1, 100, 0, t.Contato.Telefone, "Telefone do Tomador");
    Grupo("/ender");
    Campo(tcStr, "", "xEmail", 1, 100, 1, t.Contato.Email, "E-mail do Tomador");
    Campo(tcStr, "", "IM", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal, "Inscrição Municipal do Tomador");
    const int incidencia = n.Servico.MunicipioIncidencia;
    if (incidencia != 0)
        Campo(tcStr, "", "Praca", 1, 60, 1,
              incidencia == 4303905 ? QStringLiteral("Campo Bom-RS") : CityCodeToCityName(incidencia), "Praça");
    Grupo("/TomS");
}

// The fixed texts of the withholdings are longer than the two characters the provider's files
// give them; their limits here are those of the texts, so a withholding raises no alert.
void TNFSeW_Infisc::GerarRetencoesV10(const TDecimal4& ir, const TDecimal4& pis, const TDecimal4& cofins,
                                      const TDecimal4& csll)
{
    using namespace perfil;
    if (PositivoInfisc(ir)) {
        Campo(tcStr, "", "xRetIRF", 1, 20, 1, QStringLiteral("Retenção IRRF"), "Descrição da Retenção do IRRF");
        Campo(tcDe2, "", "vRetIRF", 1, 15, 1, ValorDe(ir), "Retenção do IRRF");
    }
    if (PositivoInfisc(pis)) {
        Campo(tcStr, "", "xRetLei10833-PIS-PASEP", 1, 20, 1, QStringLiteral("Retenção PIS"),
              "Descrição da Retenção do PIS");
        Campo(tcDe2, "", "vRetLei10833-PIS-PASEP", 1, 15, 1, ValorDe(pis), "Retenção do PIS");
    }
    if (PositivoInfisc(cofins)) {
        Campo(tcStr, "", "xRetLei10833-COFINS", 1, 20, 1, QStringLiteral("Retenção COFINS"),
              "Descrição da Retenção da COFINS");
        Campo(tcDe2, "", "vRetLei10833-COFINS", 1, 15, 1, ValorDe(cofins), "Retenção da COFINS");
    }
    if (PositivoInfisc(csll)) {
        Campo(tcStr, "", "xRetLei10833-CSLL", 1, 20, 1, QStringLiteral("Retenção CSLL"),
              "Descrição da Retenção da CSLL");
        Campo(tcDe2, "", "vRetLei10833-CSLL", 1, 15, 1, ValorDe(csll), "Retenção da CSLL");
    }
}

void TNFSeW_Infisc::GerarDetV10()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    dTotBCISS = 0;
    dTotISS = 0;
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("det");
        Campo(tcStr, "", "nItem", 1, 2, 1, QString::number(i + 1), "Número do Item");
        Grupo("serv");
        Campo(tcStr, "", "cServ", 1, 2, 1, it.CodServ, "Código do Serviço");
        QString descricao = it.Descricao;
        if (!s.ItemListaServico.isEmpty())
            descricao += QStringLiteral(" (Class.: ") + s.ItemListaServico + QLatin1Char(')');
        Campo(tcStr, "", "xServ", 1, 120, 1, descricao, "Descrição do Serviço");
        Campo(tcStr, "", "uTrib", 1, 6, 1, QStringLiteral("UN"), "Unidade");
        Campo(tcDe2, "", "qTrib", 1, 15, 1, ValorDe(it.Quantidade), "Quantidade");
        Campo(tcDe3Infisc, "", "vUnit", 1, 15, 1, ValorDe(it.ValorUnitario), "Valor Unitário");
        Campo(tcDe2, "", "vServ", 1, 15, 1, ValorDe(it.ValorServicos), "Valor do Serviço");
        Campo(tcDe2, "", "vDesc", 1, 15, 1, ValorDe(it.DescontoIncondicionado), "Valor do Desconto");
        Campo(tcDe2, "", "vBCISS", 1, 15, 1, ValorDe(it.BaseCalculo), "Base de Cálculo do ISS");
        Campo(tcDe2, "", "pISS", 1, 15, 1, ValorDe(it.Aliquota), "Alíquota do ISS");
        Campo(tcDe2, "", "vISS", 1, 15, 1, ValorDe(it.ValorIss), "Valor do ISS");
        dTotBCISS += ValorDe(it.BaseCalculo);
        dTotISS += ValorDe(it.ValorIss);
        Campo(tcDe2, "", "pRed", 1, 15, 1, 0.0, "Percentual de Redução");
        Campo(tcDe2, "", "vRed", 1, 15, 1, 0.0, "Valor da Redução");
        if (PositivoInfisc(it.ValorInss))
            Campo(tcDe2, "", "vRetINSS", 1, 15, 1, ValorDe(it.ValorInss), "Retenção do INSS");
        GerarRetencoesV10(it.ValorIr, it.ValorPis, it.ValorCofins, it.ValorCsll);
        Grupo("/serv");
        Grupo("ISSST");
        Campo(tcDe2, "", "vISSST", 1, 15, 1, 0.0, "Valor do ISS ST");
        Grupo("/ISSST");
        Grupo("/det");
    }
}

void TNFSeW_Infisc::GerarTotalV10()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    Grupo("total");
    Campo(tcDe2, "", "vServ", 1, 15, 1, ValorDe(v.ValorServicos), "Valor dos Serviços");
    Campo(tcDe2, "", "vDesc", 1, 15, 1, ValorDe(v.DescontoIncondicionado), "Valor dos Descontos");
    Campo(tcDe2, "", "vOutro", 1, 15, 1, 0.0, "Outros Valores");
    Campo(tcDe2, "", "vtNF", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Total da Nota");
    Campo(tcDe2, "", "vtLiq", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Líquido");
    Campo(tcDe2, "", "totalAproxTrib", 1, 15, 1, 0.0, "Total Aproximado dos Tributos");
    if (v.ValorIr.Bruto() + v.ValorPis.Bruto() + v.ValorCofins.Bruto() + v.ValorCsll.Bruto() + v.ValorInss.Bruto() > 0) {
        Grupo("Ret");
        GerarRetencoesV10(v.ValorIr, v.ValorPis, v.ValorCofins, v.ValorCsll);
        if (PositivoInfisc(v.ValorInss)) {
            Campo(tcStr, "", "xRetINSS", 1, 20, 1, QStringLiteral("Retenção INSS"), "Descrição da Retenção do INSS");
            Campo(tcDe2, "", "vRetINSS", 1, 15, 1, ValorDe(v.ValorInss), "Retenção do INSS");
        }
        Grupo("/Ret");
    }
    Grupo("ISS");
    Campo(tcDe2, "", "vBCISS", 1, 15, 1, dTotBCISS, "Base de Cálculo do ISS");
    Campo(tcDe2, "", "vISS", 1, 15, 1, dTotISS, "Valor do ISS");
    Campo(tcDe2, "", "vBCSTISS", 1, 15, 1, 0.0, "Base de Cálculo do ISS ST");
    Campo(tcDe2, "", "vSTISS", 1, 15, 1, ValorDe(v.ValorIssRetido), "Valor do ISS ST");
    Grupo("/ISS");
    Grupo("/total");
}

void TNFSeW_Infisc::GerarNFSeV11()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Gerador.Prefixo.clear();
    Grupo("NFS-e");
    Grupo(QStringLiteral("infNFSe versao=\"1.1\""));
    GerarIdV11();
    GerarPrestV11();
    GerarTomSV11();
    if (EmpreitadaGlobalToCode(n.EmpreitadaGlobal) == QLatin1String("1"))
        GerarDadosDaObra();
    if (!n.Transportadora.xCpfCnpjTrans.isEmpty())
        GerarTransportadora();
    GerarDetV11();
    GerarTotalV11();
    if (n.CondicaoPagamento.Parcelas.Count() > 0)
        GerarFaturas();
    Campo(tcStr, "", "infAdicLT", 1, 100, 1, QString::number(n.Servico.MunicipioIncidencia),
          "Local da Tributação");
    // The provider's limit of 100 characters is shorter than its own pieces of 250.
    for (int i = 0; i < n.OutrasInformacoes.size(); i += 250)
        Campo(tcStr, "", "infAdic", 1, 250, 1, n.OutrasInformacoes.mid(i, 250), "Informações Adicionais");
    Grupo("/infNFSe");
    Grupo("/NFS-e");
}

void TNFSeW_Infisc::GerarIdV11()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Grupo("Id");
    GerarCabecalhoId(false);
    Campo(tcStr, "", "refNF", 1, 39, 1, n.ChaveNFSe, "Chave da NFS-e");
    Campo(tcStr, "", "tpEmis", 1, 1, 1, TEmissaoToLetter(n.TipoEmissao), "Tipo de Emissão");
    Campo(tcStr, "", "cancelada", 1, 1, 1, SimNaoToLetter(n.Cancelada), "Cancelada");
    Campo(tcStr, "", "canhoto", 1, 1, 1, CanhotoToCode(n.Canhoto), "Canhoto");
    if (!kCidadesSemEmissaoV11.contains(n.PrestadorServico.Endereco.CodigoMunicipio)) {
        Campo(tcStr, "", "ambienteEmi", 1, 1, 1, SimNaoToCode(n.Producao), "Ambiente de Emissão");
        Campo(tcStr, "", "formaEmi", 1, 1, 1, QStringLiteral("2"), "Forma de Emissão");
        Campo(tcStr, "", "empreitadaGlobal", 1, 1, 1, EmpreitadaGlobalToCode(n.EmpreitadaGlobal), "Empreitada Global");
    }
    Grupo("/Id");
}

void TNFSeW_Infisc::GerarPrestV11()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TDadosPrestador& p = n.PrestadorServico;
    const TEndereco& e = p.Endereco;
    Grupo("prest");
    GerarIdentificacaoEmitente();
    Campo(tcStr, "", "xEmail", 1, 50, 1, p.Contato.Email, "E-mail do Prestador");
    Grupo("end");
    Campo(tcStr, "", "xLgr", 1, 100, 1, e.Endereco, "Logradouro do Prestador");
    Campo(tcStr, "", "nro", 1, 15, 1, e.Numero, "Número do Prestador");
    Campo(tcStr, "", "xBairro", 1, 100, 1, e.Bairro, "Bairro do Prestador");
    Campo(tcStr, "", "cMun", 1, 7, 1, e.CodigoMunicipio, "Município do Prestador");
    Campo(tcStr, "", "xMun", 1, 60, 1, CidadeInfisc(e.CodigoMunicipio), "Nome do Município do Prestador");
    Campo(tcStr, "", "UF", 1, 2, 1, e.UF, "UF do Prestador");
    Campo(tcStr, "", "CEP", 1, 8, 1, e.CEP, "CEP do Prestador");
    Campo(tcInt, "", "cPais", 1, 100, 1, e.CodigoPais, "País do Prestador");
    Campo(tcStr, "", "xPais", 1, 100, 1, e.xPais, "Nome do País do Prestador");
    Grupo("/end");
    Campo(tcStr, "", "fone", 1, 100, 1, p.Contato.Telefone, "Telefone do Prestador");
    Campo(tcStr, "", "IE", 1, 15, 1, n.Prestador.InscricaoEstadual, "Inscrição Estadual do Prestador");
    GerarRegimeTributacao();
    Grupo("/prest");
}

void TNFSeW_Infisc::GerarTomSV11()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    Grupo("TomS");
    GerarDocumentoTomador();
    Grupo("ender");
    Campo(tcStr, "", "xLgr", 1, 100, 1, e.Endereco, "Logradouro do Tomador");
    Campo(tcStr, "", "nro", 1, 15, 1, e.Numero, "Número do Tomador");
    Campo(tcStr, "", "xCpl", 1, 100, 1, e.Complemento, "Complemento do Tomador");
    Campo(tcStr, "", "xBairro", 1, 100, 1, e.Bairro, "Bairro do Tomador");
    Campo(tcStr, "", "cMun", 1, 7, 1, e.CodigoMunicipio, "Município do Tomador");
    Campo(tcStr, "", "xMun", 1, 60, 1, CidadeInfisc(e.CodigoMunicipio), "Nome do Município do Tomador");
    Campo(tcStr, "", "UF", 1, 2, 1, e.UF, "UF do Tomador");
    Campo(tcStr, "", "CEP", 1, 8, 1, e.CEP, "CEP do Tomador");
    Campo(tcInt, "", "cPais", 1, 100, 1, e.CodigoPais, "País do Tomador");
    Campo(tcStr, "", "xPais", 1, 100, 1, e.xPais, "Nome do País do Tomador");
    Grupo("/ender");
    Campo(tcStr, "", "xEmail", 1, 100, 0, t.Contato.Email, "E-mail do Tomador");
    Campo(tcStr, "", "IE", 1, 15, 1, t.IdentificacaoTomador.InscricaoEstadual, "Inscrição Estadual do Tomador");
    Campo(tcStr, "", "IM", 1, 15, 1, t.IdentificacaoTomador.InscricaoMunicipal, "Inscrição Municipal do Tomador");
    Campo(tcStr, "", "fone", 1, 100, 0, t.Contato.Telefone, "Telefone do Tomador");
    Grupo("/TomS");
}

void TNFSeW_Infisc::GerarDetV11()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    const QString codigo = CodigoIss();
    dTotBCISS = 0;
    dTotISS = 0;
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("det");
        Campo(tcStr, "", "nItem", 1, 2, 1, QString::number(i + 1), "Número do Item");
        Grupo("serv");
        Campo(tcStr, "", "cServ", 1, 2, 1, it.CodServ, "Código do Serviço");
        Campo(tcStr, "", "cLCServ", 1, 4, 1, it.CodLCServ, "Código do Serviço na LC 116");
        Campo(tcStr, "", "xServ", 1, 120, 1, it.Descricao, "Descrição do Serviço");
        // A municipality code of seven digits, longer than the provider's limit of four.
        Campo(tcStr, "", "localTributacao", 1, 7, 1, QString::number(s.MunicipioIncidencia), "Local da Tributação");
        Campo(tcStr, "", "localVerifResServ", 1, 4, 1, QStringLiteral("1"), "Local da Verificação do Resultado");
        Campo(tcStr, "", "uTrib", 1, 6, 1, it.Unidade, "Unidade");
        Campo(tcDe2, "", "qTrib", 1, 15, 1, ValorDe(it.Quantidade), "Quantidade");
        Campo(tcDe2, "", "vUnit", 1, 15, 1, ValorDe(it.ValorUnitario), "Valor Unitário");
        Campo(tcDe2, "", "vServ", 1, 15, 1, ValorDe(it.ValorServicos), "Valor do Serviço");
        Campo(tcDe2, "", "vDesc", 1, 15, 1, ValorDe(it.DescontoIncondicionado), "Valor do Desconto");
        Campo(tcDe2, "", "vDed", 1, 15, 0, ValorDe(it.vDed), "Valor da Dedução");
        if (codigo == QLatin1String("2")) {
            Campo(tcDe2, "", "vBCISS", 1, 15, 1, ValorDe(it.BaseCalculo), "Base de Cálculo do ISS");
            Campo(tcDe2, "", "pISS", 1, 15, 1, ValorDe(it.Aliquota), "Alíquota do ISS");
            Campo(tcDe2, "", "vISS", 1, 15, 1, ValorDe(it.ValorIss), "Valor do ISS");
            dTotBCISS += ValorDe(it.BaseCalculo);
            dTotISS += ValorDe(it.ValorIss);
        }
        // A withheld federal tax: its base, rate and value, only when there is a value.
        const auto retencao = [&](const char* base, const char* aliquota, const char* valor, const TDecimal4& vBase,
                                  const TDecimal4& vAliquota, const TDecimal4& vValor, const char* nome) {
            if (!PositivoInfisc(vValor))
                return;
            const QByteArray sufixo = QByteArray(nome);
            Campo(tcDe2, "", base, 1, 15, 1, ValorDe(vBase), ("Base de Cálculo " + sufixo).constData());
            Campo(tcDe2, "", aliquota, 1, 15, 1, ValorDe(vAliquota), ("Alíquota " + sufixo).constData());
            Campo(tcDe2, "", valor, 1, 15, 1, ValorDe(vValor), ("Retenção " + sufixo).constData());
        };
        retencao("vBCINSS", "pRetINSS", "vRetINSS", it.vBCINSS, it.pRetINSS, it.ValorInss, "do INSS");
        Campo(tcDe2, "", "vRed", 1, 15, 1, ValorDe(it.vRed), "Valor da Redução");
        retencao("vBCRetIR", "pRetIR", "vRetIR", it.vBCRetIR, it.pRetIR, it.ValorIr, "do IR");
        retencao("vBCCOFINS", "pRetCOFINS", "vRetCOFINS", it.vBCCOFINS, it.pRetCOFINS, it.ValorCofins, "da COFINS");
        retencao("vBCCSLL", "pRetCSLL", "vRetCSLL", it.vBCCSLL, it.pRetCSLL, it.ValorCsll, "da CSLL");
        retencao("vBCPISPASEP", "pRetPISPASEP", "vRetPISPASEP", it.vBCPISPASEP, it.pRetPISPASEP, it.ValorPis, "do PIS");
        Grupo("/serv");
        if (codigo == QLatin1String("1")) {
            Grupo("ISSST");
            Campo(tcDe2, "", "vBCST", 1, 15, 1, ValorDe(it.ValorServicos), "Base de Cálculo do ISS ST");
            Campo(tcDe2, "", "pISSST", 1, 15, 1, ValorDe(it.AlicotaISSST), "Alíquota do ISS ST");
            Campo(tcDe2, "", "vISSST", 1, 15, 1, ValorDe(it.ValorISSST), "Valor do ISS ST");
            Grupo("/ISSST");
        }
        Grupo("/det");
    }
}

void TNFSeW_Infisc::GerarTotalV11()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const TValores& v = n.Servico.Valores;
    Grupo("total");
    Campo(tcDe2, "", "vServ", 1, 15, 1, ValorDe(v.ValorServicos), "Valor dos Serviços");
    Campo(tcDe2, "", "vDesc", 1, 15, 1, ValorDe(v.DescontoIncondicionado), "Valor dos Descontos");
    Campo(tcDe2, "", "vtNF", 1, 15, 1, ValorDe(v.ValorServicos), "Valor Total da Nota");
    Campo(tcDe2, "", "vtLiq", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Líquido");
    Campo(tcDe2, "", "totalAproxTrib", 1, 15, 1, 0.0, "Total Aproximado dos Tributos");
    if (v.ValorIr.Bruto() + v.ValorPis.Bruto() + v.ValorCofins.Bruto() + v.ValorCsll.Bruto() + v.ValorInss.Bruto() > 0) {
        Grupo("Ret");
        Campo(tcDe2, "", "vRetIR", 1, 15, 0, ValorDe(v.ValorIr), "Retenção do IR");
        Campo(tcDe2, "", "vRetPISPASEP", 1, 15, 0, ValorDe(v.ValorPis), "Retenção do PIS");
        Campo(tcDe2, "", "vRetCOFINS", 1, 15, 0, ValorDe(v.ValorCofins), "Retenção da COFINS");
        Campo(tcDe2, "", "vRetCSLL", 1, 15, 0, ValorDe(v.ValorCsll), "Retenção da CSLL");
        Campo(tcDe2, "", "vRetINSS", 1, 15, 1, ValorDe(v.ValorInss), "Retenção do INSS");
        Grupo("/Ret");
    }
    if (n.CondicaoPagamento.Parcelas.Count() > 0)
        Campo(tcDe2, "", "vtLiqFaturas", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Líquido das Faturas");
    const QString codigo = CodigoIss();
    if (codigo == QLatin1String("1")) {
        Grupo("ISS");
        Campo(tcDe2, "", "vBCSTISS", 1, 15, 1, ValorDe(v.ValorServicos), "Base de Cálculo do ISS ST");
        Campo(tcDe2, "", "vSTISS", 1, 15, 1, ValorDe(v.ValorIssRetido), "Valor do ISS ST");
        Grupo("/ISS");
    } else if (codigo == QLatin1String("2")) {
        Grupo("ISS");
        Campo(tcDe2, "", "vBCISS", 1, 15, 1, dTotBCISS, "Base de Cálculo do ISS");
        Campo(tcDe2, "", "vISS", 1, 15, 1, dTotISS, "Valor do ISS");
        Grupo("/ISS");
    }
    Grupo("/total");
}

void TNFSeW_Infisc::GerarFaturas()
{
    using namespace perfil;
    const TParcelasCollection& p = NFSe->CondicaoPagamento.Parcelas;
    Grupo("faturas");
    for (int i = 0; i < p.Count(); ++i) {
        Grupo("fat");
        Campo(tcStr, "", "nItem", 1, 15, 1, QString::number(i + 1), "Número do Item");
        Campo(tcStr, "", "nFat", 1, 15, 1, QString::number(p[i].Parcela), "Número da Fatura");
        Campo(tcDat, "", "dVenc", 1, 15, 1, p[i].DataVencimento, "Data de emissão");
        Campo(tcDe2, "", "vFat", 1, 15, 1, ValorDe(p[i].Valor), "Valor da Fatura");
        Grupo("/fat");
    }
    Grupo("/faturas");
}

void TNFSeW_Infisc::GerarTransportadora()
{
    using namespace perfil;
    const TDadosTransportadora& t = NFSe->Transportadora;
    Grupo("transportadora");
    Campo(tcStr, "", "xNomeTrans", 1, 100, 1, t.xNomeTrans, "Nome da Transportadora");
    Campo(tcStr, "", "xCpfCnpjTrans", 1, 14, 1, t.xCpfCnpjTrans, "CPF/CNPJ da Transportadora");
    Campo(tcStr, "", "xInscEstTrans", 1, 15, 1, t.xInscEstTrans, "Inscrição Estadual da Transportadora");
    Campo(tcStr, "", "xPlacaTrans", 1, 7, 1, t.xPlacaTrans, "Placa");
    Campo(tcStr, "", "xEndTrans", 1, 100, 1, t.xEndTrans, "Endereço da Transportadora");
    Campo(tcInt, "", "cMunTrans", 1, 7, 1, t.cMunTrans, "Município da Transportadora");
    Campo(tcStr, "", "xMunTrans", 1, 60, 1, t.xMunTrans, "Nome do Município da Transportadora");
    Campo(tcStr, "", "xUfTrans", 1, 2, 1, t.xUFTrans, "UF da Transportadora");
    Campo(tcInt, "", "cPaisTrans", 1, 4, 1, t.cPaisTrans, "País da Transportadora");
    Campo(tcStr, "", "xPaisTrans", 1, 100, 1, t.xPaisTrans, "Nome do País da Transportadora");
    Campo(tcInt, "", "vTipoFreteTrans", 1, 1, 1, FreteToCode(t.vTipoFreteTrans), "Tipo do Frete");
    Grupo("/transportadora");
}

void TNFSeW_Infisc::GerarDadosDaObra()
{
    using namespace perfil;
    const TDadosConstrucaoCivil& o = NFSe->ConstrucaoCivil;
    Grupo("dadosDaObra");
    Campo(tcStr, "", "xLogObra", 1, 100, 1, o.LogradouroObra, "Logradouro da Obra");
    Campo(tcStr, "", "xComplObra", 1, 100, 1, o.ComplementoObra, "Complemento da Obra");
    Campo(tcStr, "", "vNumeroObra", 1, 6, 1, o.NumeroObra, "Número da Obra");
    Campo(tcStr, "", "xBairroObra", 1, 100, 1, o.BairroObra, "Bairro da Obra");
    Campo(tcStr, "", "xCepObra", 1, 8, 1, o.CEPObra, "CEP da Obra");
    Campo(tcStr, "", "cCidadeObra", 1, 7, 1, o.CodigoMunicipioObra, "Município da Obra");
    Campo(tcStr, "", "xCidadeObra", 1, 60, 1, CidadeInfisc(o.CodigoMunicipioObra), "Nome do Município da Obra");
    Campo(tcStr, "", "xUfObra", 1, 2, 1, o.UFObra, "UF da Obra");
    Campo(tcInt, "", "cPaisObra", 1, 100, 1, o.CodigoPaisObra, "País da Obra");
    Campo(tcStr, "", "xPaisObra", 1, 100, 1, o.xPaisObra, "Nome do País da Obra");
    Campo(tcStr, "", "numeroArt", 1, 12, 0, o.Art, "Número da ART");
    Campo(tcStr, "", "numeroCei", 1, 12, 0, o.nCei, "Número do CEI");
    Campo(tcStr, "", "numeroProj", 1, 15, 0, o.nProj, "Número do Projeto");
    Campo(tcStr, "", "numeroMatri", 1, 15, 0, o.nMatri, "Número da Matrícula");
    Grupo("/dadosDaObra");
}

} // namespace zvnfs
