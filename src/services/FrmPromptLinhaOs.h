#pragma once
// The borderless one-field prompts of an order's lines: the field selected when shown, Enter
// checked by the prompt's own rule, a refusal shown with the field focused and selected again.
// The number taken is the prompt's choice (context/Escolha.h), read by the opener after OK.
#include "ui/FrmPrompt.h"

#include <QVariant>

#include <functional>
#include <optional>

class QLineEdit;

class TFrmPromptLinhaOs : public TFrmPrompt {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    // The number taken on Enter; empty until then.
    QVariant Escolha() const;

protected:
    // The rule answers the notice for a refused text, or puts the value in dValor and answers empty.
    using TRegra = std::function<QString(const QString& sTexto, double& dValor)>;
    TFrmPromptLinhaOs(TDMPrincipal& principal, const QString& sObjeto, const QString& sTitulo, QLineEdit* campo,
                      TRegra regra, QWidget* parent);

    void showEvent(QShowEvent* e) override;
    void Confirma(); // Enter in the field
    QLineEdit* Campo() const { return m_campo; }

private:
    QLineEdit* m_campo;
    TRegra m_regra;
    std::optional<double> m_escolha;
};
