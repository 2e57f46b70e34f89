#include "fiscal/nfse/NFse_SP.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/Decimal4.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/NFSeWSP.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// One level of XML escaping, for a value placed in an element.
QString esc(const QString& v)
{
    QString r = v;
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

QString el(const char* nome, const QString& valor)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), esc(valor));
}

// The value of the first element of that name in a reply (its text, entities of one level undone).
QString valorNo(const QString& xml, const QString& nome)
{
    const QRegularExpression re(QStringLiteral("<(?:[A-Za-z0-9_]+:)?%1(?:\\s[^>]*)?>(.*?)</(?:[A-Za-z0-9_]+:)?%1>")
                                    .arg(QRegularExpression::escape(nome)),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(xml);
    if (!m.hasMatch())
        return QString();
    QString v = m.captured(1).trimmed();
    v.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    v.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
    return v.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Every element of that name, each as its own text.
QStringList blocos(const QString& xml, const QString& nome)
{
    QStringList r;
    const QRegularExpression re(QStringLiteral("<(?:[A-Za-z0-9_]+:)?%1(?:\\s[^>]*)?>(.*?)</(?:[A-Za-z0-9_]+:)?%1>")
                                    .arg(QRegularExpression::escape(nome)),
                                QRegularExpression::DotMatchesEverythingOption);
    auto it = re.globalMatch(xml);
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

QStringList listaDe(const QString& xml, const QString& nome, const QString& sRotulo)
{
    QStringList l;
    int i = 0;
    for (const QString& b : blocos(xml, nome)) {
        l << sRotulo + QString::number(++i) << s("Codigo: ") + valorNo(b, s("Codigo")) << s("Descrição: ") + valorNo(b, s("Descricao"));
    }
    return l;
}

// The city's registration (CCM) has 8 digits, as its signature text writes it: a shorter one
// typed without its leading zeros gets them, a longer one goes as it is (and its schema tells).
QString ccm(const QString& sIM)
{
    const QString t = Texto::LimpaString(sIM).trimmed();
    return t.size() < 8 ? t.rightJustified(8, QLatin1Char('0')) : t;
}

QString valorComPonto(const QString& v)
{
    const QString t = v.trimmed();
    return t.contains(QLatin1Char('.')) ? t : t + QStringLiteral(".00");
}

const QString kSucesso = QStringLiteral("<Sucesso>true</Sucesso>");

} // namespace

struct TFrmNFse_SP::TOperacao {
    const char* sProgresso;
    const char* sAcao;
    const char* sRequisicao;
    const char* sRaiz;
    const char* sXsd; // empty: no schema check
    const char* sCopia;
    const char* sCopiaRetorno;
};

TFrmNFse_SP::TFrmNFse_SP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens()), m_ssl(std::make_unique<TDFeSSL>())
{
    // A new installation has no schema folder until a family's module first writes it: São Paulo's
    // checks read it before every send, so the program's copies go there first.
    zvnfs::InstalarSchemasNFSe(zvnfs::PastaSchemasNFSeInstalacao());
    PahtSchemas = QDir(zvnfs::PastaSchemasNFSeInstalacao()).filePath(QStringLiteral("PAULISTANA"));
}

TFrmNFse_SP::~TFrmNFse_SP() = default;

TDFeSSL& TFrmNFse_SP::SSL() { return *m_ssl; }

QString TFrmNFse_SP::Namespace()
{
    return Instalacao::Config(QStringLiteral("NFSeSP/Namespace"), QStringLiteral("http://www.prefeitura.sp.gov.br/nfe")).toString().trimmed();
}

QString TFrmNFse_SP::Servico()
{
    return Instalacao::Config(QStringLiteral("NFSeSP/Servico"), QStringLiteral("https://nfe.prefeitura.sp.gov.br/ws/lotenfe.asmx"))
        .toString()
        .trimmed();
}

QString TFrmNFse_SP::AliquotaServicos(double dPercentual)
{
    return zvnfs::AliquotaSP(TDecimal4::DeDouble(dPercentual));
}

QString TFrmNFse_SP::RemoveAcentosSP(const QString& t)
{
    static const QString de = QString::fromUtf8("áàâãÁÀÂÃéêÉÊíÍóôõÓÔÕúüÚÜçÇ");
    static const QString para = QStringLiteral("aaaaAAAAeeEEiIoooOOOuuUUcC");
    QString r = t;
    for (qsizetype i = 0; i < de.size(); ++i)
        r.replace(de.at(i), para.at(i));
    return r;
}

QString TFrmNFse_SP::TextoAssinaturaRPS(const QString& sIM, const QString& sSerie, const QString& sNumRPS,
                                        const QString& sDataEmi, const QString& sTipoTribRPS, const QString& sStatusRPS,
                                        const QString& sISSRet, const QString& sValorSv, const QString& sValorDedu,
                                        const QString& sCodSv, const QString& sCNPJCli)
{
    const QString cli = sCNPJCli.trimmed();
    const QString tipoTomador = cli.isEmpty() ? QStringLiteral("3") : cli.size() < 12 ? QStringLiteral("1") : QStringLiteral("2");
    return Texto::TrataTexto(sIM, true, true, true, 8) + Texto::TrataTexto(sSerie, false, false, false, 5)
           + Texto::TrataTexto(sNumRPS, true, true, false, 12) + sDataEmi + sTipoTribRPS + sStatusRPS
           + (sISSRet.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ? QStringLiteral("N") : QStringLiteral("S"))
           + Texto::TrataTexto(valorComPonto(sValorSv), true, true, true, 15) + Texto::TrataTexto(valorComPonto(sValorDedu), true, true, true, 15)
           + Texto::TrataTexto(sCodSv, true, true, false, 5) + tipoTomador + Texto::TrataTexto(cli, true, true, true, 14);
}

QString TFrmNFse_SP::TextoAssinaturaCancelamento(const QString& sIM, const QString& sNumero)
{
    return Texto::TrataTexto(sIM, true, true, true, 8) + Texto::TrataTexto(sNumero, true, true, true, 12);
}

QByteArray TFrmNFse_SP::MensagemEnvioLote(const QString& ns, const QString& sCNPJ, const QString& sIM, const TRpsSP& r,
                                          const QDate& dServidor, const QDate& dEmissao, const QString& sAssinatura)
{
    const QString cli = r.bConsumidor ? r.sCNPJCli.trimmed() : QString();
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                               "<PedidoEnvioLoteRPS xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"%1\">")
                    .arg(esc(ns));
    x += QStringLiteral("<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente>") + el("CNPJ", sCNPJ) + QStringLiteral("</CPFCNPJRemetente>")
         + el("transacao", QStringLiteral("true")) + el("dtInicio", dServidor.toString(QStringLiteral("yyyy-MM-dd")))
         + el("dtFim", dServidor.toString(QStringLiteral("yyyy-MM-dd"))) + el("QtdRPS", QStringLiteral("1"))
         + el("ValorTotalServicos", r.sValorSV.trimmed()) + el("ValorTotalDeducoes", r.sValorDedu.trimmed())
         + QStringLiteral("</Cabecalho>");
    x += QStringLiteral("<RPS xmlns=\"\">") + el("Assinatura", sAssinatura) + QStringLiteral("<ChaveRPS>")
         + el("InscricaoPrestador", ccm(sIM)) + el("SerieRPS", r.sSerie.trimmed()) + el("NumeroRPS", r.sNumRPS.trimmed())
         + QStringLiteral("</ChaveRPS>") + el("TipoRPS", r.sTipoRPS.trimmed())
         + el("DataEmissao", dEmissao.toString(QStringLiteral("yyyy-MM-dd"))) + el("StatusRPS", r.sStatusRPS.trimmed())
         + el("TributacaoRPS", r.sTipoTribRPS.trimmed()) + el("ValorServicos", r.sValorSV.trimmed())
         + el("ValorDeducoes", r.sValorDedu.trimmed()) + el("ValorPIS", r.sValorPIS.trimmed())
         + el("ValorCOFINS", r.sValorCOFINS.trimmed()) + el("ValorINSS", r.sValorINSS.trimmed())
         + el("ValorIR", r.sValorIR.trimmed()) + el("ValorCSLL", r.sValorCSLL.trimmed()) + el("CodigoServico", r.sCodSV.trimmed())
         + el("AliquotaServicos", r.sAlqSV.trimmed()) + el("ISSRetido", r.sISSRet.trimmed());
    if (r.bConsumidor) {
        x += QStringLiteral("<CPFCNPJTomador>") + (cli.size() < 12 ? el("CPF", cli) : el("CNPJ", cli))
             + QStringLiteral("</CPFCNPJTomador>");
        if (!r.sIMCli.trimmed().isEmpty())
            x += el("InscricaoMunicipalTomador", r.sIMCli.trimmed());
        if (!r.sIECli.trimmed().isEmpty())
            x += el("InscricaoEstadualTomador", r.sIECli.trimmed());
        x += el("RazaoSocialTomador", r.sRazSocCli.trimmed()) + QStringLiteral("<EnderecoTomador>")
             + el("TipoLogradouro", r.sTipoEnd) + el("Logradouro", r.sEnd) + el("NumeroEndereco", r.sNumEnd)
             + el("ComplementoEndereco", r.sComple) + el("Bairro", r.sBai) + el("Cidade", r.sCid) + el("UF", r.sUF)
             + el("CEP", r.sCEP) + QStringLiteral("</EnderecoTomador>") + el("EmailTomador", r.sEmailCli.trimmed());
    }
    x += el("Discriminacao", r.sDiscrim.trimmed());
    if (r.sValorAproxTrib.trimmed() != QLatin1String("0.00") && !r.sPorcTrib.trimmed().isEmpty() && !r.sFontTrib.trimmed().isEmpty())
        x += el("ValorCargaTributaria", r.sValorAproxTrib.trimmed()) + el("PercentualCargaTributaria", r.sPorcTrib.trimmed())
             + el("FonteCargaTributaria", r.sFontTrib.trimmed());
    x += QStringLiteral("</RPS></PedidoEnvioLoteRPS>");
    return x.toUtf8();
}

