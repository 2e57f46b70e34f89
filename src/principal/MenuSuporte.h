#pragma once
// The main window's support menu ("Suporte Online"): the maker's pages in the outside browser,
// the suggestion window, the message list and the remote-support consent; and the suggestion
// button beside it.
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QMenu;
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

    // The class page: "/atendimentozavor/aula.php", with "?nome=" + the user (and "(code)" when
    // there is one) unless the built-in user is signed in.
    static QUrl PaginaAula(const QString& sLogado, int iCodCliAdm);

    // How a page is opened (the outside browser, unless a test takes it over): false when it did not open.
    std::function<bool(const QUrl& url)> AbrePagina;
    // How a window of the program is shown, by class name (modally over the main window).
    std::function<void(const QString& sClasse)> AbreJanela;

    void Abre(const QUrl& url, const QString& sFalha);
    void MinhasSugestoes();
    void AcessoRemoto();

private:
    TDMPrincipal& m_p;
    QWidget* m_pai;
};
