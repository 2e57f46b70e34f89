#include "fiscal/nfse/SalvadorNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

using FamiliaBetha::DevolveValorNode;
using FamiliaBetha::Elemento;
using FamiliaBetha::Escapa;

namespace FamiliaSalvador {

QString ItemListaSalvador(const QString& sItem)
{
    static const QRegularExpression lei(QStringLiteral("^(\\d{1,2})\\.(\\d{2})$"));
    const QString item = sItem.trimmed();
    const QRegularExpressionMatch m = lei.match(item);
    return m.hasMatch() ? m.captured(1) + m.captured(2) : item;
}

namespace {

QString sem(QString t, const QString& fora)
{
    for (const QChar c : fora)
        t.remove(c);
    return t;
}

// The taker's identification: "Cpf" for 11 digits, "Cnpj" for any other; nothing for a taker
// without a document (an empty "Cnpj" is refused, the identification is optional).
QString identificacaoTomador(const QString& doc)
{
    const QString d = Texto::LimpaString(doc).remove(QLatin1Char(' '));
    if (d.isEmpty())
        return QString();
    return QStringLiteral("<IdentificacaoTomador><CpfCnpj>")
           + Elemento(d.size() == 11 ? QStringLiteral("Cpf") : QStringLiteral("Cnpj"), d)
           + QStringLiteral("</CpfCnpj></IdentificacaoTomador>");
}

QString prestador(const QString& sCnpj, const QString& sIm)
{
    return QStringLiteral("<Prestador>") + Elemento(QStringLiteral("Cnpj"), sCnpj) + Elemento(QStringLiteral("InscricaoMunicipal"), sIm)
           + QStringLiteral("</Prestador>");
}

QString abre(const char* raiz)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><") + QLatin1String(raiz) + QStringLiteral(" xmlns=\"") + kNamespace
           + QStringLiteral("\">");
}

// A text of the reply between <tag> and </tag> (the first), or empty.
QString trecho(const QString& x, const QString& tag)
{
    const qsizetype i = x.indexOf(QLatin1Char('<') + tag);
    if (i < 0)
        return {};
    const qsizetype f = x.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), i);
    return f < 0 ? QString() : x.mid(i, f - i + tag.size() + 3);
}

} // namespace

QString LimpaDiscriminacao(QString t)
{
    // A colon often sits between a label and its value ("PLACA:ABC1D23"): a space keeps them apart.
    t = Texto::DoisPontosNFSe(t);
    t = sem(t, s("&;\n"));
    t.replace(QLatin1Char('\r'), QStringLiteral(", "));
    t = sem(t, s("ºª,"));
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    return t;
}

QString LimpaNome(QString t) { return sem(t, s("&ºª")); }