QByteArray TFrmNFse_SP::MensagemConsultaNFe(const QString& ns, const QString& sCNPJ, const QString& sIM, const QString& sSerie,
                                            const QString& sNumRPS)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><p1:PedidoConsultaNFe xmlns:p1=\"%1\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
                .arg(esc(ns))
            + QStringLiteral("<Cabecalho Versao=\"1\"><CPFCNPJRemetente>") + el("CNPJ", sCNPJ)
            + QStringLiteral("</CPFCNPJRemetente></Cabecalho><Detalhe><ChaveRPS>") + el("InscricaoPrestador", ccm(sIM))
            + el("SerieRPS", sSerie.trimmed()) + el("NumeroRPS", sNumRPS.trimmed())
            + QStringLiteral("</ChaveRPS></Detalhe></p1:PedidoConsultaNFe>"))
        .toUtf8();
}

QByteArray TFrmNFse_SP::MensagemCancelamento(const QString& ns, const QString& sCNPJ, const QString& sIM, const QString& sNumero,
                                             const QString& sCodVerf, const QString& sAssinatura)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><PedidoCancelamentoNFe "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                           "xmlns=\"%1\">")
                .arg(esc(ns))
            + QStringLiteral("<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente>") + el("CNPJ", sCNPJ)
            + QStringLiteral("</CPFCNPJRemetente>") + el("transacao", QStringLiteral("true"))
            + QStringLiteral("</Cabecalho><Detalhe xmlns=\"\"><ChaveNFe>") + el("InscricaoPrestador", ccm(sIM))
            + el("NumeroNFe", sNumero.trimmed()) + el("CodigoVerificacao", sCodVerf.trimmed()) + QStringLiteral("</ChaveNFe>")
            + el("AssinaturaCancelamento", sAssinatura) + QStringLiteral("</Detalhe></PedidoCancelamentoNFe>"))
        .toUtf8();
}

