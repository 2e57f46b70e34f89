/*
 * Implements the NFS-e engine and its link to a print object. The engine owns the note list and
 * the web-service holder, while it and the print object only point at each other, so either may be
 * destroyed first and clears the other's pointer. For a service, the engine picks the address from
 * the provider's configuration, the version from the parameters file and the schema from the
 * service name. The remaining methods build file keys and public links, classify status codes and
 * XML, and check the size of a batch.
 */
#include "dfe/nfse/ZvNFSe.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/RotinasNFSe.h"

#include <QDir>
#include <QUrl>

namespace zvnfs {

// ---------------------------------------------------------------- print interface

TZvNFSeDANFSeClass::~TZvNFSeDANFSeClass()
{
    // The engine does not own this object, so its pointer is cleared here; otherwise it would keep
    // pointing at freed memory.
    if (m_zvNFSe)
        m_zvNFSe->m_danfse = nullptr;
}

// Works together with TZvNFSe::SetDANFSE to keep both pointers in step. The old engine is released
// first, then the new one is told. A null engine just detaches the object.
void TZvNFSeDANFSeClass::SetZvNFSe(TZvNFSe* engine)
{
    if (engine == m_zvNFSe)
        return;
    if (m_zvNFSe && m_zvNFSe->m_danfse == this)
        m_zvNFSe->m_danfse = nullptr;
    // Set before the call to SetDANFSE, which compares this field with itself and would otherwise
    // call back here.
    m_zvNFSe = engine;
    if (engine)
        engine->SetDANFSE(this);
}

void TZvNFSeDANFSeClass::SetPathPDF(const QString& pasta)
{
    // A blank folder is ignored and the earlier path stays; this method cannot be used to clear
    // it.
    if (pasta.trimmed().isEmpty())
        return;
    m_pathPDF = pasta.trimmed();
    // The stored path ends in a separator, so a file name can be appended directly: " /tmp/notas "
    // becomes "/tmp/notas/". The platform's own separator is accepted as well, which matters on
    // Windows.
    if (!m_pathPDF.endsWith(QLatin1Char('/')) && !m_pathPDF.endsWith(QDir::separator()))
        m_pathPDF += QLatin1Char('/');
}

// The base prints nothing: these three throw with the name of the action, so a class that did not
// supply one fails loudly instead of silently producing no output.
void TZvNFSeDANFSeClass::VisualizarDANFSe(TNFSe*) { throw std::runtime_error("Visualizar"); }
void TZvNFSeDANFSeClass::ImprimirDANFSe(TNFSe*) { throw std::runtime_error("Imprimir"); }
void TZvNFSeDANFSeClass::ImprimirDANFSePDF(TNFSe*) { throw std::runtime_error("ImprimirPDF"); }

// ---------------------------------------------------------------- component

TZvNFSe::TZvNFSe() : m_notasFiscais(std::make_unique<TNotasFiscais>(this))
{
    // An RPS or an exchanged message may quote a login: every file the engine writes is its owner's.
    GravarSomenteDono = true;
}

TZvNFSe::~TZvNFSe()
{
    // The order matters: the web-service operations were built with references to the note list,
    // so they go before it does.
    m_webServices.reset();
    m_notasFiscais.reset();
    if (m_danfse)
        m_danfse->m_zvNFSe = nullptr;
}

std::unique_ptr<TConfiguracoes> TZvNFSe::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFSe>(this); }

// The static_cast is unchecked and relies on CriarConfiguracoes above creating a
// TConfiguracoesNFSe; change the two together.
TConfiguracoesNFSe& TZvNFSe::Configuracoes() { return static_cast<TConfiguracoesNFSe&>(TZvDFe::Configuracoes()); }

// The other half of the link. Called with a new print object, it stores it, cuts the old one loose
// and calls SetZvNFSe, which calls back here once; the equality test then ends the exchange. Null
// detaches the current print object.
void TZvNFSe::SetDANFSE(TZvNFSeDANFSeClass* danfse)
{
    if (danfse == m_danfse)
        return;
    // The old object is kept aside and m_danfse replaced first, so the nested calls already see
    // the new state.
    TZvNFSeDANFSeClass* antigo = m_danfse;
    m_danfse = danfse;
    if (antigo && antigo->m_zvNFSe == this)
        antigo->m_zvNFSe = nullptr;
    if (danfse && danfse->m_zvNFSe != this)
        danfse->SetZvNFSe(this);
}

// Setting the current status again does not fire the event. The new value is stored before the
// handler runs, so the handler sees it.
void TZvNFSe::SetStatus(TStatusZvNFSe novo)
{
    if (novo == m_status)
        return;
    m_status = novo;
    if (OnStatusChange)
        OnStatusChange(*this);
}

// Goes from service name to layout to schema name; an unknown service gives an empty string, which
// GerarNomeArqSchema takes as no schema.
QString TZvNFSe::NomeServicoToNomeSchema(const QString& nomeServico) const
{
    bool ok = false;
    const TLayOutNFSe layOut = ServiceNameToLayOut(ok, nomeServico);
    return ok ? SchemaToName(LayOutToSchema(layOut)) : QString();
}

