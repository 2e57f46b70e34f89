#pragma once
// Users, user kinds and their screen rights: what the user list (TFrmNovoCadUser), the kind
// register (TFrmCadTipUser) and the user record (TFrmNovoUsr) do to the data. Every screen of
// TAB_CAD_TEL has one right row per user (TAB_CAD_PER, CM_PER_USR) and one per kind
// (TAB_CTR_PER_TIP, CM_TEM_PER): 0 allowed, 1 denied. A kind's rows are a template copied into a
// user's rows; changing them later touches no user.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

// Screen codes with rules of their own here.
namespace TelasAcesso {
constexpr int ControleAcesso = 49;     // "Cadastro de Usuários(senhas)"
constexpr int PedirSenha = 56;         // "PEDIR SENHA PARA PERMISSÕES GERAIS"
constexpr int AltValorGradePecas = 81; // only in effect with the setting CM_PEC_EST
constexpr int AltQtdeGradePecas = 82;
} // namespace TelasAcesso

constexpr int kTipoAdministrador = 1;
inline const QString kDescAdministrador = QStringLiteral("ADMINISTRADOR");

struct TLinhaUsuario {
    int iCodUsr = -1;
    QString sLogin, sNome, sTipo;
    int iCodTipUsr = -1;
    double dDescOS = 0, dDescVnd = 0;
};

// A tab code of the screens and its area name ("Setor do sistema").
struct TAbaSistema {
    QString sAba;
    QString sArea;
};

// One right row of a user or a kind, with its screen.
struct TDireito {
    int iChave = -1; // CM_COD_PER or CM_COD_CTR_PER_TIP
    int iCodTel = -1;
    QString sDescricao;
    bool bAutorizado = false;
};

struct TTipoUsuario {
    int iCodTipUsr = -1;
    QString sDescricao;
};

// Rights shared by the user list and the kind register.
class TDireitosAcesso {
public:
    explicit TDireitosAcesso(TDMPrincipal& principal) : m_p(principal) {}
    virtual ~TDireitosAcesso() = default;
    TDMPrincipal& Principal() { return m_p; }
    // The distinct tab codes of the screens, by code, with their area names.
    QList<TAbaSistema> Abas();
    // The setting CM_PEC_EST, read afresh (off when the settings row lacks it).
    bool PecasSoDoCadastro();
    // The rights of a user or kind in a tab.
    virtual QList<TDireito> Direitos(int iDono, const QString& sAba) = 0;
    // Ticks (allowed) or unticks one right row after the ticking rules; true when it holds the
    // new value.
    virtual bool MarcaDireito(int iChave, bool bAutorizado) = 0;

protected:
    // sLe reads by key the screen, the right and the description of the row's user or kind;
    // sGrava writes the right of the key. The ticking rules, messages shown, come first: the
    // access control of an "ADMINISTRADOR" is never denied, and denying one of telasPecas while
    // CM_PEC_EST is off asks to turn it on.
    bool marca(const QString& sLe, const QString& sGrava, int iChave, bool bAutorizado, const QList<int>& telasPecas);
    // sql lists key, screen, description and right for the owner and tab bound in that order.
    QList<TDireito> direitos(const QString& sql, int iDono, const QString& sAba);
    TDMPrincipal& m_p;
};

// The user list: users, their rights by tab, discounts, deletion and rights (re)definition.
class TUsuarios : public TDireitosAcesso {
public:
    using TDireitosAcesso::TDireitosAcesso;

    // Users with a code above 0 by name; a search that is not blank keeps the names that begin
    // with it exactly as typed (quotes and LIKE characters are plain text).
    QList<TLinhaUsuario> Filtra(const QString& sPesquisa);
    bool TemUsuarios();
    QList<TDireito> Direitos(int iCodUsr, const QString& sAba) override;
    bool MarcaDireito(int iChave, bool bAutorizado) override;
    // A discount limit typed in the list: outside 0 to 100 it is warned about and stored as 0.
    // The value stored.
    double GravaDescontoOS(int iCodUsr, double dValor);
    double GravaDescontoVnd(int iCodUsr, double dValor);