QString Valor(TCentavos v) { return QString::number(v.Centavos() / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(v.Centavos() % 100, 2, 10, QLatin1Char('0')); }

QString Aliquota(double d) { return QString::number(d / 100.0, 'f', 4); }

qint64 PrimeiroLote(const QDate& dia) { return dia.toString(QStringLiteral("ddMMyy")).toLongLong() * 10 + 1; }

QByteArray XmlLote(const TRpsSalvador& r, const QString& sCnpj, const QString& sIm)
{
    auto e = [](const char* tag, const QString& v) { return Elemento(QLatin1String(tag), v); };
    auto v = [](const char* tag, TCentavos c) { return Elemento(QLatin1String(tag), Valor(c)); };
    QString x = abre("EnviarLoteRpsEnvio") + QStringLiteral("<LoteRps id=\"L") + Escapa(r.sNumLote) + QStringLiteral("\">")
                + e("NumeroLote", r.sNumLote) + e("Cnpj", sCnpj) + e("InscricaoMunicipal", sIm)
                + QStringLiteral("<QuantidadeRps>1</QuantidadeRps><ListaRps><Rps><InfRps id=\"R") + Escapa(r.sNumRps)
                + QStringLiteral("\"><IdentificacaoRps>") + e("Numero", r.sNumRps) + e("Serie", r.sSerie) + e("Tipo", r.sTipo)
                + QStringLiteral("</IdentificacaoRps>") + e("DataEmissao", r.sEmissao) + e("NaturezaOperacao", r.sNatOpe);
    // Only a special regime of the city's list: Lucro Real or Presumido (offered by the settings)
    // and "0 - Nenhum" are none, and the city's schema refuses their codes.
    if (!r.sRegEsp.isEmpty()
        && zvnfs::ValorNoSchemaNFSe(zvnfs::TnfseProvedor::proSalvador, QStringLiteral("RegimeEspecialTributacao"), r.sRegEsp, true))
        x += e("RegimeEspecialTributacao", r.sRegEsp);
    x += e("OptanteSimplesNacional", r.sOpcSimples) + e("IncentivadorCultural", r.sIncentCult) + e("Status", r.sStatus);
    x += QStringLiteral("<Servico><Valores>") + v("ValorServicos", r.vServicos) + v("ValorDeducoes", r.vDeducoes)
         + v("ValorPis", r.vPis) + v("ValorCofins", r.vCofins) + v("ValorInss", r.vInss) + v("ValorIr", r.vIr) + v("ValorCsll", r.vCsll)
         + e("IssRetido", r.sIssRet) + v("ValorIss", r.vIss) + v("ValorIssRetido", r.vIssRetido) + v("OutrasRetencoes", r.vOutras)
         + v("BaseCalculo", r.vBase) + e("Aliquota", Aliquota(r.dAliquota)) + v("ValorLiquidoNfse", r.vLiquido)
         + v("DescontoIncondicionado", r.vDescIncond) + v("DescontoCondicionado", r.vDescCond) + QStringLiteral("</Valores>")
         + e("ItemListaServico", r.sItemLista);
    if (!r.sCnae.isEmpty())
        x += e("CodigoCnae", r.sCnae);
    if (!r.sCodTrib.isEmpty())
        x += e("CodigoTributacaoMunicipio", r.sCodTrib);
    x += e("Discriminacao", r.sDiscriminacao) + e("CodigoMunicipio", r.sCodMun) + QStringLiteral("</Servico>") + prestador(sCnpj, sIm);
    x += QStringLiteral("<Tomador>") + identificacaoTomador(r.sDocTomador) + e("RazaoSocial", r.sNomeTomador) + QStringLiteral("<Endereco>")
         + e("Endereco", r.sEndTomador) + e("Numero", r.sNumEndTomador) + e("Bairro", r.sBairroTomador)
         + e("CodigoMunicipio", r.sCodMunTomador) + e("Uf", r.sUfTomador) + e("Cep", r.sCepTomador)
         + QStringLiteral("</Endereco></Tomador></InfRps></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>");
    return FamiliaBetha::RemoveAcentosXML(x).toUtf8();
}

QByteArray XmlConsultaSituacao(const QString& sCnpj, const QString& sIm, const QString& sProtocolo)
{
    return (abre("ConsultarSituacaoLoteRpsEnvio") + prestador(sCnpj, sIm) + Elemento(QStringLiteral("Protocolo"), sProtocolo)
            + QStringLiteral("</ConsultarSituacaoLoteRpsEnvio>"))
        .toUtf8();
}

QByteArray XmlConsultaLote(const QString& sCnpj, const QString& sIm, const QString& sProtocolo)
{
    return (abre("ConsultarLoteRpsEnvio") + prestador(sCnpj, sIm) + Elemento(QStringLiteral("Protocolo"), sProtocolo)
            + QStringLiteral("</ConsultarLoteRpsEnvio>"))
        .toUtf8();
}

QByteArray XmlConsultaNfseRps(const QString& sNumRps, const QString& sSerie, const QString& sTipo, const QString& sCnpj,
                              const QString& sIm)
{
    return (abre("ConsultarNfseRpsEnvio") + QStringLiteral("<IdentificacaoRps>") + Elemento(QStringLiteral("Numero"), sNumRps)
            + Elemento(QStringLiteral("Serie"), sSerie) + Elemento(QStringLiteral("Tipo"), sTipo) + QStringLiteral("</IdentificacaoRps>")
            + prestador(sCnpj, sIm) + QStringLiteral("</ConsultarNfseRpsEnvio>"))
        .toUtf8();
}

TNotaSalvador LeNota(const QString& sResposta)
{
    TNotaSalvador n;
    const QString comp = trecho(sResposta, QStringLiteral("CompNfse"));
    const QString inf = trecho(comp, QStringLiteral("InfNfse"));
    if (inf.isEmpty())
        return n;
    n.bAchou = true;
    n.sXml = comp;
    n.sNumero = DevolveValorNode(QStringLiteral("Numero"), inf).trimmed();
    n.sCodigoVerificacao = inf.contains(QLatin1String("<CodigoVerificacao>"))
                               ? DevolveValorNode(QStringLiteral("CodigoVerificacao"), inf).trimmed()
                               : QString();
    if (inf.contains(QLatin1String("<OutrasInformacoes>"))) {
        const QString url = FamiliaBetha::Desescapa(DevolveValorNode(QStringLiteral("OutrasInformacoes"), inf).trimmed());
        const QUrl u(url);
        // Only an address of the web may be opened later.
        if (u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")))
            n.sUrl = url;
    }
    n.bCancelada = comp.contains(QLatin1String("<NfseCancelamento"));
    return n;
}

QStringList Mensagens(const QString& sResposta)
{
    QStringList r;
    QString resto = sResposta;
    for (QString m = trecho(resto, QStringLiteral("MensagemRetorno")); !m.isEmpty(); m = trecho(resto, QStringLiteral("MensagemRetorno"))) {
        auto campo = [&](const char* tag) {
            return m.contains(QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>')) ? DevolveValorNode(QLatin1String(tag), m).trimmed()
                                                                                       : QString();
        };
        r << s("Código: ") + campo("Codigo") << s("Mensagem: ") + campo("Mensagem");
        if (!campo("Correcao").isEmpty())
            r << s("Correção: ") + campo("Correcao");
        resto = resto.mid(resto.indexOf(m) + m.size());
    }
    return r;
}

} // namespace FamiliaSalvador

namespace {

const QString kNsSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kNsServico = QStringLiteral("http://tempuri.org/");

// The reply's bytes as text: UTF-8, or the 8-bit page when they are not.
QString textoResposta(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(b);
    if (utf8.hasError())
        t = QString::fromLatin1(b);
    return t;
}

} // namespace

QString TFrmNFSeSalvador::Host(bool bProducao)
{
    return (bProducao ? Instalacao::Config(QStringLiteral("NFSe/Salvador/HostProducao"), QStringLiteral("nfse.salvador.ba.gov.br"))
                      : Instalacao::Config(QStringLiteral("NFSe/Salvador/HostHomologacao"), QStringLiteral("notahml.salvador.ba.gov.br")))
        .toString()
        .trimmed();
}

TFrmNFSeSalvador::TFrmNFSeSalvador(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

TFrmNFSeSalvador::~TFrmNFSeSalvador() = default;

void TFrmNFSeSalvador::empresa()
{
    QString mun;
    FamiliaBetha::LeEmpresa(m_p, m_sCnpj, m_sIm, mun);
    m_sIm = Texto::LimpaString(m_sIm).remove(QLatin1Char(' '));
}

bool TFrmNFSeSalvador::CarregarConfiguracoes()
{
    empresa();
    const QVariantMap c = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                             s("SELECT CM_AMB_ENT, CM_TIP_CERT, CM_THU_PRT, CM_NUM_SERIE, CM_SENHA_CERT "
                                               "FROM TAB_CFG_NFSE_SALVADOR WHERE CM_COD_CFG_SALVADOR = 1"));
    m_bProducao = c.value(s("CM_AMB_ENT")).toString().trimmed() == QLatin1String("P");
    QVariantMap cert = c;
    cert[s("CM_SENHA_CERT")] = Instalacao::Decifra(c.value(s("CM_SENHA_CERT")).toString());
    m_cert = TCertificadoNFSe::DaLinha(cert);
    const QString base = QStringLiteral("https://") + Host(m_bProducao);
    sUrlEnvio = base + FamiliaSalvador::kCaminhoEnvio;
    sUrlConsultaLote = base + FamiliaSalvador::kCaminhoConsultaLote;
    sUrlConsultaSituLote = base + FamiliaSalvador::kCaminhoConsultaSituacao;
    sUrlConsultaNfseRps = base + FamiliaSalvador::kCaminhoConsultaNfseRps;
    m_ssl.reset();
    m_bCarregado = true;
    return !c.isEmpty();
}

TDFeSSL& TFrmNFSeSalvador::ssl()
{
    if (m_ssl)
        return *m_ssl;
    // The certificate the settings chose, by its serial number (or its thumbprint), from this
    // computer's store, opened with the password of those same settings; none found, nothing is sent.
    auto ssl = std::make_unique<TDFeSSL>();
    const TLinhaCertificado achado = CertificadoNFSe::Prepara(*ssl, m_cert);
    const QDate vence = QDate::fromString(achado.Vencimento, QStringLiteral("dd/MM/yyyy"));
    if (vence.isValid() && vence < m_p.DataServidor())
        throw EZvDFeException(s("O certificado digital selecionado está vencido (") + achado.Vencimento
                              + s("). Selecione um certificado válido nas configurações da NFS-e."));
    TDFeHttpOpenSSL::Registrar();
    ssl->SetSSLHttpLib(httpOpenSSL);
    ssl->SetSSLXmlSignLib(xsXmlSec);
    ssl->ArquivoCertificadosConfiaveis = Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();
    ssl->TimeOut = Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 30000).toInt();
    ssl->TempoResposta = ssl->TimeOut;
    // Salvador's schema names the signed elements by "id".
    ssl->AtributoId = "id";
    m_ssl = std::move(ssl);
    return *m_ssl;
}

QString TFrmNFSeSalvador::pastaSchemas() const
{
    const QString pasta = zvnfs::PastaSchemasNFSeInstalacao();
    zvnfs::InstalarSchemasNFSe(pasta);
    return pasta;
}

QByteArray TFrmNFSeSalvador::envelope(const QString& sOperacao, const QByteArray& mensagem) const
{
    QByteArray m = mensagem;
    if (m.startsWith("<?xml"))
        m = m.mid(m.indexOf("?>") + 2);
    // The message travels as the text of the operation's one parameter: escaped once, whole.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body><%2 xmlns=\"%3\">"
                           "<loteXML>")
                .arg(kNsSoap11, sOperacao, kNsServico)
            + Escapa(QString::fromUtf8(m)) + QStringLiteral("</loteXML></%1></soap:Body></soap:Envelope>").arg(sOperacao))
        .toUtf8();
}

