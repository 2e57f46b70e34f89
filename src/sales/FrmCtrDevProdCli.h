#pragma once
// "CONTROLE DE DEVOLUÇÕES - CLIENTES": customer returns by period, customer, product or service
// (rules: TCtrDevProdCli, DevolucaoControle.h), with the selected return's refunds and lines,
// its count and total; a double click reopens a return not concluded; the list, ranking and
// return prints.
#include "sales/DevolucaoControle.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmCtrDevProdCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrDevProdCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrDevProdCli& Logica() { return m_logica; }

    TGrupoPeriodo* GrpPeriodo = nullptr;
    QLabel* LblCliente = nullptr;
    QPushButton* ImgPesqCli = nullptr;
    QPushButton* BtnTodosCli = nullptr;
    QTabWidget* PgcFiltros = nullptr;
    QLineEdit* EdtDesProd = nullptr;
    QLineEdit* EdtCodProd = nullptr;
    QLabel* LblProduto = nullptr;
    QPushButton* ImgPesqProd = nullptr;
    QPushButton* BtnTodosProd = nullptr;
    QLineEdit* EdtDesSv = nullptr;
    QLineEdit* EdtCodSv = nullptr;
    QLabel* LblServico = nullptr;
    QPushButton* ImgPesqSv = nullptr;
    QPushButton* BtnTodosSv = nullptr;
    QTableWidget* GrdDevolucoes = nullptr;
    QTableWidget* GrdPagamentos = nullptr; // "Pagamentos" of the selected return
    QTableWidget* GrdItens = nullptr;      // "Itens" of the selected return
    QLineEdit* EdtQuantidade = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnImprimirRank = nullptr;
    QMenu* PopRank = nullptr;
    QPushButton* BtnReimprimir = nullptr;
    QPushButton* BtnAjuda = nullptr; // help: the step-by-step page and the video lesson

    // The checks before a filter is used: mode "Cadastro" before a text box (a registered filter
    // chosen is reset on Yes), "Avulso" before a finder (a typed text is emptied on Yes). False
    // when the user said No. The service side first clears the product side.
    bool VerificaCampos(const QString& sModo);
    bool VerificaCamposSV(const QString& sModo);

public slots:
    void Filtra();
    void GrdDevolucoesDblClick();
    void BtnImprimirClick();
    void BtnReimprimirClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString periodo() const;
    void mostraDetalhe();
    TDMPrincipal& m_p;
    TCtrDevProdCli m_logica;
    bool m_mostrada = false;
};
