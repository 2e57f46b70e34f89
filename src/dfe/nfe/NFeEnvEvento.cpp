#include "dfe/nfe/NFeEnvEvento.h"

#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFeWSTexto.h"
#include "dfe/nfe/ProcNFe.h"
#include "dfe/nfe/ZvNFe.h"

#include <QList>

using zvConversao::TpcnTipoEmissao;
using zvConversao::TpcnTpEvento;
using zvConversaoNFe::TpcnModeloDF;

namespace {

// The event layout's own version: the batch, each event and its processed file carry it,
// whatever version the services ini gives the reception service.
const QString kVersaoEventoNFeEnvEvento = QStringLiteral("1.00");

// The n-th element (1, 2, ...) named tag in the text, tags included; empty when absent.
QString elementoNFeEnvEvento(const QString& texto, const QString& tag, int n)
{
    const QString abre = QLatin1Char('<') + tag;
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    qsizetype de = 0;
    for (int i = 1;; ++i) {
        qsizetype ini = texto.indexOf(abre, de);
        // "<infEvento" must not be taken for a longer name.
        while (ini >= 0) {
            const qsizetype seg = ini + abre.size();
            if (seg < texto.size() && (texto[seg] == QLatin1Char(' ') || texto[seg] == QLatin1Char('>')))
                break;
            ini = texto.indexOf(abre, seg);
        }
        if (ini < 0)
            return {};
        const qsizetype fim = texto.indexOf(fecha, ini);
        if (fim < 0)
            return {};
        if (i == n)
            return texto.mid(ini, fim + fecha.size() - ini);
        de = fim + fecha.size();
    }
}

// Recipient's manifestations, EPEC of an NF-e and the national environment's own events go to
// the national environment; correction letters, cancellations and the extension requests to the
// state of the key.
bool vaiAoAmbienteNacionalNFeEnvEvento(TpcnTpEvento tipo)
{
    const int ordinal = static_cast<int>(tipo);
    return (ordinal >= 2 && ordinal <= 18) || ordinal >= 23;
}

} // namespace

TNFeEnvEvento::TNFeEnvEvento(TZvNFe& owner, TEventoNFe& evento)
    : TNFeWebService(owner, TLayOut::LayNFeEvento), m_evento(evento)
{
    TNFeEnvEvento::Clear();
}

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeEvento;
    FPLayout = TLayOut::LayNFeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    cStat = 0;
    xMotivo.clear();
    m_cnpj.clear();
    TpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    m_eventoRetorno = TRetEventoNFe();
}

