/*
 * Runs a field made by the derived class through that class's rule. Confirma either stores the
 * number and accepts, or shows the rule's notice and keeps the window open for another try.
 */
#include "services/FrmPromptLinhaOs.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"

#include <QLineEdit>
#include <QGroupBox>

TFrmPromptLinhaOs::TFrmPromptLinhaOs(TDMPrincipal& principal, const QString& sObjeto, const QString& sTitulo,
                                     QLineEdit* campo, TRegra regra, QWidget* parent)
    : TFrmPrompt(principal, sObjeto, sTitulo, parent), m_campo(campo), m_regra(std::move(regra))
{
    // The field arrives without a parent; GroupBox1 becomes its owner here. Placing it in a layout
    // is left to the derived class.
    m_campo->setParent(GroupBox1);
    m_campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_campo, &QLineEdit::returnPressed, this, &TFrmPromptLinhaOs::Confirma);
}

void TFrmPromptLinhaOs::showEvent(QShowEvent* e)
{
    TFrmPrompt::showEvent(e);
    m_campo->setFocus();
    m_campo->selectAll();
}

QVariant TFrmPromptLinhaOs::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

void TFrmPromptLinhaOs::Confirma()
{
    double dValor = 0;
    const QString aviso = m_regra(m_campo->text(), dValor);
    // An empty notice means accepted, so a rule must not refuse with an empty text.
    if (aviso.isEmpty()) {
        m_escolha = dValor;
        accept();
        return;
    }
    m_p.Mensagens().Aviso(aviso, QStringLiteral("Aviso"));
    m_campo->setFocus();
    m_campo->selectAll();
}
