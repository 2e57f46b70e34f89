#pragma once
// "LOCALIZAR SAÍDA DO PRODUTO / SERVIÇO EXECUTADO": the lines of invoiced service orders and
// sales by period, customer, number, product or service (rules: DevolucaoSaidas.h). A double
// click or "Selecionar" makes the line's document the window's choice (property escolha, a
// TOrigemDevolucao) and closes with OK.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "sales/DevolucaoSaidas.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmSelSaidaProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelSaidaProd(TDMPrincipal& principal, QWidget* parent = nullptr);

    TFiltroSaidas Filtro; // iCodCliSel, iCodProdSel, iCodSvSel and the period as shown
    QList<TSaidaProd> Saidas;

    TGrupoPeriodo* GrpPeriodo = nullptr;
    QLabel* LblCliente = nullptr;
    QPushButton* ImgPesqCli = nullptr;
    QPushButton* BtnTodosCli = nullptr;
    QLineEdit* EdtNumOs = nullptr;
    QLineEdit* EdtNumVnd = nullptr;
    QTabWidget* PgcFiltros = nullptr;
    QLineEdit* EdtDesProd = nullptr;
    QLineEdit* EdtCodProd = nullptr;
    QLabel* LblProduto = nullptr;
    QPushButton* ImgPesqProd = nullptr;
    QPushButton* BtnTodosProd = nullptr;
    QLineEdit* EdtDesSv = nullptr;
    QLineEdit* EdtCodSv = nullptr;
    QLabel* LblServico = nullptr;
    QPushButton* ImgPesqSv = nullptr;
    QPushButton* BtnTodosSv = nullptr;
    QTableWidget* GrdSaidas = nullptr;
    QPushButton* BtnSelecionar = nullptr;

    // The checks that keep a product filter and a service filter apart: mode "Cadastro" before a
    // text box is used (a registered one chosen is cleared on Yes), "Avulso" before a finder (a
    // typed text is emptied on Yes). False when the user said No.
    bool VerificaCampos(const QString& sModo);
    bool VerificaCamposSV(const QString& sModo);

public slots:
    void Filtra();
    void ImgPesqCliClick();
    void ImgPesqProdClick();
    void ImgPesqSvClick();
    void BtnSelecionarClick();

public:
    // The origin chosen; empty until one is.
    std::optional<TOrigemDevolucao> Origem() const { return m_origem; }
    QVariant Escolha() const { return Janelas::Variante(m_origem); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
    std::optional<TOrigemDevolucao> m_origem;
};
