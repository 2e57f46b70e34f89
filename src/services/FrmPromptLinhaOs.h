#pragma once
// The borderless one-field prompts of an order's lines: the field selected when shown, Enter
// checked by the prompt's own rule, a refusal shown with the field focused and selected again.
#include "ui/FrmPrompt.h"

#include <functional>

class QLineEdit;

class TFrmPromptLinhaOs : public TFrmPrompt {
    Q_OBJECT
protected:
    // The rule answers the notice for a refused text, or takes the value and answers empty.
    using TRegra = std::function<QString(const QString& sTexto)>;
    TFrmPromptLinhaOs(TDMPrincipal& principal, const QString& sObjeto, const QString& sTitulo, QLineEdit* campo,
                      TRegra regra, QWidget* parent);

    void showEvent(QShowEvent* e) override;
    void Confirma(); // Enter in the field
    QLineEdit* Campo() const { return m_campo; }

private:
    QLineEdit* m_campo;
    TRegra m_regra;
};
