#pragma once
// "CADASTRO DE PROFISSIONAIS": the professionals register over TCadProfissionais, eight tabs over
// a button bar. While the professional is edited or entered the moves, "Novo", "Pesquisar" and
// "Atualizar (Rede)" are off and "Salvar" and "Cancelar" on; at rest the reverse.
#include "staff/CadProfissionais.h"

#include "context/Escolha.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class ICamera;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFrmAuxFoto;
class TGradeCadastro;
class TLigacoesCadastro;
class TModeloCadastro;

class TFrmCadProfissionais : public QDialog {
    Q_OBJECT
public:
    TFrmCadProfissionais(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmCadProfissionais() override;

    TCadProfissionais Profissional;

    QTabWidget* PageControl = nullptr;
    QPushButton *BtnPrimeiro = nullptr, *BtnUltimo = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr,
                *BtnNovo = nullptr, *BtnSalvar = nullptr, *BtnCancelar = nullptr, *BtnAtualizar = nullptr,
                *BtnPesquisar = nullptr, *BtnImprimir = nullptr, *BtnRelatorio = nullptr;
    QPushButton *ImgPesqCEP = nullptr, *ImgMunicipio = nullptr, *ImgMunNasc = nullptr, *btncadDepto = nullptr,
                *cxButton1 = nullptr, *BtnFoto = nullptr, *BtnRemoveLogin = nullptr, *BtnSalvaCom = nullptr,
                *cxButton3 = nullptr, *BtnAddBnf = nullptr, *BtnApagaBnf = nullptr, *BtnAlteraBnf = nullptr;
    QComboBox *CmbCargo = nullptr, *CmbDepto = nullptr, *CmbCateg = nullptr, *CmbLogin = nullptr;
    QLabel* ImgFoto = nullptr;
    QMenu *PopFoto = nullptr, *PopImprimir = nullptr, *PopRelatorio = nullptr;
    TGradeCadastro* DbGridVec = nullptr; // commissions
    QTableWidget* GrdDeficiencias = nullptr;
    QTableWidget* GrdBeneficios = nullptr;
    // The satellite grids by their list: "Doc", "Dep", "Fer", "Agd", "Sal".
    QHash<QString, TGradeCadastro*> Grades;
    QHash<QString, QPushButton*> BotoesLista; // "<list>Novo", "<list>Salvar", "<list>Cancelar", "<list>Apagar"

    // The dialogs, replaceable in tests: the file to print a PDF to (empty when cancelled), the
    // photo file, the picker of a professional (the code, -1 when none), the municipality picker
    // (its answer, the choice a TMunicipio) and the printer's output.
    std::function<QString(const QString& sNome)> PedeCaminhoPDF;
    std::function<QString()> EscolheFoto;
    // The photo received from a phone (the photo-by-phone window): its file, empty when none.
    std::function<QString()> RecebeDoCelular;
    std::function<int()> EscolheProfissional;
    std::function<Janelas::TResposta(const QString& sUF)> EscolheMunicipio;
    std::function<int(const QStringList& nomes)> EscolheDispositivo;
    ICamera* Camera() const;
    void DefineCamera(std::unique_ptr<ICamera> camera);

    // The control bound to a column of the professional.
    QWidget* Controle(const QString& campo) const;

public slots:
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnPrimeiroClick();
    void BtnUltimoClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnAtualizarClick();
    void BtnPesquisarClick();
    void ImgPesqCEPClick();
    void ImgMunicipioClick(bool bNascimento);
    void btncadDeptoClick();
    void cxButton1Click();
    void cxButton3Click();
    void BtnRemoveLoginClick();
    void BtnSalvaComClick();
    void BtnAddBnfClick();
    void BtnAlteraBnfClick();
    void BtnApagaBnfClick();
    void FotoWebcam();
    void FotoSelecionar();
    void FotoCelular(); // "Capturar pelo celular"
    void FotoExcluir();
    // "Imprimir"/"Relatório" items: bLista the list, bPDF to a file.
    void Imprime(bool bLista, bool bPDF);
    void reject() override;

private:
    QWidget* campo(const char* nome, const char* coluna, char tipo, int tamanho = 0);
    QWidget* abaDados();
    QWidget* abaDocumentos();
    QWidget* abaContrato();
    QWidget* abaSalario();
    QWidget* abaComissao();
    QWidget* abaFerias();
    QWidget* abaDependentes();
    QWidget* abaDeficiencias();
    QWidget* lista(const QString& nome, TCadastro& cad, const QList<QPair<QString, QString>>& colunas, QWidget* extra = nullptr);
    QWidget* selecionado(); // the "PROFISSIONAL SELECIONADO" box
    void paraTela();
    void ajustaBotoes();
    void mostraFoto();
    void carregaListas();
    void mostraRegistros();
    bool tenta(const std::function<void()>& acao);

    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    QHash<QString, QWidget*> m_proprios; // date edits and check boxes, bound here
    QList<QLabel*> m_selecionados;       // the selected professional's labels of every tab
    TModeloCadastro* m_modeloCom = nullptr;
    TFrmAuxFoto* m_aux = nullptr;
    int m_abaAtual = 0;
    bool m_mostrando = false;
};
