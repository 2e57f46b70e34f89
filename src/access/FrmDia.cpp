/*
 * Asks for one date and keeps it for the caller. The constructor fills the field and ties both the
 * button and Enter to Seleciona, the only place where m_data is set.
 */
#include "access/FrmDia.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDia::TFrmDia(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmDia"));
    setWindowTitle(s("Sincronizar vendas à partir de"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdtData = cria<QLineEdit>(this, "EdtData");
    EdtData->setInputMask(s("99/99/9999;_"));
    // Zero padding matters: the mask has fixed positions, so 5 March 2024 must go in as
    // 05/03/2024.
    EdtData->setText(m_p.DataHoraServidor().date().toString(s("dd/MM/yyyy")));
    form->addRow(s("Data:"), EdtData);
    lay->addLayout(form);
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("&Selecionar     "));
    BtnSelecionar->setToolTip(s("Seleciona o período"));
    BtnSelecionar->setDefault(true);
    lay->addWidget(BtnSelecionar);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmDia::Seleciona);
    connect(EdtData, &QLineEdit::returnPressed, this, &TFrmDia::Seleciona);
    EdtData->setFocus();
    EdtData->selectAll();
}

void TFrmDia::Seleciona()
{
    // Read with a fixed rule, whatever the workstation's date format.
    const QDate d = QDate::fromString(EdtData->text(), s("dd/MM/yyyy"));
    // The mask only ensures digits, not a real date: 31/02/2024 fits it but gives an invalid QDate
    // and is refused here, with the window left open.
    if (!d.isValid()) {
        m_p.Mensagens().Aviso(s("A data está incorreta, redigite."), s("Aviso"));
        EdtData->setFocus();
        EdtData->selectAll();
        return;
    }
    // Stored before accept(), so the date is in place when the caller regains control; a cancelled
    // window leaves it null.
    m_data = d;
    accept();
}
