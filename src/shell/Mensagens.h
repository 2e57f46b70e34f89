#pragma once
// The one way logic asks questions and gives notices. The program shows message boxes; a test
// answers from a script and checks what was asked.
#include <QList>
#include <QString>
#include <QStringList>

class ILeitorDigital;
class TDMPrincipal;

enum class TTipoMensagem { Aviso, Informacao, Erro, Pergunta };

class IMensagens {
public:
    virtual ~IMensagens() = default;
    // A notice with the caption given ("Aviso", "ATENÇÃO", "Informação" ...).
    virtual void Aviso(const QString& texto, const QString& titulo = QStringLiteral("Aviso")) = 0;
    virtual void Informacao(const QString& texto, const QString& titulo) = 0;
    virtual void Erro(const QString& texto, const QString& titulo = QStringLiteral("ERRO")) = 0;
    // Yes (true) or No.
    virtual bool Pergunta(const QString& texto, const QString& titulo = QStringLiteral("Pergunta")) = 0;

    // ---- value prompts and small dialogs (screen side in MensagensDialogos.cpp) ----
    // ---- identification of another user (screen side in MensagensIdentificacao.cpp) ----
    // What the user who identifies must hold: the right to a screen code, or a discount limit
    // (services or sales) of at least dPerc percent.
    struct TPedidoID {
        int iCodTel = -1;
        bool bDescOS = false;
        bool bDescvnd = false;
        double dPerc = 0;
    };
    // "Identifique-se": another user authorises one action by login and password or fingerprint.
    // True when one who may did; the main module's iCodUsado (and, for a discount, sLoginUsado)
    // then name him. False on cancel, both left as they were.
    virtual bool Identifica(TDMPrincipal& principal, const TPedidoID& pedido) = 0;
};

// Message boxes on the screen.
class TMensagensTela : public IMensagens {
public:
    void Aviso(const QString& texto, const QString& titulo) override;
    void Informacao(const QString& texto, const QString& titulo) override;
    void Erro(const QString& texto, const QString& titulo) override;
    bool Pergunta(const QString& texto, const QString& titulo) override;
    // ---- value prompts and small dialogs ----
    // ---- identification of another user ----
    bool Identifica(TDMPrincipal& principal, const TPedidoID& pedido) override;
    ILeitorDigital* leitorDigital = nullptr; // this PC's fingerprint reader, when it has one
};

// Unattended runs (scriptsonly): notices go to the error output, questions are answered No.
class TMensagensConsole : public IMensagens {
public:
    void Aviso(const QString& texto, const QString& titulo) override;
    void Informacao(const QString& texto, const QString& titulo) override;
    void Erro(const QString& texto, const QString& titulo) override;
    bool Pergunta(const QString& texto, const QString& titulo) override;
    // ---- value prompts and small dialogs ----
    // ---- identification of another user ----
    bool Identifica(TDMPrincipal& principal, const TPedidoID& pedido) override;
};

// Answers from a script and keeps what was said, for tests and unattended runs.
class TMensagensRoteiro : public IMensagens {
public:
    struct Registro {
        TTipoMensagem tipo;
        QString titulo;
        QString texto;
    };
    QList<Registro> ditas;
    QList<bool> respostas; // answers to questions, taken in order; No when the script runs out

    void Aviso(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Aviso, titulo, texto}); }
    void Informacao(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Informacao, titulo, texto}); }
    void Erro(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Erro, titulo, texto}); }
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        ditas.append({TTipoMensagem::Pergunta, titulo, texto});
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    // ---- value prompts and small dialogs: scripted answers ----
    // ---- identification of another user: scripted answers ----
    // One attempt in the dialog: a login and password typed, a finger on the reader (its
    // sample), or "Cancelar". Attempts go through the dialog's own checks, in order, while it
    // stays open; the script running out cancels.
    struct TentativaID {
        QString login;
        QString senha;
        QByteArray digital;
        bool cancela = false;
    };
    QList<TentativaID> tentativasID;
    QList<TPedidoID> pedidosID; // what each identification asked for
    ILeitorDigital* leitorDigital = nullptr;
    bool Identifica(TDMPrincipal& principal, const TPedidoID& pedido) override;
    QStringList Textos() const
    {
        QStringList r;
        for (const auto& d : ditas)
            r << d.texto;
        return r;
    }
};
