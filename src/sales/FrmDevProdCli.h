#pragma once
// "DEVOLUÇÕES E CANCELAMENTOS": a customer return put together and concluded (rules: TDevolucao,
// Devolucao.h). Opened with iCodDev 0 or less it posts a new return at once; with a stored
// return it shows it, and one in "PAGAMENTO" runs the money part of its conclusion at once and
// closes itself. The origin is chosen in TFrmSelSaidaProd; the finders and dialogs are opened by
// class name.
#include "sales/Devolucao.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmDevProdCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodDev MEMBER iCodDev)
public:
    explicit TFrmDevProdCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodDev = -1;
    TDevolucao& Logica() { return m_logica; }

    QGroupBox* GrpOrigem = nullptr; // "SELECIONE A ORIGEM"
    QLabel* LblNumero = nullptr;
    QLabel* LblTipo = nullptr;
    QLabel* LblCliente = nullptr;
    QLabel* LblData = nullptr;
    QLabel* LblSituacao = nullptr;
    QPushButton* ImgPesqSaiProd = nullptr;
    QTableWidget* GrdOrigem = nullptr;  // "ITENS NA ORIGEM"
    QTableWidget* GrdItemDev = nullptr; // "ITENS DEVOLVIDOS"
    QTableWidget* GrdTroca = nullptr;   // "PRODUTOS INCLUÍDOS"
    QPushButton* btnCancelarVNDOS = nullptr;
    QPushButton* btnIncluirProd = nullptr;
    QPushButton* btnTrocaItem = nullptr;
    QMenu* PopTroca = nullptr;
    QPushButton* btnRemover = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* btnVideoAula = nullptr; // help: the step-by-step pages and the video lesson

    // "Ativa" enables the six action buttons; "Desativar" all but "Cancelar".
    void CtrlBotoes(const QString& sTipo);

public slots:
    void FormShow();
    void ImgPesqSaiProdClick();
    void btnCancelarVNDOSClick();
    void btnIncluirProdClick();
    void ProdutoCadastradoClick();
    void ProdutoAvulsoClick();
    void btnRemoverClick();
    void BtnConcluirClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Without an origin: the question, and the finder on Yes. True when there is one.
    bool temOrigem(const QString& sPergunta);
    void mostra();
    void fim(TDevolucao::TFim f);
    TDMPrincipal& m_p;
    TDevolucao m_logica;
    bool m_mostrada = false;
};
