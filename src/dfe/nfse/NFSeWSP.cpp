#include "dfe/nfse/NFSeWSP.h"

#include "core/Codificacao.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDate>
#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::OnlyDigits;
using ZvUtil::ZeroPadTrimmed;

using TValorSP = QVariant (*)(const TNFSe&);
using TCondicaoSP = bool (*)(const TNFSe&);

// One line of the RPS: a field, a group opened or closed, or the CNPJ/CPF pair of a document.
// A line with a condition is written only when it holds.
struct TLinhaSP {
    enum class T { Campo, Abre, Fecha, Documento } tipo;
    TpcnTipoCampo tc;
    const char* id;
    const char* tag;
    int min, max, ocorrencias;
    TValorSP valor;
    const char* descricao = "";
    TCondicaoSP quando = nullptr;
};

double V(const TDecimal4& d)
{
    return d.ParaDouble();
}

QString CodigoTipoRPS(TnfseTipoRPS t)
{
    switch (t) {
    case TnfseTipoRPS::trRPS: return QStringLiteral("RPS");
    case TnfseTipoRPS::trNFConjugada: return QStringLiteral("RPS-M");
    case TnfseTipoRPS::trCupom: return QStringLiteral("RPS-C");
    }
    return {};
}

// The substituted ISS has no code in this layout.
QString CodigoIssRetido(TnfseSituacaoTributaria t)
{
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao: return QStringLiteral("true");
    case TnfseSituacaoTributaria::stNormal: return QStringLiteral("false");
    default: return {};
    }
}

QString LetraIssRetido(TnfseSituacaoTributaria t)
{
    switch (t) {
    case TnfseSituacaoTributaria::stRetencao: return QStringLiteral("S");
    case TnfseSituacaoTributaria::stNormal: return QStringLiteral("N");
    default: return {};
    }
}

bool TemDocTomador(const TNFSe& n)
{
    return !OnlyDigits(n.Tomador.IdentificacaoTomador.CpfCnpj).isEmpty();
}

bool TemDocIntermediario(const TNFSe& n)
{
    return !OnlyDigits(n.IntermediarioServico.CpfCnpj).isEmpty();
}

using T = TLinhaSP::T;

