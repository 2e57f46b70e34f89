#pragma once
// The launch actions: every button and popup-menu item of the launcher (TFrmBotoes), what it
// opens, the checks made before and what is set on the window. The launcher is built from this
// one table: its tabs, their buttons in the order they are laid out, and the popup menus.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QObject;
class QWidget;
class TDMPrincipal;
class IBotoesLancador;

enum class TTipoAcao {
    Botao,   // B: the button opener
    Menu,    // M: the menu opener
    Popup,   // the button pops its menu up at the pointer
    Proprio, // logic of its own, plugged in with its window (Janelas::RegistraLancador)
    Especial // done here without a window
};

// How a popup item is enabled when its menu pops up.
enum class TDireitoItem {
    Nenhum,
    PorLinha,  // the signed-in user's TAB_CAD_PER row: enabled unless CM_PER_USR is 1
    PorDialogo // TFrmFuncoes::TemAutorizacao, which may ask another user to identify
};

// The checks shared by several openers, made before the window is created.
enum class TPrecondicao {
    Nenhuma,
    ProdutoVenda,  // check A: an active product, with the sale text
    ProdutoPedido, // check A: an active product, with the order text
    ProdutoKit,    // check A with the sale text, when the smallest product code is 0 or null
    Profissional,  // check B: a professional
    Fornecedor,    // a supplier
    UsuarioLogado  // a registered user is signed in
};

struct TDireitoMenu {
    QString item;
    TDireitoItem tipo = TDireitoItem::Nenhum;
    int tela = 0;
};

// What the hooks of an entry get.
struct TContextoAbertura {
    TDMPrincipal& p;
    IBotoesLancador& botoes;
    QDialog* janela = nullptr; // null before the window is made
};

struct TAcaoLancamento {
    QString aba;    // tab code of a button ("CLI" ...); empty for a menu item
    QString menu;   // an item's menu; the menu a popup button pops up; for a button opener the
                    // menu offered instead when the old cash movements exist
    QString nome;   // component name, also the control's objectName
    QString titulo; // caption
    int codigo = 0; // Tag: launcher code of a button, item tag of a menu item
    TTipoAcao tipo = TTipoAcao::Botao;
    QString classe; // window class opened (for own logic: the window it comes with)
    QString sSubmenu; // an item's submenu in its menu, outermost first ("CheckList/Land Rover");
                      // empty at the menu's top. A submenu stands where its first item does.
    bool bSeparadorAntes = false; // a separator before the item in its (sub)menu; on the first item
                                  // of a submenu, before the submenu itself

    TPrecondicao precondicao = TPrecondicao::Nenhuma;
    bool bSemCaixa = false;   // the no-cash-register notice instead, with bSemCaixa set
    QString sSoServidor;      // shown on a station instead of opening
    bool bSoServidorErro = false; // that notice with the error icon
    TDireitoItem direito = TDireitoItem::Nenhum; // a menu item's own right when its menu pops up
    int tela = 0;
    QList<TDireitoMenu> direitosItens; // a popup button's rights of its items (overrides theirs)
    int telaAoClicar = 0;     // TFrmFuncoes::TemAutorizacao must grant it on the click itself
    int iTagBtnJunto = 0;     // both codes recorded: this iTagBtn with the item's iTagMenu ...
    int iTagMenuJunto = 0;    // ... or this iTagMenu with the button's iTagBtn
    bool bSemCodigo = false;  // opened without recording any code
    bool bDesativaPrincipal = false; // the main window and the launcher are disabled while open
    bool bIgnoraErros = false;       // errors while making, showing or freeing it are ignored

    // Before the window is made: false stops (nothing is made).
    std::function<bool(TContextoAbertura&)> antes;
    // The window made, before it shows: what the launcher sets on it.
    std::function<void(TContextoAbertura&)> prepara;
    // After the window closed and was freed (also when it failed).
    std::function<void(TContextoAbertura&)> depois;

    bool EhItem() const { return aba.isEmpty(); }
    // Whether it can be used in this program: its window (or its own logic) is registered; a
    // popup button needs at least one item that can.
    bool Disponivel() const;
};

namespace AcoesLancamento {
// Every entry: the buttons tab by tab in their layout order, then the menus item by item.
const QList<TAcaoLancamento>& Tabela();
const TAcaoLancamento* Procura(const QString& nome);
// The item of that menu (a name may stand in one menu only, the lookup is per menu anyway).
const TAcaoLancamento* ProcuraItem(const QString& menu, const QString& nome);
QList<const TAcaoLancamento*> DaAba(const QString& aba);
QList<const TAcaoLancamento*> DoMenu(const QString& menu);
QStringList Menus();

// The texts of the shared checks.
QString TextoSemProduto(bool bPedido);
extern const QString kSemCaixa;
} // namespace AcoesLancamento

// What the launcher reads from the database: rights, counts for the checks, favourites. No widgets.
class TLancador {
public:
    explicit TLancador(TDMPrincipal& principal) : m_p(principal) {}

    struct TDireitoBotao {
        int iCodSis = 0;
        bool bVisivel = false;
    };
    // The user's rights rows joined with their screens, in order (QryPer); rows whose screen has
    // no launcher code are left out, but count for whether the user has rows at all.
    QList<TDireitoBotao> DireitosBotoes(int iUsuario, bool* temLinhas = nullptr);
    // A popup item by row: the signed-in user's right to the screen is not 1 (QryPerm).
    bool PermitidoPorLinha(int iCodTel);
    // Whether the signed-in user's rights show the launcher button of that code (its Tag), as
    // the launcher lays itself out: without rights rows every button shows, with rows each row
    // of that code, in order, shows or hides it. Nobody signed in sees none, the built-in user
    // every one. Whether the button's window is in this program is not asked.
    bool DireitoBotao(int iCodSis);

    int ContaProdutosAtivos();  // QryContaProduto
    int MenorProduto();         // QryContProd, 0 when none
    int ContaFuncionarios();    // QryContFun
    int ContaFornecedores();    // QryContfornec
    int ContaMovCaixaAntigo();  // QryContMovOld

    // The component names of the user's favourites, in order (QryHotBar with QrySelBtn);
    // favourites without a catalogue row give nothing.
    QStringList Favoritos(int iUsuario);

    // After a logoff whose logon was not completed nobody is signed in: no screen is open to use.
    bool NinguemLogado();

private:
    int conta(const QString& tabela, const QString& sql);
    TDMPrincipal& m_p;
};

// What an opener with logic of its own gets: the launcher, the entry and the clicked control.
struct TLancamento {
    TDMPrincipal& p;
    IBotoesLancador& botoes;
    const TAcaoLancamento& acao;
    QObject* sender;
    // Steps 3 to 5 of the button (or, for an item, the menu) opener on a window the logic made
    // with the launcher as parent: the codes recorded, shown modally, the codes reset, freed.
    int Mostra(QDialog* janela);
};
