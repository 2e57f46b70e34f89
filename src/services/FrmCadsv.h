#pragma once
// "CADASTRO DE SERVIÇOS": the services register. Tabs "GERAL" (the service, its values, the
// quick search, and the vehicle and supplier-price panels), "FISCAL" and "INSUMOS" (the supplies
// panel); below them the navigation, "Novo", "Salvar", "Cancelar" and "Movimentação". The rules
// are TCadSv's; the window shows the record and calls it. An opener may set iCodAbre.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class TCadSv;
class TDMPrincipal;
class TEditPercentual;
class TEditValor;
class TModeloConsulta;
class TPainelFiscalSv;
class TPainelFornecSv;
class TPainelInsumosSv;
class TPainelVeiculosSv;

class TFrmCadsv : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodAbre MEMBER iCodAbre)
public:
    explicit TFrmCadsv(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadsv() override;

    TCadSv& Logica() { return *m_logica; }
    int iCodAbre = 0; // the service to show when the window opens

    // Shared with the panels: true when the service has nothing pending (after asking to save).
    bool PedeSalvar();
    // The navigation buttons by the current key.
    void VerificaNavigator();
    // The PIS, PIS-ST, COFINS-ST, COFINS and CFOP lists of the service read again.
    void ListaICMS();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabGeral = nullptr;
    QWidget* TabFiscal = nullptr;
    QWidget* TabInsumos = nullptr;

    QLineEdit* DbedtNome = nullptr;
    QLineEdit* Dbedtcodigo = nullptr;
    QPlainTextEdit* DBRichEdit1 = nullptr; // "Descrição do que é feito"
    QPlainTextEdit* DBRichEdit2 = nullptr; // "Aplicação"
    QComboBox* DbLookTipSv = nullptr;
    QToolButton* BtnCadTip = nullptr;
    QToolButton* BitBtn4 = nullptr; // "Remover tipo"
    QLineEdit* wwDBEdit3 = nullptr; // "Garantia em meses"
    QLineEdit* wwDBEdit7 = nullptr; // "Lembrete em" ... "dias"
    QCheckBox* ChkInativa = nullptr;
    QPushButton* cxButton4 = nullptr; // "Duplicar Serviço"

    QGroupBox* GrpValores = nullptr;
    QSpinBox* wwDBSpinEdit1 = nullptr; // "Duração em minutos:"
    QComboBox* DbLookClasse = nullptr;
    QToolButton* BtnAddClasse = nullptr;
    TEditValor* DbedtValCust = nullptr;  // "Valor Custo:"
    TEditValor* DbedtValor = nullptr;    // "Valor Venda:"
    TEditPercentual* DbedtPerCms = nullptr; // "Comissão especial %:"
    QCheckBox* ChkValMin = nullptr;      // "Usar valor por minuto/classe"

    QGroupBox* GrpBusca = nullptr;
    QRadioButton* RadDescricao = nullptr;
    QRadioButton* RadCodigo = nullptr;
    QRadioButton* RadComeca = nullptr;
    QRadioButton* RadTem = nullptr;
    QCheckBox* ChkIncluiInativos = nullptr;
    QLineEdit* Texto = nullptr;
    QTableView* DbGridBusca = nullptr;
    TModeloConsulta* QryBusca = nullptr;

    TPainelVeiculosSv* PainelVeiculos = nullptr;
    TPainelFornecSv* PainelFornec = nullptr;
    TPainelInsumosSv* PainelInsumos = nullptr;
    TPainelFiscalSv* PainelFiscal = nullptr;

    QPushButton* btnfirst = nullptr;
    QPushButton* BtnLast = nullptr;
    QPushButton* btnPrior = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* BtnInsert = nullptr;
    QPushButton* BtnPost = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnMovSV = nullptr;

public slots:
    void btnfirstClick();
    void BtnLastClick();
    void btnPriorClick();
    void btnNextClick();
    void BtnInsertClick();
    void BtnPostClick();
    void BtnCancelClick();
    void BtnMovSVClick();
    void BtnCadTipClick();
    void BitBtn4Click();
    void BtnAddClasseClick();
    void ChkValMinClick();
    void ChkInativaClick();
    void cxButton4Click();
    void DbLookClasseCloseUp(int indice);
    void wwDBSpinEdit1Change(int valor);
    void DbedtcodigoExit();
    void TextoKeyPress(); // Enter in the search edit
    void PesquisaClick();
    void DbGridBuscaDblClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void monta();
    void montaGeral();
    void ligaPaineis();
    void carregaListas();
    // Shows the record in the controls, the buttons and, when the service changed, the panels.
    void Atualiza();
    void garanteServico(); // a new record when no service is current
    bool paineisSalvos();  // the panels' pending rows settled
    void focaRecusa();
    void define(const char* coluna, const QVariant& valor);
    void pesquisa();
    void navega(bool (TCadSv::*passo)());
    void abreDaBusca();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadSv> m_logica;
    bool m_mostrando = false;
    bool m_mostrada = false;
    bool m_fechando = false;
    int m_codPaineis = -1;
    int m_aberturasPaineis = -1;
    QString m_nomePaineis;
};
