#include "fiscal/nfse/SigCorpNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

using FamiliaBetha::Elemento;
using FamiliaBetha::Escapa;

namespace {

QString vazio(const char* tag) { return QLatin1Char('<') + QLatin1String(tag) + QLatin1String("/>"); }

QString valor(const char* tag, double d) { return Elemento(QString::fromLatin1(tag), Texto::ValorParaNFSeSigCorp(d)); }

bool acima(double d) { return d > 0; }

bool emailValido(const QString& e)
{
    static const QRegularExpression r(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return r.match(e.trimmed()).hasMatch();
}

} // namespace

TFrmNFse_SigCorp::TFrmNFse_SigCorp(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

TFrmNFse_SigCorp::~TFrmNFse_SigCorp() = default;

void TFrmNFse_SigCorp::CarregaConfiguracoes()
{
    QSqlDatabase db = m_p.DBAUTO();
    FamiliaBetha::LeEmpresa(m_p, sCNPJEmpresa, sIMEmpresa, sCodMunIbge);
    QSqlQuery c = Sql::Consulta(db, s("SELECT CM_SENHA, CM_CPF, CM_CRC, CM_CRC_UF, CM_AMB_ENT FROM TAB_CFG_NFSE_SIGCORP "
                                      "WHERE CM_COD_CFG_SIGCORP = 1"));
    if (c.next()) {
        // Stored encrypted; one stored in clear by an earlier version is read as it is.
        const QString guardada = c.value(0).toString();
        sSenha = Instalacao::Cifrado(guardada) ? Instalacao::Decifra(guardada) : guardada;
        sCPF = c.value(1).toString().trimmed();
        sCRC = c.value(2).toString();
        sCRCUF = c.value(3).toString();
        bTeste = c.value(4).toString().trimmed() != QLatin1String("P");
    }
}

TFrmNFse_SigCorp::TEndereco TFrmNFse_SigCorp::Endereco(const QString& sTipo) const
{
    const QString amb = bTeste ? QStringLiteral("T") : QStringLiteral("P");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_COD_SIGCORP_URL, CM_URL, CM_SOAP_ACTION FROM TAB_SIGCORP_URL "
                                  "WHERE CM_COD_MUN = ? AND CM_AMBIENTE = ? AND CM_TIPO = ?"),
                                {sCodMunIbge, amb, sTipo});
    if (!q.next())
        return {};
    const QString host = Instalacao::Config(s("NFSe/SigCorp/Host/") + sCodMunIbge + amb).toString().trimmed();
    return {q.value(0).toInt(), q.value(1).toString().replace(s("{HOST}"), host), q.value(2).toString()};
}

QString TFrmNFse_SigCorp::DevolveValorNode(const QString& sNode, const QString& sXML)
{
    const qsizetype p = sXML.indexOf(QLatin1Char('<') + sNode);
    QString t = p < 0 ? sXML : sXML.mid(p);
    if (t.trimmed().isEmpty())
        return QStringLiteral("N/A");
    t = t.mid(t.indexOf(QLatin1Char('>')) + 1);
    const qsizetype fim = t.indexOf(QLatin1Char('<'));
    return fim < 0 ? t : t.left(fim);
}

