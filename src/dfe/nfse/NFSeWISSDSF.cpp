#include "dfe/nfse/NFSeWISSDSF.h"

#include "core/Codificacao.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::OnlyDigits;
using ZvUtil::ZeroPadTrimmed;

QString SituacaoISSDSF(TnfseStatusRPS s)
{
    return s == TnfseStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N");
}

// The substituted ISS has no letter in this layout.
QString RecolhimentoISSDSF(TnfseSituacaoTributaria t)
{
    switch (t) {
    case TnfseSituacaoTributaria::stNormal: return QStringLiteral("A");
    case TnfseSituacaoTributaria::stRetencao: return QStringLiteral("R");
    default: return {};
    }
}

QString DeducaoPorISSDSF(TnfseDeducaoPor d)
{
    switch (d) {
    case TnfseDeducaoPor::dpPercentual: return QStringLiteral("Percentual");
    case TnfseDeducaoPor::dpValor: return QStringLiteral("Valor");
    default: return {};
    }
}

QString TipoDeducaoISSDSF(TnfseTipoDeducao t)
{
    switch (t) {
    case TnfseTipoDeducao::tdMateriais: return QStringLiteral("Despesas com Materiais");
    case TnfseTipoDeducao::tdSubEmpreitada: return QStringLiteral("Despesas com Sub-empreitada");
    default: return {};
    }
}

// An amount with two decimals, its digits only, in 15 digits.
QString ValorAssinaturaISSDSF(const TDecimal4& valor)
{
    return ZeroPadTrimmed(OnlyDigits(valor.ParaTexto(2)), 15);
}

} // namespace

