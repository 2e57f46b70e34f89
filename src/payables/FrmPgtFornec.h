#pragma once
// "PAGAMENTO DE FORNECEDOR": the supplier, the entries being paid, the parts and the totals of
// one supplier payment (TPgtFornec does the work), and the part dialogs it opens: the single
// value ones (TFrmLancDinFornec, TFrmLancDebitoFornec, TFrmLancCreditoFornec,
// TFrmLancDepDocTedFornec), the splits into slips or own cheques (TFrmLancBltFornec,
// TFrmParcelaChqFornec), the supplier credits (TFrmUtiCredFornec) and the open entries
// (TFrmSelEntradas).
#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QMenu;
class QTableWidget;
class TDMPrincipal;
class TPgtFornec;

class TFrmPgtFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPgt MEMBER iCodPgt)
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
    Q_PROPERTY(QString sEntradas MEMBER sEntradas)
public:
    explicit TFrmPgtFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPgtFornec() override;

    int iCodPgt = -1;
    int iCodFor = -1;
    QString sEntradas;
    TPgtFornec& Pagamento() { return *m_pgt; }

    QLineEdit *EdtCodigo = nullptr, *EdtFornecedor = nullptr, *EdtFantasia = nullptr, *EdtCnpj = nullptr;
    QTableWidget* GrdEntradas = nullptr;
    QTableWidget* GrdPartes = nullptr;
    QLineEdit *EdtSendoPago = nullptr, *EdtDesconto = nullptr, *EdtAcrescimo = nullptr, *EdtAPagar = nullptr, *EdtLancado = nullptr,
              *EdtRestante = nullptr;
    QPushButton *BtnAddEntrada = nullptr, *BtnRemEntrada = nullptr, *BtnAddParte = nullptr, *BtnRemParte = nullptr;
    QPushButton *BtnDesconto = nullptr, *BtnAcrescimo = nullptr, *BtnConcluir = nullptr, *BtnCancelar = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnSalvarPDF = nullptr;
    QMenu* PopPartes = nullptr; // the parts grid's right-click menu

    // The parts menu's changes of the selected part, each asking its new value.
    void AlteraValorClick();
    void AlteraDataClick(bool bLembrete);
    void AlteraNumeroClick();
    void AlteraBancoContaClick();

    // Opens a part dialog by class name with the payment and the debt proposed; then reads again.
    void AbreParte(const QString& sClasse);
    void Mostra();

public slots:
    void BtnConcluirClick();
    void BtnCancelarClick();
    void BtnImprimirClick();
    void BtnSalvarPDFClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // The print module with the six figures as the window shows them now.
    void preparaImpressao(class TFrmDMImpPgtFornec& modulo) const;
    TDMPrincipal& m_p;
    std::unique_ptr<TPgtFornec> m_pgt;
    bool m_bAberta = false;
    bool m_bFecha = false;
};

// The single-value part dialogs: "Valor pago:", "Data pagamento:", the account (not for the
// credit card), and for the deposit "Bom para:" and "Lembrete:".
class TFrmLancUnicaFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPgtFornec MEMBER iCodPgtFornec)
    Q_PROPERTY(double dValorSugest MEMBER dValorSugest)
public:
    TFrmLancUnicaFornec(TDMPrincipal& principal, const QString& sForma, QWidget* parent);
    int iCodPgtFornec = -1;
    double dValorSugest = 0;
    QString sForma;
    QLineEdit* EdtValor = nullptr;
    QDateEdit* EdtData = nullptr;
    class QComboBox* CmbConta = nullptr;
    QDateEdit* EdtBomPara = nullptr;
    QCheckBox* ChkLembrete = nullptr;
    QDateEdit* EdtLembrete = nullptr;
    QPushButton* BtnLancar = nullptr;
public slots:
    void BtnLancarClick();
protected:
    void showEvent(QShowEvent* e) override;
private:
    TDMPrincipal& m_p;
};

class TFrmLancDinFornec : public TFrmLancUnicaFornec {
    Q_OBJECT
public:
    explicit TFrmLancDinFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmLancDebitoFornec : public TFrmLancUnicaFornec {
    Q_OBJECT
public:
    explicit TFrmLancDebitoFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmLancCreditoFornec : public TFrmLancUnicaFornec {
    Q_OBJECT
public:
    explicit TFrmLancCreditoFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
};
class TFrmLancDepDocTedFornec : public TFrmLancUnicaFornec {
    Q_OBJECT
public:
    explicit TFrmLancDepDocTedFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
};

// The splits: slips ("BLT") and own cheques ("CHQ").
class TFrmLancBltFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPgtFornec MEMBER iCodPgtFornec)
    Q_PROPERTY(double dValorSugest MEMBER dValorSugest)
    Q_PROPERTY(double dTotal MEMBER dValorSugest)
public:
    explicit TFrmLancBltFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodPgtFornec = -1;
    double dValorSugest = 0;
    QLineEdit *EdtParcelas = nullptr, *EdtTotal = nullptr, *EdtNumero = nullptr, *EdtBanco = nullptr, *EdtAgencia = nullptr;
    QDateEdit *EdtData = nullptr, *EdtBomPara = nullptr, *EdtLembrete = nullptr;
    QCheckBox *ChkFluxo = nullptr, *ChkLembrete = nullptr;
    class QComboBox* CmbConta = nullptr;
    QPushButton* BtnLancar = nullptr;
public slots:
    void BtnLancarClick();
protected:
    TFrmLancBltFornec(TDMPrincipal& principal, bool bCheque, QWidget* parent);
    void showEvent(QShowEvent* e) override;
private:
    TDMPrincipal& m_p;
    bool m_bCheque = false;
};
class TFrmParcelaChqFornec : public TFrmLancBltFornec {
    Q_OBJECT
public:
    explicit TFrmParcelaChqFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
};

// "UTILIZAR CRÉDITOS": the supplier's available credits; "Utilizar" takes the current one whole.
class TFrmUtiCredFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPgtFornec MEMBER iCodPgtFornec)
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
public:
    explicit TFrmUtiCredFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodPgtFornec = -1;
    int iCodFor = -1;
    QTableWidget* GrdCreditos = nullptr;
    QPushButton* BtnUtilizar = nullptr;
public slots:
    void BtnUtilizarClick();
protected:
    void showEvent(QShowEvent* e) override;
private:
    QList<int> m_chaves;
    TDMPrincipal& m_p;
};

// "SELECIONAR ENTRADAS": the supplier's entries "EM ABERTO"; the marked ones go back in
// TDMPrincipal::sEntradasSel ("12;15;").
class TFrmSelEntradas : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodfor MEMBER iCodfor)
    Q_PROPERTY(QString sEntradasSel MEMBER sEntradasSel)
public:
    explicit TFrmSelEntradas(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodfor = -1;
    QString sEntradasSel;
    QTableWidget* GrdEntradas = nullptr;
    QPushButton* BtnAdicionar = nullptr;
public slots:
    void BtnAdicionarClick();
protected:
    void showEvent(QShowEvent* e) override;
private:
    QList<int> m_chaves;
    TDMPrincipal& m_p;
};
