/*
 * Asks for a period and closes with Accepted once its two ends are in order. The caller runs it
 * modally and then reads the period back through De and Ate, as the monthly list of TFrmGNV does.
 */
#include "services/FrmEscPeriodoGNV.h"

#include "context/DMPrincipal.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmEscPeriodoGNV::TFrmEscPeriodoGNV(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmEscPeriodoGNV"));
    setWindowTitle(s("ESCOLHA O PERÍODO"));
    auto* lay = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EdtDe = cria<TEditData>(this, "EdtDe");
    EdtAte = cria<TEditData>(this, "EdtAte");
    // The period proposed runs from 1 January 2015 to the server's date, so "Imprimir" can be
    // pressed without typing anything.
    EdtDe->setDate(QDate(2015, 1, 1));
    EdtAte->setDate(m_p.DataServidor());
    g->addWidget(new QLabel(s("De"), this), 0, 0);
    g->addWidget(new QLabel(s("Até"), this), 0, 1);
    g->addWidget(EdtDe, 1, 0);
    g->addWidget(EdtAte, 1, 1);
    lay->addLayout(g);
    lay->addWidget(new QLabel(s("A data de inspeção é usada como referência para esta impressão"), this));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    lay->addWidget(BtnImprimir, 0, Qt::AlignRight);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmEscPeriodoGNV::BtnImprimirClick);
}

QDate TFrmEscPeriodoGNV::De() const
{
    return EdtDe->date();
}

QDate TFrmEscPeriodoGNV::Ate() const
{
    return EdtAte->date();
}

void TFrmEscPeriodoGNV::BtnImprimirClick()
{
    // Equal dates pass, which gives a period of one day. A refused period leaves the window open
    // with both dates as typed, for the user to correct.
    if (De() > Ate()) {
        m_p.Mensagens().Aviso(s("A data inicial não pode ser maior que a data final."), kAviso);
        return;
    }
    accept();
}