bool TFrmNFSeSalvador::posta(const QString& sUrl, const QString& sOperacao, const QByteArray& mensagem, QString& resposta)
{
    m_requisicaoEnviada = false;
    QByteArray corpo;
    try {
        QByteArray envio = envelope(sOperacao, mensagem);
        corpo = ssl().Enviar(envio, sUrl, kNsServico + sOperacao, QStringLiteral("text/xml; charset=utf-8"));
    } catch (const std::exception& e) {
        m_requisicaoEnviada = m_ssl && m_ssl->GetRequisicaoEnviada();
        m_janelas.FimProgresso();
        m_msg.Aviso(s("Não foi possível comunicar com o provedor da NFS-e de Salvador.\n") + QString::fromUtf8(e.what()), kAviso);
        return false;
    }
    m_requisicaoEnviada = true;
    m_janelas.FimProgresso();
    const QString t = textoResposta(corpo);
    // A page instead of the service's answer (a proxy, a maintenance notice) is no reply.
    if (!t.contains(QLatin1String("Envelope")) || t.contains(QLatin1String("<html"), Qt::CaseInsensitive)) {
        m_msg.Aviso(s("O provedor da NFS-e de Salvador respondeu com uma página em vez da resposta do serviço. Tente novamente "
                      "mais tarde."),
                    kAviso);
        return false;
    }
    resposta = FamiliaBetha::RemoveAcentosXML(FamiliaBetha::Desescapa(t));
    return true;
}

