#pragma once
// A small SMTP server on 127.0.0.1 for tests: greets, answers EHLO, switches to TLS on STARTTLS
// (or from the first byte), checks AUTH PLAIN and LOGIN against one login, and keeps every
// message it accepted. It serves one connection at a time on a thread of its own, so the code
// under test may block while it talks to it. Its certificate is made once per test program,
// for 127.0.0.1, and its PEM file is what the client must trust (ArquivoCertificado).
#include <QByteArray>
#include "support/SenhasTeste.h"
#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class TServidorSmtp {
public:
    enum class TTls { Nenhum, StartTls, Implicito };
    struct Opcoes {
        TTls tls = TTls::Nenhum;
        QByteArray usuario = "loja@oficina.test"; // the one login it takes
        QByteArray senha = SenhasTeste::Senha("smtp");
        QByteArray mecanismos = "PLAIN LOGIN";    // offered after EHLO (only over TLS when it offers STARTTLS)
        bool exigeAuth = true;                    // MAIL FROM refused before a good AUTH
        bool derrubaNoData = false;               // drops the link midway through the message
        QList<QByteArray> recusaPara;             // these recipients get "550" at RCPT (a bad address)
        quint16 porta = 0;                        // 0: any free port
    };
    struct Mensagem {
        QByteArray de;          // MAIL FROM, without the brackets
        QList<QByteArray> para; // RCPT TO, in order
        QByteArray dados;       // the message as received, dots unstuffed, without the final "."
        QByteArray usuario;     // who logged in ("" when nobody did)
        QByteArray mecanismo;   // "PLAIN" or "LOGIN"
        bool tls = false;       // it came over TLS
    };

    explicit TServidorSmtp(const Opcoes& opcoes);
    ~TServidorSmtp();
    TServidorSmtp(const TServidorSmtp&) = delete;
    TServidorSmtp& operator=(const TServidorSmtp&) = delete;

    // False when the port asked could not be taken (another process holds it).
    bool Ouvindo() const { return m_escuta >= 0; }
    quint16 Porta() const { return m_porta; }
    QList<Mensagem> Mensagens() const;
    // Whether any exchange so far carried the password in clear (outside TLS).
    bool SenhaSemTls() const { return m_senhaSemTls; }
    int Conexoes() const { return m_conexoes; }
    // The messages accepted with that recipient among theirs.
    int MensagensPara(const QByteArray& destinatario) const;
    // From the n-th connection on (counted from 1 since the server started), the greeting is
    // "421" and the link closes: a server that stops serving. 0 serves again.
    void RecusaConexoesApartirDe(int n) { m_recusaApartir = n; }

    static QString ArquivoCertificado();

private:
    void roda();
    void atende(int s);
    Opcoes m_op;
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_fim{false};
    std::atomic<bool> m_senhaSemTls{false};
    std::atomic<int> m_conexoes{0};
    std::atomic<int> m_recusaApartir{0};
    mutable std::mutex m_mutex;
    QList<Mensagem> m_mensagens;
    std::thread m_thread;
};
