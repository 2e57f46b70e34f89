#pragma once
// "RECEBIMENTOS DA OS" (TFrmPgtOs): the receipts of one service order, opened by the order window
// with iCodOS and bAltData (the receipt dates may be changed). The control row's totals, the
// order total in words and "Observações"; the four lists of cash, card, cheque and slip payments
// (TListaPgtOs holds their rules), whose "Baixa" and "Fluxo" cells store the row at once; the
// portfolio group; the parcel dialogs, the reversals, the slips, the receipt's prints and
// "Salvar". Esc in a list drops the row being typed there; Esc elsewhere closes the window, after
// the pending edits were stored (a refused one keeps it open) and the order recalculated.
#include <QDialog>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class TDMPrincipal;
class TDelegadoEscolhaGrade;
class TGradeCadastro;
class TListaPgtOs;
class TModeloCadastro;
class TPgtOs;

class TFrmPgtOs : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(bool bAltData MEMBER bAltData)
public:
    explicit TFrmPgtOs(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPgtOs() override;

    int iCodOS = -1;
    bool bAltData = false;

    // the control row
    QGroupBox* GrpTotais = nullptr;
    QLineEdit* EdtTotOS = nullptr;    // "Total da OS:"
    QLineEdit* EdtTotRec = nullptr;   // "Total Recebido:"
    QLineEdit* EdtDivRst = nullptr;   // "Dívida Restante:"
    QLineEdit* EdtExtenso = nullptr;  // "Valor por extenso:"
    QLineEdit* EdtObs = nullptr;      // "Observações"
    QPushButton* BtnRecibo = nullptr; // "Recibo       "
    QMenu* PopRecibo = nullptr;
    QAction* MnuJatoTinta = nullptr;
    QAction* MnuMatricial = nullptr;
    QAction* MnuCfgMatricial = nullptr;
    QAction* MnuSalvarPdf = nullptr;
    QPushButton* BtnEmail = nullptr;  // "E-mail          "
    QPushButton* BtnSalvar = nullptr; // "Salvar        "

    // the lists
    QGroupBox* GrpDin = nullptr;
    TGradeCadastro* DbGridDin = nullptr;
    QGroupBox* GrpCard = nullptr;
    TGradeCadastro* DbGridCard = nullptr;
    QPushButton* BtnLancCard = nullptr;
    QPushButton* BtnCadCard = nullptr; // "..."
    QGroupBox* GrpChq = nullptr;
    TGradeCadastro* DbGridChq = nullptr;
    QPushButton* BtnLancChq = nullptr;
    QGroupBox* GrpBlt = nullptr;
    TGradeCadastro* DbGridBlt = nullptr;
    QPushButton* BtnLancBlt = nullptr;
    QPushButton* BtnGerarBoleto = nullptr;

    QMenu* PopDin = nullptr;
    QMenu* PopCard = nullptr;
    QMenu* PopChq = nullptr;
    QMenu* PopBlt = nullptr;
    QAction* MnuLancCard = nullptr;    // "Lançar recebimento"
    QAction* MnuImprimeBlt = nullptr;  // "Imprimir / e-mail / PDF "
    QAction* MnuEstornaDin = nullptr;  // "Estornar recebimento" of each list
    QAction* MnuEstornaCard = nullptr;
    QAction* MnuEstornaChq = nullptr;
    QAction* MnuEstornaBlt = nullptr;
    QAction* MnuEstornaTodosDin = nullptr; // "Estornar recebimentos em dinheiro" ...
    QAction* MnuEstornaTodosCard = nullptr;
    QAction* MnuEstornaTodosChq = nullptr;
    QAction* MnuEstornaTodosBlt = nullptr;

    // the portfolio
    QGroupBox* GrpCarteira = nullptr;
    QLineEdit* EdtValCart = nullptr;
    QLabel* ImgPago = nullptr;
    QPushButton* BtnLancCart = nullptr; // "Lançar     "
    QPushButton* BtnEstCart = nullptr;  // "Estornar   "

    TListaPgtOs& Lista(const QString& sTipo);
    TPgtOs& Logica() { return *m_os; }

public slots:
    void FormShow();
    void BtnSalvarClick();
    void BtnLancCardClick();
    void BtnCadCardClick();
    void BtnLancChqClick();
    void BtnLancBltClick();
    void BtnGerarBoletoClick();
    void MnuImprimeBltClick();
    void BtnLancCartClick();
    void BtnEstCartClick();
    void BtnEmailClick();
    void MnuJatoTintaClick();
    void MnuMatricialClick();
    void MnuCfgMatricialClick();
    void MnuSalvarPdfClick();
    // Stores whatever is pending, in the order cash, cheque, card, slip, control row; false when
    // something stays pending.
    bool SalvaPendentes();
    // The totals, the paid picture and the words read again.
    void MostraControle();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TGradeCadastro* criaGrade(QGroupBox* grupo, const char* nome, TListaPgtOs& lista);
    void celulaClicada(TListaPgtOs& lista, TGradeCadastro* grade, const QModelIndex& indice);
    void abreParcela(const QString& sClasse, const QString& sTipo);
    void estornaTodos(const QString& sTipo);
    void estornaAtual(const QString& sTipo);
    void recarregaContas();
    void recarregaCartoes();
    void ajustaSalvar();
    bool obsPendente() const;
    QString nosNumAtual();

    TDMPrincipal& m_p;
    std::unique_ptr<TPgtOs> m_os;
    TListaPgtOs* m_din = nullptr;
    TListaPgtOs* m_card = nullptr;
    TListaPgtOs* m_chq = nullptr;
    TListaPgtOs* m_blt = nullptr;
    QList<TModeloCadastro*> m_modelos;
    QList<TDelegadoEscolhaGrade*> m_contas;  // the account columns
    TDelegadoEscolhaGrade* m_cartoes = nullptr;
    TDelegadoEscolhaGrade* m_bancos = nullptr;
    QString m_obsGravada;
    bool m_mostrado = false;
};
