#pragma once
// What the identification dialog ("Identifique-se") checks: another user, by login and password
// or by fingerprint, who may authorise one action, either by the right to a screen code or by a
// discount limit. The dialog and the scripted answers of the tests both go through here.
#include "core/Mensagens.h"

#include <QByteArray>
#include <QString>

class ILeitorDigital;
class QSqlRecord;
class TDMPrincipal;

class TNovoID {
public:
    TNovoID(TDMPrincipal& principal, const IMensagens::TPedidoID& pedido, ILeitorDigital* leitor = nullptr)
        : m_p(principal), m_pedido(pedido), m_leitor(leitor) {}

    // The built-in user needs nobody's authorisation: the dialog closes at once with OK.
    bool FechaDeImediato();
    // A typed login and password. Empty on success (iCodUsado and, for a discount, sLoginUsado
    // set); otherwise the notice to show while the dialog stays open.
    QString Confere(const QString& login, const QString& senha);
    // A finger read by the reader: the user whose stored template it matches, checked as above.
    QString ConfereDigital(const QByteArray& amostra);

    ILeitorDigital* Leitor() const { return m_leitor; }

private:
    QString autoriza(const QSqlRecord& usuario);

    TDMPrincipal& m_p;
    IMensagens::TPedidoID m_pedido;
    ILeitorDigital* m_leitor;
};
