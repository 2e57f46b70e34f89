/*
 * Asks for up to three percentages and hands them back through the dialog's public numbers. The
 * fields start at zero and are rewritten with two decimals when the user leaves them. They are
 * read into dAcrescimo, dMargem and dDesconto only once the user has agreed to the question, so
 * after a refusal those members keep the values they had.
 */
#include "purchasing/FrmDefAcrescimo.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmDefAcrescimo::TfrmDefAcrescimo(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("frmDefAcrescimo"));
    setWindowTitle(s("DEFINIR AS MARGENS (%) "));
    auto* f = new QFormLayout(this);
    const auto edita = [this](const char* nome) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), this);
        e->setObjectName(QString::fromLatin1(nome));
        // The rewrite cannot start itself again, because setText does not emit editingFinished.
        connect(e, &QLineEdit::editingFinished, e, [e] {
            double v = 0;
            Texto::LeNumero(e->text(), v);
            e->setText(Texto::FormatFloat(QStringLiteral("#0.00"), v));
        });
        return e;
    };
    EdtAcrescimo = edita("EdtAcrescimo");
    EdtMargem = edita("EdtMargem");
    EdtDesconto = edita("EdtDesconto");
    f->addRow(s("Acréscimo sobre Compra %"), EdtAcrescimo);
    f->addRow(s("Acréscimo sobre Custo %"), EdtMargem);
    f->addRow(s("Desconto sobre Venda %"), EdtDesconto);
    // The discount gives the second sale value, shown only where the shop uses it.
    const bool venda2 = Texto::StringToBoolean(
        Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_PED_TIP_VAL FROM TAB_CON_FIG")).toString());
    // The form layout keeps the label as a widget of its own, so it is hidden together with the
    // field.
    f->labelForField(EdtDesconto)->setVisible(venda2);
    EdtDesconto->setVisible(venda2);
    BtnAplicar = CriaBotao(this, "BtnAplicar", s("Aplicar Valores"));
    f->addRow(BtnAplicar);
    connect(BtnAplicar, &QPushButton::clicked, this, &TfrmDefAcrescimo::BtnAplicarClick);
}

void TfrmDefAcrescimo::BtnAplicarClick()
{
    // Answering no closes the dialog as rejected; it does not go back to the fields.
    if (!m_p.Mensagens().Pergunta(s("Serão alterados as margens dos produtos novos da entrada desse XML.\rDeseja continuar?"),
                                  QStringLiteral("AVISO"))) {
        reject();
        return;
    }
    Texto::LeNumero(EdtAcrescimo->text(), dAcrescimo);
    Texto::LeNumero(EdtMargem->text(), dMargem);
    // isVisible() is also false while the dialog itself is hidden, so this test has to run before
    // accept() hides it. Where the field is not shown, dDesconto stays 0.
    if (EdtDesconto->isVisible())
        Texto::LeNumero(EdtDesconto->text(), dDesconto);
    accept();
}
