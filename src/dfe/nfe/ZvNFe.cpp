#include "dfe/nfe/ZvNFe.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/TextoNFe.h"
#include "dfe/nfe/CCeNFe.h"
#include "dfe/nfe/DownloadNFe.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/InutNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/RetDistDFeInt.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ProcNFe.h"
#include "dfe/nfe/ZvNFeDANFEClass.h"
#include "core/Utf8.h"

#include <QCryptographicHash>

#include <cmath>


TZvNFe::TZvNFe()
    : m_notasFiscais(std::make_unique<TNotasFiscais>(this)), m_cartaCorrecao(std::make_unique<TCCeNFe>()),
      m_eventoNFe(std::make_unique<TEventoNFe>()), m_inutNFe(std::make_unique<TinutNFe>()),
      m_downloadNFe(std::make_unique<TDownloadNFe>()), m_retDistDFeInt(std::make_unique<TRetDistDFeInt>()),
      m_webServices(std::make_unique<TWebServices>(*this)), m_retDownloadNFe(std::make_unique<TRetDownloadNFe>())
{
}

TZvNFe::~TZvNFe()
{
    // The printer outlives the engine it was linked to: it must not keep pointing here.
    if (DANFE)
        DANFE->DesligaZvNFe(this);
    // Freed in the order they were made.
    m_notasFiscais.reset();
    m_cartaCorrecao.reset();
    m_eventoNFe.reset();
    m_inutNFe.reset();
    m_downloadNFe.reset();
    m_retDistDFeInt.reset();
    m_webServices.reset();
    m_retDownloadNFe.reset();
}

std::unique_ptr<TConfiguracoes> TZvNFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

void TZvNFe::SetStatus(TStatusZvNFe novo)
{
    if (novo == m_status)
        return;
    m_status = novo;
    if (OnStatusChange)
        OnStatusChange(*this);
}

QString TZvNFe::GetNomeModeloDFe() const
{
    // The settings are made on first use, which a const reader may be.
    return zvConversaoNFe::ModeloDFToPrefixo(const_cast<TZvNFe*>(this)->Configuracoes().Geral().ModeloDF());
}

QString TZvNFe::GetNameSpaceURI() const { return QLatin1String(kNamespaceNFe); }

QString TZvNFe::NomeServicoToNomeSchema(const QString& nomeServico) const
{
    bool ok = false;
    const TLayOut layOut = zvConversaoNFe::NomeServicoToLayOut(ok, nomeServico);
    return ok ? zvConversaoNFe::SchemaNFeToStr(zvConversaoNFe::LayOutToSchemaNFe(layOut)) : QString();
}

void TZvNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                         const QStringList* sCC, const QStringList* anexos, QIODevice* streamNFe,
                         const QString& nomeArq, const QStringList* sReplyTo)
{
    SetStatus(TStatusZvNFe::stNFeEmail);
    try {
        TZvDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo);
    } catch (...) {
        SetStatus(TStatusZvNFe::stIdle);
        throw;
    }
    SetStatus(TStatusZvNFe::stIdle);
}

// ---------------------------------------------------------------- status codes and services

bool TZvNFe::CstatConfirmada(int cStat)
{
    switch (cStat) {
    case 100: case 110: case 120: case 150: case 301: case 302: case 303:
        return true;
    default:
        return false;
    }
}

bool TZvNFe::CstatProcessado(int cStat) { return CstatConfirmada(cStat); }

bool TZvNFe::CstatCancelada(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

bool TZvNFe::EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo)
{
    // Amazonas (13) took its NFC-e batches of the older layouts on the reception services; its
    // 4.00 NFC-e services are the authorisation ones, as every state's (it has no reception 4.00).
    if (modelo == TpcnModeloDF::moNFCe)
        return versao == TpcnVersaoDF::ve400 || ufCodigo != 13;
    return versao == TpcnVersaoDF::ve310 || versao == TpcnVersaoDF::ve400;
}

void TZvNFe::LerServicoDeParams(TLayOut layOutServico, double& versao, QString& url)
{
    TConfiguracoesNFe& conf = Configuracoes();
    QString uf;
    switch (conf.Geral().FormaEmissao()) {
    case TpcnTipoEmissao::teSVCAN:
        uf = QStringLiteral("SVC-AN");
        break;
    case TpcnTipoEmissao::teSVCRS:
        uf = QStringLiteral("SVC-RS");
        break;
    default:
        uf = conf.WebServices().UF();
    }
    versao = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    url.clear();
    TZvDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, conf.WebServices().Ambiente(),
                               zvConversaoNFe::LayOutToNomeServico(layOutServico), versao, url);
}

QString TZvNFe::LerVersaoDeParams(TLayOut layOutServico)
{
    TConfiguracoesNFe& conf = Configuracoes();
    const double versao = TZvDFe::LerVersaoDeParams(GetNomeModeloDFe(), conf.WebServices().UF(),
                                                    conf.WebServices().Ambiente(),
                                                    zvConversaoNFe::LayOutToNomeServico(layOutServico),
                                                    zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF()));
    return ZvUtil::FloatToTextWithSeparator(versao, QLatin1Char('.'), QStringLiteral("0.00"));
}

// ---------------------------------------------------------------- NFC-e QR code and consult page

