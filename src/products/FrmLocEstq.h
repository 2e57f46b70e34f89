#pragma once
// "LOCALIZAÇÃO NO ESTOQUE": the stock-location picker over TAB_LOCAL_PROD, filtered by the
// start of the description typed (Enter), with the register of locations beside. "Usar no
// produto" (a double click, Enter on the list) asks, leaves the chosen CM_COD_LOCAL in
// iCodLocalSel and hands it to the opener's hook UsarNoProduto, which writes it into the product
// record through the record's own rules (the product register: edit when browsing, CM_COD_LOC,
// post). The picker closes with OK when the hook accepts it (or when no hook is set: the opener
// then reads iCodLocalSel) and stays open when the hook refuses, so the user may pick another or
// close. The XML import opens it by class name with bImportXml and writes the location handed
// back into its item itself.
#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

// The picker's work without widgets.
class TLocEstq {
public:
    explicit TLocEstq(TDMPrincipal& principal);

    // The locations by description, those whose description starts with sFiltro: code and
    // description per row.
    void Abre(const QString& sFiltro = {});
    QSqlQueryModel& Modelo() { return *m_modelo; }
    int Linhas() const;
    int Codigo(int iLinha) const;

    int iCodLocalSel = -1;
    std::function<bool(int iCodLocal)> UsarNoProduto;

    // "Usar no produto" on that row: the notice on an empty list, the question, the hand-over.
    // True when the picker may close.
    bool Usa(int iLinha);

private:
    TDMPrincipal& m_p;
    std::unique_ptr<QSqlQueryModel> m_modelo;
};

class TFrmLocEstq : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(int iCodLocalSel READ CodLocalSel)
    Q_PROPERTY(bool bImportXml MEMBER bImportXml)
public:
    explicit TFrmLocEstq(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEst = -1; // the product the location is for (informative)
    bool bImportXml = false; // for an item of the XML import: the location is only handed back
    int CodLocalSel() const { return m_loc.iCodLocalSel; }
    // The opener's hook: writes the location into its record; false keeps the picker open.
    std::function<bool(int iCodLocal)>& UsarNoProduto() { return m_loc.UsarNoProduto; }
    TLocEstq& Logica() { return m_loc; }

    // What the product register calls: the picker for that product, modally, with the hook that
    // writes the location into its record; the location used, or -1 when none was.
    static int Escolhe(TDMPrincipal& principal, QWidget* pai, int iCodEst, const std::function<bool(int iCodLocal)>& usar);

    QLineEdit* EdtFiltro = nullptr; // the start of the description, in capitals; Enter filters
    QTableView* GridLocal = nullptr;
    QPushButton* BtnUsar = nullptr;     // "Usar no produto"
    QPushButton* BtnCadastro = nullptr; // "Cadastro": the register of locations

public slots:
    void BtnUsarClick();
    void EdtFiltroEnter();
    void BtnCadastroClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    TLocEstq m_loc;
};