QString TFrmNFse_SigCorp::DadosEnvio(const TRpsSigCorp& r, int iDia, int iMes, int iAno) const
{
    const QString munPrest = r.sOutroMun == QLatin1String("S") ? r.sCodOutroMun : sCodMunIbge;
    const QString email = !r.sEmailCli.trimmed().isEmpty() && emailValido(r.sEmailCli)
                              ? Elemento(QStringLiteral("tomador_email"), r.sEmailCli.trimmed())
                              : vazio("tomador_email");
    QString x;
    auto e = [&](const char* tag, const QString& v) { x += Elemento(QString::fromLatin1(tag), v); };
    // The description and the taker, alike in both variants.
    auto tomador = [&] {
        e("descricaoNF", r.sDescricao);
        e("tomador_tipo", r.sTipoTomador);
        e("tomador_cnpj", r.sCnpjCli);
        x += email + vazio("tomador_ie") + vazio("tomador_im");
        e("tomador_razao", r.sRazSocCli);
        e("tomador_fantasia", r.sFantasia);
        e("tomador_endereco", r.sEndCli);
        e("tomador_numero", r.sNumEndCli);
        x += vazio("tomador_complemento");
        e("tomador_bairro", r.sBaiCli);
        e("tomador_CEP", r.sCEPCli);
        e("tomador_cod_cidade", r.sCodMunCli);
        x += vazio("tomador_fone") + vazio("tomador_ramal") + vazio("tomador_fax");
    };
    if (londrina()) {
        x += QStringLiteral("<tns:tcDescricaoRps xmlns=\"\">");
        e("ccm", sIMEmpresa);
        e("cnpj", sCNPJEmpresa);
        e("cpf", sCPF);
        e("senha", sSenha);
        x += acima(r.dAlqSimples) ? valor("aliquota", r.dAlqSimples) : QStringLiteral("<aliquota></aliquota>");
        e("servico", r.sCodSv);
        e("situacao", r.sSituacao);
        x += valor("valor", r.dValNF) + valor("base", r.dValBase);
        for (const auto& [tag, v] : std::initializer_list<std::pair<const char*, double>>{{"ir", r.dIRRF}, {"pis", r.dPis}, {"cofins", r.dCofins}, {"csll", r.dCSLL}, {"inss", r.dINSS}})
            if (acima(v))
                x += valor(tag, v);
        x += acima(r.dValRetIss) ? valor("retencao_iss", r.dValRetIss) : vazio("retencao_iss");
        if (r.sSituacao == QLatin1String("is"))
            x += QStringLiteral("<incentivo_fiscal>1</incentivo_fiscal>");
        e("cod_municipio_prestacao_servico", munPrest);
        x += vazio("cod_pais_prestacao_servico");
        e("cod_municipio_incidencia", munPrest);
        tomador();
        x += vazio("rps_num") + vazio("rps_serie")
             + vazio("rps_dia") + vazio("rps_mes") + vazio("rps_ano");
        x += QStringLiteral("</tns:tcDescricaoRps>");
    } else {
        x += QStringLiteral("<tcDescricaoRps xmlns=\"\">");
        e("ccm", sIMEmpresa);
        e("cnpj", sCNPJEmpresa);
        e("senha", sSenha);
        if (!sCRC.trimmed().isEmpty())
            e("crc", sCRC.trimmed());
        if (!sCRCUF.trimmed().isEmpty())
            e("crc_estado", sCRCUF.trimmed());
        x += acima(r.dAlqSimples) ? valor("aliquota_simples", r.dAlqSimples) : QStringLiteral("<aliquota_simples></aliquota_simples>");
        e("servico", r.sCodSv);
        e("situacao", r.sSituacao);
        x += valor("valor", r.dValNF) + valor("base", r.dValBase);
        tomador();
        if (r.sOutroMun == QLatin1String("S"))
            x += QStringLiteral("<outro_municipio>1</outro_municipio>") + Elemento(QStringLiteral("cod_outro_municipio"), r.sCodOutroMun);
        else
            x += QStringLiteral("<outro_municipio></outro_municipio>");
        for (const auto& [tag, v] : std::initializer_list<std::pair<const char*, double>>{{"retencao_iss", r.dValRetIss}, {"pis", r.dPis}, {"cofins", r.dCofins}, {"inss", r.dINSS},
                                     {"irrf", r.dIRRF}, {"csll", r.dCSLL}})
            if (acima(v))
                x += valor(tag, v);
        e("dia_emissao", QString::number(iDia));
        e("mes_emissao", QString::number(iMes));
        e("ano_emissao", QString::number(iAno));
        x += QStringLiteral("</tcDescricaoRps>");
    }
    return FamiliaBetha::RemoveAcentosXML(x);
}

