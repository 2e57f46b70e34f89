#pragma once
// Who answers IMensagens: message boxes on the screen, the error output of unattended runs, and
// the script of a test.
#include "core/Mensagens.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ILeitorDigital;

// The identification of another user is access's: its dialog (TFrmNovoID) and its checks
// (TNovoID), plugged in by access/Identificacao.cpp when the library loads, so that the answerers
// below access reach them. Without them every identification is refused.
struct TIdentificacao {
    // The dialog over the window on top; true when it was accepted.
    std::function<bool(TDMPrincipal& principal, const IMensagens::TPedidoID& pedido, ILeitorDigital* leitor)> dialogo;
    // The dialog's checks of one identification, for scripted attempts to go through.
    struct TConferencia {
        std::function<bool()> fechaDeImediato;
        std::function<QString(const QString& login, const QString& senha)> confere;
        std::function<QString(const QByteArray& amostra)> confereDigital;
    };
    std::function<TConferencia(TDMPrincipal& principal, const IMensagens::TPedidoID& pedido, ILeitorDigital* leitor)>
        conferencia;
    static TIdentificacao& Ligada();
};

// Message boxes on the screen.
class TMensagensTela : public IMensagens {
public:
    void Aviso(const QString& texto, const QString& titulo) override;
    void Informacao(const QString& texto, const QString& titulo) override;
    void Erro(const QString& texto, const QString& titulo) override;
    bool Pergunta(const QString& texto, const QString& titulo) override;
    // ---- value prompts and small dialogs ----
    bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) override;
    bool InformePercentualCancelavel(TDMPrincipal& principal, double dValorSugest, double& dPerc) override;
    bool InformeData(TDMPrincipal& principal, const QString& sTitulo, QDate& data) override;
    bool InformeDataHora(TDMPrincipal& principal, QDate& data, QTime& hora) override;
    bool InformeQtd(TDMPrincipal& principal, QString& sQtd) override;
    bool MsgLetra(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) override;
    bool SenhaInt(TDMPrincipal& principal, const TSenhaInt& senha) override;
    void PergVec(TDMPrincipal& principal) override;
    void Aguarde(const QString& sFazendo) override;
    void FimAguarde() override;
    ~TMensagensTela() override;
    class TFrmAguarde* frmAguarde = nullptr; // the wait window while it is up
    // ---- identification of another user ----
    bool Identifica(TDMPrincipal& principal, const TPedidoID& pedido) override;
    ILeitorDigital* leitorDigital = nullptr; // this PC's fingerprint reader, when it has one
    // ---- silenced notices ----
    bool MsgNaoMostrar(bool bPergunta, const QString& sExpandido, const QString& sTexto,
                       const QString& sTitulo, bool& bMarcado) override;
    // ---- card terminal dialogue ----
    QString PerguntaTEF(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) override;
    bool InformeTEF(const QString& sPrompt, int iTamMin, int iTamMax, QString& sTexto) override;
    void MsgTEF(TDMPrincipal& principal, const QString& sOperador, const QString& sCliente) override;
    bool EscTEF() override;
    void FimMsgTEF() override;
    class TFrmMsgTEF* frmMsgTEF = nullptr; // the card terminal's message window while it is up
};

