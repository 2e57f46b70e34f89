#include "fiscal/nfse/AcessorNFSe.h"

#include "context/ClienteHttp.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"
#include "fiscal/nfse/IpmNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace FamiliaAcessor {

QString CalculaHashTexto(const QString& sTexto, bool bSha1)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(sTexto.toLatin1(), bSha1 ? QCryptographicHash::Sha1 : QCryptographicHash::Md5).toHex());
}

QString EscapaPayload(const QString& sPayload)
{
    QString t = FamiliaBetha::RemoveAcentosXML(sPayload);
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    t.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return t;
}

QByteArray Envelope(const QString& sOperacao, const QString& sUsuario, const QString& sSenha, const QString& sPayload)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:nfse=\"nfse\"><soapenv:Header/><soapenv:Body><nfse:Nfse.Execute>")
            + FamiliaBetha::Elemento(QStringLiteral("nfse:Operacao"), sOperacao) + FamiliaBetha::Elemento(QStringLiteral("nfse:Usuario"), sUsuario)
            + FamiliaBetha::Elemento(QStringLiteral("nfse:Senha"), CalculaHashTexto(sSenha, false)) + QStringLiteral("<nfse:Webxml>")
            + EscapaPayload(sPayload) + QStringLiteral("</nfse:Webxml></nfse:Nfse.Execute></soapenv:Body></soapenv:Envelope>\r\n"))
        .toUtf8();
}

QString LeResposta(const QByteArray& corpo)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(corpo);
    if (utf8.hasError())
        t = QString::fromLatin1(corpo);
    return FamiliaBetha::Desescapa(t);
}

TRespostaAcessor Interpreta(const QString& sResposta)
{
    TRespostaAcessor r;
    auto v = [&](const char* tag) { return FamiliaBetha::Desescapa(FamiliaIpm::LerCaminhoXMLIPM(QString::fromLatin1(tag), sResposta)).trimmed(); };
    // Every error the reply names, and a SOAP fault.
    for (const char* tag : {"ERRO", "faultstring"}) {
        const QString aberta = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
        QString resto = sResposta;
        for (qsizetype p = resto.indexOf(aberta); p >= 0; p = resto.indexOf(aberta)) {
            resto = resto.mid(p);
            const QString e = FamiliaIpm::LerCaminhoXMLIPM(QString::fromLatin1(tag), resto).trimmed();
            if (!e.isEmpty())
                r.erros << FamiliaBetha::Desescapa(e);
            resto = resto.mid(aberta.size());
        }
    }
    r.sProtocolo = v("PROTOCOLO");
    r.sNumero = v("NUMERONOTA");
    r.sCodigo = v("CODIGOVERIFICACAO");
    r.sLink = v("LINK");
    return r;
}

QString PayloadConsultaLote(const QString& sNumLote, const QString& sInscricao, const QString& sSequencia)
{
    QString x = QStringLiteral("<NFSE><IDENTIFICACAO>") + FamiliaBetha::Elemento(QStringLiteral("INSCRICAO"), sInscricao) + FamiliaBetha::Elemento(QStringLiteral("LOTE"), sNumLote);
    if (!sSequencia.isNull())
        x += FamiliaBetha::Elemento(QStringLiteral("SEQUENCIA"), sSequencia);
    return x + QStringLiteral("</IDENTIFICACAO></NFSE>");
}

QString EnderecoServico()
{
    QString base = Instalacao::Config(QStringLiteral("NFSe/Acessor/Endereco")).toString().trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QLatin1String("://")))
        base = QStringLiteral("https://") + base;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/issonline/servlet/anfse?wsdl");
}

} // namespace FamiliaAcessor