// The elements in the city's order; "if set" lines have occurrence 0, which leaves an empty text
// or a zero out.
const TLinhaSP kLinhasSP[] = {
    {T::Campo, perfil::tcStr, "#1", "Assinatura", 1, 2000, 1, [](const TNFSe& n) -> QVariant { return n.Assinatura; },
     "Assinatura"},
    {T::Abre, perfil::tcStr, "", "ChaveRPS", 0, 0, 0, nullptr},
    {T::Campo, perfil::tcStr, "#3", "InscricaoPrestador", 1, 11, 1,
     [](const TNFSe& n) -> QVariant { return n.Prestador.InscricaoMunicipal; }, "Inscrição Municipal do Prestador"},
    {T::Campo, perfil::tcStr, "#4", "SerieRPS", 1, 2, 1, [](const TNFSe& n) -> QVariant { return n.IdentificacaoRps.Serie; },
     "Série do RPS"},
    {T::Campo, perfil::tcStr, "#5", "NumeroRPS", 1, 12, 1,
     [](const TNFSe& n) -> QVariant { return n.IdentificacaoRps.Numero; }, "Numero do RPS"},
    {T::Fecha, perfil::tcStr, "", "/ChaveRPS", 0, 0, 0, nullptr},
    {T::Campo, perfil::tcStr, "#6", "TipoRPS", 1, 5, 1,
     [](const TNFSe& n) -> QVariant { return CodigoTipoRPS(n.IdentificacaoRps.Tipo); }, "Tipo do RPS"},
    {T::Campo, perfil::tcDat, "#7", "DataEmissao", 1, 10, 1, [](const TNFSe& n) -> QVariant { return n.DataEmissao; },
     "Data de Emissão"},
    {T::Campo, perfil::tcStr, "#8", "StatusRPS", 1, 1, 1,
     [](const TNFSe& n) -> QVariant {
         return n.Status == TnfseStatusRPS::srCancelado ? QStringLiteral("C") : QStringLiteral("N");
     },
     "Status do RPS"},
    {T::Campo, perfil::tcStr, "#9", "TributacaoRPS", 1, 1, 1,
     [](const TNFSe& n) -> QVariant { return TributacaoRPSToLetter(n.TipoTributacaoRPS); }, "Tributação do RPS"},
    {T::Campo, perfil::tcDe2, "#10", "ValorServicos", 1, 15, 1,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorServicos); }, "Valor dos Serviços"},
    {T::Campo, perfil::tcDe2, "#11", "ValorDeducoes", 1, 15, 1,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorDeducoes); }, "Valor das Deduções"},
    {T::Campo, perfil::tcDe2, "#12", "ValorPIS", 1, 15, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorPis); }, "Valor do PIS"},
    {T::Campo, perfil::tcDe2, "#13", "ValorCOFINS", 1, 15, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorCofins); }, "Valor da COFINS"},
    {T::Campo, perfil::tcDe2, "#14", "ValorINSS", 1, 15, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorInss); }, "Valor do INSS"},
    {T::Campo, perfil::tcDe2, "#15", "ValorIR", 1, 15, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorIr); }, "Valor do IR"},
    {T::Campo, perfil::tcDe2, "#16", "ValorCSLL", 1, 15, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.Valores.ValorCsll); }, "Valor da CSLL"},
    {T::Campo, perfil::tcStr, "#17", "CodigoServico", 1, 5, 1,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.Servico.ItemListaServico); }, "Código do Serviço"},
    {T::Campo, perfil::tcStr, "#18", "AliquotaServicos", 1, 6, 1,
     [](const TNFSe& n) -> QVariant { return AliquotaSP(n.Servico.Valores.Aliquota); }, "Alíquota dos Serviços"},
    {T::Campo, perfil::tcStr, "#19", "ISSRetido", 1, 5, 1,
     [](const TNFSe& n) -> QVariant { return CodigoIssRetido(n.Servico.Valores.IssRetido); }, "ISS Retido"},
    {T::Abre, perfil::tcStr, "", "CPFCNPJTomador", 0, 0, 0, nullptr, "", TemDocTomador},
    {T::Documento, perfil::tcStr, "#20", "", 0, 0, 1,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.Tomador.IdentificacaoTomador.CpfCnpj); }, "",
     TemDocTomador},
    {T::Fecha, perfil::tcStr, "", "/CPFCNPJTomador", 0, 0, 0, nullptr, "", TemDocTomador},
    {T::Campo, perfil::tcStr, "#21", "InscricaoMunicipalTomador", 1, 8, 0,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.Tomador.IdentificacaoTomador.InscricaoMunicipal); },
     "Inscrição Municipal do Tomador"},
    {T::Campo, perfil::tcStr, "#22", "InscricaoEstadualTomador", 1, 19, 0,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.Tomador.IdentificacaoTomador.InscricaoEstadual); },
     "Inscrição Estadual do Tomador"},
    {T::Campo, perfil::tcStr, "#23", "RazaoSocialTomador", 1, 75, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.RazaoSocial; }, "Razão Social do Tomador"},
    {T::Abre, perfil::tcStr, "", "EnderecoTomador", 0, 0, 0, nullptr},
    {T::Campo, perfil::tcStr, "#25", "TipoLogradouro", 0, 10, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.TipoLogradouro; }, "Tipo do Logradouro"},
    {T::Campo, perfil::tcStr, "#26", "Logradouro", 1, 50, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.Endereco; }, "Logradouro"},
    {T::Campo, perfil::tcStr, "#27", "NumeroEndereco", 1, 9, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.Numero; }, "Número do Endereço"},
    {T::Campo, perfil::tcStr, "#28", "ComplementoEndereco", 1, 30, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.Complemento; }, "Complemento do Endereço"},
    {T::Campo, perfil::tcStr, "#29", "Bairro", 1, 50, 0, [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.Bairro; },
     "Bairro"},
    {T::Campo, perfil::tcStr, "#30", "Cidade", 1, 10, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.CodigoMunicipio; }, "Cidade"},
    {T::Campo, perfil::tcStr, "#31", "UF", 1, 2, 0, [](const TNFSe& n) -> QVariant { return n.Tomador.Endereco.UF; }, "UF"},
    {T::Campo, perfil::tcStr, "#32", "CEP", 1, 8, 0,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.Tomador.Endereco.CEP); }, "CEP"},
    {T::Fecha, perfil::tcStr, "", "/EnderecoTomador", 0, 0, 0, nullptr},
    {T::Campo, perfil::tcStr, "#33", "EmailTomador", 1, 75, 0,
     [](const TNFSe& n) -> QVariant { return n.Tomador.Contato.Email; }, "E-mail do Tomador"},
    {T::Abre, perfil::tcStr, "", "CPFCNPJIntermediario", 0, 0, 0, nullptr, "", TemDocIntermediario},
    {T::Documento, perfil::tcStr, "#34", "", 0, 0, 1,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.IntermediarioServico.CpfCnpj); }, "", TemDocIntermediario},
    {T::Fecha, perfil::tcStr, "", "/CPFCNPJIntermediario", 0, 0, 0, nullptr, "", TemDocIntermediario},
    {T::Campo, perfil::tcStr, "#35", "InscricaoMunicipalIntermediario", 1, 8, 0,
     [](const TNFSe& n) -> QVariant { return OnlyDigits(n.IntermediarioServico.InscricaoMunicipal); },
     "Inscrição Municipal do Intermediário", TemDocIntermediario},
    {T::Campo, perfil::tcStr, "#36", "ISSRetidoIntermediario", 1, 5, 0,
     [](const TNFSe& n) -> QVariant { return CodigoIssRetido(n.IntermediarioServico.IssRetido); },
     "ISS Retido pelo Intermediário", TemDocIntermediario},
    {T::Campo, perfil::tcStr, "#37", "EmailIntermediario", 1, 75, 0,
     [](const TNFSe& n) -> QVariant { return n.IntermediarioServico.EMail; }, "E-mail do Intermediário",
     TemDocIntermediario},
    {T::Campo, perfil::tcStr, "#38", "Discriminacao", 1, 2000, 1,
     [](const TNFSe& n) -> QVariant { return n.Servico.Discriminacao; }, "Discriminação"},
    {T::Campo, perfil::tcDe2, "#39", "ValorCargaTributaria", 1, 15, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.ValorCargaTributaria); }, "Valor da Carga Tributária"},
    {T::Campo, perfil::tcDe2, "#40", "PercentualCargaTributaria", 1, 5, 0,
     [](const TNFSe& n) -> QVariant { return V(n.Servico.PercentualCargaTributaria); },
     "Percentual da Carga Tributária"},
    {T::Campo, perfil::tcStr, "#41", "FonteCargaTributaria", 1, 10, 0,
     [](const TNFSe& n) -> QVariant { return n.Servico.FonteCargaTributaria; }, "Fonte da Carga Tributária"},
    {T::Campo, perfil::tcStr, "#42", "CodigoCEI", 1, 12, 0,
     [](const TNFSe& n) -> QVariant { return n.ConstrucaoCivil.nCei; }, "Código CEI"},
    {T::Campo, perfil::tcStr, "#43", "MatriculaObra", 1, 12, 0,
     [](const TNFSe& n) -> QVariant { return n.ConstrucaoCivil.nMatri; }, "Matrícula da Obra"},
    {T::Campo, perfil::tcStr, "#44", "MunicipioPrestacao", 1, 7, 0,
     [](const TNFSe& n) -> QVariant { return n.ConstrucaoCivil.CodigoMunicipioObra; }, "Município da Prestação"},
    {T::Campo, perfil::tcStr, "#45", "NumeroEncapsulamento", 1, 12, 0,
     [](const TNFSe& n) -> QVariant { return n.ConstrucaoCivil.nNumeroEncapsulamento; },
     "Número do Encapsulamento"},
};

