#pragma once
// "CAIXA": the cash screen. It works on one register and its open day: it lists what the orders,
// counter sales and loose receipts sent to the cash, claims one and makes its invoice, returns
// documents, names a sale's customer, sends documents to the portfolio, opens the deposit,
// voucher, planned-receipt and portfolio-receipt windows, lists the period's invoices and opens
// the bleed, supply and closing windows. The work on the data is TCaixa's (invoicing/Caixa.h); the
// windows it opens are opened by class name, so one not in this program yet gives its notice.
//
// The opener sets the entry fields (properties) before showing it; the start timer chooses the
// register, the day check finds today's day and the entry work then runs.
#include "invoicing/Caixa.h"
#include "context/Janelas.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;

class TFrmCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodvnd MEMBER iCodvnd)
    Q_PROPERTY(int iCodCliCart MEMBER iCodCliCart)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodFatura MEMBER iCodFatura)
    Q_PROPERTY(bool bFaturar MEMBER bFaturar)
    Q_PROPERTY(bool bParaCarteira MEMBER bParaCarteira)
    Q_PROPERTY(bool bSinal MEMBER bSinal)
    Q_PROPERTY(bool bReceberCarteira MEMBER bReceberCarteira)
    Q_PROPERTY(bool bRecebePrevisto MEMBER bRecebePrevisto)
    Q_PROPERTY(bool bAvulsa MEMBER bAvulsa)
    Q_PROPERTY(bool bNovaAvulsa MEMBER bNovaAvulsa)
public:
    explicit TFrmCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCaixa() override;

    TCaixa& Caixa() { return m_caixa; }

    // entry fields
    int iCodOs = -1;
    int iCodvnd = -1;
    int iCodCliCart = -1;
    int iCodCli = -1;
    int iCodFatura = -1;
    bool bFaturar = false;
    bool bParaCarteira = false;
    bool bSinal = false;
    bool bReceberCarteira = false;
    bool bRecebePrevisto = false;
    bool bAvulsa = false;
    bool bNovaAvulsa = false;
    QString sDateAnt; // the period picker's date when it took the focus

    // group "CAIXA"
    QLineEdit* EdtCaixa = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnOperacoes = nullptr; // "Operações de caixa"
    QMenu* PopOperacoes = nullptr;
    QPushButton* BtnConfiguracoes = nullptr;
    // group "OUTRAS FUNÇÕES"
    QPushButton* BtnRecCarteira = nullptr;
    QPushButton* BtnValeCompra = nullptr;
    QPushButton* BtnRecPrevisto = nullptr;
    QPushButton* BtnReceberSinal = nullptr;
    QPushButton* BtnEstornarSinal = nullptr;
    // tab "ENVIADOS AO CAIXA"
    QTabWidget* PgcCaixa = nullptr;
    QTableView* GridEnviados = nullptr;
    QPushButton* BtnDevolver = nullptr;
    QPushButton* BtnDefinirCliente = nullptr;
    QPushButton* BtnFaturar = nullptr;
    QPushButton* BtnEnviarCarteira = nullptr;
    // tab "FATURAS"
    QTableView* GridFaturas = nullptr;
    QDateEdit* EdtDe = nullptr;
    QDateEdit* EdtAte = nullptr;
    QRadioButton* RdbEmitidas = nullptr;
    QRadioButton* RdbPreparadas = nullptr;
    QRadioButton* RdbRecebendo = nullptr;
    QRadioButton* RdbTodas = nullptr;
    QRadioButton* RdbCorrigindo = nullptr;
    QPushButton* BtnProcessar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QTimer* TimerStart = nullptr;   // 1 s, one shot: the register choice
    QTimer* TimerRefresh = nullptr; // 8 s while a register is chosen

    // What other windows call on the open screen: a movement of its register and day, the claim.
    Q_INVOKABLE int GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFaturaMov);
    Q_INVOKABLE bool VerificaStatusEnvio(const QString& sTipo, const QString& sNovoStatus, int iCodPK);

public slots:
    void TimerStartTimer();
    void TimerRefreshTimer();
    // The day check, then the entry work when it found today's day. False without a day.
    bool VerificaDiaMovimento();
    void CriaRecebimentoCarteira(int iCodCliCarteira);
    void ReceberPrevisto(int iCodFaturaPrevisto);
    void FiltraFatura();
    void BtnFaturarClick();
    void BtnDevolverClick();
    void BtnDefinirClienteClick();
    void BtnEnviarCarteiraClick();
    void BtnRecCarteiraClick();
    void BtnValeCompraClick();
    void BtnRecPrevistoClick();
    void BtnReceberSinalClick();
    void BtnEstornarSinalClick();
    void BtnProcessarClick();
    void BtnImprimirClick();
    void BtnVisualizarClick();
    void BtnAlterarClick();
    void Sangria1Click();
    void Suprimento1Click();
    void Fechamento1Click();
    void BtnConfiguracoesClick();
    void EdtDeExit();
    void EdtAteExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void trabalhoEntrada();
    bool temDia(); // the day, or the day check run now
    void abreEnviados();
    void mostraDefinirCliente();
    void mostraPeriodo();
    TEnvioCaixa envioSelecionado();
    int linhaFatura();
    void abreFatura(const Janelas::Propriedades& propriedades);
    int abre(const QString& classe, const Janelas::Propriedades& propriedades = {});

    TDMPrincipal& m_p;
    TCaixa m_caixa;
    bool m_mostrada = false;
};