void TNFeEnvEvento::DefinirURL()
{
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    FPLayout = TLayOut::LayNFeEvento;
    VersaoServico.clear();
    URL.clear();
    if (m_evento.Evento.isEmpty())
        return; // the base reports the missing URL: there is nothing to send
    const TInfEvento& ev = m_evento.Evento.first().InfEvento;
    double versao = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    m_cnpj = ev.CNPJ;
    TpAmb = ev.tpAmb;

    bool ok = false;
    const TpcnModeloDF modelo = zvConversaoNFe::StrToModeloDF(ok, zvAuxiliar::ModeloDaChave(ev.chNFe));
    const QString prefixo = ok ? zvConversaoNFe::ModeloDFToPrefixo(modelo) : ZvNFe().GetNomeModeloDFe();
    // The event goes where its document is: a contingency service takes only those it authorised.
    QString uf = SecaoDaChave(ev.chNFe);

    if (ev.tpEvento == TpcnTpEvento::teEPECNFe && conf.WebServices().UFCodigo() == 35
        && conf.Geral().ModeloDF() == TpcnModeloDF::moNFCe) {
        FPLayout = TLayOut::LayNFCeEPEC;
    } else if (vaiAoAmbienteNacionalNFeEnvEvento(ev.tpEvento)) {
        FPLayout = TLayOut::LayNFeEventoAN;
        uf = QStringLiteral("AN");
    }
    FPDFeOwner->LerServicoDeParams(prefixo, uf, TpAmb, zvConversaoNFe::LayOutToNomeServico(FPLayout), versao, URL);
    VersaoServico = VersaoComDuasCasas(versao);
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    // From 4.00 the states' and the national event services are NFeRecepcaoEvento4, the request in
    // that namespace (the older name is another service's, refused there); the EPEC services kept
    // the older one.
    const bool epec = FPLayout == TLayOut::LayNFCeEPEC
                      || (!m_evento.Evento.isEmpty() && m_evento.Evento.first().InfEvento.tpEvento == TpcnTpEvento::teEPECNFe);
    if (ZvNFe().Configuracoes().Geral().VersaoDF() == zvConversaoNFe::TpcnVersaoDF::ve400 && !epec) {
        Servico = NameSpaceServico() + QStringLiteral("NFeRecepcaoEvento4");
        SoapAction = Servico + QStringLiteral("/nfeRecepcaoEvento");
        return;
    }
    Servico = NameSpaceServico() + QStringLiteral("RecepcaoEvento");
    SoapAction = Servico;
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    TEventoNFe lote;
    lote.idLote = idLote;
    for (const TInfEventoCollectionItem& origem : std::as_const(m_evento.Evento)) {
        const TInfEvento& o = origem.InfEvento;
        TInfEventoCollectionItem item;
        TInfEvento& e = item.InfEvento;
        e.tpAmb = TpAmb;
        e.CNPJ = o.CNPJ;
        e.cOrgaoInformado = o.cOrgao();
        e.chNFe = o.chNFe;
        e.dhEvento = o.dhEvento;
        e.tpEvento = o.tpEvento;
        e.nSeqEvento = o.nSeqEvento;
        switch (o.tpEvento) {
        case TpcnTpEvento::teCCe:
            e.detEvento.xCorrecao = o.detEvento.xCorrecao;
            e.detEvento.setxCondUso(o.detEvento.xCondUso());
            break;
        case TpcnTpEvento::teCancelamento:
            e.detEvento.nProt = o.detEvento.nProt;
            e.detEvento.xJust = o.detEvento.xJust;
            break;
        case TpcnTpEvento::teManifDestOperNaoRealizada:
            e.detEvento.xJust = o.detEvento.xJust;
            break;
        case TpcnTpEvento::teEPECNFe:
            e.detEvento.cOrgaoAutor = o.detEvento.cOrgaoAutor;
            e.detEvento.tpAutor = o.detEvento.tpAutor;
            e.detEvento.verAplic = o.detEvento.verAplic;
            e.detEvento.dhEmi = o.detEvento.dhEmi;
            e.detEvento.tpNF = o.detEvento.tpNF;
            e.detEvento.IE = o.detEvento.IE;
            e.detEvento.dest = o.detEvento.dest;
            e.detEvento.vNF = o.detEvento.vNF;
            e.detEvento.vICMS = o.detEvento.vICMS;
            e.detEvento.vST = o.detEvento.vST;
            break;
        case TpcnTpEvento::tePedProrrog1:
        case TpcnTpEvento::tePedProrrog2:
            e.detEvento.nProt = o.detEvento.nProt;
            e.detEvento.itemPedido = o.detEvento.itemPedido;
            break;
        case TpcnTpEvento::teCanPedProrrog1:
        case TpcnTpEvento::teCanPedProrrog2:
            e.detEvento.idPedidoCancelado = o.detEvento.idPedidoCancelado;
            e.detEvento.nProt = o.detEvento.nProt;
            break;
        default:
            break;
        }
        lote.Evento.append(item);
    }
    lote.Versao = kVersaoEventoNFeEnvEvento;
    AplicarOpcoesGerador(lote.Gerador.Opcoes);
    lote.GerarXML();
    const QString x = QString::fromUtf8(NFeWSTexto::MensagemUtf8(lote.Gerador));

    const qsizetype inicio = x.indexOf(QLatin1String("<evento "));
    const QString cabeca = inicio < 0 ? x : x.left(inicio);
    QString corpo = inicio < 0 ? QString() : x.mid(inicio);
    const qsizetype fimLote = corpo.lastIndexOf(QLatin1String("</envEvento>"));
    if (fimLote >= 0)
        corpo.truncate(fimLote);

    // Each event carries a signature of its own.
    QByteArray assinados;
    const QString fimEvento = QStringLiteral("</evento>");
    while (!corpo.isEmpty() && corpo.contains(fimEvento)) {
        const qsizetype fim = corpo.indexOf(fimEvento) + fimEvento.size();
        const QByteArray evento = corpo.left(fim).toUtf8();
        corpo.remove(0, fim);
        AssinarDadosMsg(evento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                        s("Falha ao assinar o Envio de Evento "));
        assinados += ZvUtil::RemoveXmlDeclaration(DadosMsg);
    }
    DadosMsg = cabeca.toUtf8() + assinados + "</envEvento>";

    for (int i = 0; i < m_evento.Evento.size() && i < lote.Evento.size(); ++i)
        m_evento.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;

    // A batch the schema refuses would only come back refused: it is not sent.
    Msg.clear();
    QString erro;
    const QString schema = ZvNFe().GerarNomeArqSchema(FPLayout, kVersaoEventoNFeEnvEvento.toDouble());
    if (!ZvNFe().SSL().Validar(DadosMsg, schema, erro)) {
        Msg = erro;
        LevantarErro(s("Falha na validação dos dados do Envio de Evento: ") + erro);
    }
}

QString TNFeEnvEvento::PrefixoArquivo() { return QString::number(idLote); }

QString TNFeEnvEvento::pastaEvento()
{
    const TpcnTpEvento tipo = m_evento.Evento.isEmpty() ? TpcnTpEvento::teCCe : m_evento.Evento.first().InfEvento.tpEvento;
    return ZvNFe().Configuracoes().Arquivos().GetPathEvento(tipo, m_cnpj);
}

void TNFeEnvEvento::grava(const QString& parte, const QByteArray& mensagem, const QByteArray& envelope)
{
    if (parte.isEmpty())
        return;
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    const QString prefixo = PrefixoArquivo() + QStringLiteral("-") + parte;
    if (conf.Geral().Salvar)
        FPDFeOwner->Gravar(prefixo + QStringLiteral(".xml"), mensagem, pastaEvento());
    if (conf.WebServices().Salvar)
        FPDFeOwner->Gravar(prefixo + QStringLiteral("-soap.xml"), envelope, pastaEvento());
}

