// The NF-e window's "TRANSPORTE/FRETE", "PAGAMENTO" and "TOTAIS" pages.
#include "fiscal/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"
#include "shell/telas/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>


QWidget* TFrmNovoPrepNFE::montaTransporte()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    // The number in each pair is the stored code and the text is what the user reads. Position and
    // code differ: "Sem frete" is the fourth entry, index 3, but its code is 9, so a selection has
    // to be translated through the code and not the index.
    CmbModFrete = comboCodigos("CmbModFrete", s("CM_MOD_FRETE"),
                               {{0, s("0 - Por conta do emitente")},
                                {1, s("1 - Por conta do destinatário/remetente")},
                                {2, s("2 - Por conta de terceiros")},
                                {9, s("9 - Sem frete")}});
    f->addRow(s("Modalidade do frete:"), CmbModFrete);
    // Created without text; the page only reserves the place for the carrier's name.
    LblTransp = new QLabel(w);
    LblTransp->setObjectName(s("LblTransp"));
    f->addRow(s("Transportadora:"), LblTransp);
    return w;
}

QWidget* TFrmNovoPrepNFE::montaPagamento()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    CmbForPgt = comboCodigos("CmbForPgt", s("CM_FOR_PGT"),
                             {{0, s("0 - Pagamento à vista")}, {1, s("1 - Pagamento a prazo")}, {2, s("2 - Outros")}});
    f->addRow(s("Forma de pagamento:"), CmbForPgt);
    return w;
}

// Lays the check box and the button above a grid of amounts built from one table. The fields are
// appended to EdtTotais without clearing it, so the page is to be built once per window.
QWidget* TFrmNovoPrepNFE::montaTotais()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* topo = new QHBoxLayout;
    ChkCalcPadrao = new QCheckBox(s("Calcular totais automaticamente"), w);
    ChkCalcPadrao->setObjectName(s("ChkCalcPadrao"));
    BtnRecalcular = Botao(w, "BtnRecalcular", s("Recalcular"));
    topo->addWidget(ChkCalcPadrao);
    topo->addWidget(BtnRecalcular);
    topo->addStretch();
    v->addLayout(topo);
    auto* g = new QGridLayout;
    // A new total needs just one entry here: its column name yields the object name and the
    // "coluna" property, and its place in the list yields the grid cell.
    const QList<QPair<const char*, QString>> totais = {
        {"CM_BASE_ICMS", s("Base de cálculo do ICMS:")},     {"CM_TOT_ICMS", s("Valor do ICMS:")},
        {"CM_BASE_ICMS_ST", s("Base de cálculo do ICMS ST:")}, {"CM_TOT_ICMS_ST", s("Valor do ICMS ST:")},
        {"CM_TOT_PROD", s("Valor total dos produtos:")},     {"CM_TOT_FRETE", s("Valor do frete:")},
        {"CM_TOT_SEGURO", s("Valor do seguro:")},            {"CM_TOT_DESCONTO", s("Desconto:")},
        {"CM_TOT_II", s("Valor do II:")},                    {"CM_TOT_IPI", s("Valor do IPI:")},
        {"CM_VAL_PIS", s("Valor do PIS:")},                  {"CM_VAL_COFINS", s("Valor da COFINS:")},
        {"CM_TOT_OUTROS", s("Outras despesas:")},            {"CM_TOT_ICMS_DESO", s("ICMS desonerado:")},
        {"CM_TOT_SV", s("Valor dos serviços:")},             {"CM_BASE_ISSQN", s("Base de cálculo do ISSQN:")},
        {"CM_TOT_ISSQN", s("Valor do ISSQN:")},              {"CM_TOT_NF", s("Valor total da NF-e:")},
    };
    int i = 0;
    for (const auto& [coluna, rotulo] : totais) {
        auto* e = new TEditValor(w);
        e->setObjectName(s("Edt") + QString::fromLatin1(coluna));
        // Carries the column on the widget itself, so code looping over EdtTotais can tell which
        // total a field holds without a member for each.
        e->setProperty("coluna", QString::fromLatin1(coluna));
        e->DefineFormato(2, true);
        // Qt emits textEdited for the user's typing but not for setText, so filling the fields
        // from code does not trigger aoEditar by this path.
        connect(e, &QLineEdit::textEdited, this, &TFrmNovoPrepNFE::aoEditar);
        EdtTotais.append(e);
        // Two totals share a row, each taking a label column and a field column. The sixth entry,
        // i = 5, goes to row 2 with its label in column 2 and its field in column 3.
        g->addWidget(new QLabel(rotulo, w), i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    v->addLayout(g);
    v->addStretch();
    // Uses clicked and not toggled, so a setChecked made while loading does not run this handler.
    connect(ChkCalcPadrao, &QCheckBox::clicked, this, [this] {
        aoEditar();
        // Tested after aoEditar has run, so the handler sees whatever state that call leaves.
        // Outside editing the fields keep the read-only state they had.
        if (!m_bEditando)
            return;
        // With automatic totals on, the amounts cannot be typed over; with them off, they open for
        // typing.
        for (TEditValor* e : std::as_const(EdtTotais))
            e->setReadOnly(ChkCalcPadrao->isChecked());
    });
    connect(BtnRecalcular, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnRecalcularClick);
    return w;
}

bool TFrmNovoPrepNFE::listasPendentes()
{
    return false;
}

bool TFrmNovoPrepNFE::gravaListas()
{
    return true;
}
