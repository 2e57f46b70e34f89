#include "dfe/nfe/NFeDistribuicao.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfe/ChaveArquivoNFe.h"
#include "dfe/nfe/DistDFeInt.h"
#include "dfe/nfe/NFeWSTexto.h"
#include "dfe/nfe/ZvNFe.h"

using zvConversaoNFe::TSchemaNFe;

namespace {

// The national environment's services: URL and version of the "AN" section.
void urlNacionalNFeDistribuicao(TZvNFe& zv, const QString& servico, QString& url, QString& versaoServico)
{
    TConfiguracoesNFe& conf = zv.Configuracoes();
    versaoServico.clear();
    url.clear();
    double versao = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    zv.LerServicoDeParams(zv.GetNomeModeloDFe(), QStringLiteral("AN"), conf.WebServices().Ambiente(), servico, versao,
                          url);
    versaoServico = VersaoComDuasCasas(versao);
}

QString inativoNFeDistribuicao(const QString& servico)
{
    return s("WebService ") + servico + s(":\r\n- Inativo ou Inoperante tente novamente.");
}

QString dataHoraNFeDistribuicao(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// The folder date of a delivered document: its issue when the settings ask for it, else now.
QDateTime dataPastaNFeDistribuicao(TZvNFe& zv, const QDateTime& emissao)
{
    return zv.Configuracoes().Arquivos().EmissaoPathNFe ? emissao : QDateTime::currentDateTime();
}

// A document the reply names wrongly is noted in the log and left out; the call goes on.
void registraNFeDistribuicao(TZvDFe* dfe, const QString& texto)
{
    bool tratado = false;
    dfe->FazerLog(texto, tratado);
}

} // namespace

// ================================================================ TNFeConsNFeDest

TNFeConsNFeDest::TNFeConsNFeDest(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNFeConsNFeDest)
{
    TNFeConsNFeDest::Clear();
}

void TNFeConsNFeDest::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stConsNFeDest;
    FPLayout = TLayOut::LayNFeConsNFeDest;
    ArqEnv = QStringLiteral("con-nfe-dest");
    ArqResp = QStringLiteral("nfe-dest");
    m_retConsNFeDest = TRetConsNFeDest();
}

void TNFeConsNFeDest::DefinirURL() { urlNacionalNFeDistribuicao(ZvNFe(), QStringLiteral("NfeConsultaDest"), URL, VersaoServico); }

void TNFeConsNFeDest::DefinirServicoEAction()
{
    Servico = NameSpaceServico() + QStringLiteral("NfeConsultaDest");
    SoapAction = Servico + QStringLiteral("/nfeConsultaNFDest");
}

void TNFeConsNFeDest::DefinirDadosMsg()
{
    TConsNFeDest cons;
    AplicarOpcoesGerador(cons.Gerador.Opcoes);
    cons.tpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    cons.CNPJ = CNPJ;
    cons.indNFe = indNFe;
    cons.indEmi = indEmi;
    cons.ultNSU = ultNSU.trimmed();
    cons.GerarXML();
    DadosMsg = NFeWSTexto::MensagemUtf8(cons.Gerador);
}

bool TNFeConsNFeDest::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(RetornoWS, {QStringLiteral("nfeConsultaNFDestResult")});
    m_retConsNFeDest = TRetConsNFeDest();
    m_retConsNFeDest.Leitor.Arquivo = NFeWSTexto::ParaLeitor(RetWS);
    m_retConsNFeDest.LerXml();
    Msg = m_retConsNFeDest.xMotivo;
    return m_retConsNFeDest.cStat == 137 || m_retConsNFeDest.cStat == 138;
}

QString TNFeConsNFeDest::MontarMsgLog()
{
    const TRetConsNFeDest& r = m_retConsNFeDest;
    return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
             "Status Descrição: %5 \r\nRecebimento: %6 \r\nInd. Continuação: %7 \r\nÚltimo NSU: %8 \r\n")
        .arg(r.versao, zvConversao::TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo,
             dataHoraNFeDistribuicao(r.dhResp), zvConversao::IndicadorContinuacaoToStr(r.indCont), r.ultNSU);
}