void TZvNFSe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                          const QStringList* sCC, const QStringList* anexos, QIODevice* streamNFSe,
                          const QString& nomeArq, const QStringList* sReplyTo)
{
    SetStatus(TStatusZvNFSe::stNFSeEmail);
    try {
        TZvDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFSe, nomeArq, sReplyTo);
    } catch (...) {
        // The status must return to idle on failure too, or the component would go on showing that
        // it is sending mail. The exception itself goes on to the caller.
        SetStatus(TStatusZvNFSe::stNFSeIdle);
        throw;
    }
    SetStatus(TStatusZvNFSe::stNFSeIdle);
}

bool TZvNFSe::cStatConfirmada(int valor) { return valor == 100 || valor == 150; }

// Wider than cStatConfirmada: 110, 301 and 302 count as processed but not as confirmed.
bool TZvNFSe::cStatProcessado(int valor)
{
    return valor == 100 || valor == 110 || valor == 150 || valor == 301 || valor == 302;
}

// Searches the text without parsing it. The tags are given without their closing bracket, so that
// attributes may follow. A text holding both is taken as schNFSe, and so is one holding neither.
TSchemaNFSe TZvNFSe::IdentificaSchema(const QString& xml)
{
    if (xml.contains(QLatin1String("<infNFSe")))
        return TSchemaNFSe::schNFSe;
    if (xml.contains(QLatin1String("<infCanc")))
        return TSchemaNFSe::schCancNFSe;
    return TSchemaNFSe::schNFSe;
}

QString TZvNFSe::GerarNomeArqSchema(TLayOutNFSe layOut, double versaoServico)
{
    const QString nome = NomeServicoToNomeSchema(LayOutToServiceName(layOut));
    if (nome.isEmpty())
        return {};
    QString arquivo;
    AchaArquivoSchema(nome, versaoServico, arquivo);
    return arquivo;
}

// Fills only the address; the version parameter is left as it came, since LerVersaoDeParams
// supplies it. Any environment other than homologation takes the production address. An address
// the provider does not have is passed on as configured.
void TZvNFSe::LerServicoDeParams(TLayOutNFSe layOutServico, double&, QString& url)
{
    TConfiguracoesNFSe& conf = Configuracoes();
    const TConfigURL& u = conf.Geral().ConfigURL();
    const bool hom = conf.WebServices().Ambiente() == TpcnTipoAmbiente::taHomologacao;
    switch (layOutServico) {
    case TLayOutNFSe::LayNfseRecepcaoLote: url = hom ? u.HomRecepcaoLoteRPS : u.ProRecepcaoLoteRPS; break;
    case TLayOutNFSe::LayNfseConsultaLote: url = hom ? u.HomConsultaLoteRPS : u.ProConsultaLoteRPS; break;
    case TLayOutNFSe::LayNfseConsultaNfseRps: url = hom ? u.HomConsultaNFSeRPS : u.ProConsultaNFSeRPS; break;
    case TLayOutNFSe::LayNfseConsultaSitLoteRps:
        url = hom ? u.HomConsultaSitLoteRPS : u.ProConsultaSitLoteRPS;
        break;
    case TLayOutNFSe::LayNfseConsultaNfse: url = hom ? u.HomConsultaNFSe : u.ProConsultaNFSe; break;
    case TLayOutNFSe::LayNfseCancelaNfse: url = hom ? u.HomCancelaNFSe : u.ProCancelaNFSe; break;
    case TLayOutNFSe::LayNfseGerar: url = hom ? u.HomGerarNFSe : u.ProGerarNFSe; break;
    case TLayOutNFSe::LayNfseRecepcaoLoteSincrono: url = hom ? u.HomRecepcaoSincrono : u.ProRecepcaoSincrono; break;
    case TLayOutNFSe::LayNfseSubstituiNfse: url = hom ? u.HomSubstituiNFSe : u.ProSubstituiNFSe; break;
    case TLayOutNFSe::LayNfseAbrirSessao: url = hom ? u.HomAbrirSessao : u.ProAbrirSessao; break;
    case TLayOutNFSe::LayNfseFecharSessao: url = hom ? u.HomFecharSessao : u.ProFecharSessao; break;
    }
}