// Unattended runs (scriptsonly): notices go to the error output, questions are answered No.
class TMensagensConsole : public IMensagens {
public:
    void Aviso(const QString& texto, const QString& titulo) override;
    void Informacao(const QString& texto, const QString& titulo) override;
    void Erro(const QString& texto, const QString& titulo) override;
    bool Pergunta(const QString& texto, const QString& titulo) override;
    // ---- value prompts and small dialogs ----
    // Nobody answers: every prompt ends as if cancelled; the wait window's texts go to the error output.
    bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) override;
    bool InformePercentualCancelavel(TDMPrincipal& principal, double dValorSugest, double& dPerc) override;
    bool InformeData(TDMPrincipal& principal, const QString& sTitulo, QDate& data) override;
    bool InformeDataHora(TDMPrincipal& principal, QDate& data, QTime& hora) override;
    bool InformeQtd(TDMPrincipal& principal, QString& sQtd) override;
    bool MsgLetra(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) override;
    bool SenhaInt(TDMPrincipal& principal, const TSenhaInt& senha) override;
    void PergVec(TDMPrincipal& principal) override;
    void Aguarde(const QString& sFazendo) override;
    void FimAguarde() override;
    // ---- identification of another user ----
    bool Identifica(TDMPrincipal& principal, const TPedidoID& pedido) override;
    // ---- silenced notices ----
    // Written to the error output like the plain ones; questions are answered No, the box unticked.
    bool MsgNaoMostrar(bool bPergunta, const QString& sExpandido, const QString& sTexto,
                       const QString& sTitulo, bool& bMarcado) override;
    // ---- card terminal dialogue ----
    // Nobody answers: no option, every input cancelled, never Esc; the messages go to the error output.
    QString PerguntaTEF(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) override;
    bool InformeTEF(const QString& sPrompt, int iTamMin, int iTamMax, QString& sTexto) override;
    void MsgTEF(TDMPrincipal& principal, const QString& sOperador, const QString& sCliente) override;
    bool EscTEF() override { return false; }
    void FimMsgTEF() override {}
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
    // Run with each question's text before it is answered: what another station does while the
    // box is open.
    std::function<void(const QString& texto)> aoPerguntar;

    void Aviso(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Aviso, titulo, texto}); }
    void Informacao(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Informacao, titulo, texto}); }
    void Erro(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Erro, titulo, texto}); }
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        ditas.append({TTipoMensagem::Pergunta, titulo, texto});
        if (aoPerguntar)
            aoPerguntar(texto);
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    // ---- value prompts and small dialogs: scripted answers ----
    // Each prompt is recorded in `ditas` as a question under its caption. Answers are taken in
    // order; a script that runs out answers as Esc or cancel would.
    QList<double> valores;          // typed values and percentages
    QList<QDateTime> datas;         // chosen dates (with times); an invalid one cancels
    QStringList quantidades;        // typed quantities; a null text cancels
    QList<bool> letras;             // whether the drawn letter was typed
    // Answers typed in the support lock, each made from the code shown; they go through the
    // lock's own check, in order, while it stays closed.
    QList<std::function<QString(const QString& sCodigo)>> senhasInt;
    // Boxes ticked in the vehicle-kind question, confirmed through the window's own logic.
    struct EscolhaVec {
        bool bLeves = false, bPesados = false, bMotos = false, bNenhum = false;
    };
    QList<EscolhaVec> escolhasVec;
    QStringList aguarde; // texts the wait window showed
    bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) override;
    bool InformePercentualCancelavel(TDMPrincipal& principal, double dValorSugest, double& dPerc) override;
    bool InformeData(TDMPrincipal& principal, const QString& sTitulo, QDate& data) override;
    bool InformeDataHora(TDMPrincipal& principal, QDate& data, QTime& hora) override;
    bool InformeQtd(TDMPrincipal& principal, QString& sQtd) override;
    bool MsgLetra(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) override;
    bool SenhaInt(TDMPrincipal& principal, const TSenhaInt& senha) override;
    void PergVec(TDMPrincipal& principal) override;
    void Aguarde(const QString& sFazendo) override;
    void FimAguarde() override;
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
    // ---- silenced notices: scripted answers ----
    // Each dialog is recorded in `ditas` (a notice as Informacao, a question as Pergunta answered
    // from `respostas`); whether its box was ticked is taken from `marcaNaoMostrar` in order,
    // unticked when the script runs out.
    QList<bool> marcaNaoMostrar;
    bool MsgNaoMostrar(bool bPergunta, const QString& sExpandido, const QString& sTexto,
                       const QString& sTitulo, bool& bMarcado) override;
    // ---- card terminal dialogue: scripted answers ----
    // The option question and the input box are recorded in `ditas` as questions under their
    // captions ("TEF" with the title and the options, "Por favor informe" with the prompt).
    // Entries typed in the option question, each through the window's own checks, in order,
    // while it stays open; the script running out leaves it with no option.
    QStringList opcoesTef;
    // Texts typed in the input box, each through its length checks; a null text cancels, as does
    // the script running out.
    QStringList textosTef;
    // Whether Esc had been pressed each time it is asked; never when the script runs out.
    QList<bool> escTef;
    // What the message window showed, as "OPERADOR: text" and "CLIENTE: text" on each change.
    QStringList mensagensTef;
    bool bMsgTefAberta = false;
    QString PerguntaTEF(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) override;
    bool InformeTEF(const QString& sPrompt, int iTamMin, int iTamMax, QString& sTexto) override;
    void MsgTEF(TDMPrincipal& principal, const QString& sOperador, const QString& sCliente) override;
    bool EscTEF() override { return !escTef.isEmpty() && escTef.takeFirst(); }
    void FimMsgTEF() override { bMsgTefAberta = false; }

private:
    bool valorRoteiro(bool bPercentual, double& dValor);
};