QByteArray TFrmNFse_SP::MensagemConsultaCNPJ(const QString& ns, const QString& sCNPJ, const QString& sCNPJContri)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><p1:PedidoConsultaCNPJ xmlns:p1=\"%1\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
                .arg(esc(ns))
            + QStringLiteral("<Cabecalho Versao=\"1\"><CPFCNPJRemetente>") + el("CNPJ", sCNPJ)
            + QStringLiteral("</CPFCNPJRemetente></Cabecalho><CNPJContribuinte>") + el("CNPJ", sCNPJContri)
            + QStringLiteral("</CNPJContribuinte></p1:PedidoConsultaCNPJ>"))
        .toUtf8();
}

QByteArray TFrmNFse_SP::Envelope(const QString& ns, const QString& sRequisicao, const QByteArray& assinada)
{
    QByteArray m = assinada;
    m.removeIf([](char c) { return c == '\n' || c == '\r'; });
    // The signed message travels as text: one level of escaping, undone by the service.
    m.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                      "<soap:Body><")
           + sRequisicao.toUtf8() + " xmlns=\"" + esc(ns).toUtf8() + "\"><VersaoSchema>1</VersaoSchema><MensagemXML>" + m
           + "</MensagemXML></" + sRequisicao.toUtf8() + "></soap:Body></soap:Envelope>";
}

