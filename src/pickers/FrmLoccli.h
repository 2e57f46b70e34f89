#pragma once
// "LOCALIZAR CLIENTE": the small finder through which a window asks for one registered customer,
// by code, by name or trade name, by CPF/CNPJ, or by fingerprint. Its choice (context/Escolha.h)
// is a TClienteBusca, which ClienteBusca::Escolhe answers the opener; the dialog ends Accepted when
// there is one.
#include "context/ClienteBusca.h"

#include <QDialog>
#include <QVariant>

#include <optional>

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
    // Set by the openers as they always have; the choice does not depend on it.
    Q_PROPERTY(bool bGeral MEMBER bGeral)
    // The counter customer 1 may be listed (the customer history window).
    Q_PROPERTY(bool bBalcao MEMBER bBalcao)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    // leitor: this PC's fingerprint reader, when it has one (by default the one the program's
    // notices hold).
    explicit TFrmLoccli(TDMPrincipal& principal, QWidget* parent = nullptr, ILeitorDigital* leitor = nullptr);

    // The customer chosen; empty until then.
    QVariant Escolha() const;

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
    // Keeps the current row as the choice and closes with OK; false with none.
    bool escolhe(bool bAvisa);
    TDMPrincipal& m_p;
    std::optional<TClienteBusca> m_escolha;
    bool m_aberto = false;
    bool m_limpando = false; // boxes emptied by the program, not typed
};
