#include "dfe/componente/DFeBase.h"

#include "dfe/core/RotinasXml.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

QString VersaoComDuasCasas(double versao) { return QString::number(versao, 'f', 2); }

namespace {

double numeroOuZero(const QString& t)
{
    bool ok = false;
    const double v = t.toDouble(&ok); // QString::toDouble reads "." whatever the locale
    return ok ? v : 0.0;
}

// The addresses of a list: split at ";" when it has one, else at ","; a part in double quotes is
// one address whatever it holds.
QStringList divideEnderecos(const QString& lista)
{
    const QChar separador = lista.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList r;
    QString atual;
    bool entreAspas = false;
    auto fecha = [&] {
        if (!atual.trimmed().isEmpty())
            r << atual.trimmed();
        atual.clear();
    };
    for (QChar c : lista) {
        if (c == QLatin1Char('"'))
            entreAspas = !entreAspas;
        else if (c == separador && !entreAspas)
            fecha();
        else
            atual += c;
    }
    fecha();
    return r;
}

// The text with every tag, from each "<" to the next ">", removed.
QString semTags(const QString& html)
{
    QString r;
    r.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype abre = html.indexOf(QLatin1Char('<'), i);
        const qsizetype fecha = abre < 0 ? -1 : html.indexOf(QLatin1Char('>'), abre);
        if (fecha < 0) {
            r += html.mid(i);
            break;
        }
        r += html.mid(i, abre - i);
        i = fecha + 1;
    }
    return r;
}

} // namespace

TZvDFe::TZvDFe()
{
    TDFeHttpOpenSSL::Registrar(); // before the settings choose an HTTPS back end
}
TZvDFe::~TZvDFe() = default;

std::unique_ptr<TConfiguracoes> TZvDFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

TConfiguracoes& TZvDFe::Configuracoes()
{
    // Made on first use, so that a descendant's factory is the one called.
    if (!m_configuracoes) {
        m_configuracoes = CriarConfiguracoes();
        m_configuracoes->Criar();
        TConfiguracoes& c = *m_configuracoes;
        m_ssl.SetArquivoPFX(c.Certificados().ArquivoPFX());
        m_ssl.SetDadosPFX(c.Certificados().DadosPFX());
        m_ssl.NameSpaceURI = GetNameSpaceURI();
        m_ssl.SetNumeroSerie(c.Certificados().NumeroSerie());
        m_ssl.SetSenha(c.Certificados().GetSenha());
        m_ssl.ProxyHost = c.WebServices().ProxyHost();
        m_ssl.ProxyPass = c.WebServices().ProxyPass();
        m_ssl.ProxyPort = c.WebServices().ProxyPort();
        m_ssl.ProxyUser = c.WebServices().ProxyUser();
        m_ssl.TimeOut = c.WebServices().TimeOut();
        m_ssl.TempoResposta = c.WebServices().TempoResposta();
        m_ssl.SetSSLCryptLib(c.Geral().SSLCryptLib());
        m_ssl.SetSSLHttpLib(c.Geral().SSLHttpLib());
        m_ssl.SetSSLXmlSignLib(c.Geral().SSLXmlSignLib());
    }
    return *m_configuracoes;
}

QString TZvDFe::MensagemDe(const std::exception& e)
{
    if (auto* z = dynamic_cast<const EZvDFeException*>(&e))
        return z->Mensagem();
    return QString::fromUtf8(e.what());
}

void TZvDFe::FazerLog(const QString& msg, bool& tratado)
{
    tratado = false;
    if (!msg.isEmpty() && OnGerarLog)
        OnGerarLog(msg, tratado);
}

void TZvDFe::GerarException(const QString& msg, const std::exception* e)
{
    QString texto = msg;
    if (e)
        texto += QStringLiteral("\r\n") + MensagemDe(*e);
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw EZvDFeException(texto);
}

