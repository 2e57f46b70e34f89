#include "fiscal/nfse/IpmNFSe.h"

#include "context/ClienteHttp.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

namespace FamiliaIpm {

QString LerCaminhoXMLIPM(const QString& sCaminho, const QString& sXML)
{
    const QStringList nomes = sCaminho.split(QLatin1Char('|'));
    QString t = sXML;
    for (int i = 0; i + 1 < nomes.size(); ++i) {
        const qsizetype p = t.indexOf(QLatin1Char('<') + nomes[i]);
        if (p >= 0)
            t = t.mid(p);
        const qsizetype f = t.indexOf(QLatin1String("</") + nomes[i] + QLatin1Char('>'));
        t = f < 0 ? QString() : t.left(f + 1);
    }
    const QString tag = QLatin1Char('<') + nomes.last() + QLatin1Char('>');
    const qsizetype p = t.indexOf(tag);
    if (p < 0 || t.mid(p + tag.size()).trimmed().isEmpty())
        return {};
    QString r = t.mid(p).trimmed();
    r = r.mid(r.indexOf(QLatin1Char('>')) + 1);
    const qsizetype f = r.indexOf(QLatin1String("</"));
    return f < 0 ? r : r.left(f);
}

QString RemoveAcentosIPM(const QString& sTexto) { return FamiliaBetha::RemoveAcentosXML(sTexto); }

QString TipoPessoa(const QString& sCpfCnpj) { return Texto::LimpaString(sCpfCnpj).remove(QLatin1Char(' ')).size() < 12 ? s("F") : s("J"); }

namespace {

QString grupo(const char* nome, const QString& conteudo)
{
    return QLatin1Char('<') + QLatin1String(nome) + QLatin1Char('>') + conteudo + QLatin1String("</") + QLatin1String(nome)
           + QLatin1Char('>');
}

QString e(const char* tag, const QString& v) { return FamiliaBetha::Elemento(QString::fromLatin1(tag), v); }
QString n(const char* tag, double d) { return FamiliaBetha::Elemento(QString::fromLatin1(tag), FamiliasSimplesNFSe::Numero(d)); }

QString documento(const QString& corpo)
{
    return RemoveAcentosIPM(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><nfse>") + corpo + QStringLiteral("</nfse>"));
}

} // namespace

QString DocumentoEmissao(const TEmissaoIpm& r, const QString& sData, const QString& sHora)
{
    QString x = grupo("rps", e("nro_recibo_provisorio", r.sNumRps) + e("serie_recibo_provisorio", r.sSerie)
                                 + e("data_emissao_recibo_provisorio", sData) + e("hora_emissao_recibo_provisorio", sHora));
    x += grupo("nf", n("valor_total", r.dValorSv) + n("valor_desconto", r.dDescCond + r.dDescIncond) + n("valor_ir", r.dIR)
                         + n("valor_inss", r.dInss) + n("valor_contribuicao_social", r.dCsll) + n("valor_pis", r.dPis)
                         + n("valor_cofins", r.dCofins) + e("observacao", r.sObservacao));
    x += grupo("prestador", e("cpfcnpj", r.sCnpjEmpresa) + e("cidade", r.sMunEmpresa));
    x += grupo("tomador", e("tipo", TipoPessoa(r.sCpfCnpjCli)) + e("cpfcnpj", r.sCpfCnpjCli) + e("ie", r.sIECli)
                              + e("nome_razao_social", r.sNomeCli) + e("logradouro", r.sEndCli) + e("email", r.sEmail)
                              + e("numero_residencia", r.sNumEndCli) + e("complemento", r.sCompleCli) + e("bairro", r.sBaiCli)
                              + e("cidade", r.sMunCli) + e("cep", r.sCepCli));
    x += grupo("itens", grupo("lista", e("codigo_local_prestacao_servico", r.sMunLocal.trimmed().isEmpty() ? r.sMunEmpresa : r.sMunLocal)
                                           + e("codigo_item_lista_servico", r.sItemLista)
                                           + e("descritivo", r.sDescricao) + n("aliquota_item_lista_servico", r.dAliquota)
                                           + e("situacao_tributaria", r.sSituacaoTrib) + n("valor_tributavel", r.dBase)
                                           + n("valor_deducao", r.dDeducao) + n("valor_issrf", r.dIssRet)
                                           + e("tributa_municipio_prestador", r.sTribMunPrest)));
    return documento(x);
}

QString DocumentoCancelamento(const TCancelamentoIpm& c)
{
    QString x = grupo("nf", e("numero", c.sNumNFSe) + e("situacao", c.sSituacao) + n("valor_total", c.dValorSv) + e("observacao", c.sMotivo));
    x += grupo("prestador", e("cpfcnpj", c.sCnpjEmpresa) + e("cidade", c.sMunicipio));
    x += grupo("tomador", e("tipo", TipoPessoa(c.sCpfCnpjCli)));
    x += grupo("itens", grupo("lista", e("tributa_municipio_prestador", c.sTribMunPrest)
                                           + e("codigo_local_prestacao_servico", c.sMunLocal.trimmed().isEmpty() ? c.sMunicipio : c.sMunLocal)
                                           + e("codigo_item_lista_servico", c.sItemLista) + e("descritivo", c.sDescricao)
                                           + n("aliquota_item_lista_servico", c.dAliquota) + e("situacao_tributaria", c.sSituacaoTrib)
                                           + n("valor_tributavel", c.dBase)));
    return documento(x);
}

QString DocumentoConsultaCodigo(const QString& sCodigo) { return documento(grupo("pesquisa", e("codigo_autenticidade", sCodigo))); }

QString DocumentoConsultaNumero(const QString& sNumero, const QString& sSerie, const QString& sCadastro)
{
    return documento(grupo("pesquisa", e("numero", sNumero) + e("serie", sSerie) + e("cadastro", sCadastro)));
}

QString EnderecoUpload()
{
    QString base = Instalacao::Config(QStringLiteral("NFSe/IPM/Endereco")).toString().trimmed();
    if (base.isEmpty())
        return {};
    // A host without a scheme goes over TLS.
    if (!base.contains(QLatin1String("://")))
        base = QStringLiteral("https://") + base;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + kCaminhoUpload;
}

} // namespace FamiliaIpm


namespace {

QString valorIpm(const QString& caminho, const QString& xml) { return FamiliaBetha::Desescapa(FamiliaIpm::LerCaminhoXMLIPM(caminho, xml)); }

QString textoRespostaIpm(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8(b);
    if (utf8.hasError())
        t = QString::fromLatin1(b);
    return t;
}

// Only an address of the web is kept for opening later.
QString urlWebIpm(const QString& sUrl)
{
    const QUrl u(sUrl.trimmed());
    return u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")) ? sUrl.trimmed().left(500) : QString();
}

} // namespace

TNFSeIpm::TNFSeIpm(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

void TNFSeIpm::CarregaConfiguracoes()
{
    const QVariantMap cfg = TCfgNFSeFamilia::Le(m_p, "TAB_CFG_NFSE_IPM");
    sLogin = cfg.value(QStringLiteral("CM_CNPJ")).toString().trimmed();
    sSenha = cfg.value(QStringLiteral("CM_SENHA")).toString();
}

// The provider's answer on its row: it cannot be asked for again (the city is consulted by the
// note's number or code, which only this answer gives), so a server restart that cuts the write
// only delays it.
void TNFSeIpm::grava(int iCodRps, const TMudancaRpsNFSe& m)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork::GravaAtravesDoCorte(db, [&] {
        // A late answer never undoes what another station recorded (a cancel is final at the city).
        if (MudancaRpsNFSe::Muda(db, TabelasRpsNFSe::kIpm, iCodRps, m) == 0 && !m.sPara.isEmpty())
            MudancaRpsNFSe::RegistraRecusa(m_p, TabelasRpsNFSe::kIpm, iCodRps, s("resposta do provedor"), m.sPara);
    });
}

QString TNFSeIpm::dataHora(const QString& sSeparador)
{
    const QDateTime agora = m_p.DataHoraServidor();
    return agora.date().toString(QStringLiteral("dd/MM/yyyy")) + sSeparador + agora.time().toString(QStringLiteral("hh:mm:ss"));
}

bool TNFSeIpm::envia(const QString& sDocumento, const QString& sArquivo, const QString& sNaoEncontrada, QString& sResposta, bool& bEnviado)
{
    const TFimProgressoNFSe fim{m_janelas};
    bEnviado = false;
    m_ultimoDocumento = sDocumento.toLatin1();
    m_ultimoArquivo = sArquivo;
    const QString url = FamiliaIpm::EnderecoUpload();
    if (url.isEmpty()) {
        m_janelas.FimProgresso();
        m_msg.Aviso(s("O endereço do serviço de NFS-e IPM não está configurado nesta instalação (NFSe/IPM/Endereco)."), kAviso);
        return false;
    }
    // The password goes in the form: over plain http only when the user says so.
    if (QUrl(url).scheme() == QLatin1String("http")) {
        m_janelas.FimProgresso();
        if (!m_msg.Pergunta(s("Este serviço de NFS-e não usa conexão segura (https): o usuário e a senha irão sem criptografia.\r"
                              "Deseja continuar mesmo assim?"),
                            kPergunta))
            return false;
    }
    // The work file stays in the program's NFSE folder, as the provider's support asks for it.
    QDir().mkpath(Instalacao::Arquivo(QStringLiteral("NFSE")));
    QFile trabalho(Instalacao::Arquivo(QStringLiteral("NFSE/") + sArquivo));
    if (trabalho.open(QIODevice::WriteOnly | QIODevice::Truncate))
        trabalho.write(m_ultimoDocumento);
    trabalho.close();

    Http::TPedido pedido;
    pedido.url = url.toUtf8();
    pedido.campos = {{"login", sLogin.toUtf8()}, {"senha", sSenha.toUtf8()}};
    pedido.arquivos = {{"f1", sArquivo.toUtf8(), "plain/text", m_ultimoDocumento}};
    pedido.cabecalhos = {"Accept: text/html, */*"};
    pedido.agente = "Mozilla/3.0 (compatible; Indy Library)";
    pedido.bCookies = true;
    pedido.arquivoCA = QFile::encodeName(Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed());
    pedido.tempoLimiteMs = Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 30000).toInt();
    const Http::TResposta r = Http::RequisitaSemTravar(pedido);
    bEnviado = r.bEnviado;
    m_janelas.FimProgresso();
    if (!r.ok) {
        QString erro = r.erro.isEmpty() ? s("HTTP %1").arg(r.status) : r.erro;
        if (r.status == 404)
            erro = sNaoEncontrada + QStringLiteral(" (") + url + QStringLiteral(")");
        m_msg.Aviso(s("Erro: ") + erro, kAviso);
        return false;
    }
    sResposta = textoRespostaIpm(r.corpo).split(QLatin1Char('\n')).join(QLatin1Char('\n'));
    m_ultimaResposta = sResposta;
    return true;
}

