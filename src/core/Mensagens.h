#pragma once
// The one way logic asks questions and gives notices. The program shows message boxes; a test
// answers from a script and checks what was asked.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ILeitorDigital;
class TDMPrincipal;
class TSenhaInt;

enum class TTipoMensagem { Aviso, Informacao, Erro, Pergunta };

// The usual captions of notices and questions.
inline const QString kAviso = QStringLiteral("Aviso");
inline const QString kInformacao = QString::fromUtf8("Informação");
inline const QString kPergunta = QStringLiteral("Pergunta");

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
    // The dialogs take the main module for its window routine; what they answer is handed back
    // here and stored in the module's fields by its Devolve... functions.
    // Money value (TFrmInformeValor) and percentage (TFrmInformePercentual), starting at the
    // suggestion: the typed value, 0 when the prompt is left with Esc or closed.
    virtual double InformeValor(TDMPrincipal& principal, double dValorSugest) = 0;
    virtual double InformePercentual(TDMPrincipal& principal, double dValorSugest) = 0;
    // The money prompt for a caller that tells a value from none (a loose item's value): true
    // with the value taken by Enter, false when the prompt was left with Esc or closed.
    virtual bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) = 0;
    // Date (TFrmData, the group titled sTitulo) and date with time (TFrmDataHora), starting at the
    // values given; they hold the choice on true, false when cancelled.
    virtual bool InformeData(TDMPrincipal& principal, const QString& sTitulo, QDate& data) = 0;
    virtual bool InformeDataHora(TDMPrincipal& principal, QDate& data, QTime& hora) = 0;
    // Quantity (TFrmQtd), starting at "1": true with the text as typed, false when cancelled.
    virtual bool InformeQtd(TDMPrincipal& principal, QString& sQtd) = 0;
    // Typed-letter confirmation (TFrmMsgLetra): true only when the drawn letter was typed.
    virtual bool MsgLetra(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) = 0;
    // Support lock (TFrmSenhaInt) over a challenge: true when an answer opened it.
    virtual bool SenhaInt(TDMPrincipal& principal, const TSenhaInt& senha) = 0;
    // Initial vehicle-kind question (TFrmPergVec): the window writes the choice itself.
    virtual void PergVec(TDMPrincipal& principal) = 0;
    // Wait window (TFrmAguarde), not modal: shown, or its text changed, until FimAguarde.
    virtual void Aguarde(const QString& sFazendo = QString()) = 0;
    virtual void FimAguarde() = 0;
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
    // ---- silenced notices (screen side in MensagensNaoMostrar.cpp) ----
    // A notice (OK) or a question (Yes and No) with a box not to see it again: "Não mostrar
    // novamente." or "Não perguntar novamente. (sempre será SIM)"; "Saiba mais" shows the
    // expanded text when there is one. True for a notice or for Yes; bMarcado tells whether the
    // box was ticked when the dialog closed.
    virtual bool MsgNaoMostrar(bool bPergunta, const QString& sExpandido, const QString& sTexto,
                               const QString& sTitulo, bool& bMarcado) = 0;
    // The same message without the box: a plain notice (true) or question (true for Yes).
    bool MsgSemCaixa(bool bPergunta, const QString& sTexto, const QString& sTitulo);
    // ---- card terminal dialogue (screen side in cash/MensagensTEF.cpp) ----
    // The option question (TFrmPerguntaTEF, caption "TEF"): sTitulo in bold above the options of
    // sMsg ("1:Sim;2:Não;3:Reimprime"); the key typed, trimmed, once the window accepted it; an
    // empty text only when nobody can answer.
    virtual QString PerguntaTEF(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg) = 0;
    // The input box "Por favor informe" with sPrompt, empty at first: true with the text typed,
    // which holds between iTamMin and iTamMax characters (0: no bound); false when cancelled.
    virtual bool InformeTEF(const QString& sPrompt, int iTamMin, int iTamMax, QString& sTexto) = 0;
    // The message window (TFrmMsgTEF), not modal: shown, or its two labels changed ("OPERADOR"
    // and "CLIENTE"), until FimMsgTEF. EscTEF tells whether Esc was pressed in it since it was
    // shown or last asked.
    virtual void MsgTEF(TDMPrincipal& principal, const QString& sOperador, const QString& sCliente) = 0;
    virtual bool EscTEF() = 0;
    virtual void FimMsgTEF() = 0;
};

// Message boxes on the screen.
class TMensagensTela : public IMensagens {
public:
    void Aviso(const QString& texto, const QString& titulo) override;
    void Informacao(const QString& texto, const QString& titulo) override;
    void Erro(const QString& texto, const QString& titulo) override;
    bool Pergunta(const QString& texto, const QString& titulo) override;
    // ---- value prompts and small dialogs ----
    double InformeValor(TDMPrincipal& principal, double dValorSugest) override;
    double InformePercentual(TDMPrincipal& principal, double dValorSugest) override;
    bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) override;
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
    double InformeValor(TDMPrincipal& principal, double dValorSugest) override;
    double InformePercentual(TDMPrincipal& principal, double dValorSugest) override;
    bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) override;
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

    void Aviso(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Aviso, titulo, texto}); }
    void Informacao(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Informacao, titulo, texto}); }
    void Erro(const QString& texto, const QString& titulo) override { ditas.append({TTipoMensagem::Erro, titulo, texto}); }
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        ditas.append({TTipoMensagem::Pergunta, titulo, texto});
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
    double InformeValor(TDMPrincipal& principal, double dValorSugest) override;
    double InformePercentual(TDMPrincipal& principal, double dValorSugest) override;
    bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) override;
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
