#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/IniNFSe.h"

#include "core/Utf8.h"
#include "dfe/componente/ServicosIni.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"
#include "dfe/nfse/NFSeRSP.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

namespace zvnfs {

// ---- typed reads ---------------------------------------------------------------------------------

QString TCamposNFSeR::str(const char* tag) const
{
    return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString();
}

int TCamposNFSeR::inteiro(const char* tag) const
{
    return static_cast<int>(l.rCampo(TpcnTipoCampo::tcInt, QLatin1String(tag)).toLongLong());
}

TDecimal4 TCamposNFSeR::dec(const char* tag) const
{
    const QString texto = l.rCampo(TpcnTipoCampo::tcEsp, QLatin1String(tag)).toString().trimmed();
    TDecimal4 d;
    if (texto.isEmpty() || TDecimal4::DeTexto(texto, d))
        return d;
    return TDecimal4::DeDouble(ZvUtil::TextToFloatDef(texto, 0.0));
}

namespace {

double diasNFSeR(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return ZvUtil::DateTimeToDays(QDateTime(v.toDate(), QTime(0, 0)));
    if (v.typeId() == QMetaType::QDateTime)
        return ZvUtil::DateTimeToDays(v.toDateTime());
    return 0;
}

} // namespace

double TCamposNFSeR::dat(const char* tag) const
{
    return diasNFSeR(l.rCampo(TpcnTipoCampo::tcDat, QLatin1String(tag)));
}

double TCamposNFSeR::datHor(const char* tag) const
{
    return diasNFSeR(l.rCampo(TpcnTipoCampo::tcDatHor, QLatin1String(tag)));
}

double TCamposNFSeR::datVcto(const char* tag) const
{
    return diasNFSeR(l.rCampo(TpcnTipoCampo::tcDatVcto, QLatin1String(tag)));
}

double TCamposNFSeR::datOuDatHor(const char* tag) const
{
    return str(tag).size() > 10 ? datHor(tag) : dat(tag);
}

void LerTributosFederaisNFSeR(const TCamposNFSeR& c, TValores& v)
{
    v.ValorPis = c.dec("ValorPIS");
    v.ValorCofins = c.dec("ValorCOFINS");
    v.ValorInss = c.dec("ValorINSS");
    v.ValorIr = c.dec("ValorIR");
    v.ValorCsll = c.dec("ValorCSLL");
    v.AliquotaPis = c.dec("AliquotaPIS");
    v.AliquotaCofins = c.dec("AliquotaCOFINS");
    v.AliquotaInss = c.dec("AliquotaINSS");
    v.AliquotaIr = c.dec("AliquotaIR");
    v.AliquotaCsll = c.dec("AliquotaCSLL");
}

TnfseStatusRPS LetraToStatusRPS(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseStatusRPS> t[] = {{"N", TnfseStatusRPS::srNormal},
                                                                 {"C", TnfseStatusRPS::srCancelado}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

QString CodigoMunicipioCompleto(const QString& codigo, const char* elemento, const char* grupo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty() || t.size() >= 7)
        return t;
    bool ok = t.size() > 2 && ZvUtil::TextIsAllDigits(t);
    const int resto = ok ? t.mid(2).toInt(&ok) : 0;
    if (!ok)
        throw EZvDFeException(s("O elemento %1 de %2 não traz um código de município: '%3'")
                                  .arg(QLatin1String(elemento), QLatin1String(grupo), codigo));
    return t.left(2) + QStringLiteral("%1").arg(resto, 5, 10, QLatin1Char('0'));
}

QByteArray SemPrefixosGoverna(const QByteArray& texto)
{
    static const QRegularExpression prefixo(QStringLiteral("<(/?)(?:tc|ts)(?=[A-Z])"));
    return QString::fromLatin1(texto).replace(prefixo, QStringLiteral("<\\1")).toLatin1();
}

// ---- the frame -----------------------------------------------------------------------------------

TNFSeR::TNFSeR(TNFSe& AOwner) : m_nfse(AOwner) {}

bool TNFSeR::LerXml()
{
    MsgErro.clear();
    Alertas.clear();
    if (Leitor.Arquivo.trimmed().isEmpty()) {
        MsgErro = s("Não foi possível ler o documento: o texto está vazio.");
        return false;
    }
    QString erro;
    if (!TLeitor::XmlBemFormado(Leitor.Arquivo, erro)) {
        MsgErro = s("Não foi possível ler o documento: ") + erro;
        return false;
    }
    // Governa's element names carry its type prefixes (tcLoteRps, tsNumRps); they are read
    // without them.
    if (Provedor == TnfseProvedor::proGoverna || ProvedorConf == TnfseProvedor::proGoverna)
        Leitor.Arquivo = SemPrefixosGoverna(Leitor.Arquivo);
    const QByteArray& texto = Leitor.Arquivo;
    static const char* const kMarcasNFSe[] = {"<Nfse", "<Notas>", "<Nota>", "<NFS-e>", "<nfse", "NumNot",
                                              "<ConsultaNFSe>", "<Reg20Item>", "<CompNfse", "<NFe",
                                              "<notasFiscais>", "<nfeRpsNotaFiscal>"};
    bool ehNFSe = false;
    for (const char* m : kMarcasNFSe)
        ehNFSe = ehNFSe || texto.contains(m);
    const bool ehRps = !ehNFSe && (texto.contains("<Rps") || texto.contains("<rps") || texto.contains("<RPS"));
    if (!ehNFSe && !ehRps) {
        MsgErro = s("Não foi possível ler o documento: ele não é um RPS nem uma NFS-e.");
        return false;
    }
    // Read into a copy: what the text lacks keeps its value, and a read that fails halfway leaves
    // the note as it was.
    TNFSe nota = m_nfse;
    const QString tipo = ehNFSe ? s("a NFS-e") : s("o RPS");
    bool lido = false;
    try {
        lido = ehNFSe ? LerNFSe(nota) : LerRPS(nota);
        if (lido) {
            Leitor.Grupo = texto;
            TCamposNFSeR c{Leitor};
            nota.signature.URI = Leitor.rAtributo(QStringLiteral("Reference URI=")).toString();
            nota.signature.DigestValue = c.str("DigestValue");
            nota.signature.SignatureValue = c.str("SignatureValue");
            nota.signature.X509Certificate = c.str("X509Certificate");
        }
    } catch (const EZvDFeException& e) {
        MsgErro = s("Não foi possível ler ") + tipo + s(": ") + e.Mensagem();
        return false;
    } catch (const ZvUtil::EConvertError& e) {
        MsgErro = s("Não foi possível ler ") + tipo + s(": ") + QString::fromUtf8(e.what());
        return false;
    }
    if (!lido) {
        if (MsgErro.isEmpty())
            MsgErro = s("Não foi possível ler ") + tipo + s(".");
        return false;
    }
    m_nfse = std::move(nota);
    return true;
}

TnfseProvedor TNFSeR::ObterProvedorCidade(const QString& codigo)
{
    // The engine's own reader of the city list: a repeated section is read as the engine's
    // settings read it, the file's encoding and the name's case as they ship.
    const QString nome = AchaArquivoSemCaixa(PathIniCidades, QStringLiteral("Cidades.ini"));
    if (nome.isEmpty())
        throw EZvDFeException(s("Arquivo de Parâmetro não encontrado: ") +
                              QDir(PathIniCidades).filePath(QStringLiteral("Cidades.ini")));
    const QString arquivo = QDir(PathIniCidades).filePath(nome);
    const QString chave = codigo.trimmed();
    if (chave.isEmpty() || !ZvUtil::TextIsAllDigits(chave))
        return TnfseProvedor::proNenhum;
    TIniNFSe ini;
    if (!ini.CarregarArquivo(arquivo))
        throw EZvDFeException(s("Não foi possível abrir ") + arquivo);
    bool ok = false;
    return NameToProvedor(ok, ini.LerTexto(chave, QStringLiteral("Provedor")));
}

bool TNFSeR::DetectarProvedor(const QStringList& grupos)
{
    if (Provedor != TnfseProvedor::proNenhum)
        return true;
    TCamposNFSeR c{Leitor};
    QStringList tentados;
    for (const QString& g : grupos) {
        const QByteArray tag = g.toLatin1();
        if (!c.grupo(1, tag.constData()))
            continue;
        QString codigo;
        const char* elemento = "CodigoMunicipio";
        if (g == QLatin1String("PrestadorServico")) {
            codigo = ZvUtil::OnlyDigits(c.str("CodigoMunicipio"));
            if (codigo.isEmpty()) {
                codigo = c.str("Cidade");
                elemento = "Cidade";
            }
        } else if (g == QLatin1String("Cabecalho")) {
            elemento = "CodCidade";
            const QString municipal = c.str("CodCidade");
            if (municipal.isEmpty())
                continue;
            try {
                codigo = MunicipalCodeToCityCode(municipal);
            } catch (const ZvUtil::EConvertError&) {
                throw EZvDFeException(s("o elemento CodCidade de Cabecalho não traz um código municipal: '%1'")
                                          .arg(municipal));
            }
        } else {
            codigo = c.str("CodigoMunicipio");
        }
        if (codigo.isEmpty())
            continue;
        if (codigo == QLatin1String("-1") || !ZvUtil::TextIsAllDigits(codigo)) {
            Alertas << s("Município desconhecido no elemento %1 de %2: '%3'.")
                           .arg(QLatin1String(elemento), g, c.str(elemento));
            continue;
        }
        tentados << codigo;
        const TnfseProvedor p = ObterProvedorCidade(codigo);
        if (p != TnfseProvedor::proNenhum) {
            Provedor = p;
            return true;
        }
    }
    if (ProvedorConf != TnfseProvedor::proNenhum) {
        Provedor = ProvedorConf;
        return true;
    }
    MsgErro = tentados.isEmpty()
                  ? s("Não foi possível identificar o provedor: o documento não informa o município e não há provedor "
                      "configurado.")
                  : s("Não foi possível identificar o provedor: o município %1 não consta de Cidades.ini.")
                        .arg(tentados.join(QStringLiteral(", ")));
    return false;
}

bool TNFSeR::LerRPS(TNFSe& nota)
{
    if (!DetectarProvedor({QStringLiteral("OrgaoGerador"), QStringLiteral("Servico"), QStringLiteral("PrestadorServico"),
                           QStringLiteral("Cabecalho")}))
        return false;
    VersaoNFSe = ProvedorToVersaoNFSe(Provedor);
    LayoutXML = ProvedorToLayOutXML(Provedor);
    TCamposNFSeR c{Leitor};
    // Equiplano names its RPS in lower case.
    if (!c.grupo(1, "Rps") && !c.grupo(1, "RPS") && !c.grupo(1, "LoteRps") &&
        !(LayoutXML == TLayOutXML::loEquiplano && c.grupo(1, "rps"))) {
        MsgErro = s("Não foi possível ler o RPS: o documento não tem o grupo Rps.");
        return false;
    }
    switch (LayoutXML) {
    case TLayOutXML::loABRASFv1:
        return LerRPS_ABRASFv1(nota);
    case TLayOutXML::loABRASFv2:
        return LerRPS_ABRASFv2(nota);
    case TLayOutXML::loSP:
        // The service item comes from the RPS group the layout reader leaves current.
        LerRPS_SP(Leitor, nota);
        LerItemListaServico(nota);
        return true;
    case TLayOutXML::loISSDSF: return LerRPS_ISSDSF(*this, nota);
    case TLayOutXML::loAgili: return LerRPS_Agili(*this, nota);
    case TLayOutXML::loEL: return LerRPS_EL(*this, nota);
    case TLayOutXML::loEquiplano: return LerRPS_Equiplano(*this, nota);
    case TLayOutXML::loGoverna: return LerRPS_Governa(*this, nota);
    default:
        MsgErro = s("Não foi possível ler o RPS: o leiaute do provedor %1 não tem leitor.").arg(ProvedorToName(Provedor));
        return false;
    }
}

void TNFSeR::LerItemListaServico(TNFSe& nota)
{
    TCamposNFSeR c{Leitor};
    QString digitos = ZvUtil::OnlyDigits(c.str("ItemListaServico"));
    if (digitos.isEmpty())
        digitos = ZvUtil::OnlyDigits(c.str("CodigoServico"));
    bool ok = false;
    int n = digitos.toInt(&ok);
    if (!ok)
        n = 0;
    // A bare group number is the group's first item: 14 is 14.01.
    if (n < 100)
        n = n * 100 + 1;
    const QString quatro = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    nota.Servico.ItemListaServico = (Provedor == TnfseProvedor::proRJ || Provedor == TnfseProvedor::proSisPMJP)
                                        ? quatro
                                        : quatro.left(2) + QLatin1Char('.') + quatro.mid(2);
    nota.Servico.xItemListaServico = DescricaoItemServicoNFSeR(*this, quatro);
}

QString DescricaoItemServicoNFSeR(const TNFSeR& r, const QString& quatroDigitos)
{
    return r.TabServicosExt ? TabServicosLookup(quatroDigitos) : ServiceItemCodeToText(quatroDigitos);
}

// ---- the Agili codes -----------------------------------------------------------------------------

namespace {

using RAgili = TnfseRegimeEspecialTributacao;
using EAgili = TnfseExigibilidadeISS;
using TAgili = TnfseTipoRPS;

const zvConversao::TCodigoEnum<RAgili> kRegimeAgili[] = {{"-1", RAgili::retNenhum},
                                                         {"-2", RAgili::retEstimativa},
                                                         {"-4", RAgili::retCooperativa},
                                                         {"-5", RAgili::retMicroempresarioIndividual},
                                                         {"-6", RAgili::retMicroempresarioEmpresaPP}};
const zvConversao::TCodigoEnum<EAgili> kExigibilidadeAgili[] = {{"-1", EAgili::exiExigivel},
                                                                {"-2", EAgili::exiNaoIncidencia},
                                                                {"-3", EAgili::exiIsencao},
                                                                {"-4", EAgili::exiExportacao},
                                                                {"-5", EAgili::exiImunidade},
                                                                {"-6", EAgili::exiSuspensaDecisaoJudicial},
                                                                {"-7", EAgili::exiSuspensaProcessoAdministrativo}};
const zvConversao::TCodigoEnum<TAgili> kTipoRpsAgili[] = {
    {"-2", TAgili::trRPS}, {"-4", TAgili::trNFConjugada}, {"-5", TAgili::trCupom}};

} // namespace

TnfseSimNao AgiliCodeToSimNao(bool& ok, const QString& s)
{
    static const zvConversao::TCodigoEnum<TnfseSimNao> t[] = {{"1", TnfseSimNao::snSim}, {"0", TnfseSimNao::snNao}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

TnfseResponsavelRetencao AgiliCodeToResponsavelRetencao(bool& ok, const QString& s)
{
    using R = TnfseResponsavelRetencao;
    static const zvConversao::TCodigoEnum<R> t[] = {{"-1", R::ptTomador}, {"-2", R::rtPrestador}, {"-3", R::rtPrestador}};
    return zvConversao::StrToEnumValue(ok, s, t);
}

TnfseRegimeEspecialTributacao AgiliCodeToRegimeEspecialTributacao(bool& ok, const QString& s)
{
    return zvConversao::StrToEnumValue(ok, s, kRegimeAgili);
}

TnfseExigibilidadeISS AgiliCodeToExigibilidadeISS(bool& ok, const QString& s)
{
    return zvConversao::StrToEnumValue(ok, s, kExigibilidadeAgili);
}

TnfseTipoRPS AgiliCodeToTipoRPS(bool& ok, const QString& s)
{
    return zvConversao::StrToEnumValue(ok, s, kTipoRpsAgili);
}

QString TipoRPSToAgiliCode(TnfseTipoRPS t)
{
    return zvConversao::EnumValueToStr(t, kTipoRpsAgili);
}

QString RegimeEspecialTributacaoToAgiliCode(TnfseRegimeEspecialTributacao t)
{
    return zvConversao::EnumValueToStr(t, kRegimeAgili);
}

QString ExigibilidadeISSToAgiliCode(TnfseExigibilidadeISS t)
{
    return zvConversao::EnumValueToStr(t, kExigibilidadeAgili);
}

} // namespace zvnfs
