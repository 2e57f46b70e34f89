#include "fiscal/nfse/SiappaNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Codificacao.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/Transporte.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

namespace FamiliaSiappa {

QString ValorNode(const QString& sNome, const QString& sTexto)
{
    const QString tag = QLatin1Char('<') + sNome + QLatin1Char('>');
    const qsizetype p = sTexto.indexOf(tag);
    if (p < 0)
        return {};
    const qsizetype ini = p + tag.size();
    const qsizetype fim = sTexto.indexOf(QLatin1String("</"), ini);
    return fim < 0 ? sTexto.mid(ini) : sTexto.mid(ini, fim - ini);
}

QString ValorNode(const QString& sPai, const QString& sNome, const QString& sTexto)
{
    const qsizetype ini = sTexto.indexOf(QLatin1Char('<') + sPai);
    if (ini < 0)
        return {};
    const QString fecha = QLatin1String("</") + sPai + QLatin1Char('>');
    const qsizetype fim = sTexto.indexOf(fecha, ini);
    return ValorNode(sNome, fim < 0 ? sTexto.mid(ini) : sTexto.mid(ini, fim - ini + fecha.size()));
}

QString Valor(const TCentavos& valor)
{
    const qint64 c = valor.Centavos();
    const qint64 a = c < 0 ? -c : c;
    QString t = QString::number(a / 100);
    if (a % 100) {
        QString dec = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
        while (dec.endsWith(QLatin1Char('0')))
            dec.chop(1);
        t += QLatin1Char(',') + dec;
    }
    return c < 0 ? QLatin1Char('-') + t : t;
}

QString Envelope(const QString& sOperacao, const QString& sRegistro, const TCampos& campos)
{
    QString corpo = QStringLiteral("    <iss:%1.Execute>       <iss:%2>").arg(sOperacao, sRegistro);
    for (const auto& [campo, valor] : campos) {
        QString v = FamiliaBetha::RemoveAcentosXML(valor);
        v.remove(QLatin1Char('\n'));
        v.remove(QLatin1Char('\r'));
        corpo += QStringLiteral("          ") + FamiliaBetha::Elemento(QStringLiteral("iss:") + campo, v);
    }
    corpo += QStringLiteral("       </iss:%1>    </iss:%2.Execute>").arg(sRegistro, sOperacao);
    return QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:iss=\"issqnwebev3v2\"><soapenv:Header/> <soapenv:Body>")
           + corpo + QStringLiteral(" </soapenv:Body></soapenv:Envelope>\r\n");
}

namespace {

QString sem(QString t, const QString& fora)
{
    for (const QChar c : fora)
        t.remove(c);
    return t;
}

} // namespace

QString LimpaDescricao(QString sTexto) { return sem(Texto::DoisPontosNFSe(sTexto), s("&;\nºª")); }

QString LimpaResumo(QString sTexto) { return sem(sem(Texto::DoisPontosNFSe(sTexto), s("&;\n")).replace(QLatin1Char('\r'), s(", ")), s("ºª")); }

QString LimpaNome(QString sTexto) { return sem(sTexto, s("&ºª")); }

QString Caminho(const QString& sOperacao, const QString& sMunicipio)
{
    return QStringLiteral("/issqn_%MUNICIPIO%/servlet/com.issqnwebev3v2.aws_%1_nfse_x_pnfse")
        .arg(sOperacao)
        .replace(QStringLiteral("%MUNICIPIO%"), sMunicipio);
}

QString NomeSeguro(const QString& sTexto)
{
    QString r;
    for (const QChar c : sTexto)
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            r += c;
    return r;
}

} // namespace FamiliaSiappa

namespace {

const QString kFalha = QStringLiteral("Falha");
const QString kEmitidaSiappa = QStringLiteral("Emitida");
const QString kCancelada = QStringLiteral("Cancelada");

QString inteiro(const QVariant& v) { return QString::number(v.isNull() ? 0 : v.toLongLong()); }

// A number of a reply: null (and bOk false) when it does not read.
QVariant numero(const QString& t, bool& bOk)
{
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    if (!ok) {
        bOk = false;
        return QVariant(QMetaType::fromType<qlonglong>());
    }
    return n;
}

QString urlWeb(const QString& t)
{
    const QUrl u(t.trimmed());
    return u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")) ? u.toString() : QString();
}

} // namespace