QString TFrmNFse_SigCorp::envelope(const QString& sOperacao, const QString& sDados) const
{
    const QString prefixo = londrina() ? QStringLiteral("tns") : QStringLiteral("urn");
    const QString ns = londrina() ? QStringLiteral("http://")
                                        + Instalacao::Config(s("NFSe/SigCorp/Host/4113700P")).toString().trimmed()
                                        + QStringLiteral("/ws/v1_01")
                                  : QStringLiteral("urn:sigiss_ws");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:%1=\"%2\"><soapenv:Header/><soapenv:Body>"
                          "<%1:%3 soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">")
               .arg(prefixo, Escapa(ns), sOperacao)
           + sDados + QStringLiteral("</%1:%2></soapenv:Body></soapenv:Envelope>\r\n").arg(prefixo, sOperacao);
}

// The engine's transport speaks TLS only; Londrina's test host has none, so its requests go
// through Qt's own client, waited for with the windows kept painted.
QByteArray TFrmNFse_SigCorp::postaSemTls(const TEndereco& e, const QByteArray& corpo)
{
    QNetworkAccessManager rede;
    QNetworkRequest pedido{QUrl(e.sUrl)};
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    pedido.setRawHeader("SOAPAction", e.sAcao.toUtf8());
    pedido.setTransferTimeout(Instalacao::Config(s("NFSe/TempoLimite"), 30000).toInt());
    QNetworkReply* r = rede.post(pedido, corpo);
    QEventLoop laco;
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray resposta = r->readAll();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString erro = r->errorString();
    const bool falhou = r->error() != QNetworkReply::NoError;
    m_requisicaoEnviada = !falhou || DesfechoEnvioNFSe::PodeTerSaido(r->error(), status);
    r->deleteLater();
    if (falhou)
        throw std::runtime_error((s("Erro HTTP: %1\r\n").arg(status) + erro).toStdString());
    return resposta;
}

bool TFrmNFse_SigCorp::posta(const TEndereco& e, const QString& pedido, QString& resposta)
{
    m_requisicaoEnviada = false;
    const QUrl u(e.sUrl);
    if (e.sUrl.isEmpty() || u.host().isEmpty()) {
        m_janelas.FimProgresso();
        m_msg.Aviso(s("O endereço do serviço de NFS-e deste município não está configurado nesta instalação."), kAviso);
        return false;
    }
    // The password goes in the request: over plain http only when the user says so.
    if (u.scheme() == QLatin1String("http")
        && !m_msg.Pergunta(s("Este serviço de NFS-e não usa conexão segura (https): a senha do site irá sem criptografia.\r"
                             "Deseja continuar mesmo assim?"),
                           kPergunta)) {
        m_janelas.FimProgresso();
        return false;
    }
    if (!m_ssl) {
        TDFeHttpOpenSSL::Registrar();
        m_ssl = std::make_unique<TDFeSSL>();
        m_ssl->SetSSLHttpLib(httpOpenSSL);
        m_ssl->UseCertificateHTTP = false;
        m_ssl->ArquivoCertificadosConfiaveis = Instalacao::Config(s("NFe/CertificadosConfiaveis")).toString().trimmed();
        m_ssl->TimeOut = Instalacao::Config(s("NFSe/TempoLimite"), 30000).toInt();
        m_ssl->TempoResposta = m_ssl->TimeOut;
    }
    QByteArray corpo;
    try {
        QByteArray envio = pedido.toUtf8();
        corpo = u.scheme() == QLatin1String("http") ? postaSemTls(e, envio) : m_ssl->Enviar(envio, e.sUrl, e.sAcao, s("text/xml; charset=utf-8"));
    } catch (const std::exception& x) {
        if (u.scheme() != QLatin1String("http"))
            m_requisicaoEnviada = m_ssl->GetRequisicaoEnviada();
        m_janelas.FimProgresso();
        m_msg.Erro(DesfechoEnvioNFSe::SemComunicacao(m_requisicaoEnviada) + QString::fromUtf8(x.what()), s("ERRO"));
        return false;
    }
    m_requisicaoEnviada = true;
    m_janelas.FimProgresso();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(corpo);
    if (utf8.hasError())
        t = QString::fromLatin1(corpo);
    resposta = FamiliaBetha::Desescapa(t);
    return true;
}

