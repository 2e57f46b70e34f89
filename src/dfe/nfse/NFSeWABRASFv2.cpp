#include "dfe/nfse/NFSeWABRASFv2.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "dfe/nfse/RotinasNFSe.h"

#include <QDateTime>
#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::Int64ToZeroPadded;
using ZvUtil::OnlyDigits;
using ZvUtil::TextToDateTimeDef;

// The namespace URI of the ABRASF 2 model, which two providers declare on the declaration.
const char* const kNameSpaceABRASFv2 = "http://www.abrasf.org.br/nfse.xsd";

enum class TIdV2 { NumeroSerie, RpsMinusculoSerie, ChaveRps, RpsNumero, Vazio, Tecnos, Numero, RpsMinusculo };
enum class TAberturaV2 { Plana, IdNaDeclaracao, ISSDigital, Virtual, Tecnos, SystemPro, Pronimv2, Siam };
enum class TCompetenciaV2 { Texto19, Data, Texto10, DataHora };
enum class TValoresV2 { Comum, Fintel, Completos };

// What sets a provider of the layout apart; the defaults are the plain ABRASF 2 form.
struct TPerfilV2 {
    bool schemaServicoEnviar = false;
    bool idLoteNoRps = false;      // with a batch number, Rps carries Id= the RPS number
    bool rpsSemAtributo = false;
    TIdV2 id = TIdV2::NumeroSerie;
    bool suprimirDecimais = false;
    TAberturaV2 abertura = TAberturaV2::Plana;
    bool dataEmissaoData = false;  // DataEmissao of the Rps group as a date
    TCompetenciaV2 competencia = TCompetenciaV2::Texto19;
    bool competenciaVaziaData = false;
    bool semCompetenciaVazia = false;
    bool listaServicos = false;    // items and competence instead of Servico (fintelISS, SystemPro)
    bool goiania = false;          // a form of its own, with many elements left out
    bool tecnos = false;
    TValoresV2 valores = TValoresV2::Comum;
    bool federaisObrigatorios = false;
    bool semValorIss = false;
    bool valorIssObrigatorio = false;
    bool valorIssAoFim = false;
    bool valorIssAoFimObrigatorio = false;
    enum class TAliquota { De4, De4Obrigatoria, De2, De2Obrigatoria, De4Simples } aliquota = TAliquota::De4;
    enum class TDescontos { Opcionais, Obrigatorios, SoIncondicionado } descontos = TDescontos::Opcionais;
    bool responsavelSempre = false;
    enum class TItem { Texto, Digitos, Vitoria, TextoObrigatorio } item = TItem::Texto;
    bool cnaeObrigatorio = false;
    bool tributacaoObrigatoria = false;
    bool paisObrigatorio = false;
    bool incidenciaObrigatoria = false;
    bool issDigital = false;       // credentials in the issuer, Producao at the end
    bool intermediarioDuplo = false; // proVirtual: both Cpf and Cnpj, one empty
    bool razaoIntermediarioObrigatoria = false;
    bool intermediarioIMObrigatoria = false;
    bool tomadorServico = false;   // the taker's group named TomadorServico
    bool fintel = false;
};