TFrmNFSeSiappa::TFrmNFSeSiappa(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

TFrmNFSeSiappa::~TFrmNFSeSiappa() = default;

QString TFrmNFSeSiappa::Endereco()
{
    QString e = Instalacao::Config(s("NFSe/Siappa/Endereco")).toString().trimmed();
    while (e.endsWith(QLatin1Char('/')))
        e.chop(1);
    return e;
}

void TFrmNFSeSiappa::CarregarConfiguracoes()
{
    QSqlDatabase db = m_p.DBAUTO();
    const QString mun = Sql::Primeiro(db, s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed();
    bool ok = false;
    const int iMun = mun.toInt(&ok);
    sMunicipio = ok ? Sql::Primeiro(db, s("SELECT FIRST 1 CM_MUN_LMP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {iMun}).toString().toLower()
                    : QString();
    m_cfg = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CFG_NFSE_SIAPPA WHERE CM_COD_CFG_SIAPPA = 1"));
    const QString guardada = m_cfg.value(s("CM_SENHA")).toString();
    m_sSenha = Instalacao::Cifrado(guardada) ? Instalacao::Decifra(guardada) : guardada;
}

void TFrmNFSeSiappa::grava(const QString& sql, const QVariantList& valores)
{
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), sql, valores);
    u.Confirma();
}

void TFrmNFSeSiappa::copia(const QString& sNome, const QString& sTexto) const
{
    // Copies for diagnosis, only where the folder exists.
    const QString pasta = Instalacao::Config(s("NFSe/PastaTeste")).toString().trimmed();
    if (pasta.isEmpty() || !QDir(pasta).exists())
        return;
    QFile f(QDir(pasta).filePath(sNome));
    if (f.open(QIODevice::WriteOnly))
        f.write(sTexto.toUtf8());
}

QString TFrmNFSeSiappa::semSenha(QString sEnvelope, const QString& sPrefixo) const
{
    const QString tag = QStringLiteral("iss:") + sPrefixo + QStringLiteral("_in_pnfse_senha");
    const qsizetype ini = sEnvelope.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
    const qsizetype fim = sEnvelope.indexOf(QLatin1String("</") + tag + QLatin1Char('>'));
    if (ini >= 0 && fim > ini)
        sEnvelope.remove(ini + tag.size() + 2, fim - ini - tag.size() - 2);
    return sEnvelope;
}

QVariantMap TFrmNFSeSiappa::PreNotaPara(int iCodRps)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QString cod = Sql::Primeiro(db, s("SELECT CM_NFSE_DET_COD_VAL FROM TAB_RPS_SIAPPA WHERE CM_COD_RPS_SIAPPA = ?"), {iCodRps})
                            .toString()
                            .trimmed();
    // Free: not used, not the code of an issued RPS, not held by another RPS.
    const QString livre = s("COALESCE(P.CM_UTI_LIZA_DA, 'N') <> 'S' AND NOT EXISTS (SELECT 1 FROM TAB_RPS_SIAPPA R WHERE "
                            "R.CM_RET_COD_VALIDACAO = P.CM_PRE_DET_COD_VALIDACAO) AND NOT EXISTS (SELECT 1 FROM TAB_RPS_SIAPPA R "
                            "WHERE TRIM(R.CM_NFSE_DET_COD_VAL) = P.CM_PRE_DET_COD_VALIDACAO AND R.CM_COD_RPS_SIAPPA <> ?)");
    const QString campos = s("SELECT FIRST 1 P.CM_COD_PRE_NOTA AS CODIGOPRE, P.CM_PRE_DET_SEQ AS PREDETSEQ, P.CM_CAB_BLOCO AS BLOCO, "
                             "P.CM_PRE_DET_COD_VALIDACAO AS CODVALIDACAO FROM TAB_PRE_NOTA_SIAPPA P WHERE ");
    if (!cod.isEmpty()) {
        const QVariantMap r = Sql::PrimeiraLinha(db, campos + s("P.CM_PRE_DET_COD_VALIDACAO = ? AND ") + livre, {cod, iCodRps});
        if (!r.isEmpty())
            return r;
    }
    return Sql::PrimeiraLinha(db, campos + livre + s(" ORDER BY P.CM_COD_PRE_NOTA"), {iCodRps});
}

bool TFrmNFSeSiappa::reserva(int iCodRps, QVariantMap& pre)
{
    // Another station may take the same pre-note at the same moment: the engine refuses the second
    // reservation, and this one chooses again.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        pre = PreNotaPara(iCodRps);
        if (pre.isEmpty())
            return false;
        try {
            TUnitOfWork u(m_p.DBAUTO());
            ExecutaComando(m_p.DBAUTO(),
                           s("UPDATE TAB_RPS_SIAPPA SET CM_NFSE_DET_COD_VAL = ?, CM_NFSE_BLOCO_SEQ = ?, CM_NFSE_DET_SEQ = ? "
                             "WHERE CM_COD_RPS_SIAPPA = ?"),
                           {pre.value(s("CODVALIDACAO")), pre.value(s("BLOCO")).toString().trimmed().toLongLong(),
                            pre.value(s("PREDETSEQ")), iCodRps});
            u.Confirma();
            return true;
        } catch (const TErroBanco&) {
            // Refused as held by another RPS, or the row in another station's hands meanwhile.
            if (tentativa == 19)
                throw;
        }
    }
    return false;
}