QString TNFeConsNFeDest::MontarMsgErro(const std::exception&) { return inativoNFeDistribuicao(s("Consulta NF-e Destinadas")); }

// ================================================================ TNFeDownloadNFe

TNFeDownloadNFe::TNFeDownloadNFe(TZvNFe& owner, TDownloadNFe& download)
    : TNFeWebService(owner, TLayOut::LayNFeDownloadNFe), m_download(download)
{
    TNFeDownloadNFe::Clear();
}

void TNFeDownloadNFe::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stDownloadNFe;
    FPLayout = TLayOut::LayNFeDownloadNFe;
    ArqEnv = QStringLiteral("ped-down-nfe");
    ArqResp = QStringLiteral("down-nfe");
    m_retDownloadNFe = TRetDownloadNFe();
}

void TNFeDownloadNFe::DefinirURL() { urlNacionalNFeDistribuicao(ZvNFe(), QStringLiteral("NfeDownloadNF"), URL, VersaoServico); }

void TNFeDownloadNFe::DefinirServicoEAction()
{
    Servico = NameSpaceServico() + QStringLiteral("NfeDownloadNF");
    SoapAction = Servico + QStringLiteral("/nfeDownloadNF");
}

void TNFeDownloadNFe::DefinirDadosMsg()
{
    TDownloadNFe down;
    AplicarOpcoesGerador(down.Gerador.Opcoes);
    down.tpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    down.CNPJ = m_download.CNPJ;
    down.Chaves = m_download.Chaves;
    down.GerarXML();
    DadosMsg = NFeWSTexto::MensagemUtf8(down.Gerador);
}

bool TNFeDownloadNFe::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(RetornoWS, {QStringLiteral("nfeDownloadNFResult")});
    // Read as it came first, so each delivered document keeps its exact bytes.
    m_retDownloadNFe = TRetDownloadNFe();
    m_retDownloadNFe.Leitor.Arquivo = RetWS;
    m_retDownloadNFe.LerXml();
    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    for (const TRetNFeCollectionItem& doc : std::as_const(m_retDownloadNFe.retNFe)) {
        if (doc.cStat != 140)
            continue;
        // The key names the file and its folder: only a valid key, never other text of the reply.
        const QString chave = doc.chNFe.trimmed();
        if (!ChaveNFeNomeiaArquivo(chave)) {
            registraNFeDistribuicao(FPDFeOwner, s("Download de NF-e: chave inválida na resposta, documento não salvo: ")
                                          + chave.left(60));
            continue;
        }
        const QString pasta = conf.Arquivos().GetPathDownload(QString(), chave.mid(6, 14),
                                                               dataPastaNFeDistribuicao(ZvNFe(), doc.dhEmi));
        FPDFeOwner->Gravar(chave + QStringLiteral("-nfe.xml"), doc.procNFe, pasta);
    }

    m_retDownloadNFe = TRetDownloadNFe();
    m_retDownloadNFe.Leitor.Arquivo = NFeWSTexto::ParaLeitor(RetWS);
    m_retDownloadNFe.LerXml();
    Msg = m_retDownloadNFe.xMotivo;
    return m_retDownloadNFe.cStat == 139;
}

QString TNFeDownloadNFe::MontarMsgLog()
{
    const TRetDownloadNFe& r = m_retDownloadNFe;
    return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
             "Status Descrição: %5 \r\nRecebimento: %6 \r\n")
        .arg(r.versao, zvConversao::TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo,
             dataHoraNFeDistribuicao(r.dhResp));
}

QString TNFeDownloadNFe::MontarMsgErro(const std::exception&) { return inativoNFeDistribuicao(s("Download de NF-e")); }

// ================================================================ TAdministrarCSCNFCe

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayAdministrarCSCNFCe)
{
    TAdministrarCSCNFCe::Clear();
}

