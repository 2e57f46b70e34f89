#pragma once
// The one way logic asks questions and gives notices. The program shows message boxes; a test
// answers from a script and checks what was asked (the answerers are in ui/Mensagens.h).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
    // suggestion: true with the value taken by Enter (0 included), false when the prompt was left
    // with Esc or closed (the value then 0). A caller changes nothing and says nothing on false.
    virtual bool InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor) = 0;
    virtual bool InformePercentualCancelavel(TDMPrincipal& principal, double dValorSugest, double& dPerc) = 0;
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
    bool MsgSemCaixa(bool bPergunta, const QString& sTexto, const QString& sTitulo)
    {
        if (bPergunta)
            return Pergunta(sTexto, sTitulo);
        Informacao(sTexto, sTitulo);
        return true;
    }
    // ---- card terminal dialogue (screen side in devices/MensagensTEF.cpp) ----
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
