#pragma once
// "CADASTRO DE FCP PADRÃO": the standard FCP rate of each state in three grids of nine states
// ("UF", read-only, and "%"), with "Salvar" and "Cancelar" on while a grid has a change. Enter in
// a grid posts that grid. Rules: TFcpPadrao (taxes/TabelasUF.h).
#include "taxes/TabelasUF.h"

#include <QAbstractTableModel>
#include <QDialog>

class QPushButton;
class QTableView;
class TGradeCadastro;

// One grid's rows of a TFcpPadrao.
class TModeloFcp : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloFcp(TFcpPadrao& fcp, int iGrade, QObject* pai);
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    void Recarrega();
    bool submit() override;

signals:
    void Alterado();
    void Submetido();

private:
    TFcpPadrao& m_fcp;
    int m_grade;
};

class TFrmFCPpadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFCPpadrao(TDMPrincipal& principal, QWidget* parent = nullptr);

    TFcpPadrao& Logica() { return m_fcp; }
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid3 = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    TModeloFcp* Modelo(int iGrade) const { return m_modelos[iGrade]; }

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    // Enter in a grid: that grid's change is posted.
    void PostaGrade(int iGrade);
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ajustaBotoes();
    void confirmaEdicao();
    TDMPrincipal& m_p;
    TFcpPadrao m_fcp;
    TModeloFcp* m_modelos[TFcpPadrao::kGrades] = {};
    TGradeCadastro* m_grades[TFcpPadrao::kGrades] = {};
};