TNFSeW_ISSDSF::TNFSeW_ISSDSF(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_ISSDSF::ObterNomeArquivo()
{
    return OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

QString TNFSeW_ISSDSF::CodigoMunicipal(const char* TAG, const QString& codigo)
{
    bool ok = false;
    const int ibge = codigo.trimmed().toInt(&ok);
    const QString municipal = ok && ibge > 9999 ? CityCodeToMunicipalCode(ibge) : QString();
    if (municipal.isEmpty())
        Gerador.wAlerta(QString(), QLatin1String(TAG), QStringLiteral("Código do Município"),
                        QStringLiteral("Município sem código do provedor [") + codigo.trimmed() + QLatin1Char(']'));
    return municipal;
}

QString TNFSeW_ISSDSF::NomeMunicipio(const char* TAG, const QString& codigo)
{
    bool ok = false;
    const int ibge = codigo.trimmed().toInt(&ok);
    QString nome = ok ? CityCodeToCityName(ibge) : QString();
    if (!ok && !codigo.trimmed().isEmpty())
        Gerador.wAlerta(QString(), QLatin1String(TAG), QStringLiteral("Nome do Município"),
                        QStringLiteral("Código do município inválido [") + codigo.trimmed() + QLatin1Char(']'));
    // The table's name carries "/UF".
    const int barra = nome.indexOf(QLatin1Char('/'));
    return barra >= 0 ? nome.left(barra) : nome;
}

bool TNFSeW_ISSDSF::GerarXml()
{
    IniciarGeracao();
    Atributo = AtributoNameSpace(ServicoEnviar); // the batch carries it, not the RPS
    NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
    GerarRPS();
    GerarAssinatura();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_ISSDSF::GerarRPS()
{
    using namespace perfil;
    TNFSe& n = *NFSe;
    Gerador.Prefixo.clear();
    FSituacao = SituacaoISSDSF(n.Status);
    Grupo(QStringLiteral("RPS ") + (Identificador.isEmpty() ? QStringLiteral("Id") : Identificador) +
          QStringLiteral("=\"rps:") + n.InfID.ID + QLatin1Char('"'));
    Campo(tcStr, "#1", "Assinatura", 1, 2000, 1, AssinaturaISSDSF(n), "Assinatura");
    GerarPrestador();
    GerarIdentificacaoRPS();
    GerarTomador();
    GerarServico();
    const TContato& cp = n.PrestadorServico.Contato;
    const TContato& ct = n.Tomador.Contato;
    Campo(tcStr, "#46", "DDDPrestador", 0, 3, 1, DDD(cp.Telefone), "DDD do Prestador");
    Campo(tcStr, "#47", "TelefonePrestador", 0, 8, 1, Telefone8(cp.Telefone), "Telefone do Prestador");
    Campo(tcStr, "#48", "DDDTomador", 0, 3, 1, DDD(ct.Telefone), "DDD do Tomador");
    Campo(tcStr, "#49", "TelefoneTomador", 0, 8, 1, Telefone8(ct.Telefone), "Telefone do Tomador");
    if (n.Status == TnfseStatusRPS::srCancelado)
        Campo(tcStr, "#50", "MotCancelamento", 1, 80, 1, n.MotivoCancelamento, "Motivo do Cancelamento");
    else
        Campo(tcStr, "#50", "MotCancelamento", 0, 80, 0, n.MotivoCancelamento, "Motivo do Cancelamento");
    GerarIntermediarioServico();
    GerarDeducoesItens();
    Grupo("/RPS");
}

void TNFSeW_ISSDSF::GerarPrestador()
{
    using namespace perfil;
    Campo(tcStr, "#2", "InscricaoMunicipalPrestador", 1, 11, 1, NFSe->Prestador.InscricaoMunicipal,
          "Inscrição Municipal do Prestador");
    Campo(tcStr, "#3", "RazaoSocialPrestador", 1, 120, 1, NFSe->PrestadorServico.RazaoSocial,
          "Razão Social do Prestador");
}

void TNFSeW_ISSDSF::GerarIdentificacaoRPS()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    const QString serie = n.IdentificacaoRps.Serie.trimmed().isEmpty() ? QStringLiteral("NF") : n.IdentificacaoRps.Serie;
    Campo(tcStr, "#4", "TipoRPS", 1, 20, 1, QStringLiteral("RPS"), "Tipo do RPS");
    Campo(tcStr, "#5", "SerieRPS", 1, 2, 1, serie, "Série do RPS");
    Campo(tcStr, "#6", "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero, "Número do RPS");
    Campo(tcDatHor, "#7", "DataEmissaoRPS", 1, 21, 1, n.DataEmissaoRps, "Data de Emissão do RPS");
    Campo(tcStr, "#8", "SituacaoRPS", 1, 1, 1, FSituacao, "Situação do RPS");
    GerarRPSSubstituido();
    const QString seriePrestacao = n.SeriePrestacao.trimmed().isEmpty() ? QStringLiteral("99") : n.SeriePrestacao;
    Campo(tcInt, "#12", "SeriePrestacao", 1, 2, 1, seriePrestacao, "Série da Prestação");
}

void TNFSeW_ISSDSF::GerarRPSSubstituido()
{
    using namespace perfil;
    const TIdentificacaoRps& s = NFSe->RpsSubstituido;
    if (s.Numero.trimmed().isEmpty())
        return;
    const QString serie = s.Serie.trimmed().isEmpty() ? QStringLiteral("NF") : s.Serie;
    Campo(tcStr, "#9", "SerieRPSSubstituido", 0, 2, 1, serie, "Série do RPS Substituído");
    Campo(tcStr, "#10", "NumeroNFSeSubstituida", 0, 2, 1, s.Numero, "Número da NFS-e Substituída");
    Campo(tcStr, "#11", "NumeroRPSSubstituido", 0, 2, 1, s.Numero, "Número do RPS Substituído");
}

void TNFSeW_ISSDSF::GerarTomador()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    const bool exterior = NoExterior(e);
    // Only a taker registered in the city has a municipal registration; the schema takes the
    // element empty for the others.
    Campo(tcStr, "#13", "InscricaoMunicipalTomador", 0, 11, 1, t.IdentificacaoTomador.InscricaoMunicipal,
          "Inscrição Municipal do Tomador");
    // A taker abroad has no CPF/CNPJ: the element the schema demands holds the zeros the digest signs.
    QString documento = OnlyDigits(t.IdentificacaoTomador.CpfCnpj);
    if (exterior && documento.isEmpty())
        documento = QString(14, QLatin1Char('0'));
    Campo(tcStr, "#14", "CPFCNPJTomador", 1, 14, 1, documento, "CPF/CNPJ do Tomador");
    Campo(tcStr, "#15", "RazaoSocialTomador", 1, 120, 1, t.RazaoSocial, "Razão Social do Tomador");
    if (Provedor == P::proIssDSF)
        Campo(tcStr, "#16", "DocTomadorEstrangeiro", 0, 20, 1, t.IdentificacaoTomador.DocTomadorEstrangeiro,
              "Documento do Tomador Estrangeiro");
    Campo(tcStr, "#17", "TipoLogradouroTomador", 0, 10, 1, e.TipoLogradouro, "Tipo do Logradouro do Tomador");
    Campo(tcStr, "#18", "LogradouroTomador", 1, 50, 1, e.Endereco, "Logradouro do Tomador");
    Campo(tcStr, "#19", "NumeroEnderecoTomador", 1, 9, 1, e.Numero, "Número do Endereço do Tomador");
    Campo(tcStr, "#20", "ComplementoEnderecoTomador", 1, 30, 0, e.Complemento, "Complemento do Endereço do Tomador");
    Campo(tcStr, "#21", "TipoBairroTomador", 0, 10, 1, e.TipoBairro, "Tipo do Bairro do Tomador");
    Campo(tcStr, "#22", "BairroTomador", 1, 50, 1, e.Bairro, "Bairro do Tomador");
    // A city abroad is the provider's 0009999, named as the register names it.
    Campo(tcStr, "#23", "CidadeTomador", 1, 10, 1,
          exterior ? QStringLiteral("0009999") : CodigoMunicipal("CidadeTomador", e.CodigoMunicipio), "Cidade do Tomador");
    QString cidade = e.xMunicipio.trimmed();
    if (cidade.isEmpty())
        cidade = exterior ? QStringLiteral("EXTERIOR") : NomeMunicipio("CidadeTomadorDescricao", e.CodigoMunicipio);
    Campo(tcStr, "#24", "CidadeTomadorDescricao", 1, 50, 1, cidade, "Descrição da Cidade do Tomador");
    // An address abroad has no CEP: the number the schema demands is zeros.
    QString cep = OnlyDigits(e.CEP);
    if (exterior && cep.isEmpty())
        cep = QString(8, QLatin1Char('0'));
    Campo(tcStr, "#25", "CEPTomador", 1, 8, 1, cep, "CEP do Tomador");
    Campo(tcStr, "#26", "EmailTomador", 1, 60, 1, t.Contato.Email, "E-mail do Tomador");
}

void TNFSeW_ISSDSF::GerarServico()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    const TValores& v = s.Valores;
    // The provider's activity code has nine digits, whatever mask it was typed with.
    Campo(tcStr, "#27", "CodigoAtividade", 9, 9, 1, OnlyDigits(s.CodigoCnae), "Código da Atividade");
    if (Provedor == P::proCTA)
        Campo(tcInt, "#28", "CodigoServico", 4, 5, 1, OnlyDigits(s.ItemListaServico), "Código do Serviço");
    Campo(tcDe4, "#29", "AliquotaAtividade", 1, 11, 1, ValorDe(v.Aliquota), "Alíquota da Atividade");
    FTipoRecolhimento = RecolhimentoISSDSF(v.IssRetido);
    Campo(tcStr, "#30", "TipoRecolhimento", 1, 1, 1, FTipoRecolhimento, "Tipo de Recolhimento");
    Campo(tcStr, "#31", "MunicipioPrestacao", 1, 10, 1, CodigoMunicipal("MunicipioPrestacao", s.CodigoMunicipio),
          "Município da Prestação");
    Campo(tcStr, "#32", "MunicipioPrestacaoDescricao", 1, 30, 1,
          NomeMunicipio("MunicipioPrestacaoDescricao", s.CodigoMunicipio), "Descrição do Município da Prestação");
    Campo(tcStr, "#33", "Operacao", 1, 1, 1, OperacaoToLetter(s.Operacao), "Operação");
    Campo(tcStr, "#34", "Tributacao", 1, 1, 1, TributacaoToLetter(s.Tributacao), "Tributação");
    // The federal amounts and rates: their lengths are those of any amount of the RPS (the
    // provider's two characters never hold one with its decimals).
    Campo(tcDe2, "#35", "ValorPIS", 1, 15, 1, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#36", "ValorCOFINS", 1, 15, 1, ValorDe(v.ValorCofins), "Valor da COFINS");
    Campo(tcDe2, "#37", "ValorINSS", 1, 15, 1, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#38", "ValorIR", 1, 15, 1, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#39", "ValorCSLL", 1, 15, 1, ValorDe(v.ValorCsll), "Valor da CSLL");
    Campo(tcDe4, "#40", "AliquotaPIS", 1, 11, 1, ValorDe(v.AliquotaPis), "Alíquota do PIS");
    Campo(tcDe4, "#41", "AliquotaCOFINS", 1, 11, 1, ValorDe(v.AliquotaCofins), "Alíquota da COFINS");
    Campo(tcDe4, "#42", "AliquotaINSS", 1, 11, 1, ValorDe(v.AliquotaInss), "Alíquota do INSS");
    Campo(tcDe4, "#43", "AliquotaIR", 1, 11, 1, ValorDe(v.AliquotaIr), "Alíquota do IR");
    Campo(tcDe4, "#44", "AliquotaCSLL", 1, 11, 1, ValorDe(v.AliquotaCsll), "Alíquota da CSLL");
    Campo(tcStr, "#45", "DescricaoRPS", 1, 1500, 1, NFSe->OutrasInformacoes, "Descrição do RPS");
}

void TNFSeW_ISSDSF::GerarIntermediarioServico()
{
    using namespace perfil;
    Campo(tcStr, "#51", "CpfCnpjIntermediario", 0, 14, 0, OnlyDigits(NFSe->IntermediarioServico.CpfCnpj),
          "CPF/CNPJ do Intermediário");
}

void TNFSeW_ISSDSF::GerarDeducoesItens()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    Grupo("Deducoes");
    for (int i = 0; i < s.Deducao.Count(); ++i) {
        const TDeducaoCollectionItem& d = s.Deducao[i];
        Grupo("Deducao");
        Campo(tcStr, "#52", "DeducaoPor", 1, 20, 1, DeducaoPorISSDSF(d.DeducaoPor), "Dedução Por");
        Campo(tcStr, "#53", "TipoDeducao", 0, 255, 1, TipoDeducaoISSDSF(d.TipoDeducao), "Tipo de Dedução");
        Campo(tcStr, "#54", "CPFCNPJReferencia", 0, 14, 1, OnlyDigits(d.CpfCnpjReferencia), "CPF/CNPJ de Referência");
        Campo(tcStr, "#55", "NumeroNFReferencia", 0, 10, 1, d.NumeroNFReferencia, "Número da NF de Referência");
        Campo(tcDe2, "#56", "ValorTotalReferencia", 0, 18, 1, ValorDe(d.ValorTotalReferencia),
              "Valor Total de Referência");
        Campo(tcDe2, "#57", "PercentualDeduzir", 0, 18, 1, ValorDe(d.PercentualDeduzir), "Percentual a Deduzir");
        Campo(tcDe2, "#58", "ValorDeduzir", 0, 18, 1, ValorDe(d.ValorDeduzir), "Valor a Deduzir");
        Grupo("/Deducao");
    }
    Grupo("/Deducoes");
    Grupo("Itens");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = s.ItemServico[i];
        Grupo("Item");
        Campo(tcStr, "#59", "DiscriminacaoServico", 1, 80, 1, it.Descricao, "Discriminação do Serviço");
        Campo(tcDe4, "#60", "Quantidade", 1, 15, 1, ValorDe(it.Quantidade), "Quantidade");
        // Four decimals (tpValor4d): a total over a quantity with thousandths keeps its unit value.
        Campo(tcDe4, "#61", "ValorUnitario", 1, 20, 1, ValorDe(it.ValorUnitario), "Valor Unitário");
        Campo(tcDe2, "#62", "ValorTotal", 1, 18, 1, ValorDe(it.ValorTotal), "Valor Total");
        Campo(tcStr, "#63", "Tributavel", 1, 1, 0, it.Tributavel == TnfseSimNao::snSim ? QStringLiteral("S")
                                                                                     : QStringLiteral("N"),
              "Tributável");
        Grupo("/Item");
    }
    Grupo("/Itens");
}

QString TextoAssinaturaISSDSF(const TNFSe& n)
{
    const TValores& v = n.Servico.Valores;
    QString t = ZeroPadTrimmed(n.Prestador.InscricaoMunicipal.trimmed(), 11);
    t += ZvUtil::PadRightText(n.IdentificacaoRps.Serie, 5, QLatin1Char(' '));
    t += ZeroPadTrimmed(n.IdentificacaoRps.Numero.trimmed(), 12);
    t += ZvUtil::DaysToDateTime(n.DataEmissaoRps).date().toString(QStringLiteral("yyyyMMdd"));
    t += TributacaoToLetter(n.Servico.Tributacao) + QLatin1Char(' ');
    t += SituacaoISSDSF(n.Status);
    switch (v.IssRetido) {
    case TnfseSituacaoTributaria::stRetencao: t += QLatin1Char('S'); break;
    case TnfseSituacaoTributaria::stNormal: t += QLatin1Char('N'); break;
    default: break;
    }
    t += ValorAssinaturaISSDSF(TDecimal4::DeBruto(v.ValorServicos.Bruto() - v.ValorDeducoes.Bruto()));
    t += ValorAssinaturaISSDSF(v.ValorDeducoes);
    t += ZeroPadTrimmed(OnlyDigits(n.Servico.CodigoCnae), 10);
    t += ZeroPadTrimmed(OnlyDigits(n.Tomador.IdentificacaoTomador.CpfCnpj), 14);
    return t;
}

QString AssinaturaISSDSF(const TNFSe& n)
{
    const QByteArray texto = Codificacao::ParaWindows1252(TextoAssinaturaISSDSF(n));
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex());
}

} // namespace zvnfs