bool TFrmNFse_SP::CarregaCertificado()
{
    if (m_certificado)
        return true;
    m_erro.clear();
    const QString thumb = sThumbPrint.trimmed().toUpper();
    if (thumb.isEmpty()) {
        m_erro = s("Nenhum certificado digital selecionado nas configurações da NFS-e.");
        return false;
    }
    TCertificadoNFSe cert;
    cert.sThumb = thumb;
    cert.bA3 = bCertA3;
    cert.senha = senhaCertificado;
    try {
        // Found with the password of the city's own settings; not found, nothing is sent.
        try {
            CertificadoNFSe::Prepara(*m_ssl, cert);
        } catch (const EZvDFeException& e) {
            m_erro = e.Mensagem() + s("\nNada foi enviado.");
            return false;
        }
        TDFeHttpOpenSSL::Registrar();
        m_ssl->SetSSLHttpLib(httpOpenSSL);
        m_ssl->ArquivoCertificadosConfiaveis =
            Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();
        // The reply's wait, as for the other providers outside the program's own engine.
        m_ssl->TempoResposta = Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 30000).toInt();
        m_ssl->CarregarCertificado();
    } catch (const EZvDFeException& e) {
        m_erro = s("Não foi possível abrir o certificado digital: ") + e.Mensagem();
        return false;
    }
    m_certificado = true;
    return true;
}

QString TFrmNFse_SP::Assina(const QString& sChave) { return zvnfs::AssinarTextoSP(*m_ssl, sChave); }