TFrmNFseAcessorPublico::TFrmNFseAcessorPublico(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

QString TFrmNFseAcessorPublico::PayloadEnvio(int iCodRPS)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap cfg = TCfgNFSeFamilia::Le(m_p, "TAB_CFG_NFSE_ACESSOR");
    const QVariantMap r = Sql::PrimeiraLinha(db, QStringLiteral("SELECT * FROM TAB_RPS_ACESSOR WHERE CM_COD_RPS_ACESSOR = ?"), {iCodRPS});
    const QVariantMap c = Sql::PrimeiraLinha(db, QStringLiteral("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {r.value(QStringLiteral("CM_COD_CLI"))});
    auto t = [&](const QVariantMap& m, const char* col) { return m.value(QString::fromLatin1(col)).toString().trimmed(); };
    auto e = [](const char* tag, const QString& v) { return FamiliaBetha::Elemento(QString::fromLatin1(tag), v); };
    auto d = [&](const char* tag, const char* col) { return e(tag, FamiliasSimplesNFSe::Numero(TCentavos::DeColuna(r.value(QString::fromLatin1(col))).Reais())); };
    const QDate emissao = r.value(QStringLiteral("CM_DAT_EMI")).toDate();
    QString x = QStringLiteral("<NFSE><IDENTIFICACAO>") + e("MESCOMP", emissao.toString(QStringLiteral("MM")))
                + e("ANOCOMP", emissao.toString(QStringLiteral("yyyy"))) + QStringLiteral("<INSCRICAO> ")
                + FamiliaBetha::Escapa(t(cfg, "CM_CAD_ECO")) + QStringLiteral("</INSCRICAO>") + e("VERSAO", QStringLiteral("2.00"))
                + QStringLiteral("</IDENTIFICACAO><NOTAS><NOTA>");
    x += e("LOTE", t(r, "CM_NUM_LOTE")) + e("SEQUENCIA", t(r, "CM_NUM_SEQUENCIA")) + e("RPS", t(r, "CM_NUM_RPS"))
         + e("DATAEMISSAO", emissao.toString(QStringLiteral("dd/MM/yyyy")))
         // The time of the first send, as the row keeps it.
         + e("HORAEMISSAO", t(r, "CM_HOR_EMI").isEmpty() ? QStringLiteral("00:00:00") : t(r, "CM_HOR_EMI")) + e("LOCAL", t(r, "CM_SV_PREST_MUN"));
    if (t(r, "CM_SV_PREST_MUN") == QLatin1String("F"))
        x += e("UFFORA", t(r, "CM_SV_FORA_UF")) + e("MUNICIPIOFORA", t(r, "CM_SV_FORA_COD_MUN")) + e("PAISFORA", t(r, "CM_SV_FORA_COD_PAIS"));
    x += e("SITUACAO", t(r, "CM_NAT_OPE")) + e("RETIDO", t(r, "CM_ISS_RET")) + e("ATIVIDADE", t(r, "CM_COD_ATI_VID"))
         + e("ALIQUOTAAPLICADA", FamiliasSimplesNFSe::Numero(r.value(QStringLiteral("CM_ALQ_SV")).toDouble())) + d("DEDUCAO", "CM_VAL_DEDU") + d("IMPOSTO", "CM_VAL_ISS")
         + d("RETENCAO", "CM_VAL_ISS_RET") + e("OBSERVACAO", r.value(QStringLiteral("CM_DISCR_SV")).toString());
    x += e("CPFCNPJ", t(c, "CM_CNPJ_CLI")) + e("RGIE", t(c, "CM_IE_CLI")) + e("NOMERAZAO", t(c, "CM_RAZ_SOC")) + e("NOMEFANTASIA", t(c, "CM_FAN_TAS"))
         + e("MUNICIPIO", t(c, "CM_CID_CLI")) + e("BAIRRO", t(c, "CM_BAI_CLI")) + e("CEP", t(c, "CM_CEP_CLI")) + e("PREFIXO", t(c, "CM_TIP_END"))
         + e("LOGRADOURO", t(c, "CM_LGR_DRO")) + e("COMPLEMENTO", t(c, "CM_COM_PLE")) + e("NUMERO", t(c, "CM_NUM_END"));
    x += d("PIS", "CM_VAL_PIS") + d("COFINS", "CM_VAL_COFINS") + d("INSS", "CM_VAL_INSS") + d("IR", "CM_VAL_IR") + d("CSLL", "CM_VAL_CSLL")
         + d("OUTRASRETENCOES", "CM_VAL_OUTRAS_RET");
    // Every service line of the order goes: the note's value is theirs.
    QSqlQuery l = Sql::Consulta(db, QStringLiteral("SELECT CM_DES_SOS, CM_VAL_SVS, CM_QTD_SV FROM TAB_SVC_OS WHERE CM_COD_OS = ? "
                                                   "AND COALESCE(CM_TER_CRO, 'N') = 'N' ORDER BY CM_COD_SOS"),
                                {r.value(QStringLiteral("CM_COD_OS"))});
    QString servicos;
    while (l.next())
        servicos += QStringLiteral("<SERVICO>") + e("DESCRICAO", l.value(0).toString().trimmed())
                    + e("VALORUNIT", FamiliasSimplesNFSe::Numero(TCentavos::DeColuna(l.value(1)).Reais())) + e("QUANTIDADE", FamiliasSimplesNFSe::Numero(l.value(2).toDouble()))
                    + QStringLiteral("</SERVICO>");
    if (!servicos.isEmpty())
        x += QStringLiteral("<SERVICOS>") + servicos + QStringLiteral("</SERVICOS>");
    return x + QStringLiteral("</NOTA></NOTAS></NFSE>");
}

bool TFrmNFseAcessorPublico::posta(const QString& sOperacao, const QString& sUsuario, const QString& sSenha, const QString& sPayload,
                                   const QString& sCopia, bool& bEnviado)
{
    const TFimProgressoNFSe fim{m_janelas};
    bEnviado = false;
    rtfRetWS.clear();
    const QString url = FamiliaAcessor::EnderecoServico();
    if (url.isEmpty()) {
        m_janelas.FimProgresso();
        m_msg.Aviso(s("O endereço do serviço de NFS-e Acessor Público não está configurado nesta instalação (NFSe/Acessor/Endereco)."), kAviso);
        return false;
    }
    if (QUrl(url).scheme() == QLatin1String("http")) {
        m_janelas.FimProgresso();
        if (!m_msg.Pergunta(s("Este serviço de NFS-e não usa conexão segura (https): o usuário e a senha irão sem criptografia.\r"
                              "Deseja continuar mesmo assim?"),
                            kPergunta))
            return false;
    }
    m_ultimoPedido = FamiliaAcessor::Envelope(sOperacao, sUsuario, sSenha, sPayload);
    // The copy for diagnosis carries no password digest.
    FamiliasSimplesNFSe::CopiaTeste(sCopia + QStringLiteral(".XML"),
                                    QString::fromUtf8(m_ultimoPedido)
                                        .replace(QStringLiteral("<nfse:Senha>") + FamiliaAcessor::CalculaHashTexto(sSenha, false), QStringLiteral("<nfse:Senha>"))
                                        .toUtf8());
    Http::TPedido pedido;
    pedido.url = url.toUtf8();
    pedido.corpo = m_ultimoPedido;
    pedido.cabecalhos = {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"nfseaction/ANFSE.Execute\""};
    pedido.arquivoCA = QFile::encodeName(Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed());
    pedido.tempoLimiteMs = Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 30000).toInt();
    const Http::TResposta r = Http::RequisitaSemTravar(pedido);
    bEnviado = r.bEnviado;
    m_janelas.FimProgresso();
    if (!r.ok) {
        m_msg.Aviso(s("Não foi possível comunicar com o provedor da NFS-e.\n") + (r.erro.isEmpty() ? s("HTTP %1").arg(r.status) : r.erro), kAviso);
        return false;
    }
    rtfRetWS = FamiliaAcessor::LeResposta(r.corpo);
    FamiliasSimplesNFSe::CopiaTeste(sCopia + QStringLiteral("-RETORNO.xml"), rtfRetWS.toUtf8());
    return true;
}

bool TFrmNFseAcessorPublico::guarda(int iCodRPS, const TRespostaAcessor& r, const QString& sTitulo)
{
    TRetornoNFSeZv box{sTitulo, {}};
    if (!r.Aceita()) {
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kAcessor, iCodRPS, TTransicaoRpsNFSe::Devolucao);
        box.paineis << s("Situação: FALHA NO ENVIO") << s("Mensagens de Retorno");
        if (r.erros.isEmpty())
            box.paineis << s("O provedor não confirmou o recebimento do RPS.");
        for (const QString& e : r.erros)
            box.paineis << s("Mensagem de Erro: ") + e;
        m_janelas.Retorno(box);
        return false;
    }
    if (!r.sNumero.isEmpty()) {
        bool ok = false;
        const int n = r.sNumero.toInt(&ok);
        const QUrl u(r.sLink);
        const QString link = u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")) ? r.sLink.left(500) : QString();
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kAcessor, iCodRPS, TTransicaoRpsNFSe::Emissao,
                                      {s("CM_NUM_NFSE = ?"), s("CM_URL_NFSE = ?"), s("CM_NUM_PROT = COALESCE(NULLIF(?, ''), CM_NUM_PROT)")},
                                      {ok ? QVariant(n) : QVariant(QMetaType::fromType<int>()), link, r.sProtocolo.left(50)});
        box.paineis << s("Número da NFS-e: ") + r.sNumero << s("Situação: NFS-e EMITIDA") << s("Código de Verificação: ") + r.sCodigo
                    << s("Link da NFS-e: ") + r.sLink;
    } else {
        // Only while still sent: a late answer never undoes a note another station recorded.
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kAcessor, iCodRPS, TTransicaoRpsNFSe::Recebimento, {s("CM_NUM_PROT = ?")},
                                      {r.sProtocolo.left(50)});
        box.paineis << s("Situação: LOTE RECEBIDO") << s("Protocolo: ") + r.sProtocolo;
    }
    m_janelas.Retorno(box);
    return true;
}

