#pragma once
// The twin entry windows over one finance entry: TFrmDespesa "SAÍDA" and TFrmReceita "ENTRADA".
// Their work is TContaFinanceira's; the window lays out the controls, fills the lists, moves
// the controls' values into the entry and back, and opens the pickers.
#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class TEditData;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TContaFinanceira;
class TDMPrincipal;
enum class TLadoConta;
enum class TTipoClassificacao;

class TFrmDespesa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iTipoDespesa MEMBER iTipoDespesa)
    Q_PROPERTY(int iCodConta MEMBER iCodConta)
    Q_PROPERTY(int icodReco MEMBER icodReco)
    Q_PROPERTY(int iCodReco MEMBER icodReco)
    Q_PROPERTY(int iCodEntrada MEMBER iCodEntrada)
    Q_PROPERTY(double dValorNF MEMBER dValorNF)
    Q_PROPERTY(int iCodRecebSeg MEMBER iCodRecebSeg)
    Q_PROPERTY(int iCodSegSel MEMBER iCodSegSel)
    Q_PROPERTY(double dValorRecebSeg MEMBER dValorRecebSeg)
public:
    explicit TFrmDespesa(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmDespesa() override;

    int iTipoDespesa = 2;
    int iCodConta = -1;
    int icodReco = 0;
    int iCodEntrada = -1;
    double dValorNF = 0;
    int iCodRecebSeg = -1;
    int iCodSegSel = -1;
    double dValorRecebSeg = 0;

    TContaFinanceira& Conta() { return *m_conta; }

    // Picked from the calendar or typed whole ("ddmmaaaa", "dd/mm/aa" ...).
    TEditData* EdtVencimento = nullptr;
    TEditData* EdtPagoEm = nullptr;
    QLineEdit* EdtCadastro = nullptr;
    QLineEdit* EdtValor = nullptr;
    QCheckBox* ChkPago = nullptr;
    QLineEdit* EdtValorPago = nullptr;
    QLineEdit* EdtJuros = nullptr;
    QLineEdit* EdtDescontos = nullptr;
    QComboBox* CmbMeio = nullptr;
    QComboBox* CmbBancoCta = nullptr;
    QComboBox* CmbTipo = nullptr;
    QComboBox* CmbCategoria = nullptr;
    QComboBox* CmbDescricao = nullptr;
    QPushButton* BtnSelCategoria = nullptr;
    QPushButton* BtnSelDescricao = nullptr;
    QPushButton* BtnSelOrigDest = nullptr;
    QLineEdit* EdtNumDoc = nullptr;
    QComboBox* CmbTipoOrig = nullptr;
    QStackedWidget* PnlPagoA = nullptr;
    QLineEdit* EdtPagoA = nullptr;
    QPushButton* BtnPesqPagoA = nullptr;
    QComboBox* CmbOrigDest = nullptr;
    QComboBox* CmbBcoOrig = nullptr;
    QPlainTextEdit* MemHistorico = nullptr;
    QGroupBox* GrpRecorrencia = nullptr;
    QComboBox* CmbRecorrencia = nullptr;
    QComboBox* CmbTemFim = nullptr;
    QLineEdit* EdtQtdParcelas = nullptr;
    QLabel* LblSugestao = nullptr;
    QPushButton* BtnUsar = nullptr;
    QLabel* LblParcela = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnSalvarNovo = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnExcluir = nullptr;

public slots:
    void BtnSalvarClick(bool bFecha = true);
    void BtnExcluirClick();
    void ChkPagoClick();
    void BtnPesqPagoAClick();
    // The category, description or free origin picker; the lists refilled and its choice taken.
    void AbreSeletor(TTipoClassificacao tipo);

protected:
    TFrmDespesa(TDMPrincipal& principal, TLadoConta lado, QWidget* parent);
    void showEvent(QShowEvent* e) override;

private:
    void monta();
    void abre();
    void carregaListas();
    void carregaDescricoes();
    void mostra();
    void le();
    void verificaPagoA();
    QString texto(const char* sSaida, const char* sEntrada) const;

    TDMPrincipal& m_p;
    std::unique_ptr<TContaFinanceira> m_conta;
    bool m_bCarregando = false;
    bool m_bAberta = false;
};

class TFrmReceita : public TFrmDespesa {
    Q_OBJECT
public:
    explicit TFrmReceita(TDMPrincipal& principal, QWidget* parent = nullptr);
};