TPerfilV2 PerfilV2(perfil::P p)
{
    using namespace perfil;
    TPerfilV2 f;
    f.schemaServicoEnviar =
        Em(p, {P::profintelISS, P::proDigifred, P::proSaatri, P::proGoiania, P::proISSDigital, P::pro4R,
               P::proGovDigital, P::proFiorilli, P::proCoplan, P::proProdata, P::proVirtual, P::proPVH, P::proLink3,
               P::proVitoria, P::ProTecnos, P::proSisPMJP, P::proSystemPro, P::proNEAInformatica,
               P::proNotaInteligente, P::proABase, P::proVersaTecnologia});
    f.idLoteNoRps = Em(p, {P::proISSDigital, P::proNotaInteligente});
    f.rpsSemAtributo = Em(p, {P::proNotaInteligente, P::proPronimv2, P::proBethav2});
    if (Em(p, {P::proDigifred, P::proISSe, P::proFiorilli, P::proPVH, P::proMitra, P::proSisPMJP,
               P::proNEAInformatica}))
        f.id = TIdV2::RpsMinusculoSerie;
    else if (p == P::proISSDigital)
        f.id = TIdV2::ChaveRps;
    else if (Em(p, {P::proGovDigital, P::proABase, P::proSiam}))
        f.id = TIdV2::RpsNumero;
    else if (Em(p, {P::proVirtual, P::proPronimv2}))
        f.id = TIdV2::Vazio;
    else if (p == P::ProTecnos)
        f.id = TIdV2::Tecnos;
    else if (p == P::proNotaInteligente)
        f.id = TIdV2::Numero;
    else if (p == P::proBethav2)
        f.id = TIdV2::RpsMinusculo;
    f.suprimirDecimais = p == P::proPronimv2;
    if (Em(p, {P::proDigifred, P::proISSe, P::proGovDigital, P::proFiorilli, P::proCoplan, P::proPVH, P::proMitra,
               P::proSisPMJP, P::proEReceita, P::proNEAInformatica, P::proNotaInteligente, P::proABase,
               P::proBethav2}))
        f.abertura = TAberturaV2::IdNaDeclaracao;
    else if (p == P::proISSDigital)
        f.abertura = TAberturaV2::ISSDigital;
    else if (p == P::proVirtual)
        f.abertura = TAberturaV2::Virtual;
    else if (p == P::ProTecnos)
        f.abertura = TAberturaV2::Tecnos;
    else if (p == P::proSystemPro)
        f.abertura = TAberturaV2::SystemPro;
    else if (p == P::proPronimv2)
        f.abertura = TAberturaV2::Pronimv2;
    else if (p == P::proSiam)
        f.abertura = TAberturaV2::Siam;
    // proABRASFv2, the generic provider, follows the ABRASF 2 schemas, whose dates are plain dates.
    f.dataEmissaoData =
        Em(p, {P::proWebISSv2, P::proSaatri, P::proISSDigital, P::proISSe, P::proGovDigital, P::proFiorilli,
               P::proCoplan, P::proProdata, P::proVirtual, P::proPVH, P::proVitoria, P::proMitra, P::proSisPMJP,
               P::proEReceita, P::proNEAInformatica, P::proNotaInteligente, P::proPronimv2, P::proABase,
               P::proVersaTecnologia, P::proSiam, P::proBethav2, P::proActconv2, P::proFriburgo,
               P::proABRASFv2});
    if (Em(p, {P::proABRASFv2, P::proWebISSv2, P::proGovDigital, P::proNotaInteligente, P::proPronimv2, P::proABase,
               P::proVersaTecnologia, P::proBethav2, P::proFriburgo}))
        f.competencia = TCompetenciaV2::Data;
    else if (Em(p, {P::proISSDigital, P::proVirtual, P::proPVH, P::proMitra, P::proSisPMJP, P::proEReceita,
                    P::proNEAInformatica}))
        f.competencia = TCompetenciaV2::Texto10;
    else if (p == P::ProTecnos)
        f.competencia = TCompetenciaV2::DataHora;
    // The emission date as a date in place of an empty competence: the emission list without
    // proABase (proActconv2's schema wants a date there too).
    f.competenciaVaziaData = f.dataEmissaoData && p != P::proABase;
    f.goiania = f.semCompetenciaVazia = p == P::proGoiania;
    f.tecnos = p == P::ProTecnos;
    f.fintel = p == P::profintelISS;
    f.listaServicos = Em(p, {P::profintelISS, P::proSystemPro});
    if (f.fintel)
        f.valores = TValoresV2::Fintel;
    else if (Em(p, {P::proCoplan, P::proVirtual, P::proPronimv2, P::proABase, P::proVersaTecnologia}))
        f.valores = TValoresV2::Completos;
    f.federaisObrigatorios =
        Em(p, {P::proISSe, P::proProdata, P::proVitoria, P::ProTecnos, P::proSystemPro, P::proNEAInformatica});
    f.semValorIss = Em(p, {P::proGoiania, P::proProdata});
    f.valorIssObrigatorio = Em(p, {P::proSaatri, P::proISSDigital, P::proISSe, P::pro4R, P::proFiorilli,
                                   P::proLink3, P::ProTecnos, P::proSystemPro, P::proNEAInformatica});
    f.valorIssAoFim = f.valores == TValoresV2::Completos;
    f.valorIssAoFimObrigatorio = Em(p, {P::proVirtual, P::proPronimv2, P::proABase, P::proVersaTecnologia});
    using A = TPerfilV2::TAliquota;
    if (Em(p, {P::proDigifred, P::proFiorilli, P::proCoplan, P::proVitoria, P::proSisPMJP, P::proNEAInformatica,
               P::proNotaInteligente, P::proPronimv2, P::proActconv2, P::proFriburgo}))
        f.aliquota = A::De2;
    else if (Em(p, {P::proProdata, P::ProTecnos, P::proEReceita, P::proABase}))
        f.aliquota = A::De2Obrigatoria;
    else if (Em(p, {P::profintelISS, P::proSaatri, P::proISSDigital, P::proISSe, P::pro4R, P::proVirtual,
                    P::proLink3, P::proSystemPro, P::proVersaTecnologia}))
        f.aliquota = A::De4Obrigatoria;
    else if (p == P::proGoiania)
        f.aliquota = A::De4Simples;
    using D = TPerfilV2::TDescontos;
    if (Em(p, {P::proCoplan, P::proVirtual, P::ProTecnos, P::proPronimv2, P::proABase, P::proVersaTecnologia}))
        f.descontos = D::Obrigatorios;
    else if (p == P::proProdata)
        f.descontos = D::SoIncondicionado;
    f.responsavelSempre = Em(p, {P::proProdata, P::proVirtual, P::proVersaTecnologia});
    using I = TPerfilV2::TItem;
    if (Em(p, {P::proVirtual, P::proSisPMJP}))
        f.item = I::Digitos;
    else if (p == P::proVitoria)
        f.item = I::Vitoria;
    else if (p == P::proNotaInteligente)
        f.item = I::TextoObrigatorio;
    f.cnaeObrigatorio = p == P::proVersaTecnologia;
    f.tributacaoObrigatoria = Em(p, {P::proGoiania, P::proVirtual, P::proVersaTecnologia});
    f.paisObrigatorio = Em(p, {P::proVirtual, P::proVersaTecnologia});
    f.incidenciaObrigatoria = Em(p, {P::proProdata, P::proVirtual});
    f.issDigital = p == P::proISSDigital;
    f.intermediarioDuplo = f.intermediarioIMObrigatoria = p == P::proVirtual;
    f.razaoIntermediarioObrigatoria = Em(p, {P::proVirtual, P::proVersaTecnologia});
    f.tomadorServico = p == P::proVersaTecnologia;
    return f;
}

