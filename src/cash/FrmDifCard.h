#pragma once
// "DIFERENÇA DE CAIXA - CARTÃO" (and, through TFrmDifChq, the cheque dialog): the shortage of
// the kind ("DIFERENÇA"), "SOLUÇÃO ADOTADA", the remark, the missing receipts picked from the
// day's payments ("RECEBIMENTOS EM FALTA": "Data", "Bom para", "Valor" and, for cards,
// "Situação" "Localizado" or "Perdido") with "Adicionar", "Remover" and "Comprovante", their
// total ("Total na grade:"), the voucher of the difference and the confirm button. Leaving the
// dialog in any way deletes the rows not confirmed. Rules: TDifCaixa.
#include "cash/DifCaixa.h"
#include "core/FormaPagamento.h"

#include "core/Dinheiro.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TFrmDifCard : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(double dDiferenca READ reaisDiferenca WRITE defineDiferenca)
    Q_PROPERTY(QString sTipoPgt MEMBER sTipoPgt)
    Q_PROPERTY(QString sDesCxa MEMBER sDesCxa)
public:
    explicit TFrmDifCard(TDMPrincipal& principal, QWidget* parent = nullptr, bool bCheque = false);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    TCentavos dDiferenca;
    QString sTipoPgt = Codigo(TFormaPagamento::Cartao);
    QString sDesCxa;
    TCentavos dTotSel;

    QLineEdit* EdtDiferenca = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QTableWidget* GrdPgts = nullptr;
    QLabel* LblTotSel = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnRemover = nullptr;
    QPushButton* BtnComprovanteGrade = nullptr;
    QPushButton* BtnComprovante = nullptr;
    QPushButton* BtnAjustar = nullptr;

public slots:
    void Atualiza();
    void BtnAdicionarClick();
    void BtnRemoverClick();
    void BtnComprovanteGradeClick();
    void BtnComprovanteClick();
    void BtnAjustarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // The difference is set by name in reais and held in cents.
    double reaisDiferenca() const { return dDiferenca.Reais(); }
    void defineDiferenca(double d) { dDiferenca = TCentavos::DeReais(d); }
    TDifCaixa dif();
    TDMPrincipal& m_p;
    bool m_bCheque;
    QList<TLinhaDif> m_linhas;
};
