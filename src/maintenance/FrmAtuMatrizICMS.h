#pragma once
// "ATUALIZAR MATRIZ ICMS x UF": the system's default ICMS matrix by state has changed; the user
// applies it (the repair engine's job "bICMSUF", an authorised login when users exist) or keeps
// the current one. Either answer is logged; Alt+F4 never closes it.
#include <QDialog>

#include "maintenance/FrmAvisoManutencao.h"

class QPushButton;
class TDMPrincipal;

class TFrmAtuMatrizICMS : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtuMatrizICMS(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bProblemas = true;
    QPushButton* btnNaoAplicar = nullptr;
    TBlocoAutorizacao* autorizacao = nullptr;
    QPushButton* btnAplicar = nullptr; // autorizacao's plain button
    TGrupoLogin login;                 // and its login group

public slots:
    void btnNaoAplicarClick();
    void ActFechar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aplica();
    TDMPrincipal& m_p;
};
