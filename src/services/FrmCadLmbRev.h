#pragma once
// "Lembrete de Revisões": the reminder days and the revised flag of one order's product and
// service lines, each line saved as it is changed (TLembreteRevisao). The order window opens it
// with the order's key in iCodOs.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TDMPrincipal;

class TFrmCadLmbRev : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
public:
    explicit TFrmCadLmbRev(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOs = -1;

    QLabel* LblInfo = nullptr;
    QTableWidget* GrdProdutos = nullptr; // "  PRODUTOS DA OS  "
    QTableWidget* GrdServicos = nullptr; // "  SERVIÇOS DA OS  "
    QPushButton* BtnCarregar = nullptr;  // "Carregar valores do cadastro"
    QPushButton* BtnSalvar = nullptr;    // "Salvar"

public slots:
    void Carrega();
    void PerguntaCadastro(); // the registers' days offered when no line has a reminder
    void BtnCarregarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void grava(QTableWidget* grade, QTableWidgetItem* item);

    TDMPrincipal& m_p;
    bool m_carregando = false;
    bool m_mostrado = false;
};