bool TZvDFe::Gravar(const QString& nomeArquivo, QByteArray conteudoXML, const QString& aPath, bool conteudoEhUTF8)
{
    try {
        const QFileInfo info(nomeArquivo);
        if (info.fileName().trimmed().isEmpty())
            throw EZvDFeException(s("Nome de arquivo não informado"));
        QString pasta = nomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
        if (pasta.isEmpty())
            pasta = aPath;
        if (pasta.isEmpty())
            pasta = Configuracoes().Arquivos().GetPathSalvar();
        pasta = pasta.trimmed();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');

        conteudoXML.replace("<-><->", "");
        if (!ZvUtil::HasUtf8Declaration(conteudoXML)) {
            // Texts not yet in UTF-8 come in the 8-bit code page of the documents.
            conteudoXML = conteudoEhUTF8 ? ZvUtil::EnsureUtf8Declaration(conteudoXML)
                                         : ZvUtil::EnsureUtf8Declaration(ZvUtil::AnsiBytesToText(conteudoXML));
        }
        if (!QDir().mkpath(pasta))
            throw EZvDFeException(s("Não foi possível criar a pasta: ") + pasta);
        QSaveFile f(pasta + info.fileName());
        const bool aberto = f.open(QIODevice::WriteOnly);
        // Narrowed before a byte is written, so the text is never readable by others.
        if (aberto && GravarSomenteDono)
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!aberto || f.write(conteudoXML) != conteudoXML.size() || !f.commit())
            throw EZvDFeException(s("Não foi possível gravar o arquivo: ") + pasta + info.fileName());
        return true;
    } catch (const std::exception& e) {
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

void TZvDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                         const QStringList* sCC, const QStringList* anexos, QIODevice* streamNFe,
                         const QString& nomeArq, const QStringList* sReplyTo)
{
    if (!MAIL) {
        GerarException(s("Componente VAZuDevo não associado"));
        return;
    }
    TVAZuDevo& m = *MAIL;
    m.Limpar();
    for (const QString& e : divideEnderecos(sPara))
        m.AdicionarDestinatario(e);
    m.Assunto = sAssunto;
    if (sMensagem) {
        m.CorpoHtml = sMensagem->join(QStringLiteral("\r\n"));
        m.CorpoTexto = semTags(m.CorpoHtml);
    }
    m.LimparAnexos();
    if (streamNFe) {
        streamNFe->seek(0);
        m.AnexarDados(streamNFe->readAll(), nomeArq);
    }
    if (anexos)
        for (const QString& a : *anexos)
            m.AnexarArquivo(a);
    if (sCC)
        for (const QString& e : *sCC)
            if (!e.trimmed().isEmpty())
                m.AdicionarCopia(e.trimmed());
    if (sReplyTo)
        for (const QString& e : *sReplyTo)
            if (!e.trimmed().isEmpty())
                m.AdicionarResponderPara(e.trimmed());
    try {
        m.Enviar();
    } catch (const EZvDFeException& e) {
        GerarException(e.Mensagem());
    }
}

void TZvDFe::AchaArquivoSchema(const QString& nomeSchema, double& versao, QString& arqSchema)
{
    if (nomeSchema.isEmpty())
        return;
    arqSchema.clear();
    const QString pasta = Configuracoes().Arquivos().GetPathSchemas();
    if (m_listaDeSchemas.isEmpty()) {
        m_listaDeSchemas = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files);
        if (m_listaDeSchemas.isEmpty())
            throw EZvDFeException(s("Nenhum arquivo de Schema encontrado na pasta: ") + QStringLiteral("\r\n") + pasta);
        m_listaDeSchemas.sort();
    }
    const QString exato = versao != 0 ? nomeSchema + QStringLiteral("_v") + VersaoComDuasCasas(versao) + QStringLiteral(".xsd")
                                      : nomeSchema + QStringLiteral(".xsd");
    for (const QString& n : std::as_const(m_listaDeSchemas))
        if (n.compare(exato, Qt::CaseInsensitive) == 0) {
            arqSchema = pasta + n;
            return;
        }
    if (versao <= 0)
        return;
    const QString prefixo = nomeSchema + QStringLiteral("_v");
    double melhor = 0;
    QString achado;
    for (const QString& n : std::as_const(m_listaDeSchemas)) {
        if (!n.startsWith(prefixo) || n.size() < prefixo.size() + 4)
            continue;
        const double v = numeroOuZero(n.mid(prefixo.size(), n.size() - prefixo.size() - 4));
        if (v > 0 && v <= versao && v > melhor) {
            melhor = v;
            achado = n;
        }
    }
    versao = melhor;
    if (!achado.isEmpty())
        arqSchema = pasta + achado;
}