// The competence as the caller wrote it ("2026-12-01", "2026-12-01T10:30:00" or "01/12/2026").
QDateTime DataDaCompetencia(const QString& texto)
{
    const QString t = texto.trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    if (!d.isValid())
        d = TextToDateTimeDef(t, QDateTime(), QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

TNFSeW_ABRASFv2::TNFSeW_ABRASFv2(TNFSeW* ANFSeW) : TNFSeW_ABRASFv1(ANFSeW) {}

QString TNFSeW_ABRASFv2::AtributoId(const QString& valor) const
{
    if (Identificador.isEmpty())
        return {};
    return QLatin1Char(' ') + Identificador + QStringLiteral("=\"") + valor + QLatin1Char('"');
}

QString TNFSeW_ABRASFv2::IdentificadorRps() const
{
    const TNFSe& n = *NFSe;
    const QString digitos = OnlyDigits(n.IdentificacaoRps.Numero);
    switch (PerfilV2(Provedor).id) {
    case TIdV2::NumeroSerie: return digitos + n.IdentificacaoRps.Serie;
    case TIdV2::RpsMinusculoSerie: return QStringLiteral("rps") + digitos + n.IdentificacaoRps.Serie;
    case TIdV2::ChaveRps: {
        const int numero = n.IdentificacaoRps.Numero.toInt();
        return BuildRPSKey(n.Prestador.cUF, DocumentoNFSe(n.Prestador.Cnpj), 0, n.DataEmissao, numero, numero, 56);
    }
    case TIdV2::RpsNumero: return QStringLiteral("Rps") + digitos;
    case TIdV2::Vazio: return {};
    case TIdV2::Tecnos: {
        bool ok = false;
        qint64 numero = n.IdentificacaoRps.Numero.toLongLong(&ok);
        if (!ok)
            numero = 1;
        return QLatin1Char('1') + DocumentoNFSe(n.Prestador.Cnpj) + Int64ToZeroPadded(numero, 16);
    }
    case TIdV2::Numero: return digitos;
    case TIdV2::RpsMinusculo: return QStringLiteral("rps") + digitos;
    }
    return {};
}

bool TNFSeW_ABRASFv2::GerarXml()
{
    const TPerfilV2 f = PerfilV2(Provedor);
    IniciarGeracao();
    Atributo = AtributoNameSpace(f.schemaServicoEnviar ? ServicoEnviar : DefTipos);
    if (f.idLoteNoRps && !NFSe->NumeroLote.isEmpty())
        Atributo = QStringLiteral(" Id=\"") + NFSe->IdentificacaoRps.Numero + QLatin1Char('"');
    Gerador.wGrupo(f.rpsSemAtributo ? QStringLiteral("Rps") : QStringLiteral("Rps") + Atributo);
    NFSe->InfID.ID = IdentificadorRps();
    Gerador.Opcoes.SuprimirDecimais = f.suprimirDecimais;
    GerarInfDeclaracaoPrestacaoServico();
    return ConcluirGeracao();
}

void TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    TNFSe& n = *NFSe;
    const QString declaracao = QStringLiteral("InfDeclaracaoPrestacaoServico");
    const QString nsABRASF = QStringLiteral(" xmlns=\"") + QLatin1String(kNameSpaceABRASFv2) + QLatin1Char('"');
    bool comRps = true;
    switch (f.abertura) {
    case TAberturaV2::IdNaDeclaracao:
        Grupo(declaracao + AtributoId(n.InfID.ID));
        Grupo("Rps");
        break;
    case TAberturaV2::ISSDigital:
        Grupo(declaracao + AtributoId(n.InfID.ID) + nsABRASF);
        Grupo(QStringLiteral("Rps") + AtributoId(OnlyDigits(n.IdentificacaoRps.Numero)));
        break;
    case TAberturaV2::Virtual:
        Grupo(declaracao + AtributoId(QString()));
        Grupo(QStringLiteral("Rps") + AtributoId(QString()));
        break;
    case TAberturaV2::Tecnos:
        Grupo("tcDeclaracaoPrestacaoServico");
        Grupo(declaracao + AtributoId(n.InfID.ID) + nsABRASF);
        Grupo("Rps");
        break;
    case TAberturaV2::SystemPro:
        Grupo(declaracao + AtributoId(n.InfID.ID));
        comRps = false;
        break;
    case TAberturaV2::Pronimv2:
        Grupo(declaracao);
        Grupo("Rps");
        break;
    case TAberturaV2::Siam:
        Grupo(declaracao + AtributoId(QStringLiteral("Declaracao_") + DocumentoNFSe(n.Prestador.Cnpj)));
        Grupo(QStringLiteral("Rps") + AtributoId(n.InfID.ID));
        break;
    case TAberturaV2::Plana:
        Grupo(declaracao);
        Grupo(QStringLiteral("Rps") + AtributoId(QStringLiteral("rps") + n.InfID.ID));
        break;
    }
    GerarIdentificacaoRps();
    if (comRps) {
        if (f.dataEmissaoData)
            Campo(tcDat, "#4", "DataEmissao", 10, 10, 1, n.DataEmissao, "Data de emissão");
        else
            Campo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, n.DataEmissao, "Data de emissão");
        Campo(tcStr, "#9", "Status", 1, 1, 1, StatusRPSToCode(n.Status), "Indicador de Status");
    }
    GerarRpsSubstituido();
    if (comRps)
        Grupo("/Rps");
    if (f.listaServicos) {
        GerarListaServicos();
        if (!n.Competencia.isEmpty())
            Campo(tcStr, "#4", "Competencia", 10, 19, 1, n.Competencia, "Data de emissão");
        else
            Campo(tcDatHor, "#4", "Competencia", 19, 19, 1, n.DataEmissao, "Data de emissão");
    } else {
        GerarCompetencia();
        if (f.tecnos)
            Campo(tcStr, "#4", "IdCidade", 7, 7, 1,
                  Municipio("#4", "IdCidade", n.PrestadorServico.Endereco.CodigoMunicipio), "Código do Município");
        GerarServico();
    }
    GerarPrestador();
    GerarTomador();
    GerarIntermediarioServico();
    GerarConstrucaoCivil();
    if (const QString regime = RegimeEspecialNoLeiauteNFSe(Provedor, n.RegimeEspecialTributacao); !regime.isEmpty())
        Campo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0, regime, "Regime Especial de Tributação do ISSQN");
    const auto simplesIncentivo = [&](const char* idSimples, const char* idIncentivo) {
        Campo(tcStr, idSimples, "OptanteSimplesNacional", 1, 1, 1, SimNaoToCode(n.OptanteSimplesNacional),
              "Indicador do Optante pelo Simples Nacional");
        Campo(tcStr, idIncentivo, "IncentivoFiscal", 1, 1, 1, SimNaoToCode(n.IncentivadorCultural),
              "Indicador de Incentivo Fiscal");
    };
    if (f.tecnos) {
        Campo(tcStr, "#7", "NaturezaOperacao", 1, 1, 1, NaturezaOperacaoToCode(n.NaturezaOperacao),
              "Indicador de Natureza de Operação");
        simplesIncentivo("#8", "#9");
        Campo(tcStr, "#9", "OutrasInformacoes", 0, 255, 0, n.OutrasInformacoes, "Outras Informações");
    } else if (!f.goiania) {
        simplesIncentivo("#7", "#8");
    }
    if (f.fintel)
        GerarValoresServico();
    if (f.issDigital)
        Campo(tcStr, "#9", "Producao", 1, 1, 1, SimNaoToCode(n.Producao), "Identificação do Ambiente");
    Grupo(QStringLiteral("/") + declaracao);
    if (f.tecnos)
        Grupo("/tcDeclaracaoPrestacaoServico");
}