bool TFrmNFseAcessorPublico::EnviodeRPS(int iCodRPS)
{
    m_janelas.Progresso(QStringLiteral("ENVIANDO LOTE RPS"));
    const QVariantMap cfg = TCfgNFSeFamilia::Le(m_p, "TAB_CFG_NFSE_ACESSOR");
    const QString payload = PayloadEnvio(iCodRPS);
    const QString numero =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_RPS FROM TAB_RPS_ACESSOR WHERE CM_COD_RPS_ACESSOR = ?"), {iCodRPS}).toString().trimmed();
    const QString pr = Codigo(TSituacaoRps::Preparado), ev = Codigo(TSituacaoRps::Enviado);
    if (!MudancaRpsNFSe::Toma(m_p.DBAUTO(), TabelasRpsNFSe::kAcessor, iCodRPS, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kAcessor, TTransicaoRpsNFSe::Toma), m_msg, MudancaRpsNFSe::kJaEnviado,
                              [this] { m_janelas.FimProgresso(); }))
        return false;
    bool bEnviado = false;
    if (!posta(QStringLiteral("1"), cfg.value(QStringLiteral("CM_CNPJ")).toString().trimmed(), cfg.value(QStringLiteral("CM_SENHA")).toString(), payload,
               FamiliasSimplesNFSe::NomeSeguro(numero) + QStringLiteral("-RPS"), bEnviado)) {
        if (!bEnviado)
            MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kAcessor, iCodRPS, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kAcessor, TTransicaoRpsNFSe::Devolucao));
        return false;
    }
    return guarda(iCodRPS, FamiliaAcessor::Interpreta(rtfRetWS), s("ENVIO DE LOTE - RPS"));
}

