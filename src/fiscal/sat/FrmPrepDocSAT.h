#pragma once
// "PREPARAR DOC SAT CF-e": the CF-e of invoice receiving (iCodSAT, set by its opener), checked and
// corrected page by page before it goes to the device: "DESTINATÁRIO", "LOCAL ENTREGA",
// "PRODUTOS" and "SERVIÇOS" (each item's general and tax data), "SAT CF-e", "PAGAMENTOS" and
// "VALIDAÇÃO"; below, "Imprimir", "Transmitir", "Salvar", "Salvar em PDF", "Excluir CF-e" and
// "Configurações ". The rows are TEdicaoSAT's registers; the commands TPrepDocSAT's.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class TDMPrincipal;
class TEdicaoSAT;
class TLigacoesCadastro;
class TModeloCadastro;

class TFrmPrepDocSAT : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodSAT READ CodSAT WRITE DefineCodSAT)
public:
    explicit TFrmPrepDocSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPrepDocSAT() override;
    int CodSAT() const { return m_iCodSAT; }
    void DefineCodSAT(int iCod);
    TEdicaoSAT* Edicao() { return m_ed.get(); }

    QLabel* LblStatus = nullptr;
    QTabWidget* PgcSAT = nullptr;
    QWidget *TabDestinatario = nullptr, *TabEntrega = nullptr, *TabProdutos = nullptr, *TabServicos = nullptr,
            *TabSAT = nullptr, *TabPagamentos = nullptr, *TabValidacao = nullptr;
    // "DESTINATÁRIO"
    QCheckBox* ChkInformar = nullptr;
    QLineEdit *EdtCpfCnpj = nullptr, *EdtNomeDest = nullptr;
    QWidget* PnlCliente = nullptr;
    QLabel *LblCnpjCli = nullptr, *LblRazSocCli = nullptr;
    QPushButton* BtnAlterarDados = nullptr;
    // "LOCAL ENTREGA"
    QCheckBox* ChkEntrega = nullptr;
    QLineEdit *EdtCEP = nullptr, *EdtLogradouro = nullptr, *EdtNumero = nullptr, *EdtComplemento = nullptr, *EdtBairro = nullptr,
              *EdtMunicipio = nullptr;
    QComboBox* CmbUFEntrega = nullptr;
    QToolButton *BtnPesqCEP = nullptr, *BtnMunEntrega = nullptr;
    // "PRODUTOS"
    QTableView* GridProdutos = nullptr;
    QLineEdit *EdtDefCFOP = nullptr, *EdtDefCST = nullptr;
    QPushButton *BtnCarregarTrib = nullptr, *BtnCarregarCEST = nullptr, *BtnRemoverProduto = nullptr, *BtnCadProduto = nullptr;
    // "SERVIÇOS"
    QTableView* GridServicos = nullptr;
    QLineEdit* EdtMunISSQN = nullptr;
    QPushButton *BtnRemoverServico = nullptr, *BtnCadServico = nullptr, *BtnMunISSQN = nullptr, *BtnMunDestinatario = nullptr,
                *BtnMunEmitente = nullptr;
    // "PAGAMENTOS"
    QTableView* GridPagamentos = nullptr;
    QPushButton *BtnIncluirPgt = nullptr, *BtnExcluirPgt = nullptr, *BtnExcluirTodosPgt = nullptr, *BtnSalvarPgt = nullptr;
    // "VALIDAÇÃO"
    QListWidget* LstValidacao = nullptr;
    QPushButton* BtnValidar = nullptr;
    QToolButton* BtnXmlEnviado = nullptr;
    // bottom
    QPushButton *BtnImprimir = nullptr, *BtnTransmitir = nullptr, *BtnSalvar = nullptr, *BtnSalvarPDF = nullptr,
                *BtnExcluir = nullptr, *BtnConfig = nullptr, *BtnFechar = nullptr;
    QString sCaminhoPDF; // the PDF's path when set (a test), else the save dialog's
    QString sCaminhoXML; // "Salvar como..."'s path when set (a test), else the save dialog's

public slots:
    void BtnTransmitirClick();
    void BtnImprimirClick();
    void BtnSalvarClick();
    void BtnSalvarPDFClick();
    void BtnExcluirClick();
    void BtnCarregarTribClick();
    void BtnValidarClick();
    void SalvarXmlComo();
    void BtnAlterarDadosClick();

private:
    void montaDestinatario();
    void montaEntrega();
    void montaProdutos();
    void montaServicos();
    void montaPagamentos();
    void montaValidacao();
    // The rows read again, then shown; mostrado() shows them as they are.
    void mostra();
    void mostrado();
    void estado();
    bool pendenteAvisa();
    TDMPrincipal& m_p;
    int m_iCodSAT = -1;
    std::unique_ptr<TEdicaoSAT> m_ed;
    TLigacoesCadastro *m_ligCfe = nullptr, *m_ligProd = nullptr, *m_ligSv = nullptr;
    TModeloCadastro *m_modProd = nullptr, *m_modSv = nullptr, *m_modPgt = nullptr;
};
