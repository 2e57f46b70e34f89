#pragma once
// The fiscal engine's exception: every error of the documents, the certificate facade and the
// web-service calls reaches the caller as one of these (the NF-e engine derives its own from it).
#include <QString>

#include <stdexcept>

class EZvDFeException : public std::runtime_error
{
public:
    explicit EZvDFeException(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    static EZvDFeException Create(const QString& mensagem) { return EZvDFeException(mensagem); }
    static EZvDFeException CreateDef(const QString& mensagem) { return EZvDFeException(mensagem); }

    // The message as the program's text (what() holds its UTF-8 bytes).
    const QString& Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A certificate whose private key cannot be taken out of its store.
class EZvDFeExceptionNoPrivateKey : public EZvDFeException
{
public:
    using EZvDFeException::EZvDFeException;
};

// What the NF-e operations raise for input errors (an invalid key or CNPJ, a missing DANFE ...).
class EZvNFeException : public EZvDFeException
{
public:
    using EZvDFeException::EZvDFeException;
};