// A document's digits for the signature text: "1" and the CPF or "2" and the CNPJ, each in 14
// digits; another count of digits gives nothing.
QString DocumentoAssinaturaSP(const QString& documento)
{
    const QString d = OnlyDigits(documento);
    if (d.size() == 11)
        return QLatin1Char('1') + ZeroPadTrimmed(d, 14);
    if (d.size() == 14)
        return QLatin1Char('2') + d;
    return {};
}

QString ValorAssinaturaSP(const TDecimal4& valor)
{
    return ZeroPadTrimmed(OnlyDigits(valor.ParaTexto(2)), 15);
}

} // namespace

// The rate is a percentage in the model and a fraction here, with two to four decimals: in
// hundredths of a percent (the fraction's fourth decimal), rounded half up from the model's four.
QString AliquotaSP(const TDecimal4& aliquota)
{
    const qint64 b = aliquota.Bruto();
    if (b <= 0)
        return QStringLiteral("0");
    const qint64 h = (b + 50) / 100;
    QString t = QStringLiteral("%1.%2").arg(h / 10000).arg(h % 10000, 4, 10, QLatin1Char('0'));
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3)
        t.chop(1);
    return t;
}

TNFSeW_SP::TNFSeW_SP(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_SP::ObterNomeArquivo()
{
    return OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_SP::GerarXml()
{
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.NivelIdentacao = 0;
    // Whole amounts go without decimals in this layout (1500, 1500.50).
    Gerador.Opcoes.SuprimirDecimais = true;
    // The RPS carries no namespace attribute nor prefix: the batch around it gives both.
    Atributo = AtributoNameSpace(ServicoEnviar);
    Gerador.Prefixo.clear();
    NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;

    const TNFSe& n = *NFSe;
    Gerador.wGrupo(QStringLiteral("RPS"));
    for (const TLinhaSP& l : kLinhasSP) {
        if (l.quando && !l.quando(n))
            continue;
        switch (l.tipo) {
        case T::Campo:
            Gerador.wCampoNFSe(l.tc, QLatin1String(l.id), QLatin1String(l.tag), l.min, l.max, l.ocorrencias,
                               l.valor(n), QString::fromUtf8(l.descricao));
            break;
        case T::Abre:
        case T::Fecha: Gerador.wGrupoNFSe(QLatin1String(l.tag)); break;
        case T::Documento:
            Gerador.wCampoCNPJCPF(QLatin1String(l.id), QLatin1String(l.id), l.valor(n).toString());
            break;
        }
    }
    Gerador.wGrupo(QStringLiteral("/RPS"));
    GerarAssinatura();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    Gerador.Opcoes.SuprimirDecimais = false;
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TextoAssinaturaSP(const TNFSe& n)
{
    const TValores& v = n.Servico.Valores;
    QString t = ZeroPadTrimmed(n.Prestador.InscricaoMunicipal.trimmed(), 8);
    t += ZvUtil::PadRightText(n.IdentificacaoRps.Serie, 5, QLatin1Char(' '));
    t += ZeroPadTrimmed(n.IdentificacaoRps.Numero.trimmed(), 12);
    t += ZvUtil::DaysToDateTime(n.DataEmissao).date().toString(QStringLiteral("yyyyMMdd"));
    t += TributacaoRPSToLetter(n.TipoTributacaoRPS);
    t += n.Status == TnfseStatusRPS::srCancelado ? QLatin1Char('C') : QLatin1Char('N');
    t += LetraIssRetido(v.IssRetido);
    t += ValorAssinaturaSP(v.ValorServicos);
    t += ValorAssinaturaSP(v.ValorDeducoes);
    t += ZeroPadTrimmed(OnlyDigits(n.Servico.ItemListaServico), 5);
    // The taker is always in the text: without a CPF or CNPJ, indicator 3 and fourteen zeros.
    const QString tomador = DocumentoAssinaturaSP(n.Tomador.IdentificacaoTomador.CpfCnpj);
    t += tomador.isEmpty() ? QStringLiteral("3") + QString(14, QLatin1Char('0')) : tomador;
    const QString intermediario = DocumentoAssinaturaSP(n.IntermediarioServico.CpfCnpj);
    if (!intermediario.isEmpty())
        t += intermediario + LetraIssRetido(n.IntermediarioServico.IssRetido);
    return t;
}

QString TextoCancelamentoSP(const QString& InscricaoMunicipal, const QString& NumeroNFSe)
{
    return ZeroPadTrimmed(InscricaoMunicipal.trimmed(), 8) + ZeroPadTrimmed(NumeroNFSe.trimmed(), 12);
}

QString AssinarTextoSP(TDFeSSL& SSL, const QString& Texto)
{
    return QString::fromLatin1(SSL.CalcHash(Codificacao::ParaWindows1252(Texto), dgstSHA1, outBase64, true));
}

void GerarAssinaturaSP(TDFeSSL& SSL, TNFSe& NFSe)
{
    // The signed text states the values the RPS declares: what is paid.
    ValoresPagosNoLeiaute(NFSe, TLayOutXML::loSP);
    NFSe.Assinatura = AssinarTextoSP(SSL, TextoAssinaturaSP(NFSe));
}

} // namespace zvnfs
