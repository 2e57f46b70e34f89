#pragma once
// "CONFIGURAÇÕES DE IMPRESSÃO DO CAIXA": per cash document its option, model, copies and Bematech
// configuration, for this PC's own rows or the shared "PADRÃO" ones (ConfigCaixa.h holds the
// logic). A document row is saved with "Salvar" (or by moving to another row) and undone with
// "Cancelar"; closing with a row pending asks about it.
#include "ui/FrmCadastro.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class TConfigCaixa;
class TDMPrincipal;
class TDelegadoEscolhaGrade;

// The document rows; the document's name is read only.
class TModeloConfigCaixa : public TModeloCadastro {
    Q_OBJECT
public:
    using TModeloCadastro::TModeloCadastro;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
};

class TFrmConfigCaixa : public QDialog {
    Q_OBJECT
public:
    TFrmConfigCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmConfigCaixa() override;

    TConfigCaixa& Config() { return *m_cfg; }

    QGroupBox* GrpImpressoes = nullptr;
    QRadioButton* RdbDesseComputador = nullptr;
    QRadioButton* RdbPadrao = nullptr;
    TGradeCadastro* DbGridImpressoes = nullptr;
    TModeloConfigCaixa* Modelo = nullptr;
    QPushButton* BtnDefinirTodas = nullptr;
    QMenu* MnuDefinirTodas = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QComboBox* CmbNFCe = nullptr;
    QComboBox* CmbSAT = nullptr;
    QPushButton* BtnConfigBematech = nullptr;
    QPushButton* BtnConfigMatricial = nullptr;
    QPushButton* BtnFechar = nullptr;

public slots:
    void RdbDesseComputadorClick();
    void RdbPadraoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void DefineTodasOpcao(const QString& sOpcao);
    void DefineTodosModelo(const QString& sModelo);
    void CmbNFCeExit();
    void CmbSATExit();
    void BtnConfigBematechClick();
    void BtnConfigMatricialClick();
    void reject() override;

private:
    bool tenta(const std::function<void()>& acao);
    bool salvaPendente();  // a pending document row saved first; false when refused
    void mudaPadrao(bool bPadrao);
    void mostra();         // the configuration in force: caption, radio buttons, rows, NFC-e and SAT
    void ajustaBotoes();
    void focaRecusa();

    TDMPrincipal& m_p;
    std::unique_ptr<TConfigCaixa> m_cfg;
    TDelegadoEscolhaGrade* m_delBematech = nullptr;
};