bool TNFSeIpm::EmitirNFSeIPM(int iCodRps, const TEmissaoIpm& em)
{
    m_janelas.Progresso(QStringLiteral("PREPARANDO NFS-E"));
    const QDateTime agora = m_p.DataHoraServidor();
    const QString doc = FamiliaIpm::DocumentoEmissao(em, agora.date().toString(QStringLiteral("yyyy-MM-dd")), agora.time().toString(QStringLiteral("hh:mm:ss")));
    FamiliasSimplesNFSe::CopiaTeste(FamiliasSimplesNFSe::NomeSeguro(em.sNumRps) + QStringLiteral("-RPS.XML"), doc.toLatin1());
    const QString pr = Codigo(TSituacaoRps::Preparado), ev = Codigo(TSituacaoRps::Enviado);
    // Taken for this send, the document stored with it: a station that took it first sends it.
    if (!MudancaRpsNFSe::Toma(m_p.DBAUTO(), TabelasRpsNFSe::kIpm, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kIpm, TTransicaoRpsNFSe::Toma, {s("CM_XML_ENV = ?")}, {doc}), m_msg,
                              MudancaRpsNFSe::kJaEnviado, [this] { m_janelas.FimProgresso(); }))
        return false;
    QString resp;
    bool bEnviado = false;
    if (!envia(doc, FamiliasSimplesNFSe::NomeSeguro(em.sNumRps) + QStringLiteral("-RPS.XML"), s("URL não encontrada"), resp, bEnviado)) {
        // An upload that never reached the provider gives the RPS back; one that may have reached
        // it stays sent, for the next consult.
        if (!bEnviado)
            MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kIpm, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kIpm, TTransicaoRpsNFSe::Devolucao));
        return false;
    }
    FamiliasSimplesNFSe::CopiaTeste(QStringLiteral("RETORNOENVIOLOTE.XML"), resp.toUtf8());
    const QString codigo = valorIpm(s("retorno|codigo"), resp);
    TRetornoNFSeZv box{s("ENVIO DE NFS-e"), {}};
    if (codigo != FamiliaIpm::kSucesso) {
        MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kIpm, iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kIpm, TTransicaoRpsNFSe::Devolucao, {s("CM_XML_ENV = ?"), s("CM_XML_RET = ?")}, {doc, resp}));
        box.paineis << s("Situação: FALHA NO ENVIO") << s("Data/Hora: ") + dataHora(s(" - ")) << s("Mensagens de Retorno")
                    << s("Mensagem de Erro: ") + codigo;
        m_janelas.Retorno(box);
        return false;
    }
    const QString numero = valorIpm(s("retorno|numero_nfse"), resp).trimmed(), codVerif = valorIpm(s("retorno|cod_verificador_autenticidade"), resp).trimmed(),
                  link = valorIpm(s("retorno|link_nfse"), resp).trimmed(), serie = valorIpm(s("retorno|serie_nfse"), resp).trimmed();
    bool ok = false;
    const int iNum = numero.toInt(&ok);
    // The state, the code and the address are stored even when the number does not read.
    grava(iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kIpm, TTransicaoRpsNFSe::Emissao,
                                             {s("CM_XML_ENV = ?"), s("CM_XML_RET = ?"), s("CM_URL_NFSE = ?"), s("CM_NUM_NFSE = ?"),
                                              s("CM_COD_VERIF = ?"), s("CM_SERIE_NFSE = ?")},
                                             {doc, resp, urlWebIpm(link), ok ? QVariant(iNum) : QVariant(QMetaType::fromType<int>()),
                                              codVerif.left(30), serie.left(2)}));
    if (!ok && !numero.isEmpty())
        m_msg.Aviso(s("A NFS-e foi emitida, mas o número informado pelo provedor (") + numero
                        + s(") não pôde ser lido. Consulte a NFS-e no site da prefeitura."),
                    kAviso);
    box.paineis << s("Número da NFS-e: ") + numero << s("Situação: NFS-e EMITIDA") << s("Código de Verificação: ") + codVerif
                << s("Link da NFS-e: ") + link
                << s("Data/Hora: ") + valorIpm(s("retorno|data_nfse"), resp) + s(" - ") + valorIpm(s("retorno|hora_nfse"), resp);
    m_janelas.Retorno(box);
    return true;
}

