#pragma once
// The few engine-wide pieces the certificate and signing layer needs: the engine's exception and
// the text routines it leans on (digits only, the Signature template and the Id it points to).
// They stand here until the core routines and the signature record own them.
#include <QByteArray>
#include <QString>

#include <stdexcept>

class EZvDFeException : public std::runtime_error {
public:
    explicit EZvDFeException(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

namespace DFeSSLApoio {
// Only the digits 0-9 of the text, in order.
QString OnlyDigits(const QString& texto);
// Two upper-case hexadecimal digits per byte.
QByteArray TextToHex(const QByteArray& bytes);
// True when the XML declaration of the text declares encoding="utf-8" (any case).
bool HasUtf8Declaration(const QByteArray& xml);
// The "<?xml ...?>" at the start of the text, or empty.
QByteArray XmlDeclaration(const QByteArray& xml);
QByteArray RemoveXmlDeclaration(const QByteArray& xml);
// The empty Signature template: one line, the reference "#" + uri (empty uri: empty reference).
QByteArray MontarModeloAssinatura(const QByteArray& uri, bool comCertificado, const QByteArray& idSignature);
// The quoted value of the first Id= found from the sixth character on; empty without one.
QByteArray ExtrairURI(const QByteArray& xml);
// The text between the first <tag> and its </tag>, the tag found without regard to case.
QByteArray ReadPlainXmlTag(const QByteArray& xml, const QByteArray& tag);
} // namespace DFeSSLApoio
