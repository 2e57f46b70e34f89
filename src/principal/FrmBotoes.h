#pragma once
// The button launcher "ACESSO DO SISTEMA": one tab per business area, one button per screen,
// popup menus behind some buttons and the favourites tab. Docked in the main window's PnlBotoes
// (BTNS) or shown modally as the re-access popup (Ctrl+W). Its buttons and menus are built from
// the launch actions table (AcoesLancamento); what they read from the database is TLancador's.
#include "ui/BotoesLancador.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QAction;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class TDMPrincipal;
struct TAcaoLancamento;

class TFrmBotoes : public QDialog, public IBotoesLancador {
    Q_OBJECT
public:
    // bEncaixado: the launcher docked inside the main window (no border, no window of its own).
    TFrmBotoes(TDMPrincipal& principal, QWidget* parent = nullptr, bool bEncaixado = false);
    ~TFrmBotoes() override;

    bool bEsc = false;      // Action1Execute closes the window only when set (re-access popup)
    bool bReacesso = false; // the re-access popup
    // ---- what the launch actions and the logon ask of the launcher (IBotoesLancador) ----
    QWidget* Janela() override { return this; }
    void MostraLogOff() override;
    bool Reacesso() const override { return bReacesso; }

    QTabWidget* pgControlPrinc = nullptr;
    // The tabs by index: Cliente, Vendas, Oficina, Caixa, Produtos, Profissionais,
    // Fornecedores, Financeiro, Administração, Favoritos.
    QWidget* cxTabSheet1 = nullptr;
    QWidget* Vendas = nullptr;
    QWidget* cxTabSheet3 = nullptr;
    QWidget* cxTabSheet7 = nullptr;
    QWidget* Produtos = nullptr;
    QWidget* cxTabSheet5 = nullptr;
    QWidget* cxTabSheet6 = nullptr;
    QWidget* cxTabSheet8 = nullptr;
    QWidget* cxTabSheet9 = nullptr;
    QWidget* cxTabSheet11 = nullptr;
    static constexpr int kAbaFavoritos = 9;

    // Window-level buttons, hidden until a login shows them.
    QToolButton* BtnFechar = nullptr;    // "Sair"
    QToolButton* btnMinimizar = nullptr;
    QToolButton* BtnLogOff = nullptr;    // "Logoff"
    QWidget* PanelHotBar = nullptr;      // the favourites strip, rebuilt by CriaAcessoRapido
    QTimer* TimerHotBar = nullptr;       // rebuilds the strip 500 ms after the editor closed
    QAction* Action1 = nullptr;

    // The table's controls by component name (also their objectName).
    QToolButton* Botao(const QString& nome) const override;
    QMenu* Menu(const QString& nome) const;
    QAction* ItemMenu(const QString& menu, const QString& nome) const;
    // The tab page of a tab code ("CLI" ...).
    QWidget* Aba(const QString& codigo) const;
    // The main window, where the launcher's openers hide notices or disable it.
    QWidget* JanelaPrincipal() const override;

    // Every button with a launcher code above 0 is hidden.
    void DesativaBotoes() override;
    // Every button whose code is the tag gets the visibility (a button whose window is not in
    // this program stays hidden).
    void ProcuraBotao(int tag, bool visivel) override;
    int PermissoesAba(int iUsuario, const QString& sAba);
    // The nine area tabs are shown when the user holds an allowed screen on them.
    void DesativaAbas(int iUsuario) override;
    // Window-level buttons and tabs after a login; the buttons pack themselves by their layout.
    void AjustaBtnsAba() override;
    // The user's rights on the buttons by launcher code (QryPer).
    void DireitosBotoes(int iUsuario);
    // What a login or logon applies: the rights, the tabs and the layout for the signed-in user.
    void AplicaUsuario();
    void CriaAcessoRapido();
    void DefineBotoes();
    void MsgSemCaixa();

    // A button or menu item of the table clicked; sender is the clicked control (a favourite's
    // copy carries no code).
    void Executa(const TAcaoLancamento& acao, QObject* sender);
    // Steps 3 to 5 of the openers on a window already made: codes recorded, shown modally,
    // codes reset, freed.
    int MostraJanela(const TAcaoLancamento& acao, QObject* sender, QDialog* janela) override;

public slots:
    void BtnLogOffClick();
    void BtnFecharClick();
    void btnMinimizarClick();
    void ConfigHotBarClick();
    void TimerHotBarTimer();
    void Action1Execute();

protected:
    void keyPressEvent(class QKeyEvent* e) override;

private:
    void criaAbas();
    void criaMenus();
    void mostra(QToolButton* b, bool visivel);
    bool autorizaDialogo(int iCodTel);
    void mostraPopup(const TAcaoLancamento& acao, const QString& menu);
    void abreJanela(const TAcaoLancamento& acao, QObject* sender);
    bool precondicao(const TAcaoLancamento& acao);
    void abreManual(const TAcaoLancamento& acao);
    void executaProprio(const TAcaoLancamento& acao, QObject* sender);

    TDMPrincipal& m_p;
    bool m_encaixado;
    QHash<QString, QToolButton*> m_botoes;
    QHash<QString, QMenu*> m_menus;
    QList<QWidget*> m_abas;
};