bool TFrmNFSeSalvador::EnviarRPS(int iCodRPS)
{
    if (!m_bCarregado)
        CarregarConfiguracoes();
    const QVariantMap rps =
        Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT * FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"), {iCodRPS});
    if (rps.isEmpty() || rps.value(s("CM_NUM_RPS")).toString().trimmed().isEmpty()
        || rps.value(s("CM_NUM_LOTE")).toString().trimmed().isEmpty()) {
        m_msg.Aviso(s("O RPS não está numerado. Emita a NFS-e pela Ordem de serviço."), kAviso);
        return false;
    }
    empresa();
    auto t = [&](const char* c) { return rps.value(QLatin1String(c)).toString().trimmed(); };
    auto c = [&](const char* col) { return TCentavos::DeColuna(rps.value(QLatin1String(col))); };
    TRpsSalvador r;
    r.sNumLote = t("CM_NUM_LOTE");
    r.sNumRps = t("CM_NUM_RPS");
    r.sSerie = t("CM_SER_IE");
    r.sTipo = t("CM_TIP_RPS");
    const QDate dia = rps.value(s("CM_DAT_EMI")).toDate();
    r.sEmissao = dia.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + (t("CM_HOR_EMI").isEmpty() ? s("00:00:00") : t("CM_HOR_EMI"));
    r.sNatOpe = t("CM_NAT_OPE");
    r.sOpcSimples = t("CM_OPC_SIMPLES");
    r.sIncentCult = t("CM_INC_ENT_CULT");
    if (t("CM_REG_ESP") == QLatin1String("1"))
        r.sRegEsp = t("CM_REG_TRIB");
    r.sIssRet = t("CM_ISS_RET");
    r.sItemLista = FamiliaSalvador::ItemListaSalvador(t("CM_ITEM_LIST_SV"));
    r.sCnae = Texto::LimpaString(t("CM_CNAE")).remove(QLatin1Char(' '));
    r.sCodTrib = t("CM_COD_TRIB");
    r.sDiscriminacao = FamiliaSalvador::LimpaDiscriminacao(rps.value(s("CM_DISCR_SV")).toString()).trimmed();
    r.sCodMun = t("CM_COD_MUN");
    r.vServicos = c("CM_VAL_SV");
    r.vDeducoes = c("CM_VAL_DEDU");
    r.vPis = c("CM_VAL_PIS");
    r.vCofins = c("CM_VAL_COFINS");
    r.vInss = c("CM_VAL_INSS");
    r.vIr = c("CM_VAL_IR");
    r.vCsll = c("CM_VAL_CSLL");
    r.vIss = c("CM_VAL_ISS");
    r.vIssRetido = c("CM_VAL_ISS_RET");
    r.vOutras = c("CM_VAL_OUTRAS_RET");
    r.vBase = c("CM_BC_CALC");
    r.dAliquota = rps.value(s("CM_ALQ_SV")).toDouble();
    r.vLiquido = c("CM_VAL_LIQ_NFSE");
    r.vDescIncond = c("CM_VAL_DES_INCOND");
    r.vDescCond = c("CM_VAL_DES_COND");
    // The taker: the customer, or the insurer the RPS was turned to.
    const int cli = rps.value(s("CM_COD_CLI")).toInt(), seg = rps.value(s("CM_COD_SEG")).toInt();
    QVariantMap tom;
    if (cli > 0)
        tom = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                 s("SELECT CM_CNPJ_CLI CPFCNPJ, CM_RAZ_SOC NOME, CM_END_CLI ENDE, CM_NUM_END NUM, CM_BAI_CLI BAI, "
                                   "CM_COD_MUN MUN, CM_UF_CLI UF, CM_CEP_CLI CEP FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                 {cli});
    else if (seg > 0)
        tom = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                 s("SELECT CM_CNPJ CPFCNPJ, CM_NOM_SEG NOME, CM_END ENDE, CM_NUM_END NUM, CM_BAI BAI, CM_COD_MUN MUN, "
                                   "CM_UF UF, CM_CEP CEP FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"),
                                 {seg});
    auto tv = [&](const char* col) { return tom.value(QLatin1String(col)).toString().trimmed(); };
    r.sDocTomador = tv("CPFCNPJ");
    r.sNomeTomador = FamiliaSalvador::LimpaNome(tv("NOME")).trimmed();
    r.sEndTomador = tv("ENDE");
    r.sNumEndTomador = tv("NUM");
    r.sBairroTomador = tv("BAI");
    r.sCodMunTomador = tv("MUN");
    r.sUfTomador = tv("UF");
    r.sCepTomador = Texto::LimpaString(tv("CEP")).remove(QLatin1Char(' '));

    m_janelas.Progresso(QStringLiteral("ENVIANDO NFS-E"));
    QByteArray assinado;
    try {
        ssl().ValidarCNPJCertificado(m_sCnpj);
        assinado = ssl().Assinar(FamiliaSalvador::XmlLote(r, m_sCnpj, m_sIm), QStringLiteral("Rps"), QStringLiteral("InfRps"));
        assinado = ssl().Assinar(assinado, QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("LoteRps"));
        QString erro;
        if (!zvnfs::ValidarLoteNFSe(ssl(), zvnfs::TnfseProvedor::proSalvador, assinado, pastaSchemas(), erro))
            throw EZvDFeException(s("O lote de RPS não confere com o schema de Salvador:\n") + erro);
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        m_msg.Aviso(QString::fromUtf8(e.what()), kAviso);
        return false;
    }
    m_ultimaMensagem = assinado;
    // Taken for this send: another station that took it first sends it, this one does not.
    const QString pr = Codigo(TSituacaoRps::Preparado), ev = Codigo(TSituacaoRps::Enviado);
    if (!MudancaRpsNFSe::Toma(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, iCodRPS, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSalvador, TTransicaoRpsNFSe::Toma, {s("CM_NUM_PROT = NULL")}), m_msg,
                              MudancaRpsNFSe::kJaEnviado, [this] { m_janelas.FimProgresso(); }))
        return false;
    QString resp;
    if (!posta(sUrlEnvio, QStringLiteral("EnviarLoteRPS"), assinado, resp)) {
        // A request that never reached the provider gives the RPS back; one that may have
        // reached it stays sent, for the next consult.
        if (!m_requisicaoEnviada)
            MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, iCodRPS, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSalvador, TTransicaoRpsNFSe::Devolucao));
        return false;
    }
    const QString prot = resp.contains(QLatin1String("<Protocolo>")) ? DevolveValorNode(QStringLiteral("Protocolo"), resp).trimmed()
                                                                      : QString();
    if (prot.isEmpty()) {
        MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, iCodRPS, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSalvador, TTransicaoRpsNFSe::Devolucao));
        m_janelas.Retorno({QStringLiteral("FALHA NO ENVIO DE RPS"), FamiliaSalvador::Mensagens(resp)});
        return false;
    }
    // Only while still sent: another station may have recorded the note meanwhile.
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kSalvador, iCodRPS, TTransicaoRpsNFSe::Recebimento, {s("CM_NUM_PROT = ?")}, {prot.left(50)});
    m_janelas.Progresso(QStringLiteral("ENVIO OK"));
    m_janelas.Espera(500);
    m_janelas.FimProgresso();
    return true;
}

