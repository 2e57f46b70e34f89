#pragma once
// "RECEBIMENTO DA FATURA": invoice receiving. It shows one invoice (header, documents, payments,
// the totals of what is still to be entered and of the change), enters and removes payments,
// defines the change and concludes. The work on the data is TPgtFatura's (invoicing/PgtFatura.h); this
// window lays out its controls, hands the opener's mode fields to it on show and shows which
// buttons its mode allows. The windows it opens (payment dialogs, lists, the change definition)
// are opened by class name, so one not in this program yet gives its notice.
//
// It has no close box: it is left through "Cancelar", "Concluir recebimento" ("Concluir - Fechar"
// without cash), "Fechar" or its closing timer (500 ms, started when there is no invoice to work
// on); Esc and Alt+F4 name the buttons to use and keep it open.
#include "invoicing/PgtFatura.h"

#include <memory>

#include "ui/DialogoTrancado.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;

class TCorrecaoFatura;

class TFrmPgtFatura : public TDialogoTrancado {
    Q_OBJECT
    Q_PROPERTY(int icodFatura MEMBER icodFatura)
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(double dTrocoAnt READ trocoAnt WRITE setTrocoAnt)
    Q_PROPERTY(bool bVisualizar MEMBER bVisualizar)
    Q_PROPERTY(bool bCaixaAuto MEMBER bCaixaAuto)
    Q_PROPERTY(bool bCriaFatura MEMBER bCriaFatura)
    Q_PROPERTY(bool bCriaSinal MEMBER bCriaSinal)
    Q_PROPERTY(bool bSinal MEMBER bSinal)
    Q_PROPERTY(bool bPrevisto MEMBER bPrevisto)
    Q_PROPERTY(bool bPgtDevolucao MEMBER bPgtDevolucao)
    Q_PROPERTY(bool bReabrir MEMBER bReabrir)
    Q_PROPERTY(bool bReabrirCorrige MEMBER bReabrirCorrige)
    Q_PROPERTY(bool bApagarFatura MEMBER bApagarFatura)
    Q_PROPERTY(bool bAvulsa MEMBER bAvulsa)
    Q_PROPERTY(bool bNovaAvulsa MEMBER bNovaAvulsa)
    Q_PROPERTY(bool bConfigParaCorrecao MEMBER bConfigParaCorrecao)
    Q_PROPERTY(bool bPendenteTEF MEMBER bPendenteTEF)
public:
    explicit TFrmPgtFatura(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPgtFatura() override;

    TPgtFatura& Recebimento() { return m_logica; }
    // Correction and reopening of the concluded invoice (invoicing/CorrecaoFatura.h).
    TCorrecaoFatura& Correcao() { return *m_correcao; }

    // ---- mode fields, set by the opener before the window shows ----
    int icodFatura = -1;
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    int iCodPK = -1;
    QString sTipo;
    TCentavos dTrocoAnt;
    double trocoAnt() const { return dTrocoAnt.Reais(); }
    void setTrocoAnt(double v) { dTrocoAnt = TCentavos::DeReais(v); }
    bool bVisualizar = false, bCaixaAuto = false, bCriaFatura = false, bCriaSinal = false, bSinal = false,
         bPrevisto = false, bPgtDevolucao = false, bReabrir = false, bReabrirCorrige = false, bApagarFatura = false,
         bAvulsa = false, bNovaAvulsa = false;
    // The invoice is being corrected: correction mode is set up on show (the invoice window's
    // reopening of an invoice left "CR").
    bool bConfigParaCorrecao = false;
    // Opened at start for a card payment the terminal confirmed after a stop (TFrmTEF).
    bool bPendenteTEF = false;

    // ---- "DADOS DA FATURA" ----
    QGroupBox* GrpFatura = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtData = nullptr;
    QToolButton* BtnMudaData = nullptr;
    QGroupBox* GrpCliente = nullptr; // "DADOS DO CLIENTE", or "DADOS DO SACADO" for a walk-in customer
    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtCnpjCliente = nullptr;
    QPushButton* BtnVerCadastro = nullptr;
    QLabel* LblValeCompra = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnCorrigir = nullptr;
    QPushButton* BtnImprimirFatura = nullptr;
    QPushButton* BtnReabrir = nullptr;
    QLineEdit* EdtAcrescimos = nullptr;
    QPushButton* BtnAcrescimo = nullptr;
    QLineEdit* EdtDescontos = nullptr;
    QPushButton* BtnDesconto = nullptr;
    QLineEdit* EdtSubtotal = nullptr;
    QLineEdit* EdtTotal = nullptr;

    QTabWidget* PgcFatura = nullptr;
    QWidget* TabItens = nullptr;
    QWidget* TabRecebimentos = nullptr;

    // ---- "ITENS DA FATURA" ----
    QTableView* GridItens = nullptr;
    QTableView* GridDet = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QMenu* PopAdicionar = nullptr;
    QAction* CarteiradoCliente1 = nullptr;
    QAction* OSVendaemAberto1 = nullptr;
    QAction* OutraFatura1 = nullptr;
    QAction* EnviadosCaixa1 = nullptr;
    QAction* Avulso1 = nullptr;
    QPushButton* BtnEstornar = nullptr;
    QPushButton* BtnImprimirItens = nullptr;
    QPushButton* BtnFecharItens = nullptr;

    // ---- "RECEBIMENTOS" ----
    QTableView* GridPgt = nullptr;
    QLabel* LblDetPgt = nullptr;     // why the selected payment has no details
    QTableView* GridDetPgt = nullptr; // or its details
    QMenu* PopPgt = nullptr;          // the grid's context menu
    QAction* Removerselecionado1 = nullptr;
    QAction* AlterarObservao1 = nullptr;
    QAction* AlterarBomPara1 = nullptr;
    QAction* AlterarLembrete1 = nullptr;
    QAction* AlterarValor1 = nullptr;
    QAction* AlterarNdocheque1 = nullptr;
    QPushButton* BtnLancar = nullptr;
    QMenu* PopLancar = nullptr;
    QAction* Dinheiro1 = nullptr;
    QAction* Manualmente1 = nullptr;
    QMenu* PopSitef = nullptr;
    QAction* EFCliSitef1 = nullptr;
    QAction* EFCrdito1 = nullptr;
    QAction* EFAdministrativo1 = nullptr;
    QAction* Cheque1 = nullptr;
    QMenu* PopBoleto = nullptr;
    QAction* Emitir1 = nullptr;
    QAction* Registrar1 = nullptr;
    QAction* ValeCompra1 = nullptr;
    QAction* DepsitoDOCTED1 = nullptr;
    QAction* Previsto1 = nullptr;
    QPushButton* BtnRemover = nullptr;
    QMenu* PopRemover = nullptr;
    QAction* Selecionado1 = nullptr;
    QAction* Todosemdinheiro1 = nullptr;
    QAction* Todosemcartao1 = nullptr;
    QAction* Todosemcheque1 = nullptr;
    QAction* TodosemBoleto1 = nullptr;
    QAction* TodosDepDOCTED1 = nullptr;
    QAction* TodosPrevistos1 = nullptr;
    QMenu* PopReabrir = nullptr;
    QAction* ManterpagamentoSINAL1 = nullptr;
    QAction* RemoverpagamentosCorrigir1 = nullptr;
    QLineEdit* EdtTotalFatura = nullptr;
    QPushButton* BtnDetalhesValor = nullptr;
    QGroupBox* PnlDetalhes = nullptr; // "DETALHES"
    QLineEdit* EdtTotProd = nullptr;
    QLineEdit* EdtTotSv = nullptr;
    QPushButton* BtnFechaDetalhes = nullptr;
    QLineEdit* EdtTotalLancado = nullptr;
    QLineEdit* EdtTotalLancar = nullptr;
    QLineEdit* EdtTroco = nullptr;
    QLineEdit* EdtTrocoDefinido = nullptr;
    QPushButton* btnDefineTroco = nullptr;
    QGroupBox* GrpTrocoAnt = nullptr;
    QLineEdit* EdtTrocoAnt = nullptr;
    QPushButton* BtnImprimirRecibo = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnNfce = nullptr;
    QPushButton* BtnSat = nullptr;
    QPushButton* BtnFechar = nullptr;

    QTimer* TimerFecha = nullptr;

public slots:
    void TimerFechaTimer();
    void BtnMudaDataClick();
    void BtnVerCadastroClick();
    void BtnCancelarClick();
    void BtnCorrigirClick();
    void BtnImprimirFaturaClick();
    void BtnReabrirClick();
    void ManterpagamentoSINAL1Click();
    void RemoverpagamentosCorrigir1Click();
    void BtnAcrescimoClick();
    void BtnDescontoClick();
    void BtnAdicionarClick();
    void CarteiradoCliente1Click();
    void OSVendaemAberto1Click();
    void OutraFatura1Click();
    void EnviadosCaixa1Click();
    void Avulso1Click();
    void BtnEstornarClick();
    void BtnImprimirItensClick();
    void BtnLancarClick();
    void Dinheiro1Click();
    void Manualmente1Click();
    void EFCliSitef1Click();
    void EFCrdito1Click();
    void EFAdministrativo1Click();
    void Cheque1Click();
    void Emitir1Click();
    void Registrar1Click();
    void ValeCompra1Click();
    void DepsitoDOCTED1Click();
    void Previsto1Click();
    void BtnRemoverClick();
    void Selecionado1Click();
    void Removerselecionado1Click();
    void AlterarObservao1Click();
    void AlterarBomPara1Click();
    void AlterarLembrete1Click();
    void AlterarValor1Click();
    void AlterarNdocheque1Click();
    void RemoveFormaPgt(const QString& sForma, const QString& sSigla);
    void BtnDetalhesValorClick();
    void BtnFechaDetalhesClick();
    void btnDefineTrocoClick();
    void BtnImprimirReciboClick();
    void BtnConcluirClick();
    // "NFC-e ": the invoice's NFC-e prepared or opened again (TNFCeFatura).
    void BtnPrepDocDanfeClick();
    void btnSATClick();
    void BtnFecharClick();

protected:
    void showEvent(class QShowEvent* e) override;
    void AvisaSaida() override;

private:
    void formShow();
    void mostra();
    void mostraCabecalho();
    void mostraItens();
    void mostraDetalheItem();
    void mostraPagamentos();
    void mostraDetalhePgt();
    void mostraTotais();
    void mostraBotoes();
    int linhaPgt() const;
    int linhaItem() const;
    // After a reopening: the invoice is gone or no longer this one; the window closes shortly.
    void reaberta(bool bReaberta);
    // Runs a logic action under the shared error notice, then shows everything again.
    void executa(const std::function<void()>& acao);
    void fecha(int iResultado);

    TDMPrincipal& m_p;
    TPgtFatura m_logica;
    std::unique_ptr<TCorrecaoFatura> m_correcao;
    QStandardItemModel* m_itens = nullptr;
    QStandardItemModel* m_det = nullptr;
    QStandardItemModel* m_pgt = nullptr;
    QStandardItemModel* m_detPgt = nullptr;
    bool m_mostrada = false;
    bool m_temFatura = false;
};
