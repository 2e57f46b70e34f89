#pragma once
// The profit per registered product by first-in-first-out cost (LucroPC): the period, "Calcular"
// with its progress, the list with its four totals, the outputs behind a row, the print
// (TFrmDMImpLucroPc) and CSV. A period other than the one calculated hides the list and resets
// the totals, so that nothing prints or exports what the period does not say.
#include "statistics/LucroPC.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmLucroPC : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLucroPC(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmLucroPC() override;

    TGrupoPeriodo* GrpPeriodo = nullptr;
    QGroupBox *GroupBox2 = nullptr, *GrpProgress = nullptr;
    QLineEdit *lblqtdpc = nullptr, *lblTotLucro = nullptr, *lblTotcompras = nullptr, *lbltotVnd = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* GaugeStep = nullptr;
    QTableView *dbGridLucro = nullptr, *dbGrdInf = nullptr;
    QPushButton *BtnCalcula = nullptr, *BtnImprimir = nullptr, *BtnSalvaEmCSV = nullptr;
    QTextEdit* Memo1 = nullptr;

    const LucroPC::TResultado& Resultado() const { return m_resultado; }
    bool GradeVisivel() const;

    void BtnCalculaClick();
    void BtnImprimirClick();
    // sArquivo: the file the save dialog would give (empty asks for one).
    void BtnSalvaEmCSVClick(const QString& sArquivo = {});
    // The outputs behind the row, in the details grid.
    void MostraDetalhes(int iLinha);

private:
    void Filtra();
    void zeraTotais();
    TDMPrincipal& m_p;
    QStandardItemModel *m_modelo = nullptr, *m_detalhes = nullptr;
    LucroPC::TResultado m_resultado;
    QDate m_de, m_ate; // the period calculated
};
