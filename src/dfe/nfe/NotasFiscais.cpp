#include "dfe/nfe/NotasFiscais.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/Assinador.h"
#include "dfe/ssl/ErroSchema.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeR.h"
#include "dfe/nfe/NFeRegras.h"
#include "dfe/nfe/NFeW.h"
#include "dfe/nfe/ZvNFe.h"
#include "dfe/nfe/ZvNFeDANFEClass.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

const QString kQuebraNotasFiscais = QStringLiteral("\r\n");

// The writer's 8-bit output (Windows-1252 under a UTF-8 declaration) as the UTF-8 text that is
// signed, validated and saved.
QByteArray utf8DoGeradorNotasFiscais(const QByteArray& ansi)
{
    // Plain ASCII (the accents taken out, as the settings usually ask) is both already.
    // Eight bytes at a time: the text is tens of kilobytes.
    bool ascii = true;
    const char* d = ansi.constData();
    const qsizetype n = ansi.size();
    qsizetype i = 0;
    for (; ascii && i + 8 <= n; i += 8) {
        quint64 bloco;
        memcpy(&bloco, d + i, sizeof bloco);
        ascii = (bloco & 0x8080808080808080ULL) == 0;
    }
    for (; ascii && i < n; ++i)
        ascii = static_cast<unsigned char>(d[i]) < 0x80;
    return ZvUtil::EnsureUtf8Declaration(ascii ? ansi : Codificacao::DeWindows1252(ansi).toUtf8());
}

// The text of the first element of that name in a signed text (ASCII: Base64 and digits), or
// nothing when it has no such element as the signer writes it.
std::optional<QString> valorAssinaturaNotasFiscais(const QByteArray& xml, const QByteArray& abre, const QByteArray& fecha,
                                                   qsizetype desde)
{
    const qsizetype i = ZvUtil::FindBytes(xml, abre, desde);
    const qsizetype f = i < 0 ? -1 : ZvUtil::FindBytes(xml, fecha, i + abre.size());
    if (f < 0)
        return std::nullopt;
    return QString::fromLatin1(xml.sliced(i + abre.size(), f - i - abre.size()));
}

// The key a signature's reference names ("#NFe" and the key): its letters stay, for an
// alphanumeric CNPJ; the writer puts "#NFe" back.
QString chaveDaReferenciaNotasFiscais(QString uri)
{
    return zvAuxiliar::CaracteresDaChave(uri.remove(QLatin1Char('#')));
}

// The text of a document as its characters: UTF-8 when it says so, else the 8-bit code page.
QString textoDoXmlNotasFiscais(const QByteArray& xml)
{
    return ZvUtil::HasUtf8Declaration(xml) ? QString::fromUtf8(xml) : Codificacao::DeWindows1252(xml);
}

// Writes a file under a temporary name and renames it, so a failure never leaves half a file.
void gravaArquivoNotasFiscais(const QString& caminho, const QByteArray& dados)
{
    const QString pasta = QFileInfo(caminho).path();
    if (!QDir().mkpath(pasta))
        throw EZvNFeException(s("Não foi possível criar a pasta: ") + pasta);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw EZvNFeException(s("Não foi possível gravar o arquivo: ") + caminho);
}

} // namespace

// ---------------------------------------------------------------- NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais& lista)
    : m_lista(lista), m_nfe(std::make_unique<TNFe>()), m_nfeW(std::make_unique<TNFeW>(*m_nfe)),
      m_nfeR(std::make_unique<TNFeR>(*m_nfe))
{
    TZvNFe& zv = componente();
    TConfiguracoesNFe& conf = zv.Configuracoes();
    TIde& ide = m_nfe->Ide;
    ide.modelo = conf.Geral().ModeloDFCodigo();
    m_nfe->infNFe.Versao = zvConversaoNFe::VersaoDFToDbl(conf.Geral().VersaoDF());
    ide.tpAmb = conf.WebServices().Ambiente();
    ide.tpEmis = conf.Geral().FormaEmissao();
    if (zv.DANFE)
        ide.tpImp = zv.DANFE->TipoDANFE;
    ide.tpNF = TpcnTipoNFe::tnSaida;
    ide.indPag = TpcnIndicadorPagamento::ipVista;
    ide.verProc = QStringLiteral("ZvNFe");
    m_nfe->Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    m_nfe->Emit.EnderEmit.cPais = 1058;
    m_nfe->Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    m_nfe->Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    m_nfe->Dest.EnderDest.cPais = 1058;
}

