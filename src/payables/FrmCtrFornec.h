#pragma once
// The supplier controls of the launcher's "Fornecedores" menu: TFrmCtrPgtFornec ("CONTROLE DE
// PAGAMENTOS AO FORNECEDOR"), TFrmCtrComprasFornec ("CONTROLE DE COMPRAS NOS FORNECEDORES") and
// TFrmCtrCredFornec ("CONTROLE DE CRÉDITOS COM FORNECEDORES"), and the dialog that creates a
// credit, TFrmCriaCredFornec ("CRÉDITO COM FORNECEDOR"). Their work is CtrFornec.h's; the windows
// lay out the filters, show the lists and open the payment window and the pickers.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TCtrComprasFornec;
class TCtrCredFornec;
class TCtrPgtFornec;
class TDMPrincipal;
class TGrupoPeriodo;

// The group "FORNECEDOR" the three share: the name ("TODOS" for all), the picker and "Todos";
// `mudou` runs after each choice.
struct TGrupoFornecedorCtr {
    TGrupoFornecedorCtr(TDMPrincipal& principal, QWidget* pai);
    class QGroupBox* Grupo = nullptr;
    QLineEdit* EdtFornec = nullptr;
    QPushButton* BtnPesqFornec = nullptr;
    QPushButton* BtnTodos = nullptr;
    int iCodFor = 0;
    std::function<void()> mudou;
    // The supplier picker; true when a supplier was chosen.
    bool Escolhe();
    void Define(int iCodFornec);

private:
    TDMPrincipal& m_p;
};

// What the three lists share: the period group, the supplier group, and the first show (the
// server's month, all suppliers, the list).
class TFrmCtrFornecBase : public QDialog {
    Q_OBJECT
public:
    TGrupoPeriodo* Periodo = nullptr;
    std::unique_ptr<TGrupoFornecedorCtr> Fornecedor;

public slots:
    virtual void Filtra() = 0;

protected:
    TFrmCtrFornecBase(TDMPrincipal& principal, QWidget* parent, bool bSemPeriodo);
    ~TFrmCtrFornecBase() override;
    void showEvent(QShowEvent* e) override;
    // The group "FILTRO": the supplier group and three radio buttons (name and text), the last
    // one checked; and a group "TOTAL SELECIONADO" over a read-only money box.
    class QGroupBox* grupoFiltro(const QList<QPair<const char*, QString>>& radios, QList<QRadioButton*>& criados);
    class QGroupBox* grupoTotal(const char* nome, QLineEdit*& total);
    TDMPrincipal& m_p;

private:
    bool m_bAberta = false;
};

class TFrmCtrPgtFornec : public TFrmCtrFornecBase {
    Q_OBJECT
public:
    explicit TFrmCtrPgtFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrPgtFornec() override;
    TCtrPgtFornec& Controle() { return *m_ctr; }

    QRadioButton *RadFaturada = nullptr, *RadQuitada = nullptr, *RadAmbos = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QTableWidget* GrdPagamentos = nullptr;
    QTableWidget* GrdEntradas = nullptr; // the entries of the current payment
    QTableWidget* GrdPartes = nullptr;   // its parts

public slots:
    void Filtra() override;
    // A double click: the payment window for the current payment, then the list again.
    void AbrePagamento();

private:
    void mostraDetalhe();
    std::unique_ptr<TCtrPgtFornec> m_ctr;
};

class TFrmCtrComprasFornec : public TFrmCtrFornecBase {
    Q_OBJECT
public:
    explicit TFrmCtrComprasFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrComprasFornec() override;
    TCtrComprasFornec& Controle() { return *m_ctr; }

    QCheckBox* chkSemFiltro = nullptr;
    QCheckBox *chkTodos = nullptr, *chkEmAberto = nullptr, *chkQuitada = nullptr, *chkFaturadas = nullptr, *chkContas = nullptr;
    QLineEdit* EdtpesqNf = nullptr;
    QLineEdit *EdtSelecionado = nullptr, *EdtCreditos = nullptr, *EdtPendente = nullptr, *EdtApagar = nullptr;
    QPushButton *BtnPagar = nullptr, *BtnCredito = nullptr, *BtnMarcarTodas = nullptr, *BtnDesmarcarTodas = nullptr;
    QTableWidget* dbgridNF = nullptr;
    QTableWidget* GrdPartes = nullptr; // the parts paying the current entry

public slots:
    void Filtra() override;
    void BtnPagarClick();
    void BtnCreditoClick();
    // "Alterar situação para" on the current row.
    void AlteraSituacao(bool bContaAPagar);
    void AbrePagamento();

private:
    void leCaixas();
    void mostraCaixas();
    void mostraPartes();
    std::unique_ptr<TCtrComprasFornec> m_ctr;
};

class TFrmCtrCredFornec : public TFrmCtrFornecBase {
    Q_OBJECT
public:
    explicit TFrmCtrCredFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrCredFornec() override;
    TCtrCredFornec& Controle() { return *m_ctr; }

    QRadioButton *RadData = nullptr, *RadBomPara = nullptr;
    QRadioButton *RadDisp = nullptr, *RadUti = nullptr, *RadAmbos = nullptr;
    QLineEdit* EdtTot = nullptr;
    QPushButton *BtnApagar = nullptr, *BtnCredito = nullptr;
    QTableWidget* GrdCreditos = nullptr;

public slots:
    void Filtra() override;
    void BtnApagarClick();
    void BtnCreditoClick();

private:
    std::unique_ptr<TCtrCredFornec> m_ctr;
};

class TFrmCriaCredFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodFor MEMBER iCodFor)
public:
    explicit TFrmCriaCredFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodFor = -1;
    QLineEdit *EdtCodigo = nullptr, *EdtFornecedor = nullptr, *EdtCnpj = nullptr;
    QPushButton* BtnPesqFornec = nullptr;
    QLineEdit* EdtValor = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* BtnCriar = nullptr;

public slots:
    void BtnCriarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leFornecedor();
    TDMPrincipal& m_p;
};
