#pragma once
// "RECEBIMENTO DA SEGURADORA": one insurer receipt. The opener sets iCodSeg (the insurer),
// iCodReceb (the receipt; below 1 for a new one, which the window makes and keeps there),
// iCodOSPagar (an order to put in the new receipt at once; -1 none) and dValorOS (that order's
// insurer share). The groups: the insurer, the orders ("Adicionar" opens TFrmOsSeguradora,
// "Remover"), the income entries (TFrmReceita by class name) and the totals with their "+"
// for the discount and the addition. It closes only through "Concluir Recebimento" or
// "Cancelar Recebimento"; its close box and Esc say so. The work is TRecebSeguradora's
// (finance/RecebSeguradora.h); printing is TFrmDMRecebSeguradora's.
#include "finance/RecebSeguradora.h"

#include "ui/DialogoTrancado.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmRecebSeguradora : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodSeg MEMBER iCodSeg)
    Q_PROPERTY(int iCodReceb MEMBER iCodReceb)
    Q_PROPERTY(int iCodOSPagar MEMBER iCodOSPagar)
    Q_PROPERTY(double dValorOS READ valorOS WRITE setValorOS)
    Q_PROPERTY(double dTotal READ total WRITE setTotal)
    Q_PROPERTY(double dRestante READ restante WRITE setRestante)
public:
    explicit TFrmRecebSeguradora(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodSeg = -1;
    int iCodReceb = -1;
    int iCodOSPagar = -1;
    TCentavos dValorOS;
    TCentavos dTotal;
    TCentavos dRestante;
    double valorOS() const { return dValorOS.Reais(); }
    void setValorOS(double v) { dValorOS = TCentavos::DeReais(v); }
    double total() const { return dTotal.Reais(); }
    void setTotal(double v) { dTotal = TCentavos::DeReais(v); }
    double restante() const { return dRestante.Reais(); }
    void setRestante(double v) { dRestante = TCentavos::DeReais(v); }

    TRecebSeguradora& Recebimento() { return m_receb; }

    // "DADOS DA SEGURADORA"
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtSeguradora = nullptr;
    QLineEdit* EdtCNPJ = nullptr;
    // "ORDENS DE SERVIÇO"
    QTableView* GridOS = nullptr;
    QPushButton* BtnAdicionarOS = nullptr;
    QPushButton* BtnRemoverOS = nullptr;
    // "FORMAS DE RECEBIMENTO"
    QTableView* GridRecebimentos = nullptr;
    QPushButton* BtnAdicionarReceb = nullptr;
    QPushButton* BtnRemoverReceb = nullptr;
    QPushButton* BtnAlterarReceb = nullptr;
    // "TOTAIS"
    QLineEdit* EdtOSSendoReceb = nullptr;
    QLineEdit* EdtDesconto = nullptr;
    QPushButton* BtnDesconto = nullptr;
    QLineEdit* EdtAcrescimo = nullptr;
    QPushButton* BtnAcrescimo = nullptr;
    QLineEdit* EdtReceber = nullptr;
    QLineEdit* EdtLancado = nullptr;
    QLineEdit* EdtRestante = nullptr;
    // below
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* SalvarPDF1 = nullptr;
    QPushButton* BtnInstrucoes = nullptr;

public slots:
    void BtnAdicionarOSClick();
    void BtnRemoverOSClick();
    void BtnAdicionarRecebClick();
    void BtnRemoverRecebClick();
    void BtnAlterarRecebClick();
    void BtnDescontoClick();
    void BtnAcrescimoClick();
    void BtnConcluirClick();
    void BtnCancelarClick();
    void Imprimir1Click();
    void SalvarPDF1Click();

protected:
    void showEvent(class QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void mostra();
    void mostraTotais();
    int linha(QTableView* grade) const;
    void fecha(bool bOk);
    // The report module filled with what the window shows.
    void preparaImpressao(class TFrmDMRecebSeguradora& modulo) const;

    TDMPrincipal& m_p;
    TRecebSeguradora m_receb;
    QStandardItemModel* m_ordens = nullptr;
    QStandardItemModel* m_entradas = nullptr;
    bool m_mostrada = false;
};
