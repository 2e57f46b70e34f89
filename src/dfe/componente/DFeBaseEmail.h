#pragma once
// The mail component the fiscal-document components send their documents with: one message at a
// time (recipients, copies, reply-to addresses, subject, an HTML body with its plain-text
// alternative, attachments from memory or from files), sent over SMTP with libcurl. The link is
// always encrypted: implicit TLS on port 465, else STARTTLS is required, so the login never
// crosses in clear; the server's certificate is checked against the system's roots plus
// ArquivoCA.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TVAZuDevo : public QObject {
public:
    explicit TVAZuDevo(QObject* parent = nullptr) : QObject(parent) {}

    // Server settings.
    QString Host;
    int Porta = 587;
    QString Usuario;            // empty: no login
    QByteArray Senha;           // handed to the server over TLS only; never logged
    QString De, NomeDe;         // sender address and display name
    QString ArquivoCA;          // extra trusted roots for the server
    int TimeOut = 30000;        // milliseconds without progress that end the send

    // The message.
    void Limpar();
    void AdicionarDestinatario(const QString& endereco) { m_para << endereco; }
    void AdicionarCopia(const QString& endereco) { m_cc << endereco; }
    void AdicionarResponderPara(const QString& endereco) { m_responder << endereco; }
    void LimparAnexos() { m_anexos.clear(); }
    void AnexarDados(const QByteArray& dados, const QString& nome) { m_anexos.append({nome, dados, QString()}); }
    void AnexarArquivo(const QString& caminho) { m_anexos.append({QString(), QByteArray(), caminho}); }
    QString Assunto;
    QString CorpoHtml;  // empty: no HTML part
    QString CorpoTexto; // the plain-text alternative

    const QStringList& Destinatarios() const { return m_para; }
    const QStringList& Copias() const { return m_cc; }
    const QStringList& ResponderPara() const { return m_responder; }

    // Raises EZvDFeException with the reason when the message cannot be sent (a missing
    // attachment stops it before anything leaves).
    void Enviar();

private:
    struct Anexo {
        QString nome;
        QByteArray dados;
        QString arquivo;
    };
    QStringList m_para, m_cc, m_responder;
    QList<Anexo> m_anexos;
};
