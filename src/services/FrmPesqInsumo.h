#pragma once
// "PESQUISA DE INSUMOS": picks a product of destination "INSUMO" (TPesqInsumo). With bInclusao it
// asks the quantity. It closes with OK after each completed pick, the pick (TProdutoEscolhido) its
// choice (context/Escolha.h); with bLista the choice is a list of that one pick, as the product
// finder's, for the openers that add a list.
#include <QDialog>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDMPrincipal;
class TModeloConsulta;
class TPesqInsumo;

class TFrmPesqInsumo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bInclusao MEMBER bInclusao)
    Q_PROPERTY(bool bLista MEMBER bLista)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    TFrmPesqInsumo(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPesqInsumo() override;

    bool bInclusao = false;
    bool bLista = false;

    QGroupBox* GrpPesq = nullptr; // "PESQUISA"
    QLineEdit* EdtPesq = nullptr;
    QCheckBox* ChkComEnter = nullptr;   // "com ENTER"
    QComboBox* CmbTipo = nullptr;       // "Inicia com", "Tem"
    QCheckBox* ChkIncluiInat = nullptr; // "Incluir inativos"
    QPushButton* btnSelecionar = nullptr;
    QTableView* DBGridBusca = nullptr;
    TModeloConsulta* QryBusca = nullptr;
    QLabel* LblNota = nullptr;

    QVariant Escolha() const;

public slots:
    void Filtra();
    void btnSelecionarClick();
    void EdtPesqChange();
    void EdtPesqEnter();
    void ChkIncluiInatClick();
    void CmbTipoCloseUp();
    void DBGridBuscaDblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TPesqInsumo> m_pesq;
    bool m_bFiltrou = false;
};
