#pragma once
// "GERADOR SPED FISCAL": the period, the blocks, the profile and the options on screen; the file
// in the preview of "ARQUIVO", the problems in "ERROS && VALIDAÇÕES". The work is TGeradorSped's;
// "Salvar Arquivo" is enabled only while the preview holds a completed run of these settings.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TDMPrincipal;
class TEditData;
class TGeradorSped;

class TFrmSped : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSped(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmSped() override;

    QCheckBox *chkBloco0 = nullptr, *chkblocoC = nullptr, *chkBlocoD = nullptr, *ChkBlocoE = nullptr, *chkBlocoG = nullptr,
              *chkBlocoH = nullptr, *chkBlocoK = nullptr, *chkBloco1 = nullptr, *chkBloco9 = nullptr;
    TEditData *Datapickini = nullptr, *Datapickfim = nullptr;
    QComboBox *CmbBoxMes = nullptr, *cmbPerfil = nullptr, *cmbApuraIPI = nullptr, *cmbMotInventario = nullptr,
              *CmbValor = nullptr;
    QRadioButton *RadOriginal = nullptr, *RadSubstituto = nullptr;
    QCheckBox *chkHsemMov = nullptr, *chkHTodosProd = nullptr, *chkIPIc170 = nullptr;
    QTabWidget* PageControl = nullptr;
    QPlainTextEdit* MemoSped = nullptr;
    QTableView* GridValidacao = nullptr;
    QLabel* lblfazendo = nullptr;
    QPushButton *btnGerar = nullptr, *cxButton1 = nullptr, *cxButton2 = nullptr;

    TGeradorSped& Gerador() { return *m_ger; }
    void CmbBoxMesCloseUp();
    void btnGerarClick();
    // "Salvar Arquivo": the notice, the save dialog, then Salva.
    void cxButton1Click();
    bool Salva(const QString& sCaminho);
    void cxButton2Click();

private:
    void leConfig();
    TDMPrincipal& m_p;
    std::unique_ptr<TGeradorSped> m_ger;
    QStandardItemModel* m_grade = nullptr;
};