void TNFeEnvEvento::GravarEnvio() { grava(ArqEnv, DadosMsg, EnvelopeSoap); }

void TNFeEnvEvento::GravarResposta() { grava(ArqResp, RetWS, RetornoWS); }

bool TNFeEnvEvento::TratarResposta()
{
    m_evento.idLote = idLote;
    RetWS = NFeWSTexto::ElementoDaResposta(
        RetornoWS, {QStringLiteral("nfeRecepcaoEventoResult"), QStringLiteral("nfeResultMsg")});
    const QByteArray lido = NFeWSTexto::ParaLeitor(RetWS);
    m_eventoRetorno.Leitor.Arquivo = lido;
    m_eventoRetorno.LerXml();
    cStat = m_eventoRetorno.cStat;
    xMotivo = m_eventoRetorno.xMotivo;
    bool ok = false;
    const TpcnTipoAmbiente amb = zvConversao::StrToTipoAmbiente(ok, m_eventoRetorno.tpAmb);
    if (ok)
        TpAmb = amb;
    Msg = xMotivo;
    if (cStat != 128)
        return false;

    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    const QString pedido = QString::fromUtf8(DadosMsg);
    const QString resposta = Codificacao::DeWindows1252(lido);
    const QString v = kVersaoEventoNFeEnvEvento;
    QList<bool> usada(m_eventoRetorno.retEvento.size(), false);

    for (int n = 0; n < m_evento.Evento.size(); ++n) {
        TInfEventoCollectionItem& item = m_evento.Evento[n];
        const TInfEvento& ev = item.InfEvento;
        // Two events of one key (a correction letter and a cancellation) each take their own
        // registration: the key, the type and the sequence tell them apart, not the position.
        int m = -1;
        for (int i = 0; i < m_eventoRetorno.retEvento.size() && m < 0; ++i) {
            const TRetInfEvento& r = m_eventoRetorno.retEvento[i];
            if (!usada[i] && r.chNFe == ev.chNFe && r.tpEvento == ev.tpEvento && r.nSeqEvento == ev.nSeqEvento)
                m = i;
        }
        if (m < 0)
            continue;
        usada[m] = true;
        TRetInfEvento& reg = m_eventoRetorno.retEvento[m];
        TRetInfEvento& ret = item.RetInfEvento;
        ret.tpAmb = reg.tpAmb;
        ret.nProt = reg.nProt;
        ret.dhRegEvento = reg.dhRegEvento;
        ret.cStat = reg.cStat;
        ret.xMotivo = reg.xMotivo;
        ret.XML.clear();
        if (reg.cStat != 135 && reg.cStat != 136 && reg.cStat != 155)
            continue;

        const QString proc =
            QStringLiteral("<procEventoNFe versao=\"") + v + QStringLiteral("\" xmlns=\"") + QLatin1String(kNamespaceNFe)
            + QStringLiteral("\"><evento versao=\"") + v + QStringLiteral("\">")
            + elementoNFeEnvEvento(pedido, QStringLiteral("infEvento"), n + 1)
            + QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")
            + elementoNFeEnvEvento(pedido, QStringLiteral("SignedInfo"), n + 1)
            + elementoNFeEnvEvento(pedido, QStringLiteral("SignatureValue"), n + 1)
            + elementoNFeEnvEvento(pedido, QStringLiteral("KeyInfo"), n + 1)
            + QStringLiteral("</Signature></evento><retEvento versao=\"") + v + QStringLiteral("\">")
            + elementoNFeEnvEvento(resposta, QStringLiteral("infEvento"), m + 1)
            + QStringLiteral("</retEvento></procEventoNFe>");
        const QByteArray xml = ZvUtil::EnsureUtf8Declaration(proc);
        if (conf.Arquivos().Salvar) {
            const QString pasta = ZvUtil::WithTrailingBackslash(conf.Arquivos().GetPathEvento(ev.tpEvento, ev.CNPJ));
            // The event's Id without its "ID" prefix; the key's letters stay.
            const QString nome = zvAuxiliar::CaracteresDaChave(ev.id) + QStringLiteral("-procEventoNFe.xml");
            if (FPDFeOwner->Gravar(nome, xml, pasta)) {
                ret.NomeArquivo = pasta + nome;
                reg.NomeArquivo = ret.NomeArquivo;
            }
        }
        ret.XML = xml;
        reg.XML = xml;
    }
    return true;
}

QString TNFeEnvEvento::MontarMsgLog()
{
    const TRetEventoNFe& r = m_eventoRetorno;
    QString msg = s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
                    "Status Descrição: %5 \r\n")
                      .arg(r.versao, r.tpAmb, r.verAplic, QString::number(r.cStat), r.xMotivo);
    if (!r.retEvento.isEmpty()) {
        const QDateTime d = r.retEvento.first().dhRegEvento;
        msg += s("Recebimento: %1 \r\n").arg(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString());
    }
    return msg;
}
