#pragma once
// "LOCALIZAR CLIENTE": the small finder through which a window asks for one registered customer,
// by code, by name or trade name, by CPF/CNPJ, or by fingerprint. The choice goes back through
// the main module's iCodSelCli and sClienteSel; the dialog ends Accepted when there is one.
#include <QDialog>

class ILeitorDigital;
class QAbstractItemModel;
class QEvent;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

// What the customer finders' windows share.
namespace Localizador {
// A read-only grid over the model, one whole row selected at a time.
QTableView* Grade(QWidget* pai, const char* nome, QAbstractItemModel* modelo);
// Enter or Return pressed.
bool TeclaEnter(QEvent* e);
} // namespace Localizador

class TFrmLoccli : public QDialog {
    Q_OBJECT
    // Set by every opener: the result is handed back through the main module.
    Q_PROPERTY(bool bGeral MEMBER bGeral)
    // The counter customer 1 may be listed (the customer history window).
    Q_PROPERTY(bool bBalcao MEMBER bBalcao)
public:
    // leitor: this PC's fingerprint reader, when it has one (by default the one the program's
    // notices hold).
    explicit TFrmLoccli(TDMPrincipal& principal, QWidget* parent = nullptr, ILeitorDigital* leitor = nullptr);

    bool bGeral = false;
    bool bBalcao = false;
    ILeitorDigital* leitor = nullptr;

    QLineEdit* EdtCod = nullptr;
    QLineEdit* EdtPesq = nullptr;
    QLineEdit* EdtCPF = nullptr;
    QRadioButton* RdbTem = nullptr;
    QRadioButton* RdbComecaCom = nullptr;
    QCheckBox* ChkInativos = nullptr;
    QTableView* DbGridCli = nullptr;
    QSqlQueryModel* QryCli = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnDigital = nullptr;

public slots:
    void Pesquisa();
    void EdtCodEnter();
    void EdtPesqKeyPress();
    void EdtCPFKeyPress();
    void DbGridCliDblClick();
    void BtnSelecionarClick();
    void BtnDigitalClick();

protected:
    void showEvent(class QShowEvent* e) override;
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    bool escolhe(bool bAvisa);
    TDMPrincipal& m_p;
    bool m_aberto = false;
    bool m_limpando = false; // boxes emptied by the program, not typed
};
