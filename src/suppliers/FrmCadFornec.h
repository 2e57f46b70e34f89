#pragma once
// "CADASTRO DE FORNECEDORES": the supplier register, one supplier at a time. The opener may set
// iCodSelFor, the supplier to show (0: none in particular). The record and its rules are TCadFornec.
#include "suppliers/CadFornec.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDelegadoEscolhaGrade;
class TGradeCadastro;
class TLigacoesCadastro;
class TModeloCadastro;

class TFrmCadFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodSelFor MEMBER iCodSelFor)
public:
    explicit TFrmCadFornec(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadFornec() override;

    int iCodSelFor = 0;
    TCadFornec Fornecedor;

    QComboBox* CmbBusca = nullptr;      // quick search: company and trade name
    QPushButton* Image1 = nullptr;      // the supplier picker
    QCheckBox* ChkCod = nullptr;        // "Ordenar por Código"
    QLineEdit* DbedtRazSoc = nullptr;
    QLineEdit* DbedtFantasia = nullptr;
    QComboBox* CmbRamo = nullptr;       // line of business
    QPushButton* btncadramo = nullptr;  // "..."
    QComboBox* CmbPessoa = nullptr;     // "Fisica"/"Juridica"
    QComboBox* CmbTipo = nullptr;       // "Produtor rural"/"Nenhum"
    QComboBox* CmbIndIE = nullptr;
    QLineEdit* DbedtCnpj = nullptr;
    QLineEdit* DbedtIE = nullptr;
    QLineEdit* DbedtSuframa = nullptr;
    QLineEdit* Dbedtcepfor = nullptr;
    QPushButton* ImgPesqCEP = nullptr; // "Pesquisar informações do CEP"
    QAction* PesqCEP = nullptr;        // Alt+C
    QLineEdit* DbedtEnd = nullptr;
    QLineEdit* DbedtNum = nullptr;
    QLineEdit* DbedtCmp = nullptr;
    QLineEdit* DbedtBairro = nullptr;
    QLineEdit* DbedtCidade = nullptr; // read-only: the municipality comes from its picker
    QPushButton* ImgLocCli = nullptr;  // the municipality picker
    QLineEdit* DbedtCodMun = nullptr;
    QComboBox* CmbUF = nullptr;
    QComboBox* CmbPais = nullptr;
    QLineEdit* DbedtTel1 = nullptr;
    QLineEdit* DbedtTel2 = nullptr;
    QLineEdit* DbedtFax = nullptr;
    QLineEdit* DbedtMail = nullptr;
    QLineEdit* DbedtSite = nullptr;
    QLineEdit* DbedtMailSped = nullptr;
    QLineEdit* DbedtObs = nullptr;
    QLineEdit* DbedtCT[3] = {};
    QLineEdit* DbedtTelCT[3] = {};
    QLineEdit* DbedtRmlCT[3] = {};
    QLineEdit* DbedtRadCT[3] = {};
    TGradeCadastro* DbgridLinDst = nullptr; // "Grupos (produtos comercializados)"
    TModeloCadastro* ModeloLinDst = nullptr;
    TDelegadoEscolhaGrade* DelegadoGrupo = nullptr;
    QPushButton* BtnAddGrupo = nullptr;     // "..." : the product group register
    QPushButton* BtnPrimeiro = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnAtualizar = nullptr; // "Atualizar (Rede)"
    QPushButton* Btnrelat = nullptr;     // "Relatório"
    QPushButton* BitBtn1 = nullptr;      // "Transferir histórico"
    QPushButton* cxButton1 = nullptr;    // "Apagar Fornecedor"

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void ChkCodMouseUp();
    void CmbBuscaSelect(int indice);
    void Image1Click();
    void BtnrelatClick();
    void BitBtn1Click();
    void cxButton1Click();
    void btncadramoClick();
    void ImgPesqCEPClick();
    void ImgLocCliClick();
    void BtnAddGrupoClick();
    void DbgridLinDstEnter();
    void DbgridLinDstExit();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* edit(const char* nome, const char* campo, int tamanho);
    QComboBox* combo(const char* nome, const char* campo);
    void paraTela();
    void carregaListas();
    void carregaGrupos();
    void focaCampo(const QString& campo);
    void move(bool (TCadFornec::*acao)());
    bool tenta(const std::function<void()>& acao);

    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    bool m_aberto = false;
    bool m_abrindoMunicipio = false;
    bool m_entrandoLinhas = false;
};
