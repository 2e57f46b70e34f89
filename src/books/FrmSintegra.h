#pragma once
// "SINTEGRA": the period, the records to write, the convênio, nature and purpose, the contact;
// the records in "ARQUIVO", the problems in "ERROS && VALIDAÇÕES". The work is TGeradorSintegra's;
// "Salvar Arquivo" is enabled only while the buffer holds a completed run of these settings. The
// convênio and the contact are kept between openings.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TDMPrincipal;
class TEditData;
class TGeradorSintegra;

class TFrmSintegra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSintegra(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmSintegra() override;

    TEditData *Datapickini = nullptr, *Datapickfim = nullptr;
    QComboBox *CmbBoxMes = nullptr, *cmbconvenio = nullptr, *cmbnatureza = nullptr, *cmbfinalidade = nullptr;
    QCheckBox *chkReg10 = nullptr, *chkReg50 = nullptr, *chkReg74 = nullptr, *chk74Movimentados = nullptr,
              *chkReg75 = nullptr, *chkReg90 = nullptr;
    QLineEdit *EdtContato = nullptr, *edtTelContato = nullptr;
    QTabWidget* PageControl = nullptr;
    QPlainTextEdit* MemoSintegra = nullptr;
    QTableView* GridValidacao = nullptr;
    QLabel* lblfazendo = nullptr;
    QPushButton *btnGerar = nullptr, *cxButton1 = nullptr;

    TGeradorSintegra& Gerador() { return *m_ger; }
    void btnGerarClick();
    void cxButton1Click();
    bool Salva(const QString& sCaminho);

protected:
    void done(int r) override;

private:
    void leConfig();
    TDMPrincipal& m_p;
    std::unique_ptr<TGeradorSintegra> m_ger;
    QStandardItemModel* m_grade = nullptr;
};
