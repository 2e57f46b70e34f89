#pragma once
// "SELECIONA O PROFISSIONAL": the one picker of an active professional, for the agenda and the
// staff windows. Its choice (context/Escolha.h) is the professional's CM_COD_FUN, which Escolhe
// answers the opener.
#include "pickers/SelProf.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TDMPrincipal;

class TFrmSelProf : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelProf(TDMPrincipal& principal, QWidget* pai = nullptr);

    // The picker over `pai` (its window dimmed meanwhile with bEsmaecido): the professional chosen,
    // nothing when it was cancelled.
    static std::optional<int> Escolhe(TDMPrincipal& principal, QWidget* pai, bool bEsmaecido = false);
    // The professional chosen; empty until then.
    QVariant Escolha() const;

    QRadioButton* RadTem = nullptr;
    QRadioButton* RadComeca = nullptr;
    QLineEdit* EdtPesq = nullptr;
    QTableWidget* DbGridSelFun = nullptr; // "Nome", "Apelido", "Seção", "Departamento"
    QPushButton* BtnSeleciona = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void Filtra();
    void BtnSelecionaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TSelProf m_logica;
    QList<TSelProf::TProfissional> m_lista;
    std::optional<int> m_escolha;
    bool m_mostrada = false;
};
