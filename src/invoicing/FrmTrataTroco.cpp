/*
 * Draws one table row for each entry of Trata.Linhas and leaves the reading and writing of the
 * change to that TTrataTroco object. A show loads the invoice's lines and mostra() paints them. A
 * new pick in a combo box goes straight into Trata through DefineEscolha, so applying has nothing
 * to collect from the widgets. m_podeFechar is raised only by a successful apply or by cancelling,
 * just before the dialog is closed.
 */
#include "invoicing/FrmTrataTroco.h"

#include "invoicing/GradeFatura.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmTrataTroco);

namespace {
const char* const kSaidaFrmTrataTroco = "Utilize os botões: CANCELAR ou APLICAR ESCOLHAS.";
}

TFrmTrataTroco::TFrmTrataTroco(TDMPrincipal& principal, QWidget* parent)
    : TDialogoTrancado(parent), Trata(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmTrataTroco"));
    setWindowTitle(s("O QUE FAZER COM  O TROCO DEFINIDO"));
    // CustomizeWindowHint with only the title hint leaves out the system menu and the close
    // button, so the way out is through the two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    auto* grpTotal = new QGroupBox(s("TOTAL DE TROCO DEFINIDO"), this);
    grpTotal->setObjectName(QStringLiteral("GrpTotal"));
    EdtTotal = new QLineEdit(grpTotal);
    EdtTotal->setObjectName(QStringLiteral("EdtTotal"));
    EdtTotal->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);
    auto* lTotal = new QHBoxLayout(grpTotal);
    lTotal->addWidget(EdtTotal);

    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({s("Escolhas"), s("Data"), s("Meio de pagamento"), s("Valor"), s("Detalhes")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    BtnAplicar = new QPushButton(s("Aplicar escolhas"), this);
    BtnAplicar->setObjectName(QStringLiteral("BtnAplicar"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // Buttons in a QDialog are auto-default, so Enter pressed in another control could click one
    // of them; applying or cancelling must be a deliberate act.
    for (QPushButton* b : {BtnAplicar, BtnCancelar})
        b->setAutoDefault(false);

    auto* topo = new QHBoxLayout;
    topo->addStretch(1);
    topo->addWidget(grpTotal);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCancelar);
    botoes->addStretch(1);
    botoes->addWidget(BtnAplicar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(botoes);
    resize(820, 360);

    connect(BtnAplicar, &QPushButton::clicked, this, &TFrmTrataTroco::BtnAplicarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmTrataTroco::BtnCancelarClick);
}

void TFrmTrataTroco::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Loading again then would run Carrega in the middle of the user's choices.
    if (e->spontaneous())
        return;
    // Copied at show time because iCodFatura is a property the opener can set only after
    // construction.
    Trata.iCodFatura = iCodFatura;
    TentaCadastro(m_p, [this] { Trata.Carrega(); });
    mostra();
}

void TFrmTrataTroco::mostra()
{
    EdtTotal->setText(Trata.iTotal.TextoSimples());
    // Dropping the rows also drops their combo boxes, so mostra() can be run again after an apply
    // that did not go through.
    DBGrid1->setRowCount(0);
    for (int i = 0; i < Trata.Linhas.size(); ++i) {
        const TLinhaTrataTroco& l = Trata.Linhas.at(i);
        DBGrid1->insertRow(i);
        auto* escolha = new QComboBox(DBGrid1);
        escolha->setObjectName(QStringLiteral("CbxEscolha%1").arg(i));
        for (const QString& c : TTrataTroco::Escolhas())
            escolha->addItem(TTrataTroco::TextoEscolha(c), c);
        // findData gives -1 for a value that is not in the list, and qMax turns it into 0, the
        // first entry. The signal is connected only after this, so setting up the box does not
        // call DefineEscolha.
        escolha->setCurrentIndex(qMax(0, escolha->findData(l.sEscolha)));
        // The row number is captured by value and is used as the index into Trata.Linhas, so the
        // table must be rebuilt whenever those lines change order or number.
        connect(escolha, &QComboBox::currentIndexChanged, this, [this, i, escolha] {
            TentaCadastro(m_p, [&] { Trata.DefineEscolha(i, escolha->currentData().toString()); });
        });
        DBGrid1->setCellWidget(i, 0, escolha);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(l.troco.data.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(l.troco.sMeio));
        DBGrid1->setItem(i, 3, new QTableWidgetItem(GradeFatura::Valor(l.troco.iValor)));
        DBGrid1->setItem(i, 4, new QTableWidgetItem(l.troco.sDetalhes));
    }
    DBGrid1->resizeColumnsToContents();
}

void TFrmTrataTroco::BtnAplicarClick()
{
    // Stays false unless Aplica itself returns true, so a call cut short by an error is handled
    // like a refusal.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = Trata.Aplica(); });
    if (ok) {
        m_podeFechar = true;
        accept();
        return;
    }
    // Not applied: the lines are read again and redrawn, and the window stays open for another
    // try.
    TentaCadastro(m_p, [this] { Trata.Le(); });
    mostra();
}

void TFrmTrataTroco::BtnCancelarClick()
{
    m_podeFechar = true;
    // The qualified name skips virtual dispatch, so it is QDialog's own reject that runs here and
    // not an override of it.
    QDialog::reject();
}

void TFrmTrataTroco::AvisaSaida()
{
    m_p.Mensagens().Aviso(s(kSaidaFrmTrataTroco), kAviso);
}
