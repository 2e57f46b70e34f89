/*
 * Keeps two registries by name, one of window factories and one of launcher logic, and opens
 * windows from the first. Registration objects fill both as they are built and undo their entry as
 * they die, while a scope object swaps the whole content out and back. Opening runs in a chain:
 * the factory makes the dialog, CriaModal sets its options and takes ownership, and the modal
 * functions run it and free it on return. The registries are plain statics without a lock.
 */
#include "context/Janelas.h"
#include "context/Escolha.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QDialog>
#include <QHash>

namespace {
// Function-local so that registrations made while the program loads find them ready.
QHash<QString, Janelas::Fabrica>& fabricas()
{
    static QHash<QString, Janelas::Fabrica> f;
    return f;
}
QHash<QString, Janelas::Lancador>& lancadores()
{
    static QHash<QString, Janelas::Lancador> l;
    return l;
}
// The registry of each kind of registration.
template <class F>
QHash<QString, F>& mapa();
template <>
QHash<QString, Janelas::Fabrica>& mapa()
{
    return fabricas();
}
template <>
QHash<QString, Janelas::Lancador>& mapa()
{
    return lancadores();
}
} // namespace

namespace Janelas {

bool Existe(const QString& classe)
{
    return fabricas().contains(classe);
}

QDialog* Cria(const QString& classe, TDMPrincipal& principal, QWidget* pai)
{
    const auto it = fabricas().constFind(classe);
    return it == fabricas().constEnd() ? nullptr : (*it)(principal, pai);
}

QStringList Classes()
{
    // A QHash gives its keys in no fixed order, so sorting is what makes the list the same from
    // one run to the next.
    QStringList r = fabricas().keys();
    r.sort();
    return r;
}

bool ExisteLancador(const QString& controle)
{
    return lancadores().contains(controle);
}

bool ExecutaLancador(const QString& controle, TLancamento& lancamento)
{
    const auto it = lancadores().constFind(controle);
    if (it == lancadores().constEnd())
        return false;
    // A copy: the logic may open windows whose registrations come and go meanwhile.
    const Lancador l = *it;
    l(lancamento);
    return true;
}

template <class F>
TRegistroDe<F>::TRegistroDe(const QString& nome, F registrado) : m_nome(nome)
{
    // Read before the insert overwrites it. A name not yet registered gives an empty function,
    // which the destructor takes to mean there is nothing to put back.
    m_anterior = mapa<F>().value(nome);
    mapa<F>().insert(nome, std::move(registrado));
}

template <class F>
TRegistroDe<F>::~TRegistroDe()
{
    // Registrations of one name must end in reverse order: with A then B, the end of B puts A back
    // and the end of A removes the name.
    if (m_anterior)
        mapa<F>().insert(m_nome, m_anterior);
    else
        mapa<F>().remove(m_nome);
}

// The member bodies are in this .cpp, so other units can link only the kinds instantiated here; a
// third kind needs its own line and its own mapa.
template class TRegistroDe<Fabrica>;
template class TRegistroDe<Lancador>;

struct TEscopo::TGuardado {
    QHash<QString, Fabrica> fabricas;
    QHash<QString, Lancador> lancadores;
};

TEscopo::TEscopo() : m_guardado(new TGuardado{fabricas(), lancadores()})
{
    fabricas().clear();
    lancadores().clear();
}

TEscopo::~TEscopo()
{
    // The saved maps replace the current ones whole, so entries added during the scope vanish with
    // it.
    fabricas() = std::move(m_guardado->fabricas);
    lancadores() = std::move(m_guardado->lancadores);
    delete m_guardado;
}

std::unique_ptr<QDialog> CriaModal(const QString& classe, TDMPrincipal& principal, QWidget* pai,
                                   const Propriedades& propriedades, const QString& sAviso)
{
    std::unique_ptr<QDialog> d(Cria(classe, principal, pai));
    if (!d) {
        if (!sAviso.isEmpty())
            principal.Mensagens().Aviso(sAviso, QStringLiteral("Aviso"));
        return d;
    }
    // The opener frees it: a window that frees itself when closed elsewhere must not here.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before the window is shown, so its show code can read them. A name the class does not
    // declare becomes a dynamic property, with no error.
    for (const auto& [nome, valor] : propriedades)
        d->setProperty(nome, valor);
    d->setModal(true);
    return d;
}

int AbreModal(const QString& classe, TDMPrincipal& principal, QWidget* pai, const Propriedades& propriedades,
              const QString& sAviso)
{
    const std::unique_ptr<QDialog> d = CriaModal(classe, principal, pai, propriedades, sAviso);
    // -1 stays distinct from QDialog's own Rejected (0) and Accepted (1).
    return d ? d->exec() : -1;
}

int AbreModalEsmaecido(const QString& classe, TDMPrincipal& principal, QWidget* pai, const Propriedades& propriedades,
                       const QString& sAviso)
{
    QWidget* janela = pai ? pai->window() : nullptr;
    principal.AlphaBlend(janela, true);
    const int r = AbreModal(classe, principal, pai, propriedades, sAviso);
    principal.AlphaBlend(janela, false);
    return r;
}

} // namespace Janelas

// ---- a window that chooses something (context/Escolha.h) --------------------------------------

namespace Janelas {

bool TResposta::Escolheu() const
{
    // Accepted alone is not enough: a window closed with OK whose property is absent or empty
    // gives an invalid variant, hence no choice.
    return iResultado == QDialog::Accepted && escolha.isValid();
}

TResposta AbreEscolha(const QString& classe, TDMPrincipal& principal, QWidget* pai, const Propriedades& propriedades,
                      const QString& sAviso)
{
    const std::unique_ptr<QDialog> d = CriaModal(classe, principal, pai, propriedades, sAviso);
    if (!d)
        return {};
    const int r = d->exec();
    // A window cancelled after a first choice keeps nothing of it.
    return {r, r == QDialog::Accepted ? d->property(kPropriedadeEscolha) : QVariant()};
}

TResposta AbreEscolhaEsmaecido(const QString& classe, TDMPrincipal& principal, QWidget* pai,
                               const Propriedades& propriedades, const QString& sAviso)
{
    QWidget* janela = pai ? pai->window() : nullptr;
    principal.AlphaBlend(janela, true);
    TResposta r = AbreEscolha(classe, principal, pai, propriedades, sAviso);
    principal.AlphaBlend(janela, false);
    return r;
}

} // namespace Janelas