bool TNFSeIpm::CancelarNFSeIPM(int iCodRps, const TCancelamentoIpm& c)
{
    m_janelas.Progresso(QStringLiteral("CANCELANDO NFS-E"));
    const QString doc = FamiliaIpm::DocumentoCancelamento(c);
    const QString nome = FamiliasSimplesNFSe::NomeSeguro(c.sNumNFSe);
    FamiliasSimplesNFSe::CopiaTeste(nome + QStringLiteral("-Cancelamento.XML"), doc.toLatin1());
    QString resp;
    bool bEnviado = false;
    if (!envia(doc, nome + QStringLiteral("-Cancelamento.XML"), s("URL não encontrada"), resp, bEnviado))
        return false;
    FamiliasSimplesNFSe::CopiaTeste(QStringLiteral("CANCELAMENTO-NUM ") + nome + QStringLiteral(".XML"), resp.toUtf8());
    const QString codigo = valorIpm(s("retorno|codigo"), resp);
    TRetornoNFSeZv box{s("CANCELAMENTO DE NFS-e"), {}};
    if (codigo != FamiliaIpm::kSucesso) {
        box.paineis << s("Número da NFS-e: ") + c.sNumNFSe << s("Situação: FALHA NO CANCELAMENTO") << s("Data/Hora: ") + dataHora(s(" - "))
                    << s("Motivo: ") + c.sMotivo << s("Mensagens de Retorno") << s("Mensagem de Erro: ") + codigo;
        m_janelas.Retorno(box);
        return false;
    }
    const QDateTime agora = m_p.DataHoraServidor();
    grava(iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kIpm, TTransicaoRpsNFSe::Cancelamento,
                                             {s("CM_DAT_CAN_CEL = ?"), s("CM_HOR_CAN_CEL = ?"), s("CM_XML_RET = ?")},
                                             {agora.date(), agora.time().toString(QStringLiteral("hh:mm:ss")), resp}));
    box.paineis << s("Número da NFS-e: ") + valorIpm(s("retorno|numero_nfse"), resp) << s("Situação: NFS-e CANCELADA")
                << s("Data/Hora: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) + s(" - ") + agora.time().toString(QStringLiteral("hh:mm:ss"))
                << s("Motivo Cancelamento: ") + c.sMotivo;
    m_janelas.Retorno(box);
    return true;
}