NotaFiscal::~NotaFiscal() = default;

TZvNFe& NotaFiscal::componente() const { return m_lista.ZvNFe(); }

void NotaFiscal::SetXMLOriginal(const QByteArray& xml)
{
    m_xmlOriginal = ZvUtil::EnsureUtf8Declaration(xml);
    if (zvAuxiliar::XMLTemAssinatura(m_xmlOriginal))
        m_xmlAssinado = m_xmlOriginal;
    else
        m_xmlAssinado.clear();
}

const QByteArray& NotaFiscal::XMLAssinado()
{
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

void NotaFiscal::gerar(bool comTXT)
{
    TConfiguracoesNFe& conf = componente().Configuracoes();
    const QString idAnterior = m_nfe->infNFe.ID;

    TGeradorOpcoes& op = m_nfeW->Gerador().Opcoes;
    op.FormatoAlerta = conf.Geral().GetFormatoAlerta();
    op.RetirarAcentos = conf.Geral().RetirarAcentos;
    op.RetirarEspacos = conf.Geral().RetirarEspacos;
    op.IdentarXML = conf.Geral().IdentarXML;
    // The UTC offsets written follow this component's settings (the TXT carries them too).
    zvAuxiliar::TimeZoneConfGlobal().Assign(conf.WebServices().TimeZoneConf());

    m_nfeW->Opcoes().GerarTXTSimultaneamente = comTXT;
    m_nfeW->GerarXml(); // the alerts tell what is wrong
    SetXMLOriginal(utf8DoGeradorNotasFiscais(m_nfeW->Gerador().ArquivoFormatoXML));

    if (!m_nomeArq.isEmpty() && idAnterior != m_nfe->infNFe.ID)
        m_nomeArq = CalcularNomeArquivoCompleto(QString(), QFileInfo(m_nomeArq).path());
    m_alertas = m_nfeW->Gerador().ListaDeAlertas.join(kQuebraNotasFiscais);
}

QByteArray NotaFiscal::GerarXML()
{
    gerar(false);
    return m_xmlOriginal;
}

QByteArray NotaFiscal::GerarTXT()
{
    gerar(true);
    return m_nfeW->Gerador().ArquivoFormatoTXT;
}

void NotaFiscal::Assinar()
{
    TZvNFe& zv = componente();
    TConfiguracoesNFe& conf = zv.Configuracoes();
    const bool nfce = m_nfe->Ide.modelo == 65;
    // Before anything is signed: an NFC-e without the taxpayer's code could never get its QR code.
    if (nfce)
        zv.VerificarCSC();
    zv.SSL().ValidarCNPJCertificado(m_nfe->Emit.CNPJCPF);

    // The NFC-e's QR code carries the digest of the very signature being made: the supplement is
    // written from it and put between infNFe and Signature, and the whole text verified after.
    TSuplementoNFe suplemento;
    if (nfce && conf.Geral().IncluirQRCodeXMLNFCe)
        suplemento = [this, &zv](const QByteArray& digest) {
            m_nfe->infNFeSupl.qrCode = zv.GetURLQRCode(m_nfe->Ide.cUF, m_nfe->Ide.tpAmb, NumID(),
                                                       ZvUtil::DaysToDateTime(m_nfe->Ide.dEmi), m_nfe->Total.ICMSTot.vNF,
                                                       QString::fromLatin1(digest));
            if (m_nfe->infNFe.GetVersao() >= 4.0)
                m_nfe->infNFeSupl.urlChave = zv.GetURLConsultaNFCe(m_nfe->Ide.cUF, m_nfe->Ide.tpAmb);
            const QByteArray xml = GerarXML();
            const qsizetype inicio = xml.indexOf("<infNFeSupl>");
            const qsizetype fim = inicio < 0 ? -1 : xml.indexOf("</infNFeSupl>", inicio);
            return fim < 0 ? QByteArray() : xml.mid(inicio, fim + 13 - inicio);
        };
    // Its validation, which follows the signing, may run beside the signature's computation (a
    // folder without schemas is told by the validation, not by the signing).
    QString schema;
    try {
        schema = arquivoSchema();
    } catch (const EZvDFeException&) {
    }
    const QByteArray assinado = AssinarNFe(zv.SSL(), GerarXML(), suplemento, schema);
    m_xmlAssinado = assinado;
    m_xmlOriginal = assinado;

    // The signature's values go into the model, so the writer can write the signed document again.
    TSignature& sig = m_nfe->signature;
    // Looked for from the Signature on (the last child of NFe): the document before it is not read.
    const qsizetype inicioAssinatura = std::max<qsizetype>(0, assinado.lastIndexOf("<Signature "));
    const std::optional<QString> uri = valorAssinaturaNotasFiscais(assinado, "Reference URI=\"", "\"", inicioAssinatura);
    const std::optional<QString> digest =
        valorAssinaturaNotasFiscais(assinado, "<DigestValue>", "</DigestValue>", inicioAssinatura);
    const std::optional<QString> valor =
        valorAssinaturaNotasFiscais(assinado, "<SignatureValue>", "</SignatureValue>", inicioAssinatura);
    const std::optional<QString> certificado =
        valorAssinaturaNotasFiscais(assinado, "<X509Certificate>", "</X509Certificate>", inicioAssinatura);
    if (uri && digest && valor && certificado) {
        sig.URI = chaveDaReferenciaNotasFiscais(*uri);
        sig.DigestValue = digest->trimmed();
        sig.SignatureValue = valor->trimmed();
        sig.X509Certificate = certificado->trimmed();
    } else {
        // A text another signer (or the hook before signing) wrote in its own way.
        TLeitor leitor;
        leitor.Arquivo = Codificacao::ParaWindows1252(textoDoXmlNotasFiscais(assinado));
        leitor.Grupo = leitor.Arquivo;
        sig.URI = chaveDaReferenciaNotasFiscais(zvAuxiliar::TextoEntre(QString::fromLatin1(leitor.Arquivo),
                                                                       QStringLiteral("Reference URI=\""), QStringLiteral("\"")));
        sig.DigestValue = leitor.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("DigestValue")).toString();
        sig.SignatureValue = leitor.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("SignatureValue")).toString();
        sig.X509Certificate = leitor.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("X509Certificate")).toString();
    }

    TArquivosConfNFe& arq = conf.Arquivos();
    if (arq.Salvar && !arq.SalvarApenasNFeProcessadas) {
        if (m_nomeArq.isEmpty())
            m_nomeArq = CalcularNomeArquivoCompleto();
        zv.Gravar(m_nomeArq, m_xmlAssinado);
    }
}

