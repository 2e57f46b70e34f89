#include "dfe/nfse/NFSeG.h"

#include "core/Codificacao.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/Municipios.h"

#include <QDate>
#include <QLocale>

namespace zvnfs {

namespace {

using P = TnfseProvedor;
using zvConversao::TpcnTipoCampo;

bool naListaNFSeG(P p, std::initializer_list<P> lista)
{
    for (P x : lista)
        if (x == p)
            return true;
    return false;
}

// The providers whose generation and session messages are empty.
const std::initializer_list<P> kSemGerarNFSeG = {
    P::proNenhum, P::proTiplan, P::proISSNET, P::proGINFES, P::proIssDSF, P::proProdemge, P::proAbaco, P::proBetha,
    P::proEquiplano, P::proISSIntel, P::proGovBR, P::proSimplISS, P::proThema, P::proRJ, P::proBetim, P::proFISSLEX,
    P::proIssCuritiba, P::proNatal, P::proSpeedGov, P::proPronim, P::proActcon, P::proInfisc, P::proSalvador,
    P::proDBSeller, P::proLexsom, P::proABRASFv1, P::proABRASFv2, P::proNFSeBrasil, P::proTinus, P::proSiam,
    P::proInfiscv11};

QString cnpjDe(const QString& v) { return DocumentoNFSe(v); }

} // namespace

TNFSeG::TNFSeG() : m_gerador(std::make_unique<TGerador>()) {}
TNFSeG::~TNFSeG() = default;

void TNFSeG::SetCNPJ(const QString& v) { m_cnpj = cnpjDe(v); }
void TNFSeG::SetCNPJTomador(const QString& v) { m_cnpjTomador = cnpjDe(v); }
void TNFSeG::SetCNPJInter(const QString& v) { m_cnpjInter = cnpjDe(v); }
void TNFSeG::SetCNPJPrefeitura(const QString& v) { m_cnpjPrefeitura = cnpjDe(v); }

QString TNFSeG::CodigoEntidade(int codMunicipio)
{
    switch (codMunicipio) {
    case 4102307: return QStringLiteral("23");
    case 4104501: return QStringLiteral("50");
    case 4104659: return QStringLiteral("141");
    case 4107207: return QStringLiteral("68");
    case 4108403: return QStringLiteral("35");
    case 4109807: return QStringLiteral("332");
    case 4119608: return QStringLiteral("104");
    case 4120606: return QStringLiteral("28");
    case 4122008: return QStringLiteral("19");
    case 4123501: return QStringLiteral("54");
    case 4126306: return QStringLiteral("61");
    case 4127106: return QStringLiteral("260");
    case 4127700: return QStringLiteral("136");
    default: return {};
    }
}

void TNFSeG::GerarAtributos()
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QString carimbo = agora.toString(QStringLiteral("ddMMyyyy_hhmmss"));
    aVersao.clear();
    if (!VersaoDados.isEmpty()) {
        const bool maiuscula = Provedor == P::profintelISS || Provedor == P::proSP;
        aVersao = QStringLiteral(" %1=\"%2\"").arg(maiuscula ? QStringLiteral("Versao") : QStringLiteral("versao"),
                                                  ZvUtil::EscapeXmlText(VersaoDados));
        if (naListaNFSeG(Provedor, {P::proTiplan, P::proISSNET, P::proWebISS, P::proGINFES, P::proAbaco, P::proBetha,
                                    P::proGovBR, P::proRecife, P::proSimplISS, P::proThema, P::proRJ, P::proFISSLEX,
                                    P::proGoiania, P::proIssCuritiba, P::proNatal, P::proSpeedGov, P::proPronim,
                                    P::proSalvador, P::proDBSeller, P::proLexsom, P::proTinus, P::proSJP,
                                    P::proAgiliv2}))
            aVersao.clear();
    }
    aNameSpace = Provedor == P::proSimplISS || Provedor == P::proEL ? QLatin1Char(' ') + NameSpaceDad : QString();
    switch (Provedor) {
    case P::proWebISS:
    case P::proWebISSv2: IdLote = QStringLiteral("Lote") + m_cnpj + IM + NumeroLote; break;
    case P::ProTecnos: {
        bool ok = false;
        const qint64 n = NumeroLote.toLongLong(&ok);
        IdLote = QLatin1Char('1') + QString::number(agora.date().year()) + m_cnpj + ZvUtil::Int64ToZeroPadded(ok ? n : 1, 16);
        break;
    }
    case P::proEL: IdLote = (QString(15, QLatin1Char('0')) + ZvUtil::OnlyDigits(NumeroRps) + SerieRps).right(15); break;
    case P::proSalvador: IdLote = QStringLiteral("Lote") + NumeroLote; break;
    case P::proSiam: IdLote = QStringLiteral("Lote_") + NumeroLote + QLatin1Char('_') + carimbo; break;
    case P::proBethav2: IdLote = QStringLiteral("lote") + NumeroLote; break;
    default: IdLote = NumeroLote; break;
    }
    aIdentificador.clear();
    if (!Identificador.isEmpty() && Provedor != P::proGovBR && Provedor != P::proPronim)
        aIdentificador = QStringLiteral(" %1=\"%2\"").arg(Identificador, ZvUtil::EscapeXmlText(IdLote));
    if (Provedor == P::proBetha || Provedor == P::proBethav2)
        Prefixo3.clear();
}

void TNFSeG::inicia()
{
    GerarAtributos();
    m_gerador->ArquivoFormatoXML.clear();
    m_gerador->Prefixo.clear();
}

QString TNFSeG::termina()
{
    m_possuiAlertas = !m_gerador->ListaDeAlertas.isEmpty();
    return Codificacao::DeWindows1252(m_gerador->ArquivoFormatoXML);
}

void TNFSeG::campo(const QString& tag, int min, int max, const QVariant& valor, int ocorrencias, const QString& atributo)
{
    m_gerador->wCampoNFSe(TpcnTipoCampo::tcStr, QString(), tag, min, max, ocorrencias, valor, QString(), true,
                          atributo.trimmed());
}

void TNFSeG::campoTipo(int tipo, const QString& tag, int min, int max, const QVariant& valor, int ocorrencias)
{
    m_gerador->wCampoNFSe(static_cast<TpcnTipoCampo>(tipo), QString(), tag, min, max, ocorrencias, valor);
}

void TNFSeG::grupo(const QString& tag) { m_gerador->wGrupoNFSe(tag); }
void TNFSeG::texto(const QString& t) { m_gerador->wTexto(t); }

