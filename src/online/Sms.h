#pragma once
// Text messages through the SMS provider: the account, the templates of each kind, one message
// built, sent now or scheduled (TEnvSms), and the control list that follows the messages up at the
// provider (TCtrEnvSMS). Every message is a row of TAB_ENV_SMS, born "CD" and turned "EC"
// (accepted now), "AG" (scheduled) or "FA" by its send; the status queries move "EC"/"AG" on to
// "EV", "FA" or "CA". The requests go through TDMPrincipal::ComunicaSistemaSMS.
//
// A status written after a provider's answer is written only over the status it was read with
// (a conditional update), so a station with a stale list never undoes what another wrote.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;
namespace LinkSMS {
struct TContaSMS;
}

namespace Sms {
// Captions of the kinds ("ESP" "Veículo pronto" ...) and statuses ("CD" "Cadastrada" ...).
QString LegendaTipo(const QString& sTipo);
QString LegendaStatus(const QString& sStatus);
// The notice of a send's reply code ("-7" ...); empty for any other reply.
QString TextoRetornoEnvio(const QString& sResposta);
// The status rules of a status query: the new status and reason; false when nothing matched.
bool RegraStatus(const QString& sResposta, const QString& sStatusAtual, QString& sStatus, QString& sMotivo);
// The notice of a cancel reply; empty when none of its codes is in it.
QString TextoCancelamento(const QString& sResposta);
inline constexpr int kTelaSMS = 115; // "Enviar SMS para o cliente"
} // namespace Sms

// The account window's logic (TFrmCfgSms).
class TCfgSms {
public:
    explicit TCfgSms(TDMPrincipal& principal) : m_p(principal) {}
    // The row, made when the table is empty.
    void Abre();
    QString sUsuario;
    QString sSenha; // typed; empty keeps the stored one
    bool bTemSenha = false; // a password is stored
    // Saves the login (and a typed password, encrypted).
    bool Salva();
    // Saves, then the balance; empty after its notice.
    QString VerificaConta();

private:
    TDMPrincipal& m_p;
    int m_iCod = 0;
};

// The template register's logic (TFrmCadPdrSMS): rows are neither added nor deleted.
class TCadPdrSMS {
public:
    explicit TCadPdrSMS(TDMPrincipal& principal) : m_p(principal) {}
    struct TPadrao {
        int iCodigo = 0;
        QString sTipo;
        QString sTexto;
    };
    QList<TPadrao> Lista();
    // A placeholder appended to a text being edited; false (after the notice) when "[ITEMREVISAO]"
    // is asked of a template that is not "REV".
    bool InsereMarcador(const QString& sTipo, QString& sTexto, const QString& sMarcador);
    // Saves the text after the save rules ("[ITEMREVISAO]" only in "REV", at most 160 characters
    // after a notice); the text as stored.
    QString Salva(int iCodigo, const QString& sTipo, const QString& sTexto);

private:
    TDMPrincipal& m_p;
};

// The send window's logic (TFrmEnvSms).
class TEnvSms {
public:
    explicit TEnvSms(TDMPrincipal& principal) : m_p(principal) {}

    // What the caller sets before the opening.
    int iCodSms = -1; // the row shown; -1 for a new message (set to the new key once saved)
    int iCodOS = -1;
    int iCodCli = -1;
    QString sCelular;
    QString sTipoSMS;
    QString sItemRev;

    int iCreditos = 0;
    QString sCreditos; // the balance as the provider wrote it

    // The row being edited.
    struct TLinha {
        QString sStatus, sMotivo, sNumCel, sMsg, sNumPed, sTipo, sHorAge, sLogin;
        QDate dCad, dAge;
        int iCodCli = -1, iCodOS = -1, iCodUsr = -1;
    };
    TLinha linha;
    bool bSalva = false; // the row is stored

    // The opening: account, balance, the row read or made. False (after its notice) when the
    // window must close; true also when the new row's save was refused (the window stays on it).
    bool Abre();
    QString MontaMsg(const QString& sTipo);
    // The save checks, then the insert or update; false after the refusal's notice.
    bool Salva();
    // "Enviar Agora" and "Agendar Envio": true when the provider took the message (the window
    // then closes).
    bool EnviarAgora();
    bool Agendar();
    // The counter under the text: "n/160", over 160 in red.
    static QString Contador(const QString& sTexto, bool* bExcede = nullptr);

private:
    bool le(int iCod);
    bool preparaEnvio(LinkSMS::TContaSMS& conta, bool bLimite);
    bool trataResposta(const QString& sResposta, const QString& sStatusOk, const QString& sTextoOk);
    TDMPrincipal& m_p;
};

// The control list's logic (TFrmCtrEnvSMS).
class TCtrEnvSMS {
public:
    explicit TCtrEnvSMS(TDMPrincipal& principal) : m_p(principal) {}
    struct TFiltro {
        QString sStatus;          // "AG", "CA", "EC", "EV", "FA"; empty for "Todos"
        QString sLogin;           // empty for "TODOS"
        QString sCelular, sNumPed;
        int iCodCli = -1;         // -1 for "TODOS"
        bool bIgnorarPeriodo = false;
        bool bPorAgendamento = false;
        QDate de, ate;
    };
    TFiltro filtro;
    struct TLinha {
        int iCodigo = 0;
        QDate dCad, dAge;
        QString sHorAge, sNumCel, sNumPed, sStatus, sMotivo, sLogin, sTipo, sMsg;
        int iCodOS = -1, iCodCli = -1;
    };
    QList<TLinha> linhas;
    int iTotal = 0, iTotAge = 0, iTotEnc = 0, iTotEnv = 0, iTotCanc = 0, iTotFalha = 0;

    void Filtra();
    // The senders of the filter: "TODOS" first, then every login found.
    QStringList Logins();
    // The first and last day of a month (1..12) in a year.
    static void PeriodoDoMes(int iMes, int iAno, QDate& de, QDate& ate);
    // "Consultar situação" of the listed row; "Atualizar situação" of every listed row;
    // "Cancelar agendamento". Each refreshes the list where the Part says so.
    void ConsultarSituacao(int iLinha);
    void AtualizarSituacao();
    void CancelarAgendamento(int iLinha);
    // "Editar p/ reenvio": the copy's key (the window then opens TFrmEnvSms on it), -1 when none.
    int CopiaParaReenvio(int iLinha);

private:
    bool gravaStatus(const TLinha& l, const QString& sStatus, const QString& sMotivo);
    TDMPrincipal& m_p;
};
