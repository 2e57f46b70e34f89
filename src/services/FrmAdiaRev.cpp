/*
 * Hands the typed days to TLmbRevisao::Adia, from the button or from Enter in the box; the caller
 * sets iCodPK and bSv beforehand and reads iDias after acceptance.
 */
#include "services/FrmAdiaRev.h"

#include "database/ErroBanco.h"
#include "services/LmbRevisao.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

REGISTRA_JANELA(TFrmAdiaRev);

TFrmAdiaRev::TFrmAdiaRev(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmAdiaRev"));
    setWindowTitle(s("Adiar em(dias)"));
    auto* lay = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(s("ADIAR LEMBRETE"), this);
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(new QLabel(s("Por"), grupo));
    EdtDias = cria<QLineEdit>(grupo, "EdtDias");
    EdtDias->setMaxLength(3);
    EdtDias->setText(s("5"));
    EdtDias->setMaximumWidth(60);
    linha->addWidget(EdtDias);
    linha->addWidget(new QLabel(s("dias"), grupo));
    linha->addStretch();
    lay->addWidget(grupo);
    BtnAdiar = CriaBotao(this, "BtnAdiar", s("Adiar"));
    lay->addWidget(BtnAdiar, 0, Qt::AlignRight);
    connect(BtnAdiar, &QPushButton::clicked, this, &TFrmAdiaRev::BtnAdiarClick);
    connect(EdtDias, &QLineEdit::returnPressed, this, &TFrmAdiaRev::BtnAdiarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmAdiaRev::BtnAdiarClick()
{
    try {
        // The text goes over as typed, and a false answer keeps the dialog open with the entry
        // selected for retyping. A database error also keeps it open, after its message.
        if (!TLmbRevisao(m_p).Adia(iCodPK, bSv, EdtDias->text())) {
            EdtDias->setFocus();
            EdtDias->selectAll();
            return;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // Set only after the postponement went through, so a refused or cancelled attempt leaves iDias
    // as it was.
    iDias = EdtDias->text().trimmed().toInt();
    accept();
}
