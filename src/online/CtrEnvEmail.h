#pragma once
// The list of e-mails the program sent (TAB_ENV_MAIL, attachments in TAB_ANE_XOS_ENV) for a
// period and optional filters on kind, sending user, subject, recipient and sender address. It
// only reads. The window TFrmCtrEnvEmail shows it.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class TDMPrincipal;

class TCtrEnvEmail {
public:
    explicit TCtrEnvEmail(TDMPrincipal& principal);

    struct TFiltro {
        QString sTipo;      // entry of the kind filter ("Todos" or empty: every kind)
        QString sUsuario;   // entry of the user filter ("TODOS" or empty: every user)
        QString sAssunto, sDestino, sEnvio; // beginnings; "%" and "_" act as wildcards
        QDate dataIni, dataFim;
    };
    struct TEnvio {
        int iCodigo = 0;
        QDate data;
        QTime hora;
        QString sTipo; // the kind as the list shows it ("" for a kind it does not know)
        QString sAssunto, sPara, sCc, sCco, sMsg, sUsuario, sMailEnvio;
    };

    // The list under the filters, in the order the database gives.
    QList<TEnvio> Filtra(const TFiltro& filtro) const;
    // The attachment paths of one e-mail.
    QStringList Anexos(int iCodEnvio) const;
    // "TODOS", "SISTEMA", then every other user who sent, in order.
    QStringList CarregaUsuariosDoEnvio() const;

    // The kind filter's entries, "Todos" first.
    static QStringList CarregaTiposEmail();
    // The kind name an entry of the kind filter stands for; empty for "Todos" or an unknown text.
    static QString DevolveTipoEmail(const QString& sEntrada);
    // The list's "Tipo" of a logged kind text; empty for a text it does not know.
    static QString Tipo(const QString& sTipEnv);
    // "Mês": the first and last day of the month in the year given.
    static void PeriodoDoMes(int iAno, int iMes, QDate& ini, QDate& fim);
    // The period's check when a date box changes: the notice, empty when the order is right.
    static QString ConfereDe(const QDate& de, const QDate& ate);
    static QString ConfereAte(const QDate& de, const QDate& ate);

private:
    TDMPrincipal& m_p;
};
