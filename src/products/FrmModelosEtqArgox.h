#pragma once
// "MODELOS DE ETIQUETA ARGOX": the Argox label models by name, with "Novo", "Alterar" (or a
// double click) and "Excluir"; the editor opens by class name. Rules: TModelosEtqArgox.
#include <QDialog>

#include <memory>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;
class TModelosEtqArgox;

class TFrmModelosEtqArgox : public QDialog {
    Q_OBJECT
public:
    explicit TFrmModelosEtqArgox(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmModelosEtqArgox() override;

    QTableView* GradeModelos = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnExcluir = nullptr;

    // The key of the model on the current row, -1 for none.
    int ModeloAtual() const;
    void Relista();

public slots:
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnExcluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abreEditor(int iCod);
    TDMPrincipal& m_p;
    std::unique_ptr<TModelosEtqArgox> m_logica;
    QStandardItemModel* m_modelo = nullptr;
};