QString TFrmNFSeSalvador::guardaNota(int iCodRPS, const FamiliaSalvador::TNotaSalvador& nota)
{
    const QString situ = nota.bCancelada ? Codigo(TSituacaoRps::Cancelado) : Codigo(TSituacaoRps::Emitido);
    if (!nota.bCancelada && nota.sNumero.isEmpty())
        return QStringLiteral("ERRO");
    if (!nota.bCancelada) {
        // Recorded as issued only over the data it was issued with (the RPS may have changed
        // after a send whose answer was lost).
        const QVariantMap g = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                                 s("SELECT r.CM_NUM_RPS, r.CM_SER_IE, r.CM_VAL_SV, r.CM_SITU_RPS, c.CM_CNPJ_CLI "
                                                   "FROM TAB_RPS_SALVADOR r LEFT JOIN TAB_CAD_CLI c ON c.CM_COD_CLI = r.CM_COD_CLI "
                                                   "WHERE r.CM_COD_RPS_SALVADOR = ?"),
                                                 {iCodRPS});
        const QStringList diferencas = DesfechoEnvioNFSe::DiferencasNota(
            nota.sXml, {g.value(s("CM_NUM_RPS")).toString(), g.value(s("CM_SER_IE")).toString(),
                        Dinheiro::Centavos(g.value(s("CM_VAL_SV"))), g.value(s("CM_CNPJ_CLI")).toString()});
        if (!g.isEmpty() && !diferencas.isEmpty()) {
            m_janelas.Retorno({QStringLiteral("NFS-E COM DADOS DIFERENTES DOS GRAVADOS"), diferencas});
            m_msg.Aviso(DesfechoEnvioNFSe::AvisoDiferencas(nota.sNumero, diferencas,
                                                           TabelasRpsNFSe::kSalvador.Texto(g.value(s("CM_SITU_RPS")).toString().trimmed())),
                        kAviso);
            return QStringLiteral("DIF");
        }
    }
    TUnitOfWork u(m_p.DBAUTO());
    const int os = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_OS FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"), {iCodRPS}).toInt();
    // A note cancelled meanwhile stays cancelled; the row keeps what it holds.
    if (!MudancaRpsNFSe::Passa(m_p, TabelasRpsNFSe::kSalvador, iCodRPS,
                               nota.bCancelada ? TTransicaoRpsNFSe::Cancelamento : TTransicaoRpsNFSe::Emissao,
                               {s("CM_XML = ?"), s("CM_NUM_NFSE = COALESCE(NULLIF(CAST(? AS VARCHAR(100)), ''), CM_NUM_NFSE)"),
                                s("CM_URL_NFSE = COALESCE(NULLIF(CAST(? AS VARCHAR(500)), ''), CM_URL_NFSE)")},
                               {nota.sXml, nota.sNumero.left(100), nota.sUrl.left(500)})) {
        u.Confirma();
        return DesfechoEnvioNFSe::Situacao(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, iCodRPS);
    }
    if (!nota.bCancelada && os > 0)
        OrdemRpsZv::GravaNumeroNota(m_p, os, nota.sNumero);
    u.Confirma();
    return situ;
}