void TAdministrarCSCNFCe::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stAdmCSCNFCe;
    FPLayout = TLayOut::LayAdministrarCSCNFCe;
    ArqEnv = QStringLiteral("ped-csc");
    ArqResp = QStringLiteral("csc");
    m_retAdmCSCNFCe = TRetAdmCSCNFCe();
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    Servico = NameSpaceServico() + QStringLiteral("CscNFCe");
    SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    TAdmCSCNFCe adm;
    AplicarOpcoesGerador(adm.Gerador.Opcoes);
    adm.tpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    adm.raizCNPJ = RaizCNPJ;
    adm.indOP = indOP;
    adm.idCsc = idCsc;
    adm.codigoCsc = codigoCsc;
    adm.GerarXML();
    DadosMsg = NFeWSTexto::MensagemUtf8(adm.Gerador);
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(RetornoWS, {QStringLiteral("cscNFCeResult")});
    m_retAdmCSCNFCe = TRetAdmCSCNFCe();
    m_retAdmCSCNFCe.Leitor.Arquivo = NFeWSTexto::ParaLeitor(RetWS);
    m_retAdmCSCNFCe.LerXml();
    Msg = m_retAdmCSCNFCe.xMotivo;
    const int c = m_retAdmCSCNFCe.cStat;
    return c >= 150 && c <= 153;
}

QString TAdministrarCSCNFCe::MontarMsgLog()
{
    const TRetAdmCSCNFCe& r = m_retAdmCSCNFCe;
    return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\n")
        .arg(r.versao, zvConversao::TipoAmbienteToStr(r.tpAmb), QString::number(r.cStat), r.xMotivo);
}

QString TAdministrarCSCNFCe::MontarMsgErro(const std::exception&)
{
    return inativoNFeDistribuicao(s("Administrar CSC da NFC-e"));
}

// ================================================================ TDistribuicaoDFe

TDistribuicaoDFe::TDistribuicaoDFe(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayDistDFeInt)
{
    TDistribuicaoDFe::Clear();
}

void TDistribuicaoDFe::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stDistDFeInt;
    FPLayout = TLayOut::LayDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    // The message travels wrapped in the operation's element, with no SOAP header in any layout.
    BodyElement = QStringLiteral("nfeDistDFeInteresse");
    HeaderElement.clear();
    m_retDistDFeInt = TRetDistDFeInt();
}