QString NotaFiscal::arquivoSchema() const
{
    bool versaoOk = false;
    const bool autorizacao = TZvNFe::EhAutorizacao(zvConversaoNFe::DblToVersaoDF(versaoOk, m_nfe->infNFe.GetVersao()),
                                                   m_nfe->Ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe,
                                                   m_nfe->Ide.cUF);
    return componente().GerarNomeArqSchema(autorizacao ? TLayOut::LayNfeAutorizacao : TLayOut::LayNfeRecepcao,
                                           m_nfe->infNFe.GetVersao());
}

bool NotaFiscal::Validar()
{
    TZvNFe& zv = componente();
    const QByteArray xml = XMLAssinado();

    // Only the NFe element: a wrapping nfeProc and its protocol are not the document's schema.
    QByteArray documento = xml;
    const qsizetype inicio = xml.indexOf("<NFe xmlns");
    const qsizetype fim = inicio < 0 ? -1 : ZvUtil::FindBytes(xml, "</NFe>", inicio);
    if (fim >= 0) {
        const QByteArray declaracao = ZvUtil::XmlDeclaration(QString::fromLatin1(xml.left(100))).toLatin1();
        // The text itself when it is already that (the signed document alone): no copy of it made.
        if (!(inicio == declaracao.size() && fim + 6 == xml.size() && xml.startsWith(declaracao)))
            documento = declaracao + xml.mid(inicio, fim + 6 - inicio);
    }

    const QString schema = arquivoSchema();
    QString mensagem;
    if (zv.SSL().Validar(documento, schema, mensagem))
        return true;
    m_erroValidacao = s("Falha na validação dos dados da nota: ") + QString::number(m_nfe->Ide.nNF)
                      + kQuebraNotasFiscais + m_alertas;
    // The validator's finding told in Portuguese: the user reads it under the program's refusal.
    m_erroValidacaoCompleto = m_erroValidacao + kQuebraNotasFiscais + ErroSchemaEmPortugues(mensagem);
    return false;
}

