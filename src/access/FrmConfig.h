/*
 * Declares a tabbed settings dialog: one pointer per control, grouped by the page it sits on, plus
 * the slots that answer the controls. Settings travel as a TConfiguracao, which mostra reads and
 * recolhe writes, while the TConfig held in m_cfg is the logic behind the window. Two flags,
 * m_mostrada and m_podeFechar, keep the window's state between events. The control pointers are
 * public and start null, so they are usable only once they have been assigned.
 */
#pragma once
// "CONFIGURAÇÕES DO PROGRAMA": the editor of the general settings row. Saving is the only way
// out; what saving does is TConfig's.
#include "access/Config.h"

#include <QDialog>

// Forward declarations are enough here because the header holds only pointers and references to
// these types; code that calls into a control must include its Qt header.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TDMPrincipal;

class TFrmConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfig(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTabWidget* PgConfig = nullptr;
    QWidget* TabGerais = nullptr;
    QWidget* TabClientes = nullptr;
    QWidget* TabOficina = nullptr;
    QWidget* TabVenda = nullptr;
    QWidget* TabProdutos = nullptr;
    QWidget* TabCaixa = nullptr;
    QWidget* TabProfissionais = nullptr;
    QWidget* TabFinanceiro = nullptr;

    // GERAIS
    QGroupBox* GrpFundo = nullptr;
    QRadioButton* RadFundoServidor = nullptr;
    QRadioButton* RadFundoLocal = nullptr;
    QGroupBox* GrpMailFrom = nullptr;
    QRadioButton* RadMailFantasia = nullptr;
    QRadioButton* RadMailRazao = nullptr;
    QRadioButton* RadMailEmail = nullptr;
    QCheckBox* ChkRemovNaoFiscal = nullptr;
    QCheckBox* ChkAviCta = nullptr;
    QCheckBox* ChkPopEst = nullptr;
    QCheckBox* ChkPopCar = nullptr;
    QCheckBox* ChkAviRev = nullptr;
    QPushButton* BitBtn1 = nullptr;   // "Reativar janelas de informações "
    QPushButton* cxButton1 = nullptr; // "Reativar mensagens "Não mostrar""

    // CLIENTES
    QCheckBox* ChkCliOkInativ = nullptr;
    QCheckBox* ChkPedCpf = nullptr;
    QCheckBox* ChkValCpf = nullptr;
    QCheckBox* ChkValMkt = nullptr;
    QCheckBox* ChkVerifCadCli = nullptr;
    QCheckBox* ChkAvisoDivCli = nullptr;
    QGroupBox* GrpBloqueio = nullptr;
    QCheckBox* ChkBloqCli = nullptr;
    QCheckBox* ChkBloqCliAberto = nullptr;
    QLabel* LblBloqueio = nullptr;
    QPushButton* btnConfig = nullptr;  // "Configuração dos saldos", right 50
    QPushButton* cxButton2 = nullptr;  // "Lista de exceção", right 195
    QCheckBox* ChkCampoPersonalizado = nullptr;
    // A QStackedWidget shows one page at a time, which is how PnlPersonalizado can take the place
    // of the title without the layout moving.
    QStackedWidget* StkPersonalizado = nullptr;
    QLineEdit* EdtTitPersonalizado = nullptr;
    QWidget* PnlPersonalizado = nullptr; // covers the title while there is no extra field

    // OFICINA
    QGroupBox* GrpOsOrcSv = nullptr; // "OS/ORÇAMENTOS DE SV"
    QGroupBox* GrpOs = nullptr;      // "OS"
    QCheckBox* ChkKmOs = nullptr;
    QCheckBox* ChkAviQtdOrc = nullptr;
    QCheckBox* ChkOsComVnd = nullptr;
    QCheckBox* ChkOsComFun = nullptr;
    QCheckBox* ChkNaoDuplic = nullptr;
    QCheckBox* ChkGarOs = nullptr;
    QCheckBox* ChkRodApe = nullptr;
    QCheckBox* ChkDatOs = nullptr;
    QCheckBox* ChkBlqOsImp = nullptr;
    QCheckBox* ChkTerEst = nullptr;
    QCheckBox* ChkPedeSvNfe = nullptr;
    QCheckBox* ChkPedGerEnt = nullptr;
    QCheckBox* ChkAviRimpOs = nullptr;

    // VENDA
    QGroupBox* GrpVendas = nullptr; // "Aba: VENDAS"
    QCheckBox* ChkVndBalProdDisp = nullptr;
    QCheckBox* ChkSelFunVndBal = nullptr;
    QCheckBox* ChkBloqVndBal = nullptr;
    QCheckBox* ChkBloqImpCab = nullptr;
    // The label reads as a day plus this number, so the value is a count of days and not a date.
    QSpinBox* SpnValidOrc = nullptr; // "Validade padrão do orçamento. Dia + "

    // PRODUTOS
    QCheckBox* ChkEscValCmp = nullptr;
    QCheckBox* ChkPedTipVal = nullptr;
    QCheckBox* ChkPecEst = nullptr;
    QCheckBox* ChkPesqProdZero = nullptr;
    QCheckBox* ChkAbasPesqProd = nullptr;
    QCheckBox* ChkEdtValVnd = nullptr;
    QCheckBox* ChkPodeCadInsumo = nullptr;
    QGroupBox* GrpCmpBus = nullptr;
    QRadioButton* RadCmpLoja = nullptr;
    QRadioButton* RadCmpFab = nullptr;
    QGroupBox* GrpIncCodAut = nullptr;
    QRadioButton* RadIncCodLoja = nullptr;
    QRadioButton* RadIncCodFor = nullptr;
    QRadioButton* RadIncCodNao = nullptr;
    QLineEdit* EdtCfopEnt = nullptr;
    QLineEdit* EdtCfopEntInsumo = nullptr;
    QComboBox* CmbValorInsumo = nullptr;

    // CAIXA
    QGroupBox* GrpUsoCaixa = nullptr;
    // Three ways of using the cash desk, each with its own click slot below. The first letter's
    // case differs between these names, and the slots repeat it exactly.
    QRadioButton* radCaixaAuto = nullptr;
    QRadioButton* radCaixaManual = nullptr;
    QRadioButton* RadSemCaixa = nullptr;
    QGroupBox* GrpCaixaAuto = nullptr;   // "CAIXA AUTOMÁTICO"
    QRadioButton* RadSangriaDia = nullptr;
    QRadioButton* RadSangriaSempre = nullptr;
    QLineEdit* EdtContaSangria = nullptr; // the account's name, read only
    QGroupBox* GrpCaixaManual = nullptr; // "CAIXA MANUAL"
    QComboBox* CmbBtnVnd = nullptr;
    QComboBox* CmbBtnOrcVnd = nullptr;
    QComboBox* CmbBtnOs = nullptr;

    // PROFISSIONAIS, FINANCEIRO
    QCheckBox* chkProfEmAberto = nullptr;
    QCheckBox* chkIncPlaca = nullptr;

    QPushButton* BtnSalva = nullptr;
    QToolButton* btnVideoAula2 = nullptr;
    QMenu* PopInstrucoes = nullptr;

    // Hands out the dialog's own TConfig, not a copy: changes made through it are seen by the
    // window, and the reference dies with the dialog.
    TConfig& Logica() { return m_cfg; }

public slots:
    void FormShow();
    // Click slots carry the control's name plus Click, so BitBtn1Click and cxButton1Click belong
    // to the two "Reativar" buttons of the GERAIS page.
    void BtnSalvaClick();
    void BitBtn1Click();
    void cxButton1Click();
    void btnConfigClick();
    void cxButton2Click();
    void ChkCampoPersonalizadoClick();
    void radCaixaAutoClick();
    void radCaixaManualClick();
    void RadSemCaixaClick();
    void btnVideoAula2Click();
    // Esc and the close shortcut only point at the saving button, unless the database failed.
    void reject() override;

protected:
    void showEvent(class QShowEvent* e) override;

private:
    void mostra(const TConfiguracao& c);
    // Writes into the caller's object instead of returning a new one, so a setting it does not
    // touch keeps the value the caller had there.
    void recolhe(TConfiguracao& c);
    void ajustaGruposCaixa();
    void abreJanela(const QString& classe);
    void abrePagina(const QUrl& url);

    // A reference, so the principal must outlive the dialog. It is declared before m_cfg and
    // therefore bound first, since members are initialised in declaration order.
    TDMPrincipal& m_p;
    TConfig m_cfg;
    TConfiguracao m_copia;
    // Qt sends a show event each time a hidden dialog is shown again; starting at false lets the
    // first one be told from the later ones.
    bool m_mostrada = false;
    // QDialog routes both Esc and the window's close through reject(), so this one flag can govern
    // both.
    bool m_podeFechar = false; // after a database failure the user may leave without saving
};
