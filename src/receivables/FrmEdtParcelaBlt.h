#pragma once
// "PARCELAS DO BOLETO": the instalments of a slip plan, proposed on show and edited in the grid
// ("Parcela", "Bom para", "Valor", "Número Doc."; rows neither added nor removed), with "Total do
// parcelamento:", "Total lançado:" and "Faltando:" (red) kept up to date, "Cancelar" (asks, then
// drops the plan), "Restaurar padrão", "Confirmar" (only when the plan adds up) and "Relançar em X
// dias". No close box: it ends through its buttons. Accepted with the plan stored as group iCodCtr
// (or, with bGravaPlano off, only held in `parcelas` for the opener to store). Rules: TEdtParcelaBlt.
#include "receivables/EdtParcelaBlt.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmEdtParcelaBlt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sNumDoc MEMBER sNumDoc)
    Q_PROPERTY(int iParcelas MEMBER iParcelas)
    Q_PROPERTY(int iCodCtr MEMBER iCodCtr)
    Q_PROPERTY(double dTotal READ total WRITE setTotal)
    Q_PROPERTY(QDate PrimeiraParcela MEMBER PrimeiraParcela)
public:
    explicit TFrmEdtParcelaBlt(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sNumDoc;
    int iParcelas = 0;
    int iCodCtr = -1;
    TCentavos dTotal;
    double total() const { return dTotal.Reais(); }
    void setTotal(double v) { dTotal = TCentavos::DeReais(v); }
    QDate PrimeiraParcela;
    bool bGravaPlano = true;
    QList<TParcelaBoleto> parcelas; // the plan as confirmed

    QTableWidget* GrdParcelas = nullptr;
    QLabel* LblTotal = nullptr;
    QLabel* LblTotalValor = nullptr;
    QLabel* LblLancado = nullptr;
    QLabel* LblLancadoValor = nullptr;
    QLabel* LblFalta = nullptr;
    QLabel* LblFaltaValor = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnRestaurar = nullptr;
    QPushButton* BtnConfirmar = nullptr;
    QPushButton* BtnRelancar = nullptr;

public slots:
    void FormShow();
    void RecalcTotais();
    void BtnCancelarClick();
    void BtnRestaurarClick();
    void BtnConfirmarClick();
    void BtnRelancarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void mostraGrade();
    void celulaAlterada(int linha, int coluna);
    void fecha(int resultado);
    TDMPrincipal& m_p;
    TEdtParcelaBlt m_logica;
    bool m_bPreenchendo = false;
    bool m_bFechando = false;
    bool m_bMostrado = false;
};
