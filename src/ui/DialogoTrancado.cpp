/*
 * Esc and the close button pass only once m_podeFechar is set; until then AvisaSaida answers.
 */
#include "ui/DialogoTrancado.h"

#include <QCloseEvent>

void TDialogoTrancado::reject()
{
    if (m_podeFechar) {
        QDialog::reject();
        return;
    }
    AvisaSaida();
}

void TDialogoTrancado::closeEvent(QCloseEvent* e)
{
    if (m_podeFechar) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    AvisaSaida();
}