void TZvDFe::CarregarParams(bool somenteSeNaoCarregado)
{
    if (somenteSeNaoCarregado && m_iniParamsCarregado)
        return;
    TWebServicesConf& ws = Configuracoes().WebServices();
    if (ws.Params().isEmpty())
        ws.LerParams();
    m_iniParams.Carregar(ws.Params());
    m_iniParamsCarregado = true;
}

void TZvDFe::LerServicoChaveDeParams(const QString& nomeSessao, const QString& nomeServico, double& versao,
                                     QString& url)
{
    url.clear();
    CarregarParams(true);
    if (!m_iniParams.SecaoExiste(nomeSessao))
        return;
    QString chave = nomeServico + QStringLiteral("_") + VersaoComDuasCasas(versao);
    double escolhida = versao;
    if (m_iniParams.Ler(nomeSessao, chave).isEmpty()) {
        escolhida = 0;
        chave.clear();
        const QString prefixo = nomeServico + QStringLiteral("_");
        for (const QString& k : m_iniParams.Chaves(nomeSessao)) {
            if (!k.startsWith(prefixo)) // the version scan compares the prefix exactly
                continue;
            const double v = numeroOuZero(k.mid(prefixo.size()));
            if (v > escolhida && v <= versao) {
                escolhida = v;
                chave = k;
            }
        }
    }
    versao = escolhida;
    url = versao > 0 ? m_iniParams.Ler(nomeSessao, chave) : m_iniParams.Ler(nomeSessao, nomeServico);
}

void TZvDFe::LerServicoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente tipoAmbiente,
                                const QString& nomeServico, double& versao, QString& url)
{
    if (modeloDFe.isEmpty())
        throw EZvDFeException(s("ModeloDFe não pode ser vazio"));
    if (uf.isEmpty())
        throw EZvDFeException(s("UF não pode ser vazia"));
    const QString recurso = Configuracoes().WebServices().ResourceName;
    QString sessao = modeloDFe + QStringLiteral("_") + uf + (tipoAmbiente == TpcnTipoAmbiente::taHomologacao ? QStringLiteral("_H")
                                                                                              : QStringLiteral("_P"));
    double trabalho = versao;
    LerServicoChaveDeParams(sessao, nomeServico, trabalho, url);
    QStringList visitadas;
    while (url.isEmpty()) {
        // Whole names are compared, so that NFe_SP_H is not taken for a visit of NFe_SP_HX.
        if (!sessao.isEmpty() && visitadas.contains(sessao, Qt::CaseInsensitive))
            throw EZvDFeException(s("Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\"")
                                      .arg(sessao, recurso));
        visitadas << sessao;
        if (!m_iniParams.SecaoExiste(sessao))
            throw EZvDFeException(s("Sessão \"%1\", não encontrada no arquivo \"%2\"").arg(sessao, recurso));
        sessao = m_iniParams.Ler(sessao, QStringLiteral("Usar"));
        if (!sessao.isEmpty()) {
            trabalho = versao;
            LerServicoChaveDeParams(sessao, nomeServico, trabalho, url);
        }
    }
    const QString schema = NomeServicoToNomeSchema(nomeServico);
    if (!schema.isEmpty()) {
        double vSchema = versao;
        QString arq;
        AchaArquivoSchema(schema, vSchema, arq);
        if (vSchema > 0)
            trabalho = vSchema;
    }
    versao = trabalho;
}

double TZvDFe::LerVersaoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente tipoAmbiente,
                                 const QString& nomeServico, double versaoBase)
{
    QString url;
    LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versaoBase, url);
    return versaoBase;
}

QString TZvDFe::LerURLDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente tipoAmbiente,
                               const QString& nomeServico, double versaoBase)
{
    QString url;
    LerServicoDeParams(modeloDFe, uf, tipoAmbiente, nomeServico, versaoBase, url);
    return url;
}
