#pragma once
// "OPÇÕES DE IMPRESSÃO DO ORÇAMENTO DE SERVIÇO": the customer budget in iCodOS printed on the
// report printer, a dot-matrix or roll printer or a thermal printer, saved as PDF or e-mailed,
// with its printable remarks and the declarant of the pick-up declaration. Opened by the budget
// window ("Impressão / e-mail", F9) with iCodOS; the options are remembered between openings
// (for every user), the services column is the program-wide setting. The page "Seguradora"
// chooses or removes the budget's insurer, keeps its policy and claim numbers, and prints,
// saves and mails the budget in the insurer's layout.
//
// The walk-in budget's window TFrmNovoOptionSvOrcAvulso is this one made with bAvulso: its own
// printer keys and remembered options, the person typed on the budget in every print, and none
// of what needs a registered customer (insurer, address, representative, SMS, requisition,
// purchase order); the controls it lacks stay null.
#include "orders/ImpOrc.h"
#include "orders/ImpOrcOpcoes.h"
#include "orders/ImpOsJanela.h"
#include "orders/OpcoesOs.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TDMPrincipal;

// The pages "Matricial" and "Térmica (cupom)" are the order window's (ImpOsJanela).
class TFrmNovoOptionSvOrc : public QDialog, public ImpOsJanela::TPaginaMatricial, public ImpOsJanela::TPaginaTermica {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
public:
    TFrmNovoOptionSvOrc(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOS = -1;
    bool bImpSeguradora = false;
    int iCodCtrImpMP = 0;
    int iPulaLinhas = 3;

    // The file "Salvar em PDF" writes: the save dialog unless replaced (tests). Empty: cancelled.
    std::function<QString(const QString& sSugerido)> EscolheArquivoPDF;
    // The answer of "Dias úteis para entrega"; false when cancelled.
    std::function<bool(QString& sDias)> PerguntaDiasUteis;

    QTabWidget* cxPageControl1 = nullptr;
    // "Jato de Tinta/Laser"
    QRadioButton *RadioInteira = nullptr, *RadioEco = nullptr, *RadioReduz = nullptr;
    QCheckBox *ChkObs = nullptr, *chkImpcodProd = nullptr, *chkDeclara = nullptr, *ChkOcultaEnd = nullptr, *chkOculta = nullptr,
              *chkremov = nullptr, *ChkPercentual = nullptr, *ChkFotos = nullptr, *ChkEntregaDiasUteis = nullptr;
    QLineEdit* EdtDiasUteis = nullptr;
    QPushButton *BtnDiasUteis = nullptr, *BtnImprimirTinta = nullptr, *BtnObsPadrao = nullptr, *BtnDeclaracao = nullptr;
    QPlainTextEdit* DbRichObs = nullptr;
    QLineEdit *EdtNomeDeclaracao = nullptr, *EdtCpfDeclaracao = nullptr;
    QToolButton* Image10 = nullptr;
    // "Matricial"
    QRadioButton *RadioMatriz = nullptr, *RadMatriz2 = nullptr, *RadBobina = nullptr, *RadBobina2 = nullptr;
    // "Seguradora"
    QToolButton *ImgSelSeg = nullptr, *Image6 = nullptr;
    QLineEdit *EdtSeguradora = nullptr, *EdtApolice = nullptr, *EdtSinistro = nullptr;
    QPushButton *BtnEnviaOSSeg = nullptr, *BtnPdfSeg = nullptr, *BtnImpOsSeg = nullptr;
    // "  OPÇÕES  "
    QPushButton *btnenviaOs = nullptr, *BtnSalvaPDF = nullptr, *BtnReqProd = nullptr, *BtnSMS = nullptr, *BtnArCond = nullptr,
                *BtnPedido = nullptr, *BtnInstrucoes = nullptr;
    QRadioButton *RadImpFun = nullptr, *RadImpTipoSv = nullptr;
    QTimer* TimerConfig = nullptr;

    void Imprimir(const QString& sTipo);
    void CaminhoMatriz();
    void CarregaConfigMP(const QString& sImpressao);
    void CarregaStorage();
    bool PodeAlterarOS(int iCodOs);

    void BtnImprimirTintaClick();
    void BtnImprimirMatricialClick();
    void BtnImprimirTermicaClick();
    void BtnSalvaPDFClick();
    void btnenviaOsClick();
    void BtnReqProdClick();
    void BtnPedidoClick();
    void BtnArCondClick();
    void BtnObsPadraoClick();
    void BtnDeclaracaoClick();
    void Image10Click();
    void BtnDiasUteisClick();
    void BtnSelMatricialClick();
    void TimerConfigTimer();
    // "Seguradora"
    void ImgSelSegClick();
    void Image6Click();
    void BtnImpOsSegClick();
    void BtnPdfSegClick();
    void BtnEnviaOSSegClick();

    OpcoesOrc::TOpcoes Opcoes() const;
    OpcoesOs::TModeloTexto ModeloTexto() const;

protected:
    TFrmNovoOptionSvOrc(TDMPrincipal& principal, QWidget* pai, bool bAvulso);
    // The walk-in person's address for the e-mail (the walk-in window's).
    QString m_sEmailAvulso;

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void montaTinta(QWidget* pg);
    void montaMatricial(QWidget* pg);
    void montaTermica(QWidget* pg);
    void montaSeguradora(QWidget* pg);
    class QGroupBox* montaOpcoes();
    void carregaOs();
    void gravaOs();
    void imprimeTermica();
    QString janelaMatricial() const;
    QString tipoTermica() const;
    ImpOrc::TOrigemOrc origem() const;
    TDMPrincipal& m_p;
    const bool m_bAvulso;
    bool m_mostrada = false;
    QString m_numOs;
    int m_codCli = 0;
};
