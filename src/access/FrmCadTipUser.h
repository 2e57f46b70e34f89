#pragma once
// "Cadastro de tipos de usuário": the user kinds and their rights templates. The work is
// TTiposUsuario's.
#include "access/Usuarios.h"

#include <QDialog>

#include <functional>

class QInputDialog;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class TPainelDireitos;

class TFrmCadTipUser : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadTipUser(TDMPrincipal& principal, QWidget* parent = nullptr);

    void DefinePermissoes(int iCodTipUsr) { m_tipos.DefinePermissoes(iCodTipUsr); }

    QTableView* GridTipos = nullptr;
    QStandardItemModel* ModTipos = nullptr;
    TPainelDireitos* PainelDireitos = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnExcluir = nullptr;
    // The question of "Novo" ("Informar"), made while it is asked.
    QInputDialog* InputNovoTipo = nullptr;

public slots:
    void BtnNovoClick();
    void BtnExcluirClick();

private:
    void lista(int iManter = -1);
    void tipoMudou();
    void descricaoEditada(QStandardItem* item);
    bool tenta(const std::function<void()>& acao);

    TDMPrincipal& m_p;
    TTiposUsuario m_tipos;
    QList<TTipoUsuario> m_linhas;
    bool m_preenchendo = false;
};