QString TZvNFSe::LerVersaoDeParams(TLayOutNFSe layOutServico)
{
    // The NFS-e services parameters hold versions only (the addresses are the provider's), so the
    // sections are walked for the version itself: the first section on the Usar chain that names
    // the service gives it, and the base version stands when none does.
    TConfiguracoesNFSe& conf = Configuracoes();
    CarregarParams(true);
    const QString servico = LayOutToServiceName(layOutServico);
    double versao = 1.0;
    QString sessao = GetNomeModeloDFe() + QLatin1Char('_') + conf.WebServices().UF() +
                     (conf.WebServices().Ambiente() == TpcnTipoAmbiente::taHomologacao ? QStringLiteral("_H")
                                                                                       : QStringLiteral("_P"));
    QStringList visitadas;
    // The walk ends at a section that does not exist or was already visited. The second test stops
    // a circular chain: if A names B and B names "a", the comparison without case recognises A and
    // the base version stands.
    while (!conf.WebServices().UF().isEmpty() && IniParams().SecaoExiste(sessao) &&
           !visitadas.contains(sessao, Qt::CaseInsensitive)) {
        visitadas << sessao;
        double achada = 1.0;
        QString url;
        LerServicoChaveDeParams(sessao, servico, achada, url);
        // Zero or less means that this section gives no version for the service, so the section
        // named under Usar is tried next.
        if (achada > 0) {
            versao = achada;
            break;
        }
        sessao = IniParams().Ler(sessao, QStringLiteral("Usar"));
    }
    return ZvUtil::FloatToTextWithSeparator(versao, QLatin1Char('.'), QStringLiteral("0.00"));
}

// Gives the name a note is filed under. The note's own number is preferred and the RPS number
// stands in until there is one. With short names, number "12/3" and series "A-1" give "123A1".
QString TZvNFSe::GerarChaveNFSe(const TNFSe* nfse) const
{
    if (!nfse)
        throw EZvNFSeException(QStringLiteral("Não foi informado o objeto TNFSe para gerar a chave!"));
    auto& conf = const_cast<TZvNFSe*>(this)->Configuracoes();
    // Number and series come from replies and files too: only letters and digits name a file.
    const QString numero = ZvUtil::OnlyAlphaNumeric(nfse->Numero.isEmpty() ? nfse->IdentificacaoRps.Numero : nfse->Numero);
    const QString cnpj = nfse->PrestadorServico.IdentificacaoPrestador.Cnpj.isEmpty()
                             ? nfse->Prestador.Cnpj
                             : nfse->PrestadorServico.IdentificacaoPrestador.Cnpj;
    if (!conf.Arquivos().NomeLongoNFSe)
        return numero + ZvUtil::OnlyAlphaNumeric(nfse->IdentificacaoRps.Serie);
    bool ok = false;
    // The long key needs a numeric value. A number with letters, an empty one or one too large for
    // 64 bits fails to convert and goes in as 0.
    const qint64 n = numero.toLongLong(&ok);
    return BuildNFSeKey(conf.WebServices().UFCodigo(), ZvUtil::OnlyDigits(cnpj), 56, ok ? n : 0, nfse->DataEmissao);
}

// Fills the placeholders of the provider's link template for the current environment. An empty
// result means that there is no link to show: no template, or an address that did not pass the
// final test.
QString TZvNFSe::LinkNFSe(qint64 numeroNFSe, const QString& codVerificacao, const QString& chaveAcesso) const
{
    auto& conf = const_cast<TZvNFSe*>(this)->Configuracoes();
    const TGeralConfNFSe& geral = conf.Geral();
    const bool hom = conf.WebServices().Ambiente() == TpcnTipoAmbiente::taHomologacao;
    QString link = hom ? geral.ConfigGeral().HomLinkNFSe : geral.ConfigGeral().ProLinkNFSe;
    if (link.isEmpty())
        return {};
    // Reply values go into the address only percent-encoded: none of them can add a path, a
    // query or another scheme.
    const auto cod = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // A code "AB/1" goes in as "AB%2F1". A percent sign inside a value becomes "%25", so a value
    // cannot bring in a placeholder that a later replacement would fill.
    link.replace(QLatin1String("%CodVerif%"), cod(codVerificacao));
    link.replace(QLatin1String("%NumeroNFSe%"), QString::number(numeroNFSe));
    link.replace(QLatin1String("%NomeMunicipio%"), cod(hom ? geral.xNomeURL_H() : geral.xNomeURL_P()));
    link.replace(QLatin1String("%InscMunic%"), cod(geral.Emitente.InscMun));
    link.replace(QLatin1String("%ChaveAcesso%"), cod(chaveAcesso));
    // Checked after the replacements, as only the finished text is a full address. It must parse
    // strictly, use http or https and name a host.
    const QUrl url(link, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return link;
}

// The limit itself is allowed: with maximo 50, a list of 50 passes and one of 51 is refused. The
// caller supplies the text for an empty list.
void TZvNFSe::VerificarQuantidadeNotas(int maximo, const QString& semNotas)
{
    const int quantidade = m_notasFiscais->Count();
    if (quantidade <= 0)
        GerarException(semNotas);
    else if (quantidade > maximo)
        GerarException(QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. "
                                      "Quantidade atual: %2")
                           .arg(maximo)
                           .arg(quantidade));
}

QString ErroTamanhoDadosMsg(qsizetype caracteres)
{
    // 512000 is 500 times 1024, and exactly that many still passes with an empty result, which
    // means no error. The size in the message is a whole-number division: 600000 characters are
    // shown as 585.
    if (caracteres <= 512000)
        return {};
    return QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
           QString::number(caracteres / 1024) + QStringLiteral(" Kbytes");
}

} // namespace zvnfs
