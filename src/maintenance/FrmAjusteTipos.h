#pragma once
// "AJUSTE DOS TIPOS DE DESPESA": during the finance migration, before the older payables are
// moved, the user files whole categories, or single category + description pairs, under another
// expense kind (2 fixed, 3 variable, 4 staff, 5 taxes). Every change is committed at once; the
// ledger rows already posted under a moved pair follow it. "Concluir" deletes the categories
// nothing refers to any more and records that the adjustment is done.
#include <QDialog>

class QSqlQueryModel;
class QTableView;
class QPushButton;
class TDMPrincipal;

class TFrmAjusteTipos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAjusteTipos(TDMPrincipal& principal, QWidget* parent = nullptr);

    // Columns of QryHierarquia.
    enum Coluna { ColTipo, ColCategoria, ColCodCateg, ColCodDescr, ColDescricao, ColNomeTipo };

    QSqlQueryModel* QryHierarquia = nullptr;
    QTableView* DbGridFluxo = nullptr;
    QPushButton* btnConcluir = nullptr;

    void AbreHierarquia();
    // The selected row's whole category to that kind.
    void CategoriaPara(int iTipo);
    // The selected row's category + description pair to that kind.
    void DescricaoPara(int iTipo);
    // "Concluir": after the question, the unreferenced empty categories go and the window closes.
    void cxButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int linhaAtual() const;
    TDMPrincipal& m_p;
    bool m_concluido = false;
};