bool NotaFiscal::VerificarAssinatura()
{
    const QByteArray xml = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    QString mensagem;
    if (componente().SSL().VerificarAssinatura(xml, mensagem, QStringLiteral("infNFe")))
        return true;
    m_erroValidacao = s("Falha na validação da assinatura da nota: ") + QString::number(m_nfe->Ide.nNF)
                      + kQuebraNotasFiscais + mensagem;
    return false;
}

bool NotaFiscal::ValidarRegrasdeNegocios()
{
    TConfiguracoesNFe& conf = componente().Configuracoes();
    TContextoRegrasNFe contexto;
    contexto.Ambiente = conf.WebServices().Ambiente();
    contexto.UFCodigo = conf.WebServices().UFCodigo();
    contexto.FormaEmissao = conf.Geral().FormaEmissao();
    // "Now" on the clock the document's times are written by (the offset they carry), so that
    // an emission time of the state's clock is never taken as hours late or early.
    zvAuxiliar::TimeZoneConfGlobal().Assign(conf.WebServices().TimeZoneConf());
    const QDateTime agora = QDateTime::currentDateTime();
    const QString fuso = zvAuxiliar::FusoFiscal(zvAuxiliar::CodigoUFParaSigla(m_nfe->Ide.cUF), agora);
    const QDateTime noFuso = agora.toOffsetFromUtc(zvAuxiliar::SegundosDoFuso(fuso));
    contexto.Agora = QDateTime(noFuso.date(), noFuso.time());
    return ValidarRegrasdeNegociosNFe(*m_nfe, contexto, m_erroRegrasdeNegocios);
}

bool NotaFiscal::LerXML(const QByteArray& xml)
{
    SetXMLOriginal(xml);
    // The reader works on the 8-bit code page; a UTF-8 text is decoded first.
    m_nfeR->Leitor().Arquivo = Codificacao::ParaWindows1252(textoDoXmlNotasFiscais(xml));
    return m_nfeR->LerXml();
}

QString NotaFiscal::CalcularNomeArquivo() const
{
    const QString id = NumID();
    if (id.isEmpty())
        throw EZvNFeException(s("ID Inválido. Impossível Salvar XML"));
    return id + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::CalcularPathArquivo()
{
    TArquivosConfNFe& arq = componente().Configuracoes().Arquivos();
    const QDateTime data = arq.EmissaoPathNFe ? ZvUtil::DaysToDateTime(m_nfe->Ide.dEmi) : QDateTime::currentDateTime();
    return arq.GetPathNFe(data, m_nfe->Emit.CNPJCPF, m_nfe->Ide.modelo);
}

QString NotaFiscal::CalcularNomeArquivoCompleto(QString nomeArquivo, QString pathArquivo)
{
    if (nomeArquivo.trimmed().isEmpty())
        nomeArquivo = CalcularNomeArquivo();
    // A name that holds its folder keeps it.
    if (nomeArquivo.contains(QLatin1Char('/')) || nomeArquivo.contains(QLatin1Char('\\')))
        return nomeArquivo;
    if (pathArquivo.trimmed().isEmpty())
        pathArquivo = CalcularPathArquivo();
    return ZvUtil::WithTrailingBackslash(pathArquivo.trimmed()) + nomeArquivo;
}

bool NotaFiscal::GravarXML(const QString& nomeArquivo, const QString& pathArquivo)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    m_nomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    return componente().Gravar(m_nomeArq, m_xmlOriginal);
}

bool NotaFiscal::GravarTXT(const QString& nomeArquivo, const QString& pathArquivo)
{
    m_nomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    const QByteArray txt = GerarTXT();
    const QFileInfo info(m_nomeArq);
    // A TXT is no XML: written as the writer made it, with no declaration put in front.
    try {
        gravaArquivoNotasFiscais(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt"), txt);
    } catch (const EZvDFeException& e) {
        componente().GerarException(s("Erro ao salvar."), &e);
        return false;
    }
    return true;
}

bool NotaFiscal::GravarStream(QIODevice& stream)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        if (buffer->isOpen())
            buffer->close();
        buffer->buffer().clear();
    }
    if (!stream.isOpen() && !stream.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw EZvNFeException(s("Não foi possível abrir o destino do XML"));
    stream.write(m_xmlOriginal);
    return true;
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                             bool enviaPDF, const QStringList* sCC, const QStringList* anexos,
                             const QStringList* sReplyTo)
{
    TZvNFe& zv = componente();
    if (!zv.MAIL)
        throw EZvNFeException(s("Componente VAZuDevo não associado"));
    QStringList arquivos;
    if (anexos)
        arquivos = *anexos;
    QBuffer xml;
    GravarStream(xml);
    if (enviaPDF && zv.DANFE) {
        zv.DANFE->ImprimirDANFEPDF(m_nfe.get());
        arquivos << ZvUtil::WithTrailingBackslash(zv.DANFE->GetPathPDF()) + NumID() + QStringLiteral("-nfe.pdf");
    }
    zv.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &arquivos, &xml, NumID() + QStringLiteral("-nfe.xml"), sReplyTo);
}

