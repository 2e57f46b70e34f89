/*
 * Declares the dialog that stands between the card terminal widgets and TConfigTEF. The public
 * slots act on the buttons, the private mostra methods fill the widgets from the logic, and the
 * editando methods switch the buttons between browsing and editing. The data is loaded at the
 * first show, so the widgets exist but are empty before it.
 */
#pragma once
// "CONFIGURAÇÕES TEF": the shop's data at the card server, the terminals and the one this PC
// holds, and the mapping of the card server's networks and brands to the card registers
// (ConfigTEF.h holds the logic). Opened from the launcher's "Configurações TEF" in the cash tab.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class TConfigTEF;
class TDMPrincipal;

class TFrmConfigTEF : public QDialog {
    Q_OBJECT
public:
    TFrmConfigTEF(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmConfigTEF() override;

    // The reference belongs to the dialog and ends with it.
    TConfigTEF& Config() { return *m_cfg; }

    QTabWidget* PgcConfig = nullptr;
    // "GERAL"
    QGroupBox* GrpEmpresa = nullptr;
    QLineEdit* EdtIdLoja = nullptr;
    QLineEdit* EdtIpTef = nullptr;
    QCheckBox* ChkMultTef = nullptr;
    QCheckBox* ChkTraceTef = nullptr;
    QPushButton* BtnSalvarEmpresa = nullptr;
    QPushButton* BtnCancelarEmpresa = nullptr;
    QGroupBox* GrpTerminais = nullptr;
    QTableView* DbGridTerminais = nullptr;
    // Holds a copy of the terminals for display; its rows must follow the order of the logic's
    // list.
    QStandardItemModel* m_terminais = nullptr;
    QLineEdit* EdtIdTerm = nullptr;
    QComboBox* CmbPorta = nullptr;
    QCheckBox* ChkVinculado = nullptr;
    QPushButton* BtnSalvarTerminal = nullptr;
    QPushButton* BtnCancelarTerminal = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnApagar = nullptr;
    QPushButton* BtnVincular = nullptr;
    QPushButton* BtnDesvincular = nullptr;
    QPushButton* BtnTestar = nullptr;
    QPushButton* BtnAdministrativo = nullptr;
    QPushButton* BtnAjuda = nullptr;
    QMenu* MnuAjuda = nullptr;
    // "BANDEIRAS x TEF"
    QLabel* LblBandeiras = nullptr;
    QTableWidget* DbGridBandeiras = nullptr;
    QPushButton* BtnSalvarBandeira = nullptr;
    QPushButton* BtnCancelarBandeira = nullptr;

public slots:
    void BtnSalvarEmpresaClick();
    void BtnCancelarEmpresaClick();
    void BtnSalvarTerminalClick();
    void BtnCancelarTerminalClick();
    void BtnNovoClick();
    void BtnApagarClick();
    void BtnVincularClick();
    void BtnDesvincularClick();
    void BtnTestarClick();
    void BtnAdministrativoClick();
    void BtnSalvarBandeiraClick();
    void BtnCancelarBandeiraClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    void mostraEmpresa();
    // Selects iLinha after the refill, or the last row when iLinha is past the end.
    void mostraTerminais(int iLinha);
    void mostraTerminalAtual();
    void mostraBandeiras();
    void editandoEmpresa(bool b);
    void editandoTerminal(bool b);
    void editandoBandeira(bool b);
    // The current grid row, or -1 when there is none.
    int linhaTerminal() const;

    // Kept by reference, so it must outlive the dialog.
    TDMPrincipal& m_p;
    std::unique_ptr<TConfigTEF> m_cfg;
    // Set at the first show, so later shows do not load again.
    bool m_mostrada = false;
    // True while the code fills widgets, so their change signals are ignored.
    bool m_carregando = false;
    // m_novoTerminal tells a save to create a terminal, not to update the selected one.
    bool m_editTerminal = false, m_novoTerminal = false, m_editBandeira = false;
};
