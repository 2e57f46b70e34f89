#pragma once
// "FATURA": the invoice form. It assembles one invoice in "PR" (the customer, its documents with
// their details, surcharge, discount, totals, remarks) and hands it to invoice receiving with
// "Receber". It closes only through "Cancelar" (the invoice deleted) or once receiving concluded
// it; its close box and Esc say so. The work on the data is TFatura's (invoicing/Fatura.h); the windows
// it opens (the lists of documents, the surcharge and discount prompt, loose items, receiving, the
// customer register) are opened by class name.
#include "invoicing/Fatura.h"

#include "ui/DialogoTrancado.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

class TFrmFatura : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(int icodCxa MEMBER icodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int iCodCliente MEMBER iCodCliente)
    Q_PROPERTY(bool bPedeItensCarteira MEMBER bPedeItensCarteira)
    Q_PROPERTY(bool bReceberCarteira MEMBER bReceberCarteira)
    Q_PROPERTY(bool bRecebendo MEMBER bRecebendo)
    Q_PROPERTY(bool bCorrigindo MEMBER bCorrigindo)
    Q_PROPERTY(bool bAvulsa MEMBER bAvulsa)
    Q_PROPERTY(bool bNovaAvulsa MEMBER bNovaAvulsa)
    Q_PROPERTY(bool bCaixaAuto MEMBER bCaixaAuto)
public:
    explicit TFrmFatura(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmFatura() override;

    TFatura& Fatura() { return m_fatura; }

    // set by the opener
    int iCodFatura = -1;
    int icodCxa = -1;
    int iCodDiaCxa = -1;
    int iCodCliente = -1;
    bool bPedeItensCarteira = false;
    // With no invoice yet: the invoice of iCodCliente's whole portfolio (RecebeCarteira), or the
    // notice that nothing is left and the window closed.
    bool bReceberCarteira = false;
    bool bRecebendo = false;
    bool bCorrigindo = false;
    bool bAvulsa = false;
    bool bNovaAvulsa = false;
    bool bCaixaAuto = false;

    // controls
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtData = nullptr;
    QGroupBox* GrpSacado = nullptr;
    QLineEdit* EdtNomeSacado = nullptr;
    QLineEdit* EdtCnpjSacado = nullptr;
    QGroupBox* GrpCliente = nullptr;
    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtCnpjCliente = nullptr;
    QPushButton* BtnVerCadastro = nullptr;
    QTableView* GridItens = nullptr;
    QTableView* GridDet = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QMenu* PopAdicionar = nullptr;
    QAction* EnviadosCaixa1 = nullptr;
    QAction* CarteiraCliente1 = nullptr;
    QAction* ItemAvulso1 = nullptr;
    QPushButton* BtnRemover = nullptr;
    QPushButton* BtnImprimirItens = nullptr;
    QLineEdit* EdtDescontos = nullptr;
    QPushButton* BtnDesconto = nullptr;
    QLineEdit* EdtAcrescimos = nullptr;
    QPushButton* BtnAcrescimo = nullptr;
    QLineEdit* EdtSubtotal = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* btnConcluir = nullptr; // "Receber"
    QPushButton* BtnCancelar = nullptr;
    QTimer* TimerAbre = nullptr;

public slots:
    void TimerAbreTimer();
    void BtnAdicionarClick();
    void EnviadosCaixa1Click();
    void CarteiraCliente1Click();
    void ItemAvulso1Click();
    void BtnRemoverClick();
    void BtnImprimirItensClick();
    void BtnAcrescimoClick();
    void BtnDescontoClick();
    void BtnVerCadastroClick();
    void GridItensClick(const class QModelIndex& i);
    void btnConcluirClick();
    void BtnCancelarClick();

protected:
    void showEvent(class QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void mostra();
    void mostraDetalhe(int iLinha);
    void adicionaDocumentos(bool bCarteira);
    void salvaEdicoes();
    void fecha();

    TDMPrincipal& m_p;
    TFatura m_fatura;
    QStandardItemModel* m_itens = nullptr;
    QStandardItemModel* m_det = nullptr;
    bool m_mostrada = false;
};
