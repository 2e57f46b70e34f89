#include "dfe/nfse/NotasFiscaisNFSe.h"

#include "core/Codificacao.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/nfse/AssinaturaNFSe.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeW.h"
#include "dfe/nfse/NFSeWSP.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "dfe/ssl/DFeSSL.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace zvnfs {

namespace {

const QString kQuebraNotasNFSe = QStringLiteral("\r\n");

// The writer's 8-bit output (Windows-1252) as the UTF-8 text under the UTF-8 declaration that is
// signed, validated and saved.
QByteArray utf8DoEscritorNFSe(const QByteArray& ansi)
{
    const bool ascii = std::all_of(ansi.cbegin(), ansi.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? ZvUtil::EnsureUtf8Declaration(ansi) : ZvUtil::EnsureUtf8Declaration(Codificacao::DeWindows1252(ansi));
}

// The text between the first abre after de and the fecha after it; empty when either is missing.
QString valorEntreNFSe(const QByteArray& xml, const QByteArray& abre, const QByteArray& fecha, qsizetype de = 0)
{
    const qsizetype i = xml.indexOf(abre, de);
    const qsizetype f = i < 0 ? -1 : xml.indexOf(fecha, i + abre.size());
    return f < 0 ? QString() : QString::fromUtf8(xml.sliced(i + abre.size(), f - i - abre.size())).trimmed();
}

// The Id attribute of the first element of that name (with or without a prefix) in the text.
QString idDoElementoNFSe(const QByteArray& xml, const QString& elemento)
{
    const QByteArray nome = elemento.mid(elemento.indexOf(QLatin1Char(':')) + 1).toUtf8();
    for (qsizetype i = xml.indexOf('<'); i >= 0; i = xml.indexOf('<', i + 1)) {
        qsizetype n = i + 1;
        while (n < xml.size() && xml[n] != ' ' && xml[n] != '>' && xml[n] != '/')
            ++n;
        QByteArrayView tag(xml.constData() + i + 1, n - i - 1);
        const qsizetype dois = tag.indexOf(':');
        if (dois >= 0)
            tag = tag.sliced(dois + 1);
        if (tag != nome)
            continue;
        const qsizetype fim = xml.indexOf('>', n);
        const QByteArray abertura = xml.mid(n, fim - n);
        for (const char* atributo : {" Id=\"", " id=\"", " ID=\""}) {
            const qsizetype a = abertura.indexOf(atributo);
            if (a >= 0) {
                const qsizetype ini = a + 5;
                return QString::fromUtf8(abertura.mid(ini, abertura.indexOf('"', ini) - ini));
            }
        }
        return {};
    }
    return {};
}

// The saved copy of an RPS keeps no web password or secret phrase (some layouts carry them).
QByteArray semSegredosNFSe(QByteArray xml)
{
    for (const QByteArray& tag : {QByteArrayLiteral("Senha"), QByteArrayLiteral("FraseSecreta")}) {
        const QByteArray abre = '<' + tag + '>';
        const QByteArray fecha = "</" + tag + '>';
        for (qsizetype i = xml.indexOf(abre); i >= 0; i = xml.indexOf(abre, i + abre.size())) {
            const qsizetype f = xml.indexOf(fecha, i + abre.size());
            if (f < 0)
                break;
            xml.replace(i + abre.size(), f - i - abre.size(), "********");
        }
    }
    return xml;
}

// The position just past the nth end tag in the text, or -1.
qsizetype fimDaEnesimaNFSe(const QString& texto, const QString& tag, int n)
{
    qsizetype p = -1;
    for (int i = 0; i < n; ++i) {
        p = texto.indexOf(tag, p + 1);
        if (p < 0)
            return -1;
    }
    return p + tag.size();
}

// Where the piece that ends at fim begins: the first start tag of that element before it (what
// comes before, as the reply's own elements, is no part of the note), else the text's start.
qsizetype inicioDoPedacoNFSe(const QString& texto, const QString& tagFim, qsizetype fim)
{
    const QString abre = QLatin1Char('<') + tagFim.mid(2, tagFim.size() - 3);
    for (qsizetype i = texto.indexOf(abre); i >= 0 && i < fim; i = texto.indexOf(abre, i + 1)) {
        const QChar depois = i + abre.size() < texto.size() ? texto.at(i + abre.size()) : QChar();
        if (depois == QLatin1Char('>') || depois == QLatin1Char(' ') || depois == QLatin1Char('/'))
            return i;
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------- NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais& lista)
    : m_lista(lista), m_nfse(std::make_unique<TNFSe>()), m_nfseW(std::make_unique<TNFSeW>(*m_nfse)),
      m_nfseR(std::make_unique<TNFSeR>(*m_nfse))
{
}

NotaFiscal::~NotaFiscal() = default;

TZvNFSe& NotaFiscal::componente() const { return m_lista.ZvNFSe(); }

void NotaFiscal::SetXMLOriginal(const QByteArray& xml)
{
    m_xmlOriginal = xml;
    if (zvAuxiliar::XMLTemAssinatura(xml))
        m_xmlAssinado = xml;
    else
        m_xmlAssinado.clear();
}

QByteArray NotaFiscal::GerarXML()
{
    TConfiguracoesNFSe& conf = componente().Configuracoes();
    const TGeralConfNFSe& geral = conf.Geral();
    m_nfseW->ApplyLayOutXML(ProvedorToLayOutXML(geral.Provedor()));
    TNFSeWClass& w = m_nfseW->NFSeWClass();
    w.Provedor = geral.Provedor();
    w.Prefixo3 = geral.ConfigGeral().Prefixo3;
    w.Prefixo4 = geral.ConfigGeral().Prefixo4;
    w.Identificador = geral.ConfigGeral().Identificador;
    w.QuebradeLinha = geral.ConfigGeral().QuebradeLinha;
    w.URL = geral.ConfigXML().NameSpace;
    bool ok = false;
    w.VersaoNFSe = TextToVersaoNFSe(ok, geral.ConfigXML().VersaoXML);
    w.DefTipos = geral.ConfigSchemas().DefTipos;
    w.ServicoEnviar = geral.ConfigSchemas().ServicoEnviar;
    TGeradorOpcoes& op = w.Gerador.Opcoes;
    op.FormatoAlerta = geral.GetFormatoAlerta();
    op.RetirarAcentos = geral.RetirarAcentos;
    op.RetirarEspacos = geral.RetirarEspacos;
    op.IdentarXML = geral.IdentarXML;
    zvAuxiliar::TimeZoneConfGlobal().Assign(conf.WebServices().TimeZoneConf());

    w.Gerador.ListaDeAlertas.clear();
    m_nfseW->GerarXml(); // the alerts tell what is wrong
    SetXMLOriginal(utf8DoEscritorNFSe(w.Gerador.ArquivoFormatoXML));
    m_xmlAssinado.clear();
    m_alertas = w.Gerador.ListaDeAlertas.join(kQuebraNotasNFSe);
    return m_xmlOriginal;
}

bool NotaFiscal::LerXML(const QByteArray& xml)
{
    TConfiguracoesNFSe& conf = componente().Configuracoes();
    const TGeralConfNFSe& geral = conf.Geral();
    m_nfseR->Leitor.Arquivo = TLeitor::TextoDeArquivo(xml);
    m_nfseR->Leitor.Grupo = m_nfseR->Leitor.Arquivo;
    m_nfseR->Provedor = geral.Provedor();
    m_nfseR->ProvedorConf = geral.Provedor();
    m_nfseR->PathIniCidades = geral.PathIniCidades;
    m_nfseR->TabServicosExt = conf.Arquivos().TabServicosExt;
    m_nfseR->VersaoXML = geral.ConfigXML().VersaoXML;
    const bool lido = m_nfseR->LerXml();
    m_msgLeitura = lido ? QString() : m_nfseR->MsgErro;
    // As read: the signed text, when there is one, stays what it was.
    m_xmlOriginal = xml;
    return lido;
}

QString NotaFiscal::NomeArquivoRps() const
{
    const QString chave = componente().GerarChaveNFSe(m_nfse.get());
    if (chave.isEmpty())
        throw EZvNFSeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-rps.xml");
}

QString NotaFiscal::PastaArquivoRps() const
{
    TArquivosConfNFSe& arquivos = componente().Configuracoes().Arquivos();
    const QDateTime data = arquivos.EmissaoPathNFSe && m_nfse->DataEmissaoRps > 0
                               ? ZvUtil::DaysToDateTime(m_nfse->DataEmissaoRps)
                               : QDateTime::currentDateTime();
    QString pasta = arquivos.GetPathRPS(data, m_nfse->Prestador.Cnpj);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString NotaFiscal::CaminhoArquivoRps(const QString& nomeArquivo, const QString& pathArquivo) const
{
    const QString nome = nomeArquivo.trimmed().isEmpty() ? NomeArquivoRps() : nomeArquivo.trimmed();
    QString pasta = pathArquivo.trimmed();
    if (pasta.isEmpty())
        pasta = PastaArquivoRps();
    else if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + nome;
}

bool NotaFiscal::GravarXML(const QString& nomeArquivo, const QString& pathArquivo)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    m_nomeArqRps = CaminhoArquivoRps(nomeArquivo, pathArquivo);
    return componente().Gravar(m_nomeArqRps, semSegredosNFSe(m_xmlOriginal), QString(), true);
}

bool NotaFiscal::GravarStream(QIODevice& stream)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        buffer->close();
        buffer->setData(QByteArray());
    }
    if (!stream.isOpen() && !stream.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    stream.seek(0);
    return stream.write(m_xmlOriginal) == m_xmlOriginal.size();
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem, bool enviaPDF,
                             const QStringList* sCC, const QStringList* anexos, const QStringList* sReplyTo)
{
    TZvNFSe& zv = componente();
    if (!zv.MAIL)
        throw EZvNFSeException(QStringLiteral("Componente VAZuDevo não associado"));
    QStringList arquivos;
    if (anexos)
        arquivos = *anexos;
    QBuffer xml;
    GravarStream(xml);
    const QString chave = zv.GerarChaveNFSe(m_nfse.get());
    if (enviaPDF && zv.DANFSE()) {
        zv.DANFSE()->ImprimirDANFSePDF(m_nfse.get());
        arquivos << zv.DANFSE()->PathPDF() + chave + QStringLiteral("-nfse.pdf");
    }
    zv.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &arquivos, &xml, chave + QStringLiteral("-nfse.xml"), sReplyTo);
}

void NotaFiscal::Imprimir()
{
    TZvNFSe& zv = componente();
    if (!zv.DANFSE())
        throw EZvNFSeException(QStringLiteral("Componente DANFSE não associado."));
    zv.DANFSE()->Provedor = m_nfseR->Provedor;
    zv.DANFSE()->ImprimirDANFSe(m_nfse.get());
}

void NotaFiscal::ImprimirPDF()
{
    TZvNFSe& zv = componente();
    if (!zv.DANFSE())
        throw EZvNFSeException(QStringLiteral("Componente DANFSE não associado."));
    zv.DANFSE()->Provedor = m_nfseR->Provedor;
    zv.DANFSE()->ImprimirDANFSePDF(m_nfse.get());
}

bool NotaFiscal::ValidarRegrasdeNegocios()
{
    m_erroRegrasdeNegocios.clear();
    return true;
}

void NotaFiscal::GerarAssinaturaSP() { zvnfs::GerarAssinaturaSP(componente().SSL(), *m_nfse); }

void NotaFiscal::AssinarRps(bool assina, const QString& nameSpacesLote)
{
    TZvNFSe& zv = componente();
    TConfiguracoesNFSe& conf = zv.Configuracoes();
    const TGeralConfNFSe& geral = conf.Geral();
    // In production the certificate must be the issuer's, however it was chosen (by serial number
    // from the store, or as a PFX file or its bytes).
    TDFeSSL& ssl = zv.SSL();
    const bool comCertificado = !ssl.NumeroSerie().isEmpty() || !ssl.ArquivoPFX().isEmpty() || !ssl.DadosPFX().isEmpty();
    if (comCertificado && conf.WebServices().Ambiente() == TpcnTipoAmbiente::taProducao)
        ssl.ValidarCNPJCertificado(m_nfse->Prestador.Cnpj);

    // GerarXML gives the UTF-8 text under its declaration, made of the code page's characters.
    GerarXML();

    const QString prefixo4 = geral.ConfigGeral().Prefixo4;
    const QString versao = geral.ConfigXML().VersaoXML;
    QString elemento = versao == QLatin1String("1.10") || versao == QLatin1String("2.00")
                           ? prefixo4 + QStringLiteral("InfDeclaracaoPrestacaoServico")
                           : prefixo4 + QStringLiteral("InfRps");
    switch (geral.Provedor()) {
    case TnfseProvedor::pro4R: elemento = QStringLiteral("Rps"); break;
    case TnfseProvedor::proEgoverneISS: elemento = prefixo4 + QStringLiteral("NotaFiscal"); break;
    case TnfseProvedor::proCTA: elemento = QStringLiteral("RPS"); break;
    default: break;
    }

    if (assina) {
        // The Signature's Id is an xs:ID made of the signed element's own Id (a colon or a leading
        // digit would break the schema); the reference is that Id itself, so xmlsec finds it.
        const QString idAssinado = idDoElementoNFSe(m_xmlOriginal, elemento);
        const QString idAssinatura =
            idAssinado.isEmpty() ? QString() : QStringLiteral(" Id=\"") + IdAssinaturaNFSe(idAssinado) + QLatin1Char('"');
        const TAtributoIdAssinaturaNFSe atributoId(zv.SSL(), m_xmlOriginal, elemento);
        if (nameSpacesLote.trimmed().isEmpty()) {
            m_xmlAssinado = zv.SSL().Assinar(m_xmlOriginal, QStringLiteral("Rps"), elemento, QString(), QString(), idAssinatura);
        } else {
            // Signed inside an element carrying the batch's declarations, then taken out of it. The
            // batch writes the RPS's root element bare, so its own declarations are left out of
            // the signing and put back after it.
            const QByteArray abre = "<AssinaturaNoLoteNFSe " + nameSpacesLote.trimmed().toUtf8() + '>';
            const QByteArray fecha = "</AssinaturaNoLoteNFSe>";
            const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
            const QByteArray rps = ZvUtil::RemoveXmlDeclaration(m_xmlOriginal);
            const qsizetype fimRaiz = rps.indexOf('>') + 1;
            static const QRegularExpression declaracaoNs(QStringLiteral(" xmlns(:[A-Za-z0-9_.-]+)?=\"[^\"]*\""));
            const QByteArray raiz = rps.left(fimRaiz);
            const QByteArray raizNua = QString::fromUtf8(raiz).remove(declaracaoNs).toUtf8();
            const QByteArray emLote = declaracao + abre + raizNua + rps.mid(fimRaiz) + fecha;
            const QByteArray assinado =
                zv.SSL().Assinar(emLote, QStringLiteral("Rps"), elemento, QString(), QString(), idAssinatura);
            const qsizetype inicio = assinado.indexOf(abre);
            const qsizetype fim = assinado.lastIndexOf(fecha);
            if (inicio < 0 || fim < inicio)
                throw EZvNFSeException(QStringLiteral("Falha ao assinar o RPS no contexto do lote"));
            QByteArray corpo = assinado.mid(inicio + abre.size(), fim - inicio - abre.size());
            const qsizetype fimCorpo = corpo.indexOf('>') + 1;
            // The copy kept on disk declares on its root what the batch declared above it: the
            // digest took those declarations in, and the copy verifies by itself.
            QByteArray copia = corpo;
            copia.replace(0, fimCorpo, raizNua.left(raizNua.size() - 1) + ' ' + nameSpacesLote.trimmed().toUtf8() + '>');
            m_xmlCopiaVerificavel = declaracao + copia;
            corpo.replace(0, fimCorpo, raiz);
            m_xmlAssinado = declaracao + corpo;
        }
    } else {
        m_xmlAssinado = m_xmlOriginal;
    }
    if (!assina || nameSpacesLote.trimmed().isEmpty())
        m_xmlCopiaVerificavel = m_xmlAssinado;

    TSignature& sig = m_nfse->signature;
    const qsizetype inicio = m_xmlAssinado.indexOf("<Signature");
    if (assina && inicio >= 0) {
        QString uri = valorEntreNFSe(m_xmlAssinado, "Reference URI=\"", "\"", inicio);
        if (uri.startsWith(QLatin1Char('#')))
            uri.remove(0, 1);
        sig.URI = uri;
        sig.DigestValue = valorEntreNFSe(m_xmlAssinado, "<DigestValue>", "</DigestValue>", inicio);
        sig.SignatureValue = valorEntreNFSe(m_xmlAssinado, "<SignatureValue>", "</SignatureValue>", inicio);
        sig.X509Certificate = valorEntreNFSe(m_xmlAssinado, "<X509Certificate>", "</X509Certificate>", inicio);
    } else {
        sig.URI.clear();
        sig.DigestValue.clear();
        sig.SignatureValue.clear();
        sig.X509Certificate.clear();
    }

    const TArquivosConfNFSe& arquivos = conf.Arquivos();
    if (arquivos.Salvar && !arquivos.SalvarApenasNFSeProcessadas) {
        if (m_nomeArqRps.isEmpty())
            m_nomeArqRps = CaminhoArquivoRps();
        zv.Gravar(m_nomeArqRps, semSegredosNFSe(m_xmlCopiaVerificavel), QString(), true);
    }
}

// ---------------------------------------------------------------- TNotasFiscais

TNotasFiscais::TNotasFiscais(TZvNFSe* owner) : m_zvNFSe(owner)
{
    if (!owner)
        throw EZvNFSeException(QStringLiteral("AOwner deve ser do tipo TZvNFSe"));
}

TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal& TNotasFiscais::Add()
{
    m_itens.push_back(std::make_unique<NotaFiscal>(*this));
    return *m_itens.back();
}

NotaFiscal& TNotasFiscais::Insert(int index)
{
    index = std::clamp(index, 0, Count());
    auto it = m_itens.insert(m_itens.begin() + index, std::make_unique<NotaFiscal>(*this));
    return **it;
}

NotaFiscal& TNotasFiscais::GetItem(int index)
{
    if (index < 0 || index >= Count())
        throw EZvNFSeException(QStringLiteral("Índice de nota fora da lista: %1").arg(index));
    return *m_itens[static_cast<size_t>(index)];
}

void TNotasFiscais::Assinar(bool assina, const QString& nameSpacesLote)
{
    const bool sp = m_zvNFSe->Configuracoes().Geral().Provedor() == TnfseProvedor::proSP;
    for (auto& n : m_itens) {
        if (sp)
            n->GerarAssinaturaSP();
        n->AssinarRps(assina, nameSpacesLote);
    }
    m_nameSpacesAssinatura = nameSpacesLote.trimmed();
    juntarAlertas();
}

void TNotasFiscais::juntarAlertas()
{
    // What the writers said of the notes goes with a batch the schema refuses.
    QStringList alertas;
    for (const auto& n : m_itens)
        if (!n->Alertas().isEmpty())
            alertas << n->Alertas();
    m_alertas = alertas.join(kQuebraNotasNFSe);
}

QByteArray TNotasFiscais::AssinarLote(const QByteArray& xmlLote, const QString& docElemento, const QString& infElemento,
                                      bool assina, const QString& signatureNode, const QString& selectionNamespaces,
                                      const QString& idSignature, const QString& declaracoesEnvelope)
{
    m_xmlLoteOriginal = ZvUtil::HasUtf8Declaration(xmlLote) ? xmlLote
                                                             : ZvUtil::EnsureUtf8Declaration(ZvUtil::Utf8BytesToText(xmlLote));
    if (!assina)
        return m_xmlLoteOriginal;
    const TAtributoIdAssinaturaNFSe atributoId(m_zvNFSe->SSL(), m_xmlLoteOriginal, infElemento);
    m_xmlLoteAssinado = AssinarNoEscopoNFSe(m_zvNFSe->SSL(), m_xmlLoteOriginal, declaracoesEnvelope, docElemento,
                                             infElemento, signatureNode, selectionNamespaces, idSignature);
    return m_xmlLoteAssinado;
}

void TNotasFiscais::ValidarLote(const QByteArray& xmlLote, const QString& nomeArqSchema)
{
    QString erro;
    if (m_zvNFSe->SSL().Validar(xmlLote, nomeArqSchema, erro))
        return;
    m_erroValidacao = QStringLiteral("Falha na validação dos dados do lote: ") + NumeroLote + kQuebraNotasNFSe + m_alertas;
    // A text longer than its field is told by the field's name, in Portuguese.
    static const QRegularExpression longo(QStringLiteral(
        "Element '(?:\\{[^}]*\\})?([^']+)': \\[facet '(maxLength|length)'\\] The value has a length of '(\\d+)'"));
    static const QRegularExpression limite(QStringLiteral("length of '(\\d+)'"));
    for (auto it = longo.globalMatch(erro); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The allowed length closes the same message.
        const QString resto = erro.mid(m.capturedEnd(), erro.indexOf(QLatin1Char('\n'), m.capturedEnd()) - m.capturedEnd());
        const QString permitido = limite.match(resto).captured(1);
        m_erroValidacao += kQuebraNotasNFSe
                           + (m.captured(2) == QLatin1String("maxLength")
                                  ? QStringLiteral("O campo %1 tem %2 caracteres, e o leiaute do município aceita até %3.")
                                  : QStringLiteral("O campo %1 tem %2 caracteres, e o leiaute do município pede %3."))
                                 .arg(m.captured(1), m.captured(3), permitido);
    }
    m_erroValidacaoCompleto = m_erroValidacao + kQuebraNotasNFSe + erro;
    throw EZvNFSeException(m_zvNFSe->Configuracoes().Geral().ExibirErroSchema ? m_erroValidacaoCompleto
                                                                             : m_erroValidacao);
}

void TNotasFiscais::GerarNFSe()
{
    for (auto& n : m_itens)
        n->GerarXML();
    juntarAlertas();
}

void TNotasFiscais::verificarDANFSE() const
{
    if (!m_zvNFSe->DANFSE())
        throw EZvNFSeException(QStringLiteral("Componente DANFSE não associado."));
}

void TNotasFiscais::Imprimir()
{
    verificarDANFSE();
    m_zvNFSe->DANFSE()->ImprimirDANFSe(nullptr);
}

void TNotasFiscais::ImprimirPDF()
{
    verificarDANFSE();
    m_zvNFSe->DANFSE()->ImprimirDANFSePDF(nullptr);
}

bool TNotasFiscais::VerificarAssinatura(QString& erros) const
{
    erros.clear();
    return true;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& erros)
{
    erros.clear();
    bool ok = true;
    for (auto& n : m_itens)
        if (!n->ValidarRegrasdeNegocios()) {
            erros += n->ErroRegrasdeNegocios() + kQuebraNotasNFSe;
            ok = false;
        }
    return ok;
}

bool TNotasFiscais::LoadFromString(const QByteArray& xml, bool gerarNFSe)
{
    m_msgLeitura.clear();
    const TGeralConfNFSe& geral = m_zvNFSe->Configuracoes().Geral();
    const TnfseProvedor provedor = geral.Provedor();
    const bool v2 = geral.ConfigXML().VersaoXML == QLatin1String("2.00") || provedor == TnfseProvedor::proAgili;
    // UTF-8 (with or without its declaration, or a BOM) or the 8-bit code page.
    QString texto = Codificacao::DeWindows1252(TLeitor::TextoDeArquivo(xml));

    // Equiplano, EL and CONAM end their notes in names of their own, and Equiplano its RPS.
    static const QStringList fimNota = {QStringLiteral("</NFS-e>"), QStringLiteral("</CompNfse>"),
                                        QStringLiteral("</Nfse>"), QStringLiteral("</Nota>"), QStringLiteral("</NFe>"),
                                        QStringLiteral("</nfse>"), QStringLiteral("</nfeRpsNotaFiscal>"),
                                        QStringLiteral("</Reg20Item>")};
    static const QStringList fimRps = {QStringLiteral("</Rps>"), QStringLiteral("</RPS>"), QStringLiteral("</LoteRps>"),
                                       QStringLiteral("</rps>")};
    const auto temAlgum = [](const QString& t, const QStringList& tags) {
        return std::any_of(tags.cbegin(), tags.cend(), [&t](const QString& tag) { return t.contains(tag); });
    };
    // Notes that came escaped inside a reply are unescaped; a text that already holds its notes
    // as elements keeps an escaped "<" of a description as it is.
    if (!temAlgum(texto, fimNota) && !temAlgum(texto, fimRps)) {
        texto.replace(QLatin1String("&lt;"), QLatin1String("<"));
        texto.replace(QLatin1String("&gt;"), QLatin1String(">"));
    }
    if (provedor != TnfseProvedor::proIssCuritiba)
        texto = StripNamespacePrefixes(texto, provedor);

    const int antes = Count();
    const auto desfaz = [this, antes](const QString& msg) {
        m_msgLeitura = msg;
        m_itens.resize(static_cast<size_t>(antes));
        return false;
    };
    const auto ler = [this](const QString& pedaco) {
        NotaFiscal& n = Add();
        return n.LerXML(ZvUtil::EnsureUtf8Declaration(pedaco)) ? QString() : n.MsgLeitura();
    };

    QString tagNota;
    for (const QString& t : fimNota)
        if (texto.contains(t)) {
            tagNota = t;
            break;
        }

    if (tagNota.isEmpty()) {
        for (;;) {
            qsizetype fim = -1;
            QString tag = fimRps[0];
            if (v2)
                fim = fimDaEnesimaNFSe(texto, tag, 2);
            else
                for (const QString& t : fimRps)
                    if ((fim = fimDaEnesimaNFSe(texto, t, 1)) >= 0) {
                        tag = t;
                        break;
                    }
            if (fim < 0)
                break;
            const qsizetype inicio = inicioDoPedacoNFSe(texto, tag, fim);
            const QString pedaco = texto.mid(inicio, fim - inicio);
            texto = texto.mid(fim).trimmed();
            const QString erro = ler(pedaco);
            if (!erro.isEmpty())
                return desfaz(erro);
            if (gerarNFSe)
                m_itens.back()->GerarXML();
        }
    } else {
        for (;;) {
            const qsizetype fim = fimDaEnesimaNFSe(texto, tagNota, 1);
            if (fim < 0)
                break;
            const qsizetype inicio = inicioDoPedacoNFSe(texto, tagNota, fim);
            QString pedaco = texto.mid(inicio, fim - inicio);
            texto = texto.mid(fim).trimmed();
            if (provedor == TnfseProvedor::proSimplISS) {
                const QString canc = QStringLiteral("</NfseCancelamento>");
                const qsizetype c = texto.indexOf(canc);
                if (c >= 0) {
                    pedaco += texto.left(c + canc.size());
                    texto = texto.mid(c + canc.size()).trimmed();
                }
            }
            const QString erro = ler(pedaco);
            if (!erro.isEmpty())
                return desfaz(erro);
        }
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const QString& caminhoArquivo, bool gerarNFSe)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvNFSeException(QStringLiteral("Não foi possível ler o arquivo: ") + caminhoArquivo);
    const int antes = Count();
    const QByteArray dados = f.readAll();
    const bool ok = LoadFromString(dados, gerarNFSe);
    if (ok)
        for (int i = antes; i < Count(); ++i) {
            if (caminhoArquivo.contains(QLatin1String("-rps.xml")))
                m_itens[static_cast<size_t>(i)]->SetNomeArqRps(caminhoArquivo);
            else
                m_itens[static_cast<size_t>(i)]->SetNomeArq(caminhoArquivo);
        }
    return ok;
}

bool TNotasFiscais::LoadFromStream(QIODevice& stream, bool gerarNFSe)
{
    stream.seek(0);
    const QByteArray dados = stream.readAll();
    return LoadFromString(dados, gerarNFSe);
}

bool TNotasFiscais::GravarXML(const QString& pathNomeArquivo)
{
    const QFileInfo info(pathNomeArquivo);
    const QString nome = pathNomeArquivo.isEmpty() ? QString() : info.fileName();
    const QString pasta = pathNomeArquivo.isEmpty() || !pathNomeArquivo.contains(QLatin1Char('/')) ? QString() : info.path();
    bool ok = true;
    for (auto& n : m_itens) {
        ok = n->GravarXML(nome, pasta);
        if (!ok)
            break;
    }
    return ok;
}

} // namespace zvnfs
