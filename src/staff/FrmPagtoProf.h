#pragma once
// "PAGAMENTO DE PROFISSIONAL" (TFrmPagtoProf): the professional, the month's payment being built
// and posted, and the history of his posted payments. The work is TPagtoProf's.
#include "staff/Emprestimos.h"
#include "staff/PagtoProf.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QMenu;

class TFrmDmPagtoProf;

class TFrmPagtoProf : public QDialog {
    Q_OBJECT
public:
    TFrmPagtoProf(TDMPrincipal& principal, QWidget* pai = nullptr);
    TPagtoProf Logica;

    QLabel *LblCodigo = nullptr, *LblNome = nullptr, *LblApelido = nullptr, *LblCpf = nullptr;
    QPushButton* Image2 = nullptr; // opens the picker again
    QTabWidget* Abas = nullptr;
    QComboBox* CmbBoxMes = nullptr;
    QSpinBox* SpinAno = nullptr;
    QToolButton* BtnNovo = nullptr;
    QMenu* PopNovo = nullptr;
    QLineEdit* EdtHolerite = nullptr;
    QPushButton* btnAddLanc = nullptr;
    QTableWidget* wwDBGrid1 = nullptr; // "Lançamento", "Tipo", "Valor R$"
    QLabel *LblProventos = nullptr, *LblDescontos = nullptr, *LblLiquido = nullptr;
    QDateEdit* DatePickPagar = nullptr;
    QLabel* lblBcoCta = nullptr;
    QToolButton* BtnSelBco = nullptr;
    QMenu* PopBcoCta = nullptr;
    QComboBox* CmbMeioPgt = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* btnlancPgt = nullptr;
    QPushButton* btnCancelar = nullptr;
    QTableWidget* GrdHistorico = nullptr; // "Data", "Descrição", "Total R$", "Observações"
    QTableWidget* GrdHistLanc = nullptr;  // the selected payment's entries
    QPushButton* BtnApagarHist = nullptr;
    QPushButton* BtnImprimirHist = nullptr;
    QTimer* TimerAbre = nullptr;
    // "EMPRÉSTIMO"
    TEmprestimos Emprestimos;
    QLabel* LblAtencao = nullptr; // "ATENÇÃO - Esse profissional possui empréstimos ativos."
    QComboBox* CmbFiltro = nullptr; // "Todos", "Ativo", "Finalizado"
    QTableWidget* GrdEmprestimos = nullptr;
    QLabel *LblEmprestado = nullptr, *LblADescontar = nullptr;
    QPushButton *BtnNovoEmp = nullptr, *BtnApagaEmp = nullptr;
    QTableWidget* GrdParcelas = nullptr;
    QPushButton *BtnNovaParc = nullptr, *BtnParcelar = nullptr, *BtnApagaParc = nullptr, *BtnApagaAbertas = nullptr;
    QPushButton *BtnAlteraData = nullptr, *BtnAlteraValor = nullptr;
    // The dialogs of a new loan and of the split; by default small forms shown modally. False
    // when left without saving.
    struct TNovoEmprestimo {
        QDate data;
        double dValor = 0;
        int iCodBco = -1;
        QString sHistorico;
    };
    std::function<bool(TNovoEmprestimo&)> PedeEmprestimo;
    std::function<bool(QString& sQuantidade, QDate& primeira)> PedeParcelamento;

    int iCodBcoCta = -1;
    // The professional picker; by default TFrmSelProf shown modally. -1 when none was chosen.
    std::function<int()> EscolheProfissional;
    // The entry picker; by default a list of the types the payment lacks. -1 when none.
    std::function<int(const QList<TPagtoProf::TTipoLanc>&)> EscolheLancamento;
    // The receipt's output; by default printed or previewed.
    std::function<void(TFrmDmPagtoProf&)> ImprimeRecibo;

public slots:
    void TimerAbreTimer();
    void NovoPagamento(int iTipo);
    void EdtHoleriteEnter();
    void BtnAddLancClick();
    void BtnLancPgtClick();
    void BtnCancelarClick();
    void BtnApagarHistClick();
    void BtnImprimirHistClick();
    void SelecionaConta(int iCodBco);
    void Atualiza();
    void reject() override;
    void FiltraEmprestimos();
    void BtnNovoEmpClick();
    void BtnApagaEmpClick();
    void BtnNovaParcClick();
    void BtnParcelarClick();

private:
    void carregaProfissional(int iCodFun);
    void listaHistorico();
    void listaEntradas();
    void estadoBotoes();
    void imprime(int iCodPgt);
    int historicoAtual() const;
    int emprestimoAtual() const;
    int parcelaAtual() const;
    void listaParcelas();
    bool tenta(const std::function<void()>& f);
    TDMPrincipal& m_p;
    bool m_bListando = false;
};