void TNFSeG::cpfCnpjGrupo(const QString& doc)
{
    grupo(QStringLiteral("CpfCnpj"));
    if (doc.size() > 11)
        campo(QStringLiteral("Cnpj"), 14, 14, doc);
    else
        campo(QStringLiteral("Cpf"), 11, 11, doc);
    grupo(QStringLiteral("/CpfCnpj"));
}

void TNFSeG::regraCpfCnpj(const QString& doc)
{
    if (VersaoNFSe != TVersaoNFSe::ve100 || Provedor == P::proISSNET || Provedor == P::proActcon)
        cpfCnpjGrupo(doc);
    else
        campo(QStringLiteral("Cnpj"), 14, 14, doc);
}

void TNFSeG::inscricaoMunicipal()
{
    if (Provedor == P::proBetha && IM.isEmpty())
        return;
    campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
}

void TNFSeG::credenciaisISSDigital()
{
    if (Provedor != P::proISSDigital)
        return;
    campo(QStringLiteral("Senha"), 6, 10, Senha);
    campo(QStringLiteral("FraseSecreta"), 6, 20, FraseSecreta);
}

// The CONAM elements hold their value with no length rule; escaped like every other.
void TNFSeG::valorCONAM(const QString& tag, const QString& valor)
{
    m_gerador->wTexto(QLatin1Char('<') + tag + QLatin1Char('>') + ZvUtil::EscapeXmlText(valor) + QStringLiteral("</") +
                      tag + QLatin1Char('>'));
}

void TNFSeG::loginCONAM()
{
    grupo(QStringLiteral("Login"));
    valorCONAM(QStringLiteral("CodigoUsuario"), UserWeb);
    valorCONAM(QStringLiteral("CodigoContribuinte"), SenhaWeb);
    grupo(QStringLiteral("/Login"));
}

void TNFSeG::blocoEquiplano()
{
    m_gerador->Prefixo.clear();
    grupo(QStringLiteral("prestador"));
    campo(QStringLiteral("nrInscricaoMunicipal"), 1, 15, IM);
    campo(QStringLiteral("cnpj"), 14, 14, m_cnpj);
    campo(QStringLiteral("idEntidade"), 1, 3, CodigoEntidade(CodMunicipio));
    grupo(QStringLiteral("/prestador"));
}

void TNFSeG::cabecalhoSP()
{
    m_gerador->Prefixo.clear();
    grupo(QStringLiteral("Cabecalho") + aVersao + QStringLiteral(" xmlns=\"\""));
    grupo(QStringLiteral("CPFCNPJRemetente"));
    m_gerador->wCampoCNPJCPF(QString(), QString(), m_cnpj);
    grupo(QStringLiteral("/CPFCNPJRemetente"));
}

void TNFSeG::cabecalhoDSF()
{
    m_gerador->Prefixo.clear();
    grupo(QStringLiteral("Cabecalho"));
    if (Provedor == P::proCTA)
        campo(QStringLiteral("TokenEnvio"), 32, 32, ChaveAcessoPrefeitura);
    campo(QStringLiteral("CodCidade"), 4, 4, CityCodeToMunicipalCode(CodMunicipio));
    campo(QStringLiteral("CPFCNPJRemetente"), 11, 14, m_cnpj);
}

// The consult's Prestador id, when its signature references it. Never an empty one: an element
// no reference can name.
QString TNFSeG::atributoIdPrestador(const QString& id) const
{
    if (!PrestadorComId || Identificador.isEmpty() || id.isEmpty())
        return {};
    return QStringLiteral(" %1=\"%2\"").arg(Identificador, ZvUtil::EscapeXmlText(id));
}

// The ABRASF issuer group of the consults.
void TNFSeG::prestadorABRASF(bool razaoTecnos, bool issDigital, const QString& id)
{
    m_gerador->Prefixo = Prefixo3;
    grupo(QStringLiteral("Prestador") + atributoIdPrestador(id) + aNameSpace);
    m_gerador->Prefixo = Prefixo4;
    regraCpfCnpj(m_cnpj);
    if (razaoTecnos && Provedor == P::ProTecnos)
        campo(QStringLiteral("RazaoSocial"), 1, 115, RazaoSocial);
    inscricaoMunicipal();
    if (issDigital)
        credenciaisISSDigital();
    m_gerador->Prefixo = Prefixo3;
    grupo(QStringLiteral("/Prestador"));
}

// The consults by protocol of EL, CONAM and Equiplano, alike for the situation and the batch.
void TNFSeG::protocoloEL()
{
    m_gerador->Prefixo.clear();
    campo(QStringLiteral("identificacaoPrestador"), 11, 14, m_cnpj);
    campo(QStringLiteral("numeroProtocolo"), 1, 50, Protocolo);
}

void TNFSeG::consultaCONAM(const QString& raiz)
{
    m_gerador->Prefixo.clear();
    grupo(raiz + QStringLiteral(" xmlns=\"NFe\""));
    valorCONAM(QStringLiteral("Protocolo"), Protocolo);
    loginCONAM();
    grupo(QLatin1Char('/') + raiz);
}

void TNFSeG::loteEquiplano()
{
    blocoEquiplano();
    campo(QStringLiteral("nrLoteRps"), 1, 14, NumeroLote);
}

// Governa's batch and cancellation batch: the issuer, the file version and the access key.
void TNFSeG::loteGoverna(const QString& raiz)
{
    TGerador& g = *m_gerador;
    g.Prefixo = Prefixo4;
    grupo(raiz);
    g.Prefixo = Prefixo3;
    campo(QStringLiteral("CodCadBic"), 1, 15, IM);
    campo(QStringLiteral("VrsArq"), 1, 1, CodMunicipio == 3104007 ? QStringLiteral("4") : QStringLiteral("1"));
    campo(QStringLiteral("ChvAcs"), 30, 30, ChaveAcessoPrefeitura);
    texto(Notas);
    g.Prefixo = Prefixo4;
    grupo(QLatin1Char('/') + raiz);
}

bool TNFSeG::ehABRASFVazio() const
{
    return Provedor == P::proNenhum || Provedor == P::proABRASFv1 || Provedor == P::proABRASFv2;
}

// ---------------------------------------------------------------- messages