void NotaFiscal::Imprimir()
{
    TZvNFe& zv = componente();
    if (!zv.DANFE)
        throw EZvNFeException(s("Componente DANFE não associado."));
    zv.DANFE->ImprimirDANFE(m_nfe.get());
}

void NotaFiscal::ImprimirPDF()
{
    TZvNFe& zv = componente();
    if (!zv.DANFE)
        throw EZvNFeException(s("Componente DANFE não associado."));
    zv.DANFE->ImprimirDANFEPDF(m_nfe.get());
}

bool NotaFiscal::Confirmada() const { return TZvNFe::CstatConfirmada(m_nfe->procNFe.cStat); }
bool NotaFiscal::Processada() const { return TZvNFe::CstatProcessado(m_nfe->procNFe.cStat); }
bool NotaFiscal::Cancelada() const { return TZvNFe::CstatCancelada(m_nfe->procNFe.cStat); }
QString NotaFiscal::Msg() const { return m_nfe->procNFe.xMotivo; }
QString NotaFiscal::NumID() const { return zvAuxiliar::CaracteresDaChave(m_nfe->infNFe.ID); }

// ---------------------------------------------------------------- TNotasFiscais

TNotasFiscais::TNotasFiscais(TZvNFe* owner) : m_zvNFe(owner)
{
    if (!owner)
        throw EZvNFeException(QStringLiteral("AOwner deve ser do tipo TZvNFe"));
}

TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal& TNotasFiscais::Add()
{
    m_itens.push_back(std::make_unique<NotaFiscal>(*this));
    return *m_itens.back();
}

NotaFiscal& TNotasFiscais::Insert(int index)
{
    if (index < 0 || index > Count())
        throw EZvNFeException(s("Índice da lista fora dos limites (%1)").arg(index));
    auto it = m_itens.insert(m_itens.begin() + index, std::make_unique<NotaFiscal>(*this));
    return **it;
}

NotaFiscal& TNotasFiscais::GetItem(int index)
{
    if (index < 0 || index >= Count())
        throw EZvNFeException(s("Índice da lista fora dos limites (%1)").arg(index));
    return *m_itens[static_cast<size_t>(index)];
}

void TNotasFiscais::GerarNFe()
{
    for (auto& n : m_itens)
        n->GerarXML();
}

void TNotasFiscais::Assinar()
{
    for (auto& n : m_itens)
        n->Assinar();
}

void TNotasFiscais::Validar()
{
    const bool completo = m_zvNFe->Configuracoes().Geral().ExibirErroSchema;
    for (auto& n : m_itens)
        if (!n->Validar())
            throw EZvNFeException(completo ? n->ErroValidacaoCompleto() : n->ErroValidacao());
}

bool TNotasFiscais::VerificarAssinatura(QString& erros)
{
    erros.clear();
    if (m_itens.empty()) {
        erros = QStringLiteral("Nenhuma NFe carregada");
        return false;
    }
    bool ok = true;
    for (auto& n : m_itens)
        if (!n->VerificarAssinatura()) {
            erros += n->ErroValidacao() + kQuebraNotasFiscais;
            ok = false;
        }
    return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& erros)
{
    erros.clear();
    bool ok = true;
    for (auto& n : m_itens)
        if (!n->ValidarRegrasdeNegocios()) {
            erros += n->ErroRegrasdeNegocios() + kQuebraNotasFiscais;
            ok = false;
        }
    return ok;
}

void TNotasFiscais::verificarDANFE() const
{
    if (!m_zvNFe->DANFE)
        throw EZvNFeException(s("Componente DANFE não associado."));
}

