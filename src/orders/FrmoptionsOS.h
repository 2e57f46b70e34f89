#pragma once
// "OPÇÕES DE IMPRESSÃO DA ORDEM DE SERVIÇO": the order in hand printed on the report printer, a
// dot-matrix or roll printer or a thermal printer, saved as PDF or e-mailed. Opened by the order
// window's "Impressão / e-mail" with iCodOS and iCodRep; the options are remembered between
// openings (for every user), the daily value always starts at "0".
#include "orders/CopiaSeguradoraOs.h"
#include "orders/ImpOsJanela.h"
#include "orders/OpcoesOs.h"

#include <QDialog>
#include <memory>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TDMPrincipal;

class TFrmoptionsOS : public QDialog, public ImpOsJanela::TPaginaMatricial, public ImpOsJanela::TPaginaTermica { // [optorc] the Matricial and thermal pages are shared with the budget's print options
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iCodRep MEMBER iCodRep)
public:
    TFrmoptionsOS(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOS = -1;
    int iCodRep = 0;
    int iPulaLinhas = 3;
    int iCodCtrImpMP = 0;
    bool bImpSeguradora = false;

    // The file "Salvar OS em PDF" writes: the save dialog unless replaced (tests). Empty: cancelled.
    std::function<QString(const QString& sSugerido)> EscolheArquivoPDF;

    QTabWidget* PageControl = nullptr;
    QRadioButton *RadioInteira = nullptr, *RadioEco = nullptr, *RadInterna = nullptr, *RadioReduz = nullptr;
    QCheckBox *ChkObs = nullptr, *chkImpcodProd = nullptr, *chkDeclara = nullptr, *ChkOcultaEnd = nullptr,
              *chkOculta = nullptr, *chkremov = nullptr, *ChkPercentual = nullptr, *chkReceb = nullptr,
              *ChkRepresentante = nullptr, *ChkFotos = nullptr;
    QPlainTextEdit* DbRichObs = nullptr;
    QPushButton* BtnObsPadrao = nullptr;
    QLineEdit *EdtNomeDeclaracao = nullptr, *EdtCpfDeclaracao = nullptr;
    QPushButton* BtnDeclaracao = nullptr;
    QPushButton* BtnImprimirTinta = nullptr;
    QRadioButton *RadioMatriz = nullptr, *RadMatriz2 = nullptr, *RadBobina = nullptr, *RadBobina2 = nullptr,
                 *radMatrizRedu = nullptr;
    QLineEdit* edtvaldia = nullptr;
    QRadioButton *RadImpFun = nullptr, *RadImpTipoSv = nullptr;
    QTimer* TimerImpSv = nullptr;
    QPushButton *BtnNFS = nullptr, *btnenviaOs = nullptr, *BtnSalvaPDF = nullptr, *BtnSMS = nullptr, *BtnReqProd = nullptr;
    QPushButton* BtnPrepDocDanfe = nullptr;
    QPushButton* BtnPrepNFSe = nullptr;
    QToolButton* BtnRepDeclaracao = nullptr;

    // ---- the insurer's copy (page "Seguradora") ----
    QLineEdit *EdtSeguradora = nullptr, *EdtApolice = nullptr, *EdtSinistro = nullptr;
    QPushButton *BtnImpOsSeg = nullptr, *BtnEnviaOSSeg = nullptr, *BtnPdfSeg = nullptr;
    void BtnImpOsSegClick();
    void BtnEnviaOSSegClick();
    void BtnPdfSegClick();

    void Imprimir(const QString& sTipo);
    void CaminhoMatriz();
    void CarregaConfigMP(const QString& sTipo);
    bool PodeAlterarOS(int iCodOs);
    void CarregaStorage();

    void BtnImprimirTintaClick();
    void BtnImprimirMatricialClick();
    void BtnImprimirTermicaClick();
    void BtnSalvaPDFClick();
    void btnenviaOsClick();
    void BtnObsPadraoClick();
    void BtnSelMatricialClick();
    void BtnDeclaracaoClick();
    void TimerImpSvTimer();
    void edtvaldiaExit();
    // "Preparar doc. NFE/DANFE": incomplete NF-e settings open the settings window; an order with
    // a document reopens it (or replaces a cancelled or denied one); else the lines chosen make a
    // new one in the preparation window "TFrmNovoPrepNFE", opened by class name.
    void BtnPrepDocDanfeClick();
    // "Preparar NFS-e": the order handed to the NFS-e preparation of the company's city (TPrepNFSeOs).
    void BtnPrepNFSeClick();
    // The declarant of "DECLARAÇÃO ADICIONAL" from one of the customer's representatives.
    void BtnRepDeclaracaoClick();
    // The CNPJ and registration prompts of "Preparar NFS-e"; the dispatch's input box when empty.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTextoNFSe;

    OpcoesOs::TOpcoes Opcoes() const;
    // The insurer's copy with the options of this window that it shares with the ordinary print.
    CopiaSeguradoraOs::TOpcoes OpcoesSeguradora();
    OpcoesOs::TModeloTexto ModeloTexto() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void montaTinta(QWidget* pg);
    void montaMatricial(QWidget* pg);
    void montaTermica(QWidget* pg);
    void montaSeguradora(QWidget* pg);
    QGroupBox* montaOpcoes();
    void carregaOs();
    void gravaOs();
    bool confereDiaria();
    void imprimeTermica();
    void imprimePelo(QPushButton* botao, const QString& sRecusa, const QString& sTipo);
    QString status() const;
    bool m_mostrada = false;
    QString m_status;
    QString m_numOs;
    int m_codSeg = -1; // the order's insurer, for the insurer page
    TDMPrincipal& m_p;
};
