#include "dfe/nfe/NFeRecepcao.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfe/ConsReciNFe.h"
#include "dfe/nfe/ConsSitNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ProcNFe.h"
#include "dfe/nfe/RetEnvNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <thread>

using zvConversaoNFe::TLayOut;
using zvConversaoNFe::TStatusZvNFe;
using zvConversaoNFe::TpcnModeloDF;
using zvConversaoNFe::TpcnVersaoDF;

namespace {

// A batch holds at most this much data (500 Kbytes as the authorities count them).
constexpr qsizetype kTamanhoMaximoLoteNFeRecepcao = 512000;

// The protocol of one document, whichever reply it came in.
struct TProtocoloNFeRecepcao {
    TpcnTipoAmbiente tpAmb{};
    QString verAplic, chNFe, nProt, digVal, xMotivo, xmlProt;
    double dhRecbto = 0;
    int cStat = 0;
};

QString dataHoraNFeRecepcao(double dias)
{
    return dias == 0 ? QString() : ZvUtil::DateTimeToText(ZvUtil::DaysToDateTime(dias));
}

// A reply's text as the message readers take it: UTF-8 decoded, entities replaced, in the
// documents' 8-bit code page.
QByteArray paraLeitorNFeRecepcao(const QByteArray& retWS)
{
    return ZvUtil::TextToAnsiBytes(ZvUtil::EncodeXmlEntities(retWS, true, true));
}

QByteArray retornoNFeRecepcao(std::initializer_list<QString> tags, const QByteArray& retornoWS)
{
    return ZvUtil::TextToUtf8Bytes(ZvUtil::ReadFirstXmlTag(tags, ZvUtil::Utf8BytesToText(retornoWS)));
}

// The loaded document a reply's key names; a key that is no valid access key names none.
NotaFiscal* notaDaChaveNFeRecepcao(TNotasFiscais& notas, const QString& chave)
{
    const QString digitos = zvAuxiliar::CaracteresDaChave(chave);
    if (!zvAuxiliar::ChaveAcessoValida(digitos))
        return nullptr;
    for (int i = 0; i < notas.Count(); ++i)
        if (notas[i].NumID() == digitos)
            return &notas[i];
    return nullptr;
}

// URL, version, layout and environment of the batch services: from the first loaded document
// when there is one (its model, state and version), else from the settings.
void urlDoLoteNFeRecepcao(TZvNFe& zv, TNotasFiscais& notas, bool envio, TLayOut& layout, TpcnTipoAmbiente& tpAmb,
                          QString& url, QString& versaoServico)
{
    versaoServico.clear();
    url.clear();
    TConfiguracoesNFe& conf = zv.Configuracoes();
    TpcnModeloDF modelo = conf.Geral().ModeloDF();
    int cUF = conf.WebServices().UFCodigo();
    double versao = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    if (notas.Count() > 0) {
        const TNFe& nfe = notas[0].NFe();
        bool ok = false;
        modelo = zvConversaoNFe::StrToModeloDF(ok, QString::number(nfe.Ide.modelo));
        if (!ok)
            modelo = conf.Geral().ModeloDF();
        cUF = nfe.Ide.cUF;
        versao = nfe.infNFe.GetVersao();
        if (nfe.Ide.tpAmb != conf.WebServices().Ambiente())
            throw EZvNFeException(s("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                    "(Configuracoes.WebServices.Ambiente)"));
    }
    tpAmb = conf.WebServices().Ambiente();
    bool ok = false;
    const TpcnVersaoDF versaoDF = zvConversaoNFe::DblToVersaoDF(ok, versao);
    if (TZvNFe::EhAutorizacao(versaoDF, modelo, cUF))
        layout = envio ? TLayOut::LayNfeAutorizacao : TLayOut::LayNfeRetAutorizacao;
    else
        layout = envio ? TLayOut::LayNfeRecepcao : TLayOut::LayNfeRetRecepcao;
    QString uf;
    switch (conf.Geral().FormaEmissao()) {
    case TpcnTipoEmissao::teSVCAN: uf = QStringLiteral("SVC-AN"); break;
    case TpcnTipoEmissao::teSVCRS: uf = QStringLiteral("SVC-RS"); break;
    default: uf = zvConversao::CodigoUFToUF(cUF);
    }
    zv.TZvDFe::LerServicoDeParams(zvConversaoNFe::ModeloDFToPrefixo(modelo), uf, tpAmb,
                                  zvConversaoNFe::LayOutToNomeServico(layout), versao, url);
    versaoServico = ZvUtil::FloatToTextWithSeparator(versao, QLatin1Char('.'), QStringLiteral("0.00"));
}

// The receipt services' names: the older reception, the authorisation before 4.00, and 4.00's.
QString servicoDoLoteNFeRecepcao(TLayOut layout, TpcnVersaoDF versaoDF, const char* antigo, const char* autorizacao,
                                 const char* autorizacao4)
{
    if (layout != TLayOut::LayNfeAutorizacao && layout != TLayOut::LayNfeRetAutorizacao)
        return QLatin1String(antigo);
    return QLatin1String(versaoDF == TpcnVersaoDF::ve400 ? autorizacao4 : autorizacao);
}

// The action names the service and, from 4.00, its operation, as the 4.00 WSDLs declare it.
QString acaoDoLoteNFeRecepcao(const QString& servico, TLayOut layout, TpcnVersaoDF versaoDF, const char* operacao4)
{
    const bool autorizacao = layout == TLayOut::LayNfeAutorizacao || layout == TLayOut::LayNfeRetAutorizacao;
    return autorizacao && versaoDF == TpcnVersaoDF::ve400 ? servico + QLatin1Char('/') + QLatin1String(operacao4) : servico;
}

// Attaches a protocol to its document: the protocol values always; for an authorisation the
// authorised file (nfeProc), kept as the document's text and saved. A digest that is not the
// document's own is not accepted as its authorisation: the values are kept (the authority did
// authorise that key, so it must not be sent again) but no nfeProc is made of it, and the key is
// noted for the caller to report once every protocol is attached.
void anexaProtocoloNFeRecepcao(TZvNFe& zv, NotaFiscal& nota, const TProtocoloNFeRecepcao& prot,
                               const QString& versaoServico, const std::function<void(TGeradorOpcoes&)>& opcoes,
                               QStringList& divergentes)
{
    TConfiguracoesNFe& conf = zv.Configuracoes();
    const bool divergente = conf.Geral().ValidarDigest && !prot.digVal.isEmpty()
                            && prot.digVal != nota.NFe().signature.DigestValue;
    if (divergente)
        divergentes << nota.NumID();

    TProcNFe& proc = nota.NFe().procNFe;
    proc.tpAmb = prot.tpAmb;
    proc.verAplic = prot.verAplic;
    proc.chNFe = prot.chNFe;
    proc.dhRecbto = prot.dhRecbto;
    proc.nProt = prot.nProt;
    proc.digVal = prot.digVal;
    proc.cStat = prot.cStat;
    proc.xMotivo = prot.xMotivo;
    proc.Alertas = AlertasProtocoloNFe(prot.xmlProt.toUtf8());
    if (divergente || !TZvNFe::CstatConfirmada(prot.cStat))
        return;

    TProcNFe nfeProc;
    nfeProc.XML_NFe = QString::fromUtf8(ZvUtil::RemoveXmlDeclaration(nota.XMLAssinado()));
    nfeProc.XML_prot = prot.xmlProt;
    nfeProc.Versao = versaoServico;
    opcoes(nfeProc.Gerador.Opcoes);
    nfeProc.GerarXML();
    if (nfeProc.Gerador.ArquivoFormatoXML.isEmpty())
        return;
    nota.SetXMLOriginal(ZvUtil::EnsureUtf8Declaration(Codificacao::DeWindows1252(nfeProc.Gerador.ArquivoFormatoXML).toUtf8()));

    const TArquivosConfNFe& arq = conf.Arquivos();
    if (!arq.Salvar || (arq.SalvarApenasNFeProcessadas && !nota.Processada()))
        return;
    if (!nota.NomeArq().isEmpty() && QFile::exists(nota.NomeArq()))
        zv.Gravar(nota.NomeArq(), nota.XMLOriginal());
    if (nota.NomeArq() != nota.CalcularNomeArquivoCompleto())
        nota.GravarXML();
}

void digestsDivergentesNFeRecepcao(const QStringList& divergentes)
{
    if (divergentes.isEmpty())
        return;
    QStringList linhas;
    for (const QString& id : divergentes)
        linhas << s("DigestValue do documento ") + id + s(" não confere.");
    throw EZvNFeException(linhas.join(QStringLiteral("\r\n")));
}

// A prefix of a saved file's name made from a number the caller or the authority gave: only its
// digits, so no reply can lead a file elsewhere.
QString prefixoNumericoNFeRecepcao(const QString& numero, const QString& alternativo)
{
    const QString d = ZvUtil::OnlyDigits(numero);
    return d.isEmpty() ? alternativo : d;
}

} // namespace

// ---------------------------------------------------------------- TNFeRecepcao

TNFeRecepcao::TNFeRecepcao(TZvNFe& owner, TNotasFiscais& notas)
    : TNFeWebService(owner, TLayOut::LayNfeRecepcao), m_notas(notas)
{
    TNFeRecepcao::Clear();
}

TNFeRecepcao::~TNFeRecepcao() = default;

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeRecepcao;
    FPLayout = TLayOut::LayNfeRecepcao;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = 0;
    TMed = 0;
    Protocolo.clear();
    ChaveNFe.clear();
    m_recibo.clear();
    m_assincrona = false;
    m_divergentes.clear();
    TpAmb = ConfiguracoesNFe().WebServices().Ambiente();
    cUF = ConfiguracoesNFe().WebServices().UFCodigo();
    m_retEnvio = std::make_unique<TretEnvNFe>();
    m_retSinc = std::make_unique<TRetConsSitNFe>();
    m_protSinc.reset();
}

void TNFeRecepcao::Reinicia()
{
    m_lote.clear();
    Sincrono = false;
    Clear();
}

bool TNFeRecepcao::Executar()
{
    const bool resultado = TNFeWebService::Executar();
    digestsDivergentesNFeRecepcao(m_divergentes);
    return resultado;
}

void TNFeRecepcao::DefinirURL()
{
    urlDoLoteNFeRecepcao(ZvNFe(), m_notas, true, FPLayout, TpAmb, URL, VersaoServico);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    Servico = NameSpaceServico()
              + servicoDoLoteNFeRecepcao(FPLayout, ConfiguracoesNFe().Geral().VersaoDF(), "NfeRecepcao2",
                                         "NfeAutorizacao", "NFeAutorizacao4");
    SoapAction = acaoDoLoteNFeRecepcao(Servico, FPLayout, ConfiguracoesNFe().Geral().VersaoDF(), "nfeAutorizacaoLote");
}

void TNFeRecepcao::DefinirDadosMsg()
{
    const TGeralConfNFe& g = ConfiguracoesNFe().Geral();
    QByteArray indSinc;
    if (FPLayout == TLayOut::LayNfeAutorizacao || g.ModeloDF() == TpcnModeloDF::moNFCe
        || g.VersaoDF() >= TpcnVersaoDF::ve310)
        indSinc = QByteArray("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>";

    // Each signed NFe element goes byte for byte, without its declaration: never re-made.
    QByteArray notas;
    for (int i = 0; i < m_notas.Count(); ++i) {
        const QByteArray& assinado = m_notas[i].XMLAssinado();
        const qsizetype ini = assinado.indexOf("<NFe");
        const qsizetype fim = ini < 0 ? -1 : assinado.indexOf("</NFe>", ini);
        if (ini >= 0 && fim >= 0)
            notas += assinado.mid(ini, fim + 6 - ini);
    }
    DadosMsg = "<enviNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"" + VersaoServico.toUtf8() + "\"><idLote>"
               + ZvUtil::EscapeXmlText(m_lote).toUtf8() + "</idLote>" + indSinc + notas + "</enviNFe>";
    if (DadosMsg.size() > kTamanhoMaximoLoteNFeRecepcao)
        LevantarErro(s("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ")
                     + QString::number(DadosMsg.size() / 1024) + s(" Kbytes"));
    m_recibo.clear();
}

bool TNFeRecepcao::leAssincrono()
{
    const TGeralConfNFe& g = ConfiguracoesNFe().Geral();
    return !Sincrono || (g.ModeloDF() == TpcnModeloDF::moNFe && g.VersaoDF() < TpcnVersaoDF::ve310);
}

bool TNFeRecepcao::TratarResposta()
{
    RetWS = retornoNFeRecepcao({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
                                QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRecepcaoLote2Result")},
                               RetornoWS);
    // A synchronous request the authority answered with a receipt (it could not decide at once)
    // is polled as any other batch.
    m_assincrona = leAssincrono() || RetWS.contains("<infRec>") || RetWS.contains("<cStat>103</cStat>");
    if (m_assincrona) {
        m_retEnvio->Leitor.Arquivo = paraLeitorNFeRecepcao(RetWS);
        m_retEnvio->LerXml();
        versao = m_retEnvio->versao;
        TpAmb = m_retEnvio->tpAmb;
        verAplic = m_retEnvio->verAplic;
        cStat = m_retEnvio->cStat;
        xMotivo = m_retEnvio->xMotivo;
        cUF = m_retEnvio->cUF;
        dhRecbto = m_retEnvio->infRec.dhRecbto;
        TMed = m_retEnvio->infRec.tMed;
        m_recibo = m_retEnvio->infRec.nRec;
        Msg = xMotivo;
        return cStat == 103;
    }

    // The synchronous reply is read as a situation reply, whose reader takes the same protocol.
    QString texto = QString::fromUtf8(RetWS);
    static const QRegularExpression envi(QStringLiteral("retEnviNFe"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reci(QStringLiteral("retConsReciNFe"), QRegularExpression::CaseInsensitiveOption);
    if (texto.contains(envi))
        texto.replace(envi, QStringLiteral("retConsSitNFe"));
    else
        texto.replace(reci, QStringLiteral("retConsSitNFe"));
    m_retSinc->Leitor.Arquivo = paraLeitorNFeRecepcao(texto.toUtf8());
    m_retSinc->LerXml();
    const TRetConsSitNFe& r = *m_retSinc;
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    m_recibo = r.nRec;
    dhRecbto = r.dhRecbto;
    cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    xMotivo = !r.protNFe.xMotivo.isEmpty() ? r.protNFe.xMotivo : r.xMotivo;
    Msg = xMotivo;
    Protocolo = r.protNFe.nProt;
    ChaveNFe = r.protNFe.chNFe;
    if (r.cStat == 104 && r.protNFe.cStat > 0) {
        m_protSinc = std::make_unique<TProtNFeCollectionItem>();
        m_protSinc->tpAmb = r.tpAmb;
        m_protSinc->verAplic = r.verAplic;
        m_protSinc->chNFe = r.protNFe.chNFe;
        m_protSinc->dhRecbto = r.protNFe.dhRecbto;
        m_protSinc->nProt = r.protNFe.nProt;
        m_protSinc->digVal = r.protNFe.digVal;
        m_protSinc->cStat = r.protNFe.cStat;
        m_protSinc->xMotivo = r.protNFe.xMotivo;
        m_protSinc->Alertas = r.protNFe.Alertas;
        m_protSinc->XMLprotNFe = r.XMLprotNFe;
    }
    if (r.cStat != 104 || r.protNFe.cStat <= 0)
        return false;

    // Every protocol goes to its document, a refusal's too (its reason, no authorised file), as
    // the receipt's do.
    if (NotaFiscal* nota = notaDaChaveNFeRecepcao(m_notas, r.protNFe.chNFe)) {
        TProtocoloNFeRecepcao p;
        p.tpAmb = r.tpAmb;
        p.verAplic = r.verAplic;
        p.chNFe = r.protNFe.chNFe;
        p.dhRecbto = r.protNFe.dhRecbto;
        p.nProt = r.protNFe.nProt;
        p.digVal = r.protNFe.digVal;
        p.cStat = r.protNFe.cStat;
        p.xMotivo = r.protNFe.xMotivo;
        p.xmlProt = r.XMLprotNFe;
        anexaProtocoloNFeRecepcao(ZvNFe(), *nota, p, VersaoServico,
                                  [this](TGeradorOpcoes& o) { AplicarOpcoesGerador(o); }, m_divergentes);
    }
    return TZvNFe::CstatProcessado(r.protNFe.cStat);
}

const TProtNFeCollectionItem* TNFeRecepcao::ProtocoloSincrono(const QString& chave) const
{
    if (m_assincrona || !m_protSinc || zvAuxiliar::CaracteresDaChave(m_protSinc->chNFe) != chave)
        return nullptr;
    return m_protSinc.get();
}

QString TNFeRecepcao::MontarMsgLog()
{
    if (m_assincrona)
        return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
                 "Status Descrição: %5 \r\nUF: %6 \r\nRecibo: %7 \r\nRecebimento: %8 \r\nTempo Médio: %9 \r\n")
            .arg(m_retEnvio->versao, zvConversao::TipoAmbienteToStr(m_retEnvio->tpAmb), m_retEnvio->verAplic,
                 QString::number(m_retEnvio->cStat), m_retEnvio->xMotivo,
                 zvAuxiliar::CodigoUFParaSigla(m_retEnvio->cUF), m_retEnvio->infRec.nRec,
                 dataHoraNFeRecepcao(m_retEnvio->infRec.dhRecbto), QString::number(m_retEnvio->infRec.tMed));
    const TRetConsSitNFe& r = *m_retSinc;
    return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
             "Status Descrição: %5 \r\nUF: %6 \r\ndhRecbto: %7 \r\nchNFe: %8 \r\n")
        .arg(r.versao, zvConversao::TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.protNFe.cStat),
             r.protNFe.xMotivo, zvAuxiliar::CodigoUFParaSigla(r.cUF), dataHoraNFeRecepcao(r.dhRecbto), r.chNfe);
}

QString TNFeRecepcao::PrefixoArquivo()
{
    const QString data = TNFeWebService::PrefixoArquivo();
    if (!Sincrono || leAssincrono() || m_assincrona) {
        ArqResp = QStringLiteral("rec");
        return prefixoNumericoNFeRecepcao(Lote(), data);
    }
    if (!Recibo().isEmpty()) {
        ArqResp = QStringLiteral("pro-rec");
        return prefixoNumericoNFeRecepcao(Recibo(), data);
    }
    ArqResp = QStringLiteral("pro-lot");
    return prefixoNumericoNFeRecepcao(Lote(), data);
}

// ---------------------------------------------------------------- TNFeRetRecepcao

TNFeRetRecepcao::TNFeRetRecepcao(TZvNFe& owner, TNotasFiscais& notas)
    : TNFeWebService(owner, TLayOut::LayNfeRetRecepcao), m_notas(notas)
{
    Esperar = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    TNFeRetRecepcao::Clear();
}

TNFeRetRecepcao::~TNFeRetRecepcao() = default;

void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeRetRecepcao;
    FPLayout = TLayOut::LayNfeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cMsg = 0;
    xMsg.clear();
    Protocolo.clear();
    ChaveNFe.clear();
    TpAmb = ConfiguracoesNFe().WebServices().Ambiente();
    cUF = ConfiguracoesNFe().WebServices().UFCodigo();
    // What the last reply gave the loaded documents goes with it.
    if (m_retorno) {
        for (int i = 0; i < m_retorno->ProtNFe.Count(); ++i) {
            const QString chave = zvAuxiliar::CaracteresDaChave(m_retorno->ProtNFe[i].chNFe);
            for (int j = 0; j < m_notas.Count(); ++j) {
                if (m_notas[j].NumID() != chave)
                    continue;
                TProcNFe& p = m_notas[j].NFe().procNFe;
                p.verAplic.clear();
                p.chNFe.clear();
                p.dhRecbto = 0;
                p.nProt.clear();
                p.digVal.clear();
                p.cStat = 0;
                p.xMotivo.clear();
            }
        }
    }
    m_retorno = std::make_unique<TRetConsReciNFe>();
}

void TNFeRetRecepcao::Reinicia()
{
    m_recibo.clear();
    TMedEnvio = 0;
    Clear();
}

bool TNFeRetRecepcao::Executar()
{
    TZvNFe& zv = ZvNFe();
    const TWebServicesConf& ws = ConfiguracoesNFe().WebServices();
    zv.SetStatus(TStatusZvNFe::stNFeRetRecepcao);
    bool respondeu = false;
    try {
        // The batch is asked for once the authority says it takes to decide, never later than
        // the settings' wait: an authority that decides in a second is not left five idle.
        quint32 espera = ws.AguardarConsultaRet;
        if (TMedEnvio > 0)
            espera = std::min(espera, quint32(TMedEnvio) * 1000u);
        if (espera > 0)
            Esperar(int(espera));
        const int intervalo = ws.IntervaloTentativas() > 1000 ? int(ws.IntervaloTentativas()) : 1000;
        int n = 0;
        respondeu = TNFeWebService::Executar();
        while (respondeu && n < ws.Tentativas()) {
            ++n;
            Esperar(intervalo);
            respondeu = TNFeWebService::Executar();
        }
    } catch (...) {
        zv.SetStatus(TStatusZvNFe::stIdle);
        throw;
    }
    zv.SetStatus(TStatusZvNFe::stIdle);
    if (cStat != 104)
        return false;
    return vincularProtocolos();
}

void TNFeRetRecepcao::DefinirURL()
{
    urlDoLoteNFeRecepcao(ZvNFe(), m_notas, false, FPLayout, TpAmb, URL, VersaoServico);
}

void TNFeRetRecepcao::DefinirServicoEAction()
{
    Servico = NameSpaceServico()
              + servicoDoLoteNFeRecepcao(FPLayout, ConfiguracoesNFe().Geral().VersaoDF(), "NfeRetRecepcao2",
                                         "NfeRetAutorizacao", "NFeRetAutorizacao4");
    SoapAction = acaoDoLoteNFeRecepcao(Servico, FPLayout, ConfiguracoesNFe().Geral().VersaoDF(), "nfeRetAutorizacaoLote");
}

namespace {

QByteArray consultaReciboNFeRecepcao(TDFeWebService& ws, TpcnTipoAmbiente tpAmb, const QString& recibo)
{
    TConsReciNFe cons;
    cons.tpAmb = tpAmb;
    cons.nRec = recibo;
    cons.Versao = ws.VersaoServico;
    ws.AplicarOpcoesGerador(cons.Gerador.Opcoes);
    cons.GerarXML();
    return cons.Gerador.ArquivoFormatoXML;
}

template <class TWs>
void leReciboNFeRecepcao(TWs& ws, TRetConsReciNFe& ret)
{
    ws.RetWS = retornoNFeRecepcao({QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
                                   QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")},
                                  ws.RetornoWS);
    ret.Leitor.Arquivo = paraLeitorNFeRecepcao(ws.RetWS);
    ret.LerXML();
    ws.versao = ret.versao;
    ws.TpAmb = ret.tpAmb;
    ws.verAplic = ret.verAplic;
    ws.cStat = ret.cStat;
    ws.cUF = ret.cUF;
    ws.xMotivo = ret.xMotivo;
    ws.cMsg = ret.cMsg;
    ws.xMsg = ret.xMsg;
    ws.Msg = ret.xMotivo;
}

QString logReciboNFeRecepcao(const TRetConsReciNFe& r, bool comMensagem)
{
    QString t = s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nRecibo: %4 \r\nStatus Código: %5 \r\n"
                  "Status Descrição: %6 \r\nUF: %7 \r\n")
                    .arg(r.versao, zvConversao::TipoAmbienteToStr(r.tpAmb), r.verAplic, r.nRec,
                         QString::number(r.cStat), r.xMotivo, zvAuxiliar::CodigoUFParaSigla(r.cUF));
    if (comMensagem)
        t += s("cMsg: %1 \r\nxMsg: %2 \r\n").arg(QString::number(r.cMsg), r.xMsg);
    return t;
}

} // namespace

void TNFeRetRecepcao::DefinirDadosMsg() { DadosMsg = consultaReciboNFeRecepcao(*this, TpAmb, Recibo()); }

bool TNFeRetRecepcao::TratarResposta()
{
    leReciboNFeRecepcao(*this, *m_retorno);
    return cStat == 105;
}

QString TNFeRetRecepcao::MontarMsgLog() { return logReciboNFeRecepcao(*m_retorno, true); }

QString TNFeRetRecepcao::PrefixoArquivo() { return prefixoNumericoNFeRecepcao(Recibo(), TNFeWebService::PrefixoArquivo()); }

bool TNFeRetRecepcao::vincularProtocolos()
{
    const TProtNFeCollection& prots = m_retorno->ProtNFe;
    if (prots.Count() > 0) {
        Msg = prots[0].xMotivo;
        xMotivo = prots[0].xMotivo;
    }
    QStringList divergentes;
    for (int i = 0; i < prots.Count(); ++i) {
        const TProtNFeCollectionItem& item = prots[i];
        NotaFiscal* nota = notaDaChaveNFeRecepcao(m_notas, item.chNFe);
        if (!nota)
            continue;
        TProtocoloNFeRecepcao p;
        p.tpAmb = item.tpAmb;
        p.verAplic = item.verAplic;
        p.chNFe = item.chNFe;
        p.dhRecbto = item.dhRecbto;
        p.nProt = item.nProt;
        p.digVal = item.digVal;
        p.cStat = item.cStat;
        p.xMotivo = item.xMotivo;
        p.xmlProt = item.XMLprotNFe;
        anexaProtocoloNFeRecepcao(ZvNFe(), *nota, p, VersaoServico,
                                  [this](TGeradorOpcoes& o) { AplicarOpcoesGerador(o); }, divergentes);
    }

    bool algumaConfirmada = false, algumaNao = false;
    for (int i = 0; i < m_notas.Count(); ++i)
        (m_notas[i].Confirmada() ? algumaConfirmada : algumaNao) = true;
    if (algumaNao) {
        Msg = s("Nota(s) não confirmadas:") + QStringLiteral("\r\n");
        for (int i = 0; i < m_notas.Count(); ++i)
            if (!m_notas[i].Confirmada())
                Msg += QString::number(m_notas[i].NFe().Ide.nNF) + QStringLiteral("->") + m_notas[i].Msg()
                       + QStringLiteral("\r\n");
    }
    if (prots.Count() > 0) {
        ChaveNFe = prots[0].chNFe;
        Protocolo = prots[0].nProt;
        cStat = prots[0].cStat;
    }
    // Every protocol is attached first; then a digest that is not the document's is told.
    digestsDivergentesNFeRecepcao(divergentes);
    return algumaConfirmada;
}

// ---------------------------------------------------------------- TNFeRecibo

TNFeRecibo::TNFeRecibo(TZvNFe& owner, TNotasFiscais& notas)
    : TNFeWebService(owner, TLayOut::LayNfeRetRecepcao), m_notas(notas)
{
    TNFeRecibo::Clear();
}

TNFeRecibo::~TNFeRecibo() = default;

void TNFeRecibo::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stNFeRecibo;
    FPLayout = TLayOut::LayNfeRetRecepcao;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cMsg = 0;
    xMsg.clear();
    TpAmb = ConfiguracoesNFe().WebServices().Ambiente();
    cUF = ConfiguracoesNFe().WebServices().UFCodigo();
    m_retorno = std::make_unique<TRetConsReciNFe>();
}

void TNFeRecibo::Reinicia()
{
    m_recibo.clear();
    Clear();
}

void TNFeRecibo::DefinirURL()
{
    urlDoLoteNFeRecepcao(ZvNFe(), m_notas, false, FPLayout, TpAmb, URL, VersaoServico);
}

void TNFeRecibo::DefinirServicoEAction()
{
    Servico = NameSpaceServico()
              + servicoDoLoteNFeRecepcao(FPLayout, ConfiguracoesNFe().Geral().VersaoDF(), "NfeRetRecepcao2",
                                         "NfeRetAutorizacao", "NFeRetAutorizacao4");
    SoapAction = acaoDoLoteNFeRecepcao(Servico, FPLayout, ConfiguracoesNFe().Geral().VersaoDF(), "nfeRetAutorizacaoLote");
}

void TNFeRecibo::DefinirDadosMsg() { DadosMsg = consultaReciboNFeRecepcao(*this, TpAmb, Recibo()); }

bool TNFeRecibo::TratarResposta()
{
    leReciboNFeRecepcao(*this, *m_retorno);
    return cStat == 104;
}

QString TNFeRecibo::MontarMsgLog() { return logReciboNFeRecepcao(*m_retorno, false); }
