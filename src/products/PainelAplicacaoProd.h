#pragma once
// The product register's two displays of what vehicles a product fits:
//   - TPainelAplicacaoEspecifica, the tab "APLICAÇÃO ESPECÍFICA": the product's TAB_APLICACAO rows
//     by name, "Adicionar" (TFrmAddAplicacao), "Remover Selecionada" and "Remover Todas";
//   - TPainelAplicacaoSimples, "Aplicação Simples" of the tab "GERAL": the application lines, in
//     full when there is one, as a list when there are more; "+" and a double click open
//     TFrmAplicacaoProd.
// The register hands each its guard (a product shown, active when asked, no pending edit).
#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class QTextEdit;
class TDMPrincipal;

class TPainelAplicacaoEspecifica : public QWidget {
    Q_OBJECT
public:
    explicit TPainelAplicacaoEspecifica(TDMPrincipal& principal, QWidget* pai = nullptr);

    QTableView* GrdAplicacao = nullptr; // QryAplicacao
    QPushButton* btnAddAplicacao = nullptr; // "Adicionar"
    QPushButton* cxButton53 = nullptr;      // "Remover Selecionada"
    QPushButton* btnDelTodas = nullptr;     // "Remover Todas"
    // The register's guard; bAtivo: the product must be active too.
    std::function<bool(bool bAtivo)> Guarda;

    void Carrega(int iCodEst);
    int Linhas() const;

public slots:
    void btnAddAplicacaoClick();
    void cxButton53Click();
    void btnDelTodasClick();

private:
    TDMPrincipal& m_p;
    QSqlQueryModel* m_modelo = nullptr;
    int m_iCodEst = 0;
};

class TPainelAplicacaoSimples : public QWidget {
    Q_OBJECT
public:
    explicit TPainelAplicacaoSimples(TDMPrincipal& principal, QWidget* pai = nullptr);

    QStackedWidget* PnlAplicacao = nullptr;
    QListWidget* LstAplicacao = nullptr; // two or more lines
    QTextEdit* MemAplicacao = nullptr;   // one line (or none), in full
    QPushButton* btnAddAplic = nullptr;  // "+"
    std::function<bool(bool bAtivo)> Guarda;

    void Carrega(int iCodEst);

public slots:
    void btnAddAplicClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    int m_iCodEst = 0;
};