void TNFSeW_ABRASFv2::GerarCompetencia()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TNFSe& n = *NFSe;
    if (!n.Competencia.isEmpty()) {
        switch (f.competencia) {
        case TCompetenciaV2::Data:
            Campo(tcDat, "#4", "Competencia", 10, 10, 1, DataDaCompetencia(n.Competencia), "Data de emissão");
            break;
        case TCompetenciaV2::Texto10:
            Campo(tcStr, "#4", "Competencia", 10, 10, 1, n.Competencia, "Data de emissão");
            break;
        case TCompetenciaV2::DataHora:
            Campo(tcDatHor, "#4", "Competencia", 19, 19, 0, DataDaCompetencia(n.Competencia),
                  "Data de emissão");
            break;
        case TCompetenciaV2::Texto19:
            Campo(tcStr, "#4", "Competencia", 19, 19, 1, n.Competencia, "Data de emissão");
            break;
        }
    } else if (f.competenciaVaziaData) {
        Campo(tcDat, "#4", "Competencia", 10, 10, 1, n.DataEmissao, "Data de emissão");
    } else if (!f.semCompetenciaVazia) {
        Campo(tcDatHor, "#4", "Competencia", 19, 19, 0, n.DataEmissao, "Data de emissão");
    }
}

void TNFSeW_ABRASFv2::GerarValores()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TValores& v = NFSe->Servico.Valores;
    Grupo("Valores");
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, ValorDe(v.ValorServicos), "Valor do Serviço");
    const auto federais = [&](int occ) {
        Campo(tcDe2, "#15", "ValorPis", 1, 15, occ, ValorDe(v.ValorPis), "Valor do PIS");
        Campo(tcDe2, "#16", "ValorCofins", 1, 15, occ, ValorDe(v.ValorCofins), "Valor do COFINS");
        Campo(tcDe2, "#17", "ValorInss", 1, 15, occ, ValorDe(v.ValorInss), "Valor do INSS");
        Campo(tcDe2, "#18", "ValorIr", 1, 15, occ, ValorDe(v.ValorIr), "Valor do IR");
        Campo(tcDe2, "#19", "ValorCsll", 1, 15, occ, ValorDe(v.ValorCsll), "Valor do CSLL");
    };
    const auto deducoes = [&](int occ) {
        Campo(tcDe2, "#14", "ValorDeducoes", 1, 15, occ, ValorDe(v.ValorDeducoes), "Valor das deduções para ISSQN");
    };
    const auto outras = [&](int occ) {
        Campo(tcDe2, "#23", "OutrasRetencoes", 1, 15, occ, ValorDe(v.OutrasRetencoes), "Valor de Outras Retenções");
    };
    const auto iss = [&](int occ) {
        Campo(tcDe2, "#21", "ValorIss", 1, 15, occ, ValorDe(v.ValorIss), "Valor do Imposto sobre Serviço");
    };
    const auto base = [&](int occ) {
        Campo(tcDe2, "#24", "BaseCalculo", 1, 15, occ, ValorDe(v.BaseCalculo), "Valor da Base de Cálculo do ISSQN");
    };
    switch (f.valores) {
    case TValoresV2::Fintel:
        deducoes(1);
        iss(1);
        break;
    case TValoresV2::Completos:
        deducoes(1);
        federais(1);
        outras(1);
        break;
    case TValoresV2::Comum:
        deducoes(0);
        federais(f.federaisObrigatorios ? 1 : 0);
        outras(0);
        if (!f.semValorIss)
            iss(f.valorIssObrigatorio ? 1 : 0);
        break;
    }
    if (f.tecnos)
        base(0);
    if (f.valorIssAoFim)
        iss(f.valorIssAoFimObrigatorio ? 1 : 0);
    const double aliquota = ValorDe(v.Aliquota);
    using A = TPerfilV2::TAliquota;
    switch (f.aliquota) {
    case A::De2: Campo(tcDe2, "#25", "Aliquota", 1, 5, 0, aliquota, "Alíquota"); break;
    case A::De2Obrigatoria: Campo(tcDe2, "#25", "Aliquota", 1, 5, 1, aliquota, "Alíquota"); break;
    case A::De4Obrigatoria: Campo(tcDe4, "#25", "Aliquota", 1, 5, 1, aliquota, "Alíquota"); break;
    case A::De4Simples:
        if (NFSe->OptanteSimplesNacional == TnfseSimNao::snSim)
            Campo(tcDe4, "#25", "Aliquota", 1, 5, 0, aliquota, "Alíquota");
        break;
    case A::De4: Campo(tcDe4, "#25", "Aliquota", 1, 5, 0, aliquota, "Alíquota"); break;
    }
    if (f.fintel)
        base(1);
    using D = TPerfilV2::TDescontos;
    const int occ = f.descontos == D::Opcionais ? 0 : 1;
    Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, occ, ValorDe(v.DescontoIncondicionado),
          "Valor Desconto Incondicionado");
    if (f.descontos != D::SoIncondicionado)
        Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, occ, ValorDe(v.DescontoCondicionado),
              "Valor Desconto Condicionado");
    Grupo("/Valores");
}