QString TFrmNFSeSalvador::consultaLote(int iCodRPS, bool bMostraSituacao)
{
    if (!m_bCarregado)
        CarregarConfiguracoes();
    empresa();
    const QString prot =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_NUM_PROT FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"), {iCodRPS}).toString().trimmed();
    // A send whose reply was lost has no protocol: the note is asked for by its RPS.
    if (prot.isEmpty())
        return ConsultaNFSe(iCodRPS);
    m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE NFS-E"));
    const QByteArray pedido = FamiliaSalvador::XmlConsultaSituacao(m_sCnpj, m_sIm, prot);
    m_ultimaMensagem = pedido;
    QString resp;
    if (!posta(sUrlConsultaSituLote, QStringLiteral("ConsultarSituacaoLoteRPS"), pedido, resp))
        return {};
    const QString situ = resp.contains(QLatin1String("<Situacao>")) ? DevolveValorNode(QStringLiteral("Situacao"), resp).trimmed() : QString();
    if (situ.isEmpty()) {
        m_janelas.Retorno({QStringLiteral("FALHA NA CONSULTA AO LOTE"), FamiliaSalvador::Mensagens(resp)});
        return {};
    }
    if (bMostraSituacao)
        m_janelas.Retorno({QStringLiteral("SITUAÇÃO DO LOTE"),
                           {s("Lote: ") + DevolveValorNode(QStringLiteral("NumeroLote"), resp).trimmed(),
                            s("Situação: ") + FamiliaBetha::TextoSituacaoLote(situ)}});
    if (situ == QLatin1String("1") || situ == QLatin1String("2")) {
        m_msg.Aviso(s("O lote ainda está em processamento no provedor. Consulte novamente em alguns instantes."), kAviso);
        return Codigo(TSituacaoRps::Enviado);
    }
    // Processed: the batch itself lists the note, or says what was wrong.
    m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE NFS-E"));
    const QByteArray pedLote = FamiliaSalvador::XmlConsultaLote(m_sCnpj, m_sIm, prot);
    m_ultimaMensagem = pedLote;
    if (!posta(sUrlConsultaLote, QStringLiteral("ConsultarLoteRPS"), pedLote, resp))
        return {};
    const FamiliaSalvador::TNotaSalvador nota = FamiliaSalvador::LeNota(resp);
    if (situ == QLatin1String("4") && nota.bAchou) {
        const QString r = guardaNota(iCodRPS, nota);
        if (r == QLatin1String("DIF"))
            return r;
        if (r == QLatin1String("ERRO")) {
            m_msg.Aviso(s("O provedor listou a NFS-e sem o seu número. Consulte a NFS-e no site da prefeitura."), kAviso);
            return r;
        }
        m_janelas.Retorno({QStringLiteral("NFS-E EMITIDA"),
                           {s("Número da NFS-e: ") + nota.sNumero, s("Código de verificação: ") + nota.sCodigoVerificacao}});
        return r;
    }
    m_janelas.Retorno({QStringLiteral("FALHA NA CONSULTA AO LOTE"), FamiliaSalvador::Mensagens(resp)});
    if (situ == QLatin1String("3")) {
        // Refused in processing: the RPS may be corrected and sent again, with its numbers.
        MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, iCodRPS, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSalvador, TTransicaoRpsNFSe::Devolucao, {s("CM_NUM_PROT = NULL")}));
        return QStringLiteral("ERRO");
    }
    return {};
}

