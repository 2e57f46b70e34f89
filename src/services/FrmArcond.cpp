/*
 * Builds one row of label, box and unit for each column listed by TArcond::Medidas, and ties each
 * box to its column through TLigacoesCadastro. The first show opens the record of icodOS and fills
 * the boxes, so icodOS must be set before that. Closing goes through reject, where TArcond decides
 * whether the window may go.
 */
#include "services/FrmArcond.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/LigacoesCadastro.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

REGISTRA_JANELA(TFrmArcond);

TFrmArcond::TFrmArcond(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Arcond(principal), m_p(principal)
{
    setObjectName(s("FrmArcond"));
    setWindowTitle(s("DADOS PARA AR CONDICIONADO"));
    // Over the options window it was opened from, as the shop keeps the gauges' readings at hand.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);
    m_lig = new TLigacoesCadastro(Arcond.Cadastro(), this);

    auto* lay = new QGridLayout(this);
    int linha = 0;
    for (const QString& c : TArcond::Medidas()) {
        // Named after the column without its "CM_": "EdtRPM_BAX".
        const QByteArray nome = "Edt" + c.mid(3).toLatin1();
        auto* e = cria<QLineEdit>(this, nome.constData());
        auto* rotulo = new QLabel(TArcond::Rotulo(c), this);
        rotulo->setBuddy(e);
        if (TArcond::Inteira(c)) {
            // Nine digits at most, in the validator as in the length: 999999999 still fits a
            // 32-bit int, while ten digits might not.
            e->setValidator(new QIntValidator(0, 999999999, e));
            e->setMaxLength(9);
        } else {
            LimitaPelaColuna(e, m_p.DBAUTO(), s("TAB_CAD_AR"), c, 50);
        }
        e->setMinimumWidth(160);
        e->installEventFilter(this);
        m_lig->Liga(e, c);
        m_edits.insert(c, e);
        lay->addWidget(rotulo, linha, 0);
        lay->addWidget(e, linha, 1);
        lay->addWidget(new QLabel(TArcond::Unidade(c), this), linha, 2);
        ++linha;
    }
    lay->setColumnStretch(1, 1);
}

void TFrmArcond::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once, for instance after being hidden; opening the record
    // again would put its values over what is being typed.
    if (m_abriu)
        return;
    m_abriu = true;
    TentaCadastro(m_p, [this] { Arcond.Abre(icodOS); });
    m_lig->Mostra();
    if (QLineEdit* primeiro = Edit(TArcond::Medidas().first()))
        primeiro->setFocus();
}

bool TFrmArcond::eventFilter(QObject* o, QEvent* e)
{
    // Enter goes on to the next box, as the readings are typed one after another.
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            // The key stops here, so the dialog doesn't also take Enter as a press on a default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmArcond::reject()
{
    // Two answers are possible. When Fecha runs through, its result decides; when it fails, the
    // window closes only if nothing is pending in the record.
    bool pode = true;
    if (!TentaCadastro(m_p, [&] { pode = Arcond.Fecha(); }))
        pode = !Arcond.Cadastro().Pendente(); // the engine refused the clean-up: nothing typed is lost
    // The boxes are filled again before the decision, so a window that stays open shows the record
    // as Fecha left it.
    m_lig->Mostra();
    if (pode) {
        QDialog::reject();
        return;
    }
    // Still open: the focus goes to the box of the refused column. Edit gives null for a name
    // without a box, and the focus then stays where it was.
    const QString campo = Arcond.Cadastro().CampoRecusado();
    if (QLineEdit* e = Edit(campo))
        e->setFocus();
}