void TNFSeW_ABRASFv2::GerarServico()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TDadosServico& s = NFSe->Servico;
    Grupo("Servico");
    if (f.tecnos)
        Grupo("tcDadosServico");
    GerarValores();
    if (!f.goiania) {
        Campo(tcStr, "#20", "IssRetido", 1, 1, 1, IssRetidoNoLeiauteNFSe(Provedor, s.Valores.IssRetido),
              "Indicador de ISS Retido");
        if (f.responsavelSempre || s.Valores.IssRetido != TnfseSituacaoTributaria::stNormal)
            Campo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, ResponsavelRetencaoToCode(s.ResponsavelRetencao),
                  "Indicador de Responsável pela Retenção");
        using I = TPerfilV2::TItem;
        QString item = s.ItemListaServico;
        if (f.item == I::Digitos)
            item = OnlyDigits(item);
        else if (f.item == I::Vitoria && item.startsWith(QLatin1Char('0')))
            item = item.mid(1, 4);
        Campo(tcStr, "#29", "ItemListaServico", 1, 5, f.item == I::TextoObrigatorio ? 1 : 0, item,
              "Lista Prestação de Serviços");
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, f.cnaeObrigatorio ? 1 : 0, OnlyDigits(s.CodigoCnae),
              "Classificação Nacional de Atividades Econômicas");
    }
    Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, f.tributacaoObrigatoria ? 1 : 0,
          OnlyDigits(s.CodigoTributacaoMunicipio), "Codigo de tributação pelo ISSQN do municipio");
    Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, ComQuebras(s.Discriminacao), "Discriminação do Serviço");
    Campo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, Municipio("#33", "CodigoMunicipio", s.CodigoMunicipio),
              "Código do Município");
    Campo(tcInt, "#34", "CodigoPais", 4, 4, f.paisObrigatorio ? 1 : 0, s.CodigoPais, "Código do País");
    if (!f.goiania) {
        Campo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, ExigibilidadeISSToCode(s.ExigibilidadeISS),
              "Indicador da Exigibilidade do ISS");
        Campo(tcInt, "#36", "MunicipioIncidencia", 7, 7, f.incidenciaObrigatoria ? 1 : 0,
              Municipio("#36", "MunicipioIncidencia", s.MunicipioIncidencia),
              "Municipio de Incidencia");
    }
    Campo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
    if (f.tecnos)
        Grupo("/tcDadosServico");
    Grupo("/Servico");
}