QString TFrmNFSeSalvador::ConsultaLote(int iCodRPS) { return consultaLote(iCodRPS, false); }

QString TFrmNFSeSalvador::ConsultaSituacao(int iCodRPS) { return consultaLote(iCodRPS, true); }

QString TFrmNFSeSalvador::ConsultaNFSe(int iCodRPS)
{
    if (!m_bCarregado)
        CarregarConfiguracoes();
    empresa();
    const QVariantMap rps = Sql::PrimeiraLinha(
        m_p.DBAUTO(), s("SELECT CM_NUM_RPS, CM_SER_IE, CM_TIP_RPS, CM_NUM_PROT, CM_SITU_RPS FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"),
        {iCodRPS});
    const QString num = rps.value(s("CM_NUM_RPS")).toString().trimmed();
    if (num.isEmpty())
        return {};
    m_janelas.Progresso(QStringLiteral("CONSULTANDO NFS-E POR RPS"));
    const QByteArray pedido = FamiliaSalvador::XmlConsultaNfseRps(num, rps.value(s("CM_SER_IE")).toString().trimmed(),
                                                 rps.value(s("CM_TIP_RPS")).toString().trimmed(), m_sCnpj, m_sIm);
    m_ultimaMensagem = pedido;
    QString resp;
    if (!posta(sUrlConsultaNfseRps, QStringLiteral("ConsultarNfsePorRPS"), pedido, resp))
        return {};
    const FamiliaSalvador::TNotaSalvador nota = FamiliaSalvador::LeNota(resp);
    if (nota.bAchou) {
        const QString r = guardaNota(iCodRPS, nota);
        if (r == QLatin1String("DIF"))
            return r;
        m_janelas.Retorno({QStringLiteral("CONSULTA DE NFS-E POR RPS"),
                           {s("Número da NFS-e: ") + nota.sNumero,
                            nota.bCancelada ? s("Situação: NFS-e CANCELADA") : s("Situação: NFS-e EMITIDA")}});
        return r;
    }
    m_janelas.Retorno({QStringLiteral("CONSULTA DE NFS-E POR RPS"), FamiliaSalvador::Mensagens(resp)});
    // A send whose reply was lost and that the provider does not know: it may go again.
    if (rps.value(s("CM_SITU_RPS")).toString().trimmed() == Codigo(TSituacaoRps::Enviado)
        && rps.value(s("CM_NUM_PROT")).toString().trimmed().isEmpty())
        MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, iCodRPS,
                              MudancaRpsNFSe::TransicaoSe(TabelasRpsNFSe::kSalvador, TTransicaoRpsNFSe::Devolucao, s("CM_NUM_PROT IS NULL")));
    return QStringLiteral("ERRO");
}

