#pragma once
// What the windows of the card, cheque and bank-slip receipts share: the options their openers set
// (the invoice mode of invoice receiving, or a service order), the parcel fields ("Nº de parcelas:"
// "1", "Valor a ser parcelado:" where only the comma is a decimal separator and a typed "." is
// ignored, "Lançar no fluxo" checked, the receipt date shown only with bAltData, else the server's)
// and "F2 - Lançar parcelas" (also F2), off while a launch runs.
#include "receivables/Parcelamento.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboAoAbrir;
class TDMPrincipal;
class TEditData;

class TFrmParcelamento : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bFatura MEMBER bFatura)
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(double dTotal READ total WRITE setTotal)
    Q_PROPERTY(bool bAltData MEMBER bAltData)
public:
    TFrmParcelamento(TDMPrincipal& principal, QWidget* parent, const char* sNome, const QString& sTitulo);

    bool bFatura = false;
    int iCodOs = -1;
    int iCodFatura = -1;
    int iCodCli = -1;
    int iCodDiaCxa = -1;
    int iCodCxa = -1;
    TCentavos dTotal; // what is owed; the amount written once launched
    double total() const { return dTotal.Reais(); }
    void setTotal(double v) { dTotal = TCentavos::DeReais(v); }
    bool bAltData = true;
    int iParcelasLancadas = 0;

    QLabel* LblNumParc = nullptr;
    QLineEdit* EdtNumParc = nullptr;
    QLabel* LblTotal = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QCheckBox* ChkFlx = nullptr;
    QLabel* LblData = nullptr;
    TEditData* DatepickData = nullptr;
    QPushButton* BtnLanc = nullptr;

public slots:
    void BtnLancClick();
    // On show: the amounts and dates of the kind, and the focus on its first field.
    virtual void FormShow() = 0;

protected:
    void showEvent(QShowEvent* e) override;
    TModoParcela Modo() const;
    // The launch: true when the rows were written (the window then closes accepted).
    virtual bool lanca() = 0;
    // On show: the amount owed (sFormato), both dates today, the receipt date per bAltData.
    void mostraInicio(const QString& sFormato, TEditData* bomPara);
    // The focus on the field refused (the first of the list when none matches).
    static void focaRecusa(Parcelamento::TCampo campo, const QList<QPair<Parcelamento::TCampo, QWidget*>>& campos);
    // The window of two groups, the document's and the parcels' (count, amount, flow, receipt
    // date, the first good-for date), over the launch button; the parcels' grid, for more rows.
    QGridLayout* disposicao(QWidget* documento, QWidget* parcelamento, QLabel* lblBom, TEditData* bomPara);
    static QPushButton* reticencias(QWidget* pai, const char* nome); // "..."
    // The list read again, the typed text kept.
    void recarrega(TComboAoAbrir* cmb, const std::function<QStringList()>& itens);
    TDMPrincipal& m_p;
};
