#pragma once
// The "FISCAL" tab of the services register: the service's name ("SERVIÇO") and the group
// "TRIBUTAÇÃO" with the pages "ISSQN", "CFOP", "PIS", "COFINS" and "Total Aproximado de
// Tributos". Its fields are columns of the service, typed into the register's record and saved
// with it; the CFOP grid saves its own rows (TCfopSv); the PIS/COFINS buttons open the dialogs of
// TFrmPisCofinsSV and the bulk buttons the data-repair window TFrmManut, both by class name. The
// rules are TFiscalSv's.
#include "context/Janelas.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCadSv;
class TCfopSv;
class TDMPrincipal;
class TEditPercentual;
class TFiscalSv;
class TGradeCadastro;
class TModeloListaProduto;
enum class TImpostoSV;

class TPainelFiscalSv : public QWidget {
    Q_OBJECT
public:
    TPainelFiscalSv(TDMPrincipal& principal, TCadSv& servico, QWidget* parent = nullptr);
    ~TPainelFiscalSv() override;

    // Hooks the register sets: a value typed into the service's column, its PedeSalvar, and
    // what follows a change of the record made here (the register shows it again).
    std::function<void(const char* coluna, const QVariant& valor)> Define;
    std::function<bool()> PedeSalvar;
    std::function<void()> Atualiza;
    std::function<void()> MostraAba; // the register shows its "FISCAL" tab

    // The service's columns shown again (the register's Atualiza).
    void Mostra();
    // ListaICMS: the PIS, PIS-ST, COFINS-ST, COFINS and CFOP lists of the service read again.
    void ListaICMS();
    // A pending CFOP row settled (asked); false while it stays pending.
    bool VerificaSalvarCFOP();
    bool CFOPPendente() const;

    TFiscalSv& Logica() { return *m_logica; }
    TCfopSv& Cfop() { return *m_cfop; }

    QLineEdit* DbedtNomeFiscal = nullptr; // group "SERVIÇO"
    QTabWidget* PageTributacao = nullptr; // group "TRIBUTAÇÃO"
    // ISSQN
    QComboBox* CmbTribISSQN = nullptr;
    TEditPercentual* EdtAliqISS = nullptr;
    QComboBox* CmbListaSv = nullptr;
    QComboBox* CmbIndISS = nullptr;
    QComboBox* CmbIncentivo = nullptr;
    QLineEdit* EdtCodSvNFE = nullptr;
    QLineEdit* EdtNumProc = nullptr;
    QLineEdit* EdtNbs = nullptr;   // CM_NBS: the national NFS-e's NBS, nine digits
    QLineEdit* EdtIndOp = nullptr; // CM_IND_OP: the operation indicator, six digits (blank: the settings'), the item's offered
    QPushButton* cxButton3 = nullptr;
    // CFOP
    TGradeCadastro* dbGridCFOP = nullptr;
    TModeloListaProduto* QryCFOP = nullptr;
    QPushButton* BtnNovoCFOP = nullptr;
    QPushButton* btnSalvarCFOP = nullptr;
    QPushButton* BtnCancelarCFOP = nullptr;
    QPushButton* BtnExcluirCFOP = nullptr;
    QPushButton* cxButton36 = nullptr;
    // PIS and COFINS
    QCheckBox* chkPisPadrao = nullptr;
    QCheckBox* chkPisSTPadrao = nullptr;
    QCheckBox* chkCofinsPadrao = nullptr;
    QCheckBox* chkCofinsSTPadrao = nullptr;
    QPushButton* cxButton8 = nullptr;  // "PIS Padrão"
    QPushButton* cxButton9 = nullptr;  // "PIS ST Padrão"
    QPushButton* cxButton11 = nullptr; // "COFINS Padrão"
    QPushButton* cxButton10 = nullptr; // "COFINS ST Padrão"
    QPushButton* cxButton12 = nullptr; // "Definir/Alterar" PIS
    QPushButton* cxButton15 = nullptr; // PIS ST
    QPushButton* cxButton16 = nullptr; // COFINS
    QPushButton* cxButton19 = nullptr; // COFINS ST
    QPushButton* cxButton13 = nullptr; // "Excluir" PIS
    QPushButton* cxButton14 = nullptr; // PIS ST
    QPushButton* cxButton17 = nullptr; // COFINS
    QPushButton* cxButton18 = nullptr; // COFINS ST
    QPushButton* cxButton22 = nullptr; // "Usar em todos os serviços" PIS
    QPushButton* cxButton23 = nullptr; // PIS-ST
    QPushButton* cxButton24 = nullptr; // COFINS
    QPushButton* cxButton25 = nullptr; // COFINS-ST
    QPushButton* cxButton26 = nullptr; // "Desmarcar ..." PIS
    QPushButton* cxButton27 = nullptr; // PIS-ST
    QPushButton* cxButton28 = nullptr; // COFINS
    QPushButton* cxButton29 = nullptr; // COFINS-ST
    // The summaries of the service's own rows: situation, way and rate per tax (PIS, PIS-ST,
    // COFINS, COFINS-ST).
    QLineEdit* EdtSitu[4] = {};
    QLineEdit* EdtTipo[4] = {};
    QLineEdit* EdtAliq[4] = {};
    // Total Aproximado de Tributos
    TEditPercentual* EdtPorCntTrib = nullptr;
    QLineEdit* EdtFonteTrib = nullptr;
    QPushButton* cxButton40 = nullptr;

private:
    // The operation indicators offered for the service's item of the list (once per item).
    void ofereceIndOp(const QString& sLista);
    QString m_itemIndOp;
    QWidget* montaISSQN();
    QWidget* montaCFOP();
    QWidget* montaImpostos(bool bCofins);
    QWidget* montaTotal();
    void ajustaCFOP();
    void focaCFOP();
    void carregaListaServicos();
    void marcaPadrao(TImpostoSV imposto, QCheckBox* caixa);
    void abrePadrao(TImpostoSV imposto);
    void define(TImpostoSV imposto);
    void exclui(TImpostoSV imposto);
    void executa(const std::function<bool(Janelas::Propriedades&)>& prepara);
    void novoCFOP();
    void salvaCFOP();

    TDMPrincipal& m_p;
    TCadSv& m_sv;
    std::unique_ptr<TFiscalSv> m_logica;
    TCfopSv* m_cfop = nullptr;
    bool m_mostrando = false;
};
