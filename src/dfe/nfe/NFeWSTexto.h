#pragma once
// The text steps the NF-e web-service calls share: the message written by a TGerador (Windows-1252)
// as the UTF-8 that travels, the reply's message cut out of the SOAP envelope, the same decoded
// for a reader (UTF-8 and entities undone, then the readers' 8-bit text), and dates of the logs.
#include "core/Codificacao.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/Rotinas.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace NFeWSTexto {

inline QByteArray MensagemUtf8(const TGerador& g) { return Codificacao::DeWindows1252(g.ArquivoFormatoXML).toUtf8(); }

// The content of the first of the elements present; the bytes stay as they came.
inline QByteArray ElementoDaResposta(const QByteArray& retornoWS, const QStringList& tags)
{
    return ZvUtil::ReadFirstXmlTag(tags, QString::fromLatin1(retornoWS)).toLatin1();
}

// What the message readers take: the reply's UTF-8 in the readers' 8-bit text. Some authorities
// send the message escaped inside the result element: then its entities are undone. A message
// sent as XML keeps them, or a "&amp;" in a name would break the document it is read from.
inline QByteArray ParaLeitor(const QByteArray& retWS)
{
    if (retWS.trimmed().startsWith("&lt;"))
        return Codificacao::ParaWindows1252(ZvUtil::EncodeXmlEntities(retWS, true, true));
    return Codificacao::ParaWindows1252(QString::fromUtf8(retWS));
}

// A date of the logs ("dd/MM/yyyy HH:mm:ss"), empty when not set.
inline QString DataHora(double dias)
{
    return dias == 0 ? QString() : ZvUtil::DaysToDateTime(dias).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace NFeWSTexto