QStringList TFrmNFse_SigCorp::itens(const QString& resposta, int iForma) const
{
    QStringList r;
    if (!resposta.contains(londrina() ? QStringLiteral("<Mensagens") : QStringLiteral("<DescricaoErros")))
        return r;
    QString resto = resposta;
    while (resto.contains(QLatin1String("<item"))) {
        const qsizetype ini = resto.indexOf(QLatin1String("<item"));
        const qsizetype fim = resto.indexOf(QLatin1String("</item>"), ini);
        if (fim < 0)
            break;
        const QString item = resto.mid(ini, fim - ini);
        const QString id = DevolveValorNode(QStringLiteral("id"), item), proc = DevolveValorNode(QStringLiteral("DescricaoProcesso"), item),
                      erro = DevolveValorNode(QStringLiteral("DescricaoErro"), item);
        if (iForma == 0)
            r << s("Descrição:") + erro << s(" Processo:") + proc << s("Retorno [") + id + QLatin1Char(']');
        else if (iForma == 1)
            r << s("Descrição:") + erro << s(" Erro:") + proc << s("Erro [") + id + QLatin1Char(']');
        else
            r << s("Erro [") + id + QLatin1Char(']') << s(" Erro:") + proc << s("Descrição:") + erro;
        resto = resto.mid(fim + 7).trimmed();
    }
    return r;
}

