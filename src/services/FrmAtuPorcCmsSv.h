#pragma once
// "REDEFINIR COMISSÃO": the new commission of a service line, typed as a percentage or as a
// value of the line. Enter in either box takes it as the window's choice (always a percentage;
// context/Escolha.h) and closes with OK, EdtTipo telling which box was used ("%" or "VL"); Esc and the
// close box cancel.
#include "services/PromptsLinhaOs.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
class TDMPrincipal;

class TFrmAtuPorcCmsSv : public QDialog {
    Q_OBJECT
    Q_PROPERTY(double dValAtu MEMBER dValAtu)
    Q_PROPERTY(double dValorTot MEMBER dValorTot)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmAtuPorcCmsSv(TDMPrincipal& principal, QWidget* parent = nullptr);

    double dValAtu = 0;   // the line's current commission percentage (CM_PER_CMS)
    double dValorTot = 0; // the line's value (CM_VAL_LIQ)
    double dValor = 0;    // the current commission as a value

    QLabel* LblPorcAtual = nullptr;
    QLabel* LblValorAtual = nullptr;
    QLineEdit* EdtNovaPorc = nullptr;
    QLineEdit* EdtNovoValor = nullptr;
    QLineEdit* EdtTipo = nullptr; // hidden

    // The new percentage taken on Enter; empty until then.
    QVariant Escolha() const;

public slots:
    void EdtNovaPorcEnter();
    void EdtNovoValorEnter();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void recusa(QLineEdit* campo, const QString& aviso);

    TDMPrincipal& m_p;
    std::optional<double> m_escolha;
};
