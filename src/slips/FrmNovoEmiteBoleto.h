#pragma once
// "EMISSÃO DE BOLETO": the invoice's amount by slip, under a chosen agreement, in one or more
// instalments ("PARCELAS DO BOLETO" edits two or more). "Gerar Boletos" issues them all or none,
// then offers to print them ("Imprimir") or save their PDF; the invoice receiving window opens it
// by class name for "EMITIR pelo sistema". Rules: TNovoEmiteBoleto.
#include "slips/EmiteBoleto.h"

#include <QDialog>

class QComboBox;
class TEditData;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmNovoEmiteBoleto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bFatura READ fatura WRITE setFatura)
    Q_PROPERTY(int iCodFatura READ codFatura WRITE setCodFatura)
    Q_PROPERTY(int iCodCxa READ codCxa WRITE setCodCxa)
    Q_PROPERTY(int iCodDiaCxa READ codDiaCxa WRITE setCodDiaCxa)
    Q_PROPERTY(int iCodCli READ codCli WRITE setCodCli)
    Q_PROPERTY(double dValor READ valor WRITE setValor)
    Q_PROPERTY(QString sLinha2 READ linha2 WRITE setLinha2)
public:
    explicit TFrmNovoEmiteBoleto(TDMPrincipal& principal, QWidget* parent = nullptr);

    TNovoEmiteBoleto logica;

    QLineEdit *EdtRazSoc = nullptr, *EdtCNPJ = nullptr, *EdtEnd = nullptr, *EdtNum = nullptr, *EdtBai = nullptr;
    QLineEdit *EdtCid = nullptr, *EdtUF = nullptr, *EdtCep = nullptr;
    QComboBox* DbLookSelConfig = nullptr;
    QLabel* LblConfig = nullptr; // the chosen row's bank, agency, account and wallet
    QLineEdit *EdtLinha1 = nullptr, *EdtLinha2 = nullptr, *EdtLinha3 = nullptr, *EdtNumDoc = nullptr;
    TEditData *DatePgt = nullptr, *DateVenc = nullptr;
    QLineEdit *EdtValorBoleto = nullptr, *EdtParcela = nullptr;
    QPushButton *cxButton1 = nullptr, *cxButton2 = nullptr, *cxButton3 = nullptr;
    // the slips issued by the last "Gerar Boletos"
    QStringList emitidos;
    // Answers of the print question and the PDF path in tests (empty: ask).
    QString sCaminhoPDF;

    bool fatura() const { return logica.bFatura; }
    void setFatura(bool b) { logica.bFatura = b; }
    int codFatura() const { return logica.iCodFatura; }
    void setCodFatura(int v) { logica.iCodFatura = v; }
    int codCxa() const { return logica.iCodCxa; }
    void setCodCxa(int v) { logica.iCodCxa = v; }
    int codDiaCxa() const { return logica.iCodDiaCxa; }
    void setCodDiaCxa(int v) { logica.iCodDiaCxa = v; }
    int codCli() const { return logica.iCodCli; }
    void setCodCli(int v);
    double valor() const;
    void setValor(double v);
    QString linha2() const;
    void setLinha2(const QString& v);

public slots:
    void cxButton1Click();
    void cxButton2Click();
    bool cxButton3Click();
    void QryCfgBltAfterScroll();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

protected:
    // The issued slips (emitidos) previewed or saved as PDF, after their questions.
    void imprime();
    TDMPrincipal& m_p;

private:
    void abreConfiguracoes();
    bool m_bPerguntouConfig = false;
};