bool TFrmNFse_SigCorp::EnviodeRPS(const TRpsSigCorp& rps, const QString& sDiaMesAno)
{
    m_janelas.Progresso(s("ENVIANDO LOTE RPS"));
    if (!londrina() && !bauru()) {
        m_janelas.FimProgresso();
        return false;
    }
    const TEndereco end = Endereco(s("ENVIO"));
    if (end.iLinha <= 0) {
        m_janelas.FimProgresso();
        return false;
    }
    QDate d = QDate::fromString(sDiaMesAno, s("ddMMyyyy"));
    if (!d.isValid())
        d = m_p.DataServidor();
    const QString pedido = envelope(s("GerarNota"), DadosEnvio(rps, d.day(), d.month(), d.year()));
    const QString pr = Codigo(TSituacaoRps::Preparado), ev = Codigo(TSituacaoRps::Enviado);
    if (!MudancaRpsNFSe::Toma(m_p.DBAUTO(), TabelasRpsNFSe::kSigCorp, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSigCorp, TTransicaoRpsNFSe::Toma), m_msg,
                              s("Esse RPS já foi enviado por outra estação. Consulte a NFS-e antes de enviá-lo novamente."),
                              [this] { m_janelas.FimProgresso(); }))
        return false;
    auto devolve = [&] { MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kSigCorp, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSigCorp, TTransicaoRpsNFSe::Devolucao)); };
    QString resp;
    if (!posta(end, pedido, resp)) {
        // One that may have reached the provider stays sent: the preparation tells the user.
        if (!m_requisicaoEnviada)
            devolve();
        return false;
    }
    const bool ok = DevolveValorNode(s("Resultado"), resp).trimmed() == QLatin1String("1") && resp.contains(QLatin1String("<Resultado"));
    TRetornoNFSeZv r{s("EMISSÃO DE NFS-e"), {}};
    if (ok) {
        const QString nota = DevolveValorNode(s("Nota"), resp).trimmed();
        QString link = DevolveValorNode(s("LinkImpressao"), resp).trimmed();
        const QUrl u(link);
        if (!(u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http"))))
            link.clear();
        bool bNum = false;
        const int iNota = nota.toInt(&bNum);
        const QDateTime agora = m_p.DataHoraServidor();
        // The issued note is stored whatever its number says: sent again, it would be a second note.
        TUnitOfWork u2(m_p.DBAUTO());
        MudancaRpsNFSe::Passa(m_p, TabelasRpsNFSe::kSigCorp, iCodRps, TTransicaoRpsNFSe::Emissao,
                              {s("CM_NUM_NFSE = ?"), s("CM_HASH_NFSE = ?"), s("CM_URL_NFSE = ?"), s("CM_DAT_EMI = ?"), s("CM_HOR_EMI = ?")},
                              {bNum ? QVariant(iNota) : QVariant(QMetaType::fromType<int>()),
                               DevolveValorNode(s("autenticidade"), resp).trimmed().left(255), link.left(255), agora.date(),
                               agora.time().toString(s("hh:mm:ss"))});
        u2.Confirma();
        if (!bNum)
            m_msg.Aviso(s("A NFS-e foi emitida, mas o número informado pelo provedor (") + nota
                            + s(") não pôde ser lido. Consulte a NFS-e no site da prefeitura."),
                        kAviso);
        r.paineis << itens(resp, 0) << s("URL impressão:") + DevolveValorNode(s("LinkImpressao"), resp)
                  << s("Autenticidade:") + DevolveValorNode(s("autenticidade"), resp) << s("NFS-e Número:") + nota << s("NFS-e: EMITIDA");
    } else {
        devolve();
        if (londrina())
            r.paineis << s("NFS-e: FALHA NA EMISSÃO") << s("ERROS") << itens(resp, 2);
        else
            r.paineis << itens(resp, 1) << s("ERROS") << s("NFS-e: FALHA NA EMISSÃO");
    }
    m_janelas.Retorno(r);
    return ok;
}

bool TFrmNFse_SigCorp::CancelarNFSe(const QString& sNumNFSe, const QString& sMotivo, const QString& sEmail)
{
    m_janelas.Progresso(s("CANCELAMENTO DE NFS-e"));
    const TEndereco end = (londrina() || bauru()) ? Endereco(s("CANCELAR")) : TEndereco{};
    if (end.iLinha <= 0) {
        m_janelas.FimProgresso();
        return false;
    }
    QString motivo = sMotivo;
    motivo.replace(QLatin1Char('&'), QLatin1Char('E'));
    QString d = londrina() ? s("<tns:tcDescricaoCancelaNota xmlns=\"\">") : s("<tcDadosCancelaNota xmlns=\"\">");
    d += Elemento(s("ccm"), sIMEmpresa) + Elemento(s("cnpj"), sCNPJEmpresa);
    if (londrina())
        d += Elemento(s("cpf"), sCPF);
    d += Elemento(s("senha"), sSenha) + Elemento(s("nota"), sNumNFSe) + Elemento(s("motivo"), motivo) + Elemento(s("email"), sEmail);
    d += londrina() ? s("</tns:tcDescricaoCancelaNota>") : s("</tcDadosCancelaNota>");
    QString resp;
    if (!posta(end, envelope(s("CancelarNota"), FamiliaBetha::RemoveAcentosXML(d)), resp))
        return false;
    const bool ok = resp.contains(QLatin1String("<Resultado")) && DevolveValorNode(s("Resultado"), resp).trimmed() == QLatin1String("1");
    TRetornoNFSeZv r{s("CANCELAMENTO DE NFS-e"), {}};
    if (ok) {
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kSigCorp, iCodRps, TTransicaoRpsNFSe::Cancelamento);
        r.paineis << itens(resp, 0) << s("Cancelamento: Realizado com sucesso.")
                  << s("Número NFS-e cancelada:") + DevolveValorNode(s("Nota"), resp) << s("Cancelamento de NFS-e");
    } else
        r.paineis << itens(resp, 1) << s("Cancelamento: NÃO realizado.") << s("FALHA na tentativa de cancelamento da NFS-e:") + sNumNFSe
                  << s("Cancelamento de NFS-e");
    m_janelas.Retorno(r);
    return ok;
}