QString TNFSeG::Gera_DadosMsgEnviarLote()
{
    inicia();
    TGerador& g = *m_gerador;
    const QString lista = QStringLiteral("<") + Prefixo4 + QStringLiteral("ListaRps>") + Notas + QStringLiteral("</") +
                          Prefixo4 + QStringLiteral("ListaRps>");
    switch (Provedor) {
    case P::proIssDSF:
    case P::proCTA:
        cabecalhoDSF();
        campo(QStringLiteral("RazaoSocialRemetente"), 1, 14, RazaoSocial);
        campo(QStringLiteral("transacao"), 1, 14, textoBool(Transacao));
        campoTipo(int(TpcnTipoCampo::tcDat), QStringLiteral("dtInicio"), 1, 10, DataInicial);
        campoTipo(int(TpcnTipoCampo::tcDat), QStringLiteral("dtFim"), 1, 10, DataFinal);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QtdRPS"), 1, 14, QtdeNotas);
        campoTipo(int(TpcnTipoCampo::tcDe2), QStringLiteral("ValorTotalServicos"), 1, 14, ValorTotalServicos);
        campoTipo(int(TpcnTipoCampo::tcDe2), QStringLiteral("ValorTotalDeducoes"), 1, 14, ValorTotalDeducoes);
        campo(QStringLiteral("Versao"), 1, 5, VersaoXML);
        campo(QStringLiteral("MetodoEnvio"), 1, 2, QStringLiteral("WS"));
        grupo(QStringLiteral("/Cabecalho"));
        texto(QStringLiteral("<Lote") + aIdentificador + QLatin1Char('>') + Notas + QStringLiteral("</Lote>"));
        break;
    case P::proEquiplano:
        g.Prefixo.clear();
        grupo(QStringLiteral("lote"));
        campo(QStringLiteral("nrLote"), 1, 15, NumeroLote);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("qtRps"), 1, 14, QtdeNotas);
        campo(QStringLiteral("nrVersaoXml"), 1, 5, VersaoXML);
        grupo(QStringLiteral("prestador"));
        campo(QStringLiteral("nrCnpj"), 14, 14, m_cnpj);
        campo(QStringLiteral("nrInscricaoMunicipal"), 1, 15, IM);
        campo(QStringLiteral("isOptanteSimplesNacional"), 1, 14, SimNaoToCode(OptanteSimples));
        campo(QStringLiteral("idEntidade"), 1, 3, CodigoEntidade(CodMunicipio));
        grupo(QStringLiteral("/prestador"));
        texto(QStringLiteral("<listaRps>") + Notas + QStringLiteral("</listaRps>"));
        grupo(QStringLiteral("/lote"));
        break;
    case P::proAgili:
    case P::proAgiliv2: {
        const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
        if (v1)
            campo(QStringLiteral("UnidadeGestora"), 14, 14, m_cnpjPrefeitura);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("LoteRps"));
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("NumeroLote"), 1, 15, NumeroLote);
        if (v1) {
            grupo(QStringLiteral("IdentificacaoPrestador"));
            campo(QStringLiteral("ChaveDigital"), 1, 32, ChaveAcessoPrefeitura);
        }
        cpfCnpjGrupo(m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        if (v1)
            grupo(QStringLiteral("/IdentificacaoPrestador"));
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QuantidadeRps"), 1, 2, QtdeNotas);
        texto(lista);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/LoteRps"));
        if (v1)
            campo(QStringLiteral("Versao"), 4, 4, QStringLiteral("1.00"));
        break;
    }
    case P::proEL:
        g.Prefixo.clear();
        grupo(QStringLiteral("LoteRps") + aNameSpace);
        campo(QStringLiteral("Id"), 13, 32, IdLote);
        campo(QStringLiteral("NumeroLote"), 1, 14, NumeroLote);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QuantidadeRps"), 1, 2, QtdeNotas);
        grupo(QStringLiteral("IdentificacaoPrestador"));
        campo(QStringLiteral("CpfCnpj"), 11, 14, m_cnpj);
        campo(QStringLiteral("IndicacaoCpfCnpj"), 1, 1, m_cnpj.size() == 14 ? QStringLiteral("2") : QStringLiteral("1"));
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        grupo(QStringLiteral("/IdentificacaoPrestador"));
        texto(QStringLiteral("<ListaRps>") + Notas + QStringLiteral("</ListaRps>"));
        grupo(QStringLiteral("/LoteRps"));
        break;
    case P::proInfisc:
    case P::proInfiscv11:
        g.Prefixo.clear();
        grupo(QStringLiteral("envioLote versao=\"1.0\""));
        campo(QStringLiteral("CNPJ"), 1, 14, m_cnpj);
        campo(QStringLiteral("dhTrans"), 1, 19, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        texto(Notas);
        grupo(QStringLiteral("/envioLote"));
        break;
    case P::proNFSeBrasil:
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("LoteRps codMunicipio=\"%1\"").arg(CodMunicipio) + aVersao + aIdentificador);
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("NumeroLote"), 1, 15, NumeroLote);
        campo(QStringLiteral("Cnpj"), 14, 14, m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QuantidadeRps"), 1, 2, QtdeNotas);
        texto(lista);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/LoteRps"));
        break;
    case P::proCONAM: {
        g.Opcoes.DecimalChar = QLatin1Char(',');
        g.Prefixo.clear();
        const QLocale c = QLocale::c();
        const auto mascara = [&c](double v) { return c.toString(v, 'f', 2); };
        grupo(QStringLiteral("Sdt_processarpsin xmlns=\"NFe\""));
        loginCONAM();
        grupo(QStringLiteral("SDTRPS"));
        if (DataInicial.isValid()) {
            campo(QStringLiteral("Ano"), 1, 4, DataInicial.toString(QStringLiteral("yyyy")), 0);
            campo(QStringLiteral("Mes"), 1, 2, DataInicial.toString(QStringLiteral("MM")), 0);
        }
        campo(QStringLiteral("CPFCNPJ"), 1, 14, m_cnpj, 0);
        campo(QStringLiteral("DTIni"), 1, 10, DataInicial.isValid() ? DataInicial.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 0);
        campo(QStringLiteral("DTFin"), 1, 10, DataFinal.isValid() ? DataFinal.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 0);
        if (OptanteSimples == TnfseSimNao::snSim) {
            campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("TipoTrib"), 1, 1, 4, 0);
            campo(QStringLiteral("DtAdeSN"), 1, 10,
                  DataOptanteSimples.isValid() ? DataOptanteSimples.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 0);
            campo(QStringLiteral("AlqIssSN_IP"), 1, 6, mascara(AliquotaIss), 0);
        } else {
            int tipo = 0;
            switch (ExigibilidadeISS) {
            case TnfseExigibilidadeISS::exiExigivel: tipo = 1; break;
            case TnfseExigibilidadeISS::exiNaoIncidencia:
            case TnfseExigibilidadeISS::exiIsencao:
            case TnfseExigibilidadeISS::exiImunidade: tipo = 2; break;
            case TnfseExigibilidadeISS::exiSuspensaDecisaoJudicial:
            case TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo: tipo = 3; break;
            case TnfseExigibilidadeISS::exiExportacao: tipo = 5; break;
            case TnfseExigibilidadeISS::exiISSFixo: tipo = 0; break;
            }
            if (tipo)
                campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("TipoTrib"), 1, 1, tipo, 0);
        }
        campo(QStringLiteral("Versao"), 1, 4, QStringLiteral("2.00"), 0);
        grupo(QStringLiteral("Reg20"));
        texto(Notas);
        grupo(QStringLiteral("/Reg20"));
        grupo(QStringLiteral("Reg90"));
        campo(QStringLiteral("QtdRegNormal"), 1, 5, QString::number(QtdeNotas));
        campo(QStringLiteral("ValorNFS"), 1, 16, mascara(ValorTotalServicos), 2);
        campo(QStringLiteral("ValorISS"), 1, 16, mascara(ValorIss), 2);
        campo(QStringLiteral("ValorDed"), 1, 16, mascara(ValorTotalDeducoes), 2);
        campo(QStringLiteral("ValorIssRetTom"), 1, 16, mascara(ValorIssRetido), 2);
        campo(QStringLiteral("ValorTributos"), 1, 16, mascara(ValorTotalTributos), 2);
        campo(QStringLiteral("QtdReg30"), 1, 5, QString::number(QtdTributos));
        grupo(QStringLiteral("/Reg90"));
        grupo(QStringLiteral("/SDTRPS"));
        grupo(QStringLiteral("/Sdt_processarpsin"));
        break;
    }
    case P::proGoverna: loteGoverna(QStringLiteral("LoteRps")); break;
    case P::proSP:
        g.Opcoes.SuprimirDecimais = true;
        cabecalhoSP();
        campo(QStringLiteral("transacao"), 1, 5, textoBool(Transacao), 0);
        campoTipo(int(TpcnTipoCampo::tcDat), QStringLiteral("dtInicio"), 1, 10, DataInicial);
        campoTipo(int(TpcnTipoCampo::tcDat), QStringLiteral("dtFim"), 1, 10, DataFinal);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QtdRPS"), 1, 14, QtdeNotas);
        campoTipo(int(TpcnTipoCampo::tcDe2), QStringLiteral("ValorTotalServicos"), 1, 15, ValorTotalServicos);
        campoTipo(int(TpcnTipoCampo::tcDe2), QStringLiteral("ValorTotalDeducoes"), 1, 15, ValorTotalDeducoes);
        grupo(QStringLiteral("/Cabecalho"));
        texto(Notas);
        g.Opcoes.SuprimirDecimais = false;
        break;
    default:
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("LoteRps") +
              (Provedor == P::proCoplan ? aVersao + aIdentificador : aIdentificador + aVersao + aNameSpace));
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("NumeroLote"), 1, 15, NumeroLote);
        regraCpfCnpj(m_cnpj);
        inscricaoMunicipal();
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QuantidadeRps"), 1, 2, QtdeNotas);
        texto(lista);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/LoteRps"));
        break;
    }
    QString r = termina();
    if (Provedor == P::proNenhum)
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgEnviarSincrono()
{
    QString r = Gera_DadosMsgEnviarLote();
    m_possuiAlertas = !m_gerador->ListaDeAlertas.isEmpty();
    // The providers from the Sao Paulo city on are never emptied here.
    if (static_cast<int>(Provedor) < static_cast<int>(P::proSP)
        && naListaNFSeG(Provedor, {P::proNenhum, P::proTiplan, P::proISSNET, P::proWebISS, P::proGINFES,
                                   P::proProdemge, P::proAbaco, P::proBetha, P::proEquiplano, P::proISSIntel,
                                   P::proGovBR, P::proRecife, P::proSimplISS, P::proThema, P::proRJ, P::proPublica,
                                   P::profintelISS, P::proBetim, P::proSaatri, P::proFISSLEX, P::proGoiania,
                                   P::proIssCuritiba, P::proBHISS, P::proNatal, P::proISSDigital, P::proProdata,
                                   P::proAgili, P::proFreire, P::proSpeedGov, P::proPronim, P::proSalvador,
                                   P::proDBSeller, P::proLexsom, P::proABRASFv1, P::proABRASFv2, P::proNFSeBrasil,
                                   P::proTinus}))
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgConsSitLote()
{
    inicia();
    TGerador& g = *m_gerador;
    switch (Provedor) {
    case P::proIssDSF: break;
    case P::proEquiplano: loteEquiplano(); break;
    case P::proEL: protocoloEL(); break;
    case P::proInfisc:
    case P::proInfiscv11:
        g.Prefixo.clear();
        campo(QStringLiteral("CNPJ"), 14, 14, m_cnpj);
        campo(QStringLiteral("cLote"), 1, 15, Protocolo);
        break;
    case P::proNFSeBrasil: texto(ZvUtil::EscapeXmlText(Protocolo)); break;
    case P::proCONAM: consultaCONAM(QStringLiteral("Sdt_consultaprotocoloin")); break;
    case P::proSP:
        cabecalhoSP();
        campo(QStringLiteral("NumeroLote"), 1, 14, NumeroLote);
        campo(QStringLiteral("InscricaoPrestador"), 1, 15, IM);
        grupo(QStringLiteral("/Cabecalho"));
        break;
    default:
        prestadorABRASF(false, false, IdLote.isEmpty() ? Protocolo : IdLote);
        campo(QStringLiteral("Protocolo"), 1, 50, Protocolo, 1, aNameSpace);
        break;
    }
    QString r = termina();
    if (ehABRASFVazio()
        || naListaNFSeG(Provedor, {P::profintelISS, P::proSaatri, P::proGoiania, P::proISSDigital, P::proISSe, P::pro4R,
                                   P::proGovDigital, P::proFiorilli, P::proCoplan, P::proProdata, P::proAgili,
                                   P::proVirtual, P::proPVH, P::proFreire, P::proVitoria, P::ProTecnos, P::proSisPMJP,
                                   P::proSystemPro, P::proSiam, P::proFriburgo}))
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgConsLote()
{
    inicia();
    TGerador& g = *m_gerador;
    switch (Provedor) {
    case P::proIssDSF:
    case P::proCTA:
        cabecalhoDSF();
        campo(QStringLiteral("Versao"), 1, 5, VersaoXML);
        campo(QStringLiteral("NumeroLote"), 1, 14, Provedor == P::proCTA ? Protocolo : NumeroLote);
        grupo(QStringLiteral("/Cabecalho"));
        break;
    case P::proEquiplano: loteEquiplano(); break;
    case P::proAgili:
    case P::proAgiliv2:
        g.Prefixo.clear();
        grupo(QStringLiteral("IdentificacaoPrestador"));
        campo(QStringLiteral("ChaveDigital"), 1, 32, ChaveAcessoPrefeitura);
        cpfCnpjGrupo(m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        grupo(QStringLiteral("/IdentificacaoPrestador"));
        campo(QStringLiteral("Protocolo"), 1, 50, Protocolo, 1, aNameSpace);
        if (VersaoNFSe == TVersaoNFSe::ve100)
            campo(QStringLiteral("Versao"), 4, 4, QStringLiteral("1.00"));
        break;
    case P::proEL: protocoloEL(); break;
    case P::proInfisc:
    case P::proInfiscv11: break;
    case P::proNFSeBrasil: texto(ZvUtil::EscapeXmlText(Protocolo)); break;
    case P::proCONAM: consultaCONAM(QStringLiteral("Sdt_consultanotasprotocoloin")); break;
    case P::proSP:
        cabecalhoSP();
        campo(QStringLiteral("NumeroLote"), 1, 14, NumeroLote);
        grupo(QStringLiteral("/Cabecalho"));
        break;
    default:
        prestadorABRASF(true, true, IdLote.isEmpty() ? Protocolo : IdLote);
        campo(QStringLiteral("Protocolo"), 1, 50, Protocolo, 1, aNameSpace);
        break;
    }
    QString r = termina();
    if (ehABRASFVazio())
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgConsNFSeRPS()
{
    inicia();
    TGerador& g = *m_gerador;
    switch (Provedor) {
    case P::proIssDSF:
    case P::proCTA:
        cabecalhoDSF();
        campo(QStringLiteral("transacao"), 1, 14, textoBool(Transacao));
        campo(QStringLiteral("Versao"), 1, 5, VersaoXML);
        grupo(QStringLiteral("/Cabecalho"));
        texto(QStringLiteral("<Lote") + aIdentificador + QLatin1Char('>') + Notas + QStringLiteral("</Lote>"));
        break;
    case P::proEquiplano:
        g.Prefixo.clear();
        grupo(QStringLiteral("rps"));
        campo(QStringLiteral("nrRps"), 1, 15, NumeroRps);
        campo(QStringLiteral("nrEmissorRps"), 1, 1, QStringLiteral("1"));
        grupo(QStringLiteral("/rps"));
        blocoEquiplano();
        break;
    case P::proAgili:
    case P::proAgiliv2: {
        if (VersaoNFSe == TVersaoNFSe::ve100)
            campo(QStringLiteral("UnidadeGestora"), 14, 14, m_cnpjPrefeitura);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("IdentificacaoRps") + aNameSpace);
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("Numero"), 1, 15, NumeroRps);
        campo(QStringLiteral("Serie"), 1, 5, SerieRps);
        bool ok = false;
        const TnfseTipoRPS t = CodeToTipoRPS(ok, TipoRps);
        campo(QStringLiteral("Tipo"), 1, 1,
              t == TnfseTipoRPS::trRPS ? QStringLiteral("-2") : t == TnfseTipoRPS::trNFConjugada ? QStringLiteral("-4")
                                                                                                 : QStringLiteral("-5"));
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/IdentificacaoRps"));
        grupo(QStringLiteral("IdentificacaoPrestador"));
        campo(QStringLiteral("ChaveDigital"), 1, 32, ChaveAcessoPrefeitura);
        g.Prefixo = Prefixo4;
        cpfCnpjGrupo(m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/IdentificacaoPrestador"));
        if (VersaoNFSe == TVersaoNFSe::ve100)
            campo(QStringLiteral("Versao"), 4, 4, QStringLiteral("1.00"));
        break;
    }
    case P::proEL:
        g.Prefixo.clear();
        campo(QStringLiteral("identificacaoPrestador"), 11, 14, m_cnpj);
        campo(QStringLiteral("identificacaoRps"), 1, 15, NumeroRps);
        break;
    case P::proInfisc:
    case P::proNFSeBrasil:
    case P::proInfiscv11: break;
    case P::proGoverna:
        g.Prefixo = Prefixo4;
        grupo(QStringLiteral("ConsultaRps"));
        g.Prefixo = Prefixo3;
        campo(QStringLiteral("CodCadBic"), 1, 10, IM);
        campo(QStringLiteral("VrsArq"), 1, CodMunicipio == 3104007 ? 1 : 10,
              CodMunicipio == 3104007 ? QStringLiteral("4") : QStringLiteral("1"));
        campo(QStringLiteral("ChvAcs"), 1, 30, ChaveAcessoPrefeitura);
        g.Prefixo = Prefixo4;
        grupo(QStringLiteral("InfConsultaRPS"));
        g.Prefixo = Prefixo3;
        campo(QStringLiteral("NumRPS"), 1, 10, NumeroRps);
        campo(QStringLiteral("CodVer"), 1, 10, CodVerificacaoRPS);
        g.Prefixo = Prefixo4;
        grupo(QStringLiteral("/InfConsultaRPS"));
        grupo(QStringLiteral("/ConsultaRps"));
        break;
    case P::proSP:
        cabecalhoSP();
        grupo(QStringLiteral("/Cabecalho"));
        grupo(QStringLiteral("Detalhe"));
        grupo(QStringLiteral("ChaveRPS"));
        campo(QStringLiteral("InscricaoPrestador"), 1, 11, IM);
        campo(QStringLiteral("SerieRPS"), 1, 2, SerieRps);
        campo(QStringLiteral("NumeroRPS"), 1, 12, NumeroRps);
        grupo(QStringLiteral("/ChaveRPS"));
        grupo(QStringLiteral("/Detalhe"));
        break;
    default:
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("IdentificacaoRps") + aNameSpace);
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("Numero"), 1, 15, NumeroRps);
        campo(QStringLiteral("Serie"), 1, 5, SerieRps);
        campo(QStringLiteral("Tipo"), 1, 1, TipoRps);
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/IdentificacaoRps"));
        // The RPS's id as the RPS itself carries it: its number's digits and its series.
        grupo(QStringLiteral("Prestador") + atributoIdPrestador(ZvUtil::OnlyDigits(NumeroRps) + SerieRps) + aNameSpace);
        g.Prefixo = Prefixo4;
        if (VersaoNFSe == TVersaoNFSe::ve100 && !naListaNFSeG(Provedor, {P::proISSNET, P::pro4R, P::proActcon}))
            campo(QStringLiteral("Cnpj"), 14, 14, m_cnpj);
        else
            cpfCnpjGrupo(m_cnpj);
        if (Provedor == P::ProTecnos)
            campo(QStringLiteral("RazaoSocial"), 1, 115, RazaoSocial);
        inscricaoMunicipal();
        credenciaisISSDigital();
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/Prestador"));
        break;
    }
    QString r = termina();
    if (ehABRASFVazio() || Provedor == P::proSiam)
        r.clear();
    return r;
}

QString TNFSeG::RaizConsultaNFSe(P p)
{
    // Vitória's and João Pessoa's ABRASF 2 schemas and Publica's declare no ConsultarNfseEnvio:
    // their consult of the notes issued is the services-provided one, and Publica's the
    // consult of a range of numbers. São Paulo's is its consult of the notes issued in a period.
    return naListaNFSeG(p, {P::proIssDSF, P::proCTA})                                     ? QStringLiteral("ReqConsultaNotas")
           : naListaNFSeG(p, {P::proDigifred, P::proPronimv2, P::proVitoria, P::proSisPMJP}) ? QStringLiteral("ConsultarNfseServicoPrestadoEnvio")
           : naListaNFSeG(p, {P::proAgili, P::proPVH, P::ProTecnos, P::proSystemPro, P::proAgiliv2, P::proPublica})
               ? QStringLiteral("ConsultarNfseFaixaEnvio")
           : naListaNFSeG(p, {P::proInfisc, P::proInfiscv11}) ? QStringLiteral("pedidoLoteNFSe")
           : p == P::proGoverna                               ? QStringLiteral("ConsultaCancelamento")
           : p == P::proSP                                    ? QStringLiteral("p1:PedidoConsultaNFePeriodo")
                                                              : QStringLiteral("ConsultarNfseEnvio");
}

QString TNFSeG::Gera_DadosMsgConsNFSe()
{
    inicia();
    TGerador& g = *m_gerador;
    const int tcDat = int(TpcnTipoCampo::tcDat);
    switch (Provedor) {
    case P::proIssDSF:
    case P::proCTA:
        cabecalhoDSF();
        campo(QStringLiteral("InscricaoMunicipalPrestador"), 1, 15, IM);
        campoTipo(tcDat, QStringLiteral("dtInicio"), 10, 10, DataInicial);
        campoTipo(tcDat, QStringLiteral("dtFim"), 10, 10, DataFinal);
        // Optional in DSF's schema: a consult of the period alone leaves it out.
        if (Provedor == P::proIssDSF)
            campo(QStringLiteral("NotaInicial"), 1, 15, NumeroNFSe, 0);
        campo(QStringLiteral("Versao"), 1, 5, VersaoXML);
        grupo(QStringLiteral("/Cabecalho"));
        break;
    case P::proEquiplano: break;
    case P::proAgili:
    case P::proAgiliv2:
        g.Prefixo.clear();
        if (VersaoNFSe == TVersaoNFSe::ve100)
            campo(QStringLiteral("UnidadeGestora"), 14, 14, m_cnpjPrefeitura);
        grupo(QStringLiteral("IdentificacaoPrestador"));
        campo(QStringLiteral("ChaveDigital"), 1, 32, ChaveAcessoPrefeitura);
        cpfCnpjGrupo(m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        grupo(QStringLiteral("/IdentificacaoPrestador"));
        campo(QStringLiteral("NumeroNfseInicial"), 1, 15, NumeroNFSe);
        campo(QStringLiteral("NumeroNfseFinal"), 1, 15, NumeroNFSe);
        if (VersaoNFSe == TVersaoNFSe::ve100)
            campo(QStringLiteral("Versao"), 4, 4, QStringLiteral("1.00"));
        break;
    case P::proEL:
        g.Prefixo.clear();
        campo(QStringLiteral("identificacaoPrestador"), 11, 14, m_cnpj);
        campo(QStringLiteral("numeroNfse"), 1, 15, NumeroNFSe);
        campoTipo(tcDat, QStringLiteral("dataInicial"), 10, 10, DataInicial);
        campoTipo(tcDat, QStringLiteral("dataFinal"), 10, 10, DataFinal);
        campo(QStringLiteral("identificacaoTomador"), 11, 14, m_cnpjTomador);
        campo(QStringLiteral("identificacaoItermediarioServico"), 11, 14, m_cnpjInter);
        break;
    case P::proInfisc:
    case P::proInfiscv11:
        g.Prefixo.clear();
        campo(QStringLiteral("CNPJ"), 14, 14, m_cnpj);
        campo(QStringLiteral("notaInicial"), 1, 15, NumeroNFSe);
        campo(QStringLiteral("notaFinal"), 1, 15, NumeroNFSe);
        campoTipo(tcDat, QStringLiteral("emissaoInicial"), 1, 15, DataInicial);
        campoTipo(tcDat, QStringLiteral("emissaoFinal"), 1, 15, DataFinal);
        campo(QStringLiteral("serieNotaFiscal"), 1, 15, SerieNFSe);
        break;
    case P::proGoverna:
        g.Prefixo = Prefixo3;
        campo(QStringLiteral("CodCadBic"), 1, 15, IMTomador);
        campo(QStringLiteral("ChvAcs"), 1, 15, SerieNFSe);
        campo(QStringLiteral("NumNot"), 1, 15, NumeroNFSe);
        campo(QStringLiteral("CodVer"), 1, 15, NomeInter);
        break;
    case P::proSP:
        // The notes the issuer issued in the period, a page of them.
        cabecalhoSP();
        grupo(QStringLiteral("CPFCNPJ"));
        g.wCampoCNPJCPF(QString(), QString(), m_cnpj);
        grupo(QStringLiteral("/CPFCNPJ"));
        campo(QStringLiteral("Inscricao"), 1, 11, IM);
        campoTipo(tcDat, QStringLiteral("dtInicio"), 10, 10, DataInicial);
        campoTipo(tcDat, QStringLiteral("dtFim"), 10, 10, DataFinal);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("NumeroPagina"), 1, 12, Pagina > 0 ? Pagina : 1);
        grupo(QStringLiteral("/Cabecalho"));
        break;
    case P::proPublica:
        // A range of one number; the schema has no consult by period. The number in its 15 digits,
        // and as the Prestador's id when its signature references it.
        prestadorABRASF(false, false, ZvUtil::OnlyDigits(NumeroNFSe));
        grupo(QStringLiteral("Faixa"));
        campo(QStringLiteral("NumeroNfseInicial"), 1, 15, ZvUtil::ZeroPadTrimmed(ZvUtil::OnlyDigits(NumeroNFSe), 15));
        campo(QStringLiteral("NumeroNfseFinal"), 1, 15, ZvUtil::ZeroPadTrimmed(ZvUtil::OnlyDigits(NumeroNFSe), 15));
        grupo(QStringLiteral("/Faixa"));
        break;
    default: {
        // ABRASF 2's consult of the services provided: the intermediary by its identification only.
        const bool servicoPrestado = RaizConsultaNFSe(Provedor) == QLatin1String("ConsultarNfseServicoPrestadoEnvio");
        prestadorABRASF(false, true);
        if (!NumeroNFSe.isEmpty()) {
            if (naListaNFSeG(Provedor, {P::proPVH, P::ProTecnos, P::proSystemPro})) {
                grupo(QStringLiteral("Faixa"));
                campo(QStringLiteral("NumeroNfseInicial"), 1, 15, NumeroNFSe);
                campo(QStringLiteral("NumeroNfseFinal"), 1, 15, NumeroNFSe);
                grupo(QStringLiteral("/Faixa"));
            } else {
                campo(QStringLiteral("NumeroNfse"), 1, 15, NumeroNFSe, 1, aNameSpace);
            }
        }
        if (DataInicial.isValid() && DataFinal.isValid() && Provedor != P::proPVH) {
            grupo(QStringLiteral("PeriodoEmissao") + aNameSpace);
            campoTipo(tcDat, QStringLiteral("DataInicial"), 10, 10, DataInicial);
            campoTipo(tcDat, QStringLiteral("DataFinal"), 10, 10, DataFinal);
            grupo(QStringLiteral("/PeriodoEmissao"));
        }
        if (!m_cnpjTomador.isEmpty() || !IMTomador.isEmpty()) {
            g.Prefixo = Prefixo3;
            grupo(QStringLiteral("Tomador") + aNameSpace);
            g.Prefixo = Prefixo4;
            cpfCnpjGrupo(m_cnpjTomador);
            campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IMTomador);
            g.Prefixo = Prefixo3;
            grupo(QStringLiteral("/Tomador"));
        }
        if (servicoPrestado && (!m_cnpjInter.isEmpty() || !IMInter.isEmpty())) {
            g.Prefixo = Prefixo3;
            grupo(QStringLiteral("Intermediario"));
            g.Prefixo = Prefixo4;
            cpfCnpjGrupo(m_cnpjInter);
            campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IMInter);
            g.Prefixo = Prefixo3;
            grupo(QStringLiteral("/Intermediario"));
        } else if (!servicoPrestado && !NomeInter.isEmpty() && !m_cnpjInter.isEmpty()) {
            g.Prefixo = Prefixo3;
            grupo(QStringLiteral("IntermediarioServico") + aNameSpace);
            g.Prefixo = Prefixo4;
            // ABRASF 1's intermediary: its name and a CpfCnpj group, as the RPS's; Belo
            // Horizonte's schema identifies it without the name.
            if (Provedor != P::proBHISS)
                campo(QStringLiteral("RazaoSocial"), 1, 115, NomeInter);
            cpfCnpjGrupo(m_cnpjInter);
            campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IMInter);
            g.Prefixo = Prefixo3;
            grupo(QStringLiteral("/IntermediarioServico"));
        }
        if (servicoPrestado || naListaNFSeG(Provedor, {P::profintelISS, P::proFiorilli, P::proPVH, P::ProTecnos, P::proSystemPro}))
            campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("Pagina"), 1, 6, Pagina);
        break;
    }
    }
    QString r = termina();
    if (ehABRASFVazio() || Provedor == P::proSiam)
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgCancelarNFSe()
{
    inicia();
    TGerador& g = *m_gerador;
    const bool v1 = VersaoNFSe == TVersaoNFSe::ve100;
    switch (Provedor) {
    case P::proGINFES:
        grupo(QStringLiteral("Prestador"));
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("Cnpj"), 14, 14, m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        g.Prefixo.clear();
        grupo(QStringLiteral("/Prestador"));
        campo(QStringLiteral("NumeroNfse"), 1, 15, NumeroNFSe);
        break;
    case P::proIssDSF:
    case P::proCTA:
        cabecalhoDSF();
        campo(QStringLiteral("transacao"), 1, 5, textoBool(Transacao));
        campo(QStringLiteral("Versao"), 1, 5, VersaoXML);
        grupo(QStringLiteral("/Cabecalho"));
        texto(QStringLiteral("<Lote") + aIdentificador + QLatin1Char('>') + Notas + QStringLiteral("</Lote>"));
        break;
    case P::proEquiplano:
        blocoEquiplano();
        campo(QStringLiteral("nrNfse"), 1, 15, NumeroNFSe);
        campo(QStringLiteral("dsMotivoCancelamento"), 1, 255, MotivoCanc);
        break;
    case P::proIssCuritiba:
        grupo(QStringLiteral("InfPedidoCancelamento"));
        grupo(QStringLiteral("IdentificacaoNfse"));
        campo(QStringLiteral("Cnpj"), 14, 14, m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        campo(QStringLiteral("Numero"), 1, 15, NumeroNFSe);
        grupo(QStringLiteral("/IdentificacaoNfse"));
        grupo(QStringLiteral("/InfPedidoCancelamento"));
        break;
    case P::proAgili:
    case P::proAgiliv2:
        g.Prefixo = Prefixo4;
        grupo(QStringLiteral("IdentificacaoNfse"));
        campo(QStringLiteral("Numero"), 1, 15, NumeroNFSe);
        if (v1) {
            grupo(QStringLiteral("IdentificacaoPrestador"));
            campo(QStringLiteral("ChaveDigital"), 1, 32, ChaveAcessoPrefeitura);
        }
        cpfCnpjGrupo(m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        if (v1)
            grupo(QStringLiteral("/IdentificacaoPrestador"));
        grupo(QStringLiteral("/IdentificacaoNfse"));
        campo(QStringLiteral("CodigoCancelamento"), 1, 1, CodigoCanc);
        if (v1) {
            campo(QStringLiteral("JustificativaCancelamento"), 1, 255, MotivoCanc);
            campo(QStringLiteral("Versao"), 4, 4, QStringLiteral("1.00"));
        }
        break;
    case P::proEL:
        campo(QStringLiteral("identificacaoPrestador"), 11, 14, m_cnpj);
        campo(QStringLiteral("numeroNfse"), 1, 15, NumeroNFSe);
        break;
    case P::proEgoverneISS:
        g.Prefixo = QStringLiteral("rgm:");
        campo(QStringLiteral("ChaveAutenticacao"), 1, 36, ChaveAcessoPrefeitura);
        campo(QStringLiteral("Homologacao"), 4, 5, textoBool(Transacao));
        campo(QStringLiteral("NumeroNota"), 1, 15, NumeroNFSe);
        break;
    case P::proInfisc:
    case P::proInfiscv11:
        campo(QStringLiteral("CNPJ"), 14, 14, m_cnpj);
        texto(Notas);
        break;
    case P::proNFSeBrasil: texto(ZvUtil::EscapeXmlText(NumeroRps)); break;
    case P::proCONAM:
        g.Opcoes.DecimalChar = QLatin1Char('.');
        grupo(QStringLiteral("Sdt_cancelanfe xmlns=\"NFe\""));
        loginCONAM();
        grupo(QStringLiteral("Nota"));
        valorCONAM(QStringLiteral("SerieNota"), SerieNFSe);
        valorCONAM(QStringLiteral("NumeroNota"), NumeroNFSe);
        valorCONAM(QStringLiteral("SerieRPS"), SerieRps);
        valorCONAM(QStringLiteral("NumeroRps"), NumeroRps);
        valorCONAM(QStringLiteral("ValorNota"), QLocale::c().toString(ValorNota, 'g', 15));
        valorCONAM(QStringLiteral("MotivoCancelamento"), MotivoCanc);
        valorCONAM(QStringLiteral("PodeCancelarGuia"), QStringLiteral("S"));
        grupo(QStringLiteral("/Nota"));
        grupo(QStringLiteral("/Sdt_cancelanfe"));
        break;
    case P::proGoverna: loteGoverna(QStringLiteral("LoteCancelamento")); break;
    case P::proSP:
        cabecalhoSP();
        campo(QStringLiteral("transacao"), 1, 5, textoBool(Transacao), 0);
        grupo(QStringLiteral("/Cabecalho"));
        grupo(QStringLiteral("Detalhe xmlns=\"\""));
        grupo(QStringLiteral("ChaveNFe"));
        campo(QStringLiteral("InscricaoPrestador"), 1, 11, IM);
        campo(QStringLiteral("NumeroNFe"), 1, 12, NumeroNFSe);
        grupo(QStringLiteral("/ChaveNFe"));
        campo(QStringLiteral("AssinaturaCancelamento"), 1, 2000, AssinaturaCan);
        grupo(QStringLiteral("/Detalhe"));
        break;
    default:
        g.Prefixo = Prefixo4;
        grupo(QStringLiteral("IdentificacaoNfse"));
        // Publica's schema takes the note's number in its 15 digits.
        campo(QStringLiteral("Numero"), 1, 15,
              Provedor == P::proPublica ? ZvUtil::ZeroPadTrimmed(ZvUtil::OnlyDigits(NumeroNFSe), 15) : NumeroNFSe);
        if (!v1 || Provedor == P::pro4R || Provedor == P::proActcon)
            cpfCnpjGrupo(m_cnpj);
        else
            campo(QStringLiteral("Cnpj"), 14, 14, m_cnpj);
        inscricaoMunicipal();
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("CodigoMunicipio"), 1, 7, CodMunicipio);
        grupo(QStringLiteral("/IdentificacaoNfse"));
        campo(QStringLiteral("CodigoCancelamento"), 1, 1, CodigoCanc);
        if (naListaNFSeG(Provedor, {P::proPublica, P::ProTecnos, P::proFriburgo}))
            campo(QStringLiteral("MotivoCancelamento"), 1, 255, MotivoCanc);
        texto(QStringLiteral("</") + Prefixo4 + QStringLiteral("InfPedidoCancelamento>"));
        break;
    }
    QString r = termina();
    if (ehABRASFVazio() || Provedor == P::proSiam)
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgSubstituirNFSe()
{
    QString r = Gera_DadosMsgCancelarNFSe();
    r += QStringLiteral("</") + Prefixo3 +
         (Provedor == P::proAgili ? QStringLiteral("PedidoCancelamento>") : QStringLiteral("Pedido>"));
    m_possuiAlertas = !m_gerador->ListaDeAlertas.isEmpty();
    if (Provedor == P::proNenhum)
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgGerarNFSe()
{
    inicia();
    TGerador& g = *m_gerador;
    switch (Provedor) {
    case P::proWebISS:
    case P::proWebISSv2:
    case P::proBHISS:
        grupo(QStringLiteral("LoteRps") + aIdentificador + aVersao);
        g.Prefixo = Prefixo4;
        campo(QStringLiteral("NumeroLote"), 1, 15, NumeroLote);
        campo(QStringLiteral("Cnpj"), 14, 14, m_cnpj);
        campo(QStringLiteral("InscricaoMunicipal"), 1, 15, IM);
        campoTipo(int(TpcnTipoCampo::tcInt), QStringLiteral("QuantidadeRps"), 1, 2, QtdeNotas);
        texto(QStringLiteral("<") + Prefixo4 + QStringLiteral("ListaRps>") + Notas + QStringLiteral("</") + Prefixo4 +
              QStringLiteral("ListaRps>"));
        g.Prefixo = Prefixo3;
        grupo(QStringLiteral("/LoteRps"));
        break;
    case P::proIssDSF:
    case P::proEquiplano:
    case P::proEL:
    case P::proInfisc:
    case P::proInfiscv11: break;
    case P::proAgili:
        campo(QStringLiteral("UnidadeGestora"), 14, 14, m_cnpjPrefeitura);
        texto(Notas);
        break;
    case P::proSP:
        cabecalhoSP();
        grupo(QStringLiteral("/Cabecalho"));
        texto(Notas);
        break;
    default: texto(Notas); break;
    }
    QString r = termina();
    if (naListaNFSeG(Provedor, kSemGerarNFSeG))
        r.clear();
    return r;
}

// EL's session messages: one group of its fields; every other provider has none.
QString TNFSeG::sessaoEL(const QString& grupoEL, const std::function<void()>& campos)
{
    inicia();
    TGerador& g = *m_gerador;
    if (Provedor == P::proEL) {
        g.Prefixo = Prefixo3;
        grupo(grupoEL);
        g.Prefixo = Prefixo4;
        campos();
        g.Prefixo = Prefixo3;
        grupo(QLatin1Char('/') + grupoEL);
    }
    QString r = termina();
    if (naListaNFSeG(Provedor, kSemGerarNFSeG))
        r.clear();
    return r;
}

QString TNFSeG::Gera_DadosMsgAbrirSessao()
{
    return sessaoEL(QStringLiteral("autenticarContribuinte"), [this] {
        campo(QStringLiteral("identificacaoPrestador"), 14, 14, m_cnpj);
        campo(QStringLiteral("senha"), 1, 14, SenhaWeb);
    });
}

QString TNFSeG::Gera_DadosMsgFecharSessao()
{
    return sessaoEL(QStringLiteral("finalizarSessao"),
                    [this] { campo(QStringLiteral("hashIdentificador"), 1, 40, HashIdent); });
}

} // namespace zvnfs