QByteArray TFrmNFSeSiappa::postaHttp(const QString& sUrl, const QString& sAcao, const QByteArray& corpo)
{
    // The engine's transport speaks TLS only: a plain-http address (a test service) goes through
    // Qt's own client, waited for with the windows kept painted.
    QNetworkAccessManager rede;
    QNetworkRequest pedido{QUrl(sUrl)};
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    pedido.setRawHeader("SOAPAction", sAcao.toUtf8());
    pedido.setTransferTimeout(Instalacao::Config(s("NFSe/TempoLimite"), 30000).toInt());
    std::unique_ptr<QNetworkReply> r(rede.post(pedido, corpo));
    QEventLoop laco;
    QObject::connect(r.get(), &QNetworkReply::finished, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_requisicaoEnviada = r->error() == QNetworkReply::NoError || DesfechoEnvioNFSe::PodeTerSaido(r->error(), status);
    if (r->error() != QNetworkReply::NoError)
        throw std::runtime_error((QString::number(status) + s(" ") + r->errorString()).toStdString());
    return r->readAll();
}

bool TFrmNFSeSiappa::posta(const QString& sOperacao, const QString& sEnvelope, QString& sResposta)
{
    const QString base = Endereco();
    const QString url = base + FamiliaSiappa::Caminho(sOperacao, sMunicipio);
    const QString acao = QStringLiteral("issqnwebev3v2action/AWS_%1_NFSE_X_PNFSE.Execute").arg(sOperacao.toUpper());
    const QUrl u(url);
    if (base.isEmpty() || u.host().isEmpty() || (u.scheme() != QLatin1String("https") && u.scheme() != QLatin1String("http"))) {
        m_janelas.FimProgresso();
        m_msg.Aviso(s("O endereço do serviço de NFS-e Siappa não está configurado nesta instalação."), kAviso);
        return false;
    }
    if (u.scheme() == QLatin1String("http")
        && !m_msg.Pergunta(s("Este serviço de NFS-e não usa conexão segura (https): a senha irá sem criptografia.\r"
                             "Deseja continuar mesmo assim?"),
                           kPergunta)) {
        m_janelas.FimProgresso();
        return false;
    }
    QByteArray corpo;
    m_requisicaoEnviada = false;
    try {
        QByteArray envio = sEnvelope.toUtf8();
        if (u.scheme() == QLatin1String("http"))
            corpo = postaHttp(url, acao, envio);
        else {
            if (!m_ssl) {
                TDFeHttpOpenSSL::Registrar();
                m_ssl = std::make_unique<TDFeSSL>();
                m_ssl->SetSSLHttpLib(httpOpenSSL);
                m_ssl->UseCertificateHTTP = false;
                m_ssl->ArquivoCertificadosConfiaveis = Instalacao::Config(s("NFe/CertificadosConfiaveis")).toString().trimmed();
                m_ssl->TimeOut = Instalacao::Config(s("NFSe/TempoLimite"), 30000).toInt();
                m_ssl->TempoResposta = m_ssl->TimeOut;
            }
            try {
                corpo = m_ssl->Enviar(envio, url, acao, s("text/xml; charset=utf-8"));
            } catch (...) {
                m_requisicaoEnviada = m_ssl->GetRequisicaoEnviada();
                throw;
            }
            m_requisicaoEnviada = true;
        }
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        QString t = QString::fromUtf8(e.what());
        if (t.contains(QLatin1String("404")))
            t = s("URL não encontrada (") + url + s(")");
        m_msg.Erro(s("Erro: ") + t, s("Erro"));
        return false;
    }
    m_janelas.FimProgresso();
    // Replies in UTF-8 (as the service declares) read as such; any other in the 8-bit page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(corpo);
    if (utf8.hasError())
        texto = Codificacao::DeWindows1252(corpo);
    sResposta = FamiliaBetha::RemoveAcentosXML(texto);
    return true;
}

void TFrmNFSeSiappa::falha(const QString& sTitulo, const QString& sSituacao, const QString& sPrefixo, const QString& sResposta)
{
    const QDateTime agora = m_p.DataHoraServidor();
    auto v = [&](const char* campo) { return FamiliaBetha::Desescapa(FamiliaSiappa::ValorNode(sPrefixo + QLatin1String(campo), sResposta)); };
    m_janelas.Retorno({sTitulo,
                       {s("Situação: ") + sSituacao,
                        s("Data/Hora: ") + agora.date().toString(s("dd/MM/yyyy")) + s(" - ") + agora.time().toString(s("hh:mm:ss")),
                        s("Mensagens de Retorno"),
                        s("Mensagem de Erro: ") + v("_out_codigo_retorno") + s(" - ") + v("_out_msg_retorno")}});
}

bool TFrmNFSeSiappa::EnviodeRPS(int iCodRps)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap rps = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_RPS_SIAPPA WHERE CM_COD_RPS_SIAPPA = ?"), {iCodRps});
    if (rps.isEmpty())
        return false;
    const QString situ = rps.value(s("CM_SITU_RPS")).toString().trimmed();
    // An issued or cancelled RPS is never sent again.
    if (situ == Codigo(TSituacaoRps::Emitido) || situ == Codigo(TSituacaoRps::Cancelado)) {
        m_msg.Aviso(s("Essa NFS-e já foi emitida, portanto, não pode ser enviada novamente."), kAviso);
        return false;
    }
    m_janelas.Progresso(s("ENVIANDO LOTE RPS"));
    const QVariantMap cli =
        Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {rps.value(s("CM_COD_CLI")).toInt()});
    auto c = [&](const char* col) { return cli.value(QString::fromLatin1(col)).toString(); };
    QString nome = c("CM_RAZ_SOC"), documento = c("CM_CNPJ_CLI");
    if (rps.value(s("CM_COD_SEG")).toInt() > 0) {
        const QVariantMap seg =
            Sql::PrimeiraLinha(db, s("SELECT CM_NOM_SEG, CM_CNPJ FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {rps.value(s("CM_COD_SEG"))});
        nome = seg.value(s("CM_NOM_SEG")).toString();
        documento = seg.value(s("CM_CNPJ")).toString();
    }
    bool okMun = false;
    const int iMunCli = c("CM_COD_MUN").trimmed().toInt(&okMun);
    const QString cidade =
        okMun ? Sql::Primeiro(db, s("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {iMunCli}).toString() : QString();
    QString email;
    if (m_cfg.value(s("CM_OPC_ENVIO_EMAIL")).toString().trimmed() == QLatin1String("S"))
        email = !c("CM_MAIL_CLI").trimmed().isEmpty() ? c("CM_MAIL_CLI").trimmed() : c("CM_MAIL_SPED").trimmed();

    // The row is taken before its pre-note is chosen: of two stations (or two clicks) only one
    // sends it, and an RPS issued meanwhile never has another pre-note written on it. Every way
    // out short of an issued note gives it back.
    const QString pr = Codigo(TSituacaoRps::Preparado), ev = Codigo(TSituacaoRps::Enviado);
    if (!MudancaRpsNFSe::Toma(db, TabelasRpsNFSe::kSiappa, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSiappa, TTransicaoRpsNFSe::Toma), m_msg, MudancaRpsNFSe::kJaEnviado,
                              [this] { m_janelas.FimProgresso(); }))
        return false;
    struct TDevolve {
        QSqlDatabase db;
        QVariant chave;
        bool bAtivo = true;
        ~TDevolve()
        {
            if (!bAtivo)
                return;
            try {
                MudancaRpsNFSe::Grava(db, TabelasRpsNFSe::kSiappa, chave, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSiappa, TTransicaoRpsNFSe::Devolucao));
            } catch (const TErroBanco&) {
                // The row stays taken: a consult of the pre-note tells its state.
            }
        }
    } devolve{db, iCodRps};

    QVariantMap pre;
    try {
        if (!reserva(iCodRps, pre)) {
            m_janelas.FimProgresso();
            m_msg.Aviso(s("Não há pré-nota disponível para emitir a NFS-e.\rCarregue um novo arquivo de pré-notas nas "
                          "configurações da NFS-e."),
                        kAviso);
            return false;
        }
    } catch (const TErroBanco& e) {
        m_janelas.FimProgresso();
        m_msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    const QString codPre = pre.value(s("CODVALIDACAO")).toString();
    const FamiliaSiappa::TCampos campos = {
        {s("ws_001_in_prest_insc_seq"), inteiro(m_cfg.value(s("CM_INSC_SEQ")))},
        {s("ws_001_in_prest_cnpj"), m_cfg.value(s("CM_USUARIO")).toString()},
        {s("ws_001_in_pnfse_senha"), m_sSenha},
        {s("ws_001_in_pnfse_bloco_seq"), pre.value(s("BLOCO")).toString()},
        {s("ws_001_in_pnfse_det_seq"), inteiro(pre.value(s("PREDETSEQ")))},
        {s("ws_001_in_pnfse_det_cod_val"), codPre},
        {s("ws_001_in_tom_nat"), Texto::LimpaString(documento).trimmed().size() < 12 ? s("F") : s("J")},
        {s("ws_001_in_tom_cpf_cnpj"), c("CM_CNPJ_CLI")},
        {s("ws_001_in_tom_nome_rso"), FamiliaSiappa::LimpaNome(nome)},
        {s("ws_001_in_tom_end_log_tip"), c("CM_TIP_END")},
        {s("ws_001_in_tom_end_log_des"), c("CM_END_CLI")},
        {s("ws_001_in_tom_end_nro"), c("CM_NUM_END")},
        {s("ws_001_in_tom_end_compl"), c("CM_COM_PLE")},
        {s("ws_001_in_tom_end_bairro"), c("CM_BAI_CLI")},
        {s("ws_001_in_tom_end_cidade"), cidade},
        {s("ws_001_in_tom_end_uf"), c("CM_UF_CLI")},
        {s("ws_001_in_tom_end_cep"), c("CM_CEP_CLI")},
        {s("ws_001_in_tom_e_mail"), email},
        {s("ws_001_in_nfse_cod_atividade"), inteiro(rps.value(s("CM_COD_ATIVIDADE")))},
        {s("ws_001_in_nfse_desc_resumida"), FamiliaSiappa::LimpaResumo(rps.value(s("CM_DESC_RESUMIDA")).toString())},
        {s("ws_001_in_nfse_desc_detalhada"), FamiliaSiappa::LimpaDescricao(rps.value(s("CM_DESC_DET")).toString())},
        {s("ws_001_in_nfse_valor_bruto"), FamiliaSiappa::Valor(TCentavos::DeColuna(rps.value(s("CM_VAL_BRUTO"))))},
        {s("ws_001_in_nfse_valor_deducoes"), FamiliaSiappa::Valor(TCentavos::DeColuna(rps.value(s("CM_VAL_DEDU"))))},
        {s("ws_001_in_nfse_local_retencao"), rps.value(s("CM_LOCAL_RETENCAO")).toString()},
        {s("ws_001_in_nfse_aliquota_aplicada"), FamiliaSiappa::Valor(TCentavos::DeColuna(rps.value(s("CM_ALIQUOTA_APLICADA"))))},
        {s("ws_001_in_nfse_opcao_envio_e_mail"), rps.value(s("CM_OPC_ENVIO_EMAIL")).toString()},
        {s("ws_001_in_opcao_execucao"), m_cfg.value(s("CM_AMB_ENT")).toString()},
    };
    const QString envelope = FamiliaSiappa::Envelope(s("ws_gera_nfse_x_pnfse"), s("Sdt_ws_001_in_gera_nfse_x_pnfse"), campos);
    const QString guardado = semSenha(envelope, s("ws_001"));
    m_ultimo = guardado.toUtf8();
    copia(FamiliaSiappa::NomeSeguro(codPre) + s("-CODVALID.XML"), guardado);
    grava(s("UPDATE TAB_RPS_SIAPPA SET CM_XML = ? WHERE CM_COD_RPS_SIAPPA = ?"), {guardado.toUtf8(), iCodRps});

    QString resp;
    if (!posta(s("gera"), envelope, resp)) {
        // A request that may have reached the provider keeps the row sent (and its pre-note
        // reserved) for the consult: it may be issued.
        if (m_requisicaoEnviada)
            devolve.bAtivo = false;
        return false;
    }
    copia(s("RETORNOENVIOLOTE-") + FamiliaSiappa::NomeSeguro(codPre) + s(".XML"), resp);
    auto v = [&](const char* campo) { return FamiliaBetha::Desescapa(FamiliaSiappa::ValorNode(QLatin1String(campo), resp)); };
    if (v("ws_001_out_status_retorno") != QLatin1String("S")) {
        falha(s("ENVIO DE NFS-e"), s("FALHA NO ENVIO"), s("ws_001"), resp);
        return false;
    }
    // Issued at the provider: the state, the code and the link are stored whatever else reads, and
    // over prepared or sent, whichever a consult at another station gave the row meanwhile.
    devolve.bAtivo = false;
    bool bNumeros = true;
    const QVariant num = numero(v("ws_001_out_nfse_numero"), bNumeros);
    const QVariant especie = numero(v("ws_001_out_nfse_codigo_especie"), bNumeros);
    const QVariant atividade = numero(v("ws_001_out_nfse_codigo_atividade"), bNumeros);
    const QVariant mes = numero(v("ws_001_out_nfse_mes_p_a"), bNumeros);
    const QVariant ano = numero(v("ws_001_out_nfse_ano_p_a"), bNumeros);
    const QDateTime agora = m_p.DataHoraServidor();
    const QString url = urlWeb(v("ws_001_out_nfse_url_emissao"));
    try {
        TUnitOfWork u(db);
        // A note cancelled meanwhile stays cancelled.
        MudancaRpsNFSe::Muda(db, TabelasRpsNFSe::kSiappa, iCodRps,
                             MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSiappa, TTransicaoRpsNFSe::Emissao,
                              {s("CM_DAT_EMI = ?"), s("CM_HOR_EMI = ?"), s("CM_RET_NUMERO = ?"), s("CM_RET_COD_ESPECIE = ?"),
                               s("CM_RET_COD_VALIDACAO = ?"), s("CM_RET_COD_ATIVIDADE = ?"), s("CM_RET_MES_PA = ?"), s("CM_RET_DET_ANO_PA = ?"),
                               s("CM_RET_TIPO_COBRANCA = ?"), s("CM_RET_TIPO_RECOLHIMENTO = ?"), s("CM_RET_GUIA_RECOLHIMENTO = ?"),
                               s("CM_URL_NFSE = ?")},
                              {agora.date(), agora.time().toString(s("hh:mm:ss")), num, especie, v("ws_001_out_nfse_codigo_validacao").left(10),
                               atividade, mes, ano, v("ws_001_out_nfse_tipo_cobranca").left(1), v("ws_001_out_nfse_tipo_recolhimento").left(65),
                               v("ws_001_out_nfse_guia_recolhimento").left(60), url.left(500)}));
        ExecutaComando(db,
                       s("UPDATE TAB_PRE_NOTA_SIAPPA SET CM_UTI_LIZA_DA = 'S', CM_PRE_DET_NUMERO = COALESCE(?, CM_PRE_DET_NUMERO), "
                         "CM_PRE_DET_ESPECIE = COALESCE(?, CM_PRE_DET_ESPECIE), CM_PRE_DET_ATIVIDADE = COALESCE(?, CM_PRE_DET_ATIVIDADE), "
                         "CM_PRE_DET_MES_PA = COALESCE(?, CM_PRE_DET_MES_PA), CM_PRE_DET_ANO_PA = COALESCE(?, CM_PRE_DET_ANO_PA) "
                         "WHERE CM_PRE_DET_COD_VALIDACAO = ?"),
                       {num, especie, atividade, mes, ano, codPre});
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(s("A NFS-e foi emitida, mas não foi possível gravá-la: ") + e.Mensagem()
                        + s("\rConsulte a NFS-e pela lista de NFS-e antes de emiti-la novamente."),
                    kAviso);
        return false;
    }
    if (!bNumeros)
        m_msg.Aviso(s("A NFS-e foi emitida, mas um dos números informados pelo provedor não pôde ser lido. "
                      "Consulte a NFS-e no site da prefeitura."),
                    kAviso);
    m_janelas.Retorno({s("ENVIO DE NFS-e"),
                       {s("Número da NFS-e: ") + v("ws_001_out_nfse_numero"), s("Situação: NFS-e EMITIDA"),
                        s("Código de Verificação: ") + v("ws_001_out_nfse_codigo_validacao"),
                        s("Link da NFS-e: ") + v("ws_001_out_nfse_url_emissao"), s("Data/Hora: ") + v("ws_001_out_nfse_data_hora")}});
    return true;
}

QString TFrmNFSeSiappa::ConsultaRPS(int iCodRps)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap rps = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_RPS_SIAPPA WHERE CM_COD_RPS_SIAPPA = ?"), {iCodRps});
    if (rps.isEmpty())
        return kFalha;
    m_janelas.Progresso(s("CONSULTANDO NFS-E"));
    // An RPS whose reply was lost has no returned code yet: its reserved pre-note finds it.
    QString cod = rps.value(s("CM_RET_COD_VALIDACAO")).toString().trimmed();
    if (cod.isEmpty())
        cod = rps.value(s("CM_NFSE_DET_COD_VAL")).toString().trimmed();
    const QVariantMap pre =
        Sql::PrimeiraLinha(db, s("SELECT CM_CAB_BLOCO, CM_PRE_DET_SEQ FROM TAB_PRE_NOTA_SIAPPA WHERE CM_PRE_DET_COD_VALIDACAO = ?"), {cod});
    const QString envelope = FamiliaSiappa::Envelope(s("ws_consulta_nfse_x_pnfse"), s("Sdt_ws_003_in_cons_nfse_x_pnfse"),
                                      {{s("ws_003_in_prest_insc_seq"), inteiro(m_cfg.value(s("CM_INSC_SEQ")))},
                                       {s("ws_003_in_prest_cnpj"), m_cfg.value(s("CM_USUARIO")).toString()},
                                       {s("ws_003_in_pnfse_senha"), m_sSenha},
                                       {s("ws_003_in_pnfse_bloco_seq"), pre.value(s("CM_CAB_BLOCO")).toString()},
                                       {s("ws_003_in_pnfse_det_seq"), inteiro(pre.value(s("CM_PRE_DET_SEQ")))},
                                       {s("ws_003_in_pnfse_det_cod_val"), cod},
                                       {s("ws_003_in_nfse_opcao_envio_e_mail"), rps.value(s("CM_OPC_ENVIO_EMAIL")).toString()}});
    m_ultimo = semSenha(envelope, s("ws_003")).toUtf8();
    copia(s("CONSUL-") + FamiliaSiappa::NomeSeguro(cod) + s(".XML"), QString::fromUtf8(m_ultimo));
    QString resp;
    if (!posta(s("consulta"), envelope, resp))
        return kFalha;
    copia(s("RETORNOCONSUL-") + FamiliaSiappa::NomeSeguro(cod) + s(".XML"), resp);
    auto v = [&](const char* campo) { return FamiliaBetha::Desescapa(FamiliaSiappa::ValorNode(QLatin1String(campo), resp)); };
    if (v("ws_003_out_status_retorno") != QLatin1String("S")) {
        falha(s("CONSULTA DE NFS-e"), s("FALHA NA CONSULTA"), s("ws_003"), resp);
        return kFalha;
    }
    const QString numRow = inteiro(rps.value(s("CM_RET_NUMERO")));
    if (!v("ws_003_out_nfse_dth_cancelamento").trimmed().isEmpty()) {
        // The provider's answer, whatever state the row is in.
        MudancaRpsNFSe::Grava(db, TabelasRpsNFSe::kSiappa, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSiappa, TTransicaoRpsNFSe::Cancelamento));
        m_janelas.Retorno({s("CANCELAMENTO DE NFS-e"),
                           {s("Número da NFS-e: ") + numRow, s("Situação: NFS-e CANCELADA"),
                            s("Código de Verificação: ") + rps.value(s("CM_RET_COD_VALIDACAO")).toString()}});
        return kCancelada;
    }
    bool bNumeros = true;
    const QVariant num = numero(v("ws_003_out_nfse_numero"), bNumeros);
    const QString codRet = v("ws_003_out_nfse_codigo_validacao").left(10);
    const QDateTime agora = m_p.DataHoraServidor();
    try {
        TUnitOfWork u(db);
        // A note cancelled meanwhile stays cancelled.
        MudancaRpsNFSe::Muda(db, TabelasRpsNFSe::kSiappa, iCodRps,
                             MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSiappa, TTransicaoRpsNFSe::Emissao,
                              {s("CM_DAT_EMI = ?"), s("CM_HOR_EMI = ?"), s("CM_RET_NUMERO = COALESCE(?, CM_RET_NUMERO)"),
                               s("CM_RET_COD_VALIDACAO = COALESCE(NULLIF(CAST(? AS VARCHAR(10)), ''), CM_RET_COD_VALIDACAO)"),
                               s("CM_URL_NFSE = COALESCE(NULLIF(CAST(? AS VARCHAR(500)), ''), CM_URL_NFSE)")},
                              {agora.date(), agora.time().toString(s("hh:mm:ss")), num, codRet, urlWeb(v("ws_003_out_nfse_url_emissao")).left(500)}));
        ExecutaComando(db,
                       s("UPDATE TAB_PRE_NOTA_SIAPPA SET CM_UTI_LIZA_DA = 'S', CM_PRE_DET_NUMERO = COALESCE(?, CM_PRE_DET_NUMERO) "
                         "WHERE CM_PRE_DET_COD_VALIDACAO = ?"),
                       {num, codRet});
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
        return kFalha;
    }
    if (!bNumeros)
        m_msg.Aviso(s("A NFS-e está emitida, mas o número informado pelo provedor não pôde ser lido."), kAviso);
    m_janelas.Retorno({s("CONSULTA DE NFS-e"),
                       {s("Número da NFS-e: ") + v("ws_003_out_nfse_numero"), s("Situação: NFS-e EMITIDA"),
                        s("Código de Verificação: ") + v("ws_003_out_nfse_codigo_validacao"),
                        s("Link da NFS-e: ") + v("ws_003_out_nfse_url_emissao"), s("Data/Hora: ") + v("ws_003_out_nfse_data_hora")}});
    return kEmitidaSiappa;
}