void TNotasFiscais::Imprimir()
{
    verificarDANFE();
    m_zvNFe->DANFE->ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirCancelado()
{
    verificarDANFE();
    m_zvNFe->DANFE->ImprimirDANFECancelado(nullptr);
}

void TNotasFiscais::ImprimirResumido()
{
    verificarDANFE();
    m_zvNFe->DANFE->ImprimirDANFEResumido(nullptr);
}

void TNotasFiscais::ImprimirPDF(const QString& sArquivo)
{
    verificarDANFE();
    m_zvNFe->DANFE->ImprimirDANFEPDF(nullptr, sArquivo);
}

void TNotasFiscais::ImprimirResumidoPDF()
{
    verificarDANFE();
    m_zvNFe->DANFE->ImprimirDANFEResumidoPDF(nullptr);
}

bool TNotasFiscais::LoadFromString(const QByteArray& xml, bool gerarNFe)
{
    // One text may hold several documents one after the other, all NFe or all nfeProc.
    QString resto = ZvUtil::HasUtf8Declaration(xml) ? ZvUtil::RemoveXmlDeclaration(QString::fromUtf8(xml))
                                                    : Codificacao::DeWindows1252(xml);
    const QString fimNFe = QStringLiteral("</NFe>");
    while (resto.contains(fimNFe)) {
        qsizetype fim = resto.indexOf(QStringLiteral("</nfeProc>"));
        qsizetype tamanhoFim = 10;
        if (fim < 0) {
            fim = resto.indexOf(QStringLiteral("</procNFe>"));
        }
        if (fim < 0) {
            fim = resto.indexOf(fimNFe);
            tamanhoFim = fimNFe.size();
        }
        const QString documento = ZvUtil::RemoveXmlDeclaration(resto.left(fim + tamanhoFim));
        resto = resto.mid(fim + tamanhoFim).trimmed();

        NotaFiscal& nota = Add();
        try {
            nota.LerXML(ZvUtil::EnsureUtf8Declaration(documento));
        } catch (...) {
            // The entry that could not be read is not kept half filled.
            m_itens.pop_back();
            throw;
        }
        if (gerarNFe)
            nota.GerarXML();
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromStream(QIODevice& stream, bool gerarNFe)
{
    if (!stream.isOpen() && !stream.open(QIODevice::ReadOnly))
        throw EZvNFeException(s("Não foi possível ler o XML"));
    stream.seek(0);
    return LoadFromString(stream.readAll(), gerarNFe);
}

bool TNotasFiscais::LoadFromFile(const QString& caminhoArquivo, bool gerarNFe)
{
    QFile f(caminhoArquivo);
    if (!f.exists())
        throw EZvNFeException(s("Arquivo não encontrado: ") + caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvNFeException(s("Não foi possível ler o arquivo: ") + caminhoArquivo);
    const int antes = Count();
    if (!LoadFromString(f.readAll(), gerarNFe))
        return false;
    for (int i = antes; i < Count(); ++i)
        GetItem(i).SetNomeArq(caminhoArquivo);
    return true;
}

bool TNotasFiscais::GravarXML(const QString& pathNomeArquivo)
{
    QString nome, pasta;
    if (!pathNomeArquivo.trimmed().isEmpty()) {
        const QFileInfo info(pathNomeArquivo);
        nome = info.fileName();
        if (pathNomeArquivo.contains(QLatin1Char('/')))
            pasta = info.path();
    }
    bool ok = true;
    for (auto& n : m_itens) {
        ok = n->GravarXML(nome, pasta);
        if (!ok)
            break;
    }
    return ok;
}

bool TNotasFiscais::GravarTXT(const QString& pathNomeArquivo)
{
    if (m_itens.empty())
        return false;
    QList<QByteArray> linhas;
    for (auto& n : m_itens)
        linhas += n->GerarTXT().split('\n');
    QByteArray texto = "NOTA FISCAL|" + QByteArray::number(Count()) + "\r\n";
    for (QByteArray l : std::as_const(linhas)) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            texto += l + "\r\n";
    }
    const QString arquivo = pathNomeArquivo.trimmed().isEmpty()
                                ? m_zvNFe->Configuracoes().Arquivos().GetPathSalvar() + QStringLiteral("NFe.TXT")
                                : pathNomeArquivo;
    gravaArquivoNotasFiscais(arquivo, texto);
    return true;
}
