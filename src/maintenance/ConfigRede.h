#pragma once
// The network set-up without its window: this PC's current state, the conversion of an embedded
// installation into the shop's server, the server's steps, the network file zvnetwork.net, the
// station description ConfigRede.ini and the station folder. The window TFrmNovoConfigRede shows
// it; every question and notice goes through the shared module's answerers.
#include "platform/SystemOps.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

namespace ConfigRede {

inline const QString kNaoEncontrado = QStringLiteral("Não encontrado");
inline const QString kEmbutido = QStringLiteral("Embutido");

struct TNomesEdicao {
    QString sCompart; // share name of the program folder
    QString sProg;    // program name
};
TNomesEdicao NomesDaEdicao(int iEdicao);
// The installation's edition (setting Sistema/Edicao, 1 when unset).
int EdicaoAtual();

// ADDDB: the IP, "/" and the port only when an active port line set it, ":", the database.
QString ConexaoBanco(const QString& sIp, bool bPortaFB, const QString& sPortaFB, const QString& sBanco);
// zvnetwork.net in its plain layout, Windows-1252 with CR LF.
QByteArray TextoZvnetwork(const QString& sIp, const QString& sConexao);

struct TDescricaoServidor {
    QString sIp, sNome, sGrupo, sPathExe, sFirebird, sCompart, sProg;
    QStringList estacoes;
};
// ConfigRede.ini, Windows-1252 with CR LF; a blank workgroup is written "N/A".
QByteArray TextoConfigRede(const TDescricaoServidor& d);
// The station's set-up script (instala-estacao.sh): it reads ConfigRede.ini beside it at run time,
// so no value is ever pasted into the script's code.
QByteArray TextoScriptEstacao();

// Written under a temporary name and renamed over an older file.
bool GravaArquivo(const QString& caminho, const QByteArray& bytes);

} // namespace ConfigRede

class TConfigRede {
public:
    TConfigRede(TDMPrincipal& principal, SystemOps::ISystemOps& ops);

    // ---- what the window shows ----
    QString sNomePC, sGrupoTrab, sIP, sVersaoFB, sPortaFB = QStringLiteral("3050");
    bool bIP = false;
    bool bPortaFB = false;
    QString sIPzvnetwork; // ADDIP read back from zvnetwork.net
    QString sTextoRede;   // the file's text
    bool bIPDiferente = false;
    // The outcome of each step of a server's configuration.
    bool bUsoRede = false, bProblemaDLL = false, bPortaFireWall = false, bProgFirewall = false, bCompartilhamento = false,
         bArquivoRede = false;
    bool bConfigurou = false; // a configuration ran: the result group shows
    // A conversion was done: the program ends when the window closes, and starts as the server.
    bool bEncerrarAposRede = false;

    // The installation runs with the shop's server (Firebird20.txt).
    static bool ModoServidor();
    // Started from a network path, or marked a station at the start.
    bool Estacao() const;

    void LerConfiguracaoAtual();
    // "Configurar para uso em REDE": a station is warned and nothing happens; an embedded
    // installation is converted; a server's steps run. False when it stopped.
    bool ConfiguraParaRede();
    // The switch of an embedded installation to the server mode that another action asked for
    // (it asked its own question): the conversion of "Configurar para uso em REDE" without its
    // question. True when it was converted: the program must end, its next start is the server's.
    bool MudaParaServidor();
    // The steps of a server already in client/server mode.
    void ConfiguraServidor();
    bool Gerazvnetwork();
    // The problems of the last configuration, each as the problem list shows it.
    QStringList Problemas() const;
    // How to open the port to the shop's subnet only and how stations reach the program: this
    // platform leaves both to the administrator, with the exact lines.
    QString OrientacaoFirewall() const;
    QString OrientacaoCompartilhamento() const;
    // The subnet of this PC's IP (a /24), "192.168.0.0/24".
    QString SubRede() const;

    // The station folder: "EstacaoZAVOR" inside `pasta` (unless it already names it) with
    // ConfigRede.ini, zvnetwork.net, the marker and the set-up script. False, said, on a failure.
    bool GeraInstalador(const QString& pasta, QString* destino = nullptr);
    bool CriaIniRede();

    // "Alterar" the server's port: checked, written to firebird.conf (or the line shown), the
    // service restarted through the service manager. True when the port was changed.
    bool AlteraPorta(const QString& sPorta);

    // Hooks: where the trial restore of the conversion's backup goes (a test may watch it).
    std::function<void(const QString&)> LinhaBackup;

private:
    enum class TResultadoConversao { Cancelada, SemServidor, VersaoRecusada, FalhaBackup, Convertida };
    TResultadoConversao converte(bool bPergunta = true);
    bool confereBackup(const QString& fbk, QString& erro);
    void reconectaEmbutido();
    QString servidorLocal() const;
    void lePorta();

    TDMPrincipal& m_p;
    SystemOps::ISystemOps& m_ops;
};

// The network diagnostics: a short list of this PC's own commands, each run with its time-out,
// so that support reads what the PC reports of its name, addresses, routes, the database
// service and the ports it listens on.
namespace DiagnosticoRede {

struct TComando {
    QString sTitulo;
    QString sPrograma;
    QStringList argumentos;
    QString Linha() const { return (QStringList{sPrograma} + argumentos).join(QLatin1Char(' ')); }
};
struct TResultado {
    TComando comando;
    SystemOps::TSaida saida;
    qint64 ms = 0;
    // "respondeu (código 0)", "sem resposta em 5 s: interrompido", "não foi possível executar".
    QString Situacao() const;
};

QList<TComando> Comandos(const QString& sNomePC);
QList<TResultado> Executa(SystemOps::ISystemOps& ops, const QList<TComando>& comandos,
                          int limiteMs = SystemOps::kLimiteConsultaMs);

} // namespace DiagnosticoRede
