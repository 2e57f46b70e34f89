#pragma once
// "CONFIGURAÇÕES DE IMPRESSORA MATRICIAL": the printer path of each window and print kind, for this
// PC or (bPadrao) for every PC on the shared "TODOS" paths. Opened with sJanela, the window key
// whose rows it lists ("CAIXA>" lists every cash document).
#include "ui/FrmCadastro.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCfgImpMatricial;
class TDMPrincipal;

// Only the path is typed; the window and the print kind are the catalogue's.
class TModeloCfgImpMatricial : public TModeloCadastro {
    Q_OBJECT
public:
    using TModeloCadastro::TModeloCadastro;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
};

class TFrmCfgImpMatricial : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sJanela MEMBER sJanela)
    Q_PROPERTY(bool bPadrao MEMBER bPadrao)
public:
    TFrmCfgImpMatricial(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCfgImpMatricial() override;

    QString sJanela;
    bool bPadrao = false;
    TCfgImpMatricial* Config() { return m_cfg.get(); }

    QLineEdit* EdtNomePC = nullptr;
    QRadioButton* RdbPadrao = nullptr;
    QRadioButton* RdbEspecifica = nullptr;
    QPushButton* BtnConfigPadrao = nullptr;
    QLabel* LblUsandoPadrao = nullptr;
    QCheckBox* ChkTodas = nullptr;
    TGradeCadastro* DbGridImpressoras = nullptr;
    TModeloCfgImpMatricial* Modelo = nullptr;
    QPushButton* BtnDefinirTodas = nullptr;
    QPushButton* BtnDefinirVazias = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnFechar = nullptr;

public slots:
    void RdbUsarConfigClick();
    void ChkTodasClick();
    void BtnSalvarClick();
    void BtnConfigPadraoClick();
    void BtnDefinirTodasClick();
    void BtnDefinirVaziasClick();
    void reject() override;

protected:
    void showEvent(class QShowEvent* e) override;

private:
    bool tenta(const std::function<void()>& acao);
    bool salva();   // the pending row; false when refused
    void mostra();  // what the configuration shows now
    void liga();
    void defineTodas(bool bVazias);

    TDMPrincipal& m_p;
    std::unique_ptr<TCfgImpMatricial> m_cfg;
    class QGroupBox* m_grpUsar = nullptr;
};
