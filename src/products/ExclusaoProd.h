#pragma once
// Deleting products from the product register: the current one, or the whole catalogue. The
// triggers of TAB_CAD_PROD (TAB_CAD_PROD_BD0/BD1/BD2) cut the product's links in the documents
// and remove its dependent rows, so a deletion here is only the DELETE in one transaction.
//
// Deleting the whole catalogue first takes a backup of the main database through the engine's
// backup service into BeforeApagaESTQ.FBK beside the executable (the way back); when the backup
// cannot be made nothing is deleted.
//
// How the register uses it: its button "Excluir prod." calls TAcoesExclusaoProd::
// BtnExcluirProdClick (PedeSalvar, right 95, then the menu PopDelProd at the mouse); the signal
// Excluidos tells it to reopen at the highest remaining key. Tests call TExclusaoProd directly.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TDMPrincipal;

class TExclusaoProd {
public:
    explicit TExclusaoProd(TDMPrincipal& principal);

    // Right 95 with the branches of TemAutorizacao (identification when it is blocked, or when
    // the user holds screen 56 at 0). True opens the menu.
    bool AutorizaExclusao();

    // "Selecionado na janela": asks, logs "APAGOU PROD", deletes and commits, tells the user.
    // True when the product is gone (the register then reopens at the highest key).
    bool ExcluiSelecionado(int iCodEst);

    // "Todos os produtos cadastrados": the typed-letter confirmation, the backup, the Log.Txt
    // line, the deletion of every product in one transaction, the notice. True when deleted.
    bool ExcluiTodos();

    // The Log.Txt line of the deletion of all products, for the given login and server time:
    // "Apagou produto;<login>;Todos produtos;DD/MM/YYYY; Horario:h:m:s" (no leading zeros).
    static QString LinhaLogTxt(const QString& sLogin, const QDateTime& quando);

    // The backup file beside the executable.
    static QString ArquivoBackup(); // Instalacao: "BeforeApagaESTQ.FBK"

    // The highest product key, 0 for an empty catalogue.
    int MaiorCodigo();

    // The backup step, replaceable by tests: makes the backup into the file given and answers
    // whether it is complete (with the reason in erro). By default the engine's backup service
    // over the main connection (embedded, or the server's service manager in server mode).
    std::function<bool(const QString& sArquivo, QString& erro)> FazBackup;

private:
    bool backupPadrao(const QString& sArquivo, QString& erro);

    TDMPrincipal& m_p;
};

// The actions behind the register's button "Excluir prod." and its menu PopDelProd.
class TAcoesExclusaoProd : public QObject {
    Q_OBJECT
public:
    // janela: the register, parent of the menu.
    TAcoesExclusaoProd(TDMPrincipal& principal, QWidget* janela);

    // Set by the register: settles pending edits (false stops), and the key of the product it shows.
    std::function<bool()> PedeSalvar;
    std::function<int()> CodigoAtual;

    QMenu* PopDelProd = nullptr;
    QAction* Selecionadonajanela1 = nullptr;         // "Selecionado na janela"
    QAction* Todososprodutoscadastrados1 = nullptr;  // "Todos os produtos cadastrados"

    TExclusaoProd& Exclusao() { return m_exclusao; }

signals:
    // Products were deleted: the register reopens at the highest remaining key.
    void Excluidos();

public slots:
    void BtnExcluirProdClick();
    void Selecionadonajanela1Click();
    void Todososprodutoscadastrados1Click();

private:
    TExclusaoProd m_exclusao;
};