void TNFSeW_ABRASFv2::GerarListaServicos()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TDadosServico& s = NFSe->Servico;
    if (f.fintel)
        Grupo("ListaServicos");
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& item = s.ItemServico.GetItem(i);
        Grupo("Servico");
        Grupo("Valores");
        Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, ValorDe(item.ValorServicos), "Valor do Serviço");
        Campo(tcDe2, "#14", "ValorDeducoes", 1, 15, 1, ValorDe(item.ValorDeducoes), "Valor das deduções para ISSQN");
        Campo(tcDe2, "#21", "ValorIss", 1, 15, 1, ValorDe(item.ValorIss), "Valor do Imposto sobre Serviço");
        Campo(tcDe2, "#25", "Aliquota", 1, 5, 1, ValorDe(item.Aliquota), "Alíquota");
        Campo(tcDe2, "#24", "BaseCalculo", 1, 15, 1, ValorDe(item.BaseCalculo), "Valor da Base de Cálculo do ISSQN");
        Campo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, ValorDe(item.DescontoIncondicionado),
              "Valor Desconto Incondicionado");
        Campo(tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, ValorDe(item.DescontoCondicionado),
              "Valor Desconto Condicionado");
        if (!f.fintel) {
            Campo(tcDe2, "#15", "ValorPis", 1, 15, 1, ValorDe(item.ValorPis), "Valor do PIS");
            Campo(tcDe2, "#16", "ValorCofins", 1, 15, 1, ValorDe(item.ValorCofins), "Valor do COFINS");
            Campo(tcDe2, "#17", "ValorInss", 1, 15, 1, ValorDe(item.ValorInss), "Valor do INSS");
            Campo(tcDe2, "#18", "ValorIr", 1, 15, 1, ValorDe(item.ValorIr), "Valor do IR");
            Campo(tcDe2, "#19", "ValorCsll", 1, 15, 1, ValorDe(item.ValorCsll), "Valor do CSLL");
        }
        Grupo("/Valores");
        Campo(tcStr, "#20", "IssRetido", 1, 1, 1, IssRetidoNoLeiauteNFSe(Provedor, s.Valores.IssRetido),
              "Indicador de ISS Retido");
        Campo(tcStr, "#29", "ItemListaServico", 1, 5, 1, s.ItemListaServico, "Lista Prestação de Serviços");
        Campo(tcStr, "#30", "CodigoCnae", 1, 7, 0, OnlyDigits(s.CodigoCnae),
              "Classificação Nacional de Atividades Econômicas");
        Campo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, OnlyDigits(s.CodigoTributacaoMunicipio),
              "Codigo de tributação pelo ISSQN do municipio");
        Campo(tcStr, "#32", "Discriminacao", 1, 2000, 1, ComQuebras(item.Discriminacao), "Discriminação do Serviço");
        Campo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, Municipio("#33", "CodigoMunicipio", s.CodigoMunicipio),
              "Código do Município");
        Campo(tcInt, "#34", "CodigoPais", 4, 4, 0, s.CodigoPais, "Código do País");
        Campo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, ExigibilidadeISSToCode(s.ExigibilidadeISS),
              "Indicador da Exigibilidade do ISS");
        Campo(tcInt, "#36", "MunicipioIncidencia", 7, 7, 0,
              Municipio("#36", "MunicipioIncidencia", s.MunicipioIncidencia), "Municipio de Incidencia");
        Campo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
        if (!f.fintel && s.Valores.IssRetido != TnfseSituacaoTributaria::stNormal)
            Campo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, ResponsavelRetencaoToCode(s.ResponsavelRetencao),
                  "Indicador de Responsável pela Retenção");
        Grupo("/Servico");
    }
    if (f.fintel)
        Grupo("/ListaServicos");
}