QString TFrmNFSeSalvador::CancelarNFSe(int iCodRPS, int iCodigo, const QString& sMotivo)
{
    Q_UNUSED(iCodigo);
    Q_UNUSED(sMotivo);
    m_msg.Aviso(s("Em Salvador a NFS-e é cancelada somente por processo administrativo na Prefeitura (site da NFS-e de Salvador).\n"
                  "Depois de cancelada lá, a situação da nota será atualizada pela consulta que segue."),
                kAviso);
    const QString r = ConsultaNFSe(iCodRPS);
    return r == Codigo(TSituacaoRps::Cancelado) ? r : QString();
}

void TFrmNFSeSalvador::ChamaImpressao(const QString& sURL, bool bNavegador)
{
    const QUrl u(sURL.trimmed());
    if (!u.isValid() || (u.scheme() != QLatin1String("https") && u.scheme() != QLatin1String("http"))) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return;
    }
    if (bNavegador) {
        if (!m_janelas.AbreNavegador(u))
            m_msg.Aviso(s("Não foi possível abrir o browser(navegador)."), kAviso);
        return;
    }
    if (AbrePaginaSistema)
        AbrePaginaSistema(u.toString());
    else
        Janelas::AbreModal(QStringLiteral("TFrmImpNFSE"), m_p, nullptr, {{"sURL", u.toString()}});
}