QString TFrmNFSeSiappa::CancelarNFSe(int iCodRps)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap rps = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_RPS_SIAPPA WHERE CM_COD_RPS_SIAPPA = ?"), {iCodRps});
    if (rps.isEmpty())
        return kFalha;
    // Read again here: a grid row another station cancelled since is not sent a second time.
    if (rps.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_msg.Aviso(s("Essa NFS-e foi cancelada ou alterada em outra estação. Consulte a situação antes de cancelá-la."), kAviso);
        return kFalha;
    }
    m_janelas.Progresso(s("CANCELANDO NFS-E"));
    auto r = [&](const char* col) { return rps.value(QString::fromLatin1(col)); };
    const QString cod = r("CM_NFSE_DET_COD_VAL").toString().trimmed();
    const QString envelope = FamiliaSiappa::Envelope(s("ws_cancela_nfse_x_pnfse"), s("Sdt_ws_002_in_canc_nfse_x_pnfse"),
                                      {{s("ws_002_in_prest_insc_seq"), inteiro(m_cfg.value(s("CM_INSC_SEQ")))},
                                       {s("ws_002_in_prest_cnpj"), m_cfg.value(s("CM_USUARIO")).toString()},
                                       {s("ws_002_in_pnfse_senha"), m_sSenha},
                                       {s("ws_002_in_pnfse_bloco_seq"), inteiro(r("CM_NFSE_BLOCO_SEQ"))},
                                       {s("ws_002_in_pnfse_det_seq"), inteiro(r("CM_NFSE_DET_SEQ"))},
                                       {s("ws_002_in_pnfse_det_cod_val"), cod},
                                       {s("ws_002_in_nfse_numero"), inteiro(r("CM_RET_NUMERO"))},
                                       {s("ws_002_in_nfse_codigo_especie"), inteiro(r("CM_RET_COD_ESPECIE"))},
                                       {s("ws_002_in_nfse_cod_atividade"), inteiro(r("CM_RET_COD_ATIVIDADE"))},
                                       {s("ws_002_in_nfse_codigo_validacao"), r("CM_RET_COD_VALIDACAO").toString()},
                                       {s("ws_002_in_nfse_mes_p_a"), inteiro(r("CM_RET_MES_PA"))},
                                       {s("ws_002_in_nfse_ano_p_a"), inteiro(r("CM_RET_DET_ANO_PA"))},
                                       {s("ws_002_in_opcao_execucao"), m_cfg.value(s("CM_AMB_ENT")).toString()}});
    m_ultimo = semSenha(envelope, s("ws_002")).toUtf8();
    copia(s("CANCELAR-") + FamiliaSiappa::NomeSeguro(cod) + s(".XML"), QString::fromUtf8(m_ultimo));
    QString resp;
    if (!posta(s("cancela"), envelope, resp))
        return kFalha;
    copia(s("RETORNOCANCELAR-") + FamiliaSiappa::NomeSeguro(cod) + s(".XML"), resp);
    if (FamiliaBetha::Desescapa(FamiliaSiappa::ValorNode(s("ws_002_out_status_retorno"), resp)) != QLatin1String("S")) {
        falha(s("CANCELAMENTO DE NFS-e"), s("FALHA NO CANCELAMENTO"), s("ws_002"), resp);
        return kFalha;
    }
    MudancaRpsNFSe::Grava(db, TabelasRpsNFSe::kSiappa, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kSiappa, TTransicaoRpsNFSe::Cancelamento));
    m_janelas.Retorno({s("CANCELAMENTO DE NFS-e"),
                       {s("Número da NFS-e: ") + inteiro(r("CM_RET_NUMERO")), s("Situação: NFS-e CANCELADA"),
                        s("Código de Verificação: ") + r("CM_RET_COD_VALIDACAO").toString()}});
    return kCancelada;
}

void TFrmNFSeSiappa::ChamaImpressao(const QString& sURL, bool bNavegador)
{
    // Only an address of the web is opened: the link came in a reply.
    const QString url = urlWeb(sURL);
    if (url.isEmpty()) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return;
    }
    if (bNavegador) {
        if (!m_janelas.AbreNavegador(QUrl(url)))
            m_msg.Aviso(s("Não foi possível abrir o browser(navegador)."), kAviso);
        return;
    }
    if (MostraPagina)
        MostraPagina(url);
    else
        Janelas::AbreModal(s("TFrmImpNFSE"), m_p, nullptr, {{"sURL", url}});
}
