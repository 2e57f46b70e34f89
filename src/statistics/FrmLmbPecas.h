#pragma once
// " LEMBRETE DE PRODUTOS EM FALTA E ACABANDO" (LmbPecas): the list in red (missing) and blue
// (low), its order and minimum option kept with the window's settings, the product's register on
// a double click (right 20), and the print or PDF through TFrmDMLmbProd.
#include "statistics/RelatEst.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmLmbPecas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLmbPecas(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmLmbPecas() override;

    QComboBox* CmbOrdena = nullptr;
    QCheckBox *ChkMin = nullptr, *ChkAplc = nullptr;
    QTableView* DbGridLmb = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;

    int Linhas() const;
    const RelatEst::TConsulta& Consulta() const { return m_consulta; }
    void Filtra();
    void DbGridLmbDblClick(int iLinha);
    void Imprimir1Click();
    // sCaminho: the file the save dialog would give (empty asks for one).
    void SalvaremPDF1Click(const QString& sCaminho = {});

private:
    TDMPrincipal& m_p;
    QSqlQueryModel* m_modelo = nullptr;
    RelatEst::TConsulta m_consulta;
};
