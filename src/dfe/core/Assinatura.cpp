#include "dfe/core/Assinatura.h"

#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Utf8.h"

#include <QLatin1String>

void TSignature::Clear()
{
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

void TSignature::Assign(const TSignature& origem)
{
    URI = origem.URI;
    DigestValue = origem.DigestValue;
    SignatureValue = origem.SignatureValue;
    X509Certificate = origem.X509Certificate;
}

bool TSignature::GerarXML()
{
    TBlocoAssinatura bloco;
    bloco.Referencia = QLatin1String("#NFe") + URI;
    bloco.Transformacoes = {AssinaturaXml::kEnveloped, AssinaturaXml::kC14N};
    GerarXMLAssinatura(Gerador, bloco, DigestValue, SignatureValue, X509Certificate);
    return Gerador.ListaDeAlertas.isEmpty();
}

void GerarXMLAssinatura(TGerador& Gerador, const TBlocoAssinatura& Bloco, const QString& DigestValue,
                        const QString& SignatureValue, const QString& X509Certificate)
{
    const QString c14n = QLatin1String(AssinaturaXml::kC14N);
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    // Self-closed tags raise the indentation like any start tag; these bring it back in balance.
    Gerador.FIgnorarTagIdentacao = QLatin1String("|Reference URI|SignatureMethod|Transform Algorithm=\"") +
                                   c14n.left(c14n.indexOf(QLatin1String("/TR/")) + 4) +
                                   QLatin1String("|/Transforms|/Reference|");
    const auto algoritmo = [](const char* elemento, const char* uri) {
        return QLatin1String(elemento) + QLatin1String(" Algorithm=\"") + QLatin1String(uri) + QLatin1String("\"/");
    };
    // The four values may come from a document of others read back: whatever they hold stays text
    // (Base64 and the key's digits pass unchanged; no other normalising, line breaks included).
    const auto texto = [](const QString& valor) {
        return zvAuxiliar::NormalizarTextoXML(false, valor, false, false);
    };
    const auto campo = [&Gerador, &texto](const char* id, const char* tag, const QString& valor,
                                          const char* descricao) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, QLatin1String(id), QLatin1String(tag), 0, 999, 1, texto(valor),
                       QLatin1String(descricao), false);
    };
    QString inicio = QLatin1String("Signature xmlns=\"") + QLatin1String(AssinaturaXml::kNamespaceDSig) + QLatin1Char('"');
    if (!Bloco.Id.isEmpty())
        inicio += QLatin1String(" Id=\"") + texto(Bloco.Id) + QLatin1Char('"');
    Gerador.wGrupo(inicio, QStringLiteral("XS01"));
    Gerador.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    Gerador.wGrupo(algoritmo("CanonicalizationMethod", Bloco.Canonicalizacao), QStringLiteral("XS03"));
    Gerador.wGrupo(algoritmo("SignatureMethod", AssinaturaXml::kRsaSha1), QStringLiteral("XS05"));
    Gerador.wGrupo(QLatin1String("Reference URI=\"") + texto(Bloco.Referencia) + QLatin1Char('"'),
                   QStringLiteral("XS07"));
    Gerador.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    for (const char* transformacao : Bloco.Transformacoes)
        Gerador.wGrupo(algoritmo("Transform", transformacao), QStringLiteral("SX12"));
    Gerador.wGrupo(QStringLiteral("/Transforms"));
    Gerador.wGrupo(algoritmo("DigestMethod", AssinaturaXml::kSha1), QStringLiteral("XS15"));
    campo("XS17", "DigestValue", DigestValue, "Digest Value");
    Gerador.wGrupo(QStringLiteral("/Reference"));
    Gerador.wGrupo(QStringLiteral("/SignedInfo"));
    campo("XS18", "SignatureValue", SignatureValue, "Signature Value");
    Gerador.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    Gerador.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    campo("XS21", "X509Certificate", X509Certificate, "X509 Certificate");
    Gerador.wGrupo(QStringLiteral("/X509Data"));
    Gerador.wGrupo(QStringLiteral("/KeyInfo"));
    Gerador.wGrupo(QStringLiteral("/Signature"));
}

QString MontarModeloAssinatura(const QString& URI, bool ComCertificado, const QString& IdAtributo)
{
    const auto vazio = [](const char* elemento, const char* uri) {
        return QLatin1Char('<') + QLatin1String(elemento) + QLatin1String(" Algorithm=\"") + QLatin1String(uri) +
               QLatin1String("\" />");
    };
    QString r = QLatin1String("<Signature xmlns=\"") + QLatin1String(AssinaturaXml::kNamespaceDSig) + QLatin1Char('"') + IdAtributo +
                QLatin1Char('>');
    r += QLatin1String("<SignedInfo>") + vazio("CanonicalizationMethod", AssinaturaXml::kC14N) + vazio("SignatureMethod", AssinaturaXml::kRsaSha1);
    r += QLatin1String("<Reference URI=\"") + (URI.isEmpty() ? QString() : QLatin1Char('#') + URI) +
         QLatin1String("\">");
    r += QLatin1String("<Transforms>") + vazio("Transform", AssinaturaXml::kEnveloped) + vazio("Transform", AssinaturaXml::kC14N) +
         QLatin1String("</Transforms>");
    r += vazio("DigestMethod", AssinaturaXml::kSha1) +
         QLatin1String("<DigestValue></DigestValue></Reference></SignedInfo>");
    r += QLatin1String("<SignatureValue></SignatureValue><KeyInfo>");
    if (ComCertificado)
        r += QLatin1String("<X509Data><X509Certificate></X509Certificate></X509Data>");
    r += QLatin1String("</KeyInfo></Signature>");
    return r;
}

QString ExtrairURI(const QString& xml)
{
    // "Id=" from the sixth character on, so that the element's name is passed over.
    const qsizetype id = xml.indexOf(QLatin1String("Id="), 5);
    if (id < 0)
        return {};
    const qsizetype inicio = xml.indexOf(QLatin1Char('"'), id + 2); // at or after the "="
    if (inicio < 0)
        throw EZvDFeException(s("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype fim = xml.indexOf(QLatin1Char('"'), inicio + 1);
    if (fim < 0)
        throw EZvDFeException(s("Não encontrei inicio do URI: aspas final"));
    return xml.mid(inicio + 1, fim - inicio - 1);
}
