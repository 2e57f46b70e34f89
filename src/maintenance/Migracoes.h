#pragma once
// The migration of a database of the older program's model, run once at the start after the
// login: the groups of steps (invoices, finance, commissions, vehicles) and the run that ties
// them together.
//
// On the server PC, when some step of some group still has older rows to move and no marker:
// the maintenance warnings an administrator approves (DISCORDAR puts the previous executable back
// and ends), the lock that keeps the stations out, the safety copy (a services backup) before
// anything is written, each group's steps in its window with their markers written one by one as
// each step ends well, the ICMS matrix question, the database's validation, and "Processo de
// atualização concluído.". A failed step is reported and ends the start with its marker unset;
// the next start runs only what is left. A database of an older model this program does not know
// is refused before anything is touched. On a station the start is refused: the migration runs on
// the server, and while it runs the station waits outside.
#include "maintenance/PassoMigracao.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TDMPrincipal;
class TFrmMigracao;
namespace fb {
class TTransacaoPropria;
}

// Which maintenance warning a group asks to be approved before it runs.
enum class TAvisoMigracao { Nenhum, Financeiro, Comissoes };

struct TGrupoMigracao {
    QString sNome;                                  // "FATURA", "FINANCEIRO" ...
    QString sTitulo;                                // its window's caption
    std::function<TPassosMigracao()> passos;        // empty: nothing to run yet
    TAvisoMigracao aviso = TAvisoMigracao::Nenhum;
    // Whether the older rows it found are of a model it knows; false with the reason shown.
    std::function<bool(TDMPrincipal&, QString& motivo)> conhece;
    // Its own window (it asks the user between steps): given the pending steps, it records each
    // one's marker as it ends well and says whether all did, the reason in erro otherwise.
    // Empty: the plain TFrmMigracao with the caption.
    std::function<bool(TDMPrincipal&, const TPassosMigracao&, QWidget* pai, QString& erro)> executa;
};

namespace Migracoes {

// The groups, in the order they run.
std::vector<TGrupoMigracao>& Grupos();
// A group put in front of the others (or replacing one of its name) while the object lives.
class TRegistroGrupo {
public:
    explicit TRegistroGrupo(TGrupoMigracao grupo);
    ~TRegistroGrupo();
    TRegistroGrupo(const TRegistroGrupo&) = delete;
    TRegistroGrupo& operator=(const TRegistroGrupo&) = delete;

private:
    QString m_nome;
    std::vector<TGrupoMigracao> m_antes;
};

// ---- markers ------------------------------------------------------------------------------------
// The marker of a whole group: recorded when its run ended well, or by the schema for a database
// that never held the older model; a group with it is never due again.
QString MarcaGrupo(const QString& sGrupo);
bool Feito(TDMPrincipal& p, const QString& sPasso);
// The marker of a step that ended well: its name, the server's time, this computer and the user.
void MarcaFeito(TDMPrincipal& p, const QString& sPasso);

// The steps of each group still to run (older rows and no marker), groups with none left out.
struct TPendente {
    const TGrupoMigracao* grupo = nullptr;
    TPassosMigracao passos;
};
std::vector<TPendente> Pendentes(TDMPrincipal& p);

// Runs the steps in the window (one of the migration windows' base, its steps not yet given):
// each step's marker and its line in the maintenance log once it ended well. False at the first
// failure, with the step's reason; the markers of the steps before it stay.
bool ExecutaPassos(TDMPrincipal& p, const TPassosMigracao& passos, TFrmMigracao& janela, QString& erro);

// ---- the lock that keeps the stations out ------------------------------------------------------
// Held by the server's run on a connection of its own while it lives; freed with it, also when
// the program is killed.
class TTravaMigracao {
public:
    explicit TTravaMigracao(TDMPrincipal& p);
    ~TTravaMigracao();
    TTravaMigracao(const TTravaMigracao&) = delete;
    TTravaMigracao& operator=(const TTravaMigracao&) = delete;
    bool Obtida() const { return m_obtida; }

private:
    std::unique_ptr<fb::TTransacaoPropria> m_transacao;
    bool m_obtida = false;
};
// Whether another program holds the lock now: held at each of kOlharesTrava looks (each waits a
// second). Throws TErroBanco (kSemRespostaTrava and the engine's reason) when the look cannot be
// taken, as when the server does not answer.
inline constexpr int kOlharesTrava = 3;
inline const QString kSemRespostaTrava = QStringLiteral(
    "Não foi possível conectar ao servidor do banco de dados para verificar se ele está em manutenção. Verifique se o "
    "servidor está ligado e se a rede funciona, e abra o sistema novamente.");
bool EmAndamento(TDMPrincipal& p);

// ---- the run at the start ------------------------------------------------------------------------
inline const QString kConcluido = QStringLiteral("Processo de atualização concluído.");
inline const QString kNoServidor = QStringLiteral("Necessário executar o sistema no SERVIDOR (Local onde está instalado o programa).");
inline const QString kEmAndamento = QStringLiteral(
    "O banco de dados está em manutenção no SERVIDOR.\rAguarde o fim da manutenção e abra o sistema novamente.");
inline const QString kSemCopia = QStringLiteral(
    "Não foi possível fazer a cópia de segurança do banco de dados. A manutenção não foi executada.");
inline const QString kMarcaMatrizICMS = QStringLiteral("MATRIZ ICMS PADRAO");

// The sequence above. True when the start goes on (nothing to do, or all done); false when it
// must end (refused, disagreed, failed).
bool NaAbertura(TDMPrincipal& p, QWidget* pai);
// After "DISCORDAR": the previous executable put back for the update script; the program ends.
// What the main window gives (its path); tests read what was asked.
extern std::function<void(TDMPrincipal&)> RetornaExecutavelAnterior;

// The online validation of the database after a migration ("gfix -v -full" while it stays in
// use): the faults found, empty when sound. A service that cannot run is one fault.
QStringList Valida(TDMPrincipal& p);

// ---- the re-migration of the utilities window --------------------------------------------------
inline const QString kReMigracaoEstacoes = QStringLiteral(
    "O banco de dados está em uso em outro computador.\rFeche o programa nas estações antes de executar a re-migração.");
// Its guards, in order: the administrator right (or else the support password), no other
// connection attached, the safety copy. True when the re-migration may run; each refusal told.
bool LiberaReMigracao(TDMPrincipal& p);

} // namespace Migracoes
