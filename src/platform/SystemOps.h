#pragma once
// What the network set-up and its diagnostics ask of the operating system: commands run from an
// argument list (never through a shell) with a time-out, this PC's network facts, and the
// database server's service. One interface with two forms: the real one over this PC, and a
// scripted one that answers with recorded outputs and exit codes, which the tests install.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace SystemOps {

// What a command gave back.
struct TSaida {
    bool bIniciou = false; // the program was found and started
    bool bNoTempo = false; // it ended by itself within its time-out
    int iCodigo = -1;      // its exit code (-1 when it crashed, was stopped or never started)
    QString texto;         // its output and errors together, as far as it got
    bool Respondeu() const { return bIniciou && bNoTempo; }
    bool Ok() const { return Respondeu() && iCodigo == 0; }
};

// The database server's service, as systemd names it.
inline const QString kServicoFirebird = QStringLiteral("firebird3.0");
// The time-out of a query (a service's state, a diagnostic) and of a service restart.
constexpr int kLimiteConsultaMs = 5000;
constexpr int kLimiteReinicioMs = 60000;

class ISystemOps {
public:
    virtual ~ISystemOps() = default;
    // Runs `programa` with `argumentos`, waiting up to `limiteMs`; one still running then is stopped.
    virtual TSaida Executa(const QString& programa, const QStringList& argumentos, int limiteMs) = 0;
    virtual QString NomeDoComputador() = 0;
    // The workgroup this PC's file sharing names; empty when there is none.
    virtual QString GrupoDeTrabalho() = 0;
    // This PC's IPv4 addresses, loopback left out, in the order the system lists them.
    virtual QStringList Ips() = 0;
    // The computers of a workgroup that the network lists; empty when it lists none.
    virtual QStringList ComputadoresDoGrupo(const QString& grupo) = 0;

    QString PrimeiroIp() { const QStringList l = Ips(); return l.isEmpty() ? QString() : l.first(); }
    // systemctl is-active: true only when it answers "active".
    bool ServicoAtivo(const QString& servico = kServicoFirebird);
    // systemctl restart, the service manager's own stop and start (the server is never killed).
    TSaida ReiniciaServico(const QString& servico = kServicoFirebird);
};

// This PC: commands through Processos, QNetworkInterface, QSysInfo, Samba's workgroup setting.
class TSystemOpsReal : public ISystemOps {
public:
    TSaida Executa(const QString& programa, const QStringList& argumentos, int limiteMs) override;
    QString NomeDoComputador() override;
    QString GrupoDeTrabalho() override;
    QStringList Ips() override;
    QStringList ComputadoresDoGrupo(const QString& grupo) override;
    // Where the workgroup is read from ("workgroup = ..." in its [global] section).
    QString sSmbConf = QStringLiteral("/etc/samba/smb.conf");
};

// Answers from a script: each command line (program and arguments joined by blanks) gets its
// recorded output; one not recorded was "not found". Every call is kept in `chamadas`.
class TSystemOpsRoteiro : public ISystemOps {
public:
    TSaida Executa(const QString& programa, const QStringList& argumentos, int limiteMs) override;
    QString NomeDoComputador() override { return sNome; }
    QString GrupoDeTrabalho() override { return sGrupo; }
    QStringList Ips() override { return ips; }
    QStringList ComputadoresDoGrupo(const QString&) override { return computadores; }

    void Responde(const QString& linha, const QString& texto, int iCodigo = 0);
    // The command starts but gives no answer within its time-out.
    void SemResposta(const QString& linha);

    QString sNome = QStringLiteral("SERVIDOR");
    QString sGrupo;
    QStringList ips;
    QStringList computadores;
    QStringList chamadas;

private:
    QHash<QString, TSaida> m_respostas;
};

// The form in use: the real one unless a test installed another (for as long as it lives).
ISystemOps& Atual();
class TUsa {
public:
    explicit TUsa(ISystemOps& ops);
    ~TUsa();
    TUsa(const TUsa&) = delete;
    TUsa& operator=(const TUsa&) = delete;

private:
    ISystemOps* m_anterior;
};

} // namespace SystemOps
