#pragma once
// The small windows of the staff register: "CADASTRO DE DEPARTAMENTOS" (TFrmCadDepto), "CADASTRO
// DE CARGOS" (TFrmCadCargo) with its dialog "CARGO" (TFrmNovoCargo), "CADASTRO DE LANÇAMENTOS DO
// PAGAMENTO DE PROFISSIONAIS" (TFrmCadLancFolha) and "ADICIONAR BENEFÍCIOS" (TFrmAddBeneficios).
#include "staff/Cargos.h"
#include "staff/LancFolha.h"
#include "ui/FrmCadastro.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TLigacoesCadastro;

class TFrmCadDepto : public TFrmCadastroGrade {
    Q_OBJECT
public:
    TFrmCadDepto(TDMPrincipal& principal, QWidget* pai = nullptr);

private:
    // The frame's rows live in the logic, which must exist before the grid frame is built.
    TFrmCadDepto(TDMPrincipal& principal, QWidget* pai, std::unique_ptr<TCadDepto> logica);
    std::unique_ptr<TCadDepto> m_logica;

public:
    TCadDepto& Logica;
    QLineEdit* EdtDepto = nullptr;
    QPushButton* BtnAdicionar = nullptr;
public slots:
    void BtnAdicionarClick();
    void BtnExcluirClick() override;
};

class TFrmCadCargo : public QDialog {
    Q_OBJECT
public:
    TFrmCadCargo(TDMPrincipal& principal, QWidget* pai = nullptr);
    TCadCargo Logica;
    QTableWidget* GrdCargos = nullptr; // "Cargo", "Adiantamento", "VT", "Nº CBO", "Mês dissídio"
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnApagar = nullptr;
    // The dialog of one position, replaceable in tests; by default TFrmNovoCargo shown modally.
    std::function<void(int iCodCargo)> AbreCargo;
public slots:
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnApagarClick();
    void Lista();

private:
    TDMPrincipal& m_p;
};

class TFrmNovoCargo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCargo MEMBER iCodCargo)
public:
    TFrmNovoCargo(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodCargo = -1;
    TCadCargo Logica;
    QLineEdit *EdtDescricao = nullptr, *EdtCBO = nullptr, *EdtMes = nullptr, *EdtAdiant = nullptr, *EdtVT = nullptr,
              *EdtESocial = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
public slots:
    void BtnSalvarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    bool m_aberto = false;
};

class TFrmCadLancFolha : public TFrmCadastroGrade {
    Q_OBJECT
public:
    TFrmCadLancFolha(TDMPrincipal& principal, QWidget* pai = nullptr);

private:
    TFrmCadLancFolha(TDMPrincipal& principal, QWidget* pai, std::unique_ptr<TCadLancFolha> logica);
    std::unique_ptr<TCadLancFolha> m_logica;

public:
    TCadLancFolha& Logica;
    QPushButton* BtnPadrao = nullptr; // "Padrão ZAVOR"
public slots:
    void BtnPadraoClick();
    void BtnExcluirClick() override;
};

class TFrmAddBeneficios : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodFun READ codFun WRITE defineCodFun)
public:
    TFrmAddBeneficios(TDMPrincipal& principal, QWidget* pai = nullptr);
    TAddBeneficios Logica;
    QTableWidget* GrdBeneficios = nullptr; // "Benefício", "Tipo"
    QPushButton* BtnIncluir = nullptr;     // "Incluir selecionado"
    QPushButton* BtnCadLanc = nullptr;     // "Cadastro de Lançamentos do Pagto. do Profissional"
    int codFun() const { return Logica.iCodFun; }
    void defineCodFun(int i)
    {
        Logica.iCodFun = i;
        Lista();
    }
public slots:
    void BtnIncluirClick();
    void BtnCadLancClick();
    void Lista();

private:
    TDMPrincipal& m_p;
    QList<TAddBeneficios::TTipo> m_lista;
};
