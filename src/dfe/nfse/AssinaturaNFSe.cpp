#include "dfe/nfse/AssinaturaNFSe.h"

#include "dfe/core/Assinatura.h"
#include "dfe/core/Rotinas.h"
#include "dfe/ssl/DFeSSL.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QSet>

namespace zvnfs {

bool TSignature::GerarXMLNFSe()
{
    TBlocoAssinatura bloco;
    bloco.Id = IdAssinaturaNFSe(URI);
    bloco.Referencia = QLatin1Char('#') + URI;
    // What the signer writes: anything else would change SignedInfo and void the signature.
    bloco.Canonicalizacao = AssinaturaXml::kC14N;
    bloco.Transformacoes = {AssinaturaXml::kEnveloped, AssinaturaXml::kC14N};
    GerarXMLAssinatura(Gerador, bloco, DigestValue, SignatureValue, X509Certificate);
    return Gerador.ListaDeAlertas.isEmpty();
}

QString IdAssinaturaNFSe(const QString& idAssinado)
{
    QString id = QStringLiteral("Ass_") + idAssinado;
    for (QChar& c : id)
        if (!ZvUtil::CharIsLetterOrDigit(c) && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return id;
}

QByteArray AtributoIdNFSe(const QByteArray& xml, const QString& elemento)
{
    const QByteArray nome = elemento.mid(elemento.indexOf(QLatin1Char(':')) + 1).toUtf8();
    if (nome.isEmpty())
        return {};
    for (qsizetype i = xml.indexOf('<'); i >= 0; i = xml.indexOf('<', i + 1)) {
        qsizetype n = i + 1;
        while (n < xml.size() && xml[n] != ' ' && xml[n] != '>' && xml[n] != '/' && xml[n] != '\t')
            ++n;
        QByteArrayView tag(xml.constData() + i + 1, n - i - 1);
        if (const qsizetype dois = tag.indexOf(':'); dois >= 0)
            tag = tag.sliced(dois + 1);
        if (tag != nome)
            continue;
        const qsizetype fim = xml.indexOf('>', n);
        const QByteArray abertura = xml.mid(n, fim < 0 ? -1 : fim - n);
        for (const char* atributo : {"Id", "id", "ID"})
            if (abertura.contains(QByteArray(" ") + atributo + "=\"") || abertura.contains(QByteArray(" ") + atributo + "='"))
                return atributo;
        return {};
    }
    return {};
}

TAtributoIdAssinaturaNFSe::TAtributoIdAssinaturaNFSe(TDFeSSL& ssl, const QByteArray& xml, const QString& elemento)
    : m_ssl(ssl), m_anterior(ssl.AtributoId)
{
    const QByteArray atributo = AtributoIdNFSe(xml, elemento);
    if (!atributo.isEmpty())
        m_ssl.AtributoId = atributo;
}

TAtributoIdAssinaturaNFSe::~TAtributoIdAssinaturaNFSe() { m_ssl.AtributoId = m_anterior; }

QByteArray AssinarNoEscopoNFSe(TDFeSSL& ssl, const QByteArray& xml, const QString& declaracoes,
                               const QString& docElement, const QString& infElement, const QString& signatureNode,
                               const QString& selectionNamespaces, const QString& idSignature)
{
    return ssl.Assinar(DeclaracoesNaRaizNFSe(xml, declaracoes), docElement, infElement, signatureNode,
                       selectionNamespaces, idSignature);
}

QByteArray DeclaracoesNaRaizNFSe(const QByteArray& xml, const QString& declaracoes)
{
    if (declaracoes.trimmed().isEmpty())
        return xml;
    // The root's start tag: the first element after the XML declaration and any comment.
    qsizetype inicio = -1;
    for (qsizetype i = xml.indexOf('<'); i >= 0; i = xml.indexOf('<', i + 1))
        if (i + 1 < xml.size() && xml[i + 1] != '?' && xml[i + 1] != '!') {
            inicio = i;
            break;
        }
    const qsizetype fim = inicio < 0 ? -1 : xml.indexOf('>', inicio);
    if (fim < 0)
        return xml;
    const qsizetype fimNome = [&] {
        qsizetype j = inicio + 1;
        while (j < fim && xml[j] != ' ' && xml[j] != '/' && xml[j] != '\t' && xml[j] != '\r' && xml[j] != '\n')
            ++j;
        return j;
    }();
    const QString raiz = QString::fromUtf8(xml.mid(inicio, fim - inicio));
    static const QRegularExpression declaracao(QStringLiteral("xmlns(?::([A-Za-z0-9_.-]+))?=\"[^\"]*\""));
    QSet<QString> daRaiz;
    for (auto it = declaracao.globalMatch(raiz); it.hasNext();)
        daRaiz.insert(it.next().captured(1));
    QByteArray novas;
    for (auto it = declaracao.globalMatch(declaracoes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!daRaiz.contains(m.captured(1)))
            novas += ' ' + m.captured(0).toUtf8();
    }
    if (novas.isEmpty())
        return xml;
    QByteArray r = xml;
    r.insert(fimNome, novas);
    return r;
}

} // namespace zvnfs