    // "Autorizar tudo": every screen allowed but 56, which is denied.
    void DefinePermissoes(int iCodUsr);
    // The kind's template copied into the user's rows (a screen the kind lacks is allowed).
    void DefinePermissoesPorTipo(int iCodUsr, int iCodTipUsr);
    // The same without the notice, inside the caller's transaction (a new user's first rights).
    void CopiaPermissoesDoTipo(int iCodUsr, int iCodTipUsr);
    // "Apagar": asks, frees the cash registers kept for the user and deletes his rights and his
    // row in one transaction. True when deleted.
    bool Apaga(const TLinhaUsuario& u);

private:
    double gravaDesconto(int iCodUsr, const QString& sCampo, double dValor, const QString& sAviso);
    void insereDireitos(int iCodUsr, const std::function<int(int iCodTel)>& permissao);
};

// The kind register and the kinds' rights templates.
class TTiposUsuario : public TDireitosAcesso {
public:
    using TDireitosAcesso::TDireitosAcesso;

    QList<TTipoUsuario> Lista(); // by description
    // Kind 1, the first listed, without template rows gets every right.
    void PreparaAdministrador();
    // "Novo" with the typed answer: upper-cased; blank does nothing (-1); a description already
    // registered is refused with its notice (-1). Otherwise the kind is made with every right and
    // its code returned.
    int Novo(const QString& sResposta);
    // The description edited in the list: upper-cased; blank or taken by another kind is refused
    // (false). The users' copies of the description follow.
    bool Renomeia(int iCodTipUsr, const QString& sDescricao);
    // "Excluir": refuses "ADMINISTRADOR" and kinds in use, asks, deletes kind and template.
    bool Exclui(const TTipoUsuario& t);
    QList<TDireito> Direitos(int iCodTipUsr, const QString& sAba) override;
    bool MarcaDireito(int iChave, bool bAutorizado) override;
    // Every screen allowed (56 included) for the kind, then the notice.
    void DefinePermissoes(int iCodTipUsr);
};

// One user's record as the record window edits it.
struct TRegistroUsuario {
    int iCodUsr = -1; // 0 or less: a new user
    QString sNome, sLogin, sTipo;
    // The password boxes start empty; a password is stored (as a new hash) only when typed.
    QString sSenha, sConfirma;
    bool bMailPadrao = false;
    QString sMail, sUsrMail, sSmtp, sPorta;
    // The mail password typed; empty keeps the stored one, which is never handed back here.
    QString sSenhaMail;
    bool bSenhaMailGuardada = false;
    bool bReqAut = false;
    QDate dUltTst;
    double dDescOS = 100, dDescVnd = 100;
    int iCodTipUsr = -1;
};

// A mail account to test: the user's own or the standard one.
struct TContaEmail {
    QString sMail, sUsuario, sSmtp, sPorta, sSenha;
    bool bReqAut = false;
};

// The record window's work: opening, the user rules on save, the mail test.
class TNovoUsr {
public:
    explicit TNovoUsr(TDMPrincipal& principal);

    enum class TCampo { Nenhum, Nome, Login, Senha, Confirma, Tipo, Mail, UsrMail, Smtp, Porta, SenhaMail };

    // The record of iCodUsr; an empty new one (bInsert) for 0 or less or an unknown code.
    TRegistroUsuario Abre(int iCodUsr);
    QStringList Tipos(); // kind descriptions by description

    // The checks in order, then the save (a new user also gets his kind's rights, in the same
    // transaction). False with the notice shown and the field to focus in campo; a password
    // mismatch empties both boxes.
    bool Salva(TRegistroUsuario& r, TCampo& campo);
    // After a save: whether the saved user is the only one, so the program should be restarted.
    bool UnicoUsuario();

    // "Testar". Own account: its checks, the save, then the test message; success stamps
    // CM_ULT_TST with today's date. Standard account: asked first. False when a check stopped it.
    bool Testa(TRegistroUsuario& r, TCampo& campo);
    // Where the standard account is missing and the user wants to register it now.
    bool bPedeEmailPadrao = false;

    bool bInsert = false;  // the record is a new one
    int iCodNovoUser = -1; // the user saved last (a new user's code as soon as it is taken)
    int iCodTipUsr = -1;   // his kind

    // The test message: to and from the account's address, subject "TESTE DE E-MAIL". True when
    // the server took it; otherwise the text to show in sRetornoSMTP. The program's sender by
    // default.
    using TTestaConfigEmail = std::function<bool(const TContaEmail& conta, const QString& sAssunto, QString& sRetornoSMTP)>;
    TTestaConfigEmail TestaConfigEmail;
    static QString RetornoSMTP(const QString& sRetornoServidor);

private:
    bool confere(TRegistroUsuario& r, TCampo& campo);
    bool testaConta(const TContaEmail& conta);
    TDMPrincipal& m_p;
};
