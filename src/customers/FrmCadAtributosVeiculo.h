#pragma once
// "CADASTRO DE ESPECIFICAÇÕES": colours, engines, fuels and transmissions, one grid register per
// tab. Opened modally with nothing set; the caller reloads its lists afterwards.
#include "ui/FrmCadastro.h"

#include <QDialog>
#include <QList>

#include <memory>

class QTabWidget;
class TCadastro;
class TDMPrincipal;
struct TDefAtributoVeiculo;

// One kind's register, shown inside a tab of the window.
class TFrmGradeAtributoVeiculo : public TFrmCadastroGrade {
    Q_OBJECT
public:
    TFrmGradeAtributoVeiculo(TDMPrincipal& principal, std::unique_ptr<TCadastro> cadastro, const TDefAtributoVeiculo& def,
                           QWidget* pai);
    ~TFrmGradeAtributoVeiculo() override;

public slots:
    void BtnExcluirClick() override;
    // "Transferir para.. e excluir": the uses go to another row (TFrmSelEspecificacao), or, with
    // none, the row is deleted after the question.
    void BtnTransferirClick();
    // Esc inside a tab closes the whole window (which asks each tab about pending changes).
    void reject() override;

public:
    class QPushButton* BtnTransferir = nullptr;

private:
    std::unique_ptr<TCadastro> m_dono;
    const TDefAtributoVeiculo& m_def;
};

class TFrmCadEspecificacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadEspecificacoes(TDMPrincipal& principal, QWidget* pai = nullptr);

    QTabWidget* PgEspecificacoes = nullptr;
    // The tabs in order: TabCores, TabMotores, TabCombustiveis, TabTransmissoes.
    QList<TFrmGradeAtributoVeiculo*> Abas;

public slots:
    void reject() override;

private:
    TDMPrincipal& m_p;
};
