#pragma once
// "CADASTRO DE LAYOUT": the catalogue import's layouts ("modelos", TAB_CAD_LYT) and their fields
// (TAB_LAY_OUT). The list "MODELOS" shows every layout by key; "Criar novo modelo" opens the
// panel "NOVO MODELO" (name, register "CADASTRO DE PEÇAS", kind, "Modelo de atualização de
// valores"), whose "Salvar" refuses an empty or repeated name. The grid "ESQUEMA DO MODELO" edits
// the fields of the layout selected: a field code chosen by its description (TAB_CAM_POS), its
// position ("Coluna") and, for fixed columns only, its length ("Tamanho"); the down arrow adds a
// row and a row is saved when the cursor or the focus leaves it. Every save is committed at once.
// Opened modally by the import window's "Criar um modelo".
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TCadastro;
class TDMPrincipal;
class TDelegadoEscolhaGrade;
class TGradeCadastro;
class TModeloCadastro;

class TFrmCriaLayout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCriaLayout(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCriaLayout() override;

    // The caption of a layout kind ("CSV", "SPC", "XLS") in the list, and of the register.
    static QString LegendaTipo(const QString& sTipo);
    static QString LegendaTabela(const QString& sTabela);

    TCadastro& Layouts() { return *m_lyt; }
    TCadastro& Campos() { return *m_campos; }

    QGroupBox* GrpModelos = nullptr;
    QTableView* DbGridLyt = nullptr;
    QPushButton* btnNovo = nullptr;
    QAction* Excluirlayout1 = nullptr;
    QGroupBox* GrpEsquema = nullptr;
    TGradeCadastro* DbGridEsquema = nullptr;
    QAction* BtnDelCampo = nullptr;
    QLabel* LblAjuda = nullptr;
    QGroupBox* PnlNovo = nullptr;
    QLineEdit* EdtNomeLyt = nullptr;
    QComboBox* CmbTabela = nullptr;
    QComboBox* CmbTipo = nullptr;
    QCheckBox* ChkAtuVal = nullptr;
    QPushButton* BtnSalvaLayout = nullptr;
    QPushButton* BtnCancelLyt = nullptr;

public slots:
    void BtnNovoClick();
    void BtnSalvaLayoutClick();
    void BtnCancelLytClick();
    void Excluirlayout1Click();
    void BtnDelCampoClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void reject() override;

private:
    bool tenta(const std::function<void()>& acao);
    // The list's cursor on the current layout, then its fields (mostraCampos).
    void mostraLista();
    // The fields and the field codes of the current layout, the column "Tamanho" by its kind.
    void mostraCampos();
    void regraColunas();
    // The field row being typed, saved; false when refused (the row stays as typed).
    bool salvaCampo();
    bool dentroDaGrade(const QWidget* w) const;

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_lyt;
    std::unique_ptr<TCadastro> m_campos;
    TModeloCadastro* m_modeloLyt = nullptr;
    TModeloCadastro* m_modeloCampos = nullptr;
    TDelegadoEscolhaGrade* DbLookCampos = nullptr;
    bool m_bCriando = false;
    int m_iLytCampos = -2; // the layout whose fields the grid holds
};
