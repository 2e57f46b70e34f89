#pragma once
// "SELECIONE O KIT": the kits by name, filtered by the text typed ("Tem": the name contains it;
// "Começa com": the name starts with it), each with its items under the expand button of
// "Itens". Enter, a double click or "Selecionar KIT" takes the kit's code as the window's choice
// (context/Escolha.h) and closes with OK. It writes nothing to the database.
#include <QDialog>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDMPrincipal;

class TFrmSelKit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelKit(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The kit chosen; empty until then.
    QVariant Escolha() const;

    QLineEdit* EdtPesquisa = nullptr;  // "Pesquisa:"
    QRadioButton* RadTem = nullptr;    // "Tem"
    QRadioButton* RadComeca = nullptr; // "Começa com"
    QTreeWidget* DbGridKit = nullptr;  // "Itens", "Kit", "Observações"
    QPushButton* BtnSelecionar = nullptr; // "Selecionar KIT"

public slots:
    void Filtra();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void carregaItens(QTreeWidgetItem* kit);
    TDMPrincipal& m_p;
    bool m_mostrou = false;
    std::optional<int> m_escolha;
};
