#pragma once
// "Auxilar de pesquisa": the quick search's results for one text, each kind with its count; a
// kind opens into its records, a customer into his vehicles, and a double-click hands the kind and
// the record's key to the opener (the record's own window, under the user's rights). Kinds whose
// window the user may not open are left out.
#include <QDialog>

#include <functional>

class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDMPrincipal;

class TFrmAuxPesq : public QDialog {
    Q_OBJECT
public:
    TFrmAuxPesq(TDMPrincipal& principal, QWidget* parent = nullptr);

    // Counts every kind for the text and lists them.
    void CarregaPesq(const QString& sTexto);
    QString sTexto; // the text of the last search

    QTreeWidget* DbGridPesqGer = nullptr;
    // The opener of a record (DuploClickTreeAssistente): the kind and the key.
    std::function<void(const QString& sTipo, int iCodPk)> DuploClick;
    // The screen code that governs a kind's window; 0 for none.
    static int CodigoTela(const QString& sTipo);

private:
    void expande(QTreeWidgetItem* item);
    void duploClique(QTreeWidgetItem* item);
    TDMPrincipal& m_p;
};

// The main window's search field "Edtpesquisa" with its button "Btnpesq": Enter or the button
// searches (refusing an empty or one-character text), the same text shows the last results again.
class TPesquisaRapida : public QObject {
    Q_OBJECT
public:
    TPesquisaRapida(TDMPrincipal& principal, QWidget* pai);
    QLineEdit* Edtpesquisa = nullptr;
    QToolButton* Btnpesq = nullptr;
    // The results window of the last search (owned by the main window).
    TFrmAuxPesq* Resultado = nullptr;
    // MontaAssistente: the search of the field's text.
    void MontaAssistente();

private:
    TDMPrincipal& m_p;
    QWidget* m_pai;
};
