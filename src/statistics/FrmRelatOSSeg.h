#pragma once
// "RELATÓRIO DE OS x SEGURADORA" (RelatOSSeg): the insurer, situation and period, the orders with
// their totals (the sums of the orders listed), the selected order's lines charged to the
// insurer, the print and PDF (TFrmDMCtrOSseg) and CSV.
#include "statistics/RelatOSSeg.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;
class TFrmDMCtrOSseg;
class TGrupoPeriodo;

class TFrmRelatOSSeg : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatOSSeg(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmRelatOSSeg() override;

    QLineEdit* EdtSeguradora = nullptr;
    QPushButton *ImgSeg = nullptr, *BtnTodos = nullptr, *BtnImprimir = nullptr, *BtnCSV = nullptr;
    QComboBox* CmbSituacao = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QRadioButton *RadEntrada = nullptr, *RadSaida = nullptr;
    QCheckBox *ChkPc = nullptr, *ChkSv = nullptr;
    QTableView *DbGridOS = nullptr, *DbGridPeca = nullptr, *DbGridSv = nullptr;
    QLineEdit *EdtQtdOs = nullptr, *EdtTotpc = nullptr, *EdtTotServ = nullptr, *EdtSubTot = nullptr, *EdtDesc = nullptr,
              *EdtTotGeral = nullptr, *EdtTotFranquia = nullptr, *EdtTotSeguradora = nullptr;

    int iCodSeg = 0;
    RelatOSSeg::TOrdem ordem = RelatOSSeg::TOrdem::Entrada;

    RelatOSSeg::TFiltro Filtro() const;
    int Linhas() const;
    void Filtra();
    // The insurer chosen (0: every one).
    void EscolheSeguradora(int iCod);
    void DbGridOSTitleButtonClick(int iColuna);
    void MostraLinhas(int iLinha);
    // The module filled for printing; null (after the notice) when the list is empty.
    std::unique_ptr<TFrmDMCtrOSseg> Prepara();
    void Imprimir1Click();
    void Salvarempdf1Click(const QString& sCaminho = {});

private:
    TDMPrincipal& m_p;
    QSqlQueryModel *m_modelo = nullptr, *m_pecas = nullptr, *m_servicos = nullptr;
    RelatEst::TConsulta m_consulta;
};
