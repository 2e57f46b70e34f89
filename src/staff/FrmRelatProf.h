/*
 * Declares the dialog that joins the period query, its grids and its printout. The widgets are
 * public and shared by all steps: Filtra writes them and prepara reads some back for the report. A
 * refresh needs iCodFun set first.
 */
#pragma once
// "RELATÓRIO DO PROFISSIONAL" (TFrmRelatProf): one professional's period, everything his pay
// depends on, printed by sections (TFrmDMRelatProf). The work is TRelatProf's.
#include "staff/RelatProf.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TGrupoPeriodo;

class TFrmRelatProf : public QDialog {
    Q_OBJECT
public:
    TFrmRelatProf(TDMPrincipal& principal, QWidget* pai = nullptr);
    TRelatProf Logica;
    // Stays -1 until a professional is chosen; Filtra does nothing while it is zero or less.
    int iCodFun = -1;

    QLineEdit* EdtNome = nullptr;
    QPushButton* imgLocCli = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    // Both labels get the same text from CarregaQuery.
    QLabel *lblSituacoes = nullptr, *lblSituacoes2 = nullptr;
    // The sections printed, kept between runs.
    QCheckBox *ChkDetalhes = nullptr, *ChkComiss = nullptr, *Chkvale = nullptr, *ChkFaltas = nullptr, *Chkbcohoras = nullptr,
              *ChkDivida = nullptr, *ChkvalOS = nullptr, *ChkTotalPc = nullptr, *ChkTotaSv = nullptr, *chkSobreValor = nullptr;
    QLineEdit *edtQtdOs = nullptr, *EdttotalOs = nullptr, *EdtQtdVnd = nullptr, *EdttotalVnd = nullptr, *EdtTotalCms = nullptr,
              *EdtTotalBcoHoras = nullptr, *EdtTotalVale = nullptr, *EdtQtdFalta = nullptr, *EdtDescFalta = nullptr,
              *EdtApagarPeriodoG = nullptr;
    QTableWidget* DbGridCom = nullptr; // "Inc.", "Tipo", "Sobre o Valor de", "Total R$"
    QRadioButton *RadToCms = nullptr, *RadSobreValor = nullptr;
    QCheckBox* ChkIncluiZero = nullptr;
    QTableWidget* DbComiss = nullptr;
    QTableWidget* DbGridVale = nullptr;
    QTableWidget* DbGridFaltas = nullptr;
    QTableWidget* DbGridHoras = nullptr;
    QLineEdit *EdtEmprestado = nullptr, *EdtAPagar = nullptr, *EdtApagarPeriodo = nullptr;
    QTableWidget* DbGridEmprest = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QTimer* TimerSelFun = nullptr;

    // Set to the dialogs by the constructor and replaceable by the owner. The picker returns -1
    // for no choice, the path function an empty string.
    std::function<int()> EscolheProfissional;
    std::function<QString()> PedeCaminhoPDF;

    // The result of the last Filtra, empty after a failed query. The reference sees the next
    // refresh.
    const TRelatProf::TDados& Dados() const { return m_dados; }

public slots:
    void CarregaQuery();
    void Filtra();
    void imgLocCliClick();
    void TimerSelFunTimer();
    void Imprimir1Click();
    void PDF1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    // False means the user was warned and nothing may be printed.
    bool prepara(TFrmDMRelatProf& dm);
    void guarda();
    QList<QObject*> guardados() const;
    TDMPrincipal& m_p;
    TRelatProf::TDados m_dados;
    // Set by the first show, so the picker opens by itself once.
    bool m_bMostrada = false;
    // Set by the first guarda; later calls return at once.
    bool m_bGuardado = false;
};
