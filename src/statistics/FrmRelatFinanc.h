#pragma once
// "RELATÓRIO FINANCEIRO - GERAL" (TFrmRelatFinanc): a custom finance report run over a period and
// account, its grid covered until "Gerar Relatório", and its print; "CADASTRO DE RELATÓRIO
// FINANCEIRO" (TFrmNovoRelatFinanc) with "SELECIONAR CATEGORIAS" (TFrmSelCategorias) and
// "SELECIONAR CATEGORIA & DESCRIÇÃO" (TFrmSelCategDescr). TRelatFinanc and TNovoRelatFinanc do
// the work.
#include <QDialog>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedLayout;
class QTableWidget;
class QToolButton;
class QWidget;
class TDMPrincipal;
class TGrupoPeriodo;
class TNovoRelatFinanc;
class TRelatFinanc;

class TFrmRelatFinanc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatFinanc(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmRelatFinanc() override;
    TRelatFinanc& Logica() { return *m_rel; }

    TGrupoPeriodo* Periodo = nullptr;
    QDateEdit *Datapickini = nullptr, *Datapickfim = nullptr;
    QComboBox *CmbBoxMes = nullptr, *dbLookRelat = nullptr;
    QLabel* lblBco = nullptr;
    QToolButton* BtnSelBcoCta = nullptr;
    QMenu* PopBcoCta = nullptr;
    QTableWidget* DbGridFluxo = nullptr;
    QWidget* pnlOcultaGrade = nullptr;
    QPushButton* btnImprimir = nullptr;

public slots:
    void Filtra();
    void FiltraRelat();
    void cxButton6Click();
    void LeDefinicoes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abreDefinicao(int iCodRelat);
    QStackedLayout* m_pilha = nullptr;
    TDMPrincipal& m_p;
    std::unique_ptr<TRelatFinanc> m_rel;
};

class TFrmNovoRelatFinanc : public QDialog {
    Q_OBJECT
public:
    TFrmNovoRelatFinanc(TDMPrincipal& principal, int iCodRelat, QWidget* parent = nullptr);
    ~TFrmNovoRelatFinanc() override;
    TNovoRelatFinanc& Logica() { return *m_def; }

    QLineEdit* EdtNome = nullptr;
    QTableWidget* DbGridReceb = nullptr;
    QMenu *PopTipoCta = nullptr, *PopTipoCateg = nullptr, *PopTipoDescr = nullptr;

public slots:
    void MostraItens();
    void Salvar();
    void ExcluiRelatorio();
    // Leaving other than by saving or deleting only tells how to leave.
    void reject() override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TNovoRelatFinanc> m_def;
};

class TFrmSelCategorias : public QDialog {
    Q_OBJECT
public:
    TFrmSelCategorias(TDMPrincipal& principal, TNovoRelatFinanc& def, int iTipoConta, QWidget* parent = nullptr);
    QLineEdit* EdtPesquisa = nullptr;
    QTableWidget* DbGrid = nullptr;

public slots:
    void Pesquisa();
    void Adiciona(bool bFecha);

private:
    TNovoRelatFinanc& m_def;
    int m_iTipo;
};

class TFrmSelCategDescr : public QDialog {
    Q_OBJECT
public:
    TFrmSelCategDescr(TDMPrincipal& principal, TNovoRelatFinanc& def, int iTipoDespesa, QWidget* parent = nullptr);
    QComboBox *DbCmbCategoria = nullptr, *DbCmbDescricao = nullptr;

public slots:
    void EncheDescricoes();
    void Selecionar();

private:
    TDMPrincipal& m_p;
    TNovoRelatFinanc& m_def;
    int m_iTipo;
};
