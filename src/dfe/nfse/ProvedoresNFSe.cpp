#include "dfe/nfse/ProvedoresNFSe.h"

#include "dfe/core/Enumeracoes.h"
#include "dfe/core/RotinasXml.h"
#include "core/Codificacao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

using zvConversao::EnumValueToStr;
using zvConversao::StrToEnumValue;
using zvConversao::TCodigoEnum;

namespace zvnfs {

namespace {

using P = TnfseProvedor;

// One row per provider, in ordinal order (a test holds the order): its name in the municipality
// list, its RPS layout and its schema version.
struct TLinhaProvedor {
    P Provedor;
    const char* Nome;
    TLayOutXML Layout;
    TVersaoNFSe Versao;
};

constexpr TLayOutXML N = TLayOutXML::loNone, A1 = TLayOutXML::loABRASFv1, A2 = TLayOutXML::loABRASFv2;
constexpr TVersaoNFSe V1 = TVersaoNFSe::ve100, V11 = TVersaoNFSe::ve110, V2 = TVersaoNFSe::ve200;

const TLinhaProvedor kProvedores[kQuantidadeProvedores] = {
    {P::proNenhum, "Nenhum", N, V1},
    {P::proTiplan, "Tiplan", A1, V1},
    {P::proISSNET, "ISSNet", A1, V1},
    {P::proWebISS, "WebISS", A1, V1},
    {P::proWebISSv2, "WebISSv2", A2, V1},
    {P::proGINFES, "Ginfes", A1, V1},
    {P::proIssDSF, "IssDSF", TLayOutXML::loISSDSF, V1},
    {P::proProdemge, "Prodemge", A1, V1},
    {P::proAbaco, "Abaco", A1, V1},
    {P::proBetha, "Betha", A1, V1},
    {P::proEquiplano, "Equiplano", TLayOutXML::loEquiplano, V1},
    {P::proISSIntel, "ISSIntel", A1, V1},
    {P::proProdam, "Prodam", N, V1},
    {P::proGovBR, "GovBR", A1, V1},
    {P::proRecife, "Recife", A1, V1},
    {P::proSimplISS, "SimplISS", A1, V1},
    {P::proThema, "Thema", A1, V1},
    {P::proRJ, "RJ", A1, V1},
    {P::proPublica, "Publica", A1, V1},
    {P::profintelISS, "fintelISS", A2, V2},
    {P::proDigifred, "Digifred", A2, V2},
    {P::proBetim, "Betim", N, V1},
    {P::proSaatri, "Saatri", A2, V2},
    {P::proFISSLEX, "FISSLEX", A1, V1},
    {P::proGoiania, "Goiania", A2, V2},
    {P::proIssCuritiba, "ISSCuritiba", A1, V1},
    {P::proBHISS, "BHISS", A1, V1},
    {P::proNatal, "Natal", A1, V1},
    {P::proISSDigital, "ISSDigital", A2, V2},
    {P::proISSe, "ISSe", A2, V2},
    {P::pro4R, "4R", A2, V2},
    {P::proGovDigital, "GovDigital", A2, V2},
    {P::proFiorilli, "Fiorilli", A2, V2},
    {P::proCoplan, "Coplan", A2, V2},
    {P::proProdata, "Prodata", A2, V2},
    {P::proAgili, "Agili", TLayOutXML::loAgili, V1},
    {P::proVirtual, "Virtual", A2, V2},
    {P::proPVH, "PVH", A2, V2},
    {P::proFreire, "Freire", N, V1},
    {P::proLink3, "Link3", A2, V2},
    {P::proSpeedGov, "SpeedGov", A1, V1},
    {P::proVitoria, "Vitoria", A2, V2},
    {P::proMitra, "Mitra", A2, V2},
    {P::ProTecnos, "Tecnos", A2, V2},
    {P::proPronim, "Pronim", A1, V1},
    {P::proActcon, "Actcon", A1, V1},
    {P::proEL, "EL", TLayOutXML::loEL, V1},
    {P::proEgoverneISS, "EgoverneISS", TLayOutXML::loEGoverneISS, V1},
    {P::proSisPMJP, "SisPMJP", A2, V2},
    {P::proSystemPro, "SystemPro", A2, V2},
    {P::proInfisc, "Infisc", TLayOutXML::loInfisc, V1},
    {P::proSalvador, "Salvador", A1, V1},
    {P::proDBSeller, "DBSeller", A1, V1},
    {P::proLexsom, "Lexsom", A1, V1},
    {P::proABRASFv1, "ABRASFv1", A1, V1},
    {P::proABRASFv2, "ABRASFv2", A2, V2},
    {P::proNFSeBrasil, "NFSeBrasil", A1, V2},
    {P::proTinus, "Tinus", A1, V1},
    {P::proSJP, "SJP", A1, V1},
    {P::proCONAM, "CONAM", TLayOutXML::loCONAM, V1},
    {P::proEReceita, "EReceita", A2, V2},
    {P::proGoverna, "Governa", TLayOutXML::loGoverna, V1},
    {P::proNEAInformatica, "NEAInformatica", A2, V2},
    {P::proNotaInteligente, "NotaInteligente", A2, V2},
    {P::proSP, "SP", TLayOutXML::loSP, V1},
    {P::proPronimv2, "Pronimv2", A2, V2},
    {P::proABase, "ABase", A2, V2},
    {P::proVersaTecnologia, "VersaTecnologia", A2, V2},
    {P::proCIGA, "CIGA", A1, V1},
    {P::proSiam, "Siam", A2, V2},
    {P::proAgiliv2, "Agiliv2", TLayOutXML::loAgili, V2},
    {P::proBethav2, "Bethav2", A2, V2},
    {P::proActconv2, "Actconv2", A2, V2},
    {P::proInfiscv11, "Infisc-v11", TLayOutXML::loInfisc, V11},
    {P::proFriburgo, "Friburgo", A2, V2},
    {P::proCTA, "CTA", TLayOutXML::loISSDSF, V1},
};

const TLinhaProvedor* LinhaDe(P t)
{
    const int i = static_cast<int>(t);
    return i >= 0 && i < kQuantidadeProvedores ? &kProvedores[i] : nullptr;
}

const TCodigoEnum<TVersaoNFSe> kVersoes[] = {{"1.00", V1}, {"1.10", V11}, {"2.00", V2}};

using L = TLayOutNFSe;
struct TLinhaOperacao {
    L Layout;
    const char* Servico;
    const char* Exibicao; // UTF-8
    TSchemaNFSe Schema;
};
const TLinhaOperacao kOperacoes[] = {
    {L::LayNfseRecepcaoLote, "NfseRecepcaoLote", "Enviar Lote", TSchemaNFSe::schNFSe},
    {L::LayNfseConsultaLote, "NfseConsultaLote", "Consultar Lote", TSchemaNFSe::schConsNFSe},
    {L::LayNfseConsultaNfseRps, "NfseConsultaNfseRps", "Consultar NFS-e por RPS", TSchemaNFSe::schConsNFSe},
    {L::LayNfseConsultaSitLoteRps, "NfseConsultaSitLoteRps", "Consultar Situação do Lote", TSchemaNFSe::schConsNFSe},
    {L::LayNfseConsultaNfse, "NfseConsultaNfse", "Consultar NFS-e", TSchemaNFSe::schConsNFSe},
    {L::LayNfseCancelaNfse, "NfseCancelaNfse", "Cancelar NFS-e", TSchemaNFSe::schCancNFSe},
    {L::LayNfseGerar, "NfseGerar", "Gerar", TSchemaNFSe::schNFSe},
    {L::LayNfseRecepcaoLoteSincrono, "NfseRecepcaoLoteSincrono", "Enviar Lote - Síncrono", TSchemaNFSe::schNFSe},
    {L::LayNfseSubstituiNfse, "NfseSubstituiNfse", "Substituir NFS-e", TSchemaNFSe::schSubNFSe},
    {L::LayNfseAbrirSessao, "NfseAbrirSessao", "Abrir Sessão", TSchemaNFSe::schAbrirSessao},
    {L::LayNfseFecharSessao, "NfseFecharSessao", "Fechar Sessão", TSchemaNFSe::schFecharSessao},
};

const TLinhaOperacao* OperacaoDe(L t)
{
    for (const TLinhaOperacao& o : kOperacoes)
        if (o.Layout == t)
            return &o;
    return nullptr;
}

const TCodigoEnum<TSchemaNFSe> kSchemas[] = {
    {"Erro", TSchemaNFSe::schErro},       {"NFSe", TSchemaNFSe::schNFSe},
    {"ConsNFSe", TSchemaNFSe::schConsNFSe}, {"CancNFSe", TSchemaNFSe::schCancNFSe},
    {"SubNFSe", TSchemaNFSe::schSubNFSe}, {"AbrirSessao", TSchemaNFSe::schAbrirSessao},
    {"FecharSessao", TSchemaNFSe::schFecharSessao}};

} // namespace

QString ProvedorToName(TnfseProvedor t)
{
    const TLinhaProvedor* l = LinhaDe(t);
    return l ? QLatin1String(l->Nome) : QString();
}

TnfseProvedor NameToProvedor(bool& ok, const QString& s)
{
    ok = false;
    TnfseProvedor r = P::proNenhum;
    for (const TLinhaProvedor& l : kProvedores)
        if (zvConversao::MesmoCodigo(s, l.Nome)) {
            r = l.Provedor;
            ok = true;
        }
    return r;
}

TnfseProvedor ProvedorDaListaDeCidades(bool& ok, const QString& nome)
{
    return NameToProvedor(ok, nome.trimmed().compare(QLatin1String("ISSFortaleza"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("Ginfes")
                                  : nome);
}

TLayOutXML ProvedorToLayOutXML(TnfseProvedor t)
{
    const TLinhaProvedor* l = LinhaDe(t);
    return l ? l->Layout : TLayOutXML::loNone;
}

TVersaoNFSe ProvedorToVersaoNFSe(TnfseProvedor t)
{
    const TLinhaProvedor* l = LinhaDe(t);
    return l ? l->Versao : TVersaoNFSe::ve100;
}

TVersaoNFSe TextToVersaoNFSe(bool& ok, const QString& s) { return StrToEnumValue(ok, s, kVersoes); }

double VersaoNFSeToNumber(TVersaoNFSe t)
{
    switch (t) {
    case TVersaoNFSe::ve100: return 1.0;
    case TVersaoNFSe::ve110: return 1.1;
    case TVersaoNFSe::ve200: return 2.0;
    }
    return 0.0;
}

QString LayOutToServiceName(TLayOutNFSe t)
{
    const TLinhaOperacao* o = OperacaoDe(t);
    return o ? QLatin1String(o->Servico) : QString();
}

TLayOutNFSe ServiceNameToLayOut(bool& ok, const QString& s)
{
    ok = false;
    TLayOutNFSe r = L::LayNfseRecepcaoLote;
    for (const TLinhaOperacao& o : kOperacoes)
        if (zvConversao::MesmoCodigo(s, o.Servico)) {
            r = o.Layout;
            ok = true;
        }
    return r;
}

QString LayOutToDisplayName(TLayOutNFSe t)
{
    const TLinhaOperacao* o = OperacaoDe(t);
    return o ? QString::fromUtf8(o->Exibicao) : QString();
}

TSchemaNFSe LayOutToSchema(TLayOutNFSe t)
{
    const TLinhaOperacao* o = OperacaoDe(t);
    return o ? o->Schema : TSchemaNFSe::schErro;
}

QString SchemaToName(TSchemaNFSe t) { return EnumValueToStr(t, kSchemas); }

QString ServiceItemCodeToText(const QString& codigo)
{
    // A whole decimal integer, as the run time reads one: leading blanks, a sign and leading zeros
    // pass; trailing blanks, points and hexadecimal do not.
    static const QRegularExpression inteiro(QStringLiteral("^ *[+-]?[0-9]+$"));
    if (!inteiro.match(codigo).hasMatch())
        return {};
    bool ok = false;
    const int item = codigo.trimmed().toInt(&ok, 10);
    return ok ? ItemLC116ToText(item) : QString();
}

QString TabServicosLookup(const QString& codigo, const QString& arquivo)
{
    if (codigo.isEmpty() || !QFileInfo::exists(arquivo))
        return {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Written on Windows in its code page, or here in UTF-8: whichever the bytes are.
    const QByteArray dados = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(dados);
    if (utf8.hasError())
        texto = Codificacao::DeWindows1252(dados);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (const QString& linha : linhas) {
        const qsizetype i = linha.indexOf(codigo);
        if (i < 0)
            continue;
        const QString resto = (linha.left(i) + linha.mid(i + codigo.size())).trimmed();
        if (!resto.isEmpty())
            return resto;
    }
    return {};
}

QString TabServicosLookup(const QString& codigo)
{
    return TabServicosLookup(codigo, ZvUtil::ApplicationFolder() + QStringLiteral("TabServicos.txt"));
}

} // namespace zvnfs
