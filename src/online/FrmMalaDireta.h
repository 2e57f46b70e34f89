#pragma once
// "MALA DIRETA PARA CLIENTES" (TFrmNovoMalaDirCli) and "MALA DIRETA PARA FORNECEDORES"
// (TFrmNovoMalaDirFornec): one window over the queue of online/MalaDireta.h, its pages
// "DESTINATÁRIOS", "MENSAGEM" and "ENVIO"; and the subjects register "CADASTRO DE ASSUNTOS PARA MALA
// DIRETA" (TFrmAssuntoMalaDir), which hands the subject picked by a double click back in its
// property sAssunto. A caller that fills the list itself sets "bRelatCli" (customers) or "bRelat"
// (suppliers) and the addresses in "slEmails".
#include "online/MalaDireta.h"
#include "ui/FrmCadastro.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TCadastro;
class TDMPrincipal;
class TEditData;

class TFrmMalaDireta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bRelatCli MEMBER bRelatCli)
    Q_PROPERTY(bool bRelat MEMBER bRelatCli)
    Q_PROPERTY(QStringList slEmails MEMBER slEmails)
public:
    TFrmMalaDireta(TDMPrincipal& principal, bool bFornec, QWidget* parent);
    bool bRelatCli = false;
    QStringList slEmails;

    QTabWidget* Paginas = nullptr;
    // DESTINATÁRIOS
    QListWidget* ListEmail = nullptr;
    QLabel* lbltotal = nullptr;
    QComboBox* cmbboxGrupo = nullptr;    // customers
    QRadioButton *RadioTdos = nullptr, *RadioAniver = nullptr, *RadNiverMes = nullptr, *RadioAtivos = nullptr,
                 *RadioInativos = nullptr;
    QComboBox* Comboxmes = nullptr;
    QComboBox* cmbboxRamoAtiv = nullptr; // suppliers
    QLineEdit* EditEmailAdicional = nullptr;
    QPushButton *BtnCarregarNaoEnviados = nullptr, *BtnLimparLista = nullptr, *BtnExcluirNaoEnviados = nullptr;
    QWidget* PnlNaoEnviados = nullptr;
    QComboBox* cmbBoxAssunto = nullptr;
    TEditData* data = nullptr;
    QCheckBox* ChkSemData = nullptr;
    QTableWidget* GridNaoEnviados = nullptr;
    QPushButton *BtnSelecionar = nullptr, *BtnCancelarSel = nullptr;
    // MENSAGEM
    QLineEdit* EdtAssunto = nullptr;
    QPushButton* BtnAssunto = nullptr;
    QListWidget* ListModelos = nullptr;
    QPushButton *btnUsarModelo = nullptr, *BtnSalvaModelo = nullptr;
    QListWidget* ListAnexos = nullptr;
    QPushButton *BtnAnexar = nullptr, *BtnExcluirAnexo = nullptr;
    QPlainTextEdit* MemoTexto = nullptr;
    QPlainTextEdit* MemoHTML = nullptr;
    QCheckBox *ChkEnviarTexto = nullptr, *ChkEnviarHtml = nullptr;
    // ENVIO
    QLineEdit* Edtqtd = nullptr;
    QLineEdit* edtsegundos = nullptr;
    QTableWidget* GridEnvio = nullptr;
    QProgressBar* Progresso = nullptr;
    QLabel* lblFazendo = nullptr;
    QLabel* lblTotalFinal = nullptr;
    QPushButton* BtnIniciarEnvio = nullptr;
    QPushButton* BtnCancelarEnvio = nullptr;
    QPushButton* BtnNovoEnvio = nullptr;

    TMalaDireta& Logica() { return m_logica; }
    void Filtra();
    void BtnIniciarEnvioClick();
    void BtnSelecionarClick();
    void BtnExcluirNaoEnviadosClick();
    void BtnCarregarNaoEnviadosClick();
    // The path asked of the user for "&Anexar" and the name for "Salvar modelo" (tests set them).
    std::function<QString()> EscolheAnexo;
    std::function<QString()> NomeModelo;
    // Waits one minute of a pause between batches (tests set an empty wait).
    std::function<void()> EsperaUmMinuto;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    QWidget* paginaDestinatarios();
    QWidget* paginaMensagem();
    QWidget* paginaEnvio();
    void mostraLista();
    void mostraAnexos();
    void mostraMensagem();
    void leMensagem();
    void mostraExecucao();
    void filtraNaoEnviados();
    void carregaModelos();
    QString chaveJanela() const;
    TDMPrincipal& m_p;
    TMalaDireta m_logica;
    bool m_mostrada = false;
    bool m_cancelar = false;
};

class TFrmNovoMalaDirCli : public TFrmMalaDireta {
    Q_OBJECT
public:
    explicit TFrmNovoMalaDirCli(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmMalaDireta(principal, false, parent) {}
};

class TFrmNovoMalaDirFornec : public TFrmMalaDireta {
    Q_OBJECT
public:
    explicit TFrmNovoMalaDirFornec(TDMPrincipal& principal, QWidget* parent = nullptr) : TFrmMalaDireta(principal, true, parent) {}
};

class TFrmAssuntoMalaDir : public TFrmCadastroGrade {
    Q_OBJECT
    Q_PROPERTY(QString sAssunto MEMBER sAssunto)
public:
    explicit TFrmAssuntoMalaDir(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmAssuntoMalaDir() override;
    QString sAssunto; // the subject picked by a double click
    // The double click on the grid.
    void Seleciona();

private:
    TFrmAssuntoMalaDir(TDMPrincipal& principal, std::unique_ptr<TCadastro> cad, QWidget* parent);
    std::unique_ptr<TCadastro> m_cad;
};
