#pragma once
// "OPÇÕES DE IMPRESSÃO DA VENDA" (or "... DO ORÇAMENTO"): the output window of one counter sale
// or sales quote, opened by the sale and quote windows with iCodVnd once the document is saved.
// The document prints as a report (preview or printer), a PDF or an e-mail with its PDF
// (TFrmDMImpVnd), on a 75, 80 or 89 mm roll printer, or on a Bematech or Daruma thermal printer
// (ImpVndRecibo); its printable remark is edited here under the status guard. The options are
// remembered per installation.
#include <QDialog>
#include <QString>
#include <QVariantMap>

#include <functional>

#include "context/TiposImpressao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDMPrincipal;

class TFrmNovoOptionImpVnd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
public:
    TFrmNovoOptionImpVnd(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodVnd = 0;
    bool bVenda = false;
    bool bReabreVnd = false;
    int iCodCtrImpMP = 0;
    int iPulaLinhas = 3;

    // The file "Salvar em PDF" writes: the save dialog unless replaced (tests). Empty: cancelled.
    std::function<QString(const QString& sSugerido)> EscolheArquivoPDF;

    QTabWidget* cxPageControl1 = nullptr;
    QRadioButton* RadioInteira = nullptr;
    QCheckBox* ChkPre = nullptr;
    QPushButton* btnImptinta = nullptr;
    QRadioButton *Rad75 = nullptr, *Rad80 = nullptr, *Rad89 = nullptr;
    QLineEdit *EdtImpMatricial = nullptr, *EdtPulaLinhas = nullptr, *cmbImpressora = nullptr;
    QPushButton *BtnSelMatricial = nullptr, *cxButton1 = nullptr;
    QRadioButton *RadBema = nullptr, *RadDaruma = nullptr;
    QComboBox* CmbConfigMp = nullptr;
    QPushButton *btncfgMp = nullptr, *btnConfigsMP = nullptr, *cxButton3 = nullptr;
    QLineEdit* edtNumCopys = nullptr;
    QPushButton *btnenviaOs = nullptr, *BitBtn1 = nullptr, *BtnPrepDocDanfe = nullptr, *BtnSalvaPDF = nullptr, *BtnPedido = nullptr;
    QCheckBox *ChkOculta = nullptr, *chkOcultaEnd = nullptr, *chkImpLoc = nullptr, *chkImpObs = nullptr, *chkRecebimentos = nullptr,
              *chkOcultacodProd = nullptr;
    QPlainTextEdit* DbRichObs = nullptr;
    QToolButton* BtnAjuda = nullptr;

    // The document row as last read.
    const QVariantMap& Vnd() const { return m_vnd; }

    void JatoTinta(TtipoRelatorios tipo);
    void CaminhoMatriz();
    void CarregaConfigMP(const QString& sImpressao);
    void CarregaStorage();
    bool PodeAlterarVenda(int iCodVnd);

    void btnImptintaClick() { JatoTinta(TtipoRelatorios::tpImprimir); }
    void BtnSalvaPDFClick() { JatoTinta(TtipoRelatorios::tpGerarPDF); }
    void btnenviaOsClick() { JatoTinta(TtipoRelatorios::tpPorMail); }
    void cxButton1Click();
    void cxButton3Click();
    void BtnSelMatricialClick();
    void ConfiguraBematech();
    // "Preparar doc. NFE/DANFE": the sale's NF-e made, or the one made before opened, in the
    // preparation window.
    void BtnPrepDocDanfeClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void abreVnd();
    // A pending remark edit stored (with the shared transaction's commit).
    void postaObs();
    // The first change of the remark: the status guard, or for a locked document the remark
    // dialog under right 180. False when the change is refused.
    bool editaObs();
    int milimetros() const;
    void emExecucao(QPushButton* botao, const std::function<void()>& f);

    TDMPrincipal& m_p;
    QVariantMap m_vnd;
    bool m_mostrada = false;
    bool m_editandoObs = false;
    bool m_carregando = false;
};
