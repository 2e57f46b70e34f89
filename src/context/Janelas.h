#pragma once
// The windows the launcher can open, by class name ("TFrmNovoCadcli" ...). Each window registers
// itself from its own .cpp with REGISTRA_JANELA, so adding a window needs no edit anywhere else;
// the launcher shows a control only once the window it opens is registered.
//
// What the launcher sets on a window before showing it ("bCadFull", "iCodUsr" ...) it sets as a
// Qt property: a window declares it as Q_PROPERTY(... MEMBER ...) and reads it once shown.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QDialog;
class QWidget;
class TDMPrincipal;
struct TLancamento;

namespace Janelas {

// Makes the window with its parent (the launcher that opens it, over which it stays).
using Fabrica = std::function<QDialog*(TDMPrincipal& principal, QWidget* pai)>;
// A launcher control whose click has logic of its own (picks the record or the window to open
// before opening it) plugs that logic in under the control's name, from its window's .cpp.
using Lancador = std::function<void(TLancamento& lancamento)>;

bool Existe(const QString& classe);
// The window made by its factory; null when the class is not registered.
QDialog* Cria(const QString& classe, TDMPrincipal& principal, QWidget* pai);
QStringList Classes();

// The options an opener sets on the window it opens, as Qt properties.
using Propriedades = QList<QPair<const char*, QVariant>>;
// What the user is told when the window belongs to a part of the system not in this program yet.
inline const QString kIndisponivel = QStringLiteral("Essa função não está disponível nesta versão do sistema.");
// The window made with the options set, owned by the caller (whatever it says of deleting itself
// on close); null when the class is not registered, after sAviso (caption "Aviso") unless empty.
std::unique_ptr<QDialog> CriaModal(const QString& classe, TDMPrincipal& principal, QWidget* pai,
                                   const Propriedades& propriedades = {}, const QString& sAviso = kIndisponivel);
// CriaModal shown modally and freed: its result, -1 when the class is not registered.
int AbreModal(const QString& classe, TDMPrincipal& principal, QWidget* pai, const Propriedades& propriedades = {},
              const QString& sAviso = kIndisponivel);
// AbreModal over the window of `pai`, which is dimmed while the child is open.
int AbreModalEsmaecido(const QString& classe, TDMPrincipal& principal, QWidget* pai, const Propriedades& propriedades = {},
                       const QString& sAviso = kIndisponivel);

bool ExisteLancador(const QString& controle);
// Runs the control's own logic; false when none is registered.
bool ExecutaLancador(const QString& controle, TLancamento& lancamento);

// A registration for as long as the object lives; a registration it replaced comes back after it.
template <class F>
class TRegistroDe {
public:
    TRegistroDe(const QString& nome, F registrado);
    ~TRegistroDe();
    TRegistroDe(const TRegistroDe&) = delete;
    TRegistroDe& operator=(const TRegistroDe&) = delete;

private:
    QString m_nome;
    F m_anterior;
};
using TRegistro = TRegistroDe<Fabrica>;          // a window, by class name
using TRegistroLancador = TRegistroDe<Lancador>; // a control's own logic, by control name

// While it lives no window and no launcher logic is registered but those registered after it;
// the earlier ones return when it goes. For tests and demos that need a known set of windows.
class TEscopo {
public:
    TEscopo();
    ~TEscopo();
    TEscopo(const TEscopo&) = delete;
    TEscopo& operator=(const TEscopo&) = delete;

private:
    struct TGuardado;
    TGuardado* m_guardado;
};

} // namespace Janelas

// In a window's .cpp: the window, made as Classe(TDMPrincipal&, QWidget* pai), registers itself
// under its class name when the program loads.
#define REGISTRA_JANELA(Classe)                                                                                     \
    static const Janelas::TRegistro registroJanela##Classe(QStringLiteral(#Classe),                                \
                                                           [](TDMPrincipal& principal, QWidget* pai) -> QDialog* { \
                                                               return new Classe(principal, pai);                  \
                                                           })