QString TNFSeIpm::ConsultarNFSeIPM(int iCodRps, const QString& sNumero, const QString& sSerie, const QString& sCadastro, const QString& sCodigo)
{
    if (sCodigo.trimmed().size() < 3)
        return ConsultarNFSeIPMPorNumero(iCodRps, sNumero, sSerie, sCadastro);
    return ConsultarNFSeIPMPorCodigo(iCodRps, sCodigo);
}

QString TNFSeIpm::ConsultarNFSeIPMPorCodigo(int iCodRps, const QString& sCodigo)
{
    const QString nome = FamiliasSimplesNFSe::NomeSeguro(sCodigo);
    return consulta(iCodRps, FamiliaIpm::DocumentoConsultaCodigo(sCodigo), s("COD") + nome, s("Código de Autenticidade: ") + sCodigo, s(" - "), sCodigo);
}

QString TNFSeIpm::ConsultarNFSeIPMPorNumero(int iCodRps, const QString& sNumero, const QString& sSerie, const QString& sCadastro)
{
    const QString nome = FamiliasSimplesNFSe::NomeSeguro(sNumero);
    return consulta(iCodRps, FamiliaIpm::DocumentoConsultaNumero(sNumero, sSerie, sCadastro), s("NUM") + nome, s("Número da NFS-e: ") + sNumero, s("-"), {});
}

