#pragma once
// "RELAÇÃO DE ORDENS DE SERVIÇO - SEGURADORA": the orders of the insurer that an insurer receipt
// may take (invoiced or paid, with an insurer share, in no receipt yet), marked by a click on
// their check; "Concluir" puts the marked ones in the receipt and closes with OK. The opener
// sets iCodReceb and iCodSeg. The work is TOsSeguradora's (finance/RecebSeguradora.h).
#include "finance/RecebSeguradora.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;

class TFrmOsSeguradora : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodReceb MEMBER iCodReceb)
    Q_PROPERTY(int iCodSeg MEMBER iCodSeg)
public:
    explicit TFrmOsSeguradora(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodReceb = -1;
    int iCodSeg = -1;
    TOsSeguradora& Logica() { return m_logica; }

    QLineEdit* EdtSeguradora = nullptr;
    QLineEdit* EdtCNPJ = nullptr;
    QLabel* LblAviso = nullptr;       // "Só são exibidas Ordens de Serviço QUITADAS ou FATURADAS"
    QTableView* GridOS = nullptr;
    QPushButton* BtnMarcarTodos = nullptr;
    QPushButton* BtnDesmarcarTodos = nullptr;
    QLabel* LblTotal = nullptr;       // "Total Selecionado R$:"
    QLineEdit* EdtTotalSelecionado = nullptr;
    QPushButton* BtnConcluir = nullptr;

    // The model's check column ("Marcada").
    enum { ColMarcada, ColNumero, ColEntrada, ColVeiculo, ColPlaca, ColApolice, ColSinistro, ColFranquia, ColTotSeg };

public slots:
    void BtnMarcarTodosClick();
    void BtnDesmarcarTodosClick();
    void BtnConcluirClick();
    void MostraTotal();

protected:
    void showEvent(class QShowEvent* e) override;
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    void mostra();
    void marcacaoMudou(QStandardItem* item);
    TDMPrincipal& m_p;
    TOsSeguradora m_logica;
    QStandardItemModel* m_modelo = nullptr;
    bool m_mostrada = false;
};
