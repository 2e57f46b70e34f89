#include "dfe/ssl/DFeSSL.h"

#include "core/Texto.h"
#include "dfe/core/Assinatura.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/Assinador.h"
#include "dfe/ssl/OpenSSLCert.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <openssl/crypto.h>
#include <openssl/rand.h>

// ---- certificate back end: base ----

QByteArray TDFeSSLCryptClass::GetCertPFXData() const
{
    return m_ssl.DadosPFX();
}

void TDFeSSLCryptClass::Clear()
{
    m_dados.Clear();
    m_lista.Clear();
}

EZvDFeException TDFeSSLCryptClass::NaoSuportado(const char* operacao) const
{
    return EZvDFeException(QStringLiteral("\"%1\" ").arg(QLatin1String(operacao)) + s("não suportado em: ")
                           + NomeClasse());
}

QByteArray TDFeSSLCryptClass::CalcHash(QIODevice&, TSSLDgst, bool)
{
    throw NaoSuportado("CalcHash");
}

void TDFeSSLCryptClass::CarregarCertificado()
{
    m_lido = true;
}

void TDFeSSLCryptClass::DescarregarCertificado()
{
    Clear();
    m_lido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado()
{
    throw NaoSuportado("SelecionarCertificado");
}

void TDFeSSLCryptClass::LerCertificadosStore()
{
    throw NaoSuportado("LerCertificadosStore");
}

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QByteArray&)
{
    throw NaoSuportado("CarregarCertificadoPublico");
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario()
{
    if (!m_lido)
        CarregarCertificado();
}

void TDFeSSLCryptClass::GarantirDadosCertificado()
{
    if (m_dados.NumeroSerie.isEmpty())
        CarregarCertificado();
}

QString TDFeSSLCryptClass::GetCertNumeroSerie() { GarantirDadosCertificado(); return m_dados.NumeroSerie; }
QString TDFeSSLCryptClass::GetCertIssuerName() { GarantirDadosCertificado(); return m_dados.IssuerName(); }
QString TDFeSSLCryptClass::GetCertCertificadora() { GarantirDadosCertificado(); return m_dados.Certificadora(); }
QDateTime TDFeSSLCryptClass::GetCertDataVenc() { GarantirDadosCertificado(); return m_dados.DataVenc; }
QString TDFeSSLCryptClass::GetCertSubjectName() { GarantirDadosCertificado(); return m_dados.SubjectName(); }
QString TDFeSSLCryptClass::GetCertRazaoSocial() { GarantirDadosCertificado(); return m_dados.RazaoSocial(); }
QString TDFeSSLCryptClass::GetCertCNPJ() { GarantirDadosCertificado(); return m_dados.CNPJ(); }
TSSLTipoCertificado TDFeSSLCryptClass::GetCertTipo() { GarantirDadosCertificado(); return m_dados.Tipo; }

// ---- HTTP back end: base ----

void TDFeSSLHttpClass::ConfigurarHTTP(const QString&, const QString&, const QString&)
{
    throw EZvDFeException(s("Método \"ConfigurarHTTP\" não implementado em: ") + NomeClasse());
}

QByteArray TDFeSSLHttpClass::Enviar(const QByteArray&, const QString&, const QString&, const QString&)
{
    throw EZvDFeException(s("Método \"Enviar\" não implementado em: ") + NomeClasse());
}

// ---- XML signer: base ----

QByteArray TDFeSSLXmlSignClass::Assinar(const QByteArray&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&)
{
    throw EZvDFeException(NomeClasse() + s(".Assinar, não implementado"));
}

bool TDFeSSLXmlSignClass::Validar(const QByteArray&, const QString&, QString& msgErro)
{
    msgErro.clear();
    throw EZvDFeException(s("\"Validar\" não suportado em: ") + NomeClasse());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QByteArray&, QString&, const QString&, const QString&,
                                              const QString&)
{
    throw EZvDFeException(s("\"ValidarAssinatura\" não suportado em: ") + NomeClasse());
}

namespace {
// Only what may follow the document element: blanks, comments, processing instructions.
bool SoForaDoDocumento(const QByteArray& resto)
{
    for (qsizetype i = 0; i < resto.size();) {
        const char c = resto[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        const bool comentario = resto.sliced(i).startsWith("<!--");
        if (!comentario && !resto.sliced(i).startsWith("<?"))
            return false;
        const qsizetype fim = resto.indexOf(comentario ? "-->" : "?>", i + 2);
        if (fim < 0)
            return false;
        i = fim + (comentario ? 3 : 2);
    }
    return true;
}
} // namespace

QByteArray TDFeSSLXmlSignClass::InserirModeloAssinatura(const QByteArray& xml, bool comCertificado,
                                                        const QString& idSignature, const QString& docElement,
                                                        qsizetype* inicioModelo)
{
    // Only the text up to the first Id's value is read as characters.
    const qsizetype id = xml.indexOf("Id=", 5);
    const qsizetype aspa = id < 0 ? -1 : xml.indexOf('"', id + 2);
    const qsizetype aspaFinal = aspa < 0 ? -1 : xml.indexOf('"', aspa + 1);
    const QString uri =
        ExtrairURI(QString::fromLatin1(id < 0 ? QByteArray() : aspaFinal < 0 ? xml : xml.first(aspaFinal + 1)));
    const QByteArray fecha = "</" + docElement.toUtf8() + ">";
    const qsizetype p = xml.lastIndexOf(fecha);
    if (p < 0)
        throw EZvDFeException(s("Não encontrei final do elemento: ") + QString::fromUtf8(fecha));
    // The signed element may stand inside others (an nfeProc, an event's envelope): what follows
    // it is the rest of the document and stays as it came. After the document element itself
    // only comments and blanks can follow, and those go.
    const QByteArrayView resto = QByteArrayView(xml).sliced(p + fecha.size());
    if (inicioModelo)
        *inicioModelo = p;
    // Written once into a buffer of its size (the document is tens of kilobytes).
    const QByteArray modelo = MontarModeloAssinatura(uri, comCertificado, idSignature).toUtf8();
    const bool comResto = !resto.isEmpty() && !SoForaDoDocumento(resto.toByteArray());
    QByteArray r;
    r.reserve(p + modelo.size() + fecha.size() + (comResto ? resto.size() : 0));
    r.append(QByteArrayView(xml).first(p)).append(modelo).append(fecha);
    if (comResto)
        r.append(resto);
    return r;
}

QByteArray TDFeSSLXmlSignClass::NormalizarXmlAssinado(const QByteArray& xmlAssinado, const QByteArray& certificado)
{
    QByteArray r = xmlAssinado;
    if (!ZvUtil::HasUtf8Declaration(r))
        r = ZvUtil::RemoveXmlDeclaration(r);
    r.removeIf([](char c) { return c == '\n' || c == '\r'; });
    const int sv = r.lastIndexOf("<SignatureValue>");
    if (sv < 0)
        return r;
    if (!certificado.isEmpty()) {
        const int ini = r.indexOf("<X509Data>", sv);
        const int fim = r.lastIndexOf("</X509Data>");
        if (ini >= 0 && fim > ini) {
            r = r.left(ini + 10) + "<X509Certificate>" + certificado + "</X509Certificate>" + r.mid(fim);
        } else {
            const int kIni = r.indexOf("<KeyInfo>", sv);
            const int kFim = r.lastIndexOf("</KeyInfo>");
            if (kIni >= 0 && kFim > kIni)
                r = r.left(kIni + 9) + "<X509Data><X509Certificate>" + certificado + "</X509Certificate></X509Data>"
                    + r.mid(kFim);
        }
    } else {
        const int f = r.indexOf("<X509Certificate>", sv);
        if (f >= 0) {
            const int ultimo = r.lastIndexOf("<X509Certificate>");
            r = r.left(f) + r.mid(ultimo);
        }
    }
    const int ini = r.lastIndexOf("<SignatureValue>");
    const int fim = r.indexOf("</KeyInfo>", ini);
    if (fim > ini) {
        QByteArray meio = r.mid(ini, fim - ini);
        meio.removeIf([](char c) { return c == ' '; });
        r = r.left(ini) + meio + r.mid(fim);
    }
    return r;
}

// ---- facade ----

namespace {
QHash<int, TDFeSSL::TFabricaHttp>& FabricasHttp()
{
    static QHash<int, TDFeSSL::TFabricaHttp> f;
    return f;
}

void ApagaBytes(QByteArray& b)
{
    if (!b.isEmpty())
        OPENSSL_cleanse(b.data(), static_cast<size_t>(b.size()));
    b.clear();
}
} // namespace

void TDFeSSL::RegistrarHttp(TSSLHttpLib lib, TFabricaHttp fabrica)
{
    FabricasHttp().insert(lib, std::move(fabrica));
}

TDFeSSL::TDFeSSL()
{
    Clear();
}

TDFeSSL::~TDFeSSL()
{
    DescarregarCertificado();
    m_crypt.reset();
    m_http.reset();
    m_xmlSign.reset();
    ApagaBytes(m_senhaEmbaralhada);
    ApagaBytes(m_chaveSenha);
}

void TDFeSSL::Clear()
{
    if (m_crypt)
        m_crypt->DescarregarCertificado();
    SSLType = LT_all;
    StoreLocation = slCurrentUser;
    StoreName = QStringLiteral("My");
    m_arquivoPFX.clear();
    ApagaBytes(m_dadosPFX);
    m_numeroSerie.clear();
    ApagaBytes(m_senhaEmbaralhada);
    ApagaBytes(m_chaveSenha);
    PastaCertificados.clear();
    ModuloPKCS11.clear();
    ArquivoCertificadosConfiaveis.clear();
    ProxyHost.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
    TimeOut = 5000;
    TempoResposta = 30000;
    NameSpaceURI.clear();
    UseCertificateHTTP = true;
    m_cryptLib = cryNone;
    m_httpLib = httpNone;
    m_xmlSignLib = xsNone;
    m_crypt = std::make_unique<TDFeSSLCryptClass>(*this);
    m_http = std::make_unique<TDFeSSLHttpClass>(*this);
    m_xmlSign = std::make_unique<TDFeSSLXmlSignClass>(*this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib valor)
{
    if (valor == m_cryptLib && m_crypt)
        return;
    if (m_crypt)
        m_crypt->DescarregarCertificado();
    m_crypt.reset();
    switch (valor) {
    case cryOpenSSL: m_crypt = std::make_unique<TDFeOpenSSL>(*this); break;
    case cryCapicom:
    case cryWinCrypt: m_crypt = std::make_unique<TDFeArmazemCertificados>(*this); break;
    case cryNone: m_crypt = std::make_unique<TDFeSSLCryptClass>(*this); break;
    }
    m_cryptLib = valor;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib valor)
{
    if (valor == m_httpLib && m_http)
        return;
    m_http.reset();
    const auto f = FabricasHttp().constFind(valor);
    if (valor != httpNone && f != FabricasHttp().constEnd())
        m_http = (*f)(*this);
    else
        m_http = std::make_unique<TDFeSSLHttpClass>(*this);
    m_httpLib = valor;
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib valor)
{
    if (valor == m_xmlSignLib && m_xmlSign)
        return;
    m_xmlSign.reset();
    if (valor == xsNone)
        m_xmlSign = std::make_unique<TDFeSSLXmlSignClass>(*this);
    else // the MSXML signers have no meaning here: every signer is the xmlsec one
        m_xmlSign = std::make_unique<TDFeSSLXmlSignXmlSec>(*this);
    m_xmlSignLib = valor;
}

void TDFeSSL::DescarregarSeLido()
{
    if (m_crypt && m_crypt->CertificadoLido())
        m_crypt->DescarregarCertificado();
}

void TDFeSSL::SetArquivoPFX(const QString& valor)
{
    if (valor == m_arquivoPFX)
        return;
    m_arquivoPFX = valor;
    ApagaBytes(m_dadosPFX);
    DescarregarSeLido();
}

void TDFeSSL::SetDadosPFX(const QByteArray& valor)
{
    if (valor == m_dadosPFX)
        return;
    ApagaBytes(m_dadosPFX);
    m_dadosPFX = valor;
    DescarregarSeLido();
}

void TDFeSSL::SetNumeroSerie(const QString& valor)
{
    QString n = valor;
    n.remove(QLatin1Char(' '));
    n = n.toUpper().trimmed();
    if (n == m_numeroSerie)
        return;
    m_numeroSerie = n;
    ApagaBytes(m_dadosPFX);
    DescarregarSeLido();
}

QByteArray TDFeSSL::GetSenha() const
{
    if (m_senhaEmbaralhada.isEmpty())
        return {};
    return ZvUtil::ScrambleWithKey(m_senhaEmbaralhada, m_chaveSenha);
}

void TDFeSSL::SetSenha(const QByteArray& valor)
{
    if (!m_chaveSenha.isEmpty() && ZvUtil::ScrambleWithKey(valor, m_chaveSenha) == m_senhaEmbaralhada)
        return;
    if (m_chaveSenha.isEmpty() && valor.isEmpty())
        return;
    ApagaBytes(m_senhaEmbaralhada);
    ApagaBytes(m_chaveSenha);
    m_chaveSenha.resize(32);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(m_chaveSenha.data()), 32) != 1)
        throw EZvDFeException(s("Falha ao gerar a chave da senha do certificado"));
    m_senhaEmbaralhada = ZvUtil::ScrambleWithKey(valor, m_chaveSenha);
    DescarregarSeLido();
}

QByteArray TDFeSSL::Assinar(const QByteArray& conteudoXML, const QString& docElement, const QString& infElement,
                            const QString& signatureNode, const QString& selectionNamespaces,
                            const QString& idSignature)
{
    const QString declaracao = ZvUtil::HasUtf8Declaration(conteudoXML)
                                   ? ZvUtil::XmlDeclaration(QString::fromLatin1(conteudoXML.left(100))) : QString();
    if (AntesDeAssinar) {
        QByteArray copia = conteudoXML;
        AntesDeAssinar(copia, docElement, infElement, signatureNode, selectionNamespaces, idSignature);
        if (copia != conteudoXML)
            return copia;
    }
    QByteArray r = m_xmlSign->Assinar(conteudoXML, docElement, infElement, signatureNode, selectionNamespaces,
                                      idSignature);
    // The input's UTF-8 declaration goes back when the signer dropped it (it is not signed).
    if (!declaracao.isEmpty() && ZvUtil::XmlDeclaration(QString::fromLatin1(r.left(100))).isEmpty())
        r = declaracao.toLatin1() + r;
    return r;
}

QByteArray TDFeSSL::Enviar(QByteArray& conteudoXML, const QString& url, const QString& soapAction,
                           const QString& mimeType)
{
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const QString tipo = mimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : mimeType;
    return m_http->Enviar(conteudoXML, url, soapAction, tipo);
}

bool TDFeSSL::Validar(const QByteArray& conteudoXML, const QString& arqSchema, QString& msgErro)
{
    msgErro.clear();
    if (arqSchema.isEmpty())
        throw EZvDFeException(s("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(arqSchema))
        throw EZvDFeException(QStringLiteral("Arquivo \r\n") + arqSchema + s("\r\nNão encontrado"));
    return m_xmlSign->Validar(conteudoXML, arqSchema, msgErro);
}

bool TDFeSSL::VerificarAssinatura(const QByteArray& conteudoXML, QString& msgErro, const QString& infElement,
                                  const QString& signatureNode, const QString& selectionNamespaces)
{
    msgErro.clear();
    return m_xmlSign->VerificarAssinatura(conteudoXML, msgErro, infElement, signatureNode, selectionNamespaces);
}

QByteArray TDFeSSL::CalcHash(QIODevice* stream, TSSLDgst digest, TSSLHashOutput modoSaida, bool assina)
{
    if (!stream)
        throw EZvDFeException(s("Stream inválido"));
    if (stream->size() == 0)
        throw EZvDFeException(s("Stream vazio"));
    const QByteArray bruto = m_crypt->CalcHash(*stream, digest, assina);
    switch (modoSaida) {
    case outHexa: return ZvUtil::TextToHex(bruto).toLatin1();
    case outBase64: return bruto.toBase64().trimmed();
    case outBinary: break;
    }
    return bruto;
}

QByteArray TDFeSSL::CalcHashArquivo(const QString& nomeArquivo, TSSLDgst digest, TSSLHashOutput modoSaida,
                                    bool assina)
{
    QFile f(nomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(s("Não foi possível abrir o arquivo: ") + nomeArquivo);
    return CalcHash(&f, digest, modoSaida, assina);
}

QByteArray TDFeSSL::CalcHash(const QByteArray& binaryString, TSSLDgst digest, TSSLHashOutput modoSaida, bool assina)
{
    QByteArray copia = binaryString;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    return CalcHash(&b, digest, modoSaida, assina);
}

QByteArray TDFeSSL::CalcHash(const QStringList& stringList, TSSLDgst digest, TSSLHashOutput modoSaida, bool assina)
{
    // The list saved as lines ended by CR LF, in the program's 8-bit code page (Windows-1252).
    QByteArray dados;
    for (const QString& l : stringList)
        dados += Codificacao::ParaWindows1252(l) + "\r\n";
    return CalcHash(dados, digest, modoSaida, assina);
}

void TDFeSSL::CarregarCertificado() { m_crypt->CarregarCertificado(); }
void TDFeSSL::CarregarCertificadoSeNecessario() { m_crypt->CarregarCertificadoSeNecessario(); }
void TDFeSSL::LerCertificadosStore() { m_crypt->LerCertificadosStore(); }

void TDFeSSL::DescarregarCertificado()
{
    if (m_crypt)
        m_crypt->DescarregarCertificado();
}

QString TDFeSSL::SelecionarCertificado()
{
    const QString serie = m_crypt->SelecionarCertificado();
    if (!serie.isEmpty())
        m_crypt->CarregarCertificado();
    return serie;
}

bool TDFeSSL::CarregarCertificadoPublico(const QByteArray& dadosX509Base64)
{
    DescarregarCertificado();
    if (dadosX509Base64.isEmpty())
        return false;
    return m_crypt->CarregarCertificadoPublico(dadosX509Base64);
}


void TDFeSSL::ValidarCNPJCertificado(const QString& cnpjDocumento)
{
    const QString d = Texto::NumeroCnpjCpf(cnpjDocumento);
    if (d.size() != 14)
        return;
    const QString c = Texto::NumeroCnpjCpf(GetCertCNPJ());
    if (c.size() != 14)
        return;
    if (!zvAuxiliar::CNPJValido(d))
        throw EZvDFeException(QStringLiteral("Erro CNPJ Documento: ") + s("CNPJ inválido: ") + d);
    if (d.left(8) != c.left(8))
        throw EZvDFeException(s("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

bool TDFeSSL::GetCertificadoLido() const { return m_crypt && m_crypt->CertificadoLido(); }
QDateTime TDFeSSL::GetCertDataVenc() { return m_crypt->GetCertDataVenc(); }
QString TDFeSSL::GetCertNumeroSerie() { return m_crypt->GetCertNumeroSerie(); }
QString TDFeSSL::GetCertSubjectName() { return m_crypt->GetCertSubjectName(); }
QString TDFeSSL::GetCertIssuerName() { return m_crypt->GetCertIssuerName(); }
QString TDFeSSL::GetCertCertificadora() { return m_crypt->GetCertCertificadora(); }
QString TDFeSSL::GetCertCNPJ() { return m_crypt->GetCertCNPJ(); }
QString TDFeSSL::GetCertRazaoSocial() { return m_crypt->GetCertRazaoSocial(); }
TSSLTipoCertificado TDFeSSL::GetCertTipo() { return m_crypt->GetCertTipo(); }
TDadosCertificado& TDFeSSL::GetDadosCertificado() { return m_crypt->DadosCertificado(); }
TListaCertificados& TDFeSSL::GetListaCertificados() { return m_crypt->ListaCertificados(); }
int TDFeSSL::GetHTTPResultCode() const { return m_http->GetHTTPResultCode(); }
int TDFeSSL::GetInternalErrorCode() const { return m_http->GetInternalErrorCode(); }
bool TDFeSSL::GetRequisicaoEnviada() const { return m_http->GetRequisicaoEnviada(); }