QString TFrmNFse_SigCorp::ConsultaNFSe(const QString& sNumNFSe)
{
    m_janelas.Progresso(s("CONSULTA DE NFS-e"));
    const TEndereco end = (londrina() || bauru()) ? Endereco(s("CONSULTA")) : TEndereco{};
    if (end.iLinha <= 0) {
        m_janelas.FimProgresso();
        return s("Falha");
    }
    QString d, op;
    if (londrina()) {
        op = s("ConsultarNfseServicoPrestadoEnvio");
        for (const auto& [tag, v] : std::initializer_list<std::pair<const char*, QString>>{{"ccm", sIMEmpresa}, {"cnpj", sCNPJEmpresa}, {"cpf", sCPF}, {"senha", sSenha}, {"numero_nfse", sNumNFSe}})
            d += QLatin1Char('<') + QLatin1String(tag) + QStringLiteral(" xmlns=\"\">") + Escapa(v) + QLatin1String("</") + QLatin1String(tag)
                 + QLatin1Char('>');
    } else {
        op = s("ConsultarNotaPrestador");
        d = s("<tcDadosPrestador xmlns=\"\">") + Elemento(s("ccm"), sIMEmpresa) + Elemento(s("cnpj"), sCNPJEmpresa)
            + Elemento(s("senha"), sSenha) + s("</tcDadosPrestador>") + Elemento(s("Nota"), sNumNFSe);
    }
    QString resp;
    if (!posta(end, envelope(op, d), resp))
        return s("Falha");
    const QString nota = DevolveValorNode(s("Nota"), resp).trimmed();
    TRetornoNFSeZv r{s("CONSULTA DE NFS-e"), {}};
    const bool falha = nota == QLatin1String("0") || !resp.contains(QLatin1String("<Nota"));
    if (!falha)
        r.paineis << itens(resp, 0) << s("Status:") + DevolveValorNode(s("StatusNFe"), resp) << s("Número NFS-e:") + nota
                  << s("Consulta de NFS-e");
    else
        r.paineis << itens(resp, 1) << s("Falha na consulta da NFS-e:") + sNumNFSe << s("Consulta de NFS-e");
    m_janelas.Retorno(r);
    return falha ? s("Falha") : DevolveValorNode(s("StatusNFe"), resp).trimmed();
}

bool TFrmNFse_SigCorp::ChamaImpressao(const QString& sURL, bool bNavegador)
{
    const QUrl u(sURL.trimmed());
    if (!u.isValid() || (u.scheme() != QLatin1String("https") && u.scheme() != QLatin1String("http"))) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return false;
    }
    if (bNavegador) {
        if (m_janelas.AbreNavegador(u))
            return true;
        m_msg.Aviso(s("Não foi possível abrir o browser(navegador)."), kAviso);
        return false;
    }
    if (MostraPagina)
        return MostraPagina(u.toString());
    return Janelas::AbreModal(s("TFrmImpNFSE"), m_p, nullptr, {{"sURL", u.toString()}}) >= 0;
}

bool TFrmNFse_SigCorp::ImprimeEscolhendo(const QString& sURL)
{
    if (sURL.trimmed().size() < 3) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return false;
    }
    const bool bSistema = m_msg.Pergunta(s("Imprimir no sistema(SIM)?\rImprimir no Navegador(NÃO)?"), kPergunta);
    return ChamaImpressao(sURL, !bSistema);
}
