#pragma once
// The older program's database as a shop brings it, and the shop's administrator who answers the
// start's windows while it is migrated: shared by the walk of the migration and the several-
// stations benchmark's migration stage.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class TDMPrincipal;
class TMensagensRoteiro;
class QWidget;

namespace FixturaMigracao {

// The administrator the older database carries (an administrator's right approves the warnings).
inline const char* const kLogin = "ANA";
inline const char* const kSenha = "SENHA1";

// Lays both older-model fixtures on a database of today's schema open in `prep` (the finance,
// commission and vehicle rows, then the documents, payments and registers), forgets every group
// done, as a database of the older program never recorded one, and adds the administrator.
// Throws std::runtime_error with the statement the engine refused.
void DadosAntigos(TDMPrincipal& prep);

// Answers the start's windows as the shop's administrator does: the login, each maintenance
// warning with the login, the expense-type adjustment with "Concluir" (once `podeConcluirAjuste`
// says so, when given: the migration holds there meanwhile), the ICMS question with "NÃO
// APLICAR". What it saw is listed in order.
class TAdministrador : public QObject {
public:
    explicit TAdministrador(TMensagensRoteiro& msg);
    QStringList vistas;
    std::function<bool()> podeConcluirAjuste;
    // Called with each modal window it does not answer itself (another window of the run).
    std::function<void(QWidget*)> outra;

private:
    void responde();
    TMensagensRoteiro& m_msg;
    QTimer m_timer;
    // A window answered; a later one may take the same address once it is gone.
    QPointer<QWidget> m_ultimo;
};

} // namespace FixturaMigracao