bool TFrmNFseAcessorPublico::ConsultarLote(const QString& sNumLote, const QString& sInscricao)
{
    m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE DE RPS"));
    bool bEnviado = false;
    return posta(QStringLiteral("3"), Instalacao::Config(QStringLiteral("NFSe/Acessor/UsuarioConsulta")).toString().trimmed(),
                 Instalacao::Segredo(QStringLiteral("NFSe/Acessor/SenhaConsulta")), FamiliaAcessor::PayloadConsultaLote(sNumLote, sInscricao),
                 FamiliasSimplesNFSe::NomeSeguro(sNumLote) + QStringLiteral("-CONSULTALOTERPS"), bEnviado)
           && FamiliaAcessor::Interpreta(rtfRetWS).erros.isEmpty();
}

bool TFrmNFseAcessorPublico::ConsultarLoteSequencia(const QString& sNumLote, const QString& sSeguencia, const QString& sInscricao)
{
    m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE DE RPS"));
    bool bEnviado = false;
    return posta(QStringLiteral("3"), Instalacao::Config(QStringLiteral("NFSe/Acessor/UsuarioConsulta")).toString().trimmed(),
                 Instalacao::Segredo(QStringLiteral("NFSe/Acessor/SenhaConsulta")), FamiliaAcessor::PayloadConsultaLote(sNumLote, sInscricao, sSeguencia),
                 FamiliasSimplesNFSe::NomeSeguro(sNumLote) + QStringLiteral("-CONSULTALOTERPSSEQ"), bEnviado)
           && FamiliaAcessor::Interpreta(rtfRetWS).erros.isEmpty();
}

QString TFrmNFseAcessorPublico::AtualizaPelaConsulta(int iCodRPS)
{
    const QVariantMap r = Sql::PrimeiraLinha(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_LOTE, CM_NUM_SEQUENCIA, CM_SITU_RPS FROM TAB_RPS_ACESSOR "
                                                                           "WHERE CM_COD_RPS_ACESSOR = ?"),
                                             {iCodRPS});
    const QString cadastro = TCfgNFSeFamilia::Le(m_p, "TAB_CFG_NFSE_ACESSOR").value(QStringLiteral("CM_CAD_ECO")).toString().trimmed();
    ConsultarLoteSequencia(r.value(QStringLiteral("CM_NUM_LOTE")).toString().trimmed(), r.value(QStringLiteral("CM_NUM_SEQUENCIA")).toString().trimmed(),
                           cadastro);
    if (rtfRetWS.isEmpty())
        return {};
    const TRespostaAcessor resp = FamiliaAcessor::Interpreta(rtfRetWS);
    if (!resp.erros.isEmpty() || !resp.sNumero.isEmpty())
        guarda(iCodRPS, resp, s("CONSULTA DE LOTE - RPS"));
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_SITU_RPS FROM TAB_RPS_ACESSOR WHERE CM_COD_RPS_ACESSOR = ?"), {iCodRPS})
        .toString()
        .trimmed();
}

bool TFrmNFseAcessorPublico::ChamaImpressao(const QString& sURL)
{
    const QUrl u(sURL.trimmed());
    if (!u.isValid() || (u.scheme() != QLatin1String("https") && u.scheme() != QLatin1String("http"))) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return false;
    }
    if (MostraPagina)
        return MostraPagina(u.toString());
    return Janelas::AbreModal(QStringLiteral("TFrmImpNFSE"), m_p, nullptr, {{"sURL", u.toString()}}) >= 0;
}
