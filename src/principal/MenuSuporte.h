#pragma once
// The main window's support menu ("Suporte Online"): the maker's pages in the outside browser,
// the suggestion window, the message list and the remote-support consent; and the suggestion
// button beside it.
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QMenu;
class QSystemTrayIcon;
class QToolButton;
class QWidget;
class TDMPrincipal;

class TMenuSuporte : public QObject {
    Q_OBJECT
public:
    // The buttons "BitBtn3" (the menu) and "btnenviasugest", made inside pai.
    TMenuSuporte(TDMPrincipal& principal, QWidget* pai);

    QToolButton* BitBtn3 = nullptr;
    QToolButton* btnenviasugest = nullptr;
    QMenu* PopSuporte = nullptr;
    // The tray icon "Sistema Zavor" (shown where the desktop has a tray) and its menu.
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;
    QMenu* PopTrayIcon = nullptr;

    // The class page: "/atendimentozavor/aula.php", with "?nome=" + the user (and "(code)" when
    // there is one) unless the built-in user is signed in.
    static QUrl PaginaAula(const QString& sLogado, int iCodCliAdm);

    // How a page is opened (the outside browser, unless a test takes it over): false when it did not open.
    std::function<bool(const QUrl& url)> AbrePagina;
    // How a window of the program is shown, by class name (modally over the main window).
    std::function<void(const QString& sClasse)> AbreJanela;

    // The chat's address: the default page of the online-service server, unless the maker's site
    // page "/chat/chatonline.php" (resposta: its body) names another of the maker's pages between
    // "[chatonline]" and "[/chatonline]".
    static QUrl EnderecoChat(const QByteArray& resposta);
    // How the site's chat page is read (a GET with a short time-out, unless a test takes it over):
    // false when it could not be read.
    std::function<bool(const QUrl& url, QByteArray& corpo)> LePagina;
    void Chat();

    // "Enviar Print Screen": the picture on the clipboard, as a JPEG, to the maker's support
    // mailboxes after the typed-letter confirmation.
    void EnviaPrintScreen();
    // The Print Screen key released in the program: where the system put no picture on the
    // clipboard, the program's active window is taken; then the question and EnviaPrintScreen.
    void TeclaPrintScreen();

    void Abre(const QUrl& url, const QString& sFalha);
    void MinhasSugestoes();
    void AcessoRemoto();

private:
    TDMPrincipal& m_p;
    QWidget* m_pai;
};