void TFrmNFse_SP::copia(const QString& sNome, const QByteArray& conteudo)
{
    const QString pasta = Instalacao::Config(QStringLiteral("NFSeSP/PastaTeste")).toString().trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists())
        return;
    QFile f(QDir(pasta).filePath(sNome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(conteudo);
}

void TFrmNFse_SP::mostra(const QString& sTitulo, const QStringList& linhas) { m_janelas.Retorno({sTitulo, linhas}); }

bool TFrmNFse_SP::envia(const TOperacao& op, QByteArray mensagem, QString& sResposta)
{
    m_janelas.Progresso(QString::fromUtf8(op.sProgresso));
    m_bRespostaPerdida = false;
    const TFimProgressoNFSe fim{m_janelas};
    const QString ns = Namespace();
    QByteArray assinada;
    try {
        assinada = m_ssl->Assinar(mensagem, QString::fromLatin1(op.sRaiz), QString());
    } catch (const EZvDFeException& e) {
        m_msg.Aviso(s("Não foi possível assinar a mensagem: ") + e.Mensagem(), kAviso);
        return false;
    }
    if (*op.sXsd) {
        QString sErro;
        bool ok = false;
        try {
            ok = m_ssl->Validar(assinada, QDir(PahtSchemas).filePath(QString::fromLatin1(op.sXsd)), sErro);
        } catch (const EZvDFeException& e) {
            sErro = e.Mensagem();
        }
        if (!ok) {
            // Sent anyway, the city would refuse it after numbering; nothing goes out.
            m_msg.Aviso(s("A mensagem não confere com o schema da prefeitura e não foi enviada:\n") + sErro, kAviso);
            return false;
        }
    }
    QByteArray envelope = Envelope(ns, QString::fromLatin1(op.sRequisicao), assinada);
    copia(QString::fromLatin1(op.sCopia), envelope);
    QByteArray resposta;
    try {
        resposta = m_ssl->Enviar(envelope, Servico(), ns + QString::fromLatin1(op.sAcao), QStringLiteral("text/xml; charset=utf-8"));
    } catch (const EZvDFeException& e) {
        m_bRespostaPerdida = m_ssl->GetRequisicaoEnviada();
        m_msg.Aviso((m_bRespostaPerdida ? DesfechoEnvioNFSe::SemComunicacao(true)
                                        : s("Falha na comunicação com o serviço de NFS-e da prefeitura:\n"))
                        + e.Mensagem(),
                    kAviso);
        return false;
    }
    // The reply's message travels escaped once: undone once, "&amp;" last, so an escaped
    // ampersand inside a value stays one.
    resposta.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    sResposta = QString::fromUtf8(resposta);
    copia(QString::fromLatin1(op.sCopiaRetorno), sResposta.toUtf8());
    return true;
}

bool TFrmNFse_SP::envioLote(const TRpsSP& entrada, bool bTeste)
{
    static const TOperacao kEnvio{"ENVIANDO LOTE RPS", "/ws/envioLoteRPS", "EnvioLoteRPSRequest", "PedidoEnvioLoteRPS",
                                  "PedidoEnvioLoteRPS_v01.xsd", "PEDIDOENVIOLOTE.XML", "RETORNOTESTEENVIOLOTE.xml"};
    static const TOperacao kTeste{"TESTE ENVIO - LOTE RPS", "/ws/testeenvio", "TesteEnvioLoteRPSRequest", "PedidoEnvioLoteRPS",
                                  "PedidoEnvioLoteRPS_v01.xsd", "TESTEENVIOLOTE.XML", "RETORNOTESTEENVIOLOTE.xml"};
    const TOperacao& op = bTeste ? kTeste : kEnvio;
    const QString sTitulo = bTeste ? s("TESTE ENVIO DE LOTE - RPS") : s("ENVIO DE LOTE - RPS");
    if (!CarregaCertificado()) {
        m_msg.Aviso(m_erro, kAviso);
        return false;
    }
    TRpsSP rps = entrada;
    if (!rps.bConsumidor)
        rps.sCNPJCli.clear();
    // Texts without accents, as the city's text signature and schema expect them.
    for (QString* t : {&rps.sRazSocCli, &rps.sDiscrim, &rps.sEnd, &rps.sComple, &rps.sBai, &rps.sTipoEnd, &rps.sFontTrib})
        *t = RemoveAcentosSP(*t);
    // The RPS's day, in its signature text and its DataEmissao, is the one its send was judged by.
    const QDate hoje = m_p.DataServidor();
    const QString sTexto = TextoAssinaturaRPS(sIMEmpresa, rps.sSerie, rps.sNumRPS, hoje.toString(QStringLiteral("yyyyMMdd")),
                                              rps.sTipoTribRPS, rps.sStatusRPS, rps.sISSRet, rps.sValorSV, rps.sValorDedu,
                                              rps.sCodSV, rps.sCNPJCli);
    if (sTexto.trimmed().size() != 86) {
        m_msg.Aviso(s("Chave Invalida"), kAviso);
        return false;
    }
    const QByteArray msg =
        MensagemEnvioLote(Namespace(), sCNPJEmpresa, sIMEmpresa, rps, hoje, hoje, Assina(sTexto));
    QString r;
    if (!envia(op, msg, r))
        return false;
    if (r.contains(kSucesso) && r.contains(QLatin1String("<InformacoesLote"))) {
        QStringList l{s("Informações do Lote "), s("Número do Lote: ") + valorNo(r, s("NumeroLote")),
                      s("Data do Envio: ") + valorNo(r, s("DataEnvioLote")),
                      s("Qtde. RPS processados: ") + valorNo(r, s("QtdNotasProcessadas"))};
        if (r.contains(QLatin1String("<Alerta")))
            l << listaDe(r, s("Alerta"), s("ALERTA "));
        mostra(sTitulo, l);
        return true;
    }
    if (r.contains(kSucesso))
        return false;
    if (r.contains(QLatin1String("<Erro")))
        mostra(sTitulo, QStringList{s("ERRO NA CONSULTA")} + listaDe(r, s("Erro"), s("ERRO ")));
    if (!bTeste)
        m_msg.Informacao(s("Não foi possível fazer o ENVIO DE LOTE."), kInformacao);
    return false;
}

bool TFrmNFse_SP::PedidoEnvioLote(const TRpsSP& rps) { return envioLote(rps, false); }
bool TFrmNFse_SP::TesteEnvioLote(const TRpsSP& rps) { return envioLote(rps, true); }

bool TFrmNFse_SP::ConsultaNFE(const QString& sSerie, const QString& sNumRPS)
{
    static const TOperacao op{"CONSULTANDO NFS-e", "/ws/consultaNFe", "ConsultaNFeRequest", "p1:PedidoConsultaNFe",
                              "PedidoConsultaNFe_v01.xsd", "CONSULTANFE.XML", "RETORNOCONSULTANFE.xml"};
    if (!CarregaCertificado()) {
        m_msg.Aviso(m_erro, kAviso);
        return false;
    }
    m_bRpsDesconhecido = false;
    m_bNotaCancelada = false;
    QString r;
    if (!envia(op, MensagemConsultaNFe(Namespace(), sCNPJEmpresa, sIMEmpresa, sSerie, sNumRPS), r))
        return false;
    const QString sTitulo = s("CONSULTA DE LOTE ENVIADO");
    if (r.contains(kSucesso) && r.contains(QLatin1String("<NFe"))) {
        const QString sNum = valorNo(r, s("NumeroNFe"));
        const QString sCod = valorNo(r, s("CodigoVerificacao"));
        // The city answers a cancelled note too (StatusNFe "C"): it is no issued note.
        const bool bCancelada = valorNo(r, s("StatusNFe")) == QLatin1String("C");
        QStringList linhas{s("Informações da consulta"), s("Buscando por RPS de série ") + sSerie + s(" com número: ") + sNumRPS,
                           s("Gerou a NFS-e de número: ") + sNum, s("Código verificador: ") + sCod};
        if (bCancelada)
            linhas << s("Situação: NFS-e CANCELADA na prefeitura");
        mostra(sTitulo, linhas);
        if (bCancelada) {
            m_bNotaCancelada = true;
            sRetornoNFSE = s("NUMNFSE:") + sNum + s(";CODVERIF:") + sCod + s(";");
            return false;
        }
        // Issued only with both: a number without its code cannot be printed or cancelled.
        if (sNum.isEmpty() || sCod.isEmpty())
            return false;
        sRetornoNFSE = s("NUMNFSE:") + sNum + s(";CODVERIF:") + sCod + s(";");
        return true;
    }
    if (r.contains(kSucesso)) {
        m_bRpsDesconhecido = !r.contains(QLatin1String("<NFe"));
        if (r.contains(QLatin1String("<Alerta")))
            mostra(sTitulo, listaDe(r, s("Alerta"), s("ALERTA ")));
        return false;
    }
    if (r.contains(QLatin1String("<Erro")))
        mostra(sTitulo, QStringList{s("ERRO NA CONSULTA")} + listaDe(r, s("Erro"), s("ERRO ")));
    m_msg.Informacao(s("Não foi possível realizar a CONSULTA DE NFS-e. Tente novamente."), kInformacao);
    return false;
}

bool TFrmNFse_SP::CancelaNFE(const QString& sNumero, const QString& sCodVerf)
{
    static const TOperacao op{"CANCELANDO NFS-e", "/ws/cancelamentoNFe", "CancelamentoNFeRequest", "PedidoCancelamentoNFe",
                              "PedidoCancelamentoNFe_v01.xsd", "CANCELANFE.XML", "RETORNOCANCELANFE.xml"};
    if (!CarregaCertificado()) {
        m_msg.Aviso(m_erro, kAviso);
        return false;
    }
    const QString sTexto = TextoAssinaturaCancelamento(sIMEmpresa, sNumero);
    if (sTexto.trimmed().size() != 20) {
        m_msg.Aviso(s("Chave incorreta"), kAviso);
        return false;
    }
    QString r;
    if (!envia(op, MensagemCancelamento(Namespace(), sCNPJEmpresa, sIMEmpresa, sNumero, sCodVerf, Assina(sTexto)), r))
        return false;
    const QString sTitulo = s("CANCELAMENTO DE NFs-e");
    if (r.contains(kSucesso)) {
        mostra(sTitulo, {s("Número da NFS-e: ") + sNumero, s("Resultado: Cancelada com sucesso")});
        return true;
    }
    QStringList l{s("Número da NFS-e: ") + sNumero, s("Resultado: NÃO foi possível cancelar a NFS-e")};
    if (r.contains(QLatin1String("<Erro")))
        l << listaDe(r, s("Erro"), s("ERRO "));
    mostra(sTitulo, l);
    return false;
}

void TFrmNFse_SP::ConsultaCNPJ(const QString& sCNPJContri)
{
    static const TOperacao op{"CONSULTANDO CNPJ", "/ws/consultaCNPJ", "ConsultaCNPJRequest", "p1:PedidoConsultaCNPJ",
                              "PedidoConsultaCNPJ_v01.xsd", "CONSULTACNPJ.XML", "RETORNOCONSULTACNPJ.xml"};
    if (!CarregaCertificado()) {
        m_msg.Aviso(m_erro, kAviso);
        return;
    }
    QString r;
    if (!envia(op, MensagemConsultaCNPJ(Namespace(), sCNPJEmpresa, RemoveAcentosSP(sCNPJContri)), r))
        return;
    if (!r.contains(kSucesso)) {
        m_msg.Informacao(s("Não foi possível realizar a pesquisa de CNPJ. Tente novamente."), kInformacao);
        return;
    }
    if (r.contains(QLatin1String("<Alerta")))
        mostra(s("CONSULTA CNPJ"),
               {s("ALERTA! "), s("CÓDIGO: ") + valorNo(r, s("Codigo")), s("DESCRIÇÃO: ") + valorNo(r, s("Descricao"))});
    if (r.contains(QLatin1String("<Detalhe")))
        mostra(s("CONSULTA CNPJ"),
               {s("INSCRIÇÃO MUNICIPAL: ") + valorNo(r, s("InscricaoMunicipal")),
                s("EMITE NFE: ") + (valorNo(r, s("EmiteNFe")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? s("SIM") : s("NÃO"))});
}
