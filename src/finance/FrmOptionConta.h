#pragma once
// "OPÇÕES": which instalments of an instalment plan an edit or a delete applies to. The opener
// sets the group's caption to the action ("EXCLUIR", "ALTERAR"; property sAcao), shows it modally
// and reads the option confirmed afterwards (property escolha): "ESSA" (this instalment only),
// "TODAS", "FUTURAS" (this one and the later ones) or "ANTERIORES" (this one and the earlier
// ones). It cannot be left without a choice: "OK" with none, Esc and the close keys all get
// "Necessário selecionar uma das opções."
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TDMPrincipal;

class TFrmOptionConta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sAcao MEMBER sAcao)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmOptionConta(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sAcao; // the group's caption
    QGroupBox* RgOpcoes = nullptr;
    QRadioButton* RbEssa = nullptr;       // "Apenas essa parcela"
    QRadioButton* RbTodas = nullptr;      // "Todas as parcelas"
    QRadioButton* RbFuturas = nullptr;    // "Essa e futuras, mantendo as anteriores"
    QRadioButton* RbAnteriores = nullptr; // "Essa e anteriores, mantendo as futuras"
    QPushButton* BtnOK = nullptr;

    // The code of the option checked, empty when none is.
    QString Opcao() const;
    // The option "OK" confirmed; empty before.
    std::optional<QString> Confirmada() const { return m_confirmada; }
    QVariant Escolha() const { return Janelas::Variante(m_confirmada); }

public slots:
    void BtnOKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void avisaSemOpcao();
    TDMPrincipal& m_p;
    std::optional<QString> m_confirmada;
};
