#pragma once
// "MOVIMENTAÇÕES": the incomes, outgoings and transfers of a period and account, the grid
// totals, "RESUMO PERÍODO" and the balances; adding, opening, settling and reopening entries.
// TMovimentacoes does the work; the window shows it and opens the entry windows by class name.
#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TDMPrincipal;
class TMovimentacoes;

class TFrmMovimentacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMovimentacoes(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmMovimentacoes() override;
    TMovimentacoes& Logica() { return *m_mov; }

    QDateEdit *Datapickini = nullptr, *Datapickfim = nullptr;
    QComboBox* CmbBoxMes = nullptr;
    QToolButton *BtnVoltaMes = nullptr, *BtnAvancaMes = nullptr, *BtnSelBcoCta = nullptr;
    QLabel *lblBcoCta = nullptr, *lblSaldo = nullptr, *lblSaldoPrevisto = nullptr;
    QMenu* PopBcoCta = nullptr;
    QTabWidget* cxPage = nullptr;
    QRadioButton *RadEntAberto = nullptr, *RadEntPagos = nullptr, *RadEntAmbos = nullptr;
    QRadioButton *RadSaiAberto = nullptr, *RadSaiPagas = nullptr, *RadSaiAmbas = nullptr;
    QCheckBox *ChkReceitas = nullptr, *ChkOutrasEnt = nullptr;
    QCheckBox *ChkTributos = nullptr, *ChkPessoas = nullptr, *ChkVariaveis = nullptr, *ChkFixas = nullptr, *ChkOutrasSai = nullptr;
    QCheckBox* ChkBaixaRapida = nullptr;
    QLabel *lblGeralEnt = nullptr, *lblPagoEnt = nullptr, *lblAbertoEnt = nullptr;
    QLabel *lblGeralSai = nullptr, *lblPagoSai = nullptr, *lblAbertoSai = nullptr;
    QTableWidget *DbGridReceb = nullptr, *DbGridDespFixa = nullptr, *DbGridTransf = nullptr;
    QMenu *Popreceita = nullptr, *PopDespesa = nullptr;
    // "RESUMO PERÍODO": realizado and previsto per group, by the labels' names.
    QLabel *lblReceita = nullptr, *lblReceitaPrev = nullptr, *lblOutrasEntradas = nullptr, *lblOutrasEntradasPrev = nullptr;
    QLabel *lblTransfEntrada = nullptr, *lblTransfSaida = nullptr, *lblEntradas = nullptr, *lblentradasprev = nullptr;
    QLabel *lblDespFixa = nullptr, *lblDespFixaPrev = nullptr, *lblDespVari = nullptr, *lblDespVariPrev = nullptr;
    QLabel *lblImposto = nullptr, *lblImpostoPrev = nullptr, *lblPessoas = nullptr, *lblPessoasPrev = nullptr;
    QLabel *lblOutrasSaidas = nullptr, *lblOutrasSaidasPrev = nullptr, *lblSaida = nullptr, *lblSaidaPrev = nullptr;
    QWidget* pnlfiltra = nullptr;

public slots:
    // The period checked silently, then the load; Filtra2 tells a wrong period.
    void Filtra();
    void Filtra2();
    void BtnAddClick();
    // Double click and "Alterar dados" on an entry grid, the double click on the transfers.
    void AbreLinha(bool bDuploClique);
    void AbreTransf();
    void MarcaPagoClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega(bool bAvisa);
    // After an entry window closed: the grids and the totals again.
    void Filtra2ComTotais();
    void mostra();
    void mostraTotais();
    void leFiltros();
    QTableWidget* gradeAtiva() const;
    QWidget* montaEntradas();
    QWidget* montaSaidas();
    QWidget* montaResumo();
    QGroupBox* totaisMov(QWidget* p, QLabel*& geral, QLabel*& pago, QLabel*& aberto, const char* sufixo);
    QMenu* menuGrade(QTableWidget* g, const char* nome);
    TDMPrincipal& m_p;
    std::unique_ptr<TMovimentacoes> m_mov;
    QList<QProgressBar*> m_barras;
    bool m_bMostrando = false;
};