void TNFSeW_ABRASFv2::GerarValoresServico()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    Grupo("ValoresServico");
    Campo(tcDe2, "#15", "ValorPis", 1, 15, 0, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "#16", "ValorCofins", 1, 15, 0, ValorDe(v.ValorCofins), "Valor do COFINS");
    Campo(tcDe2, "#17", "ValorInss", 1, 15, 0, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "#18", "ValorIr", 1, 15, 0, ValorDe(v.ValorIr), "Valor do IR");
    Campo(tcDe2, "#19", "ValorCsll", 1, 15, 0, ValorDe(v.ValorCsll), "Valor do CSLL");
    Campo(tcDe2, "#21", "ValorIss", 1, 15, 1, ValorDe(v.ValorIss), "Valor do Imposto sobre Serviço");
    Campo(tcDe2, "#13", "ValorLiquidoNfse", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Liquido da NFS-e");
    Campo(tcDe2, "#13", "ValorServicos", 1, 15, 1, ValorDe(v.ValorServicos), "Valor do Serviço");
    Grupo("/ValoresServico");
}

void TNFSeW_ABRASFv2::GerarPrestador()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TNFSe& n = *NFSe;
    Grupo("Prestador");
    GerarCpfCnpj("#34", n.Prestador.Cnpj);
    if (f.tecnos)
        Campo(tcStr, "#35", "RazaoSocial", 1, 15, 1, n.PrestadorServico.RazaoSocial, "Razão Social ou Nome");
    Campo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, n.Prestador.InscricaoMunicipal, "Inscrição Municipal");
    if (f.issDigital) {
        Campo(tcStr, "#36", "Senha", 1, 255, 1, n.Prestador.Senha, "Senha");
        Campo(tcStr, "#37", "FraseSecreta", 1, 255, 1, n.Prestador.FraseSecreta, "Frase Secreta");
    }
    Grupo("/Prestador");
}

