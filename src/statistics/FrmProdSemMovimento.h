#pragma once
// "RELAÇÃO DE PRODUTOS SEM MOVIMENTAÇÃO": the no-movement list (ProdSemMovimento) under its
// filters, loaded only on "Carregar Grade", a title click or a print; its print and PDF
// (TFrmDMProdSemMovimento), CSV, and the inactivation or deletion of every listed product in the
// clean-up window (TFrmVerifProd), always over the list of the last load.
#include "statistics/ProdSemMovimento.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class QToolButton;
class TDMPrincipal;

class TFrmProdSemMovimento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProdSemMovimento(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmProdSemMovimento() override;

    QComboBox *DbLookGrupo = nullptr, *DbLookSubGrupo = nullptr, *DbLookFabricantes = nullptr;
    QRadioButton *RadComeca = nullptr, *RadTem = nullptr, *Raddisp = nullptr, *RadAmbos = nullptr, *Radzero = nullptr;
    QLineEdit* Edtdescr = nullptr;
    QCheckBox* ChkInativ = nullptr;
    QDateEdit* Datapickini = nullptr;
    QLabel* lblTotal = nullptr;
    QTableView* DbgridProd = nullptr;
    QStackedWidget* PnlGrade = nullptr;
    QWidget* Pnlfiltra = nullptr;
    QPushButton *btncarregar = nullptr, *BtnImprimir = nullptr;
    QToolButton* BtnOpcoes = nullptr;
    QMenu *PopImprimir = nullptr, *PopOpcoes = nullptr;

    ProdSemMovimento::TOrdem ordem;

    ProdSemMovimento::TFiltro Filtro() const;
    // The list of the last load: its query (start date bound) and count.
    const RelatEst::TConsulta& Consulta() const { return m_consulta; }
    int Linhas() const;
    bool PainelVisivel() const;

    void Filtra();
    void btncarregarClick();
    void EscondePnl();
    void DbgridProdTitleButtonClick(int iColuna);
    void Imprimir1Click();
    // sCaminho: the path the save dialog would give (empty asks for one).
    void SalvaremPDF1Click(const QString& sCaminho = {});
    void Inativar1Click();
    void Excluir1Click();

private:
    void preencheLista(QComboBox* c, const QList<ProdSemMovimento::TItem>& itens);
    void carregaSubGrupos();
    void verifica(bool bInativa);
    TDMPrincipal& m_p;
    QSqlQueryModel* m_modelo = nullptr;
    RelatEst::TConsulta m_consulta;
    bool m_carregando = false;
};
