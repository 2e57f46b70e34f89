#pragma once
// "Controle de Acesso - Cadastro de usuários": the users, and the rights of the current user by
// tab. The work is TUsuarios's.
#include "ui/BotaoAjuda.h"
#include "access/Usuarios.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The two lower levels of a rights grid: the tabs ("Setor do sistema") and the rights of the
// chosen tab ("Autorizado", "Permissão") of one user or kind. The user list and the kind register
// share it.
class TPainelDireitos : public QWidget {
    Q_OBJECT
public:
    TPainelDireitos(TDireitosAcesso& direitos, QWidget* parent = nullptr);

    // The user or kind whose rights are shown; -1 for none.
    void Mostra(int iDono);

    QTableView* GridAbas = nullptr;
    QTableView* GridPermissoes = nullptr;
    QStandardItemModel* ModAbas = nullptr;
    QStandardItemModel* ModPermissoes = nullptr;

private:
    void mostraDireitos();
    void marcou(class QStandardItem* item);

    TDireitosAcesso& m_direitos;
    int m_dono = -1;
    bool m_preenchendo = false;
};

// Runs a database action of a window; an error reaches the user as the engine's message. False
// when it failed.
bool TentaBanco(TDMPrincipal& principal, const std::function<void()>& acao);


class TFrmNovoCadUser : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovoCadUser(TDMPrincipal& principal, QWidget* parent = nullptr);

    // Reads the users again, on the user of that code when it is still listed.
    void Filtra(int iManter = -1);
    void DefinePermissoes(int iCodUsr) { m_usuarios.DefinePermissoes(iCodUsr); }
    void DefinePermissoesPorTipo(int iCodUsr, int iCodTipUsr) { m_usuarios.DefinePermissoesPorTipo(iCodUsr, iCodTipUsr); }

    QLineEdit* EdtPesquisa = nullptr;
    QTableView* GridUsuarios = nullptr;
    QStandardItemModel* ModUsuarios = nullptr;
    TPainelDireitos* PainelDireitos = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnApagar = nullptr;
    QToolButton* BtnRedefinir = nullptr;
    QToolButton* BtnAjuda = nullptr;
    QMenu* PopPermissoes = nullptr;

    // Column of each field in the user grid.
    enum Coluna { ColLogin, ColNome, ColTipo, ColDescOS, ColDescVnd };

public slots:
    void EdtPesquisaEnter();
    void BtnNovoClick();
    void BtnEditarClick();
    void BtnApagarClick();
    void BtnRedefinirClick();
    void AutorizarTudoClick();
    void RedefinirConformeTipoClick();
    void CadastraDigitalClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // The current user; false (with the notice, the search box focused) when there is none.
    bool atual(TLinhaUsuario& u, const QString& sAviso);
    void usuarioMudou();
    void descontoEditado(class QStandardItem* item);
    bool tenta(const std::function<void()>& acao) { return TentaBanco(m_p, acao); }
    // "Autorizar tudo" (every right) or a redefinition by the user's kind.
    void redefine(bool bPorTipo);

    TDMPrincipal& m_p;
    TUsuarios m_usuarios;
    QList<TLinhaUsuario> m_linhas;
    bool m_mostrou = false;
    bool m_preenchendo = false;
};