void TZvNFe::VerificarCSC()
{
    const TGeralConfNFe& geral = Configuracoes().Geral();
    // No code is made up in their place: the QR code would look valid and be refused.
    if (geral.CSC().isEmpty() || geral.IdCSC().toLongLong() <= 0)
        throw EZvNFeException(
            s("Informe o identificador (IdCSC) e o Código de Segurança do Contribuinte (CSC) nas configurações "
              "para emitir a NFC-e."));
}

QString TZvNFe::GetURLQRCode(int cUF, TpcnTipoAmbiente tipoAmbiente, const QString& chaveNFe,
                             const QDateTime& dataHoraEmissao, TDecimal4 valorTotalNF, const QString& digestValue)
{
    VerificarCSC();
    const TGeralConfNFe& geral = Configuracoes().Geral();
    // The identifier as the authority registered it, without leading zeros.
    const QString idCSC = QString::number(geral.IdCSC().toLongLong());

    const QString base = LerURLDeParams(QStringLiteral("NFCe"), zvConversao::CodigoUFToUF(cUF), tipoAmbiente,
                                        QStringLiteral("URL-QRCode"), 0);
    // The key without its "NFe" prefix; letters stay, for a CNPJ that has them.
    const QString chave = zvAuxiliar::CaracteresDaChave(chaveNFe.trimmed());

    const QChar barra = QLatin1Char('|');
    QString texto = chave + barra + QLatin1Char('2') + barra + zvConversao::TipoAmbienteToStr(tipoAmbiente) + barra;
    // Issued offline (the key's emission type 9), the code also carries what the consumer can check
    // before the authority has it: the day of issue, the total and the signature's digest (the hex
    // of its base64 text).
    if (chave.size() == 44 && chave.at(34) == QLatin1Char('9'))
        texto += zvAuxiliar::IntComZeros(dataHoraEmissao.date().day(), 2) + barra + valorTotalNF.ParaTexto(2) + barra
                 + ZvUtil::TextToHex(digestValue.trimmed().toLatin1()) + barra;
    texto += idCSC;

    const QByteArray hash =
        QCryptographicHash::hash((texto + geral.CSC()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    // The authority reads the code from the parameter "p" right after the "?" (an address already
    // ending in "?" gets no second one).
    const QString separador = base.endsWith(QLatin1Char('?')) ? QString() : QStringLiteral("?");
    return base + separador + QStringLiteral("p=") + texto + barra + QString::fromLatin1(hash);
}

QString TZvNFe::GetURLConsultaNFCe(int cUF, TpcnTipoAmbiente tipoAmbiente)
{
    return LerURLDeParams(QStringLiteral("NFCe"), zvConversao::CodigoUFToUF(cUF), tipoAmbiente,
                          QStringLiteral("URL-ConsultaNFCe"), 0);
}

// ---------------------------------------------------------------- contingency key

bool GerarDigitoChaveContingencia(int& digito, const QString& chave)
{
    return NotaUtil::DigitoChaveContingencia(digito, chave);
}

QString TZvNFe::GerarChaveContingencia(const TNFe& nfe) const
{
    TDadosChaveContingencia d;
    d.UFDest = nfe.Dest.EnderDest.UF;
    d.tpNF = nfe.Ide.tpNF;
    d.cMunDest = nfe.Dest.EnderDest.cMun;
    d.cMunEmit = nfe.Emit.EnderEmit.cMun;
    d.tpEmis = nfe.Ide.tpEmis;
    d.CNPJCPFDest = nfe.Dest.CNPJCPF;
    d.vNF = nfe.Total.ICMSTot.vNF.Bruto();
    d.vICMS = nfe.Total.ICMSTot.vICMS.Bruto();
    d.vST = nfe.Total.ICMSTot.vST.Bruto();
    const QDateTime emissao = ZvUtil::DaysToDateTime(nfe.Ide.dEmi);
    d.dEmi = emissao.isValid() ? emissao.date() : QDate();
    return NotaUtil::GerarChaveContingencia(d);
}

// ---------------------------------------------------------------- schemas

TSchemaNFe TZvNFe::IdentificaSchema(const QString& xml) const
{
    if (xml.contains(QLatin1String("<infNFe")))
        return TSchemaNFe::schNfe;
    if (xml.contains(QLatin1String("<infCanc")))
        return TSchemaNFe::schcancNFe;
    if (xml.contains(QLatin1String("<infInut")))
        return TSchemaNFe::schInutNFe;
    if (xml.contains(QLatin1String("<infEvento"))) {
        const QString tipo = zvAuxiliar::TextoEntre(xml, QStringLiteral("<tpEvento>"), QStringLiteral("</tpEvento>")).trimmed();
        if (tipo == QLatin1String("110111"))
            return TSchemaNFe::schEnvEventoCancNFe;
        if (tipo == QLatin1String("210200") || tipo == QLatin1String("210210") || tipo == QLatin1String("210220")
            || tipo == QLatin1String("210240"))
            return TSchemaNFe::schEnvConfRecebto;
        if (tipo == QLatin1String("110140"))
            return TSchemaNFe::schEnvEPEC;
        return TSchemaNFe::schEnvCCe;
    }
    return TSchemaNFe::schNfe;
}

QString TZvNFe::GerarNomeArqSchema(TLayOut layOut, double versaoServico)
{
    const QString nome = NomeServicoToNomeSchema(zvConversaoNFe::LayOutToNomeServico(layOut));
    if (nome.isEmpty())
        return {};
    QString arquivo;
    AchaArquivoSchema(nome, versaoServico, arquivo);
    return arquivo;
}