void TDistribuicaoDFe::DefinirURL()
{
    urlNacionalNFeDistribuicao(ZvNFe(), QStringLiteral("NFeDistribuicaoDFe"), URL, VersaoServico);
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    Servico = NameSpaceServico() + QStringLiteral("NFeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt dist;
    AplicarOpcoesGerador(dist.Gerador.Opcoes);
    dist.tpAmb = ZvNFe().Configuracoes().WebServices().Ambiente();
    dist.cUFAutor = cUFAutor;
    dist.CNPJCPF = CNPJCPF;
    dist.ultNSU = ultNSU.trimmed();
    dist.NSU = NSU.trimmed();
    dist.chNFe = chNFe.trimmed();
    // An NSU that is no number of up to 15 digits would be refused, or worse, read as another one.
    if (!dist.GerarXML())
        LevantarErro(dist.Gerador.ListaDeAlertas.join(QStringLiteral("\r\n")));
    DadosMsg = NFeWSTexto::MensagemUtf8(dist.Gerador);
}

bool TDistribuicaoDFe::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(RetornoWS, {QStringLiteral("nfeDistDFeInteresseResult")});
    m_retDistDFeInt = TRetDistDFeInt();
    m_retDistDFeInt.Leitor.Arquivo = RetWS;
    m_retDistDFeInt.LerXml();

    TConfiguracoesNFe& conf = ZvNFe().Configuracoes();
    if (conf.Arquivos().Salvar) {
        for (const TdocZipCollectionItem& doc : std::as_const(m_retDistDFeInt.docZip)) {
            if (doc.XML.isEmpty())
                continue;
            // The names come from the reply: a document is saved only under a valid key.
            if (doc.schema == TSchemaNFe::schprocNFe) {
                const QString chave = doc.resNFe.chNFe.trimmed();
                if (!ChaveNFeNomeiaArquivo(chave)) {
                    registraNFeDistribuicao(FPDFeOwner, s("Distribuição de DF-e: chave inválida no documento NSU ") + doc.NSU
                                                  + s(", não salvo."));
                    continue;
                }
                const QString pasta = conf.Arquivos().GetPathDownload(
                    doc.resNFe.xNome, Texto::NumeroCnpjCpf(doc.resNFe.CNPJCPF),
                    dataPastaNFeDistribuicao(ZvNFe(), doc.resNFe.dhEmi));
                FPDFeOwner->Gravar(chave + QStringLiteral("-nfe.xml"), doc.XML, pasta);
            } else if (doc.schema == TSchemaNFe::schprocEventoNFe && conf.Arquivos().SalvarEvento) {
                // "ID" + type (6) + key (44) + sequence (2).
                const QString id = doc.procEvento.Id.trimmed();
                // The key's CNPJ places may hold capitals; the type and the sequence are digits.
                const QString digitos = id.mid(2);
                if (!id.startsWith(QLatin1String("ID")) || digitos.size() != 52
                    || !zvAuxiliar::TextoNumerico(digitos.left(6) + digitos.right(2))
                    || !ChaveNFeNomeiaArquivo(digitos.mid(6, 44))) {
                    registraNFeDistribuicao(FPDFeOwner, s("Distribuição de DF-e: identificador inválido no evento NSU ")
                                                  + doc.NSU + s(", não salvo."));
                    continue;
                }
                const QString pasta =
                    conf.Arquivos().GetPathEvento(doc.procEvento.tpEvento, Texto::NumeroCnpjCpf(doc.resNFe.CNPJCPF),
                                                  dataPastaNFeDistribuicao(ZvNFe(), doc.resNFe.dhEmi));
                FPDFeOwner->Gravar(digitos + QStringLiteral("-procEventoNFe.xml"), doc.XML, pasta);
            }
        }
    }

    m_retDistDFeInt = TRetDistDFeInt();
    m_retDistDFeInt.Leitor.Arquivo = NFeWSTexto::ParaLeitor(RetWS);
    m_retDistDFeInt.LerXml();
    Msg = m_retDistDFeInt.xMotivo;
    return m_retDistDFeInt.cStat == 137 || m_retDistDFeInt.cStat == 138;
}

QString TDistribuicaoDFe::MontarMsgLog()
{
    const TRetDistDFeInt& r = m_retDistDFeInt;
    return s("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
             "Status Descrição: %5 \r\nResposta: %6 \r\nÚltimo NSU: %7 \r\nMáximo NSU: %8 \r\n")
        .arg(r.versao, r.tpAmb, r.verAplic, QString::number(r.cStat), r.xMotivo, dataHoraNFeDistribuicao(r.dhResp),
             r.ultNSU, r.maxNSU);
}

QString TDistribuicaoDFe::MontarMsgErro(const std::exception&) { return inativoNFeDistribuicao(s("Distribuição de DFe")); }

// ================================================================ TNFeEnvioWebService

TNFeEnvioWebService::TNFeEnvioWebService(TZvNFe& owner) : TNFeWebService(owner, TLayOut::LayNfeStatusServico)
{
    TNFeEnvioWebService::Clear();
}

void TNFeEnvioWebService::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusZvNFe::stEnvioWebService;
    // Nothing is saved: the caller's message and its reply are the caller's business.
    ArqEnv.clear();
    ArqResp.clear();
    m_versao.clear();
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TNFeEnvioWebService::DefinirServicoEAction()
{
    Servico = SoapActionEnvio;
    SoapAction = SoapActionEnvio;
}

void TNFeEnvioWebService::DefinirDadosMsg()
{
    TLeitor leitor;
    leitor.Arquivo = XMLEnvio.toUtf8();
    leitor.Grupo = leitor.Arquivo;
    m_versao = leitor.rAtributo(QStringLiteral("versao")).toString();
    DadosMsg = XMLEnvio.toUtf8();
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta()
{
    RetWS = NFeWSTexto::ElementoDaResposta(RetornoWS, {QStringLiteral("soap:Body")});
    return true;
}

QString TNFeEnvioWebService::MontarMsgErro(const std::exception&)
{
    return s("WebService: ") + Servico + s("\r\n- Inativo ou Inoperante tente novamente.");
}