QString TNFSeIpm::consulta(int iCodRps, const QString& sDoc, const QString& sCopia, const QString& sLinhaFalha, const QString& sSeparador,
                           const QString& sCodigoPassado)
{
    m_janelas.Progresso(QStringLiteral("CONSULTANDO NFS-E"));
    FamiliasSimplesNFSe::CopiaTeste(sCopia + QStringLiteral("-CONSULTANFSE.XML"), sDoc.toLatin1());
    QString resp;
    bool bEnviado = false;
    if (!envia(sDoc, QStringLiteral("-CONSULTANFSE.XML"), s("URL não encontrada na consulta"), resp, bEnviado))
        return QStringLiteral("Falha");
    FamiliasSimplesNFSe::CopiaTeste(sCopia + QStringLiteral("-CONSULTANFSERETORNO.XML"), resp.toUtf8());
    const QString codigo = valorIpm(s("retorno|codigo"), resp);
    TRetornoNFSeZv box{s("CONSULTA DE NFS-e"), {}};
    if (codigo != FamiliaIpm::kSucesso) {
        box.paineis << sLinhaFalha << s("Situação: FALHA NA CONSULTA") << s("Data/Hora da consulta: ") + dataHora(sSeparador)
                    << s("Mensagens de Retorno") << s("Mensagem de Erro: ") + codigo;
        m_janelas.Retorno(box);
        return {};
    }
    const QString situacao = valorIpm(s("retorno|situacao_descricao_nfse"), resp).trimmed();
    QString resultado, estado;
    if (situacao == QLatin1String("Emitida")) {
        resultado = situacao;
        estado = Codigo(TSituacaoRps::Emitido);
    } else if (situacao == QLatin1String("Cancelada")) {
        resultado = situacao;
        estado = Codigo(TSituacaoRps::Cancelado);
    }
    const QString numero = valorIpm(s("retorno|numero_nfse"), resp).trimmed(), codVerif = valorIpm(s("retorno|cod_verificador_autenticidade"), resp).trimmed(),
                  link = valorIpm(s("retorno|link_nfse"), resp).trimmed();
    bool ok = false;
    const int iNum = numero.toInt(&ok);
    // Another situation text keeps the state the row had; what the reply lacks keeps its value. A
    // cancel is final at the city: a consult that left before another station's cancel and answers
    // after it never makes the cancelled RPS issued again.
    const QStringList colunas{s("CM_URL_NFSE = COALESCE(NULLIF(?, ''), CM_URL_NFSE)"), s("CM_NUM_NFSE = COALESCE(?, CM_NUM_NFSE)"),
                              s("CM_COD_VERIF = COALESCE(NULLIF(?, ''), CM_COD_VERIF)"), s("CM_SERIE_NFSE = COALESCE(NULLIF(?, ''), CM_SERIE_NFSE)")};
    const QVariantList valores{urlWebIpm(link), ok ? QVariant(iNum) : QVariant(QMetaType::fromType<int>()), codVerif.left(30),
                               valorIpm(s("retorno|serie_nfse"), resp).trimmed().left(2)};
    grava(iCodRps, estado.isEmpty() ? MudancaRpsNFSe::Dados(colunas, valores)
                                    : MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kIpm,
                                                                estado == Codigo(TSituacaoRps::Emitido) ? TTransicaoRpsNFSe::Emissao
                                                                                                        : TTransicaoRpsNFSe::Cancelamento,
                                                                colunas, valores));
    box.paineis << s("Nímero da NFSe: ") + numero << s("Situação: ") + situacao
                << s("Código de Autenticidade: ") + (sCodigoPassado.isEmpty() ? codVerif : sCodigoPassado) << s("Link da NFSe: ") + link
                << s("Data/Hora do envio: ") + valorIpm(s("retorno|data_nfse"), resp) + sSeparador + valorIpm(s("retorno|hora_nfse"), resp);
    m_janelas.Retorno(box);
    return resultado;
}

bool TNFSeIpm::ChamaImpressaoIPM(const QString& sURL)
{
    const QString url = urlWebIpm(sURL);
    if (url.isEmpty()) {
        m_msg.Aviso(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!"), kAviso);
        return false;
    }
    if (MostraPagina)
        return MostraPagina(url);
    return Janelas::AbreModal(QStringLiteral("TFrmImpNFSE"), m_p, nullptr, {{"sURL", url}}) >= 0;
}
