/*
 * Keeps one mailer per main module, made on the first call of De, and checks the rough form of an
 * address. The sending, configuration and account calls answer false or empty and leave their
 * output arguments as they were.
 */
#include "shell/Email.h"

#include "shell/DMPrincipal.h"

TEmail& TEmail::De(TDMPrincipal& principal)
{
    // The lookup depends on the object name set in the constructor; with a different name there,
    // each call would make another mailer.
    auto* e = principal.findChild<TEmail*>(QStringLiteral("Email"), Qt::FindDirectChildrenOnly);
    if (!e) {
        e = new TEmail(principal);
        // The parent makes the mailer findable by the next call and deletes it along with the main
        // module.
        e->setParent(&principal);
    }
    return *e;
}

TEmail::TEmail(TDMPrincipal& principal) : m_p(principal) { setObjectName(QStringLiteral("Email")); }
TEmail::~TEmail() = default;

bool TEmail::EnviaEmailCompleto(const QString&, const QString&, const QString&, const QString&, const QStringList&, bool,
                                const QString&, int)
{
    return false;
}
bool TEmail::EnviaEmail(const QString&, const QString&, const QString&) { return false; }
bool TEmail::EnviaEmailInterno(const QString&, const QString&, const QString&) { return false; }
bool TEmail::TestaConfigEmail(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                              const QString&, int, bool, QStringList&)
{
    return false;
}
bool TEmail::CamposConfigEmailPadrao() { return false; }
bool TEmail::CamposConfigEmailUser(int) { return false; }
bool TEmail::CamposConfigEmailConta(int) { return false; }
bool TEmail::EmailValido(const QString& sTexto)
{
    // Splits at the first "@" and asks only for something non-blank on both sides: "a@b" passes,
    // "a@" and " @b" do not.
    const int i = sTexto.indexOf(QLatin1Char('@'));
    return i >= 0 && !sTexto.left(i).trimmed().isEmpty() && !sTexto.mid(i + 1).trimmed().isEmpty();
}
void TEmail::CadastraEmailAvulso(const QString&) {}
QString TEmail::SelecionaEmailCliente(int) { return {}; }
QString TEmail::SelecionaEmailFornec(int) { return {}; }
bool TEmail::LeContaPadrao(TContaSmtp&) { return false; }
bool TEmail::LeContaUsuario(int, TContaSmtp&, bool&) { return false; }
bool TEmail::LeContaNomeada(int, TContaSmtp&) { return false; }