void TNFSeW_ABRASFv2::GerarTomador()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TDadosTomador& t = NFSe->Tomador;
    const char* grupo = f.tomadorServico ? "TomadorServico" : "Tomador";
    if (t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.RazaoSocial.isEmpty() && t.Endereco.Endereco.isEmpty() &&
        t.Contato.Telefone.isEmpty() && t.Contato.Email.isEmpty()) {
        Campo(tcStr, "#", grupo, 0, 1, 1, QString());
        return;
    }
    Grupo(grupo);
    const TEndereco& e = t.Endereco;
    if (e.UF != QLatin1String("EX")) {
        Grupo("IdentificacaoTomador");
        GerarCpfCnpj("#36", t.IdentificacaoTomador.CpfCnpj);
        Campo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal,
              "Inscrição Municipal");
        Grupo("/IdentificacaoTomador");
    }
    Campo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");
    Grupo("Endereco");
    Campo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
    Campo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
    Campo(tcStr, "#41", "Complemento", 1, 60, 0, e.Complemento, "Complemento (Endereço)");
    Campo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
    Campo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, Municipio("#43", "CodigoMunicipio", e.CodigoMunicipio),
          "Código do Município");
    Campo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF");
    Campo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
    Campo(tcStr, "#45", "Cep", 8, 8, 0, OnlyDigits(e.CEP), "CEP");
    Grupo("/Endereco");
    const TContato& c = t.Contato;
    if (!c.Telefone.isEmpty() || !c.Email.isEmpty()) {
        Grupo("Contato");
        Campo(tcStr, "#46", "Telefone", 1, 11, 0, OnlyDigits(c.Telefone), "Telefone");
        Campo(tcStr, "#47", "Email", 1, 80, 0, c.Email, "Endereço de Email");
        Grupo("/Contato");
    }
    Grupo(QStringLiteral("/") + QLatin1String(grupo));
}

void TNFSeW_ABRASFv2::GerarIntermediarioServico()
{
    using namespace perfil;
    const TPerfilV2 f = PerfilV2(Provedor);
    const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
    if (i.RazaoSocial.isEmpty() && i.CpfCnpj.isEmpty())
        return;
    Grupo("Intermediario");
    Grupo("IdentificacaoIntermediario");
    const QString digitos = OnlyDigits(i.CpfCnpj);
    if (f.intermediarioDuplo) {
        const bool cnpj = digitos.size() > 11;
        Grupo("CpfCnpj");
        Campo(tcStr, "#49", "Cpf", 11, 11, 1, cnpj ? QString() : digitos, "CPF");
        Campo(tcStr, "#49", "Cnpj", 14, 14, 1, cnpj ? digitos : QString(), "CNPJ(MF)");
        Grupo("/CpfCnpj");
    } else {
        GerarCpfCnpj("#49", i.CpfCnpj);
    }
    Campo(tcStr, "#50", "InscricaoMunicipal", 1, 15, f.intermediarioIMObrigatoria ? 1 : 0, i.InscricaoMunicipal,
          "Inscrição Municipal");
    Grupo("/IdentificacaoIntermediario");
    Campo(tcStr, "#48", "RazaoSocial", 1, 115, f.razaoIntermediarioObrigatoria ? 1 : 0, i.RazaoSocial,
          "Razão Social ou Nome");
    Grupo("/Intermediario");
}

} // namespace zvnfs
